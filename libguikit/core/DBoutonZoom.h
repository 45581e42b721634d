#pragma once

// A magnifier tool button that pops up the text-size zoom panel (DGlissoirZoom)
// as its menu's only entry. The panel lives as long as the button (it belongs to
// the button's menu) and keeps its position between openings. GUI thread only.

#include <QWidget>

#include "libguikit/ExportGuikit.h"

class DGlissoirZoom;
class QToolButton;

class LIBGUIKIT_EXPORT DBoutonZoom : public QWidget {
    Q_OBJECT

public:
    // tailleIcone: the icon's width and height in pixels; positionInitiale goes
    // to the panel.
    DBoutonZoom(QWidget *parent, int tailleIcone, int positionInitiale);

    // Never null.
    DGlissoirZoom *PretePaletteZoom() const { return glissoir; }
    QToolButton *PreteBouton() const { return bouton; }

private:
    DGlissoirZoom *glissoir = nullptr;
    QToolButton *bouton = nullptr;
};
