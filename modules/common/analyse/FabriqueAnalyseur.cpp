/*
 * Creates a lexicon analyser on the heap and fills it from the module before handing it over:
 * category sequences and variants for every language, pronunciations and the phonetic generator
 * for English alone, so other languages' analysers never receive them.
 */
#include "modules/common/analyse/FabriqueAnalyseur.h"

#include "libcorekit/settings/DLocale.h"
#include "modules/common/analyse/AnalyseurLexique.h"
#include "modules/common/module/ModuleLangue.h"

namespace modules {

AnalyseurAbs *CreeAnalyseurLexique(ContextePerso const &contexte, ModuleLangue &module)
{
    auto *analyseur = new analyseur::AnalyseurLexique(module.DonneLangue(), contexte, module.DonneLexique());
    analyseur->MetsSequences(module.DonneSequencesCategories());
    analyseur->MetsVariantes(module.DonneVariantes());
    // Only English reads sounds (its article before a vowel sound).
    if (module.DonneLangue() == eLangue::Anglais)
        analyseur->MetsPhonetique(module.DonnePrononciations(), module.DonneGenerateurPhonetique());
    return analyseur;
}

} // namespace modules
