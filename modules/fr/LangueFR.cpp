// The French rows of the table of factories through which modules/common creates
// the objects of its language.
#include "modules/common/module/FabriquesLangue.h"
#include "modules/fr/DicoPersoFR.h"

namespace {

modules::InscriptionFabriquesLangue const inscription([](modules::FabriquesLangue &f) {
    f.guides = guides::TableGuidesFR;
    f.dicoPerso = []() -> modules::DescriptionDicoPerso const & { return modules::fr::DonneDicoPersoFR(); };
});

} // namespace
