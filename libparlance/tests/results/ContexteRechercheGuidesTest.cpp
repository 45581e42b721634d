#include "libparlance/results/ContexteRechercheGuides_p.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libcorekit/strings/UniChaine.h"

namespace {

using namespace extraitsguides;

std::string U8(UniChaine const &s)
{
    return to_string(s);
}

// An article whose body (where extracts may reach) begins after its title.
struct Article {
    std::string texte;
    uint32_t debutCorps;
    std::vector<std::pair<uint32_t, uint32_t>> exclues;

    explicit Article(std::string const &corps)
        : texte("<html><body><h1>Titre</h1>" + corps + "</body></html>\n"),
          debutCorps(static_cast<uint32_t>(texte.find("</h1>") + 5))
    {
    }
    ExtraitArticle Extrait() const { return ExtraitArticle(texte, debutCorps, exclues); }
    // The text occurrence of the n-th appearance of mot.
    Occurrence Occ(std::string const &mot, int n = 1, int32_t typeForme = 1) const
    {
        std::size_t p = std::string::npos;
        for (int i = 0; i < n; ++i)
            p = texte.find(mot, p == std::string::npos ? 0 : p + 1);
        EXPECT_NE(p, std::string::npos) << mot;
        return {static_cast<uint32_t>(p), static_cast<uint32_t>(p + mot.size()), typeForme};
    }
};

struct Extrait {
    std::string avant, surligne, apres;
    bool joint;
};

std::vector<Extrait> Extraits(Article const &a, std::vector<Occurrence> const &occurrences)
{
    std::vector<Extrait> sortie;
    for (Morceau const &m : a.Extrait().Morceaux(occurrences))
        sortie.push_back({U8(m.avant), U8(m.surligne), U8(m.apres), m.joint});
    return sortie;
}

// A fuzzer's finding: a paragraph of tens of thousands of words around an
// occurrence. The text before and after it was shortened one word per step,
// each step encoding the whole rest again, which took minutes. The extracts are
// those of the same occurrence in a paragraph just long enough to be cut, with
// the same words next to it (both counts are multiples of the pattern's 7).
TEST(ExtraitArticle, LongParagraphsGiveTheExtractsOfShortOnes)
{
    auto const paragraphe = [](int nbMots) {
        std::string mots;
        for (int i = 0; i < nbMots; ++i)
            mots += (i % 7 == 0 ? "l'avant, " : "mot&amp;suite ");
        return mots;
    };
    Article const court("<p>" + paragraphe(203) + "<b>cible</b> " + paragraphe(203) + "</p>");
    Article const long_("<p>" + paragraphe(60004) + "<b>cible</b> " + paragraphe(60004) + "</p>");
    std::vector<Extrait> const attendus = Extraits(court, {court.Occ("cible")});
    std::vector<Extrait> const obtenus = Extraits(long_, {long_.Occ("cible")});
    ASSERT_EQ(obtenus.size(), 1u);
    ASSERT_EQ(attendus.size(), 1u);
    EXPECT_EQ(obtenus[0].avant, attendus[0].avant);
    EXPECT_EQ(obtenus[0].surligne, attendus[0].surligne);
    EXPECT_EQ(obtenus[0].apres, attendus[0].apres);
    EXPECT_FALSE(obtenus[0].avant.empty());
    EXPECT_FALSE(obtenus[0].apres.empty());
}

struct CasUnMorceau {
    char const *nom;
    char const *corps;
    char const *mot;
    char const *avant;
    char const *apres;
};

// One text occurrence: its text before and after, as they will be shown.
class UnMorceau : public testing::TestWithParam<CasUnMorceau> {};

TEST_P(UnMorceau, TexteAvantEtApres)
{
    CasUnMorceau const &c = GetParam();
    Article const a(c.corps);
    std::vector<Extrait> const e = Extraits(a, {a.Occ(c.mot)});
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].avant, c.avant);
    EXPECT_EQ(e[0].surligne, c.mot);
    EXPECT_EQ(e[0].apres, c.apres);
    EXPECT_FALSE(e[0].joint);
}

