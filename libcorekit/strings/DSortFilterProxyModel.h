#pragma once

#include <QSortFilterProxyModel>

// The sort-and-filter proxy of the item views: text columns sort in the order
// of the user's language (accents, case and the collation locale, through
// UniChaine::CompareLocale) instead of by raw code units; any other value sorts
// as the base proxy sorts it. Filters and mapping are the base class's.
class DSortFilterProxyModel : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit DSortFilterProxyModel(QObject *parent = nullptr);
    ~DSortFilterProxyModel() override;

    // Whether the proxy's filter (filterAcceptsRow, overrides included) keeps
    // the row of this source index.
    bool AccepteIndex(QModelIndex const &index) const;

protected:
    bool lessThan(QModelIndex const &gauche, QModelIndex const &droite) const override;
};
