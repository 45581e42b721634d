// The scanners of hashtags, underscore runs, repeated symbols and emoticons.

#include <cstddef>

#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/forms/DetecteurDeFormes.h"
#include "libparlance/forms/LangagesFormesEnumerationsSymboles.h"
#include "libparlance/text/TestsCaracteres.h"

// Once a form matches, the digit test covers only the units after its first one, so the sign
// itself never counts as a non-digit.
bool DetecteurFormesSpeciales::ScanHashtag(char16_t const *t, std::size_t debut, std::size_t &indexFrontiere,
                                           TableScanneur &table, bool drapeau)
{
    formes::Correspondance const c = Cherche(formes::AutomateHashtag(), t, debut);
    if (!c.trouvee)
        return false;
    // "#2024" is a number.
    if (chaineling::ContientJusteDesChiffres(texte, debut + 1, c.longueur - 1))
        return false;
    return Propose(debut, c.longueur, kCategFSHashtag, -1, table, indexFrontiere, drapeau);
}

bool DetecteurFormesSpeciales::ScanSuiteDeSoulignes(char16_t const *t, std::size_t debut,
                                                    std::size_t &indexFrontiere, TableScanneur &table, bool drapeau)
{
    char16_t const *p = UnitesA(t, debut);
    // The second unit is read only when the first is an underscore, so a text ending in a lone "_"
    // is read no further than its terminating U+0000.
    if (!p || p[0] != u'_' || p[1] != u'_')
        return false;
    std::size_t n = 2;
    // That same terminator stops the run, which is why no length is compared here: "___a" gives n
    // = 3.
    while (p[n] == u'_')
        ++n;
    _typForme const forme(debut, n, kCategFSSymbole, -1, true);
    return AjouteForme(forme, table, indexFrontiere, drapeau, true);
}

bool DetecteurFormesSpeciales::ScanSymbole(char16_t const *t, std::size_t debut, std::size_t &indexFrontiere,
                                           TableScanneur &table, bool drapeau)
{
    std::size_t const l = texte.Longueur();
    // The repeated unit can be any value, even U+0000, so this scanner relies on the text's length
    // and not on a terminator.
    if (debut >= l)
        return false;
    char16_t const *p = UnitesA(t, debut);
    char16_t const c = p[0];
    std::size_t k = 1;
    while (debut + k < l && p[k] == c)
        ++k;
    // Four equal units pass whatever they are, and three are enough for a dash: "---" and "****"
    // pass, "***" does not.
    if (!(k >= 4 || (k == 3 && UniCaractere::EstTiretOuTDU(c))))
        return false;
    _typForme const forme(debut, k, kCategFSSymbole, -1, true);
    return AjouteForme(forme, table, indexFrontiere, drapeau, true);
}

bool DetecteurFormesSpeciales::ScanEmoticones(char16_t const *t, std::size_t debut, std::size_t &indexFrontiere,
                                              TableScanneur &table, bool drapeau)
{
    // A start equal to the length still passes, since the look-back below then reads the last unit
    // of the text.
    if (debut > texte.Longueur())
        return false;
    // Not glued to what comes before: "a:)" is no smiley.
    if (debut > 0 && !UniCaractere::EstTransparent(texte[debut - 1]))
        return false;
    formes::Correspondance const c = Cherche(formes::AutomateEmoticone(), t, debut);
    if (!c.trouvee)
        return false;
    _typForme const forme(debut, c.longueur, kCategFSEmoticone, -1, false);
    return AjouteForme(forme, table, indexFrontiere, drapeau, true);
}
