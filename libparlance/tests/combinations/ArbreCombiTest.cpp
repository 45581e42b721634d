// Combination records and trees: copies and ownership, order and hash, edits,
// the tree algorithms and the texts.

#include <gtest/gtest.h>

#include <memory>

#include "libcorekit/foundation/HashLookup3.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/combinations/ArbreCombi.h"
#include "libparlance/combinations/CitationAffichee.h"
#include "libparlance/combinations/Combi.h"
#include "libparlance/combinations/CtrlCombi.h"
#include "libparlance/combinations/TexteCombi.h"
#include "libparlance/tests/combinations/MotCombiEssai.h"
#include "libparlance/tests/fixture/CombiFixture.h"

using essaicombi::MotCombiEssai;
using fixture::ArbreCombiFixture;
using fixture::BrancheCombiFixture;
using fixture::CombiFixture;

namespace {

// Builds a lone node without preposition, determiner or word. It comes back as a raw pointer, so
// the caller has to hand it to a combination or a branch, which then frees it.
ArbreCombi *Noeud(Combi *c, int32_t noMot, uint8_t categ = 5)
{
    return new ArbreCombiFixture(c, noMot, categ, 0, 0, 0, 0, 0, 0, nullptr);
}

// Hangs fille under mere through a new branch and returns fille, so that calls can build
// downwards. Only the direct mother's count is updated, by the daughter plus everything already
// below it; ancestors higher up do not learn of it.
ArbreCombi *Fille(ArbreCombi *mere, uint8_t relation, int16_t position, ArbreCombi *fille)
{
    mere->branches.emplace_back(new BrancheCombiFixture(relation, position, fille));
    mere->nbFilles = uint16_t(mere->nbFilles + fille->nbFilles + 1);
    return fille;
}

// root 10 -> (rel 3, +1) 20 -> (rel 4, +1) 30; root -> (rel 1, -1) 40.
std::unique_ptr<CombiFixture> Exemple(int32_t base = 10)
{
    auto c = std::make_unique<CombiFixture>();
    ArbreCombi *r = Noeud(c.get(), base);
    c->PrendsRacine(r);
    // 40 goes in first, so it is branch 0 and 20 is branch 1. The tests below address the nodes by
    // these indices.
    Fille(r, 1, -1, Noeud(c.get(), 40));
    ArbreCombi *a = Fille(r, 3, 1, Noeud(c.get(), 20));
    Fille(a, 4, 1, Noeud(c.get(), 30));
    // The root's count is out of step at this point: it rose by 1 for 40 and by 1 for 20, but 30
    // was hung under 20 afterwards and the root was not told. The count is therefore taken again
    // from the finished tree.
    r->nbFilles = 0;
    r->CompteNbFilles();
    // Set by hand, since neither Noeud nor Fille touches it: the nodes 10, 20, 30 and 40.
    c->nbNoeuds = 4;
    return c;
}

} // namespace

TEST(RecordsCombi, GroupKeys)
{
    // Group 0 gets rank 99, while group 3 has its own number as rank. That is why group 0 sorts
    // behind group 3 below, although its number is smaller.
    GroupeCombi const zero(nullptr, 1, 0);
    GroupeCombi const trois(nullptr, 1, 3);
    EXPECT_EQ(zero.rang, 99);
    EXPECT_EQ(trois.rang, 3);
    EXPECT_EQ(zero.DonneCardinalite(), 0);
    GroupeCombi autre(nullptr, 1, 3);
    // Changing the rank does not break equality, so the rank plays no part in it.
    autre.rang = 50;
    EXPECT_EQ(autre, trois);
    EXPECT_TRUE(trois < zero);
    // The second argument outweighs the group: with 0 there, even group 0 with its rank of 99
    // comes before group 3.
    EXPECT_TRUE(GroupeCombi(nullptr, 0, 0) < trois);
}

TEST(RecordsCombi, DeterminerValues)
{
    struct Cas {
        uint32_t valeur;
        // The non-zero rows fit this reading of the upper 16 bits: swap the two bytes and split
        // the bits 6, 1, 4, 1, 4, leaving out the single ones. 0xABCD becomes 0xCDAB, or 110011 0
        // 1101 0 1011, giving 0x33, 0x0D and 0x0B. 0x0421 becomes 0x2104, or 001000 0 1000 0 0100,
        // giving 0x08, 0x08 and 0x04. In the middle row the upper half is zero, and so are all
        // three values.
        uint8_t d1, d2, d3;
    } const cas[] = {{0xABCD0000u, 0x33, 0x0D, 0x0B}, {0x1234u, 0, 0, 0}, {0x04210000u, 0x08, 0x08, 0x04}};
    for (Cas const &c : cas) {
        ArbreCombiFixture n;
        n.PrendsValDet(int32_t(c.valeur));
        EXPECT_EQ(n.det1, c.d1) << std::hex << c.valeur;
        EXPECT_EQ(n.det2, c.d2) << std::hex << c.valeur;
        EXPECT_EQ(n.det3, c.d3) << std::hex << c.valeur;
        n.OteDeter();
        EXPECT_TRUE(n.AucunDeter());
    }
}

