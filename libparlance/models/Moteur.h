#pragma once

// The neural correction engine. Given sentences, it cuts them into model tokens
// with its tokenizer, cuts every sentence longer than the model takes into
// pieces joined by an ellipsis token, has its interpreter run the model on the
// resulting sequences, and returns, sentence by sentence, copies of the tokens on
// which the model placed a correction. How scores become classes is the
// prediction function's business, which the caller passes in.
//
// The language modules derive from it, choose the tokenizer and the
// interpreter, and supply the language's classes. The engine keeps no state
// between calls and takes no lock; the tokenizer and the interpreter are shared
// with whoever built the engine.

#include <cstdint>
#include <iosfwd>
#include <memory>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/Paire.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/models/Interpreteurs.h"
#include "libparlance/models/Jetoniseur.h"
#include "libparlance/models/Predictions.h"

namespace AnalyseNeuronale {

// One correction of an evaluation, expected or predicted.
struct LIBPARLANCE_EXPORT AnnotationEvaluation {
    int debut = 0;
    int fin = 0;
    nbk::ChaineN chaine;
    nbk::ChaineN type;
    nbk::ListeT<nbk::ChaineN> types;

    bool operator==(AnnotationEvaluation const &autre) const;
};

// The totals of an evaluation.
struct TotauxEvaluation {
    uint64_t phrases = 0;
    uint64_t differences = 0; // sentences whose predicted list differs
    uint64_t predictions = 0;
    uint64_t lots = 0;
    double millisecondes = 0; // summed over the batches
};

class LIBPARLANCE_EXPORT Moteur {
public:
    using Jetons = Jetoniseur::Jetons;
    using ListeJetons = Jetoniseur::ListeJetons;
    using Phrases = nbk::ListeT<nbk::ChaineN>;
    using Sequences = Interpreteur::Sequences;
    using Intervalles = nbk::ListeT<nbk::Paire<int, int>>;
    // (index of the sentence in the input, its retained tokens in sentence
    // order), by increasing index; sentences without a retained token are absent.
    using Resultat = nbk::ListeT<nbk::Paire<int, Jetons>>;

    Moteur(std::shared_ptr<Jetoniseur> jetoniseur, std::shared_ptr<Interpreteur> interpreteur);
    Moteur(Moteur const &) = default;
    Moteur &operator=(Moteur const &) = default;
    virtual ~Moteur();

    // The class that means no correction.
    virtual int ClasseSansCorrection() const = 0;
    // The name of a correction class: the sub-type of an evaluation's annotation.
    virtual nbk::ChaineN NomClasseCorrection(int classe) const = 0;
    virtual nbk::ChaineN ChainePourClasseHomophone(ClasseHomophone classe) const;
    // Whether reference annotations carry one "type" rather than a "types" list.
    virtual bool AnnotationsAvecTypeUnique() const = 0;
    // Whether the class continues the span of the preceding token.
    virtual bool ClasseCorrectionAPrefixeI(int classe) const;
    virtual nbk::ChaineN SousTypePourClasseCorrection(int classe) const;

    // Drops the engine's share of the interpreter. Asking a correction
    // afterwards raises std::logic_error.
    void LibererInterpreteur();

protected:
    // The older way of cutting long sentences: every piece also carries the
    // sentence's boundary tokens.
    virtual bool UtiliseAncienModeSeparation();

    // Corrects the sentences. With unSeulLot only the leading sentences whose
    // sequences fit in one batch of the interpreter are taken (the first always
    // is); nbPhrasesTraitees, when given, receives how many were.
    Resultat Corrige(Phrases const &phrases, FonctionPrediction const &fonction, bool unSeulLot,
                     unsigned int *nbPhrasesTraitees);
    Jetons CorrigePhrase(nbk::ChaineN const &phrase, FonctionPrediction const &fonction);