CasUnMorceau const kUnMorceau[] = {
    // The opening tag lies before: the text before holds it, and the article's own
    // closing tag reaches the text after.
    {"balise_ouverte_avant", "<p>Le <i>mot cherché</i> ici.</p>", "mot", "Le <i>", " cherché</i> ici. "},
    // A closing tag before whose opening is outside the extract gets it back.
    {"fermeture_avant", "<p>Un <em>accent</em> puis le mot.</p>", "mot", "Un <em>accent</em> puis le ",
     ". "},
    {"titre_h2", "<h2>Accord</h2><p>Texte du mot.</p>", "mot", "Accord. \u2014Texte du ", ". "},
    // Block tags give nothing: our articles put each block on a line of its own.
    {"titre_h2_apres", "<p>Le mot</p>\n<h2>Accord</h2><p>Suite</p>", "mot", "Le ", " Accord \u2013 Suite "},
    {"titre_h1_apres", "<p>Le mot</p>\n<h1>Partie</h1><p>Suite</p>", "mot", "Le ", " Partie. \u2014Suite "},
    {"titre_h3_avant", "<h3>Nombres</h3><p>Un mot</p>", "mot", "Nombres \u2013 Un ", " "},
    {"saut_de_ligne", "<p>Avant<br/>le mot<br>puis</p>", "mot", "Avant le ", " puis "},
    {"commentaire", "<p>Un <!-- <i>caché</i> --> mot <!-- aussi --> et fin</p>", "mot", "Un ", " et fin "},
    {"haut_de_page", "<p>Le mot</p><p>[Haut de page]</p><p>\u00A9\u00A0" "2026 Quorvel</p>", "mot", "Le ",
     " "},
    {"haut_de_page_avant", "<p>[Haut de page]</p><p>Le mot</p>", "mot", "Le ", " "},
    {"autres_balises", "<p>Voir <a href=\"x.xml\">le mot</a> et <span>la suite</span></p>", "mot", "Voir le ",
     " et la suite "},
    {"blancs", "<p>Un\n\n   mot   \t et\u00A0fin</p>", "mot", "Un ", " et fin "},
    // The body begins after the title: nothing is taken from before it.
    {"debut_corps", "mot seul", "mot", "", " seul "},
};

INSTANTIATE_TEST_SUITE_P(ContexteGuides, UnMorceau, testing::ValuesIn(kUnMorceau),
                         [](auto const &i) { return std::string(i.param.nom); });

// An article's escaped characters stay text: "&lt;b&gt;" never becomes a tag in
// an extract, nor does "&amp;" become a bare "&"; named references are decoded.
TEST(ContexteGuides, EntitesRestentDuTexte)
{
    Article const a("<p>Si x &lt;b&gt; est le mot &amp; r&eacute;sum&eacute; &lt;script&gt;</p>");
    std::vector<Extrait> const e = Extraits(a, {a.Occ("mot")});
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].avant, "Si x &lt;b&gt; est le ");
    EXPECT_EQ(e[0].apres, " &amp; résumé &lt;script&gt; ");
    // So is the occurrence itself.
    Article const b("<p>Le signe &lt; compte</p>");
    Occurrence o = b.Occ("&lt;");
    ASSERT_EQ(Extraits(b, {o}).size(), 1u);
    EXPECT_EQ(Extraits(b, {o})[0].surligne, "&lt;");
}

// Too long a text after is cut at its last blank; too long a text before loses
// its beginning up to the first punctuation or blank.
TEST(ContexteGuides, LongueursCoupees)
{
    std::string longue;
    for (int i = 0; i < 80; ++i)
        longue += "mots" + std::to_string(i) + " ";
    Article const a("<p>Un debut, bien trop long pour tenir dans cinquante caracteres le mot " + longue + "</p>");
    std::vector<Extrait> const e = Extraits(a, {a.Occ("mot ")});
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].avant, "trop long pour tenir dans cinquante caracteres le ");
    // 250 characters are left for the text after: "mots37" would not fit.
    EXPECT_EQ(e[0].apres.size(), 248u);
    EXPECT_EQ(e[0].apres.substr(0, 12), "mots0 mots1 ");
    EXPECT_EQ(e[0].apres.substr(e[0].apres.rfind(' ')), " mots36");

    // A closing tag still open when the text after is cut is added at its end.
    Article const b("<p>Le <i>mot " + longue + "</i></p>");
    std::vector<Extrait> const f = Extraits(b, {b.Occ("mot ")});
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].avant, "Le <i>");
    EXPECT_EQ(f[0].apres.substr(f[0].apres.size() - 4), "</i>");
    EXPECT_EQ(f[0].apres.find("</i>"), f[0].apres.size() - 4);
}

// Excluded ranges are skipped by the text before, whole chunks at a time.
TEST(ContexteGuides, PlagesExclues)
{
    Article a("<p>Garde</p><p>Exclu ici</p><p>Puis le mot.</p>");
    uint32_t const debut = static_cast<uint32_t>(a.texte.find("<p>Exclu"));
    a.exclues = {{debut, debut + static_cast<uint32_t>(std::string("<p>Exclu ici</p>").size())}};
    std::vector<Extrait> const e = Extraits(a, {a.Occ("mot")});
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].avant, "GardePuis le ");
}

