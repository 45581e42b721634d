#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>

#include "libcorekit/foundation/Objet.h"

namespace nbk {

// Hash functor of the hash tables: maps a value to an unsigned 64-bit hash.
// Defined here for numbers, enumerations, object pointers and the objects of
// the foundation (which hash themselves); other key types specialise it.
template <typename T>
struct FonctionDeHache;

// Signed integers are sign-extended, unsigned ones and characters zero-extended.
template <typename T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
struct FonctionDeHache<T> {
    uint64_t operator()(T valeur) const
    {
        if constexpr (std::is_enum_v<T>)
            return FonctionDeHache<std::underlying_type_t<T>>()(static_cast<std::underlying_type_t<T>>(valeur));
        else if constexpr (std::is_signed_v<T>)
            return static_cast<uint64_t>(static_cast<int64_t>(valeur));
        else
            return static_cast<uint64_t>(valeur);
    }
};

// The IEEE 754 bit pattern, a float's in the low half.
template <>
struct FonctionDeHache<float> {
    uint64_t operator()(float valeur) const { return std::bit_cast<uint32_t>(valeur); }
};

template <>
struct FonctionDeHache<double> {
    uint64_t operator()(double valeur) const { return std::bit_cast<uint64_t>(valeur); }
};

// An object, or a pointer to one, hashes through its own virtual hash.
template <typename T>
    requires std::derived_from<T, Objet>
struct FonctionDeHache<T> {
    uint64_t operator()(T const &valeur) const { return valeur.hash(); }
};

template <typename T>
    requires std::derived_from<T, Objet>
struct FonctionDeHache<T *> {
    uint64_t operator()(T const *valeur) const { return valeur->hash(); }
};

// Text: lookup3 (hashlittle2) over the bytes, with the seeds 0xAC867C1D and
// 0x5434E4C4; the primary result in the high half, the secondary in the low.
// A C string hashes the bytes before its zero, a std::string all its bytes.
template <>
struct FonctionDeHache<char const *> {
    uint64_t operator()(char const *texte) const;
};

template <>
struct FonctionDeHache<char *> {
    uint64_t operator()(char const *texte) const { return FonctionDeHache<char const *>()(texte); }
};

template <>
struct FonctionDeHache<std::string> {
    uint64_t operator()(std::string const &texte) const;
};

} // namespace nbk
