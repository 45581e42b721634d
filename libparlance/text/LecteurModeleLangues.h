#pragma once

// The reader of the language-identification model's two files, which lie in
// the common language-identification folder.
//
// "Merlace.01.CM.psi", the n-gram table, read in place through a memory map.
// In this order (Elias: the foundation's variable-length unsigned integer,
// nbk::SerialiseurVarElias; fixed widths little-endian):
//   1. N        Elias   number of entries
//   2. M        Elias   byte size of field 3
//   3. lengths  N Elias integers, M bytes in all: entry i's length in UTF-16
//               code units
//   4. texts    N strings, entry i's code units (2 bytes each) followed by one
//               zero code unit; the table points at them in the map
//   5. records  N times: model language (uint16, 0 to 19), log probability
//               (float32, base 10, 0 or below)
// The entries are sorted by text, comparing code units from the first (a text
// that is a prefix of another comes first); the entries of one n-gram (one per
// language that has it) are adjacent. Nothing follows field 5. An empty file
// is an empty table.
//
// "Merlace.02.CM.psi", the frequent-word sets, read through nbk::Fichier:
//   1. K        Elias   number of sets
//   2. K sets in nbk::EnsembleHache's serialised form (set 0: English, set 1:
//      French; further sets are read and not used). An empty file holds none.
//
// Every length, count and offset is checked against the file before anything
// points into it, and the order of the entries is checked too: a table that
// fails is refused whole (nbk::exceptions::TableNonValide), never used in part.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "libcorekit/foundation/EnsembleHache.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/text/ConstantesIdentificationLangue.h"
#include "libparlance/text/EnregistrementsIdentificationLangue.h"

namespace nbk {
class FluxEntree;
}

