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

using nbk::ChaineN;

namespace {

// Length of the well-formed sequence at s[i], or the length of its maximal
// ill-formed subpart (at least 1) with *valide false.
std::size_t Sequence(std::string const &s, std::size_t i, bool *valide, char32_t *cp)
{
    auto const b = static_cast<unsigned char>(s[i]);
    *valide = false;
    if (b < 0x80) {
        *valide = true;
        *cp = b;
        return 1;
    }
    std::size_t len;
    unsigned char bas = 0x80, haut = 0xBF;
    if (b >= 0xC2 && b <= 0xDF)
        len = 2;
    else if (b >= 0xE0 && b <= 0xEF)
        len = 3;
    else if (b >= 0xF0 && b <= 0xF4)
        len = 4;
    else
        return 1;
    if (b == 0xE0)
        bas = 0xA0;
    if (b == 0xED)
        haut = 0x9F;
    if (b == 0xF0)
        bas = 0x90;
    if (b == 0xF4)
        haut = 0x8F;
    char32_t c = b & (0xFF >> (len + 1));
    for (std::size_t k = 1; k < len; ++k) {
        if (i + k >= s.size())
            return k;
        auto const o = static_cast<unsigned char>(s[i + k]);
        unsigned char const mn = k == 1 ? bas : 0x80, mx = k == 1 ? haut : 0xBF;
        if (o < mn || o > mx)
            return k;
        c = (c << 6) | (o & 0x3F);
    }
    *valide = true;
    *cp = c;
    return len;
}

void Ajoute(std::u16string &u, char32_t c)
{
    if (c < 0x10000) {
        u += static_cast<char16_t>(c);
    } else {
        u += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        u += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
}

// Each maximal ill-formed subpart gives U+FFFD (replace) or nothing (drop).
std::u16string DecodeReference(std::string const &s, bool remplace, bool *bienForme = nullptr)
{
    std::u16string u;
    bool toutValide = true;
    for (std::size_t i = 0; i < s.size();) {
        bool valide;
        char32_t cp = 0;
        std::size_t const n = Sequence(s, i, &valide, &cp);
        if (valide)
            Ajoute(u, cp);
        else if (remplace)
            u += u'\xFFFD';
        else
            toutValide = false;
        if (!valide)
            toutValide = false;
        i += n;
    }
    if (bienForme)
        *bienForme = toutValide;
    return u;
}

std::string EncodeCodePoint(char32_t c)
{
    std::string o;
    if (c < 0x80) {
        o += static_cast<char>(c);
    } else if (c < 0x800) {
        o += static_cast<char>(0xC0 | (c >> 6));
        o += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        o += static_cast<char>(0xE0 | (c >> 12));
        o += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        o += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        o += static_cast<char>(0xF0 | (c >> 18));
        o += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        o += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        o += static_cast<char>(0x80 | (c & 0x3F));
    }
    return o;
}

bool Haut(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool Bas(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The encoding of each character; a lone surrogate is written as U+FFFD
// (remplace) or as its own three bytes.
std::vector<std::string> EncodeReference(std::u16string const &u, bool remplace)
{
    std::vector<std::string> cars;
    for (std::size_t i = 0; i < u.size();) {
        if (Haut(u[i]) && i + 1 < u.size() && Bas(u[i + 1])) {
            cars.push_back(EncodeCodePoint(0x10000 + ((char32_t(u[i]) - 0xD800) << 10) + (u[i + 1] - 0xDC00)));
            i += 2;
            continue;
        }
        bool const seul = Haut(u[i]) || Bas(u[i]);
        cars.push_back(EncodeCodePoint(seul && remplace ? 0xFFFD : u[i]));
        ++i;
    }
    return cars;
}

// Whole characters that fit in n bytes.
std::string Prefixe(std::vector<std::string> const &cars, std::size_t n)
{
    std::string r;
    for (auto const &c : cars) {
        if (r.size() + c.size() > n)
            break;
        r += c;
    }
    return r;
}

std::string Joint(std::vector<std::string> const &cars)
{
    return Prefixe(cars, SIZE_MAX);
}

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
    bool bienForme = false;
    std::u16string attendu = DecodeReference(s, false, &bienForme);
    if (!bienForme)
        attendu = DecodeReference(boost::locale::conv::to_utf<char>(s, "utf8", boost::locale::conv::skip), false);
    Verifie(UniChaine(s, UniChaine::kCodageUTF8).Texte() == attendu);

    // The same bytes as UTF-16 units, lone surrogates included.
    std::u16string u;
    for (std::size_t i = 0; i + 1 < taille; i += 2)
        u.push_back(char16_t(donnees[i] | (donnees[i + 1] << 8)));
    std::vector<std::string> const carsN = EncodeReference(u, false);
    std::vector<std::string> const carsU = EncodeReference(u, true);
    std::string const toutN = Joint(carsN);
    std::string const toutU = Joint(carsU);
    ChaineN const cn(u.data(), u.size());
    UniChaine const uc{std::u16string_view(u)};
    std::size_t tailleN = 0;
    auto const n = cn.PreteUTF8(0, nullptr, &tailleN);
    Verifie(std::string(n.get(), tailleN) == toutN && n[tailleN] == '\0');
    unsigned int tailleU = 0;
    auto const d = uc.DonneCString(UniChaine::kCodageUTF8, &tailleU);
    Verifie(std::string(d.get(), tailleU) == toutU && d[tailleU] == '\0');

    std::size_t const coupe = taille > 0 ? 1 + donnees[0] % (toutN.size() + 2) : 1;
    std::vector<char> tampon(coupe + 8, '#');
    std::size_t ecrits = 0;
    cn.PreteUTF8(coupe, tampon.data(), &ecrits);
    Verifie(std::string(tampon.data(), ecrits) == Prefixe(carsN, coupe - 1) && tampon[ecrits] == '\0');
    for (std::size_t k = coupe; k < tampon.size(); ++k)
        Verifie(tampon[k] == '#');
    std::size_t const coupeU = taille > 1 ? 1 + donnees[1] % (toutU.size() + 2) : 1;
    std::vector<char> tamponU(coupeU + 8, '#');
    unsigned int gardes = 0;
    uc.PreteCString(UniChaine::kCodageUTF8, static_cast<unsigned int>(coupeU), tamponU.data(), &gardes, false);
    Verifie(std::string(tamponU.data(), gardes) == Prefixe(carsU, coupeU - 1) && tamponU[gardes] == '\0');
    for (std::size_t k = coupeU; k < tamponU.size(); ++k)
        Verifie(tamponU[k] == '#');
    return 0;
}
