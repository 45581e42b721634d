// The correction zone's events, shortcuts, zoom, background operations and printing.

#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/prism-panels/PanneauParent.h"
#include "Quorvel/prism-panels/PanneauRegroupement.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolTip>
#include <QWheelEvent>

#include "Quorvel/application-core/ICApp.h"
#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/correction-zone/TooltipQt.h"
#include "Quorvel/correction-zone/BarreDeControle.h"
#include "Quorvel/corrector/FenAnaDet.h"
#include "Quorvel/correction-zone/IFenetreCorrecteur.h"
#include "Quorvel/correction-zone/VueMultiDocument.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/corrector/OperationUndoCorrecteur.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/works/Imprimante.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libguikit/core/DLabelClickable.h"
#include "libguikit/core/DTreeViewRapide.h"
#include "libguikit/desktop/RoutinesFenetre.h"

namespace {

// The lexical proposals: the bubble closes and the window opens its pop-up.
constexpr uint64_t kCmdPropositionsLexicales = 0x40000000000ULL;
// Control+Shift+"_".
constexpr uint64_t kCmdSoulignement = 0x2000ULL;

// Returns a reference to a function-local static, built on first use, so MetsTestAppelEntrant can
// replace the test in place. The default looks the application up at each call and answers false
// while there is none.
std::function<bool()> &TestAppelEntrant()
{
    static std::function<bool()> test = [] {
        ICApp *application = ICApp::Instance();
        return application != nullptr && application->AppelEntrantEnCours();
    };
    return test;
}

// Same arrangement as above: MetsTestAnimations assigns through this reference, and
// PriseTimerAnimation calls whatever is stored at that moment.
std::function<bool()> &TestAnimations()
{
    static std::function<bool()> test = [] { return RoutinesGeneralesWin::AAnimationActiver(); };
    return test;
}

bool DialogueSysteme(QPrinter &imprimante, QWidget *parent)
{
    QPrintDialog boite(&imprimante, parent);
    boite.setMinMax(1, 2000);
    return boite.exec() == QDialog::Accepted;
}

ZoneCorrection::DialogueImpression &Dialogue()
{
    static ZoneCorrection::DialogueImpression dialogue = DialogueSysteme;
    return dialogue;
}

} // namespace

// Stores what it is given, even an empty function, which is why PriseActivationFenetre checks the
// test before calling it. The replacement is shared by all zones, not kept per zone.
void ZoneCorrection::MetsTestAppelEntrant(std::function<bool()> test) { TestAppelEntrant() = std::move(test); }

void ZoneCorrection::MetsTestAnimations(std::function<bool()> test) { TestAnimations() = std::move(test); }

void ZoneCorrection::MetsDialogueImpression(DialogueImpression dialogue)
{
    // An empty function puts the system dialog back, so Imprime can call Dialogue() without
    // checking it first.
    Dialogue() = dialogue ? std::move(dialogue) : DialogueImpression(DialogueSysteme);
}

// Call it once per zone, after the panes exist. Only the activation timer's connection is unique;
// a second call would make the status stack and animation timer slots run twice per signal.
void ZoneCorrection::ConnecteEvenements()
{
    connect(&minuterieActivation, &QTimer::timeout, this, &ZoneCorrection::PriseActivationFenetre,
            Qt::UniqueConnection);
    // The zone's own focus tracking takes over from the construction's.
    disconnect(connexionFocus);
    // The handle is kept in the same member as the connection it replaces, so there is one focus
    // tracker at a time and it can still be disconnected.
    connexionFocus = connect(qApp, &QApplication::focusChanged, this, &ZoneCorrection::PriseModifieFocusAuPrisme);
    connect(pileEtat, &QStackedWidget::currentChanged, this, &ZoneCorrection::PriseBarreDEtatAChangerDeWidget);
    // Only the flag is stored here; PriseBarreDEtatAChangerDeWidget reads it when the status stack
    // changes page.
    connect(barreDeControle, &BarreDeControle::SignalBarreDeControlePetite, this,
            [this](bool petite) { barreDeControlePetite = petite; });

    // The system's animation setting is polled every five seconds, so a change made while the zone
    // is open reaches the detections tree within that delay.
    minuterieAnimation.setInterval(5000);
    connect(&minuterieAnimation, &QTimer::timeout, this, &ZoneCorrection::PriseTimerAnimation);
    minuterieAnimation.start();

    // Keys, wheel, focus and resizing of every pane are decided here.
    for (QObject *objet : std::initializer_list<QObject *>{
             vueContexte, vueContexte->viewport(), listePanneaux, listePanneaux->viewport(), vueDocuments,
             vueDocuments->viewport(), pileEtat})
        objet->installEventFilter(this);
}

