#pragma once

// A stand-in for a native window of another toolkit, so that the program's
// dialogs can be given that window as their parent: a widget that is never
// shown, holding the foreign window through QWindow::fromWinId. Windows whose
// parent widget is the host get the foreign window as their transient parent
// when they are shown (the window manager keeps them above it), and
// RoutinesFenetre::CentrageWidgetDansParentOuEcran centres them over it.
//
// Only the X11 platform gives foreign windows: on Wayland and offscreen the host
// holds no native window and the screen's rules apply.

#include <memory>

#include <QRect>
#include <QWidget>

#include "libguikit/ExportGuikit.h"

class QWindow;

class LIBGUIKIT_EXPORT DHoteFenetreNative : public QWidget {
    Q_OBJECT
public:
    explicit DHoteFenetreNative(WId fenetreNative, QWidget *parent = nullptr);
    ~DHoteFenetreNative() override;

    WId IdFenetreNative() const { return idNatif; }
    // The foreign window, null when the platform has none to give.
    QWindow *FenetreNative() const { return fenetreNative.get(); }
    // The native window still exists (its geometry can be read).
    bool FenetreNativeExiste() const;
    // Its rectangle in the window system's own pixels (device pixels), read
    // now; invalid when it does not exist or cannot be read.
    QRect RectangleFenetreNative() const;
    // Makes the foreign window the transient parent of the widget's window.
    void AppliqueParentTransitoire(QWidget *fenetre) const;

protected:
    void childEvent(QChildEvent *event) override;
    bool eventFilter(QObject *objet, QEvent *event) override;

private:
    WId idNatif;
    std::unique_ptr<QWindow> fenetreNative;
};
