#pragma once

// The "Traduction" table of the advanced-search index (FORMAT.md): for each
// entry of the other language, the entries of the index's language that it
// translates or that translate it, read from the staged translation sources
// (the text ecris_traductions writes the translation files from), and the
// operator's reading of it.
//
// A result is strict when its own translations hold the word looked for, and
// related ("connexe") when only the word's translations, in the other
// direction, name it: the list's flag bit marks the related ones, which the
// result words show as their translation kind.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "modules/common/recherche/IndexRechercheLexique.h"

class ConteneurPaireNoFormeNoMot;
namespace nbk {
class DonneesClefsEntierTriesSurDisque;
} // namespace nbk

namespace recherche {

// The translation kind a result pair records in its match chain (criterion
// "Traduction"): the numbers the result words' filler reads.
inline constexpr uint64_t kTraductionConnexe = 1;
inline constexpr uint64_t kTraductionStricte = 2;

// The precompiled translations of a translation source, as (entry of the
// source's language, entry of the other language), in the source's order.
// The "T" records carry nothing the index keys and are only checked for their
// field count. Refuses (std::invalid_argument, naming the source and the line)
// a line cut short, a record kind the source does not have, a number that is
// not one, an entry number 0 or beyond 24 bits.
std::vector<std::pair<uint32_t, uint32_t>> LisTraductionsPourIndex(std::istream &source, std::string const &nom);

// The table's lists for the lexicon: propres are the translations of the
// lexicon's language (its entries first), inverses those of the other
// language (its entries first). Each key, an entry of the other language,
// lists the lexicon's entries it meets, sense 0 (the whole word; the
// translation sources give no sense of their own on the other side), flagged
// when related only. An entry of the lexicon beyond it is refused, naming it.
ListesMotsSens TableTraductions(lexique::Lexique const &lexique,
                                std::vector<std::pair<uint32_t, uint32_t>> const &propres,
                                std::vector<std::pair<uint32_t, uint32_t>> const &inverses);

// The same lists keyed by the spellings of the other language: a word typed
// as text in the criterion selects through them, without the other lexicon.
// Its directory number is past every criterion's.
inline constexpr uint32_t kTableTraductionsParGraphie = 0x100 + 18;

// The key of a spelling of the other language: the 64-bit FNV-1a hash of its
// UTF-16 code units, lower-cased, so that "Cat" and "cat" meet.
uint64_t CleGraphieTraduction(std::u16string_view graphie);

// The lists by entry of the other language (TableTraductions) keyed by each
// spelling of each form of that entry in the other lexicon: a spelling shared
// by several entries lists them all, strict where any of them makes it so.
// An entry beyond the other lexicon is refused, naming it.
ListesMotsSens TableTraductionsParGraphie(lexique::Lexique const &autre, ListesMotsSens const &parEntree);

// The entries that the key (an entry of the other language, or a spelling's
// key in the table by spelling) translates, or that translate it, each
// recorded with its kind in its match chain.
void ChercheTraductions(nbk::DonneesClefsEntierTriesSurDisque const &table, uint64_t cle,
                        ConteneurPaireNoFormeNoMot &trouves);

} // namespace recherche
