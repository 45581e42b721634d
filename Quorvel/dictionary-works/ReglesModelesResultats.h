#pragma once

// What the result lists of the works (lexical field, combinations, rhymes and
// the plain work list) share: the row kind every model keeps in one role, the
// engine object a row stands for, and what a drag out of any of them carries.
// Dragging a row only ever copies a word into the receiver, as plain text (and
// the same text as HTML for receivers that prefer it).

#include <QModelIndex>
#include <QMimeData>
#include <QStringList>
#include <QVariant>

namespace resultats_ouvrages {

// The role that holds the row kind in every result model.
inline constexpr int kRoleTypeItem = Qt::UserRole + 1; // 257

// The row kind of an index: 0 without a model or a value.
int DonneTypeItem(QModelIndex const &index);

// The engine object a row keeps (stored as a registered pointer type), null
// when the variant holds none or another type.
template <class T> T *DonnePointeurMot(QVariant const &valeur)
{
    return valeur.canConvert<T *>() ? valeur.value<T *>() : nullptr;
}

QStringList TypesMime();
Qt::DropActions ActionsGlisser();

// The drag data of a text: plain text and HTML (escaped, so that a word with
// "<" or "&" arrives unchanged); null for an empty text, so that no drag
// starts.
QMimeData *CreeDonneesGlisser(QString const &texte);

// The first non-empty display text among the dragged cells, in their order.
QString PremierTexteNonVide(QModelIndexList const &indexes);

} // namespace resultats_ouvrages
