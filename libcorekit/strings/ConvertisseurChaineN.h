#pragma once

#include <cstddef>

#include "libcorekit/strings/ChaineN.h"

namespace nbk {

class FluxEntree;
class FluxSortie;
class MapPos;

// Converts the units of a nbk::ChaineN to and from the bytes of one code page.
// Concrete converters give the six character-level operations; the string-level
// conversions below are built on them and serve every code page. A converter
// holds no mutable state: the process-wide one of a code page serves any thread.
class ConvertisseurChaineN {
public:
    ConvertisseurChaineN() = default;
    ConvertisseurChaineN(ConvertisseurChaineN const &) = default;
    ConvertisseurChaineN &operator=(ConvertisseurChaineN const &) = default;
    virtual ~ConvertisseurChaineN();

    // Bytes needed by the character starting at cars (nb units left); *nbLus
    // receives the units it takes.
    virtual std::size_t TailleCarConverti(char16_t const *cars, std::size_t nb, std::size_t *nbLus) const = 0;
    virtual void ConvCarVersFlux(char16_t const *cars, std::size_t nb, std::size_t *nbLus, FluxSortie &flux) const = 0;
    // Encodes the character into sortie; returns the bytes written.
    virtual std::size_t ConvCar(char16_t const *cars, std::size_t nb, std::size_t *nbLus, char *sortie) const = 0;
    // Units that decoding the whole byte sequence gives.
    virtual std::size_t NbUniCarsDeConv(unsigned char const *octets, std::size_t nbOctets) const = 0;
    // Reads one character; true when it was read whole and well formed.
    virtual bool DeConvCarDepuisFlux(char16_t *sortie, std::size_t *nbUniCars, FluxEntree &flux) const = 0;
    // Decodes one character (one or two units); returns the bytes consumed, at least 1.
    virtual std::size_t DeConvCar(char16_t *sortie, std::size_t *nbUniCars, unsigned char const *octets,
                                  std::size_t nbOctets) const = 0;

    // Converts chaine into bytes and a terminator. With a caller's buffer (tampon
    // not null, tailleTampon > 0) only whole characters that fit are written;
    // otherwise a new[] buffer of the exact size is made (and stored in *adresse,
    // whose earlier buffer is deleted, when adresse is not null). map, when not
    // null, receives the correspondence of unit positions to byte offsets.
    char *Conv(ChaineN const &chaine, char **adresse, std::size_t tailleTampon, char *tampon,
               std::size_t *tailleConvertie, MapPos *map) const;
    // Writes chaine onto flux followed by one zero character of the code page.
    void Conv(ChaineN const &chaine, FluxSortie &flux, ChaineN::Codage codage) const;
    // Appends to chaine the characters read from flux up to a zero character;
    // raises OperationInvalide when the stream ends before it.
    void DeConv(ChaineN &chaine, FluxEntree &flux) const;
    // Appends to chaine the decoding of the bytes.
    void DeConv(ChaineN &chaine, char const *octets, std::size_t nbOctets) const;
    // Decodes characters until nbUniCars units are stored (sized by NbUniCarsDeConv).
    void DeConv(char16_t *sortie, std::size_t nbUniCars, char const *octets, std::size_t nbOctets) const;

