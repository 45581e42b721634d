#pragma once

// A tiny lexicon laid out byte by byte, so that the reader is checked against
// the format itself and not against what the writer happens to produce.
//
// Forms: "a" (0), "b" (1). Lemmas: "a" (0).
//   "a": class 3; reading (lemma 0, verbe, inf, *)
//   "b": class 0; readings (lemma 0, nom, pl, gb), (lemma 0, verbe, ppr, us)
// Lemma "a": forms 0 and 1.

#include <cstdint>
#include <vector>

namespace octetslexique {

using Octets = std::vector<unsigned char>;

// Byte positions of a few fields, for the damage tests.
inline constexpr std::size_t kPosFormes = 48;
inline constexpr std::size_t kPosBlocFormes = kPosFormes + 36;
inline constexpr std::size_t kPosDonneesFormes = kPosBlocFormes + 13 + 2; // record 0 of the forms
inline constexpr std::size_t kPosRecordB = kPosDonneesFormes + 6;        // record 1 of the forms
inline constexpr std::size_t kPosLemmes = kPosFormes + 68;
inline constexpr std::size_t kPosDonneesLemmes = kPosLemmes + 28 + 13 + 1;

inline Octets LexiqueMinuscule()
{
    return {
        // ---- header (48 bytes)
        'Q', 'V', 'L', 'X', //
        1, 0, 0, 0,         // version 1.0
        'f', 'r', 0, 0,     // language
        3, 0, 0, 0,         // readings
        48, 0, 0, 0, 0, 0, 0, 0,  // forms section: position
        68, 0, 0, 0, 0, 0, 0, 0,  // and size
        116, 0, 0, 0, 0, 0, 0, 0, // lemmas section: position
        45, 0, 0, 0, 0, 0, 0, 0,  // and size
        // ---- forms section @48: automaton of "a", "b" (16 + 20 bytes)
        2, 0, 0, 0,   // version 2.0.0.0
        0, 0, 0, 0,   // root @0
        20, 0, 0, 0,  // node data
        0, 0, 0, 0,   // options
        // @0: two transitions, not final; counts in decreasing order
        0x04, 0x00, 'b', 0, 1, 0, 0, 18, 0, 0, 'a', 0, 0, 0, 0, 18, 0, 0,
        // @18: final
        0x01, 0x00,
        // block indexed by number @84: W 1, N 2, D 17
        1, 0, 0, 0, 1, 2, 0, 0, 0, 17, 0, 0, 0, //
        0, 6,                                   // offsets
        // record of "a": 5 items: class 3, (0, verbe 3, inf 64, * 0)
        0x85, 0x83, 0x80, 0x83, 0xC0, 0x80,
        // record of "b": 9 items: class 0, (0, nom 0, pl 16, gb 2), (0, verbe 3, ppr 128 on two bytes, us 1)
        0x89, 0x80, 0x80, 0x80, 0x90, 0x82, 0x80, 0x83, 0x40, 0x00, 0x81,
        // ---- lemmas section @116: automaton of "a" (16 + 12 bytes)
        2, 0, 0, 0, 0, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, //
        0x02, 0x00, 'a', 0, 0, 0, 0, 10, 0, 0,           // @0
        0x01, 0x00,                                      // @10: final
        // block: W 1, N 1, D 3; lemma "a": 2 forms, 0 and 1
        1, 0, 0, 0, 1, 1, 0, 0, 0, 3, 0, 0, 0, //
        0,                                     //
        0x82, 0x80, 0x81,
    };
}

// The same lexicon in minor version 2: the header grows to 64 bytes (the
// sections move by 16) and an entries section follows the lemmas section:
//   entry 1 (lemma 0, nom), properties 0
//   entry 2 (lemma 0, verbe), properties 0x0412 (group 1, transitive, avoir)
inline constexpr std::size_t kPosEntrees = 116 + 16 + 45;
inline constexpr uint16_t kProprietesVerbeA = 0x0412;

inline void MetsLE(Octets &o, std::size_t position, uint64_t valeur, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
        o[position + i] = static_cast<unsigned char>(valeur >> (8 * i));
}

inline Octets LexiqueMinusculeAvecEntrees()
{
    Octets o = LexiqueMinuscule();
    o.insert(o.begin() + 48, 16, 0);
    o[6] = 2;
    MetsLE(o, 16, 48 + 16, 8);
    MetsLE(o, 32, 116 + 16, 8);
    MetsLE(o, 48, kPosEntrees, 8);
    MetsLE(o, 56, 16, 8);
    Octets const entrees = {
        0, 0, 0, 0, 0, 0, 0, 0,                                       // lemma 0, nom
        0, 0, 0, 0, 3, 0, kProprietesVerbeA & 0xFF, kProprietesVerbeA >> 8, // lemma 0, verbe
    };
    o.insert(o.end(), entrees.begin(), entrees.end());
    return o;
}

} // namespace octetslexique
