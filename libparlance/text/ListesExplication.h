#pragma once

// The lists of words inside the explanations of detections: their compact encoded
// form, their rendering by the place they take in a message, and the final clean-up
// of an explanation text. Formatting codes are U+000B followed by one letter (a
// capital opens a zone, the small letter closes it; U+000B and "1" begin a sentence
// item). No state; any thread.

#include <cstdint>
#include <memory>

#include "libparlance/ExportParlance.h"
#include "libcorekit/strings/ChaineN.h"

namespace nbk {
template <typename T, int kCroissance, int kIncrement, typename TailleT, typename Alloc>
class ListeT;
}

// How a list is rendered (separator, separator before the last item, prefix, suffix):
// 1 the encoded form ("@", "÷"); 2 bold zones; 3 guillemets; 4 quotes (encoded form
// only); 6 separate sentences; 7 "\v"; 8 italic zones; any other value ", " and " ou ".
enum typSorteSeparateur : int {
    kSeparateurVirgule = 0,
    kSeparateurEncode = 1,
    kSeparateurGras = 2,
    kSeparateurGuillemets = 3,
    kSeparateurApostrophes = 4,
    kSeparateurPhrases = 6,
    kSeparateurCode = 7,
    kSeparateurItalique = 8,
};

using ListeChainesN = nbk::ListeT<nbk::ChaineN, 2, 1, uint64_t, std::allocator<nbk::ChaineN>>;

// The opening ("\vX" and the start tag of a "liste" element of type "marque") and the
// closing ("</liste>" and "\vx") of an embedded mark list.
LIBPARLANCE_EXPORT extern nbk::ChaineN const kDebutMarques;
LIBPARLANCE_EXPORT extern nbk::ChaineN const kFinMarques;

// Renders the items and appends them to sortie. With value 1 the items are encoded
// (an at sign inside an item is doubled, so that the list reads back the same).
LIBPARLANCE_EXPORT void RemplaceCarsDeControleDansChaine(typSorteSeparateur sorte, ListeChainesN const &items,
                                                         nbk::ChaineN &sortie);
// Renders an encoded list and appends it to sortie; value 1 replaces sortie by the
// encoded list unchanged. ";" and a region code at the start of an item give the
// region label ("[Canada] ", "[UK] ", "[USA] "); "@@" is one at sign.
LIBPARLANCE_EXPORT void RemplaceCarsDeControleDansChaine(typSorteSeparateur sorte, nbk::ChaineN const &encodee,
                                                         nbk::ChaineN &sortie);
// The length of the first item of an encoded list.
LIBPARLANCE_EXPORT uint64_t TrouveLgPremierMot(nbk::ChaineN const &encodee);

namespace chaineling {

// Straight apostrophes become typographic, doubled periods (across formatting codes
// and tags, not across a closing "ex" tag) are merged, and the first visible
// character is capitalised.
LIBPARLANCE_EXPORT void NormaliseMsgExplication(nbk::ChaineN &message);

} // namespace chaineling
