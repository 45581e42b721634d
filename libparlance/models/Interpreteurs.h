#pragma once

// The interpreters of the neural models: they run a model on the sequences of
// tokens the engine prepared and hand every classification output, sequence by
// sequence, to the engine's prediction function.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/models/ConstantesNeuronales.h"
#include "libparlance/models/Predictions.h"
#include "libparlance/models/SessionModele.h"
#include "libparlance/types/JetonNeuronal.h"

class ContextePerso;

namespace AnalyseNeuronale {

class LIBPARLANCE_EXPORT Interpreteur {
public:
    using Sequences = nbk::ListeT<SequenceJetons>;

    Interpreteur() = default;
    Interpreteur(Interpreteur const &) = default;
    Interpreteur &operator=(Interpreteur const &) = default;
    virtual ~Interpreteur();

    // Runs the model on every sequence and calls fonction once per sequence and
    // per classification head. Sequences longer than the model takes lose their
    // last entries. In reference mode a model with a third input receives each
    // token's DistanceErreur.
    virtual void Analyse(Sequences &sequences, FonctionPrediction const &fonction, int idJetonPAD,
                         bool modeReference) = 0;
    // Sequences per model run.
    virtual int TailleBatch() const = 0;
    // Entries per sequence; -1 when the model sets no limit.
    virtual int TailleMaxSequence() const = 0;
    // Entries kept for the trait text in reference mode.
    virtual int TailleMaxSequenceTraitsRef() const = 0;

    ArchitectureModele Architecture() const { return architecture; }

    // The architecture of a model name, compared exactly; any other name is
    // Electra.
    static ArchitectureModele NomModeleVersArchitectureModele(std::string nom);
    // "ces" is family Ces; any other head name is Ou.
    static TypeHomophone NomTeteVersTypeHomophone(std::string nom);

protected:
    ArchitectureModele architecture = ArchitectureModele::Electra;
};

// The threads given to the runtime: 1, or 2 on a terminal server; the override
// "NbFil" of "MultiFil", when set, gives a third of it (at least 1) instead.
LIBPARLANCE_EXPORT int DonneNbProcesseurReservay(ContextePerso const &contexte);
// The same rule with the terminal-server answer given.
LIBPARLANCE_TEST_EXPORT int NbProcesseurReservayPour(bool serveurTerminal);

// The in-process interpreter of an ONNX model. The model's inputs are, in its
// order, the token identifiers and the attention mask ([batch, sequence], int64)
// and, for reference models, a float distance per token; its outputs are token
// heads [batch, sequence, classes] ("logits", "logits_ref" in reference mode,
// "classifieur", and the homophone heads "ces", "hibou", "mouton") and the
// sentence head "classifieur_phrase" [batch, classes]. Any other output is run
// but not read. A model that breaks this contract is refused when it is loaded.
class LIBPARLANCE_EXPORT InterpreteurONNX : public Interpreteur {
public:
    // Loads the model with the runtime the library found; throws Ort::Exception
    // with the runtime's message when the runtime is missing or the model
    // cannot be loaded.
    InterpreteurONNX(ContextePerso const &contexte, UniChemin const &cheminModele);
    // Loads the model through the given sessions, with nbFils threads.
    InterpreteurONNX(OuvreurSession const &ouvreur, UniChemin const &cheminModele, int nbFils);
    InterpreteurONNX(InterpreteurONNX const &) = delete;
    InterpreteurONNX &operator=(InterpreteurONNX const &) = delete;
    ~InterpreteurONNX() override;

    void Analyse(Sequences &sequences, FonctionPrediction const &fonction, int idJetonPAD,
                 bool modeReference) override;
    int TailleBatch() const override;
    int TailleMaxSequence() const override;
    int TailleMaxSequenceTraitsRef() const override { return tailleMaxSequenceTraitsRef; }

    std::vector<int64_t> const &FormeEntree() const { return formeEntree; }
    nbk::ListeT<int> const &NbClassesSorties() const { return nbClasses; }

private:
    struct Tete {
        std::string nom;
        eSortieModele genre = eSortieModele::Homophones;
        TypeHomophone famille = TypeHomophone::Aucun;
        // The declared shape, for sizing the buffer of each run.
        std::vector<int64_t> forme;
    };

