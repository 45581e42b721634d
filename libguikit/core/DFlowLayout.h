#pragma once

// A layout that places its items from left to right at their preferred sizes and
// starts a new row when the next item would pass the right edge (the first item
// of a row never wraps). For grids of thumbnails in a scroll area (grid mode, all
// items of the first one's size) it also tells how many columns fit and how many
// rows are visible, measured on the scroll area's viewport when one is given,
// otherwise on the parent widget.
//
// Items of any visibility take part (a hidden widget's item measures 0 × 0). A
// grid that no column fits (no reference width, no items, a first item with no
// width) reports one column and no rows. An item added or taken while the items
// are being placed ends that placing pass; the next pass places the new list.
// The layout owns its items. GUI thread only.

#include <QLayout>
#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QStyle>

#include "libguikit/ExportGuikit.h"

class QScrollArea;

namespace flux_detail {

// One item as the placing pass sees it: its preferred size and the spacings that
// follow it across and below.
struct ElementFlux {
    QSize taille;
    int espaceH = 0;
    int espaceV = 0;
};

// The placing pass over n items: element(i) gives item i as an ElementFlux,
// place(i, rect) receives its rectangle and answers whether to go on (false ends
// the pass). Returns the height used, margins included.
template <class Element, class Place>
int DisposeFlux(QRect const &rect, QMargins const &marges, qsizetype n, Element &&element, Place &&place)
{
    QRect const utile = rect.marginsRemoved(marges);
    int x = utile.x();
    int y = utile.y();
    int hauteurRangee = 0;
    for (qsizetype i = 0; i < n; ++i) {
        ElementFlux const e = element(i);
        int const w = e.taille.width();
        int const h = e.taille.height();
        // The first item of a row never wraps, however wide it is.
        if (x + w > utile.right() && hauteurRangee > 0) {
            x = utile.x();
            y = y + hauteurRangee + e.espaceV;
            hauteurRangee = 0;
        }
        if (!place(i, QRect(x, y, w, h)))
            break;
        x = x + w + e.espaceH;
        hauteurRangee = hauteurRangee > h ? hauteurRangee : h;
    }
    return y + hauteurRangee - rect.y() + marges.bottom();
}

// The same over a list; fills places (one rectangle per item) when it is given.
LIBGUIKIT_TEST_EXPORT int Dispose(QRect const &rect, QMargins const &marges, QList<ElementFlux> const &elements,
                                  QList<QRect> *places);

struct Grille {
    int colonnes = 1;
    int rangees = 0;
    QSize taille{-1, -1}; // invalid when no column fits
};

// The columns that fit in the width, the rows that hold the items and the size
// they take, for items of the first one's size.
LIBGUIKIT_TEST_EXPORT Grille CalculeGrille(int largeur, QSize premier, int espaceH, int espaceV, int nbItems);
// The rows visible in the height: height / (item height + 2 × horizontal
// spacing), 0 when that divisor is not positive.
LIBGUIKIT_TEST_EXPORT int RangeesVisibles(int hauteur, int hauteurPremier, int espaceH);

} // namespace flux_detail

class LIBGUIKIT_EXPORT DFlowLayout : public QLayout {
public:
    // A negative margin keeps Qt's default margins; negative spacings come from
    // the style.
    DFlowLayout(QWidget *parent, bool modeGrille, int marge = -1, int espaceH = -1, int espaceV = -1);
    explicit DFlowLayout(int marge = -1, int espaceH = -1, int espaceV = -1);
    ~DFlowLayout() override;

    // A null widget or item is ignored.
    void addWidget(QWidget *widget);
    void addItem(QLayoutItem *item) override;
    int count() const override { return static_cast<int>(items.size()); }
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largeur) const override;
    void setGeometry(QRect const &rect) override;
    QSize minimumSize() const override;
    QSize sizeHint() const override { return minimumSize(); }

    int horizontalSpacing() const;
    int verticalSpacing() const;
    // Stored by the last minimumSize in grid mode.
    int DonneNbColonnes() const { return nbColonnes; }
    int DonneNbRangeesVisibles() const;
    void MetsScrollParent(QScrollArea *scroll) { scrollParent = scroll; }
    bool EstModeGrille() const { return modeGrille; }

private:
    int doLayout(QRect const &rect, bool mesure) const;
    flux_detail::ElementFlux DonneElement(QLayoutItem *item, int horizontal, int vertical) const;
    int smartSpacing(QStyle::PixelMetric metrique) const;
    QRect DonneRectReference() const;

    mutable int nbColonnes = 0;
    mutable int nbRangees = 0;
    QList<QLayoutItem *> items;
    int espaceH = -1;
    int espaceV = -1;
    bool modeGrille = false;
    QScrollArea *scrollParent = nullptr;
    // Changes with every item added or taken, so that a placing pass notices a
    // list changed under it.
    quint64 generation = 0;
};
