#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// Aligns two sequences by a longest common subsequence: for every element of the
// second sequence, the index of its partner in the first, or -1. This is the
// object as a value (construction, copy, move, destruction); the search itself
// is added by the sequence-alignment code.
class Synchro {
public:
    enum sequence : int32_t {
        kPremiere = 0,
        kSeconde = 1,
    };

    using FonctionEgalite = std::function<bool(sequence, int32_t, sequence, int32_t)>;
    using FonctionComparaison = std::function<bool(int32_t, int32_t)>;
    using FonctionHachage = std::function<uint64_t(sequence, int32_t)>;

    // One of the two sequences, once its common prefix and suffix are trimmed.
    struct Sequence {
        int32_t longueur = 0;
        int32_t prefixe = 0;
        int32_t finMilieu = 0;
        int32_t longueurMilieu = 0;
        int32_t nbGardes = 0;
        std::vector<int32_t> classes;
        std::vector<int32_t> positions;
    };

    // Work record of the search, one per diagonal, in best-snake mode.
    struct Serpent {
        int32_t x = 0;
        int32_t y = 0;
        int32_t longueur = 0;
        int32_t cout = 0;
    };

    Synchro() = default;
    Synchro(Synchro const &) = default;
    // The source keeps its numbers and flags but no list and no function: it is
    // only assigned to or destroyed afterwards.
    Synchro(Synchro &&autre) noexcept;
    Synchro &operator=(Synchro const &) = default;
    Synchro &operator=(Synchro &&autre) noexcept;
    ~Synchro() = default;

    Sequence maPremiere;
    Sequence maSeconde;
    FonctionEgalite monEgalite;
    FonctionComparaison maComparaison;
    FonctionHachage monHachage;
    bool mesClassesUtilisees = false;
    bool mesHeuristiquesPermises = true;
    bool monHeuristiqueSerpent = false;
    int32_t monCoutMaximal = 0;
    std::vector<int32_t> mesCorrespondances;
    std::vector<std::pair<int32_t, int32_t>> mesDiagonales;
    std::vector<Serpent> mesSerpents;
    bool monModeMeilleurSerpent = false;
    int32_t monCoutDeBase = 1;

private:
    void Prends(Synchro &autre) noexcept;
};
