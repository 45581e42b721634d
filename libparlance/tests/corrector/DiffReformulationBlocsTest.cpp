// Rephrasings grouped by block: common blocks across the chosen rephrasings,
// the reference's blocks, repeated texts as empty entries, and the shortening
// statistics with their label in French and English.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/corrector/DiffReformulation.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace {

using DiffReformulation::Bloc;
using DiffReformulation::DifferenceRelative;
using DiffReformulation::Intervalle;
using DiffReformulation::NbMotsEtCars;
using DiffReformulation::ReformulationEtDiff;
using DiffReformulation::ReformulationsParBloc;

constexpr auto kReecriture = static_cast<eTypeReformulation>(0);
// Shortening treats the whole source as one block, and filled entries carry counts, a signed
// difference in characters and a label. Plain rewriting leaves those fields at their defaults.
constexpr auto kRaccourcissement = static_cast<eTypeReformulation>(2);

// What a test expects of one entry: its text and differences, or nothing.
struct Entree {
    std::u16string texte;
    // Offsets count from the start of the block, not of the text: in the block [10, 19) of
    // kSource, "reste" at [13, 18) is written 3, 8.
    std::vector<DifferenceRelative> differences;
};

DifferenceRelative R(int32_t o0, int32_t o1, int32_t r0, int32_t r1)
{
    return DifferenceRelative{{o0, o1}, {r0, r1}};
}

// Flattens the blocks into one line so that a failed comparison is readable. A missing entry
// prints as a dash, which keeps its place visible: [0,9) - "Il neige."{3,8->3,8}; has an empty
// first entry and a filled second one. Statistics, counts and the character difference are left
// out, so tests must check those fields themselves.
std::string Decris(std::vector<ReformulationsParBloc> const &blocs)
{
    std::string texte;
    for (ReformulationsParBloc const &b : blocs) {
        texte += "[" + std::to_string(b.intervalle.debut) + "," + std::to_string(b.intervalle.fin) + ")";
        for (std::optional<ReformulationEtDiff> const &e : b.reformulations) {
            if (!e) {
                texte += " -";
                continue;
            }
            std::ostringstream flux;
            flux << e->reformulation;
            texte += " \"" + flux.str() + "\"";
            for (DifferenceRelative const &d : e->differences)
                texte += "{" + std::to_string(d.orig.debut) + "," + std::to_string(d.orig.fin) + "->" +
                         std::to_string(d.reformulation.debut) + "," + std::to_string(d.reformulation.fin) + "}";
        }
        texte += "; ";
    }
    return texte;
}

// Turns the expected table into real blocks and hands them to the overload above, so both sides of
// a comparison share one format. The fields that format omits are empty or zero here.
std::string Decris(std::vector<std::pair<Intervalle, std::vector<std::optional<Entree>>>> const &attendu)
{
    std::vector<ReformulationsParBloc> blocs;
    for (auto const &[intervalle, entrees] : attendu) {
        ReformulationsParBloc b;
        b.intervalle = intervalle;
        // An absent entry still takes a slot: the index in this list tells which chosen rephrasing
        // the entry belongs to, so skipping it would shift the later ones.
        for (std::optional<Entree> const &e : entrees)
            if (e)
                b.reformulations.push_back(ReformulationEtDiff{nbk::ChaineN(e->texte), e->differences, {}, {}, 0});
            else
                b.reformulations.emplace_back();
        blocs.push_back(std::move(b));
    }
    return Decris(blocs);
}

class DiffReformulationBlocs : public testing::Test {
protected:
    void SetUp() override { InitLocaleLibparlance(*contexte.localisationPartagee); }

    // Converts the plain strings and groups them in the order given. That order matters: entry k
    // of a block stands for choisis[k], and the reference is picked by position.
    std::vector<ReformulationsParBloc> Regroupe(std::u16string const &orig, std::vector<std::u16string> const &choisis,
                                                eTypeReformulation type = kReecriture)
    {
        std::vector<nbk::ChaineN> textes;
        for (std::u16string const &t : choisis)
            textes.emplace_back(t);
        return DiffReformulation::RegroupeParBloc(contexte, nbk::ChaineN(orig), type, textes);
    }

