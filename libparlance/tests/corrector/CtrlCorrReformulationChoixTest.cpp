// The choice among corrected rephrasings: distances, scores, exclusions, picks
// and their order, on candidates whose counters the tests set by hand.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "libparlance/corrector/CtrlCorrReformulation.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace {

using Candidat = CtrlCorrReformulation::Candidat;

// Each language is one bit, placed at its eLangue value, so masks combine with | and a text in
// both languages carries kFr | kEn.
constexpr uint32_t kFr = uint32_t(1) << static_cast<int>(eLangue::Francais);
constexpr uint32_t kEn = uint32_t(1) << static_cast<int>(eLangue::Anglais);

// The steps in the open, with the source set by the test.
class Controleur : public CtrlCorrReformulation {
public:
    using CtrlCorrReformulation::CalculeDistances;
    using CtrlCorrReformulation::CalculeScoreLing;
    using CtrlCorrReformulation::CalculeScores;
    using CtrlCorrReformulation::CalculeScoresInitiaux;
    using CtrlCorrReformulation::ChoisisCandidat;
    using CtrlCorrReformulation::CtrlCorrReformulation;
    using CtrlCorrReformulation::ExclusCandidats;
    using CtrlCorrReformulation::OrdonneCandidatsChoisis;
    using CtrlCorrReformulation::source;
};

// A rephrasing as the correction leaves it when it finds nothing: its text
// unchanged, one French sentence.
Candidat Corrige(std::u16string const &texte, eTypeReformulation type = eTypeReformulationReecriture,
                 uint32_t langues = kFr)
{
    // The type given here should match the source's in tests where the type sets a rule, such as
    // the shortening target, which is why the parameterised tests pass cas.type to both.
    Candidat c(type, nbk::ChaineN(std::u16string_view(texte)));
    // ExclusCandidats drops a candidate whose texteCorrige is empty, so without this copy every
    // test candidate would be excluded before the rule under test could show.
    c.texteCorrige = c.texte;
    c.estCorrige = true;
    c.langues = langues;
    // The sentence count matters for eTypeReformulationPhrasesLongues, where a candidate with more
    // sentences than the source is kept even when its detections are not fewer.
    c.nbPhrases = 1;
    return c;
}

// Builds a text of exactly longueur characters, with a blank at every sixth place: Texte(8) gives
// "abcde gh". Lengths that are multiples of 6, such as 60, 96 and 150, end in a blank, and the
// expected ratios count that blank too.
std::u16string Texte(std::size_t longueur)
{
    std::u16string t;
    for (std::size_t i = 0; i < longueur; ++i)
        t += (i % 6 == 5) ? u' ' : static_cast<char16_t>(u'a' + i % 26);
    return t;
}

// Shared base of all the tests here: a fake user context, a controller built on it, and helpers
// that set the source and run the picking steps. GoogleTest builds a new instance for each test,
// so nothing a test sets in the source or the preferences carries over.
class ChoixReformulations : public ::testing::Test {
protected:
    // The exclusion step checks languages against the user's active ones. Both bits are needed:
    // French for the ordinary candidates, and English so that "AutreLangue" is excluded for
    // differing from the source and not for being inactive.
    void SetUp() override { perso.prefs.PrefsLing::AjouteLanguesActives(kFr | kEn); }

    // Replaces the whole source candidate, counters and language mask included, so call it before
    // changing any field of ctrl.source.
    void MetsSource(std::u16string const &texte, eTypeReformulation type = eTypeReformulationReecriture)
    {
        ctrl.source = Corrige(texte, type);
    }

