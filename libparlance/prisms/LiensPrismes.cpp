#include "libparlance/prisms/LiensPrismes.h"

#include "libparlance/prisms/ArborescencePrisme.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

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
        // One pass over the parent's relations, in their order: the same
        // children as EnfantALIndex(0 .. NbEnfants() - 1), which walks the
        // relations again for each index.
        auto [enfant, fin] = ArborescencePrisme::Commun().DonneEnfants(filtre->DonneId());
        for (; enfant != fin; ++enfant)
            filles.push_back(FiltrePourId(enfant->second));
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