TEST(RecordsCombi, DeepCopiesOwnTheirWords)
{
    auto source = Exemple();
    source->PrendsCitations({4, 5});
    ArbreCombi *r = source->DonneRacine();
    r->debutsCitations = {1, 2};
    r->longueursCitations = {0, 1};
    // Passing true gives the word to the node, which then frees it; that is why nothing here
    // deletes it.
    r->PrendsMot(new MotCombiEssai(10, u"chat"), true);
    std::unique_ptr<Combi> copie(source->Clone());
    ASSERT_NE(copie, nullptr);
    ArbreCombi *rc = copie->DonneRacine();
    ASSERT_NE(rc, nullptr);
    EXPECT_NE(rc, r);
    // The two words must be separate objects: each tree frees its own, and a shared one would be
    // freed twice.
    EXPECT_NE(rc->DonneMotCourant(), r->DonneMotCourant());
    EXPECT_EQ(rc->DonneMotCourant()->ChaineMotSansAffixes(), UniChaine(u"chat"));
    EXPECT_EQ(rc->debutsCitations, r->debutsCitations);
    EXPECT_EQ(copie->DonneNbCitations(), 2);
    // The list of citations is a copy too, equal in length but at another address.
    EXPECT_NE(copie->DonneCitations(), source->DonneCitations());
    EXPECT_EQ(*copie, *source);
    // The copied tree points to its own combination and branches.
    BrancheCombi *b = rc->DonneBranche(1);
    // A daughter's mere is the branch it hangs from, not the mother node, so a copy that kept the
    // old pointers would still lead into the source tree.
    EXPECT_EQ(b->DonneFille()->mere, b);
    EXPECT_EQ(b->DonneFille()->combi, copie.get());
    EXPECT_EQ(rc->mere, nullptr);
    // Both destroyed: each word freed once (checked by the sanitizer).
    source.reset();
    // Read after the source is gone. Any node still shared with it would now be freed memory.
    EXPECT_EQ(copie->DonneRacine()->DonneBranche(1)->DonneFille()->noMot, 20);
    // A new root frees the earlier tree.
    copie->PrendsRacine(Noeud(copie.get(), 7));
    EXPECT_EQ(copie->DonneRacine()->noMot, 7);
    // The head of the sub-locution alone.
    auto loc = Exemple();
    // The flag is put on node 20, the one node below the root that has a daughter of its own.
    loc->DonneRacine()->DonneBranche(1)->DonneFille()->drapeaux.Ajoute(0x04);
    std::unique_ptr<Combi> tete(loc->DonneCombiAvecJusteLaTeteDeLaSousCombi());
    EXPECT_EQ(tete->DonneRacine()->DonneBranche(1)->DonneFille()->DonneNbBranches(), 0);
    // The node loses its daughter 30 only in the returned copy; the combination it was made from
    // keeps it.
    EXPECT_EQ(loc->DonneRacine()->DonneBranche(1)->DonneFille()->DonneNbBranches(), 1);
}

TEST(RecordsCombi, OrderAndEquality)
{
    auto a = Exemple();
    auto b = Exemple();
    EXPECT_EQ(*a, *b);
    EXPECT_FALSE(*a < *b);
    // Positions are not compared; relations and words are.
    b->DonneRacine()->DonneBranche(0)->position = -4;
    EXPECT_EQ(*a, *b);
    // Branch 0 goes from relation 1 to 2, which makes b unequal to a and places it after a.
    b->DonneRacine()->DonneBranche(0)->relation = 2;
    EXPECT_NE(*a, *b);
    EXPECT_TRUE(*a < *b);
    EXPECT_FALSE(*b < *a);
    auto c = Exemple(11);
    EXPECT_TRUE(*a < *c);
    // The word is set back to 10 so that the preposition is the only difference left, and it alone
    // must decide the order.
    c->DonneRacine()->noMot = 10;
    c->DonneRacine()->preposition = 1;
    EXPECT_TRUE(*a < *c);
}

TEST(RecordsCombi, HashOverTheWordsOutsideTheBase)
{
    auto c = Exemple();
    c->DonneRacine()->estBase = true;
    // Tree order without the base: the root 10 is left out, then comes branch 0 with 40, then
    // branch 1 with 20 and its daughter 30. Another order would give another hash.
    uint32_t const nos[] = {40, 20, 30};
    // hashword2 reads these two variables as seeds and overwrites them with its two results. The
    // first result forms the low 32 bits of the expected value and the second the high 32 bits.
    uint32_t premier = 0xac867c1d;
    uint32_t second = 0x5434e4c4;
    hashword2(nos, 3, &premier, &second);
    EXPECT_EQ(c->hash(), (uint64_t(second) << 32) | premier);
    // Another base word, same collocates: same hash.
    auto d = Exemple(99);
    d->DonneRacine()->estBase = true;
    EXPECT_EQ(d->hash(), c->hash());
    CombiFixture seul;
    seul.PrendsRacine(Noeud(&seul, 5));
    seul.DonneRacine()->estBase = true;
    // The base is the only word here, so nothing is left to hash and the result is exactly 0, not
    // a value mixed from the seeds.
    EXPECT_EQ(seul.hash(), 0u);
}

