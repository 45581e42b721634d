/*
 * Sorts two rows by the user's locale when both sort-role values are strings, hands every other
 * pair to the base class, and answers filter questions through filterAcceptsRow.
 */
#include "libcorekit/strings/DSortFilterProxyModel.h"

#include "libcorekit/strings/UniChaine.h"

DSortFilterProxyModel::DSortFilterProxyModel(QObject *parent) : QSortFilterProxyModel(parent) {}

DSortFilterProxyModel::~DSortFilterProxyModel() = default;

bool DSortFilterProxyModel::AccepteIndex(QModelIndex const &index) const
{
    return filterAcceptsRow(index.row(), index.model() ? index.parent() : QModelIndex());
}

bool DSortFilterProxyModel::lessThan(QModelIndex const &gauche, QModelIndex const &droite) const
{
    QVariant const g = gauche.model() ? gauche.data(sortRole()) : QVariant();
    if (g.typeId() != QMetaType::QString)
        return QSortFilterProxyModel::lessThan(gauche, droite);
    QVariant const d = droite.model() ? droite.data(sortRole()) : QVariant();
    if (d.typeId() != QMetaType::QString)
        return QSortFilterProxyModel::lessThan(gauche, droite);
    // Texts that compare equal give false both ways, the strict ordering a sort needs.
    return UniChaine(g.toString()).CompareLocale(UniChaine(d.toString())) < 0;
}
