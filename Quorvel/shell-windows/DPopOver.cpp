/*
 * Shows a view in a frameless bubble whose arrow points at an anchor, and closes it on outside
 * clicks, keys or screen changes. AffichePopOver places and shows the window, then AjustePosition
 * fits it to the screen; both work on the one geometrie structure, which paintEvent reads to draw
 * body, shadow and arrow. A resize goes through the fitting again, and the filter on the
 * application shifts the stored positions when the parent window moves. The free geometry
 * functions hold no state and work from their arguments.
 */
#include "Quorvel/shell-windows/DPopOver.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/core/ThemesQt.h"

// --- Content view --------------------------------------------------------------

DVuePopOver::DVuePopOver(QColor couleur) : QVBoxLayout(), couleurFond(couleur) {}

DVuePopOver::~DVuePopOver() = default;

// --- Geometry ------------------------------------------------------------------

void PlacePourAffichagePopOver(GeometriePopOver &g)
{
    // Lines the arrow up with the anchor: below, an anchor at (300, 100) with offset 20 gives the
    // position (280, 100), and the tip drawn at x = 20 falls on 300. A popover already above keeps
    // its position.
    if (g.direction == kPopOverADroite)
        g.position = QPoint(g.ancre.x() + kEspaceFleche, g.ancre.y() - g.decalageFleche);
    else if (g.direction == kPopOverDessous)
        g.position = QPoint(g.ancre.x() - g.decalageFleche, g.ancre.y());
}

bool AjusteGeometriePopOver(GeometriePopOver &g, QRect const &a, QSize const &taille)
{
    int const h = taille.height();
    int const w = taille.width();
    // The area's edge is top() + height(), since QRect::bottom() is one less. If the default
    // offset were 20, an anchor at y = 900 in an area from 0 to 1000 with h = 200 gives 1080: too
    // low, so the offset becomes 180 and a popover at the right extends upwards.
    bool const court = g.ancre.y() - kDecalageFlecheDefaut + h > a.top() + a.height();
    g.decalageFleche = court ? h - kDecalageFlecheDefaut : kDecalageFlecheDefaut;
    bool basculee = false;
    if (g.direction == kPopOverADroite) {
        g.position.setY(g.ancre.y() - g.tailleAncre.height() / 2 - g.decalageFleche);
    } else if (g.direction == kPopOverDessous && court) {
        // The anchor moves to the upper edge of the anchoring element and the popover's bottom
        // rests on it: anchor 900, element height 20 and h = 200 give an anchor of 880 and a
        // position of 680. The direction is now above, so a later call does not flip again and
        // true is returned just for this one.
        g.direction = kPopOverDessus;
        g.ancre.setY(g.ancre.y() - g.tailleAncre.height());
        g.position.setY(g.position.y() - h - g.tailleAncre.height());
        basculee = true;
    }
    if (g.direction == kPopOverDessous || g.direction == kPopOverDessus) {
        g.decalageFleche = kDecalageFlecheDefaut;
        // Turns to the left only if the anchor is in the right half and the width would overflow.
        // With a default offset of 20, an area 1000 wide from 0, an anchor at 900 and w = 300,
        // 1180 exceeds 1000: the offset is 280, x is 620 and the right edge 920.
        if (g.ancre.x() - a.left() > a.width() / 2 && g.ancre.x() - kDecalageFlecheDefaut + w > a.left() + a.width())
            g.decalageFleche = w - kDecalageFlecheDefaut;
        g.position.setX(g.ancre.x() - g.decalageFleche);
    }
    return basculee;
}

QRectF RectangleCorpsPopOver(int direction, QSize const &taille)
{
    qreal const w = taille.width();
    qreal const h = taille.height();
    // The half pixels centre a one-pixel outline on pixels. The body stops short of the right and
    // bottom edges to leave room for the shadow, which paintEvent shifts by 3: for 200 x 100 below
    // the anchor, the body ends at (196.5, 95.5) and its shadow at (199.5, 98.5).
    switch (direction) {
    case kPopOverDessus:
        return QRectF(0.5, 0.5, w - 4, h - 15);
    case kPopOverADroite:
        return QRectF(10.5, 0.5, w - 14, h - 4);
    default:
        return QRectF(0.5, 10.5, w - 4, h - 15);
    }
}

QPolygonF FlechePopOver(int direction, int decalage, QSize const &taille)
{
    qreal const o = decalage;
    qreal const h = taille.height();
    qreal const b = h - 14.5;
    switch (direction) {
    case kPopOverDessus:
        return QPolygonF({QPointF(o - 10, b), QPointF(o, h), QPointF(o + 10, b)});
    case kPopOverADroite:
        return QPolygonF({QPointF(10.5, o - 10), QPointF(0, o), QPointF(10.5, o + 10)});
    default:
        return QPolygonF({QPointF(o - 10, 10.5), QPointF(o, 0), QPointF(o + 10, 10.5)});
    }
}

