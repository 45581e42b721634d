// The members of nbk::ChaineN that go through the code-page converters: 8-bit
// construction, lending converted copies, streams, text output, and the
// conversions with UniChaine.

#include <QString>
#include <cstring>
#include <ostream>
#include <stdexcept>

#include "libcorekit/foundation/Flux.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/ConvertisseurChaineN.h"

namespace nbk {

namespace {

// Rounds n + 1 up to an even count, so a block has room for n units and the closing zero: n = 4
// gives 6, n = 5 gives 6 and n = 6 gives 8.
std::size_t CapaciteAjustee(std::size_t n)
{
    return (n + 2) & ~std::size_t(1);
}

} // namespace

// --- Construction and assignment from 8-bit text ----------------------------

ChaineN::ChaineN(char const *texte, Codage codage) : ChaineN()
{
    AssureAccesExclusif();
    // A null texte leaves the new string empty, because AjouteTexte returns before appending.
    AjouteTexte(texte, codage);
}

ChaineN::ChaineN(char const *octets, Codage codage, std::size_t n) : ChaineN()
{
    // The byte count n stands in for the unit count when storage is chosen: UTF-8 and the one-byte
    // code pages give at most one unit per byte, UTF-16LE half as many.
    if (n + 1 > kSeuilStockageLocalOptimisay) {
        if (n > kLongueurMax)
            throw std::length_error("nbk::ChaineN: length beyond 2^62 - 1 units");
        // The block, its type, a zero length and the closing zero are set before any decoding, so
        // AjouteOctets starts from a valid empty string. The delegated constructor has already
        // completed, so if decoding throws, the destructor runs on this state.
        stockage.bloc = AlloueStockageDynamique(CapaciteAjustee(n));
        MetsTypeEtLongueur(kStockageDynamique, 0);
        stockage.bloc->Cars()[0] = 0;
    } else {
        AssureAccesExclusif();
    }
    AjouteOctets(octets, codage, n);
}

// The size comes from s, so a zero byte inside it does not end the input.
ChaineN::ChaineN(std::string const &s, Codage codage) : ChaineN(s.data(), codage, s.size()) {}

ChaineN::ChaineN(QString const &q) : ChaineN()
{
    // The text goes through UTF-8 and is decoded by size, so a zero inside q is not taken for its
    // end.
    std::string const utf8 = q.toStdString();
    if (!utf8.empty())
        ConvertisseurPourCodage(kCodageUTF8).DeConv(*this, utf8.data(), utf8.size());
}

void ChaineN::Mets(char const *texte, Codage codage)
{
    // Emptying first turns the append into an assignment; a null texte therefore leaves an empty
    // string.
    Vide();
    AjouteTexte(texte, codage);
}

void ChaineN::AjouteTexte(char const *texte, Codage codage)
{
    if (texte == nullptr)
        return;
    // strlen cannot measure UTF-16LE, where an ordinary letter has a zero high byte. The bytes 41
    // 00 42 00 00 00 give n = 2, and 4 bytes are passed on.
    if (codage == kCodageUTF16LE) {
        // Zero-terminated units, little-endian, read byte by byte (no alignment is assumed).
        std::size_t n = 0;
        while (texte[2 * n] != 0 || texte[2 * n + 1] != 0)
            ++n;
        AjouteOctets(texte, codage, 2 * n);
        return;
    }
    AjouteOctets(texte, codage, std::strlen(texte));
}

void ChaineN::Mets(char const *octets, Codage codage, std::size_t n)
{
    Vide();
    AjouteOctets(octets, codage, n);
}

void ChaineN::AjouteOctets(char const *octets, Codage codage, std::size_t n)
{
    // Null or empty input adds nothing and leaves the current text as it is.
    if (octets == nullptr || n == 0)
        return;
    if (codage == kCodageUTF16LE) {
        // An odd last byte is dropped: 5 bytes give 2 units.
        std::size_t const nbUnites = n / 2;
        std::u16string unites(nbUnites, u'\0');
        // The casts to unsigned char prevent sign extension. Where char is signed, the low byte E9
        // of E9 00 would otherwise fill the high byte with ones instead of giving 0x00E9.
        for (std::size_t i = 0; i < nbUnites; ++i)
            unites[i] = static_cast<char16_t>(static_cast<unsigned char>(octets[2 * i]) |
                                              (static_cast<unsigned char>(octets[2 * i + 1]) << 8));
        AjouteUniCars(unites.data(), nbUnites);
        return;
    }
    ConvertisseurPourCodage(codage).DeConv(*this, octets, n);
}

// --- Lending converted copies -----------------------------------------------

std::unique_ptr<char const[]> ChaineN::PreteCString(Codage codage, std::size_t tailleTampon, char *tampon,
                                                    std::size_t *tailleConvertie, MapPos *map) const
{
    ConvertisseurChaineN const &convertisseur = ConvertisseurPourCodage(codage);
    // With a caller's buffer the result goes there and the return value is null, which does not
    // mean failure. A buffer of size 0 is not handed to the converter; only the reported size is
    // set, to 0.
    if (tampon != nullptr) {
        if (tailleTampon > 0) {
            convertisseur.Conv(*this, nullptr, tailleTampon, tampon, tailleConvertie, map);
        } else if (tailleConvertie != nullptr) {
            *tailleConvertie = 0;
        }
        return nullptr;
    }
    // Without a buffer tailleTampon is ignored, and the caller owns the array returned.
    return std::unique_ptr<char const[]>(convertisseur.Conv(*this, nullptr, 0, nullptr, tailleConvertie, map));
}

std::unique_ptr<char const[]> ChaineN::PreteMacRoman(std::size_t tailleTampon, char *tampon,
                                                     std::size_t *tailleConvertie, MapPos *map) const
{
    return PreteCString(kCodageMacRoman, tailleTampon, tampon, tailleConvertie, map);
}

std::unique_ptr<char const[]> ChaineN::PreteUTF8(std::size_t tailleTampon, char *tampon,
                                                 std::size_t *tailleConvertie, MapPos *map) const
{
    return PreteCString(kCodageUTF8, tailleTampon, tampon, tailleConvertie, map);
}

std::size_t ChaineN::NbOctetsMaxParCar(Codage codage) const
{
    return ConvertisseurPourCodage(codage).NbOctetsMaxParCar(*this);
}

// --- Code points and characters ---------------------------------------------

ChaineN ChaineN::DepuisCodePointUTF16(unsigned int codePoint)
{
    // Values past the last Unicode code point, 0x10FFFF, give the null string.
    if (codePoint >= 0x110000)
        return kChaineNNulle;
    if (codePoint >= 0x10000) {
        // 0xD7C0 is 0xD800 less 0x40, which folds in the subtraction of 0x10000 that UTF-16
        // requires. For 0x1F600 the shift gives 0x7D, hence 0xD83D, and the low ten bits 0x200
        // give 0xDE00.
        char16_t const paire[2] = {static_cast<char16_t>(0xD7C0 + (codePoint >> 10)),
                                   static_cast<char16_t>(0xDC00 | (codePoint & 0x3FF))};
        return ChaineN(paire, 2);
    }
    return ChaineN(static_cast<char16_t>(codePoint));
}

std::size_t ChaineN::DonneFinDuCaractere(std::size_t i) const
{
    // Finds the index just after the character that starts at i: a surrogate pair counts as two
    // units, any other unit as one, and one modifier that follows is included. An i at or past the
    // end comes back unchanged.
    std::size_t const longueur = Longueur();
    std::size_t p;
    if (i + 1 < longueur && DonneUniCar(i) >= 0xD800 && DonneUniCar(i) <= 0xDBFF && DonneUniCar(i + 1) >= 0xDC00 &&
        DonneUniCar(i + 1) <= 0xDFFF)
        p = i + 2;
    else if (i < longueur)
        p = i + 1;
    else
        p = i;
    // A variation selector belongs to the character before it. It is tested first and ends the
    // search, so nothing after it is joined.
    if (p < longueur && DonneUniCar(p) >= 0xFE00 && DonneUniCar(p) <= 0xFE0F)
        return p + 1;
    // The pairs D83C DFFB to D83C DFFF are the emoji skin tones. A two-unit emoji at i followed by
    // one of them ends at i + 4.
    if (p + 1 < longueur && DonneUniCar(p) == 0xD83C && DonneUniCar(p + 1) >= 0xDFFB && DonneUniCar(p + 1) <= 0xDFFF)
        return p + 2;
    return p;
}

char ChaineN::DonneCarMacRomanPourUniCar(char16_t c)
{
    std::size_t nbLus = 0;
    // Starts at 0 so that the result is defined even if the converter writes no byte.
    char octet = 0;
    ConvertisseurPourCodage(kCodageMacRoman).ConvCar(&c, 1, &nbLus, &octet);
    return octet;
}

char16_t ChaineN::DonneUniCarPourCarMacRoman(char c)
{
    // The downcast is not checked at run time: the converter registered for kCodageMacRoman must
    // derive from ConvertisseurChaineNCodageUnOctet.
    auto const &macRoman = static_cast<ConvertisseurChaineNCodageUnOctet const &>(ConvertisseurPourCodage(kCodageMacRoman));
    // Bytes from 0x80 up would be negative where char is signed, hence the cast before the
    // look-up.
    return macRoman.UniCar(static_cast<unsigned char>(c));
}

// --- Streams ----------------------------------------------------------------

void ChaineN::Lis(FluxEntree &flux)
{
    Lis(flux, kCodageUTF8);
}

void ChaineN::Lis(FluxEntree &flux, Codage codage)
{
    // The stream's text replaces the current one.
    Vide();
    ConvertisseurPourCodage(codage).DeConv(*this, flux);
}

std::size_t ChaineN::Ecris(FluxSortie &flux) const
{
    return Ecris(flux, kCodageUTF8);
}

// Writes in the code page it is given, so that Lis with the same code page reads
// the string back.
std::size_t ChaineN::Ecris(FluxSortie &flux, Codage codage) const
{
    // Taken before writing, because the caller gets the position where the string begins, not
    // where it ends.
    std::size_t const position = static_cast<std::size_t>(flux.DonnePosition());
    ConvertisseurPourCodage(codage).Conv(*this, flux, codage);
    return position;
}

// --- Text output ------------------------------------------------------------

std::ostream &operator<<(std::ostream &o, ChaineN const &c)
{
    std::unique_ptr<char const[]> utf8 = c.PreteUTF8();
    o << utf8.get();
    return o;
}

std::string to_string(ChaineN const &c)
{
    std::size_t taille = 0;
    // The converted size is asked for so that a zero inside the text does not cut the result
    // short.
    std::unique_ptr<char const[]> utf8 = c.PreteUTF8(0, nullptr, &taille);
    return std::string(utf8.get(), taille);
}

void PrintTo(ChaineN const &c, std::ostream *o)
{
    std::u16string echappay;
    echappay.reserve(c.Longueur() + 2);
    // Quotes and line ends are escaped so that the value shows on one line between its quotes;
    // other units pass unchanged.
    for (char16_t u : c.Prete()) {
        switch (u) {
        case u'"':
            echappay += u"\\\"";
            break;
        case u'\n':
            echappay += u"\\n";
            break;
        case u'\r':
            echappay += u"\\r";
            break;
        default:
            echappay += u;
        }
    }
    *o << '"' << to_string(ChaineN(echappay)) << '"';
}

} // namespace nbk

