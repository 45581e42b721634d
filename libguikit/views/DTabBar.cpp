/*
 * Lays out a strip of fixed-width tabs beside an add button and runs the dragging of a tab out of
 * the strip. A press records the tab's index, which the move, insert and remove handlers keep on
 * the same tab. While the pointer is outside, moves show a picture of the tab beside it and look
 * for a strip of the same group, stored with a drop index as the target. The release ends the drag
 * and only emits a signal: moving the tab to another strip or window is left to the listener.
 */
#include "libguikit/views/DTabBar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionTab>
#include <QVBoxLayout>

#include "libguikit/core/DLabelElision.h"
#include "libguikit/core/LocalisationGui.h"
#include "libguikit/core/RoutinesGeneralesQt.h"

namespace {

int EnregistreInfosOnglet()
{
    static int const id = qRegisterMetaType<DTabBarInterne::InfosOnglet>("DTabBarInterne::InfosOnglet");
    return id;
}

} // namespace

DTabBarInterne::DTabBarInterne(QWidget *parent, UniChaine groupe) : QTabBar(parent), groupe(std::move(groupe))
{
    EnregistreInfosOnglet();
    // Without a parent it is a window of its own, so the destructor has to delete it.
    fenetreGlisser = new QWidget();
    connect(this, &QTabBar::tabMoved, this, &DTabBarInterne::PriseOngletDeplacay, Qt::UniqueConnection);
}

DTabBarInterne::~DTabBarInterne()
{
    delete fenetreGlisser;
}

// A null infos only asks whether the tab has info. The exact type is required, so data merely
// convertible to InfosOnglet is refused.
bool DTabBarInterne::DonneInfos(QTabBar const &barre, int index, InfosOnglet *infos)
{
    if (index < 0 || index >= barre.count())
        return false;
    QVariant const donnee = barre.tabData(index);
    if (!donnee.canConvert<InfosOnglet>() || donnee.metaType() != QMetaType::fromType<InfosOnglet>())
        return false;
    if (infos != nullptr)
        *infos = donnee.value<InfosOnglet>();
    return true;
}

bool DTabBarInterne::EstOngletSurvole(int index) const
{
    if (index < 0 || index >= count())
        return false;
    QStyleOptionTab option;
    initStyleOption(&option, index);
    return option.state & QStyle::State_MouseOver;
}

QSize DTabBarInterne::tabSizeHint(int) const
{
    // The strip's own height is used, so it has to be set from outside, as DTabBar does with 29
    // pixels.
    return QSize(largeurOnglet, height());
}

QSize DTabBarInterne::minimumTabSizeHint(int) const
{
    return QSize(largeurOnglet, height());
}

// With tab 1 pressed, moving tab 3 to 0 gives 2; with tab 2 pressed, moving tab 0 to 3 gives 1. At
// -1 no branch applies.
void DTabBarInterne::PriseOngletDeplacay(int depuis, int vers)
{
    // The pressed tab follows its own move, and shifts by one when another tab
    // moves across it.
    if (ongletPresse == depuis)
        ongletPresse = vers;
    else if (depuis < ongletPresse && ongletPresse <= vers)
        --ongletPresse;
    else if (vers <= ongletPresse && ongletPresse < depuis)
        ++ongletPresse;
}

void DTabBarInterne::tabInserted(int index)
{
    QTabBar::tabInserted(index);
    // count() already includes the new tab, so the first tab of an empty strip leaves the initial
    // 0 in place.
    if (ongletPresse >= index && count() > 1)
        ++ongletPresse;
}

void DTabBarInterne::tabRemoved(int index)
{
    QTabBar::tabRemoved(index);
    if (ongletPresse == index) {
        // The dragged tab is gone: the drag ends here, without a signal.
        ongletPresse = -1;
        // The index is already -1, so the call below restores no tooltip; otherwise it would blank
        // that of the tab that slid into this position.
        infobulleGardee.clear();
        TermineGlissementExterieur();
    } else if (ongletPresse > index) {
        --ongletPresse;
    }
}

void DTabBarInterne::mousePressEvent(QMouseEvent *evenement)
{
    QTabBar::mousePressEvent(evenement);
    ongletPresse = tabAt(evenement->position().toPoint());
}

