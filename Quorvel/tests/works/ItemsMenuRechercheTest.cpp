// The rows of the search menus, painted into images: sizes, which rows take
// the standard background, tool tips that appear only when a text was elided,
// where text lands and in which of the rows' fixed colours; the tagged-line
// layout and the proposal's tag rewriting as tables; markup coming with a
// dictionary's text, which must not style a row; hostile texts and widths.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>

#include "Quorvel/dictionaries/MotResultatDictionnaire.h"
#include "Quorvel/works/ListeMotsResultatsItemDelegate.h"
#include "Quorvel/tests/works/RangeesPeintes.h"
#include "Quorvel/works/ItemMenuRecherche.h"
#include "Quorvel/works/LignesBalisees.h"

namespace {

// Opaque white as QImage::pixel returns it, alpha included. The ink bounds below treat any pixel
// that differs from it as drawn, so the fill colour and this constant must stay the same.
constexpr QRgb kBlanc = 0xFFFFFFFF;

using rangees_peintes::OptionRangee;

// The row drawn on white, without text antialiasing so that glyphs take the
// pen's colour exactly.
QImage Peins(ItemMenuRecherche &item, int largeur, int hauteur = -1)
{
    // The height of 10 only serves until the item has been asked for its size; the rectangle gets
    // its real height below.
    QStyleOptionViewItem option = OptionRangee(largeur, 10);
    // A negative height asks for the row's natural one. It is raised to at least 1 because an
    // image of height zero is null and a painter cannot begin on it.
    if (hauteur < 0)
        hauteur = std::max(1, item.DonneTaille(option).height());
    option.rect.setHeight(hauteur);
    // Forty columns are added to the right of the row, so a width of 300 gives an image of 340.
    // Ink that runs past the row then shows up in the bounds instead of being cut off by the
    // image's edge.
    QImage image(std::max(1, largeur) + 40, hauteur, QImage::Format_ARGB32);
    image.fill(kBlanc);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    item.Dessine(painter, option);
    painter.end();
    return image;
}

// The bounds of the pixels that differ from white (null when none).
QRect Encre(QImage const &image, std::function<bool(QRgb)> const &garde = {})
{
    // An empty std::function converts to false, so without a filter each pixel that is not white
    // counts. With one, white is excluded first and the filter narrows down the rest.
    return rangees_peintes::Bornes(image, [&](QRgb p) { return p != kBlanc && (!garde || garde(p)); });
}

// Counts exact matches over the whole image, the extra columns included. A pixel blended by
// smoothing matches no fixed colour, hence the antialiasing turned off when the row is drawn.
int Compte(QImage const &image, QRgb couleur)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == couleur;
    return n;
}

// Fills in the text and the note only. The word comes back shared and mutable, so a test can add
// flags, a suffix or a label to it, even once an item has been built on it.
std::shared_ptr<Dictionnaire::MotResultat> Mot(QString const &texte, QString const &note = QString())
{
    auto mot = std::make_shared<Dictionnaire::MotResultat>();
    mot->texte = UniChaine(texte);
    mot->resume = UniChaine(note);
    return mot;
}

QRgb const kGris = CouleursItemMenuRecherche::kGris;

} // namespace

// --- Tagged lines ---------------------------------------------------------------

TEST(LignesBalisees, LeDecoupageSepareBalisesEtTexte)
{
    using J = LignesBalisees::Jeton;
    // Joined end to end, the expected tokens of a case give its input back: splitting loses no
    // character. A '<' with no '>' after it starts a text token of its own, so "a<b" gives "a"
    // then "<b". When another '<' comes before the '>', the first one is text and the second opens
    // the tag, as in "<a<i>b".
    struct Cas {
        char const *nom;
        QString texte;
        std::vector<std::pair<J::eSorte, QString>> attendu;
    } const cas[] = {
        {"vide", QString(), {}},
        {"texte", QStringLiteral("abc"), {{J::kTexte, QStringLiteral("abc")}}},
        {"paire",
         QStringLiteral("<s>a</s>b"),
         {{J::kOuvrante, QStringLiteral("<s>")}, {J::kTexte, QStringLiteral("a")},
          {J::kFermante, QStringLiteral("</s>")}, {J::kTexte, QStringLiteral("b")}}},
        {"inferieur_non_ferme", QStringLiteral("a<b"), {{J::kTexte, QStringLiteral("a")}, {J::kTexte, QStringLiteral("<b")}}},
        {"inferieur_avant_balise",
         QStringLiteral("<a<i>b"),
         {{J::kTexte, QStringLiteral("<a")}, {J::kOuvrante, QStringLiteral("<i>")}, {J::kTexte, QStringLiteral("b")}}},
        {"balise_vide", QStringLiteral("<>"), {{J::kOuvrante, QStringLiteral("<>")}}},
        {"superieur_seul", QStringLiteral("a>b"), {{J::kTexte, QStringLiteral("a>b")}}},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<J> const jetons = LignesBalisees::Decoupe(c.texte);
        // The sizes have to agree before the loop, which reads the expected tokens by the index of
        // the real ones. A failure here ends the whole test, so the cases after it are not run.
        ASSERT_EQ(jetons.size(), c.attendu.size());
        for (std::size_t i = 0; i < jetons.size(); ++i) {
            EXPECT_EQ(jetons[i].sorte, c.attendu[i].first);
            EXPECT_EQ(jetons[i].texte, c.attendu[i].second);
        }
    }
}

