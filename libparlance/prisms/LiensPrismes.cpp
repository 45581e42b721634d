#include "libparlance/prisms/LiensPrismes.h"

#include "libparlance/prisms/Filtre.h"

namespace libparlance {

namespace {

// By default the children come from the shared prism tree.
LiensPrismes LiensParDefaut()
{
    LiensPrismes liens;
    liens.filles = [](Filtre const *filtre) {
        std::vector<Filtre const *> filles;
        if (filtre == nullptr)
            return filles;
        for (unsigned int n = 0, nb = filtre->NbEnfants(); n < nb; ++n)
            filles.push_back(filtre->EnfantALIndex(n));
        return filles;
    };
    return liens;
}

LiensPrismes &Liens()
{
    static LiensPrismes liens = LiensParDefaut();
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
