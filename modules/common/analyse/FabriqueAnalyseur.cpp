#include "modules/common/analyse/FabriqueAnalyseur.h"

#include "modules/common/analyse/AnalyseurLexique.h"
#include "modules/common/module/ModuleLangue.h"

namespace modules {

AnalyseurAbs *CreeAnalyseurLexique(ContextePerso const &contexte, ModuleLangue &module)
{
    auto *analyseur = new analyseur::AnalyseurLexique(module.DonneLangue(), contexte, module.DonneLexique());
    analyseur->MetsSequences(module.DonneSequencesCategories());
    analyseur->MetsVariantes(module.DonneVariantes());
    return analyseur;
}

} // namespace modules
