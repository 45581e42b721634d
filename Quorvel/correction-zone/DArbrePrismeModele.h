#pragma once

// The item models of a correction zone's prisms: the tree of every prism and
// the two lists of panes (correction and rephrasing). Each item holds its
// prism's node under role 257 and, for a pane, its icon under role 258; drags
// carry the nodes by their prisms' identifiers (DArbrePrismeMimeData).
//
// GUI thread only.

#include <QList>
#include <QStandardItemModel>
#include <QStringList>

class ContextePerso;
class EntreePrisme;
class Filtre;
class QMimeData;

class DArbrePrismeModele : public QStandardItemModel {
    Q_OBJECT

public:
    static constexpr int kRoleEntree = Qt::UserRole + 1;
    static constexpr int kRoleIcones = Qt::UserRole + 2;

    explicit DArbrePrismeModele(QObject *parent = nullptr);
    ~DArbrePrismeModele() override;

    QStringList mimeTypes() const override { return typesMime; }
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    QMimeData *mimeData(QModelIndexList const &indexes) const override;

    // Adds a drag format unless the list holds it already (case ignored):
    // building the models again never doubles it.
    void AjouteTypeMime(QString const &format);

    // A pane item for the node: the node (257), the prism's explanation as a
    // rich tooltip (localised in the personal context; none without one), its
    // icon list (258) when it has one; not editable, draggable, selectable,
    // enabled.
    static QStandardItem *CreeItemVolet(EntreePrisme *entree, ContextePerso const *contexte);
    // The icon list of a pane: an icon resource path and an empty string; an
    // empty list for a prism that gets none.
    static QStringList IconesVolet(Filtre const *prisme);
    // The node an index of any of these models holds, or null.
    static EntreePrisme *EntreeDe(QModelIndex const &index);

    // Depth first, in tree order: the item whose node is the given one, or
    // the first whose node has the prism; null when absent.
    QStandardItem *TrouveItemPour(EntreePrisme const *entree) const;
    QStandardItem *TrouveItemPourPrisme(Filtre const *prisme) const;
    // Every item of the model, in tree order.
    QList<QStandardItem *> TousLesItems() const;

private:
    QStringList typesMime;
};
