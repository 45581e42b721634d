#pragma once

// The English grammar families, run by the analyser among the rules beyond
// spelling (ReglesSegment.h) over the segment's words, their readings in the
// lexicon and, for the article, their sounds. Each family has its switch in
// the module's settings (ReglagesTypo) and reports only what it is sure of:
// a word the lexicon lacks where the family needs its readings, a word read
// in several categories where it needs one, a name, code, or a number
// whose reading is not settled leave it silent.

#include <span>
#include <vector>

#include "modules/common/regles/ReglesSegment.h"

namespace regles::en {

// Every English family the settings leave on, in the order of the table.
void DetecteGrammaire(ContexteRegles const &contexte, std::vector<Detection> &detections);

// One family: the setting that switches it and what it runs.
struct FamilleGrammaireEN {
    bool ReglagesTypo::*active;
    void (*detecte)(ContexteRegles const &contexte, std::vector<Detection> &detections);
};
std::span<FamilleGrammaireEN const> FamillesGrammaireEN();

// "a" or "an" by the first sound of the next word ("an hour", "a
// university", "an FBI agent", "an 8"), from the module's pronunciations,
// the guessed one for a word the lexicon lacks, and a table of exceptions.
void DetecteArticleIndefini(ContexteRegles const &contexte, std::vector<Detection> &detections);

// A determiner and its noun in number: "this"/"these", "that"/"those",
// "a", "each", "every", "many", "several" ("these book" is "these books",
// "a apples"... "an apple").
void DetecteNombreDeterminant(ContexteRegles const &contexte, std::vector<Detection> &detections);

// The verb with a subject pronoun or a simple noun phrase that opens a
// clause, in person and number: "he go", "the dogs barks", "she don't",
// "they was", "it have".
void DetecteAccordSujetVerbe(ContexteRegles const &contexte, std::vector<Detection> &detections);

// The verb's form after a modal or an auxiliary: "could of" for "could
// have" ("should of", "must of"), a past or a third person after "do", a
// modal or the "to" of the infinitive ("did went", "did you saw", "can
// swam", "will goes", "to went"); the proposal is the base form.
void DetecteFormesVerbales(ContexteRegles const &contexte, std::vector<Detection> &detections);

// Words confused by ear, each where the words around it leave one reading:
// its/it's, your/you're, their/there/they're, then/than, to/too,
// lose/loose, affect/effect (only the verb before a person, the noun
// before "on"), whose/who's.
void DetecteConfusions(ContexteRegles const &contexte, std::vector<Detection> &detections);

// "may", "march" and "august" in small letters where the words around them
// leave only the month ("in may.", "since march 2020", "5 august 2024");
// run under the capitals' switch.
void DetecteMoisEnMinuscules(ContexteRegles const &contexte, std::vector<Detection> &detections);

} // namespace regles::en
