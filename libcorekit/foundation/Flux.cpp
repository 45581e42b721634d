#include "libcorekit/foundation/Flux.h"

#include "libcorekit/strings/UniChaine.h"

namespace nbk {

Flux::~Flux() = default;
FluxEntree::~FluxEntree() = default;
FluxSortie::~FluxSortie() = default;
FluxEntreeMemoire::~FluxEntreeMemoire() = default;

uint64_t FluxEntree::DonneNbOctetsRestants()
{
    uint64_t const taille = Taille();
    uint64_t const position = DonnePosition();
    return position < taille ? taille - position : 0;
}

// Both copies go byte by byte through the virtual operations, so that they work
// between any two streams whatever their buffering.
void FluxEntree::DonneFluxSortie(FluxSortie &sortie, uint64_t nb)
{
    uint64_t copies = 0;
    while (copies < nb && !EstALaFin()) {
        sortie.Mets(Donne());
        ++copies;
    }
}

void FluxSortie::MetsFluxEntree(FluxEntree &entree, uint64_t nb)
{
    uint64_t copies = 0;
    while (copies < nb && !entree.EstALaFin()) {
        Mets(entree.Donne());
        ++copies;
    }
}

FluxSortie &FluxSortie::MetsUniChaine(UniChaine const &chaine, int codage)
{
    unsigned int longueur = 0;
    auto octets = chaine.DonneCString(static_cast<UniChaine::Codage>(codage), &longueur);
    Mets(reinterpret_cast<unsigned char const *>(octets.get()), longueur);
    return *this;
}

} // namespace nbk
