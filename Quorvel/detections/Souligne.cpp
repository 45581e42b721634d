/*
 * Builds underlines and detaches them on destruction: the anchor member cuts the link with the
 * token record, then tells the display's controller, if any.
 */
#include "Quorvel/detections/Souligne.h"

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"

Souligne::Souligne(AffichageJeton *j, int premier, int dernier, uint16_t d)
    : drapeaux(d), premierJeton(premier), dernierJeton(dernier), jeton(j)
{
}

Souligne::Ancrage::~Ancrage()
{
    AffichageJeton *record = soi->jeton;
    if (record == nullptr)
        return;
    // Cleared before the calls below, so DonneJeton() already answers null during them.
    soi->jeton = nullptr;
    record->OublieSouligne(soi);
    Affichage *affichage = record->DonneAffichage();
    if (CtrlCorrecteur *ctrl = affichage != nullptr ? affichage->DonneCtrlCorrecteur() : nullptr)
        ctrl->SouligneDetruit(soi);
}

Separateur::~Separateur() = default;
