/*
 * Gives the foldable widgets their defaults: a fresh menu or action at each call, both size limits
 * taken from sizeHint(), and a submenu rather than an action.
 */
#include "libguikit/composites/IWidgetChevronnable.h"

#include <QAction>
#include <QMenu>

IWidgetChevronnable::IWidgetChevronnable(QWidget *parent) : QFrame(parent) {}

IWidgetChevronnable::~IWidgetChevronnable() = default;

QMenu *IWidgetChevronnable::DonneQMenu()
{
    return new QMenu();
}

QAction *IWidgetChevronnable::DonneQAction()
{
    return new QAction(nullptr);
}

QSize IWidgetChevronnable::DonneTailleMin() const
{
    return sizeHint();
}

QSize IWidgetChevronnable::DonneTailleMax() const
{
    return sizeHint();
}

bool IWidgetChevronnable::EstUneAction() const
{
    return false;
}
