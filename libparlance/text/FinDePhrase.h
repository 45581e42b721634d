#pragma once

// Where sentences end: the one rule set, written for French and English
// typography at once, that the sentence cutter, the rephrasing difference and the
// search for the sentence around a caret share. EstFinDePhrase decides, at one
// position of a UTF-16 text, whether a sentence ends there; it reads characters
// only through UniCaractere, keeps no state, allocates nothing except in the
// dictionary look-ups it makes when it is given a lexical interface, and never
// reads outside [debutTexte, fin). There is no language parameter: the word lists
// mix both languages (libparlance/text/ListesFinDePhrase.h).
//
// A CR immediately followed by LF counts as one line break. Any thread; the
// lexical interface given must be usable from the calling thread.

#include "libparlance/ExportParlance.h"

class InterfaceRovavo;

namespace finphrase {

// Whether the sentence ends at position. interface may be null: the dictionary
// parts of the rules then answer false. debutRecherche is where the current
// sentence's search began (it bounds every backward walk), fin the end of the text
// (exclusive), debutTexte its start; indexDebutPhrase is the index of the sentence's
// first character from debutTexte, or -1 when the caller does not know it. A
// position at or past fin is an end. A line break for which this answers true is
// still a mere wrap inside the sentence unless RetourTerminePhrase
// (libparlance/text/DecoupagePhrases.h) confirms it.
LIBPARLANCE_EXPORT bool EstFinDePhrase(InterfaceRovavo *interface, char16_t const *debutRecherche,
                                       char16_t const *position, char16_t const *fin, char16_t const *debutTexte,
                                       int indexDebutPhrase);

// Whether the character at position is a list bullet: a dash or hyphen, "#", "*",
// "+", ">", "_", U+00B7, "»", U+2022 or U+203A; or "o", U+00DF or U+2211 followed by
// a blank. False at or past fin.
LIBPARLANCE_EXPORT bool EstPuceDeListe(char16_t const *position, char16_t const *fin);

} // namespace finphrase