// --- Conversions with UniChaine ---------------------------------------------

nbk::ChaineN T(UniChaine const &u)
{
    std::size_t const n = static_cast<std::size_t>(u.Longueur());
    nbk::StockageDynamique *bloc = nbk::ChaineN::AlloueStockageDynamique(n + 1);
    // An empty u skips memcpy, whose pointers must be valid even for a zero size. The block then
    // holds just the closing zero.
    if (n > 0)
        std::memcpy(bloc->Cars(), u.Donnees(), n * sizeof(char16_t));
    bloc->Cars()[n] = 0;
    return nbk::ChaineN(bloc, n);
}

UniChaine T(nbk::ChaineN const &c)
{
    // UniChaine takes its length as an int, so c must not be longer than an int can hold.
    return UniChaine(c.PreteUniCString(), static_cast<int>(c.Longueur()));
}

nbk::ChaineN::Codage T(UniChaine::Codage codage)
{
    // Codages are matched by enumerator, not by number. A value outside the four listed cases
    // becomes UTF-8.
    switch (static_cast<int>(codage)) {
    case UniChaine::kCodageMacRoman:
        return nbk::ChaineN::kCodageMacRoman;
    case UniChaine::kCodageLatin9:
        return nbk::ChaineN::kCodageLatin9;
    case UniChaine::kCodageWinLatin1:
        return nbk::ChaineN::kCodageWinLatin1;
    case UniChaine::kCodageDOS:
        return nbk::ChaineN::kCodageDOS;
    default:
        return nbk::ChaineN::kCodageUTF8;
    }
}

UniChaine::Codage T(nbk::ChaineN::Codage codage)
{
    // kCodageUTF16LE has no case here and so becomes UTF-8; converting there and back does not
    // restore it.
    switch (static_cast<int>(codage)) {
    case nbk::ChaineN::kCodageMacRoman:
        return UniChaine::kCodageMacRoman;
    case nbk::ChaineN::kCodageLatin9:
        return UniChaine::kCodageLatin9;
    case nbk::ChaineN::kCodageWinLatin1:
        return UniChaine::kCodageWinLatin1;
    case nbk::ChaineN::kCodageDOS:
        return UniChaine::kCodageDOS;
    default:
        return UniChaine::kCodageUTF8;
    }
}
