// The painting of the guides' results: the four kinds of rows with their sizes,
// standard backgrounds, colours and spoken texts; the labels of headers and
// other-language links in French and, from the real catalogues, in English;
// the highlighting of a form in a title; rows that hold nothing usable.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QStandardItemModel>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/tests/works/RangeesPeintes.h"
#include "Quorvel/works/AccessibiliteOuvrages.h"
#include "Quorvel/works/ItemMenuRecherche.h"
#include "Quorvel/works/ListeResultatGuideDelegay.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libguikit/core/ModulateurFont.h"

namespace {

using ResultatGuide = RechercheGuidesPropositions::Resultat;
// Images are filled with this opaque white before anything is painted, so a pixel of any other
// value is something the delegate drew.
constexpr QRgb kBlanc = 0xFFFFFFFF;
constexpr int kLargeur = 400;

// Builds the style option of a row kLargeur wide from the shared one, whose font has antialiasing
// off, and adds the state to test. Without that font setting the edges of glyphs would take
// blended colours and the exact comparisons in Couleur would miss them.
QStyleOptionViewItem Option(int hauteur, QStyle::State etat = QStyle::State_Enabled)
{
    QStyleOptionViewItem option = rangees_peintes::OptionRangee(kLargeur, hauteur);
    option.state = etat;
    // As a list view that highlights whole rows asks.
    option.showDecorationSelected = true;
    return option;
}

// One model, one view and the delegate under test. The order of the members matters: the delegate
// is given the address of the view, so the view must be built first, and since members are
// destroyed in reverse, the delegate goes while its view still exists. The indexes come straight
// from the model, which is not set on the view.
struct Essai {
    QStandardItemModel modele;
    QListView vue;
    ListeResultatGuideDelegay delegue{&vue, nullptr};

    // Appends a row holding the value under Qt::UserRole and returns its index. Rows are added at
    // the end and none is removed, so the indexes of earlier calls still designate their own rows.
    // An empty shortcut leaves its role unset instead of storing an empty text.
    QModelIndex Ajoute(QVariant valeur, QString raccourci = QString())
    {
        auto *ligne = new QStandardItem;
        ligne->setData(std::move(valeur), Qt::UserRole);
        if (!raccourci.isEmpty())
            ligne->setData(raccourci, ListeResultatGuideDelegay::kRoleRaccourci);
        // The model takes ownership of the item here, so it is not deleted by hand.
        modele.appendRow(ligne);
        return modele.index(modele.rowCount() - 1, 0);
    }

    // Paints one row as a view would, by asking for its size first and then painting into an image
    // of that height. The image is at least 20 pixels high: a separator 7 high still gets 20, and
    // so does an unusable row, whose invalid size has a height of -1.
    QImage Peins(QModelIndex const &index, QStyle::State etat = QStyle::State_Enabled)
    {
        QSize const taille = delegue.sizeHint(Option(20), index);
        QStyleOptionViewItem const option = Option(std::max(taille.height(), 20), etat);
        QImage image(kLargeur, option.rect.height(), QImage::Format_ARGB32);
        image.fill(kBlanc);
        QPainter painter(&image);
        delegue.paint(&painter, option, index);
        return image;
    }
};

// The smallest rectangle around the pixels that the predicate accepts, null when there are none.
// With accepted pixels at (3, 2) and (8, 5) it runs from column 3 to 8 and from row 2 to 5, so it
// is 6 wide and 4 high.
QRect Encre(QImage const &image, std::function<bool(QRgb)> const &garde)
{
    return rangees_peintes::Bornes(image, garde);
}

// Compares whole ARGB values, alpha included, with no tolerance. The tests read a null result as
// "this colour was not painted".
QRect Couleur(QImage const &image, QRgb couleur)
{
    return Encre(image, [&](QRgb p) { return p == couleur; });
}

// Builds an article row's data. The form is set whether or not highlighting is wanted, so two
// articles that differ in nothing but the flag show what the flag alone changes.
std::shared_ptr<ResultatGuide> Article(QString const &titre, QString const &guide, QString const &forme,
                                       bool surligne, QString const &contexte = QString())
{
    auto article = std::make_shared<ResultatGuide>();
    article->titreLong = UniChaine(titre);
    article->nomGuide = UniChaine(guide);
    article->chaineCompletee = UniChaine(forme);
    article->aTitreOuArborescence = surligne;
    article->contexte = UniChaine(contexte);
    return article;
}

// The expected height of the small text: 3 up from the application's font, then 3 down from that
// result, both through ModulateurFont. Expectations built on it follow the font of the machine
// instead of a fixed number of pixels.
int HauteurPetite()
{
    QFont const grande = RoutinesGeneralesQt::ModulateurFont::Instance()->DonneFontPointVersPixelsAvecDiff(
        QApplication::font(), 3);
    return QFontMetrics(RoutinesGeneralesQt::ModulateurFont::Instance()->DonneFontPointVersPixelsAvecDiff(grande, -3))
        .height();
}

} // namespace

