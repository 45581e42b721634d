// The English rows of the table of factories through which modules/common creates
// the objects of its language.
#include "modules/common/module/FabriquesLangue.h"
#include "modules/en/DicoPersoEN.h"

namespace {

modules::InscriptionFabriquesLangue const inscription([](modules::FabriquesLangue &f) {
    f.guides = guides::TableGuidesEN;
    f.dicoPerso = []() -> modules::DescriptionDicoPerso const & { return modules::en::DonneDicoPersoEN(); };
});

} // namespace
