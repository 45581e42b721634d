/*
 * Each row's painting and size are handed to the item stored in its data, and the row's spoken
 * text and tooltip are refreshed as a by-product of painting. paint lays the standard background,
 * lets the item draw over it, then adds the shortcut of a language switch. sizeHint asks the same
 * item with an option prepared the same way. Both write-backs pass through EcrisSiChange, which
 * breaks the circle of paint, data change and repaint.
 */
#include "Quorvel/library-window/CompleteurAvanceeItemDelegate.h"

#include <memory>

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QFontMetrics>
#include <QKeySequence>
#include <QPainter>

#include "Quorvel/dictionaries/MotResultatDictionnaire.h"
#include "Quorvel/works/AccessibiliteOuvrages.h"
#include "Quorvel/works/ItemMenuRecherche.h"
#include "libguikit/core/AccessibiliteQt.h"

namespace {

// The markup is removed from a copy, so the caller's text keeps its tags.
QString SansHtml(QString const &texte)
{
    UniChaine propre(texte);
    propre.NettoieHTML();
    return propre;
}

// "Ctrl+Shift+L" comes out with modifier symbols on macOS and much as written elsewhere. An empty
// text gives an empty one, which both callers read as "no shortcut".
QString RaccourciNatif(QString const &raccourci)
{
    if (raccourci.isEmpty())
        return QString();
    return QKeySequence(raccourci, QKeySequence::PortableText).toString(QKeySequence::NativeText);
}

// Writes the value only when it changes: the view repaints the rows whose data
// changed, and an unconditional write from paint would repaint for ever.
void EcrisSiChange(QModelIndex const &index, QString const &valeur, int role)
{
    // An invalid variant means that the role holds nothing yet, which differs from holding an
    // empty text.
    QVariant const actuelle = index.data(role);
    if (actuelle.isValid() && actuelle.toString() == valeur)
        return;
    // A row with no spoken text to give is left untouched. An empty tooltip is written all the
    // same; once the model holds it, the test above ends the later calls.
    if (!actuelle.isValid() && valeur.isEmpty() && role != Qt::ToolTipRole)
        return;
    // The delegate is handed a const model; the row's texts are its to keep.
    const_cast<QAbstractItemModel *>(index.model())->setData(index, valeur, role);
}

} // namespace

CompleteurAvanceeItemDelegate::CompleteurAvanceeItemDelegate(QAbstractItemView *vueListe)
    : QStyledItemDelegate(vueListe), vue(vueListe)
{
    EnregistreTypeItemMenuRecherche();
}

CompleteurAvanceeItemDelegate::~CompleteurAvanceeItemDelegate() = default;

// The type picks the branch and dynamic_cast confirms the class, so an item whose type and class
// disagree gives an empty text instead of a wrong access. Markup is stripped once, at the end,
// whichever branch filled the text.
QString CompleteurAvanceeItemDelegate::DonneTexteParle(ItemMenuRecherche const *item, QString const &raccourci)
{
    if (!item)
        return QString();
    QString const virgule = AccessibiliteQt::kVirgule;
    QString texte;
    switch (item->DonneType()) {
    case ItemMenuRecherche::kTypeProposition:
        if (auto const *ligne = dynamic_cast<ItemMenuRechercheProposition const *>(item);
            ligne && ligne->DonneResultat()) {
            Dictionnaire::MotResultat const &mot = *ligne->DonneResultat();
            // The record's second text is its long category, the one readers say.
            texte = QString(mot.texte) + virgule + QString(mot.categorieLongue) + virgule +
                    QString(ligne->DonneNote());
        }
        break;
    case ItemMenuRecherche::kTypeAction:
        if (auto const *ligne = dynamic_cast<ItemMenuRechercheAction const *>(item))
            texte = ligne->DonneTexte();
        break;
    case ItemMenuRecherche::kTypeBasculeLangue:
        if (auto const *ligne = dynamic_cast<ItemMenuRechercheBasculeLangue const *>(item)) {
            texte = ligne->DonneLibelle();
            QString const natif = RaccourciNatif(raccourci);
            // The separator goes in only with a shortcut to follow it, so a switch without one is
            // read as its label alone.
            if (!natif.isEmpty())
                texte += virgule + QString(AccessibiliteQt::kRaccourciClavier) + QString(AccessibiliteQt::kEspace) +
                         natif;
        }
        break;
    case ItemMenuRecherche::kTypeHistorique:
        // The whole request: what the tooltip shows when the row is elided, and
        // still something to say when it is not (its tooltip is then empty).
        if (auto const *ligne = dynamic_cast<ItemMenuRechercheHistorique const *>(item))
            texte = ligne->DonneLibelle();
        break;
    case ItemMenuRecherche::kTypeLanceCritere:
        if (auto const *ligne = dynamic_cast<ItemMenuRechercheLanceCritere const *>(item))
            texte = ligne->DonneLibelle();
        break;
    case ItemMenuRecherche::kTypeLanceCritereStylise:
        // The item keeps its text with the space it is drawn after; said once.
        if (auto const *ligne = dynamic_cast<ItemMenuRechercheLanceCritereStylise const *>(item))
            texte = QString(ligne->DonneLibelle()) + QString(AccessibiliteQt::kEspace) +
                    QString(ligne->DonneTexte()).trimmed();
        break;
    default:
        break;
    }
    return SansHtml(texte);
}

