/*
 * Reads the row kind and the first non-empty display text out of model indexes, and builds the
 * copy-only drag data made from such a text.
 */
#include "Quorvel/dictionary-works/ReglesModelesResultats.h"

#include <QAbstractItemModel>

namespace resultats_ouvrages {

int DonneTypeItem(QModelIndex const &index)
{
    if (index.model() == nullptr)
        return 0;
    QVariant const valeur = index.data(kRoleTypeItem);
    bool ok = false;
    int const type = valeur.toInt(&ok);
    // A stored 0 and a value that converts to no integer give the same answer.
    return ok ? type : 0;
}

QStringList TypesMime() { return {QStringLiteral("text/plain")}; }

Qt::DropActions ActionsGlisser() { return Qt::CopyAction; }

QMimeData *CreeDonneesGlisser(QString const &texte)
{
    if (texte.isEmpty())
        return nullptr;
    // The caller receives ownership: nothing here keeps or deletes the object.
    auto *donnees = new QMimeData;
    donnees->setText(texte);
    donnees->setHtml(texte.toHtmlEscaped());
    return donnees;
}

QString PremierTexteNonVide(QModelIndexList const &indexes)
{
    for (QModelIndex const &index : indexes) {
        QString const texte = index.data(Qt::DisplayRole).toString();
        if (!texte.isEmpty())
            return texte;
    }
    return {};
}

} // namespace resultats_ouvrages
