// The French synonyms converter: the French thesaurus's texts in French
// typography, the apostrophe curly (the prefix "s'" of a pronominal verb, the
// labels and contexts).

#include "modules/common/lexical/ConvertisseurSynonymesLexique.h"
#include "modules/common/module/FabriquesLangue.h"

namespace {

class ConvertisseurSynonymesFR final : public modules::ConvertisseurSynonymesLexique {
public:
    using ConvertisseurSynonymesLexique::ConvertisseurSynonymesLexique;

protected:
    void TraiteChaine(UniChaine &texte) override
    {
        ConvertisseurSynonymesLexique::TraiteChaine(texte);
        if (texte.Texte().find(u'\'') != std::u16string::npos)
            texte.Remplace(UniChaine(u"'"), UniChaine(u"\u2019"));
    }
};

modules::InscriptionFabriquesLangue const inscription([](modules::FabriquesLangue &f) {
    f.convertisseurSynonymes = [](std::shared_ptr<MotResultatImpl> vedette, InterfaceRovavoImpl &interface,
                                  modules::ModuleLangue &module) -> std::unique_ptr<modules::ConvertisseurSynonymesLexique> {
        return std::make_unique<ConvertisseurSynonymesFR>(std::move(vedette), interface, module);
    };
});

} // namespace
