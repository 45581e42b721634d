// The frame of the module windows: a frameless window whose compact title strip
// is the caption. The window watches the mouse on its native window, which
// sees every press before the child widgets do: a press on an edge or a corner
// asks the window system to resize, a press on title area outside the strip to
// move (the strip starts its own moves), a double click there maximises or
// restores. When the window system does not take a move or a resize (no window
// manager, the offscreen platform), the window follows the mouse itself until
// the button is released.

#include <algorithm>
#include <cmath>

#include <QCursor>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWindow>

#include "Quorvel/application-core/IdentificationFichiers.h"
#include "Quorvel/shell-windows/DMenuOuvrageMinimale.h"
#include "Quorvel/shell-windows/PoigneeFenetre.h"
#include "Quorvel/shell-windows/FenModuleQt.h"
#include "Quorvel/works/ZonesCadreFenetre.h"

namespace {

// Holds the forced choice of frame, shared by all module windows. It is returned by reference so
// that ForceCadrePropreSurPlateforme can assign through it; while it is empty the platform
// decides.
std::optional<bool> &CadrePropreForceFenModuleQt()
{
    static std::optional<bool> force;
    return force;
}

// Turns a zone into the edges a resize moves. The title, the client area and any other zone give
// no edge, and callers use that empty answer to tell the frame from the rest.
Qt::Edges BordsDeZoneCadre(int zone)
{
    switch (zone) {
    case ZonesCadreFenetre::kGauche:
        return Qt::LeftEdge;
    case ZonesCadreFenetre::kDroite:
        return Qt::RightEdge;
    case ZonesCadreFenetre::kHaut:
        return Qt::TopEdge;
    case ZonesCadreFenetre::kBas:
        return Qt::BottomEdge;
    case ZonesCadreFenetre::kHautGauche:
        return Qt::TopEdge | Qt::LeftEdge;
    case ZonesCadreFenetre::kHautDroite:
        return Qt::TopEdge | Qt::RightEdge;
    case ZonesCadreFenetre::kBasGauche:
        return Qt::BottomEdge | Qt::LeftEdge;
    case ZonesCadreFenetre::kBasDroite:
        return Qt::BottomEdge | Qt::RightEdge;
    default:
        return Qt::Edges();
    }
}

// Opposite corners share a shape, since they stretch along the same diagonal. No value means that
// the frame asks for no cursor here and the widget's own one applies.
std::optional<Qt::CursorShape> CurseurDeZoneCadre(int zone)
{
    switch (zone) {
    case ZonesCadreFenetre::kGauche:
    case ZonesCadreFenetre::kDroite:
        return Qt::SizeHorCursor;
    case ZonesCadreFenetre::kHaut:
    case ZonesCadreFenetre::kBas:
        return Qt::SizeVerCursor;
    case ZonesCadreFenetre::kHautGauche:
    case ZonesCadreFenetre::kBasDroite:
        return Qt::SizeFDiagCursor;
    case ZonesCadreFenetre::kHautDroite:
    case ZonesCadreFenetre::kBasGauche:
        return Qt::SizeBDiagCursor;
    default:
        return std::nullopt;
    }
}

// The widget's rectangle in the window's coordinates. The window must be an ancestor of the
// widget, as mapTo requires.
QRect DansFenetreCadre(QWidget const *widget, QWidget const *fenetre)
{
    return QRect(widget->mapTo(fenetre, QPoint(0, 0)), widget->size());
}

} // namespace

// Three tests in order of precedence: minimal windows always get the system frame, then a forced
// choice wins, then the platform decides. For example "xcb" and "wayland-egl" give the window its
// own frame, while "offscreen" gives the system one unless the own frame is forced.
int FenModuleQt::DonneModeCadreParDefaut()
{
    if (IdentificationFichiers::FenetresMinimales())
        return kCadreSysteme;
    if (std::optional<bool> const force = CadrePropreForceFenModuleQt())
        return *force ? kCadrePropre : kCadreSysteme;
    QString const plateforme = QGuiApplication::platformName();
    bool const bureau = plateforme == QLatin1String("xcb") || plateforme.startsWith(QLatin1String("wayland"));
    return bureau ? kCadrePropre : kCadreSysteme;
}

// Passing an empty value returns the decision to the platform. Only later calls of
// DonneModeCadreParDefaut see the change; a window's recorded mode is not touched.
void FenModuleQt::ForceCadrePropreSurPlateforme(std::optional<bool> propre)
{
    CadrePropreForceFenModuleQt() = propre;
}

