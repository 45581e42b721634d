#pragma once

// Decoding of a neural model's output: rows of raw class scores, one row per
// token position, become classes and scores on the tokens of a sequence.
//
// A row is as many consecutive floats as the model has classes; row i belongs to
// token i; class 0 means that the token needs no correction. Every function that
// computes a softmax replaces the row it reads by its softmax, in the caller's
// buffer. The softmax of a row: m = its largest value, each value v becomes
// exp(v - m), then each is divided by their sum.
//
// The row functions take a buffer and the indices [debut, fin) of one row and
// answer class indices relative to debut; kAucuneClasse stands for no class.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/JetonNeuronal.h"

namespace AnalyseNeuronale {

// The token pointers of one sequence given to the model.
using SequenceJetons = nbk::ListeT<Jeton *>;
// What the interpreters call once per sequence and per classification head: the
// sequence, its scores for that head, the number of positions and of classes.
using FonctionPrediction = std::function<void(SequenceJetons &jetons, float *scores, int nbPositions, int nbClasses)>;

inline constexpr std::size_t kAucuneClasse = static_cast<std::size_t>(-1);

// A candidate correction of Prediction.
struct PosClasseScore {
    int position = 0;
    int classe = 0;
    float score = 0.0f;
};

// What Prediction keeps for one position: whether it holds the best candidate of
// the sequence, and its candidates, best first.
struct ListePredictions {
    bool meilleure = false;
    nbk::ListeT<ClasseEtScore> predictions;
};

// The row replaced by its softmax.
LIBPARLANCE_EXPORT void SoftmaxEnPlace(float *valeurs, std::size_t debut, std::size_t fin);

// The first largest value of the row (a later equal value does not win); the
// search starts from the lowest finite float, which no value equal to it beats.
// An empty row gives no class. The row is not modified.
LIBPARLANCE_EXPORT std::size_t ArgMax(std::vector<float> const &valeurs, std::size_t debut, std::size_t fin);
// The same winner; then the row becomes its softmax and score the winner's
// probability. An empty row gives no class and leaves score at the lowest float.
LIBPARLANCE_EXPORT std::size_t ArgMax(float *valeurs, std::size_t debut, std::size_t fin, float &score);
LIBPARLANCE_EXPORT std::size_t ArgMaxNonNul(float *valeurs, std::size_t debut, std::size_t fin, float &score);
// As ArgMax, but score is the probability of class 1 whatever the winner. A row of
// fewer than two classes raises nbk::exceptions::IndexHorsBorne.
LIBPARLANCE_EXPORT std::size_t ArgMaxAvecScoreDebutRef(float *valeurs, std::size_t debut, std::size_t fin,
                                                       float &score);
// As ArgMax; a winning class 1 whose raw value is below seuil becomes class 0.
// score is the probability of the class answered.
LIBPARLANCE_EXPORT std::size_t ArgMaxAvecSeuil(float *valeurs, std::size_t debut, std::size_t fin, float &score,
                                               double seuil);
// The row's softmax; (class, probability) for every class from 1 up whose
// probability is greater than alpha, in increasing class order.
LIBPARLANCE_EXPORT nbk::ListeT<ClasseEtScore> TopAlpha(float *valeurs, std::size_t debut, std::size_t fin,
                                                       double alpha);

// At most three candidate corrections of a sequence, by position. Rows are
// softmaxed in place. Empty when every position is at least 60 % sure of class 0,
// or when the model has no correction class. Position 0 (the sequence start) is
// never a candidate. A candidate (k, l) scores u = (1 - p0(k)) × p_l(k) and is
// kept above seuil; two candidates of exactly the same score keep the later.
LIBPARLANCE_EXPORT nbk::TableTriee<int, ListePredictions> Prediction(float *scores, std::size_t nbPositions,
                                                                     std::size_t nbClasses, double seuil);

// ---- Token functions: the prediction functions' shape, for the positions below
// both nbPositions and the number of tokens. ----

// Class and score of the winner on each token; a class other than 0 is also
// appended to the token's candidates.
LIBPARLANCE_EXPORT void ArgMaxJeton(SequenceJetons &jetons, float *scores, int nbPositions, int nbClasses);
LIBPARLANCE_EXPORT void ArgMaxJetonAvecSeuil(SequenceJetons &jetons, float *scores, int nbPositions, int nbClasses,
                                             double seuil);
// The homophone decision of the family: a class other than 0 is kept; for ou/où
// (family 2) only a class other than 1 at a probability of at least 0.84.
LIBPARLANCE_EXPORT void ArgMaxJetonHomophones(SequenceJetons &jetons, float *scores, int nbPositions, int nbClasses,
                                              TypeHomophone type);
// At least one token of class 1: when no row prefers it, the token most likely
// to be class 1 is forced to it. Fewer than two classes, or no position to
// force, raise nbk::exceptions::IndexHorsBorne.
LIBPARLANCE_EXPORT void ArgMaxJetonNonNul(SequenceJetons &jetons, float *scores, int nbPositions, int nbClasses);
// Prediction's candidates appended to their tokens; the best one's token takes
// its class. Scores of the tokens are left alone.
LIBPARLANCE_EXPORT void PredictionsJeton(SequenceJetons &jetons, float *scores, int nbPositions, int nbClasses,
                                         double seuil);
// Every class more than 33 % likely appended to its token's candidates.
LIBPARLANCE_EXPORT void Top33Pourcent(SequenceJetons &jetons, float *scores, int nbPositions, int nbClasses);

LIBPARLANCE_EXPORT FonctionPrediction PredictionsFctJetonAvecHyper(double seuil);
LIBPARLANCE_EXPORT FonctionPrediction PredictionsFctJetonSelonHomophone(TypeHomophone type);

} // namespace AnalyseNeuronale
