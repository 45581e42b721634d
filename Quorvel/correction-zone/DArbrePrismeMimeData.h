#pragma once

// The drag data of nodes of a correction zone's prisms tree. It names the
// dragged nodes by their prisms' unique identifiers, never by address: a drop
// looks the nodes up again in the zone's current tree, so that a node rebuilt
// or destroyed during the drag is simply not found. Only an object of this
// class made in this process counts as such data (a drop checks its class):
// bytes of the same format coming from another program carry nothing.
//
// GUI thread only.

#include <QMimeData>
#include <QModelIndexList>
#include <QStringList>

class EntreePrisme;

class DArbrePrismeMimeData : public QMimeData {
    Q_OBJECT

public:
    // The format of the prisms tree's own drags, and the one every tree offers.
    static QString const &FormatPrismes();
    static QStringList const &FormatsCommuns();
    // The role under which a tree item holds its node.
    static constexpr int kRoleEntree = Qt::UserRole + 1;

    DArbrePrismeMimeData();
    ~DArbrePrismeMimeData() override;

    // The own formats followed by the common ones; comparisons ignore case.
    QStringList formats() const override;
    bool hasFormat(QString const &format) const override;
    // Adds a format of its own, unless it is there already.
    void AjouteFormat(QString const &format);

    // The nodes' identifiers in their order (an empty one for a missing node).
    void MetsElements(QList<EntreePrisme const *> const &elements);
    QStringList const &DonneIdentifiants() const { return identifiants; }
    // The first identifier, empty without one.
    QString DonnePremierIdentifiant() const;

    // What the prisms tree model's mimeData gives: the model's drag formats
    // once each, and the nodes of the indexes' role-257 data in their order.
    static DArbrePrismeMimeData *Cree(QModelIndexList const &indexes, QStringList const &formatsGlisser);

private:
    QStringList formatsPropres;
    QStringList identifiants;
};
