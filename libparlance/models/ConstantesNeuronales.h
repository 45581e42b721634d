#pragma once

// Constants of the neural correction engine: the ONNX Runtime interface table,
// the names of the model outputs it reads, the special tokens, the replacements
// that normalise text before tokenization and the contraction suffixes of the
// byte-level BPE tokenizer.
//
// ONNX Runtime is not part of the system's packages: the engine opens it itself
// on first use, once per process. The library named by the environment variable
// QUORVEL_ONNXRUNTIME when set, else "libonnxruntime.so.1" in the application
// folder, else that name through the dynamic loader's usual search, is opened
// and its "OrtGetApiBase" asked for the table of API version 13. The table is
// null when the library, the entry point or that version is missing; the neural
// engine is then off for the life of the process. The library stays open until
// the process ends.

#include <cstdint>
#include <string>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

namespace AnalyseNeuronale {

// The runtime's base record, as its entry point answers it: the table of a
// version (null when the runtime does not offer it) and the version text.
struct OrtApiBaseQuorvel {
    void const *(*GetApi)(uint32_t version);
    char const *(*GetVersionString)();
};
inline constexpr uint32_t kVersionAPIONNX = 13;
inline constexpr char kVariableBibliothequeONNX[] = "QUORVEL_ONNXRUNTIME";
inline constexpr char kBibliothequeONNXParDefaut[] = "libonnxruntime.so.1";
inline constexpr char kPointEntreeONNX[] = "OrtGetApiBase";

// The table, taken on the first call; null without a usable runtime.
LIBPARLANCE_EXPORT void const *DonneInterfaceONNX();
LIBPARLANCE_EXPORT bool InterfaceONNXEstInitialise();
// Where the runtime is looked for: the variable when set, else the library
// staged in the application folder when it is there, else the bare name for the
// loader's own search.
LIBPARLANCE_TEST_EXPORT std::string CheminBibliothequeONNX();
// What the load does, for a given library path (null or empty: the default
// name): the table of version 13, or null.
LIBPARLANCE_TEST_EXPORT void const *ChargeInterfaceONNX(char const *chemin);

// ---- Model outputs, compared exactly ----
extern LIBPARLANCE_EXPORT nbk::ChaineN const kSortieLogits;            // "logits"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kSortieLogitsRef;         // "logits_ref"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kSortieClassifieur;       // "classifieur"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kSortieClassifieurPhrase; // "classifieur_phrase"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kSortieCes;               // "ces"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kSortieHibou;             // "hibou"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kSortieMouton;            // "mouton"
enum class eSortieModele : int32_t {
    Logits,
    LogitsRef,
    Classifieur,
    ClassifieurPhrase,
    Homophones, // with its family
};
// The kind of an output by its name; any other name is a homophone output of
// family 0; "ces", "hibou" and "mouton" are families 1, 2 and 3.
LIBPARLANCE_EXPORT eSortieModele GenreSortieModele(nbk::ChaineN const &nom, int *famille);

// ---- Special tokens ----
extern LIBPARLANCE_EXPORT nbk::ChaineN const kJetonDebutPhrase;     // "<s>"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kJetonFinPhrase;       // "</s>"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kJetonSeparateur;      // "<sep>"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kJetonVirgule;         // ","
extern LIBPARLANCE_EXPORT nbk::ChaineN const kJetonPointsSuspension; // "…"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kJetonVide;            // ""
// Whether the relative-position computation skips a token: the sentence start
// and end tokens, compared exactly.
LIBPARLANCE_EXPORT bool EstJetonBornePhrase(nbk::ChaineN const &texte);

// ---- The tokenizers' text converter ----
extern LIBPARLANCE_EXPORT nbk::ChaineN const kRemplacementGuillemet;  // "\""
extern LIBPARLANCE_EXPORT nbk::ChaineN const kRemplacementApostrophe; // "'"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kRemplacementBlanc;      // " "
// Quotation marks (U+00AB, U+00BB, U+201C, U+201D) and two apostrophes in a row
// become "\"", another apostrophe "'", another blank " "; with the option, a
// blank before a comma, and a blank between a digit and "e" followed by a blank,
// are removed.
LIBPARLANCE_EXPORT UniChaine ConvertisPourJetoniseur(UniChaine const &texte, bool option);

// ---- Contractions of the BPE tokenizer ----
inline constexpr int kNbSuffixesUneLettre = 4;
extern LIBPARLANCE_EXPORT char16_t const kSuffixesUneLettre[kNbSuffixesUneLettre]; // s t m d
inline constexpr int kNbSuffixesDeuxLettres = 3;
extern LIBPARLANCE_EXPORT nbk::ChaineN const kSuffixesDeuxLettres[kNbSuffixesDeuxLettres]; // re ll ve
// At an apostrophe at position, the length of the word it starts: 2 with a
// one-letter suffix, 3 with a two-letter one (exact, case-sensitive), else 1.
// 0 when position holds no apostrophe.
LIBPARLANCE_EXPORT int LongueurContraction(std::u16string_view texte, std::size_t position);

} // namespace AnalyseNeuronale
