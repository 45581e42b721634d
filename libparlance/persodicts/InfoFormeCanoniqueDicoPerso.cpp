#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"

#include <string>

#include "libcorekit/strings/UniChaine.h"

namespace rdico {

InfoFormeCanoniqueDicoPerso::~InfoFormeCanoniqueDicoPerso() = default;

void InfoFormeCanoniqueDicoPerso::_MetsForme(nbk::ChaineN f, bool propre)
{
    forme = std::move(f);
    formePropre = propre;
}

void InfoFormeCanoniqueDicoPerso::MetsTraits(std::vector<Trait> t)
{
    traits = std::move(t);
}

void InfoFormeCanoniqueDicoPerso::MetsTraitsChaine(std::vector<TraitChaine> t)
{
    traitsChaine = std::move(t);
}

void InfoFormeCanoniqueDicoPerso::MetsFormesFlechies(std::vector<InfoFormeFlechieDicoPerso> f)
{
    formesFlechies = std::move(f);
}

UniChaine InfoFormeCanoniqueDicoPerso::ChaineCateg(ContextePerso const &, uint64_t) const
{
    return UniChaine(std::to_string(categ).c_str(), UniChaine::kCodageUTF8);
}

} // namespace rdico
