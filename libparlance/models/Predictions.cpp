/*
 * Turns the model's raw scores into correction classes on tokens. The scores form one flat array,
 * a row of nbClasses values per position, and class 0 stands for no correction. The row functions
 * pick a winner or candidates and replace the row by its softmax in place, so the caller's scores
 * are consumed. The token functions apply them row by row and write the outcome on the tokens,
 * except PredictionsJeton, which ranks candidates over the whole sequence through Prediction. The
 * last two functions wrap a token function in a closure of the type that the engine expects.
 */
#include "libparlance/models/Predictions.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "libcorekit/foundation/Exceptions.h"

namespace AnalyseNeuronale {

namespace {

constexpr float kPlusPetitFlottant = std::numeric_limits<float>::lowest();
// A position at least this sure of class 0 holds no correction for Prediction.
constexpr float kSeuilSansCorrection = 0.6f;
constexpr std::size_t kNbCandidatsGardes = 3;
constexpr float kProbabiliteMinOu = 0.84f;
constexpr double kAlphaTop33 = 0.33;

// Returns an index relative to debut, not to the array. The comparison is strict, so the first of
// equal values wins and a NaN never does: {2, 5, 5} gives 1. An empty range gives kAucuneClasse.
std::size_t Gagnant(float const *valeurs, std::size_t debut, std::size_t fin)
{
    std::size_t gagnant = kAucuneClasse;
    float meilleur = kPlusPetitFlottant;
    for (std::size_t i = debut; i < fin; ++i) {
        if (valeurs[i] > meilleur) {
            meilleur = valeurs[i];
            gagnant = i - debut;
        }
    }
    return gagnant;
}

// The positions a token function handles.
int NbPositionsTraitees(SequenceJetons const &jetons, int nbPositions)
{
    // A negative count is raised to 0 before the conversion to unsigned, which would otherwise
    // turn it into a huge number. With 12 positions and 9 tokens, 9 are handled, so rows beyond
    // the last token are never written to one.
    return static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(std::max(nbPositions, 0)), jetons.Taille()));
}

void ExigeDeuxClasses(std::size_t nbClasses)
{
    if (nbClasses < 2)
        nbk::exceptions::LanceIndexHorsBorne(1, 0, nbClasses - 1);
}

} // namespace

void SoftmaxEnPlace(float *valeurs, std::size_t debut, std::size_t fin)
{
    if (debut >= fin)
        return;
    // Subtracting the maximum makes the largest exponent 0: for finite values no exponential
    // overflows and the sum is at least 1. Two values of 1000 become 0.5 each instead of infinity
    // divided by infinity.
    float const m = *std::max_element(valeurs + debut, valeurs + fin);
    float somme = 0.0f;
    for (std::size_t i = debut; i < fin; ++i) {
        valeurs[i] = std::exp(valeurs[i] - m);
        somme += valeurs[i];
    }
    for (std::size_t i = debut; i < fin; ++i)
        valeurs[i] /= somme;
}

// Unlike the overload below, this one leaves the values as they are. The end is cut to the size of
// the vector, and a start beyond it gives kAucuneClasse.
std::size_t ArgMax(std::vector<float> const &valeurs, std::size_t debut, std::size_t fin)
{
    fin = std::min(fin, valeurs.size());
    return Gagnant(valeurs.data(), debut, fin);
}

// The score is the winner's probability after the softmax. The row is overwritten, so a second
// call on it would apply the softmax to probabilities and return a flatter score.
std::size_t ArgMax(float *valeurs, std::size_t debut, std::size_t fin, float &score)
{
    std::size_t const gagnant = Gagnant(valeurs, debut, fin);
    SoftmaxEnPlace(valeurs, debut, fin);
    if (gagnant != kAucuneClasse)
        score = valeurs[debut + gagnant];
    else
        score = kPlusPetitFlottant;
    return gagnant;
}

std::size_t ArgMaxNonNul(float *valeurs, std::size_t debut, std::size_t fin, float &score)
{
    return ArgMax(valeurs, debut, fin, score);
}

// The score returned is the probability of class 1, whichever class wins: the row {2, 0} returns
// class 0 with a score of about 0.12. Hence the demand for two classes before anything is read.
std::size_t ArgMaxAvecScoreDebutRef(float *valeurs, std::size_t debut, std::size_t fin, float &score)
{
    ExigeDeuxClasses(fin > debut ? fin - debut : 0);
    float ignore = 0.0f;
    std::size_t const gagnant = ArgMax(valeurs, debut, fin, ignore);
    score = valeurs[debut + 1];
    return gagnant;
}

