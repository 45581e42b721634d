#pragma once

#include <string>
#include <vector>

#include "modules/common/affixes/DictionnaireHunspell.h"
#include "tools/extraction/Lecture.h"
#include "tools/extraction/WordNet.h"

namespace quorvel::extraction {

// The readings of every English form of the American and the British Hunspell
// dictionaries. Region: "*" for a form both give, "us" or "gb" for one.
//
// Lemma and category come from WordNet and from the last suffix the form was
// built with: "-s" makes a noun plural and a verb's third person, "-ed" a
// preterite and past participle, "-ing" a present participle, "-er"/"-est" an
// adjective's comparative and superlative (a noun otherwise: "worker"), "'s" a
// possessive of its noun; any other suffix or prefix makes a word of its own,
// read in WordNet. Irregular forms come from WordNet's exception lists (the
// preterite and participle of a verb told apart by their spelling when the list
// gives two, "sang"/"sung", "went"/"gone"), the function words from the
// project's own table. A capitalised word not in the table is a proper noun, a
// word in capitals an abbreviation, a word with digits a numeral, and a word
// found nowhere has the category "autre".
//
// WordNet's lemmas of several words ("depository financial institution", the
// "_" read as a blank) are forms of their own, one entry per lemma and part of
// speech, so that they have definitions, synonyms and articles like any word.
// A noun also takes the plurals of its last word ("depository financial
// institutions"), a verb the forms of its first ("took off": the verb of a
// phrasal verb comes first); adjectives and adverbs stay as they are.
std::vector<Lecture> LecturesAnglaises(nbk::affixes::DictionnaireHunspell const &us,
                                      nbk::affixes::DictionnaireHunspell const &gb, WordNet const &wn);

// The readings (region left empty) of one form of one dictionary (tests).
std::vector<Lecture> LecturesFormeAnglaise(nbk::affixes::FormeEngendree const &f, WordNet const &wn);

} // namespace quorvel::extraction
