/*
 * Builds a filter bar from a row of word chips, a search field, a count label and an optional
 * button that opens either a pop-up of combo boxes or a plain menu. A combo change leaves the
 * pop-up as a signal that the bar passes on; the pop-up then works out whether some filter is
 * active, and the bar swaps the button's icon. Chips are identified by their data, and their row
 * is resized as they come and go and when the bar is resized. Button and pop-up can each be
 * absent, so methods test both pointers. The bar also watches the pop-up's mouse events, so that a
 * click on the button closes it without reopening it.
 */
#include "libguikit/composites/BarreDeFiltre.h"

#include <algorithm>
#include <cmath>

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "libguikit/composites/LayoutHorizontalAvecChevron.h"
#include "libguikit/composites/Pastille.h"
#include "libguikit/core/DChampRecherche.h"
#include "libguikit/core/LocalisationGui.h"
#include "libguikit/core/RoutinesGeneralesQt.h"

namespace {

// The French wording is itself the identifier looked up, so rewording a call below also changes
// the key.
QString BarreDeFiltreTexte(char const *identifiant)
{
    return LocaliserPourGui(ChaineLocalisable(identifiant, "", "GUI"));
}

QString const kBarreDeFiltreIconeGrise = QStringLiteral(":/Images/filtreGris.svg");
QString const kBarreDeFiltreIconeActive = QStringLiteral(":/Images/filtreActiver.svg");

} // namespace

ToolTipComboBox::ToolTipComboBox(QWidget *parent) : DMenuAction(parent)
{
    boite = new QVBoxLayout();
    boutonDesactiver = new QPushButton(BarreDeFiltreTexte("Désactiver les filtres"));
    boutonDesactiver->setObjectName(QStringLiteral("BoutonDesactiverFiltre"));
    boutonDesactiver->setEnabled(false);
    // The button's row has to stay last in the column, because AjouterComboBox inserts just before
    // the last item. With two combos in place the count is 3, so the next one goes in at index 2
    // and the button moves to 3.
    auto *rangeeBouton = new QHBoxLayout();
    rangeeBouton->addWidget(boutonDesactiver);
    boite->addLayout(rangeeBouton);
    PreteGrille()->addLayout(boite, 0, 0);
    connect(boutonDesactiver, &QPushButton::clicked, this, &ToolTipComboBox::PriseDesactiverFiltres);
}

ToolTipComboBox::~ToolTipComboBox() = default;

void ToolTipComboBox::AjouterComboBox(int cle, QString const &titre, QComboBox *combo)
{
    if (combo == nullptr)
        return;
    // The map holds QPointers, so a combo deleted elsewhere reads as null; the loops below test
    // for it.
    combos[cle] = combo;
    auto *rangee = new QHBoxLayout();
    auto *label = new QLabel(titre + QStringLiteral(": "));
    label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rangee->addWidget(label);
    combo->setFixedWidth(100);
    rangee->addWidget(combo);
    // Above the reset button's row, after the rows added before.
    boite->insertLayout(boite->count() - 1, rangee);
    // The value goes out before the button is updated, so the button's state takes in whatever a
    // listener did to the combos in answer.
    connect(combo, &QComboBox::currentIndexChanged, this, [this, cle, combo](int index) {
        emit SignalValeurChanger(cle, index, combo->itemData(index, Qt::UserRole));
        PriseMiseAJourBouton();
    });
}

void ToolTipComboBox::MetsIndexCourantComboBox(int cle, int index)
{
    // Goes through the combo itself, so a real change sends the same signals as a choice by the
    // user. An unknown key is ignored.
    if (QComboBox *combo = PreteComboBox(cle))
        combo->setCurrentIndex(index);
}

// Null stands both for an unknown key and for a combo that has since been deleted.
QComboBox *ToolTipComboBox::PreteComboBox(int cle) const
{
    auto const trouve = combos.find(cle);
    return trouve != combos.end() ? trouve->second.data() : nullptr;
}

