#pragma once

// One-shot corrections for host programs: each call runs one engine operation
// to its end on the caller's thread (the engine's own workers analyse) and
// returns its result; nothing is left behind but, for corriger, the predefined
// settings applied to the personal context. The personal context must not be
// used by another thread during a call.

#include <cstdint>

#include "LibQuorvel/ExportQuorvel.h"
#include "LibQuorvel/settings/ValeursReglages.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/ChaineTemplateAvecAttributs.h"
#include "libparlance/corrector/CtrlCorrVigimel.h"
#include "libparlance/types/ResultatsAnalyse.h"

class ContextePerso;

namespace correcteur {

// Corrects the text as a whole: every sentence analysed, then the text-wide
// computations (incoherence groups, margin markers, secondary language,
// statistics). The per-sentence results are in sentence order; markers and
// occurrences are placed in their sentence's displayed text. Applies the
// predefined settings to perso first; they stay applied. Throws the random
// source's entropy error when it fails, and whatever the engine throws; the
// controller is stopped and freed on every way out.
LIBQUORVEL_EXPORT analyse::ResultatAnalyseGlobale corriger(ContextePerso &perso, nbk::ChaineN const &texte,
                                                           eReglagesPredefinis reglages);

// The e-mail check of a message: the kinds of demandees (a mask of
// eAnalyseVigimel bits) that the settings allow; the check stops early once
// every kind of attendues is found (0: every requested kind).
LIBQUORVEL_EXPORT ResultatsVigimel vigimel(ContextePerso &perso,
                                           nbk::ChaineTemplateAvecAttributs<nbk::ChaineN> const &texte,
                                           uint32_t demandees, uint32_t attendues);

// A rephrased text with every correction the engine makes applied.
LIBQUORVEL_EXPORT nbk::ChaineN corrigerTexteReformulay(ContextePerso const &perso, nbk::ChaineN const &texte);

} // namespace correcteur
