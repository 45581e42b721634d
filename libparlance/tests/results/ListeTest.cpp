/*
 * Exercises the pointer lists Liste and ListeD, the stack Pile, the iterators IterListe2 and
 * Curseur, and the placing of lists and cells in a Tas. Small integers stand in for items: P packs
 * one into a pointer, V takes it out, and Remplis appends a row of them. After an operation the
 * items are read back with Contenu, or with ContenuALEnvers for the backward links, while
 * VerifieChainage compares the links with the count and last cell the list reports. Table-driven
 * tests build fresh lists for each case and name the case with SCOPED_TRACE, so a failure tells
 * which row broke. The counter gAppels is the one piece of state shared between tests.
 */
#include "libparlance/engine/Liste.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "libparlance/engine/IterListe.h"
#include "libparlance/engine/Tas.h"

namespace {

// Items are small integers carried in the pointer.
void *P(int k)
{
    // Going through intptr_t widens the int to the width of a pointer before the cast. The result
    // is only a number in disguise and must not be dereferenced.
    return reinterpret_cast<void *>(static_cast<std::intptr_t>(k));
}

int V(void *p)
{
    return static_cast<int>(reinterpret_cast<std::intptr_t>(p));
}

// Reads through an iterator and leaves the list's own current cell alone. The AjouteIci case of
// ListeCourant depends on this, since it calls Contenu before the current cell is checked.
std::vector<int> Contenu(Liste const &liste)
{
    std::vector<int> v;
    IterListe it(liste);
    for (int k = 0; it.SuivantEnt4(&k);)
        v.push_back(k);
    return v;
}

// Appends the values in order and hands back the same list. Ajoute makes each new cell current, so
// the last cell is current afterwards; a case that needs another starting point must move there
// first.
template <typename L>
L &Remplis(L &liste, std::vector<int> const &valeurs)
{
    for (int k : valeurs)
        liste.Ajoute(P(k));
    return liste;
}

// The structure is sound: the count, the last cell, and for a ListeD every
// previous link.
void VerifieChainage(Liste const &liste, bool double_)
{
    int n = 0;
    // Starting from null makes the loop demand a null previous link on the first cell. For an
    // empty list it also means that the last cell must be null and the count 0.
    Cellule const *derniere = nullptr;
    for (Cellule const *c = liste.DonnePremiereCellule(); c != nullptr; c = c->suivante) {
        // The downcast is valid only for cells of a ListeD, so callers must pass true for such a
        // list and false for a plain Liste, whose cells have no previous link to read.
        if (double_) {
            EXPECT_EQ(static_cast<CelluleD const *>(c)->precedente, derniere) << "previous link of cell " << n;
        }
        derniere = c;
        ++n;
    }
    EXPECT_EQ(n, liste.DonneNbreDElements());
    EXPECT_EQ(derniere, liste.DonneDerniereCellule());
}

// Walks from the last cell to the first by the previous links and inserts each item at the front
// of the vector. The result therefore reads forwards: 5 then 1 gives {1, 5}, which can be compared
// directly with Contenu.
std::vector<int> ContenuALEnvers(ListeD &liste)
{
    std::vector<int> v;
    Curseur curseur(&liste, false);
    for (void *p = nullptr; curseur.Precedent(&p);)
        v.insert(v.begin(), V(p));
    return v;
}

using V3 = std::vector<int>;

} // namespace

// ---- Reading, searches and the current cell ----

TEST(ListeLecture, PositionsAndMembership)
{
    Liste l;
    Remplis(l, {10, 20, 30});
    // DonneNieme counts positions from 1 while IndexMembre counts from 0, so the item 10 is at 1
    // for the former and at 0 for the latter. Zero, negative and too large positions give
    // ElementFinListe.
    EXPECT_EQ(V(l.DonneNieme(1)), 10);
    EXPECT_EQ(V(l.DonneNieme(3)), 30);
    EXPECT_EQ(l.DonneNieme(0), ElementFinListe);
    EXPECT_EQ(l.DonneNieme(4), ElementFinListe);
    EXPECT_EQ(l.DonneNieme(-2), ElementFinListe);
    EXPECT_EQ(l.IndexMembre(P(10)), 0);
    EXPECT_EQ(l.IndexMembre(P(30)), 2);
    EXPECT_EQ(l.IndexMembre(P(99)), -1);
    EXPECT_TRUE(l.EstMembre(P(20)));
    EXPECT_FALSE(l.EstMembre(P(21)));

    Liste vide;
    EXPECT_EQ(vide.DonnePremier(), ElementFinListe);
    EXPECT_EQ(vide.DonneDernier(), ElementFinListe);
    EXPECT_EQ(vide.Donne(), ElementFinListe);
    EXPECT_EQ(vide.EnlevePremier(), ElementFinListe);
}

