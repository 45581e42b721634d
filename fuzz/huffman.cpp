// Huffman text: a code table read from any bytes, then the rest of the bytes
// decoded with it (strings with their length, a count of characters, and from
// an array).

#include "fuzz/GraineFuzz.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/CodeHuffman.h"

fuzz::Graines fuzz::FaisGraines()
{
    // No table writer yet: the table is laid out by hand (three slots, 'a',
    // 'b' and the escape), the texts encoded by the project's encoder.
    unsigned char const table[] = {
        0x64, 0x00, 0x04, 0x00, 0x01, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,
        0xCD, 0xCC, 0x4C, 0x3F, 0x00, 0x01, 'a', 0x00, 0x81, 0x01, 0x80, 0x01, 'b', 0x00,
        0x81, 0x02, 0x80, 0x80, 0x02, 0x80, 0x00, 0x00, 0x00, 0x01, 'a', 0x00, 0x00, 0x00,
        0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 'b', 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00,
        0x01, 0x00, 0x00,
    };
    std::string const debut(reinterpret_cast<char const *>(table), sizeof table);
    nbk::TamponMemoire lu(const_cast<char *>(debut.data()), debut.size(), false);
    nbk::CodeHuffmanUniChaine code;
    code.Lis(lu);
    nbk::TamponMemoire texte(64);
    for (char16_t const *s : {u"abba", u"aé b€", u""})
        code.EncodeTouteLaChaineAvecLongueur(nbk::ChaineN(s), texte);
    return {debut + std::string(reinterpret_cast<char const *>(texte.PreteDonneesBrutes()), texte.Taille())};
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    std::string copie(reinterpret_cast<char const *>(donnees), taille);
    nbk::TamponMemoire flux(copie.data(), copie.size(), false);
    nbk::CodeHuffmanUniChaine code;
    try {
        code.Lis(flux);
    } catch (nbk::exceptions::Exception const &) {
        return 0;
    }
    uint64_t const reste = flux.DonnePosition();
    try {
        for (int i = 0; i < 8 && !flux.EstALaFin(); ++i) {
            nbk::ChaineN s;
            code.DecodeLeFluxAvecLongueur(flux, s);
            nbk::TamponMemoire reecrit(64);
            code.EncodeTouteLaChaineAvecLongueur(s, reecrit);
        }
    } catch (nbk::exceptions::Exception const &) {
    }
    try {
        flux.Positionne(reste);
        UniChaine s;
        code.DecodeLeFlux(flux, 64, s);
    } catch (nbk::exceptions::Exception const &) {
    }
    try {
        uint64_t bit = 0;
        auto const *tableau = reinterpret_cast<unsigned char const *>(copie.data()) + reste;
        for (int i = 0; i < 64; ++i) {
            char16_t c = 0;
            code.DecodeUnCar(tableau, copie.size() - reste, &bit, &c);
        }
    } catch (nbk::exceptions::Exception const &) {
    }
    return 0;
}
