#pragma once

// Recovery of words that a lexicon does not hold: the acceptance function that
// the error-tolerant automaton walk calls at each step to price typing errors
// (substitutions, insertions, deletions, inversions, with cost matrices indexed
// by letters), the folding of a string before an unknown-word search, the cost
// matrices' own file, and the lexical error transitions (rewrite rules with
// probabilities, per position of a word).
//
// The walk of nbk::AutomateAcycliqueMin hands the acceptance function a plain
// nbk::RecuperationFormeParams, whose fields carry the step as follows:
//   entree / entreeNormalisee   the typed characters, as typed and folded
//   index, longueur             the position of the next typed character, the length
//   car / carNormalise          the dictionary character, as stored and folded
//                               (0 when the walk asks about dropping typed characters)
//   chemin / cheminNormalise,   the form walked so far, as stored and folded, and
//   longueurChemin              its length
//   drapeaux                    the look-up's comparison options
//   cout                        the cost spent so far on this path
//   enRemplacement              errors forbidden: the walk is matching characters
//                               that an earlier answer gave back, which must match
//                               as they are
//   reponses / nbReponses       the transformations produced (room for ten)
//   reserve                     the depth of nested deletion checks (0 from the walk)
//   parametre                   the maximum cost, exclusive: the search option's
//                               callback parameter, where the engine's searches put
//                               their error budget
//   recuperation                the function being called, which nested checks call
//
// The walk takes plain functions. A language module binds its own matrices in a
// function of its own, for instance
//   bool RecuperationFR(nbk::RecuperationFormeParams const &p)
//   { return RecuperationGraphiqueFormeAccepte(p, &gMatricesFR); }
// and gives that function to the searches.
//
// Everything here only reads once built: any thread.

#include <cstdint>
#include <memory>
#include <vector>

#include "libcorekit/lexicon/ProbabiliteTransformation.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"

class UniChemin;

namespace nbk {
struct RecuperationFormeParams;
class FluxEntree;
class FluxSortie;
} // namespace nbk

// The costs of typing errors. A letter index is the letter minus 'a'; the
// matrices apply to the folded letters a to z only. A matrix cost of 0 means the
// matrix does not price that case (the built-in or default cost applies).
struct typInfoErreurMatriceCout {
    static constexpr int kNbLettres = 26;
    static constexpr int kRangeeDebut = 26; // at the start of the form
    static constexpr int kRangeeFin = 27;   // after the typed word / at the end of the form
    // Cost of an unpriced substitution or insertion.
    static constexpr uint8_t kCoutNonPrevu = 4;

    // A dictionary letter that was not typed (column), by the previous form letter (row).
    uint8_t insertionApres[28][26] = {};
    // The same, by the typed letter that follows (row).
    uint8_t insertionAvant[26][26] = {};
    // A typed letter (column) that the form does not have, by the previous form letter (row).
    uint8_t suppressionApres[28][26] = {};
    // The same, by the next typed letter (row).
    uint8_t suppressionAvant[26][26] = {};
    // Typed letter (row) for dictionary letter (column).
    uint8_t substitution[26][26] = {};
    // Typed letter (row) moved to a later place, dictionary letter (column).
    uint8_t inversion[26][26] = {};
    uint8_t insertionSeparateur = 0;     // a space, hyphen or apostrophe not typed
    uint8_t substitutionProche = 0;      // another accent or case, or one separator for another
    uint8_t accentEFinal = 0;            // an accented last letter typed for an e-based one
    uint8_t suppressionDefaut = 0;       // a deletion that no matrix prices
    uint8_t lettreFinaleDoublee = 0;     // a last typed letter repeating the last form letter
    uint8_t inversionDefaut = 0;         // an inversion that no matrix prices
    uint8_t repetitionPaire = 0;         // two typed letters repeating the two previous form letters
    uint8_t suppressionFinaleDefaut = 0; // deleting the last typed letter
};

// The cost-matrix file, written by tools/recuperation (little-endian):
//   "QRMC", version (u16, 1), then every member of typInfoErreurMatriceCout in
//   declaration order, the matrices row after row, one byte a cost: 4,174 bytes.
// A file of another size, magic or version raises nbk::exceptions::TableNonValide;
// one that cannot be read, OuvertureEchouee.
inline constexpr char kMagiqueMatricesCout[4] = {'Q', 'R', 'M', 'C'};
inline constexpr uint16_t kVersionMatricesCout = 1;
LIBPARLANCE_EXPORT typInfoErreurMatriceCout LisMatricesCout(nbk::FluxEntree &flux);
LIBPARLANCE_EXPORT typInfoErreurMatriceCout ChargeMatricesCout(UniChemin const &chemin);
LIBPARLANCE_EXPORT void EcrisMatricesCout(nbk::FluxSortie &flux, typInfoErreurMatriceCout const &matrices);

// Fills the step's transformations with the ways the dictionary character may be
// reached from the typed word at this position, each with its cost, in this
// order: unchanged, substitution, insertion, deletion, inversions, repeated pair,
// final deletion. Only transformations whose cost keeps the path below the
// maximum are produced. True when at least one was.
LIBPARLANCE_EXPORT bool RecuperationGraphiqueFormeAccepte(nbk::RecuperationFormeParams const &etape,
                                                          typInfoErreurMatriceCout const *matrices);

