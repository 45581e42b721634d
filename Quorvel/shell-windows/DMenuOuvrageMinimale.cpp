/*
 * Draws caption buttons whose background fades on hover, and lays them out beside a menu bar in a
 * strip that also moves and maximises its window. Hover reaches a button through its enter and
 * leave events or through MetsSurvol; both end in maCouleurCourante, which paintEvent fills behind
 * the icon. Whether a fade runs depends on one override shared by the buttons, then on the system
 * setting. In the strip, a left press is remembered in monAppui, a long enough move consumes it
 * and starts the window move, and a release or double click clears it.
 */
#include "Quorvel/shell-windows/DMenuOuvrageMinimale.h"

#include <QApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QSvgWidget>
#include <QVBoxLayout>

#include "Quorvel/application-core/IdentificationFichiers.h"
#include "Quorvel/shell-windows/DMenuAvecOuvrages.h"
#include "Quorvel/shell-windows/PoigneeFenetre.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libguikit/core/RoutinesGeneralesQt.h"

namespace {

std::optional<bool> &AnimationsForceesBarreTitre()
{
    // One value shared by every button; while it is empty the system setting decides.
    static std::optional<bool> forcees;
    return forcees;
}

bool AnimationsSystemeBarreTitre()
{
    if (auto const &forcees = AnimationsForceesBarreTitre())
        return *forcees;
    return RoutinesGeneralesWin::AAnimationActiver();
}

constexpr int kDureeAnimationBarreTitre = 125;
constexpr int kLargeurBoutonBarreTitre = 40;
constexpr int kHauteurBarreTitre = 30;

} // namespace

// ---- BoutonControleBarreTitre ----

BoutonControleBarreTitre::BoutonControleBarreTitre()
{
    monAnimation.setDuration(kDureeAnimationBarreTitre);
    connect(&monAnimation, &QVariantAnimation::valueChanged, this, [this](QVariant const &valeur) {
        maCouleurCourante = valeur.value<QColor>();
        update();
    });
}

BoutonControleBarreTitre::~BoutonControleBarreTitre()
{
    // Members die in reverse order, so maCouleurCourante goes before monAnimation; stopping first
    // keeps a late tick from writing to it.
    monAnimation.stop();
}

void BoutonControleBarreTitre::ForceAnimationsSysteme(std::optional<bool> actives)
{
    AnimationsForceesBarreTitre() = actives;
}

void BoutonControleBarreTitre::MetsSurvol(bool survol, bool anime)
{
    // An unchanged state returns early, so repeated calls during mouse moves do not restart the
    // fade.
    if (survol == monSurvol)
        return;
    monSurvol = survol;
    if (anime) {
        LanceChangementCouleur();
        return;
    }
    // A fade still running would overwrite the colour set below at its next tick.
    monAnimation.stop();
    maCouleurCourante = survol ? maCouleurSurvol : QColor(Qt::transparent);
    update();
}

void BoutonControleBarreTitre::LanceChangementCouleur()
{
    monAnimation.stop();
    QColor const cible = monSurvol ? maCouleurSurvol : QColor(Qt::transparent);
    if (!AnimationsSystemeBarreTitre()) {
        maCouleurCourante = cible;
        update();
        return;
    }
    // The fade leaves from the colour now shown, not from an end point, so a mouse that leaves
    // halfway causes no jump. Halfway into the close button's red (196, 43, 28, alpha 255) the
    // colour is about (98, 21, 14, alpha 127); leaving then fades from there to transparent, again
    // over the full 125 ms.
    monAnimation.setStartValue(maCouleurCourante);
    monAnimation.setEndValue(cible);
    monAnimation.start();
}

void BoutonControleBarreTitre::enterEvent(QEnterEvent *evenement)
{
    QToolButton::enterEvent(evenement);
    monSurvol = true;
    LanceChangementCouleur();
}

void BoutonControleBarreTitre::leaveEvent(QEvent *evenement)
{
    QToolButton::leaveEvent(evenement);
    monSurvol = false;
    LanceChangementCouleur();
}