    // Reference mode: each sentence is given with a trait text, whose tokens
    // follow the sentence's, and with the character span the traits refer to;
    // each token's DistanceErreur tells the model how far it lies from the span.
    // Fewer traits or spans than sentences raise nbk::exceptions::IndexHorsBorne.
    Resultat TrouveReferent(Phrases const &phrases, Phrases const &traits, Intervalles const &intervalles,
                            FonctionPrediction const &fonction, bool unSeulLot, unsigned int *nbPhrasesTraitees);
    Jetons TrouveReferent(nbk::ChaineN const &phrase, nbk::ChaineN const &trait, nbk::Paire<int, int> intervalle,
                          FonctionPrediction const &fonction);

    // Measures the engine against a file of reference annotations (UTF-8 JSON:
    // an array of {"texte", "annotations": [{"debut", "fin", "chaine", "type"
    // and, unless AnnotationsAvecTypeUnique, "types"}]}), batch by batch of the
    // interpreter's size: every sentence whose predicted annotations differ from
    // the expected ones is written to rapport with both lists, then the totals
    // and the mean times per batch and per sentence. A missing member reads as
    // empty or 0. A file that cannot be read raises
    // nbk::exceptions::OuvertureEchouee; text that is not a JSON array (the JSON
    // layer's own errors, its nesting limit included) raises std::runtime_error.
    TotauxEvaluation Compare(UniChemin const &chemin, FonctionPrediction const &fonction);
    TotauxEvaluation Compare(UniChemin const &chemin, FonctionPrediction const &fonction, std::ostream &rapport);

    // Builds the sequences: a sentence of more than longueurMax tokens (when
    // longueurMax > 0) becomes several pieces. With unSeulLot it stops before the
    // sentence whose sequences would overflow one batch, the first sentence
    // excepted. With trait texts, each sequence gets its sentence's trait tokens
    // in traitsSequences.
    void SeparePhrasesLongues(Sequences &sequences, ListeJetons &phrases, Jeton *pointsDeSuspension, bool unSeulLot,
                              int longueurMax, unsigned int &nbPhrasesTraitees, ListeJetons *traits = nullptr,
                              Sequences *traitsSequences = nullptr);
    // Pieces of at most longueurMax - 1 entries, cut after the last comma that
    // fits when there is one. longueurMax below 5 raises std::invalid_argument.
    void SeparePhraseLongue(Sequences &sequences, Jetons &phrase, Jeton *pointsDeSuspension, int longueurMax);
    // The same cuts; every piece also carries the sentence's first and last
    // tokens (at most longueurMax entries).
    void SeparePhraseLongueAncienMode(Sequences &sequences, Jetons &phrase, Jeton *pointsDeSuspension,
                                      int longueurMax);
    // Appends trait sequence i to sequence i; a shorter trait list raises
    // nbk::exceptions::IndexHorsBorne.
    void AjouteJetonsTraits(Sequences &sequences, Sequences &traitsSequences);
    // Numbers the tokens and sets each one's DistanceErreur from its rank's
    // distance to the tokens of its sentence's span.
    void AjouteRangEtDistanceSurJetonsPhrases(ListeJetons &phrases, Intervalles const &intervalles, int longueurMax);

    std::shared_ptr<Jetoniseur> const &DonneJetoniseur() const { return jetoniseur; }
    std::shared_ptr<Interpreteur> const &DonneInterpreteur() const { return interpreteur; }

private:
    Interpreteur &InterpreteurActif() const;
    // Moves the tokens that carry a decision out of the sentences, which the
    // caller then drops.
    Resultat Retiens(ListeJetons &phrases, unsigned int nbPrises, bool avecHomophones) const;
    void Coupe(Sequences &sequences, Jetons &phrase, Jeton *pointsDeSuspension, int longueurMax, bool ancienMode);

    std::shared_ptr<Jetoniseur> jetoniseur;
    std::shared_ptr<Interpreteur> interpreteur;
};

} // namespace AnalyseNeuronale