QLineF JointFlechePopOver(int direction, int decalage, QSize const &taille)
{
    qreal const o = decalage;
    qreal const b = taille.height() - 14.5;
    // One pixel shorter at each end than the arrow's base of 20, so the corners where the outlines
    // of arrow and body meet stay drawn.
    switch (direction) {
    case kPopOverDessus:
        return QLineF(o - 9, b, o + 9, b);
    case kPopOverADroite:
        return QLineF(10.5, o - 9, 10.5, o + 9);
    default:
        return QLineF(o - 9, 10.5, o + 9, 10.5);
    }
}

QLineF RefletFlechePopOver(int direction, int decalage, QSize const &taille, int cote)
{
    qreal const o = decalage;
    qreal const h = taille.height();
    bool const premier = cote == 0;
    switch (direction) {
    case kPopOverDessus:
        return premier ? QLineF(o - 10, h - 15, o, h) : QLineF(o, h, o + 10, h - 15);
    case kPopOverADroite:
        return premier ? QLineF(10.5, o - 10, 1.5, o) : QLineF(1.5, o, 10.5, o + 10);
    default:
        return premier ? QLineF(o - 10, 10.5, o, 1.5) : QLineF(o, 1.5, o + 10, 10.5);
    }
}

// --- The window ----------------------------------------------------------------

namespace {

constexpr Qt::WindowFlags kDrapeauxFenetrePopOver = Qt::Tool | Qt::FramelessWindowHint;

} // namespace

DPopOver::DPopOver(QString const &, QString const &, DVuePopOver *vuePopOver, QWidget *parent, int direction)
    : QWidget(parent, kDrapeauxFenetrePopOver), vue(vuePopOver)
{
    // Anything but right becomes below, even a request for above: that direction comes from the
    // flip in AjusteGeometriePopOver.
    geometrie.direction = direction == kPopOverADroite ? kPopOverADroite : kPopOverDessous;
    setAttribute(Qt::WA_TranslucentBackground);
    if (vue)
        vue->setContentsMargins(1, 1, 4, 5);
    fenetreSuivie = FenetreParente();
    if (fenetreSuivie)
        positionParent = fenetreSuivie->mapToGlobal(QPoint(0, 0));
    qApp->installEventFilter(this);
    if (vue)
        vue->installEventFilter(this);
    // A theme that already chose these colours keeps them.
    ThemesQt *theme = ThemesQt::Instance();
    if (!theme->DonneValeur(QString::fromLatin1(kVariableCouleurBordure)))
        theme->AjouterVariable(QString::fromLatin1(kVariableCouleurBordure), QColor(118, 119, 123));
    if (!theme->DonneValeur(QString::fromLatin1(kVariableCouleurOmbre)))
        theme->AjouterVariable(QString::fromLatin1(kVariableCouleurOmbre), QColor(Qt::black));
    ConstruisDisposition();
    if (vue) {
        connect(vue, &DVuePopOver::SignalFermePopOver, this, &QWidget::close);
        connect(vue, &DVuePopOver::SignalBloqueFermetureClic, this, &DPopOver::PriseBloqueFermetureClic);
        connect(vue, &DVuePopOver::SignalDebloqueFermetureClic, this, &DPopOver::PriseDebloqueFermetureClic);
        connect(vue, &DVuePopOver::SignalCtrlC, this, &DPopOver::PriseCopierDepuisVue);
    }
}

DPopOver::~DPopOver()
{
    qApp->removeEventFilter(this);
    if (vue) {
        // The view may still sit in the layout; take it out before deleting both.
        if (disposition)
            disposition->removeItem(vue);
        vue->setParent(nullptr);
        delete vue;
        vue = nullptr;
    }
}

QWidget *DPopOver::FenetreParente() const
{
    QWidget *parent = parentWidget();
    return parent ? parent->window() : nullptr;
}

