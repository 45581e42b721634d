#pragma once

// The painter of the proposals under a search field: the drop-down of the
// search as you type (the dictionaries window's headword field). Each row's
// Qt::UserRole holds a search-menu item (std::shared_ptr<ItemMenuRecherche>),
// which paints itself and gives its size; the delegate adds the standard
// selection background to the rows that can be chosen, the shortcut of a
// language switch (its text in Qt::UserRole + 1, portable notation, drawn in the
// platform's), and writes back into the model, while painting, the row's tooltip
// (always, so that no stale one stays) and, while a screen reader listens, its
// spoken text. A row without item paints nothing and has no size.
//
// GUI thread only.

#include <QPointer>
#include <QString>
#include <QStyledItemDelegate>

class ItemMenuRecherche;
class QAbstractItemView;

// The roles of a row of the search-as-you-type drop-down.
enum eRoleCompleteurAvancee : int {
    kRoleItemCompleteur = Qt::UserRole,          // std::shared_ptr<ItemMenuRecherche>
    kRoleRaccourciCompleteur = Qt::UserRole + 1, // a language switch's shortcut, "Ctrl+Shift+L"
};

class CompleteurAvanceeItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr QRgb kCouleurRaccourci = 0xFF187EBC; // RGB 24, 126, 188
    static constexpr int kMargeRaccourci = 12;
    static constexpr int kDecalageFond = 2;

    // vue: the drop-down's list, also the delegate's parent.
    explicit CompleteurAvanceeItemDelegate(QAbstractItemView *vue);
    ~CompleteurAvanceeItemDelegate() override;

    void paint(QPainter *painter, QStyleOptionViewItem const &option, QModelIndex const &index) const override;
    QSize sizeHint(QStyleOptionViewItem const &option, QModelIndex const &index) const override;

    QAbstractItemView *DonneVue() const { return vue; }

    // What a screen reader says of the item; the shortcut in portable notation
    // (empty: none). Without HTML; empty for the kinds that say nothing.
    static QString DonneTexteParle(ItemMenuRecherche const *item, QString const &raccourci);

private:
    QPointer<QAbstractItemView> vue;
};
