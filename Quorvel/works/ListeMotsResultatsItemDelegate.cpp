/*
 * Builds, measures and paints the rows of the word-result lists. The two builders store a shared
 * row widget in a QStandardItem, along with the data that later calls read back by role.
 * DonneItemDeLigne recovers that widget from an index, and paint, sizeHint and the accessible text
 * all start from it. The delegate imposes its own font on both measuring and drawing, so that a
 * row's size matches what the widget draws.
 */
#include "Quorvel/works/ListeMotsResultatsItemDelegate.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QKeySequence>
#include <QPainter>
#include <QStandardItem>
#include <QStandardItemModel>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/dictionaries/MotResultatDictionnaire.h"
#include "libguikit/core/AccessibiliteQt.h"

namespace {

// Both row builders and the delegate's constructor call this, so whichever comes first registers
// the types. The static array limits the eLangue registration to the first call.
void EnregistreTypesLignesResultats()
{
    static int const identifiants[] = {qRegisterMetaType<eLangue>("eLangue")};
    (void)identifiants;
    EnregistreTypeItemMenuRecherche();
}

QString SansHtmlLigneResultat(QString const &texte)
{
    UniChaine propre(texte);
    propre.NettoieHTML();
    return propre;
}

} // namespace

// --- Rows ----------------------------------------------------------------------

ItemMenuRechercheBasculeLangueDicoPerso::ItemMenuRechercheBasculeLangueDicoPerso(
    UniChaine libelle, UniChaine mot, UniChaine raccourciLigne, InterfaceRovavo::OptionProposition options, int valeur)
    : ItemMenuRechercheBasculeLangue(std::move(libelle), std::move(mot), std::move(options), valeur),
      raccourci(raccourciLigne)
{
    MetsMarges(2, 2, 5);
}

ItemMenuRechercheBasculeLangueDicoPerso::~ItemMenuRechercheBasculeLangueDicoPerso() = default;

QSize ItemMenuRechercheBasculeLangueDicoPerso::DonneTaille(QStyleOptionViewItem const &option) const
{
    return tailleMemorisee.Donne(option, DonneRetraitItem(), DonneMargeDroite(), [&] {
        QSize taille = ItemMenuRechercheBasculeLangue::DonneTaille(option);
        // The base class's width is widened by the shortcut's, the gap, the margin and the indent;
        // the height stays the base's. With a base of 120, a shortcut of 60, a gap of 10, a margin
        // of 5 and an indent of 2, the row is 197 wide.
        taille.setWidth(ecart + DonneMargeDroite() + DonneRetraitItem() +
                        QFontMetrics(option.font).boundingRect(raccourci).width() + taille.width());
        return taille;
    });
}

ItemMenuRecherchePropositionDicoPerso::ItemMenuRecherchePropositionDicoPerso(
    std::shared_ptr<Dictionnaire::MotResultat> resultat)
    : ItemMenuRechercheProposition(resultat, 1, 0, UniChaine())
{
    // Set before the null test, so a row without a result has the same margins and simply keeps
    // empty texts.
    MetsMarges(2, 2, 2);
    if (!resultat)
        return;
    texteMot = resultat->texte;
    texteMot.NettoieHTML();
    texteDetail = resultat->resume;
    // Blanks are treated after the tags are gone, since removing a tag can leave two blanks side
    // by side.
    texteDetail.NettoieHTML().NettoieBlancs().ConsolideBlancs();
}

ItemMenuRecherchePropositionDicoPerso::~ItemMenuRecherchePropositionDicoPerso() = default;

