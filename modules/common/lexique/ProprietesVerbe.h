#pragma once

// The properties of a verb entry of the lexicon (its entries section, FORMAT.md):
// its conjugation group, its uses (intransitive, transitive, pronominal...) and
// its auxiliaries, in 16 bits. They come from the verb tag of the French
// Hunspell dictionary, "po:v" followed by ten characters, one per property:
//   0 'v'; 1 the group, '0' to '3'; 2 '_' (or 'a'/'e' for avoir and être);
//   3 'i' intransitive; 4 't' direct transitive; 5 'n' indirect transitive;
//   6 'p' always pronominal, 'q' or 'e' possibly pronominal, 'r' reciprocal;
//   7 'm' impersonal; 8 'e' conjugated with être; 9 'a' with avoir.
// '_' leaves a property unset, 'x' marks it uncertain (left unset), and "zz" in
// 8-9 says the auxiliary is not known.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace lexique {

namespace proprietes {
// Bits 0-2: the group + 1 (0: unknown).
inline constexpr uint16_t kMasqueGroupe = 0x7;
inline constexpr uint16_t kIntransitif = 1u << 3;
inline constexpr uint16_t kTransitifDirect = 1u << 4;
inline constexpr uint16_t kTransitifIndirect = 1u << 5;
inline constexpr uint16_t kPronominal = 1u << 6;         // only pronominal ("s'évanouir")
inline constexpr uint16_t kPronominalPossible = 1u << 7; // also pronominal ("se laver")
inline constexpr uint16_t kReciproque = 1u << 8;
inline constexpr uint16_t kImpersonnel = 1u << 9;
inline constexpr uint16_t kAvecAvoir = 1u << 10;
inline constexpr uint16_t kAvecEtre = 1u << 11;
// Every bit that names a property; a stored value with another bit is damaged.
inline constexpr uint16_t kToutes = (1u << 12) - 1;
} // namespace proprietes

// The group (0 to 3), or nothing when the properties do not give it.
inline std::optional<int> GroupeVerbe(uint16_t p)
{
    uint16_t const g = p & proprietes::kMasqueGroupe;
    if (g == 0)
        return std::nullopt;
    return int(g) - 1;
}

// The properties of a tag ("v1_it_q__a", with or without "po:"); nothing for a
// text that is not a verb tag.
std::optional<uint16_t> ProprietesDeEtiquetteVerbe(std::string_view etiquette);

// The properties of every lemma that a Hunspell dictionary (".dic": a count on
// the first line, then "lemma/flags field field...") tags as a verb, the tags of
// one lemma combined. A missing file, ill-formed UTF-8 or a "po:v" field that is
// no verb tag throws std::runtime_error "file:line: reason".
std::map<std::u16string, uint16_t> LisProprietesVerbes(std::string const &chemin);

} // namespace lexique
