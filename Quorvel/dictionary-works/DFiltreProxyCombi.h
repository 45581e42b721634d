#pragma once

// The proxy between the combinations window's model and its tree. It reads no
// filter itself: the window evaluates its filter on every row and writes the
// outcome into two roles of the row's first column; a row shows when both are
// true (retained by the filter, and within the part of its list shown).
//
// GUI thread only.

#include "libcorekit/strings/DSortFilterProxyModel.h"

class DFiltreProxyCombi : public DSortFilterProxyModel {
    Q_OBJECT
public:
    static constexpr int kRoleAccepte = Qt::UserRole + 14;   // 270
    static constexpr int kRoleDansLimite = Qt::UserRole + 15; // 271

    using DSortFilterProxyModel::DSortFilterProxyModel;
    ~DFiltreProxyCombi() override;

protected:
    bool filterAcceptsRow(int ligneSource, QModelIndex const &parentSource) const override;
};
