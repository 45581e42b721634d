/*
 * Checks the growable array nbk::ListeT, its pointer variant ListeTDePtr and the notifier
 * Abonneur. Tests build a list, apply an operation and compare the content, read through the
 * bounds-checked operator[] by Contenu, with a vector; many also pin the capacity, because when
 * and how far the block grows is part of the expected behaviour. ExplicationErreur turns an index
 * error into text so that the reported bounds can be compared, and Vivant counts instances to
 * expose a missing or repeated destruction. The last tests follow the order of deletions and of
 * notifications through journals.
 */
#include "libcorekit/foundation/ListeT.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "libcorekit/foundation/Abonneur.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/ListeTDePtr.h"

namespace {

using Liste = nbk::ListeT<int>;

std::vector<int> Contenu(Liste const &l)
{
    std::vector<int> v;
    for (uint64_t i = 0; i < l.Taille(); ++i)
        v.push_back(l[i]);
    return v;
}

// Runs f and returns the explanation of the index error it raises.
template <typename F>
std::string ExplicationErreur(F &&f)
{
    // Just IndexHorsBorne is caught; another exception type escapes and fails the test. The final
    // text stands for "nothing was raised", so a missing error shows up as a readable mismatch.
    try {
        f();
    } catch (nbk::exceptions::IndexHorsBorne const &e) {
        return e.Explication().PreteUTF8();
    }
    return "(rien levé)";
}

// Counts live instances, to show that every element made is destroyed once.
struct Vivant {
    // Constructors add one, moves included, since a moved-from object still has to be destroyed.
    // Assignments leave the count alone because they neither begin nor end an object's life. The
    // counter is shared by the whole program, so a test resets it before use.
    static inline int vivants = 0;
    int valeur = 0;
    Vivant() { ++vivants; }
    Vivant(int v) : valeur(v) { ++vivants; }
    Vivant(Vivant const &a) : valeur(a.valeur) { ++vivants; }
    Vivant(Vivant &&a) noexcept : valeur(a.valeur) { ++vivants; }
    Vivant &operator=(Vivant const &) = default;
    Vivant &operator=(Vivant &&) = default;
    ~Vivant() { --vivants; }
    bool operator==(Vivant const &a) const { return valeur == a.valeur; }
    bool operator<(Vivant const &a) const { return valeur < a.valeur; }
};

TEST(ListeT, BlockIsAllocatedLazilyAndDoubles)
{
    Liste l;
    EXPECT_EQ(l.Taille(), 0u);
    // The capacity is announced before any memory exists: 16 slots are promised while Donnees is
    // still null, and the first append makes the block.
    EXPECT_EQ(l.Capacite(), 16u);
    EXPECT_EQ(l.Donnees(), nullptr);
    l.Ajoute(0);
    EXPECT_NE(l.Donnees(), nullptr);
    EXPECT_EQ(l.Capacite(), 16u);
    for (int i = 1; i < 16; ++i)
        l.Ajoute(i);
    EXPECT_EQ(l.Capacite(), 16u);
    l.Ajoute(16);
    EXPECT_EQ(l.Capacite(), 32u);
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(l[i], i);

    // Doubling 0 would stay at 0, so growth from an empty capacity has to step to 1 first: 1, 2,
    // 4, 4, 8 over five appends.
    Liste zero(0);
    std::vector<uint64_t> capacites;
    for (int i = 0; i < 5; ++i) {
        zero.Ajoute(i);
        capacites.push_back(zero.Capacite());
    }
    EXPECT_EQ(capacites, (std::vector<uint64_t>{1, 2, 4, 4, 8}));
}

TEST(ListeT, MoveAndTakeContentLeaveUsableSources)
{
    Liste source{1, 2, 3};
    Liste cible(std::move(source));
    EXPECT_EQ(Contenu(cible), (std::vector<int>{1, 2, 3}));
    // A move takes the block and leaves capacity 0, not the default 16, so later appends to the
    // source grow it from 1.
    EXPECT_EQ(source.Capacite(), 0u);
    EXPECT_EQ(source.Donnees(), nullptr);
    std::vector<uint64_t> capacites;
    for (int i = 0; i < 3; ++i) {
        source.Ajoute(i);
        capacites.push_back(source.Capacite());
    }
    EXPECT_EQ(capacites, (std::vector<uint64_t>{1, 2, 4}));

    Liste preneur{9};
    // PrendsContenu drops the 9 already held and takes over the elements. Unlike a move, it leaves
    // the source with a block of its own and the default capacity, ready to be filled again.
    preneur.PrendsContenu(cible);
    EXPECT_EQ(Contenu(preneur), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(cible.EstVide());
    EXPECT_EQ(cible.Capacite(), 16u);
    EXPECT_NE(cible.Donnees(), nullptr);

    Liste affecte{7, 7};
    affecte = std::move(preneur);
    EXPECT_EQ(Contenu(affecte), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(preneur.Capacite(), 0u);
}

TEST(ListeT, CopyKeepsCapacityAndAllocatesOnlyWhenTheSourceHasABlock)
{
    Liste vide(40);
    Liste copieVide(vide);
    // The copy inherits the announced capacity of 40 but, like its source, has no block yet.
    EXPECT_EQ(copieVide.Capacite(), 40u);
    EXPECT_EQ(copieVide.Donnees(), nullptr);

    Liste pleine(5);
    pleine.Ajoute(4);
    Liste copie(pleine);
    EXPECT_EQ(copie.Capacite(), 5u);
    EXPECT_EQ(Contenu(copie), (std::vector<int>{4}));
    copie = copie; // self-assignment changes nothing
    EXPECT_EQ(Contenu(copie), (std::vector<int>{4}));

    int tableau[] = {5, 6, 7};
    // The third argument is spare room: 3 elements plus 2 free slots give capacity 5. The iterator
    // form below starts from the default 16 instead.
    Liste depuisTableau(tableau, 3, 2);
    EXPECT_EQ(depuisTableau.Capacite(), 5u);
    EXPECT_EQ(Contenu(depuisTableau), (std::vector<int>{5, 6, 7}));

    Liste depuisIterateurs(depuisTableau.begin() + 1, depuisTableau.end());
    EXPECT_EQ(depuisIterateurs.Capacite(), 16u);
    EXPECT_EQ(Contenu(depuisIterateurs), (std::vector<int>{6, 7}));
}

// A run moved in at once: after what the list holds, in order, the sources
// left empty, the block grown only when the run does not fit, and then to
// the size needed; an empty run changes nothing.
TEST(ListeT, RunMovedInKeepsOrderAndGrowsOnce)
{
    struct Cas {
        std::size_t capacite;
        std::vector<int> depart;
        std::vector<int> ajout;
        std::size_t capaciteApres;
    };
    Cas const cas[] = {
        {8, {1, 2}, {3, 4, 5}, 8},       // fits
        {4, {1, 2}, {3, 4, 5}, 5},       // grows to the size needed
        {0, {}, {7, 8}, 2},              // no block yet
        {16, {}, {}, 16},                // empty run, no block made
        {2, {1, 2}, {3}, 3},             // full list
    };
    for (Cas const &c : cas) {
        // unique_ptr cannot be copied, so this compiles only if both growth and AjouteDeplaces
        // move their elements.
        nbk::ListeT<std::unique_ptr<int>> liste(c.capacite);
        for (int v : c.depart)
            liste.Ajoute(std::make_unique<int>(v));
        std::vector<std::unique_ptr<int>> source;
        for (int v : c.ajout)
            source.push_back(std::make_unique<int>(v));
        liste.AjouteDeplaces(source.data(), source.data() + source.size());
        std::vector<int> attendu = c.depart;
        attendu.insert(attendu.end(), c.ajout.begin(), c.ajout.end());
        std::vector<int> lu;
        for (auto const &p : liste)
            lu.push_back(*p);
        EXPECT_EQ(lu, attendu);
        // Growth here is exact: 2 elements plus 3 in a block of 4 give capacity 5, where appending
        // one by one would double it to 8.
        EXPECT_EQ(liste.Capacite(), c.capaciteApres);
        // A block exists exactly when something was held or added; an empty run must not create
        // one.
        EXPECT_EQ(liste.Donnees() == nullptr, attendu.empty());
        for (auto const &p : source)
            EXPECT_EQ(p, nullptr);
    }
}

TEST(ListeT, InsertAndSetPadWithZeroes)
{
    struct Cas {
        std::vector<int> depart;
        uint64_t index;
        std::vector<int> attendu;
    } cas[] = {
        {{1, 2, 3}, 3, {1, 2, 3, 9}},
        {{1, 2, 3}, 5, {1, 2, 3, 0, 0, 9}},
        {{1, 2, 3}, 0, {9, 1, 2, 3}},
        {{1, 2, 3}, 1, {1, 9, 2, 3}},
        {{}, 0, {9}},
    };
    for (auto const &c : cas) {
        Liste l(0);
        for (int v : c.depart)
            l.Ajoute(v);
        // An index past the end fills the gap with zeroes: inserting at 5 in a list of 3 sets
        // slots 3 and 4 to 0 and makes the size 6.
        l.Insere(c.index, 9);
        EXPECT_EQ(Contenu(l), c.attendu) << "index " << c.index;
    }

    Liste debut;
    debut.InsereDebut(4);
    EXPECT_EQ(Contenu(debut), (std::vector<int>{4}));

    Liste mets;
    mets.Mets(4, 8);
    EXPECT_EQ(Contenu(mets), (std::vector<int>{0, 0, 0, 0, 8}));
    // Within the current size Mets overwrites in place; nothing shifts and the size stays at 5.
    mets.Mets(1, 3);
    EXPECT_EQ(Contenu(mets), (std::vector<int>{0, 3, 0, 0, 8}));
    Liste petite(0);
    // Index 6 needs seven slots, so a single growth step from capacity 0 is not enough.
    petite.Mets(6, 1);
    EXPECT_GE(petite.Capacite(), 7u);
    EXPECT_EQ(petite.Taille(), 7u);
}

TEST(ListeT, SizeWithoutInitialisingKeepsTheFirstElementsAndGrowsToTheCount)
{
    struct Cas {
        char const *nom;
        uint64_t capacite;
        std::vector<int> avant;
        uint64_t n;
        uint64_t capaciteApres;
    } const kCas[] = {
        {"no block yet", 16, {}, 5, 16},
        {"no block, more than the capacity", 4, {}, 9, 9},
        {"grows, keeping the elements", 2, {7, 8}, 6, 6},
        {"shrinks within the block", 16, {1, 2, 3}, 1, 16},
        {"zero on an empty capacity", 0, {}, 0, 0},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        Liste l(c.capacite);
        for (int v : c.avant)
            l.Ajoute(v);
        // New slots hold no defined value after this call. The caller has to write them through
        // Donnees before reading them, as the loop below does. Capacity grows to n exactly: 2
        // becomes 6, not 8.
        l.MetsTailleSansInitialiser(c.n);
        EXPECT_EQ(l.Taille(), c.n);
        EXPECT_EQ(l.Capacite(), c.capaciteApres);
        // The kept elements, then the new slots written through the block.
        std::vector<int> attendu(c.avant.begin(),
                                 c.avant.begin() + static_cast<std::ptrdiff_t>(std::min<uint64_t>(c.n, c.avant.size())));
        // The pointer is fetched after resizing, since growth may have replaced the block. It may
        // be null when n is 0 and no block was made.
        int *d = l.Donnees();
        ASSERT_TRUE(c.n == 0 || d != nullptr);
        // When the list shrinks, the starting index is already past n and nothing is written.
        for (uint64_t i = c.avant.size(); i < c.n; ++i) {
            d[i] = static_cast<int>(100 + i);
            attendu.push_back(static_cast<int>(100 + i));
        }
        EXPECT_EQ(Contenu(l), attendu);
        // An append must land at index n, which shows that the size, and not just the capacity,
        // was updated.
        l.Ajoute(-1);
        EXPECT_EQ(l[c.n], -1);
    }
}

TEST(ListeT, OutOfRangeAccessRaisesWithTheBounds)
{
    Liste trois{1, 2, 3};
    Liste vide;
    EXPECT_EQ(ExplicationErreur([&] { (void)trois[3]; }), "index=3 min=0 max=2");
    EXPECT_EQ(ExplicationErreur([&] { (void)vide.Premier(); }), "index=0 min=0 max=0");
    EXPECT_EQ(ExplicationErreur([&] { (void)vide.Dernier(); }), "index=0 min=0 max=0");
    EXPECT_EQ(ExplicationErreur([&] { trois.Enleve(3); }), "index=3 min=0 max=2");
    EXPECT_EQ(ExplicationErreur([&] { trois.Echange(0, 5); }), "index=5 min=0 max=2");
    // Echange checks its first index first, so 4 is reported although 5 is out of range too.
    EXPECT_EQ(ExplicationErreur([&] { trois.Echange(4, 5); }), "index=4 min=0 max=2");
    // RapetisseListe takes a size, not an index, so the count itself (3) is allowed and appears as
    // the maximum.
    EXPECT_EQ(ExplicationErreur([&] { trois.RapetisseListe(4); }), "index=4 min=0 max=3");
    // The numbers are reported in 32 bits: all ones reads -1.
    EXPECT_EQ(ExplicationErreur([&] { vide.EnleveDernier(); }), "index=-1 min=0 max=-1");
    // The refused calls above must have left the list untouched.
    EXPECT_EQ(Contenu(trois), (std::vector<int>{1, 2, 3}));

    // Iterators: position 0 (before the first) and past the end cannot be read.
    EXPECT_EQ(ExplicationErreur([&] { (void)*trois.Iter(); }), "index=-1 min=0 max=3");
    EXPECT_EQ(ExplicationErreur([&] { (void)*trois.end(); }), "index=3 min=0 max=3");
}

TEST(ListeT, SubListAndReplace)
{
    Liste abc{1, 2, 3};
    EXPECT_EQ(Contenu(abc.SousListe(1, 2)), (std::vector<int>{2, 3}));
    EXPECT_EQ(abc.SousListe(1, 2).Capacite(), 2u);
    // Starting at the size with a count of 0 is valid and gives an empty list.
    EXPECT_TRUE(abc.SousListe(3, 0).EstVide());
    // When start plus count overruns, the error reports the end, here 2 + 2 = 4, with the start as
    // minimum. A start that is itself too large is reported with minimum 0, as in the next call.
    EXPECT_EQ(ExplicationErreur([&] { abc.SousListe(2, 2); }), "index=4 min=2 max=3");
    EXPECT_EQ(ExplicationErreur([&] { abc.SousListe(4, 0); }), "index=4 min=0 max=3");

    Liste r{1, 2, 3};
    r.Remplace(1, 1, Liste{7, 8});
    EXPECT_EQ(Contenu(r), (std::vector<int>{1, 7, 8, 3}));
    r.Remplace(0, 4, Liste());
    EXPECT_TRUE(r.EstVide());

    Liste grandit(2);
    grandit.Ajoute(1);
    // Five elements are needed and the capacity goes 2, 4, 8: Remplace grows by doubling, unlike
    // AjouteDeplaces and MetsTailleSansInitialiser, which grow to the exact size.
    grandit.Remplace(1, 0, Liste{2, 3, 4, 5});
    EXPECT_EQ(Contenu(grandit), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(grandit.Capacite(), 8u);

    // Replacing with the list itself reads the original content.
    Liste soi{1, 2};
    // The argument is the list being modified. Keeping {1}, dropping {2} and inserting the
    // original {1, 2} gives {1, 1, 2}; reading the source while it is being overwritten would give
    // something else.
    soi.Remplace(1, 1, soi);
    EXPECT_EQ(Contenu(soi), (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(ExplicationErreur([&] { soi.Remplace(2, 2, Liste()); }), "index=4 min=2 max=3");
}

TEST(ListeT, SearchAndRemoval)
{
    Liste l{5, 1, 5, 5, 2};
    EXPECT_EQ(l.Trouve(5), 0u);
    EXPECT_EQ(l.Trouve(9), UINT64_MAX);
    EXPECT_EQ(l.Trouve([](int const &v) { return v < 3; }), 1u);
    EXPECT_TRUE(l.Contient(2));
    EXPECT_FALSE(l.Contient([](int const &v) { return v > 5; }));
    EXPECT_FALSE(l.ElementsSontTousEquivalents());
    EXPECT_TRUE(Liste().ElementsSontTousEquivalents());
    EXPECT_TRUE((Liste{3, 3, 3}).ElementsSontTousEquivalents());

    // All three 5s go in one call, and the survivors keep their order.
    l.EnleveElement(5);
    EXPECT_EQ(Contenu(l), (std::vector<int>{1, 2}));
    l.AjouteUnique(2);
    l.AjouteUnique(4);
    EXPECT_EQ(Contenu(l), (std::vector<int>{1, 2, 4}));
    l.EnleveElement([](int const &v) { return v % 2 == 0; });
    EXPECT_EQ(Contenu(l), (std::vector<int>{1}));

    Liste doubles{1, 1, 2, 2, 2, 1};
    // Only neighbours are compared, so the final 1 survives, separated from the first by the 2s.
    // Sort beforehand if each value must remain once.
    doubles.ElimineDoublesConsecutifs();
    EXPECT_EQ(Contenu(doubles), (std::vector<int>{1, 2, 1}));

    Liste e{1, 2, 3, 4};
    e.Enleve(1);
    EXPECT_EQ(Contenu(e), (std::vector<int>{1, 3, 4}));
    e.EnleveDernier();
    EXPECT_EQ(Contenu(e), (std::vector<int>{1, 3}));
    // Vide() destroys the elements but keeps the block and its capacity for reuse; Vide(3) changes
    // the capacity as well.
    e.Vide();
    EXPECT_TRUE(e.EstVide());
    EXPECT_NE(e.Donnees(), nullptr);
    EXPECT_EQ(e.Capacite(), 4u);
    e.Vide(3);
    EXPECT_EQ(e.Capacite(), 3u);
}

TEST(ListeT, DifferenceOfSortedLists)
{
    struct Cas {
        std::vector<int> liste, autre, attendu;
    } cas[] = {
        {{1, 2, 3, 4, 5}, {2, 4}, {1, 3, 5}},
        {{1, 2, 2, 3}, {2}, {1, 2, 3}},
        {{1, 2, 3}, {}, {1, 2, 3}},
        {{1, 2, 3}, {1, 2, 3}, {}},
        // The cursor advances only on a match: 0 is not in the list, so nothing goes.
        {{1, 2, 3}, {0, 2}, {1, 2, 3}},
    };
    for (auto const &c : cas) {
        Liste l(0), autre(0);
        for (int v : c.liste)
            l.Ajoute(v);
        for (int v : c.autre)
            autre.Ajoute(v);
        // Both lists must be sorted, and each value of autre removes at most one equal element:
        // {1, 2, 2, 3} minus {2} keeps one 2. The values of autre should also occur in the list,
        // because an absent one holds the cursor and the values after it have no effect.
        l.DifferenceListesTriees(autre);
        EXPECT_EQ(Contenu(l), c.attendu);
    }
}

TEST(ListeT, OrderIsARealOrder)
{
    struct Cas {
        std::vector<int> a, b;
        bool plusPetit;
    } cas[] = {
        {{1, 2}, {1, 2}, false},
        {{1}, {1, 2}, true},
        {{}, {0}, true},
        {{1, 3}, {1, 2, 9}, false},
        {{0, 9}, {1}, true},
    };
    // Elements are compared in turn and length matters only when one list is a prefix of the
    // other: {0, 9} is less than {1}, and {1, 3} is not less than {1, 2, 9}.
    for (auto const &c : cas) {
        Liste a(0), b(0);
        for (int v : c.a)
            a.Ajoute(v);
        for (int v : c.b)
            b.Ajoute(v);
        EXPECT_EQ(a < b, c.plusPetit);
        // a > b exactly when b < a; equal lists are neither.
        EXPECT_EQ(a > b, b < a);
        EXPECT_EQ(b > a, c.plusPetit);
        EXPECT_EQ(a <= b, !(b < a));
        EXPECT_EQ(a >= b, !(a < b));
        EXPECT_EQ(a == b, !(a < b) && !(b < a));
        EXPECT_NE(a == b, a != b);
    }
    Liste x{1, 2}, y{1, 2};
    EXPECT_FALSE(x > y);
    EXPECT_FALSE(x < y);
}

TEST(ListeT, SortsAgreeWithTheStandardSort)
{
    std::mt19937 alea(12345);
    for (uint64_t taille : {0u, 1u, 2u, 16u, 17u, 33u, 1000u, 5000u}) {
        // A range of 3 fills the list with duplicates; a range of a million makes them rare.
        for (int plage : {3, 1000000}) {
            std::vector<int> v(taille);
            for (int &x : v)
                x = static_cast<int>(alea() % plage);
            Liste l(v.data(), v.size());
            // Copied before TriQ so that the insertion sort starts from the same unsorted data.
            Liste l2(l);
            l.TriQ();
            std::sort(v.begin(), v.end());
            EXPECT_EQ(Contenu(l), v) << taille << " " << plage;
            // Insertion sort takes quadratic time, so the size of 5000 is left to TriQ.
            if (taille <= 1000) {
                l2.TriInsertion();
                EXPECT_EQ(Contenu(l2), v);
            }
        }
    }
    // Large runs of one value, sorted input and reversed input do not degrade
    // the quicksort into deep recursion.
    for (int forme = 0; forme < 3; ++forme) {
        // Form 0 is a constant list, form 1 ascending and form 2 descending.
        Liste l(0);
        for (int i = 0; i < 200000; ++i)
            l.Ajoute(forme == 0 ? 7 : forme == 1 ? i : -i);
        l.TriQ();
        EXPECT_TRUE(std::is_sorted(l.begin(), l.end()));
    }
    Liste desc{3, 1, 2};
    desc.TriQ([](int a, int b) { return a > b; });
    EXPECT_EQ(Contenu(desc), (std::vector<int>{3, 2, 1}));
}

TEST(ListeT, InsertionSortIsStable)
{
    struct Cle {
        int cle, ordre;
        bool operator<(Cle const &a) const { return cle < a.cle; }
    };
    // The second number is the starting position. Sorted by key, positions read 4 for key 0, then
    // 1, 3 for key 1, then 0, 2, 5 for key 2: ties keep their order.
    nbk::ListeT<Cle> l{{2, 0}, {1, 1}, {2, 2}, {1, 3}, {0, 4}, {2, 5}};
    l.TriInsertion();
    std::vector<int> ordres;
    for (Cle const &c : l)
        ordres.push_back(c.ordre);
    EXPECT_EQ(ordres, (std::vector<int>{4, 1, 3, 0, 2, 5}));
}

TEST(ListeT, ElementsAreConstructedAndDestroyedOnce)
{
    Vivant::vivants = 0;
    {
        nbk::ListeT<Vivant> l(2);
        for (int i = 0; i < 10; ++i)
            l.Ajoute(Vivant(i));
        // The temporaries passed to Ajoute are gone by now, and so are the elements left in the
        // blocks abandoned while growing from 2.
        EXPECT_EQ(Vivant::vivants, 10);
        l.Insere(3, Vivant(99));
        // The list has 11 elements, so index 15 adds four default ones at 11 to 14 and then the
        // new one: 16 alive.
        l.Insere(15, Vivant(98));
        EXPECT_EQ(Vivant::vivants, 16);
        l.Enleve(0);
        l.EnleveDernier();
        l.RapetisseListe(8);
        EXPECT_EQ(Vivant::vivants, 8);
        l.EnleveElement(Vivant(99));
        EXPECT_EQ(Vivant::vivants, 7);
        l.Optimise();
        EXPECT_EQ(l.Capacite(), 7u);
        EXPECT_EQ(Vivant::vivants, 7);
        nbk::ListeT<Vivant> copie(l);
        // copie goes from 7 to 7 - 2 + 7 = 12 elements while l keeps its 7.
        copie.Remplace(1, 2, l);
        EXPECT_EQ(Vivant::vivants, 7 + 12);
        copie = l;
        EXPECT_EQ(Vivant::vivants, 14);
        copie.Remplis(3);
        EXPECT_EQ(Vivant::vivants, 10);
        // AjouteVide appends a default element and returns a reference to it. Use it at once: a
        // later append may move the block.
        copie.AjouteVide().valeur = 5;
        copie.TriQ();
        EXPECT_EQ(copie[3].valeur, 5);
        // The 4 left alive belong to copie: three from Remplis and one from AjouteVide.
        l.Vide();
        EXPECT_EQ(Vivant::vivants, 4);
        // Optimise cuts the capacity to the size, so on an empty list it releases the block
        // altogether.
        l.Optimise();
        EXPECT_EQ(l.Capacite(), 0u);
        EXPECT_EQ(l.Donnees(), nullptr);
    }
    EXPECT_EQ(Vivant::vivants, 0);
}

TEST(ListeT, AppendingAnElementOfTheListItselfSurvivesGrowth)
{
    nbk::ListeT<std::string> l(1);
    // A hundred characters exceed the short-string storage of the common libraries, so the text
    // lives on the heap and a read after release is likelier to show.
    l.Ajoute(std::string(100, 'a'));
    l.Ajoute(l[0]); // the block grows while the argument lives in it
    l.Ajoute(l[1]);
    EXPECT_EQ(l.Taille(), 3u);
    EXPECT_EQ(l[2], std::string(100, 'a'));
    // There is room for a fourth element, so the danger is the shift rather than growth: the
    // argument refers to a slot that moves while space is made at the front.
    l.Insere(0, l[2]);
    EXPECT_EQ(l[0], std::string(100, 'a'));
}

TEST(ListeT, IteratorsWalkInOrder)
{
    Liste l{4, 5, 6};
    std::vector<int> vus;
    for (int v : l)
        vus.push_back(v);
    EXPECT_EQ(vus, (std::vector<int>{4, 5, 6}));

    vus.clear();
    auto it = l.Iter();
    while (int *v = it.Suivant())
        vus.push_back(*v + static_cast<int>(it.Index()) * 10);
    EXPECT_EQ(vus, (std::vector<int>{4, 15, 26}));
    // Asking again at the end keeps returning null.
    EXPECT_EQ(it.Suivant(), nullptr);

    Liste const &c = l;
    EXPECT_EQ(*(c.end() - 1), 6);
    EXPECT_EQ(c.end() - c.begin(), 3);
    // std::sort needs random-access iterators that allow writing, so this line also checks what
    // begin and end return on a non-const list.
    std::sort(l.begin(), l.end(), [](int a, int b) { return a > b; });
    EXPECT_EQ(Contenu(l), (std::vector<int>{6, 5, 4}));
}

// Objects that record the order in which they were emptied and deleted.
struct Journal {
    std::vector<std::string> entrees;
};
// The journal is kept by reference and written from the destructor, so it must be declared before
// the lists that own these objects.
struct ObjetTrace : nbk::Objet {
    ObjetTrace(Journal &j, std::string n) : journal(j), nom(std::move(n)) {}
    ~ObjetTrace() override { journal.entrees.push_back("delete " + nom); }
    void VideEtTueObjets() override { journal.entrees.push_back("vide " + nom); }
    Journal &journal;
    std::string nom;
};
// Logs before delegating to the base class, so that "vide liste" precedes the entries of the
// nested objects.
struct ListeTracee : nbk::ListeTDePtr {
    ListeTracee(Journal &j) : journal(j) {}
    ~ListeTracee() override { journal.entrees.push_back("delete liste"); }
    void VideEtTueObjets() override
    {
        journal.entrees.push_back("vide liste");
        nbk::ListeTDePtr::VideEtTueObjets();
    }
    Journal &journal;
};

TEST(ListeTDePtr, EmptiesNestedListsBeforeDeletingThem)
{
    Journal j;
    nbk::ListeTDePtr l;
    auto *interne = new ListeTracee(j);
    interne->Ajoute(new ObjetTrace(j, "b"));
    l.Ajoute(new ObjetTrace(j, "a"));
    l.Ajoute(nullptr);
    l.Ajoute(interne);
    nbk::ListeTDePtr copie(l); // copies the pointers only
    EXPECT_EQ(copie[0], l[0]);
    // The nested list is emptied before it is deleted, which is why "b" is deleted ahead of
    // "delete liste"; the null entry is passed over. The pointers in copie are stale from here on
    // and must not be followed.
    l.VideEtTueObjets();
    EXPECT_TRUE(l.EstVide());
    EXPECT_NE(l.Donnees(), nullptr);
    EXPECT_EQ(j.entrees, (std::vector<std::string>{"vide a", "delete a", "vide liste", "vide b", "delete b",
                                                   "delete liste"}));
}

// The code is recorded before the action runs, so during nested notifications codes shows the
// order in which calls began.
struct Abonne : Abonnay {
    std::vector<unsigned> codes;
    std::function<void()> action;
    void TraiteAvis(unsigned int code, void *) override
    {
        codes.push_back(code);
        if (action)
            action();
    }
};
// The using declaration gives PreviensAbonnes public access here, letting the tests trigger
// notifications directly.
struct Editeur : Abonneur {
    using Abonneur::PreviensAbonnes;
};

TEST(Abonneur, NotifiesInOrderAndUnsubscribesEveryOccurrence)
{
    Editeur e;
    Abonne a, b;
    std::vector<char> ordre;
    a.action = [&] { ordre.push_back('a'); };
    b.action = [&] { ordre.push_back('b'); };
    e.Abonne(&a);
    e.Abonne(&b);
    // Subscribing twice means being notified twice per call, and a single Desabonne removes both
    // entries.
    e.Abonne(&a);
    int donnee = 0;
    e.PreviensAbonnes(7, &donnee);
    EXPECT_EQ(ordre, (std::vector<char>{'a', 'b', 'a'}));
    e.Desabonne(&a);
    e.PreviensAbonnes(8, nullptr);
    EXPECT_EQ(a.codes, (std::vector<unsigned>{7, 7}));
    EXPECT_EQ(b.codes, (std::vector<unsigned>{7, 8}));

    Editeur copie(e);
    EXPECT_EQ(copie.NombreAbonnes(), 1u);
}

TEST(Abonneur, ChangesDuringANotificationSkipNoOne)
{
    Editeur e;
    Abonne a, b, c;
    // a unsubscribes itself: b and c are still notified.
    a.action = [&] { e.Desabonne(&a); };
    e.Abonne(&a);
    e.Abonne(&b);
    e.Abonne(&c);
    e.PreviensAbonnes(1, nullptr);
    EXPECT_EQ(a.codes.size(), 1u);
    EXPECT_EQ(b.codes.size(), 1u);
    EXPECT_EQ(c.codes.size(), 1u);

    // b removes c before c's turn: c is not notified (it may be gone).
    b.action = [&] { e.Desabonne(&c); };
    // a has already left, so b runs first and removes c, whose count must stay at 1.
    e.PreviensAbonnes(2, nullptr);
    EXPECT_EQ(b.codes.size(), 2u);
    EXPECT_EQ(c.codes.size(), 1u);

    // A notification started from inside another one reaches everyone once too.
    Abonne d;
    bool relance = false;
    b.action = [&] {
        // The flag stops the recursion: b is notified again by the call it makes, and without the
        // flag it would start another each time.
        if (!relance) {
            relance = true;
            e.PreviensAbonnes(3, nullptr);
        }
    };
    e.Abonne(&d);
    e.PreviensAbonnes(4, nullptr);
    // b receives 4 and, from inside its action, sends 3, which reaches b and d. The outer call
    // then resumes and gives d its 4, so d sees 3 before 4.
    EXPECT_EQ(b.codes, (std::vector<unsigned>{1, 2, 4, 3}));
    EXPECT_EQ(d.codes, (std::vector<unsigned>{3, 4}));
}

} // namespace
