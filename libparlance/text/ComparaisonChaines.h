#pragma once

// How a typed word differs from a dictionary word: difference codes, diacritic
// error bits, case errors, the edit distance with its doubled letters, and the
// tolerant equalities the corrector uses to choose and explain a detection. Every
// function keeps no state and may be called from any thread.

#include <cstdint>

#include "libparlance/ExportParlance.h"
#include "libcorekit/strings/ChaineN.h"

namespace nbk {
template <typename T, int kCroissance, int kIncrement, typename TailleT, typename Alloc>
class ListeT;
}

// Bits of DonneCodeDifference; 0 means equal once case is ignored and hyphens and
// dashes are taken as one class.
enum eCodeModifChaine : uint32_t {
    kModifTiretPourEspace = 0x1,  // a hyphen or dash of the first where the second has a space
    kModifEspacePourTiret = 0x2,  // a space of the first where the second has a hyphen or dash
    kModifEspaceEnTrop = 0x4,     // the first has a space the second lacks
    kModifEspaceManquant = 0x8,   // the second has a space the first lacks
    kModifTiretEnTrop = 0x10,     // the first has a hyphen or dash the second lacks
    kModifTiretManquant = 0x20,   // the second has a hyphen or dash the first lacks
    kModifApostrophe = 0x40,      // one has an apostrophe the other lacks
    kModifAutre = 0x80,           // any other difference, one ending before the other included
};

LIBPARLANCE_EXPORT uint32_t DonneCodeDifference(nbk::ChaineN const &premiere, nbk::ChaineN const &seconde);

// 0 for equal texts, 1 for a difference none of the bits explains, else bits: 0x2 /
// 0x4 a hyphen of the first (second) against blanks or nothing; 0x8 / 0x10 a space
// of the first (second) against nothing; accent 0x20 (first, second not a capital),
// 0x40 (first, second a capital), 0x80 (second only); diaeresis 0x100, 0x200, 0x400;
// cedilla 0x800, 0x1000, 0x2000; tilde 0x4000, 0x8000, 0x10000; case 0x20000 (the
// first is the capital), 0x40000 (the second is); ligature 0x80000 (in the first),
// 0x100000 (in the second). *accentOuTrema becomes true on an accent or diaeresis
// difference and is never cleared.
LIBPARLANCE_EXPORT uint32_t EvalueErreursDiacr(nbk::ChaineN const &premiere, nbk::ChaineN const &seconde,
                                               bool *accentOuTrema = nullptr);
// *casse: 1 when some position differs only by case; *casseOuAccent: 1 when some
// position differs only by case or accent. Either pointer may be null.
LIBPARLANCE_EXPORT void EvalueErreurCasse(nbk::ChaineN const &premiere, nbk::ChaineN const &seconde, int *casse,
                                          int *casseOuAccent);

LIBPARLANCE_EXPORT bool EgalChChLgLgMalgrayCasse(nbk::ChaineN const &a, nbk::ChaineN const &b);
LIBPARLANCE_EXPORT bool EgalChChMalgrayAccentEspaceOuTiret(nbk::ChaineN const &a, nbk::ChaineN const &b);
LIBPARLANCE_EXPORT bool EgalChChMalgrayEspace(nbk::ChaineN const &a, nbk::ChaineN const &b);
LIBPARLANCE_EXPORT bool EgalChChMalgrayTypeApos(nbk::ChaineN const &a, nbk::ChaineN const &b);
LIBPARLANCE_EXPORT bool EgalChChMalgrayTypeEspace(nbk::ChaineN const &a, nbk::ChaineN const &b);
// The n characters of both texts unify pairwise (UniCaractere::CarsUnifient).
LIBPARLANCE_EXPORT bool ChainesUnifient(char16_t const *a, char16_t const *b, int n);
// Same length and every pair, after Minuscule, equal or (c1, c2).
LIBPARLANCE_EXPORT bool SlmtRemplacayC1ParC2(nbk::ChaineN const &a, nbk::ChaineN const &b, char16_t c1, char16_t c2);
// The same on two buffers, compared exactly (no lowercasing).
LIBPARLANCE_EXPORT bool SlmtRemplacayC1ParC2(char16_t const *a, char16_t const *b, char16_t c1, char16_t c2, int lgA,
                                             int lgB);
// The text (n units, or up to its zero unit when n is -1) begins exactly with debut.
LIBPARLANCE_EXPORT bool ChaineCommencePar(char16_t const *texte, uint64_t n, nbk::ChaineN const &debut);
// texte ends with fin; with jokers, "&" in fin stands for any vowel and "#" for any
// consonant. An empty fin matches.
LIBPARLANCE_EXPORT bool ChaineTerminePar(nbk::ChaineN const &texte, nbk::ChaineN const &fin, bool jokers);
// Index, in a table ended by an empty string, of the first entry equal to texte
// (exact) or ending texte; -1 when none or when texte is empty.
LIBPARLANCE_EXPORT int TrouveChaineDansTableauChaines(nbk::ChaineN const *const table, nbk::ChaineN const &texte,
                                                      bool exact);
// texte equals one item of liste, items separated by separateur.
LIBPARLANCE_EXPORT bool EstParmiChaineListe(nbk::ChaineN const &texte, nbk::ChaineN const &liste, char16_t separateur);

namespace chaineling {

// The edit distance (substitutions, deletions, insertions; a transposition costs
// 2). lettresDoubles receives the indexes in the first string of doubled letters
// that the path deletes or inserts; milieu becomes true when a character of the
// first string other than its first or last has no counterpart.
LIBPARLANCE_EXPORT uint32_t DistanceEdition(
    nbk::ChaineN const &premiere, nbk::ChaineN const &seconde,
    nbk::ListeT<uint32_t, 2, 1, uint64_t, std::allocator<uint32_t>> *lettresDoubles = nullptr, bool *milieu = nullptr);
// Equal under the option, a repeated letter in either string being passed over.
LIBPARLANCE_EXPORT bool EgalMalgrayLettreDouble(nbk::ChaineN const &a, nbk::ChaineN const &b,
                                                nbk::ChaineN::Malgray options);
// seconde is reference with an "s" added to a short word (at most five letters);
// apresSeparateur becomes true for a two-letter word after a separator (les for
// le). Never cleared.
LIBPARLANCE_EXPORT bool AUnAjoutsDeSSurPetitMots(nbk::ChaineN const &reference, nbk::ChaineN const &seconde,
                                                 bool &apresSeparateur);
// Whole-word occurrences of mot, each search starting where the previous ended.
LIBPARLANCE_EXPORT uint64_t CompteNbOccurrencesMot(nbk::ChaineN const &texte, nbk::ChaineN const &mot,
                                                   nbk::ChaineN::Malgray options);

} // namespace chaineling
