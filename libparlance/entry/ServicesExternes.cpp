/*
 * Keeps the host's services in one process-wide atomic pointer, null until set, and supplies
 * default services that drive the shared analysis worker controller. Replacing the pointer does
 * not delete the earlier object.
 */
#include "libparlance/entry/ServicesExternes.h"

#include <atomic>

#include "libparlance/corrector/CtrlFilsAnalyse.h"

namespace libparlance {

namespace {
std::atomic<ServicesExternes *> services{nullptr};
}

ServicesExternes::~ServicesExternes() = default;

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

UniChaine ServicesExternes::DonneAlertesPourMotTu(ContextePerso const &, InterfaceRovavo_MotResultat const *)
{
    return UniChaine();
}

void MetsServicesExternes(ServicesExternes *s)
{
    // Pairs with the acquire load below: a thread that reads the pointer also sees the object as
    // built beforehand.
    services.store(s, std::memory_order_release);
}

ServicesExternes *DonneServicesExternes()
{
    return services.load(std::memory_order_acquire);
}

} // namespace libparlance