TEST(RecordsCombi, ScoreComparisons)
{
    CombiFixture a;
    CombiFixture b;
    a.score = 2;
    b.score = 2;
    EXPECT_EQ(Combi::CompareScore(&a, &b), 0);
    // With equal scores neither may come before the other. A sort needs this strict ordering, and
    // a comparison that said true both ways would break it.
    EXPECT_FALSE(Combi::CompareScoreDesc(&a, &b));
    EXPECT_FALSE(Combi::CompareScoreDesc(&b, &a));
    b.score = 3;
    EXPECT_EQ(Combi::CompareScore(&a, &b), -1);
    EXPECT_TRUE(Combi::CompareScoreAsc(&a, &b));
    EXPECT_TRUE(Combi::CompareScoreDesc(&b, &a));
    // NaN is neither greater than 2 nor equal to it, as every ordered comparison with NaN is
    // false. CompareScore still has to return something, and that is 1.
    b.score = std::nanf("");
    EXPECT_EQ(Combi::CompareScore(&a, &b), 1);
}

TEST(RecordsCombi, AnalysisScores)
{
    // facteur times multiplicateur is the candidate score and courant the score before the call.
    // change is the expected return value, attendu the score afterwards.
    struct Cas {
        float facteur, multiplicateur, courant;
        bool seulementHausse;
        bool change;
        float attendu;
    } const cas[] = {
        {1.0f, 100.0f, 50.0f, true, true, 100.0f},   // factor 1 keeps a small product
        {2.0f, 50.0f, 10.0f, true, false, 10.0f},    // 100 < 139.34593: 0, not a raise
        {2.0f, 50.0f, 10.0f, false, true, 0.0f},     // ... which lowers when allowed
        {2.0f, 100.0f, 10.0f, true, true, 200.0f},
        {1.0f, 5.0f, 5.0f, false, false, 5.0f},
    };
    // The fourth row gives 2 * 100 = 200, which is above 139.34593 and above 10, so it is kept. In
    // the last row 1 * 5 equals the current score, so the call reports no change even though
    // lowering is allowed.
    for (Cas const &c : cas) {
        CombiAnalyse a;
        a.multiplicateur = c.multiplicateur;
        a.score = c.courant;
        EXPECT_EQ(a.AjusteScore(nullptr, c.facteur, c.seulementHausse, false), c.change);
        EXPECT_FLOAT_EQ(a.score, c.attendu);
    }
    CombiAnalyse const x(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17, 18, eLangue::Francais);
    CombiAnalyse y = x;
    // Equality ignores v7 and the score, so y still equals x after both are changed; v18 does
    // count, as the last check on y shows.
    y.v7 = 99;
    y.score = 4;
    EXPECT_EQ(x, y);
    y.v18 = 0;
    EXPECT_FALSE(x == y);
    // The last two arguments differ and the words are still equal, so only the earlier ones are
    // compared.
    EXPECT_EQ(MotCombi(1, true, 2, 3, 0.5f, 0), MotCombi(1, true, 2, 3, 9.0f, 7));
}

TEST(RecordsCombi, BranchEdits)
{
    CombiFixture c;
    ArbreCombi *r = Noeud(&c, 1);
    c.PrendsRacine(r);
    Fille(r, 1, 2, Noeud(&c, 2));
    // Position 9 is a throwaway: AjouteBrancheAGauche sets the position itself. The first left
    // branch gets -1, and the next one gets -2 and goes in front of it.
    auto *gauche = new BrancheCombiFixture(uint8_t(5), int16_t(9), Noeud(&c, 3));
    r->AjouteBrancheAGauche(gauche);
    EXPECT_EQ(gauche->position, -1);
    auto *encore = new BrancheCombiFixture(uint8_t(6), int16_t(9), Noeud(&c, 4));
    r->AjouteBrancheAGauche(encore);
    EXPECT_EQ(encore->position, -2);
    EXPECT_EQ(r->DonneBranche(0), encore);
    // The branches now stand at -2, -1, 2 and 3.
    Fille(r, 1, 3, Noeud(&c, 5));
    // Taking out the near left branch brings the far one closer.
    std::unique_ptr<BrancheCombi> ote(r->OteBranche(gauche));
    EXPECT_EQ(encore->position, -1);
    EXPECT_EQ(r->DonneNbBranches(), 3);
    // Removing the branch at 2 pulls the one at 3 down to 2, the mirror image of what happened on
    // the left. OteBranche passes ownership to the caller, so each result goes into a unique_ptr.
    std::unique_ptr<BrancheCombi> droite(r->OteBranche(r->DonneBranche(1)));
    EXPECT_EQ(r->DonneBranche(1)->position, 2);
    // A branch that is no longer in the node gives null. The pointer itself is still valid,
    // because ote holds the branch.
    EXPECT_EQ(r->OteBranche(gauche), nullptr);
    EXPECT_EQ(r->TrouveRel(6), encore);
    EXPECT_EQ(r->TrouveRel(9), nullptr);
    // New branches sorted by position (stable); the earlier ones not handed over
    // are freed.
    auto *b1 = new BrancheCombiFixture(uint8_t(1), int16_t(2), Noeud(&c, 6));
    auto *b2 = new BrancheCombiFixture(uint8_t(2), int16_t(-1), Noeud(&c, 7));
    auto *b3 = new BrancheCombiFixture(uint8_t(3), int16_t(2), Noeud(&c, 8));
    // encore is already in the node and is handed over again, so it survives; the remaining right
    // branch is freed. The positions 2, -1, 2, -1 sort to b2, encore, b1, b3, with ties in the
    // order given.
    r->PrendsBranches({b1, b2, b3, encore});
    ASSERT_EQ(r->DonneNbBranches(), 4);
    EXPECT_EQ(r->DonneBranche(0)->position, -1);
    EXPECT_EQ(r->DonneBranche(2), b1);
    EXPECT_EQ(r->DonneBranche(3), b3);
    int32_t index = -1;
    EXPECT_FALSE(r->EstCombiSyntaxique(index));
    // A daughter with word number 0 is what makes the combination syntactic; index then receives
    // the position of its branch in the list.
    r->DonneBranche(3)->DonneFille()->noMot = 0;
    EXPECT_TRUE(r->EstCombiSyntaxique(index));
    EXPECT_EQ(index, 3);
}

