#pragma once

// The sort-and-filter proxy of the lexical-field tree. It reads no filter
// itself: the window evaluates its filter on every row, writes whether the row
// is retained and whether it is shown within its group into two roles of the
// row's first cell, then invalidates the proxy once. A row passes when both
// roles are true; a role never written counts as false.

#include "libcorekit/strings/DSortFilterProxyModel.h"

class DFiltreProxyChamp : public DSortFilterProxyModel {
    Q_OBJECT

public:
    static constexpr int kRoleRetenu = Qt::UserRole + 7;  // 263
    static constexpr int kRoleMontre = Qt::UserRole + 13; // 269

    using DSortFilterProxyModel::DSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int ligneSource, QModelIndex const &parentSource) const override;
};
