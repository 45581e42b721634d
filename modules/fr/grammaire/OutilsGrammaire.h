#pragma once

// What the French grammar families share: the readings of a word of the
// segment, the words that follow each other with blanks only between, and
// the feature masks of conjugated and non-finite verb forms.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "modules/common/lexique/Lexique.h"
#include "modules/common/lexique/TraitsLexique.h"
#include "modules/common/regles/ReglesSegment.h"

namespace regles::fr {

inline constexpr uint32_t kTempsFinis = lexique::traits::kIndicatifPresent | lexique::traits::kImparfait |
                                        lexique::traits::kPasseSimple | lexique::traits::kFutur |
                                        lexique::traits::kConditionnel | lexique::traits::kSubjonctifPresent |
                                        lexique::traits::kSubjonctifImparfait;
inline constexpr uint32_t kFormesNonFinies =
    lexique::traits::kInfinitif | lexique::traits::kParticipePasse | lexique::traits::kParticipePresent;

enum class eNombre : uint8_t { Inconnu, Singulier, Pluriel };

// The number of a determiner whose number is sure whatever follows ("les",
// "une", "chaque"), written in small letters; Inconnu for any other word.
// "leur" and "les" are also pronouns, "son" and "ces" nothing else before a
// noun: the noun after them, a noun only, settles it.
eNombre NombreDeterminant(std::u16string_view mot);

// A noun that may stand in apposition after another, in the singular whatever
// the other's number ("les droits administrateur", "les paquets source",
// "des questions type"), by its lemma; the agent nouns in "-teur" ("les
// sessions utilisateur") among them.
bool NomEnApposition(std::u16string_view lemme);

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

} // namespace regles::fr
