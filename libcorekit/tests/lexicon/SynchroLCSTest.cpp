/*
 * Checks an alignment of two sequences that gives, for each element of the second, the index of
 * its partner in the first or -1, together with the matching insert-and-delete distance. Small
 * inputs are compared with exact alignments, random ones with a separate table computation of the
 * longest common subsequence. Characters are compared directly, while lists of strings also go
 * through hashes that drop elements without a partner before the search. Further tests cover
 * ownership of the inputs, distance limits, the similarity measures built on the distance, and
 * large inputs where the search may settle for a shorter alignment. Several tests read the
 * object's prepared state directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/Synchro.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

namespace {

// The result has the length of b. For "abc" and "axc" it is {0, -1, 2}.
std::vector<int> Aligne(std::u16string const &a, std::u16string const &b)
{
    return Synchro::SynchroDeCaracteres(UniChaine(a), UniChaine(b)).Synchronise();
}

// Length of a longest common subsequence, by the textbook table.
template <typename Seq>
int LongueurLCS(Seq const &a, Seq const &b)
{
    // Two rows are enough, as each row depends only on the one before it. Column 0 stays 0 in both
    // and the other columns are overwritten, so values left by the swap do no harm. After the last
    // swap the result is in ligne, and an empty sequence gives 0.
    std::vector<int> ligne(b.size() + 1, 0), suivante(b.size() + 1, 0);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j)
            suivante[j] = a[i - 1] == b[j - 1] ? ligne[j - 1] + 1 : std::max(ligne[j], suivante[j - 1]);
        std::swap(ligne, suivante);
    }
    return ligne[b.size()];
}

// The alignment pairs equal elements in increasing order on both sides; returns
// the number of pairs, or -1 when it is not a valid alignment.
template <typename Seq>
int CompteValide(Seq const &a, Seq const &b, std::vector<int> const &v)
{
    if (v.size() != b.size())
        return -1;
    int precedent = -1, paires = 0;
    for (std::size_t j = 0; j < v.size(); ++j) {
        if (v[j] == -1)
            continue;
        // Starting from -1, the strict increase rejects negative indices and a second use of the
        // same element. These tests come before the comparison, so a is only indexed within its
        // bounds.
        if (v[j] <= precedent || v[j] >= static_cast<int>(a.size()) || !(a[static_cast<std::size_t>(v[j])] == b[j]))
            return -1;
        precedent = v[j];
        ++paires;
    }
    return paires;
}

// The alphabet is a number of letters counted from 'a' and must be at least 1, or the distribution
// would get an empty range. With 1, the string is a run of 'a'.
std::u16string Aleatoire(std::mt19937 &gen, std::size_t n, char16_t alphabet)
{
    std::uniform_int_distribution<int> lettre(0, alphabet - 1);
    std::u16string s(n, u'a');
    for (auto &c : s)
        c = static_cast<char16_t>(u'a' + lettre(gen));
    return s;
}

} // namespace

TEST(SynchroLCS, ExactAlignmentsOfCharacters)
{
    // The distance counts insertions and deletions, so a replaced character costs 2. It equals n1
    // + n2 - 2 * pairs: "kitten" and "sitting" share 4 pairs, and 6 + 7 - 8 = 5.
    struct Cas {
        std::u16string premiere;
        std::u16string seconde;
        std::vector<int> attendu;
        int distance;
    };
    // Where several longest alignments exist, the table fixes one of them. For "aaaa" against
    // "aaaaa" the common prefix takes the first four characters, so the last one is left without a
    // partner.
    Cas const cas[] = {
        {u"abcdef", u"abcdef", {0, 1, 2, 3, 4, 5}, 0},
        {u"abc", u"abxc", {0, 1, -1, 2}, 1},
        {u"abxc", u"abc", {0, 1, 3}, 1},
        {u"abc", u"axc", {0, -1, 2}, 2},
        {u"abc", u"", {}, 3},
        {u"", u"abc", {-1, -1, -1}, 3},
        {u"", u"", {}, 0},
        {u"abc", u"xyz", {-1, -1, -1}, 6},
        // Prefix "ab" and suffix "ba" overlap: the suffix is cut to "a".
        {u"aba", u"abba", {0, 1, -1, 2}, 1},
        {u"abba", u"aba", {0, 1, 3}, 1},
        {u"aaaa", u"aaaaa", {0, 1, 2, 3, -1}, 1},
        {u"xabc", u"abc", {1, 2, 3}, 1},
        {u"abc", u"abcx", {0, 1, 2, -1}, 1},
        // Middle parts that need the search itself.
        {u"kitten", u"sitting", {-1, 1, 2, 3, -1, 5, -1}, 5},
        {u"ab cd", u"ab cy cd", {0, 1, 2, 3, -1, -1, -1, 4}, 3},
        {u"xaxbx", u"ab", {1, 3}, 3},
        {u"ab", u"xaxbx", {-1, 0, -1, 1, -1}, 3},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(std::string(c.premiere.begin(), c.premiere.end()) + " / " +
                     std::string(c.seconde.begin(), c.seconde.end()));
        Synchro s = Synchro::SynchroDeCaracteres(UniChaine(c.premiere), UniChaine(c.seconde));
        EXPECT_EQ(s.Synchronise(), c.attendu);
        EXPECT_EQ(s.DonneDistance(), c.distance);
        EXPECT_EQ(s.Synchronise(), c.attendu) << "a second search gives the same result";
    }
}

TEST(SynchroLCS, MatchesALongestCommonSubsequenceOnRandomInputs)
{
    std::mt19937 gen(1234);
    for (int essai = 0; essai < 3000; ++essai) {
        std::size_t const n1 = gen() % 40;
        std::size_t const n2 = gen() % 40;
        // One to five letters produce many repeats, and with them many alignments of equal length.
        // That is why validity and the number of pairs are compared, not the vectors themselves.
        char16_t const alphabet = static_cast<char16_t>(1 + gen() % 5);
        std::u16string const a = Aleatoire(gen, n1, alphabet);
        std::u16string const b = Aleatoire(gen, n2, alphabet);
        int const lcs = LongueurLCS(a, b);
        SCOPED_TRACE(std::string(a.begin(), a.end()) + " / " + std::string(b.begin(), b.end()));

        Synchro s = Synchro::SynchroDeCaracteres(UniChaine(a), UniChaine(b));
        ASSERT_EQ(CompteValide(a, b, s.Synchronise()), lcs);
        // Each pair removes one element from both sides of the count, so the distance follows from
        // the table result. It is asked of the same object after the alignment, which must not
        // disturb it.
        ASSERT_EQ(s.DonneDistance(), static_cast<int>(n1 + n2) - 2 * lcs);

        // The same strings as lists of one-letter words take the hashed path.
        std::vector<UniChaine> la, lb;
        for (char16_t c : a)
            la.emplace_back(c);
        for (char16_t c : b)
            lb.emplace_back(c);
        Synchro h = Synchro::SynchroDeChaines(la, lb);
        ASSERT_EQ(CompteValide(la, lb, h.Synchronise()), lcs);
        ASSERT_EQ(h.DonneDistance(), static_cast<int>(n1 + n2) - 2 * lcs);
    }
}

TEST(SynchroLCS, CollidingHashesStillSeparateUnequalElements)
{
    std::mt19937 gen(99);
    for (int essai = 0; essai < 300; ++essai) {
        std::u16string const a = Aleatoire(gen, gen() % 30, 6);
        std::u16string const b = Aleatoire(gen, gen() % 30, 6);
        // Either argument pair may name either sequence, so the string is chosen separately for
        // each. The lambda refers to a and b, which outlive the Synchro objects built in this
        // iteration.
        auto egal = [&](Synchro::sequence s1, int32_t i1, Synchro::sequence s2, int32_t i2) {
            return (s1 == Synchro::kPremiere ? a : b)[static_cast<std::size_t>(i1)] ==
                   (s2 == Synchro::kPremiere ? a : b)[static_cast<std::size_t>(i2)];
        };
        // Every element in the same bucket with the same hash, or two hashes only.
        for (auto hache : {Synchro::FonctionHachage([](Synchro::sequence, int32_t) { return uint64_t(7); }),
                           Synchro::FonctionHachage([&](Synchro::sequence s, int32_t i) {
                               // Keeps only the lowest bit of the character code: 'a', 'c' and 'e'
                               // share the hash 1, while 'b', 'd' and 'f' share 0. Equal
                               // characters still have equal hashes, as hashing requires.
                               return uint64_t((s == Synchro::kPremiere ? a : b)[static_cast<std::size_t>(i)] & 1);
                           })}) {
            // Equal hashes must never be taken for equal elements. If they were, CompteValide
            // would meet a pair of different letters and return -1.
            Synchro s(static_cast<int32_t>(a.size()), static_cast<int32_t>(b.size()), egal, hache);
            ASSERT_EQ(CompteValide(a, b, s.Synchronise()), LongueurLCS(a, b));
        }
    }
}

TEST(SynchroLCS, HashedListsDiscardElementsWithoutPartner)
{
    std::vector<UniChaine> const premiere{UniChaine(std::u16string_view(u"le")), UniChaine(std::u16string_view(u"chat")), UniChaine(std::u16string_view(u"noir")), UniChaine(std::u16string_view(u"dort")), UniChaine(std::u16string_view(u"ici"))};
    std::vector<UniChaine> const seconde{UniChaine(std::u16string_view(u"le")), UniChaine(std::u16string_view(u"gros")), UniChaine(std::u16string_view(u"chat")), UniChaine(std::u16string_view(u"dort")), UniChaine(std::u16string_view(u"là")), UniChaine(std::u16string_view(u"ici"))};
    Synchro s = Synchro::SynchroDeChaines(premiere, seconde);
    // Lists of strings come with a hash, so elements are grouped into classes; sequences of plain
    // characters are not, as the preparation test below checks.
    EXPECT_TRUE(s.mesClassesUtilisees);
    // Middle parts after "le" … "ici": {chat, noir, dort} and {gros, chat, dort, là}.
    EXPECT_EQ(s.maPremiere.nbGardes, 2);
    EXPECT_EQ(s.maSeconde.nbGardes, 2);
    // The kept positions count from the start of the whole sequence, not of the middle part:
    // "chat" is at 2 and "dort" at 3 in the second list.
    EXPECT_EQ(s.maSeconde.positions, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(s.Synchronise(), (std::vector<int>{0, -1, 1, 3, -1, 4}));
    // Four pairs out of 5 and 6 elements leave 5 + 6 - 8 = 3, which is also the number of
    // discarded words.
    EXPECT_EQ(s.DonneDistance(), 3);
    EXPECT_EQ(s.DonneDistance(2), 3) << "the discarded elements alone reach the limit";

    // The same words in the library's own list and string types must take another overload to the
    // same alignment.
    nbk::ListeT<nbk::ChaineN> l1, l2;
    for (auto const &m : premiere)
        l1.Ajoute(nbk::ChaineN(std::u16string_view(m.Texte())));
    for (auto const &m : seconde)
        l2.Ajoute(nbk::ChaineN(std::u16string_view(m.Texte())));
    EXPECT_EQ(Synchro::SynchroDeChaines(l1, l2).Synchronise(), (std::vector<int>{0, -1, 1, 3, -1, 4}));
}

TEST(SynchroLCS, FactoriesKeepTheirOwnCopies)
{
    Synchro s;
    {
        UniChaine a(std::u16string_view(u"le chat dort"));
        UniChaine b(std::u16string_view(u"le chien dort"));
        // The strings are destroyed at the end of this block, before any search. The searches
        // further down would read freed memory if the object only referred to them.
        s = Synchro::SynchroDeCaracteres(a, b);
    }
    // Copied before the first search, so the copy has to compute its own result from its own data.
    Synchro copie = s;
    std::vector<int> const v = s.Synchronise();
    EXPECT_EQ(CompteValide(std::u16string(u"le chat dort"), std::u16string(u"le chien dort"), v),
              LongueurLCS(std::u16string(u"le chat dort"), std::u16string(u"le chien dort")));
    EXPECT_EQ(copie.Synchronise(), v);

    Synchro l;
    {
        nbk::ListeT<UniChaine> a, b;
        for (auto m : {u"un", u"deux", u"trois"})
            a.Ajoute(UniChaine(std::u16string_view(m)));
        for (auto m : {u"un", u"trois"})
            b.Ajoute(UniChaine(std::u16string_view(m)));
        l = Synchro::SynchroDeChaines(a, b);
    }
    Synchro deplace = std::move(l);
    // The move also happens before any search, so the words must have travelled with the object.
    // "trois", second in the shorter list, finds its partner at index 2.
    EXPECT_EQ(deplace.Synchronise(), (std::vector<int>{0, 2}));

    Synchro octets;
    {
        std::string a = "abcdef", b = "abXdef";
        // The raw arrays belong to strings that end with this block, so their contents have to be
        // copied as well. Only the third character, 'c' against 'X', has no partner.
        octets = Synchro::SynchroDeCaracteres(a.data(), 6, b.data(), 6);
    }
    EXPECT_EQ(octets.Synchronise(), (std::vector<int>{0, 1, -1, 3, 4, 5}));
}

TEST(SynchroLCS, LengthLimitedFactoriesTakeTheFirstCharacters)
{
    // The two lengths limit how much of "abcd" and "abxcd" takes part, and the result has one
    // entry per character retained from the second. With 3 and 3, "abc" meets "abx" and gives {0,
    // 1, -1}. A negative length counts as 0.
    struct Cas {
        int32_t l1, l2;
        std::vector<int> attendu;
    };
    Cas const cas[] = {
        {3, 3, {0, 1, -1}},
        {0, 2, {-1, -1}},
        {2, 0, {}},
        {99, 5, {0, 1, -1, 2, 3}}, // past the end: cut to the string
        {-4, 1, {-1}},
    };
    UniChaine const a(std::u16string_view(u"abcd"));
    UniChaine const b(std::u16string_view(u"abxcd"));
    nbk::ChaineN const na(std::u16string_view(u"abcd"));
    nbk::ChaineN const nb(std::u16string_view(u"abxcd"));
    for (auto const &c : cas) {
        SCOPED_TRACE(c.l1);
        EXPECT_EQ(Synchro::SynchroDeCaracteres(a, c.l1, b, c.l2).Synchronise(), c.attendu);
        // The other string type must apply the same limits, including the cut at the end of the
        // string.
        EXPECT_EQ(Synchro::SynchroDeCaracteres(na, c.l1, nb, c.l2).Synchronise(), c.attendu);
    }
    EXPECT_EQ(Synchro::SynchroDeCaracteres(na, nb).Synchronise(), (std::vector<int>{0, 1, -1, 2, 3}));
    EXPECT_EQ(Synchro::SynchroDeCaracteres(nullptr, 5, "ab", 2).Synchronise(), (std::vector<int>{-1, -1}))
        << "a missing array holds nothing";
}

TEST(SynchroLCS, DistanceWithALimit)
{
    // 10 characters against 10 others: distance 20.
    Synchro s = Synchro::SynchroDeCaracteres(UniChaine(std::u16string_view(u"abcdefghij")), UniChaine(std::u16string_view(u"klmnopqrst")));
    EXPECT_EQ(s.DonneDistance(), 20);
    // Below the true distance, a limit allows the measure to stop early. The value is then only
    // known to lie between the limit and the distance, so the test checks these bounds and not an
    // exact number.
    for (int limite : {1, 2, 5, 19}) {
        SCOPED_TRACE(limite);
        int const d = s.DonneDistance(limite);
        EXPECT_GE(d, limite);
        EXPECT_LE(d, 20);
    }
    EXPECT_EQ(s.DonneDistance(20), 20);
    EXPECT_EQ(s.DonneDistance(21), 20) << "a limit above the distance changes nothing";
    EXPECT_TRUE(s.mesHeuristiquesPermises) << "the cut-off comes back after a measure";

    // Two replaced characters give a distance of 4. A limit of 3 promises only 3 or more, while 5
    // is above the distance and so leaves it exact.
    Synchro t = Synchro::SynchroDeCaracteres(UniChaine(std::u16string_view(u"abcdefghij")), UniChaine(std::u16string_view(u"abXdefYhij")));
    EXPECT_GE(t.DonneDistance(3), 3);
    EXPECT_EQ(t.DonneDistance(5), 4);
}

TEST(SynchroLCS, NormalisedDistancesAndDivergence)
{
    // The norm divides the distance by the sum of the lengths. The divergence first takes off the
    // difference in length, then divides by the shorter length: for 8 and 6 characters at distance
    // 2, the norm is 2 / 14 and the divergence (2 - 2) / 6 = 0.
    struct Cas {
        std::u16string a, b;
        int distance;
        double divergence, norm;
    };
    Cas const cas[] = {
        {u"abcdefghij", u"abcdefghiX", 2, 0.2, 0.1},
        {u"abcdefgh", u"abcdef", 2, 0.0, 2.0 / 14},
        {u"abc", u"abc", 0, 0.0, 0.0},
        // The shorter is not more than half the longer.
        {u"abc", u"abcdef", INT32_MAX, DBL_MAX, DBL_MAX},
        {u"", u"abc", INT32_MAX, DBL_MAX, DBL_MAX},
        {u"", u"", INT32_MAX, DBL_MAX, DBL_MAX},
    };
    for (auto const &c : cas) {
        Synchro s = Synchro::SynchroDeCaracteres(UniChaine(c.a), UniChaine(c.b));
        // The values start at -1, which no case expects, so the call has to write all three, even
        // for pairs it declines to measure.
        int d = -1;
        double div = -1, norm = -1;
        s.DonneDistanceEtDivergence(d, div, norm);
        EXPECT_EQ(d, c.distance);
        EXPECT_DOUBLE_EQ(div, c.divergence);
        EXPECT_DOUBLE_EQ(norm, c.norm);
    }
    // Two empty texts count as entirely different here, with 1.0, whereas
    // DonneDistanceEtDivergence above reports the largest double for them. In the last case one
    // replaced character out of four gives 2 / (4 + 4) = 0.25.
    EXPECT_DOUBLE_EQ(Synchro::SynchroDeCaracteres(UniChaine(), UniChaine()).DonneDistanceNorm(), 1.0);
    EXPECT_DOUBLE_EQ(Synchro::SynchroDeCaracteres(UniChaine(std::u16string_view(u"")), UniChaine(std::u16string_view(u"ab"))).DonneDistanceNorm(), 1.0);
    EXPECT_DOUBLE_EQ(Synchro::SynchroDeCaracteres(UniChaine(std::u16string_view(u"abcd")), UniChaine(std::u16string_view(u"abXd"))).DonneDistanceNorm(), 0.25);
}

TEST(SynchroLCS, SimilarSentences)
{
    // The flag lifts the rule that the shorter text must exceed half the longer one, but only when
    // the first text is the longer. An empty text on either side is never similar, forced or not.
    struct Cas {
        std::u16string a, b;
        bool forcer;
        bool attendu;
    };
    // The accepted and refused cases place the threshold between a divergence of 0.2 and one of
    // 0.4. In the forced case without common letters the distance is 14, so the divergence is (14
    // - 6) / 4 = 2. In the last case the only difference is the missing letter, and (1 - 1) / 7 =
    // 0.
    Cas const cas[] = {
        {u"abcdefghij", u"abcdefghiX", false, true},  // limit 3, distance 2: 0.2
        {u"abcdefghij", u"abcdefXYij", false, false}, // distance 4: 0.4
        {u"abcdefghij", u"abcdefghij", false, true},
        {u"abcd", u"abcdefghij", false, false},  // 0.4 is not above one half
        {u"abcd", u"abcdefghij", true, false},   // forcing needs the first to be the longer
        {u"abcdefghij", u"abcd", true, true},    // forced: (6 - 6) / 4 = 0
        {u"abcdefghij", u"wxyz", true, false},   // forced, but nothing in common
        {u"", u"abc", true, false},
        {u"abc", u"", true, false},
        {u"abcdefgh", u"abcdefg", false, true},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(std::string(c.a.begin(), c.a.end()) + " / " + std::string(c.b.begin(), c.b.end()));
        EXPECT_EQ(Synchro::SynchroDeCaracteres(UniChaine(c.a), UniChaine(c.b)).PhrasesSimilaires(c.forcer), c.attendu);
    }
}

TEST(SynchroLCS, PreparationTrimsPrefixAndSuffix)
{
    // No search is started before these checks, so the trimming belongs to construction. With "ab"
    // as prefix and "a" as suffix, the middle of "aba" is empty, from 2 to 2, and that of "abba"
    // is the single 'b', from 2 to 3.
    Synchro s = Synchro::SynchroDeCaracteres(UniChaine(std::u16string_view(u"aba")), UniChaine(std::u16string_view(u"abba")));
    EXPECT_EQ(s.maPremiere.prefixe, 2);
    EXPECT_EQ(s.maPremiere.finMilieu, 2);
    EXPECT_EQ(s.maSeconde.finMilieu, 3);
    EXPECT_EQ(s.maSeconde.longueurMilieu, 1);
    EXPECT_FALSE(s.mesClassesUtilisees);

    // Built directly with only a comparison that never finds a match. The first sequence is empty,
    // so both elements of the second stay without a partner.
    Synchro n(-3, 2, [](Synchro::sequence, int32_t, Synchro::sequence, int32_t) { return false; });
    EXPECT_EQ(n.maPremiere.longueur, 0) << "a negative length counts as none";
    EXPECT_EQ(n.Synchronise(), (std::vector<int>{-1, -1}));
}

TEST(SynchroLCS, LongInputsStayValidUnderTheCutOff)
{
    // Far apart random texts, as lists of one-letter words: past its cost limit
    // the search splits where its paths went furthest. The result is still a
    // common subsequence, a little shorter than the longest one.
    std::mt19937 gen(7);
    std::u16string const a = Aleatoire(gen, 14000, 4);
    std::u16string const b = Aleatoire(gen, 14000, 4);
    std::vector<UniChaine> la, lb;
    for (std::size_t i = 0; i < a.size(); ++i) {
        la.emplace_back(a[i]);
        lb.emplace_back(b[i]);
    }
    Synchro s = Synchro::SynchroDeChaines(la, lb);
    // An invalid alignment would give -1 and fail the lower bound below, so that bound checks
    // validity as well as length.
    int const coupee = CompteValide(la, lb, s.Synchronise());
    EXPECT_EQ(s.monCoutMaximal, 4096);
    // The true distance is near 28000 - 2 * 9100 = 9800 if about 65 % is shared, so a limit of
    // 9000 lies below it and the measure must return at least that.
    EXPECT_GE(s.DonneDistance(9000), 9000) << "the search has to go past its cost limit";
    // Two random texts over four letters share about 65 % of their length.
    EXPECT_GT(coupee, 14000 * 6 / 10);

    // A long common run with one change in the middle: the trimming alone.
    std::u16string const longue(100000, u'a');
    std::u16string autre = longue;
    // The prefix covers 50000 characters and the suffix 49999, so the middle is one character on
    // each side. These differ, which leaves 99999 pairs and no partner at index 50000.
    autre[50000] = u'b';
    std::vector<int> const w = Aligne(longue, autre);
    EXPECT_EQ(CompteValide(longue, autre, w), 99999);
    EXPECT_EQ(w[50000], -1);
}

TEST(SynchroLCS, NothingInCommon)
{
    // Hashed lists: every element is discarded before any search.
    std::vector<UniChaine> a, b;
    for (int i = 0; i < 30000; ++i) {
        // Each list repeats 50 distinct words, and the first letter keeps the words of one list
        // apart from those of the other. Repeats within a list must not count as partners.
        a.push_back(UniChaine(u"a" + std::u16string(1, static_cast<char16_t>(u'A' + i % 50))));
        b.push_back(UniChaine(u"b" + std::u16string(1, static_cast<char16_t>(u'A' + i % 50))));
    }
    Synchro h = Synchro::SynchroDeChaines(a, b);
    EXPECT_EQ(h.maPremiere.nbGardes, 0);
    std::vector<int> const v = h.Synchronise();
    EXPECT_TRUE(std::all_of(v.begin(), v.end(), [](int i) { return i == -1; }));
    EXPECT_EQ(h.DonneDistance(), 60000);
    // The limit does not shorten the answer: the discarded elements already account for the whole
    // distance, 30000 + 30000, without a search.
    EXPECT_EQ(h.DonneDistance(10), 60000);
    EXPECT_FALSE(h.PhrasesSimilaires());

    // Characters have no hash: the search runs its full course, quadratic in the
    // length, in linear memory.
    std::u16string const x(3000, u'x');
    std::u16string const y(2000, u'y');
    Synchro c = Synchro::SynchroDeCaracteres(UniChaine(x), UniChaine(y));
    std::vector<int> const w = c.Synchronise();
    EXPECT_TRUE(std::all_of(w.begin(), w.end(), [](int i) { return i == -1; }));
    // Nothing matches, so the distance reaches its maximum, 3000 + 2000. With a limit of 100 the
    // result is only required to be 100 or more.
    EXPECT_EQ(c.DonneDistance(), 5000);
    EXPECT_GE(c.DonneDistance(100), 100);
    // The working array is checked after the full search and may hold at most the two lengths plus
    // 3. Storage for each step of the search would far exceed this.
    EXPECT_LE(c.mesDiagonales.size(), 5003u);
}
