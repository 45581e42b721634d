#pragma once

// A frameless pop-up that opens next to an anchor rectangle (a word, a button)
// and keeps itself inside the nearest screen's available area and off that
// rectangle, 10 pixels away, wherever it is moved. The program's "more" menus
// derive from it.

#include <QFrame>
#include <QPoint>
#include <QSize>

#include "libguikit/ExportGuikit.h"

class LIBGUIKIT_EXPORT DPopUpMenu : public QFrame {
    Q_OBJECT
public:
    explicit DPopUpMenu(QWidget *parent);
    // Remembers the anchor (global coordinates) and shows the pop-up.
    void AfficheToi(QPoint const &position, QSize const &taille);

signals:
    // The pop-up is closing (Escape, a click outside, close).
    void SignalPopupEnFermeture();

protected:
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    QPoint positionAncre;
    QSize tailleAncre;
};
