#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "libcorekit/foundation/Flux.h"

class UniChaine;
class UniChemin;

namespace nbk {

// Stored forms of values in byte streams. These layouts are those of every data
// file written through this library, so writers and readers must agree with them
// to the bit:
// - fixed-width numbers are little-endian in their width;
// - lengths are VarElias numbers (SerialiseurVarElias), strings their bytes after
//   their byte length, with no terminator.
// Each Ecris writes at the stream's position and returns that position, where the
// value starts. Each Lis reads at the stream's position; a stream that ends before
// the value does, or a stored length larger than what remains in the stream,
// throws exceptions::ErreurDeserialisation, so damaged data never yields a
// half-read value or an allocation sized by garbage.
//
// All the families are classes without data whose operations are static.
// Other subsystems add specialisations of Serialiseur for their own structures
// with the same two operations.
template <typename T>
class Serialiseur;

namespace detail {

// One value of a basic type in its machine width. bool is one byte, 0 or 1 when
// written, true for any non-zero byte when read; float and double are their IEEE
// 754 bits; char16_t is one UTF-16 code unit.
template <typename T>
class SerialiseurLargeurFixe {
public:
    static uint64_t Ecris(FluxSortie &flux, T const &valeur);
    static void Lis(FluxEntree &flux, T *destination);
};

extern template class SerialiseurLargeurFixe<char>;
extern template class SerialiseurLargeurFixe<unsigned char>;
extern template class SerialiseurLargeurFixe<bool>;
extern template class SerialiseurLargeurFixe<short>;
extern template class SerialiseurLargeurFixe<unsigned short>;
extern template class SerialiseurLargeurFixe<char16_t>;
extern template class SerialiseurLargeurFixe<int>;
extern template class SerialiseurLargeurFixe<unsigned int>;
extern template class SerialiseurLargeurFixe<float>;
extern template class SerialiseurLargeurFixe<int64_t>;
extern template class SerialiseurLargeurFixe<uint64_t>;
extern template class SerialiseurLargeurFixe<double>;

} // namespace detail

template <> class Serialiseur<char> : public detail::SerialiseurLargeurFixe<char> {};
template <> class Serialiseur<unsigned char> : public detail::SerialiseurLargeurFixe<unsigned char> {};
template <> class Serialiseur<bool> : public detail::SerialiseurLargeurFixe<bool> {};
template <> class Serialiseur<short> : public detail::SerialiseurLargeurFixe<short> {};
template <> class Serialiseur<unsigned short> : public detail::SerialiseurLargeurFixe<unsigned short> {};
template <> class Serialiseur<char16_t> : public detail::SerialiseurLargeurFixe<char16_t> {};
template <> class Serialiseur<int> : public detail::SerialiseurLargeurFixe<int> {};
template <> class Serialiseur<unsigned int> : public detail::SerialiseurLargeurFixe<unsigned int> {};
template <> class Serialiseur<float> : public detail::SerialiseurLargeurFixe<float> {};
template <> class Serialiseur<int64_t> : public detail::SerialiseurLargeurFixe<int64_t> {};
template <> class Serialiseur<uint64_t> : public detail::SerialiseurLargeurFixe<uint64_t> {};
template <> class Serialiseur<double> : public detail::SerialiseurLargeurFixe<double> {};

// A NUL-terminated text: VarElias(n), then its n bytes up to the NUL. A null
// pointer is written as the empty text. Lis gives a new array of n + 1 bytes,
// NUL-terminated, that the caller owns and frees with delete[].
template <>
class Serialiseur<char const *> {
public:
    static uint64_t Ecris(FluxSortie &flux, char const *const &texte);
    static void Lis(FluxEntree &flux, char const **destination);
};

template <>
class Serialiseur<char *> {
public:
    static uint64_t Ecris(FluxSortie &flux, char *const &texte);
    static void Lis(FluxEntree &flux, char **destination);
};

// VarElias(size), then the bytes, embedded NULs included.
template <>
class Serialiseur<std::string> {
public:
    static uint64_t Ecris(FluxSortie &flux, std::string const &texte);
    static void Lis(FluxEntree &flux, std::string *destination);
};

// The UTF-8 form up to its first NUL byte: VarElias(n), then the n bytes. Paths
// (UniChemin) are written and read through this form too.
template <>
class Serialiseur<UniChaine> {
public:
    static uint64_t Ecris(FluxSortie &flux, UniChaine const &texte);
    static void Lis(FluxEntree &flux, UniChaine *destination);
};

// A path has the stored form of its text. The operations are templates only so
// that this header needs no definition of UniChemin: they are instantiated where
// the caller has it.
template <>
class Serialiseur<UniChemin> {
public:
    template <typename C = UniChemin>
        requires std::is_same_v<C, UniChemin>
    static uint64_t Ecris(FluxSortie &flux, C const &chemin)
    {
        return Serialiseur<UniChaine>::Ecris(flux, chemin);
    }
    template <typename C = UniChemin>
        requires std::is_same_v<C, UniChemin>
    static void Lis(FluxEntree &flux, C *destination)
    {
        Serialiseur<UniChaine>::Lis(flux, destination);
    }
};

// An unsigned number on a width chosen by the caller, least significant byte
// first. Widths above 8 write zero bytes after the eighth; on reading, bytes
// beyond the destination's own width are consumed and dropped.
class SerialiseNombreSurNbOctets {
public:
    static uint64_t Ecris(FluxSortie &flux, uint64_t valeur, unsigned char largeur);
    static void Lis(FluxEntree &flux, unsigned char *destination, unsigned char largeur);
    static void Lis(FluxEntree &flux, unsigned int *destination, unsigned char largeur);
    static void Lis(FluxEntree &flux, uint64_t *destination, unsigned char largeur);
    static void Lis(FluxEntree &flux, char16_t *destination, unsigned char largeur);
};

// The three low bytes of a number (0 to 16,777,215), little-endian.
class SerialiseurTroisOctets {
public:
    static uint64_t Ecris(FluxSortie &flux, unsigned int const &valeur);
    static void Lis(FluxEntree &flux, unsigned int *destination);
};

// The five low bytes of a number (0 to 1,099,511,627,775), little-endian.
class SerialiseurCinqOctets {
public:
    static uint64_t Ecris(FluxSortie &flux, uint64_t const &valeur);
    static void Lis(FluxEntree &flux, uint64_t *destination);
};

// An unsigned number on 1 to 8 bytes, big-endian, the length told by the first
// byte: n - 1 zero bits, a marker bit, then the payload v - B[n - 1], where B is
// the bias of each length (B[0] = 0, B[k] = 2^7 + ... + 2^(7k)). Values from 0 to
// B[8] - 1 = 72,624,976,668,147,839 can be coded; a larger one throws
// exceptions::ErreurDeserialisation and writes nothing. A first byte 0 never
// starts a number and throws on reading.
class SerialiseurVarElias {
public:
    static constexpr uint64_t kValeurMax = 72624976668147839ull;

    static uint64_t Ecris(FluxSortie &flux, uint64_t const &valeur);
    static void Lis(FluxEntree &flux, uint64_t *destination);
    // The 32-bit and 16-bit forms keep the low bits of the decoded value.
    static void Lis(FluxEntree &flux, unsigned int *destination);
    static void Lis(FluxEntree &flux, unsigned short *destination);
    // The number of bytes (1 to 8) of the value's form; 9 for a value that
    // cannot be coded.
    static uint64_t NbBitsRequis(uint64_t const &valeur);
    // Decodes one value from the nb bytes at octets, for readers that walk bytes
    // in place: the number of bytes the value took, or 0 when its form is not
    // whole within nb bytes or starts with a zero byte (destination untouched).
    static unsigned DecodeEnPlace(unsigned char const *octets, uint64_t nb, uint64_t *destination);
};

} // namespace nbk