TEST(ListeCourant, EachOperationLeavesTheCurrentCellWhereItStopped)
{
    struct Cas {
        char const *nom;
        // A std::function rather than a plain function pointer, because some cases capture a
        // predicate such as test20.
        std::function<void(Liste &)> operation;
        void *courantAttendu; // the item of the current cell, or ElementFinListe for none
    };
    auto const test20 = [](void *item, void *) { return V(item) == 20; };
    auto const test99 = [](void *item, void *) { return V(item) == 99; };
    Cas const cas[] = {
        {"a search that finds", [](Liste &l) { l.EstMembre(P(20)); }, P(20)},
        {"a search that runs off the end", [](Liste &l) { l.EstMembre(P(99)); }, ElementFinListe},
        {"TrouveTest found", [test20](Liste &l) { l.TrouveTest(test20, nullptr); }, P(20)},
        {"TrouveTest not found", [test99](Liste &l) { EXPECT_EQ(l.TrouveTest(test99, nullptr), nullptr); },
         ElementFinListe},
        {"DonneNieme", [](Liste &l) { l.DonneNieme(3); }, P(30)},
        {"DonneDernier", [](Liste &l) { l.DonneDernier(); }, P(30)},
        {"Ajoute makes the new cell current", [](Liste &l) { l.Ajoute(P(40)); }, P(40)},
        {"AjouteAuDebut", [](Liste &l) { l.AjouteAuDebut(P(5)); }, P(5)},
        {"Enleve makes the successor current", [](Liste &l) { l.Enleve(P(20)); }, P(30)},
        {"Enleve of the last leaves none", [](Liste &l) { l.Enleve(P(30)); }, ElementFinListe},
        {"RemplaceItem does not move it",
         [](Liste &l) {
             // The first cell is made current and the last one is changed, so finding 10
             // afterwards shows that replacing an item elsewhere leaves the current cell in place.
             l.DonnePremier();
             l.RemplaceItem(l.DonneDerniereCellule(), P(33));
         },
         P(10)},
        {"Identique does not move it",
         [](Liste &l) {
             // Comparing runs through both lists to the end, yet the second cell, chosen here,
             // must still be current afterwards.
             l.DonneNieme(2);
             Liste autre;
             Remplis(autre, {10, 20, 30});
             EXPECT_TRUE(l.Identique(autre));
         },
         P(20)},
        {"AjouteIci inserts after the current cell",
         [](Liste &l) {
             l.DonnePremier();
             l.AjouteIci(P(15));
             EXPECT_EQ(Contenu(l), (V3{10, 15, 20, 30}));
         },
         P(15)},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        Liste l;
        Remplis(l, {10, 20, 30});
        c.operation(l);
        EXPECT_EQ(l.Donne(), c.courantAttendu);
        VerifieChainage(l, false);
    }
}

TEST(ListeSentinelle, SearchesStopAtTheNoItemValue)
{
    // An item equal to ElementFinListe looks like the end of the list to a search. With 1, the
    // sentinel and 3, the count stays 3, but the item 3 can be neither found, indexed nor removed.
    Liste l;
    l.Ajoute(P(1));
    l.Ajoute(ElementFinListe);
    l.Ajoute(P(3));
    int appels = 0;
    auto const compte = [](void *item, void *donnee) {
        ++*static_cast<int *>(donnee);
        return V(item) == 3;
    };
    EXPECT_EQ(l.TrouveTest(compte, &appels), nullptr);
    // The one call is for the item 1; the search ends on the sentinel without asking the predicate
    // about it.
    EXPECT_EQ(appels, 1) << "the third cell is never looked at";
    EXPECT_EQ(l.Donne(), ElementFinListe) << "the current cell is the one holding the sentinel";
    // Donne gives ElementFinListe both when no cell is current and when the current cell holds
    // that value, so the cell itself has to be compared to tell the two apart.
    EXPECT_EQ(l.DonneCelluleCourante(), l.DonnePremiereCellule()->suivante);
    EXPECT_FALSE(l.EstMembre(P(3)));
    EXPECT_EQ(l.IndexMembre(P(3)), -1);
    EXPECT_EQ(l.Enleve(P(3)), ElementFinListe);
    EXPECT_EQ(l.DonneNbreDElements(), 3);
}

// ---- Adding and removing ----

TEST(ListeInsertion, InsereIciTakesTheGivenCell)
{
    Liste l;
    Remplis(l, {1, 2, 3});
    Cellule *const deuxieme = l.DonnePremiereCellule()->suivante;
    // The cell given receives the new item and the old one moves to the cell behind it: the cell
    // of 2 now holds 9, and 2 follows. A cell pointer kept across this call therefore leads to the
    // new item.
    l.InsereIci(P(9), deuxieme);
    EXPECT_EQ(Contenu(l), (V3{1, 9, 2, 3}));
    EXPECT_EQ(deuxieme->item, P(9)) << "the given cell holds the new item";
    EXPECT_EQ(l.DonneCelluleCourante(), deuxieme);
    l.InsereIci(P(0), l.DonnePremiereCellule());
    // A null cell stands for the end of the list, so 7 is appended.
    l.InsereIci(P(7), nullptr);
    EXPECT_EQ(Contenu(l), (V3{0, 1, 9, 2, 3, 7}));
    VerifieChainage(l, false);
}