// An entry is a count followed by a language code, where 1 gives "français" and 2 "anglais".
// Counts of 0 and 1 take the singular. The language is named in the multilingual case alone: {3,
// 2} gives "Résultats (3)" without it, and {2, 2} gives "Résultats anglais (2)" with it. An
// unlisted code such as 7 leaves just the count.
TEST(ResultatsGuides, LesLibellesDEnteteEtDeLienSuiventLeNombreEtLaLangue)
{
    struct Cas {
        char const *nom;
        InfoEntete entete;
        bool multilingue;
        char const *attendu;
    } const entetes[] = {
        {"un", {1, 1}, false, "Résultat (1)"},
        {"trois", {3, 2}, false, "Résultats (3)"},
        {"zero", {0, 1}, false, "Résultat (0)"},
        {"francais_un", {1, 1}, true, "Résultat français (1)"},
        {"anglais_deux", {2, 2}, true, "Résultats anglais (2)"},
        {"autre_langue", {2, 7}, true, " (2)"},
    };
    for (auto const &c : entetes) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(ListeResultatGuideDelegay::LibelleEntete(c.entete, c.multilingue), QString::fromUtf8(c.attendu));
    }
    // Links follow other rules than headers: 0 and negative counts say "Aucun", 1 is written out
    // as "un", and larger counts appear as digits. A language code that is neither 1 nor 2 empties
    // the whole label, even with 4 articles.
    struct CasLien {
        char const *nom;
        LienLangueSeconde lien;
        char const *attendu;
    } const liens[] = {
        {"aucun_francais", {0, 1}, "Aucun article français"},
        {"aucun_anglais", {0, 2}, "Aucun article anglais"},
        {"un_anglais", {1, 2}, "Aussi un article anglais..."},
        {"quatre_francais", {4, 1}, "Aussi 4 articles français..."},
        {"autre_langue", {4, 0}, ""},
        {"negatif", {-3, 2}, "Aucun article anglais"},
    };
    for (auto const &c : liens) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(ListeResultatGuideDelegay::LibelleLien(c.lien), QString::fromUtf8(c.attendu));
    }
}

// The same label functions with an explicit locale, where the count must pick the English plural:
// 1 gives "Result (1)" and 2 gives "Results (2)". The American and Canadian locales alternate so
// that both find their translations.
TEST(ResultatsGuides, LesCataloguesAnglaisDonnentLesPluriels)
{
    DLocale const us(DLocale::kAnglaisEtatsUnis);
    DLocale const ca(DLocale::kAnglaisCanada);
    EXPECT_EQ(ListeResultatGuideDelegay::LibelleEntete({1, 1}, false, us), QStringLiteral("Result (1)"));
    EXPECT_EQ(ListeResultatGuideDelegay::LibelleEntete({2, 1}, false, ca), QStringLiteral("Results (2)"));
    EXPECT_EQ(ListeResultatGuideDelegay::LibelleEntete({3, 1}, true, us), QStringLiteral("French results (3)"));
    EXPECT_EQ(ListeResultatGuideDelegay::LibelleEntete({1, 2}, true, ca), QStringLiteral("English result (1)"));
    EXPECT_EQ(ListeResultatGuideDelegay::LibelleLien({5, 2}, us), QStringLiteral("Also 5 English articles..."));
    EXPECT_EQ(ListeResultatGuideDelegay::LibelleLien({1, 1}, ca), QStringLiteral("Also one French article..."));
    EXPECT_EQ(ListeResultatGuideDelegay::LibelleLien({0, 1}, us), QStringLiteral("No French article"));
    // Looks a text up without the delegate, in the application's localisation context, so that a
    // catalogue that fails to load can be told from an error in the delegate's own labels.
    EXPECT_EQ(QString(LocalisateurContextuel(ChaineLocalisable("Tous les résultats", std::string_view(), "Quorvel"),
                                             DonneContexteLocalisationApplication(), ca)),
              QStringLiteral("All results"));
}

