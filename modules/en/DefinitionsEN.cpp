// The English definitions generator: a noun's singular and plural, an
// adjective's base, comparative and superlative, a verb's infinitive, third
// person singular, past tense and participles; the dated, archaic, literary
// and vulgar marks make a sense not pertinent for the discovery features.

#include "modules/common/lexical/GenerateurDefinitionsLexique.h"
#include "modules/common/module/FabriquesLangue.h"

namespace {

namespace t = lexique::traits;
using lexique::Categorie;

class GenerateurDefinitionsEN final : public modules::GenerateurDefinitionsLexique {
public:
    using GenerateurDefinitionsLexique::GenerateurDefinitionsLexique;

protected:
    // The lexicon's possessives ("bank's") are no inflection to list.
    bool AccepteForme(std::u16string const &forme) const override
    {
        return forme.find(u'\'') == std::u16string::npos && forme.find(u'\u2019') == std::u16string::npos;
    }
    std::vector<modules::TypeFlexionLangue> const &TypesFlexion() const override
    {
        static std::vector<modules::TypeFlexionLangue> const types = {
            {1, Categorie::Nom, t::kSingulier, 0, "singulier", "singulier"},
            {2, Categorie::Nom, t::kPluriel, 0, "pluriel", "pluriel"},
            {3, Categorie::Adjectif, 0, t::kComparatif | t::kSuperlatif, "positif", "forme de base"},
            {4, Categorie::Adjectif, t::kComparatif, 0, "comparatif", "comparatif"},
            {5, Categorie::Adjectif, t::kSuperlatif, 0, "superlatif", "superlatif"},
            {6, Categorie::Verbe, t::kInfinitif, 0, "infinitif", "infinitif"},
            {7, Categorie::Verbe, t::kIndicatifPresent | t::kTroisiemePersonne | t::kSingulier, 0, "present3s",
             "présent, 3e personne du singulier"},
            {8, Categorie::Verbe, t::kPasseSimple, 0, "preterit", "prétérit"},
            {9, Categorie::Verbe, t::kParticipePasse, 0, "ppasse", "participe passé"},
            {10, Categorie::Verbe, t::kParticipePresent, 0, "ppresent", "participe présent"},
        };
        return types;
    }
    // Vulgar, literary, dated, archaic (Marques.tsv).
    std::set<int32_t> const &MarquesNonPertinentes() const override
    {
        static std::set<int32_t> const marques = {2, 4, 5, 6};
        return marques;
    }
};

modules::InscriptionFabriquesLangue const inscription([](modules::FabriquesLangue &f) {
    f.generateurDefinitions = [](ContextePerso const &contexte, modules::ModuleLangue &module,
                                 InterfaceRovavoImpl *interface) -> std::unique_ptr<modules::GenerateurDefinitionsLexique> {
        return std::make_unique<GenerateurDefinitionsEN>(contexte, module, interface);
    };
});

} // namespace
