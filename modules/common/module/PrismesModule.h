#pragma once

// The prisms a language module adds to the shared tree: one per grammatical
// category of its words, under "Inspection › Catégories", and one per verb
// tense or form, under "Statistiques › Temps". Each word the analyser reads
// from the lexicon reports the prisms of its category and of its tense
// (InfoMotLexique::DonnePrismes), so that the categories and tenses views,
// their panels and the engine's category counts are filled on real text.
//
// The two modules hold the same table, with labels in their own language (the
// English module's names are English, so that the unique identifiers of the
// two languages never meet); the categories are shown for the module's
// language only. The records are built once and never change.

#include <cstdint>

#include "libparlance/types/IdPrisme.h"
#include "modules/common/lexique/TraitsLexique.h"

class ArborescencePrisme;
class Filtre;
enum class eLangue : int32_t;

namespace modules {

// The module's prisms by number (the same numbers in both modules; the table
// bits of the identifier tell the language).
enum eNoPrismeModule : uint16_t {
    // Categories: children of "Catégories", in the order the panel lists them.
    kPrismeNoms = 0,
    kPrismeVerbes,
    kPrismeAdjectifs,
    kPrismeAdverbes,
    kPrismeNomsPropres,
    kPrismeDeterminants,
    kPrismePronoms,
    kPrismePrepositions,
    kPrismeConjonctions,
    kPrismeInterjections,
    kPrismeNumeraux,
    kPrismeAbreviations,
    // The verbs' own forms, children of "Verbes": what the verb counts
    // (the percentages of the tenses) add up.
    kPrismeVerbesConjugues,
    kPrismeAuxiliaires,
    kPrismeInfinitifs,
    kPrismeParticipes,
    // Tenses and verb forms: children of "Temps".
    kPrismeTempsPresent,
    kPrismeTempsImparfait,
    kPrismeTempsPasseSimple,
    kPrismeTempsFutur,
    kPrismeTempsConditionnel,
    kPrismeTempsSubjonctifPresent,
    kPrismeTempsSubjonctifImparfait,
    kPrismeTempsImperatif,
    kPrismeTempsInfinitif,
    kPrismeTempsParticipePresent,
    kPrismeTempsParticipePasse,
    // The kinds of the language errors of the rules: children of "Erreurs",
    // the sections of its list, so that the error prism groups the
    // detections by kind with their counts. (Typography's "Espaces" and
    // "Conventions" are sections themselves: a prism below them would have
    // no row in the list.)
    kPrismeErreursAccords,
    kPrismeErreursConjugaison,
    kPrismeErreursHomophones,
    kPrismeErreursElisions,
    kPrismeErreursRepetitions,
    kPrismeErreursMajuscules,
    kNbPrismesModule
};

// The identifier of a prism of the language's table.
IdPrisme IdPrismeModule(eLangue langue, eNoPrismeModule no);

// The record of one of the language's prisms; null for an identifier of
// another table, a number beyond the table, or a tense the language has no
// form of (the English lexicon has no imperfect, future or subjunctive).
Filtre const *FiltreModule(eLangue langue, IdPrisme id);

// Registers the language's prisms in the tree, in the table's order.
void AjoutePrismesModule(eLangue langue, ArborescencePrisme &arborescence);

// The category prism of a reading of the lexicon (a verb by its form: a
// conjugated verb, an infinitive or a participle); the invalid identifier for
// a reading of unknown category.
IdPrisme PrismeCategorie(eLangue langue, lexique::Categorie categorie, uint32_t traits);

// The tense prism of a verb or auxiliary reading: the first of its features in
// the order of the table (a reading may carry several moods, as "mange" the
// present of the indicative and of the subjunctive; the indicative wins);
// invalid for a reading of another category or without a verb form.
IdPrisme PrismeTemps(eLangue langue, lexique::Categorie categorie, uint32_t traits);

// The kind prism of a language error of the module's rules by its code;
// invalid for a code without a kind (the unknown word, which has its own
// prism, and typography's).
IdPrisme PrismeErreur(eLangue langue, uint16_t code);

} // namespace modules
