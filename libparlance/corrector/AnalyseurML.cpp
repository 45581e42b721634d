/*
 * Creates the analysers on demand and keeps them, one slot per language, so that later segments
 * reuse them under a new context.
 */
#include "libparlance/corrector/AnalyseurML.h"

#include "libcorekit/settings/DLocale.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"

AnalyseurML::~AnalyseurML() = default;

AnalyseurAbs *AnalyseurML::DonneAnalyseurLangue(ContextePerso const &contexte, eLangue langue)
{
    if (langue != eLangue::Francais && langue != eLangue::Anglais)
        return nullptr;
    LibparlanceAbs *module = DonneModuleDeLangue(langue);
    if (module == nullptr)
        return nullptr;
    // The two slots need French and English to be 1 and 2; the test above keeps other values from
    // indexing outside the array.
    std::unique_ptr<AnalyseurAbs> &analyseur = analyseurs[static_cast<std::size_t>(langue) - 1];
    if (analyseur) {
        analyseur->MetsContextePerso(contexte);
        return analyseur.get();
    }
    // A null from the module leaves the slot empty, so the next call asks the module again.
    analyseur.reset(module->CreeAnalyseur(contexte));
    return analyseur.get();
}

void AnalyseurML::RazAnalyseurs()
{
    for (std::unique_ptr<AnalyseurAbs> const &analyseur : analyseurs)
        if (analyseur)
            analyseur->Raz();
}
