/*
 * Converts between raw text and numbers, and compares, searches, cuts and filters text in buffers
 * that the caller owns and has sized. The integer readers share two digit loops, templated on an
 * unsigned type so that overflow wraps instead of being undefined, and the signed forms add the
 * sign around them. The decimal writers likewise all end in EcrisDecimal.
 */
#include "libcorekit/foundation/RoutinesChainesC.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace {

// Advances p past the digits; the public readers pass their own parameter, so their callers'
// pointers do not move.
template <typename NonSigne>
NonSigne LisDecimal(char const *&p)
{
    NonSigne v = 0;
    while (*p >= '0' && *p <= '9') {
        v = static_cast<NonSigne>(v * 10u + static_cast<NonSigne>(*p - '0'));
        ++p;
    }
    return v;
}

// Any character outside the two ranges ends the number, small letters included: "1Fa" gives 0x1F =
// 31. Digits beyond the type's width push the first ones out at the top.
template <typename NonSigne>
NonSigne LisHexa(char const *p)
{
    NonSigne v = 0;
    for (;; ++p) {
        unsigned chiffre;
        if (*p >= '0' && *p <= '9')
            chiffre = static_cast<unsigned>(*p - '0');
        else if (*p >= 'A' && *p <= 'F')
            chiffre = static_cast<unsigned>(*p - 'A' + 10);
        else
            return v;
        v = static_cast<NonSigne>((v << 4) | chiffre);
    }
}

