/*
 * Turns dragged tree rows into one mime object holding the identifiers of their nodes, and answers
 * format queries from two lists, the object's own formats and a shared one. Cree does the whole
 * job: it adds the formats, reads the node of each index and hands the nodes to MetsElements,
 * which keeps only text. No node pointer is kept after that call, so the object does not depend on
 * the tree's lifetime.
 */
#include "Quorvel/correction-zone/DArbrePrismeMimeData.h"

#include <QAbstractItemModel>

#include "Quorvel/correction-zone/EntreePrisme.h"

QString const &DArbrePrismeMimeData::FormatPrismes()
{
    static QString const format = QStringLiteral("application/x-DArbreItemPrismes");
    return format;
}

QStringList const &DArbrePrismeMimeData::FormatsCommuns()
{
    static QStringList const formats{QStringLiteral("application/x-DArbreItem")};
    return formats;
}

DArbrePrismeMimeData::DArbrePrismeMimeData() = default;

DArbrePrismeMimeData::~DArbrePrismeMimeData() = default;

QStringList DArbrePrismeMimeData::formats() const
{
    return formatsPropres + FormatsCommuns();
}

bool DArbrePrismeMimeData::hasFormat(QString const &format) const
{
    return FormatsCommuns().contains(format, Qt::CaseInsensitive) || formatsPropres.contains(format, Qt::CaseInsensitive);
}

void DArbrePrismeMimeData::AjouteFormat(QString const &format)
{
    // Compares as hasFormat does: after "a/b", adding "A/B" changes nothing and the first spelling
    // is kept.
    if (!formatsPropres.contains(format, Qt::CaseInsensitive))
        formatsPropres.append(format);
}

void DArbrePrismeMimeData::MetsElements(QList<EntreePrisme const *> const &elements)
{
    identifiants.clear();
    // A null node still takes a place, so identifier i belongs to element i: nodes A, null, B give
    // A's identifier, an empty string, B's identifier.
    for (EntreePrisme const *e : elements)
        identifiants.append(e != nullptr ? e->DonneIdentifiant() : QString());
}

QString DArbrePrismeMimeData::DonnePremierIdentifiant() const
{
    return identifiants.isEmpty() ? QString() : identifiants.front();
}

DArbrePrismeMimeData *DArbrePrismeMimeData::Cree(QModelIndexList const &indexes, QStringList const &formatsGlisser)
{
    // The object has no parent; whoever receives the returned pointer owns it.
    auto *donnees = new DArbrePrismeMimeData();
    for (QString const &format : formatsGlisser)
        donnees->AjouteFormat(format);
    QList<EntreePrisme const *> elements;
    for (QModelIndex const &index : indexes) {
        QVariant const valeur = index.isValid() ? index.data(kRoleEntree) : QVariant();
        // Only a node pointer counts; any other value gives no node.
        elements.append(valeur.metaType() == QMetaType::fromType<EntreePrisme *>() ? valeur.value<EntreePrisme *>()
                                                                                  : nullptr);
    }
    donnees->MetsElements(elements);
    return donnees;
}