    // Scores, picks and order as the controller runs them after the corrections.
    std::vector<uint64_t> Choisis(std::vector<Candidat> &candidats, std::size_t nbChoix)
    {
        // With the index equal to the position in the list, the expected orders in the tests can
        // be read as positions.
        for (std::size_t i = 0; i < candidats.size(); ++i)
            candidats[i].index = i;
        // Computed once, since the texts do not change between rounds. The call also writes
        // distanceSource into each candidate, which the final ordering relies on, so it has to
        // come before the picks.
        auto const distances = ctrl.CalculeDistances(candidats);
        // This step can already set estExclu, when a candidate is too long for its source, so it
        // runs before any pick is made.
        ctrl.CalculeScoresInitiaux(candidats);
        ctrl.ExclusCandidats(candidats);
        std::vector<uint64_t> choisis;
        // One pick per round. The scores are computed again each time because diversity depends on
        // what is already in choisis. nbChoix is only an upper limit: ChoisisCandidat returns
        // false when no candidate is left to offer, as in "Doublon", where 4 are asked for and 2
        // come out. The loop ends only if each true return has added a pick to choisis.
        while (choisis.size() < nbChoix) {
            ctrl.CalculeScores(candidats, distances, choisis);
            if (!ctrl.ChoisisCandidat(candidats, choisis))
                break;
        }
        std::vector<uint64_t> ordre;
        // choisis is in the order of picking; the order shown to the user is worked out separately
        // and goes to ordre.
        ctrl.OrdonneCandidatsChoisis(candidats, choisis, ordre);
        return ordre;
    }

    ::testing::NiceMock<fixture::ContextePersoFake> perso;
    // Declared after perso because it is constructed from it: members are built in declaration
    // order and destroyed in reverse, so the context outlives the controller.
    Controleur ctrl{perso};
};

// ---- Distances ----

struct CasDistance {
    char const *nom;
    std::u16string a;
    std::u16string b;
    // Expected distance over the words in order: insertions and removals divided by the total
    // number of words in both texts.
    double sequence;
    // Expected distance over the sets of distinct words: 1 minus twice the shared words over the
    // sum of both set sizes.
    double mots;
};

class Distances : public ChoixReformulations, public ::testing::WithParamInterface<CasDistance> {};

// Checks both partial distances and their mean. For "Ordre", moving "dort" is one removal and one
// insertion, 2 edits over 6 words, while the sets are equal, so the mean is (1/3 + 0) / 2 = 1/6.
TEST_P(Distances, SequenceMotsEtMoyenne)
{
    CasDistance const &cas = GetParam();
    // Shares no word with the cases, so a distance taken to the source by mistake would not match
    // the expected values.
    MetsSource(u"source sans rapport");
    std::vector<Candidat> candidats{Corrige(cas.a), Corrige(cas.b)};
    auto const distances = ctrl.CalculeDistances(candidats);
    ASSERT_EQ(distances.size(), 2u);
    // The table is triangular: row i holds the distances to candidates 0 to i - 1, so the first
    // row is empty and a pair is read as [larger][smaller].
    EXPECT_TRUE(distances[0].empty());
    ASSERT_EQ(distances[1].size(), 1u);
    CtrlCorrReformulation::Distance const d = distances[1][0];
    EXPECT_NEAR(d.distanceSequence, cas.sequence, 1e-12);
    EXPECT_NEAR(d.distanceMots, cas.mots, 1e-12);
    EXPECT_NEAR(d.distance, (cas.sequence + cas.mots) / 2, 1e-12);
}

// In "Repetition", dropping one "oui" is 1 edit over 2 + 1 words, hence 1/3, and both sets are
// {oui}, hence 0. "Vides" averages 1 and 0, so two empty texts end up at 0.5 and not at 0.
INSTANTIATE_TEST_SUITE_P(
    Cas, Distances,
    ::testing::Values(CasDistance{"Identiques", u"le chat dort", u"le chat dort", 0.0, 0.0},
                      // One word of three replaced: 2 edits over 6 words; 2 shared of 3 + 3.
                      CasDistance{"UnMotRemplace", u"le chat dort", u"le chien dort", 2.0 / 6, 1 - 4.0 / 6},
                      // The same words in another order: the sets agree.
                      CasDistance{"Ordre", u"dort le chat", u"le chat dort", 2.0 / 6, 0.0},
                      // Repeated words count once in the sets, every time in the sequence.
                      CasDistance{"Repetition", u"oui oui", u"oui", 1.0 / 3, 0.0},
                      // Apostrophes are one character before the comparison.
                      CasDistance{"Apostrophes", u"l\u2019homme dort", u"l'homme dort", 0.0, 0.0},
                      // Two empty texts: no word in either set, the sequence distance of nothing.
                      CasDistance{"Vides", u"", u"", 1.0, 0.0}),
    [](auto const &info) { return std::string(info.param.nom); });

