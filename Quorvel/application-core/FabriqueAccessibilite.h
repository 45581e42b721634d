#pragma once

#include <QString>

class QAccessibleInterface;
class QObject;
class QWidget;

// The accessibility factory of the main program (QAccessible::installFactory):
// it gives the program's two custom widgets, the homographs bar
// ("DBarreHomographes") and the corrector's control bar ("BarreDeControle"),
// their own accessible interfaces. Each widget's window registers the maker of
// its interface; until it does, and for every other class, the answer is null
// and Qt's own interfaces apply.
using FabriqueInterfaceAccessible = QAccessibleInterface *(*)(QWidget *widget);

// Null when the object is not a widget, when the class is not one of the two
// or when its maker is not registered; otherwise a new interface on the widget
// (Qt's accessibility cache owns it).
QAccessibleInterface *CreeInterfaceAccessible(QString const &nomClasse, QObject *objet);

// Registers (or, with null, withdraws) the maker of one of the two classes'
// interfaces; false, nothing changed, for any other class name. GUI thread.
bool EnregistreInterfaceAccessible(QString const &nomClasse, FabriqueInterfaceAccessible fabrique);
