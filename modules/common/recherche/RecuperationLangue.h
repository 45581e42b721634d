#pragma once

// The recovery of unknown words of a language module: its cost matrices bound
// to the plain function that the automaton's error-tolerant walk takes. The
// walk's callback carries no context, so each language has one function that
// reads the matrices last bound to it; every matrix set ever bound is kept
// until the process ends, so that a search still running with older matrices
// never reads freed memory. Binding is rare (module loading); reading is
// lock-free: any thread.

#include <memory>

#include "libcorekit/lexicon/AutomateAcycliqueMin.h"

enum class eLangue : int32_t;
struct typInfoErreurMatriceCout;

namespace recherche {

// Makes the language's recovery function price errors with these matrices and
// returns that function; null matrices give null.
nbk::RecuperationForme LieMatricesRecuperation(eLangue langue,
                                               std::shared_ptr<typInfoErreurMatriceCout const> matrices);

} // namespace recherche