QIcon BoutonControleBarreTitre::DonneIconeAffichee() const
{
    if (monSurvol && !monIconeSurvol.isNull())
        return monIconeSurvol;
    // Hover wins over the inactive look: a hovered button in an inactive window shows its hover
    // icon if it has one, otherwise icon().
    if (!monSurvol && !isActiveWindow() && !monIconeInactive.isNull())
        return monIconeInactive;
    return icon();
}

void BoutonControleBarreTitre::paintEvent(QPaintEvent *)
{
    QStylePainter peintre(this);
    peintre.setRenderHint(QPainter::SmoothPixmapTransform, true);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // Same choice as DonneIconeAffichee, with the window's activity read from the style option;
    // the two must change together.
    if (monSurvol && !monIconeSurvol.isNull())
        option.icon = monIconeSurvol;
    else if (!monSurvol && !(option.state & QStyle::State_Active) && !monIconeInactive.isNull())
        option.icon = monIconeInactive;
    peintre.fillRect(option.rect, maCouleurCourante);
    // The background above is the only hover and pressed feedback.
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken);
    peintre.drawComplexControl(QStyle::CC_ToolButton, option);
}

// ---- DMenuOuvrageMinimale ----

namespace {

BoutonControleBarreTitre *NouveauBoutonBarreTitre(QString const &nom, QColor const &survol)
{
    auto *bouton = new BoutonControleBarreTitre();
    bouton->setObjectName(nom);
    bouton->setFixedWidth(kLargeurBoutonBarreTitre);
    bouton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    bouton->setAutoRaise(true);
    bouton->MetsCouleurSurvol(survol);
    return bouton;
}

} // namespace

DMenuOuvrageMinimale::DMenuOuvrageMinimale(ContextePerso *contexte, QWidget *parent, bool avecIcone)
    : QFrame(parent)
{
    QSizePolicy politique(QSizePolicy::Expanding, QSizePolicy::Maximum);
    politique.setVerticalStretch(0);
    setSizePolicy(politique);
    setFixedHeight(kHauteurBarreTitre);

    monLayout = new QHBoxLayout(this);
    RoutinesGeneralesQt::EnleveMargesDuLayout(monLayout);
    if (avecIcone) {
        monLayout->addSpacing(10);
        auto *icone = new QSvgWidget(QStringLiteral(":/Images/iconeFiole.svg"), this);
        icone->setFixedSize(16, 16);
        monLayout->addWidget(icone);
    }

    // The bar starts as a child of parent, but addLayout below hands the column's widgets to the
    // strip, which then owns it.
    maBarre = new DMenuAvecOuvrages(parent, contexte);
    auto *colonne = new QVBoxLayout();
    RoutinesGeneralesQt::EnleveMargesDuLayout(colonne);
    colonne->addSpacerItem(new QSpacerItem(0, 6, QSizePolicy::Expanding, QSizePolicy::Fixed));
    colonne->addWidget(maBarre);
    monLayout->addLayout(colonne);
    // The stretch takes the free width, pushes the buttons to the right and forms the empty part
    // where presses reach the strip itself.
    monLayout->addStretch(1);

    monBoutonMinimiser = NouveauBoutonBarreTitre(QStringLiteral("BoutonGestionFen"), QColor(0, 0, 0, 20));
    monBoutonMinimiser->setIcon(QIcon(QStringLiteral(":/Images/minimize.svg")));
    monBoutonMinimiser->MetsIconeInactive(QIcon(QStringLiteral(":/Images/minimizeInactif.svg")));
    connect(monBoutonMinimiser, &QToolButton::clicked, this, [this]() { window()->showMinimized(); });

    monBoutonMaximiser = NouveauBoutonBarreTitre(QStringLiteral("BoutonGestionFen"), QColor(0, 0, 0, 20));
    // No native caption button here: the button toggles on its own click.
    connect(monBoutonMaximiser, &QToolButton::clicked, this, &DMenuOuvrageMinimale::PriseMaximiser);

    monBoutonFermer = NouveauBoutonBarreTitre(QStringLiteral("BoutonFermetureFen"), QColor(196, 43, 28));
    QIcon fermer(QStringLiteral(":/Images/close.svg"));
    fermer.addFile(QStringLiteral(":/Images/closeActif.svg"), QSize(), QIcon::Active, QIcon::Off);
    monBoutonFermer->setIcon(fermer);
    monBoutonFermer->setIconSize(QSize(14, 14));
    monBoutonFermer->MetsIconeSurvol(QIcon(QStringLiteral(":/Images/closeActif.svg")));
    monBoutonFermer->MetsIconeInactive(QIcon(QStringLiteral(":/Images/closeInactif.svg")));
    connect(monBoutonFermer, &QToolButton::clicked, this, [this]() { window()->close(); });

    monLayout->addWidget(monBoutonMinimiser);
    monLayout->addWidget(monBoutonMaximiser);
    monLayout->addWidget(monBoutonFermer);

    MetsAJourBoutonMaximiser();
    // Hidden explicitly, the buttons stay hidden when the strip is shown; they still exist, so the
    // accessors and EstSousLaSouris keep working.
    if (IdentificationFichiers::FenetresMinimales()) {
        monBoutonMinimiser->hide();
        monBoutonMaximiser->hide();
        monBoutonFermer->hide();
    }
}

