/*
 * Paints and measures the rows of a guide search. LisRangee turns the model's value into a Rangee,
 * and both paint and sizeHint branch on its kind, so a new kind must be handled in all three.
 * paint first lets the standard delegate draw the background where the row calls for one, then
 * draws the content in coordinates relative to the row. The wording of headers and links comes
 * from static methods that need no delegate and accept a locale of their own. sizeHint keeps its
 * font measurements between calls, and painting may write spoken text into the model.
 */
#include "Quorvel/works/ListeResultatGuideDelegay.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QKeySequence>
#include <QPainter>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/works/AccessibiliteOuvrages.h"
#include "Quorvel/works/ItemMenuRecherche.h"
#include "Quorvel/works/LignesBalisees.h"
#include "libguikit/core/AccessibiliteQt.h"
#include "libguikit/core/ModulateurFont.h"
#include "libguikit/core/TexteRiche.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"

using ResultatGuide = RechercheGuidesPropositions::Resultat;

namespace {

constexpr int kLangueFrancais = 1;
constexpr int kLangueAnglais = 2;

enum class eSorteRangee { kAucune, kEntete, kLien, kItem, kArticle };

// Only the member that goes with sorte means anything; the others keep their defaults. When sorte
// is kItem or kArticle, the matching pointer is not null.
struct Rangee {
    eSorteRangee sorte = eSorteRangee::kAucune;
    InfoEntete entete;
    LienLangueSeconde lien;
    std::shared_ptr<ItemMenuRecherche> item;
    std::shared_ptr<ResultatGuide> article;
};

// The variant's type must match exactly: a shared pointer to a class derived from
// ItemMenuRecherche, stored as such, is not recognised and leaves the row kAucune. Whoever fills
// the model must convert to the base pointer first.
Rangee LisRangee(QModelIndex const &index)
{
    Rangee rangee;
    QVariant const valeur = index.data(Qt::UserRole);
    QMetaType const type = valeur.metaType();
    if (type == QMetaType::fromType<InfoEntete>()) {
        rangee.sorte = eSorteRangee::kEntete;
        rangee.entete = valeur.value<InfoEntete>();
    } else if (type == QMetaType::fromType<LienLangueSeconde>()) {
        rangee.sorte = eSorteRangee::kLien;
        rangee.lien = valeur.value<LienLangueSeconde>();
    } else if (type == QMetaType::fromType<std::shared_ptr<ItemMenuRecherche>>()) {
        rangee.item = valeur.value<std::shared_ptr<ItemMenuRecherche>>();
        // The kind is set only for a pointer that holds something, which lets paint and sizeHint
        // dereference it without a test.
        if (rangee.item)
            rangee.sorte = eSorteRangee::kItem;
    } else if (type == QMetaType::fromType<std::shared_ptr<ResultatGuide>>()) {
        rangee.article = valeur.value<std::shared_ptr<ResultatGuide>>();
        if (rangee.article)
            rangee.sorte = eSorteRangee::kArticle;
    }
    return rangee;
}

// An article without a title of its own (the empty result) shows only its context.
bool EstContexteSeul(ResultatGuide const &article)
{
    return article.vide || article.titreLong.EstVide();
}

QFont PlusPoints(QFont const &police, double difference)
{
    return RoutinesGeneralesQt::ModulateurFont::Instance()->DonneFontPointVersPixelsAvecDiff(police, difference);
}

// A negative count is taken as 0 before the conversion to unsigned, where -1 would become an
// enormous number and choose the wrong form.
QString Pluriel(char const *singulier, char const *pluriel, char const *contexte, int nombre,
                std::optional<DLocale> const &locale)
{
    return LocalisateurContextuel(ChaineLocalisablePluriel(singulier, pluriel, contexte, "Quorvel"),
                                  static_cast<uint64_t>(std::max(0, nombre)), DonneContexteLocalisationApplication(),
                                  locale.value_or(DonneLocaleApplication()));
}

QString Traduis(char const *texte, std::optional<DLocale> const &locale)
{
    return LocalisateurContextuel(ChaineLocalisable(texte, std::string_view(), "Quorvel"),
                                  DonneContexteLocalisationApplication(), locale.value_or(DonneLocaleApplication()));
}

// The shortcut as the platform writes it; empty for none or one that is no key sequence.
QString RaccourciLisible(QString const &raccourci)
{
    if (raccourci.isEmpty())
        return QString();
    return QKeySequence(raccourci, QKeySequence::NativeText).toString(QKeySequence::PortableText);
}

// Without active accessibility the model is left untouched by painting. The cast is needed because
// an index gives its model only as const.
void MetsTexteAccessible(QModelIndex const &index, QString const &texte)
{
    if (!AccessibiliteOuvrages::EstActive() || !index.isValid())
        return;
    // Writing the same text again would repaint the row, and paint again.
    if (index.data(Qt::AccessibleTextRole).toString() == texte)
        return;
    const_cast<QAbstractItemModel *>(index.model())->setData(index, texte, Qt::AccessibleTextRole);
}

// Without a ContextePerso, the text already held by the article is used. With one, the article is
// asked for it, and no exception is let out into the painting.
QString TexteContexte(ResultatGuide &article, ContextePerso *contexte)
{
    if (!contexte)
        return article.contexte;
    try {
        return article.Contexte(*contexte);
    } catch (...) {
        // A result whose article is gone from the index: no context to show.
        return QString();
    }
}

} // namespace

