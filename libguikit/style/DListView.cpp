/*
 * Answers false for every primitive, so the style draws it, and presents each item as alone in its
 * row, whatever its neighbours.
 */
#include "libguikit/style/DListView.h"

DListView::DListView(QWidget *parent) : QListView(parent) {}

DListView::~DListView() = default;

bool DListView::GereDrawPrimitive(QStyle::PrimitiveElement, QStyleOption const *, QPainter *, QWidget const *) const
{
    return false;
}

void DListView::initViewItemOption(QStyleOptionViewItem *option) const
{
    QListView::initViewItemOption(option);
    option->viewItemPosition = QStyleOptionViewItem::OnlyOne;
}
