/*
 * Turns a failed protected call into one report text and hands that same text to the journal, the
 * stored value and the error box, in that order.
 */
#include "libappgui/gui/FinProtection_p.h"

#include "libcorekit/platform/Journal.h"
#include "libcorekit/settings/RoutinesGenerales.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libguikit/composites/DAlerte.h"

namespace fin_protection {

void Traite(std::exception_ptr echec, UniChaine const &contexte, TextesFinProtection const &textes)
{
    UniChaine const rapport = Rapport(std::move(echec), contexte, textes);
    // An empty report means a silent end: nothing is journalled, stored or shown.
    if (rapport.EstVide())
        return;
    if (JournalAbs *const boiteNoire = PreteBoiteNoire())
        boiteNoire->AjouteEntree(rapport, true, true);
    EnregistreRapport(rapport);
    DAlerte(nullptr, DAlerteInfo(DAlerteInfo::kErreur, rapport, UniChaine(), UniChaine()));
}

} // namespace fin_protection
