#pragma once

// Comparison of characters and runs of UTF-16 units under nbk::ChaineN::Malgray
// options, the ligature matchers that the searches are built on, and the
// length-first comparator of UniChaine.

#include <cstddef>
#include <cstdint>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

namespace nbk {

// Whether a (of the text searched in) and b (of the other text or the pattern)
// are equal under the options. The mappings apply to both sides in this order:
// accents removed, small letters, blanks and punctuation unified, blanks
// unified. With kMalgrayTDUEspace a hyphen on a's side equals a space on b's
// side, not the reverse.
bool UniCarEgalOption(char16_t a, char16_t b, ChaineN::Malgray options);

// The form a unit takes under the options (accents removed, small letters,
// blanks and punctuation unified, blanks unified). Without kMalgrayTDUEspace,
// two units are equal under the options exactly when their forms are.
char16_t UniCarFormeOption(char16_t c, ChaineN::Malgray options);

// a[debutA, debutA + nbA) equals b[debutB, debutB + nbB) pairwise under the
// options; false when the counts differ, true for two empty ranges.
bool UniCarPtrEgalOption(char16_t const *a, uint64_t debutA, uint64_t nbA, char16_t const *b, uint64_t debutB,
                         uint64_t nbB, ChaineN::Malgray options);

// Whether texte (n units) starts with the letters of the ligature under the
// options. *nbLettres receives the letters matched before the first
// difference (or all of them).
bool DeligatureEgalOption(char16_t ligature, char16_t const *texte, uint64_t n, ChaineN::Malgray options,
                          uint64_t *nbLettres = nullptr);

// Whether the letters of the ligature match the first units of a joker motif
// of n units: '*' any run, '?' and '_' any one character, '#' a consonant, '&' a
// vowel. A '*' met after at least one letter takes the rest of the ligature.
// With sauteLettre, the first letter that meets a plain motif character is
// passed over without using it. *nbPris receives the motif units used.
bool DeligatureEgalOptionPourJoker(char16_t ligature, char16_t const *motif, uint64_t n, ChaineN::Malgray options,
                                   uint64_t *nbPris, bool sauteLettre);

// The forward matcher of the searches of ChaineN: texte[debut, fin) against
// motif[debutMotif, finMotif). A ligature matches its two letters (in either
// text) under kMalgrayLigature; under kMalgrayBlancsMultiples an extra blank of
// a run, in either text, is passed over; the unit before a run is read from
// the whole array, which must hold the units before debut and debutMotif. In
// prefix mode only the motif must be used up, otherwise both ranges. On success
// *nbUtilises receives the text units covered.
bool CorrespondanceMalgray(char16_t const *texte, std::size_t debut, std::size_t fin, char16_t const *motif,
                           std::size_t debutMotif, std::size_t finMotif, ChaineN::Malgray options, bool prefixe,
                           std::size_t *nbUtilises);

// The backward mirror: the units of texte just before fin (longueur units in all)
// end with motif[debutMotif, finMotif). On success *nbUtilises receives the text
// units covered.
bool CorrespondanceMalgrayArriere(char16_t const *texte, std::size_t fin, std::size_t longueur,
                                  char16_t const *motif, std::size_t debutMotif, std::size_t finMotif,
                                  ChaineN::Malgray options, std::size_t *nbUtilises);

} // namespace nbk

// Sorts the longest strings first and strings of one length in code-unit order.
struct ComparateurUniChainePlusGrande {
    bool operator()(UniChaine const &a, UniChaine const &b) const
    {
        if (a.Longueur() == b.Longueur())
            return a < b;
        return a.Longueur() > b.Longueur();
    }
};
