#include "libguikit/desktop/HoteFenetreNative.h"

#include <QChildEvent>
#include <QGuiApplication>
#include <QWindow>

namespace {

// Foreign windows exist on X11 only; elsewhere Qt would only warn.
bool PlateformeAFenetresEtrangeres() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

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
    // A fresh foreign window reads the geometry as it is now (the one held was
    // read when the host was made); a window that has gone reads as nothing.
    std::unique_ptr<QWindow> const lue(QWindow::fromWinId(idNatif));
    if (!lue)
        return {};
    QRect const r = lue->geometry();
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