void DPopOver::ConstruisDisposition()
{
    QLayout *ancienne = layout();
    if (ancienne && vue) {
        // addLayout refuses a layout that already has a parent, and deleting the old layout would
        // delete a view still attached to it.
        ancienne->removeItem(vue);
        vue->setParent(nullptr);
    }
    bool const verticale = geometrie.direction == kPopOverDessous || geometrie.direction == kPopOverDessus;
    auto *nouvelle = new QBoxLayout(verticale ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    RoutinesGeneralesQt::EnleveMargesDuLayout(nouvelle);
    nouvelle->setSpacing(0);
    if (geometrie.direction == kPopOverDessus) {
        if (vue)
            nouvelle->addLayout(vue);
        nouvelle->addSpacing(kEspaceFleche);
    } else {
        nouvelle->addSpacing(kEspaceFleche);
        if (vue)
            nouvelle->addLayout(vue);
    }
    // The window follows the size its contents ask for; a change there arrives in resizeEvent,
    // which fits the popover again.
    nouvelle->setSizeConstraint(QLayout::SetFixedSize);
    // setLayout does nothing on a widget that still has a layout, so the old one must go first.
    delete ancienne;
    disposition = nouvelle;
    setLayout(nouvelle);
}

QRect DPopOver::ZoneDisponible() const
{
    QWidget *fenetre = FenetreParente();
    QScreen *ecran = fenetre ? fenetre->screen() : nullptr;
    if (!ecran)
        ecran = QGuiApplication::screenAt(geometrie.ancre);
    if (!ecran)
        ecran = QGuiApplication::primaryScreen();
    return ecran ? ecran->availableGeometry() : QRect();
}

void DPopOver::AffichePopOver(QPoint ancre, QSize tailleAncre)
{
    geometrie.tailleAncre = tailleAncre;
    geometrie.ancre = ancre;
    PlacePourAffichagePopOver(geometrie);
    move(geometrie.position);
    show();
    // Must follow show(): the layout has settled the size by then, and the fit depends on size().
    AjustePosition();
    // The fit holds for one screen and scale, so a change of either closes the popover.
    // UniqueConnection keeps repeated displays from adding duplicates.
    if (QScreen *ecran = screen())
        connect(ecran, &QScreen::logicalDotsPerInchChanged, this, &QWidget::close, Qt::UniqueConnection);
    if (QWindow *fenetre = windowHandle())
        connect(fenetre, &QWindow::screenChanged, this, &QWidget::close, Qt::UniqueConnection);
}

void DPopOver::AjustePosition()
{
    bool const basculee = AjusteGeometriePopOver(geometrie, ZoneDisponible(), size());
    // Item 0 is the arrow spacing, which ConstruisDisposition puts first for every direction but
    // above; takeAt gives up ownership, hence the delete.
    if (basculee && disposition && disposition->count() > 0) {
        // The arrow's room moves from the top to the bottom of the layout.
        delete disposition->takeAt(0);
        disposition->addSpacing(kEspaceFleche);
    }
    positionCourante = geometrie.position;
    move(geometrie.position);
    update();
}

void DPopOver::resizeEvent(QResizeEvent *evenement)
{
    QWidget::resizeEvent(evenement);
    int const hauteur = evenement->size().height();
    // Above the anchor the bottom edge must stay put, and AjusteGeometriePopOver does not
    // recompute y there. Growing from 200 to 240 high at y = 680 gives 640, still ending at 880.
    if (geometrie.direction == kPopOverDessus)
        geometrie.position.setY(geometrie.position.y() + derniereHauteur - hauteur);
    derniereHauteur = hauteur;
    if (isVisible())
        AjustePosition();
}

bool DPopOver::eventFilter(QObject *objet, QEvent *evenement)
{
    // Watches without consuming: every path returns false, so the events still reach their
    // receivers.
    QWidget *fenetre = fenetreSuivie;
    if (fenetre && objet == fenetre) {
        switch (evenement->type()) {
        case QEvent::Move: {
            QPoint const nouvelle = fenetre->mapToGlobal(QPoint(0, 0));
            QPoint const delta = nouvelle - positionParent;
            // All stored points shift by the same delta, which keeps the fit without recomputing
            // it: a parent going from (100, 100) to (130, 90) adds (30, -10) to each.
            geometrie.ancre += delta;
            geometrie.position += delta;
            positionCourante += delta;
            positionParent = nouvelle;
            if (isVisible())
                move(positionCourante);
            parentDeplace = true;
            return false;
        }
        case QEvent::MouseButtonRelease:
            if (parentDeplace) {
                setFocus(Qt::OtherFocusReason);
                parentDeplace = false;
            }
            break;
        case QEvent::Resize:
            if (fermetureSurRedimensionnement && isVisible())
                close();
            return false;
        default:
            break;
        }
    }
    if (evenement->type() == QEvent::MouseButtonPress) {
        if (!isVisible() || fermetureClicBloquee)
            return false;
        // Qt shows a press to the filter for the QWindow first and then for the widget; counting
        // only widgets avoids handling it twice.
        QWidget *receveur = qobject_cast<QWidget *>(objet);
        if (!receveur)
            return false;
        if (menuContextuel && (receveur == menuContextuel || menuContextuel->isAncestorOf(receveur)))
            return false;
        QPoint const curseur = static_cast<QMouseEvent *>(evenement)->globalPosition().toPoint();
        // A press the menu let through to the widgets under it is still the menu's.
        if (menuContextuel && menuContextuel->isVisible() &&
            QRect(menuContextuel->mapToGlobal(QPoint(0, 0)), menuContextuel->size()).contains(curseur))
            return false;
        bool const dansParent = fenetre && fenetre->frameGeometry().contains(curseur);
        bool const dansPopOver = frameGeometry().contains(curseur);
        if ((dansParent && !dansPopOver) || fermeParClavier)
            close();
        return false;
    }
    if (objet == vue && evenement->type() == QEvent::Resize && geometrie.direction == kPopOverADroite) {
        PlacePourAffichagePopOver(geometrie);
        move(geometrie.position);
    }
    return false;
}

void DPopOver::keyPressEvent(QKeyEvent *evenement)
{
    int const touche = evenement->key();
    if (touche == Qt::Key_Escape) {
        evenement->accept();
        fermeParClavier = true;
        close();
        return;
    }
    if (touche == Qt::Key_Left || touche == Qt::Key_Up || touche == Qt::Key_Right || touche == Qt::Key_Down)
        return;
    // The keypad flag does not count as a modifier: a keypad 5 closes the popover like the 5 of
    // the main row, while Shift+A or Ctrl+C leaves it open.
    if (evenement->modifiers() & ~Qt::KeypadModifier)
        return;
    evenement->accept();
    fermeParClavier = true;
    close();
    // The key that closed the popover is passed on to the parent, so that typing can go on there
    // without losing a character.
    if (QWidget *parent = parentWidget()) {
        QKeyEvent copie(evenement->type(), touche, evenement->modifiers(), evenement->text(), evenement->isAutoRepeat(),
                        evenement->count());
        QCoreApplication::sendEvent(parent, &copie);
    }
}

void DPopOver::PriseBloqueFermetureClic()
{
    fermetureClicBloquee = true;
    // Lifts the block after a delay even if the view never sends SignalDebloqueFermetureClic;
    // without it outside clicks could stay ignored.
    QTimer::singleShot(kDelaiBlocageClicMs, this, &DPopOver::PriseDebloqueFermetureClic);
}

void DPopOver::PriseDebloqueFermetureClic()
{
    fermetureClicBloquee = false;
}

void DPopOver::PriseFermeToi()
{
    close();
}

void DPopOver::PriseCopierDepuisVue()
{
    QWidget *parent = parentWidget();
    if (!parent)
        return;
    QKeyEvent evenement(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QString(), false, 1);
    QCoreApplication::sendEvent(parent, &evenement);
}

void DPopOver::CopieSelection()
{
    if (vue)
        vue->CopieSelection();
}

UniChaine DPopOver::DonneTexteSelectionne() const
{
    return vue ? vue->DonneTexteSelectionne() : UniChaine();
}

void DPopOver::closeEvent(QCloseEvent *evenement)
{
    evenement->accept();
    // The view is told before SignalFermay goes out, so it has been notified by the time listeners
    // react.
    if (vue)
        vue->NotifieFermeture();
    emit SignalFermay();
}

void DPopOver::paintEvent(QPaintEvent *)
{
    if (!vue || !vue->EstPretePourAffichage())
        return;
    QSize const taille = size();
    QRectF const corps = RectangleCorpsPopOver(geometrie.direction, taille);
    ThemesQt const *theme = ThemesQt::Instance();
    QColor const bordure = theme->DonneCouleur(QString::fromLatin1(kVariableCouleurBordure));
    QColor const ombre = theme->DonneCouleur(QString::fromLatin1(kVariableCouleurOmbre));
    QColor const fond = vue->DonneCouleurFond();

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setOpacity(0.2);
    painter.setBrush(ombre);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(corps.translated(3, 3), 2, 2, Qt::AbsoluteSize);

    painter.setOpacity(1);
    painter.setBrush(fond);
    QPen stylo(bordure);
    stylo.setCosmetic(true);
    stylo.setWidth(0);
    painter.setPen(stylo);
    painter.drawRoundedRect(corps, 2, 2, Qt::AbsoluteSize);

    int const o = geometrie.decalageFleche;
    QPainterPath fleche;
    fleche.setFillRule(Qt::OddEvenFill);
    fleche.addPolygon(FlechePopOver(geometrie.direction, o, taille));
    fleche.closeSubpath();
    painter.drawPath(fleche);

    // Covers the body's outline across the arrow's base so that both read as one shape; it must
    // come after the two are drawn.
    QPen joint(fond);
    joint.setWidth(1);
    painter.setPen(joint);
    painter.drawLine(JointFlechePopOver(geometrie.direction, o, taille));

    painter.setPen(QPen(Qt::white));
    painter.drawLine(RefletFlechePopOver(geometrie.direction, o, taille, 0));
    painter.drawLine(RefletFlechePopOver(geometrie.direction, o, taille, 1));
}
