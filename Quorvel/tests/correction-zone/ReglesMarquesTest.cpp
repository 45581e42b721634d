/*
 * Checks how marks, separators and highlights follow edits of the text. BorneEdition first fits a
 * raw position and delta to the text length, and the Edition it returns feeds the shifting
 * functions and SuiteEditions. Single edits, replacements, highlight cuts and runs of attributes
 * are checked against tables of literal results. SuiteEditions, which takes a whole series of
 * edits, is compared with UneAUne, which applies the same edits in turn. The last test covers the
 * bounds a mark keeps when it has no view.
 */
#include <climits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Quorvel/correction-zone/ReglesMarques.h"
#include "Quorvel/correction-zone/MarqueSurTexteCorrige.h"

namespace rm = regles_marques;

namespace {

// A positive delta inserts at position, a negative one removes from it, and ranges exclude their
// end. Delta -5 at 10 removes [10, 15), so the start of {12, 20} falls back to 10 and its end
// moves to 15.
struct CasDecalage {
    char const *nom;
    int position;
    int delta;
    rm::Intervalle avant;
    rm::Intervalle apres;
};

// On a text of 100 characters.
CasDecalage const kDecalages[] = {
    {"insertion au debut pousse toute la marque", 10, 3, {10, 15}, {13, 18}},
    {"insertion a la fin ne l elargit pas", 10, 3, {5, 10}, {5, 10}},
    {"insertion dedans l elargit", 10, 3, {5, 12}, {5, 15}},
    {"insertion apres ne change rien", 30, 3, {5, 12}, {5, 12}},
    {"retrait avant la marque la deplace", 0, -5, {10, 15}, {5, 10}},
    // The Part's rule moves [12, 20) to [7, 15), over text never marked.
    {"retrait debut dans le retrait borne au debut", 10, -5, {12, 20}, {10, 15}},
    {"retrait fin dans le retrait borne au debut", 10, -5, {5, 12}, {5, 10}},
    {"retrait de toute la marque la vide", 10, -5, {11, 14}, {10, 10}},
    {"retrait qui contient la marque a un bord", 10, -5, {10, 15}, {10, 10}},
    {"retrait dans la marque la raccourcit", 12, -3, {10, 20}, {10, 17}},
    {"retrait apres ne change rien", 50, -5, {10, 20}, {10, 20}},
};

class Decalage : public ::testing::TestWithParam<CasDecalage> {};

} // namespace

TEST_P(Decalage, SuitLaRegle)
{
    CasDecalage const &c = GetParam();
    rm::Edition const e = rm::BorneEdition(100, c.position, c.delta);
    // The two ends treat an insertion at their own position differently: a start moves and an end
    // stays. Three characters at 10 turn {10, 15} into {13, 18} but leave {5, 10} alone, so text
    // typed against a mark never joins it.
    EXPECT_EQ(rm::DecaleIntervalle(c.avant, e), c.apres) << c.nom;
}

INSTANTIATE_TEST_SUITE_P(ReglesMarques, Decalage, ::testing::ValuesIn(kDecalages));

// A separator exactly at the edit stays, unlike the start of a mark: after 3 characters at 10, 10
// stays and 11 becomes 14. Inside the removed [10, 15), 12 falls back to 10.
TEST(ReglesMarques, SeparateurALaPositionResteEtLeSuivantSuit)
{
    rm::Edition const e = rm::BorneEdition(100, 10, 3);
    EXPECT_EQ(rm::DecalePosition(10, e), 10);
    EXPECT_EQ(rm::DecalePosition(11, e), 14);
    rm::Edition const retrait = rm::BorneEdition(100, 10, -5);
    EXPECT_EQ(rm::DecalePosition(12, retrait), 10);
    EXPECT_EQ(rm::DecalePosition(20, retrait), 15);
}

// The position is clamped to the text first, then the delta to what that position allows: at 90 of
// 100 only 10 characters are left to remove, so -50 becomes -10. An insertion is capped so that
// the new length still fits an int, and a negative length counts as 0.
TEST(ReglesMarques, EditionBorneeAuTexte)
{
    struct {
        int longueur, position, delta;
        rm::Edition attendue;
    } const cas[] = {
        {100, -5, 3, {0, 3}},
        {100, INT_MAX, 3, {100, 3}},
        {100, 90, -50, {90, -10}},
        {100, 50, INT_MIN, {50, -50}},
        {100, 0, INT_MAX, {0, INT_MAX - 100}},
        {0, 0, -1, {0, 0}},
        {-7, 3, 2, {0, 2}},
    };
    for (auto const &c : cas) {
        rm::Edition const e = rm::BorneEdition(c.longueur, c.position, c.delta);
        EXPECT_EQ(e.position, c.attendue.position) << c.longueur << " " << c.position << " " << c.delta;
        EXPECT_EQ(e.delta, c.attendue.delta) << c.longueur << " " << c.position << " " << c.delta;
    }
}

