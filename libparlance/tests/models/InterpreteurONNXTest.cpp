/*
 * Runs the ONNX interpreter against a fake session, so that shapes, failures and tensor contents
 * can be set and inspected without a real model. A test describes a model, opens it through the
 * fake, builds token sequences and calls Analyse; the journal shared with the session then shows
 * what was sent, and the tokens show what was decoded. Fake scores are computed from the token
 * identifiers and the mask, which lets expected classes be worked out by hand. The last tests
 * cover the real opener and the thread count, which depends on a global override.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "libcorekit/markup/Contournement.h"
#include "libparlance/models/Interpreteurs.h"
#include "libparlance/tests/fixture/FausseSessionModele.h"

namespace {

using namespace AnalyseNeuronale;
using fixture::EtapeSession;
using fixture::ExecutionEnregistree;
using fixture::FausseSessionModele;
using fixture::JournalSession;
using fixture::ModeleFactice;
using fixture::PanneSession;

// Larger than the identifiers Phrases hands out in these tests (33 at most), so a padding entry
// cannot be mistaken for a token.
constexpr int kPAD = 99;

// A token head whose class is the token identifier modulo the class count
// (score 5 there, 0 elsewhere); padding rows stay zero.
fixture::Notation TeteParIdentifiant()
{
    // Here p runs over the flattened batch, so the token at p owns the scores from p * c to p * c
    // + c - 1. With 3 classes, identifier 5 puts its score at p * 3 + 2.
    return [](ExecutionEnregistree const &e, TenseurSortie const &s) {
        int64_t const c = s.forme.back();
        for (std::size_t p = 0; p < e.identifiants.size(); ++p)
            if (e.masque[p] != 0)
                s.donnees[p * static_cast<std::size_t>(c) + static_cast<std::size_t>(e.identifiants[p] % c)] = 5.0f;
    };
}

// A sentence head [batch, classes]: class 1 scores the number of real tokens of
// the row.
fixture::Notation TetePhrase()
{
    // The sum relies on a buffer that starts at zero and on at least two classes. A mask row of 1,
    // 1, 0 leaves 2 in class 1.
    return [](ExecutionEnregistree const &e, TenseurSortie const &s) {
        std::size_t const lignes = static_cast<std::size_t>(e.forme[0]);
        std::size_t const longueur = static_cast<std::size_t>(e.forme[1]);
        std::size_t const c = static_cast<std::size_t>(s.forme.back());
        for (std::size_t b = 0; b < lignes; ++b)
            for (std::size_t t = 0; t < longueur; ++t)
                s.donnees[b * c + 1] += static_cast<float>(e.masque[b * longueur + t]);
    };
}

// The shape is read as batch then sequence length, with -1 for a free dimension, and must have
// both entries. The single output repeats them and adds 3 classes, so a token's expected class is
// its identifier modulo 3.
ModeleFactice Modele(std::vector<int64_t> forme, int nbEntrees = 2)
{
    ModeleFactice m;
    m.entrees.push_back({"input_ids", forme});
    m.entrees.push_back({"attention_mask", forme});
    if (nbEntrees == 3)
        m.entrees.push_back({"distances", forme});
    m.sorties.push_back({"logits", {forme[0], forme[1], 3}});
    m.notations["logits"] = TeteParIdentifiant();
    return m;
}

// Members are initialised in declaration order, and the interpreter's opener takes the journal, so
// the journal must stay declared first. It is also destroyed last, after the session that writes
// to it.
struct Essai {
    explicit Essai(ModeleFactice m, int nbFils = 1)
        : journal(std::make_shared<JournalSession>()),
          interpreteur(FausseSessionModele::Ouvreur(std::move(m), journal),
                       UniChemin(std::u16string_view(u"/modeles/m.onnx")), nbFils)
    {
    }
    std::shared_ptr<JournalSession> journal;
    InterpreteurONNX interpreteur;
};

// Token lists and the pointer sequences over them.
struct Phrases {
    // Identifiers start at 1 and run on across sequences: lengths {3, 2} give 1, 2, 3 and then 4,
    // 5.
    explicit Phrases(std::vector<int> longueurs)
    {
        int id = 1;
        for (int n : longueurs) {
            jetons.emplace_back();
            for (int i = 0; i < n; ++i)
                jetons.back().emplace_back(i, i + 1, id++, nbk::ChaineN(u"x"));
        }
        // Pointers are taken in a second pass because emplace_back can move the tokens while the
        // lists grow. The sequences point into jetons, so they are valid only while this object
        // lives and its lists keep their size.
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

TEST(InterpreteurONNX, SizesFromShapesAndMetadata)
{
    // Without metadata the trait length is 32 and the architecture Electra. A free sequence length
    // takes the number of positions if the model gives one and otherwise stays -1.
    struct Cas {
        char const *nom;
        std::vector<int64_t> forme;
        std::map<std::string, std::string> metadonnees;
        int batch, sequence, traits;
        ArchitectureModele architecture;
    } const kCas[] = {
        {"no metadata", {4, 16}, {}, 4, 16, 32, ArchitectureModele::Electra},
        {"trait length and name",
         {4, 16},
         {{"com.brenmar.maxSeqLenTraitsRef", "12"}, {"NomModele", "camembert"}},
         4,
         16,
         12,
         ArchitectureModele::Camembert},
        {"free length, positions given", {1, -1}, {{"com.brenmar.maxPosEmb", "512"}}, 1, 512, 32,
         ArchitectureModele::Electra},
        {"free length, no positions", {1, -1}, {}, 1, -1, 32, ArchitectureModele::Electra},
        {"positions of a fixed length are ignored", {2, 16}, {{"com.brenmar.maxPosEmb", "512"}}, 2, 16, 32,
         ArchitectureModele::Electra},
        {"names compare exactly", {2, 8}, {{"NomModele", "Roberta"}}, 2, 8, 32, ArchitectureModele::Electra},
        {"unknown name", {2, 8}, {{"NomModele", "gpt"}}, 2, 8, 32, ArchitectureModele::Electra},
        {"roberta", {2, 8}, {{"NomModele", "roberta"}}, 2, 8, 32, ArchitectureModele::Roberta},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        ModeleFactice m = Modele(c.forme);
        m.metadonnees = c.metadonnees;
        Essai e(m);
        EXPECT_EQ(e.interpreteur.TailleBatch(), c.batch);
        EXPECT_EQ(e.interpreteur.TailleMaxSequence(), c.sequence);
        EXPECT_EQ(e.interpreteur.TailleMaxSequenceTraitsRef(), c.traits);
        EXPECT_EQ(e.interpreteur.Architecture(), c.architecture);
        ASSERT_EQ(e.interpreteur.NbClassesSorties().Taille(), 1u);
        EXPECT_EQ(e.interpreteur.NbClassesSorties()[0], 3);
        // True only if the key was looked up exactly once, which is expected just for the rows
        // with a free length. This is why {2, 16} with 512 positions still reports 16.
        bool const positionsLues = std::count(e.journal->appels.begin(), e.journal->appels.end(),
                                              "metadonnee com.brenmar.maxPosEmb") == 1;
        EXPECT_EQ(positionsLues, c.forme[1] == -1);
        EXPECT_EQ(e.journal->chemin, "/modeles/m.onnx");
    }
}

TEST(InterpreteurONNX, NamesOfModelsAndHeads)
{
    EXPECT_EQ(Interpreteur::NomModeleVersArchitectureModele("bert"), ArchitectureModele::Bert);
    EXPECT_EQ(Interpreteur::NomModeleVersArchitectureModele("deberta-v2"), ArchitectureModele::DebertaV2);
    EXPECT_EQ(Interpreteur::NomModeleVersArchitectureModele("distilbert"), ArchitectureModele::Distilbert);
    EXPECT_EQ(Interpreteur::NomModeleVersArchitectureModele(""), ArchitectureModele::Electra);
    EXPECT_EQ(Interpreteur::NomTeteVersTypeHomophone("ces"), TypeHomophone::Ces);
    EXPECT_EQ(Interpreteur::NomTeteVersTypeHomophone("hibou"), TypeHomophone::Ou);
    // Ou is both the answer for "hibou" and the fallback, so getting it does not prove that the
    // name was recognised. A capital is enough to miss "ces".
    EXPECT_EQ(Interpreteur::NomTeteVersTypeHomophone("Ces"), TypeHomophone::Ou);
}

TEST(InterpreteurONNX, ModelsOutsideTheContractAreRefused)
{
    // Each row breaks one rule: two or three inputs of rank 2, a fixed batch size, at least one
    // output, a fixed and positive class count, and dimensions that agree with the inputs. The
    // rank required of an output depends on its name: 3 for token and homophone heads, 2 for the
    // sentence head.
    struct Cas {
        char const *nom;
        std::vector<DescriptionTenseur> entrees;
        std::vector<DescriptionTenseur> sorties;
    };
    std::vector<DescriptionTenseur> const deux = {{"ids", {4, 8}}, {"mask", {4, 8}}};
    std::vector<DescriptionTenseur> const logits = {{"logits", {4, 8, 3}}};
    Cas const kCas[] = {
        {"one input", {{"ids", {4, 8}}}, logits},
        {"four inputs", {{"a", {4, 8}}, {"b", {4, 8}}, {"c", {4, 8}}, {"d", {4, 8}}}, logits},
        {"input of rank 3", {{"ids", {4, 8, 2}}, {"mask", {4, 8}}}, logits},
        {"mask of rank 1", {{"ids", {4, 8}}, {"mask", {4}}}, logits},
        {"free batch", {{"ids", {-1, 8}}, {"mask", {-1, 8}}}, {{"logits", {-1, 8, 3}}}},
        {"no output", deux, {}},
        {"output of rank 4", deux, {{"logits", {4, 8, 3, 2}}}},
        {"output of rank 1", deux, {{"autre", {4}}}},
        {"no classes", deux, {{"logits", {4, 8, 0}}}},
        {"free classes", deux, {{"logits", {4, 8, -1}}}},
        {"token head of rank 2", deux, {{"logits", {4, 3}}}},
        {"homophone head of rank 2", deux, {{"hibou", {4, 3}}}},
        {"sentence head of rank 3", deux, {{"classifieur_phrase", {4, 8, 3}}}},
        {"other sequence length", deux, {{"logits", {4, 16, 3}}}},
        {"other batch size", deux, {{"logits", {2, 8, 3}}}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        ModeleFactice m;
        m.entrees = c.entrees;
        m.sorties = c.sorties;
        // Held outside the try block, so it can still be read once the constructor has thrown and
        // the session is gone.
        auto journal = std::make_shared<JournalSession>();
        try {
            InterpreteurONNX i(FausseSessionModele::Ouvreur(m, journal), UniChemin(std::u16string_view(u"m.onnx")), 1);
            ADD_FAILURE() << "loaded";
        } catch (Ort::Exception const &e) {
            EXPECT_EQ(e.GetOrtErrorCode(), Ort::ORT_INVALID_GRAPH);
            EXPECT_NE(std::string(e.what()), "");
        }
        EXPECT_TRUE(journal->detruite); // the session is released, nothing leaks
    }
}

TEST(InterpreteurONNX, FailuresOfTheRuntimeAtEachStep)
{
    struct Cas {
        char const *nom;
        EtapeSession etape;
        // Counts from zero within one kind of step, so Metadonnee with 1 fails the second metadata
        // lookup.
        int appel;
        Ort::OrtErrorCode code;
    } const kCas[] = {
        {"missing file", EtapeSession::Ouverture, 0, Ort::ORT_NO_SUCHFILE},
        {"inputs", EtapeSession::Entrees, 0, Ort::ORT_FAIL},
        {"outputs", EtapeSession::Sorties, 0, Ort::ORT_RUNTIME_EXCEPTION},
        {"trait length", EtapeSession::Metadonnee, 0, Ort::ORT_FAIL},
        {"positions", EtapeSession::Metadonnee, 1, Ort::ORT_INVALID_ARGUMENT},
        {"model name", EtapeSession::Metadonnee, 2, Ort::ORT_ENGINE_ERROR},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // The free length matters: only then are the positions read, which makes the lookups run
        // in the order trait length, positions, model name. With a fixed length the model name
        // would no longer be lookup 2.
        ModeleFactice m = Modele({1, -1});
        m.pannes.push_back({c.etape, c.appel, std::string("failure: ") + c.nom, c.code});
        auto journal = std::make_shared<JournalSession>();
        try {
            InterpreteurONNX i(FausseSessionModele::Ouvreur(m, journal), UniChemin(std::u16string_view(u"m.onnx")), 1);
            ADD_FAILURE() << "loaded";
        } catch (Ort::Exception const &e) {
            EXPECT_EQ(e.GetOrtErrorCode(), c.code);
            EXPECT_EQ(std::string(e.what()), std::string("failure: ") + c.nom);
        }
        // When the opening itself fails there is no session to destroy.
        EXPECT_EQ(journal->detruite, c.etape != EtapeSession::Ouverture);
    }

    // A failed run reaches the caller; the next run goes on.
    ModeleFactice m = Modele({2, 4});
    m.pannes.push_back({EtapeSession::Execution, 1, "run failed", Ort::ORT_RUNTIME_EXCEPTION});
    Essai e(m);
    // Six sequences in batches of two make three runs, and the second one fails. Sequence 0 has
    // then been decoded, while sequence 2, which starts at identifier 5, still has class 0 instead
    // of 2.
    Phrases p({2, 2, 2, 2, 2, 2});
    try {
        e.interpreteur.Analyse(p.sequences, ArgMaxJeton, kPAD, false);
        ADD_FAILURE() << "analysed";
    } catch (Ort::Exception const &x) {
        EXPECT_EQ(x.GetOrtErrorCode(), Ort::ORT_RUNTIME_EXCEPTION);
        EXPECT_STREQ(x.what(), "run failed");
    }
    EXPECT_EQ(p.jetons[0][1].ClasseCorrection(), 2 % 3); // the first batch was decoded
    EXPECT_EQ(p.jetons[2][0].ClasseCorrection(), 0);     // the failed one was not
    // The failure was tied to run 1, which is now past, so the same interpreter and tokens go
    // through.
    e.interpreteur.Analyse(p.sequences, ArgMaxJeton, kPAD, false);
    EXPECT_EQ(p.jetons[2][0].ClasseCorrection(), 5 % 3);
}

TEST(InterpreteurONNX, BatchesWithPaddingRows)
{
    Essai e(Modele({4, 4}));
    // Ten sequences; the third is longer than the model takes.
    Phrases p({3, 2, 6, 1, 4, 4, 4, 4, 2, 3});
    e.interpreteur.Analyse(p.sequences, ArgMaxJeton, kPAD, false);
    ASSERT_EQ(e.journal->executions.size(), 3u);
    for (ExecutionEnregistree const &x : e.journal->executions)
        EXPECT_EQ(x.forme, (std::vector<int64_t>{4, 4}));
    ExecutionEnregistree const &premiere = e.journal->executions[0];
    // The third sequence holds identifiers 6 to 11 but only four fit, so 10 and 11 are dropped and
    // the fourth row starts at 12.
    EXPECT_EQ(premiere.identifiants,
              (std::vector<int64_t>{1, 2, 3, kPAD, 4, 5, kPAD, kPAD, 6, 7, 8, 9, 12, kPAD, kPAD, kPAD}));
    EXPECT_EQ(premiere.masque, (std::vector<int64_t>{1, 1, 1, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0}));
    // The last batch holds two sequences and two padding rows.
    ExecutionEnregistree const &derniere = e.journal->executions[2];
    // Skips the two real rows of four entries each.
    std::vector<int64_t> const ids(derniere.identifiants.begin() + 8, derniere.identifiants.end());
    std::vector<int64_t> const masque(derniere.masque.begin() + 8, derniere.masque.end());
    EXPECT_EQ(ids, std::vector<int64_t>(8, kPAD));
    EXPECT_EQ(masque, std::vector<int64_t>(8, 0));
    EXPECT_TRUE(derniere.distances.empty());
    // Every token the model saw has its class; the entries past the model's
    // length were not sent and are left alone.
    for (std::size_t s = 0; s < p.jetons.size(); ++s)
        for (std::size_t t = 0; t < p.jetons[s].size(); ++t) {
            Jeton const &j = p.jetons[s][t];
            // Token 10 sits at index 4 of the third sequence and would get class 1 if it were
            // sent, so its 0 shows that it was left out.
            EXPECT_EQ(j.ClasseCorrection(), t < 4 ? j.Id() % 3 : 0) << s << " " << t;
        }
    EXPECT_EQ(p.jetons[2][4].Score(), 0.0f);
    // No sequence, no run.
    Interpreteur::Sequences vides;
    e.interpreteur.Analyse(vides, ArgMaxJeton, kPAD, false);
    EXPECT_EQ(e.journal->executions.size(), 3u);
}

TEST(InterpreteurONNX, FreeSequenceLength)
{
    ModeleFactice m = Modele({1, -1});
    m.metadonnees["com.brenmar.maxPosEmb"] = "8";
    Essai e(m);
    Phrases p({3, 5, 12, 0});
    e.interpreteur.Analyse(p.sequences, ArgMaxJeton, kPAD, false);
    ASSERT_EQ(e.journal->executions.size(), 4u);
    std::vector<int64_t> longueurs;
    for (ExecutionEnregistree const &x : e.journal->executions)
        longueurs.push_back(x.forme[1]);
    // Each run takes its sequence's length, within the model's positions; an
    // empty sequence still sends one padding entry.
    EXPECT_EQ(longueurs, (std::vector<int64_t>{3, 5, 8, 1}));
    EXPECT_EQ(e.journal->executions[2].formesSorties[0], (std::vector<int64_t>{1, 8, 3}));
    EXPECT_EQ(p.jetons[2][7].ClasseCorrection(), p.jetons[2][7].Id() % 3);
    // This is identifier 17, which would be class 2 if sent; its neighbour 16 is the last one
    // within the 8 positions.
    EXPECT_EQ(p.jetons[2][8].ClasseCorrection(), 0);

    // Several sequences per batch: the longest sets the length.
    ModeleFactice m2 = Modele({2, -1});
    Essai e2(m2);
    // The second batch holds one sequence of 3 and a padding row, so its length drops back to 3
    // instead of keeping the 5 of the first.
    Phrases p2({2, 5, 3});
    e2.interpreteur.Analyse(p2.sequences, ArgMaxJeton, kPAD, false);
    ASSERT_EQ(e2.journal->executions.size(), 2u);
    EXPECT_EQ(e2.journal->executions[0].forme, (std::vector<int64_t>{2, 5}));
    EXPECT_EQ(e2.journal->executions[1].forme, (std::vector<int64_t>{2, 3}));
    // The length chosen for a run is not stored: the model still reports a free length.
    EXPECT_EQ(e2.interpreteur.TailleMaxSequence(), -1);
}

TEST(InterpreteurONNX, ReferenceMode)
{
    struct Cas {
        char const *nom;
        int nbEntrees;
        bool reference;
        bool distancesEnvoyees;
    } const kCas[] = {
        {"three inputs, reference", 3, true, true},
        {"three inputs, no reference", 3, false, false},
        {"two inputs, reference", 2, true, false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        Essai e(Modele({2, 3}, c.nbEntrees));
        Phrases p({2, 1});
        p.jetons[0][0].MetsDistanceErreur(0.25f);
        p.jetons[0][1].MetsDistanceErreur(0.5f);
        p.jetons[1][0].MetsDistanceErreur(0.75f);
        e.interpreteur.Analyse(p.sequences, ArgMaxJeton, kPAD, c.reference);
        ASSERT_EQ(e.journal->executions.size(), 1u);
        std::vector<float> const &d = e.journal->executions[0].distances;
        if (c.nbEntrees == 2) {
            EXPECT_TRUE(d.empty());
        } else if (c.distancesEnvoyees) {
            // Distances are laid out like the identifiers, one row of 3 per sequence, with 0 in
            // the padding entries.
            EXPECT_EQ(d, (std::vector<float>{0.25f, 0.5f, 0.0f, 0.75f, 0.0f, 0.0f}));
        } else {
            // The model declares a third input, so it still receives a full tensor of 2 * 3
            // entries, all zero outside reference mode.
            EXPECT_EQ(d, std::vector<float>(6, 0.0f));
        }
        EXPECT_EQ(p.jetons[0][1].ClasseCorrection(), 2); // "logits" is read in both modes
    }
}

// What the prediction function received.
struct Appel {
    uint64_t premierId;
    int nbPositions;
    int nbClasses;
    float premiereValeur;
    // Lets whole lists of calls be compared at once. Exact float equality works because the fake
    // scores are small whole numbers.
    bool operator==(Appel const &) const = default;
};

TEST(InterpreteurONNX, HeadsDispatchedByName)
{
    ModeleFactice m;
    m.entrees = {{"ids", {2, 3}}, {"mask", {2, 3}}, {"d", {2, 3}}};
    // Only logits_ref and classifieur_phrase reach the prediction function. The hibou head writes
    // its result to the tokens directly, and the last two names, one unknown and one wrongly
    // capitalised, cause no call.
    m.sorties = {{"logits_ref", {2, 3, 4}},
                 {"classifieur_phrase", {2, 2}},
                 {"hibou", {-1, -1, 3}},
                 {"sortie_inconnue", {2, 3, 2}},
                 {"Logits", {2, 3, 2}}};
    m.notations["logits_ref"] = TeteParIdentifiant();
    m.notations["classifieur_phrase"] = TetePhrase();
    // The stride of 9 is 3 positions times 3 classes, so b * 9 + 2 is class 2 of the first token.
    m.notations["hibou"] = [](ExecutionEnregistree const &, TenseurSortie const &s) {
        // Row 0 of each sequence: class 2, surely.
        for (std::size_t b = 0; b < 2; ++b)
            s.donnees[b * 9 + 2] = 10.0f;
    };
    Essai e(m);
    EXPECT_EQ(e.interpreteur.NbClassesSorties(), (nbk::ListeT<int>{4, 2, 3, 2, 2}));
    for (bool reference : {true, false}) {
        SCOPED_TRACE(reference);
        Phrases p({3, 2});
        std::vector<Appel> appels;
        // For a token head, n is the padded length and not the token count: the second sequence
        // has 2 tokens but is passed 3 positions. A prediction function must therefore not use n
        // to index the tokens. The sentence head passes a single position.
        FonctionPrediction const f = [&](SequenceJetons &jetons, float *scores, int n, int c) {
            appels.push_back({static_cast<uint64_t>(jetons[0]->Id()), n, c, scores[c > 1 ? 1 : 0]});
        };
        e.interpreteur.Analyse(p.sequences, f, kPAD, reference);
        std::vector<Appel> attendus;
        // Calls follow the order of the outputs, and within one output the order of the sequences.
        // Outside reference mode logits_ref is skipped.
        if (reference)
            attendus = {{1, 3, 4, 5.0f}, {4, 3, 4, 0.0f}}; // token 1 is class 1; token 4 is class 0
        attendus.push_back({1, 1, 2, 3.0f});
        attendus.push_back({4, 1, 2, 2.0f});
        EXPECT_EQ(appels, attendus);
        // The homophone head decided the first token of each sequence.
        EXPECT_EQ(p.jetons[0][0].ClasseCorrectionHomophone().type, TypeHomophone::Ou);
        EXPECT_EQ(p.jetons[0][0].ClasseCorrectionHomophone().classe, 2);
        EXPECT_EQ(p.jetons[1][0].ClasseCorrectionHomophone().classe, 2);
        EXPECT_EQ(p.jetons[0][1].ClasseCorrectionHomophone().classe, 0);
        // Buffers follow the batch for free dimensions.
        EXPECT_EQ(e.journal->executions.back().formesSorties[2], (std::vector<int64_t>{2, 3, 3}));
    }
}

TEST(InterpreteurONNX, ThreadsAndLifetime)
{
    auto journal = std::make_shared<JournalSession>();
    {
        InterpreteurONNX i(FausseSessionModele::Ouvreur(Modele({1, 4}), journal),
                           UniChemin(std::u16string_view(u"m.onnx")), 0);
        // A request for 0 threads is raised to 1, while the 3 below is passed on unchanged.
        EXPECT_EQ(journal->options.nbFils, 1);
        EXPECT_FALSE(journal->detruite);
    }
    EXPECT_TRUE(journal->detruite);
    EXPECT_EQ(journal->appels.front(), "ouverture");
    // The destruction comes last in the journal, so nothing calls the session after its release.
    EXPECT_EQ(journal->appels.back(), "detruite");
    Essai e(Modele({1, 4}), 3);
    EXPECT_EQ(e.journal->options.nbFils, 3);
}

TEST(InterpreteurONNX, WithoutARunnableRuntime)
{
    // These tests name a stand-in that lacks version 13 of the interface: a
    // clear exception, never a half-built interpreter.
    try {
        OuvreSessionONNXRuntime(UniChemin(std::u16string_view(u"/nulle/part.onnx")), OptionsSession{});
        ADD_FAILURE() << "opened";
    } catch (Ort::Exception const &e) {
        EXPECT_NE(e.GetOrtErrorCode(), Ort::ORT_OK);
        EXPECT_NE(std::string(e.what()), "");
    }
}

// The override is global state, so it is removed after the test to keep it from reaching others.
class NbFils : public ::testing::Test {
protected:
    void TearDown() override { Contournement::DetruitContournement(); }
    // Writes one override file and loads it. A failed ASSERT leaves only this helper, not the test
    // that called it, and needs the void return type.
    void Contournements(char const *cles)
    {
        QString const chemin = dossier.filePath(QStringLiteral("Config.xml"));
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Config><MultiFil>") + cles +
                "</MultiFil></Config>\n");
        // Closing flushes the text to disk before the override reads the file by its path.
        f.close();
        Contournement::CreeContournement(UniChaine(chemin));
        ASSERT_TRUE(Contournement::EstValide());
    }
    QTemporaryDir dossier;
};

TEST_F(NbFils, TerminalServerAndOverride)
{
    // An override replaces the choice made from the terminal flag: 2 gives 1 on a terminal server
    // and 9 gives 3 on a plain machine. The number in the file is thus not the result itself, and
    // 0 still gives 1. A file without NbFil leaves the usual choice in place.
    struct Cas {
        char const *nom;
        char const *cles; // null: no override file
        bool terminal;
        int attendu;
    } const kCas[] = {
        {"plain machine", nullptr, false, 1},
        {"terminal server", nullptr, true, 2},
        {"override 8", "<NbFil>8</NbFil>", true, 2},
        {"override 2", "<NbFil>2</NbFil>", true, 1},
        {"override 9 on a plain machine", "<NbFil>9</NbFil>", false, 3},
        {"override 0", "<NbFil>0</NbFil>", false, 1},
        {"other keys only", "<Autre>4</Autre>", true, 2},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // TearDown runs once for the whole table, so each row has to drop the override left by the
        // row before it.
        Contournement::DetruitContournement();
        if (c.cles != nullptr)
            Contournements(c.cles);
        EXPECT_EQ(NbProcesseurReservayPour(c.terminal), c.attendu);
    }
}

} // namespace
