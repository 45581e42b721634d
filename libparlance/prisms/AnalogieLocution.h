#pragma once

// The records of the index of definitions of multi-word expressions: a word that
// an expression relates to (AnalogieMot) and the descriptive record of one
// expression (InfoLocutionAnalogie), with their stored forms, their order, and
// the test that decides whether a related word may be shown for a kind of
// dictionary under the user's preferences. Plain values.
//
// Stored forms (Elias: nbk::SerialiseurVarElias; byte: one unsigned byte):
//   AnalogieMot           noMot (Elias), typeRelation, position, indicateurs (bytes),
//                         noSecondaire (Elias)
//   InfoLocutionAnalogie  noPremier, noSecond, noTroisieme (Elias), indicateur (byte)
// The index files are outside data: a stream that ends inside a record, or an
// Elias number too large for its field, throws nbk::exceptions::ErreurDeserialisation
// and leaves the record as it was.

#include <cstdint>

#include "libparlance/ExportParlance.h"

class PrefsLingPub;
enum class eLangue : int32_t;

namespace nbk {
class FluxEntree;
class FluxSortie;
} // namespace nbk

namespace indexdefloc {

// The kind of dictionary a related word is shown in: 0 shows every word that has
// a relation, 1 only the words of relation type 1; no other kind shows any.
enum eTypeDico : int32_t {
    kTypeDicoRelies = 0,
    kTypeDicoRelationUn = 1,
};

struct LIBPARLANCE_EXPORT AnalogieMot {
    // Bits of indicateurs.
    static constexpr uint8_t kSoumisAuFiltrage = 0x4;
    static constexpr uint8_t kPatrimoineMondial = 0x8;

    // The language (eLangue) of the index the record comes from. Never stored:
    // each language keeps its own index, whose reader sets it on every hit.
    uint32_t reserve = 0;
    uint32_t noMot = 0;
    // 0: no relation.
    uint8_t typeRelation = 0;
    // The word's position in the expression.
    uint8_t position = 0;
    uint8_t indicateurs = 0;
    uint16_t noSecondaire = 0;

    eLangue Langue() const { return static_cast<eLangue>(reserve); }
    void MetsLangue(eLangue langue) { reserve = static_cast<uint32_t>(langue); }

    // Returns the position where the record starts.
    uint64_t Ecris(nbk::FluxSortie &flux) const;
    void Lis(nbk::FluxEntree &flux);

    // The same word in the same relation at the same position; the indicators do
    // not count, so two equal records may still be ordered one before the other.
    bool operator==(AnalogieMot const &autre) const;
    // The same word and relation at another position. Records at the same
    // position never pass, whatever their other fields.
    bool EquivalentSaufPos(AnalogieMot const &autre) const;
    // By word, relation, indicators, secondary number, then position.
    bool operator<(AnalogieMot const &autre) const;
};

// The details of a hit that the index gives with the hit's headword.
struct LIBPARLANCE_EXPORT InfoLocutionAnalogie {
    // Bit of indicateur: the locution is a faulty one (a construction to avoid).
    static constexpr uint8_t kLocutionFautive = 0x1;

    // Non-zero when the hit lies inside a locution of the article.
    uint32_t noPremier = 0;
    uint32_t noSecond = 0;
    // The locution's index, counted over the forms of the article's locutions
    // (of its faulty locutions when kLocutionFautive is set).
    uint16_t noTroisieme = 0;
    uint8_t indicateur = 0;

    uint64_t Ecris(nbk::FluxSortie &flux) const;
    void Lis(nbk::FluxEntree &flux);

    bool operator==(InfoLocutionAnalogie const &) const = default;
};

// Whether the related word may be shown in that kind of dictionary: words subject
// to filtering are hidden at filtering level 1, world heritage entries when the
// preferences hide them; then the kind decides (eTypeDico).
LIBPARLANCE_EXPORT bool AnalogieMotEstOKPourDico(PrefsLingPub const &prefs, AnalogieMot const &analogie,
                                                 eTypeDico type);

// The relation codes 2 to 7, those of lexical relations.
LIBPARLANCE_EXPORT bool EstTypeRelationLexicale(unsigned int type);

} // namespace indexdefloc