// The second candidate shares no word with the source: 6 edits over 6 words and no common word in
// the sets, so both parts and their mean are 1. The first candidate has the source's text, so the
// distance between the two candidates is 1 as well.
TEST_F(ChoixReformulations, LaDistanceALaSourceVaAChaqueCandidat)
{
    MetsSource(u"le chat dort");
    std::vector<Candidat> candidats{Corrige(u"le chat dort"), Corrige(u"un chien court")};
    auto const distances = ctrl.CalculeDistances(candidats);
    EXPECT_DOUBLE_EQ(candidats[0].distanceSource, 0.0);
    EXPECT_DOUBLE_EQ(candidats[1].distanceSource, 1.0);
    ASSERT_EQ(distances[1].size(), 1u);
    EXPECT_DOUBLE_EQ(distances[1][0].distance, 1.0);
}

// ---- Linguistic score ----

struct CasScoreLing {
    char const *nom;
    // A pointer to member lets a single test body set any of the counters.
    int Candidat::*compteur;
    // Points for each occurrence; negative values are penalties and 0 means the counter must not
    // affect the score.
    double poids;
};

class ScoreLing : public ChoixReformulations, public ::testing::WithParamInterface<CasScoreLing> {};

// Setting the counter to 2 shows that the weight is multiplied and not applied once: two regional
// words give -40, then -70 with the other language mask. The source is French with its other
// counters untouched, so nothing else contributes.
TEST_P(ScoreLing, ChaqueCompteurPese)
{
    MetsSource(u"le chat dort");
    Candidat c = Corrige(u"le chat dort");
    c.*GetParam().compteur = 2;
    EXPECT_DOUBLE_EQ(ctrl.CalculeScoreLing(c), 2 * GetParam().poids);
    // Another language mask than the source's costs 30 more.
    c.langues = kFr | kEn;
    EXPECT_DOUBLE_EQ(ctrl.CalculeScoreLing(c), 2 * GetParam().poids - 30);
}

INSTANTIATE_TEST_SUITE_P(Cas, ScoreLing,
                         ::testing::Values(CasScoreLing{"Regionalismes", &Candidat::nbRegionalismes, -20},
                                           CasScoreLing{"MotsInconnus", &Candidat::nbMotsInconnus, -30},
                                           CasScoreLing{"ErreursMajeures", &Candidat::nbErreursMajeures, -30},
                                           CasScoreLing{"ErreursMineures", &Candidat::nbErreursMineures, -15},
                                           CasScoreLing{"Ruptures", &Candidat::nbRuptures, -15},
                                           CasScoreLing{"MotsOffensants", &Candidat::nbMotsOffensants, -20},
                                           CasScoreLing{"DetectionsPrisme", &Candidat::nbDetectionsPrisme, -20},
                                           CasScoreLing{"Doublets", &Candidat::nbDoublets, -10},
                                           CasScoreLing{"Repetitions", &Candidat::nbRepetitions, -5},
                                           // Neither abbreviated doublets nor sentences weigh.
                                           CasScoreLing{"DoubletsAbreges", &Candidat::nbDoubletsAbreges, 0},
                                           CasScoreLing{"Phrases", &Candidat::nbPhrases, 0}),
                         [](auto const &info) { return std::string(info.param.nom); });

// ---- Length ----

struct CasLongueur {
    char const *nom;
    eTypeReformulation type;
    std::size_t source;
    // Lengths in characters, turned into texts by Texte; only the length matters, not the content.
    std::size_t candidat;
    bool exclu;
    // Left empty where the test fixes only the exclusion or the ratio, not a point on the score
    // curve.
    std::optional<double> score; // checked when given
};

class Longueur : public ChoixReformulations, public ::testing::WithParamInterface<CasLongueur> {};

