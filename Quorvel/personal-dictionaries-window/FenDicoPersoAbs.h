#pragma once

// The personal dictionaries window as the application and its controller see
// it: a module window (kind 5) that holds one CtrlFenetreDicoPerso and its
// actions, forwards the application's requests to the controller, and does
// for the controller what needs widgets (enabling actions, the counts label,
// the file dialogs, the edit panel). The concrete window builds the widgets
// and implements the pure operations; the tests record them.
//
// The program keeps at most one such window (CreeFenDicoPerso). GUI thread
// only.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "Quorvel/personal-dictionaries-window/CstFenetreDicoPerso.h"
#include "Quorvel/shell-windows/FenModuleQt.h"
#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

class CtrlFenetreDicoPerso;
namespace synchro {
class DocumentNuvaris;
class Metadonnees;
} // namespace synchro
class QAction;
class ResultatImportationDicoPerso;
class InterfaceRovavo_MotResultat;

namespace rdico {
class MotPourAjoutDuCorrecteur;
}

class FenDicoPersoAbs : public FenModuleQt {
    Q_OBJECT

public:
    using eAction = CstFenetreDicoPerso::eActionDicoPerso;

    explicit FenDicoPersoAbs(ContextePerso *contexte);
    // The controller goes first: it still calls the window while it leaves.
    ~FenDicoPersoAbs() override;

    QorvDefs::eTypeModule DonneTypeModule() const override { return QorvDefs::kModuleDicoPerso; }
    UniChaine DonneTexteSelectionne() override { return UniChaine(); }

    ContextePerso *DonneContextePerso() const { return contexte; }
    CtrlFenetreDicoPerso *DonneCtrl() const { return ctrl.get(); }

    // ---- The menus, as lists of actions (-1: a separator) ----
    static std::vector<int> DonneActionsDocuments();
    // The sharing commands, offered only while the cloud service is available.
    static std::vector<int> DonneActionsDocumentsNuvaris();
    static std::vector<int> DonneActionsMots();
    static std::vector<int> DonneActionsMenuFichier() { return DonneActionsDocuments(); }
    static std::vector<int> DonneActionsMenuListeDicos() { return DonneActionsDocumentsNuvaris(); }
    static std::vector<int> DonneActionsMenuEdition() { return DonneActionsMots(); }

    // ---- What the application asks ----
    // The words the corrector sends: into that dictionary, or the one the
    // controller chooses for a null identifier.
    void AjouteMotsDuCorrecteur(nbk::ChaineN const &identifiant, nbk::ListeC<rdico::MotPourAjoutDuCorrecteur> mots);
    void AjouteMot(UniChaine const &texte, nbk::ChaineN const &identifiant);
    void AfficheMot(unsigned int numero, nbk::ChaineN const &identifiant, int langue);
    void AfficheRegleParIdUnique(UniChaine const &regle, UniChaine const &liste);
    // A new rule for a text or a word, in the rule list the user chooses.
    void AjouteRegle(UniChaine const &texte, int langue);
    void AjouteRegleAvecMot(std::unique_ptr<InterfaceRovavo_MotResultat> mot);
    // The rule list that receives a new rule; the null identifier when the
    // user chose none. Here: the controller's target list.
    virtual nbk::ChaineN ChoisisListeRegles();
    // The list rebuilt, the document of that name selected.
    void MontreDictionnairePersonnel(UniChaine const &nom);
    // A cloud document the synchronisation changed: its row shows what it
    // holds now, and the word list too when it is selected.
    void TransmetChangementDocumentNuvaris(synchro::DocumentNuvaris *document, synchro::Metadonnees const &anciennes);
    // Whether the synchronisation may finish with that document now: not
    // while the current entry, one of its own, has unsaved changes.
    bool PeutAppliquerMiseAJour(synchro::DocumentNuvaris const *document) const;
    // The window asks the panel that fits the current entry to show it.
    virtual void MetsAJourPanneauEdition() {}
    // The word list was sorted on that column and order: the window's sort
    // menu marks them, so that it tells the order on screen. None here.
    virtual void CocheActionsTri(int /*colonne*/, bool /*croissant*/) {}

