#include "Quorvel/prism-panels/FabriquePanneauxPrismes.h"

#include "Quorvel/prism-panels/PanneauCategorie.h"
#include "Quorvel/prism-panels/PanneauChampLexical.h"
#include "Quorvel/prism-panels/PanneauDetailsStandard.h"
#include "Quorvel/prism-panels/PanneauEtymologie.h"
#include "Quorvel/prism-panels/PanneauListesCascade.h"
#include "Quorvel/prism-panels/PanneauLangue.h"
#include "Quorvel/prism-panels/PanneauPerformance.h"
#include "Quorvel/prism-panels/PanneauRecurrence.h"
#include "Quorvel/prism-panels/PanneauRegroupement.h"
#include "Quorvel/prism-panels/PanneauTaille.h"
#include "Quorvel/prism-panels/PanneauTemps.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

QWidget *CreePanneauPrisme(Filtre const *prisme, CtrlCorrecteur &ctrl, QWidget *parent)
{
    if (prisme == nullptr)
        return nullptr;
    // One row per panel class.
    if (prisme == Prisme::FiltrePerformances())
        return new PanneauPerformance(ctrl, parent);
    if (prisme == Prisme::FiltreTailles())
        return new PanneauTaille(ctrl, parent);
    if (prisme == Prisme::FiltreCategoriesStats())
        return new PanneauCategorie(ctrl, parent);
    if (prisme == Prisme::FiltreChampsLexicaux())
        return new PanneauChampLexical(ctrl, parent);
    if (prisme == Prisme::FiltreMots())
        return new PanneauRecurrence(ctrl, parent);
    if (prisme == Prisme::FiltreEtymologie())
        return new PanneauEtymologie(ctrl, parent);
    if (prisme == Prisme::FiltreRegroupements())
        return new PanneauRegroupement(ctrl, parent);
    if (prisme == Prisme::FiltreTemps())
        return new PanneauTemps(ctrl, parent);
    if (prisme == Prisme::FiltreLangues()) {
        auto *panneau = new PanneauLangue(ctrl, parent);
        // A language chosen in the zone's language control moves the panel's
        // selection.
        if (IZonePanneaux *zone = panneau->DonneZone())
            zone->SuisLangueCliquee(panneau, [panneau](int langue) { panneau->PriseSelectionnePointe(langue); });
        return panneau;
    }
    if (PanneauInspection::EstPrismeInspection(prisme))
        return new PanneauInspection(ctrl, prisme, parent);
    // The free search's field, count and settings, with the zone's link to
    // its plain-text search under them. The other prisms with a secondary
    // panel keep their detections list: the zone shows a side panel in the
    // list's place.
    if (prisme == Prisme::FiltreRechercheLibre()) {
        auto *panneau = new PanneauDetailsStandard(ctrl, parent);
        panneau->RemplisPourFiltre(prisme);
        if (IZonePanneaux *zone = panneau->DonneZone())
            panneau->AjouteWidget(zone->DonneLienRechercheTextuelle(panneau));
        return panneau;
    }
    return nullptr;
}
