/*
 * Turns values into the library's stored bytes and back. Fixed-width values go through an unsigned
 * integer of the same size and are laid out by shifts, so the bytes do not depend on the machine's
 * byte order. Strings put a VarElias length before their bytes, and their readers check that
 * length against the stream before allocating. Reads go through LisOctets, which turns a short
 * read into an exception, and destinations are assigned only after the bytes have arrived.
 */
#include "libcorekit/foundation/Serialiseur.h"

#include <bit>
#include <climits>
#include <cstring>
#include <memory>
#include <type_traits>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/UniChaine.h"

namespace nbk {

namespace {

// The error messages contain accented letters, so their bytes are decoded explicitly as UTF-8.
UniChaine U8(char const *texte)
{
    return UniChaine(texte, UniChaine::kCodageUTF8, -1);
}

UniChaine Nombre(uint64_t n)
{
    return UniChaine::DepuisNombre(n, 10, 0, false, false);
}

// Reads exactly nb bytes or throws: a value is never built from a stream that
// ended before it did.
void LisOctets(FluxEntree &flux, unsigned char *destination, uint64_t nb)
{
    uint64_t const lus = nb == 0 ? 0 : flux.Donne(nb, destination);
    if (lus != nb)
        throw exceptions::ErreurDeserialisation(U8("Flux tronqué : ") + Nombre(lus) + U8(" octets lus sur ") +
                                                Nombre(nb));
}

// A stored length is trusted only up to what the stream still holds, so that
// damaged data cannot make a reader allocate without limit.
uint64_t LisLongueur(FluxEntree &flux)
{
    uint64_t n = 0;
    SerialiseurVarElias::Lis(flux, &n);
    // Asked after the length itself has been consumed, so the count covers only what follows it.
    uint64_t const restants = flux.DonneNbOctetsRestants();
    if (n > restants)
        throw exceptions::ErreurDeserialisation(U8("Longueur stockée ") + Nombre(n) + U8(" au-delà des ") +
                                                Nombre(restants) + U8(" octets restants"));
    return n;
}

uint64_t EcrisOctets(FluxSortie &flux, void const *octets, uint64_t nb)
{
    // Taken before writing, because the caller gets the place where the value starts, not where it
    // ends.
    uint64_t const position = flux.DonnePosition();
    flux.Mets(static_cast<unsigned char const *>(octets), nb);
    return position;
}

uint64_t EcrisTexte(FluxSortie &flux, char const *texte, uint64_t nb)
{
    // This is the position of the length prefix, not of the first character.
    uint64_t const position = flux.DonnePosition();
    SerialiseurVarElias::Ecris(flux, nb);
    if (nb > 0)
        flux.Mets(reinterpret_cast<unsigned char const *>(texte), nb);
    return position;
}

template <typename C>
void LisTexte(FluxEntree &flux, C **destination)
{
    uint64_t const n = LisLongueur(flux);
    // The unique_ptr frees the array if LisOctets throws; ownership passes to the caller only at
    // release, once the text is whole and terminated.
    std::unique_ptr<char[]> texte(new char[n + 1]);
    LisOctets(flux, reinterpret_cast<unsigned char *>(texte.get()), n);
    texte[n] = 0;
    *destination = texte.release();
}

// The unsigned integer of the same width, through which every fixed-width value
// is laid out byte by byte.
template <typename T>
using Brut = std::conditional_t<sizeof(T) == 1, uint8_t,
                                std::conditional_t<sizeof(T) == 2, uint16_t,
                                                   std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;

// Bias of each VarElias length: B[k] = 2^7 + 2^14 + ... + 2^(7k).
constexpr uint64_t kBiais[9] = {0,           128,           16512,           2113664,          270549120,
                                34630287488, 4432676798592, 567382630219904, 72624976668147840};

// Reads bytes beyond the destination's width and keeps the low ones.
template <typename T>
void LisNombre(FluxEntree &flux, T *destination, unsigned char largeur)
{
    // 255 is the largest width an unsigned char can express, so any width fits without a check.
    unsigned char octets[255];
    LisOctets(flux, octets, largeur);
    // Bytes 34 12 give 0x1234. Bytes after the eighth are read but left out, since a shift by 64
    // bits or more would be undefined. A width of 0 reads nothing and gives 0.
    uint64_t valeur = 0;
    for (unsigned i = 0; i < largeur && i < sizeof(uint64_t); ++i)
        valeur |= static_cast<uint64_t>(octets[i]) << (8 * i);
    *destination = static_cast<T>(valeur);
}

} // namespace

namespace detail {

// memcpy takes the value's bits without converting them: 1.0f becomes 0x3F800000 and is written as
// 00 00 80 3F. bool is set apart so that the byte is exactly 0 or 1.
template <typename T>
uint64_t SerialiseurLargeurFixe<T>::Ecris(FluxSortie &flux, T const &valeur)
{
    Brut<T> brut;
    if constexpr (std::is_same_v<T, bool>)
        brut = valeur ? 1 : 0;
    else
        std::memcpy(&brut, &valeur, sizeof(T));
    unsigned char octets[sizeof(T)];
    for (unsigned i = 0; i < sizeof(T); ++i)
        octets[i] = static_cast<unsigned char>(static_cast<uint64_t>(brut) >> (8 * i));
    return EcrisOctets(flux, octets, sizeof(T));
}

template <typename T>
void SerialiseurLargeurFixe<T>::Lis(FluxEntree &flux, T *destination)
{
    unsigned char octets[sizeof(T)];
    LisOctets(flux, octets, sizeof(T));
    uint64_t brut = 0;
    for (unsigned i = 0; i < sizeof(T); ++i)
        brut |= static_cast<uint64_t>(octets[i]) << (8 * i);
    // A stored byte other than 0 or 1 must not be copied into a bool as it is, so it is tested
    // instead.
    if constexpr (std::is_same_v<T, bool>) {
        *destination = brut != 0;
    } else {
        // Narrowed to T's width first, so that memcpy copies the meaningful bytes on a big-endian
        // machine too.
        Brut<T> const valeur = static_cast<Brut<T>>(brut);
        std::memcpy(destination, &valeur, sizeof(T));
    }
}

// The template bodies are visible only here, so a further type needs its instantiation in this
// list, or its users will not link.
template class SerialiseurLargeurFixe<char>;
template class SerialiseurLargeurFixe<unsigned char>;
template class SerialiseurLargeurFixe<bool>;
template class SerialiseurLargeurFixe<short>;
template class SerialiseurLargeurFixe<unsigned short>;
template class SerialiseurLargeurFixe<char16_t>;
template class SerialiseurLargeurFixe<int>;
template class SerialiseurLargeurFixe<unsigned int>;
template class SerialiseurLargeurFixe<float>;
template class SerialiseurLargeurFixe<int64_t>;
template class SerialiseurLargeurFixe<uint64_t>;
template class SerialiseurLargeurFixe<double>;

} // namespace detail

// Strings.

uint64_t Serialiseur<char const *>::Ecris(FluxSortie &flux, char const *const &texte)
{
    // strlen must not receive null. A null pointer is stored as length 0 and therefore reads back
    // as an empty text, not as null.
    return EcrisTexte(flux, texte, texte ? std::strlen(texte) : 0);
}

void Serialiseur<char const *>::Lis(FluxEntree &flux, char const **destination)
{
    LisTexte(flux, destination);
}

uint64_t Serialiseur<char *>::Ecris(FluxSortie &flux, char *const &texte)
{
    return EcrisTexte(flux, texte, texte ? std::strlen(texte) : 0);
}

void Serialiseur<char *>::Lis(FluxEntree &flux, char **destination)
{
    LisTexte(flux, destination);
}

uint64_t Serialiseur<std::string>::Ecris(FluxSortie &flux, std::string const &texte)
{
    return EcrisTexte(flux, texte.data(), texte.size());
}

void Serialiseur<std::string>::Lis(FluxEntree &flux, std::string *destination)
{
    uint64_t const n = LisLongueur(flux);
    // Filled apart and moved at the end, so the destination keeps its old text if the read throws.
    std::string texte(n, '\0');
    LisOctets(flux, reinterpret_cast<unsigned char *>(texte.data()), n);
    *destination = std::move(texte);
}

uint64_t Serialiseur<UniChaine>::Ecris(FluxSortie &flux, UniChaine const &texte)
{
    // The whole string, zero units included, as std::string is written: the
    // reader takes the stored length, so a string cut at its first zero would
    // read back shorter than it was written.
    unsigned int n = 0;
    auto const utf8 = texte.DonneCString(UniChaine::kCodageUTF8, &n);
    return EcrisTexte(flux, utf8.get(), n);
}

void Serialiseur<UniChaine>::Lis(FluxEntree &flux, UniChaine *destination)
{
    uint64_t const n = LisLongueur(flux);
    // The length is passed on as an int below, so a larger one is refused before the cast could
    // change it.
    if (n > static_cast<uint64_t>(INT_MAX))
        throw exceptions::ErreurDeserialisation(U8("Longueur stockée ") + Nombre(n) + U8(" trop grande"));
    std::unique_ptr<char[]> octets(new char[n + 1]);
    LisOctets(flux, reinterpret_cast<unsigned char *>(octets.get()), n);
    octets[n] = 0;
    destination->Mets(octets.get(), UniChaine::kCodageUTF8, static_cast<int>(n));
}

// Numbers on a chosen width.

uint64_t SerialiseNombreSurNbOctets::Ecris(FluxSortie &flux, uint64_t valeur, unsigned char largeur)
{
    uint64_t const position = flux.DonnePosition();
    // 0x1234 on three bytes is written 34 12 00. Bits above the chosen width are dropped without
    // an error, so the caller must pick a width that holds the value.
    for (unsigned i = 0; i < largeur; ++i)
        flux.Mets(static_cast<unsigned char>(i < sizeof(uint64_t) ? valeur >> (8 * i) : 0));
    return position;
}

void SerialiseNombreSurNbOctets::Lis(FluxEntree &flux, unsigned char *destination, unsigned char largeur)
{
    LisNombre(flux, destination, largeur);
}

void SerialiseNombreSurNbOctets::Lis(FluxEntree &flux, unsigned int *destination, unsigned char largeur)
{
    LisNombre(flux, destination, largeur);
}

void SerialiseNombreSurNbOctets::Lis(FluxEntree &flux, uint64_t *destination, unsigned char largeur)
{
    LisNombre(flux, destination, largeur);
}

void SerialiseNombreSurNbOctets::Lis(FluxEntree &flux, char16_t *destination, unsigned char largeur)
{
    LisNombre(flux, destination, largeur);
}

uint64_t SerialiseurTroisOctets::Ecris(FluxSortie &flux, unsigned int const &valeur)
{
    // The top byte is not stored: 0x01000002 would read back as 2.
    unsigned char const octets[3] = {static_cast<unsigned char>(valeur), static_cast<unsigned char>(valeur >> 8),
                                     static_cast<unsigned char>(valeur >> 16)};
    return EcrisOctets(flux, octets, 3);
}

void SerialiseurTroisOctets::Lis(FluxEntree &flux, unsigned int *destination)
{
    LisNombre(flux, destination, 3);
}

uint64_t SerialiseurCinqOctets::Ecris(FluxSortie &flux, uint64_t const &valeur)
{
    unsigned char octets[5];
    for (unsigned i = 0; i < 5; ++i)
        octets[i] = static_cast<unsigned char>(valeur >> (8 * i));
    return EcrisOctets(flux, octets, 5);
}

void SerialiseurCinqOctets::Lis(FluxEntree &flux, uint64_t *destination)
{
    LisNombre(flux, destination, 5);
}

// VarElias.

uint64_t SerialiseurVarElias::NbBitsRequis(uint64_t const &valeur)
{
    // The result counts bytes. 127 gives 1, 128 gives 2, 16511 gives 2 and 16512 gives 3. The test
    // on n comes first, which keeps the index within kBiais; the loop leaves with 9 when even
    // kBiais[8] is reached.
    uint64_t n = 1;
    while (n <= 8 && valeur >= kBiais[n])
        ++n;
    return n;
}

uint64_t SerialiseurVarElias::Ecris(FluxSortie &flux, uint64_t const &valeur)
{
    uint64_t const n = NbBitsRequis(valeur);
    if (n > 8)
        throw exceptions::ErreurDeserialisation(U8("VarElias : valeur 0"));
    // Length n covers 2^(7n) values, so the payload fits in 7n bits and leaves the marker's bit
    // and those above it zero. For 300, n is 2 and p is 300 - 128 = 172, giving 00 AC; the marker
    // 0x40 makes it 40 AC.
    uint64_t p = valeur - kBiais[n - 1];
    unsigned char octets[8];
    for (uint64_t i = n; i-- > 0;) {
        octets[i] = static_cast<unsigned char>(p);
        p >>= 8;
    }
    octets[0] |= static_cast<unsigned char>(0x80u >> (n - 1));
    return EcrisOctets(flux, octets, n);
}

void SerialiseurVarElias::Lis(FluxEntree &flux, uint64_t *destination)
{
    unsigned char premier = 0;
    LisOctets(flux, &premier, 1);
    // A zero byte has no marker bit; it would give n = 9, with more bytes to follow than suite can
    // hold.
    if (premier == 0)
        throw exceptions::ErreurDeserialisation(U8("VarElias : valeur 0"));
    // The zero bits before the marker give the length. For 40 AC there is one, so n is 2; clearing
    // the marker leaves 0, the next byte makes p 172, and adding the bias 128 restores 300.
    unsigned const n = static_cast<unsigned>(std::countl_zero(premier)) + 1;
    uint64_t p = premier & ~(0x80u >> (n - 1));
    unsigned char suite[7];
    LisOctets(flux, suite, n - 1);
    for (unsigned i = 0; i + 1 < n; ++i)
        p = (p << 8) | suite[i];
    *destination = p + kBiais[n - 1];
}

unsigned SerialiseurVarElias::DecodeEnPlace(unsigned char const *octets, uint64_t nb, uint64_t *destination)
{
    // Both refusals come before any byte past the first is read and before the destination is
    // written. A caller can thus take 0 as a sign to stop, or to try again with more bytes.
    if (nb == 0 || octets[0] == 0)
        return 0;
    unsigned const n = static_cast<unsigned>(std::countl_zero(octets[0])) + 1;
    if (n > nb)
        return 0;
    uint64_t p = octets[0] & ~(0x80u >> (n - 1));
    for (unsigned i = 1; i < n; ++i)
        p = (p << 8) | octets[i];
    *destination = p + kBiais[n - 1];
    return n;
}

void SerialiseurVarElias::Lis(FluxEntree &flux, unsigned int *destination)
{
    uint64_t valeur = 0;
    Lis(flux, &valeur);
    *destination = static_cast<unsigned int>(valeur);
}

void SerialiseurVarElias::Lis(FluxEntree &flux, unsigned short *destination)
{
    // Decoded in full first, so the stream moves past the whole number even when its high bits are
    // lost: 70000 becomes 4464 here.
    uint64_t valeur = 0;
    Lis(flux, &valeur);
    *destination = static_cast<unsigned short>(valeur);
}

} // namespace nbk
