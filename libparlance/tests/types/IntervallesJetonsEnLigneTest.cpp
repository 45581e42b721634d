// A segment's own token intervals, kept without a tree while they are one
// run: after every operation they must be the very set Boost.ICL's
// interval_set makes of the same operations (the same intervals, bounds
// included, in the same order, the same answers to a token).

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "libparlance/types/IntervallesSegments.h"

namespace {

using EnLigne = IntervallesJetonsEnLigne;
using Arbre = IntervallesJetons;
using Intervalle = Arbre::interval_type;

// The bounds are written too, because intervals holding the same tokens can differ in form:
// right-open 0 to 3 gives "0,3/2" and closed 0 to 2 gives "0,2/3".
std::string Ecris(Intervalle const &i)
{
    std::ostringstream o;
    o << i.lower() << ',' << i.upper() << '/' << int(i.bounds().bits());
    return o.str();
}

// Intervals are written in iteration order, so equal strings mean the same intervals in the same
// order. An empty set gives an empty string.
template <class Ensemble>
std::string Ecris(Ensemble const &e)
{
    std::string r;
    for (Intervalle const &i : e)
        r += "[" + Ecris(i) + "]";
    return r;
}

// Everything a reader can ask of the set, against the tree's answers; false
// when the intervals differ already.
bool Compare(EnLigne const &mien, Arbre const &attendu, std::string const &trace)
{
    EXPECT_EQ(Ecris(mien), Ecris(attendu)) << trace;
    // The expectation above has already recorded the difference; going on would repeat it in each
    // check below.
    if (Ecris(mien) != Ecris(attendu))
        return false;
    EXPECT_EQ(mien.empty(), attendu.empty()) << trace;
    EXPECT_EQ(mien.iterative_size(), attendu.iterative_size()) << trace;
    // Backwards, as the readers look up the last interval.
    std::string arriere, arriereAttendu;
    for (auto it = mien.rbegin(); it != mien.rend(); ++it)
        arriere += Ecris(*it);
    for (auto it = attendu.rbegin(); it != attendu.rend(); ++it)
        arriereAttendu += Ecris(*it);
    EXPECT_EQ(arriere, arriereAttendu) << trace;
    // Expands the intervals into single tokens, which exercises the element iterators apart from
    // the interval ones.
    std::vector<int32_t> jetons(mien.elements_begin(), mien.elements_end());
    std::vector<int32_t> jetonsAttendus(boost::icl::elements_begin(attendu), boost::icl::elements_end(attendu));
    EXPECT_EQ(jetons, jetonsAttendus) << trace;
    // Probes run past both ends of the sets built here: random bounds start at -2 and reach 28 at
    // most, so -3 and 39 are misses on either side.
    for (int32_t j = -3; j < 40; ++j) {
        auto const it = mien.find(j);
        auto const itAttendu = attendu.find(j);
        EXPECT_EQ(it == mien.end(), itAttendu == attendu.end()) << trace << " token " << j;
        // Both results must be real intervals before they are dereferenced; when just one is the
        // end, the expectation above has failed already.
        if (it != mien.end() && itAttendu != attendu.end()) {
            EXPECT_EQ(Ecris(*it), Ecris(*itAttendu)) << trace << " token " << j;
        }
        EXPECT_EQ(mien.contains(j), boost::icl::contains(attendu, j)) << trace << " token " << j;
    }
    EXPECT_EQ(Ecris(mien.EnArbre()), Ecris(attendu)) << trace;
    // The target starts with a run of its own, far above the tokens used in these tests, so
    // AjouteA has to add to what is there and not replace it.
    Arbre ajoute = Arbre(Intervalle::right_open(50, 52));
    mien.AjouteA(ajoute);
    Arbre ajouteAttendu = Arbre(Intervalle::right_open(50, 52));
    ajouteAttendu += attendu;
    EXPECT_EQ(Ecris(ajoute), Ecris(ajouteAttendu)) << trace;
    // A copy is the same set, and so is what a move leaves in its target.
    EnLigne copie(mien);
    EXPECT_EQ(Ecris(copie), Ecris(attendu)) << trace;
    // The move is made from the copy, as mien is const here and the caller goes on using it.
    EnLigne deplace(std::move(copie));
    EXPECT_EQ(Ecris(deplace), Ecris(attendu)) << trace;
    return true;
}

// The interval i serves add and subtract; autre serves the union and stays empty for the other
// operations.
struct Operation {
    char quoi; // '+' add, '-' subtract, 'u' union with a set, 'c' clear
    Intervalle i;
    std::vector<Intervalle> autre = {};
};

// The upper bound is left out of the run, so RO(3, 3) holds no token.
Intervalle RO(int32_t a, int32_t b)
{
    return Intervalle::right_open(a, b);
}

// False at the first operation whose set differs.
bool Joue(std::vector<Operation> const &operations, std::string const &nom)
{
    // Both sets start empty and receive the same operations in step. They are compared before the
    // first one and after each, so a failure points at the operation that caused it.
    EnLigne mien;
    Arbre attendu;
    std::string trace = nom + ":";
    if (!Compare(mien, attendu, trace))
        return false;
    for (Operation const &o : operations) {
        // The trace grows before the operation runs, so a failure message ends with the operation
        // just applied.
        trace += std::string(" ") + o.quoi + Ecris(o.i);
        switch (o.quoi) {
        case '+':
            mien.add(o.i);
            attendu.add(o.i);
            break;
        case '-':
            mien.subtract(o.i);
            attendu.subtract(o.i);
            break;
        // The right-hand set is built on both sides from the same adds, then merged whole, which
        // tests the union of two sets and not a series of single adds.
        case 'u': {
            EnLigne autre;
            Arbre autreAttendu;
            for (Intervalle const &i : o.autre) {
                autre.add(i);
                autreAttendu.add(i);
            }
            mien += autre;
            attendu += autreAttendu;
            break;
        }
        default:
            mien.clear();
            attendu.clear();
        }
        if (!Compare(mien, attendu, trace))
            return false;
    }
    return true;
}

TEST(IntervallesJetonsEnLigne, EdgesAgainstTheTree)
{
    // Cases move between one run and several. In "three runs back to one", 0 to 12 loses 2 to 3
    // and 6 to 8, leaving 0-2, 3-6 and 8-12; the last two cuts leave 3-6 alone. Touching runs must
    // join: 0-4 and 4-9 make 0-9.
    struct Cas {
        char const *nom;
        std::vector<Operation> operations;
    } const cas[] = {
        {"empty interval", {{'+', RO(3, 3)}, {'+', RO(5, 2)}, {'-', RO(0, 9)}}},
        {"one run", {{'+', RO(0, 8)}}},
        {"touching on the right", {{'+', RO(0, 4)}, {'+', RO(4, 9)}}},
        {"touching on the left", {{'+', RO(4, 9)}, {'+', RO(0, 4)}}},
        {"overlapping and inside", {{'+', RO(2, 6)}, {'+', RO(4, 9)}, {'+', RO(3, 5)}, {'+', RO(0, 12)}}},
        {"apart, then bridged", {{'+', RO(0, 2)}, {'+', RO(5, 8)}, {'+', RO(2, 5)}}},
        {"apart, bridged by overlap", {{'+', RO(0, 2)}, {'+', RO(5, 8)}, {'+', RO(10, 12)}, {'+', RO(1, 11)}}},
        {"cut in the middle and filled", {{'+', RO(0, 10)}, {'-', RO(3, 6)}, {'+', RO(3, 6)}}},
        {"cut at each end", {{'+', RO(0, 10)}, {'-', RO(0, 2)}, {'-', RO(8, 10)}, {'-', RO(7, 20)}, {'-', RO(-5, 3)}}},
        {"cut beside, touching", {{'+', RO(2, 6)}, {'-', RO(0, 2)}, {'-', RO(6, 9)}}},
        {"cut all", {{'+', RO(2, 6)}, {'-', RO(2, 6)}, {'+', RO(1, 3)}, {'-', RO(0, 9)}}},
        {"cut from nothing", {{'-', RO(2, 6)}}},
        {"three runs back to one",
         {{'+', RO(0, 12)}, {'-', RO(2, 3)}, {'-', RO(6, 8)}, {'-', RO(0, 2)}, {'-', RO(6, 12)}}},
        {"spill then cut back to one", {{'+', RO(0, 3)}, {'+', RO(5, 9)}, {'-', RO(4, 10)}, {'+', RO(3, 4)}}},
        {"union of runs",
         {{'+', RO(0, 3)}, {'u', {}, {RO(3, 5)}}, {'u', {}, {RO(7, 8), RO(9, 10)}}, {'u', {}, {RO(5, 7), RO(8, 9)}}}},
        {"union with nothing", {{'u', {}, {}}, {'+', RO(1, 2)}, {'u', {}, {}}}},
        {"cleared", {{'+', RO(0, 3)}, {'+', RO(5, 9)}, {'c', {}}, {'+', RO(1, 2)}, {'c', {}}}},
        // Other bounds than right-open always go to the tree, and keep it.
        {"closed bounds", {{'+', Intervalle::closed(2, 4)}, {'+', RO(5, 7)}, {'-', RO(2, 3)}}},
        {"closed after one run", {{'+', RO(0, 3)}, {'+', Intervalle::closed(3, 4)}, {'-', RO(0, 1)}}},
        {"open bounds", {{'+', Intervalle::open(2, 6)}, {'+', Intervalle::left_open(6, 9)}, {'-', RO(1, 4)}}},
        {"cut by closed", {{'+', RO(0, 10)}, {'-', Intervalle::closed(3, 5)}, {'-', Intervalle::open(0, 3)}}},
    };
    // The result is ignored on purpose of the loop: each case plays on fresh sets, so one that
    // fails does not keep the others from running.
    for (Cas const &c : cas)
        Joue(c.operations, c.nom);
}

TEST(IntervallesJetonsEnLigne, RandomSequencesAgainstTheTree)
{
    // A fixed seed gives the same sequences on each run. The standard defines the output of
    // mt19937, and plain remainders are used because the library's distributions may differ
    // between implementations.
    std::mt19937 alea(169);
    for (int sequence = 0; sequence < 400; ++sequence) {
        std::vector<Operation> operations;
        int const n = 1 + static_cast<int>(alea() % 12);
        for (int k = 0; k < n; ++k) {
            auto borne = [&] { return static_cast<int32_t>(alea() % 24) - 2; };
            int32_t const a = borne();
            // The length runs from 0 to 7, so empty right-open intervals turn up among the others.
            int32_t const b = a + static_cast<int32_t>(alea() % 8);
            // One draw out of 20 picks the operation: 0 to 9 add, 10 to 16 subtract, 17 and 18
            // union, 19 clear. A draw of 0 also makes the interval closed, so closed intervals are
            // added here but never subtracted.
            unsigned const tirage = alea() % 20;
            Intervalle const i = tirage == 0 ? Intervalle::closed(a, b) : RO(a, b);
            if (tirage < 10) {
                operations.push_back({'+', i});
            } else if (tirage < 17) {
                operations.push_back({'-', i});
            } else if (tirage < 19) {
                Operation u{'u', {}};
                // Up to two runs, so a union with an empty set occurs as well.
                for (unsigned m = alea() % 3; m > 0; --m) {
                    int32_t const c = borne();
                    u.autre.push_back(RO(c, c + static_cast<int32_t>(alea() % 6)));
                }
                operations.push_back(u);
            } else {
                operations.push_back({'c', {}});
            }
        }
        // The first sequence that goes wrong is enough to read.
        if (!Joue(operations, "random " + std::to_string(sequence)))
            return;
    }
}

TEST(IntervallesJetonsEnLigne, UnionWithItselfKeepsTheSet)
{
    // No run, one run and two runs: the set without a tree and the set past one run both have to
    // stand being their own operand.
    for (auto const &intervalles : std::vector<std::vector<Intervalle>>{{}, {RO(1, 4)}, {RO(1, 4), RO(6, 9)}}) {
        EnLigne e;
        Arbre attendu;
        for (Intervalle const &i : intervalles) {
            e.add(i);
            attendu.add(i);
        }
        // The set is read while it is being changed. A union with itself adds nothing, so the
        // expected tree is left as it was.
        e += e;
        Compare(e, attendu, "self union of " + Ecris(attendu));
    }
}

} // namespace