// The ratio is candidate length over source length, and it is set even for an excluded candidate:
// 201 over 100 gives 2.01. The limits themselves are accepted: 200 characters are kept and 201 are
// not, and when shortening a ratio of 0.95 is kept and 0.96 is not.
TEST_P(Longueur, RapportExclusionEtScore)
{
    CasLongueur const &cas = GetParam();
    MetsSource(Texte(cas.source), cas.type);
    std::vector<Candidat> candidats{Corrige(Texte(cas.candidat), cas.type)};
    ctrl.CalculeScoresInitiaux(candidats);
    Candidat const &c = candidats[0];
    EXPECT_EQ(c.estExclu, cas.exclu);
    // An empty source gives a ratio of 0 instead of a division by zero; its candidates are then
    // judged on the fixed limit of 50 characters alone.
    EXPECT_DOUBLE_EQ(c.rapportLongueur, cas.source == 0 ? 0.0 : double(cas.candidat) / double(cas.source));
    if (cas.score) {
        EXPECT_NEAR(c.scoreLongueur, *cas.score, 1e-9);
    }
    // An excluded candidate must keep a length score of exactly 0, so this is checked even where
    // the case gives no score.
    if (cas.exclu) {
        EXPECT_EQ(c.scoreLongueur, 0.0);
    }
}

// Source of 100: Lmax = 200, e = 2, h = 1.5.
INSTANTIATE_TEST_SUITE_P(
    Cas, Longueur,
    ::testing::Values(CasLongueur{"CibleAtteinte", eTypeReformulationReecriture, 100, 100, false, 0.0},
                      CasLongueur{"RapportH", eTypeReformulationReecriture, 100, 150, false, -20.0},
                      CasLongueur{"RapportE", eTypeReformulationReecriture, 100, 200, false, -100.0},
                      CasLongueur{"PlusLongQueLmax", eTypeReformulationReecriture, 100, 201, true, std::nullopt},
                      // A shorter one is penalised by the same curve, never excluded.
                      CasLongueur{"PlusCourt", eTypeReformulationReecriture, 100, 50, false, -100.0},
                      CasLongueur{"TresCourt", eTypeReformulationReecriture, 100, 5, false, std::nullopt},
                      // Shortening aims at 75 and refuses a ratio above 0.95.
                      CasLongueur{"RaccourciALaCible", eTypeReformulationRaccourcissement, 100, 75, false, 0.0},
                      CasLongueur{"Raccourci95", eTypeReformulationRaccourcissement, 100, 95, false, std::nullopt},
                      CasLongueur{"Raccourci96", eTypeReformulationRaccourcissement, 100, 96, true, std::nullopt},
                      // Without a source length, Lmax is 50 and there is no ratio.
                      CasLongueur{"SourceVide", eTypeReformulationReecriture, 0, 50, false, 0.0},
                      CasLongueur{"SourceVideTropLong", eTypeReformulationReecriture, 0, 51, true, std::nullopt}),
    [](auto const &info) { return std::string(info.param.nom); });

// Ratios of 0.8, 0.6 and 0.05 must score strictly lower each time, so the penalty does not level
// off for very short texts. It must also stay finite, because it is added into scoreTotal and an
// infinite term would swamp the other scores.
TEST_F(ChoixReformulations, UnCandidatTresCourtPerdPlusQuUnPeuCourt)
{
    MetsSource(Texte(100));
    std::vector<Candidat> candidats{Corrige(Texte(80)), Corrige(Texte(60)), Corrige(Texte(5))};
    ctrl.CalculeScoresInitiaux(candidats);
    EXPECT_GT(candidats[0].scoreLongueur, candidats[1].scoreLongueur);
    EXPECT_GT(candidats[1].scoreLongueur, candidats[2].scoreLongueur);
    EXPECT_TRUE(std::isfinite(candidats[2].scoreLongueur));
}

// ---- Exclusions ----

struct CasExclusion {
    char const *nom;
    eTypeReformulation type;
    // Runs once both texts are built, and may change either side, since most rules compare the
    // candidate with the source.
    std::function<void(Candidat &source, Candidat &candidat)> prepare;
    bool exclu;
};

class Exclusion : public ChoixReformulations, public ::testing::WithParamInterface<CasExclusion> {};

// Both texts have 25 characters, above the 15 from which the language is judged. ExclusCandidats
// is called alone, so length plays no part, and with a single candidate there is no better one to
// lose against in the second pass.
TEST_P(Exclusion, PremierePasse)
{
    CasExclusion const &cas = GetParam();
    MetsSource(u"le chat dort sur le tapis", cas.type);
    std::vector<Candidat> candidats{Corrige(u"le chat dort sur la natte", cas.type)};
    // Must follow MetsSource, which would otherwise overwrite the changes made to the source.
    cas.prepare(ctrl.source, candidats[0]);
    ctrl.ExclusCandidats(candidats);
    EXPECT_EQ(candidats[0].estExclu, cas.exclu);
}

