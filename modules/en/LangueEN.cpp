// The English rows of the table of factories through which modules/common creates
// the objects of its language.
#include "modules/common/module/FabriquesLangue.h"
#include "modules/common/recherche/MotRechercheLexique.h"
#include "modules/common/recherche/RechercheDicoLexique.h"
#include "modules/en/DicoPersoEN.h"

namespace {

modules::InscriptionFabriquesLangue const inscription([](modules::FabriquesLangue &f) {
    f.guides = guides::TableGuidesEN;
    f.dicoPerso = []() -> modules::DescriptionDicoPerso const & { return modules::en::DonneDicoPersoEN(); };
    // The result words of the advanced search: the lexicon's values, no
    // content of the language's own yet.
    f.motRecherche = [](recherche::FormeDicoLexique const &forme) -> std::shared_ptr<MotRechercheAvancee> {
        return std::make_shared<recherche::MotRechercheLexique>(forme);
    };
});

} // namespace
