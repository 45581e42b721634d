// The three sorts of the multi-word results: alphabetical and by category through
// the collation locale, and by relevance to the headword.

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "libparlance/articles/PagesMultiMots.h"
#include "libparlance/tests/articles/MultiMotsFixture.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace {

using G = XMLGenerateurMultiMotsImpl;
using Element = G::ElementMultiMots;
using Resultat = G::ResultatMultiMots;

using PageTri = multimots::Page;

Resultat Res(int type, char16_t const *texte, char16_t const *pourTri = u"", char16_t const *categ = u"",
             int sousType = 0)
{
    Element e = sousType ? Element(eLangue::Francais, G::eTypeElementMultiMots(type),
                                   G::eSousTypeElementMultiMots(sousType), UniChaine(texte))
                         : Element(eLangue::Francais, G::eTypeElementMultiMots(type), UniChaine(texte),
                                   UniChaine(categ), UniChaine(categ), UniChaine(), UniChaine(), UniChaine(), IdMot(),
                                   0, false, false, UniChaine(), UniChaine());
    e.MetsChainePourTri(UniChaine(pourTri));
    Resultat r;
    r.MetsElement(std::move(e));
    return r;
}

std::vector<std::string> Textes(std::list<Resultat> const &resultats)
{
    std::vector<std::string> r;
    for (Resultat const &res : resultats)
        r.push_back(to_string(res.PreteMonElement().PreteChaine()));
    return r;
}

void MetsTri(PageTri &page, char16_t const *tri, char16_t const *ordre)
{
    page.PreteOptionsAffichage().InsereOuRemplace(UniChaine(u"kOptionAffichageRATriAppliquay"), UniChaine(tri));
    page.PreteOptionsAffichage().InsereOuRemplace(UniChaine(u"kOptionAffichageRAOrdreTri"), UniChaine(ordre));
}

class TrisMultiMots : public ::testing::Test {
protected:
    // The collation the program sets at start-up.
    static void SetUpTestSuite() { UniChaine::InitialiseOuUtiliseLocale(UniChaine(u"fr_CA")); }
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
};

TEST_F(TrisMultiMots, AlphabeticalByTheCollationLocaleAndStable)
{
    PageTri page(contexte, UniChaine(u"cote"));
    auto &r = page.PreteResultats();
    r.push_back(Res(3, u"zèbre"));
    r.push_back(Res(3, u"côté"));
    r.push_back(Res(3, u"coté"));
    r.push_back(Res(3, u"Côte"));
    r.push_back(Res(3, u"cote"));
    // Placed by its sort text, not by its text.
    r.push_back(Res(3, u"l’abricot", u"abricot"));
    // Two results with the same sort text, in this order.
    r.push_back(Res(1, u"Bas premier", u"bas"));
    r.push_back(Res(1, u"bas second", u"bas"));
    MetsTri(page, u"alphabétique", u"croissant");
    page.AppliquerTri();
    // Canadian French weighs the last accent first; case does not decide.
    std::vector<std::string> const croissant = {"l’abricot", "Bas premier", "bas second", "cote",
                                                "Côte",      "coté",        "côté",       "zèbre"};
    EXPECT_EQ(Textes(r), croissant);

    MetsTri(page, u"alphabétique", u"decroissant");
    page.AppliquerTri();
    std::vector<std::string> decroissant(croissant.rbegin(), croissant.rend());
    EXPECT_EQ(Textes(r), decroissant) << "the equal pair is reversed with the rest";
}

TEST_F(TrisMultiMots, ByCategoryThenSortText)
{
    PageTri page(contexte, UniChaine(u"fichier"));
    auto &r = page.PreteResultats();
    r.push_back(Res(9, u"fichier de configuration"));
    r.push_back(Res(1, u"fichier", u"", u"nom masculin"));
    r.push_back(Res(3, u"ouvrir un fichier"));
    // A word that stores the label a co-occurrence is grouped under: the two are
    // ordered by their sort texts.
    r.push_back(Res(1, u"configuration", u"", u"cooccurrence"));
    r.push_back(Res(2, u"dossier", u"", u"", 1));
    r.push_back(Res(6, u"Ensemble de données", u"données"));
    MetsTri(page, u"par catégorie", u"croissant");
    page.AppliquerTri();
    std::vector<std::string> const attendu = {"Ensemble de données", "configuration", "fichier de configuration",
                                              "ouvrir un fichier",   "fichier",       "dossier"};
    // autre < cooccurrence < locution < nom masculin < synonyme
    EXPECT_EQ(Textes(r), attendu);
}

TEST_F(TrisMultiMots, RelevanceRanksOfTheHeadword)
{
    struct Cas {
        char16_t const *texte;
        int rang;
    };
    Cas const cas[] = {
        {u"pomme de terre", 1},
        {u"Pomme de Terre", 2},
        {u"pommé de terre", 3},
        {u"purée de pomme de terre", 4},
        {u"purée de Pomme de terre", 5},
        {u"purée de pommé de Terre", 6},
        {u"pomme cuite de la terre", 7},
        {u"terre et pomme de pin", 97},
        {u"Terre de feu", 98},
        {u"Terre", 99},
        {u"pommeterre", 100},
        {u"", 100},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(to_string(UniChaine(c.texte)));
        EXPECT_EQ(G::RangCorrespondance(UniChaine(u"pomme de terre"), UniChaine(c.texte)), c.rang);
    }
}

