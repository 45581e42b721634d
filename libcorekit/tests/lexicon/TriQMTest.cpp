/*
 * Checks a parallel sort, a sequential sort and the splitting step, mostly with std::sort as the
 * reference. Word lists come from a seeded generator and are sorted in place, so the expected
 * result has to be copied out before the sort runs. The last test replaces text order with the
 * word numbers of an automaton and lets the automaton's own numbering judge the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "libcorekit/lexicon/CompilateurAutomateAcycliqueMin.h"
#include "libcorekit/lexicon/TriQM.h"

using nbk::ChaineN;
using nbk::ListeT;

namespace {

// The seed fixes the list, so a failure can be repeated. Lengths run from 1 to longueurMax, plus
// one when 0xE9E9 is added; four letters and short words make duplicates frequent.
ListeT<ChaineN> MotsAleatoires(std::size_t n, unsigned graine, int alphabet = 4, int longueurMax = 6)
{
    std::mt19937 gen(graine);
    ListeT<ChaineN> mots;
    for (std::size_t i = 0; i < n; ++i) {
        std::u16string m;
        int const l = 1 + static_cast<int>(gen() % static_cast<unsigned>(longueurMax));
        for (int k = 0; k < l; ++k)
            m.push_back(static_cast<char16_t>(u'a' + gen() % static_cast<unsigned>(alphabet)));
        // Some units above 0x7FFF, to check the unsigned order.
        if (gen() % 7 == 0)
            m.push_back(char16_t(0xE9E9));
        mots.Ajoute(ChaineN(std::u16string_view(m)));
    }
    return mots;
}

std::vector<std::u16string> Textes(ListeT<ChaineN> const &liste)
{
    std::vector<std::u16string> v;
    for (ChaineN const &c : liste)
        v.emplace_back(c.Prete());
    return v;
}

} // namespace

TEST(TriQM, SortsLikeTheStandardSortForEveryProcessorCountAndSize)
{
    struct Cas {
        std::size_t n;
        int processeurs;
    };
    for (Cas cas : {Cas{0, 8}, Cas{1, 8}, Cas{2, 8}, Cas{16, 8}, Cas{17, 8}, Cas{100, 1}, Cas{100, 3}, Cas{1000, 8},
                    Cas{5000, 16}, Cas{33, 16}}) {
        ListeT<ChaineN> mots = MotsAleatoires(cas.n, static_cast<unsigned>(cas.n * 31 + cas.processeurs));
        std::vector<std::u16string> attendu = Textes(mots);
        std::sort(attendu.begin(), attendu.end());
        nbk::TriQM(mots, nbk::FonctionPlusPetit<ChaineN>(), cas.processeurs);
        EXPECT_EQ(Textes(mots), attendu) << cas.n << " / " << cas.processeurs;
    }
}

TEST(TriQM, SequentialSortHandlesAllEqualAndAlreadySortedRuns)
{
    for (int forme = 0; forme < 4; ++forme) {
        ListeT<int> v;
        // Four shapes: all equal, rising, falling from 300 to 1, and 13 distinct values repeated
        // in a scattered order.
        for (int i = 0; i < 300; ++i)
            v.Ajoute(forme == 0 ? 5 : forme == 1 ? i : forme == 2 ? 300 - i : (i * 7919) % 13);
        std::vector<int> attendu(v.begin(), v.end());
        std::sort(attendu.begin(), attendu.end());
        nbk::TriQS(v, std::less<int>());
        EXPECT_EQ(std::vector<int>(v.begin(), v.end()), attendu) << forme;
    }
}

TEST(TriQM, SplitPlacesEveryPivotAtItsFinalPlace)
{
    // 17 elements on 8 processors: 7 cuts, each pivot already where sorting puts it.
    std::vector<int> v = {9, 3, 15, 1, 12, 7, 7, 0, 16, 4, 11, 2, 14, 8, 5, 13, 6};
    // Sorted from a copy first, because DecoupeQM rearranges v itself.
    std::vector<int> const trie = [&] {
        auto t = v;
        std::sort(t.begin(), t.end());
        return t;
    }();
    std::vector<int64_t> pivots = nbk::detail::DecoupeQM(v.data(), 17, 7, std::less<int>());
    ASSERT_EQ(pivots.size(), 7u);
    EXPECT_TRUE(std::is_sorted(pivots.begin(), pivots.end()));
    // A pivot is checked by value: 7 occurs twice and fills places 7 and 8, so either one may land
    // on either place. Equal values may also lie on both sides, hence LE and GE.
    for (int64_t p : pivots) {
        EXPECT_EQ(v[static_cast<std::size_t>(p)], trie[static_cast<std::size_t>(p)]);
        for (int64_t k = 0; k < p; ++k)
            EXPECT_LE(v[static_cast<std::size_t>(k)], v[static_cast<std::size_t>(p)]);
        for (int64_t k = p + 1; k < 17; ++k)
            EXPECT_GE(v[static_cast<std::size_t>(k)], v[static_cast<std::size_t>(p)]);
    }
}

TEST(TriQM, EqualStringsEndUpNextToEachOther)
{
    ListeT<ChaineN> mots;
    for (int i = 0; i < 200; ++i)
        mots.Ajoute(ChaineN(std::u16string_view(i % 3 == 0 ? u"b" : i % 3 == 1 ? u"a" : u"ab")));
    nbk::TriQM(mots, nbk::FonctionPlusPetit<ChaineN>(), 4);
    // Only neighbours are compared here, so three words remain only if the sort has gathered the
    // 200 entries into unbroken groups.
    mots.ElimineDoublesConsecutifs();
    EXPECT_EQ(Textes(mots), (std::vector<std::u16string>{u"a", u"ab", u"b"}));
}

TEST(TriQM, SortingByWordNumberFollowsTheAutomaton)
{
    ListeT<ChaineN> mots = MotsAleatoires(300, 7);
    nbk::CompilateurAutomateAcycliqueMin compilateur(mots);
    ListeT<ChaineN> liste = compilateur.DonneMots();
    std::shuffle(liste.Donnees(), liste.Donnees() + liste.Taille(), std::mt19937(3));
    // The comparator holds a pointer to the automaton, so compilateur must outlive the sort.
    nbk::TriQM(liste, nbk::InsertionMots::TriParNoMot{&compilateur.DonneAutomate()}, 4);
    // Word numbers run from 0 without gaps, so place and number coincide once the list is sorted.
    for (uint64_t k = 0; k < liste.Taille(); ++k)
        EXPECT_EQ(compilateur.NoPourMot(liste[k]), k);
}
