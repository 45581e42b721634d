#include "libguikit/desktop/HoteFenetreNative.h"

#include <cstdlib>

#include <QChildEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#if QUORVEL_AVEC_XCB
#include <xcb/xcb.h>
#endif

namespace {

// Foreign windows exist on X11 only; elsewhere Qt would only warn.
bool PlateformeAFenetresEtrangeres() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// The window's rectangle on the root window, in the server's pixels; invalid
// when the server does not know it (any more). Qt's foreign windows do not
// report their geometry, so the server is asked.
QRect RectangleX11(WId fenetre)
{
#if QUORVEL_AVEC_XCB
    auto *x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connexion = x11 != nullptr ? x11->connection() : nullptr;
    if (connexion == nullptr)
        return {};
    auto const id = static_cast<xcb_window_t>(fenetre);
    xcb_generic_error_t *erreur = nullptr;
    xcb_get_geometry_reply_t *geometrie =
        xcb_get_geometry_reply(connexion, xcb_get_geometry(connexion, id), &erreur);
    std::free(erreur);
    if (geometrie == nullptr)
        return {};
    erreur = nullptr;
    xcb_translate_coordinates_reply_t *origine = xcb_translate_coordinates_reply(
        connexion, xcb_translate_coordinates(connexion, id, geometrie->root, 0, 0), &erreur);
    std::free(erreur);
    QRect r;
    if (origine != nullptr)
        r = QRect(origine->dst_x, origine->dst_y, geometrie->width, geometrie->height);
    std::free(origine);
    std::free(geometrie);
    return r;
#else
    Q_UNUSED(fenetre);
    return {};
#endif
}

} // namespace

DHoteFenetreNative::DHoteFenetreNative(WId fenetre, QWidget *parent) : QWidget(parent), idNatif(fenetre)
{
    if (fenetre != 0 && PlateformeAFenetresEtrangeres())
        fenetreNative.reset(QWindow::fromWinId(fenetre));
}

DHoteFenetreNative::~DHoteFenetreNative() = default;

QRect DHoteFenetreNative::RectangleFenetreNative() const
{
    if (!fenetreNative)
        return {};
    QRect const r = RectangleX11(idNatif);
    return r.width() > 0 && r.height() > 0 ? r : QRect();
}

bool DHoteFenetreNative::FenetreNativeExiste() const { return RectangleFenetreNative().isValid(); }

void DHoteFenetreNative::AppliqueParentTransitoire(QWidget *fenetre) const
{
    if (fenetre == nullptr || !fenetreNative || !fenetre->isWindow())
        return;
    fenetre->winId();
    if (QWindow *w = fenetre->windowHandle())
        w->setTransientParent(fenetreNative.get());
}

void DHoteFenetreNative::childEvent(QChildEvent *event)
{
    QWidget::childEvent(event);
    if (event->added())
        if (auto *w = qobject_cast<QWidget *>(event->child()))
            w->installEventFilter(this);
}

bool DHoteFenetreNative::eventFilter(QObject *objet, QEvent *event)
{
    // Set at each show: Qt picks a transient parent of its own when it creates
    // the window.
    if (event->type() == QEvent::Show)
        if (auto *w = qobject_cast<QWidget *>(objet); w != nullptr && w->parentWidget() == this)
            AppliqueParentTransitoire(w);
    return QWidget::eventFilter(objet, event);
}
