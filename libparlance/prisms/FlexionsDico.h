#pragma once

// The inflection lists that dictionary forms carry by value, and the small free
// functions of dictionary searches: the relevance of a sense and translation
// index, the error budget of multi-word expressions.
//
// An inflection list is a fixed array of ten four-byte entries: at most nine
// inflections, then an end entry whose inflection number is 255 (an empty list has
// its end entry first). Only the end entry's inflection number means anything.
// Pure functions of their arguments: any thread.

#include <cstddef>
#include <cstdint>
#include <utility>

#include "libcorekit/foundation/ListeC.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/ValeursDictionnaire.h"

namespace rdico {

// The bytes of an entry (typFlexionRegion::octets): the inflection number (255
// ends the list), the regions (bits) in which it is used, a byte carried and
// compared with the entry, the inflection group number.
inline constexpr std::size_t kOctetNoFlexion = 0;
inline constexpr std::size_t kOctetRegions = 1;
inline constexpr std::size_t kOctetGroupe = 3;
static_assert(sizeof(typFlexionRegion) == 4);

inline constexpr uint8_t kFinListeNosFlexions = 255;
inline constexpr std::size_t kTailleListeNosFlexions = 10;
inline constexpr std::size_t kMaxNosFlexions = kTailleListeNosFlexions - 1;

using ListeNosFlexions = typFlexionRegion[kTailleListeNosFlexions];

// Inserts the entry at its sorted place; an inflection already present only gains
// the entry's regions. A full list (nine inflections) is left unchanged and the
// loss is traced.
LIBPARLANCE_EXPORT void AjouteUniqueEtTrieListeNosFlexions(ListeNosFlexions &liste, typFlexionRegion const &entree);
// The same for each entry of the other list, in order.
LIBPARLANCE_EXPORT void AjouteUniqueEtTrieListeNosFlexions(ListeNosFlexions &liste, ListeNosFlexions const &autre);
// All ten entries equal in all four bytes.
LIBPARLANCE_EXPORT bool CompareNosFlexions(ListeNosFlexions const &a, ListeNosFlexions const &b);
// Copies the source's entries up to its end (at most nine), then an end mark.
LIBPARLANCE_EXPORT void CopieListeNosFlexions(ListeNosFlexions &destination, ListeNosFlexions const &source);
// The second entry is the end entry (an empty list answers true too: its second
// entry is only ever an end mark or what a longer list left there).
LIBPARLANCE_EXPORT bool ListeNosFlexionsAUneFlexion(ListeNosFlexions const &liste);
LIBPARLANCE_EXPORT bool ListeNosFlexionsContient(ListeNosFlexions const &liste, uint8_t flexion);
// The same over the raw entries a form gives (InfoFormeDico::DonneNosFlexions);
// null is an empty list.
LIBPARLANCE_EXPORT bool ListeNosFlexionsContient(unsigned char const *entrees, uint8_t flexion);
LIBPARLANCE_EXPORT bool ListeNosFlexionsEstVide(ListeNosFlexions const &liste);
LIBPARLANCE_EXPORT std::size_t ListeNosFlexionsTaille(ListeNosFlexions const &liste);
LIBPARLANCE_EXPORT std::size_t ListeNosFlexionsTaille(unsigned char const *entrees);
// Writes the values (at most nine) into the inflection numbers of the first
// entries, leaving their other bytes, then the end mark; null counts as empty.
LIBPARLANCE_EXPORT void TrListeCEnListeNosFlexions(nbk::ListeC<uint8_t> const *source, ListeNosFlexions &liste);
LIBPARLANCE_EXPORT nbk::ListeC<uint8_t> TrListeNosFlexionsEnListeC(ListeNosFlexions const &liste);
LIBPARLANCE_EXPORT void VideListeNosFlexions(ListeNosFlexions &liste);
// The order of inflection lists used to sort forms: a list whose first inflection
// is 0 comes first; then the inflection numbers pairwise; a proper prefix comes
// before the longer list.
LIBPARLANCE_EXPORT bool ListeNosFlexionsPrecede(ListeNosFlexions const &a, ListeNosFlexions const &b);

// Sense number times 256 plus translation index, and back.
LIBPARLANCE_EXPORT uint16_t PaireNoSensIndexTradAPertinence(std::pair<uint8_t, uint8_t> paire);
LIBPARLANCE_EXPORT std::pair<uint8_t, uint8_t> PertinenceAPaireNoSensIndexTrad(uint16_t pertinence);
// The errors allowed in a multi-word expression of that many words: twice the
// errors per word, at most 8; with no error allowed, twice the words, at most 6.
LIBPARLANCE_EXPORT uint8_t AjusteNbErreursPourLocutions(uint8_t erreurs, std::size_t nbMots);

} // namespace rdico