// Two occurrences close together: the first text after stops at the second, the
// piece is joint, the second text before is empty and no separator comes between.
TEST(ContexteGuides, MorceauxJoints)
{
    Article const a("<p>Un mot puis un autre mot et la fin.</p>");
    std::vector<Occurrence> const occ = {a.Occ("mot", 1), a.Occ("mot", 2)};
    std::vector<Morceau> morceaux = a.Extrait().Morceaux(occ);
    ASSERT_EQ(morceaux.size(), 2u);
    EXPECT_EQ(U8(morceaux[0].apres), " puis un autre ");
    EXPECT_TRUE(morceaux[0].joint);
    EXPECT_EQ(U8(morceaux[1].avant), "");
    EXPECT_EQ(U8(morceaux[1].apres), " et la fin. ");
    EXPECT_FALSE(morceaux[1].joint);
    EXPECT_EQ(U8(AssembleContexte(morceaux)),
              "Un <span class=\"surlignement\">mot</span> puis un autre <span class=\"surlignement\">mot</span> et "
              "la fin. ");
}

// Occurrences far apart give pieces with "..." between them; titles, dictionary
// and tree occurrences give none.
TEST(ContexteGuides, MorceauxSepares)
{
    std::string milieu;
    for (int i = 0; i < 40; ++i)
        milieu += "texte" + std::to_string(i) + " ";
    Article const a("<p>Premier mot " + milieu + "et second mot final.</p>");
    std::vector<Occurrence> const occ = {{0, 0, 3}, a.Occ("Titre", 1, 2), a.Occ("mot", 1), a.Occ("mot", 2)};
    std::vector<Morceau> morceaux = a.Extrait().Morceaux(occ);
    ASSERT_EQ(morceaux.size(), 2u);
    EXPECT_FALSE(morceaux[0].joint);
    EXPECT_EQ(U8(morceaux[1].avant), "texte35 texte36 texte37 texte38 texte39 et second ");
    EXPECT_EQ(U8(morceaux[1].apres), " final. ");
    RaccourcisMorceaux(morceaux);
    std::string const contexte = U8(AssembleContexte(morceaux));
    EXPECT_TRUE(contexte.starts_with("Premier <span class=\"surlignement\">mot</span> texte0 ")) << contexte;
    EXPECT_TRUE(contexte.ends_with(" texte32...texte38 texte39 et second <span class=\"surlignement\">mot</span> "))
        << contexte;
}

// Shortening takes words from the outside of each piece in turn until the pieces
// together are below the budget, and never empties a text.
TEST(ContexteGuides, Raccourcissement)
{
    auto const mots = [](char const *prefixe, int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += std::string(i ? " " : "") + prefixe + std::to_string(i);
        return UniChaine(s, UniChaine::kCodageUTF8);
    };
    std::vector<Morceau> morceaux(2);
    morceaux[0].avant = mots("a", 10);
    morceaux[0].surligne = u"x";
    morceaux[0].apres = mots("b", 60);
    morceaux[1].avant = mots("c", 10);
    morceaux[1].surligne = u"y";
    morceaux[1].apres = mots("d", 60);
    int total = 0;
    for (Morceau const &m : morceaux)
        total += m.Longueur();
    ASSERT_GE(total, kLongueurContexte);
    RaccourcisMorceaux(morceaux);
    total = 0;
    for (Morceau const &m : morceaux)
        total += m.Longueur();
    EXPECT_LT(total, kLongueurContexte);
    EXPECT_GE(total, kLongueurContexte - 8);
    // Each text before keeps its last word; the texts after lose theirs in turn.
    EXPECT_EQ(U8(morceaux[0].avant), "a9");
    EXPECT_EQ(U8(morceaux[1].avant), "c9");
    EXPECT_EQ(morceaux[0].apres, mots("b", 39));
    EXPECT_EQ(morceaux[1].apres, mots("d", 39));

    // Tags at the ends stay; a joint text after keeps all its words.
    std::vector<Morceau> balises(1);
    balises[0].avant = UniChaine(("<i>" + U8(mots("e", 60)) + " ").c_str(), UniChaine::kCodageUTF8);
    balises[0].surligne = u"z";
    balises[0].apres = UniChaine((" " + U8(mots("f", 60)) + "</i>").c_str(), UniChaine::kCodageUTF8);
    balises[0].joint = true;
    UniChaine const apresJoint = balises[0].apres;
    RaccourcisMorceaux(balises);
    EXPECT_TRUE(U8(balises[0].avant).starts_with("<i>e45 e46 ")) << U8(balises[0].avant);
    EXPECT_EQ(balises[0].apres, apresJoint);

    // Nothing more to remove: the loop ends even above the budget.
    std::vector<Morceau> seul(1);
    seul[0].surligne = UniChaine(std::u16string(400, u'w'));
    RaccourcisMorceaux(seul);
    EXPECT_EQ(seul[0].Longueur(), 400);
}

