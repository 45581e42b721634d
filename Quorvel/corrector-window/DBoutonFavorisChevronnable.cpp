/*
 * Builds one button of the favourites bar, with a drop-down menu when its prism has children, and
 * turns mouse events into a selection, a menu request or a drag. The constructor makes the widgets
 * and actions; Actualise must follow, since it sets the tick and the tool tip and connects the
 * selection signal to the bar. An event filter on the button and its menu follows press, move and
 * release, and queues menu requests until the mouse event is over. The prism's identifier links
 * the parts: actions store it, drags carry it, and entries are looked up in the zone through it.
 */
#include "Quorvel/corrector-window/DBoutonFavorisChevronnable.h"

#include <QAccessible>
#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QStyle>
#include <QVBoxLayout>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/correction-zone/EntreePrisme.h"
#include "Quorvel/correction-zone/IServicesZoneTexte.h"
#include "Quorvel/corrector-window/BarreFavoris.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/shell-windows/DToolButton.h"
#include "libappgui/gui/DMenu.h"
#include "libcorekit/settings/RoutinesHTML.h"
#include "libguikit/core/TexteRiche.h"
#include "libguikit/style/DStyleProxy.h"
#include "libparlance/prisms/Filtre.h"

namespace {

// One launcher shared by all the buttons and created on first use. It is returned by reference so
// that MetsLanceurGlissement can replace it.
DBoutonFavorisChevronnable::LanceurGlissement &Lanceur()
{
    static DBoutonFavorisChevronnable::LanceurGlissement lanceur =
        [](QWidget *source, QMimeData *donnees, QPixmap const &image) {
            auto *glisse = new QDrag(source);
            // The QDrag takes ownership of the data here. A launcher put in its place receives the
            // raw pointer and becomes responsible for it.
            glisse->setMimeData(donnees);
            glisse->setPixmap(image);
            // Blocks in an event loop of its own until the drop or the cancellation, so the drag
            // object is released only after this line.
            glisse->exec(Qt::MoveAction);
            glisse->deleteLater();
        };
    return lanceur;
}

QString NomPrisme(Filtre const *prisme)
{
    return prisme == nullptr ? QString() : QString(UniChaine(LocaliserPourApplication(prisme->DonneChaine())));
}

// Typed text on a button: an "&" shows as itself, not as a mnemonic.
QString SansMnemonique(QString texte)
{
    // For example "R&D" becomes "R&&D", which Qt draws as "R&D". The button's text keeps the
    // doubled form, which also suits the menu and action titles made from it, as they follow the
    // same rule.
    return texte.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

QString const &DBoutonFavorisChevronnable::FormatBouton()
{
    static QString const format = QStringLiteral("identifiantBoutonFavoris");
    return format;
}

void DBoutonFavorisChevronnable::MetsLanceurGlissement(LanceurGlissement lanceur)
{
    Lanceur() = std::move(lanceur);
}

// The node is read but not kept; only its texts and identifier stay, and Actualise is given the
// current node later. The node, the group and the bar may each be null.
DBoutonFavorisChevronnable::DBoutonFavorisChevronnable(EntreePrisme *noeud, QActionGroup *groupe,
                                                       BarreFavoris *barreFavoris)
    : IWidgetChevronnable(barreFavoris), barre(barreFavoris)
{
    bouton = new DToolButton(this);
    bouton->setObjectName(QStringLiteral("BoutonFavorisChevronnable"));
    bouton->setAutoRaise(true);
    bouton->setProperty(DStyleProxy::DonneNomAttributStyleBoutonSansDecalage(), true);
    bouton->setFont(font());
    bouton->setText(SansMnemonique(NomPrisme(noeud != nullptr ? noeud->prisme : nullptr)));
    bouton->setCheckable(true);
    bouton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    if (QAccessible::isActive())
        bouton->setFocusPolicy(Qt::NoFocus);
    installEventFilter(this);
    bouton->installEventFilter(this);
    auto *disposition = new QVBoxLayout(this);
    disposition->addWidget(bouton);

    // Without children the member menu stays null. That null decides later whether a click selects
    // the prism and whether the chevron menu receives an action or a submenu.
    if (noeud != nullptr && noeud->DonneNbEnfants() > 0) {
        menu = new DMenu(bouton->text(), bouton);
        bouton->setMenu(menu);
        bouton->setPopupMode(QToolButton::MenuButtonPopup);
        // Taken after the menu and the popup mode are set, because the size hint then includes
        // room for the arrow.
        bouton->setMinimumSize(bouton->sizeHint());
        // An open popup menu receives the mouse events itself, so it is filtered too; otherwise a
        // drag begun on the button could not be followed while the menu is open.
        menu->installEventFilter(this);
        IServicesZoneTexte *zone = barre != nullptr ? barre->DonneZone() : nullptr;
        Filtre const *courant = zone != nullptr ? zone->DonnePrismeItemCourant() : nullptr;
        for (auto const &enfant : noeud->enfants) {
            QAction *action = menu->addAction(NomPrisme(enfant->prisme));
            action->setCheckable(true);
            action->setData(enfant->DonneIdentifiant());
            if (groupe != nullptr)
                groupe->addAction(action);
            action->setChecked(PrismeEstOuDescendDe(courant, enfant->prisme));
            if (barre != nullptr)
                action->setIcon(barre->DonneIcone(enfant.get(), false));
            // The identifier is read from the action when it is triggered, so the connection does
            // not depend on the node still existing.
            connect(action, &QAction::triggered, this,
                    [this, action] { emit SignalPrismeSelectionnay(action->data().toString(), true, false); });
        }
        connect(menu, &QMenu::aboutToShow, this, [this] { ActiveActionsOffertes(); });
        // Undoes the pressed look that the event filter gives the button while the menu is open;
        // without it the button would stay drawn down.
        connect(menu, &QMenu::aboutToHide, this, [this] { bouton->setDown(false); });
    }
    identifiant = noeud != nullptr ? noeud->DonneIdentifiant() : QString();
    if (barre != nullptr)
        bouton->setIcon(barre->DonneIcone(noeud, true));
    connect(bouton, &QToolButton::clicked, this, [this](bool coche) {
        // A click never unticks a favourite.
        if (!coche)
            bouton->setChecked(true);
        // A button with a menu emits nothing here: its release, seen in eventFilter, asks for the
        // menu, and the selection then comes from one of the menu's actions.
        if (bouton->menu() == nullptr)
            emit SignalPrismeSelectionnay(identifiant, true, true);
    });
    // Queued so that the menu opens or closes after the mouse event that asked for it, and not
    // from within the event filter.
    connect(this, &DBoutonFavorisChevronnable::SignalAfficheMenu, this, &DBoutonFavorisChevronnable::PriseAfficheMenu,
            Qt::QueuedConnection);
}

DBoutonFavorisChevronnable::~DBoutonFavorisChevronnable() = default;

// Runs each time the drop-down or its chevron copy is about to show, since what the controller
// offers may have changed. Without a controller all the entries are disabled; an identifier the
// zone does not find reaches PrismeEstOffert as null.
void DBoutonFavorisChevronnable::ActiveActionsOffertes() const
{
    if (menu == nullptr || barre == nullptr)
        return;
    IServicesZoneTexte *zone = barre->DonneZone();
    CtrlCorrecteur *ctrl = barre->DonneCtrl();
    for (QAction *action : menu->actions()) {
        Filtre const *prisme = zone != nullptr ? zone->TrouvePrisme(action->data().toString()) : nullptr;
        action->setEnabled(ctrl != nullptr && ctrl->PrismeEstOffert(prisme));
    }
}

void DBoutonFavorisChevronnable::Actualise(EntreePrisme *noeud)
{
    // Drops the connection made by the previous call; otherwise each update would add one more and
    // the bar would receive the same selection several times. A null node therefore leaves the
    // button disconnected from the bar.
    if (barre != nullptr)
        disconnect(this, nullptr, barre, nullptr);
    if (noeud == nullptr)
        return;
    IServicesZoneTexte *zone = barre != nullptr ? barre->DonneZone() : nullptr;
    CtrlCorrecteur *ctrl = barre != nullptr ? barre->DonneCtrl() : nullptr;
    if (ctrl != nullptr)
        setEnabled(ctrl->PrismeEstOffert(noeud->prisme));

    layout()->setContentsMargins(0, 0, 0, 0);
    if (barre != nullptr)
        bouton->setIcon(barre->DonneIcone(noeud, true));
    bouton->setIconSize(QSize(10, 10));
    bouton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (noeud->prisme != nullptr) {
        QString explication = QString(UniChaine(LocaliserPourApplication(noeud->prisme->DonneExplication())));
        RoutinesGeneralesQt::HTMLiser(explication, {});
        bouton->setToolTip(QString(RoutinesGeneralesQt::DonneTexteRichePourInfobulle(UniChaine(explication), true)));
    }

    Filtre const *courant = zone != nullptr ? zone->DonnePrismeItemCourant() : nullptr;
    bool enfantParBouton = false;
    bool enfantContientCourant = false;
    for (auto const &enfant : noeud->enfants) {
        // A child that has no action in the menu gets no tick or icon here but still counts in the
        // two flags below.
        if (QAction *action = DonneActionMenu(enfant->DonneIdentifiant())) {
            if (ctrl != nullptr && enfant->prisme != nullptr)
                action->setChecked(ctrl->DonneEtatCochePrisme(enfant->prisme->DonneId()) != 0);
            if (barre != nullptr)
                action->setIcon(barre->DonneIcone(enfant.get(), false));
        }
        enfantParBouton = enfantParBouton || enfant->parBouton;
        enfantContientCourant = enfantContientCourant || PrismeEstOuDescendDe(courant, enfant->prisme);
    }
    // Ticked when its own prism is the current one, or when a child covers the current prism and
    // no child has parBouton set. With the current prism under the second of three children, the
    // button is ticked while all three flags are false, and not once one of them is true, even the
    // third child's.
    bool const coche =
        (courant != nullptr && noeud->prisme == courant) || (enfantContientCourant && !enfantParBouton);
    // Only a prism without children keeps the flag, and only while it covers the current prism;
    // otherwise MetsEtat writes false back to the entry.
    bool const parBouton = PrismeEstOuDescendDe(courant, noeud->prisme) && noeud->parBouton && noeud->enfants.empty();
    MetsEtat(coche, parBouton);

    // With a direct connection the bar's slot runs inside the emit, so the button's state may
    // already have changed when the emitting code goes on.
    if (barre != nullptr)
        connect(this, &DBoutonFavorisChevronnable::SignalPrismeSelectionnay, barre,
                &BarreFavoris::PrisePrismeSelectionnay, Qt::DirectConnection);
}

void DBoutonFavorisChevronnable::MetsEtat(bool coche, bool parBouton)
{
    bouton->setChecked(coche);
    IServicesZoneTexte *zone = barre != nullptr ? barre->DonneZone() : nullptr;
    // The entry is looked up again by identifier, as this method receives no node. The tick is set
    // even when no entry is found.
    if (EntreePrisme *noeud = zone != nullptr ? zone->TrouveEntreePrisme(identifiant) : nullptr)
        noeud->parBouton = parBouton;
}

bool DBoutonFavorisChevronnable::EstCoche() const
{
    return bouton->isChecked();
}

// Null means either that the button has no menu or that no action carries this identifier.
QAction *DBoutonFavorisChevronnable::DonneActionMenu(QString const &id) const
{
    if (menu == nullptr)
        return nullptr;
    for (QAction *action : menu->actions())
        if (action->data().toString() == id)
            return action;
    return nullptr;
}

QList<QAction *> DBoutonFavorisChevronnable::DonneActionsMenu() const
{
    return menu != nullptr ? menu->actions() : QList<QAction *>();
}

QMenu *DBoutonFavorisChevronnable::DonneQMenu()
{
    if (menu == nullptr)
        return nullptr;
    // The chevron menu owns and deletes what it is given: it gets a menu of
    // its own over the button's actions, which stay the button's.
    auto *sousMenu = new DMenu(bouton->text());
    sousMenu->addActions(menu->actions());
    connect(sousMenu, &QMenu::aboutToShow, this, [this] { ActiveActionsOffertes(); });
    return sousMenu;
}

QAction *DBoutonFavorisChevronnable::DonneQAction()
{
    if (menu != nullptr)
        return nullptr;
    auto *action = new QAction(DonneTitre(), nullptr);
    action->setCheckable(true);
    // A copy of the tick at this moment: later changes to the button do not reach the action.
    action->setChecked(bouton->isChecked());
    // Queued so that the click runs after the chevron menu has finished handling its own trigger.
    connect(action, &QAction::triggered, this, &DBoutonFavorisChevronnable::PriseExecuteAction, Qt::QueuedConnection);
    return action;
}

QString DBoutonFavorisChevronnable::DonneTitre() const
{
    return bouton->text();
}

bool DBoutonFavorisChevronnable::EstUneAction() const
{
    return bouton->menu() == nullptr;
}

void DBoutonFavorisChevronnable::PriseExecuteAction()
{
    // Goes through the button so that the clicked handler applies in full, including the rule that
    // a favourite stays ticked. A disabled button ignores the call.
    bouton->click();
}

void DBoutonFavorisChevronnable::PriseAfficheMenu(bool montrer)
{
    if (bouton->menu() == nullptr)
        return;
    if (montrer) {
        // The button's geometry is in this widget's coordinates, hence mapToGlobal on this widget
        // and not on the button. The call returns at once, without waiting for a choice.
        bouton->menu()->popup(mapToGlobal(bouton->geometry().bottomLeft()));
    } else {
        bouton->menu()->hide();
        bouton->setFocus();
    }
}

// Only observes: every path returns false, so the button and the menu still handle their events in
// the usual way. On a paint event, setDown is called only if the button is not already down, since
// it asks for another repaint.
bool DBoutonFavorisChevronnable::eventFilter(QObject *objet, QEvent *evenement)
{
    if (evenement->type() == QEvent::Paint && objet == bouton) {
        // Drawn pressed while its menu is open; a ticked button already draws
        // sunken. It is never forced up here: that would cancel a click
        // whose press is being painted.
        if (menu != nullptr && menu->isVisible() && !bouton->isDown())
            bouton->setDown(true);
        return false;
    }
    if (objet != bouton && objet != menu)
        return false;
    auto const typeEvt = evenement->type();
    if (typeEvt != QEvent::MouseButtonPress && typeEvt != QEvent::MouseMove && typeEvt != QEvent::MouseButtonRelease)
        return false;
    auto *souris = static_cast<QMouseEvent *>(evenement);
    QPoint position = souris->position().toPoint();
    // Positions from the menu are brought into the button's coordinates, so that the code below
    // treats both sources alike.
    if (objet == menu)
        position = bouton->mapFromGlobal(menu->mapToGlobal(position));
    switch (typeEvt) {
    case QEvent::MouseButtonPress:
        // Kept in the bar's coordinates, the frame in which moves are measured. A null point means
        // that no press is recorded, and then no drag can start.
        positionPression = bouton->rect().contains(position) && barre != nullptr ? bouton->mapTo(barre, position)
                                                                                 : QPoint();
        break;
    case QEvent::MouseMove:
        if (barre != nullptr && barre->EstEnGlissement())
            break;
        if (!positionPression.isNull() && (souris->buttons() & Qt::LeftButton) != 0 && barre != nullptr) {
            QPoint const ici = bouton->mapTo(barre, position);
            // The distance is the sum of both axes and must exceed the limit. With a limit of 10,
            // going from (40, 12) to (46, 17) gives 6 + 5 = 11 and starts a drag, while (46, 16)
            // gives 10 and does not.
            if ((ici - positionPression).manhattanLength() > QApplication::startDragDistance()) {
                // Cleared before the launch because the drag runs its own event loop: a move
                // delivered there must not start a second drag.
                positionPression = QPoint();
                emit SignalAfficheMenu(false);
                auto *donnees = new QMimeData();
                donnees->setData(FormatBouton(), identifiant.toUtf8());
                Lanceur()(this, donnees, bouton->grab());
            }
        } else {
            positionPression = QPoint();
        }
        break;
    case QEvent::MouseButtonRelease:
        if (souris->button() == Qt::LeftButton) {
            if (bouton->menu() != nullptr)
                emit SignalAfficheMenu(!bouton->menu()->isVisible());
            else
                emit SignalPrismeSelectionnay(identifiant, true, false);
        }
        break;
    default:
        break;
    }
    return false;
}

void DBoutonFavorisChevronnable::contextMenuEvent(QContextMenuEvent *evenement)
{
    if (barre == nullptr)
        return;
    // Told to the bar before the tests below, so the bar knows which button was used even when no
    // menu appears.
    barre->NoteBoutonContextuel(this);
    IServicesZoneTexte *zone = barre->DonneZone();
    Filtre const *prisme = zone != nullptr ? zone->TrouvePrisme(identifiant) : nullptr;
    // A prism can only have come from a non-null zone, which is why the zone is not tested again.
    if (prisme != nullptr && prisme->PeutSupprimerDesRaccourcis())
        zone->AfficheMenuPrismes(evenement->globalPos(), prisme);
}
