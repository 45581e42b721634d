#include "libparlance/models/ListesMarquesAtomes.h"

#include "libcorekit/foundation/Serialiseur.h"
#include "libparlance/readers/CurseurBorne.h"

void LisListeMarques(nbk::FluxEntree &flux, nbk::ListeC<uint16_t> &marques)
{
    uint64_t n = 0;
    nbk::SerialiseurVarElias::Lis(flux, &n);
    CurseurBorne::VerifieCompte(flux, n);
    for (uint64_t i = 0; i < n; ++i) {
        uint64_t valeur = 0;
        nbk::SerialiseurVarElias::Lis(flux, &valeur);
        marques.Ajoute(static_cast<uint16_t>(valeur));
    }
}

uint64_t EcrisListeMarques(nbk::FluxSortie &flux, nbk::ListeC<uint16_t> const &marques)
{
    uint64_t const debut = nbk::SerialiseurVarElias::Ecris(flux, marques.Taille());
    for (uint16_t marque : marques)
        nbk::SerialiseurVarElias::Ecris(flux, marque);
    return debut;
}

void LisListeNosAtomes(nbk::FluxEntree &flux, nbk::ListeC<uint32_t> &atomes)
{
    uint64_t n = 0;
    nbk::SerialiseurVarElias::Lis(flux, &n);
    CurseurBorne::VerifieCompte(flux, n);
    for (uint64_t i = 0; i < n; ++i) {
        uint64_t valeur = 0;
        nbk::SerialiseurVarElias::Lis(flux, &valeur);
        atomes.Ajoute(static_cast<uint32_t>(valeur));
    }
}