    std::size_t NbOctetsMaxParCar(ChaineN const &chaine) const;
    std::size_t TailleChaineConvertie(ChaineN const &chaine) const;
    std::size_t TailleChaineUniCarConvertie(char16_t const *cars, std::size_t nb) const;

protected:
    // For the UTF-8 converter, whose string-level conversions take a direct
    // road: set once here rather than asked of the type on every text.
    explicit ConvertisseurChaineN(bool utf8) : estUTF8(utf8) {}

private:
    bool estUTF8 = false;
};

// UTF-8. Ill-formed input gives one U+FFFD for each maximal ill-formed subpart;
// a surrogate that is not half of a pair is written alone as three bytes.
class ConvertisseurChaineNUTF8 final : public ConvertisseurChaineN {
public:
    ConvertisseurChaineNUTF8() : ConvertisseurChaineN(true) {}
    std::size_t TailleCarConverti(char16_t const *cars, std::size_t nb, std::size_t *nbLus) const override;
    void ConvCarVersFlux(char16_t const *cars, std::size_t nb, std::size_t *nbLus, FluxSortie &flux) const override;
    std::size_t ConvCar(char16_t const *cars, std::size_t nb, std::size_t *nbLus, char *sortie) const override;
    std::size_t NbUniCarsDeConv(unsigned char const *octets, std::size_t nbOctets) const override;
    bool DeConvCarDepuisFlux(char16_t *sortie, std::size_t *nbUniCars, FluxEntree &flux) const override;
    std::size_t DeConvCar(char16_t *sortie, std::size_t *nbUniCars, unsigned char const *octets,
                          std::size_t nbOctets) const override;
};

// UTF-16, two bytes per unit, low byte first.
class ConvertisseurChaineNUTF16LE : public ConvertisseurChaineN {
public:
    std::size_t TailleCarConverti(char16_t const *cars, std::size_t nb, std::size_t *nbLus) const override;
    void ConvCarVersFlux(char16_t const *cars, std::size_t nb, std::size_t *nbLus, FluxSortie &flux) const override;
    std::size_t ConvCar(char16_t const *cars, std::size_t nb, std::size_t *nbLus, char *sortie) const override;
    std::size_t NbUniCarsDeConv(unsigned char const *octets, std::size_t nbOctets) const override;
    bool DeConvCarDepuisFlux(char16_t *sortie, std::size_t *nbUniCars, FluxEntree &flux) const override;
    std::size_t DeConvCar(char16_t *sortie, std::size_t *nbUniCars, unsigned char const *octets,
                          std::size_t nbOctets) const override;

protected:
    virtual bool GrandBoutiste() const { return false; }
};

// UTF-16, two bytes per unit, high byte first.
class ConvertisseurChaineNUTF16BE : public ConvertisseurChaineNUTF16LE {
protected:
    bool GrandBoutiste() const override { return true; }
};

// A one-byte code page driven by a table of 256 units (entry b is byte b's unit).
// Encoding searches the table from byte 00 up; a unit absent from it gives "?".
class ConvertisseurChaineNCodageUnOctet : public ConvertisseurChaineN {
public:
    explicit ConvertisseurChaineNCodageUnOctet(char16_t const *table) : table(table) {}

    std::size_t TailleCarConverti(char16_t const *cars, std::size_t nb, std::size_t *nbLus) const override;
    void ConvCarVersFlux(char16_t const *cars, std::size_t nb, std::size_t *nbLus, FluxSortie &flux) const override;
    std::size_t ConvCar(char16_t const *cars, std::size_t nb, std::size_t *nbLus, char *sortie) const override;
    std::size_t NbUniCarsDeConv(unsigned char const *octets, std::size_t nbOctets) const override;
    bool DeConvCarDepuisFlux(char16_t *sortie, std::size_t *nbUniCars, FluxEntree &flux) const override;
    std::size_t DeConvCar(char16_t *sortie, std::size_t *nbUniCars, unsigned char const *octets,
                          std::size_t nbOctets) const override;

    // The byte of unit c, or "?" when the table has none.
    unsigned char Octet(char16_t c) const;
    char16_t UniCar(unsigned char octet) const { return table[octet]; }

protected:
    char16_t const *table;
};

class ConvertisseurChaineNMacRoman : public ConvertisseurChaineNCodageUnOctet {
public:
    ConvertisseurChaineNMacRoman();
};

class ConvertisseurChaineNWinLatin1 : public ConvertisseurChaineNCodageUnOctet {
public:
    ConvertisseurChaineNWinLatin1();
};

class ConvertisseurChaineNLatin9 : public ConvertisseurChaineNCodageUnOctet {
public:
    ConvertisseurChaineNLatin9();
};

class ConvertisseurChaineNDOS : public ConvertisseurChaineNCodageUnOctet {
public:
    ConvertisseurChaineNDOS();
};

// The process-wide converter of a code page, made on first use; a value outside
// the enum gives the Mac Roman one. The reference stays valid until unload.
ConvertisseurChaineN &ConvertisseurPourCodage(ChaineN::Codage codage);

} // namespace nbk