void EnregistreTypesResultatsGuides()
{
    // The initialisers of a static array run once, on the first call; the array exists only for
    // that.
    static int const identifiants[] = {
        qRegisterMetaType<InfoEntete>("InfoEntete"),
        qRegisterMetaType<LienLangueSeconde>("LienLangueSeconde"),
        qRegisterMetaType<std::shared_ptr<ResultatGuide>>("std::shared_ptr<RechercheGuidesPropositions::Resultat>"),
    };
    (void)identifiants;
    EnregistreTypeItemMenuRecherche();
}

// The view becomes the delegate's parent and so deletes it. The ContextePerso is a plain pointer
// that is not owned: it may be null, but otherwise must stay alive as long as rows are painted.
ListeResultatGuideDelegay::ListeResultatGuideDelegay(QAbstractItemView *vueListe, ContextePerso *contextePerso)
    : QStyledItemDelegate(vueListe), vue(vueListe), contexte(contextePerso)
{
    EnregistreTypesResultatsGuides();
}

ListeResultatGuideDelegay::~ListeResultatGuideDelegay() = default;

// The language counts only when multilingue is true: 3 results in language 2 then read "Résultats
// anglais (3)" in French, and "Résultats (3)" otherwise. With multilingue and a language other
// than the two known ones, only the number in parentheses remains.
QString ListeResultatGuideDelegay::LibelleEntete(InfoEntete const &entete, bool multilingue,
                                                 std::optional<DLocale> locale)
{
    QString libelle;
    if (!multilingue)
        libelle = Pluriel("Résultat", "Résultats", "Version avec pluriel", entete.nombre, locale);
    else if (entete.langue == kLangueFrancais)
        libelle = Pluriel("Résultat français", "Résultats français", "", entete.nombre, locale);
    else if (entete.langue == kLangueAnglais)
        libelle = Pluriel("Résultat anglais", "Résultats anglais", "", entete.nombre, locale);
    return libelle + QStringLiteral(" (") + QString::number(entete.nombre) + QStringLiteral(")");
}

QString ListeResultatGuideDelegay::LibelleLien(LienLangueSeconde const &lien, std::optional<DLocale> locale)
{
    bool const francais = lien.langue == kLangueFrancais;
    // An unknown language gives an empty label, which paint takes as nothing to draw.
    if (!francais && lien.langue != kLangueAnglais)
        return QString();
    // Zero has its own wording, so it is dealt with before the plural forms; a negative number is
    // treated the same way.
    if (lien.nombre <= 0)
        return francais ? Traduis("Aucun article français", locale) : Traduis("Aucun article anglais", locale);
    QString const modele = francais
                               ? Pluriel("Aussi un article français...", "Aussi {1} articles français...", "",
                                         lien.nombre, locale)
                               : Pluriel("Aussi un article anglais...", "Aussi {1} articles anglais...", "",
                                         lien.nombre, locale);
    // The plural wording carries a {1} for the number; the French singular has none, so the
    // replacement leaves it as it is.
    return QString(modele).replace(QStringLiteral("{1}"), QString::number(lien.nombre));
}

QString ListeResultatGuideDelegay::TitreSurligne(QString const &titre, QString const &forme)
{
    return LignesBalisees::SurligneForme(titre, forme, QStringLiteral("<span class=\"surlignement\">"),
                                         QStringLiteral("</span>"));
}

