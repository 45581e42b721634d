/*
 * Carves rounded requests one after the other out of the last block added, and links list cells
 * allocated the same way.
 */
#include "libparlance/results/TasBlocs.h"

#include <algorithm>
#include <cstdint>
#include <new>

TasBlocs::TasBlocs(std::size_t tailleBloc)
    : tailleBloc(std::max<std::size_t>(static_cast<std::size_t>(Arrondis(tailleBloc)), kAlignement))
{
}

TasBlocs::~TasBlocs() = default;

void *TasBlocs::Alloue(std::size_t taille)
{
    // Rounding adds 7 first; near SIZE_MAX that sum would wrap to a tiny size.
    if (taille > SIZE_MAX - kAlignement)
        throw std::bad_alloc();
    std::size_t const arrondi = static_cast<std::size_t>(Arrondis(taille));
    // The null test gives even a zero-byte first request a real address. What was left in the
    // previous block is not used again.
    if (arrondi > reste || courant == nullptr) {
        std::size_t const nbElements =
            (std::max(arrondi, tailleBloc) + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
        blocs.push_back(std::make_unique<std::max_align_t[]>(nbElements));
        courant = reinterpret_cast<unsigned char *>(blocs.back().get());
        reste = nbElements * sizeof(std::max_align_t);
    }
    void *const resultat = courant;
    courant += arrondi;
    reste -= arrondi;
    utilise += arrondi;
    return resultat;
}

void Liste::Ajoute(void *valeur)
{
    auto *const cellule = static_cast<Cellule *>(tas->Alloue(sizeof(Cellule)));
    cellule->valeur = valeur;
    cellule->suivante = nullptr;
    if (derniere)
        derniere->suivante = cellule;
    else
        premiere = cellule;
    // The tail pointer keeps appending constant-time and in order.
    derniere = cellule;
    ++nb;
}