// The first occurrence of the form is found whatever its case, the following ones with the form's
// exact case: in "Accord de accord et Accord" the form "accord" marks the first two words and
// leaves the last. A match that would straddle a tag is not marked, <i> is kept, and <img> and
// <font> are removed while the text inside them stays.
TEST(ResultatsGuides, LeSurlignementNeTouchePasAuBalisage)
{
    QString const s = QStringLiteral("<span class=\"surlignement\">");
    QString const f = QStringLiteral("</span>");
    struct Cas {
        char const *nom;
        QString titre;
        QString forme;
        QString attendu;
    } const cas[] = {
        {"premiere_sans_casse_suivantes_avec", QStringLiteral("Accord de accord et Accord"), QStringLiteral("accord"),
         s + "Accord" + f + " de " + s + "accord" + f + " et Accord"},
        {"forme_vide", QStringLiteral("Accord"), QString(), QStringLiteral("Accord")},
        {"absente", QStringLiteral("Accord"), QStringLiteral("virgule"), QStringLiteral("Accord")},
        {"forme_dans_une_balise", QStringLiteral("x <i>b</i> y"), QStringLiteral("i>b"), QStringLiteral("x <i>b</i> y")},
        {"forme_avec_inferieur", QStringLiteral("1 a<b 2"), QStringLiteral("a<b"), "1 " + s + "a<b" + f + " 2"},
        {"forme_avec_esperluette", QStringLiteral("R&D et r&d"), QStringLiteral("r&d"),
         s + "R&D" + f + " et " + s + "r&d" + f},
        {"forme_balisee", QStringLiteral("porte"), QStringLiteral("<b>"), QStringLiteral("porte")},
        {"autour_d_une_balise_gardee", QStringLiteral("<i>porte</i>-fenêtre"), QStringLiteral("porte"),
         "<i>" + s + "porte" + f + "</i>-fenêtre"},
        {"balisage_etranger_retire", QStringLiteral("<img src=x>porte<font color=\"#f00\">s</font>"),
         QStringLiteral("porte"), s + "porte" + f + "s"},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(ListeResultatGuideDelegay::TitreSurligne(c.titre, c.forme), c.attendu);
    }
}

TEST(ResultatsGuides, LEnteteEstGrisAvecSaLigneEtSansFond)
{
    Essai essai;
    QModelIndex const index = essai.Ajoute(QVariant::fromValue(InfoEntete{3, 1}));
    // The product is cut to a whole number, not rounded: a small height of 17 gives 27.2, hence
    // 27. The width of 0 leaves the header without a width of its own.
    EXPECT_EQ(essai.delegue.sizeHint(Option(20), index), QSize(0, static_cast<int>(1.6 * HauteurPetite())));
    QImage const image = essai.Peins(index, QStyle::State_Enabled | QStyle::State_Selected);
    QRect const gris = Couleur(image, CouleursResultatsGuides::kGris);
    ASSERT_FALSE(gris.isNull());
    // The text starts at column 13 or later.
    EXPECT_GE(gris.left(), 1 + 12);
    QRect const ligne = Couleur(image, CouleursResultatsGuides::kLigneEntete);
    ASSERT_FALSE(ligne.isNull());
    EXPECT_EQ(ligne.height(), 1);
    // The rule begins more than 10 pixels after the last grey pixel of the text and, by the next
    // check, ends at column 376 at the latest.
    EXPECT_GT(ligne.left(), gris.right() + 10);
    EXPECT_LE(ligne.right(), kLargeur - 24);
    // A header is never highlighted, even selected.
    QRgb const surligne = QApplication::palette().color(QPalette::Highlight).rgb();
    EXPECT_TRUE(Couleur(image, surligne).isNull());
}

TEST(ResultatsGuides, UnLienSansArticleEstGrisSansRaccourciNiFond)
{
    Essai essai;
    // Both links carry the same shortcut and language, so the count of 0 or 3 alone explains the
    // difference between the two images.
    QModelIndex const vide = essai.Ajoute(QVariant::fromValue(LienLangueSeconde{0, 2}), QStringLiteral("Ctrl+Shift+L"));
    QModelIndex const plein = essai.Ajoute(QVariant::fromValue(LienLangueSeconde{3, 2}), QStringLiteral("Ctrl+Shift+L"));
    QRgb const surligne = QApplication::palette().color(QPalette::Highlight).rgb();

    QImage const imageVide = essai.Peins(vide, QStyle::State_Enabled | QStyle::State_Selected);
    EXPECT_FALSE(Couleur(imageVide, CouleursResultatsGuides::kGris).isNull());
    EXPECT_TRUE(Couleur(imageVide, CouleursResultatsGuides::kLien).isNull());
    EXPECT_TRUE(Couleur(imageVide, surligne).isNull());

    QImage const imagePlein = essai.Peins(plein, QStyle::State_Enabled | QStyle::State_Selected);
    QRect const bleu = Couleur(imagePlein, CouleursResultatsGuides::kLien);
    ASSERT_FALSE(bleu.isNull());
    // QRect::right() is the last column inside, so the row ends at 399; taking off 10 and 3 more
    // leaves 386 as the lowest column accepted.
    EXPECT_GE(bleu.right(), kLargeur - 1 - 10 - 3); // the shortcut, right-aligned
    EXPECT_FALSE(Couleur(imagePlein, surligne).isNull());
}