TEST(LignesBalisees, LesPetitesCapitalesReviennentALaTailleApresLaFermeture)
{
    QFont police = QApplication::font();
    // The line starts at x = 18 and keeps 10 pixels free at the right of a width of 400. The tags
    // cut the text into three pieces, each carrying its own font and position.
    auto const morceaux = LignesBalisees::Dispose(QStringLiteral("a<s>bc</s>d"), police, 400, 0, 18, 10);
    ASSERT_EQ(morceaux.size(), 3u);
    EXPECT_EQ(morceaux[0].police.pixelSize(), 13);
    // 13 * 0.7 is 9.1, which the cast truncates to 9. The third piece must be back at 13: the
    // closing tag restores the size instead of scaling the reduced one again.
    EXPECT_EQ(morceaux[1].police.pixelSize(), static_cast<int>(13 * 0.7));
    EXPECT_EQ(morceaux[2].police.pixelSize(), 13);
    EXPECT_EQ(morceaux[0].x, 18);
    EXPECT_GT(morceaux[1].x, morceaux[0].x);
    EXPECT_GT(morceaux[2].x, morceaux[1].x);
    // With the line's top at 0, the baseline sits one pixel above the full height of the base
    // font.
    EXPECT_EQ(morceaux[0].ligneDeBase, QFontMetrics(police).height() - 1);
}

TEST(LignesBalisees, LesBalisesDeLaLigneSeLisentCommeAttendu)
{
    QFont const police = QApplication::font();
    // Each case gives the drawn pieces and, if needed, a check on their fonts or baselines. Tags
    // are not drawn, but they do cut the text: three unknown tags around a, b and c still leave
    // three pieces. The closing pn tag adds a piece that is not in the input, two spaces and a
    // diamond.
    struct Cas {
        char const *nom;
        QString texte;
        std::vector<QString> textes; // the drawn pieces, in order
        std::function<void(std::vector<LignesBalisees::Morceau> const &)> verifie;
    } const cas[] = {
        {"diamant_apres_pn",
         QStringLiteral("<pn>nom</pn>"),
         {QStringLiteral("nom"), QStringLiteral("  \u25C6")},
         [&](auto const &m) { EXPECT_LT(m[1].police.pixelSize(), police.pixelSize()); }},
        {"m_italique_hors_pn", QStringLiteral("<m>x</m>"), {QStringLiteral("x")},
         [](auto const &m) { EXPECT_TRUE(m[0].police.italic()); }},
        {"m_droit_dans_pn", QStringLiteral("<pn><m>x</m></pn>"), {QStringLiteral("x"), QStringLiteral("  \u25C6")},
         [](auto const &m) { EXPECT_FALSE(m[0].police.italic()); }},
        {"indice_descend", QStringLiteral("a<sub>2</sub>"), {QStringLiteral("a"), QStringLiteral("2")},
         [](auto const &m) { EXPECT_EQ(m[1].ligneDeBase, m[0].ligneDeBase + 2); }},
        {"exposant_monte", QStringLiteral("a<sup>2</sup>b"), {QStringLiteral("a"), QStringLiteral("2"), QStringLiteral("b")},
         [](auto const &m) {
             // y grows downwards, so a smaller baseline is a higher one. The piece after the
             // superscript must return to the first baseline, or the shift would carry on along
             // the line.
             EXPECT_LT(m[1].ligneDeBase, m[0].ligneDeBase);
             EXPECT_EQ(m[2].ligneDeBase, m[0].ligneDeBase);
         }},
        {"inferieur_non_ferme_est_du_texte", QStringLiteral("a < b"), {QStringLiteral("a "), QStringLiteral("< b")}, {}},
        {"balises_inconnues_sans_effet",
         QStringLiteral("<au>a</au><tf>b</tf><img src=x>c"),
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
         [&](auto const &m) {
             // Comparing whole fonts, not just sizes, shows that an unknown tag changes neither
             // slant, weight nor size.
             for (auto const &p : m)
                 EXPECT_EQ(p.police, police);
         }},
        {"fermetures_en_trop", QStringLiteral("</s></i>a"), {QStringLiteral("a")},
         [&](auto const &m) { EXPECT_EQ(m[0].police, police); }},
        {"ouvertures_jamais_fermees", QStringLiteral("<i><i><s>a"), {QStringLiteral("a")},
         [](auto const &m) { EXPECT_TRUE(m[0].police.italic()); }},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        auto const morceaux = LignesBalisees::Dispose(c.texte, police, 400, 0, 18, 10);
        // The per-case checks index m[0] to m[2] directly, so they may only run once the number of
        // pieces is known to be right.
        ASSERT_EQ(morceaux.size(), c.textes.size());
        for (std::size_t i = 0; i < morceaux.size(); ++i)
            EXPECT_EQ(morceaux[i].texte, c.textes[i]);
        // A case ending in {} holds an empty function, and calling one throws
        // std::bad_function_call.
        if (c.verifie)
            c.verifie(morceaux);
    }
}