namespace identlangue {

// Reads an n-gram table from a stream held in memory (a map or a buffer),
// from its position to its end; the entries point into that memory, which
// must outlive them. A stream at its end gives an empty table. Throws
// nbk::exceptions::TableNonValide (or the foundation's reading error) on
// damaged or truncated data, leaving table unchanged.
LIBPARLANCE_EXPORT void LisTableNgrammes(nbk::FluxEntree &flux, std::vector<EntreeNgramme> &table);

// Reads the frequent-word sets; each set read whole is appended, so a failure
// (thrown) leaves the sets read before it. A stream at its end holds no set.
LIBPARLANCE_EXPORT void LisEnsemblesMotsFrequents(nbk::FluxEntree &flux, nbk::ListeT<EnsembleMots> &ensembles);

// The loading's reader: maps and reads the n-gram file into the model, then
// reads the word-set file. A missing file is skipped silently; a damaged one is
// logged and skipped (the n-gram table stays empty; the sets read before the
// damage stay). Never throws.
LIBPARLANCE_EXPORT void LisModeles(UniChemin const &dossier, ModeleLangues &modele);

// Whether text a (na units) sorts before text b in the table's order.
LIBPARLANCE_EXPORT int CompareTextesNgrammes(char16_t const *a, uint64_t na, char16_t const *b, uint64_t nb);

// Builds the model's hash index of its n-gram table; a table out of order
// (which no loading gives) gets none.
LIBPARLANCE_EXPORT void IndexeNgrammes(ModeleLangues &modele);

// The entries of the model's table whose text is texte, as [debut, fin)
// (empty when none is): through the index when it serves this table, else by
// bisecting the whole table.
LIBPARLANCE_EXPORT std::pair<std::size_t, std::size_t> PlageNgramme(ModeleLangues const &modele,
                                                                    std::u16string_view texte);

// Where the index starts looking for a text: worked out once by
// PrechargeNgramme, then given to PlageNgramme, so that a scorer that does both
// hashes each n-gram once.
struct PlaceNgramme {
    // The slot the probe starts from; kSansIndex when the index does not
    // serve the table (the look-up then bisects it), kAbsent for a text the
    // index cannot hold.
    static constexpr std::size_t kSansIndex = ~std::size_t(0);
    static constexpr std::size_t kAbsent = kSansIndex - 1;
    std::size_t emplacement = kSansIndex;
    // The text packed into one word (short index only).
    uint64_t cle = 0;
};

// Asks the processor to bring in the index slot where PlageNgramme starts
// looking for texte (nothing else: no answer changes), so that the look-ups
// of a sentence's n-grams wait for memory together rather than one by one.
// Returns that place.
LIBPARLANCE_EXPORT PlaceNgramme PrechargeNgramme(ModeleLangues const &modele, std::u16string_view texte);
// PlageNgramme from the place PrechargeNgramme gave for the same text and model.
LIBPARLANCE_EXPORT std::pair<std::size_t, std::size_t> PlageNgramme(ModeleLangues const &modele,
                                                                    std::u16string_view texte,
                                                                    PlaceNgramme const &place);

// The short index read in place, for a scorer that looks up every n-gram of
// its texts: the same ranges as PlageNgramme, without a call per n-gram.

// The longest text the short index holds: the scorer's n-grams have four units.
constexpr std::size_t kLongueurCourteMax = 4;

// Whether the model's short index serves its table; the three functions below
// may be used only then.
inline bool IndexCourtSert(ModeleLangues const &modele)
{
    return modele.indexCourt && !modele.indexNgrammes.empty() && modele.tableIndexee == modele.tableNgrammes.data() &&
           modele.tailleIndexee == modele.tableNgrammes.size();
}

// The slot's hash of a text packed into one word (its units 16 bits each, the
// first lowest) and of its length.
inline uint64_t HacheCle(uint64_t cle, uint64_t longueur)
{
    // MurmurHash3's finaliser: every bit of the key reaches the low bits the
    // table's mask keeps (a product alone leaves the last unit out of them).
    uint64_t h = cle ^ (longueur << 61);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h;
}

// Where the probe for a text of one to four units, packed as HacheCle reads
// it, starts; the slot is also brought in (nothing else: no answer changes).
inline std::size_t PrechargeCourt(ModeleLangues const &modele, uint64_t cle, uint64_t longueur)
{
    std::size_t const k = HacheCle(cle, longueur) & (modele.indexNgrammes.size() / 2 - 1);
    __builtin_prefetch(modele.indexNgrammes.data() + 2 * k);
    return k;
}

// The second word of that text's slot, from the slot PrechargeCourt gave; 0
// when the table lacks the text.
inline uint64_t SlotCourt(ModeleLangues const &modele, uint64_t cle, uint64_t longueur, std::size_t emplacement)
{
    uint64_t const *const index = modele.indexNgrammes.data();
    std::size_t const masque = modele.indexNgrammes.size() / 2 - 1;
    for (std::size_t k = emplacement;; k = (k + 1) & masque) {
        uint64_t const plage = index[2 * k + 1];
        if (plage == 0 || (index[2 * k] == cle && (plage >> 48) == longueur))
            return plage;
    }
}

// The entries of that text as [debut, fin), from the slot PrechargeCourt gave.
inline std::pair<std::size_t, std::size_t> PlageCourte(ModeleLangues const &modele, uint64_t cle, uint64_t longueur,
                                                       std::size_t emplacement)
{
    uint64_t const plage = SlotCourt(modele, cle, longueur, emplacement);
    if (plage == 0)
        return {0, 0};
    std::size_t const debut = modele.debutsNgrammes[plage & 0xFFFFFFFFu];
    return {debut, debut + ((plage >> 32) & 0xFFFFu)};
}

// What an n-gram absent from a language costs beyond the cheapest language
// that has it.
inline constexpr float kPenaliteAbsentNgramme = 35.0f;

// Whether the model's per-text additions serve its table (the short index
// serving it first): scoring then reads one row of 20 floats per n-gram.
inline bool AjoutsCourtsServent(ModeleLangues const &modele)
{
    return IndexCourtSert(modele) &&
           modele.ajoutsNgrammes.size() == (modele.debutsNgrammes.size() + 1) * std::size_t(kNbLanguesModele);
}

// The row of additions of a text, from its slot's second word (0 for a text
// the table lacks: the last row).
inline float const *AjoutsCourts(ModeleLangues const &modele, uint64_t plage)
{
    std::size_t const rang = plage == 0 ? modele.debutsNgrammes.size() : std::size_t(plage & 0xFFFFFFFFu);
    return modele.ajoutsNgrammes.data() + rang * std::size_t(kNbLanguesModele);
}

} // namespace identlangue