template <typename NonSigne>
char *EcrisDecimal(char *d, NonSigne v)
{
    // Digits come out lowest first, so they wait here and are copied back reversed; the largest
    // 64-bit value has 20. The do loop runs once for 0, which gives "0".
    char tampon[24];
    int n = 0;
    do {
        tampon[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (n > 0)
        *d++ = tampon[--n];
    *d = '\0';
    return d;
}

locale_t LocaleClassique()
{
    // Created at the first call, thread-safe as a local static, and kept for the life of the
    // process.
    static locale_t const locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

} // namespace

int32_t mon_atoi(char const *texte)
{
    bool const negatif = *texte == '-';
    if (negatif)
        ++texte;
    uint32_t const v = LisDecimal<uint32_t>(texte);
    // Negating in unsigned arithmetic keeps the minimum reachable: for "-2147483648", v is
    // 2147483648 and 0 - v has the bits of INT32_MIN.
    return static_cast<int32_t>(negatif ? 0u - v : v);
}

int64_t mon_atoi_ent8(char const *texte)
{
    bool const negatif = *texte == '-';
    if (negatif)
        ++texte;
    uint64_t const v = LisDecimal<uint64_t>(texte);
    return static_cast<int64_t>(negatif ? 0u - v : v);
}

uint32_t mon_atoi_ent4ss(char const *texte) { return LisDecimal<uint32_t>(texte); }
uint64_t mon_atoi_ent8ss(char const *texte) { return LisDecimal<uint64_t>(texte); }
uint32_t mon_atoi_ent4ss_hexa(char const *texte) { return LisHexa<uint32_t>(texte); }
uint64_t mon_atoi_ent8ss_hexa(char const *texte) { return LisHexa<uint64_t>(texte); }

char *mon_itoa(char *destination, int32_t valeur)
{
    if (valeur < 0) {
        *destination++ = '-';
        return EcrisDecimal<uint32_t>(destination, 0u - static_cast<uint32_t>(valeur));
    }
    return EcrisDecimal<uint32_t>(destination, static_cast<uint32_t>(valeur));
}

char *mon_itoa_ent8(char *destination, int64_t valeur)
{
    if (valeur < 0) {
        *destination++ = '-';
        return EcrisDecimal<uint64_t>(destination, 0u - static_cast<uint64_t>(valeur));
    }
    return EcrisDecimal<uint64_t>(destination, static_cast<uint64_t>(valeur));
}

char *mon_itoa_ent4ss(char *destination, uint32_t valeur) { return EcrisDecimal(destination, valeur); }
char *mon_itoa_ent8ss(char *destination, uint64_t valeur) { return EcrisDecimal(destination, valeur); }

char *LongAChaine(long valeur, char *destination, int radix)
{
    if (radix < 2 || radix > 36) {
        *destination = '\0';
        return destination;
    }
    char *d = destination;
    unsigned long v = static_cast<unsigned long>(valeur);
    if (radix == 10 && valeur < 0) {
        *d++ = '-';
        v = 0ul - v;
    }
    char tampon[72];
    int n = 0;
    do {
        unsigned const chiffre = static_cast<unsigned>(v % static_cast<unsigned long>(radix));
        tampon[n++] = static_cast<char>(chiffre < 10 ? '0' + chiffre : 'a' + chiffre - 10);
        v /= static_cast<unsigned long>(radix);
    } while (v != 0);
    while (n > 0)
        *d++ = tampon[--n];
    *d = '\0';
    return destination;
}

double mon_strtod(char const *texte) { return strtod_l(texte, nullptr, LocaleClassique()); }
float mon_strtof(char const *texte) { return static_cast<float>(mon_strtod(texte)); }

char const *mon_strchr(char const *texte, char c)
{
    if (c == '\0')
        return nullptr;
    for (; *texte; ++texte)
        if (*texte == c)
            return texte;
    return nullptr;
}

// The cast selects the const overload; without it this one would call itself.
char *mon_strchr(char *texte, char c) { return const_cast<char *>(mon_strchr(static_cast<char const *>(texte), c)); }

void mon_jetonise(char *texte, char const *separateurs, char **jetons, int n, int &nb)
{
    nb = 0;
    char *reste = texte;
    for (int i = 0; i < n; ++i) {
        // A null reste means that the previous token ended at the NUL. With ";" and four slots,
        // "a;;b" gives "a", "", "b", then null, and nb = 3. A text ending in a separator still
        // yields a last empty token.
        if (!reste) {
            jetons[i] = nullptr;
            return;
        }
        char *p = reste;
        while (*p && !mon_strchr(separateurs, *p))
            ++p;
        jetons[i] = reste;
        ++nb;
        if (*p) {
            *p = '\0';
            reste = p + 1;
        } else {
            reste = nullptr;
        }
    }
}

bool DonneProchainJeton(char const *&curseur, char separateur, char fin, char *destination)
{
    char const *p = curseur;
    while (*p && *p != separateur && *p != fin)
        *destination++ = *p++;
    *destination = '\0';
    if (*p && *p == separateur && separateur != '\0')
        ++p;
    // An empty token before a separator counts as a move, so false means that the cursor stood on
    // the end character or the NUL. With ';' and '|', "a;b|" gives "a", "b", then "" and false.
    bool const bouge = p != curseur;
    curseur = p;
    return bouge;
}

bool ChaineEstVide(nbk::ChaineN const &chaine) { return chaine.EstVide(); }
bool ChaineEstNonVide(nbk::ChaineN const &chaine) { return !chaine.EstVide(); }

bool EgalChCh_nul(char const *a, char const *b) { return std::strcmp(a, b) == 0; }

bool EgalChLgChLg(char const *a, uint64_t la, char const *b, uint64_t lb)
{
    if (la != lb)
        return false;
    // Settled before strncmp, which must not receive null. A null text and an empty one therefore
    // differ, even with both lengths 0.
    if (!a || !b)
        return !a && !b;
    return std::strncmp(a, b, la) == 0;
}

bool EgalUniChUniChLg(char16_t const *a, char16_t const *b, uint64_t n)
{
    for (uint64_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

void EnleveCarDeChaine(char c, bool terminer, char *texte, uint64_t &longueur)
{
    // garde never exceeds i, so the forward copy overwrites only bytes already examined.
    uint64_t garde = 0;
    for (uint64_t i = 0; i < longueur; ++i)
        if (texte[i] != c)
            texte[garde++] = texte[i];
    longueur = garde;
    if (terminer)
        texte[garde] = '\0';
}

void EnleveCarAGaucheDeChaine(char c, bool terminer, char *texte, uint64_t &longueur)
{
    uint64_t debut = 0;
    while (debut < longueur && texte[debut] == c)
        ++debut;
    if (debut > 0)
        std::memmove(texte, texte + debut, longueur - debut);
    longueur -= debut;
    if (terminer)
        texte[longueur] = '\0';
}