TEST(LignesBalisees, LaLigneSArreteALaMargeDroite)
{
    QFont const police = QApplication::font();
    // These lines are too long, too narrow or overloaded with tags. The number of pieces is left
    // open because it depends on how much fits the font; only the right limit is checked, and a
    // line with no piece at all meets it.
    struct Cas {
        char const *nom;
        QString texte;
        int largeur;
    } const cas[] = {
        {"texte_plus_long_que_la_rangee", QString(2000, u'm'), 120},
        {"morceaux_plus_longs", QStringLiteral("<i>%1</i>%1<s>%1</s>").arg(QString(300, u'w')), 150},
        {"largeur_nulle", QStringLiteral("abc"), 0},
        {"largeur_un", QStringLiteral("abc"), 1},
        {"dix_mille_balises", QStringLiteral("<i>").repeated(10000) + QStringLiteral("x") + QStringLiteral("</i>").repeated(10000), 200},
        {"dix_mille_caracteres", QString(10000, u'e'), 300},
        {"peu_de_place_apres_un_indice", QStringLiteral("a<sub>2</sub><sup>3</sup><m>m</m> < b <<x>> </i></s>"), 40},
        {"diamant_sans_place", QStringLiteral("<pn>abc</pn>"), 40},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        auto const morceaux = LignesBalisees::Dispose(c.texte, police, c.largeur, 0, 18, 10);
        // The limit is the width less the margin of 10, but not less than the starting x of 18. A
        // width of 120 gives 110 and one of 40 gives 30, which leaves 12 pixels for text. For
        // widths 0 and 1 it is 18, so a piece laid out there may not advance at all.
        for (auto const &m : morceaux)
            EXPECT_LE(m.x + QFontMetrics(m.police).horizontalAdvance(m.texte), std::max(18, c.largeur - 10));
    }
}

TEST(LignesBalisees, LaReecritureDeLaPropositionNeGardeQueSesBalises)
{
    // Only a matched no-b pair turns into grey. An opening without its closing, or a closing
    // without its opening, disappears and leaves its text: in "<no-b>g</no-b></no-b>a" the second
    // closing has nothing left to pair with. Other tags go as well, colours brought by the word
    // included, while entities and a lone '<' stay as they are.
    struct Cas {
        char const *nom;
        QString entree;
        QString attendu;
    } const cas[] = {
        {"lettres_ajoutees_grises", QStringLiteral("<no-b>g</no-b>are"), QStringLiteral("<font color = #808080>g</font>are")},
        {"sans_balise", QStringLiteral("porte"), QStringLiteral("porte")},
        {"vide", QString(), QString()},
        {"balise_etrangere_retiree", QStringLiteral("<b>por</b>te"), QStringLiteral("porte")},
        {"couleur_etrangere_retiree", QStringLiteral("<font color =\"#ff0000\">x</font><no-b>y</no-b>"),
         QStringLiteral("x<font color = #808080>y</font>")},
        {"non_fermee_donne_le_texte", QStringLiteral("<no-b>ab"), QStringLiteral("ab")},
        {"entite_du_mot_gardee", QStringLiteral("a&lt;b<no-b>c</no-b>"), QStringLiteral("a&lt;b<font color = #808080>c</font>")},
        {"inferieur_seul", QStringLiteral("a<b"), QStringLiteral("a<b")},
        {"fermeture_sans_ouverture", QStringLiteral("</no-b>ga"), QStringLiteral("ga")},
        {"fermeture_en_trop", QStringLiteral("<no-b>g</no-b></no-b>a"), QStringLiteral("<font color = #808080>g</font>a")},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(LignesBalisees::ReecritBalisesProposition(c.entree), c.attendu);
    }
}

TEST(LignesBalisees, SeulesLesBalisesGardeesRestent)
{
    QStringList const style = LignesBalisees::BalisesDeStyle();
    // Removing a tag can join what stood on either side into a new one, so a single pass is not
    // enough. "<<<x>y>img>z" loses <x> and becomes "<<y>img>z", then "<img>z", then "z". The text
    // between removed tags is kept, which is why the link leaves "lien" while the image leaves
    // nothing.
    struct Cas {
        char const *nom;
        QString entree;
        QString attendu;
    } const cas[] = {
        {"style_garde", QStringLiteral("<i>a</i> <sub>2</sub><br/>"), QStringLiteral("<i>a</i> <sub>2</sub><br/>")},
        {"image_et_lien", QStringLiteral("<img src=\"x.png\"><a href=\"http://x\">lien</a>"), QStringLiteral("lien")},
        {"surlignement_et_couleur",
         QStringLiteral("<span class=\"surlignement\">a</span><font color =\"#ff0000\">b</font>"), QStringLiteral("ab")},
        {"inferieur_texte", QStringLiteral("1 < 2"), QStringLiteral("1 < 2")},
        {"balise_reformee_par_un_retrait", QStringLiteral("<<x>font color =\"#ff0000\">r"), QStringLiteral("r")},
        {"reformee_en_cascade", QStringLiteral("<<<x>y>img>z"), QStringLiteral("z")},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(LignesBalisees::GardeBalises(c.entree, style), c.attendu);
    }
}

