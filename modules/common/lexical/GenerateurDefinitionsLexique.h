#pragma once

// The definitions generator of a real language module: the article of a word
// of the language's lexicon, with the headword's inflected forms read from the
// lexicon (a noun's singular and plural, an adjective's forms, a verb's
// principal parts), each with its kind's labels, its coloured letters and its
// homophones, and the language's answers
// to the article's questions (which marks make a sense not pertinent, the
// category text of locutions, the place of a region).
//
// What differs by language (the kinds of forms, their labels, the marks) is
// the language's subclass, in modules/fr and modules/en, made through the
// language's row of the table of factories
// (FabriquesLangue::generateurDefinitions). The senses, locutions and
// translations come from the definitions converter, which fills the same
// generator; so do the forms' pronunciations, through the engine's phonetic
// part over the module's phonetic index.
//
// A generator serves one request: it keeps what the page asked to highlight
// and its notes' options, so the callers make a new one per request (a shown
// page's link included).

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "modules/common/lexique/TraitsLexique.h"

class InterfaceRovavoImpl;

namespace modules {

class ModuleLangue;

// One kind of inflected form of the language: the lexicon features a reading
// has (all of traits, none of exclus) and its label (a French message of the
// engine's catalogue, given in the headword's language).
struct TypeFlexionLangue {
    uint16_t noType = 0;
    lexique::Categorie categorie = lexique::Categorie::Autre;
    uint32_t traits = 0;
    uint32_t exclus = 0;
    char const *identifiant = "";
    char const *etiquette = "";
    // The text before the forms (empty: none).
    char16_t const *chainePrefixale = u"";
};

class GenerateurDefinitionsLexique : public XMLGenerateurDefinitionsImpl {
public:
    // The context, the module and the lexical interface outlive the generator.
    GenerateurDefinitionsLexique(ContextePerso const &contexte, ModuleLangue &module, InterfaceRovavoImpl *interface);
    ~GenerateurDefinitionsLexique() override;

    // The headword (its link record and censorship) and its forms, from the
    // lexicon's entry of the word; a word of another dictionary keeps only
    // its headword.
    void RemplisVedette(MotResultatImpl const &mot);

    // ---- The language's answers ----
    bool EstNonPertinentSelonMarques(Marques const &marques) override;
    void CompleteLocutionFautivePourMarque(LocutionFautivePourMarque &) override {}
    // No category text: the languages that introduce their locutions by one
    // say it.
    UniChaine DonneTypeCategorieLocution(uint32_t) override { return UniChaine(); }
    bool EstLocutionASurlignerSelonLangue(UniChaine const &texte) const override;
    // A censored word is never drawn at random.
    bool EstExcluDuHasard() override { return EstVedetteCensuree(); }
    void GenereXMLListeMorphoLangue() override { GenereXMLMorphos(); }
    // Hidden marks are not written; the table's labels are kept.
    void ConvertitMarquesMorpho(Marques const &marques, Marques &sortie) override;
    // The same for the marks beside a variant's frequency.
    void FiltreMarquesVariante(Marques const &marques, Marques &sortie) override
    {
        ConvertitMarquesMorpho(marques, sortie);
    }
    // The lexicon gives no designations of places: none is shown.
    bool AfficheDesignationsSynonymes() override { return false; }
    // The pages of the real modules need no state of the language's own.
    void GenereXMLEtatsLangue() override {}
    // The place a region's pronunciations are heard, as the region names it.
    UniChaine DonneLieuRegion(dicophono::RegionPhonetique const &region) const override;
    // A homophone's number is its word's number and its form's rank
    // (noMot << 8 | rank); its transcriptions are the phonetic index's.
    std::vector<UniChaine> DonnePhonetiquesHomophone(HomophoneMorpho const &homophone) const override;

protected:
    // The language's kinds of inflected forms, in display order.
    virtual std::vector<TypeFlexionLangue> const &TypesFlexion() const = 0;
    // The numbers of the marks that make a sense not pertinent, besides the
    // domain and very familiar marks.
    virtual std::set<int32_t> const &MarquesNonPertinentes() const = 0;
    // Whether a form of the lexicon is listed among the headword's forms.
    virtual bool AccepteForme(std::u16string const &) const { return true; }

    ModuleLangue &module;
    InterfaceRovavoImpl *interface;

private:
    void AjouteFormes(MotResultatImpl const &mot, uint32_t noEntree);
    // The words the homophones data pairs with that form, one per written
    // form and place.
    void AjouteHomophones(Morphologie &morpho, uint32_t noEntree);
};

} // namespace modules
