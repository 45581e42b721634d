#include "libparlance/text/DebutPhrase.h"

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/text/FinDePhrase.h"
#include "libparlance/text/FinDePhrase_p.h"
#include "libparlance/text/ListesFinDePhrase.h"

namespace finphrase {

using UC = UniCaractere;
using namespace detail;

namespace {

// A line break found walking back counts as a boundary when the next line begins
// with a capital, when the line before it ends a sentence of its own, or when
// nothing but blanks stands before it.
bool RetourEstLimite(InterfaceRovavo *interface, char16_t const *texte, char16_t const *fin, char16_t const *b)
{
    char16_t const *p = b + 1;
    if (*b == u'\r' && p < fin && *p == u'\n')
        ++p;
    while (p < fin && EstBlancSimple(*p))
        ++p;
    if (p < fin && UC::EstMajuscule(*p))
        return true;
    char16_t const *d = b - 1;
    if (*b == u'\n' && d >= texte && *d == u'\r')
        --d;
    while (d >= texte && (EstBlancSimple(*d) || *d == u'\r'))
        --d;
    if (d < texte || UC::EstReturn(*d))
        return true;
    return EstFinDePhrase(interface, texte, d, fin, texte, -1);
}

} // namespace

int TrouveDebutPhraseInterne(InterfaceRovavo *interface, int position, int longueur, char16_t const *texte,
                             bool retourEstFin)
{
    if (position < 0)
        return position;
    if (!texte || longueur <= 0)
        return -1;
    if (position >= longueur)
        position = longueur - 1;
    char16_t const *const fin = texte + longueur;
    // A caret just after a final period belongs to the sentence the period ends.
    int limite = position;
    while (limite >= 0 && UC::EstDelimiteur(texte[limite]))
        --limite;
    if (limite < 0)
        return -1;
    for (int b = limite; b >= 0; --b) {
        char16_t const *const q = texte + b;
        if (!EstFinDePhrase(interface, texte, q, fin, texte, -1))
            continue;
        bool accepte = retourEstFin || b == 0 || !UC::EstReturn(*q);
        if (!accepte)
            accepte = RetourEstLimite(interface, texte, fin, q);
        if (!accepte)
            continue;
        for (int p = b + 1; p <= limite; ++p)
            if (!UC::EstTransparent(texte[p]))
                return p;
        // Only blanks between that boundary and the caret: the caret stands in the
        // gap after a sentence, which is the one it belongs to.
    }
    return -1;
}

bool DonneFinEtiquetteListe(char16_t const *debut, char16_t const *fin, int &decalage)
{
    if (!debut || debut >= fin)
        return false;
    Texte const t{debut, fin, debut};
    Pos p = debut;
    char16_t ouvrant = 0;
    if (*p == u'(' || *p == u'[')
        ouvrant = *p++;
    // A number, with its groups: 1.2.3, 4-5.
    bool nombre = false;
    if (UC::EstChiffre(t[p])) {
        nombre = true;
        while (UC::EstChiffre(t[p]))
            ++p;
        for (;;) {
            char16_t const c = t[p];
            if ((c == u'.' || c == u':' || UC::EstTiretOuTDU(c)) && UC::EstChiffre(t[p + 1])) {
                ++p;
                while (UC::EstChiffre(t[p]))
                    ++p;
                continue;
            }
            break;
        }
    }
    // Bullets.
    if (!nombre && !ouvrant && EstPuceDeListe(p, fin)) {
        while (p < fin && EstPuceDeListe(p, fin))
            ++p;
        p = PasseBlancs(t, p);
        if (p >= fin)
            return false;
        decalage = int(p - debut);
        return true;
    }
    // A letter: a Roman numeral whole, or one lowercase letter.
    if (!nombre) {
        if (p >= fin || !UC::EstLettre(*p))
            return false;
        std::size_t const romain = LongueurRomain(t, p);
        if (romain > 0)
            p += romain;
        else if (UC::EstMinuscule(*p))
            ++p;
        else
            return false;
    }
    Pos const apresEtiquette = p;
    p = PasseBlancs(t, p);
    if (p >= fin)
        return false;
    // "2 Introduction": a number before a capitalised word is a label by itself.
    if (nombre && !ouvrant && p > apresEtiquette && UC::EstMajuscule(*p) && UC::EstMinuscule(t[p + 1])) {
        decalage = int(p - debut);
        return true;
    }
    char16_t const fermant = *p;
    if (fermant == u']' || fermant == u')') {
        if ((fermant == u']') != (ouvrant == u'['))
            return false;
    } else if (ouvrant) {
        return false;
    } else if (fermant == u'.') {
        // Forms of address and initials are no labels.
        std::u16string_view const texte(debut, std::size_t(fin - debut));
        if (texte.starts_with(u"M.") || texte.starts_with(u"MM."))
            return false;
        if (texte.size() >= 3 && UC::EstLettre(texte[0]) && texte[1] == u'.' && UC::EstLettre(texte[2]))
            return false;
    } else if (!(UC::EstTiretOuTDU(fermant) || fermant == u':' || fermant == 0x00B0 || fermant == 0x00BA)) {
        return false;
    }
    ++p;
    if (p >= fin)
        return false;
    bool const blanc = UC::EstBlanc(*p);
    bool const suiteBlanc = (*p == u':' || UC::EstTiretOuTDU(*p)) && UC::EstBlanc(t[p + 1]);
    if (!blanc && !suiteBlanc)
        return false;
    while (p < fin && (UC::EstBlanc(*p) || *p == u':' || UC::EstTiretOuTDU(*p)))
        ++p;
    if (p >= fin)
        return false;
    decalage = int(p - debut);
    return true;
}

bool CommenceParPrefixeReponse(nbk::ChaineN const &texte)
{
    std::u16string_view const s = texte.Prete();
    std::size_t i = 0;
    while (i < s.size() && UC::EstTransparent(s[i]))
        ++i;
    std::size_t const debut = i;
    while (i < s.size() && UC::EstLettre(s[i]))
        ++i;
    std::size_t const n = i - debut;
    while (i < s.size() && UC::EstTransparent(s[i]))
        ++i;
    if (i >= s.size() || s[i] != u':' || n < 1 || n > 5)
        return false;
    return kPrefixesObjetCourriel.Contient(s.data() + debut, n);
}

} // namespace finphrase
