#pragma once

#include <string>
#include <vector>

#include "modules/common/affixes/DictionnaireHunspell.h"
#include "tools/extraction/Lecture.h"

namespace quorvel::extraction {

// The readings of every French form of a Hunspell dictionary whose entries and
// affixes carry "po:" (category, tense, person) and "is:" (gender, number)
// fields, and "st:" where the lemma is not the entry itself.
//
// The lemma is the "st:" field, else the entry (the infinitive of a verb, the
// masculine singular of a noun or adjective), with a derivational prefix
// (kilo-, ...) added. Forms made with an elision prefix ("l'", "d'", "qu'": the
// prefix adds text ending in an apostrophe) are left out: the tokeniser splits
// "l'avion" into "l'" and "avion", and both are listed on their own. Entries
// marked "po:err" (spellings the dictionary keeps only to flag them) are left
// out. A past participle that is also an adjective gets an "adj" reading whose
// lemma is the masculine singular participle. A few plurals the dictionary
// lists as entries of their own get their singular as lemma ("yeux" → "œil"),
// and the elided "s'" (of "si") and "presqu'" their full word.
// Forms are written in the dictionary's spelling, straight apostrophe included.
std::vector<Lecture> LecturesFrancaises(nbk::affixes::DictionnaireHunspell const &d);

// The readings of one entry's forms (exposed for tests).
void LecturesFrancaisesEntree(nbk::affixes::EntreeDictionnaire const &e,
                              std::vector<nbk::affixes::FormeEngendree> const &formes, std::vector<Lecture> &sortie);

} // namespace quorvel::extraction
