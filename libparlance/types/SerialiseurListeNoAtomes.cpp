/*
 * Stores a list of entry numbers as its count followed by the numbers, all in the same
 * variable-length code. Nothing marks the end of the list, so writing and reading must keep the
 * same order.
 */
#include "libparlance/types/SerialiseurListeNoAtomes.h"

#include <string_view>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Flux.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/strings/UniChaine.h"

namespace rdico {

uint64_t SerialiseurListeNoAtomes::Ecris(nbk::FluxSortie &flux, nbk::ListeC<unsigned int> const &liste)
{
    uint64_t const debut = nbk::SerialiseurVarElias::Ecris(flux, liste.Taille());
    for (unsigned int no : liste)
        nbk::SerialiseurVarElias::Ecris(flux, uint64_t(no));
    return debut;
}

void SerialiseurListeNoAtomes::Lis(nbk::FluxEntree &flux, nbk::ListeC<unsigned int> *liste)
{
    // A throw further down leaves the list with the numbers read so far, not its former content.
    liste->Vide();
    uint64_t n = 0;
    nbk::SerialiseurVarElias::Lis(flux, &n);
    // Every number takes at least one byte.
    if (n > flux.DonneNbOctetsRestants())
        throw nbk::exceptions::TableNonValide(UniChaine(std::u16string_view(u"Liste de numéros plus longue que les données")));
    for (uint64_t i = 0; i < n; ++i) {
        uint64_t no = 0;
        nbk::SerialiseurVarElias::Lis(flux, &no);
        // Without this test the cast would wrap: 0x100000001 would be stored as entry 1.
        if (no > 0xFFFFFFFFu)
            throw nbk::exceptions::TableNonValide(UniChaine(std::u16string_view(u"Numéro d'entrée hors de 32 bits")));
        liste->Ajoute(static_cast<unsigned int>(no));
    }
}

} // namespace rdico