// The detection rules need a strict decrease: "PassivesAucuneDansLesDeux" is excluded because 0 is
// not fewer than 0. The two inactive-language cases give the source and the candidate the same
// mask, so only the active languages decide: one active bit is enough to keep a candidate.
INSTANTIATE_TEST_SUITE_P(
    Cas, Exclusion,
    ::testing::Values(
        CasExclusion{"Garde", eTypeReformulationReecriture, [](Candidat &, Candidat &) {}, false},
        CasExclusion{"SansTexteCorrige", eTypeReformulationReecriture,
                     [](Candidat &, Candidat &c) { c.texteCorrige = nbk::ChaineN(); }, true},
        CasExclusion{"AutreLangue", eTypeReformulationReecriture, [](Candidat &, Candidat &c) { c.langues = kEn; },
                     true},
        // Under 15 characters either side, the language is not judged.
        CasExclusion{"AutreLangueCourt", eTypeReformulationReecriture,
                     [](Candidat &, Candidat &c) {
                         c.langues = kEn;
                         // Only texte is shortened, to 7 characters; texteCorrige keeps its 25, so
                         // the case also fixes which of the two is measured.
                         c.texte = nbk::ChaineN(u"the cat");
                     },
                     false},
        CasExclusion{"AutreLangueSourceCourte", eTypeReformulationReecriture,
                     [](Candidat &s, Candidat &c) {
                         c.langues = kEn;
                         // The same 7 characters on the source's side: one short text is enough to
                         // suspend the language check.
                         s.texte = nbk::ChaineN(u"le chat");
                     },
                     false},
        // A language the user did not make active (only French and English are).
        CasExclusion{"LangueInactive", eTypeReformulationReecriture,
                     [](Candidat &s, Candidat &c) { s.langues = c.langues = kFr | 0x8; },
                     false},
        CasExclusion{"SeulementLangueInactive", eTypeReformulationReecriture,
                     [](Candidat &s, Candidat &c) { s.langues = c.langues = 0x8; }, true},
        CasExclusion{"DoubletsAbreges", eTypeReformulationReecriture,
                     [](Candidat &s, Candidat &c) {
                         s.nbDoubletsAbreges = 1;
                         // Only an increase excludes: 2 against 1 is refused, while the next case,
                         // 1 against 1, is kept.
                         c.nbDoubletsAbreges = 2;
                     },
                     true},
        CasExclusion{"DoubletsAbregesAutantQueLaSource", eTypeReformulationReecriture,
                     [](Candidat &s, Candidat &c) { s.nbDoubletsAbreges = c.nbDoubletsAbreges = 1; }, false},
        // Impersonal, passive and gender-neutral rewritings must remove detections.
        CasExclusion{"ImpersonnellesAutant", eTypeReformulationTournuresImpersonnelles,
                     [](Candidat &s, Candidat &c) { s.nbDetectionsPrisme = c.nbDetectionsPrisme = 1; }, true},
        CasExclusion{"PassivesAucuneDansLesDeux", eTypeReformulationTournuresPassives, [](Candidat &, Candidat &) {},
                     true},
        CasExclusion{"InclusiveMoins", eTypeReformulationEcritureInclusive,
                     [](Candidat &s, Candidat &) { s.nbDetectionsPrisme = 1; }, false},
        // The rewriting does not judge prism detections.
        CasExclusion{"ReecritureAutant", eTypeReformulationReecriture, [](Candidat &, Candidat &) {}, false},
        // Long sentences: fewer detections, or more sentences, will do.
        CasExclusion{"PhrasesLonguesAutantMemeNombreDePhrases", eTypeReformulationPhrasesLongues,
                     [](Candidat &s, Candidat &c) { s.nbDetectionsPrisme = c.nbDetectionsPrisme = 1; }, true},
        CasExclusion{"PhrasesLonguesAutantPlusDePhrases", eTypeReformulationPhrasesLongues,
                     [](Candidat &s, Candidat &c) {
                         s.nbDetectionsPrisme = c.nbDetectionsPrisme = 1;
                         // Detections stay equal at 1, so the extra sentence, 2 against the
                         // source's 1, is what keeps the candidate. The case before it has 1
                         // sentence on each side and is excluded.
                         c.nbPhrases = 2;
                     },
                     false},
        CasExclusion{"PhrasesLonguesMoins", eTypeReformulationPhrasesLongues,
                     [](Candidat &s, Candidat &) { s.nbDetectionsPrisme = 1; }, false}),
    [](auto const &info) { return std::string(info.param.nom); });

