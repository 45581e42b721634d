#pragma once

// The proxy through which the rhymes window shows its list. The window
// decides which rows pass (its filter and each group's limit) and writes the
// outcome into two roles of the row's first cell; the proxy only reads them:
// a row passes when it is retained by the filter and shown within its group.

#include "libcorekit/strings/DSortFilterProxyModel.h"

class DFiltreProxyRime : public DSortFilterProxyModel {
    Q_OBJECT

public:
    static constexpr int kRoleRetenu = Qt::UserRole + 11; // 267
    static constexpr int kRoleMontre = Qt::UserRole + 12; // 268

    using DSortFilterProxyModel::DSortFilterProxyModel;

protected:
    // Never set roles read as false.
    bool filterAcceptsRow(int rangeeSource, QModelIndex const &parentSource) const override;
};
