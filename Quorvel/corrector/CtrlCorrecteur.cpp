/*
 * Sets up and dismantles the corrector's controller, answers queries on its displays, reacts to
 * numbered notices and supplies the scoped guards that bracket longer work. Two lists are in play:
 * one owns the displays, the other borrows those shown, and the current display is found through a
 * cursor on the second. Teardown follows a strict order: whatever could still call back is stopped
 * first, then the undo operations are detached, and the owned objects are freed last. The guards
 * act on the controller's own flags and window, so they must end before it does.
 */
#include "Quorvel/corrector/CtrlCorrecteur.h"

#include "Quorvel/cloud-sync/AlertesMasquees.h"

#include "Quorvel/dictionaries/RechercheALaFrappe.h"
#include "Quorvel/corrector/OperationUndoCorrecteur.h"

#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/GestionnaireMarqueurs.h"
#include "Quorvel/rephrasing/CtrlReformulation.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "libappgui/gui/PatienceSynchro.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/prisms/Prisme.h"

namespace {

// Shared by every controller of the process; lowered once, never raised again.
int gBudgetTrancheAnalyse = 10;
bool gTextesGardesEnPlace = true;

// Missing settings count as the option being off, so the controller then starts on the linguistic
// filter alone.
bool CorrigeLangueEtTypo()
{
    ReglagesQuorvel const *reglages = ReglagesQuorvel::Instance();
    return reglages != nullptr && reglages->CorrigeLangueEtTypo();
}

// Indexes count from zero. The sign is tested before the cast because -1 would turn into a huge
// unsigned value.
Affichage *AffichageALIndex(CtrlCorrecteur::ListeAffichages const &liste, int64_t index)
{
    uint64_t const taille = liste.Taille();
    if (index < 0 || static_cast<uint64_t>(index) >= taille)
        nbk::exceptions::LanceIndexHorsBorne(static_cast<uint64_t>(index), 0, taille - 1);
    return liste[static_cast<uint64_t>(index)];
}

} // namespace

OperationUndo::~OperationUndo() = default;

StPatienceSynchro::StPatienceSynchro(QWidget *fenetre) { PatienceSynchro::Instance()->CommenceTravail(fenetre); }

StPatienceSynchro::~StPatienceSynchro()
{
    if (!termine)
        PatienceSynchro::Instance()->TermineTravail();
}

// May be called early and more than once: the flag lets the first call end the work, and the
// destructor then does nothing, so each start is matched by one end.
void StPatienceSynchro::Termine()
{
    if (termine)
        return;
    termine = true;
    PatienceSynchro::Instance()->TermineTravail();
}

CtrlCorrecteur::CtrlCorrecteur()
{
    InitialiseTitreAlertes();
    variantesDuMot = &CtrlCorrecteur::DonneVariantesMoteurDuMot;
    // The three prisms start out as the same filter, picked from the settings at construction.
    Filtre const *initial = PrismeInitial();
    prismeCourant = initial;
    prismePrincipal = initial;
    prismeCorrection = initial;
    langueEtTypoFusionnees = CorrigeLangueEtTypo();
    GestionnaireNotifications::Instance()->AjouteReceveur(&receveurMotsTus,
                                                          UniChaine(kNotificationAlertesMasqueesOntChangay));
}

CtrlCorrecteur::~CtrlCorrecteur()
{
    // Unsubscribed before anything is freed, so that no notification reaches a half-dismantled
    // controller.
    GestionnaireNotifications::Instance()->SupprimeReceveur(&receveurMotsTus);
    // A free search still running would answer a panel gone with the window.
    AnnuleRechercheLibre(nullptr);
    // No service thread may be inside the rephrasing controller once this
    // controller's members go.
    if (reformulation != nullptr)
        reformulation->ArreteTravail();
    // A batch still running (its window closed between two steps) would end
    // on displays freed below.
    if (traitementEnLot != nullptr) {
        traitementEnLot->Abandonne();
        traitementEnLot.reset();
    }
    Demonte();
    delete operationEnCours;
    // The window's stack may outlive the controller.
    for (OperationUndoCorrecteur *operation : operationsEnregistrees)
        operation->OublieControleur();
    operationsEnregistrees.clear();
    // The shown displays and the cursors only borrow what affichages owns.
    debutDecalageEnAttente = kSansDecalageEnAttente;
    decalageEnAttente = 0;
    affichagesAffiches.Vide();
    LibereAffichages();
    DetruisNoeuds();
    delete ctrlCorr;
    ctrlCorr = nullptr;
    conteneurTexte = nullptr;
    reformulation.reset();
    // The container's groupings called the markers until the engine went.
    delete gestionnaireMarqueurs;
    gestionnaireMarqueurs = nullptr;
}

void CtrlCorrecteur::MetsBudgetTrancheAnalyse(int soixantiemes) { gBudgetTrancheAnalyse = soixantiemes; }

void CtrlCorrecteur::MetsTextesGardesEnPlace(bool garder) { gTextesGardesEnPlace = garder; }

bool CtrlCorrecteur::TextesGardesEnPlace() { return gTextesGardesEnPlace; }

int CtrlCorrecteur::BudgetTrancheAnalyse() { return gBudgetTrancheAnalyse; }

Filtre const *CtrlCorrecteur::PrismeInitial()
{
    return CorrigeLangueEtTypo() ? Prisme::FiltreCorrLangueEtTypographie() : Prisme::FiltreCorrLing();
}

