#pragma once

// The definitions converter of a real language module: the senses of a word
// from the module's definitions data (English, from WordNet; French has no
// free source of definition texts), their usage marks from the module's mark
// table, word results from the module's lexical interface and the homophones
// from its homophones data. It fills the module's definitions generator.

#include <memory>

#include "libparlance/articles/XMLConvertisseurOuvrageML.h"
#include "libparlance/definitions/XMLConvertisseurDefinitionsML.h"

namespace modules {

class ModuleLangue;

class ConvertisseurDefinitionsModule : public XMLConvertisseurDefinitionsML, public XMLConvertisseurOuvrageML {
public:
    // The word, the context, the module and the interface outlive the
    // converter; the generator is the caller's.
    ConvertisseurDefinitionsModule(ContextePerso const &contexte, ModuleLangue &module, InterfaceRovavoImpl *interface,
                                   MotResultatImpl *mot, XMLGenerateurDefinitionsImpl *generateur);

    // Fills the generator with the word's article.
    void Convertis();

    ContextePerso *DonneContexte() override;
    InterfaceRovavo_MotResultat *CreeMotResultat(unsigned noMot) override;
    DonneesDefinitionsML *DonneDonneesDefinitions() override;
    Marque DonneMarque(uint16_t noMarque) override;
    int DonneLangue() override;
    DonneesHomophones const *DonneHomophones() override;
    void CorpsConv() override { XMLConvertisseurDefinitionsML::CorpsConv(); }

private:
    ContextePerso const &contexte;
    ModuleLangue &module;
    InterfaceRovavoImpl *interface;
};

} // namespace modules
