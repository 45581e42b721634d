#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "libcorekit/strings/QSortPlusPlus.h"

namespace {

// The elements, with every callback recorded.
struct Tableau {
    std::vector<int> valeurs;
    uint64_t comparaisons = 0;
    std::vector<std::pair<uint64_t, uint64_t>> echanges;
    int marque = 0; // the second user pointer must come back unchanged

    static int Compare(uint64_t i, uint64_t j, void *d1, void *d2)
    {
        auto *t = static_cast<Tableau *>(d1);
        EXPECT_EQ(d2, &t->marque);
        EXPECT_LT(i, t->valeurs.size());
        EXPECT_LT(j, t->valeurs.size());
        ++t->comparaisons;
        return t->valeurs[i] < t->valeurs[j] ? -1 : t->valeurs[i] > t->valeurs[j] ? 1 : 0;
    }
    static void Echange(uint64_t i, uint64_t j, void *d1, void *d2)
    {
        auto *t = static_cast<Tableau *>(d1);
        EXPECT_EQ(d2, &t->marque);
        t->echanges.emplace_back(i, j);
        std::swap(t->valeurs[i], t->valeurs[j]);
    }
    void Trie() { qsortplusplus(valeurs.size(), Compare, Echange, this, &marque); }
};

std::vector<int> Suite(int n)
{
    std::vector<int> v(n);
    for (int k = 0; k < n; ++k)
        v[k] = k;
    return v;
}

// Opens the second sort, which nothing in the system calls.
struct SecondTri : qsortplusplus {
    SecondTri(Tableau &t) : qsortplusplus(0, Tableau::Compare, Tableau::Echange, &t, &t.marque)
    {
        if (!t.valeurs.empty())
            _qsort1(0, t.valeurs.size() - 1);
    }
};

} // namespace

TEST(QSortPlusPlus, CallbackCountsOnSmallInputs)
{
    struct Cas {
        char const *nom;
        std::vector<int> valeurs;
        uint64_t comparaisons;
        std::size_t echanges;
    };
    Cas const cas[] = {
        {"vide", {}, 0, 0},
        {"un", {7}, 0, 0},
        // Eleven elements: bubble passes only, 10 + 9 + ... + 1 comparisons.
        {"onze_tries", Suite(11), 55, 0},
        {"onze_egaux", std::vector<int>(11, 4), 55, 0},
        // Twelve sorted elements: the middle one goes to the end, the partition
        // scans to it (11 comparisons), it comes back, and the two sides of 5
        // and 6 elements are finished by bubble passes (10 and 15).
        {"douze_tries", Suite(12), 36, 2},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Tableau t;
        t.valeurs = c.valeurs;
        t.Trie();
        EXPECT_EQ(t.comparaisons, c.comparaisons);
        EXPECT_EQ(t.echanges.size(), c.echanges);
        EXPECT_TRUE(std::is_sorted(t.valeurs.begin(), t.valeurs.end()));
    }
    Tableau douze;
    douze.valeurs = Suite(12);
    douze.Trie();
    ASSERT_EQ(douze.echanges.size(), 2u);
    EXPECT_EQ(douze.echanges[0], (std::pair<uint64_t, uint64_t>{5, 11}));
    EXPECT_EQ(douze.echanges[1], (std::pair<uint64_t, uint64_t>{5, 11}));
}

TEST(QSortPlusPlus, BubblePassesNeverExchangeEqualElements)
{
    Tableau t;
    t.valeurs = {3, 1, 3, 1, 3, 1};
    t.Trie();
    EXPECT_EQ(t.valeurs, (std::vector<int>{1, 1, 1, 3, 3, 3}));
    // One exchange per pair out of order (3 + 2 + 1), none between equals.
    EXPECT_EQ(t.echanges.size(), 6u);
}

TEST(QSortPlusPlus, BothSortsOrderRandomInputsWithDuplicates)
{
    std::mt19937 alea(12345);
    for (int n : {2, 10, 11, 12, 13, 50, 257, 1000}) {
        for (int etendue : {3, 1000000}) {
            SCOPED_TRACE(std::to_string(n) + " " + std::to_string(etendue));
            std::vector<int> v(n);
            for (int &x : v)
                x = int(alea() % etendue);
            std::vector<int> attendu = v;
            std::sort(attendu.begin(), attendu.end());
            Tableau t;
            t.valeurs = v;
            t.Trie();
            EXPECT_EQ(t.valeurs, attendu);
            Tableau u;
            u.valeurs = v;
            SecondTri s(u);
            EXPECT_EQ(u.valeurs, attendu);
        }
    }
    // Reverse order and a sorted run, the classic worst inputs of a quicksort.
    for (bool inverse : {false, true}) {
        Tableau t;
        t.valeurs = Suite(5000);
        if (inverse)
            std::reverse(t.valeurs.begin(), t.valeurs.end());
        t.Trie();
        EXPECT_EQ(t.valeurs, Suite(5000));
    }
}