// Positions that do not match the article never slice outside it.
TEST(ContexteGuides, PositionsHorsDuTexte)
{
    Article const a("<p>Court.</p>");
    uint32_t const taille = static_cast<uint32_t>(a.texte.size());
    std::vector<Occurrence> const occ = {{taille + 10, taille + 20, 1}, {taille - 3, taille + 50, 1}};
    std::vector<Morceau> const morceaux = a.Extrait().Morceaux(occ);
    ASSERT_EQ(morceaux.size(), 2u);
    EXPECT_EQ(U8(morceaux[0].surligne), "");
    EXPECT_EQ(U8(morceaux[1].surligne), "l&gt;\n");
    // A body start past the text leaves nothing to extract.
    ExtraitArticle const vide(a.texte, taille + 100, {{taille + 1, 5}});
    std::vector<int> ouvertes;
    uint32_t atteinte = 0;
    EXPECT_EQ(U8(vide.TexteApres(4, 300, std::nullopt, ouvertes, atteinte)), "");
    EXPECT_EQ(U8(vide.TexteAvant(taille + 7, 50, taille + 9, ouvertes)), "");
    EXPECT_TRUE(ExtraitArticle("", 0, {}).Morceaux(occ).empty());
}

TEST(SurlignageGuides, OccurrencesEtAncre)
{
    std::string const texte = "<h1>Titre</h1><p>Un mot, un autre mot.</p>";
    auto const occ = [&](std::string const &mot, int n, int32_t type) {
        std::size_t p = texte.find(mot);
        for (int i = 1; i < n; ++i)
            p = texte.find(mot, p + 1);
        return Occurrence{static_cast<uint32_t>(p), static_cast<uint32_t>(p + mot.size()), type};
    };
    // Dictionary and tree occurrences, and one overlapping an earlier highlight,
    // are not highlighted.
    std::vector<Occurrence> const occurrences = {{0, 0, 3}, occ("Titre", 1, 2), occ("mot", 1, 1),
                                                 occ("mot,", 1, 1), occ("mot", 2, 1), {0, 0, 4}};
    EXPECT_EQ(U8(SurligneArticle(texte, occurrences)),
              "<h1><a name=\"PremierSurlignement\"></a><span class=\"surlignement\">Titre</span></h1><p>Un "
              "<span class=\"surlignement\">mot</span>, un autre <span class=\"surlignement\">mot</span>.</p>");
    EXPECT_EQ(U8(SurligneArticle(texte, {})), texte);
}

TEST(SurlignageGuides, AncreAvantUnLienOuvert)
{
    std::string const texte = "<p><a href=\"x.xml\">Voir</a> puis <a href=\"y.xml\">le mot</a></p>";
    uint32_t const p = static_cast<uint32_t>(texte.find("mot"));
    EXPECT_EQ(U8(SurligneArticle(texte, std::vector<Occurrence>{{p, p + 3, 1}})),
              "<p><a href=\"x.xml\">Voir</a> puis <a name=\"PremierSurlignement\"></a><a href=\"y.xml\">le "
              "<span class=\"surlignement\">mot</span></a></p>");
    // After a closed link, the anchor goes just before the highlight.
    uint32_t const q = static_cast<uint32_t>(texte.find("puis"));
    EXPECT_TRUE(U8(SurligneArticle(texte, std::vector<Occurrence>{{q, q + 4, 1}}))
                    .starts_with("<p><a href=\"x.xml\">Voir</a> <a name=\"PremierSurlignement\"></a><span "
                                 "class=\"surlignement\">puis</span>"));
}

TEST(SurlignageGuides, PositionsHorsDuTexte)
{
    std::string const texte = "<p>Fin</p>";
    uint32_t const taille = static_cast<uint32_t>(texte.size());
    EXPECT_EQ(U8(SurligneArticle(texte, std::vector<Occurrence>{{taille + 1, taille + 9, 1}})), texte);
    EXPECT_EQ(U8(SurligneArticle(texte, std::vector<Occurrence>{{taille - 4, taille + 9, 1}})),
              "<p>Fin<a name=\"PremierSurlignement\"></a><span class=\"surlignement\"></p></span>");
    // An empty occurrence, or one that ends before it starts, highlights nothing.
    EXPECT_EQ(U8(SurligneArticle(texte, std::vector<Occurrence>{{5, 2, 1}, {4, 4, 1}})), texte);
}

} // namespace
