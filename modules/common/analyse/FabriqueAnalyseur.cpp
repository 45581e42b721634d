#include "modules/common/analyse/FabriqueAnalyseur.h"

#include "modules/common/analyse/AnalyseurLexique.h"
#include "modules/common/module/ModuleLangue.h"

namespace modules {

AnalyseurAbs *CreeAnalyseurLexique(ContextePerso const &contexte, ModuleLangue &module)
{
    return new analyseur::AnalyseurLexique(module.DonneLangue(), contexte, module.DonneLexique());
}

} // namespace modules
