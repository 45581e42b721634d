// The ONNX interpreter on the real runtime, on models written by our own ONNX
// writer: sizes and metadata, decoded classes, heads, reference mode, free
// sequence lengths, and the runtime's own errors on damaged models.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "libparlance/models/ConstantesNeuronales.h"
#include "libparlance/models/Interpreteurs.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/EcrivainModeleONNX.h"

namespace {

using namespace AnalyseNeuronale;
namespace onnx = fixture::onnx;

// Exercises the ONNX interpreter and its session on the real runtime, with a small model generated
// for each case. Most models look up a table row by token identifier, so the expected scores and
// classes can be calculated from the table alone. The fixture skips the tests when the runtime is
// absent, writes the models to a temporary directory and loads them. Phrases owns the tokens that
// Analyse fills in, and Enregistre captures the raw scores where the decoded classes would not
// show enough. The last test loads damaged files and expects the runtime's exception type.
constexpr int kPAD = 0;

// A table of V rows of C classes whose row id wins class id % C by a wide margin.
std::vector<std::vector<float>> TableParIdentifiant(int v, int c)
{
    std::vector<std::vector<float>> table(static_cast<std::size_t>(v), std::vector<float>(static_cast<std::size_t>(c)));
    // With v = 5 and c = 3, identifier 4 wins class 4 % 3 = 1 and its row is {-1, 5, 0}. A winner
    // is at least 4, while the others stay at 0.5 or less for the four classes or fewer used here.
    for (int id = 0; id < v; ++id)
        for (int k = 0; k < c; ++k)
            table[static_cast<std::size_t>(id)][static_cast<std::size_t>(k)] =
                k == id % c ? 4.0f + 0.25f * static_cast<float>(id) : 0.5f * static_cast<float>(k) - 1.0f;
    return table;
}

class RuntimeReel : public ::testing::Test {
protected:
    // A skip or a fatal failure here keeps the test body from running, so the tests themselves
    // need not check for the runtime again.
    void SetUp() override
    {
        if (!InterfaceONNXEstInitialise())
            GTEST_SKIP() << "ONNX Runtime is not available (scripts/setup.sh takes it; QUORVEL_ONNXRUNTIME names it)";
        ASSERT_TRUE(dossier.isValid());
    }

    std::string Chemin(std::string const &nom) const { return dossier.filePath(QString::fromStdString(nom)).toStdString(); }

    // The default name gives the same path at each call within a test. A test that wants to keep
    // several models apart passes names of its own.
    std::string Ecris(onnx::Modele const &m, std::string const &nom = "m.onnx") const
    {
        std::string const chemin = Chemin(nom);
        EXPECT_TRUE(onnx::Ecris(m, chemin));
        return chemin;
    }

    // Loading errors leave as exceptions, which the test of damaged models relies on to tell a
    // refusal from a success.
    static std::unique_ptr<InterpreteurONNX> Charge(std::string const &chemin)
    {
        return std::make_unique<InterpreteurONNX>(OuvreSessionONNXRuntime, UniChemin(QString::fromStdString(chemin)), 1);
    }

