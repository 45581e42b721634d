// The definitions article of the module's lexical interface.

#include <memory>

#include "libparlance/catalogue/PreferencesArticles.h"
#include "libparlance/lexical/MotResultat.h"
#include "modules/common/definitions/ConvertisseurDefinitionsModule.h"
#include "modules/common/lexical/GenerateurDefinitionsLexique.h"
#include "modules/common/lexical/InterfaceRovavoLexique.h"
#include "modules/common/module/FabriquesLangue.h"
#include "modules/common/module/ModuleLangue.h"

namespace modules {

// Builds the definitions article for a word of this module's language, and passes a word of
// another language on to that language's interface. The language's factory makes the generator,
// which gets the preferences and the headword before the converter runs on it. Null comes back
// when the word, the module, the factory or the generator is missing. The caller owns the
// generator returned.
XMLGenerateurDefinitionsImpl *InterfaceRovavoLexique::DonneGenerateurDefImpl(InterfaceRovavo_MotResultat const *mot,
                                                                            bool drapeau1, bool drapeau2,
                                                                            PreferencesOuvrage const &prefsOuvrage,
                                                                            PreferencesDefinition const &prefsDefinition)
{
    if (!mot || module == nullptr)
        return nullptr;
    if (mot->DonneLangue() != langue) {
        auto *autre = dynamic_cast<InterfaceRovavoImpl *>(DonneInterfaceRovavoPourLangue(mot->DonneLangue()));
        if (autre != nullptr && autre != this)
            return autre->DonneGenerateurDefImpl(mot, drapeau1, drapeau2, prefsOuvrage, prefsDefinition);
        // Unlike the conjugations, a word of another language is never answered from this module's
        // own data.
        return nullptr;
    }
    auto const *impl = dynamic_cast<MotResultatImpl const *>(mot);
    auto const &fabrique = DonneFabriquesLangue().generateurDefinitions;
    if (impl == nullptr || !fabrique)
        return nullptr;
    std::unique_ptr<GenerateurDefinitionsLexique> generateur = fabrique(DonneContextePerso(), *module, this);
    if (!generateur)
        return nullptr;
    generateur->prefsOuvrage = prefsOuvrage;
    generateur->optionsDefinition = prefsDefinition.DonneValeur();
    generateur->RemplisVedette(*impl);
    // The senses, notes and menu of the word's stored definitions.
    MotResultatImpl *converti = const_cast<MotResultatImpl *>(impl);
    // The converter gets a bare pointer to the generator, so the unique_ptr has to keep it alive
    // until Convertis returns; an exception before release() frees it.
    ConvertisseurDefinitionsModule convertisseur(DonneContextePerso(), *module, this, converti, generateur.get());
    convertisseur.Convertis();
    return generateur.release();
}

} // namespace modules
