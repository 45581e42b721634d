/*
 * Feeds hand-made score rows to the decoders that turn model output into token marks. The tests
 * start with single rows (winner, softmax, thresholds), go on to the functions that walk positions
 * and tokens together, and then take the candidate search over a whole sentence and the makers of
 * ready-to-use decoding functions. Many rows are logarithms of chosen probabilities, so expected
 * scores can be read off directly. Several decoders overwrite the scores with probabilities, so a
 * buffer has to be rebuilt before a second call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/models/Predictions.h"

namespace {

using namespace AnalyseNeuronale;

constexpr float kPlusPetit = std::numeric_limits<float>::lowest();

// Tokens owned by the test, with the pointer sequence the decoders take.
struct Sequence {
    // The pointers refer into jetons, which is sized once here; growing the vector or copying the
    // struct would leave pointers that no longer refer to this object's tokens.
    explicit Sequence(std::size_t n) : jetons(n)
    {
        for (Jeton &j : jetons)
            pointeurs.Ajoute(&j);
    }
    std::vector<Jeton> jetons;
    SequenceJetons pointeurs;
};

// Calls the tested softmax itself, so a check against it shows only that a decoder uses it; the
// literal values in the row tests check the arithmetic.
std::vector<float> Softmax(std::vector<float> v)
{
    SoftmaxEnPlace(v.data(), 0, v.size());
    return v;
}

// Raw scores whose softmax is the given distribution.
std::vector<float> Logits(std::vector<float> const &probabilites)
{
    // Softmax of ln p is p divided by the sum, which is p itself when the row adds up to 1. A zero
    // would give minus infinity, so unlikely classes get small positive values.
    std::vector<float> v;
    for (float p : probabilites)
        v.push_back(std::log(p));
    return v;
}

TEST(DecodageLignes, WinnersTiesAndEmptyRows)
{
    struct Cas {
        char const *nom;
        std::vector<float> ligne;
        std::size_t debut, fin;
        std::size_t classe;
    } const kCas[] = {
        {"first of two equal values", {0.0f, 2.0f, 2.0f}, 0, 3, 1},
        {"relative to the row start", {9.0f, 0.0f, 1.0f, 3.0f}, 1, 4, 2},
        {"empty row", {1.0f}, 1, 1, kAucuneClasse},
        {"only the lowest float", {kPlusPetit, kPlusPetit}, 0, 2, kAucuneClasse},
        {"negative values", {-5.0f, -1.0f, -3.0f}, 0, 3, 1},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(ArgMax(c.ligne, c.debut, c.fin), c.classe);
        std::vector<float> tampon = c.ligne;
        float score = 0.0f;
        // The winner is taken from the raw values: after softmax, two lowest floats would be 0.5
        // each and class 0 would win.
        EXPECT_EQ(ArgMax(tampon.data(), c.debut, c.fin, score), c.classe);
        if (c.classe == kAucuneClasse) {
            EXPECT_EQ(score, kPlusPetit);
        }
        // The call above left probabilities in the buffer, so the raw row is restored.
        tampon = c.ligne;
        EXPECT_EQ(ArgMaxNonNul(tampon.data(), c.debut, c.fin, score), c.classe);
    }
}

TEST(DecodageLignes, SoftmaxReplacesTheRowOnly)
{
    // The two 7s lie outside the row [1, 4) and would win if they were read.
    std::vector<float> tampon = {7.0f, 0.0f, 2.0f, 2.0f, 7.0f};
    std::vector<float> const avant = tampon;
    float score = 0.0f;
    EXPECT_EQ(ArgMax(avant, 1, 4), 1u); // the vector form leaves the row alone
    EXPECT_EQ(ArgMax(tampon.data(), 1, 4, score), 1u);
    // Less the maximum 2, the row is -2, 0, 0: 1 / (0.1353 + 1 + 1) = 0.4683 for the winner, and
    // 0.1353 / 2.1353 = 0.0634 for class 0.
    EXPECT_NEAR(score, 0.4683f, 1e-4);
    EXPECT_NEAR(tampon[1] + tampon[2] + tampon[3], 1.0f, 1e-6);
    EXPECT_NEAR(tampon[1], 0.0634f, 1e-4);
    // Outside the row nothing moved.
    EXPECT_EQ(tampon[0], 7.0f);
    EXPECT_EQ(tampon[4], 7.0f);
    // Large values do not overflow: the maximum is subtracted first.
    std::vector<float> grands = {1000.0f, 1000.0f};
    // exp(1000) is infinite in a float; after the subtraction both terms are exp(0) = 1, which
    // gives 0.5.
    EXPECT_EQ(ArgMax(grands.data(), 0, 2, score), 0u);
    EXPECT_FLOAT_EQ(score, 0.5f);
}

TEST(DecodageLignes, ScoreOfClassOneAndItsGuard)
{
    std::vector<float> ligne = {3.0f, 1.0f, 0.0f};
    float score = 0.0f;
    // Class 0 wins, but the score handed back is that of class 1, about 0.114, and not the
    // winner's.
    EXPECT_EQ(ArgMaxAvecScoreDebutRef(ligne.data(), 0, 3, score), 0u);
    EXPECT_FLOAT_EQ(score, Softmax({3.0f, 1.0f, 0.0f})[1]);
    // One class, or none, cannot have a class 1: an index error, never a read
    // past the row.
    std::vector<float> une = {1.0f};
    EXPECT_THROW(ArgMaxAvecScoreDebutRef(une.data(), 0, 1, score), nbk::exceptions::IndexHorsBorne);
    EXPECT_THROW(ArgMaxAvecScoreDebutRef(une.data(), 1, 1, score), nbk::exceptions::IndexHorsBorne);
}

TEST(DecodageLignes, ThresholdOnClassOne)
{
    // The threshold is held against the raw value, while the score is a probability. With {0, 0.5}
    // and 0.9, class 1 leads but 0.5 is too low, so class 0 is returned with its own 0.3775; at
    // 0.4 class 1 stays with 0.6225.
    struct Cas {
        char const *nom;
        std::vector<float> ligne;
        double seuil;
        std::size_t classe;
        float score;
    } const kCas[] = {
        {"raw value below the threshold", {0.0f, 0.5f}, 0.9, 0, 0.3775f},
        {"raw value above", {0.0f, 0.5f}, 0.4, 1, 0.6225f},
        {"equal is kept", {0.0f, 0.5f}, 0.5, 1, 0.6225f},
        {"only class 1 is held back", {0.0f, 0.1f, 0.5f}, 9.0, 2, Softmax({0.0f, 0.1f, 0.5f})[2]},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        std::vector<float> ligne = c.ligne;
        float score = 0.0f;
        EXPECT_EQ(ArgMaxAvecSeuil(ligne.data(), 0, ligne.size(), score, c.seuil), c.classe);
        EXPECT_NEAR(score, c.score, 1e-4);
    }
}

TEST(DecodageLignes, TopAlphaListsLikelyCorrectionClasses)
{
    struct Cas {
        char const *nom;
        std::vector<float> probabilites;
        std::vector<int> classes;
    } const kCas[] = {
        {"nothing above a third", {0.5f, 0.3f, 0.2f}, {}},
        {"two classes", {0.2f, 0.4f, 0.4f}, {1, 2}},
        {"class 0 never listed", {0.9f, 0.05f, 0.05f}, {}},
        {"one class", {0.1f, 0.2f, 0.7f}, {2}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        std::vector<float> ligne = Logits(c.probabilites);
        // The row becomes probabilities before it is compared with 0.33; class 0 takes its share
        // there but is left out of the list.
        auto const liste = TopAlpha(ligne.data(), 0, ligne.size(), 0.33);
        ASSERT_EQ(liste.Taille(), c.classes.size());
        for (std::size_t i = 0; i < c.classes.size(); ++i) {
            EXPECT_EQ(liste[i].classe, c.classes[i]);
            EXPECT_NEAR(liste[i].score, c.probabilites[static_cast<std::size_t>(c.classes[i])], 1e-5);
        }
    }
}

TEST(DecodageJetons, ArgMaxOnEachToken)
{
    Sequence s(3);
    s.jetons[0].AjouteClasseCorrection({5, 0.5f});
    // Four rows for three tokens: the fourth is ignored.
    std::vector<float> scores = {5.0f, 0.0f, 0.0f, 2.0f, 2.0f, 3.0f, 0.0f, 3.0f, 0.0f, 0.0f, 0.0f, 9.0f};
    ArgMaxJeton(s.pointeurs, scores.data(), 4, 3);
    EXPECT_EQ(s.jetons[0].ClasseCorrection(), 0);
    EXPECT_EQ(s.jetons[0].NbClassesCorrection(), 1u); // class 0 adds nothing; earlier ones stay
    EXPECT_NEAR(s.jetons[0].Score(), Softmax({5.0f, 0.0f, 0.0f})[0], 1e-6);
    EXPECT_EQ(s.jetons[1].ClasseCorrection(), 2);
    ASSERT_EQ(s.jetons[1].NbClassesCorrection(), 1u);
    EXPECT_EQ(s.jetons[1].ClassesCorrection()[0].classe, 2);
    EXPECT_EQ(s.jetons[2].ClasseCorrection(), 1); // first of the equal values
    EXPECT_EQ(scores[11], 9.0f);                  // the row past the tokens is untouched

    // Fewer positions than tokens: the last tokens keep their state.
    Sequence t(2);
    // Two rows are supplied but one position is declared, so the second row is not used though it
    // favours class 1.
    std::vector<float> deux = {0.0f, 1.0f, 0.0f, 1.0f};
    ArgMaxJeton(t.pointeurs, deux.data(), 1, 2);
    EXPECT_EQ(t.jetons[0].ClasseCorrection(), 1);
    EXPECT_EQ(t.jetons[1].ClasseCorrection(), 0);
    EXPECT_EQ(t.jetons[1].Score(), 0.0f);

    // With a threshold: class 1 below it becomes class 0.
    Sequence u(1);
    std::vector<float> seuil = {0.0f, 0.5f};
    ArgMaxJetonAvecSeuil(u.pointeurs, seuil.data(), 1, 2, 0.9);
    EXPECT_EQ(u.jetons[0].ClasseCorrection(), 0);
    EXPECT_EQ(u.jetons[0].NbClassesCorrection(), 0u);
}

TEST(DecodageJetons, HomophoneFamilies)
{
    // The family sets the condition: Ou leaves class 1 aside and takes class 2 at 0.85 but not at
    // 0.8, while Ces and Est accept a leading correction class at 0.5.
    struct Cas {
        char const *nom;
        TypeHomophone type;
        std::vector<float> probabilites;
        int classe; // expected homophone class byte, 0 when untouched
    } const kCas[] = {
        {"ou keeps class 2 at 0.85", TypeHomophone::Ou, {0.1f, 0.05f, 0.85f}, 2},
        {"ou ignores class 2 at 0.8", TypeHomophone::Ou, {0.1f, 0.1f, 0.8f}, 0},
        {"ou ignores class 1 at 0.95", TypeHomophone::Ou, {0.03f, 0.95f, 0.02f}, 0},
        {"ces keeps class 1 at 0.5", TypeHomophone::Ces, {0.3f, 0.5f, 0.2f}, 1},
        {"est keeps class 2", TypeHomophone::Est, {0.3f, 0.2f, 0.5f}, 2},
        {"class 0 decides nothing", TypeHomophone::Ces, {0.8f, 0.1f, 0.1f}, 0},
        {"no family changes nothing", TypeHomophone::Aucun, {0.1f, 0.8f, 0.1f}, 0},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        Sequence s(1);
        s.jetons[0].MetsClasseCorrection(7);
        std::vector<float> ligne = Logits(c.probabilites);
        ArgMaxJetonHomophones(s.pointeurs, ligne.data(), 1, 3, c.type);
        ClasseHomophone const h = s.jetons[0].ClasseCorrectionHomophone();
        EXPECT_EQ(h.classe, c.classe);
        if (c.classe != 0) {
            EXPECT_EQ(h.type, c.type);
            EXPECT_NEAR(h.score, c.probabilites[static_cast<std::size_t>(c.classe)], 1e-5);
        }
        EXPECT_EQ(s.jetons[0].ClasseCorrection(), 7); // nothing else changes
    }
    // A token that does not pass keeps its earlier decision.
    Sequence s(1);
    // Outputs can thus be decoded one after another: a row won by class 0 does not wipe out the
    // 0.9 stored before.
    s.jetons[0].MetsClasseCorrectionHomophone(TypeHomophone::Ces, 2, 0.9f);
    std::vector<float> ligne = Logits({0.9f, 0.05f, 0.05f});
    ArgMaxJetonHomophones(s.pointeurs, ligne.data(), 1, 3, TypeHomophone::Ces);
    EXPECT_EQ(s.jetons[0].ClasseCorrectionHomophone(), (ClasseHomophone{TypeHomophone::Ces, 2, 0.9f}));
}

TEST(DecodageJetons, NonNulForcesTheMostLikelyToken)
{
    Sequence s(3);
    // Every row prefers class 0; the second token is the most likely class 1.
    std::vector<float> scores = {3.0f, 0.0f, 2.0f, 1.0f, 3.0f, 1.0f};
    // Class 1 has 0.047, 0.269 and 0.119 in the three rows. As it wins none of them, the position
    // with the highest of these is forced to class 1 and takes 0.269 as its score.
    ArgMaxJetonNonNul(s.pointeurs, scores.data(), 3, 2);
    EXPECT_EQ(s.jetons[0].ClasseCorrection(), 0);
    EXPECT_EQ(s.jetons[1].ClasseCorrection(), 1);
    EXPECT_EQ(s.jetons[2].ClasseCorrection(), 0);
    ASSERT_EQ(s.jetons[1].NbClassesCorrection(), 1u);
    EXPECT_NEAR(s.jetons[1].Score(), Softmax({2.0f, 1.0f})[1], 1e-6);
    EXPECT_EQ(s.jetons[0].NbClassesCorrection(), 0u);

    // A row that already prefers class 1: nothing is forced.
    Sequence t(2);
    std::vector<float> direct = {0.0f, 2.0f, 0.0f, 1.0f};
    ArgMaxJetonNonNul(t.pointeurs, direct.data(), 2, 2);
    EXPECT_EQ(t.jetons[0].ClasseCorrection(), 1);
    EXPECT_EQ(t.jetons[1].ClasseCorrection(), 1);
    // One entry: the mark already made is not added again by the forcing step.
    EXPECT_EQ(t.jetons[0].NbClassesCorrection(), 1u);

    // Ties keep the first position.
    Sequence e(2);
    std::vector<float> egaux = {1.0f, 0.0f, 1.0f, 0.0f};
    ArgMaxJetonNonNul(e.pointeurs, egaux.data(), 2, 2);
    EXPECT_EQ(e.jetons[0].ClasseCorrection(), 1);
    EXPECT_EQ(e.jetons[1].ClasseCorrection(), 0);
}

TEST(DecodageJetons, NonNulRefusesWhatItCannotForce)
{
    Sequence vide(0);
    // Three values are enough for each call here, so the refusal concerns the missing token or the
    // missing class 1 and not the size of the buffer.
    std::vector<float> scores = {1.0f, 0.0f, 1.0f};
    EXPECT_THROW(ArgMaxJetonNonNul(vide.pointeurs, scores.data(), 1, 2), nbk::exceptions::IndexHorsBorne);
    Sequence s(3);
    EXPECT_THROW(ArgMaxJetonNonNul(s.pointeurs, scores.data(), 3, 1), nbk::exceptions::IndexHorsBorne);
    EXPECT_THROW(ArgMaxJetonNonNul(s.pointeurs, scores.data(), 3, 0), nbk::exceptions::IndexHorsBorne);
    EXPECT_EQ(s.jetons[0].ClasseCorrection(), 0);
}

// Rows of three classes built from probabilities.
std::vector<float> Lignes(std::vector<std::vector<float>> const &lignes)
{
    std::vector<float> v;
    for (auto const &l : lignes)
        for (float x : Logits(l))
            v.push_back(x);
    return v;
}

TEST(Prediction, EmptyWhenEveryPositionIsSure)
{
    std::vector<float> scores = Lignes({{0.6f, 0.2f, 0.2f}, {0.7f, 0.2f, 0.1f}, {0.9f, 0.05f, 0.05f}});
    // Position 1 would offer 0.2 * (1 - 0.7) = 0.06, above a threshold of 0, so it is not the
    // threshold that empties the result: class 0 leads in each row.
    EXPECT_TRUE(Prediction(scores.data(), 3, 3, 0.0).EstVide());
    // The rows were softmaxed all the same.
    EXPECT_NEAR(scores[0], 0.6f, 1e-5);
    // One class only: nothing to propose, nothing read past the rows.
    std::vector<float> une = {0.0f, 1.0f};
    EXPECT_TRUE(Prediction(une.data(), 2, 1, 0.0).EstVide());
}

TEST(Prediction, KeepsTheThreeBestOfFourCandidates)
{
    // Position 0 is never a candidate, however sure.
    std::vector<float> scores = Lignes({{0.0001f, 0.9998f, 0.0001f},
                                        {0.2f, 0.5f, 0.3f},
                                        {0.5f, 0.1f, 0.4f},
                                        {0.9f, 0.05f, 0.05f}});
    // A candidate scores its probability times what class 0 leaves, p * (1 - p0). Position 1 gives
    // 0.5 * 0.8 = 0.4 and 0.3 * 0.8 = 0.24, position 2 gives 0.4 * 0.5 = 0.2.
    auto const r = Prediction(scores.data(), 4, 3, 0.1);
    // Candidates: (1,1) 0.4, (1,2) 0.24, (2,2) 0.2; (2,1) 0.05 is below the
    // threshold, and so is all of position 3.
    ASSERT_EQ(r.Taille(), 2u);
    ListePredictions const *un = r.DonneValeur(1);
    ASSERT_NE(un, nullptr);
    // Set on the position that holds the best candidate of the whole result; position 2 is listed
    // without it.
    EXPECT_TRUE(un->meilleure);
    ASSERT_EQ(un->predictions.Taille(), 2u);
    EXPECT_EQ(un->predictions[0].classe, 1);
    EXPECT_NEAR(un->predictions[0].score, 0.4f, 1e-5);
    EXPECT_EQ(un->predictions[1].classe, 2);
    ListePredictions const *deux = r.DonneValeur(2);
    ASSERT_NE(deux, nullptr);
    EXPECT_FALSE(deux->meilleure);
    ASSERT_EQ(deux->predictions.Taille(), 1u);
    EXPECT_EQ(deux->predictions[0].classe, 2);
    EXPECT_NEAR(deux->predictions[0].score, 0.2f, 1e-5);

    // Four candidates above the threshold, (1,1) 0.4, (1,2) 0.24, (2,2) 0.19 and
    // (3,2) 0.18: the last is dropped.
    std::vector<float> quatre = Lignes({{0.1f, 0.45f, 0.45f},
                                        {0.2f, 0.5f, 0.3f},
                                        {0.5f, 0.12f, 0.38f},
                                        {0.4f, 0.3f, 0.3f}});
    // Position 3 scores 0.3 * 0.6 = 0.18 for both classes, below the three kept. Position 0 would
    // lead with 0.45 * 0.9 = 0.405 if it were allowed.
    auto const r4 = Prediction(quatre.data(), 4, 3, 0.15);
    uint64_t total = 0;
    // The limit of three applies to the whole result, so the lists of all positions are added up.
    for (auto const &e : r4)
        total += e.second.predictions.Taille();
    EXPECT_EQ(total, 3u);
    EXPECT_FALSE(r4.Contient(0));
    EXPECT_FALSE(r4.Contient(3));
    EXPECT_TRUE(r4.DonneValeur(1)->meilleure);
    EXPECT_EQ(r4.DonneValeur(2)->predictions[0].classe, 2);

    // The same rows the other way round: the best candidates come last and push
    // the earlier ones out.
    std::vector<float> inverse = Lignes({{0.1f, 0.45f, 0.45f},
                                         {0.4f, 0.3f, 0.3f},
                                         {0.5f, 0.12f, 0.38f},
                                         {0.2f, 0.5f, 0.3f}});
    // The 0.18 of position 1 is taken first, then drops out once 0.19, 0.4 and 0.24 have arrived.
    auto const ri = Prediction(inverse.data(), 4, 3, 0.15);
    EXPECT_FALSE(ri.Contient(1));
    ASSERT_NE(ri.DonneValeur(3), nullptr);
    EXPECT_TRUE(ri.DonneValeur(3)->meilleure);
    ASSERT_EQ(ri.DonneValeur(3)->predictions.Taille(), 2u);
    EXPECT_EQ(ri.DonneValeur(3)->predictions[0].classe, 1);
    EXPECT_EQ(ri.DonneValeur(3)->predictions[1].classe, 2);
    ASSERT_NE(ri.DonneValeur(2), nullptr);
    EXPECT_FALSE(ri.DonneValeur(2)->meilleure);
    EXPECT_NEAR(ri.DonneValeur(2)->predictions[0].score, 0.19f, 1e-5);
}

TEST(Prediction, EqualScoresKeepTheLaterCandidate)
{
    // Classes 1 and 2 of position 1 score exactly alike: class 2 replaces class 1.
    std::vector<float> scores = Lignes({{0.1f, 0.45f, 0.45f}, {0.4f, 0.3f, 0.3f}});
    // Both classes score 0.3 * 0.6 = 0.18, above 0.15. There is room for three candidates, yet the
    // equal scores take one place.
    auto const r = Prediction(scores.data(), 2, 3, 0.15);
    ASSERT_EQ(r.Taille(), 1u);
    ASSERT_EQ(r.DonneValeur(1)->predictions.Taille(), 1u);
    EXPECT_EQ(r.DonneValeur(1)->predictions[0].classe, 2);
    EXPECT_TRUE(r.DonneValeur(1)->meilleure);
}

TEST(Prediction, TokensReceiveCandidatesAndTheBestClass)
{
    Sequence s(3);
    s.jetons[1].MetsScore(0.25f);
    // Four positions for three tokens; the fourth row (uniform) gives the third
    // best candidate, which no token receives.
    std::vector<float> scores = Lignes({{0.1f, 0.45f, 0.45f}, {0.2f, 0.5f, 0.3f}, {0.5f, 0.1f, 0.4f}});
    // Three equal zeros give 1/3 each, so a class of the added row scores 1/3 * 2/3 = 0.222:
    // behind 0.4 and 0.24, ahead of the 0.2 of (2,2). It takes the third place even though no
    // token stands at that position.
    scores.resize(12, 0.0f);
    PredictionsFctJetonAvecHyper(0.1)(s.pointeurs, scores.data(), 4, 3);
    EXPECT_EQ(s.jetons[0].NbClassesCorrection(), 0u);
    EXPECT_EQ(s.jetons[1].ClasseCorrection(), 1);
    EXPECT_EQ(s.jetons[1].NbClassesCorrection(), 2u);
    EXPECT_EQ(s.jetons[1].Score(), 0.25f); // the score is left alone
    EXPECT_EQ(s.jetons[2].ClasseCorrection(), 0);
    EXPECT_EQ(s.jetons[2].NbClassesCorrection(), 0u); // (2,2) 0.2 came fourth
}

TEST(DecodageJetons, Top33AppendsToWhatIsThere)
{
    Sequence s(2);
    s.jetons[0].AjouteClasseCorrection({4, 0.9f});
    std::vector<float> scores = Lignes({{0.2f, 0.4f, 0.4f}, {0.5f, 0.3f, 0.2f}});
    // Each class is tested alone against the limit: 0.4 twice adds two entries behind the 4, while
    // 0.5, 0.3, 0.2 adds none, since the 0.5 belongs to class 0.
    Top33Pourcent(s.pointeurs, scores.data(), 2, 3);
    auto const classes = s.jetons[0].ClassesCorrection();
    ASSERT_EQ(classes.Taille(), 3u);
    EXPECT_EQ(classes[0].classe, 4);
    EXPECT_EQ(classes[1].classe, 1);
    EXPECT_EQ(classes[2].classe, 2);
    EXPECT_EQ(s.jetons[1].NbClassesCorrection(), 0u);
}

TEST(DecodageJetons, MakerOfTheHomophoneFunction)
{
    Sequence s(1);
    std::vector<float> ligne = Logits({0.1f, 0.05f, 0.85f});
    // The maker fixes the family and leaves the four arguments that ArgMaxJeton also takes; 0.85
    // passes the limit that Ou sets.
    PredictionsFctJetonSelonHomophone(TypeHomophone::Ou)(s.pointeurs, ligne.data(), 1, 3);
    EXPECT_EQ(s.jetons[0].ClasseCorrectionHomophone().classe, 2);
    EXPECT_EQ(s.jetons[0].ClasseCorrectionHomophone().type, TypeHomophone::Ou);
}

} // namespace