// The delegate puts the spoken text in the model as the row is measured and painted, and does so
// when a screen reader is active. A new Essai for each state keeps a text stored in one pass from
// being read in the other.
TEST(ResultatsGuides, LesTextesParlesSuiventLeLecteurDEcran)
{
    for (bool actif : {false, true}) {
        SCOPED_TRACE(actif);
        AccessibiliteOuvrages::ForceActive(actif);
        Essai essai;
        QModelIndex const lien = essai.Ajoute(QVariant::fromValue(LienLangueSeconde{3, 2}), QStringLiteral("Ctrl+Shift+L"));
        QModelIndex const article = essai.Ajoute(QVariant::fromValue(Article(
            QStringLiteral("<i>Accord</i> du participe"), QStringLiteral("Guide de grammaire"), QString(), false)));
        essai.Peins(lien);
        essai.Peins(article);
        // Lifts the forced state before the checks, so that it does not carry over to other tests.
        // The checks read what is already stored in the model.
        AccessibiliteOuvrages::ForceActive(std::nullopt);
        if (actif) {
            EXPECT_EQ(lien.data(Qt::AccessibleTextRole).toString(),
                      QStringLiteral("Aussi 3 articles anglais..., raccourci clavier Ctrl+Shift+L"));
            // The spoken title loses its tags, and the guide's name follows after a comma.
            EXPECT_EQ(article.data(Qt::AccessibleTextRole).toString(),
                      QStringLiteral("Accord du participe, Guide de grammaire"));
        } else {
            EXPECT_FALSE(lien.data(Qt::AccessibleTextRole).isValid());
            EXPECT_FALSE(article.data(Qt::AccessibleTextRole).isValid());
        }
    }
}

TEST(ResultatsGuides, UnArticleSurligneMarqueSaFormeEtSonTitre)
{
    Essai essai;
    QModelIndex const surligne = essai.Ajoute(QVariant::fromValue(
        Article(QStringLiteral("Accord du participe passé"), QStringLiteral("Grammaire"), QStringLiteral("accord"), true,
                QStringLiteral("Le participe passé s'accorde..."))));
    QModelIndex const simple = essai.Ajoute(QVariant::fromValue(
        Article(QStringLiteral("Accord du participe passé"), QStringLiteral("Grammaire"), QStringLiteral("accord"), false,
                QStringLiteral("Le participe passé s'accorde..."))));
    // With no title and no guide, the context is all there is to show, so the row is expected to
    // be one small line high instead of 1.8 times the large font.
    QModelIndex const contexteSeul = essai.Ajoute(QVariant::fromValue(
        Article(QString(), QString(), QString(), false, QStringLiteral("Aucun résultat trouvé"))));

    QFont grande = RoutinesGeneralesQt::ModulateurFont::Instance()->DonneFontPointVersPixelsAvecDiff(
        QApplication::font(), 3);
    EXPECT_EQ(essai.delegue.sizeHint(Option(20), surligne).height(), static_cast<int>(1.8 * QFontMetrics(grande).height()));
    EXPECT_EQ(essai.delegue.sizeHint(Option(20), contexteSeul).height(), HauteurPetite());

    QImage const image = essai.Peins(surligne);
    QRect const rouge = Couleur(image, CouleursResultatsGuides::kTitreSurligne);
    ASSERT_FALSE(rouge.isNull());
    EXPECT_GE(rouge.left(), 1 + 12 - 1);
    EXPECT_FALSE(Couleur(image, qRgb(250, 250, 0)).isNull()); // the highlighted form
    QRect const contexte = Couleur(image, QColor(Qt::darkGray).rgb());
    ASSERT_FALSE(contexte.isNull());
    // Compares the tops alone: the context starts lower than the title, whatever the font's exact
    // height.
    EXPECT_GT(contexte.top(), rouge.top());

    QImage const imageSimple = essai.Peins(simple);
    EXPECT_TRUE(Couleur(imageSimple, CouleursResultatsGuides::kTitreSurligne).isNull());
    EXPECT_TRUE(Couleur(imageSimple, qRgb(250, 250, 0)).isNull());

    QImage const imageContexte = essai.Peins(contexteSeul);
    QRect const gris = Couleur(imageContexte, QColor(Qt::darkGray).rgb());
    ASSERT_FALSE(gris.isNull());
    // Without a title above it, the context must start within the first pixels of the row.
    EXPECT_LE(gris.top(), 6);
}