// Whether skipping `consomme` typed characters at a cost of `cout` leads to an
// acceptable continuation: the step's own function is asked about the position
// after them, and its first transformation's cost and consumed count are added
// to cout and consomme.
LIBPARLANCE_EXPORT bool RecuperationFormeAccepteSuppression(nbk::RecuperationFormeParams const &etape, uint8_t &cout,
                                                            uint16_t &consomme);

namespace indexdefloc {
// A copy with every apostrophe as U+2019, ligatures spelt out and letters in
// lower case, in that order: "L'Œuvre" gives "l’oeuvre".
LIBPARLANCE_EXPORT nbk::ChaineN NormaliseChainePourRechercheMotInconnu(nbk::ChaineN const &chaine);
} // namespace indexdefloc

// Rewrite rules of likely lexical errors: a source substring, and the texts it may
// stand for, each with a probability (stored as its natural logarithm, 0 or below,
// so that a rule counts as an error in the probabilistic searches and the
// unchanged character, at 0, comes first). With markers, a rule may be bound to
// the start or the end of a word: its source then begins with the start marker
// (ends with the end marker), and so does each of its replacements.
//
// File (little-endian): markers used (VarElias), start marker (u16), end marker
// (u16), then the string table of the rules (TableChaineSurDisque.h), whose value
// for each key is the number N of pairs (VarElias) and N times a replacement
// (ChaineN stream form) and a probability (8-byte IEEE double). Damaged data
// raises nbk::exceptions::TableNonValide (ErreurDeserialisation when it is cut
// short), a file that cannot be read OuvertureEchouee; no partial table is kept.
class LIBPARLANCE_EXPORT TransitionsErreursLexicales {
public:
    struct Remplacement {
        nbk::ChaineN texte;
        double probabilite = 0.0;
        friend bool operator==(Remplacement const &, Remplacement const &) = default;
    };
    using Remplacements = std::vector<Remplacement>;

    // The transformations of each position of one word, from 0 to its length
    // included, through the core's interface of scored transformations. It keeps
    // a pointer to its table, which must outlive it.
    class LIBPARLANCE_EXPORT Prob : public nbk::ProbabiliteTransformation {
    public:
        Prob(TransitionsErreursLexicales const *table, std::vector<ListeTR> listes);
        // The list of the position; a position past the word's length raises
        // nbk::exceptions::IndexHorsBorne.
        ListeTR const &TransformationsPourPosition(uint64_t position) const;
        uint64_t NombrePositions() const { return listes.size(); }
        void DonneTransformations(char16_t const *mot, uint64_t position, uint64_t longueur,
                                  ListeTR const *&liste) const override;

    private:
        TransitionsErreursLexicales const *table;
        std::vector<ListeTR> listes;
    };

    // At most this many transformations per position.
    static constexpr std::size_t kMaxTransformationsParPosition = 300;

    // No rule, markers 0, markers not used.
    TransitionsErreursLexicales();
    explicit TransitionsErreursLexicales(UniChemin const &chemin);
    // Reads the rules from the stream's position.
    explicit TransitionsErreursLexicales(nbk::FluxEntree &flux);
    TransitionsErreursLexicales(TransitionsErreursLexicales const &autre);
    TransitionsErreursLexicales(TransitionsErreursLexicales &&autre) noexcept;
    TransitionsErreursLexicales &operator=(TransitionsErreursLexicales const &autre);
    TransitionsErreursLexicales &operator=(TransitionsErreursLexicales &&autre) noexcept;
    virtual ~TransitionsErreursLexicales();

    char16_t MarqueurDebut() const { return marqueurDebut; }
    char16_t MarqueurFin() const { return marqueurFin; }
    bool MarqueursUtilises() const { return marqueursUtilises != 0; }
    uint64_t NombreRegles() const;
    // The pairs of a source, in file order; null when it has none.
    Remplacements const *RemplacementsPour(nbk::ChaineN const &source) const;

    // The transformations of each position of the word: the unchanged character
    // first (probability 0), then the rules whose source starts there, by
    // decreasing probability.
    Prob Transformation(nbk::ChaineN const &mot) const;

    // "(" then "(" replacement "," probability ")" for each pair, "," between, ")".
    static nbk::ChaineN Representation(Remplacements const &remplacements);

protected:
    // What the writer fills before Ecris.
    void MetsMarqueurs(bool utilises, char16_t debut, char16_t fin);
    // Appends one pair to the source's list.
    void AjouteRegle(nbk::ChaineN const &source, nbk::ChaineN const &remplacement, double probabilite);
    void Ecris(UniChemin const &chemin) const;
    void Ecris(nbk::FluxSortie &flux) const;
    // Refuses, with TableNonValide, rules bound to a marker whose replacements
    // lack it, and sources too long to be consumed in one step.
    void Verifie() const;

private:
    struct Table;
    void Lis(nbk::FluxEntree &flux);

    char16_t marqueurDebut = 0;
    char16_t marqueurFin = 0;
    uint64_t marqueursUtilises = 0;
    std::unique_ptr<Table> regles;
};