void ItemMenuRecherchePropositionDicoPerso::Reprends(std::shared_ptr<Dictionnaire::MotResultat> autre)
{
    // The new texts are prepared apart so that they can be compared with the current ones; a null
    // result leaves both empty.
    UniChaine mot, detail;
    if (autre) {
        mot = autre->texte;
        mot.NettoieHTML();
        detail = autre->resume;
        detail.NettoieHTML().NettoieBlancs().ConsolideBlancs();
    }
    // The remembered size is asked for by option, indent and margin, not by text, so a changed
    // text must discard it here or the row would keep the old word's size.
    if (mot != texteMot || detail != texteDetail)
        tailleMemorisee = TailleRangeeMemorisee();
    texteMot = std::move(mot);
    texteDetail = std::move(detail);
    // Comes last because the pointer is moved away, and the texts above are read through it.
    ReprendsResultat(std::move(autre));
}

QSize ItemMenuRecherchePropositionDicoPerso::DonneTaille(QStyleOptionViewItem const &option) const
{
    return tailleMemorisee.Donne(option, DonneRetraitItem(), DonneMargeDroite(), [&] { return Mesure(option); });
}

QSize ItemMenuRecherchePropositionDicoPerso::Mesure(QStyleOptionViewItem const &option) const
{
    // An option without a width, as when the view has not been laid out, means no limit rather
    // than a zero-wide row.
    int const maximum = option.rect.width() > 0 ? option.rect.width() : std::numeric_limits<int>::max();
    QFontMetrics const mesuresNote(option.font);
    QFontMetrics const mesuresMot(DonnePoliceMot(option.font));
    QRect const cadre(0, 0, maximum, std::numeric_limits<int>::max() / 4);
    QRect const note = mesuresNote.boundingRect(cadre, Qt::TextSingleLine, texteDetail);
    QRect const mot = mesuresMot.boundingRect(cadre, Qt::TextSingleLine, texteMot);
    // An empty summary counts for the font's height, so the row keeps the room of two lines. A
    // height of 16 gives 2 * 16 + 3 = 35.
    int const hauteurNote = texteDetail.EstVide() ? mesuresNote.height() : note.height();
    // Summed in 64 bits so that adding the margins cannot overflow before the cap. A note of 180,
    // a word of 90 and 14 of margin and indent give 194, cut to 150 in a list 150 wide.
    qint64 const largeur =
        static_cast<qint64>(std::max(note.width(), mot.width())) + DonneMargeDroite() + DonneRetraitItem();
    return QSize(static_cast<int>(std::min<qint64>(largeur, maximum)), 2 * hauteurNote + 3);
}

std::shared_ptr<ItemMenuRecherche> DonneItemDeLigne(QModelIndex const &index)
{
    QVariant const valeur = index.data(kRoleItemLigne);
    // An invalid index, or a row that never received the role, ends here.
    if (!valeur.isValid())
        return nullptr;
    if (valeur.metaType() == QMetaType::fromType<std::shared_ptr<ItemMenuRecherche>>())
        return valeur.value<std::shared_ptr<ItemMenuRecherche>>();
    // convert changes the variant in place, so it works on a copy. This path serves a value stored
    // under another type that has a registered conversion; failure gives null.
    QVariant copie = valeur;
    if (!copie.convert(QMetaType::fromType<std::shared_ptr<ItemMenuRecherche>>()))
        return nullptr;
    return copie.value<std::shared_ptr<ItemMenuRecherche>>();
}

