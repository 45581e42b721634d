#pragma once

// Private to LibQuorvel: the pieces of a complete tooltip, reached by the
// tests. The request sent to the host's rephrasing service, the rephrasing the
// engine keeps with its tooltip XML, and that XML from one rephrasing's diff.

#include <optional>
#include <string>
#include <utility>

#include "LibQuorvel/ExportQuorvel.h"
#include "LibQuorvel/corrector/CorrecteurAsync.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/corrector/DiffReformulation.h"

class ContextePerso;

namespace correcteur::async {

// {"type":0,"texte":"…"}: compact, the text escaped as a JSON string.
LIBQUORVEL_TEST_EXPORT std::string DonneRequeteReformulation(nbk::ChaineN const &texte);

// The tooltip XML of a rephrasing of the sentence: the sentence with the new
// parts of the rephrasing in place of what they replace, every copied piece
// escaped. None when a difference lies outside the sentence, the block or the
// rephrasing, or runs backwards.
LIBQUORVEL_TEST_EXPORT std::optional<nbk::ChaineN> DonneInfobulleReformulation(
    nbk::ChaineN const &texte, DiffReformulation::Intervalle const &bloc,
    DiffReformulation::ReformulationEtDiff const &reformulation);

// (the rephrasing that replaces the whole sentence, its tooltip XML), both
// empty when the engine accepts none of the candidates or the comparison
// fails.
LIBQUORVEL_TEST_EXPORT std::pair<nbk::ChaineN, nbk::ChaineN> DonneReformulationEtInfobulle(
    ContextePerso &perso, nbk::ChaineN const &texte, Reformulations const &candidats);

} // namespace correcteur::async
