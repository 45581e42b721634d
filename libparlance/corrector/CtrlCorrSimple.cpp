/*
 * Builds simple correctors through a replaceable factory: an installed one takes over creation,
 * otherwise the engine's own implementation is built.
 */
#include "libparlance/types/CtrlCorrSimple.h"

#include <mutex>
#include <utility>

#include "libparlance/corrector/CtrlCorrSimpleImpl.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/types/MotAnalyse.h"

namespace {

std::mutex verrouFabrique;

CtrlCorrSimple::Fabrique &FabriqueInstallee()
{
    static CtrlCorrSimple::Fabrique fabrique;
    return fabrique;
}

} // namespace

CtrlCorrSimple::~CtrlCorrSimple() = default;

std::unique_ptr<CtrlCorrSimple> CtrlCorrSimple::CreeInstance(ContextePerso const &contexte, eLangue langue)
{
    // Copied under the lock but run outside it, so a factory that itself calls MetsFabrique does
    // not deadlock.
    Fabrique fabrique;
    {
        std::lock_guard const verrou(verrouFabrique);
        fabrique = FabriqueInstallee();
    }
    return fabrique ? fabrique(contexte, langue) : CtrlCorrSimpleImpl::Cree(contexte, langue);
}

CtrlCorrSimple::Fabrique CtrlCorrSimple::MetsFabrique(Fabrique fabrique)
{
    std::lock_guard const verrou(verrouFabrique);
    // Hands back the previous factory, so a caller can restore it.
    return std::exchange(FabriqueInstallee(), std::move(fabrique));
}
