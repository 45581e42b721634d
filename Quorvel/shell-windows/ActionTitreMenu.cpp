#include "Quorvel/shell-windows/ActionTitreMenu.h"

#include <QAction>
#include <QFont>

QAction *CreeActionTitreMenu(QString const &titre, QObject *parent)
{
    auto *action = new QAction(titre, parent);
    // Disabled: the style draws it grey and the menu skips it when browsed
    // with the keys.
    action->setEnabled(false);
    QFont police = action->font();
    police.setBold(true);
    action->setFont(police);
    action->setProperty("titreMenu", true);
    return action;
}
