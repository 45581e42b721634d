#pragma once

#include <concepts>

// A set of bits held in one unsigned word: option words, flags of detections and
// corrections. A plain value type; the meaning of each bit belongs to its user.
template <std::unsigned_integral T>
class AttributsGen {
public:
    constexpr AttributsGen() = default;
    constexpr AttributsGen(T valeur) : bits(valeur) {}

    constexpr T DonneValeur() const { return bits; }
    // Compared and combined as the word itself.
    constexpr operator T() const { return bits; }

    // Every bit of masque is set (true for an empty mask).
    constexpr bool Possede(T masque) const { return (bits & masque) == masque; }
    // At least one bit of masque is set.
    constexpr bool PossedeUn(T masque) const { return (bits & masque) != 0; }
    constexpr void Ajoute(T masque) { bits = static_cast<T>(bits | masque); }
    constexpr void Retire(T masque) { bits = static_cast<T>(bits & static_cast<T>(~masque)); }
    constexpr void Mets(T masque, bool present) { present ? Ajoute(masque) : Retire(masque); }

private:
    T bits = 0;
};