namespace {

// The shortcut text in the platform's own notation; empty without one.
QString RaccourciNatifDeTexte(QString const &raccourci)
{
    if (raccourci.isEmpty())
        return QString();
    // Parsed from the portable form kept in the model, then written as the platform shows it; on
    // macOS the modifiers become symbols.
    return QKeySequence(raccourci, QKeySequence::PortableText).toString(QKeySequence::NativeText);
}

// The declared type chooses the case and the cast confirms it; if they disagree, or a proposal has
// no result, the text stays empty.
QString ComposeTexteAccessibleItem(ItemMenuRecherche const *item, QString const &raccourci)
{
    if (!item)
        return QString();
    QString texte;
    switch (item->DonneType()) {
    case ItemMenuRecherche::kTypeChaineTextuelle:
        if (auto const *ligne = dynamic_cast<ItemMenuRechercheChaineTextuelle const *>(item))
            texte = ligne->DonneTexte();
        break;
    case ItemMenuRecherche::kTypeProposition:
        if (auto const *ligne = dynamic_cast<ItemMenuRechercheProposition const *>(item);
            ligne && ligne->DonneResultat()) {
            Dictionnaire::MotResultat const &mot = *ligne->DonneResultat();
            texte = QString(mot.texte) + QString(AccessibiliteQt::kVirgule) + QString(mot.categorieLongue);
        }
        break;
    case ItemMenuRecherche::kTypeBasculeLangue:
        if (auto const *ligne = dynamic_cast<ItemMenuRechercheBasculeLangue const *>(item)) {
            texte = ligne->DonneLibelle();
            QString const natif = RaccourciNatifDeTexte(raccourci);
            if (!natif.isEmpty())
                texte += QString(AccessibiliteQt::kVirgule) + QString(AccessibiliteQt::kRaccourciClavier) +
                         QString(AccessibiliteQt::kEspace) + natif;
        }
        break;
    default:
        break;
    }
    // Cleaned once, after assembly, so tags in a label, a word or a category are all removed.
    return SansHtmlLigneResultat(texte);
}

} // namespace

QString ComposeTexteAccessibleLigne(QModelIndex const &index)
{
    // The shared pointer is held until the return, keeping the widget alive while its raw pointer
    // is used.
    std::shared_ptr<ItemMenuRecherche> const item = DonneItemDeLigne(index);
    return ComposeTexteAccessibleItem(item.get(), index.data(kRoleRaccourciBascule).toString());
}

void MetsTextesAccessibles(QStandardItemModel &modele)
{
    // Covers column 0 of the top-level rows; texts already there are overwritten.
    for (int ligne = 0; ligne < modele.rowCount(); ++ligne) {
        QModelIndex const index = modele.index(ligne, 0);
        modele.setData(index, ComposeTexteAccessibleLigne(index), Qt::AccessibleTextRole);
    }
}

QStandardItem *CreeItemMenuBasculeLangueDicoPerso(eLangue langue, UniChaine const &mot,
                                                  InterfaceRovavo::OptionProposition const &options)
{
    EnregistreTypesLignesResultats();
    QString const libelle = langue == eLangue::Anglais
                                ? QString(TraduisPourApplication("Afficher les résultats anglais"))
                                : QString(TraduisPourApplication("Afficher les résultats français"));
    auto *item = new QStandardItem;
    item->setData(QString::fromUtf16(kCleBasculeLangue), kRoleCleLigne);
    // Declared as a pointer to the base class on purpose: the variant records the declared type,
    // and DonneItemDeLigne first looks for exactly that one.
    std::shared_ptr<ItemMenuRecherche> const ligne = std::make_shared<ItemMenuRechercheBasculeLangueDicoPerso>(
        UniChaine(libelle), mot, UniChaine(kRaccourciBasculeLangue), options, 1);
    item->setData(QVariant::fromValue(ligne), kRoleItemLigne);
    item->setData(QString::fromUtf16(kRaccourciBasculeLangue), kRoleRaccourciBascule);
    item->setData(QVariant::fromValue(langue), kRoleLangueBascule);
    item->setData(QString(mot), kRoleMotBascule);
    // The item is in no model yet and has no index, so the text is composed from the widget and
    // the shortcut directly.
    item->setData(ComposeTexteAccessibleItem(ligne.get(), QString::fromUtf16(kRaccourciBasculeLangue)),
                  Qt::AccessibleTextRole);
    return item;
}

QStandardItem *CreeItemMenuPropositionDicoPerso(std::shared_ptr<Dictionnaire::MotResultat> partage)
{
    EnregistreTypesLignesResultats();
    auto *item = new QStandardItem;
    // Without a result, or without its inner motResultat, the row is still built but its key role
    // stays unset.
    if (partage && partage->motResultat)
        item->setData(QString(partage->motResultat->DonneFragmentEncoday(false)), kRoleCleLigne);
    std::shared_ptr<ItemMenuRecherche> const ligne = std::make_shared<ItemMenuRecherchePropositionDicoPerso>(partage);
    item->setData(QVariant::fromValue(ligne), kRoleItemLigne);
    item->setData(ComposeTexteAccessibleItem(ligne.get(), QString()), Qt::AccessibleTextRole);
    return item;
}

