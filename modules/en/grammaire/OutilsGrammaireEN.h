#pragma once

// What the English grammar families share: the words of the context with
// their readings narrowed (ChoixLecturesEN), the subject pronouns with their
// person and number, the number a determiner gives its noun, where a clause
// opens, and the forms of a verb's entry for a subject.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/common/lexique/Lexique.h"
#include "modules/common/regles/OutilsGrammaire.h"
#include "modules/common/regles/ReglesSegment.h"

namespace regles::en {

// A subject's person and number, as the verb agrees with it.
enum class ePersonne : uint8_t {
    PremiereSingulier, // I
    Deuxieme,          // you
    TroisiemeSingulier, // he, she, it, a singular noun phrase
    Pluriel,           // we, they, a plural noun phrase
};

// The subject pronouns, in small letters ("i" for "I"); nothing for another
// word. ambigu: the pronoun is also an object ("you", "it"), a subject only
// where a clause opens.
struct PronomSujet {
    ePersonne personne;
    bool ambigu;
};
std::optional<PronomSujet> DonnePronomSujet(std::u16string_view petit);

// The number a determiner gives the noun after it ("this", "a", "every":
// singular; "these", "many", "several": plural), in small letters; Inconnu
// for "the", "some", a possessive and any other word.
eNombre NombreDeterminantEN(std::u16string_view petit);

// The determiners that are nothing else before a word: no verb, no pronoun
// after them ("the", "a", "an", "every", "another", "my", "their"...).
bool DeterminantSeul(std::u16string_view petit);

// The modal verbs, which have one form for every person ("can", "must").
bool EstModal(std::u16string_view petit);

// The nouns whose number the lexicon cannot tell (a plural without "s" taken
// for a singular, "people", "police", "sheep", "series"): the number
// families leave them alone.
bool NombreIncertain(std::u16string_view petit);

// A number in words ("two", "twenty-one", "hundred"): a quantity before
// the noun, not an adjective ("every two weeks").
bool EstNombreEnLettres(std::u16string_view petit);

// Whether the word opens the sentence: nothing before it in the sentence's
// text but blanks and opening signs (a segment may start inside a
// sentence, after a special form such as "%a/%A").
bool DebutDePhrase(ContexteRegles const &contexte, analyseur::MotSegment const &mot);

// Whether word i of the context opens a clause: the first word, or after a
// sign, or after a coordinating or subordinating conjunction.
bool OuvreProposition(ContexteRegles const &contexte, std::size_t i);

// Whether the subject agrees with one finite reading of a verb: its tense
// with the person and number it carries ("goes": 3rd singular; "go", "don't":
// any other; "was": 1st or 3rd singular; "were", "went": as written). False
// for a reading that is no finite verb.
bool Accorde(lexique::Lexique::Lecture const &lecture, ePersonne sujet);

// The one form of the verb that agrees with the subject in the tense of its
// reading, from the entries of the readings (which must share one lemma);
// a negative contraction gives a negative contraction ("don't" gives
// "doesn't"). Nothing when the entries give none or several, or when the
// readings are of several lemmas.
std::optional<std::u16string> FormeAccordee(lexique::Lexique const &lexique,
                                            std::vector<lexique::Lexique::Lecture> const &lectures, ePersonne sujet);

} // namespace regles::en
