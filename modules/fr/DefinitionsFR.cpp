// The French definitions generator: a noun's singular and plural, an
// adjective's four forms (two for an adjective of either gender), a verb's
// infinitive and participles; the very familiar, literary, dated and old
// marks make a sense not pertinent for the discovery features. French
// locutions are introduced by their category.

#include "modules/common/lexical/GenerateurDefinitionsLexique.h"
#include "modules/common/module/FabriquesLangue.h"

namespace {

namespace t = lexique::traits;
using lexique::Categorie;

// Supplies the French data and labels that the shared definitions generator asks for through three
// overrides: the label of a locution's category, the table of inflection types and the set of mark
// numbers. The class adds no fields, and its constructors are the inherited ones. The registration
// at the end provides the function that builds it.
class GenerateurDefinitionsFR final : public modules::GenerateurDefinitionsLexique {
public:
    using GenerateurDefinitionsLexique::GenerateurDefinitionsLexique;

    // The raw number is cast to Categorie without a range check, so a category with no case here,
    // such as Auxiliaire, yields an empty UniChaine. A caller must therefore accept an empty
    // label.
    UniChaine DonneTypeCategorieLocution(uint32_t noCategorie) override
    {
        switch (static_cast<Categorie>(noCategorie)) {
        case Categorie::Nom:
            return LocaliseLing("locution nominale", "Catégorie d'une locution de l'article");
        case Categorie::Verbe:
            return LocaliseLing("locution verbale", "Catégorie d'une locution de l'article");
        case Categorie::Adjectif:
            return LocaliseLing("locution adjectivale", "Catégorie d'une locution de l'article");
        case Categorie::Adverbe:
            return LocaliseLing("locution adverbiale", "Catégorie d'une locution de l'article");
        case Categorie::Preposition:
            return LocaliseLing("locution prépositive", "Catégorie d'une locution de l'article");
        case Categorie::Conjonction:
            return LocaliseLing("locution conjonctive", "Catégorie d'une locution de l'article");
        case Categorie::Interjection:
            return LocaliseLing("locution interjective", "Catégorie d'une locution de l'article");
        default:
            return UniChaine();
        }
    }

protected:
    std::vector<modules::TypeFlexionLangue> const &TypesFlexion() const override
    {
        // Built on the first call and shared by all generators, which is why a reference can be
        // returned. Numbers 1 to 11 are distinct, whereas long labels repeat: "singulier" serves
        // both row 1 (noun) and row 5 (epicene adjective), so a label alone does not identify a
        // row. For the past participle, only the masculine singular has a row.
        static std::vector<modules::TypeFlexionLangue> const types = {
            {1, Categorie::Nom, t::kSingulier, 0, "singulier", "singulier"},
            {2, Categorie::Nom, t::kPluriel, 0, "pluriel", "pluriel"},
            {3, Categorie::Adjectif, t::kMasculin | t::kSingulier, 0, "msg", "masculin singulier"},
            {4, Categorie::Adjectif, t::kFeminin | t::kSingulier, 0, "fsg", "féminin singulier"},
            {5, Categorie::Adjectif, t::kEpicene | t::kSingulier, 0, "sg", "singulier"},
            {6, Categorie::Adjectif, t::kMasculin | t::kPluriel, 0, "mpl", "masculin pluriel"},
            {7, Categorie::Adjectif, t::kFeminin | t::kPluriel, 0, "fpl", "féminin pluriel"},
            {8, Categorie::Adjectif, t::kEpicene | t::kPluriel, 0, "pl", "pluriel"},
            {9, Categorie::Verbe, t::kInfinitif, 0, "infinitif", "infinitif"},
            {10, Categorie::Verbe, t::kParticipePresent, 0, "ppresent", "participe présent"},
            {11, Categorie::Verbe, t::kParticipePasse | t::kMasculin | t::kSingulier, 0, "ppasse", "participe passé"},
        };
        return types;
    }
    // Very familiar, literary, dated, old (Marques.tsv).
    std::set<int32_t> const &MarquesNonPertinentes() const override
    {
        // A set of mark numbers, which must stay in step with Marques.tsv: renumbering a mark
        // there would silently change which senses are concerned.
        static std::set<int32_t> const marques = {2, 4, 5, 6};
        return marques;
    }
};

// Constructing this namespace-scope object passes the callback on. The callback sets only
// generateurDefinitions, leaving other fields such as conjugaisons to their own registrations.
modules::InscriptionFabriquesLangue const inscription([](modules::FabriquesLangue &f) {
    // The lambda captures nothing and makes a new generator on each call, owned by the caller
    // through the unique_ptr.
    f.generateurDefinitions = [](ContextePerso const &contexte, modules::ModuleLangue &module,
                                 InterfaceRovavoImpl *interface) -> std::unique_ptr<modules::GenerateurDefinitionsLexique> {
        return std::make_unique<GenerateurDefinitionsFR>(contexte, module, interface);
    };
});

} // namespace