TEST(ResultatsGuides, LesItemsDeMenuSeDessinentEtTitresEtSeparateursRestentSansFond)
{
    Essai essai;
    // The items are held as pointers to the base class because QVariant::fromValue records the
    // static type. A pointer to the derived class would be stored as another type than the one of
    // the null item pointer in the test of unusable rows.
    std::shared_ptr<ItemMenuRecherche> const titre = std::make_shared<ItemMenuRechercheTitre>(UniChaine(u"Recherches récentes"));
    std::shared_ptr<ItemMenuRecherche> const ligne = std::make_shared<ItemMenuRechercheLigne>();
    std::shared_ptr<ItemMenuRecherche> const chaine = std::make_shared<ItemMenuRechercheChaine>(UniChaine(u"accord"));
    QModelIndex const iTitre = essai.Ajoute(QVariant::fromValue(titre));
    QModelIndex const iLigne = essai.Ajoute(QVariant::fromValue(ligne));
    QModelIndex const iChaine = essai.Ajoute(QVariant::fromValue(chaine));
    EXPECT_EQ(essai.delegue.sizeHint(Option(20), iLigne), QSize(1, 7));
    // The delegate must return the item's own size unchanged.
    EXPECT_EQ(essai.delegue.sizeHint(Option(20), iChaine), chaine->DonneTaille(Option(20)));

    QStyle::State const survole = QStyle::State_Enabled | QStyle::State_Selected | QStyle::State_MouseOver;
    QRgb const surligne = QApplication::palette().color(QPalette::Highlight).rgb();
    EXPECT_TRUE(Couleur(essai.Peins(iTitre, survole), surligne).isNull());
    EXPECT_TRUE(Couleur(essai.Peins(iLigne, survole), surligne).isNull());
    // Painted without hover or selection, since the separator's line has to be visible in the
    // ordinary state.
    EXPECT_FALSE(Couleur(essai.Peins(iLigne), CouleursItemMenuRecherche::kSeparateur).isNull());
    EXPECT_FALSE(Couleur(essai.Peins(iChaine, survole), surligne).isNull());
}

// Covers an empty value, values of foreign types and null pointers of the two right types. Such a
// row answers with an invalid size, and although it is painted as selected, not one pixel may
// differ from white, the highlight included.
TEST(ResultatsGuides, UneRangeeInutilisableNeDessineRienEtNaPasDeTaille)
{
    Essai essai;
    QVariant const valeurs[] = {
        QVariant(),
        QVariant(42),
        QVariant(QStringLiteral("texte")),
        QVariant::fromValue(std::shared_ptr<ItemMenuRecherche>()),
        QVariant::fromValue(std::shared_ptr<ResultatGuide>()),
    };
    for (QVariant const &valeur : valeurs) {
        // An invalid QVariant has a null type name, which must not be handed to the trace as a
        // text.
        SCOPED_TRACE(valeur.typeName() ? valeur.typeName() : "vide");
        QModelIndex const index = essai.Ajoute(valeur);
        EXPECT_FALSE(essai.delegue.sizeHint(Option(20), index).isValid());
        QImage const image = essai.Peins(index, QStyle::State_Enabled | QStyle::State_Selected);
        EXPECT_TRUE(Encre(image, [](QRgb p) { return p != kBlanc; }).isNull());
    }
    // A null painter, a width of 0 and 1 pixel.
    QModelIndex const article = essai.Ajoute(QVariant::fromValue(Article(QString(10000, u'x'), QString(10000, u'y'),
                                                                        QStringLiteral("x"), true, QString(10000, u'z'))));
    // Nothing is checked from here on beyond the calls returning: no painter at first, then rows
    // narrower than their own margins with texts of 10000 characters.
    essai.delegue.paint(nullptr, Option(20), article);
    for (int largeur : {0, 1}) {
        QStyleOptionViewItem option = Option(30);
        option.rect.setWidth(largeur);
        QImage image(10, 30, QImage::Format_ARGB32);
        image.fill(kBlanc);
        QPainter painter(&image);
        essai.delegue.paint(&painter, option, article);
    }
}
