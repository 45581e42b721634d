/*
 * Builds and opens a check/uncheck menu for the selected rows of any item view. The caller
 * supplies both the test of a row's tick and the action to run, so nothing here touches the model.
 */
#include "Quorvel/personal-dictionary-editor/MenuCochesSelection.h"

#include <QAbstractItemView>
#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>

#include "Quorvel/cloud-sync/LocalisationApplication.h"

namespace menu_coches_selection {

namespace {

constexpr char const kCocher[] = "Cocher la sélection";
constexpr char const kDecocher[] = "Décocher la sélection";

} // namespace

QStringList DonneEntrees(QAbstractItemView const &vue, std::function<bool(QModelIndex const &)> const &estCochee)
{
    // Both flags can end up true: one ticked and one unticked row give both entries. No selection
    // leaves both false and the list empty.
    bool uneCochee = false, uneDecochee = false;
    if (QItemSelectionModel const *selection = vue.selectionModel())
        for (QModelIndex const &i : selection->selectedRows(0)) {
            bool const c = estCochee(i);
            uneCochee = uneCochee || c;
            uneDecochee = uneDecochee || !c;
        }
    QStringList entrees;
    if (uneDecochee)
        entrees << QString(TraduisPourApplication(kCocher));
    if (uneCochee)
        entrees << QString(TraduisPourApplication(kDecocher));
    return entrees;
}

void Affiche(QAbstractItemView &vue, QPoint const &position,
             std::function<bool(QModelIndex const &)> const &estCochee, std::function<void(bool)> coche)
{
    if (!vue.indexAt(position).isValid())
        return;
    QStringList const entrees = DonneEntrees(vue, estCochee);
    if (entrees.isEmpty())
        return;
    auto *menu = new QMenu(&vue);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QString const cocher = QString(TraduisPourApplication(kCocher));
    for (QString const &texte : entrees) {
        bool const valeur = texte == cocher;
        // coche is copied into the connection because popup() returns at once and the choice comes
        // after Affiche has ended. The translated text tells which entry was chosen.
        QObject::connect(menu->addAction(texte), &QAction::triggered, menu, [coche, valeur] { coche(valeur); });
    }
    menu->popup(vue.viewport()->mapToGlobal(position));
}

} // namespace menu_coches_selection