// Call it before the window is shown: changing the window flags hides a visible window. In system
// mode it leaves cadreInitialise unset, so no mouse filter is installed and no manual drag can
// start.
void FenModuleQt::InitialiseCadreFenetre()
{
    if (monModeCadre == kCadreSysteme) {
        // The system frame has its own window buttons.
        if (maBarreTitre) {
            maBarreTitre->DonneBoutonMinimiser()->hide();
            maBarreTitre->DonneBoutonMaximiser()->hide();
            maBarreTitre->DonneBoutonFermer()->hide();
        }
        return;
    }
    setWindowFlag(Qt::FramelessWindowHint, true);
    // Must be set before SuisFenetreNative, which does nothing without it.
    cadreInitialise = true;
    // The strip is refreshed whenever the focus moves between the program's windows. The unique
    // connection keeps a second initialisation from doubling the refreshes.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &FenModuleQt::RafraichisBarreTitre,
            Qt::UniqueConnection);
    SuisFenetreNative();
}

// Attaches the mouse filter to the native window. That window does not exist until Qt creates it
// and may be replaced later, so this can be called repeatedly: without a native window, or with
// the one already followed, it changes nothing.
void FenModuleQt::SuisFenetreNative()
{
    if (!cadreInitialise || monModeCadre == kCadreSysteme)
        return;
    QWindow *fenetre = windowHandle();
    if (!fenetre || fenetre == maFenetreSuivie)
        return;
    // The filter leaves the former native window first, so that only one window feeds
    // FiltreSourisFenetre.
    if (maFenetreSuivie)
        maFenetreSuivie->removeEventFilter(this);
    maFenetreSuivie = fenetre;
    fenetre->installEventFilter(this);
}

// Gathers the window's state and the title widgets into a Geometrie and lets ZonesCadreFenetre
// decide. The argument is in the window's logical coordinates; the window size and the point are
// passed on in device pixels. At a ratio of 1.5, a width of 800 becomes 1200 and an x of 10
// becomes 15.
int FenModuleQt::DonneZoneCadre(QPoint positionFenetre) const
{
    double const ratio = devicePixelRatioF();
    auto pixels = [ratio](int valeur) { return static_cast<int>(std::lround(valeur * ratio)); };
    ZonesCadreFenetre::Geometrie g;
    g.fenetre = QRect(0, 0, pixels(width()), pixels(height()));
    g.ratio = ratio;
    g.minimum = minimumSize();
    g.maximum = maximumSize();
    // Full screen counts as maximised here, and CommenceGlissement treats the two alike as well.
    g.maximisee = isMaximized() || isFullScreen();
    g.barreOccupee = maBarreTitre && maBarreTitre->EstSousLaSouris();
    // Only the first title-zone widget under the cursor decides: its direct
    // children are the only ones looked at (this runs on every mouse move).
    for (QPointer<QWidget> const &widget : mesWidgetsZoneTitre) {
        if (!widget || !widget->isVisible())
            continue;
        QRect const rect = DansFenetreCadre(widget, this);
        if (!rect.contains(positionFenetre))
            continue;
        ZonesCadreFenetre::ZoneTitre zone;
        zone.rect = rect;
        QWidget *boutonMax = maBarreTitre ? maBarreTitre->DonneBoutonMaximiser() : nullptr;
        for (QWidget *enfant : widget->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!enfant->isVisible())
                continue;
            // Tested by class name along the whole inheritance chain, so a class derived from
            // QLabel counts as a label too. Such a child is passive unless it was listed in
            // mesWidgetsHorsZoneTitre.
            bool const etiquette =
                enfant->inherits("QLabel") || enfant->inherits("QIcon") || enfant->inherits("QSvgWidget");
            ZonesCadreFenetre::Enfant e;
            e.rect = DansFenetreCadre(enfant, this);
            e.passif = etiquette && !mesWidgetsHorsZoneTitre.contains(enfant);
            e.boutonMax = enfant == boutonMax;
            zone.enfants.append(e);
        }
        g.zones.append(zone);
        // At most one zone is ever passed on, so the order of mesWidgetsZoneTitre settles which
        // widget wins where two overlap.
        break;
    }
    return ZonesCadreFenetre::DonneZone(g, QPoint(pixels(positionFenetre.x()), pixels(positionFenetre.y())));
}