void DTabBarInterne::keyPressEvent(QKeyEvent *evenement)
{
    // Ctrl+Tab wraps: with three tabs, 2 is followed by 0. Keys are accepted without reaching
    // QTabBar, so its arrow-key navigation is off.
    if (evenement->key() == Qt::Key_Tab && evenement->modifiers() == Qt::ControlModifier && count() > 0)
        setCurrentIndex(currentIndex() + 1 >= count() ? 0 : currentIndex() + 1);
    evenement->accept();
}

void DTabBarInterne::paintEvent(QPaintEvent *evenement)
{
    QTabBar::paintEvent(evenement);
}

void DTabBarInterne::LibereCible()
{
    if (!cible.isNull() || indexDepot != -1) {
        cible.clear();
        indexDepot = -1;
    }
}

void DTabBarInterne::TermineGlissementExterieur()
{
    if (!glissementExterieur)
        return;
    if (ongletPresse >= 0)
        setTabToolTip(ongletPresse, infobulleGardee);
    infobulleGardee.clear();
    LibereCible();
    glissementExterieur = false;
    CacheFenetreGlisser();
}

void DTabBarInterne::AfficheFenetreGlisser(QPoint const &global)
{
    // The picture is taken once and reused until CacheFenetreGlisser clears it, so that the next
    // drag grabs its own.
    if (imageGlisser.isNull()) {
        InfosOnglet infos;
        if (DonneInfos(*this, currentIndex(), &infos) && infos.conteneur != nullptr) {
            imageGlisser = infos.conteneur->grab();
            tailleGlisser = infos.conteneur->size();
        }
    }
    QPalette palette = fenetreGlisser->palette();
    palette.setBrush(fenetreGlisser->backgroundRole(), QBrush(imageGlisser));
    fenetreGlisser->setPalette(palette);
    fenetreGlisser->setAutoFillBackground(true);
    if (tailleGlisser.isValid())
        fenetreGlisser->setFixedSize(tailleGlisser);
    fenetreGlisser->setStyleSheet(QStringLiteral("border: 1px solid #D0D0D0"));
    fenetreGlisser->setWindowOpacity(0.75);
    // Changing the flags hides a widget, so show() must come after.
    fenetreGlisser->setWindowFlags(fenetreGlisser->windowFlags() | Qt::FramelessWindowHint | Qt::Tool);
    fenetreGlisser->setAttribute(Qt::WA_TransparentForMouseEvents);
    // One pixel off the pointer, so that the window under the pointer is the
    // strip's or another's, never the picture's, on every platform.
    fenetreGlisser->move(global + QPoint(1, 1));
    fenetreGlisser->show();
    fenetreGlisser->raise();
}

void DTabBarInterne::CacheFenetreGlisser()
{
    if (fenetreGlisser->isVisible())
        fenetreGlisser->hide();
    tailleGlisser = QSize();
    imageGlisser = QPixmap();
}