std::vector<QString> CtrlCorrecteur::DonneEtiquettesEtatDocument(unsigned int etat) const
{
    // The test for both languages must come first: with the two bits set, either single test below
    // would match and hide the bilingual case. The unknown mark shows only when neither language
    // bit is set, and no known bit gives an empty list.
    if ((etat & kFrancais) && (etat & kAnglais))
        return {QStringLiteral("BL")};
    if (etat & kAnglais)
        return {QStringLiteral("EN")};
    if (etat & kFrancais)
        return {QStringLiteral("FR")};
    if (etat & kLangueInconnue)
        return {QStringLiteral("?")};
    return {};
}

correcteur::incremental::OptionsCalculsIncrementaux CtrlCorrecteur::DonneOptionsCalculsIncrementaux() const
{
    return 0x11;
}

void CtrlCorrecteur::TraiteAvis(unsigned int code, void *donnee)
{
    switch (code) {
    case 200:
        if (fenetre != nullptr)
            fenetre->AppliqueReglageAffichage(0);
        break;
    case 201:
        RedessineAffichages();
        break;
    case 202:
        // While a StSuiviListe guard is alive the flag is down and this notice is dropped; the
        // guard refreshes the list itself when it ends.
        if (listeAJour && fenetre != nullptr)
            fenetre->ActualiseListeDetections();
        break;
    case 501:
        // A rephrasing row is about to go: nothing here may point at it.
        if (elementSelectionneListe == donnee)
            elementSelectionneListe = nullptr;
        // The row serves as a key here. Undo history is expired only if the row was in the touched
        // set, and only for operations that bear on it.
        if (elementsTouchays.erase(static_cast<ElementLDD *>(donnee)) != 0) {
            auto const *element = static_cast<ElementLDD const *>(donnee);
            PerimeHistoriqueUndo([element](OperationUndoCorrecteur const &op) { return op.PorteSur(element); });
        }
        break;
    default:
        break;
    }
}

Affichage *CtrlCorrecteur::DonneAffichage(int64_t index) const { return AffichageALIndex(affichages, index); }

Affichage *CtrlCorrecteur::DonneAffichageDocument(int64_t index) const
{
    return AffichageALIndex(affichagesAffiches, index);
}

Affichage *CtrlCorrecteur::DonneAffichageCourant() const
{
    // The cursor counts from one, zero meaning no current display. With three displays shown,
    // position 3 reads index 2, while 0 and 4 both give null.
    int64_t const position = curseurAffichageCourant.position;
    if (position <= 0 || static_cast<uint64_t>(position) > affichagesAffiches.Taille())
        return nullptr;
    return affichagesAffiches[static_cast<uint64_t>(position - 1)];
}

Affichage *CtrlCorrecteur::DonneDernierAffichage() const
{
    return affichagesAffiches.EstVide() ? nullptr : affichagesAffiches.Dernier();
}

// ---- Scoped guards ----

CtrlCorrecteur::StMisesAJourTexteSuspendues::StMisesAJourTexteSuspendues(CtrlCorrecteur &ctrl) : fenetre(ctrl.fenetre)
{
    // Without a window the guard does nothing at either end.
    if (fenetre != nullptr)
        fenetre->SuspendsMisesAJourTexte();
}

CtrlCorrecteur::StMisesAJourTexteSuspendues::~StMisesAJourTexteSuspendues()
{
    if (fenetre != nullptr)
        fenetre->ReprendsMisesAJourTexte();
}

CtrlCorrecteur::StChangementPrisme::StChangementPrisme(CtrlCorrecteur &c) : ctrl(c)
{
    ctrl.changementPrismeEnCours = true;
}

// Lowers the flag outright instead of restoring it, so an inner guard would end the state for an
// outer one too.
CtrlCorrecteur::StChangementPrisme::~StChangementPrisme() { ctrl.changementPrismeEnCours = false; }

// The old value is saved in the initialiser list, before the body overwrites the flag; nested
// guards therefore unwind correctly.
CtrlCorrecteur::StDrapeauSauve::StDrapeauSauve(bool &d, bool valeur) : drapeau(d), sauve(d) { drapeau = valeur; }

CtrlCorrecteur::StDrapeauSauve::~StDrapeauSauve() { drapeau = sauve; }

CtrlCorrecteur::StSuiviListe::StSuiviListe(CtrlCorrecteur &c) : ctrl(c), sauve(c.listeAJour)
{
    ctrl.listeAJour = false;
}

CtrlCorrecteur::StSuiviListe::~StSuiviListe()
{
    // The flag is restored before the refresh, so the list is marked as followed again when the
    // window updates it. Of two nested guards, the inner one saved false and stays silent; the
    // outer one, having saved true, does the single refresh.
    ctrl.listeAJour = sauve;
    if (sauve && ctrl.fenetre != nullptr)
        ctrl.fenetre->ActualiseListeDetections();
}

// Unlike StDrapeauSauve, this keeps no earlier value: the flag ends down even if it was already up
// on entry.
CtrlCorrecteur::StDrapeauLeve::StDrapeauLeve(bool &d) : drapeau(d) { drapeau = true; }

CtrlCorrecteur::StDrapeauLeve::~StDrapeauLeve() { drapeau = false; }
