// The English synonyms converter: a sense of WordNet is titled with its gloss,
// which is shown as a sentence, its first letter a capital.

#include "modules/common/lexical/ConvertisseurSynonymesLexique.h"
#include "modules/common/module/FabriquesLangue.h"

namespace {

class ConvertisseurSynonymesEN final : public modules::ConvertisseurSynonymesLexique {
public:
    using ConvertisseurSynonymesLexique::ConvertisseurSynonymesLexique;

protected:
    void TraiteSuperSensUnilingue(StructureSynSuperSens const &, SynSuperSens &superSens) override
    {
        superSens.titre.MajusculisePremiereLettre();
    }
};

modules::InscriptionFabriquesLangue const inscription([](modules::FabriquesLangue &f) {
    f.convertisseurSynonymes = [](std::shared_ptr<MotResultatImpl> vedette, InterfaceRovavoImpl &interface,
                                  modules::ModuleLangue &module) -> std::unique_ptr<modules::ConvertisseurSynonymesLexique> {
        return std::make_unique<ConvertisseurSynonymesEN>(std::move(vedette), interface, module);
    };
});

} // namespace
