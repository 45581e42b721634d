/*
 * Checks the guide tree a module builds over a table of nodes: how entries are linked, indexed,
 * counted, walked leaf by leaf and filtered by context. A tree links the nodes of the vector it is
 * given, so each vector is declared before its tree and outlives it. Where visibility or another
 * language matters, a test first installs empty links, then links from a language to its tree;
 * these are undone in reverse order at the end of their scope. Several tests share the navigation
 * table, so adding a node there changes expected lists and counts in more than one place.
 */
#include "libparlance/personal/ArborescenceGuide.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/tests/entry/LiensFactices.h"

namespace {

using essais::Contextes;
using essais::LiensArbres;
using essais::LiensTemporaires;

constexpr eLangue FR = eLangue::Francais;
constexpr eLangue EN = eLangue::Anglais;

// The defaults describe an article of product 1 that is not difficult, is shown in one language
// and refers to nothing, so a table row spells out only what sets it apart.
NoeudGuideImpl Entree(int no, int parent, std::u16string_view titre, std::u16string_view fichier,
                      bool multilingue = false, NoeudGuideImpl::Produits produits = 1, bool difficulte = false,
                      std::initializer_list<IdArticle> voirAussi = {},
                      std::initializer_list<IdArticle> equivalents = {})
{
    // The constructor takes difficulte before multilingue, the reverse of this helper's order.
    // Both are bool, so a swap would still compile and would silently hide the wrong nodes.
    return NoeudGuideImpl(no, parent, titre, fichier, difficulte, multilingue, "non gardé", voirAussi, equivalents,
                          produits);
}

// A module's tree: the engine's tree plus the operations the module supplies.
class ArbreModule : public ArborescenceGuideImpl {
public:
    ArbreModule(NoeudGuideImpl *table, unsigned nombre) : ArborescenceGuideImpl(table, nombre) {}
    // The result depends on the language, so the 1002 expected from ArticleInexistant shows that
    // the call reached this override and which language value it was given.
    int NoArticleInexistant(eLangue l) const override { return 1000 + static_cast<int>(l); }
    bool ArticleAdmisPourRecherche(int, UniChaine const &, int) const override { return true; }
    bool ArticleDefavorise(int) const override { return false; }
    using ArborescenceGuideImpl::TrouveNoeud;
};

// The navigation tree, in the module's depth-first order:
//   10 Orthographe: 11, 12 (both languages only), 13 (whose only child 14 is for
//      both languages only), 99 (NUL_ArticleInexistant: indexed, not linked)
//   20 Lexique: 21 (22 difficult, 64000), -2 (a dictionary link)
//   30 Bilingue (both languages only): 31
std::vector<NoeudGuideImpl> TableNavigation()
{
    // Node 11 carries one reference for each outcome: 22 is visible, 12 needs both languages,
    // English 5 needs an English tree, 777 is in no tree and Autre has no tree at all. Of its
    // equivalents, English 6 is missing even from the English table used later.
    return {
        Entree(10, 0, u"Orthographe", u"orthographe"),
        Entree(11, 10, u"Accents", u"accents", false, 1, false,
               {{FR, 22}, {FR, 12}, {EN, 5}, {FR, 777}, {eLangue::Autre, 1}}, {{EN, 5}, {EN, 6}}),
        Entree(12, 10, u"Trait d'union", u"trait", true),
        Entree(13, 10, u"Réservé", u"reserve"),
        Entree(14, 13, u"Bilingue seul", u"biseul", true),
        Entree(99, 10, u"Inexistant", u"NUL_ArticleInexistant_fr"),
        Entree(20, 0, u"Lexique", u"lexique"),
        Entree(21, 20, u"Chapitre", u"chapitre"),
        Entree(22, 21, u"Feuille", u"feuille", false, 1, true),
        Entree(64000, 21, u"Hors compte", u"hors"),
        Entree(-2, 20, u"Définitions", u"definitions"),
        Entree(30, 0, u"Bilingue", u"bilingue", true),
        Entree(31, 30, u"Faux amis", u"fauxamis"),
    };
}

// Turns a null node into a number that no table here uses, so a missing node gives a failed
// comparison instead of a crash.
int No(NoeudGuide const *n)
{
    return n ? n->NoArticle() : -99999;
}

// Walks the leaves from the first one forward and from the last one back, and compares both walks
// with the same list. A step that skips or repeats a leaf in one direction only is therefore
// caught.
TEST(ArborescenceGuide, LeavesInReadingOrderBothWays)
{
    // Fake contexts: only the links a case installs may read them.
    LiensTemporaires const sansLiens{libparlance::LiensEntree{}};
    Contextes const ctx;
    std::vector<NoeudGuideImpl> table = TableNavigation();
    ArbreModule const arbre(table.data(), static_cast<unsigned>(table.size()));
    // The links take a pointer to a mutable tree, hence the cast. The tree itself is defined
    // const, so whatever reaches it through the link may only read it.
    LiensTemporaires const liens(LiensArbres(ctx, {{FR, const_cast<ArbreModule *>(&arbre)}}));
    // In one language, 12 is hidden, 13 becomes a leaf because 14 is hidden, and 31 is never
    // reached because its parent 30 is hidden. In both languages 13 has a visible child, so 14
    // takes its place. 99 is in neither list, as it is not linked.
    struct Cas {
        char const *nom;
        ContextePerso const &contexte;
        std::vector<int> feuilles;
    } const kCas[] = {
        // 13 is a leaf in one language: its only child is hidden.
        {"monolingue", ctx.Monolingue(), {11, 13, 22, 64000, -2}},
        {"multilingue", ctx.Multilingue(), {11, 12, 14, 22, 64000, -2, 31}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        std::vector<int> avant;
        for (NoeudGuide const *n = arbre.DonnePremiereFeuille(c.contexte); n; n = n->DonneFeuilleSuivante(c.contexte))
            avant.push_back(n->NoArticle());
        EXPECT_EQ(avant, c.feuilles);
        std::vector<int> arriere;
        // DonneDerniereFeuille is asked of the root node, so the walk starts at the last visible
        // leaf of the whole tree.
        for (NoeudGuide const *n = arbre.DonneRacine().DonneDerniereFeuille(c.contexte); n;
             n = n->DonneFeuillePrecedente(c.contexte))
            arriere.insert(arriere.begin(), n->NoArticle());
        EXPECT_EQ(arriere, c.feuilles);
    }
}

TEST(ArborescenceGuide, NodesLeavesAndGuides)
{
    // Fake contexts: only the links a case installs may read them.
    LiensTemporaires const sansLiens{libparlance::LiensEntree{}};
    Contextes const ctx;
    std::vector<NoeudGuideImpl> table = TableNavigation();
    ArbreModule const arbre(table.data(), static_cast<unsigned>(table.size()));
    LiensTemporaires const liens(LiensArbres(ctx, {{FR, const_cast<ArbreModule *>(&arbre)}}));
    ContextePerso const &mono = ctx.Monolingue();
    ContextePerso const &multi = ctx.Multilingue();

    NoeudGuide const &racine = arbre.DonneRacine();
    EXPECT_EQ(racine.NoArticle(), 0);
    EXPECT_EQ(racine.DonneParent(), nullptr);
    // NbEnfants ignores the context and counts all three guides; NbEnfantsAffichables leaves out
    // 30 for a user of one language.
    EXPECT_EQ(racine.NbEnfants(), 3);
    EXPECT_EQ(racine.NbEnfantsAffichables(mono), 2);
    EXPECT_EQ(racine.NbEnfantsAffichables(multi), 3);

    // Leaf counts are not the lengths of the leaf walks. For the root in both languages, 11, 12,
    // 14, 22, -2 and 31 make 6, while the walk has seven leaves because it also stops on 64000. In
    // one language only 11, 22 and -2 count, as 13 adds nothing.
    struct Feuilles {
        char const *nom;
        int no;
        int mono;
        int multi;
    } const kFeuilles[] = {
        {"racine", 0, 3, 6},          // 64000 does not count
        {"orthographe", 10, 1, 3},    // 11 (13 counts 0) | 11, 12, 14
        {"enfantsMasques", 13, 0, 1}, // a leaf in navigation, yet no leaf counted
        {"bilingue", 30, 1, 1},       // the node itself is not tested
        {"feuille", 22, 1, 1},
        {"feuille64000", 64000, 0, 0},
        {"lienDico", -2, 1, 1},
    };
    for (Feuilles const &f : kFeuilles) {
        SCOPED_TRACE(f.nom);
        // The root bears number 0, but looking up 0 by number does not give it, so it is taken
        // directly.
        NoeudGuide const *n = f.no == 0 ? &racine : arbre.TrouveNoeud(f.no);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->DonneNbFeuilles(mono), f.mono);
        EXPECT_EQ(n->DonneNbFeuilles(multi), f.multi);
    }

    // Only the node itself is tested in the context.
    EXPECT_EQ(arbre.DonneNoeudGuide(mono, 12), nullptr);
    EXPECT_EQ(No(arbre.DonneNoeudGuide(multi, 12)), 12);
    // 31 is found although its parent 30 is hidden in this context. Only a walk down from the root
    // is stopped by a hidden ancestor.
    EXPECT_EQ(No(arbre.DonneNoeudGuide(mono, 31)), 31);
    EXPECT_EQ(arbre.DonneNoeudGuide(multi, 4242), nullptr);

    // The search climbs to the ancestor just under the root: 22, then 21, then 20. A guide already
    // at that level answers itself, and so does the root.
    EXPECT_EQ(No(arbre.DonneGuidePrincipal(22)), 20);
    EXPECT_EQ(No(arbre.DonneGuidePrincipal(20)), 20);
    EXPECT_EQ(arbre.DonneGuidePrincipal(4242), nullptr);
    EXPECT_EQ(arbre.DonneNomGuide(64000), UniChaine(u"Lexique"));
    EXPECT_EQ(arbre.DonneNomGuide(4242), UniChaine());
    EXPECT_EQ(No(racine.DonneGuidePrincipal()), 0);

    NoeudGuideImpl const *feuille = arbre.TrouveNoeud(22);
    ASSERT_NE(feuille, nullptr);
    EXPECT_TRUE(feuille->EstDifficulte());
    EXPECT_EQ(feuille->Titre(), UniChaine(u"Feuille"));
    EXPECT_EQ(feuille->NomFichier(), UniChaine(u"feuille"));
    EXPECT_EQ(No(feuille->DonneParent()), 21);
    NoeudGuideImpl const *chapitre = arbre.TrouveNoeud(21);
    // The position is counted among direct children, so a node has no index in itself.
    EXPECT_EQ(chapitre->TrouveIndex(feuille), std::optional<unsigned>(0));
    EXPECT_EQ(chapitre->TrouveIndex(chapitre), std::nullopt);

    NoeudGuideImpl const *orthographe = arbre.TrouveNoeud(10);
    // The linked children are 11, 12 and 13 at positions 0 to 2; 99 takes no position, which puts
    // 3 out of range. With a context, a bad index and a hidden child both give null, and hidden
    // children keep their position. A loop up to NbEnfants must therefore expect null in the
    // middle.
    EXPECT_EQ(orthographe->EnfantALIndex(mono, -1), nullptr);
    EXPECT_EQ(orthographe->EnfantALIndex(mono, 3), nullptr);
    EXPECT_EQ(orthographe->EnfantALIndex(mono, 1), nullptr); // 12, both languages only
    EXPECT_EQ(No(orthographe->EnfantALIndex(multi, 1)), 12);
    // Without a context the hidden child is returned too, and a bad index throws, since a
    // reference cannot stand for nothing.
    EXPECT_EQ(orthographe->EnfantALIndex(1).NoArticle(), 12);
    EXPECT_THROW(orthographe->EnfantALIndex(3), nbk::exceptions::IndexHorsBorne);
    EXPECT_THROW(orthographe->EnfantALIndex(-1), nbk::exceptions::IndexHorsBorne);
    EXPECT_EQ(No(orthographe->DonneDerniereFeuille(mono)), 13);
    EXPECT_EQ(No(orthographe->DonneDerniereFeuille(multi)), 14);

    // The unlinked entry: found, but outside the tree.
    NoeudGuideImpl const *inexistant = arbre.TrouveNoeud(99);
    ASSERT_NE(inexistant, nullptr);
    EXPECT_EQ(arbre.TrouveNoArticle(UniChaine(u"NUL_ArticleInexistant_fr")), 99);
    EXPECT_EQ(inexistant->DonneParent(), nullptr);
    // Having no parent, the node has no neighbours to move to, and the climb to a main guide ends
    // on the node itself.
    EXPECT_EQ(inexistant->DonneFeuilleSuivante(multi), nullptr);
    EXPECT_EQ(inexistant->DonneFeuillePrecedente(multi), nullptr);
    EXPECT_EQ(inexistant->DonneGuidePrincipal(), inexistant);
    EXPECT_EQ(orthographe->TrouveIndex(inexistant), std::nullopt);

    // The guides by subject are fixed positions under the root; this tree has three.
    EXPECT_EQ(arbre.GuideOrthographe().NoArticle(), 10);
    EXPECT_EQ(arbre.GuideLexique().NoArticle(), 20);
    // Position alone decides: the third guide is returned here although its title is Bilingue.
    EXPECT_EQ(arbre.GuideGrammaire().NoArticle(), 30);
    EXPECT_THROW(arbre.GuideSyntaxe(), nbk::exceptions::IndexHorsBorne);
    EXPECT_THROW(arbre.GuidePointsDeLangue(), nbk::exceptions::IndexHorsBorne);
    // Unlike the other guides by subject, this one may be absent, so the answer is null and not an
    // exception.
    EXPECT_EQ(arbre.GuideFrancaisAnglais(multi), nullptr);
}

TEST(ArborescenceGuide, BuildingAndIndexes)
{
    // Fake contexts: only the links a case installs may read them.
    LiensTemporaires const sansLiens{libparlance::LiensEntree{}};
    Contextes const ctx;
    // The tree is built in table order. Skipped entries enter no index, whereas the orphan is
    // indexed before the build stops, so it can be found but has no parent.
    std::vector<NoeudGuideImpl> table = {
        Entree(1, 0, u"Un", u"un"),
        Entree(0, 0, u"Zéro", u"zero"),                        // skipped: number 0
        Entree(2, 0, u"Invalide", u"ArticleInvalide.html"),    // skipped: the invalid article
        Entree(3, 0, u"Autre produit", u"autre", false, 2),    // skipped: not this product
        Entree(4, 1, u"Quatre", u"quatre"),
        Entree(4, 1, u"Doublon", u"doublon"),                  // second of its number
        Entree(5, 1, u"Cinq", u"quatre"),                      // second of its file name
        Entree(6, 77, u"Orphelin", u"orphelin"),               // parent not on the path: stops
        Entree(7, 0, u"Après", u"apres"),                      // never reached
    };
    ArbreModule const arbre(table.data(), static_cast<unsigned>(table.size()));

    struct Numero {
        char const *nom;
        int no;
        // Comparing titles tells apart two entries with the same number: looking up 4 must give
        // Quatre, the first one.
        char16_t const *titre; // null: absent
    } const kNumeros[] = {
        {"premier", 1, u"Un"},          {"zero", 0, nullptr},         {"invalide", 2, nullptr},
        {"autreProduit", 3, nullptr},   {"premierDuNumero", 4, u"Quatre"},
        {"memeFichier", 5, u"Cinq"},    {"orphelin", 6, u"Orphelin"}, {"apresArret", 7, nullptr},
    };
    for (Numero const &n : kNumeros) {
        SCOPED_TRACE(n.nom);
        NoeudGuideImpl const *noeud = arbre.TrouveNoeud(n.no);
        if (n.titre == nullptr) {
            EXPECT_EQ(noeud, nullptr);
        } else {
            ASSERT_NE(noeud, nullptr);
            EXPECT_EQ(noeud->Titre(), UniChaine(n.titre));
        }
    }

    // One file name can lead to several numbers, kept in table order. The duplicate's name leads
    // to 4 as well, although looking up 4 gives the other node.
    struct Fichier {
        char const *nom;
        char16_t const *fichier;
        std::list<int> numeros;
    } const kFichiers[] = {
        {"unique", u"un", {1}},
        {"deuxNumeros", u"quatre", {4, 5}},
        {"doublonListe", u"doublon", {4}},
        {"orphelinIndexe", u"orphelin", {6}},
        {"zeroIgnore", u"zero", {}},
        {"invalideIgnore", u"ArticleInvalide.html", {}},
        {"autreProduitIgnore", u"autre", {}},
        {"apresArret", u"apres", {}},
        {"casseExacte", u"Quatre", {}},
    };
    for (Fichier const &f : kFichiers) {
        SCOPED_TRACE(f.nom);
        EXPECT_EQ(arbre.TrouveNosArticles(UniChaine(f.fichier)), f.numeros);
        // The single-number lookup takes the first of the list, or 0 when the name is unknown.
        EXPECT_EQ(arbre.TrouveNoArticle(UniChaine(f.fichier)), f.numeros.empty() ? 0 : f.numeros.front());
    }

    // Linking: 1 under the root with 4, the duplicate 4 and 5 under it; 6 unlinked.
    NoeudGuide const &racine = arbre.DonneRacine();
    ASSERT_EQ(racine.NbEnfants(), 1);
    NoeudGuide const *un = racine.EnfantALIndex(ctx.Monolingue(), 0);
    ASSERT_EQ(No(un), 1);
    ASSERT_EQ(un->NbEnfants(), 3);
    // The duplicate is linked as a child, so it can be reached by position though not by its
    // number.
    EXPECT_EQ(un->EnfantALIndex(ctx.Monolingue(), 1)->Titre(), UniChaine(u"Doublon"));
    EXPECT_EQ(arbre.TrouveNoeud(6)->DonneParent(), nullptr);
}

TEST(ArborescenceGuide, RebuildAndDestroyKeepTheTableSound)
{
    std::vector<NoeudGuideImpl> table = TableNavigation();
    {
        ArbreModule const premier(table.data(), static_cast<unsigned>(table.size()));
    }
    // The first tree's root is gone: the guides no longer point at it.
    EXPECT_EQ(table[0].DonneParent(), nullptr);
    // Building again over the same nodes must start from clean links: 3 children are expected, not
    // the 6 that leftovers from the first tree would give.
    ArbreModule const second(table.data(), static_cast<unsigned>(table.size()));
    EXPECT_EQ(second.DonneRacine().NbEnfants(), 3);
    EXPECT_EQ(second.TrouveNoeud(10)->NbEnfants(), 3);
    EXPECT_EQ(second.TrouveNoeud(10)->DonneParent(), &second.DonneRacine());
}

TEST(ArborescenceGuide, FrenchEnglishGuideIsTheTwelfth)
{
    // Fake contexts: only the links a case installs may read them.
    LiensTemporaires const sansLiens{libparlance::LiensEntree{}};
    Contextes const ctx;
    // No tree is linked, but these links still let the contexts be read; without them guide 12
    // would be hidden even from a user of both languages.
    LiensTemporaires const liens(LiensArbres(ctx, {}));
    // Makes guides numbered from 1, all directly under the root, so that a guide's number equals
    // its position. Only the twelfth is reserved for both languages.
    auto const guides = [](int nombre) {
        std::vector<NoeudGuideImpl> table;
        for (int i = 1; i <= nombre; ++i)
            table.push_back(Entree(i, 0, u"Guide", u"guide", i == 12));
        return table;
    };
    std::vector<NoeudGuideImpl> onze = guides(11);
    ArbreModule const arbreOnze(onze.data(), static_cast<unsigned>(onze.size()));
    EXPECT_EQ(arbreOnze.GuideFrancaisAnglais(ctx.Multilingue()), nullptr);
    EXPECT_EQ(arbreOnze.GuidePointsDeLangue().NoArticle(), 11);

    std::vector<NoeudGuideImpl> douze = guides(12);
    ArbreModule const arbreDouze(douze.data(), static_cast<unsigned>(douze.size()));
    EXPECT_EQ(arbreDouze.GuideFrancaisAnglais(ctx.Monolingue()), nullptr);
    EXPECT_EQ(No(arbreDouze.GuideFrancaisAnglais(ctx.Multilingue())), 12);
    int const attendus[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // The accessors are listed in the order of their positions, so the one at index i must return
    // number i + 1.
    NoeudGuide const *obtenus[] = {
        &arbreDouze.GuideOrthographe(), &arbreDouze.GuideLexique(),     &arbreDouze.GuideGrammaire(),
        &arbreDouze.GuideSyntaxe(),     &arbreDouze.GuidePonctuation(), &arbreDouze.GuideStyle(),
        &arbreDouze.GuideRedaction(),   &arbreDouze.GuideTypographie(), &arbreDouze.GuidePhonetique(),
        &arbreDouze.GuideHistorique(),  &arbreDouze.GuidePointsDeLangue(),
    };
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(obtenus[i]->NoArticle(), attendus[i]) << i;
}

TEST(ArborescenceGuide, SeeAlsoAndEquivalentsKeepWhatTheContextShows)
{
    // Fake contexts: only the links a case installs may read them.
    LiensTemporaires const sansLiens{libparlance::LiensEntree{}};
    Contextes const ctx;
    std::vector<NoeudGuideImpl> tableFR = TableNavigation();
    ArbreModule arbreFR(tableFR.data(), static_cast<unsigned>(tableFR.size()));
    std::vector<NoeudGuideImpl> tableEN = {Entree(5, 0, u"Spelling", u"spelling")};
    ArbreModule arbreEN(tableEN.data(), static_cast<unsigned>(tableEN.size()));

    {
        LiensTemporaires const liens(LiensArbres(ctx, {{FR, &arbreFR}, {EN, &arbreEN}}));
        // Order is kept while entries drop out: 12 is hidden in one language, 777 is unknown and
        // Autre has no tree, which leaves French 22 and English 5.
        EXPECT_EQ(arbreFR.DonneVoirAussi(ctx.Monolingue(), 11), (std::vector<IdArticle>{{FR, 22}, {EN, 5}}));
        EXPECT_EQ(arbreFR.DonneVoirAussi(ctx.Multilingue(), 11),
                  (std::vector<IdArticle>{{FR, 22}, {FR, 12}, {EN, 5}}));
        EXPECT_EQ(arbreFR.DonneEquivalents(ctx.Monolingue(), 11), (std::vector<IdArticle>{{EN, 5}}));
        EXPECT_TRUE(arbreFR.DonneVoirAussi(ctx.Multilingue(), 4242).empty());
        EXPECT_TRUE(arbreFR.DonneEquivalents(ctx.Multilingue(), 22).empty());

        EXPECT_EQ(ArborescenceGuide::DonneArborescence(EN), &arbreEN);
        // The static form picks the tree from the identifier's language, then applies the same
        // visibility test as the member.
        EXPECT_EQ(No(ArborescenceGuide::DonneNoeudGuide(ctx.Monolingue(), IdArticle(EN, 5))), 5);
        EXPECT_EQ(ArborescenceGuide::DonneNoeudGuide(ctx.Monolingue(), IdArticle(FR, 12)), nullptr);
        EXPECT_EQ(ArborescenceGuide::ArticleInexistant(FR, EN), 1002);
    }
    // Without the English module, its identifiers are dropped.
    {
        LiensTemporaires const liens(LiensArbres(ctx, {{FR, &arbreFR}}));
        EXPECT_EQ(arbreFR.DonneVoirAussi(ctx.Monolingue(), 11), (std::vector<IdArticle>{{FR, 22}}));
        EXPECT_TRUE(arbreFR.DonneEquivalents(ctx.Monolingue(), 11).empty());
        EXPECT_EQ(ArborescenceGuide::DonneArborescence(EN), nullptr);
        // The first language chooses the tree. English has none here, so the invalid number comes
        // back although the French tree is linked.
        EXPECT_EQ(ArborescenceGuide::ArticleInexistant(EN, FR), ArborescenceGuide::ArticleInvalide());
    }
    // With no link at all: no tree, and no node shown for both languages only.
    EXPECT_EQ(ArborescenceGuide::DonneArborescence(FR), nullptr);
    EXPECT_EQ(ArborescenceGuide::DonneNoeudGuide(ctx.Multilingue(), IdArticle(FR, 22)), nullptr);
    // The tree still exists, but with empty links the context cannot show that the user works in
    // both languages.
    EXPECT_FALSE(arbreFR.TrouveNoeud(12)->EstValideSelonContexte(ctx.Multilingue()));
}

TEST(ArborescenceGuide, ArticleNumbersAndWorks)
{
    EXPECT_EQ(ArborescenceGuide::ArticleInvalide(), 0);
    EXPECT_EQ(ArborescenceGuide::LienDicoAlertesPerso(), -1);
    // Numbers below -1 are dictionary links, and -1 is set apart for the alerts. A link need not
    // have a name: -6 is one, yet its work is empty.
    struct Cas {
        char const *nom;
        int numero;
        bool estLienDico;
        char16_t const *ouvrage;
    } const kCas[] = {
        {"article", 5, false, u""},         {"aucun", 0, false, u""},
        {"alertesPerso", -1, false, u""},   {"definitions", -2, true, u"definitions"},
        {"locutions", -3, true, u"locutions"}, {"conjugaison", -4, true, u"conjugaison"},
        {"synonymes", -5, true, u"synonymes"}, {"auDela", -6, true, u""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(ArborescenceGuide::EstLienDico(c.numero), c.estLienDico);
        EXPECT_EQ(ArborescenceGuide::NomOuvrageSelonLienDico(c.numero).Prete(), std::u16string_view(c.ouvrage));
        // Only named works can make the round trip, because the empty name leads back to 0
        // whatever the number was.
        if (*c.ouvrage != 0) {
            EXPECT_EQ(ArborescenceGuide::LienDicoSelonNomOuvrage(nbk::ChaineN(c.ouvrage)), c.numero);
        }
    }
    EXPECT_EQ(ArborescenceGuide::LienDicoSelonNomOuvrage(nbk::ChaineN(u"Synonymes")), 0);
    EXPECT_EQ(ArborescenceGuide::LienDicoSelonNomOuvrage(nbk::ChaineN(u"")), 0);
    EXPECT_TRUE(ArborescenceGuideImpl::RegleActive(1));
    EXPECT_FALSE(ArborescenceGuideImpl::RegleActive(0));
    EXPECT_FALSE(ArborescenceGuideImpl::RegleActive(-2));
}

// A built tree is read from several threads at once.
TEST(ArborescenceGuide, ConcurrentReaders)
{
    // Fake contexts: only the links a case installs may read them.
    LiensTemporaires const sansLiens{libparlance::LiensEntree{}};
    Contextes const ctx;
    std::vector<NoeudGuideImpl> table = TableNavigation();
    ArbreModule arbre(table.data(), static_cast<unsigned>(table.size()));
    LiensTemporaires const liens(LiensArbres(ctx, {{FR, &arbre}}));
    // The threads only count their errors; the check itself is made in the main thread once they
    // have all ended.
    std::atomic<int> erreurs{0};
    std::vector<std::thread> fils;
    for (int f = 0; f < 4; ++f)
        fils.emplace_back([&] {
            for (int tour = 0; tour < 200; ++tour) {
                int n = 0;
                for (NoeudGuide const *x = arbre.DonnePremiereFeuille(ctx.Multilingue()); x;
                     x = x->DonneFeuilleSuivante(ctx.Multilingue()))
                    ++n;
                // Seven is the length of the list of leaves for both languages. With no English
                // tree linked, only French 22 remains of the references of 11.
                if (n != 7 || arbre.DonneVoirAussi(ctx.Monolingue(), 11).size() != 1)
                    ++erreurs;
            }
        });
    // The threads use local objects by reference, so they must end before those objects are
    // destroyed. Destroying a std::thread that is still joinable would also end the program.
    for (std::thread &t : fils)
        t.join();
    EXPECT_EQ(erreurs.load(), 0);
}

} // namespace
