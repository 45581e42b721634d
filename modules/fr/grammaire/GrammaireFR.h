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

// Agreement inside the noun phrase: the noun with its determiner, in number
// ("les chat" is "les chats"), through an adjective before it ("les petits
// chat"); the adjective after the noun in number ("des fleurs rouge"); the
// adjective before or after it in gender ("une grand maison", "une robe
// blanc"); nouns of colour left invariable ("des yeux marron").
void DetecteAccordGroupeNom(ContexteRegles const &contexte, std::vector<Detection> &detections);

// The verb with its subject, in person and number: a subject pronoun ("ils
// mange"), a noun phrase that opens a clause ("les enfants joue"), the
// antecedent of "qui" ("les enfants qui joue", "c'est moi qui a"); the
// proposal conjugated in the same tense.
void DetecteAccordSujetVerbe(ContexteRegles const &contexte, std::vector<Detection> &detections);

// The infinitive against the past participle: the participle after "avoir"
// ("il a manger" is "il a mangé"), the infinitive after a preposition ("pour
// mangé") or a verb such as "aller", "pouvoir", "falloir" ("je vais mangé").
// After "être", the participle or the adjective agrees with a subject pronoun
// of known gender ("elle est parti" is "elle est partie").
void DetecteParticipes(ContexteRegles const &contexte, std::vector<Detection> &detections);

// The numbers and the words that do not agree as adjectives do: "cent" and
// "quatre-vingt" multiplied take their s only when they end the number ("deux
// cents euros", "deux cent trois"); "mille" never ("deux mille euros"); "et
// demi" agrees with its noun in gender only ("deux heures et demie");
// "possible" after "le plus de" and "que" stays singular.
void DetecteInvariables(ContexteRegles const &contexte, std::vector<Detection> &detections);

// Homophones by context: "a" for "à" in the phrases that open with the
// preposition ("a cause de") and between a conjugated verb and an infinitive
// ("il commence a manger"); "son"/"sont", "on"/"ont" after "ils" and "elles";
// "et" for "est" after a subject pronoun and before an attribute; "sont" for
// "son" between a preposition and a noun; "d'ou" for "d'où".
void DetecteHomophones(ContexteRegles const &contexte, std::vector<Detection> &detections);

// The other homophones, each by the words around it, and the fixed phrases
// written with a homophone: "ces"/"ses"/"c'est"/"s'est", "ce"/"se",
// "leur"/"leurs", "la"/"là", "peu"/"peut"/"peux", "sa"/"ça", "quand"/"quant",
// "mes"/"mais", "quel"/"qu'elle", "davantage"/"d'avantage", "ou"/"où" after
// "là", "jusqu'" or "au moment".
void DetecteHomophonesParContexte(ContexteRegles const &contexte, std::vector<Detection> &detections);

// The elision a word owes the next ("le arbre" is "l'arbre", "je aime"
// "j'aime", "si il" "s'il", "ce est" "c'est"): before a known word that begins
// with a vowel, or with an h whose lemma is surely mute; not before the
// numbers, "oui", an acronym or a word with digits.
void DetecteElisionsOubliees(ContexteRegles const &contexte, std::vector<Detection> &detections);

} // namespace regles::fr