    // A new fixture object is made for each test, so no test sees another's models, and the
    // directory is removed with the object.
    QTemporaryDir dossier;
};

// Token lists of the given identifiers and the pointer sequences over them.
struct Phrases {
    explicit Phrases(std::vector<std::vector<int>> const &ids)
    {
        // Tokens get one-character intervals and a dummy text, since these tests depend on the
        // identifiers alone.
        for (auto const &ligne : ids) {
            jetons.emplace_back();
            int position = 0;
            for (int id : ligne) {
                jetons.back().emplace_back(position, position + 1, id, nbk::ChaineN(u"x"));
                ++position;
            }
        }
        // The pointers are taken in a second pass, once no more tokens are added: a vector that
        // grows moves its elements and would leave earlier pointers dangling. For the same reason
        // jetons must not be resized afterwards, and a copy of the structure would still point to
        // the tokens of the first.
        for (auto &liste : jetons) {
            SequenceJetons s;
            for (Jeton &j : liste)
                s.Ajoute(&j);
            sequences.Ajoute(s);
        }
    }
    // Owns the tokens. Analyse reaches them through the pointers in sequences, and the tests read
    // the decisions back here.
    std::vector<std::vector<Jeton>> jetons;
    Interpreteur::Sequences sequences;
};

// What the interpreter hands the prediction function, call by call.
struct Appel {
    std::size_t nbJetons;
    int nbPositions, nbClasses;
    // Row by row: class k of position t is at t * nbClasses + k.
    std::vector<float> scores;
};
FonctionPrediction Enregistre(std::vector<Appel> &appels)
{
    // The function keeps a reference to the vector, which must outlive it. It decides nothing, so
    // the tokens keep the classes they had.
    return [&appels](SequenceJetons &jetons, float *scores, int nbPositions, int nbClasses) {
        // The scores are copied so that they can be read after Analyse returns. The cast makes the
        // product a ptrdiff_t and not an int.
        appels.push_back({jetons.Taille(), nbPositions, nbClasses,
                          std::vector<float>(scores, scores + static_cast<std::ptrdiff_t>(nbPositions) * nbClasses)});
    };
}

TEST_F(RuntimeReel, SessionDescribesTheModelAndRunsIt)
{
    onnx::ModeleJetons d;
    d.batch = 2;
    d.sequence = 3;
    d.table = TableParIdentifiant(5, 3);
    // Adds the second output, "classifieur_phrase", whose values are the mean of the table rows of
    // a sequence.
    d.phrase = true;
    d.metadonnees = {{"NomModele", "camembert"}, {"com.brenmar.maxSeqLenTraitsRef", "12"}};
    std::string const chemin = Ecris(onnx::FaisModeleJetons(d));
    auto session = OuvreSessionONNXRuntime(UniChemin(QString::fromStdString(chemin)), OptionsSession{});
    ASSERT_NE(session, nullptr);

    std::vector<DescriptionTenseur> const entrees = session->Entrees();
    ASSERT_EQ(entrees.size(), 2U);
    EXPECT_EQ(entrees[0].nom, "input_ids");
    EXPECT_EQ(entrees[0].forme, (std::vector<int64_t>{2, 3}));
    EXPECT_EQ(entrees[1].nom, "attention_mask");
    std::vector<DescriptionTenseur> const sorties = session->Sorties();
    ASSERT_EQ(sorties.size(), 2U);
    EXPECT_EQ(sorties[0].nom, "logits");
    EXPECT_EQ(sorties[0].forme, (std::vector<int64_t>{2, 3, 3}));
    EXPECT_EQ(sorties[1].nom, "classifieur_phrase");
    EXPECT_EQ(sorties[1].forme, (std::vector<int64_t>{2, 3}));
    EXPECT_EQ(session->Metadonnee("NomModele"), std::optional<std::string>("camembert"));
    EXPECT_EQ(session->Metadonnee("com.brenmar.maxSeqLenTraitsRef"), std::optional<std::string>("12"));
    EXPECT_EQ(session->Metadonnee("com.brenmar.maxPosEmb"), std::nullopt);

    // Identifier 0 occurs twice, once under a zero mask and once under a one. Its row is {4, -0.5,
    // 0}, so the third position must give zeros and the sixth the row itself, which shows that the
    // mask is really read.
    std::vector<int64_t> const ids{1, 4, 0, 2, 3, 0};
    std::vector<int64_t> const masque{1, 1, 0, 1, 1, 1};
    // The value -7 occurs in no expected result, so a cell the run did not write would show.
    std::vector<float> logits(18, -7.0f), phrase(6, -7.0f);
    session->Execute({{TypeElementTenseur::Int64, ids.data(), {2, 3}}, {TypeElementTenseur::Int64, masque.data(), {2, 3}}},
                     {{logits.data(), {2, 3, 3}}, {phrase.data(), {2, 3}}});
    for (std::size_t p = 0; p < 6; ++p)
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_FLOAT_EQ(logits[p * 3 + k], d.table[static_cast<std::size_t>(ids[p])][k] * static_cast<float>(masque[p]))
                << p << " " << k;
    // The mean ignores the mask and divides by all three positions. For the first sequence, class
    // 0 gets (-1 - 1 + 4) / 3, about 0.67, though the last position is masked.
    for (std::size_t b = 0; b < 2; ++b)
        for (std::size_t k = 0; k < 3; ++k) {
            float somme = 0;
            for (std::size_t t = 0; t < 3; ++t)
                somme += d.table[static_cast<std::size_t>(ids[b * 3 + t])][k];
            EXPECT_NEAR(phrase[b * 3 + k], somme / 3, 1e-5) << b << " " << k;
        }

    // A buffer of another shape than the answer is refused before anything is copied.
    std::vector<float> petit(4, 0.0f);
    // The second buffer declares 2 x 2 where the model answers 2 x 3. The zeros checked afterwards
    // show that nothing was written to it.
    EXPECT_THROW(session->Execute({{TypeElementTenseur::Int64, ids.data(), {2, 3}},
                                   {TypeElementTenseur::Int64, masque.data(), {2, 3}}},
                                  {{logits.data(), {2, 3, 3}}, {petit.data(), {2, 2}}}),
                 Ort::Exception);
    EXPECT_THAT(petit, ::testing::Each(0.0f));
}

TEST_F(RuntimeReel, SizesFromShapesAndMetadata)
{
    // A fixed length in the input shape is used as it is. A free one, -1, takes the position count
    // from the metadata, or stays -1 without it. The trait length falls back to 32, and a missing
    // or unknown name to Electra.
    struct Cas {
        char const *nom;
        int64_t batch, sequence;
        std::vector<std::pair<std::string, std::string>> metadonnees;
        int tailleBatch, tailleSequence, traits;
        ArchitectureModele architecture;
    } const kCas[] = {
        {"no metadata", 4, 16, {}, 4, 16, 32, ArchitectureModele::Electra},
        {"trait length and name",
         4,
         16,
         {{"com.brenmar.maxSeqLenTraitsRef", "12"}, {"NomModele", "camembert"}},
         4,
         16,
         12,
         ArchitectureModele::Camembert},
        {"free length, positions given", 1, -1, {{"com.brenmar.maxPosEmb", "512"}}, 1, 512, 32,
         ArchitectureModele::Electra},
        {"free length, no positions", 1, -1, {}, 1, -1, 32, ArchitectureModele::Electra},
        {"unknown name", 2, 8, {{"NomModele", "gpt"}}, 2, 8, 32, ArchitectureModele::Electra},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        onnx::ModeleJetons d;
        d.batch = c.batch;
        d.sequence = c.sequence;
        d.table = TableParIdentifiant(4, 3);
        d.metadonnees = c.metadonnees;
        // The interpreter is destroyed at the end of each turn, before the next model is written
        // under the same file name.
        auto interpreteur = Charge(Ecris(onnx::FaisModeleJetons(d)));
        EXPECT_EQ(interpreteur->TailleBatch(), c.tailleBatch);
        EXPECT_EQ(interpreteur->TailleMaxSequence(), c.tailleSequence);
        EXPECT_EQ(interpreteur->TailleMaxSequenceTraitsRef(), c.traits);
        EXPECT_EQ(interpreteur->Architecture(), c.architecture);
        EXPECT_EQ(interpreteur->NbClassesSorties().Taille(), 1U);
    }
}

TEST_F(RuntimeReel, TenSequencesInBatchesOfFourGetTheirTableClasses)
{
    onnx::ModeleJetons d;
    d.batch = 4;
    d.sequence = 6;
    d.table = TableParIdentifiant(30, 4);
    auto interpreteur = Charge(Ecris(onnx::FaisModeleJetons(d)));
    std::vector<std::vector<int>> ids;
    // Ten sequences in batches of four leave a last batch of two. Lengths run from 1 to 6, and
    // identifiers from 1 to 29, so none is the padding's 0 or past the 30 rows. For s = 4 and t =
    // 2, (28 + 6) % 29 + 1 gives 6, of class 6 % 4 = 2.
    for (int s = 0; s < 10; ++s) {
        ids.emplace_back();
        for (int t = 0; t < 1 + s % 6; ++t)
            ids.back().push_back(1 + (s * 7 + t * 3) % 29);
    }
    ids[9] = {5, 6, 7, 8, 9, 10, 11, 12}; // longer than the model: the last two are not sent
    Phrases p(ids);
    interpreteur->Analyse(p.sequences, ArgMaxJeton, kPAD, false);
    for (std::size_t s = 0; s < p.jetons.size(); ++s)
        for (std::size_t t = 0; t < p.jetons[s].size(); ++t) {
            Jeton const &j = p.jetons[s][t];
            // Tokens past the sixth keep class 0. The seventh of the last sequence has identifier
            // 11, which would give class 3 if it were sent.
            int const attendue = t < 6 ? j.Id() % 4 : 0;
            EXPECT_EQ(j.ClasseCorrection(), attendue) << s << " " << t;
        }
}

TEST_F(RuntimeReel, ReferenceModeSendsTheDistancesToAThreeInputModel)
{
    for (bool const reference : {true, false}) {
        SCOPED_TRACE(reference ? "three inputs" : "two inputs");
        onnx::ModeleJetons d;
        d.batch = 1;
        d.sequence = 4;
        d.table = TableParIdentifiant(6, 2);
        d.reference = reference;
        auto interpreteur = Charge(Ecris(onnx::FaisModeleJetons(d), reference ? "ref.onnx" : "deux.onnx"));
        Phrases p({{1, 2, 3}});
        // Distances of 10, 20 and 30 are well above the table's values, so a distance missing or
        // given to the wrong position changes the score clearly.
        for (std::size_t t = 0; t < 3; ++t)
            p.jetons[0][t].MetsDistanceErreur(10.0f * static_cast<float>(t + 1));
        std::vector<Appel> appels;
        interpreteur->Analyse(p.sequences, Enregistre(appels), kPAD, true);
        // The three-input model answers "logits", then "logits_ref", both read
        // in reference mode; the two-input one only "logits", its distances
        // never sent.
        ASSERT_EQ(appels.size(), reference ? 2U : 1U);
        // With three inputs the last call holds "logits_ref" and the first the plain "logits".
        // With two inputs both are the same call.
        Appel const &dernier = appels.back();
        ASSERT_EQ(dernier.nbPositions, 4);
        ASSERT_EQ(dernier.nbClasses, 2);
        for (std::size_t t = 0; t < 3; ++t)
            for (std::size_t k = 0; k < 2; ++k) {
                // Identifier 1 has the row {-1, 4.25}, so at distance 10 the reference scores are
                // 9 and 14.25, while the plain ones keep the row unchanged.
                float const attendu = d.table[t + 1][k] + (reference ? 10.0f * static_cast<float>(t + 1) : 0.0f);
                EXPECT_FLOAT_EQ(dernier.scores[t * 2 + k], attendu) << t << " " << k;
                EXPECT_FLOAT_EQ(appels.front().scores[t * 2 + k], d.table[t + 1][k]) << t << " " << k;
            }
        // The padding position: identifier 0 under a zero mask, distance 0.
        EXPECT_FLOAT_EQ(dernier.scores[6], 0.0f);
    }
}

TEST_F(RuntimeReel, SentenceAndHomophoneHeads)
{
    onnx::ModeleJetons d;
    d.batch = 2;
    d.sequence = 3;
    d.table = TableParIdentifiant(5, 3);
    d.phrase = true;
    // The "hibou" family keeps a class other than 1 at 84 % or more: identifier 2
    // is surely class 0, identifier 3 surely class 2, the others class 1.
    d.tableHibou = {{0, 9, 0}, {0, 9, 0}, {12, 0, 0}, {0, 0, 12}, {0, 9, 0}};
    auto interpreteur = Charge(Ecris(onnx::FaisModeleJetons(d)));
    // Both sequences fit in one batch of two, and the shorter one gets a padding position.
    Phrases p({{1, 2, 3}, {3, 4}});
    std::vector<Appel> appels;
    FonctionPrediction const enregistre = Enregistre(appels);
    interpreteur->Analyse(p.sequences, enregistre, kPAD, false);
    // Head by head in the model's order, sequence by sequence: the token head,
    // then the sentence head; the homophone head goes to the engine's own decoder.
    ASSERT_EQ(appels.size(), 4U);
    // The position count is the model's length, padding included: the second sequence has two
    // tokens but is also handed over with three positions.
    EXPECT_EQ(appels[0].nbPositions, 3);
    EXPECT_EQ(appels[1].nbPositions, 3);
    EXPECT_EQ(appels[2].nbPositions, 1);
    EXPECT_EQ(appels[2].nbClasses, 3);
    // For class 0, the rows of identifiers 1, 2 and 3 give (-1 - 1 + 4.75) / 3, about 0.92.
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(appels[2].scores[k], (d.table[1][k] + d.table[2][k] + d.table[3][k]) / 3, 1e-5);
        // The second sequence's padding position counts in the mean.
        EXPECT_NEAR(appels[3].scores[k], (d.table[3][k] + d.table[4][k] + d.table[0][k]) / 3, 1e-5);
    }
    // Classes 0 and 1 both end as Aucun here: identifier 1 gets class 1 and identifier 2 class 0.
    // Class 2, won by identifier 3, is the one that gives Ou.
    EXPECT_EQ(p.jetons[0][0].ClasseCorrectionHomophone().type, TypeHomophone::Aucun);
    EXPECT_EQ(p.jetons[0][1].ClasseCorrectionHomophone().type, TypeHomophone::Aucun);
    EXPECT_EQ(p.jetons[0][2].ClasseCorrectionHomophone().type, TypeHomophone::Ou);
    EXPECT_EQ(p.jetons[0][2].ClasseCorrectionHomophone().classe, 2);
    EXPECT_EQ(p.jetons[1][0].ClasseCorrectionHomophone().classe, 2);
    EXPECT_EQ(p.jetons[1][1].ClasseCorrectionHomophone().type, TypeHomophone::Aucun);
}

