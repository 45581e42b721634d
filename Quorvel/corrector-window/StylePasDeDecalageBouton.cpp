/*
 * Answers zero for both button shift metrics when the option says the button is on; other queries,
 * including those without an option, go to the base style.
 */
#include "Quorvel/corrector-window/StylePasDeDecalageBouton.h"

#include <QApplication>
#include <QStyleOption>

// Built from the style's name, since a style passed by pointer would become the proxy's property.
StylePasDeDecalageBouton::StylePasDeDecalageBouton() : QProxyStyle(QApplication::style()->name())
{
}

StylePasDeDecalageBouton::~StylePasDeDecalageBouton() = default;

int StylePasDeDecalageBouton::pixelMetric(PixelMetric metrique, QStyleOption const *option,
                                          QWidget const *widget) const
{
    bool const decalage =
        metrique == QStyle::PM_ButtonShiftHorizontal || metrique == QStyle::PM_ButtonShiftVertical;
    if (decalage && option != nullptr && (option->state & QStyle::State_On))
        return 0;
    return QProxyStyle::pixelMetric(metrique, option, widget);
}