// Replacing [10, 15) with 8 characters shifts what follows by 3. A start inside the old word goes
// to 10 and an end inside it to 18. Treated as a plain removal, the replacement would first
// collapse {10, 15} to {10, 10}.
TEST(ReglesMarques, RemplacementCouvreLeNouveauTexte)
{
    struct {
        rm::Intervalle marque;
        rm::Intervalle attendue;
    } const cas[] = {
        {{10, 15}, {10, 18}}, // the replaced word itself covers the new word
        {{0, 5}, {0, 5}},     // before
        {{20, 25}, {23, 28}}, // after
        {{12, 20}, {10, 23}}, // from inside to after
        {{5, 12}, {5, 18}},   // from before to inside
    };
    for (auto const &c : cas)
        EXPECT_EQ(rm::DecaleRemplacement(c.marque, {10, 15}, 8), c.attendue) << c.marque.debut << "-" << c.marque.fin;
}

// The existing highlight is shortened in place and a cut in the middle hands its tail back as a
// piece: {0, 10} cut by {3, 5} keeps {0, 3} and yields {5, 10}. An identical range follows the
// same-start rule and stays in the list, emptied to {10, 10}. Partly overlapped or fully covered
// highlights are left whole.
TEST(ReglesMarques, CoupeDesSurlignements)
{
    struct {
        char const *nom;
        std::vector<rm::Intervalle> avant;
        rm::Intervalle nouveau;
        std::vector<rm::Intervalle> apres;
        std::vector<rm::Intervalle> morceaux;
    } const cas[] = {
        {"dedans coupe en deux", {{0, 10}}, {3, 5}, {{0, 3}}, {{5, 10}}},
        {"meme debut garde la fin", {{0, 10}}, {0, 4}, {{4, 10}}, {}},
        {"meme fin garde le debut", {{0, 10}}, {6, 10}, {{0, 6}}, {}},
        {"identique devient vide", {{0, 10}}, {0, 10}, {{10, 10}}, {}},
        {"couvert entierement garde", {{3, 5}}, {0, 10}, {{3, 5}}, {}},
        {"chevauchement a un bout garde", {{0, 10}}, {5, 15}, {{0, 10}}, {}},
        {"disjoint garde", {{0, 10}}, {20, 30}, {{0, 10}}, {}},
    };
    for (auto const &c : cas) {
        std::vector<rm::Intervalle> existants = c.avant;
        std::vector<rm::Morceau> morceaux;
        rm::CoupeSurlignements(existants, c.nouveau, morceaux);
        EXPECT_EQ(existants, c.apres) << c.nom;
        // A wrong count must stop the test here, because the loop below indexes the expected
        // pieces by the same i.
        ASSERT_EQ(morceaux.size(), c.morceaux.size()) << c.nom;
        for (std::size_t i = 0; i < morceaux.size(); ++i)
            EXPECT_EQ(morceaux[i].intervalle, c.morceaux[i]) << c.nom;
    }
}

// The runs cover the text without gaps, with attribute 0 where no interval applies. Closed bounds
// of 2 and 5 give [2, 6), open ones [3, 5). Where intervals overlap the first listed wins, so {4,
// 8} after {0, 6} only colours [6, 8). In the last row, adding 1 to the closed upper bound would
// overflow.
TEST(ReglesMarques, TronconsSelonLesBornes)
{
    // Bounds bits: 2 the lower bound closed, 1 the upper bound closed.
    struct {
        char const *nom;
        std::vector<rm::IntervalleAttribue> intervalles;
        std::vector<rm::Troncon> attendus;
    } const cas[] = {
        {"sans intervalle", {}, {{0, 10, 0}}},
        {"semi ouvert a droite", {{2, 5, 2, 1}}, {{0, 2, 0}, {2, 5, 1}, {5, 10, 0}}},
        {"ferme", {{2, 5, 3, 1}}, {{0, 2, 0}, {2, 6, 1}, {6, 10, 0}}},
        {"ouvert", {{2, 5, 0, 1}}, {{0, 3, 0}, {3, 5, 1}, {5, 10, 0}}},
        {"semi ouvert a gauche", {{2, 5, 1, 1}}, {{0, 3, 0}, {3, 6, 1}, {6, 10, 0}}},
        {"hors du texte coupe", {{-5, 50, 2, 2}}, {{0, 10, 2}}},
        {"vide ignore", {{4, 4, 2, 2}, {7, 7, 0, 2}}, {{0, 10, 0}}},
        {"chevauchement premier garde", {{0, 6, 2, 1}, {4, 8, 2, 2}}, {{0, 6, 1}, {6, 8, 2}, {8, 10, 0}}},
        {"desordre trie", {{6, 8, 2, 4}, {1, 3, 2, 8}}, {{0, 1, 0}, {1, 3, 8}, {3, 6, 0}, {6, 8, 4}, {8, 10, 0}}},
        {"extremes", {{INT64_MIN, INT64_MAX, 3, 32}}, {{0, 10, 32}}},
    };
    for (auto const &c : cas)
        EXPECT_EQ(rm::DecoupeEnTroncons(10, c.intervalles), c.attendus) << c.nom;
    // An empty text gives no run at all, not one empty run.
    EXPECT_TRUE(rm::DecoupeEnTroncons(0, {{0, 5, 2, 1}}).empty());
}