void ListeResultatGuideDelegay::paint(QPainter *painter, QStyleOptionViewItem const &option,
                                      QModelIndex const &index) const
{
    if (!painter)
        return;
    Rangee const rangee = LisRangee(index);
    if (rangee.sorte == eSorteRangee::kAucune)
        return;
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    // The row is narrowed by one pixel on each side, and the width is kept from going negative in
    // a very narrow view. This rectangle is both the background and the origin of all that
    // follows.
    QRect const etroit(opt.rect.x() + 1, opt.rect.y(), std::max(0, opt.rect.width() - 2), opt.rect.height());

    bool fondStandard = false;
    switch (rangee.sorte) {
    case eSorteRangee::kLien:
        // A link that leads to no article gets no standard background, so it shows no selection
        // either.
        fondStandard = rangee.lien.nombre >= 1;
        break;
    case eSorteRangee::kArticle:
        fondStandard = true;
        break;
    case eSorteRangee::kItem:
        // Items of these two classes go without the standard background; any other menu item gets
        // it.
        fondStandard = !dynamic_cast<ItemMenuRechercheTitre const *>(rangee.item.get()) &&
                       !dynamic_cast<ItemMenuRechercheLigne const *>(rangee.item.get());
        break;
    default:
        break;
    }
    if (fondStandard) {
        QStyleOptionViewItem fond(opt);
        fond.rect = etroit;
        // Hovering is taken out so that it does not change the background, and the active state is
        // forced so that a selection keeps its active colours while another window has the focus.
        fond.state &= ~QStyle::State_MouseOver;
        fond.state |= QStyle::State_Active;
        fond.text.clear();
        // The qualified call reaches the base class; an unqualified one would come back into this
        // method.
        QStyledItemDelegate::paint(painter, fond, index);
    }

    painter->save();
    // Every case below must end with break and not return, so that the restore at the end is
    // reached and the painter goes back to the view unmoved.
    painter->translate(etroit.topLeft());
    painter->setBrush(Qt::transparent);
    painter->setFont(opt.font);
    QFont gras = opt.font;
    gras.setBold(true);
    // Made from the bold font, one point smaller, then set back to normal weight; it serves for
    // the guide's name and the context.
    QFont petite = PlusPoints(gras, -1);
    petite.setBold(false);
    QFontMetrics const mesuresGras(gras);
    QFontMetrics const mesuresPetite(petite);
    int const largeur = etroit.width();
    // The baseline shared by header and link texts: a small font 16 pixels high puts it at 20.
    int const hauteurTexte = static_cast<int>(1.25 * mesuresPetite.height());

    switch (rangee.sorte) {
    case eSorteRangee::kItem: {
        QStyleOptionViewItem pourItem(opt);
        // The painter is already moved to the row, so the item receives a rectangle starting at 0,
        // 0; the view's own coordinates would shift it twice.
        pourItem.rect = QRect(0, 0, largeur, etroit.height());
        rangee.item->Dessine(*painter, pourItem);
        break;
    }
    case eSorteRangee::kEntete: {
        bool const multilingue = contexte && contexte->DonnePrefs().DonneEstMultilingue();
        QString const libelle = LibelleEntete(rangee.entete, multilingue);
        painter->setPen(QColor::fromRgb(CouleursResultatsGuides::kGris));
        painter->drawText(12, hauteurTexte, libelle);
        int const largeurTexte = QFontMetrics(opt.font).horizontalAdvance(libelle);
        int const longueurLigne = largeur - largeurTexte - 48;
        if (longueurLigne > 0)
            painter->fillRect(QRect(largeurTexte + 24, static_cast<int>(1.5 * mesuresPetite.height() * 0.5 + 2),
                                    longueurLigne, 1),
                              QColor::fromRgb(CouleursResultatsGuides::kLigneEntete));
        break;
    }
    case eSorteRangee::kLien: {
        QString const libelle = LibelleLien(rangee.lien);
        if (libelle.isEmpty())
            break;
        bool const avecArticles = rangee.lien.nombre > 0;
        QColor const couleur =
            QColor::fromRgb(avecArticles ? CouleursResultatsGuides::kLien : CouleursResultatsGuides::kGris);
        painter->setPen(couleur);
        painter->drawText(12, hauteurTexte, libelle);
        QString const raccourci = RaccourciLisible(index.data(kRoleRaccourci).toString());
        // The spoken text starts as the label and gains the shortcut only when the shortcut is
        // drawn too.
        QString parle = libelle;
        if (!raccourci.isEmpty() && avecArticles) {
            painter->setFont(opt.font);
            // Drawn on the label's baseline, ending 10 pixels from the right edge.
            painter->drawText(largeur - 10 - QFontMetrics(opt.font).horizontalAdvance(raccourci), hauteurTexte,
                              raccourci);
            parle += QString(AccessibiliteQt::kVirgule) + QString(AccessibiliteQt::kRaccourciClavier) +
                     QString(AccessibiliteQt::kEspace) + raccourci;
        }
        MetsTexteAccessible(index, parle);
        break;
    }
    case eSorteRangee::kArticle: {
        // A const Rangee still gives access to a modifiable article, which TexteContexte needs for
        // its non-const reference.
        ResultatGuide &article = *rangee.article;
        bool const contexteSeul = EstContexteSeul(article);
        if (!contexteSeul) {
            QString const titre = article.titreLong;
            QString const sousTitre = article.nomGuide;
            // The spoken title is asked for with no tag to keep, while the drawn one keeps the
            // style tags.
            MetsTexteAccessible(index, LignesBalisees::GardeBalises(titre, {}) + QString(AccessibiliteQt::kVirgule) +
                                           sousTitre);
            // This flag decides both the title's colour and whether the completed string is marked
            // in it.
            bool const surligne = article.aTitreOuArborescence;
            painter->setPen(surligne ? QColor::fromRgb(CouleursResultatsGuides::kTitreSurligne)
                                     : opt.palette.color(QPalette::Text));
            QString const texteTitre = surligne ? TitreSurligne(titre, article.chaineCompletee)
                                                : LignesBalisees::GardeBalises(titre, LignesBalisees::BalisesDeStyle());
            int const largeurSousTitre = mesuresPetite.horizontalAdvance(sousTitre);
            painter->save();
            painter->translate(12, mesuresGras.descent());
            // The title may extend exactly to where the guide's name begins. With a width of 300
            // and a name of 60, it starts at 12 and has 300 - 20 - 60 = 220 pixels, to 232; the
            // name then runs from 232 to 292.
            RoutinesGeneralesQt::DessineTexteRiche(
                *painter, QRect(0, 0, std::max(0, largeur - 20 - largeurSousTitre), etroit.height()), gras,
                UniChaine(texteTitre));
            painter->restore();
            painter->setFont(petite);
            // The baseline is computed from the bold font although the text is in the small one,
            // so that the name sits on the title's line.
            painter->drawText(largeur - 8 - largeurSousTitre, mesuresGras.descent() + mesuresGras.ascent(),
                              sousTitre);
        }
        painter->setPen(QColor(Qt::darkGray));
        painter->save();
        // Alone, the context starts at the top of the row; otherwise it goes under the height of
        // the bold title.
        painter->translate(12, contexteSeul ? 2 : mesuresGras.height() + 2);
        RoutinesGeneralesQt::DessineTexteRiche(
            *painter, QRect(0, 0, std::max(0, largeur - 20), std::max(0, etroit.height() - mesuresGras.height())),
            petite, UniChaine(LignesBalisees::GardeBalises(TexteContexte(article, contexte),
                                                           LignesBalisees::BalisesDeStyle())));
        painter->restore();
        break;
    }
    // Already turned away at the start; the case is there so that the switch names every kind.
    case eSorteRangee::kAucune:
        break;
    }
    painter->restore();
}

