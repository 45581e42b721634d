#pragma once

// The grey title line of a menu ("Trier par :", "Filtre:"): an entry that is
// only read, never chosen.

#include <QString>

class QAction;
class QObject;

QAction *CreeActionTitreMenu(QString const &titre, QObject *parent);