TEST(ListeInsertion, InsertionBeforeTheFirstSuccess)
{
    auto const plusGrand = [](void *item, void *donnee) { return V(item) > V(donnee); };
    struct Cas {
        char const *nom;
        // The number of leading cells the search passes over without asking. With 2 and the value
        // 5, the larger items 10 and 20 are skipped and 5 lands before 30.
        int apres; // 0: InsereAvantSucces
        int valeur;
        V3 attendu;
    } const cas[] = {
        {"in the middle", 0, 25, {10, 20, 25, 30, 40}},
        {"in front", 0, 5, {5, 10, 20, 30, 40}},
        {"appended when none is larger", 0, 50, {10, 20, 30, 40, 50}},
        {"after the second cell", 2, 5, {10, 20, 5, 30, 40}},
        {"after the last cell", 4, 5, {10, 20, 30, 40, 5}},
        {"a position beyond the count appends", 9, 5, {10, 20, 30, 40, 5}},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        Liste l;
        Remplis(l, {10, 20, 30, 40});
        // The value is passed twice, as the item to insert and as the word the predicate compares
        // with. For 25, the items 10 and 20 fail, 30 succeeds, and 25 goes in before it.
        if (c.apres == 0)
            l.InsereAvantSucces(P(c.valeur), plusGrand, P(c.valeur));
        else
            l.InsereAvantSuccesApresN(c.apres, P(c.valeur), plusGrand, P(c.valeur));
        EXPECT_EQ(Contenu(l), c.attendu);
        VerifieChainage(l, false);
    }
}

TEST(ListeRetrait, RemovalsKeepTheChainRight)
{
    auto const pair = [](void *item, void *) { return V(item) % 2 == 0; };
    // Both bounds are included, so 2 and 4 remove 2, 3 and 4 from the five items.
    auto const entre = [](void *item, void *a, void *b) { return V(item) >= V(a) && V(item) <= V(b); };
    struct Cas {
        char const *nom;
        std::function<void(Liste &)> operation;
        V3 attendu;
    } const cas[] = {
        {"Enleve of the last", [](Liste &l) { EXPECT_EQ(V(l.Enleve(P(5))), 5); }, {1, 2, 3, 4}},
        {"Enleve of an absent item", [](Liste &l) { EXPECT_EQ(l.Enleve(P(9)), ElementFinListe); }, {1, 2, 3, 4, 5}},
        {"EnlevePremier", [](Liste &l) { EXPECT_EQ(V(l.EnlevePremier()), 1); }, {2, 3, 4, 5}},
        {"EnleveAuPremierSucces", [pair](Liste &l) { EXPECT_EQ(V(l.EnleveAuPremierSucces(pair, nullptr)), 2); },
         {1, 3, 4, 5}},
        {"EnleveAChaqueSucces", [pair](Liste &l) { l.EnleveAChaqueSucces(pair, nullptr); }, {1, 3, 5}},
        {"EnleveAChaqueSucces with two words", [entre](Liste &l) { l.EnleveAChaqueSucces(entre, P(2), P(4)); },
         {1, 5}},
        {"CoupeLaListeIci in the middle",
         [](Liste &l) { l.CoupeLaListeIci(l.DonnePremiereCellule(), l.DonneDerniereCellule()); }, {1, 5}},
        {"CoupeLaListeIci to the end",
         [](Liste &l) {
             // The cells given are kept and those between them go. A null second cell means up to
             // the end, so 3, 4 and 5 leave; a null first cell, in the next case, cuts from the
             // start.
             l.CoupeLaListeIci(l.DonnePremiereCellule()->suivante, nullptr);
             // Remplis had left the cell of 5 current, and the cut removes it. The current cell
             // must become the one kept just before the cut, or it would refer to a cell no longer
             // in the list.
             EXPECT_EQ(V(l.Donne()), 2);
         },
         {1, 2}},
        {"CoupeLaListeIci from the start", [](Liste &l) { l.CoupeLaListeIci(nullptr, l.DonneDerniereCellule()); },
         {5}},
        {"operator-=",
         [](Liste &l) {
             Liste autre(P(2), P(5));
             l -= autre;
         },
         {1, 3, 4}},
        {"operator-= of itself", [](Liste &l) { l -= l; }, {}},
        {"Vide", [](Liste &l) { l.Vide(); }, {}},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        Tas tas(256, 256);
        // Each case runs once without an arena and once with one, so cells are given back in both
        // ways. The cast gives the two loop values the same type, and the arena is declared
        // outside the loop so that it outlives the lists using it.
        for (Tas *t : {static_cast<Tas *>(nullptr), &tas}) {
            Liste l(t);
            Remplis(l, {1, 2, 3, 4, 5});
            c.operation(l);
            EXPECT_EQ(Contenu(l), c.attendu);
            VerifieChainage(l, false);
        }
    }
}