QSize ListeResultatGuideDelegay::sizeHint(QStyleOptionViewItem const &option, QModelIndex const &index) const
{
    Rangee const rangee = LisRangee(index);
    double const modulateur = RoutinesGeneralesQt::ModulateurFont::Instance()->DonneModulateurEffectif();
    // A single measurement is kept, valid for one font and one modulator value; a change of either
    // replaces it. It is filled from a const method, hence the mutable member.
    if (!hauteurs || hauteurs->modulateur != modulateur || hauteurs->police != option.font) {
        QFont const grande = PlusPoints(option.font, 3);
        // Three points are taken off again from the enlarged font, which brings the small one back
        // to about the size of the option's font.
        QFont const petite = PlusPoints(grande, -3);
        hauteurs = Hauteurs{option.font, modulateur, QFontMetrics(grande).height(), QFontMetrics(petite).height()};
    }
    int const hauteurGrande = hauteurs->grande;
    int const hauteurPetite = hauteurs->petite;
    switch (rangee.sorte) {
    case eSorteRangee::kEntete:
    case eSorteRangee::kLien:
        // The result is cut, not rounded: a small height of 16 gives 25.6, so 25. The zero width
        // leaves the width to the view.
        return QSize(0, static_cast<int>(1.6 * hauteurPetite));
    case eSorteRangee::kItem:
        return rangee.item->DonneTaille(option);
    case eSorteRangee::kArticle:
        // A context alone takes one small line; a titled article takes 1.8 large lines, so 39
        // pixels for a large height of 22.
        return QSize(0, EstContexteSeul(*rangee.article) ? hauteurPetite : static_cast<int>(1.8 * hauteurGrande));
    case eSorteRangee::kAucune:
        break;
    }
    // A default QSize is invalid (-1, -1), which is not the same as a size of zero.
    return QSize();
}
