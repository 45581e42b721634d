#pragma once

// A small window without the system's frame: its own title row (a title and a
// close button) above the content the caller adds. The user moves it by
// dragging it anywhere but on its controls, and closes it with the button or
// the Escape key; other keys stop at it.

#include <QFrame>
#include <QPoint>

#include "libguikit/ExportGuikit.h"

class QVBoxLayout;

class LIBGUIKIT_EXPORT DFenSansDeco : public QFrame {
    Q_OBJECT
public:
    // The parent must not be null: the title's font is the parent's, 4 points larger.
    DFenSansDeco(QWidget *parent, QString const &titre);

    // Appends the widget below the title row and the earlier content.
    void AjouteContenu(QWidget *widget);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QFrame *rangeeTitre = nullptr;
    QVBoxLayout *disposition = nullptr;
    QPoint positionAppui;
};
