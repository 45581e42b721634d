// The scanners of list markers, initials and interpellations.

#include <cstddef>

#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/forms/DetecteurDeFormes.h"
#include "libparlance/forms/LangagesFormesEnumerationsSymboles.h"
#include "libparlance/text/TestsCaracteres.h"

namespace {

bool EstChiffreASCII(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

char16_t Minuscule(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

} // namespace

bool DetecteurFormesSpeciales::ScanEnumerateurTermineAvecBlancs(char16_t const *t, std::size_t debut,
                                                                std::size_t &indexFrontiere, TableScanneur &table,
                                                                bool drapeau)
{
    if (debut != 0 || !accepteFormesEnTete)
        return false;
    formes::Correspondance const c = Cherche(formes::AutomateEnumeration(), t, debut);
    // A marker that runs into a currency sign is an amount, whatever came before.
    if (!c.trouvee || c.etiquette.rejet)
        return false;
    char16_t const *p = UnitesA(t, debut);
    std::size_t const longueurTexte = texte.Longueur();
    std::size_t const m = c.longueur;
    // The units of the text, its end read as U+0000.
    auto u = [&](std::size_t i) -> char16_t { return i < longueurTexte ? p[i] : u'\0'; };

    if (c.etiquette.genre == formes::kEnumerationLettre) {
        // "A. B. Dupont": initials, not a list.
        if (m == 3 && u(1) == u'.' && longueurTexte >= 5 && UniCaractere::EstMajuscule(u(0)) &&
            UniCaractere::EstMajuscule(u(3)) && u(4) == u'.')
            return false;
    } else if (c.etiquette.genre == formes::kEnumerationRomaine) {
        if (m == 2) {
            // "M.Dupont", "C.a": an abbreviation glued to what follows.
            if (u(1) == u'.' && longueurTexte != 2)
                return false;
            // "x-ray", "I–a": a compound word.
            if (UniCaractere::EstLettre(u(2)) && (UniCaractere::EstTDU(u(1)) || UniCaractere::EstTiret(u(1))))
                return false;
        }
        // "mi-temps", "MI–carême": the prefix mi-, in any case and with any dash.
        // The match begins with a letter whenever it is kept (below), so the
        // blanks at its start do not matter here.
        std::size_t d = 0;
        while (d < m && UniCaractere::EstBlanc(u(d)))
            ++d;
        if (m - d >= 3 && Minuscule(u(d)) == u'm' && Minuscule(u(d + 1)) == u'i' &&
            UniCaractere::EstTiretOuTDU(u(d + 2)))
            return false;
        // A space, a closing mark, a full stop or a dash first: no numeral.
        if (!UniCaractere::EstLettre(u(0)))
            return false;
    }

    // The form is the match without its trailing spaces (no match kept starts with one).
    std::size_t n = m;
    while (n > 0 && UniCaractere::EstBlanc(u(n - 1)))
        --n;
    // A decimal-looking marker ("1.5", "10.25") tells the caller so.
    bool drapeauPasse = drapeau;
    std::size_t point = 0;
    while (point < n && u(point) != u'.')
        ++point;
    if (point < n && point != 0 && point != n - 1) {
        bool chiffres = true;
        for (std::size_t i = 0; i < n && chiffres; ++i)
            chiffres = i == point || EstChiffreASCII(u(i));
        if (chiffres)
            drapeauPasse = false;
    }
    _typForme const forme(debut, n, kCategFSEnumerateur, 8, true);
    if (!AjouteForme(forme, table, indexFrontiere, drapeauPasse, true))
        return false;
    AvanceIndexFrontiereJeton(indexFrontiere, debut + m);
    return true;
}

bool DetecteurFormesSpeciales::ScanInitiales(char16_t const *, std::size_t debut, std::size_t &indexFrontiere,
                                             TableScanneur &table, bool drapeau)
{
    if (debut != 0 || !accepteFormesEnTete)
        return false;
    std::size_t const l = texte.Longueur();
    if (l < debut || l - debut < 5)
        return false;
    std::size_t nombre = 0;
    if (!VerifierExistenceEntreNEtMLettres(debut, 2, 3, l, nombre))
        return false;
    std::size_t i = debut + nombre;
    if (i >= l - 1 || texte[i] != u'/')
        return false;
    if (!VerifierExistenceEntreNEtMLettres(i + 1, 2, 3, l, nombre))
        return false;
    i += 1 + nombre;
    if (i < l - 1 && texte[i] == u'/' && VerifierExistenceEntreNEtMLettres(i + 1, 2, 3, l, nombre))
        i += 1 + nombre;
    // The groups make the whole text.
    if (i != l)
        return false;
    _typForme const forme(debut, i - debut, kCategFSInitiales, -1, false);
    return AjouteForme(forme, table, indexFrontiere, drapeau, true);
}

bool DetecteurFormesSpeciales::ScanInitialesPossiblesPourNP(char16_t const *t, std::size_t debut,
                                                            std::size_t &indexFrontiere, TableScanneur &table,
                                                            bool drapeau)
{
    formes::Correspondance const c = Cherche(formes::AutomateInitialesNomPropre(), t, debut);
    if (!c.trouvee)
        return false;
    // The initials begin a word, and end one.
    if (debut > 0) {
        char16_t const avant = texte[debut - 1];
        if (UniCaractere::EstLettre(avant) || UniCaractere::EstChiffre(avant))
            return false;
    }
    char16_t const apres = UnitesA(t, debut)[c.longueur]; // at worst the terminating U+0000
    if (UniCaractere::EstLettre(apres) || UniCaractere::EstChiffre(apres) || UniCaractere::EstApostrophe(apres))
        return false;
    _typForme const forme(debut, c.longueur, kCategFSInitialesPossiblesNomPropre, -1, false);
    return AjouteForme(forme, table, indexFrontiere, drapeau, true);
}

bool DetecteurFormesSpeciales::ScanInterpellation(char16_t const *t, std::size_t debut, std::size_t &indexFrontiere,
                                                  TableScanneur &table, bool drapeau)
{
    formes::Correspondance const c = Cherche(formes::AutomateInterpellation(), t, debut);
    if (!c.trouvee)
        return false;
    // "+33", "+12_34": a number, not a name.
    if (texte[debut] == u'+' && !chaineling::ContientUneLettre(texte, debut, c.longueur))
        return false;
    _typForme const forme(debut, c.longueur, kCategFSInterpellation, -1, true);
    return AjouteForme(forme, table, indexFrontiere, drapeau, true);
}
