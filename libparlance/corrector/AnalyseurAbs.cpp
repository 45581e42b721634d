/*
 * Gives the base module a factory that makes no analyser; AnalyseurML hands that null on to its
 * caller.
 */
#include "libparlance/corrector/AnalyseurAbs.h"

#include "libparlance/engine/LibparlanceAbs.h"

AnalyseurAbs::~AnalyseurAbs() = default;

AnalyseurAbs *LibparlanceAbs::CreeAnalyseur(ContextePerso const &)
{
    return nullptr;
}
