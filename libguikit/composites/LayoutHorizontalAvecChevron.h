#pragma once

// A one-row layout that places its items from left to right at their size hints
// and, when the row is too narrow, hides the items that do not fit and shows a
// chevron widget (a button opening a menu of the hidden items) where the first
// hidden item would have gone. It remembers which items the last pass showed, and
// runs the same pass as a dry run to count the items a given size would hide.
// Spacer items get the width that pushes the items after them to the right edge.

#include <QList>
#include <QLayout>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <utility>

#include "libguikit/ExportGuikit.h"

class LIBGUIKIT_EXPORT LayoutHorizontalAvecChevron : public QLayout {
    Q_OBJECT

public:
    // Measures one item for a pass.
    using FonctionTaille = QSize (*)(QLayoutItem *);
    // (shown by the last real pass, item); the layout owns the items.
    using ListeItems = QList<std::pair<bool, QLayoutItem *>>;

    LayoutHorizontalAvecChevron(QWidget *parent, QWidget *chevron, int marge);
    ~LayoutHorizontalAvecChevron() override;

    static QSize TailleParDefaut(QLayoutItem *item);

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;

    // The item ends up at the index; the stretch is not used.
    void insertItem(int index, QLayoutItem *item, int stretch = 0);
    void insertWidget(int index, QWidget *widget, int stretch = 0);

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int largeur) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(QRect const &rect) override;

    // False for an index at or past the count.
    bool ItemEstVisible(int index) const;
    ListeItems PreteListe() const;
    QLayoutItem *PreteItemChevron() const { return itemChevron; }

    // Dry runs: the number of items that a pass in (0, 0, size) would hide. The
    // layout's own items and flags are left as they are.
    int TestDonneNombreItemMasque(QSize const &taille, FonctionTaille fonction) const;
    int TestDonneNombreItemMasque(QSize const &taille, FonctionTaille fonction, ListeItems liste) const;

private:
    int Passe(QRect const &rect, ListeItems &liste, FonctionTaille fonction, bool essai) const;
    int EspacementApres(QLayoutItem *item, int espacement) const;
    static void PlaceMasque(QLayoutItem *item);
    static void PlaceMontre(QLayoutItem *item, QRect const &geometrie);
    bool ChevronVivant() const;

    ListeItems items;
    QPointer<QWidget> widgetChevron;
    QLayoutItem *itemChevron = nullptr;
    bool enPassage = false;
};