void ZoneCorrection::LibereEvenements()
{
    // A tab closed in the middle of a long run gives its window back: the
    // window disabled itself for the run, and its other tabs live on. The
    // window deletes its tabs while it is whole, so it can still be called.
    if (operationLongue && fenetre != nullptr)
        fenetre->MetsInterfaceDesactivee(false);
    // All three timers call back into the zone, so they are stopped before its parts go away.
    minuterieActivation.stop();
    minuterieAnimation.stop();
    minuterieOptimisation.stop();
}

// ---- The event filter ----

bool ZoneCorrection::EstSourceZoomMolette(QObject *objet) const
{
    if (objet == nullptr)
        return false;
    if (objet == listePanneaux || objet == vueContexte || objet == vueDetections || objet == fenAnaDet)
        return true;
    // A scroll area receives its wheel events through its viewport, so each view has to be
    // recognised under both objects. The null checks come first because viewport() is called on
    // the view.
    if ((listePanneaux != nullptr && objet == listePanneaux->viewport()) ||
        (vueContexte != nullptr && objet == vueContexte->viewport()) ||
        (vueDetections != nullptr && objet == vueDetections->viewport()))
        return true;
    // The margin is recognised by its Qt class name, which also accepts classes derived from it.
    // eventFilter uses the same name to tell the margin from the lists.
    return objet->inherits("MargeFenCorr");
}