    testing::NiceMock<fixture::ContextePersoFake> contexte;
};

// Nineteen characters in two sentences, [0, 9) and [10, 19); the space at 9 lies in neither block.
// Changing this text shifts the offsets in the tables below.
std::u16string const kSource = u"Il pleut. Je reste.";

struct Cas {
    char const *nom;
    std::vector<std::u16string> choisis;
    // One pair per block, each with as many slots as choisis has texts; nullopt marks a text
    // already offered by another entry of that block.
    std::vector<std::pair<Intervalle, std::vector<std::optional<Entree>>>> attendu;
};

TEST_F(DiffReformulationBlocs, ChosenRephrasingsAsTables)
{
    // A single choice is its own reference; with more, the second is, and its entries take
    // precedence. When two choices both hold "Il neige.", the first therefore shows nullopt
    // although it comes earlier in the list. After the reference, list order decides, so a third
    // choice repeating "Je reste." yields to the first. An entry equal to the source keeps its
    // text with no differences; it is not a repeat. No choice gives no blocks, even though the
    // source has two sentences.
    std::vector<Cas> const cas = {
        {"NothingChosen", {}, {}},
        {"OneChosenIsTheReference",
         {u"Il neige. Je reste."},
         {{{0, 9}, {Entree{u"Il neige.", {R(3, 8, 3, 8)}}}}, {{10, 19}, {Entree{u"Je reste.", {}}}}}},
        {"TheSecondGivesTheBlocksAndRepeatsAreEmpty",
         {u"Il neige. Je reste.", u"Il neige. Je pars."},
         {{{0, 9}, {std::nullopt, Entree{u"Il neige.", {R(3, 8, 3, 8)}}}},
          {{10, 19}, {Entree{u"Je reste.", {}}, Entree{u"Je pars.", {R(3, 8, 3, 7)}}}}}},
        {"AThirdRepeatingTheFirstIsEmpty",
         {u"Il neige. Je reste.", u"Il neige. Je pars.", u"Il gèle. Je reste."},
         {{{0, 9}, {std::nullopt, Entree{u"Il neige.", {R(3, 8, 3, 8)}}, Entree{u"Il gèle.", {R(3, 8, 3, 7)}}}},
          {{10, 19}, {Entree{u"Je reste.", {}}, Entree{u"Je pars.", {R(3, 8, 3, 7)}}, std::nullopt}}}},
        // One rephrasing merges the two sentences: the other's blocks are joined
        // over them, so that both fill the same block.
        {"MergedSentencesJoinTheOthersBlocks",
         {u"Il pleut et je reste.", u"Il neige. Je reste."},
         {{{0, 19},
           {Entree{u"Il pleut et je reste.", {R(8, 12, 8, 14)}}, Entree{u"Il neige. Je reste.", {R(3, 8, 3, 8)}}}}}},
        // A sentence added at the end joins the last block; an unchanged block
        // is offered as it is when the reference changed it.
        {"AddedSentenceJoinsTheLastBlock",
         {u"Il pleut. Je reste. Tu pars.", u"Il neige. Je reste."},
         {{{0, 9}, {Entree{u"Il pleut.", {}}, Entree{u"Il neige.", {R(3, 8, 3, 8)}}}},
          {{10, 19}, {Entree{u"Je reste. Tu pars.", {R(8, 9, 8, 18)}}, Entree{u"Je reste.", {}}}}}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<ReformulationsParBloc> const resultat = Regroupe(kSource, c.choisis);
        EXPECT_EQ(Decris(resultat), Decris(c.attendu));
        // Checks what the description omits: repeats still count as slots, and plain rewriting
        // leaves the label empty and the counts at their defaults, even where lengths differ as
        // for "Je pars.".
        for (ReformulationsParBloc const &b : resultat) {
            EXPECT_EQ(b.reformulations.size(), c.choisis.size());
            for (auto const &e : b.reformulations)
                if (e) {
                    EXPECT_TRUE(e->statistiques.EstVide());
                    EXPECT_EQ(e->nbMotsEtCars, NbMotsEtCars{});
                    EXPECT_EQ(e->ecartCars, 0);
                }
        }
    }
}

TEST(DiffReformulationHarmonise, OverlapsJoinAndTouchingBlocksStayApart)
{
    // Builds a block with a single one-character difference at the same offset in both texts. The
    // offset serves as a mark: after a join it shows which blocks' differences were kept and in
    // what order.
    auto const bloc = [](int32_t o0, int32_t o1, int32_t r0, int32_t r1, int32_t diff) {
        return Bloc{{o0, o1}, {r0, r1}, {{{diff, diff + 1}, {diff, diff + 1}}}};
    };
    std::vector<std::vector<Bloc>> listes = {
        {bloc(0, 5, 0, 5, 1), bloc(6, 9, 6, 9, 7), bloc(10, 14, 10, 14, 11), bloc(14, 20, 14, 21, 15)},
        {bloc(0, 9, 0, 8, 2), bloc(10, 14, 9, 13, 12), bloc(14, 20, 13, 19, 16)},
    };
    // Works in place on all lists together, since a block in one list decides what must be joined
    // in another.
    DiffReformulation::HarmoniseBlocs(listes);
    // [0, 5) and [6, 9) of the first list overlap [0, 9) of the second: joined,
    // differences in order, ends taken from the absorbed block. [10, 14) and
    // [14, 20) only touch: kept apart.
    std::vector<Bloc> const premiere = {
        Bloc{{0, 9}, {0, 9}, {{{1, 2}, {1, 2}}, {{7, 8}, {7, 8}}}},
        bloc(10, 14, 10, 14, 11),
        bloc(14, 20, 14, 21, 15),
    };
    EXPECT_EQ(listes[0], premiere);
    EXPECT_EQ(listes[1].size(), 3u);
    EXPECT_EQ(listes[1][0], bloc(0, 9, 0, 8, 2));

    // An empty list beside a block whose source interval is empty, as an empty source would give.
    // The block must survive although [0, 0) has no length.
    std::vector<std::vector<Bloc>> vides = {{}, {Bloc{{0, 0}, {0, 3}, {}}}};
    DiffReformulation::HarmoniseBlocs(vides);
    EXPECT_EQ(vides[1].size(), 1u);
}

struct CasLibelle {
    char const *nom;
    NbMotsEtCars source;
    NbMotsEtCars nouveau;
    std::u16string francais;
    std::u16string anglais;
};

TEST_F(DiffReformulationBlocs, LabelInFrenchAndEnglish)
{
    // Counts are words, then characters: {10, 50} to {7, 38} gives minus 3 and minus 12. A count
    // that stays equal takes the minus sign U+2212 too, and a rise takes a plus. Zero is singular
    // in French ("mot") and plural in English ("words"). Labels start with a plain space but hold
    // no-break spaces inside, which look alike in a failure message.
    std::vector<CasLibelle> const cas = {
        {"Shorter", {10, 50}, {7, 38}, u" [\u22123\u00A0mots,\u00A0\u221212\u00A0caractères]",
         u" [\u22123\u00A0words,\u00A0\u221212\u00A0characters]"},
        {"SameWordCount", {5, 20}, {5, 18}, u" [\u22120\u00A0mot,\u00A0\u22122\u00A0caractères]",
         u" [\u22120\u00A0words,\u00A0\u22122\u00A0characters]"},
        {"LongerByOne", {5, 20}, {6, 21}, u" [+1\u00A0mot,\u00A0+1\u00A0caractère]",
         u" [+1\u00A0word,\u00A0+1\u00A0character]"},
    };
    for (CasLibelle const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The label follows the locale the context has at the moment of the call, so it must be
        // set before each group of checks.
        contexte.locale = DLocale(DLocale::kFrancaisCanada);
        EXPECT_EQ(DiffReformulation::DonneStatistiquesReformulation(contexte, c.source, c.nouveau),
                  nbk::ChaineN(c.francais));
        contexte.locale = DLocale(DLocale::kAnglaisEtatsUnis);
        EXPECT_EQ(DiffReformulation::DonneStatistiquesReformulation(contexte, c.source, c.nouveau),
                  nbk::ChaineN(c.anglais));
        contexte.locale = DLocale(DLocale::kAnglaisCanada);
        EXPECT_EQ(DiffReformulation::DonneStatistiquesReformulation(contexte, c.source, c.nouveau),
                  nbk::ChaineN(c.anglais));
    }
}

// Shortening compares the whole texts: one block, and each filled entry carries
// the counts of the source block rewritten with its differences, and the label.
TEST_F(DiffReformulationBlocs, ShorteningStatistics)
{
    std::u16string const source = u"Il pleut beaucoup ce matin. Je reste chez moi.";
    std::vector<std::u16string> const choisis = {u"Il pleut. Je reste.", u"Il pleut ce matin. Je reste.",
                                                 u"Il pleut. Je reste."};
    for (DLocale::eLocalesDisponibles locale : {DLocale::kFrancaisCanada, DLocale::kAnglaisEtatsUnis}) {
        contexte.locale = DLocale(locale);
        std::vector<ReformulationsParBloc> const resultat = Regroupe(source, choisis, kRaccourcissement);
        // ASSERT stops the test here, because the lines below index the block and dereference its
        // entries.
        ASSERT_EQ(resultat.size(), 1u);
        EXPECT_EQ(resultat[0].intervalle, (Intervalle{0, 46}));
        ASSERT_EQ(resultat[0].reformulations.size(), 3u);
        ASSERT_TRUE(resultat[0].reformulations[0]);
        ASSERT_TRUE(resultat[0].reformulations[1]);
        // The third repeats the first.
        EXPECT_FALSE(resultat[0].reformulations[2]);

        ReformulationEtDiff const &court = *resultat[0].reformulations[0];
        EXPECT_EQ(court.reformulation, nbk::ChaineN(choisis[0]));
        // Four words against nine in the source and 19 characters against 46: hence minus 5 and
        // minus 27 in the label.
        EXPECT_EQ(court.nbMotsEtCars, (NbMotsEtCars{4, 19}));
        EXPECT_EQ(court.ecartCars, 19 - 46);
        ReformulationEtDiff const &moyen = *resultat[0].reformulations[1];
        EXPECT_EQ(moyen.nbMotsEtCars, (NbMotsEtCars{6, 28}));
        EXPECT_EQ(moyen.ecartCars, 28 - 46);
        if (locale == DLocale::kFrancaisCanada) {
            EXPECT_EQ(court.statistiques, nbk::ChaineN(u" [\u22125\u00A0mots,\u00A0\u221227\u00A0caractères]"));
            EXPECT_EQ(moyen.statistiques, nbk::ChaineN(u" [\u22123\u00A0mots,\u00A0\u221218\u00A0caractères]"));
        } else {
            EXPECT_EQ(court.statistiques, nbk::ChaineN(u" [\u22125\u00A0words,\u00A0\u221227\u00A0characters]"));
            EXPECT_EQ(moyen.statistiques, nbk::ChaineN(u" [\u22123\u00A0words,\u00A0\u221218\u00A0characters]"));
        }
    }
}

// Several sentences with shortening still give one block.
TEST_F(DiffReformulationBlocs, ShorteningOfSeveralSentencesIsOneBlock)
{
    std::vector<ReformulationsParBloc> const resultat =
        Regroupe(kSource, {u"Il neige. Je reste.", u"Il pleut, je reste."}, kRaccourcissement);
    ASSERT_EQ(resultat.size(), 1u);
    EXPECT_EQ(resultat[0].intervalle, (Intervalle{0, 19}));
    for (auto const &e : resultat[0].reformulations) {
        ASSERT_TRUE(e);
        EXPECT_FALSE(e->statistiques.EstVide());
        // Both rephrasings have 19 characters like the source, so the difference is zero while the
        // label is still present.
        EXPECT_EQ(e->ecartCars, 0);
    }
}

} // namespace
