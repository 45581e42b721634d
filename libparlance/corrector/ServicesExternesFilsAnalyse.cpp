// The default ways of the outside services that drive the analysis workers: the
// engine's own pool.

#include "libparlance/corrector/CtrlFilsAnalyse.h"
#include "libparlance/engine/ServicesExternes.h"

namespace libparlance {

void ServicesExternes::ArreteFilsAnalyse()
{
    CtrlFilsAnalyse::Commun()->ArreteFils();
}

void ServicesExternes::MetsNbAnalyseursFixe(int nb)
{
    CtrlFilsAnalyse::Commun()->MetsNbAnalyseursFixe(nb);
}

void ServicesExternes::MetsAnalyseurMonofil(bool monofil)
{
    CtrlFilsAnalyse::Commun()->MetsAnalyseurMonofil(monofil);
}

} // namespace libparlance
