#include "libcorekit/strings/ConvertisseurChaineN.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <type_traits>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Flux.h"
#include "libcorekit/foundation/OperationUnique.h"
#include "libcorekit/lexicon/MapPos.h"
#include "libcorekit/strings/BlocsUTF8.h"
#include "libcorekit/strings/TablesCodePages.h"

namespace nbk {

namespace {

constexpr char16_t kRemplacement = 0xFFFD;

bool EstSurrogatHaut(char16_t u)
{
    return u >= 0xD800 && u <= 0xDBFF;
}

bool EstSurrogatBas(char16_t u)
{
    return u >= 0xDC00 && u <= 0xDFFF;
}

// --- UTF-8 ------------------------------------------------------------------

// The character at cars: its code point and the units it takes. A high surrogate
// pairs only with a low one that follows it; any other surrogate stands alone,
// so that the unit after it is never lost.
uint32_t CodePoint(char16_t const *cars, std::size_t nb, std::size_t *nbLus)
{
    char16_t const u = cars[0];
    if (EstSurrogatHaut(u) && nb >= 2 && EstSurrogatBas(cars[1])) {
        *nbLus = 2;
        return ((uint32_t(u) & 0x3FF) + 0x40) * 0x400 + (uint32_t(cars[1]) & 0x3FF);
    }
    *nbLus = 1;
    return u;
}

std::size_t TailleUTF8(uint32_t cp)
{
    return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
}

std::size_t EcrisUTF8(uint32_t cp, unsigned char *sortie)
{
    if (cp < 0x80) {
        sortie[0] = static_cast<unsigned char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        sortie[0] = static_cast<unsigned char>(0xC0 | (cp >> 6));
        sortie[1] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        sortie[0] = static_cast<unsigned char>(0xE0 | (cp >> 12));
        sortie[1] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
        sortie[2] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        return 3;
    }
    sortie[0] = static_cast<unsigned char>(0xF0 | (cp >> 18));
    sortie[1] = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
    sortie[2] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
    sortie[3] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
    return 4;
}

// Well-formed UTF-8 byte sequences: for each first-byte range, the length of
// the sequence and the range allowed for each following byte. Overlong forms
// and encoded surrogates are left out by these ranges.
struct LigneUTF8 {
    unsigned char premierMin, premierMax;
    unsigned char nbOctets;
    unsigned char suivantsMin[3], suivantsMax[3];
};

constexpr LigneUTF8 kLignesUTF8[] = {
    {0x00, 0x7F, 1, {0, 0, 0}, {0, 0, 0}},
    {0xC2, 0xDF, 2, {0x80, 0, 0}, {0xBF, 0, 0}},
    {0xE0, 0xE0, 3, {0xA0, 0x80, 0}, {0xBF, 0xBF, 0}},
    {0xE1, 0xEC, 3, {0x80, 0x80, 0}, {0xBF, 0xBF, 0}},
    {0xED, 0xED, 3, {0x80, 0x80, 0}, {0x9F, 0xBF, 0}},
    {0xEE, 0xEF, 3, {0x80, 0x80, 0}, {0xBF, 0xBF, 0}},
    {0xF0, 0xF0, 4, {0x90, 0x80, 0x80}, {0xBF, 0xBF, 0xBF}},
    {0xF1, 0xF3, 4, {0x80, 0x80, 0x80}, {0xBF, 0xBF, 0xBF}},
    {0xF4, 0xF4, 4, {0x80, 0x80, 0x80}, {0x8F, 0xBF, 0xBF}},
};

// The row of each first byte (its index in kLignesUTF8), -1 when none holds it.
struct IndexLignesUTF8 {
    signed char ligne[256];
    constexpr IndexLignesUTF8() : ligne{}
    {
        for (int b = 0; b < 256; ++b) {
            ligne[b] = -1;
            for (int l = 0; l < static_cast<int>(std::size(kLignesUTF8)); ++l)
                if (b >= kLignesUTF8[l].premierMin && b <= kLignesUTF8[l].premierMax)
                    ligne[b] = static_cast<signed char>(l);
        }
    }
};
constexpr IndexLignesUTF8 kIndexLignesUTF8;

inline LigneUTF8 const *LigneDe(unsigned char b)
{
    int const l = kIndexLignesUTF8.ligne[b];
    return l < 0 ? nullptr : &kLignesUTF8[l];
}

// Decodes the well-formed sequence of ligne->nbOctets bytes at octets.
std::size_t DecodeSequence(unsigned char const *octets, std::size_t nbOctets, char16_t *sortie)
{
    unsigned char const b = octets[0];
    switch (nbOctets) {
    case 1:
        sortie[0] = b;
        return 1;
    case 2:
        sortie[0] = static_cast<char16_t>(((b & 0x1F) << 6) | (octets[1] & 0x3F));
        return 1;
    case 3:
        sortie[0] = static_cast<char16_t>(((b & 0x0F) << 12) | ((octets[1] & 0x3F) << 6) | (octets[2] & 0x3F));
        return 1;
    default: {
        uint32_t const v = ((uint32_t(b & 0x07) << 18) | (uint32_t(octets[1] & 0x3F) << 12) |
                            (uint32_t(octets[2] & 0x3F) << 6) | uint32_t(octets[3] & 0x3F)) -
                           0x10000;
        sortie[0] = static_cast<char16_t>(0xD800 | (v >> 10));
        sortie[1] = static_cast<char16_t>(0xDC00 | (v & 0x3FF));
        return 2;
    }
    }
}

// Bytes taken by the character at octets and the units it gives, without decoding.
std::size_t MesureUTF8(unsigned char const *octets, std::size_t nbOctets, std::size_t *nbUnites)
{
    unsigned char const b = octets[0];
    *nbUnites = 1;
    if (b < 0x80)
        return 1;
    LigneUTF8 const *ligne = LigneDe(b);
    if (ligne == nullptr)
        return 1;
    for (std::size_t i = 1; i < ligne->nbOctets; ++i) {
        if (i >= nbOctets || octets[i] < ligne->suivantsMin[i - 1] || octets[i] > ligne->suivantsMax[i - 1])
            return i;
    }
    if (ligne->nbOctets == 4)
        *nbUnites = 2;
    return ligne->nbOctets;
}

std::size_t DeConvCarUTF8(char16_t *sortie, std::size_t *nbUniCars, unsigned char const *octets,
                          std::size_t nbOctets)
{
    *nbUniCars = 1;
    if (nbOctets == 0) {
        sortie[0] = kRemplacement;
        return 1;
    }
    unsigned char const b = octets[0];
    if (b < 0x80) {
        sortie[0] = b;
        return 1;
    }
    std::size_t nb = 0;
    std::size_t const consommes = MesureUTF8(octets, nbOctets, &nb);
    LigneUTF8 const *ligne = LigneDe(b);
    if (ligne == nullptr || consommes < ligne->nbOctets) {
        sortie[0] = kRemplacement;
        return consommes;
    }
    *nbUniCars = DecodeSequence(octets, consommes, sortie);
    return consommes;
}

// The UTF-8 character operations as plain functions, which the string-level
// conversions below inline (the library's exported members cannot be).
struct OperationsUTF8 {
    std::size_t TailleCarConverti(char16_t const *cars, std::size_t nb, std::size_t *nbLus) const
    {
        return nb == 0 ? 0 : TailleUTF8(CodePoint(cars, nb, nbLus));
    }
    std::size_t ConvCar(char16_t const *cars, std::size_t nb, std::size_t *nbLus, char *sortie) const
    {
        return nb == 0 ? 0 : EcrisUTF8(CodePoint(cars, nb, nbLus), reinterpret_cast<unsigned char *>(sortie));
    }
    std::size_t DeConvCar(char16_t *sortie, std::size_t *nbUniCars, unsigned char const *octets,
                          std::size_t nbOctets) const
    {
        return DeConvCarUTF8(sortie, nbUniCars, octets, nbOctets);
    }
};

// True when the three bytes at p, whose first is E0-EF, are a well-formed sequence.
inline bool TroisOctetsBienFormes(unsigned char const *p)
{
    unsigned char const bas = p[0] == 0xE0 ? 0xA0 : 0x80;
    unsigned char const haut = p[0] == 0xED ? 0x9F : 0xBF;
    return p[1] >= bas && p[1] <= haut && (p[2] & 0xC0) == 0x80;
}

// Writes the character at cars[*i] (nb units in all) at s; returns the bytes
// written and moves *i past its units.
inline std::size_t EcrisCarUTF8(char16_t const *cars, std::size_t nb, std::size_t *i, unsigned char *s)
{
    char16_t const u = cars[*i];
    if (u < 0x80) {
        s[0] = static_cast<unsigned char>(u);
        ++*i;
        return 1;
    }
    if (u < 0x800) {
        s[0] = static_cast<unsigned char>(0xC0 | (u >> 6));
        s[1] = static_cast<unsigned char>(0x80 | (u & 0x3F));
        ++*i;
        return 2;
    }
    std::size_t k = 1;
    std::size_t const l = EcrisUTF8(CodePoint(cars + *i, nb - *i, &k), s);
    *i += k;
    return l;
}

// Writes whole characters of cars[0..nb) into sortie while they fit in place
// bytes, stopping at the first that does not; returns the bytes written and
// sets *nbLus to the units they take. The same bytes as the character-level
// operations, without checking the room character by character: while the
// room left holds three bytes for each unit of a stretch, the stretch is
// written straight (a pair, four bytes, may start on its last unit: one byte is
// kept spare for it).
std::size_t EcrisUTF8Unites(char16_t const *cars, std::size_t nb, unsigned char *sortie, std::size_t place,
                            std::size_t *nbLus)
{
    std::size_t i = 0;
    std::size_t ecrits = 0;
    for (;;) {
        std::size_t const libre = place - ecrits;
        std::size_t const fin = std::min(nb, i + (libre == 0 ? 0 : (libre - 1) / 3));
        if (fin < i + 16)
            break;
        while (i < fin) {
            std::size_t lus = 0;
            ecrits += detail::EncodeBlocsUTF8(cars + i, fin - i, sortie + ecrits, &lus);
            i += lus;
            if (i >= fin)
                break;
            // A block holding a surrogate, or the stretch's last units.
            std::size_t const limite = i + 8;
            do
                ecrits += EcrisCarUTF8(cars, nb, &i, sortie + ecrits);
            while (i < limite && i < fin);
        }
    }
    while (i < nb) {
        std::size_t k = 1;
        uint32_t const cp = CodePoint(cars + i, nb - i, &k);
        std::size_t const t = TailleUTF8(cp);
        if (ecrits + t > place)
            break;
        EcrisUTF8(cp, sortie + ecrits);
        ecrits += t;
        i += k;
    }
    *nbLus = i;
    return ecrits;
}

} // namespace

// --- The string-level conversions -------------------------------------------
//
// Each is written once over the character operations: for UTF-8, which the
// bulk of the engine's text goes through, they are inlined (OperationsUTF8);
// any other converter is called through its virtual operations.

namespace {

constexpr char16_t kZero[1] = {0};

template <class C>
std::size_t TailleUniCars(C const &conv, char16_t const *cars, std::size_t nb)
{
    if constexpr (std::is_same_v<C, OperationsUTF8>)
        return detail::TailleUTF8Unites(cars, nb);
    std::size_t total = 0;
    std::size_t i = 0;
    while (i < nb) {
        std::size_t k = 0;
        total += conv.TailleCarConverti(cars + i, nb - i, &k);
        if (k == 0)
            break;
        i += k;
    }
    return total;
}

template <class C>
char *ConvVersOctets(C const &conv, ChaineN const &chaine, char **adresse, std::size_t tailleTampon, char *tampon,
                     std::size_t *tailleConvertie, MapPos *map)
{
    std::size_t nbLus = 0;
    std::size_t const t = conv.TailleCarConverti(kZero, 1, &nbLus);
    if (tailleConvertie != nullptr)
        *tailleConvertie = 0;

    char16_t const *cars = chaine.PreteUniCString();
    std::size_t const longueur = chaine.Longueur();
    char *sortie;
    std::size_t place;
    if (tampon != nullptr && tailleTampon > 0) {
        if (tailleTampon < t) {
            tampon[0] = 0;
            // Nothing written: every unit maps to no byte.
            if (map != nullptr && longueur > 0) {
                map->Init(static_cast<int32_t>(longueur));
                map->RemplaceInterneSelonPosExternes({0, static_cast<int32_t>(longueur)}, 0, {false, false});
            }
            return tampon;
        }
        sortie = tampon;
        place = tailleTampon - t;
    } else {
        if (adresse != nullptr && *adresse != nullptr) {
            delete[] *adresse;
            *adresse = nullptr;
        }
        if constexpr (std::is_same_v<C, OperationsUTF8>) {
            if (map == nullptr) {
                // One pass into optimistic room; the rest, if any, into a buffer of
                // the exact size.
                place = detail::PlaceUTF8Optimiste(longueur);
                std::unique_ptr<char[]> bloc(new char[place + 1]);
                std::size_t lus = 0;
                std::size_t ecrits =
                    EcrisUTF8Unites(cars, longueur, reinterpret_cast<unsigned char *>(bloc.get()), place, &lus);
                if (lus < longueur) {
                    std::size_t const reste = detail::TailleUTF8Unites(cars + lus, longueur - lus);
                    std::unique_ptr<char[]> exact(new char[ecrits + reste + 1]);
                    std::memcpy(exact.get(), bloc.get(), ecrits);
                    std::size_t fin = 0;
                    ecrits += EcrisUTF8Unites(cars + lus, longueur - lus,
                                              reinterpret_cast<unsigned char *>(exact.get() + ecrits), reste, &fin);
                    bloc = std::move(exact);
                }
                bloc[ecrits] = 0;
                if (tailleConvertie != nullptr)
                    *tailleConvertie = ecrits;
                sortie = bloc.release();
                if (adresse != nullptr)
                    *adresse = sortie;
                return sortie;
            }
        }
        place = longueur == 0 ? 0 : TailleUniCars(conv, cars, longueur);
        sortie = new char[place + t];
        if (adresse != nullptr)
            *adresse = sortie;
    }

    // The map relates unit positions of the string (external) to byte offsets
    // of the conversion (internal); a character of one unit written as one byte
    // keeps the identity, any other is recorded as a replacement.
    if constexpr (std::is_same_v<C, OperationsUTF8>) {
        if (map == nullptr) {
            std::size_t lus = 0;
            std::size_t const ecrits =
                EcrisUTF8Unites(cars, longueur, reinterpret_cast<unsigned char *>(sortie), place, &lus);
            if (tailleConvertie != nullptr)
                *tailleConvertie = ecrits;
            sortie[ecrits] = 0;
            return sortie;
        }
    }
    if (map != nullptr && longueur > 0)
        map->Init(static_cast<int32_t>(longueur));
    std::size_t i = 0;
    std::size_t ecrits = 0;
    while (i < longueur && ecrits < place) {
        if constexpr (std::is_same_v<C, OperationsUTF8>) {
            while (i < longueur && ecrits < place && cars[i] < 0x80)
                sortie[ecrits++] = static_cast<char>(cars[i++]);
            if (i >= longueur || ecrits >= place)
                break;
        }
        std::size_t k = 0;
        std::size_t const n = conv.TailleCarConverti(cars + i, longueur - i, &k);
        if (ecrits + n > place || k == 0)
            break;
        std::size_t const l = conv.ConvCar(cars + i, longueur - i, &k, sortie + ecrits);
        if (map != nullptr && (l != 1 || k != 1))
            map->RemplaceInterneSelonPosExternes({static_cast<int32_t>(i), static_cast<int32_t>(i + k)},
                                                 static_cast<int32_t>(l), {false, false});
        i += k;
        ecrits += l;
    }
    // Units left out for want of room have no bytes: the map must not place them
    // past the end of what was written.
    if (map != nullptr && i < longueur)
        map->RemplaceInterneSelonPosExternes({static_cast<int32_t>(i), static_cast<int32_t>(longueur)}, 0,
                                             {false, false});
    if (tailleConvertie != nullptr)
        *tailleConvertie = ecrits;
    conv.ConvCar(kZero, 1, &nbLus, sortie + ecrits);
    return sortie;
}

// Returns the units written. *bienForme, when given, tells whether every byte
// was read without meeting an ill-formed sequence.
template <class C>
std::size_t DecodeUniCars(C const &conv, char16_t *sortie, std::size_t nbUniCars, char const *octets, std::size_t nbOctets,
                   bool *bienForme = nullptr)
{
    auto const *p = reinterpret_cast<unsigned char const *>(octets);
    std::size_t ecrits = 0;
    std::size_t lus = 0;
    // Below this byte, what the blocks left is taken one character at a time
    // before they are tried again.
    std::size_t limite = 0;
    while (ecrits < nbUniCars && lus < nbOctets) {
        if constexpr (std::is_same_v<C, OperationsUTF8>) {
            if (lus >= limite) {
                // Never more units than the caller made room for: at most one per byte read.
                std::size_t bloc = 0;
                ecrits += detail::DecodeBlocsUTF8(p + lus, std::min(nbOctets - lus, nbUniCars - ecrits),
                                                  sortie + ecrits, &bloc);
                lus += bloc;
                limite = lus + 16;
                if (ecrits >= nbUniCars || lus >= nbOctets)
                    break;
            }
            unsigned char const b = p[lus];
            if (b < 0x80) {
                sortie[ecrits++] = b;
                ++lus;
                continue;
            }
            // Two-byte characters, the accented Latin letters, without the table.
            if (b >= 0xC2 && b <= 0xDF && lus + 1 < nbOctets && (p[lus + 1] & 0xC0) == 0x80) {
                sortie[ecrits++] = static_cast<char16_t>(((b & 0x1F) << 6) | (p[lus + 1] & 0x3F));
                lus += 2;
                continue;
            }
            // Three-byte characters: typographic quotes and dashes, the euro sign.
            if ((b & 0xF0) == 0xE0 && lus + 2 < nbOctets && TroisOctetsBienFormes(p + lus)) {
                sortie[ecrits++] =
                    static_cast<char16_t>(((b & 0x0F) << 12) | ((p[lus + 1] & 0x3F) << 6) | (p[lus + 2] & 0x3F));
                lus += 3;
                continue;
            }
        }
        char16_t unites[2];
        std::size_t nb = 0;
        std::size_t const consommes = conv.DeConvCar(unites, &nb, p + lus, nbOctets - lus);
        if constexpr (std::is_same_v<C, OperationsUTF8>) {
            if (bienForme != nullptr) {
                LigneUTF8 const *ligne = LigneDe(p[lus]);
                if (ligne == nullptr || consommes < ligne->nbOctets)
                    *bienForme = false;
            }
        }
        // Never more units than the caller made room for.
        for (std::size_t j = 0; j < nb && ecrits < nbUniCars; ++j)
            sortie[ecrits++] = unites[j];
        lus += consommes == 0 ? 1 : consommes;
    }
    if (bienForme != nullptr && lus < nbOctets)
        *bienForme = false;
    return ecrits;
}

} // namespace

ConvertisseurChaineN::~ConvertisseurChaineN() = default;

char *ConvertisseurChaineN::Conv(ChaineN const &chaine, char **adresse, std::size_t tailleTampon, char *tampon,
                                 std::size_t *tailleConvertie, MapPos *map) const
{
    if (estUTF8)
        return ConvVersOctets(OperationsUTF8(), chaine, adresse, tailleTampon, tampon, tailleConvertie, map);
    return ConvVersOctets(*this, chaine, adresse, tailleTampon, tampon, tailleConvertie, map);
}

void ConvertisseurChaineN::Conv(ChaineN const &chaine, FluxSortie &flux, ChaineN::Codage) const
{
    char16_t const *cars = chaine.PreteUniCString();
    std::size_t const longueur = chaine.Longueur();
    std::size_t i = 0;
    if (estUTF8) {
        // The stores write tens of thousands of texts a save: encoded into a
        // local buffer and handed over in runs, not a stream call a byte.
        unsigned char tampon[512];
        std::size_t n = 0;
        while (i < longueur) {
            if (n + 4 > sizeof tampon) {
                flux.Mets(tampon, n);
                n = 0;
            }
            if (cars[i] < 0x80) {
                tampon[n++] = static_cast<unsigned char>(cars[i++]);
                continue;
            }
            std::size_t k = 0;
            n += EcrisUTF8(CodePoint(cars + i, longueur - i, &k), tampon + n);
            i += k;
        }
        if (n == sizeof tampon) {
            flux.Mets(tampon, n);
            n = 0;
        }
        tampon[n++] = 0;
        flux.Mets(tampon, n);
        return;
    }
    while (i < longueur) {
        std::size_t k = 0;
        ConvCarVersFlux(cars + i, longueur - i, &k, flux);
        if (k == 0)
            break;
        i += k;
    }
    // The zero character of the code page: one byte, or two for UTF-16, so
    // that reading back with the same converter finds it.
    std::size_t nbLus = 0;
    ConvCarVersFlux(kZero, 1, &nbLus, flux);
}

void ConvertisseurChaineN::DeConv(ChaineN &chaine, FluxEntree &flux) const
{
    if (!chaine.empty())
        chaine.AssureAccesExclusif();
    for (;;) {
        std::size_t const longueur = chaine.Longueur();
        chaine.Assure(longueur + 2);
        chaine.AssureAccesExclusif();
        char16_t *cars = chaine.Cars();
        // A read that yields nothing leaves this zero, which ends the text.
        cars[longueur] = 0;
        std::size_t nbUnites = 0;
        DeConvCarDepuisFlux(cars + longueur, &nbUnites, flux);
        if (cars[longueur] == 0) {
            chaine.MetsLongueur(longueur);
            return;
        }
        if (flux.EstALaFin()) {
            // Not terminated: keep what came before this last character.
            cars[longueur] = 0;
            throw exceptions::OperationInvalide();
        }
        if (nbUnites > 2)
            nbUnites = 2;
        cars[longueur + nbUnites] = 0;
        chaine.MetsLongueur(longueur + nbUnites);
    }
}

void ConvertisseurChaineN::DeConv(ChaineN &chaine, char const *octets, std::size_t nbOctets) const
{
    std::size_t const longueur = chaine.Longueur();
    if (estUTF8) {
        // Text is nearly always well formed, and then no byte gives more than one
        // unit (four give two): decode in one pass into room for as many units as
        // bytes, and count exactly only when decoding finds the text was not.
        if (nbOctets > 0) {
            chaine.Assure(longueur + nbOctets);
            chaine.AssureAccesExclusif();
            char16_t *cars = chaine.Cars();
            bool bienForme = true;
            std::size_t const ecrits =
                DecodeUniCars(OperationsUTF8(), cars + longueur, nbOctets, octets, nbOctets, &bienForme);
            if (bienForme) {
                cars[longueur + ecrits] = 0;
                chaine.MetsLongueur(longueur + ecrits);
                return;
            }
            cars[longueur] = 0;
        }
    }
    std::size_t const n = NbUniCarsDeConv(reinterpret_cast<unsigned char const *>(octets), nbOctets);
    if (n == 0)
        return;
    chaine.Assure(longueur + n);
    chaine.AssureAccesExclusif();
    char16_t *cars = chaine.Cars();
    DeConv(cars + longueur, n, octets, nbOctets);
    cars[longueur + n] = 0;
    chaine.MetsLongueur(longueur + n);
}

void ConvertisseurChaineN::DeConv(char16_t *sortie, std::size_t nbUniCars, char const *octets,
                                  std::size_t nbOctets) const
{
    if (estUTF8)
        DecodeUniCars(OperationsUTF8(), sortie, nbUniCars, octets, nbOctets);
    else
        DecodeUniCars(*this, sortie, nbUniCars, octets, nbOctets);
}

std::size_t ConvertisseurChaineN::NbOctetsMaxParCar(ChaineN const &chaine) const
{
    char16_t const *cars = chaine.PreteUniCString();
    std::size_t const longueur = chaine.Longueur();
    std::size_t maximum = 0;
    std::size_t i = 0;
    while (i < longueur) {
        std::size_t k = 0;
        std::size_t const n = TailleCarConverti(cars + i, longueur - i, &k);
        if (n > maximum)
            maximum = n;
        if (k == 0)
            break;
        i += k;
    }
    return maximum;
}

std::size_t ConvertisseurChaineN::TailleChaineConvertie(ChaineN const &chaine) const
{
    if (chaine.empty())
        return 0;
    return TailleChaineUniCarConvertie(chaine.PreteUniCString(), chaine.Longueur());
}

std::size_t ConvertisseurChaineN::TailleChaineUniCarConvertie(char16_t const *cars, std::size_t nb) const
{
    if (estUTF8)
        return TailleUniCars(OperationsUTF8(), cars, nb);
    return TailleUniCars(*this, cars, nb);
}

// --- UTF-8 ------------------------------------------------------------------

std::size_t ConvertisseurChaineNUTF8::TailleCarConverti(char16_t const *cars, std::size_t nb,
                                                        std::size_t *nbLus) const
{
    if (nb == 0)
        return 0;
    return TailleUTF8(CodePoint(cars, nb, nbLus));
}

std::size_t ConvertisseurChaineNUTF8::ConvCar(char16_t const *cars, std::size_t nb, std::size_t *nbLus,
                                              char *sortie) const
{
    if (nb == 0)
        return 0;
    return EcrisUTF8(CodePoint(cars, nb, nbLus), reinterpret_cast<unsigned char *>(sortie));
}

void ConvertisseurChaineNUTF8::ConvCarVersFlux(char16_t const *cars, std::size_t nb, std::size_t *nbLus,
                                               FluxSortie &flux) const
{
    if (nb == 0)
        return;
    unsigned char octets[4];
    std::size_t const n = EcrisUTF8(CodePoint(cars, nb, nbLus), octets);
    for (std::size_t i = 0; i < n; ++i)
        flux.Mets(octets[i]);
}

std::size_t ConvertisseurChaineNUTF8::NbUniCarsDeConv(unsigned char const *octets, std::size_t nbOctets) const
{
    std::size_t unites = 0;
    std::size_t i = 0;
    while (i < nbOctets) {
        // Sixteen ASCII bytes at a time: one unit each.
        while (i + 16 <= nbOctets && detail::SeizeOctetsASCII(octets + i)) {
            i += 16;
            unites += 16;
        }
        if (i >= nbOctets)
            break;
        // The rest of the run, byte by byte, up to its first non-ASCII byte.
        std::size_t const debut = i;
        while (i < nbOctets && octets[i] < 0x80)
            ++i;
        unites += i - debut;
        if (i >= nbOctets)
            break;
        unsigned char const b = octets[i];
        // A well-formed two-byte character: one unit.
        if (b >= 0xC2 && b <= 0xDF && i + 1 < nbOctets && (octets[i + 1] & 0xC0) == 0x80) {
            ++unites;
            i += 2;
            continue;
        }
        if ((b & 0xF0) == 0xE0 && i + 2 < nbOctets && TroisOctetsBienFormes(octets + i)) {
            ++unites;
            i += 3;
            continue;
        }
        std::size_t nb = 0;
        i += MesureUTF8(octets + i, nbOctets - i, &nb);
        unites += nb;
    }
    return unites;
}

std::size_t ConvertisseurChaineNUTF8::DeConvCar(char16_t *sortie, std::size_t *nbUniCars,
                                                unsigned char const *octets, std::size_t nbOctets) const
{
    return DeConvCarUTF8(sortie, nbUniCars, octets, nbOctets);
}

bool ConvertisseurChaineNUTF8::DeConvCarDepuisFlux(char16_t *sortie, std::size_t *nbUniCars, FluxEntree &flux) const
{
    if (flux.EstALaFin())
        return false;
    unsigned char octets[4];
    octets[0] = flux.Donne();
    LigneUTF8 const *ligne = LigneDe(octets[0]);
    if (ligne == nullptr) {
        sortie[0] = kRemplacement;
        *nbUniCars = 1;
        return false;
    }
    for (std::size_t i = 1; i < ligne->nbOctets; ++i) {
        if (flux.EstALaFin()) {
            sortie[0] = kRemplacement;
            *nbUniCars = 1;
            return false;
        }
        uint64_t const position = flux.DonnePosition();
        octets[i] = flux.Donne();
        if (octets[i] < ligne->suivantsMin[i - 1] || octets[i] > ligne->suivantsMax[i - 1]) {
            // The offending byte starts the next character.
            flux.Positionne(position);
            sortie[0] = kRemplacement;
            *nbUniCars = 1;
            return false;
        }
    }
    DeConvCarUTF8(sortie, nbUniCars, octets, ligne->nbOctets);
    return true;
}

// --- UTF-16 -----------------------------------------------------------------

std::size_t ConvertisseurChaineNUTF16LE::TailleCarConverti(char16_t const *, std::size_t, std::size_t *nbLus) const
{
    *nbLus = 1;
    return 2;
}

std::size_t ConvertisseurChaineNUTF16LE::ConvCar(char16_t const *cars, std::size_t, std::size_t *nbLus,
                                                 char *sortie) const
{
    *nbLus = 1;
    auto const bas = static_cast<char>(cars[0] & 0xFF);
    auto const haut = static_cast<char>(cars[0] >> 8);
    sortie[0] = GrandBoutiste() ? haut : bas;
    sortie[1] = GrandBoutiste() ? bas : haut;
    return 2;
}

void ConvertisseurChaineNUTF16LE::ConvCarVersFlux(char16_t const *cars, std::size_t nb, std::size_t *nbLus,
                                                  FluxSortie &flux) const
{
    char octets[2];
    ConvCar(cars, nb, nbLus, octets);
    flux.Mets(reinterpret_cast<unsigned char const *>(octets), 2);
}

std::size_t ConvertisseurChaineNUTF16LE::NbUniCarsDeConv(unsigned char const *, std::size_t nbOctets) const
{
    return nbOctets / 2;
}

std::size_t ConvertisseurChaineNUTF16LE::DeConvCar(char16_t *sortie, std::size_t *nbUniCars,
                                                   unsigned char const *octets, std::size_t nbOctets) const
{
    *nbUniCars = 1;
    if (nbOctets < 2) {
        // A lone last byte is not a unit.
        sortie[0] = kRemplacement;
        return nbOctets == 0 ? 1 : nbOctets;
    }
    sortie[0] = GrandBoutiste() ? static_cast<char16_t>((octets[0] << 8) | octets[1])
                                : static_cast<char16_t>(octets[0] | (octets[1] << 8));
    return 2;
}

bool ConvertisseurChaineNUTF16LE::DeConvCarDepuisFlux(char16_t *sortie, std::size_t *nbUniCars,
                                                      FluxEntree &flux) const
{
    *nbUniCars = 1;
    unsigned char octets[2] = {0, 0};
    uint64_t const lus = flux.Donne(2, octets);
    if (lus == 0)
        return false;
    if (lus < 2) {
        // The stream ends inside a unit.
        sortie[0] = kRemplacement;
        return false;
    }
    sortie[0] = GrandBoutiste() ? static_cast<char16_t>((octets[0] << 8) | octets[1])
                                : static_cast<char16_t>(octets[0] | (octets[1] << 8));
    return true;
}

// --- One-byte code pages ----------------------------------------------------

unsigned char ConvertisseurChaineNCodageUnOctet::Octet(char16_t c) const
{
    for (unsigned int b = 0; b < 256; ++b)
        if (table[b] == c)
            return static_cast<unsigned char>(b);
    return '?';
}

std::size_t ConvertisseurChaineNCodageUnOctet::TailleCarConverti(char16_t const *, std::size_t,
                                                                 std::size_t *nbLus) const
{
    *nbLus = 1;
    return 1;
}

std::size_t ConvertisseurChaineNCodageUnOctet::ConvCar(char16_t const *cars, std::size_t, std::size_t *nbLus,
                                                       char *sortie) const
{
    *nbLus = 1;
    sortie[0] = static_cast<char>(Octet(cars[0]));
    return 1;
}

void ConvertisseurChaineNCodageUnOctet::ConvCarVersFlux(char16_t const *cars, std::size_t, std::size_t *nbLus,
                                                        FluxSortie &flux) const
{
    *nbLus = 1;
    flux.Mets(Octet(cars[0]));
}

std::size_t ConvertisseurChaineNCodageUnOctet::NbUniCarsDeConv(unsigned char const *, std::size_t nbOctets) const
{
    return nbOctets;
}

std::size_t ConvertisseurChaineNCodageUnOctet::DeConvCar(char16_t *sortie, std::size_t *nbUniCars,
                                                         unsigned char const *octets, std::size_t nbOctets) const
{
    *nbUniCars = 1;
    sortie[0] = nbOctets == 0 ? char16_t(0) : table[octets[0]];
    return 1;
}

bool ConvertisseurChaineNCodageUnOctet::DeConvCarDepuisFlux(char16_t *sortie, std::size_t *nbUniCars,
                                                            FluxEntree &flux) const
{
    if (flux.EstALaFin())
        return false;
    sortie[0] = table[flux.Donne()];
    *nbUniCars = 1;
    return true;
}

ConvertisseurChaineNMacRoman::ConvertisseurChaineNMacRoman() : ConvertisseurChaineNCodageUnOctet(kTableMacRoman) {}
ConvertisseurChaineNWinLatin1::ConvertisseurChaineNWinLatin1() : ConvertisseurChaineNCodageUnOctet(kTableWinLatin1)
{
}
ConvertisseurChaineNLatin9::ConvertisseurChaineNLatin9() : ConvertisseurChaineNCodageUnOctet(kTableLatin9) {}
ConvertisseurChaineNDOS::ConvertisseurChaineNDOS() : ConvertisseurChaineNCodageUnOctet(kTableDOS) {}

// --- The converters of the process ------------------------------------------

namespace {

// The converter once made, without going through the guard again.
template <class T>
ConvertisseurChaineN &Donne(VariableParesseuse<T *> &variable)
{
    if (T *cree = variable.DonneSiCree())
        return *cree;
    return *variable.Donne();
}

} // namespace

ConvertisseurChaineN &ConvertisseurPourCodage(ChaineN::Codage codage)
{
    // Holders made together at the first call, each converter on its first use.
    static VariableParesseuse<ConvertisseurChaineNUTF8 *> utf8;
    static VariableParesseuse<ConvertisseurChaineNUTF16BE *> utf16be;
    static VariableParesseuse<ConvertisseurChaineNUTF16LE *> utf16le;
    static VariableParesseuse<ConvertisseurChaineNMacRoman *> macRoman;
    static VariableParesseuse<ConvertisseurChaineNWinLatin1 *> winLatin1;
    static VariableParesseuse<ConvertisseurChaineNLatin9 *> latin9;
    static VariableParesseuse<ConvertisseurChaineNDOS *> dos;
    switch (codage) {
    case ChaineN::kCodageUTF8:
        return Donne(utf8);
    case ChaineN::kCodageUTF16BE:
        return Donne(utf16be);
    case ChaineN::kCodageUTF16LE:
        return Donne(utf16le);
    case ChaineN::kCodageWinLatin1:
        return Donne(winLatin1);
    case ChaineN::kCodageLatin9:
        return Donne(latin9);
    case ChaineN::kCodageDOS:
        return Donne(dos);
    case ChaineN::kCodageMacRoman:
    default:
        return Donne(macRoman);
    }
}

} // namespace nbk
