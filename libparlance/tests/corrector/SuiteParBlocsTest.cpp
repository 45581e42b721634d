#include "libparlance/corrector/SuiteParBlocs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <string>
#include <vector>

namespace {

using regroupements::SuiteParBlocs;

// Every change is made to the blocked sequence and to a deque; after each the two
// must hold the same elements, the returned iterators must name the same place,
// and walks, jumps, differences and searches must agree.
enum class Scenario {
    InsertionsTrieesAuHasard, // lower bound of a random key, as the groupings insert
    RetraitsAuHasard,         // one element at a time, anywhere
    PlagesSurPlusieursBlocs,  // ranges long enough to empty whole blocks
    RemplacementDePlages,     // a range removed and as many inserted there, as a re-analysed sentence
    VidageEtRemplissage,      // everything removed, then filled again from either end
    InsertionsEnTeteEtEnFin,
    InsertionsDePlages, // runs of every length at one place, as a group moving to another
};

struct CasSuite {
    char const *nom;
    Scenario scenario;
    unsigned graine;
};

template <class Suite>
::testing::AssertionResult Concorde(Suite const &s, std::deque<int> const &d, std::mt19937 &hasard)
{
    if (s.size() != d.size() || s.empty() != d.empty())
        return ::testing::AssertionFailure() << "size " << s.size() << " for " << d.size();
    if (!std::equal(s.begin(), s.end(), d.begin(), d.end()))
        return ::testing::AssertionFailure() << "elements differ";
    if (s.NbBlocs() > s.size())
        return ::testing::AssertionFailure() << "an empty block is left";
    // Backwards, one step at a time.
    auto it = s.end();
    for (size_t i = d.size(); i > 0; --i) {
        --it;
        if (*it != d[i - 1])
            return ::testing::AssertionFailure() << "backward walk differs at " << i - 1;
    }
    if (it != s.begin())
        return ::testing::AssertionFailure() << "backward walk does not end at the beginning";
    if (d.empty())
        return ::testing::AssertionSuccess();
    for (int essai = 0; essai < 20; ++essai) {
        auto const i = static_cast<std::ptrdiff_t>(hasard() % (d.size() + 1));
        auto const j = static_cast<std::ptrdiff_t>(hasard() % (d.size() + 1));
        auto a = s.begin() + i;
        auto b = s.end() - (static_cast<std::ptrdiff_t>(d.size()) - j);
        if (a - b != i - j || (a < b) != (i < j) || (a == b) != (i == j))
            return ::testing::AssertionFailure() << "jumps to " << i << " and " << j << " disagree";
        if (i < static_cast<std::ptrdiff_t>(d.size()) && (*a != d[i] || s[i] != d[i] || s.begin()[i] != d[i]))
            return ::testing::AssertionFailure() << "element " << i << " differs";
        // A jump from one place to the other, across blocks.
        a += j - i;
        if (a != b)
            return ::testing::AssertionFailure() << "a relative jump from " << i << " to " << j << " misses";
        int const cle = static_cast<int>(hasard() % 1000);
        if (std::lower_bound(s.begin(), s.end(), cle) - s.begin() !=
                std::lower_bound(d.begin(), d.end(), cle) - d.begin() ||
            std::upper_bound(s.begin(), s.end(), cle) - s.begin() !=
                std::upper_bound(d.begin(), d.end(), cle) - d.begin())
            return ::testing::AssertionFailure() << "searches for " << cle << " differ";
        // The sequence's own search over a range, found by ADL as the groupings
        // call it: empty ranges, ranges within one block, ranges ending at a
        // block's end or at the sequence's end.
        // The key below and above every element too: all fail, all pass.
        auto const premier = std::min(i, j);
        auto const dernier = std::max(i, j);
        Suite const &constante = s;
        for (int const borne : {cle, -1, 1001}) {
            auto const avant = [borne](int v) { return v < borne; };
            // The search asks for a partitioned range, as sorted tables are.
            if (!std::is_partitioned(d.begin() + premier, d.begin() + dernier, avant))
                continue;
            auto const attendu = std::partition_point(d.begin() + premier, d.begin() + dernier, avant) - d.begin();
            auto const trouve = PointDePartage(s.begin() + premier, s.begin() + dernier, avant);
            if (trouve - s.begin() != attendu)
                return ::testing::AssertionFailure() << "the search for " << borne << " in [" << premier << ", "
                                                     << dernier << ") gives " << trouve - s.begin() << " for "
                                                     << attendu;
            if ((trouve == s.end()) != (attendu == static_cast<std::ptrdiff_t>(d.size())))
                return ::testing::AssertionFailure() << "the search for " << borne << " misplaces the end";
            if (PointDePartage(constante.begin() + premier, constante.begin() + dernier, avant) - constante.begin() !=
                attendu)
                return ::testing::AssertionFailure() << "the constant search for " << borne << " differs";
        }
    }
    if (s.front() != d.front() || s.back() != d.back())
        return ::testing::AssertionFailure() << "ends differ";
    return ::testing::AssertionSuccess();
}

template <size_t Capacite>
void Deroule(CasSuite const &cas)
{
    SCOPED_TRACE("block capacity " + std::to_string(Capacite));
    std::mt19937 hasard(cas.graine);
    SuiteParBlocs<int, Capacite> s;
    std::deque<int> d;
    auto insere = [&](size_t index, int valeur) {
        auto rs = s.insert(s.begin() + static_cast<std::ptrdiff_t>(index), valeur);
        auto rd = d.insert(d.begin() + static_cast<std::ptrdiff_t>(index), valeur);
        ASSERT_EQ(rs - s.begin(), rd - d.begin());
        ASSERT_EQ(*rs, valeur);
    };
    auto retire = [&](size_t index, size_t n) {
        auto rs = s.erase(s.begin() + static_cast<std::ptrdiff_t>(index),
                          s.begin() + static_cast<std::ptrdiff_t>(index + n));
        auto rd = d.erase(d.begin() + static_cast<std::ptrdiff_t>(index),
                          d.begin() + static_cast<std::ptrdiff_t>(index + n));
        ASSERT_EQ(rs - s.begin(), rd - d.begin());
        ASSERT_EQ(rs == s.end(), rd == d.end());
        if (rd != d.end()) {
            ASSERT_EQ(*rs, *rd);
        }
    };
    auto inseresTriees = [&](int n) {
        for (int k = 0; k < n; ++k) {
            int const valeur = static_cast<int>(hasard() % 1000);
            auto const place = std::lower_bound(d.begin(), d.end(), valeur) - d.begin();
            insere(static_cast<size_t>(place), valeur);
        }
    };
    int const pas = 300;
    switch (cas.scenario) {
    case Scenario::InsertionsTrieesAuHasard:
        for (int k = 0; k < pas; ++k) {
            inseresTriees(1);
            ASSERT_TRUE(Concorde(s, d, hasard)) << "step " << k;
        }
        break;
    case Scenario::RetraitsAuHasard:
        inseresTriees(pas);
        for (int k = 0; !d.empty(); ++k) {
            retire(hasard() % d.size(), 1);
            ASSERT_TRUE(Concorde(s, d, hasard)) << "step " << k;
        }
        break;
    case Scenario::PlagesSurPlusieursBlocs:
        inseresTriees(pas);
        for (int k = 0; !d.empty(); ++k) {
            size_t const debut = hasard() % d.size();
            size_t const n = std::min<size_t>(d.size() - debut, 1 + hasard() % (3 * Capacite + 1));
            retire(debut, n);
            ASSERT_TRUE(Concorde(s, d, hasard)) << "step " << k;
            if (k % 3 == 0)
                inseresTriees(static_cast<int>(hasard() % 20));
        }
        break;
    case Scenario::RemplacementDePlages:
        inseresTriees(pas);
        for (int k = 0; k < pas; ++k) {
            size_t const debut = hasard() % d.size();
            size_t const n = std::min<size_t>(d.size() - debut, hasard() % 6);
            int const valeur = d[debut];
            retire(debut, n);
            for (size_t m = 0; m < n + hasard() % 2; ++m)
                insere(debut, valeur);
            ASSERT_TRUE(Concorde(s, d, hasard)) << "step " << k;
        }
        break;
    case Scenario::VidageEtRemplissage:
        for (int tour = 0; tour < 3; ++tour) {
            inseresTriees(pas / 3);
            retire(0, d.size());
            ASSERT_TRUE(Concorde(s, d, hasard)) << "round " << tour;
            ASSERT_EQ(s.NbBlocs(), 0u);
            for (int k = 0; k < 40; ++k)
                insere(k % 2 == 0 ? 0 : d.size(), k);
            ASSERT_TRUE(Concorde(s, d, hasard)) << "round " << tour;
            s.clear();
            d.clear();
            ASSERT_TRUE(Concorde(s, d, hasard)) << "round " << tour;
        }
        break;
    case Scenario::InsertionsDePlages:
        inseresTriees(5);
        for (int k = 0; k < 60; ++k) {
            size_t const index = hasard() % (d.size() + 1);
            // Empty, one element, within a block, and past several blocks.
            size_t const n = k % 4 == 0 ? static_cast<size_t>(k % 8) / 4 : hasard() % (3 * Capacite + 2);
            std::vector<int> plage(n);
            for (int &v : plage)
                v = static_cast<int>(hasard() % 1000);
            auto rs = s.insert(s.begin() + static_cast<std::ptrdiff_t>(index), plage.begin(), plage.end());
            auto rd = d.insert(d.begin() + static_cast<std::ptrdiff_t>(index), plage.begin(), plage.end());
            ASSERT_EQ(rs - s.begin(), rd - d.begin()) << "step " << k;
            ASSERT_TRUE(Concorde(s, d, hasard)) << "step " << k;
            if (k % 5 == 4)
                retire(0, std::min(d.size(), static_cast<size_t>(hasard() % (2 * Capacite + 1))));
        }
        break;
    case Scenario::InsertionsEnTeteEtEnFin:
        for (int k = 0; k < pas; ++k) {
            if (hasard() % 2 == 0)
                insere(0, k);
            else
                s.push_back(k), d.push_back(k);
            ASSERT_TRUE(Concorde(s, d, hasard)) << "step " << k;
        }
        break;
    }
}

class SuiteParBlocsContreDeque : public ::testing::TestWithParam<CasSuite> {};

TEST_P(SuiteParBlocsContreDeque, MemesElementsEtMemesPlaces)
{
    Deroule<2>(GetParam());
    Deroule<3>(GetParam());
    Deroule<8>(GetParam());
    Deroule<512>(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Suites, SuiteParBlocsContreDeque,
                         ::testing::Values(CasSuite{"InsertionsTrieesAuHasard", Scenario::InsertionsTrieesAuHasard, 1},
                                           CasSuite{"RetraitsAuHasard", Scenario::RetraitsAuHasard, 2},
                                           CasSuite{"PlagesSurPlusieursBlocs", Scenario::PlagesSurPlusieursBlocs, 3},
                                           CasSuite{"RemplacementDePlages", Scenario::RemplacementDePlages, 4},
                                           CasSuite{"VidageEtRemplissage", Scenario::VidageEtRemplissage, 5},
                                           CasSuite{"InsertionsEnTeteEtEnFin", Scenario::InsertionsEnTeteEtEnFin, 6},
                                           CasSuite{"InsertionsDePlages", Scenario::InsertionsDePlages, 7}),
                         [](auto const &info) { return std::string(info.param.nom); });

// A copy owns its elements: changing one leaves the other, and the copy's
// iterators walk the copy.
TEST(SuiteParBlocs, CopieIndependante)
{
    SuiteParBlocs<int, 4> s;
    for (int k = 0; k < 20; ++k)
        s.push_back(k);
    SuiteParBlocs<int, 4> copie = s;
    s.erase(s.begin() + 3, s.begin() + 15);
    ASSERT_EQ(copie.size(), 20u);
    int attendu = 0;
    for (int v : copie)
        EXPECT_EQ(v, attendu++);
    EXPECT_EQ(s.size(), 8u);
}

} // namespace
