#pragma once

// An arena that hands out memory from blocks it owns, freed only with the arena:
// each allocation, rounded up to a multiple of 8, comes from the current block, and
// a new block of the larger of that size and the block size is added when the
// current one is short. Liste is the engine's list of untyped pointers whose cells
// come from an arena.

#include <cstddef>
#include <memory>
#include <vector>

#include "libparlance/ExportParlance.h"
#include "libparlance/results/Tas.h"

class LIBPARLANCE_EXPORT TasBlocs : public Tas {
public:
    static constexpr std::size_t kTailleBlocDefaut = 4096;

    explicit TasBlocs(std::size_t tailleBloc = kTailleBlocDefaut);
    ~TasBlocs() override;

    void *Alloue(std::size_t taille) override;
    // The bytes handed out so far (rounded sizes).
    std::size_t Utilise() const { return utilise; }

private:
    std::size_t tailleBloc;
    std::vector<std::unique_ptr<std::max_align_t[]>> blocs;
    unsigned char *courant = nullptr;
    std::size_t reste = 0;
    std::size_t utilise = 0;
};

class LIBPARLANCE_EXPORT Liste {
public:
    struct Cellule {
        void *valeur;
        Cellule *suivante;
    };

    // The cells come from the arena, which outlives the list and frees them.
    explicit Liste(Tas &tas) : tas(&tas) {}
    Liste(Liste const &) = delete;
    Liste &operator=(Liste const &) = delete;
    ~Liste() = default;

    void Ajoute(void *valeur);

    Cellule const *Premiere() const { return premiere; }
    std::size_t NbElements() const { return nb; }

private:
    Tas *tas;
    Cellule *premiere = nullptr;
    Cellule *derniere = nullptr;
    std::size_t nb = 0;
};