std::size_t ArgMaxAvecSeuil(float *valeurs, std::size_t debut, std::size_t fin, float &score, double seuil)
{
    std::size_t classe = Gagnant(valeurs, debut, fin);
    // The threshold concerns class 1 alone and is compared with the raw value, before the softmax
    // rewrites the row. With {0.2, 0.6} and a threshold of 0.7, class 1 gives way to class 0, and
    // the score becomes that of class 0, about 0.40.
    if (classe == 1 && seuil > static_cast<double>(valeurs[debut + 1]))
        classe = 0;
    SoftmaxEnPlace(valeurs, debut, fin);
    score = classe != kAucuneClasse ? valeurs[debut + classe] : kPlusPetitFlottant;
    return classe;
}

nbk::ListeT<ClasseEtScore> TopAlpha(float *valeurs, std::size_t debut, std::size_t fin, double alpha)
{
    nbk::ListeT<ClasseEtScore> resultat(4);
    SoftmaxEnPlace(valeurs, debut, fin);
    // Class 0 takes its share in the softmax but is never listed. Classes come out in index order,
    // not by score: probabilities 0.20, 0.45 and 0.35 with an alpha of 0.33 give classes 1 and 2.
    for (std::size_t i = debut + 1; i < fin; ++i) {
        if (static_cast<double>(valeurs[i]) > alpha)
            resultat.Ajoute(ClasseEtScore{static_cast<int32_t>(i - debut), valeurs[i]});
    }
    return resultat;
}

// Keeps at most three (position, class) pairs for the whole sequence, not per position. Nothing is
// proposed when every position gives class 0 at least the threshold kSeuilSansCorrection. The rows
// are turned into probabilities even when the result is empty.
nbk::TableTriee<int, ListePredictions> Prediction(float *scores, std::size_t nbPositions, std::size_t nbClasses,
                                                   double seuil)
{
    nbk::TableTriee<int, ListePredictions> resultat;
    if (nbPositions == 0 || nbClasses == 0)
        return resultat;
    // The best correction class of each position, taken on the raw values.
    std::vector<std::size_t> meilleures(nbPositions, 1);
    bool douteux = false;
    for (std::size_t i = 0; i < nbPositions; ++i) {
        std::size_t const debut = i * nbClasses;
        if (nbClasses > 1)
            meilleures[i] = 1 + Gagnant(scores, debut + 1, debut + nbClasses);
        SoftmaxEnPlace(scores, debut, debut + nbClasses);
        if (scores[debut] < kSeuilSansCorrection)
            douteux = true;
    }
    // Without a correction class there is nothing to propose (and no class 1 to
    // read).
    if (!douteux || nbClasses < 2)
        return resultat;

    // The best candidates by decreasing score; a candidate of exactly the same
    // score as one held replaces it. Only the three best can be kept, and a score
    // pushed out by three greater ones never comes back: holding three is enough.
    PosClasseScore meilleurs[kNbCandidatsGardes];
    std::size_t nbMeilleurs = 0;
    auto propose = [&](PosClasseScore const &candidat) {
        for (std::size_t i = 0; i < nbMeilleurs; ++i) {
            if (meilleurs[i].score == candidat.score) {
                meilleurs[i] = candidat;
                return;
            }
        }
        std::size_t place = nbMeilleurs;
        while (place > 0 && meilleurs[place - 1].score < candidat.score)
            --place;
        if (place == kNbCandidatsGardes)
            return;
        // When the table is full, the shift overwrites the last entry. With 0.5, 0.4 and 0.3 held,
        // a candidate of 0.45 takes place 1, 0.4 moves to place 2 and 0.3 is lost.
        std::size_t const fin = std::min(nbMeilleurs, kNbCandidatsGardes - 1);
        for (std::size_t i = fin; i > place; --i)
            meilleurs[i] = meilleurs[i - 1];
        meilleurs[place] = candidat;
        nbMeilleurs = std::min(nbMeilleurs + 1, kNbCandidatsGardes);
    };
    // Position 0 counts in the doubt test above but is never a candidate.
    for (std::size_t k = 1; k < nbPositions; ++k) {
        float const *ligne = scores + k * nbClasses;
        // A class's score is its probability weighted by the probability that a correction is
        // needed at all. A row of 0.2, 0.7 and 0.1 gives 0.8 * 0.7 = 0.56 for class 1 and 0.08 for
        // class 2.
        float const reste = 1.0f - ligne[0];
        // If the best class does not pass the threshold, no other class of the row can, so the row
        // is skipped. Written as a negation, the test also skips a score that is not a number.
        if (!(seuil < static_cast<double>(reste * ligne[meilleures[k]])))
            continue;
        for (std::size_t l = 1; l < nbClasses; ++l) {
            float const u = reste * ligne[l];
            if (static_cast<double>(u) > seuil)
                propose(PosClasseScore{static_cast<int>(k), static_cast<int>(l), u});
        }
    }
    // Going by decreasing score, the overall best pair is the first entry of its position's list,
    // and only that position is marked. PredictionsJeton relies on this when it reads
    // predictions[0].
    for (std::size_t i = 0; i < nbMeilleurs; ++i) {
        ListePredictions &liste = resultat[meilleurs[i].position];
        liste.predictions.Ajoute(ClasseEtScore{meilleurs[i].classe, meilleurs[i].score});
        if (i == 0)
            liste.meilleure = true;
    }
    return resultat;
}

