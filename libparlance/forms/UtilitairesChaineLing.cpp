/*
 * Recognises and splits small patterns at the start of, within or across a whole text: compound
 * words, numbers, coordinates, roman numerals, stray accents and inclusive suffixes. The public
 * functions take the text as a view and mostly move an index along it, with FinDeSuite jumping
 * over a run of one character class and A peeking at a unit that may lie past the end. The small
 * predicates at the top define those classes, so widening one changes every scan that uses it.
 * Results go out through return values and reference arguments, and nothing is kept between calls.
 */
#include "libparlance/forms/UtilitairesChaineLing.h"

#include <cstddef>
#include <limits>
#include <string_view>

#include "libcorekit/strings/UniCaractere.h"

namespace chaineling {

namespace {

using nbk::ChaineN;

bool EstChiffre(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool EstBlanc(char16_t c)
{
    return c == 0x0020 || c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

bool EstTiret(char16_t c)
{
    return c == 0x002D || c == 0x2011 || c == 0x2013 || c == 0x2014;
}

// The gaps in the ranges are deliberate limits of a word: U+00D7 and U+00F7 are the multiplication
// and division signs, and Ø, Þ, ß and their small forms are left out as well. A word holding one
// of these ends there in each scan by letters. Œ, œ and Ÿ are listed singly because they lie
// outside Latin-1.
bool EstLettre(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= 0x00C0 && c <= 0x00D6) ||
           (c >= 0x00D9 && c <= 0x00DD) || (c >= 0x00E0 && c <= 0x00F6) || (c >= 0x00F9 && c <= 0x00FD) ||
           c == 0x00FF || c == 0x0152 || c == 0x0153 || c == 0x0178;
}

bool EstApostrophe(char16_t c)
{
    return c == 0x0027 || c == 0x00B4 || c == 0x2019;
}

// U+00B4 is absent here because EstApostrophe takes it, so an acute mark typed alone never leads
// to accent candidates.
bool EstMarqueAccent(char16_t c)
{
    return c == 0x005E || c == 0x0060 || c == 0x00A8 || c == 0x02C6;
}

bool EstMajAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z';
}

bool EstMinAscii(char16_t c)
{
    return c >= u'a' && c <= u'z';
}

// A NUL-terminated text as a view (a null pointer is the empty text).
std::u16string_view Vue(char16_t const *texte)
{
    return texte == nullptr ? std::u16string_view() : std::u16string_view(texte);
}

// The unit at i, or U+0000 past the end (as a NUL-terminated text reads).
char16_t A(std::u16string_view t, std::size_t i)
{
    // U+0000 belongs to none of the classes above, so a test on a unit past the end simply fails.
    // This lets callers look one or two units ahead without a bounds check of their own.
    return i < t.size() ? t[i] : u'\0';
}

// The end of the run of units from i that satisfy the class.
template <typename Classe>
std::size_t FinDeSuite(std::u16string_view t, std::size_t i, Classe classe)
{
    // A start at or past the end comes back unchanged, so a caller detects an empty run by
    // comparing the result with its start.
    while (i < t.size() && classe(t[i]))
        ++i;
    return i;
}

// The range is half open and debut may equal the size, which gives an empty part; a larger debut
// makes substr throw. The trimming matters when several blanks part two words, since callers cut
// just after the first separator unit and leave the rest in the part.
ChaineN Partie(std::u16string_view t, std::size_t debut, std::size_t fin)
{
    ChaineN c(t.substr(debut, fin - debut));
    c.NettoieBlancs();
    return c;
}

// The integer value of the digits of the text, in order; past 64 bits it
// saturates (a 32-bit reading would wrap on a long run of digits).
int64_t ValeurChiffres(std::u16string_view t)
{
    int64_t v = 0;
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    for (char16_t c : t) {
        // Skipping other units lets a caller pass a whole span with its separators: "1 234" gives
        // 1234. A span without digits gives 0.
        if (!EstChiffre(c))
            continue;
        int const d = c - u'0';
        // The test is made before multiplying, so the signed arithmetic cannot overflow. With v at
        // 922337203685477580, a digit 7 still fits and gives exactly the maximum, while an 8
        // saturates. Once v is the maximum it stays there, whatever digits follow.
        v = v > (kMax - d) / 10 ? kMax : v * 10 + d;
    }
    return v;
}

// The offset of the first blank or dash of the span of a compound word; -1
// when there is none.
int64_t PositionSeparateurMotCompose(std::u16string_view span)
{
    for (std::size_t i = 0; i < span.size(); ++i)
        if (EstBlanc(span[i]) || EstTiret(span[i]))
            return static_cast<int64_t>(i);
    return -1;
}

// The candidates of the word whose mark (at position marque) stands for a
// vowel with that accent.
void AjouteCandidatsAccent(std::u16string_view mot, std::size_t marque, nbk::ListeT<ChaineN> &candidats)
{
    std::u16string_view voyelles;
    // The cases must cover the same marks as EstMarqueAccent; a mark added there alone would make
    // TrouveAccentSansLettre answer true with no candidate.
    switch (mot[marque]) {
    case 0x0060:
        voyelles = u"èàìù";
        break;
    case 0x005E:
    case 0x02C6:
        voyelles = u"êâîûô";
        break;
    case 0x00A8:
        voyelles = u"ëäïü";
        break;
    default:
        return;
    }
    // Each vowel gets its own copy of the word, in the order of the list, with no check that the
    // result is a real word: "pr`s" gives "près", "pràs", "prìs" and "prùs". Candidates are
    // appended, so entries already in the list stay.
    for (char16_t v : voyelles) {
        std::u16string copie(mot);
        copie[marque] = v;
        candidats.Ajoute(ChaineN(std::u16string_view(copie)));
    }
}

// The roman numeral's digits of one rank: nine (ix), four (iv), or the five
// then up to three ones.
bool RangRomain(std::u16string_view t, std::size_t &i, char16_t un, char16_t cinq, char16_t dix)
{
    if (A(t, i) == un && (A(t, i + 1) == dix || A(t, i + 1) == cinq)) {
        i += 2;
        return true;
    }
    if (A(t, i) == cinq)
        ++i;
    for (int n = 0; n < 3 && A(t, i) == un; ++n)
        ++i;
    return true;
}

} // namespace

nbk::ListeT<int64_t> DonneValeursPosGeo(ChaineN texte)
{
    nbk::ListeT<int64_t> valeurs;
    // The three slots must exist before the scan, which writes them by index; -1 marks a value
    // that was not found, as 0 is a legitimate reading.
    valeurs.Ajoute(-1);
    valeurs.Ajoute(-1);
    valeurs.Ajoute(-1);
    std::u16string_view const t = texte.Prete();
    std::size_t const n = t.size();
    std::size_t i = 0;
    while (i < n) {
        if (!EstChiffre(t[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < n && j - i < 3 && EstChiffre(t[j]))
            ++j;
        // A fourth digit: the group starts one unit later.
        if (j < n && EstChiffre(t[j])) {
            ++i;
            continue;
        }
        // At most one blank is stepped over, and i stays at the first digit so that a failed group
        // can be retried from the next unit.
        std::size_t m = j;
        if (m < n && EstBlanc(t[m]))
            ++m;
        int slot = -1;
        std::size_t largeur = 1;
        switch (A(t, m)) {
        case 0x00B0:
            slot = 0;
            break;
        case 0x0027:
        case 0x0060:
        case 0x00B4:
        case 0x2018:
        case 0x2032:
            slot = 1;
            break;
        case 0x2019:
            // Two U+2019 in a row stand for a seconds mark, and largeur then makes the scan resume
            // after both; resuming after one would leave the other to be read as ordinary text.
            slot = A(t, m + 1) == 0x2019 ? 2 : 1;
            largeur = slot == 2 ? 2 : 1;
            break;
        case 0x0022:
        case 0x201C:
        case 0x201D:
        case 0x2033:
            slot = 2;
            break;
        default:
            break;
        }
        if (m >= n || slot < 0) {
            ++i;
            continue;
        }
        // The substring may end with the blank before the mark, which ValeurChiffres ignores. In
        // "48° 51'", 48 goes to slot 0 and 51 to slot 1, while slot 2 stays -1.
        valeurs[static_cast<std::size_t>(slot)] = ValeurChiffres(t.substr(i, m - i));
        i = m + largeur;
    }
    return valeurs;
}

void ChaineHeureUtilisay(ChaineN const &texte, ChaineN &unite)
{
    std::u16string_view const t = texte.Prete();
    std::size_t const h = t.find_first_of(u"Hh");
    if (h == std::u16string_view::npos)
        return;
    std::size_t fin = h + 1;
    // Only a small h can take the longer endings, and each letter is tried only if the one before
    // it matched. "10 hrs" gives "hrs", while "8 heures" gives just "h" because no r follows
    // directly.
    if (t[h] == u'h' && A(t, fin) == u'r') {
        ++fin;
        if (A(t, fin) == u's') {
            ++fin;
        } else if (A(t, fin) == u'e') {
            ++fin;
            if (A(t, fin) == u's')
                ++fin;
        }
    }
    unite = ChaineN(t.substr(h, fin - h));
}

bool CommenceParTiretTduPuisBlanc(ChaineN const &texte)
{
    std::u16string_view const t = texte.Prete();
    return t.size() >= 2 && EstTiret(t[0]) && EstBlanc(t[1]);
}

bool ContientBlanc(ChaineN const &texte)
{
    std::u16string_view const t = texte.Prete();
    // The run of non-blanks stops short of the end exactly when a blank stopped it. For an empty
    // text both sides are 0, so the answer is false.
    return FinDeSuite(t, 0, [](char16_t c) { return !EstBlanc(c); }) < t.size();
}

bool ContientCaractereSpecial(ChaineN const &texte)
{
    std::u16string_view const t = texte.Prete();
    return FinDeSuite(t, 0, [](char16_t c) { return EstLettre(c) || EstChiffre(c); }) < t.size();
}

bool ContientJusteDesLettres(ChaineN const &texte)
{
    std::u16string_view const t = texte.Prete();
    return !t.empty() && FinDeSuite(t, 0, EstLettre) == t.size();
}

bool ContientPlusQ1VirgOuPoint(ChaineN const &texte)
{
    std::u16string_view const t = texte.Prete();
    for (std::size_t i = 0; i < t.size(); ++i) {
        // A run of digits, then ".ddd.ddd".
        if (!EstChiffre(t[i]) || (i > 0 && EstChiffre(t[i - 1])))
            continue;
        std::size_t const p = FinDeSuite(t, i, EstChiffre);
        // The middle group must be exactly three digits, as its run has to end at p + 4. The last
        // group needs at least three, and the size test protects the direct accesses to t. In
        // "1.234.567" p is 1, the second period is at 5 and the last digits are at 6 to 8, with a
        // size of 9.
        if (A(t, p) == u'.' && FinDeSuite(t, p + 1, EstChiffre) == p + 4 && A(t, p + 4) == u'.' &&
            p + 8 <= t.size() && EstChiffre(t[p + 5]) && EstChiffre(t[p + 6]) && EstChiffre(t[p + 7]))
            return true;
    }
    return false;
}

bool DonneDeuxPartiesMotComposay(ChaineN &premier, ChaineN &second, char16_t const *texte, bool *separateurBlanc,
                                 bool blancsPermis)
{
    std::u16string_view const t = Vue(texte);
    std::size_t const finPremier = FinDeSuite(t, 0, EstLettre);
    // A text that is one single word stops here, which also makes the direct access to
    // t[finPremier] below valid.
    if (finPremier == 0 || finPremier >= t.size())
        return false;
    std::size_t debutSecond = finPremier;
    if (EstTiret(t[finPremier]))
        debutSecond = finPremier + 1;
    else if (blancsPermis && EstBlanc(t[finPremier]))
        debutSecond = FinDeSuite(t, finPremier, EstBlanc);
    else
        return false;
    std::size_t const finSecond = FinDeSuite(t, debutSecond, EstLettre);
    // A dash after the second word means a longer compound, so "arc-en-ciel" is refused rather
    // than cut into "arc" and "en".
    if (finSecond == debutSecond || UniCaractere::EstTiretOuTDU(A(t, finSecond)))
        return false;
    std::u16string_view const span = t.substr(0, finSecond);
    int64_t const p = PositionSeparateurMotCompose(span);
    if (p < 0)
        return false;
    std::size_t const k = static_cast<std::size_t>(p);
    premier = Partie(span, 0, k);
    // Only one separator unit is skipped here; when a run of blanks parts the words, the trimming
    // in Partie removes the others.
    second = Partie(span, k + 1, span.size());
    if (separateurBlanc != nullptr)
        *separateurBlanc = UniCaractere::EstBlanc(span[k]);
    // The parts are already written when the lengths are judged: "co-op" without blancsPermis
    // returns false, yet leaves "co" and "op" in the arguments.
    return blancsPermis || (premier.Longueur() >= 3 && second.Longueur() >= 3);
}

bool DonneDeuxPartiesMotSeparaysAposOuGuill(ChaineN &premier, ChaineN &second, char16_t const *texte,
                                            uint64_t &lgAvant, uint64_t &lgSecond)
{
    std::u16string_view const t = Vue(texte);
    std::size_t const finPremier = FinDeSuite(t, 0, EstLettre);
    if (finPremier < 3)
        return false;
    std::size_t i = finPremier;
    std::size_t debutSecond = 0;
    bool guillemet = false;
    // An apostrophe needs a blank on at least one side: this branch takes the blank after it, the
    // next one a blank before it with or without one after. A plain "aujourd'hui" matches neither
    // and is refused.
    if (EstApostrophe(A(t, i)) && EstBlanc(A(t, i + 1))) {
        debutSecond = FinDeSuite(t, i + 1, EstBlanc);
    } else if (EstBlanc(A(t, i))) {
        i = FinDeSuite(t, i, EstBlanc);
        if (!EstApostrophe(A(t, i)))
            return false;
        debutSecond = FinDeSuite(t, i + 1, EstBlanc);
    } else if (A(t, i) == u'"') {
        debutSecond = i + 1;
        guillemet = true;
    } else {
        return false;
    }
    std::size_t const finSecond = FinDeSuite(t, debutSecond, EstLettre);
    if (finSecond == debutSecond || (guillemet && finSecond - debutSecond < 3))
        return false;
    std::u16string_view const span = t.substr(0, finSecond);
    std::size_t const k = span.find_first_of(u"\"'\u00B4\u2019");
    if (k == std::u16string_view::npos)
        return false;
    premier = Partie(span, 0, k);
    second = Partie(span, k + 1, span.size());
    lgSecond = second.Longueur();
    // Everything before the second word counts, including the mark and the blanks trimmed from the
    // parts. For "aujourd' hui" the span has 12 units and the second word 3, so lgAvant is 9.
    lgAvant = span.size() - lgSecond;
    return true;
}

nbk::ListeT<int64_t> DonneTabNombresDansChaine(ChaineN texte, nbk::ListeT<bool> &zerosEnTete, uint32_t &indiceSuivant,
                                               bool marqueDecimaleEnFin)
{
    nbk::ListeT<int64_t> nombres;
    for (int k = 0; k < 5; ++k) {
        nombres.Ajoute(-1);
        zerosEnTete.Ajoute(false);
    }
    std::u16string_view const t = texte.Prete();
    std::size_t const n = t.size();
    if (n == 0)
        return nombres;
    // Zero means that no decimal mark is set. The mark is remembered as a character and not as a
    // position, so each occurrence of it stops grouping: "1.234,567" gives 1234 then 567, since
    // the period still groups.
    char16_t marque = 0;
    if (marqueDecimaleEnFin && n >= 4 && (t[n - 4] == u',' || t[n - 4] == u'.'))
        marque = t[n - 4];
    auto const troisChiffres = [&](std::size_t p) {
        return p + 3 <= n && EstChiffre(t[p]) && EstChiffre(t[p + 1]) && EstChiffre(t[p + 2]);
    };
    std::size_t i = 0;
    while (i < n) {
        if (!EstChiffre(t[i])) {
            ++i;
            continue;
        }
        std::size_t fin = FinDeSuite(t, i, EstChiffre);
        // A number opening with 0 takes no thousands group, so "05 123" is read as 5 and then 123.
        if (t[i] != u'0') {
            for (;;) {
                std::size_t p = fin;
                if ((A(t, p) == u',' || A(t, p) == u'.') && A(t, p) != marque)
                    ++p;
                else if (EstBlanc(A(t, p)))
                    p = FinDeSuite(t, p, EstBlanc);
                else
                    break;
                if (!troisChiffres(p))
                    break;
                // The end moves only once three digits are confirmed, so a separator that leads to
                // no group stays outside the number: "12, 5" gives 12 and 5.
                fin = p + 3;
            }
        }
        std::u16string_view const span = t.substr(i, fin - i);
        int64_t const valeur = ValeurChiffres(span);
        if (indiceSuivant >= nombres.Taille())
            nombres.Ajoute(valeur);
        else
            nombres[indiceSuivant] = valeur;
        // The size test keeps a lone "0" from being flagged, since its zero is the value itself
        // and no padding.
        if (span.size() >= 2 && span[0] == u'0') {
            if (indiceSuivant >= zerosEnTete.Taille())
                zerosEnTete.Ajoute(true);
            else
                zerosEnTete[indiceSuivant] = true;
        }
        // At the largest index the counter stays put instead of wrapping to 0, which would
        // overwrite the first numbers.
        if (indiceSuivant < std::numeric_limits<uint32_t>::max())
            ++indiceSuivant;
        i = fin;
    }
    return nombres;
}

void InterroExclamSuiviEllipseOu3pts(ChaineN texte, nbk::ListeT<uint64_t> &positions)
{
    std::u16string_view const t = texte.Prete();
    std::size_t const n = t.size();
    // Kept apart from i because a surrogate pair advances i by two and this count by one. In a
    // text made of one emoji then "?...", the mark is at unit 2 but position 1 is reported.
    uint64_t caractere = 0; // characters before unit i
    std::size_t i = 0;
    auto const estMarque = [](char16_t c) { return c == u'?' || c == u'!'; };
    while (i < n) {
        if (!estMarque(t[i])) {
            bool const paire =
                UniCaractere::EstHighSurrogate(t[i]) && i + 1 < n && UniCaractere::EstLowSurrogate(t[i + 1]);
            i += paire ? 2 : 1;
            ++caractere;
            continue;
        }
        std::size_t const fin = FinDeSuite(t, i, estMarque);
        uint64_t const premier = caractere;
        caractere += fin - i;
        // Left equal to fin when no ellipsis follows, which serves as the flag below; the scan
        // still advances, as the run of marks has at least one unit.
        std::size_t apres = fin;
        if (A(t, fin) == 0x2026)
            apres = fin + 1;
        else if (fin + 3 <= n && t.substr(fin, 3) == u"...")
            apres = fin + 3;
        if (apres != fin) {
            positions.Ajoute(premier);
            caractere += apres - fin;
        }
        i = apres;
    }
}

bool PeutEtreChiffreRomain(ChaineN const &texte)
{
    std::u16string_view const t = texte.Prete();
    if (t.empty())
        return false;
    // The first letter fixes the case for the whole text, so a mixed "Xi" fails the alphabet check
    // below.
    bool const majuscules = EstMajAscii(t[0]);
    std::u16string_view const lettres = majuscules ? u"MDCLXVI" : u"mdclxvi";
    for (char16_t c : t)
        if (lettres.find(c) == std::u16string_view::npos)
            return false;
    char16_t const m = lettres[0], d = lettres[1], c = lettres[2], l = lettres[3], x = lettres[4], v = lettres[5],
                   un = lettres[6];
    std::size_t i = 0;
    for (int k = 0; k < 4 && A(t, i) == m; ++k)
        ++i;
    // The ranks must run from hundreds to units, each starting where the one before stopped.
    // "MCMXCIV" is consumed as M, CM, XC and IV, while "IM" leaves its M unread and is refused.
    // Form alone is judged: the French word "dix" passes, as 509.
    RangRomain(t, i, c, d, m);
    RangRomain(t, i, x, l, c);
    RangRomain(t, i, un, v, x);
    return i == t.size();
}

bool TrouveAccentSansLettre(char16_t const *texte, int &longueurMot, nbk::ListeT<ChaineN> &candidats)
{
    std::u16string_view const t = Vue(texte);
    std::size_t const finLettres = FinDeSuite(t, 0, EstLettre);
    if (finLettres == 0 || !EstMarqueAccent(A(t, finLettres)))
        return false;
    // The letters after the mark may be missing, so a word ending with the mark is accepted. A
    // second mark ends the word, and the length counts the first mark.
    std::size_t const fin = FinDeSuite(t, finLettres + 1, EstLettre);
    if (fin > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return false;
    longueurMot = static_cast<int>(fin);
    AjouteCandidatsAccent(t.substr(0, fin), finLettres, candidats);
    return true;
}

bool TrouveLocutionCommenceParAMajPuisBlanc(char16_t const *texte, ChaineN &locution)
{
    std::u16string_view const t = Vue(texte);
    if ((A(t, 0) != u'A' && A(t, 0) != u'a') || !EstBlanc(A(t, 1)))
        return false;
    std::size_t const debutMot = FinDeSuite(t, 1, EstBlanc);
    std::size_t const fin = FinDeSuite(t, debutMot, EstLettre);
    // The minimum length keeps out short words after the letter: "A propos" is accepted, "a mal"
    // is not.
    if (fin - debutMot < 4)
        return false;
    std::u16string s(t.substr(0, fin));
    // The accented letter takes one unit like the plain one, so the phrase keeps the length of the
    // text it came from, with its blanks untouched.
    s[0] = s[0] == u'A' ? u'\u00C0' : u'\u00E0';
    locution = ChaineN(std::u16string_view(s));
    return true;
}

bool TrouveSuffixePourGenreEtNombre(ChaineN const &texte, ChaineN &suffixe, ChaineN &trouve, int, uint64_t &nbMarques)
{
    std::u16string_view const t = texte.Prete();
    if (t.empty())
        return false;
    auto const estSX = [](char16_t c) { return c == u's' || c == u'x' || c == u'S' || c == u'X'; };
    char16_t const premier = t[0];
    if (premier == u'(' || premier == u'[') {
        // "(e)s", "[-e]": the bracket's letters, and one s or x after it.
        bool const tiret = EstTiret(A(t, 1));
        // After a dash at least one unit other than a closing bracket is required, which refuses
        // "(-)"; the search for the closing bracket then demands that it be letters.
        if (!EstLettre(A(t, 1)) && !(tiret && A(t, 2) != u')' && A(t, 2) != u']'))
            return false;
        std::size_t const ferme = FinDeSuite(t, 2, EstLettre);
        if (A(t, ferme) != u')' && A(t, ferme) != u']')
            return false;
        std::size_t fin = ferme + 1;
        std::u16string s(t.substr(1, ferme - 1));
        if (estSX(A(t, fin))) {
            // An s or x that begins a longer word is no plural mark, and the whole suffix is then
            // refused: "(e)s" passes, "(e)sont" does not.
            if (UniCaractere::EstAlphaNumerique(A(t, fin + 1)))
                return false;
            s += t[fin];
            ++fin;
        }
        // The dash inside the bracket stays in suffixe: "[-e]" gives "-e" with 3 marks, while
        // "(e)s" gives "es" with 2.
        nbMarques = UniCaractere::EstTiretOuTDU(t[1]) ? 3 : 2;
        suffixe = ChaineN(std::u16string_view(s));
        trouve = ChaineN(t.substr(0, fin));
        return true;
    }
    bool const tiret = premier == u'-' || premier == 0x2022;
    bool const point = premier == 0x00B7;
    if (!tiret && !point)
        return false;
    // After an opening bullet the second mark is still a hyphen, so "•e-s" is recognised.
    char16_t const seconde = tiret ? u'-' : char16_t(0x00B7);
    if (!EstLettre(A(t, 1)))
        return false;
    std::size_t fin = FinDeSuite(t, 1, EstLettre);
    // Kept because fin may move past a second mark and its s or x, while the letters of the suffix
    // end here.
    std::size_t const finLettres = fin;
    bool deuxMarques = false;
    if (A(t, fin) == seconde && estSX(A(t, fin + 1))) {
        fin += 2;
        deuxMarques = true;
    } else if (point && A(t, fin) == seconde) {
        // A second dot must bring its s or x.
        return false;
    }
    char16_t const apres = A(t, fin);
    if (tiret && UniCaractere::EstTDU(apres))
        return false;
    if (deuxMarques) {
        if (UniCaractere::EstAlphaNumerique(apres) || (point && apres == 0x00B7))
            return false;
        nbMarques = 2;
        std::u16string s(t.substr(1, finLettres - 1));
        // fin is just past the s or x, so this adds that letter without the mark before it: "-e-s"
        // gives "es", and trouve keeps "-e-s".
        s += t[fin - 1];
        suffixe = ChaineN(std::u16string_view(s));
    } else {
        nbMarques = 1;
        if (UniCaractere::EstApostrophe(apres))
            return false;
        suffixe = ChaineN(t.substr(1, finLettres - 1));
    }
    trouve = ChaineN(t.substr(0, fin));
    return true;
}

bool UnionMotToutMajAvecMotToutMin(ChaineN const &texte)
{
    std::u16string_view const t = texte.Prete();
    std::size_t const finMaj = FinDeSuite(t, 0, EstMajAscii);
    if (finMaj < 2 || !EstBlanc(A(t, finMaj)))
        return false;
    std::size_t const lettre = finMaj + 1;
    if (!EstMajAscii(A(t, lettre)) && !EstMinAscii(A(t, lettre)))
        return false;
    std::size_t const fin = FinDeSuite(t, lettre + 1, EstMinAscii);
    // The second word needs a small letter after its first letter, so "AB c" and "AB CD" are both
    // refused, and nothing may follow it.
    return fin > lettre + 1 && fin == t.size();
}

bool UrlInvalide(ChaineN const &texte)
{
    std::u16string_view const t = texte.Prete();
    std::size_t i = FinDeSuite(t, 0, EstLettre);
    if (i == 0)
        return false;
    i = FinDeSuite(t, i, EstChiffre);
    if (EstBlanc(A(t, i)))
        ++i;
    if (A(t, i) != u':')
        return false;
    std::size_t const debut = i + 1;
    i = FinDeSuite(t, debut, EstLettre);
    if (i == debut)
        return false;
    if (EstApostrophe(A(t, i))) {
        std::size_t const fin = FinDeSuite(t, i + 1, EstLettre);
        if (fin == i + 1)
            return false;
        i = fin;
    }
    return i == t.size();
}

} // namespace chaineling