TEST_F(RuntimeReel, FreeSequenceLengthRunsEachSequenceAtItsLength)
{
    onnx::ModeleJetons d;
    d.batch = 1;
    // A length of -1 leaves the dimension free in the model, and the metadata below limit it to 6.
    d.sequence = -1;
    d.table = TableParIdentifiant(20, 3);
    d.metadonnees = {{"com.brenmar.maxPosEmb", "6"}};
    auto interpreteur = Charge(Ecris(onnx::FaisModeleJetons(d)));
    EXPECT_EQ(interpreteur->FormeEntree(), (std::vector<int64_t>{1, -1}));
    Phrases p({{1, 2, 3, 4}, {5, 6, 7, 8, 9, 10, 11, 12, 13}, {14}});
    std::vector<Appel> appels;
    interpreteur->Analyse(p.sequences, Enregistre(appels), kPAD, false);
    ASSERT_EQ(appels.size(), 3U);
    // With a free length, a short sequence is not padded: 4 tokens give 4 positions and a single
    // token gives 1.
    EXPECT_EQ(appels[0].nbPositions, 4);
    EXPECT_EQ(appels[1].nbPositions, 6); // capped by the positions the model has
    EXPECT_EQ(appels[2].nbPositions, 1);
    // The recording function left the tokens undecided, so a second pass with the real decoder is
    // needed to check the classes.
    interpreteur->Analyse(p.sequences, ArgMaxJeton, kPAD, false);
    EXPECT_EQ(p.jetons[1][5].ClasseCorrection(), 10 % 3);
    // The seventh token, identifier 11, would get class 2 if it were sent. Class 0 shows that it
    // was cut off.
    EXPECT_EQ(p.jetons[1][6].ClasseCorrection(), 0);
}

