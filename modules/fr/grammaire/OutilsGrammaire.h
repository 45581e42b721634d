#pragma once

// What the French grammar families share beyond the languages' common tools
// (modules/common/regles/OutilsGrammaire.h): the feature masks of conjugated
// and non-finite verb forms, the numbers of determiners, nouns in apposition.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "modules/common/lexique/Lexique.h"
#include "modules/common/lexique/TraitsLexique.h"
#include "modules/common/regles/OutilsGrammaire.h"
#include "modules/common/regles/ReglesSegment.h"

namespace regles::fr {

inline constexpr uint32_t kTempsFinis = lexique::traits::kIndicatifPresent | lexique::traits::kImparfait |
                                        lexique::traits::kPasseSimple | lexique::traits::kFutur |
                                        lexique::traits::kConditionnel | lexique::traits::kSubjonctifPresent |
                                        lexique::traits::kSubjonctifImparfait;
inline constexpr uint32_t kFormesNonFinies =
    lexique::traits::kInfinitif | lexique::traits::kParticipePasse | lexique::traits::kParticipePresent;

// The number of a determiner whose number is sure whatever follows ("les",
// "une", "chaque"), written in small letters; Inconnu for any other word.
// "leur" and "les" are also pronouns, "son" and "ces" nothing else before a
// noun: the noun after them, a noun only, settles it.
eNombre NombreDeterminant(std::u16string_view mot);

// A small letter that is a vowel for the choice of "cet", "cette" or "mon"
// before a word ("y" among them: "cet yacht").
inline bool EstVoyelleInitiale(char16_t minuscule)
{
    return std::u16string_view(u"aàâäeéèêëiîïoôöuùûüyœæ").find(minuscule) != std::u16string_view::npos;
}

// A noun that may stand in apposition after another, in the singular whatever
// the other's number ("les droits administrateur", "les paquets source",
// "des questions type"), by its lemma; the agent nouns in "-teur" ("les
// sessions utilisateur") among them.
bool NomEnApposition(std::u16string_view lemme);

} // namespace regles::fr