TEST(ListeRetrait, CoupeLaListeIciOfAListeDKeepsThePreviousLink)
{
    ListeD l;
    Remplis(l, {1, 2, 3, 4, 5});
    // The link at stake is the previous link of 5: it led to the cell of 4 and must now lead to
    // that of 1. A forward walk alone would not notice a stale one.
    l.CoupeLaListeIci(l.DonnePremiereCellule(), l.DonneDerniereCellule());
    VerifieChainage(l, true);
    EXPECT_EQ(ContenuALEnvers(l), (V3{1, 5})) << "walking back from the end skips the removed cells";
}

// ---- Whole lists ----

TEST(ListeEnsemble, CopiesConcatenationsAndComparisons)
{
    Tas tas(256, 256);
    Liste a(&tas);
    Remplis(a, {1, 2, 3});
    Liste const copie(a);
    // A plain copy does not follow its source into the arena; the arena has to be named, as for
    // copieTas.
    EXPECT_EQ(copie.DonneTas(), nullptr);
    Liste const copieTas(a, &tas);
    EXPECT_EQ(Contenu(copieTas), (V3{1, 2, 3}));

    Liste b;
    Remplis(b, {3, 4, 3});
    Liste c(a);
    c.ConcateneAuDebut(&b);
    EXPECT_EQ(Contenu(c), (V3{3, 4, 3, 1, 2, 3}));
    c.ConcateneAuDebut(nullptr);
    Liste d(a);
    // The item 3 is already there and is skipped both times, so only 4 is added. ConcateneAuDebut
    // above keeps such repeats.
    d.ConcateneSansDouble(&b);
    EXPECT_EQ(Contenu(d), (V3{1, 2, 3, 4}));
    Liste e(a);
    // The list is source and destination at once. The copying has to stop after the three items
    // present at the start, or it would go on through the cells it is adding.
    e.ConcateneAuDebut(&e);
    EXPECT_EQ(Contenu(e), (V3{1, 2, 3, 1, 2, 3}));
    Liste f(a);
    f += f;
    EXPECT_EQ(Contenu(f), (V3{1, 2, 3, 1, 2, 3}));
    f = a;
    EXPECT_EQ(Contenu(f), (V3{1, 2, 3}));
    // Assigning a list to itself must keep its items; emptying the destination before reading the
    // source would lose them.
    f = f;
    EXPECT_EQ(Contenu(f), (V3{1, 2, 3}));

    Liste g;
    Remplis(g, {3, 1, 2});
    EXPECT_TRUE(g == a) << "order is not compared";
    EXPECT_FALSE(g.Identique(a));
    Liste h;
    Remplis(h, {1, 1, 2});
    // Both lists have three items and each item of h is in a, so looking in one direction would
    // find them equal. The difference is 3, which h lacks.
    EXPECT_TRUE(h != a);
    // Positions count from 1: exchanging the first and third turns {3, 1, 2} into {2, 1, 3}. A
    // position past the end, such as 9 below, changes nothing.
    g.Permute(1, 3);
    EXPECT_EQ(Contenu(g), (V3{2, 1, 3}));
    g.Permute(1, 9);
    EXPECT_EQ(Contenu(g), (V3{2, 1, 3}));
}

TEST(ListeEnsemble, ExecuteSurChacunGoesOnFromTheCurrentCell)
{
    Liste l;
    Remplis(l, {1, 2, 3, 4});
    std::vector<int> vus;
    struct Contexte {
        Liste *liste;
        std::vector<int> *vus;
    } contexte{&l, &vus};
    // Remplis has left the last cell current, yet all four items are expected, so the walk covers
    // the list from its first cell.
    l.ExecuteSurChacun(
        [](void *item, void *donnee) {
            // The callback captures nothing; what it needs reaches it through the untyped second
            // argument, which must point to a Contexte.
            auto *c = static_cast<Contexte *>(donnee);
            c->vus->push_back(V(item));
        },
        &contexte);
    EXPECT_EQ(vus, (V3{1, 2, 3, 4}));
}

// ---- Merging ----

namespace {

// Negative, zero or positive as a comes before, equals or follows b. The subtraction cannot
// overflow with the small non-negative items compared here.
int CompareEntiers(void *a, void *b)
{
    return V(a) - V(b);
}

} // namespace

