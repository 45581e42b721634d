/*
 * Accepts a row from two booleans already stored in its column 0 cell, without computing any
 * filter.
 */
#include "Quorvel/dictionary-works/DFiltreProxyChamp.h"

bool DFiltreProxyChamp::filterAcceptsRow(int ligneSource, QModelIndex const &parentSource) const
{
    QAbstractItemModel const *const source = sourceModel();
    // Without a source model there is no cell to read.
    if (!source)
        return false;
    QModelIndex const index = source->index(ligneSource, 0, parentSource);
    if (!index.isValid() || !index.data(kRoleRetenu).toBool())
        return false;
    return index.data(kRoleMontre).toBool();
}