TEST_F(RuntimeReel, TheRealConstructorTakesTheThreadCountOfTheContext)
{
    // Batch and sequence keep the writer's defaults, and the batch size of 2 expected below comes
    // from there.
    onnx::ModeleJetons d;
    d.table = TableParIdentifiant(4, 2);
    std::string const chemin = Ecris(onnx::FaisModeleJetons(d));
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    InterpreteurONNX interpreteur(contexte, UniChemin(QString::fromStdString(chemin)));
    EXPECT_EQ(interpreteur.TailleBatch(), 2);
    Phrases p({{1, 3}});
    interpreteur.Analyse(p.sequences, ArgMaxJeton, kPAD, false);
    // Identifiers 1 and 3 are odd, so with two classes both win class 1.
    EXPECT_EQ(p.jetons[0][0].ClasseCorrection(), 1);
    EXPECT_EQ(p.jetons[0][1].ClasseCorrection(), 1);
}

TEST_F(RuntimeReel, AFailedRunRaisesTheRuntimesMessage)
{
    onnx::ModeleJetons d;
    d.batch = 1;
    d.sequence = 4;
    d.table = TableParIdentifiant(4, 2);
    auto interpreteur = Charge(Ecris(onnx::FaisModeleJetons(d)));
    // The table has four rows, 0 to 3. The model loads without error, and the lookup fails only
    // when it runs.
    Phrases p({{1, 2, 40}}); // identifier 40 is past the table
    // A try block and not EXPECT_THROW, since the error code and the message are checked too.
    // ADD_FAILURE reports a run that wrongly succeeds.
    try {
        interpreteur->Analyse(p.sequences, ArgMaxJeton, kPAD, false);
        ADD_FAILURE() << "ran";
    } catch (Ort::Exception const &e) {
        EXPECT_NE(e.GetOrtErrorCode(), Ort::ORT_OK);
        // Gather is the node that looks up the table, so the message must name the operation that
        // failed.
        EXPECT_THAT(e.what(), ::testing::HasSubstr("Gather"));
    }
    // The interpreter is still usable afterwards.
    Phrases bonnes({{1, 2, 3}});
    interpreteur->Analyse(bonnes.sequences, ArgMaxJeton, kPAD, false);
    EXPECT_EQ(bonnes.jetons[0][2].ClasseCorrection(), 1);
}