struct CasSecondePasse {
    char const *nom;
    // One pair per candidate: unknown words, then major errors. The two are added: in
    // "TousFautifs" the sums are 2, 2 and 3, so the first two tie for the lowest and only the
    // third is excluded.
    std::vector<std::pair<int, int>> inconnusEtMajeures;
    // Expected estExclu values, in the same order as the pairs.
    std::vector<bool> exclus;
};

class SecondePasse : public ChoixReformulations, public ::testing::WithParamInterface<CasSecondePasse> {};

// The candidates all have the same text, so only their counters can separate them. "AucunFautif"
// also shows that this step keeps duplicates; a repeated text is turned away later, when picking.
TEST_P(SecondePasse, SeulsLesMoinsFautifsRestent)
{
    MetsSource(u"le chat dort sur le tapis");
    std::vector<Candidat> candidats;
    for (auto const &[inconnus, majeures] : GetParam().inconnusEtMajeures) {
        candidats.push_back(Corrige(u"le chat dort sur la natte"));
        candidats.back().nbMotsInconnus = inconnus;
        candidats.back().nbErreursMajeures = majeures;
    }
    ctrl.ExclusCandidats(candidats);
    std::vector<bool> exclus;
    for (Candidat const &c : candidats)
        exclus.push_back(c.estExclu);
    EXPECT_EQ(exclus, GetParam().exclus);
}

INSTANTIATE_TEST_SUITE_P(Cas, SecondePasse,
                         ::testing::Values(CasSecondePasse{"UnSansFaute", {{0, 0}, {1, 0}, {0, 2}}, {false, true, true}},
                                           CasSecondePasse{"TousFautifs", {{1, 1}, {2, 0}, {0, 3}}, {false, false, true}},
                                           CasSecondePasse{"AucunFautif", {{0, 0}, {0, 0}}, {false, false}}),
                         [](auto const &info) { return std::string(info.param.nom); });

// The first candidate has no corrected text, so it is excluded, but its fault count is 0. If it
// still counted, the lowest total would be 0 and the second candidate, with 1 unknown word, would
// go too, leaving nothing to offer.
TEST_F(ChoixReformulations, LaSecondePasseIgnoreLesDejaExclus)
{
    MetsSource(u"le chat dort sur le tapis");
    std::vector<Candidat> candidats{Corrige(u"le chat dort sur la natte"), Corrige(u"le chat dort sur le sol")};
    candidats[0].texteCorrige = nbk::ChaineN();
    candidats[1].nbMotsInconnus = 1;
    ctrl.ExclusCandidats(candidats);
    EXPECT_TRUE(candidats[0].estExclu);
    EXPECT_FALSE(candidats[1].estExclu);
}

// ---- Picks and their order ----

struct CasChoix {
    char const *nom;
    eTypeReformulation type;
    std::u16string source;
    std::vector<std::u16string> candidats;
    // Upper limit on the picks; most cases ask for more than can be offered, so that the loop
    // stops by itself.
    std::size_t nbChoix;
    // Expected positions in candidats after the final ordering, not in the order of picking.
    std::vector<uint64_t> ordre;
};

class Choix : public ChoixReformulations, public ::testing::WithParamInterface<CasChoix> {};

// Runs the whole sequence through Choisis, so a case can be decided by an exclusion, a score, a
// distance or the final ordering.
TEST_P(Choix, ChoisisEtOrdonnes)
{
    CasChoix const &cas = GetParam();
    MetsSource(cas.source, cas.type);
    std::vector<Candidat> candidats;
    for (std::u16string const &t : cas.candidats)
        candidats.push_back(Corrige(t, cas.type));
    EXPECT_EQ(Choisis(candidats, cas.nbChoix), cas.ordre);
}

