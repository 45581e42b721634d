#include "libcorekit/strings/NombresTexte.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <stdexcept>
#include <stdlib.h>
#include <system_error>

namespace nbk::nombres {

namespace {

bool EstBlanc(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

bool EstChiffre(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The units up to the first zero unit.
std::size_t LongueurUtile(char16_t const *unites, std::size_t n)
{
    std::size_t i = 0;
    while (i < n && unites[i] != 0)
        ++i;
    return i;
}

// The position after the leading blanks and one optional sign; *negatif tells
// whether that sign is a minus.
std::size_t PasseBlancsEtSigne(char16_t const *unites, std::size_t n, bool *negatif)
{
    std::size_t i = 0;
    while (i < n && EstBlanc(unites[i]))
        ++i;
    *negatif = false;
    if (i < n && (unites[i] == u'+' || unites[i] == u'-')) {
        *negatif = unites[i] == u'-';
        ++i;
    }
    return i;
}

// The classic locale, made once and kept for the life of the process.
locale_t LocaleClassique()
{
    static locale_t const locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

} // namespace

int ValeurHex(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

void AjouteChiffres(std::string &texte, uint64_t magnitude, unsigned base, char const *chiffres)
{
    char tampon[64];
    std::size_t pos = sizeof tampon;
    do {
        tampon[--pos] = chiffres[magnitude % base];
        magnitude /= base;
    } while (magnitude != 0);
    texte.append(tampon + pos, sizeof tampon - pos);
}

void Remplis(std::string &texte, std::size_t largeur, bool zeros, bool aDroite)
{
    if (texte.size() >= largeur)
        return;
    std::size_t const nb = largeur - texte.size();
    if (aDroite)
        texte.append(nb, zeros ? '0' : ' ');
    else
        texte.insert(0, nb, zeros ? '0' : ' ');
}

std::string EcrisFixe(double valeur, std::size_t decimales)
{
    if (std::isnan(valeur))
        return std::signbit(valeur) ? "-nan" : "nan";
    if (std::isinf(valeur))
        return valeur < 0 ? "-inf" : "inf";
    // A double has at most 1074 significant decimals; further ones are zeros,
    // written without asking the conversion for them.
    constexpr std::size_t kDecimalesSignificatives = 1074;
    std::size_t const calculees = decimales < kDecimalesSignificatives ? decimales : kDecimalesSignificatives;
    std::string texte(calculees + 330, '\0');
    auto const r = std::to_chars(texte.data(), texte.data() + texte.size(), valeur, std::chars_format::fixed,
                                 static_cast<int>(calculees));
    texte.resize(static_cast<std::size_t>(r.ptr - texte.data()));
    texte.append(decimales - calculees, '0');
    return texte;
}

int LisEntier(char16_t const *unites, std::size_t n)
{
    n = LongueurUtile(unites, n);
    bool negatif = false;
    std::size_t i = PasseBlancsEtSigne(unites, n, &negatif);
    // Accumulated as a magnitude that stops growing past the int range.
    int64_t const limite = negatif ? -static_cast<int64_t>(std::numeric_limits<int>::min())
                                   : std::numeric_limits<int>::max();
    int64_t valeur = 0;
    for (; i < n && EstChiffre(unites[i]); ++i) {
        valeur = valeur * 10 + (unites[i] - u'0');
        if (valeur > limite)
            valeur = limite;
    }
    return static_cast<int>(negatif ? -valeur : valeur);
}

int LisEntierHex(char16_t const *unites, std::size_t n)
{
    uint32_t valeur = 0;
    for (std::size_t i = 0; i < n; ++i) {
        int const chiffre = ValeurHex(unites[i]);
        if (chiffre < 0)
            break;
        valeur = valeur * 16 + static_cast<uint32_t>(chiffre);
    }
    return static_cast<int>(valeur);
}

unsigned int LisEntierss(char16_t const *unites, std::size_t n)
{
    n = LongueurUtile(unites, n);
    bool negatif = false;
    std::size_t i = PasseBlancsEtSigne(unites, n, &negatif);
    if (i >= n || !EstChiffre(unites[i]))
        throw std::invalid_argument("invalid stoul argument");
    // Read as a 32-bit unsigned long: a magnitude past 32 bits is out of range,
    // a negative one wraps as the C conversion does.
    uint64_t magnitude = 0;
    bool depasse = false;
    for (; i < n && EstChiffre(unites[i]); ++i) {
        magnitude = magnitude * 10 + static_cast<uint64_t>(unites[i] - u'0');
        if (magnitude > std::numeric_limits<uint32_t>::max()) {
            depasse = true;
            magnitude = std::numeric_limits<uint32_t>::max();
        }
    }
    if (depasse)
        throw std::out_of_range("stoul argument out of range");
    uint32_t const valeur = static_cast<uint32_t>(magnitude);
    return negatif ? 0u - valeur : valeur;
}

double LisDouble(char16_t const *unites, std::size_t n)
{
    n = LongueurUtile(unites, n);
    // Only ASCII can belong to a number; any other unit becomes a byte that ends it.
    std::string texte(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        texte[i] = unites[i] < 0x80 ? static_cast<char>(unites[i]) : '\x01';
    locale_t const locale = LocaleClassique();
    if (locale == static_cast<locale_t>(nullptr))
        return 0.0;
    return strtod_l(texte.c_str(), nullptr, locale);
}

} // namespace nbk::nombres
