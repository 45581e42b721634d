/*
 * Applies UniCaractere's predicates to UTF-16 text and builds tests, counts and filtered copies
 * from them. The functions that take a range go through Plage, which checks the bounds and hands a
 * view to Juste or Compte; the whole-string ones start from texte.Prete(). Garde is the matching
 * loop for copies. The URL, e-mail and entity tests walk the view themselves, because their answer
 * depends on neighbouring units. Work is done per 16-bit unit, so a surrogate pair is seen as two
 * units except in the two functions that look for pairs.
 */
#include "libparlance/text/TestsCaracteres.h"

#include <string>
#include <string_view>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/ChaineTemplateAvecAttributs.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/types/EntitesHTML.h"

using UC = UniCaractere;

namespace {

// Stricter than its name: only the digits 0 to 9 pass, not the whole ASCII range.
bool Ascii(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The range [debut, debut + longueur) of texte, checked.
std::u16string_view Plage(nbk::ChaineN const &texte, uint64_t debut, uint64_t longueur)
{
    std::u16string_view const v = texte.Prete();
    // Must come before the subtraction below, which would wrap if debut were past the end. debut
    // equal to the size is accepted and gives an empty view.
    if (debut > v.size())
        nbk::exceptions::LanceIndexHorsBorne(debut, 0, v.size());
    // Tested before the length check, since kJusquALaFin is the largest uint64_t and would be
    // refused there.
    if (longueur == chaineling::kJusquALaFin)
        return v.substr(debut);
    // Compared with what remains rather than as debut + longueur > size, a sum that could wrap.
    // With 10 units and debut 4, a longueur of 6 passes and 7 throws.
    if (longueur > v.size() - debut)
        nbk::exceptions::LanceIndexHorsBorne(debut + longueur, 0, v.size());
    return v.substr(debut, longueur);
}

template <typename P>
bool Juste(std::u16string_view v, P p)
{
    // Without this an empty view would pass every "only" test, as the loop would find nothing to
    // refuse.
    if (v.empty())
        return false;
    for (char16_t c : v)
        if (!p(c))
            return false;
    return true;
}

template <typename P>
uint64_t Compte(std::u16string_view v, P p)
{
    uint64_t n = 0;
    for (char16_t c : v)
        if (p(c))
            ++n;
    return n;
}

template <typename P>
nbk::ChaineN Garde(std::u16string_view v, P p)
{
    std::u16string r;
    // The result can't be longer than the source, so the pushes never reallocate.
    r.reserve(v.size());
    for (char16_t c : v)
        if (p(c))
            r.push_back(c);
    return nbk::ChaineN(std::u16string_view(r));
}

// Used after parentheses are taken out, which can leave blanks at the ends or side by side: "a (b)
// c" without its group has two spaces in a row.
nbk::ChaineN NettoieEtConsolide(std::u16string_view v)
{
    nbk::ChaineN r(v);
    r.NettoieBlancs();
    r.ConsolideBlancs(false);
    return r;
}

// The path of a URL: see ChaineEstUnURL.
bool TestChemin(std::u16string_view v)
{
    if (v.size() <= 2)
        return false;
    // A leading "//" is skipped by the loop, which would otherwise refuse the doubled slash. A
    // third slash is still refused, because at i = 2 the unit before it is a slash.
    bool const reseau = v[0] == u'/' && v[1] == u'/';
    std::size_t lettres = 0;
    bool barreOuPoint = false;
    for (std::size_t i = reseau ? 2 : 0; i < v.size(); ++i) {
        char16_t const c = v[i];
        if (c == u'/') {
            if (i > 0 && v[i - 1] == u'/')
                return false;
            barreOuPoint = true;
        } else if (!UC::EstPermisDansFinURL(c)) {
            return false;
        }
        if (c == u'.')
            barreOuPoint = true;
        if (UC::EstLettre(c))
            ++lettres;
    }
    return reseau || (barreOuPoint && lettres > 5);
}

// Walks back from position to the nearest "&" and has EntitesHTML judge the units in between. For
// "&amp" and position 4 it reaches index 0 and passes the 3 units "amp". position is where the ";"
// would stand, so a ";" just before it gives false.
template <typename S>
bool FinEntite(std::u16string_view v, unsigned int position)
{
    if (position > v.size())
        return false;
    // Clamped at 0 so that the unsigned subtraction can't wrap. For position 12 the limit is 3,
    // and units 11 down to 3 are read.
    std::size_t const limite = position >= 9 ? position - 9 : 0;
    std::size_t p = position;
    while (p > limite) {
        --p;
        if (v[p] == u';')
            return false;
        if (v[p] == u'&')
            return EntitesHTML::instance()->EstUneEntiteValide(v.data() + p + 1, position - p - 1);
    }
    return false;
}

} // namespace

namespace chaineling {

// Digits are 0 to 9 here, by Ascii; the neighbouring digit tests ask UC::EstChiffre instead.
bool ContientJusteDesChiffres(nbk::ChaineN const &texte, uint64_t debut, uint64_t longueur)
{
    return Juste(Plage(texte, debut, longueur), Ascii);
}

// No digit is required: "..." passes too.
bool ContientJusteDesChiffresEtDesPoints(nbk::ChaineN const &texte, uint64_t debut, uint64_t longueur)
{
    return Juste(Plage(texte, debut, longueur), [](char16_t c) { return UC::EstChiffre(c) || c == u'.'; });
}

bool ContientJusteDesPointsEtEspaces(nbk::ChaineN const &texte, uint64_t debut, uint64_t longueur)
{
    return Juste(Plage(texte, debut, longueur), [](char16_t c) { return c == u'.' || c == u' '; });
}

bool ContientJusteDesPointsExclamationEtInterrogation(nbk::ChaineN const &texte, uint64_t debut, uint64_t longueur)
{
    return Juste(Plage(texte, debut, longueur), [](char16_t c) { return c == u'!' || c == u'?'; });
}

bool ContientJusteDesPonctuations(nbk::ChaineN const &texte, uint64_t debut, uint64_t longueur)
{
    return Juste(Plage(texte, debut, longueur), UC::EstPonctuation);
}

bool ContientUnChiffre(nbk::ChaineN const &texte, uint64_t debut, uint64_t longueur)
{
    return Compte(Plage(texte, debut, longueur), UC::EstChiffre) > 0;
}

bool ContientUneLettre(nbk::ChaineN const &texte, uint64_t debut, uint64_t longueur)
{
    return Compte(Plage(texte, debut, longueur), UC::EstLettre) > 0;
}

bool ContientUneLettreAccentuee(nbk::ChaineN const &texte, uint64_t debut, uint64_t longueur)
{
    return DonneNbLettresAccentuees(texte, debut, longueur) > 0;
}

uint64_t DonneNbBlancs(nbk::ChaineN const &texte, uint64_t debut, uint64_t longueur)
{
    return Compte(Plage(texte, debut, longueur), UC::EstBlanc);
}

uint64_t DonneNbLettres(nbk::ChaineN const &texte, uint64_t debut, uint64_t longueur)
{
    return Compte(Plage(texte, debut, longueur), UC::EstLettre);
}

uint64_t DonneNbLettresAccentuees(nbk::ChaineN const &texte, uint64_t debut, uint64_t longueur)
{
    return Compte(Plage(texte, debut, longueur), [](char16_t c) { return UC::EstLettre(c) && UC::AAccent(c); });
}

uint64_t DonneNbMajuscules(nbk::ChaineN const &texte, uint64_t debut, uint64_t longueur)
{
    return Compte(Plage(texte, debut, longueur), UC::EstMajuscule);
}

uint64_t DonneNbTDU(nbk::ChaineN const &texte, uint64_t debut, uint64_t longueur)
{
    return Compte(Plage(texte, debut, longueur), UC::EstTDU);
}

bool ContientUneLettreOuCaractereNonLatin(nbk::ChaineN const &texte)
{
    std::u16string_view const v = texte.Prete();
    for (std::size_t i = 0; i < v.size(); ++i) {
        char16_t const c = v[i];
        // The bound on i + 1 comes before the read of v[i + 1]. A surrogate without its partner
        // falls through to the single-unit test below.
        if (UC::EstHighSurrogate(c) && i + 1 < v.size() && UC::EstLowSurrogate(v[i + 1])) {
            if (!UC::EstCaractereLatinDansSupplementaryPlanes(c, v[i + 1]))
                return true;
            // Steps over the low half, which must not be classed by itself.
            ++i;
            continue;
        }
        if (UC::EstLettre(c) || !UC::EstCaractereLatin(c, true))
            return true;
    }
    return false;
}

bool ContientUnSeulPoint(nbk::ChaineN const &texte)
{
    return DonneNbOccurrencesDuCaractere(texte, u'.') == 1;
}

uint64_t DonneNbOccurrencesDuCaractere(nbk::ChaineN const &texte, char16_t c)
{
    return Compte(texte.Prete(), [c](char16_t x) { return x == c; });
}

uint64_t CompteNbAlphanumeriques(nbk::ChaineN const &texte)
{
    return Compte(texte.Prete(), UC::EstAlphaNumerique);
}

uint64_t CompteNbAlphanumeriquesDans(std::u16string_view texte)
{
    return Compte(texte, UC::EstAlphaNumerique);
}

nbk::ChaineN SupprimeBlancs(nbk::ChaineN const &texte)
{
    return Garde(texte.Prete(), [](char16_t c) { return !UC::EstBlanc(c); });
}

nbk::ChaineN SupprimeSeparateursDeMots(nbk::ChaineN const &texte)
{
    return Garde(texte.Prete(), [](char16_t c) { return !UC::EstSeparateurDeMots(c); });
}

// Compares units exactly and is not limited to letters: "10011" gives "101", while "Aa" keeps
// both.
nbk::ChaineN SupprimeLettreDouble(nbk::ChaineN const &texte)
{
    std::u16string_view const v = texte.Prete();
    std::u16string r;
    for (std::size_t i = 0; i < v.size(); ++i)
        if (i == 0 || v[i] != v[i - 1])
            r.push_back(v[i]);
    return nbk::ChaineN(std::u16string_view(r));
}

nbk::ChaineN SupprimeParentheses(nbk::ChaineN const &texte)
{
    // Kept in a named local because the view passed on does not own its units.
    nbk::ChaineN const r = Garde(texte.Prete(), [](char16_t c) { return c != u'(' && c != u')'; });
    return NettoieEtConsolide(r.Prete());
}

// Nested groups are not matched as pairs: "a(b(c)d)e" loses "(b(c)" and gives "ad)e", the leftover
// ")" staying.
nbk::ChaineN SupprimeParenthesesEtContenu(nbk::ChaineN const &texte)
{
    std::u16string r(texte.Prete());
    while (true) {
        std::size_t const ouvre = r.find(u'(');
        if (ouvre == std::u16string::npos)
            break;
        std::size_t const ferme = r.find(u')', ouvre + 1);
        // An unclosed "(" stays with all that follows it. Leaving here is also what ends the loop,
        // since nothing would be erased.
        if (ferme == std::u16string::npos)
            break;
        r.erase(ouvre, ferme - ouvre + 1);
    }
    return NettoieEtConsolide(r);
}

nbk::ChaineN ChainePourBlancs(int nombre, char16_t c)
{
    nbk::ChaineN r;
    // A negative nombre cast to size_t would become a huge count.
    if (nombre > 0)
        r.AjouteFin(c, static_cast<std::size_t>(nombre));
    return r;
}

void FiltrePourCorrectionNeuronale(nbk::ChaineTemplateAvecAttributs<nbk::ChaineN> &texte)
{
    texte.NormaliseNFC();
    // Runs from the end so that an edit moves only units already visited. The length is read after
    // NormaliseNFC, which can change it.
    for (std::size_t i = texte.Longueur(); i > 0; --i) {
        std::size_t const p = i - 1;
        if (p >= texte.Longueur())
            continue;
        char16_t const c = texte.Chaine()[p];
        if (c == 0x00AD) {
            texte.EnleveIntervalle(p, 1);
        } else if (UC::EstLowSurrogate(c) && p > 0 && UC::EstHighSurrogate(texte.Chaine()[p - 1])) {
            // The pair becomes one unit at p - 1, and the extra --i steps over it. With a pair at
            // 3 and 4, i goes from 5 to 4 here, then to 3, so unit 2 is next.
            texte.Remplace(p - 1, 2, char16_t(0x263A));
            --i;
        }
    }
}

} // namespace chaineling

bool ChaineContientAccent(nbk::ChaineN const &texte)
{
    // Both sides are lowercased, so a capital without accent does not count as a difference.
    for (char16_t c : texte.Prete())
        if (UC::Minuscule(c) != UC::DonneMinSansAccent(c))
            return true;
    return false;
}

bool ChaineContientCarNonEditable(nbk::ChaineN const &texte, uint64_t debut, uint64_t fin)
{
    std::u16string_view const v = texte.Prete();
    // Unlike the ranges checked by Plage, this one never throws: fin is clipped, and a debut at or
    // past it gives false.
    fin = std::min<uint64_t>(fin, v.size());
    for (uint64_t i = debut; i < fin; ++i) {
        char16_t const c = v[i];
        if (c != 0x001D && (UC::EstInvisible(c) || c == 0x0011))
            return true;
    }
    return false;
}

bool ChaineContientEspaceOuTDUOuPoint(nbk::ChaineN const &texte)
{
    return Compte(texte.Prete(), [](char16_t c) { return UC::EstEspaceOuTDU(c) || c == u'.'; }) > 0;
}

bool ContientChLgLettre(nbk::ChaineN const &texte)
{
    return Compte(texte.Prete(), UC::EstLettre) > 0;
}

bool ChaineDeDeuxLettresAvecOuSansPoints(nbk::ChaineN const &texte)
{
    std::u16string_view const v = texte.Prete();
    switch (v.size()) {
    case 2:
        return true;
    case 3:
        return UC::EstLettre(v[0]) && v[1] == u'.' && UC::EstLettre(v[2]);
    case 4:
        return UC::EstLettre(v[0]) && v[1] == u'.' && UC::EstLettre(v[2]) && v[3] == u'.';
    default:
        return false;
    }
}

bool ChaineTermineParUneConsonne(nbk::ChaineN const &texte)
{
    return !texte.EstVide() && UC::EstConsonne(texte.DernierCar());
}

// Lowercasing first lets capitals match too, including those of the ligatures U+0153 and U+00E6.
bool EstUneVoyelleSansAccentSaufY(char16_t c)
{
    switch (UC::Minuscule(c)) {
    case u'a':
    case u'e':
    case u'i':
    case u'o':
    case u'u':
    case 0x0153:
    case 0x00E6:
        return true;
    default:
        return false;
    }
}

bool EstUneVoyelleSansAccent(char16_t c)
{
    return UC::Minuscule(c) == u'y' || EstUneVoyelleSansAccentSaufY(c);
}

bool EstLigaturay(nbk::ChaineN const &texte)
{
    return Compte(texte.Prete(), [](char16_t c) { return c == 0x0152 || c == 0x0153 || c == 0x00C6 || c == 0x00E6; }) >
           0;
}

bool UnCarDansChaineEstDansChaine(nbk::ChaineN const &texte, nbk::ChaineN const &ensemble)
{
    std::size_t position = 0;
    return !texte.EstVide() && texte.ContientUnCarDe(ensemble, &position, 0, nbk::ChaineN::kMalgrayRien);
}

bool ChaineEstUneAdresseElectronique(nbk::ChaineN const &texte)
{
    std::u16string_view const v = texte.Prete();
    // As the first unit must be a letter, the "@" found below can't be at index 0.
    if (v.size() <= 2 || !UC::EstLettreSansAccent(v[0]))
        return false;
    std::size_t const arobase = v.find(u'@');
    if (arobase == std::u16string_view::npos || arobase + 1 >= v.size())
        return false;
    // Only the first "@" is exempt; a later one has to pass EstPermisDansAdrElect like the other
    // units.
    for (std::size_t i = 0; i < v.size(); ++i)
        if (i != arobase && !UC::EstPermisDansAdrElect(v[i]))
            return false;
    return true;
}

bool ChaineEstUnURL(nbk::ChaineN const &texte)
{
    std::u16string_view const v = texte.Prete();
    if (v.size() <= 4 || !(UC::EstLettreSansAccent(v[0]) || v[0] == u'/'))
        return false;
    std::size_t const c = v.find(u':');
    if (c == std::u16string_view::npos)
        return TestChemin(v);
    // Guarantees that apres[0] exists.
    if (v.size() - c - 1 < 3)
        return false;
    std::u16string_view const apres = v.substr(c + 1);
    if (apres[0] != u'/')
        return ChaineEstUneAdresseElectronique(nbk::ChaineN(apres));
    for (std::size_t i = 0; i + 1 < c; ++i)
        if (!UC::EstLettreSansAccent(v[i]))
            return false;
    return TestChemin(apres);
}

bool EstFinEntiteHTML(nbk::ChaineN const &texte, unsigned int position)
{
    return FinEntite<nbk::ChaineN>(texte.Prete(), position);
}

bool EstFinEntiteHTML(UniChaine const &texte, unsigned int position)
{
    return FinEntite<UniChaine>(texte.Texte(), position);
}

void CompteTypesDeCaracteres(nbk::ChaineN const &texte, int &tdu, int &espaces, int &tremas, int &cedilles,
                             int &tildes, int &majuscules)
{
    // The counters must be six distinct variables, as they are updated through references.
    tdu = espaces = tremas = cedilles = tildes = majuscules = 0;
    for (char16_t c : texte.Prete()) {
        // The order decides: a capital that ATrema accepts adds to tremas and not to majuscules.
        if (UC::EstTDU(c))
            ++tdu;
        else if (UC::EstEspace(c))
            ++espaces;
        else if (UC::ATrema(c))
            ++tremas;
        else if (UC::ACedille(c))
            ++cedilles;
        else if (UC::ATilde(c))
            ++tildes;
        else if (UC::EstMajuscule(c))
            ++majuscules;
    }
}

char16_t *ChercheCarDansChaine(char16_t *texte, char16_t c, int n)
{
    if (!texte)
        return nullptr;
    // Going backwards makes the first match the last occurrence. An n of 0 or less gives null, and
    // texte must hold at least n units.
    for (int i = n - 1; i >= 0; --i)
        if (texte[i] == c)
            return texte + i;
    return nullptr;
}

void EnleveCarPasDansTri(nbk::ChaineN &texte)
{
    // Garde builds a separate string before the assignment, so texte is not overwritten while it
    // is being read.
    texte = Garde(texte.Prete(), [](char16_t c) { return UC::EstAlphaNumerique(c) || UC::EstBlanc(c); });
}

void LigatureUnMotPapier(nbk::ChaineN const &texte, nbk::ChaineN &sortie)
{
    sortie = texte.Ligature();
}