// ---- Algorithms ----

TEST(AlgorithmesCombi, EqualButForOnePrepositionOrDeterminer)
{
    // change edits the second of two identical trees. The lambdas capture nothing, which is what
    // lets them convert to a plain function pointer.
    struct Cas {
        char const *nom;
        void (*change)(Combi &);
        bool egal;
    } const cas[] = {
        {"same", [](Combi &) {}, true},
        {"onePreposition", [](Combi &c) { c.DonneRacine()->DonneBranche(1)->DonneFille()->preposition = 3; }, true},
        {"prepAndDetSamePath",
         [](Combi &c) {
             // Node 20 and its daughter 30 lie on one path from the root, and two differences on
             // the same path are too many. The next row puts them on 20 and 40, in separate
             // branches, where each path has just one.
             ArbreCombi *a = c.DonneRacine()->DonneBranche(1)->DonneFille();
             a->preposition = 3;
             a->DonneBranche(0)->DonneFille()->det2 = 1;
         },
         false},
        {"prepAndDetTwoPaths",
         [](Combi &c) {
             c.DonneRacine()->DonneBranche(1)->DonneFille()->preposition = 3;
             c.DonneRacine()->DonneBranche(0)->DonneFille()->det1 = 1;
         },
         true},
        {"equivalentRelation", [](Combi &c) { c.DonneRacine()->DonneBranche(0)->relation = 2; }, true},
        {"otherRelation", [](Combi &c) { c.DonneRacine()->DonneBranche(0)->relation = 7; }, false},
        {"otherPosition", [](Combi &c) { c.DonneRacine()->DonneBranche(0)->position = -2; }, false},
        {"otherWord", [](Combi &c) { c.DonneRacine()->DonneBranche(0)->DonneFille()->noMot = 41; }, false},
    };
    for (Cas const &c : cas) {
        auto a = Exemple();
        auto b = Exemple();
        c.change(*b);
        EXPECT_EQ(a->EgalSaufPrep(*b), c.egal) << c.nom;
    }
    auto a = Exemple();
    auto b = Exemple();
    // This preposition belongs to the combination itself and not to a node, and the tolerance does
    // not extend to it.
    b->preposition = 1;
    EXPECT_FALSE(a->EgalSaufPrep(*b));
}

TEST(AlgorithmesCombi, AlmostEqualWithInterchangeableWords)
{
    auto a = Exemple();
    auto b = Exemple();
    // 42143 and 47674 are different numbers that PresqueEgal accepts for one another, whereas the
    // plain pair 40 and 41 at the end is refused.
    a->DonneRacine()->DonneBranche(1)->DonneFille()->noMot = 42143;
    b->DonneRacine()->DonneBranche(1)->DonneFille()->noMot = 47674;
    EXPECT_TRUE(a->PresqueEgal(*b));
    // The accepted pair stays in place at node 20. The pair 45547 and 42143 added at its daughter
    // is what turns the answer to false.
    a->DonneRacine()->DonneBranche(1)->DonneFille()->DonneBranche(0)->DonneFille()->noMot = 45547;
    b->DonneRacine()->DonneBranche(1)->DonneFille()->DonneBranche(0)->DonneFille()->noMot = 42143;
    EXPECT_FALSE(a->PresqueEgal(*b));
    auto c = Exemple();
    auto d = Exemple();
    d->DonneRacine()->DonneBranche(0)->DonneFille()->noMot = 41;
    EXPECT_FALSE(c->PresqueEgal(*d));
}