// --- Simple rows -----------------------------------------------------------------

TEST(ItemsMenuRecherche, TitreEtLigneNeSeChoisissentPas)
{
    ItemMenuRechercheTitre titre(UniChaine(u"Mot commence par"));
    // A separator has no text and takes no argument; its type number and its refusal of the
    // standard background are what set it apart from rows that can be chosen.
    ItemMenuRechercheLigne ligne;
    EXPECT_EQ(titre.DonneType(), 1);
    EXPECT_EQ(ligne.DonneType(), 2);
    EXPECT_FALSE(titre.DessineFondStandard());
    EXPECT_FALSE(ligne.DessineFondStandard());
    EXPECT_FALSE(titre.AInfobulle());

    QStyleOptionViewItem const option = OptionRangee(300, 20);
    // Seven pixels high leaves three above and three below a line one pixel thick, which is why
    // the colour is looked for at y = 3 further down.
    EXPECT_EQ(ligne.DonneTaille(option), QSize(1, 7));
    QSize const tailleTitre = titre.DonneTaille(option);
    EXPECT_EQ(tailleTitre.height(), QFontMetrics(option.font).boundingRect(QStringLiteral("Mot commence par")).height() + 4);

    QImage const imageTitre = Peins(titre, 300);
    QRect const encre = Encre(imageTitre);
    ASSERT_FALSE(encre.isNull());
    EXPECT_GE(encre.left(), ItemMenuRecherche::kRetraitTitreDefaut);
    // The two pixels of slack cover the blank that a font leaves to the left of its first glyph.
    EXPECT_LE(encre.left(), ItemMenuRecherche::kRetraitTitreDefaut + 2);
    // The filter keeps whatever is not grey, so a null rectangle means that the title was drawn in
    // grey and nothing else.
    EXPECT_TRUE(Encre(imageTitre, [](QRgb p) { return p != kGris; }).isNull());

    QImage const imageLigne = Peins(ligne, 300, 7);
    // This loop checks the line's colour, and the bounds after it check that nothing is drawn
    // elsewhere: one row of pixels, from x = 0 to 299. Asserting inside the loop stops at the
    // first wrong column instead of reporting three hundred.
    for (int x = 0; x < 300; ++x)
        ASSERT_EQ(imageLigne.pixel(x, 3), CouleursItemMenuRecherche::kSeparateur) << x;
    EXPECT_EQ(Encre(imageLigne), QRect(0, 3, 300, 1));
}

TEST(ItemsMenuRecherche, UneActionInactiveEstGriseEtSansSurlignage)
{
    // The last argument tells whether the action can be used. It decides both the text's colour
    // and whether the row accepts the standard background, so the two rows are checked for
    // opposite results.
    ItemMenuRechercheAction inactive(UniChaine(u"Aucune recherche récente"), 0, false);
    ItemMenuRechercheAction active(UniChaine(u"Effacer l'historique"), 0, true);
    EXPECT_EQ(inactive.DonneType(), 4);
    EXPECT_FALSE(inactive.DessineFondStandard());
    EXPECT_TRUE(active.DessineFondStandard());

    QImage const grise = Peins(inactive, 300);
    EXPECT_GT(Compte(grise, kGris), 0);
    // Looking for black as well as grey shows that the colours exclude each other, and not merely
    // that some grey is present.
    EXPECT_EQ(Compte(grise, 0xFF000000), 0);
    EXPECT_GE(Encre(grise).left(), ItemMenuRecherche::kRetraitItemDefaut);

    QImage const noire = Peins(active, 300);
    EXPECT_GT(Compte(noire, 0xFF000000), 0);
    EXPECT_EQ(Compte(noire, kGris), 0);
    EXPECT_EQ(active.DonneTaille(OptionRangee(300, 20)).height(),
              QFontMetrics(QApplication::font()).boundingRect(QStringLiteral("Effacer l'historique")).height() + 6);
}