// Separates the strip, which starts its own moves and handles its own double clicks, from the rest
// of the title area. A hidden strip contains nothing.
bool FenModuleQt::EstDansBarreTitre(QPoint positionFenetre) const
{
    return maBarreTitre && maBarreTitre->isVisible() && DansFenetreCadre(maBarreTitre, this).contains(positionFenetre);
}

// Only the followed native window is handled here; events of other watched objects go to the base
// class.
bool FenModuleQt::eventFilter(QObject *objet, QEvent *evenement)
{
    if (objet == maFenetreSuivie && monModeCadre != kCadreSysteme)
        return FiltreSourisFenetre(evenement);
    return QMainWindow::eventFilter(objet, evenement);
}

// Returning true keeps the event from the child widgets, returning false lets it go on to them.
// monGlissement is set only while the window itself follows the mouse, and it takes precedence
// over the zone tests.
bool FenModuleQt::FiltreSourisFenetre(QEvent *evenement)
{
    switch (evenement->type()) {
    case QEvent::MouseMove: {
        auto *souris = static_cast<QMouseEvent *>(evenement);
        if (monGlissement) {
            if (souris->buttons() & Qt::LeftButton) {
                PoursuisGlissement(souris->globalPosition().toPoint());
                return true;
            }
            // The release went elsewhere (another window took the mouse).
            monGlissement.reset();
        }
        // With a button held, a widget may be dragging or selecting: it keeps receiving the moves,
        // even over an edge, and the cursor is left alone.
        if (souris->buttons() != Qt::NoButton)
            return false;
        // The edges are the frame: the widgets below see no moves there, and
        // the cursor keeps its resize shape.
        QPoint const position = souris->position().toPoint();
        int const zone = DonneZoneCadre(position);
        MetsCurseurCadre(zone, position);
        return BordsDeZoneCadre(zone) != Qt::Edges();
    }
    case QEvent::MouseButtonPress: {
        auto *souris = static_cast<QMouseEvent *>(evenement);
        if (souris->button() != Qt::LeftButton)
            return false;
        QPoint const position = souris->position().toPoint();
        QPoint const globale = souris->globalPosition().toPoint();
        int const zone = DonneZoneCadre(position);
        if (Qt::Edges const bords = BordsDeZoneCadre(zone)) {
            // The window follows the mouse itself only if the system declined. The press is
            // consumed either way, so a widget lying under the edge never sees it.
            if (!PoigneeFenetre::DemarreRedimensionnementSysteme(this, bords))
                CommenceGlissement(bords, globale);
            return true;
        }
        // A press on the strip falls through to it; taking it here would prevent the strip from
        // starting its move.
        if (zone == ZonesCadreFenetre::kTitre && !EstDansBarreTitre(position)) {
            if (!PoigneeFenetre::DemarreDeplacementSysteme(this))
                CommenceGlissement(Qt::Edges(), globale);
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonRelease:
        // The release goes on to the widgets, so that the one that took the
        // press (the strip, for its own moves) lets the mouse go.
        monGlissement.reset();
        return false;
    case QEvent::MouseButtonDblClick: {
        auto *souris = static_cast<QMouseEvent *>(evenement);
        QPoint const position = souris->position().toPoint();
        if (souris->button() != Qt::LeftButton || DonneZoneCadre(position) != ZonesCadreFenetre::kTitre ||
            EstDansBarreTitre(position))
            return false;
        // A manual move begun by the first press must end before the state changes, or the next
        // mouse move would put the old geometry back.
        monGlissement.reset();
        if (isMaximized())
            showNormal();
        else
            showMaximized();
        RafraichisBarreTitre();
        return true;
    }
    case QEvent::Leave:
        // The point (-1, -1) lies outside the window, so no child is looked up and the window's
        // own cursor returns.
        MetsCurseurCadre(ZonesCadreFenetre::kClient, QPoint(-1, -1));
        return false;
    default:
        return false;
    }
}

// Records the starting point and geometry; empty edges mean a move. A maximised or full-screen
// window has no free geometry to drag, so nothing starts.
void FenModuleQt::CommenceGlissement(Qt::Edges bords, QPoint departGlobal)
{
    if (!cadreInitialise || monModeCadre == kCadreSysteme || isMaximized() || isFullScreen())
        return;
    monGlissement = Glissement{bords, departGlobal, geometry()};
}

// Each step is computed from the geometry at the press, not from the previous step, so rounding
// and clamping never accumulate, and coming back to the starting point restores the starting
// geometry.
void FenModuleQt::PoursuisGlissement(QPoint positionGlobale)
{
    if (!monGlissement)
        return;
    QPoint const delta = positionGlobale - monGlissement->depart;
    QRect r = monGlissement->geometrie;
    Qt::Edges const bords = monGlissement->bords;
    if (!bords) {
        r.moveTopLeft(r.topLeft() + delta);
        move(r.topLeft());
        return;
    }
    // At least one pixel each way, so a window without a minimum size cannot be dragged to
    // nothing.
    QSize const minimum = minimumSize().expandedTo(QSize(1, 1));
    QSize const maximum = maximumSize();
    // std::clamp needs its lower bound not to exceed the upper one; if the limits contradict each
    // other, the minimum wins.
    auto borne = [](int valeur, int bas, int haut) { return std::clamp(valeur, bas, std::max(bas, haut)); };
    if (bords & Qt::LeftEdge) {
        int const largeur = borne(r.width() - delta.x(), minimum.width(), maximum.width());
        // The right edge stays in place even when the width is clamped. From left 100 and width
        // 400 the right is 499; dragging by 30 gives a width of 370 and a left of 499 + 1 - 370 =
        // 130. With a minimum width of 380 the left stops at 120.
        r.setLeft(r.right() + 1 - largeur);
    } else if (bords & Qt::RightEdge) {
        r.setWidth(borne(r.width() + delta.x(), minimum.width(), maximum.width()));
    }
    if (bords & Qt::TopEdge) {
        int const hauteur = borne(r.height() - delta.y(), minimum.height(), maximum.height());
        // Same rule as for the left edge: the bottom stays fixed and the top gives way.
        r.setTop(r.bottom() + 1 - hauteur);
    } else if (bords & Qt::BottomEdge) {
        r.setHeight(borne(r.height() + delta.y(), minimum.height(), maximum.height()));
    }
    setGeometry(r);
}

// The shape is set on the native window, past the widgets, so it has to be undone by hand.
// curseurCadre remembers that a frame shape is showing; without it each move over the contents
// would overwrite the cursor.
void FenModuleQt::MetsCurseurCadre(int zone, QPoint positionFenetre)
{
    if (!maFenetreSuivie)
        return;
    if (std::optional<Qt::CursorShape> const forme = CurseurDeZoneCadre(zone)) {
        maFenetreSuivie->setCursor(QCursor(*forme));
        curseurCadre = true;
    } else if (curseurCadre) {
        // The widget under the mouse shows its own shape again.
        QWidget *dessous = rect().contains(positionFenetre) ? childAt(positionFenetre) : nullptr;
        maFenetreSuivie->setCursor(dessous ? dessous->cursor() : cursor());
        curseurCadre = false;
    }
}

void FenModuleQt::RafraichisBarreTitre()
{
    if (maBarreTitre)
        maBarreTitre->MetsAJourBoutonMaximiser();
}

// While the pointer is still over the button, the hover and the timer are left as they are.
// Otherwise both end; without a strip only the timer is stopped.
void FenModuleQt::PriseDesactiveSurvolBoutonMax()
{
    BoutonControleBarreTitre *bouton = maBarreTitre ? maBarreTitre->DonneBoutonMaximiser() : nullptr;
    if (bouton && bouton->rect().contains(bouton->mapFromGlobal(QCursor::pos())))
        return;
    maMinuterieSurvol.stop();
    if (bouton)
        bouton->MetsSurvol(false, false);
}

// The strip follows state and activation changes only when the window draws its own frame; the
// base class gets the event in both modes.
void FenModuleQt::changeEvent(QEvent *evenement)
{
    if (monModeCadre != kCadreSysteme) {
        if (evenement->type() == QEvent::WindowStateChange) {
            RafraichisBarreTitre();
            if (isMaximized())
                setContentsMargins(0, 0, 0, 0);
        } else if (evenement->type() == QEvent::ActivationChange) {
            RafraichisBarreTitre();
        }
    }
    QMainWindow::changeEvent(evenement);
}

void FenModuleQt::focusOutEvent(QFocusEvent *evenement)
{
    RafraichisBarreTitre();
    QMainWindow::focusOutEvent(evenement);
}

// Unlike changeEvent, this applies in both frame modes.
void FenModuleQt::leaveEvent(QEvent *evenement)
{
    if (maBarreTitre && maBarreTitre->DonneBoutonFermer()->EstSurvolay())
        maBarreTitre->DonneBoutonFermer()->MetsSurvol(false, false);
    QMainWindow::leaveEvent(evenement);
}