TEST(ListeFusion, MergesSortedListsTakingTheCells)
{
    struct Cas {
        char const *nom;
        V3 ceci, autre, attendu;
    } const cas[] = {
        {"equal items: this list's first", {1, 3}, {1, 2}, {1, 1, 2, 3}},
        {"into an empty list", {}, {1, 2}, {1, 2}},
        {"an empty list", {1, 2}, {}, {1, 2}},
        {"all after", {1, 2}, {5, 6}, {1, 2, 5, 6}},
        {"all before", {5, 6}, {1, 2}, {1, 2, 5, 6}},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Both lists draw on the same arena, which a merge requires, since the cells change owner
        // without being copied.
        Tas tas(256, 256);
        Liste l(&tas), o(&tas);
        Remplis(l, c.ceci);
        Remplis(o, c.autre);
        // Noted before the merge, because afterwards the other list has no first cell to ask for.
        // It is null when that list starts empty.
        Cellule *const premiereAutre = o.DonnePremiereCellule();
        l.Fusionne(&o, CompareEntiers);
        EXPECT_EQ(Contenu(l), c.attendu);
        VerifieChainage(l, false);
        // The emptied list must not keep any cell, otherwise both destructors would release the
        // same ones.
        EXPECT_EQ(o.DonneNbreDElements(), 0);
        EXPECT_EQ(o.DonnePremiereCellule(), nullptr);
        if (premiereAutre != nullptr) {
            bool trouvee = false;
            for (Cellule *x = l.DonnePremiereCellule(); x; x = x->suivante)
                trouvee |= x == premiereAutre;
            EXPECT_TRUE(trouvee) << "the other list's cells are taken, not copied";
        }
    }
}

TEST(ListeFusion, TheFirstEqualItemStaysThisListsOwn)
{
    // Two equal values at different addresses: only the pointers can show whose item came first.
    // The comparison below therefore reads through them instead of using V.
    int a = 1, b = 1;
    Liste l(&a), o(&b);
    l.Fusionne(&o, [](void *x, void *y) { return *static_cast<int *>(x) - *static_cast<int *>(y); });
    EXPECT_EQ(l.DonnePremier(), &a);
    EXPECT_EQ(l.DonneDernier(), &b);
}

TEST(ListeFusion, ListeDKeepsItsPreviousLinksAndCells)
{
    ListeD l, o;
    Remplis(l, {2, 4, 6});
    Remplis(o, {1, 5, 7});
    Curseur curseur(&o, true); // on the cell of 1
    l.Fusionne(&o, CompareEntiers);
    VerifieChainage(l, true);
    EXPECT_EQ(ContenuALEnvers(l), (V3{1, 2, 4, 5, 6, 7}));
    void *p = nullptr;
    // The first Suivant gives the cell the cursor stands on, that of 1. The second follows its
    // link, which led to 5 in o and leads to 2 after the merge.
    curseur.Suivant(&p);
    curseur.Suivant(&p);
    EXPECT_EQ(V(p), 2) << "the cursor's cell now lies in the merged list";
}

TEST(ListeFusionDeathTest, CellsFromAnotherPlaceAreRefused)
{
    Tas tas(256, 256);
    // Despite the similar names, only dansTas takes its cells from the arena; dansLeTas uses the
    // general heap.
    Liste dansTas(&tas), dansLeTas;
    Remplis(dansTas, {1, 3});
    Remplis(dansLeTas, {2});
    // Merging would later free the arena's cells with the general heap.
    EXPECT_DEBUG_DEATH(dansLeTas.Fusionne(&dansTas, CompareEntiers), "one place");
    // In a debug build the merge dies in a child process, and in a build with NDEBUG it runs right
    // here. The lists must be unchanged in both, so the refusal has to come before any cell moves.
    EXPECT_EQ(Contenu(dansTas), (V3{1, 3}));
    EXPECT_EQ(Contenu(dansLeTas), (V3{2}));

    // Here neither list has an arena, and the obstacle is the cell type: a plain Liste cannot take
    // over the doubly linked cells of a ListeD.
    ListeD d;
    Remplis(d, {0});
    EXPECT_DEBUG_DEATH(dansLeTas.Fusionne(&d, CompareEntiers), "one kind");
    EXPECT_EQ(Contenu(d), (V3{0}));

    Liste receveur;
    IterListe2 it(&dansTas);
    void *item = nullptr;
    // Transfere acts on the item last returned, so one Suivant has to come first.
    it.Suivant(&item);
    EXPECT_DEBUG_DEATH(it.Transfere(&receveur), "one place");
    EXPECT_EQ(Contenu(dansTas), (V3{1, 3}));
    EXPECT_EQ(receveur.DonneNbreDElements(), 0);
}

// ---- Sorting ----

