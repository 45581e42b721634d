#pragma once

// The predicates and splitters that the span groupings of the incremental text
// are built from. A span is a pair of token positions of one sentence, first and
// last token both included; a splitter cuts one sentence into consecutive spans,
// in text order, and a predicate says whether a span belongs to the grouping.
// They read the sentence and its current analysis when called, so a grouping
// built from them follows the text as it changes.

#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/results/IterateursTexte.h"

namespace correcteur::incremental {

using IntervalleJetons = std::pair<IterateurJetonsTexte, IterateurJetonsTexte>;
using PredicatIntervalleJetons = std::function<bool(IntervalleJetons const &)>;
using DecoupeurPhrase = std::function<std::vector<IntervalleJetons>(IterateurPhrases)>;

// The span's first token lies in a dialogue.
LIBPARLANCE_EXPORT PredicatIntervalleJetons DonneFoncteurContientDialogue();
// The span's first token is written in that language.
LIBPARLANCE_EXPORT PredicatIntervalleJetons DonneFoncteurEstLangue(eLangue langue);
// The span's first token is written in the language set for the sentence's zone
// (a zone absent from the table asks for language 0). The table is copied.
LIBPARLANCE_EXPORT PredicatIntervalleJetons DonneFoncteurEstLangueParZone(std::unordered_map<int, eLangue> langues);

// The whole sentence as one span (nothing for a sentence without tokens).
LIBPARLANCE_EXPORT DecoupeurPhrase DonneFoncteurDecoupeSelonReformulation();
// Before the dialogue, the dialogue (from its first to its last token in
// dialogue), after it; the whole sentence when it holds no dialogue.
LIBPARLANCE_EXPORT DecoupeurPhrase DonneFoncteurDecoupeSelonDialogue();
// One span per language run of the sentence; the whole sentence when it has a
// single run.
LIBPARLANCE_EXPORT DecoupeurPhrase DonneFoncteurDecoupeSelonLangue();

} // namespace correcteur::incremental
