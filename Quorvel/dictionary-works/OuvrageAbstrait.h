#pragma once

// The base of every work shown inside the dictionaries window (the HTML works,
// the lists, the encyclopedia article, the illustrations, the advanced search,
// the lexical field, combinations, rhymes and conjugation). The window owns one
// of each in its stack of works and talks to them only through these virtual
// operations; the works' controllers never hold the widgets. A work is built
// with no parent and is re-parented by the window's stack.
//
// No meta-object of its own: each concrete work declares its signals and slots.
// GUI thread only.

#include <QUrl>
#include <QWidget>

#include "libcorekit/settings/ParametresLien.h"
#include "libcorekit/strings/UniChaine.h"
#include "libguikit/composites/WidgetRechercheAbstrait.h"
#include "libparlance/constants/ParametresPage.h"

class CtrlDictionnaires;
class ObjetMonoplateforme;
class QPrinter;
struct EtatAbstrait;

class OuvrageAbstrait : public QWidget {
public:
    using QWidget::QWidget;
    ~OuvrageAbstrait() override;

    // The work's controller is about to run a new request (a new headword).
    virtual void PrepareNouvelleRequete(CtrlDictionnaires *ctrl) = 0;
    // Shows the current content of the controller (kept until the next call).
    virtual void AssocieCtrl(CtrlDictionnaires *ctrl) = 0;
    // The work stops being shown because another one is about to be.
    virtual void QuitteAffichage();
    // Restores the work from, and stores it into, one step of the history; a
    // state of another work's kind is ignored.
    virtual void RetablisEtat(EtatAbstrait const *etat, CtrlDictionnaires *ctrl) = 0;
    virtual void MemoriseEtat(EtatAbstrait *etat, CtrlDictionnaires *ctrl) = 0;
    // Reserved; false in every work.
    virtual bool OperationReservee();
    // The selected text of the work's view (or side pane), else the encoded
    // fragment of the word at the caret, else the null string.
    virtual UniChaine DonneSelection();
    // Whether the work's main view has the keyboard focus.
    virtual bool VueAFocus();
    // The definitions controller that feeds the work's side pane (or its
    // second pane, for the list work).
    virtual void MetsCtrlDefinitions(CtrlDictionnaires *ctrl);
    virtual void MetsCtrlDefinitionsListe(CtrlDictionnaires *ctrl);
    virtual void Imprime(QPrinter *imprimante) = 0;
    // The user asked to search within the work.
    virtual void PriseLanceRecherche(CstRecherche::eTypeRecherche type) = 0;
    // Clears the highlights of an in-page search.
    virtual void NettoieRecherche() = 0;
    virtual void MetsFocus(Qt::FocusReason raison) = 0;
    // Runs a script in the work's main HTML view.
    virtual void ExecuteJavaScript(UniChaine const &script);
    // An internal link of one of the work's pages, from the viewer that source
    // wraps (not owned here); true exactly when the work handled the action.
    virtual bool TraiteLienInterne(CtrlDictionnaires *ctrl, TypeAction action, ParametresLien const &parametres,
                                   ObjetMonoplateforme *source);
    // Hides the work's information button and closes its pop-over.
    virtual void CacheBoutonInfo();
    // Whether the work holds the controller for one of its definitions panes,
    // and forgetting it.
    virtual bool ACtrlDefinitions(CtrlDictionnaires *ctrl);
    virtual void OublieCtrlDefinitions(CtrlDictionnaires *ctrl);
    // A link was followed in one of the work's HTML viewers.
    virtual void PriseChangeUrl(QUrl const &url);
};
