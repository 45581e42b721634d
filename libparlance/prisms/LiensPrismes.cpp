#include "libparlance/prisms/LiensPrismes.h"

namespace libparlance {

namespace {

LiensPrismes &Liens()
{
    static LiensPrismes liens;
    return liens;
}

} // namespace

void MetsLiensPrismes(LiensPrismes liens)
{
    Liens() = std::move(liens);
}

LiensPrismes const &DonneLiensPrismes()
{
    return Liens();
}

std::vector<Filtre const *> DonneFillesPrisme(Filtre const *filtre)
{
    auto const &filles = Liens().filles;
    return filles ? filles(filtre) : std::vector<Filtre const *>();
}

} // namespace libparlance
