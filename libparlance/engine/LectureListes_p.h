#pragma once

// Private to libparlance: the lists of numbers of the dictionary records, written
// as a VarElias count followed by each value as a VarElias number. Reading appends
// to the list and refuses a count larger than the bytes that remain
// (ErreurDeserialisation), so a damaged count never sizes an allocation; 16-bit
// lists keep the low bits of each value.

#include <cstdint>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/lexicon/CodeHuffman.h"

namespace lecturelistes {

inline uint64_t LisCompte(nbk::FluxEntree &entree)
{
    uint64_t n = 0;
    nbk::SerialiseurVarElias::Lis(entree, &n);
    if (n > entree.DonneNbOctetsRestants())
        throw nbk::exceptions::ErreurDeserialisation(UniChaine(u"liste : compte plus grand que les données"));
    return n;
}

// A coded string with its length: a string the code cannot decode (cut by the end
// of the data, or damaged) raises ErreurDeserialisation like every other field.
inline void LisChaineCodee(nbk::CodeHuffmanUniChaine const &code, nbk::FluxEntree &entree, nbk::ChaineN &chaine)
{
    chaine.Vide();
    try {
        code.DecodeLeFluxAvecLongueur(entree, chaine);
    } catch (nbk::exceptions::TableNonValide const &e) {
        throw nbk::exceptions::ErreurDeserialisation(e.Explication());
    }
}

template <typename T>
void LisListe(nbk::FluxEntree &entree, nbk::ListeC<T> &liste)
{
    uint64_t const n = LisCompte(entree);
    for (uint64_t i = 0; i < n; ++i) {
        uint64_t valeur = 0;
        nbk::SerialiseurVarElias::Lis(entree, &valeur);
        liste.Ajoute(static_cast<T>(valeur));
    }
}

template <typename T>
uint64_t EcrisListe(nbk::FluxSortie &sortie, nbk::ListeC<T> const &liste)
{
    uint64_t const debut = nbk::SerialiseurVarElias::Ecris(sortie, liste.Taille());
    for (T const &valeur : liste)
        nbk::SerialiseurVarElias::Ecris(sortie, static_cast<uint64_t>(valeur));
    return debut;
}

} // namespace lecturelistes
