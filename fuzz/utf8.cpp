// The UTF-8 codecs of both string classes, against plain one-character-at-a-time
// reference codecs: the bytes decoded (each maximal ill-formed subpart one
// U+FFFD for ChaineN; the charset cleaning for UniChaine), and the bytes read as
// UTF-16 units encoded, whole and into a caller's buffer cut anywhere.

#include <boost/locale/encoding.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/GraineFuzz.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/tests/strings/ReferenceUTF8.h"

using nbk::ChaineN;

namespace {

using namespace referenceutf8;

// A trap rather than an assert, so the check stays in builds that define NDEBUG.
void Verifie(bool condition)
{
    if (!condition)
        __builtin_trap();
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    Graines graines;
    for (char16_t const *texte : {u"Une « phrase » à l’été, œuvre 😀 €", u"ASCII seul, assez long pour un bloc entier"}) {
        ChaineN const c(texte);
        std::size_t taille = 0;
        // The length comes back through the pointer, and the seed is built from it rather than
        // from the terminator.
        auto const octets = c.PreteUTF8(0, nullptr, &taille);
        graines.emplace_back(octets.get(), taille);
        unsigned int tailleU = 0;
        auto const d = UniChaine(texte).DonneCString(UniChaine::kCodageUTF8, &tailleU);
        graines.emplace_back(d.get(), tailleU);
    }
    graines.push_back("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80\xE2\x82");
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    std::string const s(reinterpret_cast<char const *>(donnees), taille);

    ChaineN const c(s, ChaineN::kCodageUTF8);
    Verifie(std::u16string(c.Prete()) == DecodeReference(s, true));
    // The reference also reports whether the bytes were well formed. If they were not, the
    // expected text is rebuilt from what Boost's skip method keeps, since UniChaine drops the
    // damaged parts where ChaineN replaces them.
    bool bienForme = false;
    std::u16string attendu = DecodeReference(s, false, &bienForme);
    if (!bienForme)
        attendu = DecodeReference(boost::locale::conv::to_utf<char>(s, "utf8", boost::locale::conv::skip), false);
    Verifie(UniChaine(s, UniChaine::kCodageUTF8).Texte() == attendu);

    // The same bytes as UTF-16 units, lone surrogates included.
    std::u16string u;
    // Low byte first, and an odd last byte is left out: 5 bytes give 2 units. Writing i + 1 <
    // taille avoids the wrap that taille - 1 would have on empty input.
    for (std::size_t i = 0; i + 1 < taille; i += 2)
        u.push_back(char16_t(donnees[i] | (donnees[i + 1] << 8)));
    // The encodings stay in pieces as well as joined, because the cut buffers below are compared
    // with a prefix made from the pieces.
    std::vector<std::string> const carsN = EncodeReference(u, false);
    std::vector<std::string> const carsU = EncodeReference(u, true);
    std::string const toutN = Joint(carsN);
    std::string const toutU = Joint(carsU);
    ChaineN const cn(u.data(), u.size());
    UniChaine const uc{std::u16string_view(u)};
    std::size_t tailleN = 0;
    auto const n = cn.PreteUTF8(0, nullptr, &tailleN);
    // The reported length leaves out the terminator, which must stand just after it.
    Verifie(std::string(n.get(), tailleN) == toutN && n[tailleN] == '\0');
    unsigned int tailleU = 0;
    auto const d = uc.DonneCString(UniChaine::kCodageUTF8, &tailleU);
    Verifie(std::string(d.get(), tailleU) == toutU && d[tailleU] == '\0');

    // The cut runs from 1 to two more than the encoded length, within the reach of one byte. For 5
    // encoded bytes it is 1 to 7: 1 holds the terminator alone, 6 fits exactly and 7 leaves a
    // spare byte. The + 2 also keeps the modulus above zero when the text is empty.
    std::size_t const coupe = taille > 0 ? 1 + donnees[0] % (toutN.size() + 2) : 1;
    // Eight filler bytes follow the announced capacity; a write past it changes one of them and is
    // caught by the loop below.
    std::vector<char> tampon(coupe + 8, '#');
    std::size_t ecrits = 0;
    cn.PreteUTF8(coupe, tampon.data(), &ecrits);
    // One byte of the capacity belongs to the terminator, hence coupe - 1.
    Verifie(std::string(tampon.data(), ecrits) == Prefixe(carsN, coupe - 1) && tampon[ecrits] == '\0');
    for (std::size_t k = coupe; k < tampon.size(); ++k)
        Verifie(tampon[k] == '#');
    // The second input byte drives this cut, so the two classes are cut independently. The result
    // is at most 256, so the narrowing to unsigned int below loses nothing.
    std::size_t const coupeU = taille > 1 ? 1 + donnees[1] % (toutU.size() + 2) : 1;
    std::vector<char> tamponU(coupeU + 8, '#');
    unsigned int gardes = 0;
    uc.PreteCString(UniChaine::kCodageUTF8, static_cast<unsigned int>(coupeU), tamponU.data(), &gardes, false);
    Verifie(std::string(tamponU.data(), gardes) == Prefixe(carsU, coupeU - 1) && tamponU[gardes] == '\0');
    for (std::size_t k = coupeU; k < tamponU.size(); ++k)
        Verifie(tamponU[k] == '#');
    return 0;
}