void DTabBarInterne::mouseMoveEvent(QMouseEvent *evenement)
{
    QPoint const p = evenement->position().toPoint();
    bool const dedans = p.x() > 0 && p.x() < width() && p.y() > 0 && p.y() < height();
    if (!glisserPermis || dedans || ongletPresse < 0 || ongletPresse >= count()) {
        TermineGlissementExterieur();
        QTabBar::mouseMoveEvent(evenement);
        return;
    }
    // Read before the tooltip is blanked; on later moves the tab's own is already empty.
    if (infobulleGardee.isEmpty())
        infobulleGardee = tabToolTip(ongletPresse);
    setTabToolTip(ongletPresse, QString());
    glissementExterieur = true;

    QPoint const global = evenement->globalPosition().toPoint();
    AfficheFenetreGlisser(global);

    QWidget *sous = QApplication::widgetAt(global);
    if (sous == nullptr)
        return;
    DTabBar *barreExterne = nullptr;
    // The walk stops at the nearest DTabBar, so its add button also leads to its strip.
    for (QWidget *w = sous; w != nullptr && barreExterne == nullptr; w = w->parentWidget())
        barreExterne = qobject_cast<DTabBar *>(w);
    DTabBarInterne *t = barreExterne != nullptr ? barreExterne->PreteBarreInterne() : nullptr;
    if (t == nullptr || t == this || barreExterne->DonneGroupe() != groupe) {
        LibereCible();
        return;
    }
    QPoint const dansT = t->mapFromGlobal(global);
    int largeurUtile = t->width();
    // Overflowing tabs bring two scroll buttons, whose room takes no drop: at 600 pixels with
    // buttons of 16, x must stay under 568.
    if (t->count() > 0 && t->tabRect(t->count() - 1).right() > t->rect().right()) {
        largeurUtile -= 2 * t->style()->pixelMetric(QStyle::PM_TabBarScrollButtonWidth, nullptr, t);
        if (dansT.x() >= largeurUtile) {
            LibereCible();
            return;
        }
    }
    int depot = t->tabAt(dansT);
    // Right of the last tab, that tab is taken and the test below can step past it. In an empty
    // strip the rectangle is empty and -1 becomes 0.
    if (depot == -1)
        depot = t->count() - 1;
    QRect const r = t->tabRect(depot);
    // The half decides the side: on a fully visible tab 185 pixels wide, an offset of 91 inserts
    // before it, 92 after it. A tab cut off on the left counts as passed; one that only overruns
    // the right does not.
    if (r.x() < 0 ||
        (global.x() - t->mapToGlobal(r.topLeft()).x() >= r.width() / 2 && r.x() + r.width() <= largeurUtile))
        ++depot;
    indexDepot = depot;
    cible = t;
}

void DTabBarInterne::mouseReleaseEvent(QMouseEvent *evenement)
{
    if (evenement->button() == Qt::MiddleButton) {
        emit tabCloseRequested(tabAt(evenement->position().toPoint()));
    } else if (glissementExterieur) {
        // The drag is closed before the signals because a slot may remove the tab: tabRemoved then
        // finds the flag down and leaves the drag window alone. The target is released last, as
        // the signal carries it.
        glissementExterieur = false;
        CacheFenetreGlisser();
        if (ongletPresse >= 0)
            setTabToolTip(ongletPresse, infobulleGardee);
        infobulleGardee.clear();
        if (!cible.isNull() && cible->DonneGroupe() == groupe && ongletPresse >= 0)
            emit SignalAjouteOngletBarreExterne(ongletPresse, cible.data(), indexDepot);
        else
            emit SignalOngletNouvelleFenetre();
        LibereCible();
    }
    QTabBar::mouseReleaseEvent(evenement);
}

DTabBar::DTabBar(QWidget *parent, UniChaine groupe) : QFrame(parent), groupe(std::move(groupe))
{
    disposition = new QHBoxLayout(this);
    RoutinesGeneralesQt::EnleveMargesDuLayout(disposition);
    disposition->setSpacing(1);

    // The parameter was moved into the member, so the member is what must be passed.
    barre = new DTabBarInterne(this, this->groupe);
    barre->setExpanding(false);
    barre->setMovable(true);
    barre->setElideMode(Qt::ElideRight);
    barre->setTabsClosable(false);
    barre->setFixedHeight(29);
    barre->setMinimumWidth(185);
    disposition->addWidget(barre);

    auto *colonne = new QVBoxLayout();
    RoutinesGeneralesQt::EnleveMargesDuLayout(colonne);
    disposition->addLayout(colonne);

    boutonAjout = new QPushButton(this);
    boutonAjout->setObjectName(QStringLiteral("boutonAjoutOnglet"));
    boutonAjout->setAccessibleName(LocaliserPourGui(ChaineLocalisable("Ajouter un onglet", "", "GUI")));
    boutonAjout->setIcon(QIcon(QStringLiteral(":/Images/boutonAjoutOnglet.png")));
    boutonAjout->setFixedSize(28, 28);
    colonne->addWidget(boutonAjout);
    connect(boutonAjout, &QPushButton::clicked, this, &DTabBar::SignalAjouteOnglet, Qt::UniqueConnection);

    auto *trait = new QFrame(this);
    trait->setStyleSheet(QStringLiteral("QFrame{border-bottom-width: 1px; border-color: rgb(220,220,220); "
                                        "border-style: solid; }"));
    // Takes the width left over, so the line runs on to the right end.
    trait->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
    trait->setMinimumHeight(1);
    colonne->addWidget(trait);
}

DTabBar::~DTabBar() = default;
