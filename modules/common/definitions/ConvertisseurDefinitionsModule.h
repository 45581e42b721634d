#pragma once

// The definitions converter of a real language module: the senses of a word
// from the module's definitions data (English, from WordNet; French has no
// free source of definition texts), their usage marks from the module's mark
// table, word results from the module's lexical interface and the homophones
// from its homophones data. It fills the module's definitions generator.
//
// A sense's synonymic variants are the synonyms group of its record in the
// module's thesaurus: our English thesaurus gives each WordNet sense of a word
// one super-sense labelled with that sense's definition, in the same order as
// the word's definitions, so a definition takes the next super-sense that
// bears its text (senses without synonyms have no super-sense).

#include <cstddef>
#include <memory>

#include "libparlance/articles/XMLConvertisseurOuvrageML.h"
#include "libparlance/definitions/XMLConvertisseurDefinitionsML.h"

class StructureSynsMot;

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
    void CompleteNiveauDef(std::shared_ptr<StructureDefML> const &def, Niveau *niveau) override;

private:
    ContextePerso const &contexte;
    ModuleLangue &module;
    InterfaceRovavoImpl *interface;
    // The headword's thesaurus record, read at the first sense (null: none or
    // damaged), and the first of its super-senses no definition took yet.
    std::shared_ptr<StructureSynsMot> synsVedette;
    bool synsVedetteLus = false;
    std::size_t superSensSuivant = 0;
};

} // namespace modules
