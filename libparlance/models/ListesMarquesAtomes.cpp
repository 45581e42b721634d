/*
 * Reads and writes lists of integers as an Elias count followed by that many Elias values; both
 * readers share one template and append to the list they are given, keeping what it already held.
 */
#include "libparlance/models/ListesMarquesAtomes.h"

#include "libcorekit/foundation/Serialiseur.h"
#include "libparlance/engine/CurseurBorne.h"

namespace {

// A count, checked against the bytes left, then that many values, each kept in
// the list's own width.
template <class T> void LisListeElias(nbk::FluxEntree &flux, nbk::ListeC<T> &liste)
{
    uint64_t n = 0;
    nbk::SerialiseurVarElias::Lis(flux, &n);
    CurseurBorne::VerifieCompte(flux, n);
    for (uint64_t i = 0; i < n; ++i) {
        uint64_t valeur = 0;
        nbk::SerialiseurVarElias::Lis(flux, &valeur);
        liste.Ajoute(static_cast<T>(valeur));
    }
}

} // namespace

void LisListeMarques(nbk::FluxEntree &flux, nbk::ListeC<uint16_t> &marques)
{
    LisListeElias(flux, marques);
}

uint64_t EcrisListeMarques(nbk::FluxSortie &flux, nbk::ListeC<uint16_t> const &marques)
{
    // The result is what writing the count returned; the writes of the values do not change it.
    uint64_t const debut = nbk::SerialiseurVarElias::Ecris(flux, marques.Taille());
    for (uint16_t marque : marques)
        nbk::SerialiseurVarElias::Ecris(flux, marque);
    return debut;
}

void LisListeNosAtomes(nbk::FluxEntree &flux, nbk::ListeC<uint32_t> &atomes)
{
    LisListeElias(flux, atomes);
}