// Returning true swallows the event, false lets the watched object handle it. Tests that hold for
// several objects (window move, focus, wheel) come first, then one block per pane; the blocks for
// the detections panel and the document list return in every case, so no later test sees their
// events.
bool ZoneCorrection::eventFilter(QObject *objet, QEvent *evenement)
{
    // While the zone is destroyed its children still send events: none reaches
    // a half-gone zone.
    if (fermeture)
        return true;
    QEvent::Type const type = evenement->type();

    // Moves of the window arrive through the filter that ChangeFenetreCorrecteur installs on its
    // widget. The bubble is repositioned and the event carries on, since nothing here returns.
    if (type == QEvent::Move && objet == window() && infobulle != nullptr)
        infobulle->PriseAjustePosition();

    // Focus entering any watched object refreshes the permitted commands, because they can depend
    // on where the user is. The event itself is left to its receiver.
    if (type == QEvent::FocusIn) {
        if (ctrl != nullptr)
            ctrl->MetsAJourCommandesPermises();
        return false;
    }

    if (type == QEvent::Wheel && EstSourceZoomMolette(objet)) {
        auto *molette = static_cast<QWheelEvent *>(evenement);
        // Control with the wheel asks for a zoom instead of applying one: the raw delta, usually
        // 120 per notch, goes out in the signal. Swallowing the event keeps the list from
        // scrolling at the same time. Without Control, a wheel over a list goes on to its normal
        // handling.
        if (molette->modifiers() & Qt::ControlModifier) {
            emit SignalZoomTexte(this, molette->angleDelta().y());
            return true;
        }
        if (objet->inherits("MargeFenCorr") && vue != nullptr) {
            // The text scrolls under the margin.
            QWheelEvent copie(molette->position(), molette->globalPosition(), molette->pixelDelta(),
                              molette->angleDelta(), molette->buttons(), molette->modifiers(), molette->phase(),
                              molette->inverted());
            // sendEvent delivers before it returns, so a copy on the stack is enough. The original
            // is then swallowed, otherwise the margin would handle the same turn of the wheel too.
            QCoreApplication::sendEvent(vue->viewport(), &copie);
            return true;
        }
    }

    if (objet == panneauDetections) {
        if (type == QEvent::ContextMenu) {
            emit SignalAffichePanneauDetail(this, static_cast<QContextMenuEvent *>(evenement)->globalPos());
            return false;
        }
        // Shift+Tab leads from the panel back to the text, the reverse of the path
        // FiltreToucheListe offers from the lists. It applies only while the accessibility
        // shortcuts are on; otherwise the key keeps its usual effect.
        if (type == QEvent::KeyPress && RaccourcisAccessibiliteActifs()) {
            auto *touche = static_cast<QKeyEvent *>(evenement);
            if (touche->key() == Qt::Key_Backtab && touche->modifiers() == Qt::ShiftModifier) {
                if (vue != nullptr)
                    vue->setFocus(Qt::BacktabFocusReason);
                return true;
            }
        }
        return false;
    }

    if (vueDocuments != nullptr && objet == vueDocuments->viewport()) {
        if (type == QEvent::MouseMove) {
            // Only the row under the pointer is repainted, not the whole list. The move is then
            // swallowed, so the view's own mouse-move handling does not run.
            QModelIndex const ligne = vueDocuments->indexAt(static_cast<QMouseEvent *>(evenement)->pos());
            if (ligne.isValid())
                vueDocuments->viewport()->update(vueDocuments->visualRect(ligne));
            return true;
        }
        return false;
    }

    // When the detail window disappears, the main window is brought back to the front. The
    // isVisible test keeps a zone that is itself hidden from pulling its window forward.
    if (fenAnaDet != nullptr && objet == fenAnaDet && type == QEvent::Hide && isVisible()) {
        if (QWidget *fenetreWidget = fenetre != nullptr ? fenetre->DonneWidgetFenetre() : nullptr)
            RoutinesFenetre::MetsFenetreEnAvantPlanEtActive(fenetreWidget, true);
        return false;
    }

    if (type == QEvent::KeyPress && (objet == vueDetections || objet == vueContexte))
        return FiltreToucheListe(objet, static_cast<QKeyEvent *>(evenement));

    if (vueContexte != nullptr && objet == vueContexte->viewport() && type == QEvent::Resize) {
        // The middle column keeps its width; the two others share the rest.
        int const reste = vueContexte->viewport()->width() - vueContexte->columnWidth(1);
        // With a viewport 900 wide and a middle column of 100, 800 remain and each side gets 400.
        // When the middle column takes up everything, the sides are set to 1 rather than to a
        // negative width.
        int const moitie = reste < 1 ? 1 : reste / 2;
        vueContexte->setColumnWidth(0, moitie);
        vueContexte->setColumnWidth(2, moitie);
        return false;
    }
    if (objet == vueContexte && type == QEvent::ContextMenu) {
        if (ctrl != nullptr) {
            // The controller gives two sets: the commands to show, as the return value, and those
            // enabled, in actives. The enabled set is kept in commandesPermises, and
            // menuDepuisInfobulle records that this menu came from the list and not from the
            // bubble.
            eCommandesCorrecteur actives = cmdAucune;
            eCommandesCorrecteur const montrees =
                ctrl->DonneCommandesPermisesPourMenu(static_cast<eTypeMenuC>(1), actives);
            commandesPermises = actives;
            menuDepuisInfobulle = false;
            emit SignalAfficheMenuContextuel(this, 1, montrees, actives,
                                             static_cast<QContextMenuEvent *>(evenement)->globalPos());
        }
        return true;
    }

    if (vueDetections != nullptr && objet == vueDetections->viewport() && type == QEvent::Resize) {
        // Integer halves: a width of 801 gives two columns of 400 and leaves one pixel over.
        int const moitie = vueDetections->viewport()->width() / 2;
        vueDetections->setColumnWidth(0, moitie);
        vueDetections->setColumnWidth(1, moitie);
        return false;
    }
    if ((objet == vueDetections || (vueDetections != nullptr && objet == vueDetections->viewport())) &&
        type == QEvent::ToolTip) {
        // The rows say everything themselves: no Qt tooltip over the list.
        QToolTip::hideText();
        return true;
    }

    return QFrame::eventFilter(objet, evenement);
}

