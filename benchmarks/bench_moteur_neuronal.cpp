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
//
// The engine on the real runtime: 2,000 sentences of the installed manuals
// through Moteur::Corrige (WordPiece tokenization, long sentences cut, batches,
// runs, ArgMaxJeton decoding) with a small network of our own ONNX writer
// (embedding, two matrix products, of width 128 and 256), beside a loop that feeds the runtime the
// same sentences as tensors prepared beforehand (tokenized and cut into pieces
// of the model's length, packed into batches of its size) and decodes nothing.
// Counters: ratio_moteur, and ratio_jetonisation for the tokenization alone
// (with their _cpu twins). Without the runtime (scripts/setup.sh
// takes it) this benchmark says so and is skipped.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <QString>
#include <QTemporaryDir>

#include "benchmarks/MesureAlternee.h"
#include "libparlance/models/ConstantesNeuronales.h"
#include "libparlance/models/Interpreteurs.h"
#include "libparlance/models/JetoniseurWP.h"
#include "libparlance/models/Moteur.h"
#include "libparlance/models/Predictions.h"
#include "libparlance/tests/fixture/DonneesJetoniseurs.h"
#include "libparlance/tests/fixture/EcrivainModeleONNX.h"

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

// A session that counts the engine's runs, for the counter beside the reference's.
class SessionComptee final : public SessionModele {
public:
    SessionComptee(std::unique_ptr<SessionModele> s, std::size_t &n) : session(std::move(s)), nbExecutions(n) {}
    std::vector<DescriptionTenseur> Entrees() override { return session->Entrees(); }
    std::vector<DescriptionTenseur> Sorties() override { return session->Sorties(); }
    std::optional<std::string> Metadonnee(std::string const &cle) override { return session->Metadonnee(cle); }
    void Execute(std::vector<TenseurEntree> const &e, std::vector<TenseurSortie> const &s) override
    {
        ++nbExecutions;
        session->Execute(e, s);
    }

private:
    std::unique_ptr<SessionModele> session;
    std::size_t &nbExecutions;
};

class MoteurBanc : public Moteur {
public:
    using Moteur::Corrige;
    using Moteur::Moteur;

    int ClasseSansCorrection() const override { return 0; }
    nbk::ChaineN NomClasseCorrection(int) const override { return nbk::ChaineN(u"faute"); }
    bool AnnotationsAvecTypeUnique() const override { return true; }
};

constexpr int64_t kLot = 8;
constexpr int64_t kSequence = 64;
constexpr int64_t kClassesModele = 8;
constexpr std::size_t kPhrases = 2000;