TEST(ItemsMenuRecherche, TousLesResultatsGardeLeTexteTapeDecode)
{
    // The typed text comes percent-encoded in UTF-8. %C3%A9 gives é and %c3%a8 gives è, so the
    // case of the hex digits does not matter. The final %2 lacks a digit and stays as typed.
    ItemMenuRechercheMotProche item(UniChaine(u"caf%C3%A9 cr%c3%a8me%2"));
    EXPECT_EQ(item.DonneType(), 4);
    // This row has the same type, 4, as plain actions, so its code is what tells them apart.
    EXPECT_EQ(item.DonneCode(), ItemMenuRechercheAction::kCodeTousLesResultats);
    EXPECT_TRUE(item.EstActif());
    EXPECT_TRUE(item.DessineFondStandard());
    // The label ends with a space and does not contain the typed text, which is read through its
    // own method.
    EXPECT_EQ(QString(item.DonneTexte()), QStringLiteral("Tous les résultats "));
    EXPECT_EQ(QString(item.DonneTexteTape()), QStringLiteral("café crème%2"));
}

TEST(ItemsMenuRecherche, LaBasculeMiseEnValeurEstBleue)
{
    // The two rows differ only in their last argument, so the accent colour found in one and
    // absent from the other can come from nothing else.
    ItemMenuRechercheBasculeLangue bleue(UniChaine(u"Résultats anglais"), UniChaine(u"door"), {}, 1);
    ItemMenuRechercheBasculeLangue simple(UniChaine(u"Résultats anglais"), UniChaine(u"door"), {}, 0);
    EXPECT_TRUE(bleue.DessineFondStandard());
    EXPECT_GT(Compte(Peins(bleue, 300), CouleursItemMenuRecherche::kAccent), 0);
    EXPECT_EQ(Compte(Peins(simple, 300), CouleursItemMenuRecherche::kAccent), 0);
    EXPECT_GT(Compte(Peins(simple, 300), 0xFF000000), 0);
}

TEST(ItemsMenuRecherche, LHistoriqueNaDInfobulleQueTronque)
{
    QString const long_ = QStringLiteral("une recherche récente dont le libellé ne tient pas dans la rangée");
    // The same long text is tried at widths 120 and 2000: the tool tip depends on the width the
    // row is drawn at, not on the length of its label.
    struct Cas {
        char const *nom;
        QString libelle;
        int largeur;
        bool infobulle;
    } const cas[] = {
        {"tient", QStringLiteral("porte"), 300, false},
        {"elide", long_, 120, true},
        {"meme_texte_large", long_, 2000, false},
        {"libelle_vide", QString(), 100, false},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        ItemMenuRechercheHistorique item(RequeteBibliotheque(UniChaine(c.libelle), eLangue::Francais), 3, nullptr);
        EXPECT_EQ(item.DonneType(), 6);
        EXPECT_EQ(item.DonneIndex(), 3);
        // The row has to be painted before its tool tip is read, since this is the step that hands
        // the item its width. The image also serves for the margin check.
        QImage const image = Peins(item, c.largeur);
        EXPECT_EQ(item.AInfobulle(), c.infobulle);
        EXPECT_EQ(item.DonneInfobulle(), c.infobulle ? c.libelle : QString());
        // An empty label leaves no ink, and the null rectangle it gives would say nothing about
        // the margin.
        if (!c.libelle.isEmpty()) {
            EXPECT_LE(Encre(image).right(), c.largeur - ItemMenuRecherche::kMargeDroiteDefaut);
        }
    }
    // A row without a label keeps the height of a line of ordinary text plus 6, so an empty entry
    // does not collapse in the menu.
    ItemMenuRechercheHistorique item(RequeteBibliotheque(), 0, nullptr);
    EXPECT_EQ(item.DonneTaille(OptionRangee(100, 20)).height(),
              QFontMetrics(QApplication::font()).boundingRect(QStringLiteral("AAA")).height() + 6);
}

TEST(ItemsMenuRecherche, LaChaineEstElideeAvantLaMarge)
{
    // Two hundred letters cannot fit in 150 pixels, so the right bound is reached by eliding: the
    // last inked column may be at most 144.
    ItemMenuRechercheChaine item(UniChaine(QString(200, u'x')));
    EXPECT_EQ(item.DonneType(), 7);
    QRect const encre = Encre(Peins(item, 150));
    ASSERT_FALSE(encre.isNull());
    EXPECT_GE(encre.left(), ItemMenuRecherche::kRetraitItemDefaut);
    EXPECT_LE(encre.right(), 150 - 6);
}

TEST(ItemsMenuRecherche, LaChaineTextuelleDessineSaSecondeLigneEnGris)
{
    ItemMenuRechercheChaineTextuelle une(UniChaine(u"<i>porte</i>"));
    ItemMenuRechercheChaineTextuelle deux(UniChaine(u"<i>porte</i>"), UniChaine(u"<s>n.</s> f."));
    QStyleOptionViewItem const option = OptionRangee(300, 20);
    int const h = QFontMetrics(option.font).boundingRect(QStringLiteral("porte")).height();
    EXPECT_EQ(une.DonneTaille(option).height(), h + 3);
    // The second line adds one text height and no padding of its own: the total is 2 * h + 3, not
    // twice h + 3.
    EXPECT_EQ(deux.DonneTaille(option).height(), 2 * h + 3);

    QImage const image = Peins(deux, 300);
    // Each colour belongs to one line here, so filtering by colour separates the lines without
    // having to know where one stops and the next begins.
    QRect const gris = Encre(image, [](QRgb p) { return p == kGris; });
    QRect const noir = Encre(image, [](QRgb p) { return p == 0xFF000000; });
    ASSERT_FALSE(gris.isNull());
    ASSERT_FALSE(noir.isNull());
    EXPECT_GT(gris.center().y(), noir.center().y());
    EXPECT_GE(noir.left(), ItemMenuRecherche::kRetraitItemDefaut - 2); // italics lean left
}