namespace {

// Common loop of the two functions below: the decoder receives the bounds of one row and returns
// its class and score. Every handled token gets a class and a score, but class 0 is not added to
// its candidates.
template <typename Decodeur>
void ArgMaxJetonSelon(SequenceJetons &jetons, float *scores, int nbPositions, int nbClasses, Decodeur &&decodeur)
{
    if (nbClasses <= 0)
        return;
    std::size_t const c = static_cast<std::size_t>(nbClasses);
    int const n = NbPositionsTraitees(jetons, nbPositions);
    for (int i = 0; i < n; ++i) {
        float score = 0.0f;
        std::size_t classe = decodeur(scores, i * c, (i + 1) * c, score);
        // A row where nothing wins (every value the lowest float, or not a
        // number) decides nothing.
        if (classe == kAucuneClasse) {
            classe = 0;
            score = 0.0f;
        }
        Jeton &jeton = *jetons[static_cast<uint64_t>(i)];
        jeton.MetsClasseCorrection(static_cast<int32_t>(classe));
        if (classe != 0)
            jeton.AjouteClasseCorrection(ClasseEtScore{static_cast<int32_t>(classe), score});
        jeton.MetsScore(score);
    }
}

} // namespace

void ArgMaxJeton(SequenceJetons &jetons, float *scores, int nbPositions, int nbClasses)
{
    ArgMaxJetonSelon(jetons, scores, nbPositions, nbClasses,
                     [](float *v, std::size_t d, std::size_t f, float &s) { return ArgMax(v, d, f, s); });
}

void ArgMaxJetonAvecSeuil(SequenceJetons &jetons, float *scores, int nbPositions, int nbClasses, double seuil)
{
    ArgMaxJetonSelon(jetons, scores, nbPositions, nbClasses, [seuil](float *v, std::size_t d, std::size_t f, float &s) {
        return ArgMaxAvecSeuil(v, d, f, s, seuil);
    });
}

void ArgMaxJetonHomophones(SequenceJetons &jetons, float *scores, int nbPositions, int nbClasses, TypeHomophone type)
{
    if (nbClasses <= 0)
        return;
    std::size_t const c = static_cast<std::size_t>(nbClasses);
    int const n = NbPositionsTraitees(jetons, nbPositions);
    for (int i = 0; i < n; ++i) {
        float p = 0.0f;
        std::size_t const classe = ArgMax(scores, i * c, (i + 1) * c, p);
        // Nothing is written in these cases, so the token keeps whatever homophone decision it
        // already had.
        if (classe == kAucuneClasse || classe == 0 || type == TypeHomophone::Aucun)
            continue;
        // The Ou type also ignores class 1 and asks more certainty of the others: class 2 at 0.80
        // is dropped here but would be kept for another type.
        if (type == TypeHomophone::Ou && (classe == 1 || p < kProbabiliteMinOu))
            continue;
        jetons[static_cast<uint64_t>(i)]->MetsClasseCorrectionHomophone(type, static_cast<uint8_t>(classe), p);
    }
}

