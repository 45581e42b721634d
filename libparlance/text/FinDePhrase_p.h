#pragma once

// Private to libparlance: the character and word tests the sentence-boundary
// rules are built from, shared by the sentence cutter, the line-break
// confirmation and the sentence-start search. Other libraries and the language
// modules use libparlance/text/FinDePhrase.h.
//
// Every test reads the text through a Texte: its start, its end (exclusive) and the
// position where the current sentence's search began, which bounds every walk
// backwards. A position outside [debut, fin) reads as U+0000.

#include <cstddef>

#include "libcorekit/strings/UniCaractere.h"

class InterfaceRovavo;

namespace finphrase::detail {

using Pos = char16_t const *;

struct Texte {
    Pos debut;      // start of the text
    Pos fin;        // end of the text, exclusive
    Pos recherche;  // where the current sentence's search began
    InterfaceRovavo *interface = nullptr;

    char16_t operator[](Pos p) const { return p >= debut && p < fin ? *p : char16_t(0); }
    bool Dedans(Pos p) const { return p >= debut && p < fin; }
};

// A word's span: [debut, debut + n).
struct Mot {
    Pos debut = nullptr;
    std::size_t n = 0;
    char16_t Dernier() const { return n ? debut[n - 1] : char16_t(0); }
};

// "Skipping blanks": spaces, TAB and invisible characters.
inline bool EstBlancSimple(char16_t c)
{
    return UniCaractere::EstEspace(c) || c == u'\t' || (c != 0 && UniCaractere::EstInvisible(c));
}

// Skips transparent characters, stopping at a line break and at U+0000.
Pos PasseTransparents(Texte const &t, Pos p);
// Skips blanks (EstBlancSimple).
Pos PasseBlancs(Texte const &t, Pos p);
// The word read forward from p (apostrophes included).
Mot MotApres(Texte const &t, Pos p);
// The word that ends just before p, not starting before the search start.
Mot MotAvant(Texte const &t, Pos p);

// The numbered tests of the rule set.
bool EstMotPointFinal(Texte const &t, Mot const &w, Pos point);                  // 2
bool EstMotFonction(Texte const &t, Mot const &w);                               // 3
std::size_t LongueurRomain(Texte const &t, Pos p);                               // 4
bool EstRomain(Texte const &t, Mot const &w);                                    // 4
bool EstMotOuvrant(Texte const &t, Pos p);                                       // 9
bool EstFermant(Texte const &t, Pos p);                                          // 14
bool EstAnnee(Pos p, std::size_t n);                                             // 16
bool EstEtiquetteEnumeration(Mot const &w);                                      // 19
bool PhraseCommenceSaLigne(Texte const &t, Pos premier);                         // 22
bool EstOuvrant(Texte const &t, Pos p);                                          // 28
// The end of the decorative run that starts at p, or p when none does.
Pos FinRunDecoratif(Texte const &t, Pos p);                                      // 31

} // namespace finphrase::detail