TEST(ItemsMenuRecherche, UnLibelleDeCritereElideCacheLeTexte)
{
    // No criterion is attached, since only the drawing and the texts are looked at.
    ItemMenuRechercheLanceCritere seul(UniChaine(u"mot commence par"), nullptr);
    ItemMenuRechercheLanceCritereStylise stylise(UniChaine(u"mot commence par"), UniChaine(u"port"), nullptr);
    EXPECT_EQ(seul.DonneType(), 8);
    EXPECT_EQ(stylise.DonneType(), 9);
    // The leading space is part of the text and makes the gap after the label.
    EXPECT_EQ(QString(stylise.DonneTexte()), QStringLiteral(" port"));

    // Wide: the text follows the label.
    QRect const encreSeul = Encre(Peins(seul, 400));
    // Both rows have the same label, so ink reaching further right in the second can only be its
    // text. At width 80 the two bounds must be equal, which shows that not even a fragment of the
    // text is left.
    QRect const encreStylise = Encre(Peins(stylise, 400));
    EXPECT_GT(encreStylise.right(), encreSeul.right() + 10);
    // Narrow: the label is elided and nothing follows it.
    EXPECT_EQ(Encre(Peins(stylise, 80)), Encre(Peins(seul, 80)));
    // Eliding must also respect the margin, or the equality above would hold for two rows that
    // overrun alike.
    EXPECT_LE(Encre(Peins(seul, 80)).right(), 80 - ItemMenuRecherche::kMargeDroiteDefaut);
}

// --- Proposals ---------------------------------------------------------------------

TEST(ItemsMenuRecherche, LaPropositionATailleEtInfobulleSelonSaNoteEtSaLargeur)
{
    int const h = QFontMetrics(QApplication::font()).boundingRect(QStringLiteral("porte")).height();
    QStyleOptionViewItem const option = OptionRangee(300, 20);
    ItemMenuRechercheProposition avecNote(Mot(QStringLiteral("porte"), QStringLiteral("<s>n.</s> f. Ouverture")), true,
                                          false, UniChaine(u"por"));
    ItemMenuRechercheProposition anagramme(Mot(QStringLiteral("porte"), QStringLiteral("Une note")), true, true,
                                           UniChaine(u"poret"));
    ItemMenuRechercheProposition sansNote(Mot(QStringLiteral("porte")), false, false, UniChaine(u"por"));
    // A note adds a second line of height h. The anagram has a note and the same first flag, yet
    // keeps one line, like the row without any note.
    EXPECT_EQ(avecNote.DonneTaille(option).height(), 2 * h + 3);
    EXPECT_EQ(anagramme.DonneTaille(option).height(), h + 3);
    EXPECT_EQ(sansNote.DonneTaille(option).height(), h + 3);
    EXPECT_TRUE(avecNote.DessineFondStandard());

    // The note is grey on the second line; an anagram has no note line.
    QImage const image = Peins(avecNote, 300);
    QRect const gris = Encre(image, [](QRgb p) { return p == kGris; });
    ASSERT_FALSE(gris.isNull());
    // Two pixels of tolerance allow for accents and tall letters that start slightly above the
    // nominal top of the second line.
    EXPECT_GT(gris.top(), h - 2);
    QImage const imageAnagramme = Peins(anagramme, 300);
    EXPECT_LT(Encre(imageAnagramme).bottom(), h + 3);

    struct Cas {
        char const *nom;
        int largeur;
        bool tronque;
    } const cas[] = {{"large", 300, false}, {"etroite", 30, true}, {"nulle", 0, true}, {"un_pixel", 1, true}};
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        ItemMenuRechercheProposition item(Mot(QStringLiteral("porte<b>")), false, false, UniChaine());
        // The image is dropped; the painting is done for what the item learns from it, namely
        // whether its word was cut at this width.
        Peins(item, c.largeur);
        EXPECT_EQ(item.AInfobulle(), c.tronque);
        // The tool tip is rich text, so the word is escaped inside it: "porte<b>" becomes
        // "porte&lt;b&gt;" and shows its angle brackets instead of turning bold.
        EXPECT_EQ(item.DonneInfobulle(), c.tronque ? QStringLiteral("<html>porte&lt;b&gt;</html>") : QString());
    }
}