// --- Delegate ------------------------------------------------------------------

ListeMotsResultatsItemDelegate::ListeMotsResultatsItemDelegate(QAbstractItemView *vueListe, QObject *parent)
    : QStyledItemDelegate(parent), vue(vueListe)
{
    EnregistreTypesLignesResultats();
    // The font comes from the parent, not from the view, and is read once; a null or non-widget
    // parent gives the default font.
    QWidget const *widgetParent = qobject_cast<QWidget *>(parent);
    police = widgetParent ? widgetParent->font() : QFont();
}

ListeMotsResultatsItemDelegate::~ListeMotsResultatsItemDelegate() = default;

void ListeMotsResultatsItemDelegate::paint(QPainter *painter, QStyleOptionViewItem const &option,
                                           QModelIndex const &index) const
{
    if (!painter)
        return;
    QStyleOptionViewItem copie(option);
    // Set before initStyleOption, which may still adjust the font from the model's font role.
    copie.font = police;
    initStyleOption(&copie, index);
    std::shared_ptr<ItemMenuRecherche> const item = DonneItemDeLigne(index);
    // A row without a widget paints nothing, not even the selection background.
    if (!item)
        return;

    painter->save();
    // Hovering is hidden from the style, and the active state is forced so that a selected row
    // keeps its active colours when the window loses focus.
    copie.state &= ~QStyle::State_MouseOver;
    copie.state |= QStyle::State_Active;
    if (item->DessineFondStandard())
        QStyledItemDelegate::paint(painter, copie, index);
    painter->restore();

    painter->save();
    // The widget draws in row coordinates: after the translation, (0, 0) is the row's top left
    // corner. The separate save and restore keep the background's painter changes out of this
    // step.
    painter->resetTransform();
    painter->translate(option.rect.topLeft());
    painter->setBrush(option.backgroundBrush);
    QStyleOptionViewItem pourItem(copie);
    // Puts the delegate's font back in case initStyleOption changed it, matching the font sizeHint
    // measures with.
    pourItem.font = police;
    item->Dessine(*painter, pourItem);
    if (item->DonneType() == ItemMenuRecherche::kTypeBasculeLangue) {
        QString const raccourci = RaccourciNatifDeTexte(index.data(kRoleRaccourciBascule).toString());
        if (!raccourci.isEmpty()) {
            painter->setFont(option.font);
            QFontMetrics const mesures(option.font);
            painter->setPen(QColor::fromRgb(kCouleurRaccourci));
            // Measured and drawn in the same font so that the text ends at the margin: in a row
            // 300 wide, a shortcut of 70 starts at 300 - 70 - 10 = 220. The second coordinate is
            // the baseline, one font height down.
            painter->drawText(option.rect.width() - mesures.boundingRect(raccourci).width() - kMargeRaccourci,
                              mesures.height(), raccourci);
        }
    }
    painter->restore();
}

QSize ListeMotsResultatsItemDelegate::sizeHint(QStyleOptionViewItem const &option, QModelIndex const &index) const
{
    std::shared_ptr<ItemMenuRecherche> const item = DonneItemDeLigne(index);
    if (!item)
        return QSize();
    // The view's font is most often the delegate's already: the option is then
    // measured as it is, without the copy a refill paid for every row.
    if (option.font == police && option.font.resolveMask() == police.resolveMask())
        return item->DonneTaille(option);
    // With a different font, the measure is made on a copy carrying the font that paint uses.
    QStyleOptionViewItem copie(option);
    copie.font = police;
    return item->DonneTaille(copie);
}