namespace {

// A run of edits applied to the marks one edit after the other, the way the
// view did before it kept them.
struct UneAUne {
    // Order matters: each position is counted in the text left by the edits before it.
    std::vector<rm::Edition> editions;
    rm::Intervalle Marque(rm::Intervalle m) const
    {
        for (rm::Edition const &e : editions)
            if (std::optional<rm::Intervalle> const r = rm::SuitEdition(m, e))
                m = *r;
        return m;
    }
    // Stays empty until an edit gives the separator a position, which is not the same answer as p
    // itself. From then on the next edit starts from the moved position.
    std::optional<int> Separateur(int p) const
    {
        std::optional<int> r;
        for (rm::Edition const &e : editions)
            if (std::optional<int> const q = rm::SuitEditionSeparateur(r.value_or(p), e))
                r = q;
        return r;
    }
};

// Both sides start from the original marks, so one call checks the combined effect of all edits
// added so far.
void CompareSuites(rm::SuiteEditions const &suite, UneAUne const &reference, std::vector<rm::Intervalle> const &marques,
                   std::vector<int> const &separateurs, std::string const &trace)
{
    for (rm::Intervalle const &m : marques)
        EXPECT_EQ(suite.DecaleMarque(m), reference.Marque(m)) << trace << " mark " << m.debut << "," << m.fin;
    for (int p : separateurs)
        EXPECT_EQ(suite.DecaleSeparateur(p), reference.Separateur(p)) << trace << " separator " << p;
}

} // namespace

// A replace-all's turn: matches replaced from the start, each edit in the
// text the one before left. The marks lie before, at, over, inside and past
// the edits, reversed, and near the largest position.
TEST(ReglesMarques, UneSuiteDEditionsDeplaceCommeChacuneATour)
{
    struct Cas {
        char const *nom;
        int longueur;
        std::vector<std::pair<int, int>> editions; // position, delta (bounded on the way)
    };
    Cas const cas[] = {
        {"insertions", 100, {{10, 3}, {20, 3}, {20, 1}, {60, 5}}},
        {"removals", 100, {{10, -3}, {10, -2}, {30, -5}, {80, -40}}},
        {"replacements longer and shorter", 100, {{10, 2}, {15, -4}, {15, 1}, {40, -1}, {41, 6}, {95, -10}}},
        {"near the largest position", INT_MAX - 10, {{5, 4}, {INT_MAX - 20, 3}, {INT_MAX - 12, 100}}},
        {"one edit", 100, {{50, -50}}},
        // A removal past the text removes nothing, yet places the separators
        // past it again.
        {"edits of nothing", 100, {{10, 0}, {100, -5}, {100, 2}}},
    };
    std::vector<rm::Intervalle> marques;
    // Pairs where a is greater than b are kept on purpose: they are the reversed marks.
    for (int a : {0, 5, 9, 10, 11, 13, 15, 20, 21, 29, 30, 41, 47, 60, 99, 100, 150})
        for (int b : {0, 10, 12, 20, 23, 35, 45, 64, 100, 160})
            marques.push_back({a, b});
    marques.push_back({INT_MAX - 30, INT_MAX - 15});
    marques.push_back({INT_MAX - 5, INT_MAX});
    marques.push_back({INT_MAX, INT_MAX});
    std::vector<int> separateurs = {0, 9, 10, 11, 15, 20, 21, 25, 40, 60, 61, 99, 100, 140, INT_MAX - 21, INT_MAX};
    for (Cas const &c : cas) {
        rm::SuiteEditions suite;
        UneAUne reference;
        int longueur = c.longueur;
        for (auto const &[position, delta] : c.editions) {
            // Bounded against the current length, not the first one. In the removals case the text
            // is down to 90 characters when {80, -40} comes, so only 10 are removed.
            rm::Edition const e = rm::BorneEdition(longueur, position, delta);
            ASSERT_TRUE(suite.Ajoute(e)) << c.nom;
            reference.editions.push_back(e);
            // The bounded delta must be used here. Near the largest position the length reaches
            // INT_MAX - 3 before the last insertion, and adding the raw 100 would overflow where
            // the bounded 3 does not.
            longueur += e.delta;
            CompareSuites(suite, reference, marques, separateurs, c.nom);
        }
    }
}

