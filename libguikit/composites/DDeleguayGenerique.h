#pragma once

// An item delegate that shows, as a tooltip, the whole text of an item whose
// text is cut (its tooltip text when it has its own, else its display text).

#include <QStyledItemDelegate>

#include "libguikit/ExportGuikit.h"

class LIBGUIKIT_EXPORT DDeleguayGenerique : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DDeleguayGenerique(QObject *parent = nullptr);
    ~DDeleguayGenerique() override;

    bool helpEvent(QHelpEvent *event, QAbstractItemView *vue, QStyleOptionViewItem const &option,
                   QModelIndex const &index) override;
    // Whether the item's display text is cut in the view, and the text the
    // tooltip would show.
    bool TexteCoupe(QAbstractItemView const *vue, QStyleOptionViewItem const &option, QModelIndex const &index,
                    QString *texteInfobulle) const;
};
