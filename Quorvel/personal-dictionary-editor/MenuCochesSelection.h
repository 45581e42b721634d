#pragma once

// The context menu the sharing dialogs' lists share: "Cocher la sélection"
// while a selected row is unticked, "Décocher la sélection" while one is
// ticked, in that order, and nothing when no row is selected.

#include <functional>

#include <QPoint>
#include <QStringList>

class QAbstractItemView;
class QModelIndex;

namespace menu_coches_selection {

// The entries for the view's selected rows, estCochee telling each row's tick.
QStringList DonneEntrees(QAbstractItemView const &vue, std::function<bool(QModelIndex const &)> const &estCochee);

// The menu at the point of the view's viewport, over a row; the chosen
// entry calls coche with true for "Cocher", false for "Décocher". The menu
// deletes itself once closed.
void Affiche(QAbstractItemView &vue, QPoint const &position,
             std::function<bool(QModelIndex const &)> const &estCochee, std::function<void(bool)> coche);

} // namespace menu_coches_selection