// Guarantees that at least one token ends with class 1. If class 1 wins no row, the token where it
// is most probable receives it: probabilities of 0.2, 0.45 and 0.1 force the second token, with
// 0.45 as score. On a tie the earlier token is kept.
void ArgMaxJetonNonNul(SequenceJetons &jetons, float *scores, int nbPositions, int nbClasses)
{
    ExigeDeuxClasses(static_cast<std::size_t>(std::max(nbClasses, 0)));
    std::size_t const c = static_cast<std::size_t>(nbClasses);
    int const n = NbPositionsTraitees(jetons, nbPositions);
    int garde = -1;
    float meilleur = kPlusPetitFlottant;
    bool unTrouve = false;
    for (int i = 0; i < n; ++i) {
        float p1 = 0.0f;
        std::size_t const classe = ArgMaxAvecScoreDebutRef(scores, i * c, (i + 1) * c, p1);
        // The first row is taken whatever its score, so garde stays negative only when there is no
        // token to handle, the case that raises below.
        if (garde < 0 || p1 > meilleur) {
            meilleur = p1;
            garde = i;
        }
        Jeton &jeton = *jetons[static_cast<uint64_t>(i)];
        jeton.MetsClasseCorrection(classe == kAucuneClasse ? 0 : static_cast<int32_t>(classe));
        if (classe == 1) {
            jeton.AjouteClasseCorrection(ClasseEtScore{1, p1});
            jeton.MetsScore(p1);
            unTrouve = true;
        }
    }
    if (unTrouve)
        return;
    if (garde < 0)
        nbk::exceptions::LanceIndexHorsBorne(0, 0, static_cast<uint64_t>(n) - 1);
    Jeton &force = *jetons[static_cast<uint64_t>(garde)];
    force.MetsClasseCorrection(1);
    force.AjouteClasseCorrection(ClasseEtScore{1, meilleur});
    force.MetsScore(meilleur);
}

void PredictionsJeton(SequenceJetons &jetons, float *scores, int nbPositions, int nbClasses, double seuil)
{
    if (nbPositions <= 0 || nbClasses <= 0)
        return;
    // All positions enter the ranking, including those past the last token, so such a row can take
    // one of the three places.
    auto const resultat =
        Prediction(scores, static_cast<std::size_t>(nbPositions), static_cast<std::size_t>(nbClasses), seuil);
    int const n = NbPositionsTraitees(jetons, nbPositions);
    for (auto const &entree : resultat) {
        // The table is sorted by position, so every later entry is out of range as well.
        if (entree.first >= n)
            break;
        Jeton &jeton = *jetons[static_cast<uint64_t>(entree.first)];
        // Only the token holding the overall best pair gets a chosen class; the others receive
        // candidates and keep the class they had.
        if (entree.second.meilleure)
            jeton.MetsClasseCorrection(entree.second.predictions[0].classe);
        for (ClasseEtScore const &p : entree.second.predictions)
            jeton.AjouteClasseCorrection(p);
    }
}

void Top33Pourcent(SequenceJetons &jetons, float *scores, int nbPositions, int nbClasses)
{
    if (nbClasses <= 0)
        return;
    std::size_t const c = static_cast<std::size_t>(nbClasses);
    int const n = NbPositionsTraitees(jetons, nbPositions);
    for (int i = 0; i < n; ++i) {
        // Only adds candidates: neither the token's chosen class nor its score is set. A token
        // where no class passes 0.33 is left untouched.
        for (ClasseEtScore const &p : TopAlpha(scores, i * c, (i + 1) * c, kAlphaTop33))
            jetons[static_cast<uint64_t>(i)]->AjouteClasseCorrection(p);
    }
}

FonctionPrediction PredictionsFctJetonAvecHyper(double seuil)
{
    // The threshold is captured by value, so the returned function can outlive this call.
    return [seuil](SequenceJetons &jetons, float *scores, int nbPositions, int nbClasses) {
        PredictionsJeton(jetons, scores, nbPositions, nbClasses, seuil);
    };
}

FonctionPrediction PredictionsFctJetonSelonHomophone(TypeHomophone type)
{
    return [type](SequenceJetons &jetons, float *scores, int nbPositions, int nbClasses) {
        ArgMaxJetonHomophones(jetons, scores, nbPositions, nbClasses, type);
    };
}

} // namespace AnalyseNeuronale
