#include "libparlance/corrector/CtrlFilsAnalyse.h"

#include "libcorekit/foundation/OperationUnique.h"

namespace {

// The process's controller: built once under its run-once guard, destroyed at unload.
nbk::VariableParesseuse<CtrlFilsAnalyse *> gCtrlFilsAnalyse;

} // namespace

CtrlFilsAnalyse::CtrlFilsAnalyse() : taches(16), mutex(nbk::DMutex::eMutexSimple) {}

CtrlFilsAnalyse::~CtrlFilsAnalyse() = default;

CtrlFilsAnalyse *CtrlFilsAnalyse::Commun()
{
    return gCtrlFilsAnalyse.Donne();
}