TEST(AlgorithmesCombi, MatchingButForTheBase)
{
    auto a = Exemple(10);
    auto b = Exemple(11);
    a->DonneRacine()->estBase = true;
    b->DonneRacine()->estBase = true;
    // The branches under the root in the other order.
    ArbreCombi *r = b->DonneRacine();
    // The raw pointers are noted first and then released, so that clear() destroys empty holders
    // and not the branches. The loop hands the same branches back to the node in reverse order.
    std::vector<BrancheCombi *> inverse = {r->DonneBranche(1), r->DonneBranche(0)};
    r->branches[0].release();
    r->branches[1].release();
    r->branches.clear();
    for (BrancheCombi *x : inverse)
        r->branches.emplace_back(x);
    // The match holds although the bases are 10 and 11 and the branches are in a different order.
    EXPECT_TRUE(a->DonneRacine()->CorrespondACombiSaufBase(*b->DonneRacine()));
    // The index is by hash, over the words in tree order.
    auto c = Exemple(11);
    // c keeps the usual branch order. The hash depends on the order of the words, so the reversed
    // b would be filed under another key and the lookup would miss it.
    c->DonneRacine()->estBase = true;
    std::map<uint64_t, std::vector<Combi *>> index;
    index[c->hash()].push_back(c.get());
    a->CompareAvecCombiAutreMot(index);
    EXPECT_EQ(a->DonneCombiComparaison(), c.get());
    // The index still holds c under its old key, so the lookup finds it, but without its base mark
    // the full comparison fails. The result of the previous call must then be replaced by null and
    // not left standing.
    c->DonneRacine()->estBase = false;
    a->CompareAvecCombiAutreMot(index);
    EXPECT_EQ(a->DonneCombiComparaison(), nullptr);
}

TEST(AlgorithmesCombi, Containment)
{
    auto grand = Exemple();
    // 10 -> 20 is inside 10 -> {40, 20 -> 30}.
    CombiFixture petit;
    ArbreCombi *r = Noeud(&petit, 10);
    petit.PrendsRacine(r);
    Fille(r, 3, 1, Noeud(&petit, 20));
    EXPECT_TRUE(grand->ContientCombi(petit, false, false, false, 0, false));
    EXPECT_TRUE(grand->ContientCombi(petit, false, false, false, 0, true));
    // Marking flags the head and the matched nodes.
    EXPECT_TRUE(grand->ContientCombi(petit, true, false, false, 0, false));
    EXPECT_TRUE(grand->DonneRacine()->EstTeteDeLocution());
    // Node 20 is flagged as part of the match, while the root where the match starts is flagged as
    // its head.
    EXPECT_TRUE(grand->DonneRacine()->DonneBranche(1)->DonneFille()->EstPartieDeLocution());
    // 20 -> 30 is found below the root.
    CombiFixture bas;
    ArbreCombi *rb = Noeud(&bas, 20);
    bas.PrendsRacine(rb);
    Fille(rb, 4, 1, Noeud(&bas, 30));
    EXPECT_TRUE(grand->ContientCombi(bas, false, false, false, 0, false));
    CombiFixture absent;
    // One word that occurs nowhere in the tree, so neither the root nor any node below it can
    // match.
    absent.PrendsRacine(Noeud(&absent, 77));
    EXPECT_FALSE(grand->ContientCombi(absent, false, false, false, 0, false));
    // With the sides checked: a node left of its mother with a right branch does
    // not contain a lone node.
    CombiFixture c;
    ArbreCombi *m = Noeud(&c, 1);
    c.PrendsRacine(m);
    // Node 2 is at -1, left of its mother, and its own daughter 3 is at +1 on its right.
    ArbreCombi *g = Fille(m, 1, -1, Noeud(&c, 2));
    Fille(g, 1, 1, Noeud(&c, 3));
    CombiFixture seul;
    seul.PrendsRacine(Noeud(&seul, 2));
    std::vector<ArbreCombi *> trouves;
    EXPECT_FALSE(g->EstSousArbre(*seul.DonneRacine(), true, false, trouves, m, false));
    // The same pair of trees matches once the sides are ignored, so the refusal above comes from
    // the side check and not from the words.
    EXPECT_TRUE(g->EstSousArbre(*seul.DonneRacine(), false, false, trouves, m, false));
}

TEST(AlgorithmesCombi, BaseMarkingAndWordNumbers)
{
    auto c = Exemple();
    // The two masks share no bit, so the collected value shows which nodes contributed to it.
    c->DonneRacine()->masqueMarques = 0x6;
    c->DonneRacine()->DonneBranche(1)->DonneFille()->masqueMarques = 0x1;
    uint64_t marques = 0;
    // Both 10 and 20 are looked for, and each becomes 99 with category 2 and the base mark; the
    // return value 2 counts them. Only the root's 0x6 reaches marques.
    EXPECT_EQ(c->DonneRacine()->AjusteNoMots(nullptr, 10, 20, 99, 2, marques, false, nbk::ChaineN()), 2);
    // Word B's mask is cleared before it is collected.
    EXPECT_EQ(marques, 0x6u);
    EXPECT_EQ(c->DonneRacine()->noMot, 99);
    EXPECT_EQ(c->DonneRacine()->categ, 2);
    EXPECT_TRUE(c->DonneRacine()->estBase);
    std::vector<uint32_t> sauf;
    c->DonneRacine()->DonneLesNosMotSaufBase(sauf);
    // Nodes 10 and 20 are both bases now, so only 40 and 30 remain, in tree order.
    EXPECT_EQ(sauf, (std::vector<uint32_t>{40, 30}));
    EXPECT_EQ(c->DonneLesNosMot(), (std::vector<int32_t>{99, 40, 99, 30}));
    // Already a base: not marked again.
    EXPECT_EQ(c->DonneRacine()->AjusteNoMots(nullptr, 99, 99, 99, 2, marques, false, nbk::ChaineN()), 0);
    c->DonneRacine()->InitBase();
    EXPECT_FALSE(c->DonneRacine()->estBase);
}

