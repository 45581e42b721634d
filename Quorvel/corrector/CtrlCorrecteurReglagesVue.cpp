// What the correction view shows: the languages shown and analysed, the free
// search, the per-document statistics, and the navigation bar's reset.

#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/ElementLDD.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libguikit/composites/DAlerte.h"
#include "libparlance/corrector/CtrlCorr.h"

namespace {

// The language bits a mask may carry: French, English, other.
constexpr int32_t kBitsLangues = 2 | 4 | 8;

} // namespace

bool CtrlCorrecteur::MetsLanguesAffichees(int32_t masque)
{
    masque &= kBitsLangues;
    // Showing no language at all would leave an empty window the user has no
    // way to read: such a mask is ignored like an unchanged one.
    if (occupay || masque == 0 || masque == languesAffichees)
        return false;
    ReporteModificationEnAttente();
    languesAffichees = masque;
    languesAAfficher = masque;
    InterrompsAnalyse();
    FermeInfobulleSur(nullptr, -1);
    OublieDetectionCourante();
    if (ctrlCorr != nullptr)
        ctrlCorr->MetsLanguesAAfficher(static_cast<uint32_t>(masque));
    ResynchroniseAffichages(16);
    GestionnaireDeCorrecteurs::Instance()->ChoisisCorrecteurCourant();
    if (fenetre != nullptr)
        fenetre->DeselectionneTexte();
    return true;
}

bool CtrlCorrecteur::MetsLanguesActives(int32_t masque)
{
    masque &= kBitsLangues;
    if (occupay || masque == 0 || masque == languesActives)
        return false;
    ReporteModificationEnAttente();
    languesActives = masque;
    InterrompsAnalyse();
    if (ctrlCorr != nullptr && ctrlCorr->MetsLanguesActives(static_cast<uint32_t>(masque)))
        ResynchroniseAffichages(0);
    else
        RelanceAnalyse(0);
    GestionnaireDeCorrecteurs::Instance()->ChoisisCorrecteurCourant();
    return true;
}

void CtrlCorrecteur::MetsTexteRecherche(UniChaine const &texte)
{
    if (texte == texteRecherche)
        return;
    texteRecherche = texte;
    if (noeudCourant != nullptr)
        noeudCourant->InvalideTout();
    if (listeAJour && fenetre != nullptr)
        fenetre->ActualiseListeDetections();
}

void CtrlCorrecteur::MetsStatistiquesParDocument(bool parDocument)
{
    statsDocumentCourant = parDocument;
    RecalculeStatistiques();
    ActualiseApresChangementStats();
}

bool CtrlCorrecteur::ConfirmeRetablirBarreNavigation()
{
    DAlerteInfo const alerte(
        DAlerteInfo::kInformation,
        UniChaine(TraduisTexteQuorvel("Voulez-vous vraiment rétablir la barre de navigation initiale?")),
        UniChaine(TraduisTexteQuorvel("Tout changement apporté à la barre de navigation sera annulé.")), UniChaine());
    return DAlerte(nullptr, alerte, DDialogue::kBoutonOui | DDialogue::kBoutonNon, DDialogue::kBoutonNon,
                   DDialogue::kBoutonNon, UniChaine(), UniChaine(), UniChaine(), UniChaine(), UniChaine()) ==
           DDialogue::kBoutonOui;
}
