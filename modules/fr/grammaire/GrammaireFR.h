#pragma once

// The French grammar families, run by the analyser among the rules beyond
// spelling (ReglesSegment.h) over the segment's words and their readings in
// the lexicon. A family reports only what the readings make sure: a word the
// lexicon lacks, a word with readings of several categories where the
// family needs one, a name, code, or a title in capitals leave it silent.

#include <vector>

#include "modules/common/regles/ReglesSegment.h"

namespace regles::fr {

// Every French family the settings leave on.
void DetecteGrammaire(ContexteRegles const &contexte, std::vector<Detection> &detections);

// Agreement in number inside the noun phrase: the noun with its determiner
// ("les chat" is "les chats"), the adjective after the noun with the noun
// ("des fleurs rouge" is "des fleurs rouges").
void DetecteAccordGroupeNom(ContexteRegles const &contexte, std::vector<Detection> &detections);

// The verb with its subject pronoun, in person and number ("ils mange" is
// "ils mangent"), the proposal conjugated in the same tense.
void DetecteAccordSujetVerbe(ContexteRegles const &contexte, std::vector<Detection> &detections);

// The infinitive against the past participle: the participle after "avoir"
// ("il a manger" is "il a mangé"), the infinitive after a preposition ("pour
// mangé") or a verb such as "aller", "pouvoir", "falloir" ("je vais mangé").
void DetecteParticipes(ContexteRegles const &contexte, std::vector<Detection> &detections);

// Homophones by context: "a" for "à" in the phrases that open with the
// preposition ("a cause de") and between a conjugated verb and an infinitive
// ("il commence a manger").
void DetecteHomophones(ContexteRegles const &contexte, std::vector<Detection> &detections);

} // namespace regles::fr
