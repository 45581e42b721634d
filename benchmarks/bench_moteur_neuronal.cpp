// The neural engine's prediction decoding on one sequence's output of 64
// positions × 32 classes, beside a plain loop that takes each row's first
// largest value, replaces the row by its softmax and keeps the winner's
// probability, in the same run on the same rows. Every contender starts from
// the same raw scores (the decoders softmax in place), copied in before each
// pass; the copy is part of every contender's time.
//
// ArgMaxJeton writes each token's class and score and appends the winning
// correction classes to the token; Prediction also weighs every correction class
// of every position and keeps the three best candidates.
//
// Counters: ratio_argmax_jeton and ratio_prediction (wall time over the plain
// loop's, with their _cpu twins).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include "benchmarks/MesureAlternee.h"
#include "libparlance/models/Predictions.h"

namespace {

using namespace AnalyseNeuronale;

constexpr int kPositions = 64;
constexpr int kClasses = 32;
// Passes per contender and round, so that a round lasts well beyond the clock's
// resolution.
constexpr int kPasses = 200;

// Raw scores as a correction model gives them: class 0 ahead on most positions.
std::vector<float> ScoresBruts()
{
    std::mt19937 generateur(12345);
    std::normal_distribution<float> bruit(0.0f, 1.5f);
    std::vector<float> v(static_cast<std::size_t>(kPositions * kClasses));
    for (int p = 0; p < kPositions; ++p)
        for (int c = 0; c < kClasses; ++c)
            v[static_cast<std::size_t>(p * kClasses + c)] = bruit(generateur) + (c == 0 ? 4.0f : 0.0f);
    return v;
}

void BM_DecodagePredictions(benchmark::State &etat)
{
    std::vector<float> const bruts = ScoresBruts();
    std::vector<float> tampon(bruts.size());
    std::vector<Jeton> jetons(kPositions);
    SequenceJetons sequence;
    for (Jeton &j : jetons)
        sequence.Ajoute(&j);
    std::vector<int> classes(kPositions);
    std::vector<float> probabilites(kPositions);
    bancs::MesureAlternee<3> mesure;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (int passe = 0; passe < kPasses; ++passe) {
                    tampon = bruts;
                    for (int p = 0; p < kPositions; ++p) {
                        float *ligne = tampon.data() + p * kClasses;
                        int gagnant = 0;
                        float m = ligne[0];
                        for (int c = 1; c < kClasses; ++c)
                            if (ligne[c] > m) {
                                m = ligne[c];
                                gagnant = c;
                            }
                        float somme = 0.0f;
                        for (int c = 0; c < kClasses; ++c) {
                            ligne[c] = std::exp(ligne[c] - m);
                            somme += ligne[c];
                        }
                        for (int c = 0; c < kClasses; ++c)
                            ligne[c] /= somme;
                        classes[static_cast<std::size_t>(p)] = gagnant;
                        probabilites[static_cast<std::size_t>(p)] = ligne[gagnant];
                    }
                    benchmark::DoNotOptimize(classes.data());
                    benchmark::DoNotOptimize(probabilites.data());
                }
            },
            [&] {
                for (int passe = 0; passe < kPasses; ++passe) {
                    tampon = bruts;
                    // The tokens' candidate lists would grow from pass to pass.
                    for (Jeton &j : jetons)
                        if (j.NbClassesCorrection() > 0)
                            j.MetsClassesCorrection(Jeton::Classes(3));
                    ArgMaxJeton(sequence, tampon.data(), kPositions, kClasses);
                    benchmark::DoNotOptimize(jetons.data());
                }
            },
            [&] {
                for (int passe = 0; passe < kPasses; ++passe) {
                    tampon = bruts;
                    auto r = Prediction(tampon.data(), kPositions, kClasses, 0.01);
                    benchmark::DoNotOptimize(r);
                }
            });
    }
    mesure.Ratio(etat, 1, "ratio_argmax_jeton");
    mesure.Ratio(etat, 2, "ratio_prediction");
    int corrections = 0;
    for (Jeton const &j : jetons)
        corrections += j.ClasseCorrection() != 0 ? 1 : 0;
    etat.counters["positions_corrigees"] = corrections;
}
BENCHMARK(BM_DecodagePredictions)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

BENCHMARK_MAIN();
