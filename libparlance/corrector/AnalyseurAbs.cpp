#include "libparlance/corrector/AnalyseurAbs.h"

#include "libparlance/entry/LibparlanceAbs.h"

AnalyseurAbs::~AnalyseurAbs() = default;

AnalyseurAbs *LibparlanceAbs::CreeAnalyseur(ContextePerso const &)
{
    return nullptr;
}