// The answer -1 covers a missing combo as well as data that is not found, in line with what
// findData returns.
int ToolTipComboBox::TrouveIndexAvecData(int cle, QVariant const &donnee) const
{
    QComboBox const *combo = PreteComboBox(cle);
    if (combo == nullptr)
        return -1;
    return combo->findData(donnee, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

// Index 0 counts as "no filter": indices 0 and -1 leave the button disabled, 0 and 2 enable it.
// The signal goes out at each call, even if the state is the same as before.
void ToolTipComboBox::PriseMiseAJourBouton()
{
    // An empty combo (index -1) filters nothing.
    bool actif = false;
    for (auto const &[cle, combo] : combos)
        if (combo != nullptr && combo->currentIndex() > 0)
            actif = true;
    boutonDesactiver->setEnabled(actif);
    emit SignalFiltreActif(actif);
}

void ToolTipComboBox::PriseDesactiverFiltres()
{
    // A copy: an answer to a change may add or remove combos.
    std::map<int, QPointer<QComboBox>> const copie = combos;
    // Each combo that really changes sends its own signals. With two combos at 2 and 1, resetting
    // the first still reports an active filter, and resetting the second reports none.
    for (auto const &[cle, combo] : copie)
        if (combo != nullptr)
            combo->setCurrentIndex(0);
}

void ToolTipComboBox::resizeEvent(QResizeEvent *evenement)
{
    // The event is valid only during this call, so a receiver that reads it has to be connected
    // directly.
    emit SignalResizeEvent(evenement);
    DMenuAction::resizeEvent(evenement);
}

BarreDeFiltre::BarreDeFiltre(bool avecBoutonFiltre, bool avecPopupFiltre, QWidget *parent)
    : QFrame(parent), avecPopup(avecPopupFiltre)
{
    if (avecPopup) {
        // Made before the button, whose wiring below depends on whether a pop-up exists. A bar
        // with a pop-up but no button still keeps its combos and passes on their changes.
        popup = new ToolTipComboBox(this);
        popup->installEventFilter(this);
        // The click that closes the pop-up reaches its menu first.
        if (QMenu *menu = popup->PreteMenu())
            menu->installEventFilter(this);
        connect(popup, &ToolTipComboBox::SignalResizeEvent, this, &BarreDeFiltre::PrisePopupRedimensionnay);
        connect(popup, &ToolTipComboBox::SignalValeurChanger, this, &BarreDeFiltre::SignalValeurChanger);
    }
    setObjectName(QStringLiteral("BandeauRecherche"));

    disposition = new QHBoxLayout();
    RoutinesGeneralesQt::EnleveMargesDuLayout(disposition);
    // Comes after the margins are removed; in the other order the left margin of 15 would be lost.
    disposition->setContentsMargins(15, 0, 0, 0);

    listePastille = new ListePastille(this);
    listePastille->setSpacing(10);
    disposition->addWidget(listePastille, 0, Qt::AlignVCenter);
    listePastille->hide();

    comboRecherche = new DChampRecherche(this);
    comboRecherche->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    comboRecherche->setObjectName(QStringLiteral("ComboFiltre"));
    comboRecherche->VideToutModeRecherche();
    disposition->addWidget(comboRecherche);

    labelCardinalitay = new QLabel(this);
    disposition->addWidget(labelCardinalitay);
    // An empty label must not leave a gap in the row: 7 on each side with a text, 0 without. The
    // text has to be set before the signal goes out, since it is read here.
    connect(this, &BarreDeFiltre::EtiquetteCardinalitayModifiay, this, [this] {
        int const marge = labelCardinalitay->text().isEmpty() ? 0 : 7;
        labelCardinalitay->setContentsMargins(marge, 0, marge, 0);
    });

    if (avecBoutonFiltre) {
        boutonFiltre = new QToolButton(this);
        MetsIconeBoutonFiltre(kBarreDeFiltreIconeGrise);
        boutonFiltre->setIconSize(QSize(18, 18));
        boutonFiltre->setToolTip(BarreDeFiltreTexte("Configuration de l’affichage"));
        boutonFiltre->setCheckable(true);
        boutonFiltre->setAutoRaise(true);
        if (popup != nullptr) {
            // Connected after the pop-up's own handling, which runs its menu
            // modally: this runs once the menu has closed.
            connect(popup, &DMenuAction::SignalOuvreMenu, this, [this] {
                // A checkable button stays down after a click, so it is raised again here.
                if (boutonFiltre != nullptr)
                    boutonFiltre->setChecked(false);
            });
            connect(popup, &ToolTipComboBox::SignalFiltreActif, this,
                    [this](bool actif) { MetsBoutonFiltreActif(actif); });
            // Queued, so that the button has finished handling its click before the pop-up's menu
            // starts its modal run.
            connect(boutonFiltre, &QToolButton::clicked, this, &BarreDeFiltre::PriseAfficherToolTip,
                    Qt::QueuedConnection);
        } else {
            // Without a pop-up the button opens this menu directly on a press. AjouterMenu can put
            // another in its place.
            menuFiltre = new QMenu(this);
            boutonFiltre->setMenu(menuFiltre);
            boutonFiltre->setPopupMode(QToolButton::InstantPopup);
            boutonFiltre->setAutoRaise(true);
        }
        disposition->addWidget(boutonFiltre);
    }

    setAccessibleName(BarreDeFiltreTexte("Barre des filtres"));
    setLayout(disposition);
    MetAJourTailleListePastille();
}

BarreDeFiltre::~BarreDeFiltre()
{
    // The pop-up's frame belongs to its widget action, which goes with the bar's
    // children: it must not call back into a half-destroyed bar.
    if (popup != nullptr) {
        popup->removeEventFilter(this);
        if (QMenu *menu = popup->PreteMenu())
            menu->removeEventFilter(this);
        // Cuts the connections from the pop-up to the bar, including the lambdas above, which have
        // the bar as their context.
        disconnect(popup, nullptr, this, nullptr);
    }
}

void BarreDeFiltre::AjouterComboBox(int cle, QString const &titre, QComboBox *combo)
{
    if (popup != nullptr)
        popup->AjouterComboBox(cle, titre, combo);
}

void BarreDeFiltre::MetsIndexCourantComboBox(int cle, int index)
{
    if (popup != nullptr)
        popup->MetsIndexCourantComboBox(cle, index);
}

QComboBox *BarreDeFiltre::PreteComboBox(int cle) const
{
    return popup != nullptr ? popup->PreteComboBox(cle) : nullptr;
}

int BarreDeFiltre::TrouveIndexAvecData(int cle, QVariant const &donnee) const
{
    return popup != nullptr ? popup->TrouveIndexAvecData(cle, donnee) : -1;
}

void BarreDeFiltre::AjouterMenu(QMenu *menu)
{
    if (boutonFiltre != nullptr)
        boutonFiltre->setMenu(menu);
}

// The data is the chip's identity: if an equal one is already in the row, nothing is added, even
// when the word differs.
void BarreDeFiltre::AjouterMotPastille(QString const &mot, QVariant const &donnee, bool)
{
    for (QWidget *widget : listePastille->PreteListeWidgets()) {
        auto const *pastille = qobject_cast<Pastille const *>(widget);
        if (pastille != nullptr && pastille->DonneData() == donnee)
            return;
    }
    auto *pastille = new Pastille(mot, donnee, this);
    connect(pastille, &Pastille::PastilleASupprimer, this, &BarreDeFiltre::PastilleASupprimer);
    listePastille->addWidget(pastille, 0);
    PlanifieMiseAJourMenu();
    // The new chip is the last in the list, so a third chip has index 2. The row is measured again
    // when that chip is not shown.
    int const dernier = static_cast<int>(listePastille->PreteListeWidgets().size()) - 1;
    if (!listePastille->WidgetEstVisible(dernier))
        MetAJourTailleListePastille();
}

void BarreDeFiltre::PlanifieMiseAJourMenu()
{
    // One rebuild for a run of additions: each rebuild makes an action per folded
    // chip, and the menu is rebuilt again as it opens anyway.
    if (miseAJourMenuPlanifiee)
        return;
    miseAJourMenuPlanifiee = true;
    // With the bar as context, the call is dropped if the bar is destroyed first. The flag is
    // cleared before the rebuild, so an addition made during it can plan another.
    QTimer::singleShot(0, this, [this] {
        miseAJourMenuPlanifiee = false;
        listePastille->MetAJourMenu();
    });
}

void BarreDeFiltre::SupprimerPastille(QVariant const &donnee)
{
    for (QWidget *widget : listePastille->PreteListeWidgets()) {
        auto *pastille = qobject_cast<Pastille *>(widget);
        if (pastille == nullptr || pastille->DonneData() != donnee)
            continue;
        // Out of the row at once; deleted once the signal that asked for it (a
        // click on its cross) has returned.
        listePastille->RetireWidget(pastille);
        pastille->hide();
        pastille->deleteLater();
        // One match is enough, since AjouterMotPastille refuses a second chip with the same data.
        break;
    }
    MetAJourTailleListePastille();
}

void BarreDeFiltre::NetoyerPastille()
{
    for (QWidget *widget : listePastille->PreteListeWidgets()) {
        listePastille->RetireWidget(widget);
        widget->hide();
        // Deferred as in SupprimerPastille, so that a chip's own signal may lead here. Hiding it
        // first keeps it from lingering on screen until the event loop deletes it.
        widget->deleteLater();
    }
    MetAJourTailleListePastille();
}

void BarreDeFiltre::AfficherListePastille(bool afficher)
{
    listePastille->setVisible(afficher);
}

void BarreDeFiltre::MetsTexteCardinalitay(UniChaine const &texte)
{
    labelCardinalitay->setText(QString(texte));
    emit EtiquetteCardinalitayModifiay();
}

void BarreDeFiltre::MetsIconeBoutonFiltre(QString const &icone)
{
    if (boutonFiltre == nullptr)
        return;
    // The path is kept beside the icon, from which it could not be read back. Without a button
    // nothing is stored.
    iconeBoutonFiltre = icone;
    boutonFiltre->setIcon(QIcon(icone));
}

void BarreDeFiltre::MetsBoutonFiltreActif(bool const &actif)
{
    MetsIconeBoutonFiltre(actif ? kBarreDeFiltreIconeActive : kBarreDeFiltreIconeGrise);
}

// Touches the icon alone: the combos keep their choices, which PriseDesactiverFiltres resets.
void BarreDeFiltre::ReinitialiseFiltresActifs()
{
    MetsIconeBoutonFiltre(kBarreDeFiltreIconeGrise);
}

void BarreDeFiltre::CacheIconeFlecheToolButton()
{
    if (boutonFiltre != nullptr)
        boutonFiltre->setStyleSheet(QStringLiteral("::menu-indicator{ image: none; }"));
}

int BarreDeFiltre::DonneLargeurBoutonOptions() const
{
    return boutonFiltre != nullptr ? boutonFiltre->width() : 0;
}

// Without a button this is the default QSize, an invalid one (-1, -1), whereas the width above is
// then 0.
QSize BarreDeFiltre::DonneTailleBoutonOptions() const
{
    return boutonFiltre != nullptr ? boutonFiltre->size() : QSize();
}

// Screen coordinates of the button's top left corner, or (0, 0) without a button.
QPoint BarreDeFiltre::DonnePositionBoutonOptions() const
{
    return boutonFiltre != nullptr ? boutonFiltre->mapToGlobal(QPoint(0, 0)) : QPoint();
}

// Opens the pop-up 7 pixels above the button, centred on its left edge. With the button at (500,
// 300) on screen and a size hint of 200 by 120, it opens at (400, 173).
void BarreDeFiltre::PriseAfficherToolTip()
{
    if (popup == nullptr || boutonFiltre == nullptr)
        return;
    QSize const taille = popup->sizeHint();
    QPoint const position = mapToGlobal(boutonFiltre->pos());
    popup->OuvrirMenuALaPosition(QPoint(position.x() - taille.width() / 2, position.y() - taille.height() - 7));
}

// Uses the window's real size, where the opening had just a hint, and centres it on the middle of
// the button, 10 pixels above. For a button at (300, 4) in the bar, 24 wide, and a window of 200
// by 120, the local point is (212, -126): a negative y is normal, as the window lies above the
// bar.
void BarreDeFiltre::PrisePopupRedimensionnay(QResizeEvent *)
{
    if (popup == nullptr || boutonFiltre == nullptr)
        return;
    // The pop-up is shown inside its menu: the menu's window is what moves.
    QWidget *fenetre = popup->PreteMenu() != nullptr ? static_cast<QWidget *>(popup->PreteMenu()) : popup;
    QPoint const coin = boutonFiltre->pos();
    QPoint const local(coin.x() + boutonFiltre->width() / 2 - fenetre->width() / 2, coin.y() - fenetre->height() - 10);
    fenetre->move(mapToGlobal(local));
}

void BarreDeFiltre::resizeEvent(QResizeEvent *evenement)
{
    QFrame::resizeEvent(evenement);
    listePastille->MetAJourMenu();
    MetAJourTailleListePastille();
}

// Gives the chips the width they need, up to 60% of the bar. In a bar 1000 wide the cap is 600: a
// hint of 250 with 3 items spaced by 10 gives 280, while a hint of 700 is held at 600. The width
// is fixed, so the layout does not stretch the row and the search field takes the rest.
void BarreDeFiltre::MetAJourTailleListePastille()
{
    int const partBarre = static_cast<int>(std::lround(width() * 0.6));
    int const besoin = listePastille->sizeHint().width() + listePastille->PreteLayout()->spacing() *
                                                               listePastille->PreteLayout()->count();
    listePastille->setFixedWidth(std::min(partBarre, besoin));
}

// Returning true swallows the event. That happens for mouse clicks on the pop-up or its menu whose
// screen position falls on the filter button; the rest goes to the base class. The screen position
// is mapped back to the bar, because the event's own one is relative to the widget that received
// it.
bool BarreDeFiltre::eventFilter(QObject *objet, QEvent *evenement)
{
    bool const surPopup = popup != nullptr && (objet == popup || objet == popup->PreteMenu());
    if (!surPopup || boutonFiltre == nullptr)
        return QFrame::eventFilter(objet, evenement);
    QEvent::Type const type = evenement->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
        return QFrame::eventFilter(objet, evenement);
    auto *souris = static_cast<QMouseEvent *>(evenement);
    // The click that closes the pop-up must not open it again.
    if (childAt(mapFromGlobal(souris->globalPosition().toPoint())) != boutonFiltre)
        return QFrame::eventFilter(objet, evenement);
    // The press is swallowed too, but the menu closes on the release: closed earlier, it could
    // leave the end of the same click to the button.
    if (type == QEvent::MouseButtonRelease && popup->PreteMenu() != nullptr)
        popup->PreteMenu()->close();
    return true;
}
