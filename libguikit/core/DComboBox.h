#pragma once

// The toolkit's combo box, used everywhere instead of a bare QComboBox: its list
// draws items through DComboBoxDeleguay, which draws separator rows (the items
// QComboBox::insertSeparator marks "separator" under Qt::AccessibleDescriptionRole),
// gives every row at least its font's line height plus 4 pixels, and can hide the
// list's first item (it takes no room in the list and cannot be clicked there, but
// stays selectable by program). The combo installs itself as event filter of its
// list view without handling those events, so that subclasses that filter also
// see the list's events.
//
// The list view is made on first use, not with the combo (a closed combo needs
// none, and it costs the combo most of its widgets): DComboBox::view and the
// pop-up make it with the toolkit's delegate, its pop-up in the combo's font. A
// view that Qt made first, through QComboBox, gets the delegate when the pop-up
// opens, unless someone set another delegate meanwhile.
//
// DComboSansDeco is a plain QComboBox painted without frame or bevel: its current
// text, a small down arrow and the current item's icon.
//
// GUI thread only. The combo owns its delegate (Qt parent).

#include <QComboBox>
#include <QStyledItemDelegate>

#include "libguikit/ExportGuikit.h"

class LIBGUIKIT_EXPORT DComboBoxDeleguay : public QStyledItemDelegate {
    Q_OBJECT

public:
    // The combo's style draws the separators; the combo is also the Qt parent.
    explicit DComboBoxDeleguay(QWidget *combo);

    void paint(QPainter *painter, QStyleOptionViewItem const &option, QModelIndex const &index) const override;
    QSize sizeHint(QStyleOptionViewItem const &option, QModelIndex const &index) const override;

    void MetsCachePremier(bool cache) { cachePremier = cache; }
    bool DonneCachePremier() const { return cachePremier; }

    // Whether the row is a separator: its accessible description is exactly
    // "separator" (case-sensitive).
    static bool EstSeparateur(QModelIndex const &index);

protected:
    // Draws the separator line across the view's viewport.
    void DessineSeparateur(QPainter *painter, QStyleOptionViewItem const &option) const;

private:
    QWidget *combo;
    bool cachePremier = false;
};

class LIBGUIKIT_EXPORT DComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit DComboBox(QWidget *parent = nullptr);

    // The list view, made now if need be, with the toolkit's delegate (hides
    // QComboBox::view).
    QAbstractItemView *view() const;
    void showPopup() override;

    // Hides the list's first item for good (there is no way back); nothing when
    // the view's delegate is not the toolkit's.
    void CachePremierElement();
    bool PremierElementCachay() const;

protected:
    // The toolkit's delegate of the list view, null if someone replaced it.
    DComboBoxDeleguay *DonneDeleguay() const;
    // The delegate the list view gets when it is prepared; the combo is its
    // parent.
    virtual DComboBoxDeleguay *CreeDeleguay();

private:
    // Once: the delegate (unless another than Qt's own is in place) and the
    // event filter on the view.
    void PrepareVue() const;

    mutable bool vuePrete = false;
};

class LIBGUIKIT_EXPORT DComboSansDeco : public QComboBox {
    Q_OBJECT

public:
    DComboSansDeco();

protected:
    void paintEvent(QPaintEvent *evenement) override;
};
