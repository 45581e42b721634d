#include "libparlance/text/ScanneursIdentifiants.h"

#include <cstddef>

#include "libcorekit/strings/UniCaractere.h"

using UC = UniCaractere;

namespace {

constexpr char16_t kDeposee = 0x00AE;

bool Ascii(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool EstCapitale(char16_t c)
{
    return !UC::EstMinuscule(c) && UC::EstMajuscule(c);
}

// al-X or o'X, X a capital, at the start of a text of n units.
bool DebutParticule(char16_t const *t, std::size_t n)
{
    if (n >= 4 && UC::Minuscule(t[0]) == u'a' && UC::Minuscule(t[1]) == u'l' && UC::EstTDU(t[2]) && EstCapitale(t[3]))
        return true;
    return n >= 4 && UC::Minuscule(t[0]) == u'o' && UC::EstApostrophe(t[1]) && EstCapitale(t[2]);
}

bool FinitParDeposeePoint(char16_t const *debut, char16_t const *fin)
{
    return fin - debut >= 2 && fin[-2] == kDeposee && fin[-1] == u'.';
}

} // namespace

bool ChainePeutEtreUnNP(char16_t const *texte, int n)
{
    if (!texte || n <= 0)
        return false;
    auto const lg = static_cast<std::size_t>(n);
    if (EstCapitale(texte[0]))
        return true;
    if ((texte[0] == u'e' || texte[0] == u'i') && lg >= 3 && EstCapitale(texte[1]))
        return true;
    return DebutParticule(texte, lg);
}

int64_t BouffeNPPresumay(char16_t const *debut, char16_t const *fin)
{
    if (!debut || !fin || debut >= fin || !ChainePeutEtreUnNP(debut, static_cast<int>(fin - debut)))
        return 0;
    std::size_t const n = static_cast<std::size_t>(fin - debut);
    char16_t const *t = debut;
    int capitales = 0, ponctuations = 0, blancs = 0;
    bool espaceAvantChiffre = false;
    std::size_t i = 0;
    for (; i < n; ++i) {
        char16_t const c = t[i];
        char16_t const suivant = i + 1 < n ? t[i + 1] : 0;
        bool const aSuivant = i + 1 < n;
        if (UC::EstAlphaNumerique(c)) {
            bool const eliday = EstCapitale(c) && UC::EstLettreFormantMotEliday(c) && i > 0 && t[i - 1] == u'.';
            bool const apostropheSuit = aSuivant && (UC::EstApostrophe(suivant) ||
                                                     (UC::EstBlanc(suivant) && i + 2 < n && UC::EstApostrophe(t[i + 2])));
            if (eliday && apostropheSuit)
                break;
            if (EstCapitale(c))
                ++capitales;
        } else if (UC::EstTiretOuTDU(c)) {
            if (!aSuivant || UC::EstBlanc(suivant))
                break;
            ++ponctuations;
        } else if (c == u'.') {
            if (aSuivant && (suivant == u'.' || (UC::EstSymbole(suivant) && !UC::EstTiretOuTDU(suivant) &&
                                                 !UC::EstApostrophe(suivant) && suivant != kDeposee)))
                break;
            ++ponctuations;
        } else if (UC::EstApostrophe(c)) {
            if (i == 1 && UC::Minuscule(t[0]) == u'o')
                ++ponctuations;
        } else if (c == kDeposee) {
        } else if (UC::EstBlanc(c) && aSuivant && UC::EstChiffre(suivant) && ponctuations == 0 && blancs == 0) {
            ++blancs;
            if (UC::EstEspace(c))
                espaceAvantChiffre = true;
        } else {
            break;
        }
    }
    std::size_t lg = i;
    if (lg == 0)
        return 0;
    bool const deposee = t[lg - 1] == kDeposee || FinitParDeposeePoint(debut, fin);
    if (capitales <= 1 && !(n > 3 && DebutParticule(t, n)) && !deposee)
        return 0;
    if (espaceAvantChiffre && !deposee)
        return 0;
    int pointsFinaux = 0;
    while (lg > 0 && t[lg - 1] == u'.') {
        --lg;
        ++pointsFinaux;
    }
    if (lg > 0 && UC::EstTiretOuTDU(t[lg - 1]))
        --lg;
    if (lg == 0)
        return 0;
    char16_t const dernier = t[lg - 1];
    if (!(dernier == kDeposee || (UC::EstAlphaNumerique(dernier) && ponctuations > pointsFinaux)))
        return 0;
    if (pointsFinaux == 1) {
        bool const arretAvantFin = i < n;
        bool const blancEtFermant = n >= 2 && UC::EstBlanc(t[n - 2]) && UC::EstIntronFermant(t[n - 1]) && i + 2 == n;
        bool const parenthese = arretAvantFin && t[i] == u')';
        bool const abreviation = (lg >= 2 && t[lg - 2] == u'.') ||
                                 (lg >= 3 && t[lg - 3] == u'.' && UC::EstTiretOuTDU(t[lg - 2]));
        if ((arretAvantFin && !blancEtFermant && !parenthese) || abreviation)
            ++lg;
    }
    if (t[lg - 1] == kDeposee || (lg == i && FinitParDeposeePoint(debut, fin)))
        return static_cast<int64_t>(lg) - 1;
    return static_cast<int64_t>(lg);
}

int64_t ChaineAIdentificateur(char16_t const *debut, char16_t const *fin, char16_t const *typay)
{
    if (!debut || !fin || debut >= fin)
        return 0;
    std::size_t const n = static_cast<std::size_t>(fin - debut);
    char16_t const *t = debut;
    bool reseau = false, lecteur = false;
    std::size_t i = 0;
    if (n >= 3) {
        if (t[0] == u'/' && t[1] == u'/') {
            reseau = true;
            i = 2;
        } else if (UC::EstLettre(t[0]) && t[1] == u':' && t[2] == u'\\') {
            lecteur = true;
        }
    }
    if (i >= n || !(UC::EstLettre(t[i]) || Ascii(t[i]) || t[i] == u'@'))
        return 0;
    std::size_t lettres = 0, chiffres = 0, arobases = 0, tirets = 0, separateurs = 0, apresSeparateur = 0;
    bool separateurVu = false;
    auto estPonctuation = [](char16_t c) {
        switch (c) {
        case u'%':
        case u'&':
        case u'+':
        case u'.':
        case u':':
        case u'=':
        case u'?':
        case u'[':
        case u']':
        case u'~':
            return true;
        default:
            return UC::EstTDU(c);
        }
    };
    std::size_t p = i;
    for (; p < n; ++p) {
        char16_t const c = t[p];
        if (UC::EstLettre(c) || c == u'_' || Ascii(c) || c == u'@') {
            if (UC::EstLettre(c))
                ++lettres;
            else if (Ascii(c))
                ++chiffres;
            else if (c == u'@')
                ++arobases;
        } else if (estPonctuation(c)) {
            if (!reseau && p > i && t[p - 1] == c) {
                // Two equal punctuation marks: a run of periods that ends the text,
                // or of four or more before a space, ends the identifier before it.
                std::size_t q = p - 1;
                while (q < n && t[q] == u'.')
                    ++q;
                std::size_t const run = q - (p - 1);
                if (c == u'.' && (q == n || (run >= 4 && t[q] == u' '))) {
                    // End before the pair: take back the first period of it.
                    --p;
                    if (separateurs == 1) {
                        separateurVu = false;
                    } else if (apresSeparateur > 0) {
                        --apresSeparateur;
                    }
                    --separateurs;
                    break;
                }
                return 0;
            }
            if (c == u'.' || c == u':') {
                ++separateurs;
                if (!separateurVu) {
                    separateurVu = true;
                    continue;
                }
            } else if (UC::EstTDU(c)) {
                ++tirets;
            }
        } else if (c == u'/') {
            if (p > i && t[p - 1] == u'/')
                reseau = true;
        } else if (c == u'\\' && lecteur) {
        } else {
            break;
        }
        if (separateurVu)
            ++apresSeparateur;
    }
    std::size_t lg = p;
    if (lg == 0)
        return 0;
    char16_t const dernier = t[lg - 1];
    if (dernier == u':') {
        --lg;
        --separateurs;
    } else if (dernier == u'.') {
        --separateurs;
    } else if (UC::EstTDU(dernier)) {
        --tirets;
    }
    if (tirets >= 2 && lettres == 0 && lg > 0 && chiffres + arobases + tirets == lg - 1)
        return static_cast<int64_t>(lg - 1);
    if (lettres == 0)
        return 0;
    if (chiffres == 0 && arobases == 0 && (separateurs == 0 || apresSeparateur <= 2 * separateurs))
        return 0;
    std::u16string_view const v(typay ? typay : t, n);
    if (v.substr(0, 3) == u"Re:" || v.substr(0, 3) == u"RE:" || v.substr(0, 3) == u"re:")
        return 0;
    if (n == 7 && (v.substr(0, 2) == u"mi" || v.substr(0, 2) == u"MI") && UC::EstTDU(v[2])) {
        int quatre = 0;
        for (char16_t c : v)
            quatre += Ascii(c) ? 1 : 0;
        if (quatre == 4)
            return 0;
    }
    // An ordinary compound (12-ans, rez-de-chaussée) is no identifier.
    std::size_t g = 0, joints = 0;
    while (g < lg) {
        std::size_t const debutGroupe = g;
        if (Ascii(v[g])) {
            while (g < lg && (Ascii(v[g]) || v[g] == u',' || UC::EstApostrophe(v[g])))
                ++g;
        } else if (UC::EstLettre(v[g])) {
            bool capitales = true;
            while (g < lg && UC::EstLettre(v[g])) {
                capitales = capitales && EstCapitale(v[g]);
                ++g;
            }
            if (g - debutGroupe < 3 && !capitales)
                break;
        } else {
            break;
        }
        if (g >= lg) {
            if (joints > 1 || (joints == 1 && Ascii(v[0])))
                return 0;
            break;
        }
        if (!UC::EstTiretOuTDU(v[g]))
            break;
        ++joints;
        ++g;
    }
    if (t[lg - 1] == u'.' && !(reseau && lg >= 2 && t[lg - 2] == u'.'))
        --lg;
    return static_cast<int64_t>(lg);
}