    // The window's action of that command, made on first use; triggering it
    // performs the command. Its enabled state follows ActionEstActive.
    QAction *DonneAction(int action);
    // The pane that last had the focus (the lists draw their focus by it).
    virtual QWidget *DonneVueActive() const { return focusWidget(); }
    // What the entry editors ask of the concrete window: the menu bar's
    // action of that identifier, the pane that holds the focus (changement
    // tells whether it differs from the last one asked) and whether the
    // add-an-entry toolbar button has the focus. None here.
    virtual QAction *DonneActionBarreMenus(int /*action*/) const { return nullptr; }
    virtual QWidget *DonneZoneFocus(bool &changement)
    {
        changement = false;
        return nullptr;
    }
    virtual bool BoutonAjoutAFocus() const { return false; }

    // ---- What the controller asks of the window ----
    virtual void ActiveAction(eAction action, bool active) = 0;
    virtual bool ActionEstActive(eAction action) const = 0;
    virtual void ActiveFiltreLangue(bool active) = 0;
    virtual void MetsAJourInfobulleAction(eAction action) = 0;
    virtual void MetsTexteComptes(UniChaine const &texte) = 0;
    virtual void MetsTitreDocument(UniChaine const &titre) = 0;
    // 0 refresh and show, 1 refresh when shown, 2 hide.
    virtual void AfficheInfosDocument(int mode) = 0;
    virtual void CocheFiltreLangue(int filtre) = 0;
    // The edit panel closes its floating lists before a save.
    virtual void TransmetsAuPanneauEdition(bool force, bool quitte) = 0;
    virtual void AfficheMessagesPanneau(std::vector<DAlerteInfo> const &messages) = 0;
    virtual void EffaceMessagesPanneau() = 0;
    virtual void DonneFocusPanneauEdition() = 0;
    // The file dialogs: the files or the path the user chose, empty when
    // cancelled.
    virtual std::vector<UniChemin> AjouteDocumentsExistants(int type) = 0;
    virtual UniChemin ImporteDocument(int type) = 0;
    virtual UniChemin ExporteDocument(int type, UniChaine const &nom) = 0;
    virtual void AfficheDansExplorateur(UniChemin const &fichier) = 0;
    // What an import brought in and what it refused.
    virtual void AfficheRapportImportation(ResultatImportationDicoPerso const &resultat) = 0;
    // The publication options and the hand-over of the selected publication;
    // nothing in a window without them.
    virtual void OuvrePublication() {}
    virtual void OuvreAttribution() {}
    // The unassigned publications' recovery; nothing in a window without it.
    virtual void OuvreRecuperation() {}
    // The free publications' subscription; nothing in a window without it.
    virtual void OuvrePublicationsLibres() {}
    virtual void QuitteApplication() = 0;
    virtual void FermeFenetre() = 0;

protected:
    // The concrete window gives its controller once its lists exist.
    void MetsCtrl(std::unique_ptr<CtrlFenetreDicoPerso> nouveau);

    ContextePerso *contexte;
    std::unique_ptr<CtrlFenetreDicoPerso> ctrl;
    std::map<int, QAction *> actions;
};

// The single window of the program. The concrete window registers its maker;
// without one no window is made.
using FabriqueFenDicoPerso = std::function<FenDicoPersoAbs *(ContextePerso *)>;
void InscrisFabriqueFenDicoPerso(FabriqueFenDicoPerso fabrique);
FenDicoPersoAbs *CreeFenDicoPerso(ContextePerso *contexte);
FenDicoPersoAbs *DonneFenDicoPerso();
void DetruisFenDicoPerso();