TEST(ItemsMenuRecherche, LesDrapeauxDuMotDonnentSaCouleur)
{
    using M = Dictionnaire::MotResultat;
    // When several flags are set, one colour wins instead of a mixture: red over green, and blue
    // over red. The order in which the flags are tested therefore matters.
    struct Cas {
        char const *nom;
        uint32_t drapeaux;
        QRgb couleur;
    } const cas[] = {
        {"aucun", 0, 0xFF000000},
        {"vert", M::kDrapeauVert, CouleursItemMenuRecherche::kMotVert},
        {"rouge", M::kDrapeauRouge, 0xFFFF0000},
        {"bleu", M::kDrapeauBleu, 0xFF0000FF},
        {"vert_puis_rouge", M::kDrapeauVert | M::kDrapeauRouge, 0xFFFF0000},
        {"rouge_puis_bleu", M::kDrapeauRouge | M::kDrapeauBleu, 0xFF0000FF},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        auto mot = Mot(QStringLiteral("porte"));
        // This replaces the word's whole set of flags, so a case sees nothing but its own.
        mot->drapeaux = c.drapeaux;
        ItemMenuRechercheProposition item(mot, false, false, UniChaine());
        QImage const image = Peins(item, 300);
        EXPECT_GT(Compte(image, c.couleur), 0);
        // The words' display font may be smoothed: no other flag's colour, exactly.
        for (QRgb autre : {0xFF000000u, CouleursItemMenuRecherche::kMotVert, 0xFFFF0000u, 0xFF0000FFu})
            if (autre != c.couleur) {
                // Black is among the colours looked for, so a flagged word must be coloured
                // entirely, with no letter left in the default colour.
                EXPECT_EQ(Compte(image, autre), 0) << std::hex << autre;
            }
    }
}

TEST(ItemsMenuRecherche, SuffixeEtiquetteEtComplementSuiventLeMot)
{
    auto mot = Mot(QStringLiteral("port"));
    mot->terminaison = UniChaine(u"er");
    mot->etiquette = UniChaine(u"VERBE");
    mot->complement = UniChaine(u"transitif");
    ItemMenuRechercheProposition item(mot, false, false, UniChaine());
    QImage const image = Peins(item, 500);
    QRect const noir = Encre(image, [](QRgb p) { return p == 0xFF000000; });
    QRect const bleu = Encre(image, [](QRgb p) { return p == CouleursItemMenuRecherche::kEtiquette; });
    // The suffix and the complement are both grey and share this rectangle. Only its right edge
    // speaks for the complement; its left edge may belong to the suffix, which comes before the
    // label.
    QRect const gris = Encre(image, [](QRgb p) { return p == kGris; });
    ASSERT_FALSE(bleu.isNull());
    ASSERT_FALSE(gris.isNull());
    EXPECT_GT(bleu.left(), noir.left());
    EXPECT_GT(gris.right(), bleu.right()); // the complement comes last

    // The flag is set on the word after the item was built. The item shares that word and must
    // read its flags when painting; a copy taken at construction would still show the complement.
    // The label's earlier position stays valid for comparison, as the complement comes after it.
    mot->drapeaux = Dictionnaire::MotResultat::kDrapeauSansComplement;
    QRect const sansComplement = Encre(Peins(item, 500), [](QRgb p) { return p == kGris; });
    EXPECT_LT(sansComplement.right(), bleu.left()); // only the suffix is grey
}

TEST(ItemsMenuRecherche, LAnagrammeGriseLesLettresAjouteesEtCompteLesLettres)
{
    // "garer" uses the four letters of "rage" plus one more r, so one letter has to be drawn as
    // added.
    ItemMenuRechercheProposition item(Mot(QStringLiteral("garer")), false, true, UniChaine(u"rage"));
    QString const dessine = item.DonneTexteMotADessiner();
    EXPECT_TRUE(dessine.contains(QStringLiteral("<font color = #808080>"))) << dessine.toStdString();
    // The no-b tag is only an intermediate mark; it must have been rewritten as a font colour
    // before the text reaches the painter.
    EXPECT_FALSE(dessine.contains(QStringLiteral("no-b")));
    QImage const image = Peins(item, 300);
    QRect const gris = Encre(image, [](QRgb p) { return p == kGris; });
    ASSERT_FALSE(gris.isNull());
    // The letter count is at the right edge.
    EXPECT_GT(gris.right(), 300 - 2 * ItemMenuRecherche::kMargeDroiteDefaut - 20);
}

TEST(ItemsMenuRecherche, LeBalisageDuDictionnaireNeStylePasLaRangee)
{
    // Each word carries markup that would produce a known colour if it were obeyed. A count of
    // zero for that exact colour, in a proposal and in a textual string, shows that it was not.
    struct Cas {
        char const *nom;
        QString mot;
        QRgb interdit;
    } const cas[] = {
        {"couleur", QStringLiteral("<font color =\"#ff0000\">rouge</font>"), 0xFFFF0000},
        {"surlignement", QStringLiteral("<span class=\"surlignement\">jaune</span>"), qRgb(250, 250, 0)},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        ItemMenuRechercheProposition proposition(Mot(c.mot), false, false, UniChaine());
        EXPECT_EQ(Compte(Peins(proposition, 300), c.interdit), 0);
        ItemMenuRechercheChaineTextuelle textuelle{UniChaine(c.mot)};
        EXPECT_EQ(Compte(Peins(textuelle, 300), c.interdit), 0);
    }
}

