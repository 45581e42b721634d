/*
 * Runs the heaviness grouping on a small scripted text and checks the events it sends, the
 * partition it holds and its agreement with a grouping computed from nothing. A sentence is placed
 * in the text with its detections, then inserted in the grouping; it is released while the text
 * still holds it, and only then removed or placed again. The recorder turns events into strings
 * and keeps the mirror compared with the groups large enough to report. The reach predicate is
 * also tested directly, without a grouping.
 */
#include "libparlance/corrector/LourdeursParRepetition.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "libparlance/corrector/DrapeauxPhraseTexte.h"
#include "libparlance/tests/corrector/RegroupementsTexteFactice.h"

namespace {

using namespace regroupementstexte;

// Adverbs in -ly: computed over the whole text, two sentences' reach of 0, and two
// side by side are already heavy. Adverbs in -ment: computed over the whole text,
// a reach of 2. Heaviness ("Lourdeurs"): not computed over the whole text.
IdPrisme const kLy = IdPrisme(ePrismeAdverbesEnLy);
IdPrisme const kMent = IdPrisme(ePrismeAdverbesEnMent);
IdPrisme const kLourdeurs = IdPrisme(ePrismeLourdeurs);

// Since `fin` is one past the last token, {kLy, 0, 1} and {kLy, 1, 2} touch, while {kLy, 0, 1} and
// {kLy, 2, 3} leave token 1 between them.
Script Detections(std::vector<DetectionFactice> detections, int32_t nbJetons = 6)
{
    Script script;
    script.nbJetons = nbJetons;
    script.detections = std::move(detections);
    return script;
}

TEST(LourdeursParRepetition, FiltresDuCalculIncrementalSeulement)
{
    TexteFactice texte;
    LourdeursParRepetition lourdeurs(&texte);
    // The fake analysis hands over all three detections whatever prism is asked for, so dropping
    // the kLourdeurs one is the grouping's own doing.
    lourdeurs.InserePhrase(texte.Place(0, Detections({{kLourdeurs, 0, 1}, {kMent, 2, 3}, {kLy, 4, 5}})));
    ASSERT_EQ(lourdeurs.DonneOccurrences().size(), 2u);
    EXPECT_EQ(lourdeurs.DonneOccurrences()[0].data.filtre, kMent);
    EXPECT_EQ(lourdeurs.DonneOccurrences()[0].fin.DonneNoJeton(), 3);
    EXPECT_EQ(lourdeurs.DonneOccurrences()[1].data.filtre, kLy);
    // Three is the count the event cases rely on: two separated adverbs send nothing, three do.
    EXPECT_EQ(lourdeurs.DonneGroupes().front().seuil, 3u);
    // The occurrences come from the repetitions prism (168) and its descendants.
    auto const &analyse = static_cast<AnalyseScriptee const &>(*texte.It(0)->analyse);
    // A single entry means one request covered both filters.
    EXPECT_EQ(analyse.prismesDemandes, std::vector<IdPrisme>{IdPrisme(ePrismeStyleRepetitions)});
    EXPECT_EQ(IdPrisme(ePrismeStyleRepetitions).DonneMot(), 168);
    EXPECT_EQ(kLy.DonneMot(), 852);
}

struct CasLourdeurs {
    // Also becomes the generated test's name, so letters, digits and underscores only.
    char const *nom;
    std::vector<std::pair<uint32_t, std::vector<DetectionFactice>>> phrases;
    // The complete list of events; empty when the groups formed stay below what is reported.
    std::vector<std::string> attendus;
};

class EvenementsLourdeurs : public ::testing::TestWithParam<CasLourdeurs> {};

TEST_P(EvenementsLourdeurs, Evenements)
{
    TexteFactice texte;
    LourdeursParRepetition lourdeurs(&texte);
    Enregistreur<RegroupementsLourdeurs> enregistreur(lourdeurs);
    for (auto const &[rang, detections] : GetParam().phrases)
        lourdeurs.InserePhrase(texte.Place(rang, Detections(detections)));
    EXPECT_EQ(enregistreur.Prends(), GetParam().attendus);
    EXPECT_TRUE(Coherent(lourdeurs));
}

// Rank 2 is not placed in TroisAutresSurTroisPhrases, so ranks 1 and 3 are neighbours there. In
// AdverbesLyTropLoin it is placed without detections and counts as one sentence between them,
// above the reach of 0; 0.0 and 1.0 are then two adverbs that do not touch, too few to report. In
// FiltresDifferents the kLy does not count as a third kMent.
INSTANTIATE_TEST_SUITE_P(
    Lourdeurs, EvenementsLourdeurs,
    ::testing::Values(
        CasLourdeurs{"DeuxAdverbesContigus", {{0, {{kLy, 0, 1}, {kLy, 1, 2}}}}, {"C0{0.0,0.1}"}},
        CasLourdeurs{"DeuxAdverbesSepares", {{0, {{kLy, 0, 1}, {kLy, 2, 3}}}}, {}},
        CasLourdeurs{"TroisAdverbesSepares", {{0, {{kLy, 0, 1}, {kLy, 2, 3}, {kLy, 4, 5}}}}, {"C0{0.0,0.2,0.4}"}},
        CasLourdeurs{"DeuxAutresContigusNeSuffisentPas", {{0, {{kMent, 0, 1}, {kMent, 1, 2}}}}, {}},
        CasLourdeurs{"TroisAutresSurTroisPhrases", {{0, {{kMent, 0, 1}}}, {1, {{kMent, 0, 1}}}, {3, {{kMent, 0, 1}}}},
                     {"C0{0.0,1.0,3.0}"}},
        // -ly reaches no further than the next sentence.
        CasLourdeurs{"AdverbesLyTropLoin", {{0, {{kLy, 0, 1}}}, {1, {{kLy, 0, 1}}}, {2, {}}, {3, {{kLy, 0, 1}}}}, {}},
        CasLourdeurs{"FiltresDifferents", {{0, {{kMent, 0, 1}, {kLy, 2, 3}, {kMent, 4, 5}}}}, {}}),
    [](auto const &info) { return std::string(info.param.nom); });

// Leaving occurrences do not count for the two-occurrence rule: a group of three
// left with two adjacent adverbs stays reported with them, one left with two apart
// is withdrawn whole.
TEST(LourdeursParRepetition, SuppressionSelonCeQuiReste)
{
    // Adverb 1.0 brings each group to three, so both are reported before the release. Afterwards
    // 0.0 and 0.1 touch and suffice: 1.0 alone is withdrawn, then the rest is sent again under the
    // same id. 0.0 and 0.2 do not touch, so all three go in one suppression.
    struct Cas {
        std::vector<DetectionFactice> premiere;
        std::vector<std::string> attendus;
    } const cas[] = {
        {{{kLy, 0, 1}, {kLy, 1, 2}}, {"S0{1.0}", "C0{0.0,0.1}"}},
        {{{kLy, 0, 1}, {kLy, 2, 3}}, {"S0{0.0,0.2,1.0}"}},
    };
    for (Cas const &c : cas) {
        TexteFactice texte;
        LourdeursParRepetition lourdeurs(&texte);
        Enregistreur<RegroupementsLourdeurs> enregistreur(lourdeurs);
        lourdeurs.InserePhrase(texte.Place(0, Detections(c.premiere)));
        lourdeurs.InserePhrase(texte.Place(1, Detections({{kLy, 0, 1}})));
        enregistreur.Prends();
        lourdeurs.LiberePhrase(texte.It(1));
        texte.Retire(1);
        EXPECT_EQ(enregistreur.Prends(), c.attendus);
        EXPECT_EQ(enregistreur.miroir, Reportables(lourdeurs));
    }
}

// A sentence taken again with line breaks at its end is a barrier to its right
// only: its own occurrence still joins the group on its left, and the link to
// the right is cut.
TEST(LourdeursParRepetition, PhraseReprisAvecSautDeLigneCoupeLeGroupe)
{
    TexteFactice texte;
    LourdeursParRepetition lourdeurs(&texte);
    Enregistreur<RegroupementsLourdeurs> enregistreur(lourdeurs);
    for (uint32_t rang : {0u, 1u, 2u, 3u})
        lourdeurs.InserePhrase(texte.Place(rang, Detections({{kMent, 0, 1}})));
    EXPECT_EQ(Partition(lourdeurs), (std::set<std::vector<std::string>>{{"0.0", "1.0", "2.0", "3.0"}}));
    // The sentence leaves the grouping but not the text; placing rank 1 again reuses the same
    // sentence object and replaces its analysis and flags.
    lourdeurs.LiberePhrase(texte.It(1));
    lourdeurs.InserePhrase(texte.Place(1, Detections({{kMent, 0, 1}}), kDrapeauPhraseAvecRC));
    // The reach of 2 would still join 1.0 to 2.0; the line break alone parts them.
    EXPECT_EQ(Partition(lourdeurs), (std::set<std::vector<std::string>>{{"0.0", "1.0"}, {"2.0", "3.0"}}));
    EXPECT_EQ(enregistreur.miroir, Reportables(lourdeurs));
    // Each half has two occurrences, under the three required, so the group of four reported
    // earlier has been withdrawn whole.
    EXPECT_TRUE(enregistreur.miroir.empty());
}

TEST(LourdeursParRepetition, PhrasesIntermediaires)
{
    struct Phr {
        uint32_t drapeaux = 0;
        int32_t zone = 0;
    };
    struct Cas {
        char const *nom;
        std::vector<Phr> phrases; // the first and the last are compared
        // The most sentences allowed strictly between the two: with 2, four sentences pass (two
        // between) and five fail (three between). Cases on flags or zones take 5, well above their
        // count, so that the barrier alone decides.
        int seuil;
        bool filtreIntelligent;
        bool attendu;
        // Index of the sentence left out of the count, negative for none. In ExclueNeComptePas it
        // brings one sentence between down to zero.
        int exclue = -1;
    } const cas[] = {
        {"Voisines", {{}, {}}, 0, false, true},
        {"UneEntreSeuilZero", {{}, {}, {}}, 0, false, false},
        {"DeuxEntreSeuilDeux", {{}, {}, {}, {}}, 2, false, true},
        {"TroisEntreSeuilDeux", {{}, {}, {}, {}, {}}, 2, false, false},
        {"ExclueNeComptePas", {{}, {}, {}}, 0, false, true, 1},
        {"ZonesDifferentes", {{}, {0, 1}}, 5, false, false},
        {"SautDeLigneApresLaPremiere", {{kDrapeauPhraseAvecRC}, {}}, 5, false, false},
        {"SautDeLigneApresLaDerniere", {{}, {kDrapeauPhraseAvecRC}}, 5, false, true},
        {"SautDeLigneEntre", {{}, {kDrapeauPhraseAvecRC}, {}}, 5, false, false},
        {"FinDeBlocEntre", {{}, {kDrapeauPhraseFinDeBloc}, {}}, 5, false, false},
        {"TitreEntreSansFiltre", {{}, {kDrapeauPhraseTitre}, {}}, 5, false, true},
        {"TitreEntreAvecFiltre", {{}, {kDrapeauPhraseTitre}, {}}, 5, true, false},
        {"TitreAuBoutAvecFiltre", {{}, {kDrapeauPhraseTitre}}, 5, true, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        TexteFactice texte;
        texte.reglages.filtreIntelligent = c.filtreIntelligent;
        for (size_t i = 0; i < c.phrases.size(); ++i)
            texte.Place(static_cast<uint32_t>(i), Script{}, c.phrases[i].drapeaux, c.phrases[i].zone);
        auto const dernier = static_cast<uint32_t>(c.phrases.size() - 1);
        Phrase const *exclue = c.exclue >= 0 ? texte.It(static_cast<uint32_t>(c.exclue)).DonnePhrase() : nullptr;
        EXPECT_EQ(regroupements::PredicatSeuilPhrasesIntermediaires()(texte.It(0).PremierJeton(),
                                                                      texte.It(dernier).PremierJeton(), c.seuil,
                                                                      exclue),
                  c.attendu);
        // Within one sentence nothing lies between, so a threshold of 0 passes even when that
        // sentence ends with a line break.
        EXPECT_TRUE(regroupements::PredicatSeuilPhrasesIntermediaires()(texte.It(0).PremierJeton(),
                                                                         texte.It(0).PremierJeton(), 0, nullptr));
    }
}

// Random heaviness detections: after each step the grouping equals one rebuilt
// from scratch, and the client's mirror holds the reportable groups. One pass per
// language: French with two filters of the same reach, English with the adverbs
// in -ly and their reach of 0.
class AleatoireLourdeurs : public ::testing::TestWithParam<bool> {};

TEST_P(AleatoireLourdeurs, EgalAuCalculDepuisZero)
{
    bool const anglais = GetParam();
    // Fixed seeds make a failing step repeatable.
    std::mt19937 hasard(anglais ? 852 : 832);
    TexteFactice texte;
    LourdeursParRepetition lourdeurs(&texte);
    Enregistreur<RegroupementsLourdeurs> enregistreur(lourdeurs);
    std::set<uint32_t> presentes;
    auto insere = [&](uint32_t rang) {
        std::vector<DetectionFactice> detections;
        for (int32_t j = 0; j < 4; ++j)
            if (hasard() % 2 == 0) {
                // One-token detections on random tokens give both touching and separated pairs,
                // which the -ly rule tells apart.
                IdPrisme const filtre = anglais ? kLy : hasard() % 2 == 0 ? kMent : IdPrisme(ePrismeMotsRepetes);
                detections.push_back({filtre, j, j + 1});
            }
        uint32_t const drapeaux = hasard() % 8 == 0 ? kDrapeauPhraseAvecRC : 0;
        IterateurPhrases const phrase = texte.Place(rang, Detections(detections, 4), drapeaux);
        texte.phrases.at(rang)->langue = anglais ? eLangue::Anglais : eLangue::Francais;
        lourdeurs.InserePhrase(phrase);
    };
    for (int pas = 0; pas < 300; ++pas) {
        // Ten ranks over 300 steps: sentences arrive out of order, and the same ones leave, return
        // and change many times.
        uint32_t const rang = hasard() % 10;
        if (!presentes.contains(rang)) {
            insere(rang);
            presentes.insert(rang);
        } else {
            lourdeurs.LiberePhrase(texte.It(rang));
            if (hasard() % 2 == 0) {
                texte.Retire(rang);
                presentes.erase(rang);
            } else {
                insere(rang);
            }
        }
        ASSERT_TRUE(Coherent(lourdeurs)) << "step " << pas;
        ASSERT_EQ(enregistreur.miroir, Reportables(lourdeurs)) << "step " << pas;
        // Built on the same text in one go. Partition leaves out the group ids, so what is
        // compared is which occurrences are together, not how the groups were numbered.
        LourdeursParRepetition depuisZero(&texte);
        depuisZero.CalculGlobal();
        ASSERT_EQ(Partition(lourdeurs), Partition(depuisZero)) << "step " << pas;
    }
}

INSTANTIATE_TEST_SUITE_P(LourdeursParRepetition, AleatoireLourdeurs, ::testing::Bool());

} // namespace
