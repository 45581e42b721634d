/*
 * Reads degrees, minutes and seconds out of free text in a single left-to-right scan.
 * DonneValeursPosGeo looks for a short group of digits, allows one blank, and asks CaseDeMarque
 * which slot the following mark fills. The helpers keep no state, so the position in the text is
 * the only thing that advances.
 */
#include "libparlance/definitions/UtilitairesChaineLing.h"

#include <cstddef>

namespace chaineling {

namespace {

bool EstChiffre(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool EstBlancPosGeo(char16_t c)
{
    return c == 0x0020 || c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// The values are indexes into the returned list; kAucune must be tested before indexing.
enum Case { kDegres = 0, kMinutes = 1, kSecondes = 2, kAucune = -1 };

// The slot of the mark at i and the units it spans (the pair U+2019 U+2019 spans two).
Case CaseDeMarque(char16_t const *t, std::size_t i, std::size_t n, std::size_t &largeur)
{
    largeur = 1;
    switch (t[i]) {
    case 0x00B0:
        return kDegres;
    case 0x0027:
    case 0x0060:
    case 0x00B4:
    case 0x2018:
    case 0x2032:
        return kMinutes;
    case 0x2019:
        if (i + 1 < n && t[i + 1] == 0x2019) {
            largeur = 2;
            return kSecondes;
        }
        return kMinutes;
    case 0x0022:
    case 0x201C:
    case 0x201D:
    case 0x2033:
        return kSecondes;
    default:
        return kAucune;
    }
}

} // namespace

nbk::ListeT<int64_t> DonneValeursPosGeo(nbk::ChaineN texte)
{
    nbk::ListeT<int64_t> valeurs;
    std::size_t const n = texte.Longueur();
    if (n == 0)
        return valeurs;
    // One slot each for degrees, minutes and seconds; -1 stays where no mark is found.
    valeurs.Ajoute(-1);
    valeurs.Ajoute(-1);
    valeurs.Ajoute(-1);
    char16_t const *t = texte.PreteUniCString();
    std::size_t i = 0;
    while (i < n) {
        if (!EstChiffre(t[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        int64_t valeur = 0;
        while (j < n && j - i < 3 && EstChiffre(t[j]))
            valeur = valeur * 10 + (t[j++] - u'0');
        // A fourth digit: the group starts one unit later.
        if (j < n && EstChiffre(t[j])) {
            // In "1234°" the group 123 is followed by a digit, so reading restarts at 2 and yields
            // 234.
            ++i;
            continue;
        }
        std::size_t m = j;
        if (m < n && EstBlancPosGeo(t[m]))
            ++m;
        std::size_t largeur = 0;
        Case const c = m < n ? CaseDeMarque(t, m, n, largeur) : kAucune;
        if (c == kAucune) {
            ++i;
            continue;
        }
        valeurs[static_cast<std::size_t>(c)] = valeur;
        // Skips the whole mark, so the second U+2019 of a pair is not read again.
        i = m + largeur;
    }
    return valeurs;
}

} // namespace chaineling