TEST(AlgorithmesCombi, CollocateByFrequency)
{
    // A word with a fixed frequency. Clone is overridden so that a copy keeps this type and its
    // frequency instead of turning into a plain MotCombiEssai.
    struct Mot : MotCombiEssai {
        Mot(int32_t no, int32_t f) : MotCombiEssai(no, u"m"), frequence(f) {}
        int32_t DonneFreqTotaleDuMot() const override { return frequence; }
        InterfaceRovavo_MotResultat *Clone() const override { return new Mot(*this); }
        int32_t frequence;
    };
    auto c = Exemple();
    c->DonneRacine()->estBase = true;
    ArbreCombi *n40 = c->DonneRacine()->DonneBranche(0)->DonneFille();
    ArbreCombi *n20 = c->DonneRacine()->DonneBranche(1)->DonneFille();
    ArbreCombi *n30 = n20->DonneBranche(0)->DonneFille();
    n40->PrendsMot(new Mot(40, 0), true);
    n20->PrendsMot(new Mot(20, 150), true);
    n30->PrendsMot(new Mot(30, 40), true);
    // The frequencies are 0 for 40, 150 for 20 and 40 for 30, and the choice falls on 30. It is
    // neither the lowest nor the highest number that wins.
    EXPECT_EQ(c->DonneMotCollocatif(nullptr), n30->DonneMotCourant());
    n30->PrendsMot(nullptr, false);
    // With node 30 out of the running, the word with frequency 0 is preferred to the one with 150.
    n30->noMot = 0;
    EXPECT_EQ(c->DonneMotCollocatif(nullptr), n40->DonneMotCourant());
    // With a group: the daughter whose relation gives it.
    GroupeCombi const groupe(nullptr, 0, 3);
    // Group 3 leads to the branch with relation 3, which is node 20, so the frequency of 150 no
    // longer counts against it.
    EXPECT_EQ(c->DonneMotCollocatif(&groupe), n20->DonneMotCourant());
    EXPECT_EQ(c->DonneRacine()->DonneIndexFilleCollocatif(nullptr, groupe), 1);
}

TEST(AlgorithmesCombi, Grouping)
{
    auto c = Exemple();
    c->DonneRacine()->estBase = true;
    GroupesCombis groupes;
    c->DonneRacine()->TrouveGroupes(nullptr, groupes, nullptr, 0, true, false, 0);
    // Relations 1 and 3 give groups 1 and 3; each holds the combination.
    ASSERT_EQ(groupes.size(), 2u);
    EXPECT_EQ(groupes.begin()->first.noGroupe, 1);
    // The groups are nested: group key, then an inner key, then the set of entries. The count
    // checks come first because begin() may not be read on an empty container.
    auto const &entrees = groupes.begin()->second.begin()->second;
    ASSERT_EQ(entrees.size(), 1u);
    // The search starts at level 0, and the entry it adds stands at level 1.
    EXPECT_EQ(entrees.begin()->niveau, 1);
    // A second addition at a lower level keeps one entry at that level.
    c->DonneRacine()->AjouteGroupe(nullptr, groupes, 0, true, c->DonneRacine()->DonneBranche(0)->DonneFille(), true,
                                   0);
    EXPECT_EQ(groupes.begin()->second.begin()->second.size(), 1u);
    EXPECT_EQ(groupes.begin()->second.begin()->second.begin()->niveau, 0);
    // A relation without group adds nothing when a group is needed.
    c->DonneRacine()->DonneBranche(0)->relation = 0;
    // Branch 0 no longer yields a group. When one is required only group 3 of the other branch
    // remains; when none is required, as further down, the branch is still filed and there are
    // two.
    GroupesCombis autres;
    c->DonneRacine()->TrouveGroupes(nullptr, autres, nullptr, 0, true, false, 0);
    EXPECT_EQ(autres.size(), 1u);
    GroupesCombis sansBesoin;
    c->DonneRacine()->TrouveGroupes(nullptr, sansBesoin, nullptr, 0, false, false, 0);
    EXPECT_EQ(sansBesoin.size(), 2u);
}

// ---- Texts ----

