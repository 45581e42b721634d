#pragma once

// Private to libparlance: bounds-checked reading helpers of the small dictionary
// data files.

#include <cstdint>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/strings/UniChaine.h"

namespace lecturedonnees {

[[noreturn]] inline void Invalide(char const *explication)
{
    throw nbk::exceptions::TableNonValide(UniChaine(explication, UniChaine::kCodageUTF8));
}

// A VarElias count of records of at least tailleMin bytes each, checked against the
// bytes that remain, so that a damaged count neither sizes an allocation nor starts
// a read past the data.
inline uint64_t LisCompte(nbk::FluxEntree &flux, uint64_t tailleMin, char const *quoi)
{
    uint64_t n = 0;
    nbk::SerialiseurVarElias::Lis(flux, &n);
    if (tailleMin != 0 && n > flux.DonneNbOctetsRestants() / tailleMin)
        Invalide(quoi);
    return n;
}

template <typename T>
T Lis(nbk::FluxEntree &flux)
{
    T valeur{};
    nbk::Serialiseur<T>::Lis(flux, &valeur);
    return valeur;
}

} // namespace lecturedonnees
