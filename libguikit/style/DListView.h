#pragma once

// The toolkit's list view: a QListView that the application style offers to draw
// some primitives itself (today the drop indicator of a view marked "DStyleProxy").

#include <QListView>
#include <QStyle>
#include <QStyleOptionViewItem>

#include "libguikit/ExportGuikit.h"

class LIBGUIKIT_EXPORT DListView : public QListView {
    Q_OBJECT

public:
    explicit DListView(QWidget *parent = nullptr);
    ~DListView() override;

    // True when the view has drawn the primitive itself; the style then draws
    // nothing. This one draws nothing and returns false.
    virtual bool GereDrawPrimitive(QStyle::PrimitiveElement element, QStyleOption const *option, QPainter *painter,
                                   QWidget const *widget) const;

protected:
    // A list's item is alone in its row: the style then draws the rounded
    // highlight and, when selected, the accent bar, as in a one-column tree.
    void initViewItemOption(QStyleOptionViewItem *option) const override;
};