void CompleteurAvanceeItemDelegate::paint(QPainter *painter, QStyleOptionViewItem const &option,
                                          QModelIndex const &index) const
{
    if (!painter || !index.isValid())
        return;
    QStyleOptionViewItem copie(option);
    initStyleOption(&copie, index);
    // Holding a shared pointer keeps the item alive to the end of the paint, even if setData below
    // leads to the row's data being replaced.
    std::shared_ptr<ItemMenuRecherche> const item = DonneItemMenuRecherche(index.data(kRoleItemCompleteur));
    if (!item)
        return;
    QString const raccourci = index.data(kRoleRaccourciCompleteur).toString();

    // The text is composed only while a screen reader needs it; a row painted earlier receives it
    // at its next paint.
    if (AccessibiliteOuvrages::EstActive())
        EcrisSiChange(index, DonneTexteParle(item.get(), raccourci), Qt::AccessibleTextRole);

    painter->save();
    painter->translate(kDecalageFond, 0);
    QStyleOptionViewItem fond(copie);
    // The shift to the right is taken off the width, so the right edge stays put: a row from 0 to
    // 200 has its background from 2 to 200.
    fond.rect.setWidth(fond.rect.width() - kDecalageFond);
    if (item->DessineFondStandard())
        QStyledItemDelegate::paint(painter, fond, index);
    painter->restore();

    painter->save();
    // Items draw in row coordinates: after these two calls (0, 0) is the row's top left corner.
    painter->resetTransform();
    painter->translate(copie.rect.topLeft());
    painter->setBrush(copie.backgroundBrush);
    item->Dessine(*painter, copie);
    if (item->DonneType() == ItemMenuRecherche::kTypeBasculeLangue) {
        QString const natif = RaccourciNatif(raccourci);
        if (!natif.isEmpty()) {
            QFontMetrics const mesures(copie.font);
            painter->setFont(copie.font);
            painter->setPen(QColor::fromRgb(kCouleurRaccourci));
            // Right-aligned: in a row 300 wide, a shortcut of 60 starts at 300 - 12 - 60 = 228 and
            // ends 12 before the edge. The second argument is the text's baseline, one font height
            // below the top.
            painter->drawText(copie.rect.width() - kMargeRaccourci - mesures.horizontalAdvance(natif),
                              mesures.height(), natif);
        }
    }
    painter->restore();

    // After the item painted itself: whether it has a tooltip is known then (elision).
    EcrisSiChange(index, item->AInfobulle() ? item->DonneInfobulle() : QString(), Qt::ToolTipRole);
}

QSize CompleteurAvanceeItemDelegate::sizeHint(QStyleOptionViewItem const &option, QModelIndex const &index) const
{
    std::shared_ptr<ItemMenuRecherche> const item = DonneItemMenuRecherche(index.data(kRoleItemCompleteur));
    // QSize() is the invalid size (-1, -1), not a size of zero.
    if (!item)
        return QSize();
    QStyleOptionViewItem copie(option);
    initStyleOption(&copie, index);
    return item->DonneTaille(copie);
}