    void Charge(OuvreurSession const &ouvreur, UniChemin const &cheminModele, int nbFils);

    std::unique_ptr<SessionModele> session;
    std::vector<int64_t> formeEntree;
    nbk::ListeT<int> nbClasses;
    int tailleMaxSequenceTraitsRef = 32;
    std::size_t nbEntrees = 0;
    std::vector<Tete> tetes;
    int64_t nbMaxPositions = -1;
};

// How the model server is reached. Plain HTTP is only spoken to a loopback host
// (127.0.0.0/8, ::1, "localhost"): any other host needs https, and a plain
// request to it is refused before anything is sent.
struct LIBPARLANCE_EXPORT ReglagesServeurModele {
    std::string hote = "127.0.0.1";
    std::string port = "8501";
    bool https = false;
    // The trust anchors for https, in PEM; empty: the system's certificates.
    std::string autoritesPem;
    std::chrono::milliseconds delaiConnexion{2000};
    // Sending the request and reading the whole answer.
    std::chrono::milliseconds delaiEchange{10000};
    // A larger answer body is a failure.
    std::size_t tailleMaxReponse = std::size_t{32} << 20;

    // The defaults with the override file's section "ServeurModele" applied:
    // "Hote", "Port", "Https", "Autorites" (a PEM file), "DelaiConnexion" and
    // "DelaiEchange" (milliseconds).
    static ReglagesServeurModele Lus();
};

// The interpreter that has a model server run the model: each Analyse sends all
// sequences in one request and hands each answer row set to the prediction
// function. Analyse never throws: a failure (no connection, a time-out, a status
// other than 2xx, an answer that cannot be read) is logged with the host and
// the status, never the text, and kept as the last error; the tokens then keep
// the classes they had.
class LIBPARLANCE_EXPORT InterpreteurREST : public Interpreteur {
public:
    static constexpr int kPositions = 64;

    // The settings of ReglagesServeurModele::Lus.
    InterpreteurREST();
    explicit InterpreteurREST(std::string hote, std::string port = "8501");
    explicit InterpreteurREST(ReglagesServeurModele reglages);
    InterpreteurREST(InterpreteurREST const &) = default;
    InterpreteurREST(InterpreteurREST &&) = default;
    InterpreteurREST &operator=(InterpreteurREST const &) = default;
    InterpreteurREST &operator=(InterpreteurREST &&) = default;
    ~InterpreteurREST() override;

    // idJetonPAD and modeReference are not used: the server pads with 0.
    void Analyse(Sequences &sequences, FonctionPrediction const &fonction, int idJetonPAD,
                 bool modeReference) override;
    int TailleBatch() const override { return 1; }
    int TailleMaxSequence() const override { return kPositions; }
    int TailleMaxSequenceTraitsRef() const override { return 0; }

    ReglagesServeurModele const &Reglages() const { return reglages; }
    // Why the last Analyse failed; empty after a success.
    std::string const &DerniereErreur() const { return derniereErreur; }
    // The HTTP status of the last answer; 0 when none was read.
    int DernierStatut() const { return dernierStatut; }

private:
    ReglagesServeurModele reglages;
    std::string derniereErreur;
    int dernierStatut = 0;
};

// The request body: {"instances": [{"input_1": [64 ids], "input_2": [64 mask
// values]}, ...]}, the first 64 tokens of each sequence, 0 after.
LIBPARLANCE_TEST_EXPORT std::string CorpsRequeteServeurModele(Interpreteur::Sequences const &sequences);
// Reads an answer body ({"predictions": [per sequence, rows of class scores]})
// and calls fonction for each sequence with 64 rows of C scores, C the width of
// the sequence's first row (rows past the answer, and the end of a shorter row,
// are zero). The whole answer is checked first: on any fault nothing is handed
// over, erreur says why and the answer is false.
LIBPARLANCE_TEST_EXPORT bool LisReponseServeurModele(std::string_view corps, Interpreteur::Sequences &sequences,
                                                     FonctionPrediction const &fonction, std::string &erreur);
// Whether plain HTTP may be spoken to the host.
LIBPARLANCE_TEST_EXPORT bool EstHoteBouclage(std::string const &hote);

} // namespace AnalyseNeuronale