// Damaged and unsuitable model files: an Ort::Exception with a message, never a
// crash, a leak or a half-built interpreter.
TEST_F(RuntimeReel, DamagedAndUnsuitableModelsAreRefused)
{
    onnx::ModeleJetons d;
    d.batch = 2;
    d.sequence = 4;
    d.table = TableParIdentifiant(4, 3);
    // The bytes of a valid model, from which the truncated cases are cut.
    std::string const bon = onnx::Serialise(onnx::FaisModeleJetons(d));

    // Dropping the last input removes the attention mask. The nodes are replaced by the lookup
    // alone, so none of them still refers to the missing input.
    onnx::Modele uneEntree = onnx::FaisModeleJetons(d);
    uneEntree.entrees.pop_back();
    uneEntree.noeuds = {{"Gather", {"table", "input_ids"}, {"logits"}, {}}};
    onnx::Modele idsReels = onnx::FaisModeleJetons(d);
    idsReels.entrees[0].type = onnx::kFloat;
    onnx::Modele rangQuatre = onnx::FaisModeleJetons(d);
    // Inserts a dimension of size 1 before the classes: {2, 4, 3} becomes {2, 4, 1, 3}, the shape
    // declared for the new output.
    rangQuatre.noeuds.push_back({"Unsqueeze", {"logits", "axe2"}, {"quatre"}, {}});
    rangQuatre.sorties = {{"quatre", onnx::kFloat,
                           {onnx::Fixe(2), onnx::Fixe(4), onnx::Fixe(1), onnx::Fixe(3)}}};
    onnx::Modele sansClasse = onnx::FaisModeleJetons(d);
    // Only the declared shape changes: the last dimension, the number of classes, becomes 0.
    sansClasse.sorties[0].forme.back() = onnx::Fixe(0);
    onnx::Modele operationInconnue = onnx::FaisModeleJetons(d);
    operationInconnue.noeuds[0].operation = "Rassemble";

    std::string aleatoire(600, '\0');
    // The seed is fixed and the standard defines this generator's output, so the same bytes are
    // tried on each run.
    std::mt19937 generateur(89);
    for (char &c : aleatoire)
        c = static_cast<char>(generateur() & 0xff);

    struct Cas {
        char const *nom;
        std::string contenu;
        // When false, the file is not written at all, unlike an empty content, which makes a file
        // of zero bytes.
        bool present = true;
    };
    std::vector<Cas> cas{
        {"missing file", "", false},
        {"empty file", ""},
        {"random bytes", aleatoire},
        {"cut in the graph's first node", bon.substr(0, 30)},
        {"cut in the middle", bon.substr(0, bon.size() / 2)},
        {"cut before the operator set", bon.substr(0, bon.size() - 10)},
        {"one input", onnx::Serialise(uneEntree)},
        {"float identifiers", onnx::Serialise(idsReels)},
        {"an output of four dimensions", onnx::Serialise(rangQuatre)},
        {"no class", onnx::Serialise(sansClasse)},
        {"an unknown operation", onnx::Serialise(operationInconnue)},
    };
    // A byte flipped inside the table's length prefix.
    std::string abime = bon;
    abime[abime.size() / 3] = static_cast<char>(0xff);
    cas.push_back({"a damaged byte", abime});

    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The position in the vector gives each case its own file. The subtraction is valid
        // because c refers to an element of cas.
        std::string const chemin = Chemin(std::string("abime-") + std::to_string(&c - cas.data()) + ".onnx");
        if (c.present) {
            std::ofstream f(chemin, std::ios::binary);
            f.write(c.contenu.data(), static_cast<std::streamsize>(c.contenu.size()));
        }
        std::unique_ptr<InterpreteurONNX> interpreteur;
        // For this case both outcomes are accepted: an exception, or a model that loads and then
        // has to run.
        bool const peutCharger = std::string(c.nom) == "a damaged byte";
        try {
            interpreteur = Charge(chemin);
            if (!peutCharger)
                ADD_FAILURE() << "loaded";
        } catch (Ort::Exception const &e) {
            // When Charge throws, the assignment never happens and the pointer stays null, as the
            // check at the end of the loop requires.
            EXPECT_NE(e.GetOrtErrorCode(), Ort::ORT_OK);
            EXPECT_STRNE(e.what(), "");
            if (!c.present) {
                // For a missing file the message must also name the path, and the code must be the
                // runtime's own for that error.
                EXPECT_THAT(e.what(), ::testing::HasSubstr(chemin));
                EXPECT_EQ(e.GetOrtErrorCode(), Ort::ORT_NO_SUCHFILE);
            }
        }
        // A byte changed in a table's values still makes a loadable model.
        if (peutCharger && interpreteur != nullptr) {
            // The classes are not checked, since the changed byte may alter the scores. It is
            // enough that the analysis ends without an exception.
            Phrases p({{1, 2}});
            interpreteur->Analyse(p.sequences, ArgMaxJeton, kPAD, false);
            // Skips the null check below, which holds only for models that must be refused.
            continue;
        }
        EXPECT_EQ(interpreteur, nullptr);
    }
}

} // namespace
