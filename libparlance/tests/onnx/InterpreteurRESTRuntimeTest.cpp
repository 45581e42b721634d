// The model server's interpreter gives the same decisions as the in-process
// interpreter when the server answers with the runtime's own outputs for the
// same model.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <charconv>
#include <random>
#include <string>
#include <vector>

#include "libparlance/models/ConstantesNeuronales.h"
#include "libparlance/models/Interpreteurs.h"
#include "libparlance/tests/fixture/EcrivainModeleONNX.h"
#include "libparlance/tests/fixture/ServeurModeleTest.h"

namespace {

using namespace AnalyseNeuronale;
namespace onnx = fixture::onnx;

// Checks that decisions made from a model server's reply equal those of the in-process
// interpreter. The local interpreter first runs a random table model and its raw scores are
// written out as a JSON reply. For each decoder, the same identifiers are then analysed twice,
// locally and through a test server that returns this reply, and the tokens are compared one by
// one. The identifiers and the reply are built once and shared by all decoders, so the reply's
// sequences must stay in the order of the identifiers.
struct Phrases {
    explicit Phrases(std::vector<std::vector<int>> const &ids)
    {
        for (auto const &ligne : ids) {
            jetons.emplace_back();
            int position = 0;
            for (int id : ligne) {
                jetons.back().emplace_back(position, position + 1, id, nbk::ChaineN(u"x"));
                ++position;
            }
        }
        // Pointers are taken only once all tokens exist, because a growing vector would move them.
        // jetons must keep its size from here on.
        for (auto &liste : jetons) {
            SequenceJetons s;
            for (Jeton &j : liste)
                s.Ajoute(&j);
            sequences.Ajoute(s);
        }
    }
    std::vector<std::vector<Jeton>> jetons;
    Interpreteur::Sequences sequences;
};

std::string Nombre(float v)
{
    char texte[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float,
    // and it ignores the locale, so the decimal sign is always a point. It adds no terminating
    // zero, hence the end pointer in the construction below.
    auto const fin = std::to_chars(texte, texte + sizeof texte, v).ptr;
    return std::string(texte, fin);
}

TEST(InterpreteurRESTSurRuntime, SameDecisionsAsTheRuntime)
{
    if (!InterfaceONNXEstInitialise())
        GTEST_SKIP() << "ONNX Runtime is not available (scripts/setup.sh takes it; QUORVEL_ONNXRUNTIME names it)";
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());

    // The server's model: 64 positions, scores close enough that the softmax's
    // scores and the thresholds matter.
    constexpr int kVocabulaire = 40;
    constexpr int kClasses = 6;
    std::mt19937 hasard(2104);
    std::uniform_real_distribution<float> plage(-3.0f, 3.0f);
    onnx::ModeleJetons d;
    d.batch = 2;
    // The local model gets the REST interpreter's own length, so both cut and pad sequences at the
    // same place.
    d.sequence = InterpreteurREST::kPositions;
    d.table.assign(kVocabulaire, std::vector<float>(kClasses));
    for (auto &ligne : d.table)
        for (float &v : ligne)
            v = plage(hasard);
    std::string const chemin = dossier.filePath(QStringLiteral("serveur.onnx")).toStdString();
    ASSERT_TRUE(onnx::Ecris(onnx::FaisModeleJetons(d), chemin));
    InterpreteurONNX local(OuvreSessionONNXRuntime, UniChemin(QString::fromStdString(chemin)), 1);

    std::vector<std::vector<int>> ids;
    // The lengths include one exactly at the limit of 64 and one 6 tokens past it. Five sequences
    // in batches of two also leave an incomplete last batch. Identifiers run from 1 to 39, which
    // keeps 0 for padding.
    for (int longueur : {3, 64, 70, 11, 1}) {
        ids.emplace_back();
        for (int t = 0; t < longueur; ++t)
            ids.back().push_back(1 + static_cast<int>(hasard() % (kVocabulaire - 1)));
    }

    // The runtime's outputs, sequence by sequence, as the server would send them.
    std::string corps = R"({"predictions": [)";
    {
        // These tokens serve only to drive the run. The callback decides nothing and just writes
        // the scores.
        Phrases p(ids);
        bool premiere = true;
        local.Analyse(p.sequences,
                      [&](SequenceJetons &, float *scores, int nbPositions, int nbClasses) {
                          corps += premiere ? "[" : ", [";
                          premiere = false;
                          // Three nested arrays: sequence, position, class. Padding positions are
                          // written too, so each sequence has the model's full number of
                          // positions.
                          for (int j = 0; j < nbPositions; ++j) {
                              corps += j ? ", [" : "[";
                              for (int k = 0; k < nbClasses; ++k)
                                  corps += (k ? ", " : "") + Nombre(scores[j * nbClasses + k]);
                              corps += "]";
                          }
                          corps += "]";
                      },
                      0, false);
    }
    corps += "]}";

    struct Decodeur {
        char const *nom;
        FonctionPrediction fonction;
    } const kDecodeurs[] = {
        {"ArgMaxJeton", ArgMaxJeton},
        {"with a threshold", PredictionsFctJetonAvecHyper(0.5)},
        {"Top33Pourcent", Top33Pourcent},
    };
    for (Decodeur const &decodeur : kDecodeurs) {
        SCOPED_TRACE(decodeur.nom);
        // New tokens for each decoder, so no decision of the previous one can remain and hide a
        // difference.
        Phrases enProcessus(ids);
        local.Analyse(enProcessus.sequences, decodeur.fonction, 0, false);

        fixture::ServeurModeleTest serveur(fixture::ReponsePrevue{fixture::Conduite::Repond, 200, corps, {}});
        ReglagesServeurModele r;
        r.port = serveur.Port();
        InterpreteurREST distant(r);
        Phrases parServeur(ids);
        distant.Analyse(parServeur.sequences, decodeur.fonction, 0, false);
        // Fatal, so a failed exchange is reported once with its message and not as a mismatch on
        // each token.
        ASSERT_EQ(distant.DerniereErreur(), "");

        for (std::size_t s = 0; s < ids.size(); ++s) {
            // Goes through all tokens, including those past the model's length, which both
            // interpreters must leave in the same state.
            for (std::size_t t = 0; t < ids[s].size(); ++t) {
                Jeton const &a = enProcessus.jetons[s][t];
                Jeton const &b = parServeur.jetons[s][t];
                SCOPED_TRACE(std::to_string(s) + ":" + std::to_string(t));
                EXPECT_EQ(a.ClasseCorrection(), b.ClasseCorrection());
                EXPECT_FLOAT_EQ(a.Score(), b.Score());
                // The counts must agree before the loop indexes both lists with the same k.
                ASSERT_EQ(a.NbClassesCorrection(), b.NbClassesCorrection());
                for (std::size_t k = 0; k < a.NbClassesCorrection(); ++k) {
                    EXPECT_EQ(a.ClassesCorrection()[k].classe, b.ClassesCorrection()[k].classe);
                    EXPECT_FLOAT_EQ(a.ClassesCorrection()[k].score, b.ClassesCorrection()[k].score);
                }
            }
        }
    }
}

} // namespace
