#include "Quorvel/dictionary-works/DFiltreProxyCombi.h"

DFiltreProxyCombi::~DFiltreProxyCombi() = default;

bool DFiltreProxyCombi::filterAcceptsRow(int ligneSource, QModelIndex const &parentSource) const
{
    QAbstractItemModel const *const source = sourceModel();
    if (!source)
        return false;
    QModelIndex const index = source->index(ligneSource, 0, parentSource);
    // A role never written reads as an invalid variant: false.
    if (!index.data(kRoleAccepte).toBool())
        return false;
    return index.data(kRoleDansLimite).toBool();
}