namespace {

// Counts the calls of both predicates below and keeps growing from test to test, so a test that
// reads it must set it to zero first.
int gAppels = 0;

// True when a may stay before b. Equal tens answer true, 23 and 21 both giving 2, and this is what
// keeps equal items in their order during a sort.
bool InferieurOuEgal(void *a, void *b)
{
    ++gAppels;
    return V(a) / 10 <= V(b) / 10;
}

bool Inferieur(void *a, void *b)
{
    ++gAppels;
    return V(a) / 10 < V(b) / 10;
}

} // namespace

TEST(ListeTri, BubbleAndInsertionSortsMoveCells)
{
    // Items compare by their tens: 21 and 23 are equal.
    struct Cas {
        char const *nom;
        V3 entree, attenduStable;
    } const cas[] = {
        {"empty", {}, {}},
        {"one", {5}, {5}},
        {"reversed", {30, 20, 10}, {10, 20, 30}},
        {"equal items keep their order", {23, 10, 21, 5}, {5, 10, 23, 21}},
        {"last moves to the front", {20, 30, 40, 10}, {10, 20, 30, 40}},
        {"first moves to the end", {40, 10, 20, 30}, {10, 20, 30, 40}},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Forms 0 to 2 are Tri with no, one and two extra words handed to the predicate; form 3 is
        // TriInsertion. All four must give the same stable order.
        for (int forme = 0; forme < 4; ++forme) {
            SCOPED_TRACE(forme);
            // A ListeD, so that the check after the sort also covers the previous links of the
            // cells that were moved.
            ListeD l;
            Remplis(l, c.entree);
            switch (forme) {
            case 0: l.Tri(InferieurOuEgal); break;
            case 1: l.Tri([](void *a, void *b, void *) { return InferieurOuEgal(a, b); }, nullptr); break;
            case 2: l.Tri([](void *a, void *b, void *, void *) { return InferieurOuEgal(a, b); }, nullptr, nullptr); break;
            default: l.TriInsertion(InferieurOuEgal); break;
            }
            EXPECT_EQ(Contenu(l), c.attenduStable);
            VerifieChainage(l, true);
        }
    }
}

TEST(ListeTri, BubbleSortOfASortedListAsksCountMinusOneTimes)
{
    Liste l;
    Remplis(l, {10, 20, 30, 40, 50});
    gAppels = 0;
    l.Tri(InferieurOuEgal);
    // Five sorted items make four neighbouring pairs. One pass without an exchange is enough to
    // stop, so each pair is asked about once.
    EXPECT_EQ(gAppels, 4);
}

TEST(ListeTri, AStrictPredicateExchangesEqualItems)
{
    Liste l;
    Remplis(l, {21, 23});
    // For 21 and 23 the strict test is 2 < 2, which is false, so the sort takes the pair as out of
    // order and exchanges it. Predicates given to Tri should answer true on equality to keep the
    // order.
    l.Tri(Inferieur);
    EXPECT_EQ(Contenu(l), (V3{23, 21}));
}

TEST(ListeTri, QuicksortsWithQsortplusplus)
{
    std::vector<int> entree;
    // As 211 is prime and does not divide 7919, the 200 values are all different and lie between 0
    // and 210. With no ties there is one right order, whether or not the sort is stable.
    for (int i = 0; i < 200; ++i)
        entree.push_back((i * 7919) % 211);
    std::vector<int> attendu = entree;
    std::sort(attendu.begin(), attendu.end());

    Liste items;
    Remplis(items, entree);
    std::vector<Cellule *> cellulesAvant;
    for (Cellule *c = items.DonnePremiereCellule(); c; c = c->suivante)
        cellulesAvant.push_back(c);
    // TriRapide exchanges items between cells that stay where they are, so a pointer to a cell may
    // lead to another item afterwards. TriRapideGardeCellules does the reverse and relinks the
    // cells.
    items.TriRapide(CompareEntiers);
    EXPECT_EQ(Contenu(items), attendu);
    std::size_t i = 0;
    for (Cellule *c = items.DonnePremiereCellule(); c; c = c->suivante)
        EXPECT_EQ(c, cellulesAvant[i++]) << "the cells stay, the items move";

    ListeD cellules;
    Remplis(cellules, entree);
    Curseur curseur(&cellules, true); // on the first cell, which holds entree[0]
    cellules.TriRapideGardeCellules(CompareEntiers);
    EXPECT_EQ(Contenu(cellules), attendu);
    VerifieChainage(cellules, true);
    EXPECT_EQ(ContenuALEnvers(cellules), attendu);
    void *p = nullptr;
    curseur.Suivant(&p);
    EXPECT_EQ(V(p), entree[0]) << "every item stays in its cell";

    ListeD vide;
    vide.TriRapideGardeCellules(CompareEntiers);
    Liste videAussi;
    videAussi.TriRapide(CompareEntiers);
    EXPECT_EQ(vide.DonneNbreDElements(), 0);
}

// ---- Stack ----

