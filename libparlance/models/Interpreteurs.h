#pragma once

// The interpreters of the neural models: they run a model on the sequences of
// tokens the engine prepared and hand every classification output, sequence by
// sequence, to the engine's prediction function.

#include <cstdint>
#include <memory>
#include <string>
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

// The interpreter that calls a remote service: it sends one sequence per request.
class LIBPARLANCE_EXPORT InterpreteurREST {
public:
    int64_t TailleBatch() const { return 1; }
};

} // namespace AnalyseNeuronale