DMenuOuvrageMinimale::~DMenuOuvrageMinimale() = default;

void DMenuOuvrageMinimale::MetsAJourBoutonMaximiser()
{
    // Reads the state at the time of the call and follows no later change by itself, so a window
    // maximised by other means needs another call.
    bool const maximisee = window()->isMaximized();
    monBoutonMaximiser->setIcon(QIcon(maximisee ? QStringLiteral(":/Images/restore.svg")
                                                : QStringLiteral(":/Images/maximize.svg")));
    monBoutonMaximiser->MetsIconeInactive(QIcon(maximisee ? QStringLiteral(":/Images/restoreInactif.svg")
                                                          : QStringLiteral(":/Images/maximizeInactif.svg")));
}

bool DMenuOuvrageMinimale::EstSousLaSouris() const
{
    // The buttons answer from their own flag, which MetsSurvol can set without the mouse events
    // underMouse depends on.
    return maBarre->underMouse() || monBoutonMinimiser->EstSurvolay() || monBoutonMaximiser->EstSurvolay() ||
           monBoutonFermer->EstSurvolay();
}

void DMenuOuvrageMinimale::PriseMaximiser()
{
    QWidget *fenetre = window();
    if (fenetre->isMaximized())
        fenetre->showNormal();
    else
        fenetre->showMaximized();
    MetsAJourBoutonMaximiser();
}

void DMenuOuvrageMinimale::mousePressEvent(QMouseEvent *evenement)
{
    if (evenement->button() == Qt::LeftButton) {
        monAppui = evenement->position().toPoint();
        evenement->accept();
        return;
    }
    QFrame::mousePressEvent(evenement);
}

void DMenuOuvrageMinimale::mouseMoveEvent(QMouseEvent *evenement)
{
    // With a drag distance of 10, a press at (100, 12) followed by a move to (106, 16) gives 6 + 4
    // = 10 and starts the move; one pixel less does not.
    if (monAppui && (evenement->buttons() & Qt::LeftButton) &&
        (evenement->position().toPoint() - *monAppui).manhattanLength() >= QApplication::startDragDistance()) {
        // Taken before the reset, which empties the point, and before the window moves, which
        // would shift the global position. With monAppui empty, later moves of the same press
        // cannot start a second one.
        QPoint const depart = mapToGlobal(*monAppui);
        monAppui.reset();
        // A platform that refuses hands the move to the window, which follows
        // the mouse itself.
        if (!PoigneeFenetre::DemarreDeplacementSysteme(this))
            emit SignalDeplacementNonPris(depart);
        evenement->accept();
        return;
    }
    QFrame::mouseMoveEvent(evenement);
}

void DMenuOuvrageMinimale::mouseReleaseEvent(QMouseEvent *evenement)
{
    monAppui.reset();
    QFrame::mouseReleaseEvent(evenement);
}

void DMenuOuvrageMinimale::mouseDoubleClickEvent(QMouseEvent *evenement)
{
    if (evenement->button() == Qt::LeftButton) {
        monAppui.reset();
        PriseMaximiser();
        evenement->accept();
        return;
    }
    QFrame::mouseDoubleClickEvent(evenement);
}
