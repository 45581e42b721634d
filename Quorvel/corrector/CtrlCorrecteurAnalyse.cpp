// Walking the margin markers one after the other, the questions and toggles
// of the detections list that the window asks, the detailed analysis's row
// that makes a word current, and the detailed-analysis window filled afresh.

#include <algorithm>
#include <vector>

#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/corrector/CouleurSurlignage.h"
#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/FenAnaDet.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/detections/GestionnaireMarqueurs.h"
#include "Quorvel/detections/Souligne.h"
#include "Quorvel/detections/Tooltip.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

// ---- The margin walk ----

void CtrlCorrecteur::MarqueurSuivant(std::vector<RangeeMarqueur const *> const &rangees)
{
    // The current marker is compared by address only: it is never read here
    // before the release, which the margin also runs before a marker goes.
    auto const courante = std::find_if(rangees.begin(), rangees.end(), [this](RangeeMarqueur const *r) {
        return r != nullptr && EstMarqueurSelectionne(r->marqueur, r->intervalles);
    });
    auto const suivante = courante == rangees.end() ? rangees.begin() : std::next(courante);
    DeselectionneMarqueur();
    // Past the last row nothing is current until the next walk, which starts
    // again from the first.
    if (suivante == rangees.end() || *suivante == nullptr || (*suivante)->marqueur == nullptr ||
        (*suivante)->intervalles.empty())
        return;
    RangeeMarqueur const &rangee = **suivante;
    marqueurCourant = rangee.marqueur;
    intervallesMarqueurCourant = rangee.intervalles;
    debutMarqueurCourant = rangee.haut;
    finMarqueurCourant = rangee.bas;
    marqueurCourant->MetsSelectionnay(true);
    marge::Rvb const rvb = marge::CouleurSurlignageSelection(marqueurCourant->DonneCouleur());
    CouleurSurlignage const couleur = CouleurSurlignage::RVB(rvb.rouge, rvb.vert, rvb.bleu);
    // The marker stands in for any selection or current detection.
    EffaceSelection();
    int const debut = intervallesMarqueurCourant.front().first;
    int const fin = std::max(debut, intervallesMarqueurCourant.back().second);
    Affichage *premier = nullptr, *dernier = nullptr;
    DonneAffichagesPourIntervalle(debut, fin, premier, dernier);
    if (premier != nullptr && dernier != nullptr && premier->rangAffiche >= 0 &&
        dernier->rangAffiche >= premier->rangAffiche &&
        static_cast<uint64_t>(dernier->rangAffiche) < affichagesAffiches.Taille())
        RedessineAffichages(premier->rangAffiche, dernier->rangAffiche);
    if (fenetre == nullptr)
        return;
    switch (((modeSurlignageMarqueurs % 3) + 3) % 3) {
    case 1:
        SurligneIntervalle(debut, fin, couleur, OptionsSurlignage{}, nullptr);
        break;
    case 2:
        if (!EstPrismeReformulation()) {
            StDrapeauSauve interne(modificationInterne, true);
            for (auto const &[a, b] : intervallesMarqueurCourant)
                fenetre->AjouteSurlignement(a, std::max(a, b), couleur, OptionsSurlignage{}, nullptr);
        }
        break;
    default:
        break;
    }
    fenetre->DonneFocusTexte();
}

// ---- The detections list ----

bool CtrlCorrecteur::ElementsSontSelectionnes() const
{
    if (detectionCourante)
        return true;
    if (fenetre == nullptr)
        return false;
    Filtre const *filtre = DonneFiltreAffichage();
    bool const parSection = filtre != nullptr && filtre->ModeFiltresParSection();
    if (!fenetre->LDDEstOuverte() && !parSection)
        return false;
    return !DonneElementsSelectionnesVivants().empty();
}

void CtrlCorrecteur::SelectionneDetectionDeInfobulle(Tooltip const *bulle)
{
    if (bulle == nullptr || fenetre == nullptr)
        return;
    // Restored, not cleared, on exit: the bubble's and the analysis window's
    // events may already run under it.
    StDrapeauSauve garde(changementPrismeEnCours, true);
    Souligne const *souligne = bulle->DonneSouligne();
    AffichageJeton const *record = souligne != nullptr ? souligne->DonneJeton() : nullptr;
    if (record == nullptr)
        return;
    // The token's row for the view shown now; a token underlined only in the
    // other view has none to select.
    int const vue = DonneTypeCorrectionCourant();
    if (!record->ASouligne(vue))
        return;
    // The listed detection of the token, of the bubble's kind (a break or not).
    bool const rupture = souligne->DonneNoSlot() == AffichageJeton::kSouligneRupture;
    ElementLDD *element = nullptr;
    for (Detection *d : record->DonneDetections())
        if (d != nullptr && d->DonneParent() != nullptr && d->EstFiltreRuptures() == rupture) {
            element = d;
            break;
        }
    if (element == nullptr)
        return;
    // The groupings prism lists no detection rows of its own.
    if (prismeCourant != nullptr && Prisme::FiltreRegroupements() != nullptr &&
        prismeCourant->DescendantDeOuEgal(Prisme::FiltreRegroupements()))
        fenetre->SelectionnePrisme(Prisme::FiltreCorrection());
    MontreElementDansListe(element, false);
}

void CtrlCorrecteur::BasculeOrdreListe(int &ordre)
{
    ordre = ordre == 2 ? 1 : 2;
    if (fenetre != nullptr && fenetre->LDDEstOuverte())
        fenetre->ActualiseListeDetections();
}

// ---- The detailed analysis ----

void CtrlCorrecteur::SelectionneNiemeDetection(int n)
{
    if (affichages.EstVide() || analyseDetailleeIndisponible || n < 0)
        return;
    // Restored, not cleared, on exit: the bubble's and the analysis window's
    // events may already run under it.
    StDrapeauSauve garde(changementPrismeEnCours, true);
    if (EditionNonEcrite())
        ReporteModificationEnAttente();
    // Writing the edit back may have rebuilt the current sentence.
    Affichage *courant = DonneAffichageCourant();
    if (courant == nullptr || !courant->EstAnalysee())
        return;
    SelectionneJetonDeLigne(n);
}

void CtrlCorrecteur::ActualiseAnalyseDetaillee(bool montrer)
{
    FenAnaDet *fen = DonneFenAnaDet();
    if (fen == nullptr)
        return;
    bool analysee = false;
    for (Affichage const *a : affichages)
        if (a != nullptr && a->EstAnalysee()) {
            analysee = true;
            break;
        }
    if (!analysee) {
        fen->AfficheLignes({UniChaine(TraduisTexteQuorvel("Aucune phrase analysée.<br />"))});
        fen->MetsTexteBas(UniChaine());
        analyseDetailleeIndisponible = true;
        fen->DesactiveImpression();
        fen->MetsActive(false);
    } else {
        RemplisAnalyseDetaillee(false);
        fen->MetsActive(true);
    }
    DonneEnteteAnalyseDetaillee(montrer);
    if (montrer) {
        analyseDetailleeOuverte = true;
        fen->Montre();
    }
}