TEST(ListePile, PopsInReverseOrder)
{
    Tas tas(128, 128);
    Pile pile(&tas);
    pile.Empile(P(1));
    pile.Empile(P(2));
    pile.Empile(P(3));
    EXPECT_EQ(V(pile.Sommet()), 3);
    EXPECT_EQ(V(pile.Depile()), 3);
    EXPECT_EQ(V(pile.Depile()), 2);
    EXPECT_EQ(V(pile.Depile()), 1);
    // An empty stack answers ElementFinListe, for Depile as for Sommet, so that value cannot serve
    // as an ordinary item.
    EXPECT_EQ(pile.Depile(), ElementFinListe);
    EXPECT_EQ(pile.Sommet(), ElementFinListe);
}

// ---- Iterators ----

TEST(ListeIterListe2, StartAndLastPositions)
{
    struct Cas {
        char const *nom;
        unsigned debut, fin; // fin 0: no last position
        V3 attendu;
    } const cas[] = {
        {"from the first", 1, 0, {1, 2, 3, 4}},
        {"from the second to the third", 2, 3, {2, 3}},
        {"from the third", 3, 0, {3, 4}},
        {"start beyond the list", 9, 0, {}},
        {"last before start", 3, 1, {}},
        {"last beyond the list", 2, 9, {2, 3, 4}},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        Liste l;
        Remplis(l, {1, 2, 3, 4});
        // Positions count from 1 and both ends are included, so 2 and 3 give the items 2 and 3. A
        // last position past the end is harmless, and one before the start gives nothing.
        IterListe2 it = c.fin == 0 ? IterListe2(&l, c.debut) : IterListe2(&l, c.debut, c.fin);
        std::vector<int> vus;
        for (int k = 0; it.SuivantEnt4(&k);)
            vus.push_back(k);
        EXPECT_EQ(vus, c.attendu);
    }
    // The cast selects the constructor that takes a pointer. A null list gives an iterator that
    // ends at once.
    IterListe2 nul(static_cast<Liste *>(nullptr));
    void *p = nullptr;
    EXPECT_FALSE(nul.Suivant(&p));
}

TEST(ListeIterListe2, RemovalReplacementAndTransferOfTheItemReturned)
{
    struct Cas {
        char const *nom;
        int cible;
        int action; // 0 remove, 1 replace by 99, 2 transfer, 3 remove then everything again
        V3 vus, attendu, transferes;
    } const cas[] = {
        // Acting twice on one returned item acts once: the predecessor stays.
        {"remove twice, then replace and transfer", 3, 3, {1, 2, 3, 4}, {1, 2, 4}, {}},
        {"remove the first twice", 1, 3, {1, 2, 3, 4}, {2, 3, 4}, {}},
        {"remove the second", 2, 0, {1, 2, 3, 4}, {1, 3, 4}, {}},
        {"remove the first", 1, 0, {1, 2, 3, 4}, {2, 3, 4}, {}},
        {"remove the last", 4, 0, {1, 2, 3, 4}, {1, 2, 3}, {}},
        {"replace", 3, 1, {1, 2, 3, 4}, {1, 2, 99, 4}, {}},
        {"transfer the first", 1, 2, {1, 2, 3, 4}, {2, 3, 4}, {1}},
        {"transfer the last", 4, 2, {1, 2, 3, 4}, {1, 2, 3}, {4}},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        for (bool double_ : {false, true}) {
            SCOPED_TRACE(double_ ? "ListeD" : "Liste");
            Liste simple, destinationSimple;
            ListeD doublee, destinationDouble;
            // Through this reference the ListeD is filled and changed as a Liste, so the final
            // check of the links shows that the previous links are kept up even when the calls go
            // through the base type.
            Liste &l = double_ ? static_cast<Liste &>(doublee) : simple;
            Liste &destination = double_ ? static_cast<Liste &>(destinationDouble) : destinationSimple;
            Remplis(l, {1, 2, 3, 4});
            IterListe2 it(l);
            it.Enleve(); // nothing before the first Suivant
            std::vector<int> vus;
            for (void *p = nullptr; it.Suivant(&p);) {
                vus.push_back(V(p));
                if (V(p) == c.cible) {
                    if (c.action == 0)
                        it.Enleve();
                    else if (c.action == 1)
                        it.RemplaceItem(P(99));
                    else if (c.action == 2)
                        it.Transfere(&destination);
                    else {
                        // Only the first call has an item to act on. The three others must do
                        // nothing: no neighbour disappears, 99 shows up nowhere and the
                        // destination stays empty.
                        it.Enleve();
                        it.Enleve();
                        it.RemplaceItem(P(99));
                        it.Transfere(&destination);
                    }
                }
            }
            it.Enleve(); // nothing after the end
            EXPECT_EQ(vus, c.vus);
            EXPECT_EQ(Contenu(l), c.attendu);
            EXPECT_EQ(Contenu(destination), c.transferes);
            VerifieChainage(l, double_);
            VerifieChainage(destination, double_);
        }
    }
}

