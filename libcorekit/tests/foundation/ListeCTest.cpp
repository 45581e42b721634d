/*
 * Checks the linked list nbk::ListeC and its pointer variant ListeCDePtr: insertion, removal,
 * search, copy, move, ordering, iteration and the two sorts. Tests copy a list into a vector
 * through Contenu to compare it, and after changes to the chain many call VerifieCoherence, which
 * shows that head, tail and count still match the nodes. The sort tests compare with the standard
 * library on seeded random data, and the last test records the order in which owned objects are
 * emptied and deleted.
 */
#include "libcorekit/foundation/ListeC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/ListeCDePtr.h"

namespace {

using Liste = nbk::ListeC<std::string>;

std::vector<std::string> Contenu(Liste const &l)
{
    return std::vector<std::string>(l.begin(), l.end());
}

// The head, the tail and the count must agree with the chain itself: the
// tail is reached by walking, and appending after it lands at the end.
void VerifieCoherence(Liste &l)
{
    // The snapshot lets the helper give the list back as it found it: "#" is appended to prove
    // that the tail link is live, then removed. An empty list returns before Premier and Dernier,
    // which would throw.
    std::vector<std::string> avant = Contenu(l);
    ASSERT_EQ(avant.size(), l.Taille());
    if (l.EstVide())
        return;
    EXPECT_EQ(l.Premier(), avant.front());
    EXPECT_EQ(l.Dernier(), avant.back());
    l.Ajoute("#");
    EXPECT_EQ(l.Dernier(), "#");
    EXPECT_EQ(Contenu(l).back(), "#");
    l.EnleveDernier();
    EXPECT_EQ(Contenu(l), avant);
}

std::string Explication(nbk::exceptions::IndexHorsBorne const &e)
{
    return e.Explication().PreteUTF8();
}

TEST(ListeC, InsertByIndex)
{
    struct Cas {
        uint64_t index;
        std::vector<std::string> attendu;
    } cas[] = {
        {3, {"a", "b", "c", "x"}},
        {4, {"a", "b", "c"}},
        {0, {"x", "a", "b", "c"}},
        {2, {"a", "b", "x", "c"}},
    };
    for (auto const &c : cas) {
        Liste l{"a", "b", "c"};
        // An index equal to the size appends, while a larger one is ignored: index 4 on three
        // elements leaves a, b, c. ListeT differs here, since it pads the gap.
        l.Insere(c.index, "x");
        EXPECT_EQ(Contenu(l), c.attendu) << c.index;
        VerifieCoherence(l);
    }
    Liste vide;
    vide.Insere(0, "x");
    EXPECT_EQ(Contenu(vide), (std::vector<std::string>{"x"}));
    VerifieCoherence(vide);
}

TEST(ListeC, RemovalKeepsHeadAndTailRight)
{
    Liste l{"a", "b", "c"};
    l.Enleve(5); // does nothing, raises nothing
    EXPECT_EQ(l.Taille(), 3u);
    l.Enleve(2);
    EXPECT_EQ(l.Dernier(), "b");
    // Appending right after the tail was removed catches a stale tail: "d" would otherwise be
    // linked behind the node that held "c" and be lost.
    l.Ajoute("d");
    EXPECT_EQ(Contenu(l), (std::vector<std::string>{"a", "b", "d"}));
    l.EnleveDernier();
    l.Ajoute("e");
    EXPECT_EQ(Contenu(l), (std::vector<std::string>{"a", "b", "e"}));
    l.EnlevePremier();
    EXPECT_EQ(l.Premier(), "b");
    VerifieCoherence(l);

    // The matches sit side by side at the head and again at the tail, so both ends have to move in
    // a single call.
    Liste v{"v", "v", "a", "v"};
    v.EnleveElement("v");
    EXPECT_EQ(Contenu(v), (std::vector<std::string>{"a"}));
    EXPECT_EQ(v.Dernier(), "a");
    VerifieCoherence(v);
    v.EnleveElement([](std::string const &s) { return s == "a"; });
    EXPECT_TRUE(v.EstVide());
    VerifieCoherence(v);

    struct Cas {
        uint64_t debut, nb;
        std::vector<std::string> attendu;
    } intervalles[] = {
        {1, UINT64_MAX, {"a"}},
        {3, 1, {"a", "b", "c"}},
        {0, 2, {"c"}},
        {1, 1, {"a", "c"}},
        {2, 5, {"a", "b"}},
        {0, 0, {"a", "b", "c"}},
    };
    for (auto const &c : intervalles) {
        Liste i{"a", "b", "c"};
        // The count is limited to what follows the start. With {1, UINT64_MAX} a plain start plus
        // count would wrap to 0, yet "b" and "c" must go; with {3, 1} the start is already past
        // the last element and nothing goes.
        i.EnleveIntervalle(c.debut, c.nb);
        EXPECT_EQ(Contenu(i), c.attendu) << c.debut << " " << c.nb;
        VerifieCoherence(i);
    }
}

TEST(ListeC, EmptyListAndIndexErrors)
{
    Liste l{"a", "b", "c"};
    EXPECT_EQ(l[2], "c");
    try {
        (void)l[3];
        FAIL();
    } catch (nbk::exceptions::IndexHorsBorne const &e) {
        EXPECT_EQ(Explication(e), "index=3 min=0 max=2");
    }
    Liste vide;
    EXPECT_THROW((void)vide.Premier(), nbk::exceptions::IndexHorsBorne);
    EXPECT_THROW((void)vide.Dernier(), nbk::exceptions::IndexHorsBorne);
    EXPECT_THROW(vide.EnlevePremier(), nbk::exceptions::IndexHorsBorne);
    EXPECT_THROW(vide.EnleveDernier(), nbk::exceptions::IndexHorsBorne);
    EXPECT_TRUE(vide.EstVide());
}

TEST(ListeC, SearchCopyAndMove)
{
    Liste l{"a", "b", "a"};
    EXPECT_EQ(l.Trouve("b"), 1u);
    // UINT64_MAX is the "not found" result, so it must be tested for before the value is used as
    // an index.
    EXPECT_EQ(l.Trouve("z"), UINT64_MAX);
    EXPECT_TRUE(l.Contient("a"));
    EXPECT_TRUE(l.Contient([](std::string const &s) { return s > "a"; }));
    EXPECT_FALSE(l.ElementsSontTousEquivalents());
    EXPECT_TRUE((Liste{"q", "q"}).ElementsSontTousEquivalents());
    EXPECT_TRUE(Liste().ElementsSontTousEquivalents());

    Liste copie(l);
    copie.Ajoute("z");
    EXPECT_EQ(l.Taille(), 3u);
    copie = l;
    EXPECT_EQ(copie, l);
    copie = copie;
    EXPECT_EQ(copie, l);

    Liste deplace(std::move(copie));
    EXPECT_TRUE(copie.EstVide());
    // A moved-from list is empty but still usable; appending to it shows that its tail no longer
    // refers to the nodes now owned by deplace.
    copie.Ajoute("n");
    VerifieCoherence(copie);
    EXPECT_EQ(deplace, l);
    Liste cible{"x"};
    cible = std::move(deplace);
    EXPECT_EQ(cible, l);
    EXPECT_TRUE(deplace.EstVide());

    std::string tableau[] = {"p", "q"};
    EXPECT_EQ(Contenu(Liste(tableau, 2)), (std::vector<std::string>{"p", "q"}));
    Liste depuisIter(++l.begin(), l.end());
    EXPECT_EQ(Contenu(depuisIter), (std::vector<std::string>{"b", "a"}));
}

TEST(ListeC, OrderIsARealOrder)
{
    struct Cas {
        std::vector<int> a, b;
        bool plusPetit;
    } cas[] = {
        {{1, 2}, {1, 2}, false}, {{1}, {1, 2}, true}, {{}, {0}, true}, {{2}, {1, 5}, false}, {{}, {}, false},
    };
    for (auto const &c : cas) {
        nbk::ListeC<int> a(c.a.data(), c.a.size()), b(c.b.data(), c.b.size());
        // The first difference decides and length counts after that: {2} is not less than {1, 5},
        // but {1} is less than {1, 2}.
        EXPECT_EQ(a < b, c.plusPetit);
        EXPECT_EQ(a > b, b < a);
        EXPECT_EQ(b > a, c.plusPetit);
        EXPECT_EQ(a <= b, !(b < a));
        EXPECT_EQ(a >= b, !(a < b));
        EXPECT_EQ(a == b, c.a == c.b);
        EXPECT_EQ(a != b, c.a != c.b);
    }
}

TEST(ListeC, WalkWithIterSInsertsAroundTheVisitedValue)
{
    Liste apres{"a", "b", "c"};
    auto it = apres.IterS();
    std::vector<std::string> vus;
    // Suivant returns the address of the next value, or null at the end. The "x" inserted after
    // "b" lands in the list but is not visited, so inserting during the walk cannot prolong it.
    while (std::string *v = it.Suivant()) {
        vus.push_back(*v);
        if (*v == "b")
            apres.Insere(it, "x");
    }
    EXPECT_EQ(vus, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Contenu(apres), (std::vector<std::string>{"a", "b", "x", "c"}));
    VerifieCoherence(apres);

    Liste avant{"a", "b", "c"};
    auto it2 = avant.IterS();
    while (std::string *v = it2.Suivant())
        if (*v == "b")
            avant.InsereAvant(it2, "x");
    EXPECT_EQ(Contenu(avant), (std::vector<std::string>{"a", "x", "b", "c"}));

    // At the head before any visit, at the tail after the last.
    Liste bords{"a"};
    // Before the first visit Insere puts the value at the head, and the walk still starts at "a".
    // Once Suivant has returned null, Insere appends "fin", and InsereAvant then places its value
    // just ahead of "fin".
    auto it3 = bords.IterS();
    bords.Insere(it3, "debut");
    EXPECT_EQ(*it3.Suivant(), "a");
    EXPECT_EQ(it3.Suivant(), nullptr);
    bords.Insere(it3, "fin");
    bords.InsereAvant(it3, "avant-fin");
    EXPECT_EQ(Contenu(bords), (std::vector<std::string>{"debut", "a", "avant-fin", "fin"}));
    VerifieCoherence(bords);

    Liste neuf{"a"};
    auto it4 = neuf.IterS();
    // Unlike Insere, InsereAvant needs a visited value to refer to and throws before the first
    // Suivant.
    EXPECT_THROW(neuf.InsereAvant(it4, "x"), nbk::exceptions::IndexHorsBorne);
}

TEST(ListeC, IterCountsTheIndex)
{
    Liste l{"a", "b"};
    auto it = l.Iter();
    std::vector<uint64_t> index;
    std::vector<std::string> vus;
    while (std::string *v = it.Suivant()) {
        vus.push_back(*v);
        // Index is read after Suivant and gives the position of the value just returned.
        index.push_back(it.Index());
    }
    EXPECT_EQ(vus, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(index, (std::vector<uint64_t>{0, 1}));
    EXPECT_TRUE(it.EstALaFin());
}

// The order looks at cle alone; ordre keeps the arrival rank so that equal keys can be told apart
// when stability is checked.
struct Element {
    int cle, ordre;
    bool operator<(Element const &a) const { return cle < a.cle; }
};

TEST(ListeC, MergeSortIsStableAndBubbleSortSorts)
{
    std::mt19937 alea(7);
    for (int taille : {0, 1, 2, 3, 7, 64, 333}) {
        nbk::ListeC<Element> l;
        std::vector<Element> v;
        for (int i = 0; i < taille; ++i) {
            // Ten possible keys force many ties in the larger lists, without which stability would
            // go untested.
            Element e{static_cast<int>(alea() % 10), i};
            l.Ajoute(e);
            v.push_back(e);
        }
        nbk::ListeC<Element> b(l);
        l.TriQ();
        std::stable_sort(v.begin(), v.end());
        std::vector<std::pair<int, int>> obtenu, attendu;
        for (Element const &e : l)
            obtenu.emplace_back(e.cle, e.ordre);
        for (Element const &e : v)
            attendu.emplace_back(e.cle, e.ordre);
        EXPECT_EQ(obtenu, attendu) << taille;
        if (taille > 0) {
            EXPECT_EQ(l.Dernier().cle, v.back().cle);
            // Keys run from 0 to 9, so 100 is recognisable. It must come out last when the chain
            // is walked, which fails if the sort left the tail on an inner node.
            l.Ajoute({100, -1});
            EXPECT_EQ(std::prev(std::vector<Element>(l.begin(), l.end()).end())->cle, 100);
        }

        // b was copied before TriQ, so it is still unsorted. Its order, count and ends are
        // checked, but not its stability.
        b.TriB();
        std::vector<int> cles;
        for (Element const &e : b)
            cles.push_back(e.cle);
        EXPECT_TRUE(std::is_sorted(cles.begin(), cles.end()));
        EXPECT_EQ(cles.size(), static_cast<size_t>(taille));
        if (taille > 0) {
            EXPECT_EQ(b.Dernier().cle, cles.back());
            EXPECT_EQ(b.Premier().cle, cles.front());
        }
    }

    nbk::ListeC<int> desc{1, 3, 2};
    desc.TriQ([](int const &a, int const &b) { return a > b; });
    EXPECT_EQ(std::vector<int>(desc.begin(), desc.end()), (std::vector<int>{3, 2, 1}));
    // The unary plus turns the lambda into a plain function pointer, so TriB is tried with that
    // kind of argument too.
    desc.TriB(+[](int const &a, int const &b) { return a < b; });
    EXPECT_EQ(std::vector<int>(desc.begin(), desc.end()), (std::vector<int>{1, 2, 3}));
}

// The journal is held by reference and written from the destructor, so it must outlive the object.
struct Trace : nbk::Objet {
    Trace(std::vector<std::string> &j, std::string n) : journal(j), nom(std::move(n)) {}
    ~Trace() override { journal.push_back("delete " + nom); }
    void VideEtTueObjets() override { journal.push_back("vide " + nom); }
    std::vector<std::string> &journal;
    std::string nom;
};

TEST(ListeCDePtr, EmptiesEachObjectThenDeletesIt)
{
    std::vector<std::string> journal;
    nbk::ListeCDePtr l;
    l.Ajoute(new Trace(journal, "a"));
    l.Ajoute(nullptr);
    l.Ajoute(new Trace(journal, "b"));
    nbk::ListeCDePtr copie(l);
    EXPECT_EQ(copie.Premier(), l.Premier());
    // The null entry is skipped, and each object is emptied and deleted before the next is
    // touched. copie shares the same pointers, so its entries must not be dereferenced after this
    // call.
    l.VideEtTueObjets();
    EXPECT_TRUE(l.EstVide());
    EXPECT_EQ(journal, (std::vector<std::string>{"vide a", "delete a", "vide b", "delete b"}));
}

} // namespace
