#pragma once

// Three small readings of sentence text built on the sentence-boundary rules
// (libparlance/text/FinDePhrase.h): the backward search for the start of the
// sentence around a caret, the list label at the start of a sentence, and the
// reply or forward prefix of an e-mail subject. Pure functions; any thread.

#include "libparlance/ExportParlance.h"

class InterfaceRovavo;
namespace nbk {
class ChaineN;
}

namespace finphrase {

// The index of the first visible character of the sentence that holds position in
// texte (longueur code units), found by walking back to the previous sentence
// boundary; -1 when no boundary precedes it (the sentence is the text's first).
// A position beyond the text is lowered to its last index; a negative position is
// returned unchanged. A position on a final period (or any sentence-ending
// delimiter) belongs to the sentence that the period ends. interface may be null.
// retourEstFin: every line break ends a sentence; otherwise a line break counts as
// a boundary only when the next line begins with a capital, or the line before it
// ends a sentence of its own, or nothing but blanks stands before it.
LIBPARLANCE_EXPORT int TrouveDebutPhraseInterne(InterfaceRovavo *interface, int position, int longueur,
                                                char16_t const *texte, bool retourEstFin);

// Whether the sentence text [debut, fin) begins with a list label: "2)", "1.2.3 -",
// "(iv)", "b.", "[3]", "•". decalage then receives the offset where the item's text
// begins, after the label and the blanks, colons and dashes that follow it. Text
// that ends inside a label, "M. Dupont" and "a.b. texte" give false.
LIBPARLANCE_EXPORT bool DonneFinEtiquetteListe(char16_t const *debut, char16_t const *fin, int &decalage);

// Whether texte begins (after transparent characters) with a reply or forward
// prefix of an e-mail subject ("Re", "Fwd", "TR", "Réexp" ...) followed, after
// transparent characters, by ":".
LIBPARLANCE_EXPORT bool CommenceParPrefixeReponse(nbk::ChaineN const &texte);

} // namespace finphrase