// --- Hostile rows ------------------------------------------------------------------

TEST(ItemsMenuRecherche, LesTextesHostilesSeDessinentDansLaRangee)
{
    // A high surrogate with no low one after it, then a low one with no high one before it: text
    // that is not well-formed UTF-16. The other entries are empty, very long, blank, written right
    // to left, or full of broken tags.
    QString const solitaire = QString(QChar(0xD800)) + QStringLiteral("a") + QString(QChar(0xDC00));
    QString const textes[] = {QString(), QString(10000, u'm'), QStringLiteral("     "), solitaire,
                              QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u0645\u0631\u062D\u0628\u0627"),
                              QStringLiteral("<<<>>></></pn><sup><sub><s><m>")};
    int const largeurs[] = {0, 1, 200};
    for (QString const &texte : textes) {
        UniChaine const u(texte);
        // The items are rebuilt for each text but kept across the three widths, so a row is also
        // painted with whatever state the previous width left in it. The last one has no word at
        // all, and must still give a size and be drawn.
        std::vector<std::shared_ptr<ItemMenuRecherche>> items = {
            std::make_shared<ItemMenuRechercheTitre>(u),
            std::make_shared<ItemMenuRechercheAction>(u, 1, true),
            std::make_shared<ItemMenuRechercheMotProche>(u),
            std::make_shared<ItemMenuRechercheBasculeLangue>(u, u, InterfaceRovavo::OptionProposition(), 1),
            std::make_shared<ItemMenuRechercheHistorique>(RequeteBibliotheque(u, eLangue::Francais), 0, nullptr),
            std::make_shared<ItemMenuRechercheChaine>(u),
            std::make_shared<ItemMenuRechercheChaineTextuelle>(u, u),
            std::make_shared<ItemMenuRechercheLanceCritere>(u, nullptr),
            std::make_shared<ItemMenuRechercheLanceCritereStylise>(u, u, nullptr),
            std::make_shared<ItemMenuRechercheProposition>(Mot(texte, texte), true, false, u),
            std::make_shared<ItemMenuRechercheProposition>(Mot(texte, texte), true, true, u),
            std::make_shared<ItemMenuRechercheProposition>(nullptr, true, false, u),
        };
        for (auto const &item : items)
            for (int largeur : largeurs) {
                SCOPED_TRACE(testing::Message() << item->metaObject()->className() << " " << largeur << " "
                                                << texte.left(20).toStdString());
                QSize const taille = item->DonneTaille(OptionRangee(largeur, 20));
                EXPECT_GE(taille.height(), 0);
                QImage const image = Peins(*item, largeur, std::max(taille.height(), 1));
                // Rows that elide stay inside the row.
                QRect const encre = Encre(image);
                // Only these types are held to the right bound. The others just have to give a
                // height that is not negative and get through their painting.
                bool const elide = item->DonneType() == ItemMenuRecherche::kTypeHistorique ||
                                   item->DonneType() == ItemMenuRecherche::kTypeChaine ||
                                   item->DonneType() == ItemMenuRecherche::kTypeLanceCritere ||
                                   item->DonneType() == ItemMenuRecherche::kTypeProposition;
                // At widths 0 and 1 the ink is not checked, as the row has no room for text there.
                // The extra columns of the image make an overrun visible at 200.
                if (!encre.isNull() && largeur >= 200 && elide) {
                    EXPECT_LE(encre.right(), largeur + 2);
                }
            }
    }
}

TEST(ItemsMenuRecherche, LaRangeeRendSonItemPartage)
{
    // The registration has to come first: looking a type up by its name, as the last check does,
    // finds only names that are already registered.
    EnregistreTypeItemMenuRecherche();
    std::shared_ptr<ItemMenuRecherche> const item = std::make_shared<ItemMenuRechercheAction>(UniChaine(u"a"), 0, true);
    // Comparing the pointers shows that the variant gives back the very same item, not a copy of
    // it.
    EXPECT_EQ(DonneItemMenuRecherche(QVariant::fromValue(item)), item);
    // An invalid variant, one of another type and one holding an empty pointer give the same null
    // result, so a caller has a single case to test.
    EXPECT_EQ(DonneItemMenuRecherche(QVariant()), nullptr);
    EXPECT_EQ(DonneItemMenuRecherche(QVariant(42)), nullptr);
    EXPECT_EQ(DonneItemMenuRecherche(QVariant::fromValue(std::shared_ptr<ItemMenuRecherche>())), nullptr);
    // The name has to match character for character, since the lookup works on the string.
    EXPECT_EQ(QMetaType::fromName("std::shared_ptr<ItemMenuRecherche>"),
              QMetaType::fromType<std::shared_ptr<ItemMenuRecherche>>());
}
