/*
 * Decides on a row by reading two stored booleans from its first cell.
 */
#include "Quorvel/dictionary-works/DFiltreProxyRime.h"

bool DFiltreProxyRime::filterAcceptsRow(int rangeeSource, QModelIndex const &parentSource) const
{
    QAbstractItemModel const *const source = sourceModel();
    if (!source)
        return false;
    QModelIndex const index = source->index(rangeeSource, 0, parentSource);
    // A row that is not retained is refused whatever its kRoleMontre says.
    if (!index.isValid() || !index.data(kRoleRetenu).toBool())
        return false;
    return index.data(kRoleMontre).toBool();
}