TEST(ReglesMarques, UneSuiteDEditionsAuHasard)
{
    // The seed is fixed so that a failing try can be run again.
    std::mt19937 hasard(1515);
    for (int essai = 0; essai < 300; ++essai) {
        int longueur = std::uniform_int_distribution<int>(0, 200)(hasard);
        rm::SuiteEditions suite;
        UneAUne reference;
        int position = 0;
        int const n = std::uniform_int_distribution<int>(1, 12)(hasard);
        for (int i = 0; i < n; ++i) {
            position += std::uniform_int_distribution<int>(0, 25)(hasard);
            int const delta = std::uniform_int_distribution<int>(-15, 15)(hasard);
            rm::Edition const e = rm::BorneEdition(longueur, position, delta);
            // A refused edit ends the series before it reaches the reference, so both sides hold
            // the same edits.
            if (!suite.Ajoute(e))
                break;
            reference.editions.push_back(e);
            longueur += e.delta;
            // The raw sum may have run past the end of the text, so the next step starts from the
            // bounded position.
            position = e.position;
        }
        std::vector<rm::Intervalle> marques;
        std::vector<int> separateurs;
        for (int m = 0; m < 40; ++m) {
            int const a = std::uniform_int_distribution<int>(0, 260)(hasard);
            int const b = std::uniform_int_distribution<int>(0, 260)(hasard);
            marques.push_back({a, b});
            separateurs.push_back(a);
        }
        CompareSuites(suite, reference, marques, separateurs, "try " + std::to_string(essai));
    }
}

// Edits may only go forward: 19 is refused after 20, while 20 again is accepted.
TEST(ReglesMarques, UneSuiteRefuseUneEditionAvantLaDerniere)
{
    rm::SuiteEditions suite;
    EXPECT_TRUE(suite.EstVide());
    EXPECT_TRUE(suite.Ajoute({20, 3}));
    EXPECT_FALSE(suite.Ajoute({19, 3}));
    EXPECT_TRUE(suite.Ajoute({20, -2}));
    // The net shift is 3 - 2 = 1. Had the refused edit left a trace, the mark would have moved by
    // 4.
    EXPECT_EQ(suite.DecaleMarque({30, 35}), (rm::Intervalle{31, 36}));
    // A separator at the position of both edits is moved by neither, hence no value.
    EXPECT_EQ(suite.DecaleSeparateur(20), std::nullopt);
    suite.Vide();
    EXPECT_TRUE(suite.EstVide());
    EXPECT_EQ(suite.DecaleMarque({30, 35}), (rm::Intervalle{30, 35}));
}

TEST(MarqueSurTexteCorrige, IntervalleEtFinParDefaut)
{
    MarqueSurTexteCorrige m(nullptr, 10, nullptr);
    EXPECT_EQ(m.DonneDebut(), 10);
    EXPECT_EQ(m.DonneFin(), 11);
    // An end of 0 with a start past it counts as not given, and the mark then covers one
    // character.
    m.MetsIntervalle(10, 0);
    EXPECT_EQ(m.DonneFin(), 11);
    m.MetsIntervalle(4, 9);
    EXPECT_EQ(m.DonneFin(), 9);
    // Reversed and negative bounds give an empty range at the start.
    m.MetsIntervalle(-3, -8);
    EXPECT_EQ(m.DonneDebut(), 0);
    EXPECT_EQ(m.DonneFin(), 0);
    // The default end, start + 1, would overflow here, so the range is empty at INT_MAX.
    m.MetsIntervalle(INT_MAX, 0);
    EXPECT_EQ(m.DonneFin(), INT_MAX);
    // Without a view there is no segment and no move.
    EXPECT_FALSE(m.RecalculeSegments());
    EXPECT_EQ(m.DonneClePosition(), QPoint(0, 0));
}
