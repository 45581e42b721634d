/*
 * Registers translation catalogues with a localisation context: two fixed domains for the engine,
 * and one for each loaded French or English module, worked out from the modules loaded at the time
 * of the call.
 */
#include "libparlance/engine/LocaleLibparlance.h"

#include "libcorekit/settings/Localisation.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"

void InitLocaleLibparlance(ContexteLocalisation &contexte)
{
    contexte.AjouteDomaine("Ling", ":/fichiers/Libparlance_");
    contexte.AjouteDomaine("LingL", ":/fichiers/Libparlance_ling_");
}

void InitLocaleLingML(ContexteLocalisation &contexte)
{
    // The loop keeps the returned temporary vector alive until it ends, so the references into its
    // pairs stay valid.
    for (auto const &[domaine, prefixe] : libparlance::DonneCheminsDossiersTraductionModulesDeLangue())
        contexte.AjouteDomaine(domaine, prefixe);
}

namespace libparlance {

std::vector<std::pair<std::string, std::string>> DonneCheminsDossiersTraductionModulesDeLangue()
{
    std::vector<std::pair<std::string, std::string>> domaines;
    for (LibparlanceAbs *module : DonneModulesDeLangueCharges()) {
        // The language modules are French and English; another language has no
        // catalogue of its own.
        char const *code = nullptr;
        switch (module->DonneLangue()) {
        case eLangue::Francais: code = "FR"; break;
        case eLangue::Anglais: code = "EN"; break;
        default: break;
        }
        // Skipping here keeps the indexing of code below off a null pointer.
        if (code == nullptr)
            continue;
        std::string prefixe = ":/fichiers/Libparlance";
        prefixe += code[0];
        // Lowers an upper-case ASCII letter: for "FR", 'R' - 'A' + 'a' is 'r', so the prefix ends
        // in "Fr".
        prefixe += static_cast<char>(code[1] - 'A' + 'a');
        domaines.emplace_back(std::string("Ling") + code, std::move(prefixe));
    }
    return domaines;
}

} // namespace libparlance
