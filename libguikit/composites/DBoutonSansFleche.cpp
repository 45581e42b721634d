#include "libguikit/composites/DBoutonSansFleche.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

DBoutonSansFleche::DBoutonSansFleche(QWidget *parent) : QToolButton(parent) {}

DBoutonSansFleche::~DBoutonSansFleche() = default;

void DBoutonSansFleche::paintEvent(QPaintEvent *)
{
    QStylePainter peintre(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // The style draws a menu arrow when one of these is set; the button's menu is
    // kept, only its mark is left out.
    option.features &= ~(QStyleOptionToolButton::HasMenu | QStyleOptionToolButton::MenuButtonPopup);
    peintre.drawComplexControl(QStyle::CC_ToolButton, option);
}