// Decides a key pressed in one of the two lists, in a fixed order: focus moves, then the zone's
// shared shortcuts, then tree navigation. The result goes straight back to Qt from eventFilter, so
// true means the list never sees the key.
bool ZoneCorrection::FiltreToucheListe(QObject *objet, QKeyEvent *touche)
{
    // This has to come before TraiteRaccourciClavier, which would take Tab and Shift+Tab for the
    // ignore or reactivate command.
    if (RaccourcisAccessibiliteActifs()) {
        if (touche->key() == Qt::Key_Tab && touche->modifiers() == Qt::NoModifier) {
            if (barreDeControle != nullptr)
                barreDeControle->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (touche->key() == Qt::Key_Backtab && touche->modifiers() == Qt::ShiftModifier) {
            if (panneauDetections != nullptr)
                panneauDetections->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    }
    if (TraiteRaccourciClavier(touche))
        return true;
    // The context list has no branches to open or levels to cross; keys the shortcuts refused go
    // to its own handling.
    if (objet != vueDetections)
        return false;
    QModelIndex const courant = vueDetections->currentIndex();
    switch (touche->key()) {
    case Qt::Key_Left:
        // Left and Right are consumed even without a current row, so the tree's default reaction
        // to these keys never adds to the collapse or expand done here.
        if (courant.isValid())
            vueDetections->collapse(courant);
        return true;
    case Qt::Key_Right:
        if (courant.isValid())
            vueDetections->expand(courant);
        return true;
    case Qt::Key_Up:
        // At the top of a level the move crosses into the previous one.
        if (courant.isValid() && courant.row() == 0) {
            DeplaceLigneCourante(0);
            return true;
        }
        return false;
    case Qt::Key_Down:
        if (courant.isValid() && courant.row() == vueDetections->model()->rowCount(courant.parent()) - 2) {
            DeplaceLigneCourante(1);
            return true;
        }
        return false;
    default:
        return false;
    }
}

// ---- Keys ----

bool ZoneCorrection::RaccourcisAccessibiliteActifs() const
{
    // Read again at each use, so a changed preference counts from the next key press. Missing
    // settings or a missing entry count as off.
    ReglagesQuorvel const *reglages = ReglagesQuorvel::Instance();
    Reglage const *r =
        reglages != nullptr ? reglages->DonneReglage(ReglagesQuorvel::Id(ReglagesQuorvel::kTableGeneral, 27)) : nullptr;
    return r != nullptr && r->ValeurBooleen();
}

// Reduces the event to three flags and a key code. Alt and Meta become one flag, and the keypad
// modifier is dropped, so keypad keys act like their main counterparts.
bool ZoneCorrection::TraiteRaccourciClavier(QKeyEvent const *evenement)
{
    if (evenement == nullptr)
        return false;
    Qt::KeyboardModifiers const mods = evenement->modifiers();
    return ExecuteRaccourciClavier((mods & (Qt::AltModifier | Qt::MetaModifier)) != 0,
                                   (mods & Qt::ControlModifier) != 0, (mods & Qt::ShiftModifier) != 0,
                                   evenement->key());
}

void ZoneCorrection::RedessineSiVrai(bool redessiner)
{
    if (redessiner && vue != nullptr)
        vue->PriseRedessineToi();
}

// Runs the command for a key and answers whether the key is used up; on false the callers let it
// go on to the widget. EstPrete must pass first, because ctrl and vue are used below without null
// checks.
bool ZoneCorrection::ExecuteRaccourciClavier(bool altOuMeta, bool controle, bool majuscule, int touche)
{
    if (!EstPrete())
        return false;
    // Read before any command runs, since the commands below can hide the bubble. Left and Right
    // do hide it and still tell the controller that the key was pressed while it was showing.
    bool const modeInfobulle = InfobulleVisible();
    switch (touche) {
    case Qt::Key_Plus:
    case Qt::Key_Equal: {
        // With Control the key is consumed whatever the controller answers. Without Control, a
        // refusal lets the character through, so plus and equals can still be handled as ordinary
        // keys.
        bool const reponse = ctrl->BasculeInfobulle(controle, altOuMeta, majuscule) != 0;
        if (!reponse && !controle)
            return false;
        RedessineSiVrai(true);
        return reponse || controle;
    }
    case Qt::Key_Period:
    case Qt::Key_Pause:
        // A bare period or Pause is let through; only the Control combination interrupts, whereas
        // Escape below does so with any modifiers.
        if (!controle)
            return false;
        ctrl->InterromptsTraitement();
        RedessineSiVrai(true);
        return true;
    case Qt::Key_Underscore:
        // Any other underscore falls through and acts as minus: Shift+"_" without Control asks the
        // controller to close the bubble and the proposals.
        if (controle && majuscule) {
            ctrl->ExecuteCommande(static_cast<eCommandesCorrecteur>(kCmdSoulignement), 0);
            RedessineSiVrai(true);
            return true;
        }
        [[fallthrough]];
    case Qt::Key_Minus: {
        bool const reponse = ctrl->FermeInfobulleEtPropositions(controle) != 0;
        if (!reponse && !controle)
            return false;
        RedessineSiVrai(true);
        return reponse || controle;
    }
    case Qt::Key_Escape:
        // A running batch ends at its next step; otherwise the analysis stops.
        ctrl->InterromptsTraitement();
        RedessineSiVrai(true);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        bool const reponse = ctrl->ExecuteCommandeParDefaut(altOuMeta);
        RedessineSiVrai(reponse);
        return reponse;
    }
    case Qt::Key_Home:
    case Qt::Key_End: {
        // In a list, Home and End belong to the list, which moves its own current row.
        if (focusDansListe)
            return false;
        ctrl->ReporteModificationEnAttente();
        bool const debut = touche == Qt::Key_Home;
        // Control+Home gives 4 and Control+End 5; Home gives 2 and End 3. Control counts only
        // without Alt or Meta, so Control+Alt+End gives 3. Kinds 0 and 1 are used for Alt+Up and
        // Alt+Down below.
        int const genre = controle && !altOuMeta ? (debut ? 4 : 5) : (debut ? 2 : 3);
        vue->DeplaceCurseur(genre, majuscule);
        RedessineSiVrai(true);
        return true;
    }
    case Qt::Key_Left:
    case Qt::Key_Right: {
        if (modeInfobulle && RaccourcisAccessibiliteActifs() && infobulle != nullptr) {
            infobulle->MetsVisibilite(false, false);
            QAccessibleEvent focus(infobulle.data(), QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
        bool const reponse = touche == Qt::Key_Left
                                 ? ctrl->ToucheGauche(controle, altOuMeta, majuscule, modeInfobulle)
                                 : ctrl->ToucheDroite(controle, altOuMeta, majuscule, modeInfobulle);
        RedessineSiVrai(reponse);
        return reponse;
    }
    case Qt::Key_Up:
    case Qt::Key_Down: {
        bool const haut = touche == Qt::Key_Up;
        // The controller gets the arrows except for Alt or Meta without Control outside the lists.
        // Alt+Up in the text skips this block, while Control+Alt+Up, or Alt+Up in a list, enters
        // it.
        if (focusDansListe || controle || !altOuMeta) {
            bool const reponse = haut ? ctrl->ToucheHaut(controle, altOuMeta, majuscule, modeInfobulle)
                                      : ctrl->ToucheBas(controle, altOuMeta, majuscule, modeInfobulle);
            RedessineSiVrai(reponse);
            return reponse;
        }
        // Alt+Up and Alt+Down in the text go by paragraphs.
        ctrl->ReporteModificationEnAttente();
        vue->DeplaceCurseur(haut ? 0 : 1, majuscule);
        RedessineSiVrai(true);
        return true;
    }
    case Qt::Key_F10:
    case Qt::Key_F12: {
        // Control and Alt are passed as false whatever was held, so only Shift changes what these
        // two keys do.
        bool const reponse = ctrl->BasculeInfobulle(false, false, majuscule) != 0;
        RedessineSiVrai(reponse);
        return reponse;
    }
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        // Qt reports Shift+Tab as its own key, Key_Backtab, so that key counts as Shift here even
        // if the modifier is not set. The text is redrawn even when the controller refuses.
        bool const reponse =
            ctrl->CommandeIgnorerOuReactiver(controle, altOuMeta, majuscule || touche == Qt::Key_Backtab);
        RedessineSiVrai(true);
        return reponse;
    }
    case Qt::Key_0:
        // Only plain Control+0 resets the zoom, and through a signal. A bare 0 or any other
        // combination goes to the controller, whose answer decides whether the key is consumed.
        if (controle && !altOuMeta && !majuscule) {
            emit SignalRetablisZoom(this);
            RedessineSiVrai(true);
            return true;
        } else {
            bool const reponse = ctrl->CommandeTaireOuReactiver(controle, altOuMeta, majuscule);
            RedessineSiVrai(reponse);
            return reponse;
        }
    default:
        return false;
    }
}

void ZoneCorrection::keyPressEvent(QKeyEvent *evenement)
{
    // An ignored key event goes on to the parent widget, so a closing zone does not swallow keys.
    if (fermeture) {
        evenement->ignore();
        return;
    }
    // Enter in the find bar searches; it never corrects.
    if (evenement->key() == Qt::Key_Enter && (evenement->modifiers() & Qt::KeypadModifier)) {
        // Climbs from the focused widget to the zone, since the focus sits on a field inside the
        // bar. Only the keypad's Enter is concerned: the main key arrives as Key_Return.
        for (QObject *o = QApplication::focusWidget(); o != nullptr && o != this; o = o->parent())
            if (o->inherits("BarreRecherche")) {
                QFrame::keyPressEvent(evenement);
                return;
            }
    }
    if (TraiteRaccourciClavier(evenement)) {
        evenement->accept();
        return;
    }
    QFrame::keyPressEvent(evenement);
}

// ---- Window events ----

void ZoneCorrection::resizeEvent(QResizeEvent *evenement)
{
    QFrame::resizeEvent(evenement);
    if (vue != nullptr && !fermeture)
        vue->PriseRafraichisToi();
}

void ZoneCorrection::setVisible(bool visible) { QFrame::setVisible(visible); }

// The order matters: the layout is saved first, while the panes still stand, and the close request
// goes out before the window is asked for its confirmation, so directly connected listeners can
// settle it. The event is accepted in every case; nothing here can cancel the close.
void ZoneCorrection::closeEvent(QCloseEvent *evenement)
{
    SauvegardeDisposition();
    emit SignalDemandeFermeture(this);
    if (fenetre != nullptr && fenetre->ConfirmationDonnee())
        emit SignalFermerCorrecteur();
    if (infobulle != nullptr)
        infobulle->hide();
    // A dialog the zone opened does not outlive it.
    if (QWidget *modal = QApplication::activeModalWidget();
        modal != nullptr && modal->parentWidget() == this && ctrl != nullptr)
        modal->hide();
    if (fenAnaDet != nullptr)
        fenAnaDet->close();
    emit SignalEnFermeture();
    // Tested again because the signals emitted above run other code, and the bubble may be gone by
    // now.
    if (infobulle != nullptr)
        infobulle->close();
    evenement->accept();
}

// ---- Zoom ----

void ZoneCorrection::PriseZoom(double facteur)
{
    // Stored before the signal, so a listener that reads the zone's zoom finds the new value. The
    // text view and the detail window are handed the factor; the two lists are only repainted.
    zoom = facteur;
    emit SignalZoom(facteur);
    if (vue != nullptr)
        vue->PriseZoom(facteur);
    if (vueDetections != nullptr)
        vueDetections->viewport()->update();
    if (vueContexte != nullptr)
        vueContexte->viewport()->update();
    if (fenAnaDet != nullptr)
        fenAnaDet->MetsZoom(facteur);
}

void ZoneCorrection::PriseZoomTexte(int taille) { emit SignalZoomTexte(this, taille); }

// ---- Activation and focus ----

void ZoneCorrection::ActiveZone()
{
    // Set before the call, because PriseActivationFenetre does nothing for a zone that was never
    // activated.
    activee = true;
    PriseActivationFenetre();
}

void ZoneCorrection::PriseActivationFenetre()
{
    if (fermeture)
        return;
    // Serving another program's call: the activation waits for a later turn.
    bool const appelEntrant = TestAppelEntrant() && TestAppelEntrant()();
    // The timer's timeout is connected to this same method, so the activation is tried again
    // later, until the incoming call is over and a controller exists.
    if (appelEntrant || ctrl == nullptr) {
        minuterieActivation.start();
        return;
    }
    if (!activee)
        return;
    ctrl->TraiteChangementSelection();
    if (fenetre != nullptr) {
        fenetre->ActualiseEtatZoneCourante();
        if (ctrl->estMultiDocument)
            fenetre->ActualiseVueDocuments();
    }
}

void ZoneCorrection::PriseModifieFocusAuPrisme(QWidget *, QWidget *nouveau)
{
    if (fermeture)
        return;
    // The focus usually lands on an inner child, so the parents are searched and the nearest known
    // pane wins. If none matches, or the application loses the focus (a null widget), both flags
    // keep their values. ExecuteRaccourciClavier relies on focusDansListe to choose between list
    // and text for Home, End and the vertical arrows.
    for (QWidget *w = nouveau; w != nullptr; w = w->parentWidget()) {
        if (w == vue || (vue != nullptr && w == vue->viewport())) {
            focusDansTexte = true;
            focusDansListe = false;
            return;
        }
        if (w == listePanneaux || w->inherits("PanneauParent")) {
            focusDansTexte = false;
            focusDansListe = false;
            return;
        }
        if (w == vueDetections || w == vueContexte || (vueDetections != nullptr && w == vueDetections->viewport()) ||
            (vueContexte != nullptr && w == vueContexte->viewport())) {
            focusDansTexte = false;
            focusDansListe = true;
            return;
        }
    }
}

void ZoneCorrection::PriseRafraichisToi()
{
    if (vue != nullptr)
        vue->PriseRafraichisToi();
    if (infobulle != nullptr)
        infobulle->PriseRafraichisToi();
}

// ---- The bubble ----

void ZoneCorrection::PriseMenuContextuelDansTooltip(QContextMenuEvent *evenement)
{
    if (!EstPrete() || evenement == nullptr)
        return;
    eCommandesCorrecteur actives = cmdAucune;
    eCommandesCorrecteur const montrees = ctrl->DonneCommandesPermisesPourMenu(static_cast<eTypeMenuC>(1), actives);
    commandesPermises = actives;
    // Marks the menu as opened from the bubble; the context list's branch in eventFilter clears
    // the same flag.
    menuDepuisInfobulle = true;
    emit SignalAfficheMenuContextuel(this, 1, montrees, actives, evenement->globalPos());
}

void ZoneCorrection::PriseInfobulleDemanderCtrlCorrExecCmd(eCommandesCorrecteur commande, int valeur)
{
    // A rephrasing bubble may stand on a row alone (a selection rephrased
    // outside the rephrasing mode), without a sentence display.
    if (!EstPrete() || infobulle == nullptr ||
        (infobulle->DonneAffichage() == nullptr && infobulle->DonneEtat() != Tooltip::kReformulation))
        return;
    // This call may close the zone or destroy the bubble, hence the second check right after it,
    // before either is used again.
    ctrl->TraiteEvenementInfobulle(infobulle, false, valeur, 1);
    if (fermeture || infobulle == nullptr)
        return;
    if (static_cast<uint64_t>(commande) == kCmdPropositionsLexicales) {
        // The bubble is hidden and its target cleared before the signal, so nothing stale remains
        // when the pop-up opens. This command ends here and is never passed to
        // ExecuteCommandeInfobulle.
        infobulle->MetsVisibilite(false, true);
        infobulle->MetsCible(0, 0, nullptr, nullptr, nullptr, -1, false);
        emit SignalPropositionLexicales(this);
        return;
    }
    ctrl->ExecuteCommandeInfobulle(commande);
    RedessineSiVrai(true);
}

// ---- Another window ----

void ZoneCorrection::ChangeFenetreCorrecteur(IFenetreCorrecteur *nouvelle)
{
    // The filter leaves the old window first; otherwise its events would keep reaching this zone.
    // A null window is accepted and simply detaches the zone.
    if (fenetre != nullptr && fenetre->DonneWidgetFenetre() != nullptr)
        fenetre->DonneWidgetFenetre()->removeEventFilter(this);
    fenetre = nouvelle;
    if (fenetre != nullptr && fenetre->DonneWidgetFenetre() != nullptr)
        fenetre->DonneWidgetFenetre()->installEventFilter(this);
    // A zone that left its window (it is closing) asks nothing more of it.
    if (fenetre != nullptr && ctrl != nullptr)
        ctrl->MetsAJourCommandesPermises();
}

// ---- Long operations ----

void ZoneCorrection::PriseTraiteDetectionsMultiples()
{
    // Each call runs one step of the operation, whose result says whether work remains. The next
    // step is asked for by signal instead of a loop here, and a turn arriving after the end finds
    // operationLongue empty and does nothing.
    if (fermeture || !operationLongue)
        return;
    // After a stop the controller ends its batch at this step.
    bool continuer = false;
    // An exception must not escape into Qt's event loop. It leaves continuer false, so a failed
    // step ends the run the normal way and the window is enabled again.
    try {
        continuer = operationLongue();
    } catch (std::exception const &e) {
        qWarning("Correction zone: a step of a long operation failed: %s", e.what());
    } catch (...) {
        qWarning("Correction zone: a step of a long operation failed");
    }
    // The step may have led to a stop or a close, so both flags are read after it, not only
    // before.
    if (continuer && !arretDemande && !fermeture) {
        if (ctrl != nullptr && ctrl->traitementEnLot != nullptr)
            barreProgression->setValue(PourcentageProgression(static_cast<int>(ctrl->traitementEnLot->GroupesFaits()),
                                                              static_cast<int>(ctrl->traitementEnLot->NombreGroupes())));
        emit SignalTraiteDetectionsMultiples();
        return;
    }
    FinOperationLongue();
}

void ZoneCorrection::FinOperationLongue()
{
    // The run's state is cleared even when the zone is closing; only the widgets are then left
    // alone. An empty operationLongue is what marks that no run is in progress.
    operationLongue = nullptr;
    arretDemande = false;
    if (fermeture)
        return;
    pileEtat->setCurrentWidget(barreDeControle);
    if (vue != nullptr)
        vue->setEnabled(true);
    if (fenetre != nullptr)
        fenetre->MetsInterfaceDesactivee(false);
}

void ZoneCorrection::PriseAnnulerAutoCorrection()
{
    if (!operationLongue)
        return;
    // Only asks for the stop: PriseTraiteDetectionsMultiples sees the flag after its current or
    // next step and restores the interface through FinOperationLongue.
    arretDemande = true;
    if (ctrl != nullptr)
        ctrl->InterromptsTraitement();
}

void ZoneCorrection::DemandeRepeintureVolets()
{
    repeindreVolets = true;
    // Several requests between two ticks give one repaint. A running timer is not restarted, since
    // that would push the tick back at every request.
    if (!minuterieOptimisation.isActive())
        minuterieOptimisation.start();
}

void ZoneCorrection::PriseTimerOptimisation()
{
    // The flags are read and cleared before the work, so a request raised during this tick stays
    // set for the next one.
    bool const volets = std::exchange(repeindreVolets, false);
    bool const panneau = std::exchange(miseAJourDifferee, false);
    bool travail = false;
    // While another page such as the progress is showing, the texts are not compared and the last
    // transmitted ones stay as they were, so the difference is still there for a later tick.
    if (pileEtat->currentWidget() == barreDeControle) {
        QString const detections = QString::fromStdU16String(texteBarre.Texte());
        QStringList stats;
        for (UniChaine const &c : choixBarre)
            stats << QString::fromStdU16String(c.Texte());
        // The bar is written only when its content differs; a content
        // handed over once is not handed again at every tick.
        if (detections != texteBarreTransmis || stats != choixBarreTransmis) {
            texteBarreTransmis = detections;
            choixBarreTransmis = stats;
            travail = true;
        }
        // The bar may already show this content by another route; then it is not rewritten, but
        // travail stays true and the panel below is still refreshed.
        if (travail && !barreDeControle->EstAJour(detections, stats))
            barreDeControle->MetsStatistiques(detections, stats);
    }
    if (volets && listePanneaux != nullptr)
        listePanneaux->viewport()->update();
    // The shown prism panel reads its figures again when the counts moved;
    // the lists need nothing more.
    if (travail || panneau)
        if (PanneauParent *courant = DonnePanneauCourant(); courant != nullptr && courant->isVisible()) {
            // The groupings panel redraws its figures without handing its
            // filter again: that would recount, and ask for another tick.
            if (auto *regroupements = qobject_cast<PanneauRegroupement *>(courant))
                regroupements->ActualiseSansAppliquer();
            else
                courant->Actualise();
        }
    // The timer stops only after a tick that found nothing to do. A single change therefore costs
    // at least two ticks: one for the work and an idle one that stops it.
    if (!volets && !panneau && !travail)
        minuterieOptimisation.stop();
}

void ZoneCorrection::PriseBarreDEtatAChangerDeWidget(int index)
{
    if (barreEnBas == nullptr || pileEtat == nullptr)
        return;
    // An empty stack reports index -1, whose widget is null, so the height is then 25. The height
    // of 20 needs both the control bar on show and its small form.
    bool const barre = pileEtat->widget(index) == barreDeControle;
    barreEnBas->setFixedHeight(barre && barreDeControlePetite ? 20 : 25);
}

void ZoneCorrection::PriseTimerAnimation()
{
    if (vueDetections != nullptr && TestAnimations())
        vueDetections->setAnimated(TestAnimations()());
}

// ---- Printing ----

void ZoneCorrection::Imprime()
{
    if (!EstPrete())
        return;
    auto imprimante = std::make_unique<QPrinter>(QPrinter::HighResolution);
    imprimante->setPageSize(QPageSize(QPageSize::A4));
    // The dialog writes the user's choices into the printer. Refusing it leaves here, before the
    // zoom, the scrolling or the updates have been touched.
    if (!Dialogue()(*imprimante, this))
        return;
    double const zoomAvant = fenetre != nullptr ? fenetre->DonneFacteurZoom() : zoom;
    int const horizontal = vue->horizontalScrollBar()->value();
    int const vertical = vue->verticalScrollBar()->value();
    // Screen updates are held so the change to zoom 1.0 and back is not seen. No path returns
    // between here and the last line, so they are turned on again even when printing fails.
    setUpdatesEnabled(false);
    // The page shows the text at its own size, whatever the screen's zoom.
    PriseZoom(1.0);
    QString const titreFenetre =
        fenetre != nullptr && fenetre->DonneWidgetFenetre() != nullptr ? fenetre->DonneWidgetFenetre()->windowTitle()
                                                                        : windowTitle();
    bool const imprime =
        Imprimante::Instance(1, titreFenetre, 2)->ImprimeTexteCorrige(imprimante.get(), vue, horizontal, vertical);
    if (!imprime)
        qWarning("Correction zone: the text could not be printed");
    // The zoom comes back before the scroll positions. At 1.0 the text may be shorter than on
    // screen, and a scroll bar cuts a value down to its range: a position of 3000 would be lost if
    // the range then ended at 1500.
    PriseZoom(zoomAvant);
    vue->horizontalScrollBar()->setValue(horizontal);
    vue->verticalScrollBar()->setValue(vertical);
    setUpdatesEnabled(true);
}