void BM_MoteurSurRuntime(benchmark::State &etat)
{
#ifdef QUORVEL_ONNXRUNTIME_STAGE
    if (std::getenv(kVariableBibliothequeONNX) == nullptr)
        setenv(kVariableBibliothequeONNX, QUORVEL_ONNXRUNTIME_STAGE, 0);
#endif
    if (!InterfaceONNXEstInitialise()) {
        etat.SkipWithError("ONNX Runtime is not available (scripts/setup.sh takes it; QUORVEL_ONNXRUNTIME names it)");
        return;
    }
    namespace dj = donneesjetoniseurs;
    std::string const texte = dj::TexteManuel("fr", 300000) + dj::TexteManuel("en", 300000);
    std::vector<std::string> const phrases = dj::PhrasesManuels(kPhrases, 600000);
    if (texte.empty() || phrases.size() < kPhrases / 2) {
        etat.SkipWithError("the Debian reference manuals are not installed");
        return;
    }
    auto const jetoniseur = std::make_shared<JetoniseurWordpiece>(
        dj::Chemin(dj::EcrisVocabulaireWordpiece(texte, 6000, "banc-moteur.bin")), false, nbk::ChaineN(u"[UNK]"),
        nbk::ChaineN(u"[CLS]"), nbk::ChaineN(u"[SEP]"), 100);
    Moteur::Phrases entree;
    Jetoniseur::Textes textes;
    for (std::string const &p : phrases) {
        entree.Ajoute(dj::N(p));
        textes.Ajoute(dj::N(p));
    }

    // The reference's tensors: each sentence's tokens (boundaries included) in
    // pieces of the model's length, packed into batches, padding after.
    Jetoniseur::ListeJetons jetons;
    jetoniseur->Jetonise(jetons, textes, true);
    int const pad = jetoniseur->IdJetonPAD();
    int idMax = std::max({pad, jetoniseur->IdJetonCLS(), jetoniseur->IdJetonSEP(), jetoniseur->IdJetonVirgule(),
                          jetoniseur->JetonPointsDeSuspension().Id(), jetoniseur->IdJetonInconnu()});
    std::vector<std::vector<int64_t>> pieces;
    for (std::size_t s = 0; s < jetons.Taille(); ++s) {
        for (std::size_t t = 0; t < jetons[s].Taille(); ++t) {
            if (t % static_cast<std::size_t>(kSequence) == 0)
                pieces.emplace_back();
            pieces.back().push_back(jetons[s][t].Id());
            idMax = std::max(idMax, jetons[s][t].Id());
        }
    }
    std::size_t const nbLots = (pieces.size() + kLot - 1) / kLot;
    std::size_t const tailleLot = static_cast<std::size_t>(kLot * kSequence);
    std::vector<int64_t> ids(nbLots * tailleLot, pad), masques(nbLots * tailleLot, 0);
    for (std::size_t i = 0; i < pieces.size(); ++i)
        for (std::size_t t = 0; t < pieces[i].size(); ++t) {
            ids[i * static_cast<std::size_t>(kSequence) + t] = pieces[i][t];
            masques[i * static_cast<std::size_t>(kSequence) + t] = 1;
        }

    fixture::onnx::ModeleJetons d;
    d.batch = kLot;
    d.sequence = kSequence;
    int64_t const largeur = etat.range(0);
    d.largeurCachee = largeur;
    d.nbClasses = kClassesModele;
    std::mt19937 generateur(89);
    std::uniform_real_distribution<float> plage(-1.0f, 1.0f);
    d.table.assign(static_cast<std::size_t>(idMax) + 1, std::vector<float>(static_cast<std::size_t>(largeur)));
    for (auto &ligne : d.table)
        for (float &v : ligne)
            v = plage(generateur);
    QTemporaryDir dossier;
    std::string const chemin = dossier.filePath(QStringLiteral("banc.onnx")).toStdString();
    if (!fixture::onnx::Ecris(fixture::onnx::FaisModeleJetons(d), chemin)) {
        etat.SkipWithError("the benchmark's model cannot be written");
        return;
    }
    UniChemin const cheminModele(QString::fromStdString(chemin));
    std::size_t executionsMoteur = 0;
    auto interpreteur = std::make_shared<InterpreteurONNX>(
        [&executionsMoteur](UniChemin const &c, OptionsSession const &o) -> std::unique_ptr<SessionModele> {
            return std::make_unique<SessionComptee>(OuvreSessionONNXRuntime(c, o), executionsMoteur);
        },
        cheminModele, 1);
    MoteurBanc moteur(jetoniseur, interpreteur);
    OptionsSession options;
    options.nbFils = 1;
    std::unique_ptr<SessionModele> session = OuvreSessionONNXRuntime(cheminModele, options);
    std::vector<float> sortie(tailleLot * static_cast<std::size_t>(kClassesModele));

    bancs::MesureAlternee<3> mesure;
    std::size_t retenues = 0;
    Jetoniseur::ListeJetons jetonsTour;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (std::size_t l = 0; l < nbLots; ++l) {
                    session->Execute({{TypeElementTenseur::Int64, ids.data() + l * tailleLot, {kLot, kSequence}},
                                      {TypeElementTenseur::Int64, masques.data() + l * tailleLot, {kLot, kSequence}}},
                                     {{sortie.data(), {kLot, kSequence, kClassesModele}}});
                    benchmark::DoNotOptimize(sortie.data());
                }
            },
            [&] {
                unsigned int nb = 0;
                Moteur::Resultat const r = moteur.Corrige(entree, ArgMaxJeton, false, &nb);
                retenues = r.Taille();
                benchmark::DoNotOptimize(retenues);
            },
            [&] {
                jetoniseur->Jetonise(jetonsTour, textes, true);
                benchmark::DoNotOptimize(jetonsTour.Taille());
            });
    }
    // With QUORVEL_BANC_MOTEUR_SORTIES set, every decision of one more call and
    // the tokenizer's output are written to <value>-<width>, so that a change of
    // the engine can be checked to give the same answers as before.
    if (char const *sorties = std::getenv("QUORVEL_BANC_MOTEUR_SORTIES")) {
        std::ofstream f(std::string(sorties) + "-" + std::to_string(largeur));
        Moteur::Resultat const r = moteur.Corrige(entree, ArgMaxJeton, false, nullptr);
        auto ecris = [&f](Jeton const &j) {
            f << j.Debut() << ' ' << j.Fin() << ' ' << j.Id() << ' ' << j.Rang() << ' ' << j.ClasseCorrection() << ' '
              << std::hexfloat << j.Score() << std::defaultfloat << ' ' << j.Chaine().Prete().size();
            for (ClasseEtScore const &c : j.ClassesCorrection())
                f << ' ' << c.classe << ':' << std::hexfloat << c.score << std::defaultfloat;
            f << '\n';
        };
        for (auto const &[phrase, jetonsGardes] : r) {
            f << "phrase " << phrase << '\n';
            for (Jeton const &j : jetonsGardes)
                ecris(j);
        }
        jetoniseur->Jetonise(jetonsTour, textes, true);
        for (std::size_t s = 0; s < jetonsTour.Taille(); ++s) {
            f << "jetons " << s << '\n';
            for (Jeton const &j : jetonsTour[s]) {
                ecris(j);
                f << QString::fromStdU16String(std::u16string(j.Chaine().Prete())).toStdString() << '\n';
            }
        }
    }
    mesure.Ratio(etat, 1, "ratio_moteur");
    // The tokenizer's share of the engine's time, over the same reference.
    mesure.Ratio(etat, 2, "ratio_jetonisation");
    etat.counters["phrases"] = static_cast<double>(entree.Taille());
    etat.counters["lots_reference"] = static_cast<double>(nbLots);
    // The engine's runs per call: its cutting rules may make more pieces.
    etat.counters["lots_moteur"] = static_cast<double>(executionsMoteur) / static_cast<double>(etat.iterations());
    etat.counters["phrases_corrigees"] = static_cast<double>(retenues);
}
// The argument is the network's width: the engine's own work stays the same
// while the model's grows.
BENCHMARK(BM_MoteurSurRuntime)->Unit(benchmark::kMillisecond)->Iterations(5)->Arg(128)->Arg(256);

} // namespace

BENCHMARK_MAIN();
