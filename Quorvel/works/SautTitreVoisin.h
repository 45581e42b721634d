// Alt with an arrow in a works tree: from the heading that holds the current
// row to the previous or next heading of the same kind, in the order the tree
// shows them, its first row made current.

#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QModelIndex>
#include <QTreeView>

// `estTitre` names the headings jumped between; `estConteneur` the rows above
// them whose children are searched too. Nothing moves at either end, nor
// towards a heading without rows.
inline void SauteAuTitreVoisin(QTreeView *vue, QAbstractItemModel *modele, bool versLeBas,
                               std::function<bool(QModelIndex const &)> const &estTitre,
                               std::function<bool(QModelIndex const &)> const &estConteneur)
{
    QModelIndex titre = vue->currentIndex().siblingAtColumn(0);
    while (titre.isValid() && !estTitre(titre))
        titre = titre.parent();
    if (!titre.isValid())
        return;
    std::vector<QModelIndex> titres;
    std::function<void(QModelIndex const &)> parcours = [&](QModelIndex const &parent) {
        for (int r = 0; r < modele->rowCount(parent); ++r) {
            QModelIndex const i = modele->index(r, 0, parent);
            if (estTitre(i))
                titres.push_back(i);
            else if (estConteneur(i))
                parcours(i);
        }
    };
    parcours(QModelIndex());
    auto const ici = std::find(titres.begin(), titres.end(), titre);
    if (ici == titres.end())
        return;
    std::size_t position = static_cast<std::size_t>(ici - titres.begin());
    if (!versLeBas && position == 0)
        return;
    if (versLeBas && position + 1 < titres.size())
        ++position;
    else if (!versLeBas)
        --position;
    QModelIndex const cible = titres[position];
    if (modele->rowCount(cible) == 0)
        return;
    if (cible.parent().isValid())
        vue->expand(cible.parent());
    vue->expand(cible);
    QModelIndex const premier = modele->index(0, 0, cible);
    vue->selectionModel()->setCurrentIndex(premier, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    vue->scrollTo(premier, QAbstractItemView::PositionAtCenter);
}