// In "OrdreParDistance", the second text changes one word of seven and lies at about 0.16 from the
// source, the first at about 0.72, hence {1, 0}. In "RaccourcissementParRapport", the source has
// 55 characters and the candidates 25 and 36, ratios of about 0.45 and 0.65, so the longer one
// leads.
INSTANTIATE_TEST_SUITE_P(
    Cas, Choix,
    ::testing::Values(
        // The second copy is at distance 0 from the first pick.
        CasChoix{"Doublon",
                 eTypeReformulationReecriture,
                 u"le chat dort sur le tapis",
                 {u"le chat sommeille sur le tapis", u"le chat sommeille sur le tapis", u"un chat dort sur un tapis"},
                 4,
                 {0, 2}},
        // Equal to the source but for case and blanks: never offered.
        CasChoix{"CommeLaSource",
                 eTypeReformulationReecriture,
                 u"le chat dort sur le tapis",
                 {u"Le  chat dort sur le TAPIS", u"le chat sommeille sur le tapis"},
                 4,
                 {1}},
        // Equal scores: the first in the list.
        CasChoix{"EgaliteAuPremier",
                 eTypeReformulationReecriture,
                 u"le chat dort sur le tapis",
                 {u"le chat dort sur le divan", u"le chat dort sur la natte"},
                 1,
                 {0}},
        // Picks ordered by distance to the source, closest first.
        CasChoix{"OrdreParDistance",
                 eTypeReformulationReecriture,
                 u"le chat dort sur le tapis rouge",
                 {u"un gros chien noir sommeille sur le divan", u"le chat sommeille sur le tapis rouge"},
                 4,
                 {1, 0}},
        // Shortening: the least shortened first.
        CasChoix{"RaccourcissementParRapport",
                 eTypeReformulationRaccourcissement,
                 u"le petit chat gris dort paisiblement sur le tapis rouge",
                 {u"le chat dort sur le tapis", u"le chat gris dort sur le tapis rouge"},
                 4,
                 {1, 0}}),
    [](auto const &info) { return std::string(info.param.nom); });

TEST_F(ChoixReformulations, UnCandidatChoisiNEstPlusRepris)
{
    MetsSource(u"le chat dort sur le tapis");
    // Each text replaces one word of the source, so both lie at the same distance from it. The
    // first has 26 characters against the source's 25 and takes a small length penalty; the second
    // has exactly 25 and none, so it is picked first.
    std::vector<Candidat> candidats{Corrige(u"le chien dort sur le tapis"), Corrige(u"le chat dort sur le divan")};
    // Candidate 1 is picked first, yet the result is {0, 1}: with equal distances to the source,
    // the final order follows the list and not the picking.
    EXPECT_EQ(Choisis(candidats, 4), (std::vector<uint64_t>{0, 1}));
    // Four picks were asked for and two came out, so estChoisi keeps a candidate from being taken
    // again in later rounds.
    EXPECT_TRUE(candidats[0].estChoisi);
    EXPECT_TRUE(candidats[1].estChoisi);
    // The one at the source's length goes first; the other gains diversity from it.
    EXPECT_EQ(candidats[1].scoreDiversite, 0.0);
    // Diversity is measured against the earlier picks, so it is 0 in the first round and positive
    // for the second pick. The scores are computed twice more after the first pick, and its
    // diversity must still be 0 at the end.
    EXPECT_GT(candidats[0].scoreDiversite, 0.0);
    EXPECT_DOUBLE_EQ(candidats[0].scoreTotal,
                     candidats[0].scoreDiversite + candidats[0].scoreLongueur + candidats[0].scoreLing);
}

// With no candidates, the order given by the caller is left as it was and not cleared, so a caller
// that reuses a vector still finds its old content there. DonneMeilleursCandidats returns an empty
// result on the same input.
TEST_F(ChoixReformulations, UneListeVideLaisseLOrdreTelQuel)
{
    std::vector<Candidat> candidats;
    // Starts with values no empty list could produce, so clearing or rewriting the vector would be
    // noticed.
    std::vector<uint64_t> ordre{7, 3};
    ctrl.DonneCandidatsEtOrdre(nbk::ChaineN(u"le chat dort"), candidats, ordre);
    EXPECT_EQ(ordre, (std::vector<uint64_t>{7, 3}));
    EXPECT_TRUE(ctrl.DonneMeilleursCandidats(nbk::ChaineN(u"le chat dort"), candidats, {}).empty());
}

} // namespace
