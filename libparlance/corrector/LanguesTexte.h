#pragma once

// What the corrector controller computes about the languages of its text,
// written over any list of sentences and any statistics so that each piece
// can be checked on its own: the statistics a sentence adds, the main and
// dominant languages and the shares they give, the language criterion of a
// sentence and the runs of sentences that fit it.

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/ExportParlance.h"

class PhraseImpl;
struct StatistiquesLangues;

namespace languestexte {

using Phrases = std::span<std::shared_ptr<PhraseImpl> const>;

// Adds the own length of every segment of the sentence whose language is
// known to its language and to the total, and to the first half's counts too
// when the sentence is in the first half.
LIBPARLANCE_TEST_EXPORT void AjoutePhrase(StatistiquesLangues &stats, PhraseImpl const &phrase, bool premiereMoitie);
// The language 1, 2 or 3 with the most text (the first on a tie); 0 for none.
LIBPARLANCE_TEST_EXPORT eLangue LanguePrincipale(StatistiquesLangues const &stats);
// The active language that holds more than 80 % of the text; else the active
// language with the most text in the first half; else repli. An empty text
// has no shares: only the first half may decide.
LIBPARLANCE_TEST_EXPORT eLangue LangueDominante(StatistiquesLangues const &stats, uint32_t actives, eLangue repli);
// The share of each language in percent (index = language, index 0 is 0);
// all 0 for an empty text.
LIBPARLANCE_TEST_EXPORT std::vector<double> Pourcentages(StatistiquesLangues const &stats);
// The languages 1 to 3 that have some text.
LIBPARLANCE_TEST_EXPORT uint32_t LanguesPresentes(StatistiquesLangues const &stats);

// Whether the sentence fits the language criterion for those languages, its
// languages measured over masqueMesure (the languages active both in the
// preferences and in the controller).
LIBPARLANCE_TEST_EXPORT bool RespecteCritere(PhraseImpl const &phrase, int32_t critere, uint32_t langues,
                                             uint32_t masqueMesure);
// Whether every sentence that the interval [debut, fin) of the corrector's
// text touches fits the criterion.
LIBPARLANCE_TEST_EXPORT bool IntervalleRespecteCritere(Phrases phrases, int32_t debut, int32_t fin, int32_t critere,
                                                       uint32_t langues, uint32_t masqueMesure);
// The runs of sentences that fit the criterion, among the first nbPhrasesMax
// sentences and those that [debut, fin) touches, as (start, end) in the
// corrector's text: a run goes on while its sentences have the same main
// language and stay in one zone and paragraph near its start; it is cut
// 1,000 characters after its start, and dropped under 15 characters unless
// the criterion is 9.
LIBPARLANCE_TEST_EXPORT std::vector<std::pair<int32_t, int32_t>>
IntervallesRespectantCritere(Phrases phrases, int32_t critere, int32_t debut, int32_t fin, int32_t nbPhrasesMax,
                             uint32_t langues, uint32_t masqueMesure);

} // namespace languestexte
