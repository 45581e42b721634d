#pragma once

// The margin markers of a session: the engine's marker groupings report spans
// of tokens that gain or lose a marker beside the text, and the session turns
// each into a NouveauxMarqueurs or SuppressionMarqueurs event with a marker
// identifier that stays the same while the span stays.

#include <functional>
#include <utility>

#include "LibQuorvel/ExportQuorvel.h"
#include "libparlance/results/IterateursTexte.h"
#include "libparlance/types/TypesAnalyse.h"

namespace correcteur::async {

class CorrecteurAsync;

// A span of tokens: its first token and its last token.
using IntervalleJetonsMarge =
    std::pair<correcteur::incremental::IterateurJetonsTexte, correcteur::incremental::IterateurJetonsTexte>;
using CallbackMarge = std::function<void(IntervalleJetonsMarge const &)>;

// For the tests: a new pair of margin callbacks (new marker, removed marker)
// of the session, with the marker kinds they give, and the session's text
// container, whose token iterators they take. Called while the session is idle.
LIBQUORVEL_TEST_EXPORT std::pair<CallbackMarge, CallbackMarge>
DonneCallbacksMargeEssai(CorrecteurAsync &correcteur, correcteur::analyse::MasqueTypeMarqueur types);
LIBQUORVEL_TEST_EXPORT correcteur::incremental::ConteneurTexte const &DonneConteneurTexteEssai(
    CorrecteurAsync &correcteur);

} // namespace correcteur::async
