/*
 * Passes the application's requests on to the controller, keeps the window's QAction objects and
 * holds the program's single window. A request goes from a public method to ctrl and does nothing
 * while no controller is set, so the concrete window must call MetsCtrl before requests can take
 * effect. Commands take the same path: a triggered action ends in FaireAction. The factory has to
 * be registered before CreeFenDicoPerso can make a window, and DetruisFenDicoPerso ends that
 * window's life.
 */
#include "Quorvel/personal-dictionaries-window/FenDicoPersoAbs.h"

#include <algorithm>
#include <QAction>

#include "Quorvel/personal-dictionaries-window/CtrlFenetreDicoPerso.h"
#include "Quorvel/personal-dictionaries-window/VuesDicoPersoAbs.h"
#include "Quorvel/personal-documents/MotModifiable.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/types/InterfaceRovavo.h"

using namespace CstFenetreDicoPerso;

VueListeDicosAbs::~VueListeDicosAbs() = default;
VueListeMotsAbs::~VueListeMotsAbs() = default;

FenDicoPersoAbs::FenDicoPersoAbs(ContextePerso *contexte) : FenModuleQt(contexte), contexte(contexte) {}

FenDicoPersoAbs::~FenDicoPersoAbs()
{
    // Done in the body because members are destroyed in reverse order of declaration: left to
    // that, actions would be gone before the controller. During the reset ctrl is already null, so
    // requests forwarded meanwhile do nothing.
    ctrl.reset();
}

void FenDicoPersoAbs::MetsCtrl(std::unique_ptr<CtrlFenetreDicoPerso> nouveau)
{
    ctrl = std::move(nouveau);
}

std::vector<int> FenDicoPersoAbs::DonneActionsDocuments()
{
    // The order is that of the menu. Separators are entries too, and DonneAction returns null for
    // their -1, so whoever builds a menu must handle them apart.
    return {kActionCreerDico,
            kActionCreerListeRegles,
            kActionSeparateur,
            kActionAjouterDicoExistant,
            kActionAjouterListeReglesExistante,
            kActionSeparateur,
            kActionImporter,
            kActionExporter,
            kActionSeparateur,
            kActionRenommer,
            kActionActiver,
            kActionDesactiver,
            kActionReconstruire,
            kActionAfficherDansExplorateur,
            kActionInformations,
            kActionSeparateur,
            kActionSupprimerDocuments,
            kActionSeparateur,
            kActionFermer,
            kActionQuitter};
}

std::vector<int> FenDicoPersoAbs::DonneActionsDocumentsNuvaris()
{
    return {kActionActiverSynchro,
            kActionDesactiverSynchro,
            kActionOptionsSynchro,
            kActionSeparateur,
            kActionPublier,
            kActionPublierModifications,
            kActionArreterPublication,
            kActionAttribuer,
            kActionSeparateur,
            kActionRecuperer,
            kActionAbonner,
            kActionDesabonner};
}

std::vector<int> FenDicoPersoAbs::DonneActionsMots()
{
    return {kActionAjouterMot,      kActionSeparateur,    kActionCopier, kActionDupliquer,
            kActionSupprimerMots, kActionSeparateur,    kActionAccepterFlexion};
}

void FenDicoPersoAbs::AjouteMotsDuCorrecteur(nbk::ChaineN const &identifiant,
                                             nbk::ListeC<rdico::MotPourAjoutDuCorrecteur> mots)
{
    if (ctrl)
        ctrl->AjouteMotsDuCorrecteur(identifiant, mots);
}

void FenDicoPersoAbs::AjouteMot(UniChaine const &texte, nbk::ChaineN const &identifiant)
{
    if (ctrl)
        ctrl->AjouteMot(identifiant, texte);
}

void FenDicoPersoAbs::AfficheMot(unsigned int numero, nbk::ChaineN const &identifiant, int langue)
{
    if (ctrl)
        ctrl->AfficheMot(numero, identifiant, langue);
}

void FenDicoPersoAbs::AfficheRegleParIdUnique(UniChaine const &regle, UniChaine const &liste)
{
    if (ctrl)
        ctrl->AfficheRegleParIdUnique(regle, liste);
}

void FenDicoPersoAbs::AjouteRegle(UniChaine const &texte, int langue)
{
    if (!ctrl)
        return;
    // Brings the items up to date before a list is chosen, so that a rule list made since the last
    // listing can be the target.
    ctrl->AppliqueEtatsItems();
    nbk::ChaineN const liste = ChoisisListeRegles();
    if (!liste.EstVide())
        ctrl->AjouteRegle(liste, texte, langue);
}

