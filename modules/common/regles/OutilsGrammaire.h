#pragma once

// What the grammars of both languages share: the readings of a word of the
// segment, the words that follow each other with blanks only between, the
// number the readings agree on, and the case of a proposal.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "modules/common/lexique/Lexique.h"
#include "modules/common/regles/ReglesSegment.h"

namespace regles {

enum class eNombre : uint8_t { Inconnu, Singulier, Pluriel };

// The word in small letters.
std::u16string Minuscules(std::u16string_view mot);

// The replacement of a word, opening with a capital where the word written
// does ("Cent" gives "Cents").
std::u16string CommeEcrit(std::u16string_view ecrit, std::u16string juste);

// Nothing but blanks between the two words: no sign, no quotation mark.
bool SeSuivent(PhraseImpl const &phrase, analyseur::MotSegment const &premier, analyseur::MotSegment const &second);

// The readings of word i of the segment in the context's lexicon (which
// must be there), whatever its case; a word in small letters is not the
// name its capital would make ("blanche" is no "Blanche").
void LisLectures(ContexteRegles const &contexte, std::size_t i, std::vector<lexique::Lexique::Lecture> &lectures);

// The number every reading has, alone: Inconnu when a reading is of both,
// invariable, or without number, or when readings differ.
eNombre NombreDesLectures(std::vector<lexique::Lexique::Lecture> const &lectures);

} // namespace regles
