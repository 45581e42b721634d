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
#include <set>
#include <vector>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/articles/XMLConvertisseurOuvrageML.h"
#include "libparlance/definitions/XMLConvertisseurDefinitionsML.h"

class StructureSynsMot;
class StructureSynSuperSens;

namespace modules {

// The rank of the super-sense of a word's thesaurus record that a definition of
// the word takes: the first from rank `depuis` on whose label is the
// definition's text (null entries are passed over); the count of the list when
// none is.
std::size_t RangSuperSensDeDefinition(nbk::ListeC<std::shared_ptr<StructureSynSuperSens>> const &superSens,
                                      nbk::ChaineN const &texte, std::size_t depuis);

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

    // A homophone word's forms, at the ranks the homophones data numbers them
    // by (the selectors name no list in our data: each word has one).
    std::vector<UniChaine> DonneFormesHomophone(int32_t noMot, uint8_t, uint8_t) override;
    // Leaves out the headword's own family, a word already listed, a word
    // whose form is the headword's but for its capitals (a homograph is no
    // homophone) and a form already listed by another word (the noun and the
    // preposition "vers" are one homophone to the reader).
    void FiltreHomophones(nbk::ListeT<DonneesHomophones::Homophone> &homophones, std::set<int32_t> &nosMontres,
                          std::set<UniChaine> &textesMontres, nbk::ChaineN const &texte,
                          std::set<int32_t> const &famille, bool pourMorpho) override;
    // Whether the word's lemma is one of the words of a compound of the
    // lexicon (words joined by hyphens or blanks: "vert-de-gris" for "vert").
    bool ApparaitDansMotsComposes(int32_t noMot) override;
    // A word without definition texts (no free source has French ones) still
    // shows its senses: one level per sense of the bilingual dictionary, with
    // that sense's translations.
    void ApresRegroupement() override;
    std::shared_ptr<EnregistrementSens> DonneEnregistrementSens(uint32_t idSens) override;
    std::vector<std::unique_ptr<StructureTraduction>> DonneTraductionsEnregistrement(
        EnregistrementSens const &enregistrement) override;
    // The module's generator lists each form's homophones, with the regions
    // where they sound alike, as it writes the forms.
    void RemplisHomophonesDeMorpho(std::shared_ptr<XMLGenerateurDefinitionsImpl::Morphologie>) override {}
    // The pronunciations of the headword's forms, through the engine's
    // phonetic part: each form's records of the phonetic index, found by the
    // form's rank among its word's forms (the data's inflection number) and
    // tied to that form, since the data stores no written form and two forms
    // of one kind must not share them.
    void RemplisPhonetique() override;

private:
    // The phonetic part over the module's phonetic index, sized for the forms
    // the generator lists; none without forms, index or phonetic services.
    void PrepareConvertisseurPhonetique();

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