void FenDicoPersoAbs::AjouteRegleAvecMot(std::unique_ptr<InterfaceRovavo_MotResultat> mot)
{
    if (!ctrl)
        return;
    ctrl->AppliqueEtatsItems();
    nbk::ChaineN const liste = ChoisisListeRegles();
    // A null identifier means that no list was chosen; the word is then destroyed with the
    // parameter.
    if (!liste.EstVide())
        ctrl->AjouteRegleMotResultat(liste, std::move(mot));
}

nbk::ChaineN FenDicoPersoAbs::ChoisisListeRegles()
{
    return ctrl ? ctrl->DonneDocumentCible(2, true) : nbk::ChaineN();
}

void FenDicoPersoAbs::MontreDictionnairePersonnel(UniChaine const &nom)
{
    if (ctrl)
        ctrl->MontreDictionnairePersonnel(nom);
}

namespace {
FabriqueFenDicoPerso sFabrique;
FenDicoPersoAbs *sFenetre = nullptr;
} // namespace

void InscrisFabriqueFenDicoPerso(FabriqueFenDicoPerso fabrique)
{
    sFabrique = std::move(fabrique);
}

// The context counts only for the call that makes the window; later calls return the existing one
// whatever they pass. Without a registered factory the result is null.
FenDicoPersoAbs *CreeFenDicoPerso(ContextePerso *contexte)
{
    if (sFenetre == nullptr && sFabrique)
        sFenetre = sFabrique(contexte);
    return sFenetre;
}

FenDicoPersoAbs *DonneFenDicoPerso()
{
    return sFenetre;
}

void DetruisFenDicoPerso()
{
    delete sFenetre;
    // Lets the next CreeFenDicoPerso make a new window instead of returning the deleted one.
    sFenetre = nullptr;
}

QAction *FenDicoPersoAbs::DonneAction(int action)
{
    if (action < 0 || action >= CstFenetreDicoPerso::kNbActions)
        return nullptr;
    // A reference into the map: operator[] adds a null slot on first use, and the assignment below
    // fills it, so each command keeps one QAction.
    QAction *&a = actions[action];
    if (a == nullptr) {
        a = new QAction(this);
        // ctrl is read when the action is triggered, not when it is made, so an action made before
        // MetsCtrl works once the controller is there.
        connect(a, &QAction::triggered, this, [this, action] {
            if (ctrl)
                ctrl->FaireAction(action);
        });
    }
    // Set again at each call, so an action made earlier also gets the present state.
    a->setEnabled(ActionEstActive(static_cast<eAction>(action)));
    return a;
}

void FenDicoPersoAbs::TransmetChangementDocumentNuvaris(synchro::DocumentNuvaris *document,
                                                       synchro::Metadonnees const &)
{
    if (ctrl == nullptr || document == nullptr)
        return;
    CtrlFenetreDicoPerso::PriveItemDocPersonnel *item = ctrl->TrouveItemDocumentNuvaris(*document, true);
    if (item == nullptr)
        return;
    // A copy, because the item may not outlive the refresh, and the identifier is still needed for
    // the selection test.
    nbk::ChaineN const identifiant = item->identifiant;
    ctrl->ActualiseItemDocument(identifiant);
    std::vector<nbk::ChaineN> const &selection = ctrl->DonneDocumentsSelectionnes();
    if (std::find(selection.begin(), selection.end(), identifiant) != selection.end())
        ctrl->RafraichisListeMots(true);
}

// Answers true whenever there is nothing to protect: no controller, no document, or no item for
// it. With a modified entry of document A current, the answer is false for A and true for B.
bool FenDicoPersoAbs::PeutAppliquerMiseAJour(synchro::DocumentNuvaris const *document) const
{
    if (ctrl == nullptr || document == nullptr)
        return true;
    CtrlFenetreDicoPerso::PriveItemDocPersonnel const *item = ctrl->TrouveItemDocumentNuvaris(*document, false);
    if (item == nullptr)
        return true;
    // Only an entry with unsaved changes holds the document back: received
    // words written under it would be lost or overwritten at its save. A
    // document merely shown takes them at once and its list is refreshed.
    MotModifiable const *mot = ctrl->DonneMotCourant();
    return mot == nullptr || mot->DonneIdentDico() != item->identifiant || !mot->EstModifie();
}
