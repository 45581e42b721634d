/*
 * Checks what the guide search returns for typed texts (articles, order, score, completed text),
 * using small French guides built in the tests. The Guides fixture pairs an index file with a tree
 * of numbered nodes; the search reads the file and reaches the tree through context links. Results
 * name an article by its position in the index (0 to 7), while the tree's sets and the dictionary
 * links use node numbers (101 to 205). Tests steer a search by changing those sets and links
 * between calls. The last test uses the shared module registry instead and must remove its entry
 * again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/engine/EmplacementFichiers.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/results/RechercheGuidesPropositions.h"
#include "libparlance/tests/fixture/FauxMoteur.h"
#include "libparlance/tests/results/GuidesEssai.h"

namespace {

using essais::EntreeGuide;
using R = RechercheGuidesPropositions;
constexpr eLangue FR = eLangue::Francais;
constexpr unsigned kSansLimite = std::numeric_limits<unsigned>::max();

// The title goes in twice, as the title element and as the h1 heading, and corps is inserted
// without escaping, so it must already be valid markup.
std::string Article(std::string const &titre, std::string const &corps)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<html>\n<head>\n<title>" + titre +
           "</title>\n</head>\n<body>\n<h1>" + titre + "</h1>\n" + corps + "\n</body>\n</html>\n";
}

// A body of 21 paragraphs, paragraph k in block k, with the words given.
std::string Paragraphes(std::map<int, std::string> const &mots)
{
    // No title or heading is written here, so in this page the given words occur only as body
    // text.
    std::string corps = "<body>";
    // Blocks without given words still hold "rien", so the numbering has no gap: {3, "alpha"}
    // gives "rien" in blocks 0 to 2 and "alpha" in block 3. A key above 20 is not looked up and
    // its words are dropped.
    for (int k = 0; k <= 20; ++k) {
        auto const it = mots.find(k);
        corps += "<p>" + (it == mots.end() ? std::string("rien") : it->second) + "</p>";
    }
    return corps + "</body>";
}

// The French guides of the tests: their tree (1 Typographie: 101, 102, 103;
// 2 Grammaire: 201, 202, 203, 204, 205) and their index, in article order:
//   0 guillemets (101), 1 pourcentage (102), 2 apostrophe (103),
//   3 accord (201), 4 fenetre (202), 5, 6, 7 zebre_a/b/c (203, 204, 205).
struct Guides {
    // Several tests depend on these exact texts. zebre_a and zebre_b have the same title and body,
    // so they score alike, and zebre_c alone has the searched word in its title too. Nodes 1 and 2
    // are chapters with no entry in the index.
    Guides()
        : table{EntreeGuide(1, 0, u"Typographie", u"typographie"),
                EntreeGuide(101, 1, u"Les guillemets", u"guillemets"),
                EntreeGuide(102, 1, u"Le pourcentage", u"pourcentage"),
                EntreeGuide(103, 1, u"L’apostrophe", u"apostrophe"),
                EntreeGuide(2, 0, u"Grammaire", u"grammaire"),
                EntreeGuide(201, 2, u"L’accord du participe", u"accord"),
                EntreeGuide(202, 2, u"Fenêtre", u"fenetre"),
                EntreeGuide(203, 2, u"Zèbre A", u"zebre_a"),
                EntreeGuide(204, 2, u"Zèbre B", u"zebre_b"),
                EntreeGuide(205, 2, u"Zèbre C", u"zebre_c")},
          arbre(table.data(), unsigned(table.size())),
          liens(essais::LiensArbres(contextes, {{FR, &arbre}})),
          index({{"guillemets", Article("Le guillemet et les guillemets",
                                        "<p>Les guillemets français « » encadrent une citation.</p>\n"
                                        "<h2>Espaces</h2>\n<p>On met une espace insécable.</p>")},
                 {"pourcentage", Article("Le pourcentage", "<p>Le signe pourcentage suit le nombre : 20 %.</p>")},
                 {"apostrophe", Article("L’apostrophe", "<p>L’apostrophe marque l’élision de la voyelle.</p>")},
                 {"accord", Article("L’accord du participe",
                                    "<p>Le participe passé s’accorde avec le sujet.</p><p>Beaucoup de cas.</p>"
                                    "<p>Le complément placé avant.</p>")},
                 {"fenetre", Paragraphes({{3, "alpha"}, {8, "beta"}, {9, "alpha"}, {20, "beta"}})},
                 {"zebre_a", Article("Rayures", "<p>Un zèbre.</p>")},
                 {"zebre_b", Article("Rayures", "<p>Un zèbre.</p>")},
                 {"zebre_c", Article("Le zèbre", "<p>Un zèbre.</p>")}},
                "recherche"),
          recherche(FR, nullptr, index.Chemin()), interface(contextes.Monolingue())
    {
    }

    // The search gets the fixture's own interface, so links a test puts in interface.liens count
    // from the next call on.
    R::ListeResultats Cherche(char16_t const *texte, unsigned max = kSansLimite)
    {
        return recherche.TrouveArticlesPossibles(&interface, UniChaine(texte), max);
    }
    // The articles of the results, in their order.
    std::vector<unsigned> Articles(R::ListeResultats const &l)
    {
        // A search without a match returns one placeholder result marked vide. It is skipped here,
        // so "nothing found" becomes an empty vector.
        std::vector<unsigned> v;
        for (auto const &r : l)
            if (!r->vide)
                v.push_back(r->noArticle);
        return v;
    }

    // The same, sorted: for results of equal scores.
    std::vector<unsigned> Tries(R::ListeResultats const &l)
    {
        std::vector<unsigned> v = Articles(l);
        std::sort(v.begin(), v.end());
        return v;
    }

    // Members are built in this order, whatever the initialiser list says: arbre takes a pointer
    // into table, liens the address of arbre, recherche the path given by index. Moving a member
    // up would hand an unbuilt object to the next one. Destruction runs backwards, so the search
    // and the link go before the tree.
    essais::Contextes const contextes;
    // arbre receives data() and the size once, so an entry added later would not be counted and
    // could move the nodes it was given.
    std::vector<NoeudGuideImpl> table;
    // Left non-const because tests add to refus and defavorises; the next search takes the change
    // into account without rebuilding anything.
    essais::ArbreGuidesEssai arbre;
    essais::LiensTemporaires const liens;
    essais::IndexEssai const index;
    R const recherche;
    essais::InterfaceGuidesEssai interface;
};

TEST(RechercheGuides, LoadsTheIndexAndMapsProductNumbers)
{
    Guides g;
    ASSERT_TRUE(g.recherche.PossedeDonnees());
    EXPECT_EQ(g.recherche.DonneNbArticles(), 8u);
    // Node 102 is the second article of the index, so the look-up by node number and the look-up
    // by position 1 lead to the same file.
    EXPECT_EQ(g.recherche.PreteInfoPourNoArticleQuorvel(102).nomFichier.Texte(), u"pourcentage");
    EXPECT_EQ(g.recherche.PreteInfoPourNoArticleQuorvel(102).NoArticleAbs(), 102);
    EXPECT_EQ(g.recherche.DonneTitrePourRegle(201).Texte(), u"L’accord du participe");
    EXPECT_TRUE(g.recherche.DonneTitrePourRegle(999).EstVide());
    EXPECT_TRUE(g.recherche.PossedeArticleAvecNoArticleQuorvel(101));
    // Node 1 exists in the tree, but it is a chapter without a file in the index, so it does not
    // count as an article.
    EXPECT_FALSE(g.recherche.PossedeArticleAvecNoArticleQuorvel(1));
    EXPECT_TRUE(g.recherche.PreteInfoPourNoArticleQuorvel(999).nomFichier.EstVide());
    // Positions run from 0 to 7, so 8 is one past the end. The look-up answers with a blank record
    // instead of failing, just as for the unknown number 999, and line by line callers can test
    // nomFichier.
    EXPECT_TRUE(g.recherche.PreteInfoPourNoArticle(8).nomFichier.EstVide());
    EXPECT_EQ(g.recherche.PreteInfoPourNoArticle(7).nomFichier.Texte(), u"zebre_c");
    EXPECT_TRUE(g.recherche.ArticleEstDansProduit(g.contextes.Monolingue(), g.recherche.PreteInfoPourNoArticle(0)));
    EXPECT_FALSE(g.recherche.ArticleEstDansProduit(g.contextes.Monolingue(), g.recherche.PreteInfoPourNoArticle(8)));
}

// A sign or number is searched through a word that names it. The digits 1999 stand in none of the
// guides; they lead to article 1 because its body contains "nombre".
TEST(RechercheGuides, SignsAndNumbersSearchTheirWords)
{
    Guides g;
    struct Cas {
        char const *nom;
        char16_t const *texte;
        unsigned premier;
    } const kCas[] = {
        {"pourcent", u"%", 1},
        {"chevron", u"\u00AB", 0},
        {"nombre", u"1999", 1},
        {"apostrophe", u"'", 2},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        auto const l = g.Cherche(c.texte);
        // The placeholder has to be ruled out first, otherwise its article number would be
        // compared as if it were a match.
        ASSERT_FALSE(l.Premier()->vide);
        EXPECT_EQ(l.Premier()->noArticle, c.premier);
    }
    // "«" completes to the indexed word of the quotation marks' article.
    auto const l = g.Cherche(u"\u00AB");
    EXPECT_EQ(l.Premier()->chaineCompletee.Texte(), u"guillemet");
}

// In these four cases the list still holds exactly one element, so a caller can read Premier()
// without checking the size. With no match, no data or no room, the completed text is simply the
// text that was typed.
TEST(RechercheGuides, EmptyTextNoDataAndZeroLimitGiveTheEmptyResult)
{
    Guides g;
    // A path that leads to no file does not make the constructor throw: the object exists, reports
    // no data and can still be searched.
    R const sansFichier(FR, nullptr, UniChemin(UniChaine(u"/nulle/part/IndexPermute.plist")));
    EXPECT_FALSE(sansFichier.PossedeDonnees());
    struct Cas {
        char const *nom;
        R const &recherche;
        char16_t const *texte;
        unsigned max;
        char16_t const *completee;
    } const kCas[] = {
        {"vide", g.recherche, u"   ", kSansLimite, u""},
        {"limiteZero", g.recherche, u"zèbre", 0, u"zèbre"},
        {"sansFichier", sansFichier, u"zèbre", kSansLimite, u"zèbre"},
        {"rienTrouve", g.recherche, u"xylophone", kSansLimite, u"xylophone"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        auto const l = c.recherche.TrouveArticlesPossibles(&g.interface, UniChaine(c.texte), c.max);
        ASSERT_EQ(l.Taille(), 1u);
        EXPECT_TRUE(l.Premier()->vide);
        EXPECT_EQ(l.Premier()->score, 0);
        EXPECT_TRUE(l.Premier()->titreLong.EstVide());
        EXPECT_EQ(l.Premier()->chaineCompletee.Texte(), c.completee);
    }
}

// Looks in toutesFormes, not in formesRetenues, and compares exactly, so accents and case count
// here even though the search ignores them.
bool AForme(R::Resultat const &r, char16_t const *forme)
{
    for (auto const &f : r.toutesFormes.formes)
        if (f.forme.Texte() == forme)
            return true;
    return false;
}

// With three words "de" is left out, with two it is searched like the others. Article 3 does
// contain "de" ("Beaucoup de cas"), so its absence from the first result's forms comes from the
// skipping and not from the article.
TEST(RechercheGuides, ConnectorWordsAreSkippedOnlyInLongerTexts)
{
    Guides g;
    auto const trois = g.Cherche(u"accord de participe");
    ASSERT_FALSE(trois.Premier()->vide);
    EXPECT_EQ(trois.Premier()->noArticle, 3u);
    EXPECT_FALSE(AForme(*trois.Premier(), u"de"));
    auto const deux = g.Cherche(u"cas de");
    ASSERT_FALSE(deux.Premier()->vide);
    EXPECT_TRUE(AForme(*deux.Premier(), u"de"));
}

TEST(RechercheGuides, TheLastWordIsCompleted)
{
    Guides g;
    auto const l = g.Cherche(u"placé avan");
    ASSERT_FALSE(l.Premier()->vide);
    EXPECT_EQ(l.Premier()->noArticle, 3u);
    // Only the last word is extended, from "avan" to the indexed "avant"; the finished word before
    // it comes back as typed.
    EXPECT_EQ(l.Premier()->chaineCompletee.Texte(), u"placé avant");
    // Accents and case are ignored in the look-up of forms.
    EXPECT_EQ(g.Articles(g.Cherche(u"PLACE")), std::vector<unsigned>{3});
}

// The prefix "guill" fits both "guillemet" and "guillemets", and the title of article 0 contains
// both. Just one title occurrence (typeForme 2) is retained, with the shorter word, which also
// becomes the completed text.
TEST(RechercheGuides, TitleOccurrencesKeepTheShorterForm)
{
    Guides g;
    auto const l = g.Cherche(u"guill");
    ASSERT_FALSE(l.Premier()->vide);
    R::Resultat const &r = *l.Premier();
    EXPECT_EQ(r.noArticle, 0u);
    EXPECT_TRUE(r.aTitreOuArborescence);
    int titres = 0;
    for (auto const &f : r.formesRetenues)
        if (f.typeForme == 2) {
            ++titres;
            EXPECT_EQ(f.mot.Texte(), u"guillemet");
        }
    EXPECT_EQ(titres, 1);
    EXPECT_EQ(r.chaineCompletee.Texte(), u"guillemet");
}

// "alpha" is in blocks 3 and 9, "beta" in 8 and 20. The pair 8 and 9 is one block apart, against 5
// for 3 and 8 and 11 for 9 and 20, so it wins although "beta" comes before "alpha" there.
TEST(RechercheGuides, TheBestWindowHoldsTheClosestBlocks)
{
    Guides g;
    auto const l = g.Cherche(u"alpha beta");
    ASSERT_FALSE(l.Premier()->vide);
    R::Resultat const &r = *l.Premier();
    EXPECT_EQ(r.noArticle, 4u);
    std::vector<uint32_t> blocs;
    for (auto const &f : r.formesRetenues)
        blocs.push_back(f.bloc);
    EXPECT_EQ(blocs, (std::vector<uint32_t>{8, 9}));
    // nbFormes counts all four occurrences in the article, while the score comes from the two
    // retained ones: 2 x 50 = 100.
    EXPECT_EQ(r.nbFormes, 4);
    EXPECT_EQ(r.score, 100);
}

TEST(RechercheGuides, DictionaryAndTreeCollections)
{
    Guides g;
    // The dictionary links "élision" to the apostrophe, and to an article of
    // another language and a number the index does not know, which are ignored.
    g.interface.liens[u"élision"] = {{IdArticle(FR, 103), IdArticle(eLangue::Anglais, 103)}, {IdArticle(FR, 999)}};
    auto const dico = g.Cherche(u"élision");
    ASSERT_FALSE(dico.Premier()->vide);
    EXPECT_EQ(dico.Premier()->noArticle, 2u);
    EXPECT_EQ(dico.Premier()->toutesFormes.marque, 100);
    // The dictionary link brings 400, and the body of the article contains "élision" as well,
    // which adds the 50 of a text occurrence.
    EXPECT_EQ(dico.Premier()->score, 400 + 50);
    ASSERT_FALSE(g.interface.masques.empty());
    EXPECT_EQ(g.interface.masques.back(), 1u << 1);

    // The title "Grammaire" puts its children forward (kind 4, 100 each).
    auto const arbre = g.Cherche(u"grammaire");
    // Node 2 has no article itself; its children 201 to 205 are positions 3 to 7. They score the
    // same, so the comparison uses the sorted list and does not depend on how ties are ordered.
    EXPECT_EQ(g.Tries(arbre), (std::vector<unsigned>{3, 4, 5, 6, 7}));
    for (auto const &r : arbre) {
        EXPECT_EQ(r->score, 100);
        EXPECT_EQ(r->toutesFormes.marque, 100);
        EXPECT_TRUE(r->aTitreOuArborescence);
        // Parent and guide name agree because node 2 is both the direct parent of these articles
        // and the top of their branch.
        EXPECT_EQ(r->titreParent.Texte(), u"Grammaire");
        EXPECT_EQ(r->nomGuide.Texte(), u"Grammaire");
    }

    // Reached both ways, an article keeps the dictionary occurrence only.
    g.interface.liens[u"grammaire"] = {{IdArticle(FR, 201)}};
    auto const deux = g.Cherche(u"grammaire");
    ASSERT_FALSE(deux.Premier()->vide);
    EXPECT_EQ(deux.Premier()->noArticle, 3u);
    // Article 201 is both linked and a child of "Grammaire", yet the score is 400 and not 400 +
    // 100: the tree occurrence is dropped, not added.
    EXPECT_EQ(deux.Premier()->score, 400);
    ASSERT_EQ(deux.Premier()->toutesFormes.formes.Taille(), 1u);
    EXPECT_EQ(deux.Premier()->toutesFormes.formes.begin()->typeForme, 3);
}

TEST(RechercheGuides, AdmissionAndDisfavour)
{
    // Entries of refus pair a node number with an occurrence kind: 1 text, 2 title, 4 tree.
    // Refusing one kind leaves the other kinds of the same article untouched.
    Guides g;
    // Refused for the tree, an article reached only through the tree is dropped.
    g.arbre.refus.insert({201, 4});
    EXPECT_EQ(g.Tries(g.Cherche(u"grammaire")), (std::vector<unsigned>{4, 5, 6, 7}));
    // Refused for its title, a title occurrence is not retained but still scores.
    g.arbre.refus.insert({205, 2});
    auto const l = g.Cherche(u"zèbre");
    std::vector<unsigned> const ordre = g.Articles(l);
    ASSERT_EQ(ordre.size(), 3u);
    EXPECT_EQ(ordre.front(), 7u);
    // The 200 of the title still counts next to the 50 of the text, so article 7 stays first
    // although only its text occurrence is retained.
    EXPECT_EQ(l.Premier()->score, 200 + 50);
    for (auto const &f : l.Premier()->formesRetenues)
        EXPECT_EQ(f.typeForme, 1);

    // A disfavoured article ranks below the same occurrences elsewhere.
    g.arbre.defavorises.insert(203);
    auto const defavorise = g.Cherche(u"zèbre");
    // This order is the same as without the penalty, since ties already put 6 before 5. The effect
    // shows in the score: article 5 falls from 50 to -50, and a negative score does not remove it
    // from the list.
    EXPECT_EQ(g.Articles(defavorise), (std::vector<unsigned>{7, 6, 5}));
    int32_t dernier = 0;
    for (auto const &r : defavorise)
        dernier = r->score;
    EXPECT_EQ(dernier, -50);
    // The text was the only place where article 5 had the word, so refusing that kind leaves it
    // nothing to show and it disappears.
    g.arbre.refus.insert({203, 1});
    EXPECT_EQ(g.Articles(g.Cherche(u"zèbre")), (std::vector<unsigned>{7, 6}));
}

TEST(RechercheGuides, RankingKeepsTheBestAndLaterTies)
{
    Guides g;
    // Scores: zebre_a 50, zebre_b 50, zebre_c 250.
    EXPECT_EQ(g.Articles(g.Cherche(u"zèbre")), (std::vector<unsigned>{7, 6, 5}));
    // With room for two, the later of two equal scores replaces the earlier.
    EXPECT_EQ(g.Articles(g.Cherche(u"zèbre", 2)), (std::vector<unsigned>{7, 6}));
    EXPECT_EQ(g.Articles(g.Cherche(u"zèbre", 1)), (std::vector<unsigned>{7}));
    // Without the best one, the two ties come later one first.
    g.arbre.refus.insert({205, 2});
    g.arbre.refus.insert({205, 1});
    // Article 7 is now refused for both kinds it has. It must not use up the single place, or the
    // list would come back empty instead of giving article 6.
    EXPECT_EQ(g.Articles(g.Cherche(u"zèbre", 1)), (std::vector<unsigned>{6}));
}

TEST(RechercheGuides, ANumberSharedByTwoArticlesMapsToTheLater)
{
    essais::Contextes const contextes;
    std::vector<NoeudGuideImpl> table{EntreeGuide(1, 0, u"Guide", u"guide"), EntreeGuide(7, 1, u"A", u"a"),
                                      EntreeGuide(7, 1, u"B", u"b")};
    essais::ArbreGuidesEssai arbre(table.data(), unsigned(table.size()));
    essais::LiensTemporaires const liens(essais::LiensArbres(contextes, {{FR, &arbre}}));
    essais::IndexEssai const index({{"a", Article("A", "<p>un</p>")}, {"b", Article("B", "<p>deux</p>")}}, "partage");
    R const recherche(FR, nullptr, index.Chemin());
    // Two files claim number 7. From number to article, the later entry b wins; from article to
    // number, a at position 0 still keeps its 7, so the two look-ups are not inverses here.
    EXPECT_EQ(recherche.PreteInfoPourNoArticleQuorvel(7).nomFichier.Texte(), u"b");
    EXPECT_EQ(recherche.PreteInfoPourNoArticle(0).NoArticleAbs(), 7);
}

TEST(RechercheGuides, ArticlesOutsideTheContextAreNotProposed)
{
    Guides g;
    // Without a lexical interface there is no context: nothing can be checked
    // against the tree, so nothing is proposed.
    auto const l = g.recherche.TrouveArticlesPossibles(nullptr, UniChaine(u"zèbre"), kSansLimite);
    // The same text gives three articles when an interface is passed, so the placeholder is due to
    // the null pointer and not to the word.
    ASSERT_EQ(l.Taille(), 1u);
    EXPECT_TRUE(l.Premier()->vide);
}

// The object is only read after loading: threads search it at once and find
// what one thread finds.
TEST(RechercheGuides, ThreadsSearchTheSameObject)
{
    // The expected lists are computed on this thread before any other starts, so that a difference
    // can only come from searching in parallel.
    Guides g;
    char16_t const *const textes[] = {u"z\u00E8bre", u"guill", u"%", u"alpha beta", u"plac\u00E9 avan"};
    std::vector<std::vector<unsigned>> attendus;
    for (char16_t const *t : textes)
        attendus.push_back(g.Articles(g.Cherche(t)));
    // One counter per thread: each thread writes its own element only, so no lock is needed, and
    // the check itself runs on the main thread at the end.
    std::vector<int> erreurs(4, 0);
    std::vector<std::thread> fils;
    for (std::size_t f = 0; f < erreurs.size(); ++f) {
        // f is captured by value because the loop goes on changing it while the threads run; the
        // rest is captured by reference and must live until the joins.
        fils.emplace_back([&, f] {
            // Searches leave traces in the interface (masques is filled), so each thread has its
            // own and only the search object is shared.
            essais::InterfaceGuidesEssai interface(g.contextes.Monolingue());
            for (int tour = 0; tour < 20; ++tour)
                for (std::size_t i = 0; i < std::size(textes); ++i)
                    if (g.Articles(g.recherche.TrouveArticlesPossibles(&interface, UniChaine(textes[i]),
                                                                       kSansLimite)) != attendus[i])
                        ++erreurs[f];
        });
    }
    // Joining makes the counters ready to read, and destroying a thread that is still joinable
    // would end the program.
    for (std::thread &f : fils)
        f.join();
    EXPECT_EQ(erreurs, std::vector<int>(4, 0));
}

// A loaded module that owns a guide search, its guide data in its language folder.
class ModuleAvecGuides : public fixture::ModuleFake {
public:
    RechercheGuidesPropositions *DonneRechercheGuidesPropositions() override { return recherche; }
    // Null until a test sets it. The pointer is borrowed and not freed here; the search must
    // outlive its use through the module.
    RechercheGuidesPropositions *recherche = nullptr;
};

class EmplacementEssai : public EmplacementFichiers {
public:
    UniChemin DonneCheminDeBaseLangue() override { return UniChemin(UniChaine(u"/installation/LingFR")); }
    UniChemin DonneNomDossierLangue() override { return UniChemin(UniChaine(u"FR")); }
};

TEST(RechercheGuides, TheLoadedModuleGivesItsSearchAndIndexPath)
{
    using testing::Return;
    testing::NiceMock<ModuleAvecGuides> module;
    EmplacementEssai emplacement;
    ON_CALL(module, DonneLangue()).WillByDefault(Return(FR));
    ON_CALL(module, DonneEmplacementFichiers()).WillByDefault(Return(&emplacement));
    R recherche(FR, &emplacement, UniChemin());
    module.recherche = &recherche;
    RegistreModulesDeLangue *registre = DonneRegistreModulesDeLangue();
    // The registry keeps a bare pointer to a local mock and outlives this test, so the entry has
    // to go before module is destroyed.
    registre->modules.push_back(&module);
    EXPECT_EQ(R::DonneRechercheGuidesPropositions(FR), &recherche);
    EXPECT_EQ(R::DonneRechercheGuidesPropositions(eLangue::Anglais), nullptr);
    // The path is the module's base folder plus the file name; the "FR" folder name plays no part
    // in it. For English no module is registered, hence the null search and the empty path.
    EXPECT_EQ(R::DonneCheminFichierIndexPermute(FR).Texte(), u"/installation/LingFR/IndexPermute.plist");
    EXPECT_TRUE(R::DonneCheminFichierIndexPermute(eLangue::Anglais).EstVide());
    // Takes off the last entry, which is ours as long as nothing else is added in between. The
    // checks above use EXPECT and not ASSERT, so a failing one does not return before this line.
    registre->modules.pop_back();
}

} // namespace