TEST(ListeIterListe2, InsereIciBeforeTheItemReturned)
{
    Liste l;
    Remplis(l, {1, 2, 3});
    IterListe2 it(l);
    std::vector<int> vus;
    for (void *p = nullptr; it.Suivant(&p);) {
        vus.push_back(V(p));
        // The list grows just before the item returned while the walk is under way. The next
        // Suivant must give 3, neither meeting 9 nor returning 2 a second time.
        if (V(p) == 2)
            l.InsereIci(P(9), it);
    }
    EXPECT_EQ(vus, (V3{1, 2, 3}));
    EXPECT_EQ(Contenu(l), (V3{1, 9, 2, 3}));
}

TEST(ListeCurseur, BothWays)
{
    ListeD l;
    Remplis(l, {1, 2});
    Curseur c(&l, true);
    // A new cursor stands on a cell without having read it. The first move therefore gives that
    // cell's own item, 1, and the second goes on to 2.
    EXPECT_EQ(c.ItemCourant(), nullptr) << "unread";
    void *p = nullptr;
    ASSERT_TRUE(c.Suivant(&p));
    EXPECT_EQ(V(p), 1);
    EXPECT_TRUE(c.Debut());
    ASSERT_TRUE(c.Suivant(&p));
    EXPECT_EQ(V(p), 2);
    EXPECT_TRUE(c.Fin());
    EXPECT_FALSE(c.Suivant(&p));
    // A failed move sets the output to null but leaves the cursor on 2, so Precedent then gives 1.
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(V(c.ItemCourant()), 2) << "a failed move stays";
    ASSERT_TRUE(c.Precedent(&p));
    EXPECT_EQ(V(p), 1);
    EXPECT_FALSE(c.Precedent(&p));

    // RazFin gives the last item and counts it as read, unlike a cursor newly built at the end,
    // whose first Precedent still gives 2.
    c.RazFin(&p);
    EXPECT_EQ(V(p), 2);
    EXPECT_EQ(V(c.ItemCourant()), 2) << "given as read";
    c.Raz(&p);
    EXPECT_EQ(V(p), 1);

    Curseur depuisLaFin(&l, false);
    ASSERT_TRUE(depuisLaFin.Precedent(&p));
    EXPECT_EQ(V(p), 2);

    ListeD vide;
    Curseur surVide(&vide, true);
    EXPECT_FALSE(surVide.Suivant(&p));
    surVide.Raz(&p);
    EXPECT_EQ(p, nullptr);
    // On an empty list the cursor is at the start and at the end at once.
    EXPECT_TRUE(surVide.Debut());
    EXPECT_TRUE(surVide.Fin());
    Curseur sansListe;
    EXPECT_FALSE(sansListe.Precedent(&p));
}

TEST(ListeCurseur, InsereIciAndEnleveDernier)
{
    ListeD l;
    Remplis(l, {1, 2, 3});
    // Built at the end, the cursor stands on the cell of 3, so InsereIci puts 9 between 2 and 3.
    Curseur c(&l, false);
    l.InsereIci(P(9), c);
    EXPECT_EQ(Contenu(l), (V3{1, 2, 9, 3}));
    VerifieChainage(l, true);
    EXPECT_EQ(V(l.EnleveDernier()), 3);
    EXPECT_EQ(V(l.EnleveDernier()), 9);
    EXPECT_EQ(ContenuALEnvers(l), (V3{1, 2}));
    l.Vide();
    EXPECT_EQ(l.EnleveDernier(), ElementFinListe);
}

TEST(ListeTas, ListsAndCellsInAnArena)
{
    Tas tas(1024, 1024);
    std::size_t const libre = tas.DonneEspaceLibre();
    auto *l = new (&tas) Liste(&tas);
    l->Ajoute(P(1));
    l->Ajoute(P(2));
    // The space taken is the list object, rounded by AjusteTaille, plus two cells at their plain
    // size. It is measured before the second list is created, which would add to it.
    EXPECT_EQ(libre - tas.DonneEspaceLibre(), Tas::AjusteTaille(sizeof(Liste)) + 2 * sizeof(Cellule));
    auto *d = new (&tas) ListeD(&tas);
    d->Ajoute(P(1));
    EXPECT_EQ(Contenu(*l), (V3{1, 2}));
    // An arena list is not deleted: the arena takes everything back.
    tas.Raz();
    // With a null arena this form of new takes the object from the general heap, so it has to be
    // deleted. The pointers l and d must no longer be used once the arena has been reset.
    auto *surLeTas = new (static_cast<Tas *>(nullptr)) Liste;
    surLeTas->Ajoute(P(3));
    delete surLeTas;
}
