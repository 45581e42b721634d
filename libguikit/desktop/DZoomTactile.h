#pragma once

// Watches a widget's pinch gestures and says by which factor each step of a
// pinch changes the zoom. It is the widget's child, so it stops with it.

#include <QObject>

#include "libguikit/ExportGuikit.h"

class QWidget;

class LIBGUIKIT_EXPORT DZoomTactile : public QObject {
    Q_OBJECT
public:
    // The widget takes touch events and pinch gestures, and this filter.
    explicit DZoomTactile(QWidget *surveille);

    // Pinch gestures are taken (a step of factor 1 says nothing); other events pass.
    bool eventFilter(QObject *objet, QEvent *event) override;

signals:
    void SignalZoomTactile(double facteur);
};