TEST(TextesCombi, JoinRule)
{
    // apostrophe selects the variant under test: Joins puts nothing after a typographic
    // apostrophe, JoinsApostrophe puts a space there. Otherwise a space goes in unless a side is
    // empty, x already ends in one, or y begins with a mark such as a comma, hyphen or closing
    // bracket. Tags and "{{" in front of y are looked through: a letter behind them brings the
    // space, nothing behind them does not.
    struct Cas {
        std::u16string x, y, attendu;
        bool apostrophe;
    } const cas[] = {
        {u"l\u2019", u"arbre", u"l\u2019arbre", false},
        {u"l\u2019", u"arbre", u"l\u2019 arbre", true},
        {u"l\u2019@", u"arbre", u"l\u2019@ arbre", true},
        {u"verbe", u", complément", u"verbe, complément", false},
        {u"a", u"<x>{{b", u"a <x>{{b", false},
        {u"a", u"<x>{{", u"a<x>{{", false},
        {u"a", u"-b", u"a-b", false},
        {u"a", u"]", u"a]", false},
        {u"@@", u"b", u"@@b", false},
        {u"", u"b", u"b", false},
        {u"a ", u"b", u"a b", false},
        {u"a", u"", u"a", false},
        {u"a", u"@b", u"a @b", false},
    };
    for (Cas const &c : cas) {
        std::u16string const joint = c.apostrophe ? textecombi::JoinsApostrophe(c.x, c.y) : textecombi::Joins(c.x, c.y);
        EXPECT_EQ(joint, c.attendu) << UniChaine(c.attendu).PreteUTF8();
    }
    // Each of the five special characters is replaced once. The ampersands that begin the new
    // entities are not escaped again.
    EXPECT_EQ(textecombi::EchappeXML(u"a<\"&'>"), u"a&lt;&quot;&amp;&apos;&gt;");
}

TEST(TextesCombi, DisplayCrossedCheckingAndSortTexts)
{
    MotCombiEssai chat(10, u"chat");
    auto c = Exemple();
    c->DonneRacine()->estBase = true;
    // A far left branch (position -2) and the combination's own preposition.
    Fille(c->DonneRacine(), 5, -2, Noeud(c.get(), 50));
    // Fille appends, so the branch at -2 stands last. The rotation brings it to the front, which
    // puts the list in position order: -2, -1, +1. From here on branch 0 is 50, branch 1 is 40 and
    // branch 2 is 20.
    std::rotate(c->DonneRacine()->branches.begin(), c->DonneRacine()->branches.end() - 1,
                c->DonneRacine()->branches.end());
    EXPECT_EQ(c->DonneTexteCombiCroisee(&chat), UniChaine(u"#50 #40 <v>chat</v> #20 #30"));
    // The first text computed is kept for both variants.
    EXPECT_EQ(c->DonneTexteCombi(&chat), UniChaine(u"#50 #40 <v>chat</v> #20 #30"));
    uint8_t drapeau = 0;
    // The brackets follow the tree: each node other than the base has its own pair, with its
    // daughters inside it. Hence #30 sits within the brackets of #20.
    EXPECT_EQ(c->DonneTexteCombiDev(true, &drapeau, &chat), UniChaine(u"[[#50] [#40] chat [#20 [#30]]]"));
    EXPECT_EQ(drapeau, 1);
    // Sort texts: the collocate of the group first, without the base; recomputed
    // for another group, kept without one.
    ArbreCombi *r = c->DonneRacine();
    // Words are attached only now, after the display texts with their "#" numbers have been
    // computed and checked.
    r->DonneBranche(0)->DonneFille()->PrendsMot(new MotCombiEssai(50, u"cinquante"), true);
    r->DonneBranche(1)->DonneFille()->PrendsMot(new MotCombiEssai(40, u"quarante"), true);
    r->DonneBranche(2)->DonneFille()->PrendsMot(new MotCombiEssai(20, u"vingt"), true);
    r->DonneBranche(2)->DonneFille()->DonneBranche(0)->DonneFille()->PrendsMot(new MotCombiEssai(30, u"trente"), true);
    GroupeCombi const g3(nullptr, 0, 3);
    GroupeCombi const g1(nullptr, 0, 1);
    // The sort text starts at the group's branch, runs to the last one and wraps round to the
    // first. Group 3 starts at 20, which brings its daughter 30 along, then come 50 and 40; group
    // 1 starts at 40, then come 20 with 30, and last 50.
    EXPECT_EQ(c->DonneTexteTri(&chat, &g3), UniChaine(u"vingt trente cinquante quarante"));
    EXPECT_EQ(c->DonneTexteTri(&chat, &g1), UniChaine(u"quarante vingt trente cinquante"));
    EXPECT_EQ(c->DonneTexteTri(&chat, nullptr), UniChaine(u"quarante vingt trente cinquante"));
}