TEST_F(TrisMultiMots, RelevanceMostRelevantFirstByDefault)
{
    PageTri page(contexte, UniChaine(u"take off"));
    auto &r = page.PreteResultats();
    r.push_back(Res(3, u"take it off"));
    r.push_back(Res(3, u"takeoff"));
    r.push_back(Res(3, u"take off"));
    r.push_back(Res(3, u"Take Off"));
    r.push_back(Res(3, u"take off one's hat"));
    MetsTri(page, u"", u"decroissant");
    page.AppliquerTri();
    EXPECT_EQ(Textes(r), (std::vector<std::string>{"take off", "Take Off", "take off one's hat", "take it off",
                                                    "takeoff"}));
}

// Each pair differs by one step and by the later ones in the other direction: the
// first step that tells them apart decides.
TEST_F(TrisMultiMots, RelevanceTieBreaksInOrder)
{
    UniChaine const vedette(u"banque");
    struct Cas {
        char const *nom;
        Resultat moins;
        Resultat plus;
    };
    auto avec = [](Resultat r, auto modifie) {
        Element e = r.DonneMonElement();
        modifie(e, r);
        r.MetsElement(e);
        return r;
    };
    Resultat const base = Res(3, u"banque de données");
    auto const frequent = [](Element &e, Resultat &) { e.MetsFrequence(50); };
    std::vector<Cas> cas;
    cas.push_back({"rank", avec(Res(3, u"banquier"), frequent), base});
    cas.push_back({"exact", avec(base, frequent), avec(base, [](Element &e, Resultat &) { e.MetsExact(true); })});
    cas.push_back({"position", avec(base, [](Element &e, Resultat &) { e.MetsPosChaine(9); e.MetsFrequence(50); }),
                   avec(base, [](Element &e, Resultat &) { e.MetsPosChaine(2); })});
    cas.push_back({"cardinality, unsigned",
                   avec(base, [](Element &e, Resultat &r) { r.MetsCardinalitay(3); e.MetsFrequence(50); }),
                   avec(base, [](Element &, Resultat &r) { r.MetsCardinalitay(-1); })});
    cas.push_back({"priority", avec(base, [](Element &e, Resultat &) { e.MetsPriorite(1); e.MetsFrequence(50); }),
                   base});
    cas.push_back({"affix",
                   [] {
                       Resultat r;
                       Element e(eLangue::Francais, G::ktemLocution, UniChaine(u"banque de données"), UniChaine(),
                                 UniChaine(), UniChaine(), UniChaine(), UniChaine(), IdMot(), 0, true, false,
                                 UniChaine(), UniChaine());
                       e.MetsFrequence(50);
                       r.MetsElement(e);
                       return r;
                   }(),
                   base});
    cas.push_back({"frequency", base, avec(base, frequent)});
    // Same rank and keys: the entry order, the greater entry first.
    cas.push_back({"entry order", Res(3, u"banque de sang"), Res(3, u"banque de données")});
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_TRUE(G::EstMoinsPertinent(c.moins, c.plus, vedette));
        EXPECT_FALSE(G::EstMoinsPertinent(c.plus, c.moins, vedette));
    }
}

// The comparison must be a strict weak order for the sort to be sound: two
// different entries alike in every key are ordered one way only, and an entry is
// never less relevant than itself or than one it merges with.
TEST_F(TrisMultiMots, RelevanceIsAStrictWeakOrder)
{
    UniChaine const vedette(u"banque");
    std::vector<Resultat> resultats = {Res(3, u"banque de sang"), Res(3, u"banque de données"),
                                       Res(9, u"banque de données"), Res(1, u"banque"), Res(3, u"banque", u"", u"x"),
                                       Res(6, u"banque alimentaire")};
    // An entry of the same kind and text that only differs by a flag: neither
    // goes first.
    Resultat perso = Res(3, u"banque de sang");
    {
        Element e = perso.DonneMonElement();
        e.MetsDicoPerso(true);
        perso.MetsElement(e);
    }
    resultats.push_back(perso);
    for (Resultat const &a : resultats) {
        EXPECT_FALSE(G::EstMoinsPertinent(a, a, vedette));
        for (Resultat const &b : resultats) {
            EXPECT_FALSE(G::EstMoinsPertinent(a, b, vedette) && G::EstMoinsPertinent(b, a, vedette));
            for (Resultat const &c : resultats)
                if (G::EstMoinsPertinent(a, b, vedette) && G::EstMoinsPertinent(b, c, vedette))
                    EXPECT_TRUE(G::EstMoinsPertinent(a, c, vedette));
        }
    }
    EXPECT_FALSE(G::EstMoinsPertinent(resultats[0], perso, vedette));
    EXPECT_FALSE(G::EstMoinsPertinent(perso, resultats[0], vedette));

    // Sorting then gives one order whatever the order of arrival.
    std::list<Resultat> une(resultats.begin(), resultats.end() - 1);
    std::list<Resultat> autre(resultats.rbegin() + 1, resultats.rend());
    G::TrieParPertinence(une, vedette);
    G::TrieParPertinence(autre, vedette);
    EXPECT_EQ(Textes(une), Textes(autre));
}

TEST_F(TrisMultiMots, UnknownSortIsRelevanceToTheQueryWhenTheHeadwordHasNoSpelling)
{
    PageTri page(contexte, UniChaine(u"banque"));
    auto &r = page.PreteResultats();
    r.push_back(Res(3, u"avoir la banque"));
    r.push_back(Res(3, u"banque"));
    MetsTri(page, u"Alphabétique", u"croissant");
    page.AppliquerTri();
    EXPECT_EQ(Textes(r), (std::vector<std::string>{"avoir la banque", "banque"}));
}

} // namespace
