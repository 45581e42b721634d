#include "modules/common/analyse/FabriqueAnalyseur.h"

namespace modules {

// Until the analyser lands, segments get results without analysis trees.
AnalyseurAbs *CreeAnalyseurLexique(ContextePerso const &, ModuleLangue &)
{
    return nullptr;
}

} // namespace modules