TEST(TextesCombi, TreeDumpAndHeadwordLink)
{
    // Declared before the combination that points to it, so it is still alive when the combination
    // is destroyed.
    CtrlCombi const ctrl(new fixture::AssistantCombiFixture(UniChemin(), eLangue::Francais));
    CombiFixture c;
    c.ctrl = &ctrl;
    ArbreCombi *r = Noeud(&c, 1);
    c.PrendsRacine(r);
    Fille(r, 1, -1, Noeud(&c, 2));
    Fille(r, 3, 1, Noeud(&c, 3));
    // One line per branch: a carriage return, two spaces, the relation, then G for the branch at
    // -1 and D for the one at +1.
    EXPECT_EQ(c.DonneArbreCombi(), UniChaine(u"\r  rel1 (G) - \r  rel3 (D) - "));
    CombiFixture seule;
    seule.PrendsRacine(Noeud(&seule, 1));
    // The root alone produces no line, since only branches do.
    EXPECT_TRUE(seule.DonneArbreCombi().EstVide());

    auto *mot = new MotCombiEssai(1, u"a<b");
    mot->lien = true;
    r->PrendsMot(mot, true);
    c.noCombi = 12;
    ParamTexteCombi param;
    // The set holds the same pointer that the node owns. CreeLienVedette adds the link only for a
    // word found in this set, as the second call with empty parameters shows.
    param.mots.insert(mot);
    UniChaine texte(u"a<b");
    r->CreeLienVedette(param, texte);
    // rfind with position 0 can match only at the very start, so this tests that the text begins
    // with the opening tag.
    EXPECT_EQ(texte.Texte().rfind(u"<mot fragment=\"", 0), 0u);
    EXPECT_NE(texte.Texte().find(u"numeroCombi=\"12\">a<b</mot>"), std::u16string::npos);
    // Not one of the parameters' words: unchanged.
    UniChaine autre(u"x");
    r->CreeLienVedette(ParamTexteCombi(), autre);
    EXPECT_EQ(autre, UniChaine(u"x"));
}

// ---- Citations ----

TEST(CitationsCombi, HighlightedRanges)
{
    struct Cas {
        char const *nom;
        std::vector<std::pair<int32_t, int32_t>> ajouts;
        // Start and end offsets in characters, with the end exclusive.
        std::vector<std::pair<int32_t, int32_t>> attendu;
    } const cas[] = {
        {"oneWord", {{1, 0}}, {{3, 7}}},
        {"twoWords", {{1, 1}}, {{3, 12}}},
        {"digitsAndPunctuation", {{3, 1}}, {{13, 18}}},
        {"joined", {{0, 0}, {1, 0}}, {{0, 2}, {3, 7}}},
        {"adjacent", {{3, 0}, {4, 0}}, {{13, 18}}},
        {"pastTheEnd", {{40, 0}}, {{0, 0}}},
        {"extraPastTheEnd", {{5, 9}}, {{19, 19}}},
    };
    // The words of the text begin at 0, 3, 8, 13, 17 and 19; the comma is word 4. An addition
    // names a first word and how many more to include, so {1, 1} covers "chat gris", from 3 to 12.
    // Ranges merge only when they touch: 13-17 and 17-18 become 13-18, but 0-2 and 3-7 have a
    // space between them and stay apart. A start past the end gives {0, 0}, and too many extra
    // words give an empty range at the start of the first.
    for (Cas const &c : cas) {
        CitationAffichee citation;
        citation.texte = nbk::ChaineN(u"Le chat gris 1998, ok");
        for (auto const &[debut, extra] : c.ajouts)
            citation.AjoutePositionSurlignee(debut, extra, 0);
        EXPECT_EQ(citation.surlignes, c.attendu) << c.nom;
    }
}

TEST(CitationsCombi, CitationOrder)
{
    // Only the first source number is set; it is the one the rows vary.
    auto citation = [](int32_t langue, uint8_t type, int32_t no, char16_t const *texte) {
        CitationAffichee c;
        c.langue = langue;
        c.typeSource = type;
        c.nosSource[0] = no;
        c.texte = nbk::ChaineN(texte);
        return c;
    };
    // In language 1 the type order is 1, 2, 0; in language 2, types 0 and 2 both come before 1.
    // Next comes the source number, with 0 after any real one, so 3 precedes both 5 and 0. The
    // text decides last and the shorter one goes first: "ab" does not precede "b", although it
    // would alphabetically.
    struct Cas {
        CitationAffichee a, b;
        bool avant;
    } const cas[] = {
        {citation(1, 1, 3, u"b"), citation(1, 1, 5, u"a"), true},
        {citation(1, 1, 3, u"b"), citation(1, 1, 0, u"a"), true},
        {citation(1, 1, 0, u"b"), citation(1, 1, 3, u"a"), false},
        {citation(1, 1, 3, u"ab"), citation(1, 1, 3, u"b"), false},
        {citation(1, 0, 0, u"a"), citation(1, 0, 0, u"ab"), true},
        {citation(1, 1, 0, u"a"), citation(1, 2, 0, u"a"), true},
        {citation(1, 2, 0, u"a"), citation(1, 0, 0, u"a"), true},
        {citation(2, 0, 0, u"a"), citation(2, 1, 0, u"a"), true},
        {citation(2, 2, 0, u"a"), citation(2, 1, 0, u"a"), true},
        {citation(2, 1, 0, u"a"), citation(2, 0, 0, u"a"), false},
    };
    int i = 0;
    for (Cas const &c : cas)
        EXPECT_EQ(c.a < c.b, c.avant) << i++;
}
