/*
 * Decides whether one position of a text ends a sentence. EstFinDePhrase runs an ordered cascade
 * of rules in which the first that applies gives the answer, and leaves the hardest case, periods
 * and ellipses, to FinApresPoint at the end. The detail functions are stateless tests around a
 * position: they read words backwards with MotAvant or forwards with MotApres, compare them with
 * fixed lists and, when a lexicon is supplied, ask it about abbreviations and incises. Positions
 * are pointers into the caller's buffer, and a Texte carries the text's bounds, the search start
 * and the lexicon.
 */
#include "libparlance/text/FinDePhrase.h"

#include <algorithm>
#include <list>
#include <string_view>

#include "libcorekit/strings/UniCaractere.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/text/CasseChaines.h"
#include "libparlance/text/FinDePhrase_p.h"
#include "libparlance/text/ListesFinDePhrase.h"
#include "libparlance/text/ScanneursNombres.h"

namespace finphrase {

using UC = UniCaractere;

namespace detail {

namespace {

constexpr char16_t kPoint = u'.';
constexpr char16_t kPointsSuspension = 0x2026;
constexpr char16_t kGuillemetAnglaisOuvrant = 0x201C;
constexpr char16_t kPuceRonde = 0x2022;
// Placed right after a character, U+2060 forbids a sentence end there: EstFinDePhrase tests for it
// ahead of its rules on blanks, marks and stops.
constexpr char16_t kJoint = 0x2060;
// The rules look at most this far along a word, a token or a run of periods, so
// that a text made of one endless token ("a.a.a.a...") is still read in linear
// time; no word the rules compare is near that long.
constexpr std::size_t kLongueurMotMax = 256;

// The later of base and p - kLongueurMotMax, without forming a pointer before base.
Pos Recule(Pos p, Pos base)
{
    return p - base > std::ptrdiff_t(kLongueurMotMax) ? p - kLongueurMotMax : base;
}

// The period is a word character, so MotAvant called at the last period of "U.S.A." gives "U.S.A"
// in one piece. The apostrophe is not: read backwards, "l'art" gives "art", while MotApres adds
// the apostrophe on its own and gives "l'art".
bool EstCarMot(char16_t c)
{
    if (UC::EstAlphaNumerique(c) || UC::EstDiacritique(c) || UC::EstTDU(c))
        return true;
    switch (c) {
    case u'.':
    case u'#':
    case u'%':
    case u'&':
    case u'/':
    case u'@':
    case u'_':
    case 0x00B0:
        return true;
    default:
        return false;
    }
}

bool EstPointExclamationInterrogation(char16_t c) { return c == u'.' || c == u'!' || c == u'?'; }

bool Contient(ListeMotsFinDePhrase const &liste, Mot const &w) { return liste.Contient(w.debut, w.n); }

// w equals texte, compared lowercased.
bool EgalMinuscules(Mot const &w, std::u16string_view texte)
{
    if (w.n != texte.size())
        return false;
    // Lowering applies to w alone, so texte must be given in lower case: a capital in it would
    // match nothing.
    for (std::size_t i = 0; i < w.n; ++i)
        if (UC::Minuscule(w.debut[i]) != texte[i])
            return false;
    return true;
}

// Case counts here, unlike in EgalMinuscules. The remaining length is tested before the view is
// built, so nothing past the end of the text is compared.
bool CommencePar(Texte const &t, Pos p, std::u16string_view debut)
{
    if (!t.Dedans(p) || std::size_t(t.fin - p) < debut.size())
        return false;
    return std::u16string_view(p, debut.size()) == debut;
}

// The position of the last character before p that is not transparent, not
// before the search start; null when none.
Pos SignificatifAvant(Texte const &t, Pos p)
{
    for (Pos b = p - 1; b >= t.recherche && b >= t.debut; --b)
        if (!UC::EstTransparent(*b))
            return b;
    return nullptr;
}

// Releases the word results of a look-up.
struct ResultatsLexicaux {
    // The look-up fills this list with raw pointers that this object owns and deletes. Copying is
    // therefore forbidden: two copies would delete the same results twice.
    std::list<InterfaceRovavo_MotResultat *> liste;
    ResultatsLexicaux() = default;
    ResultatsLexicaux(ResultatsLexicaux const &) = delete;
    ResultatsLexicaux &operator=(ResultatsLexicaux const &) = delete;
    ~ResultatsLexicaux()
    {
        for (InterfaceRovavo_MotResultat *r : liste)
            delete r;
    }
};

// The dictionary part of the abbreviation test. A word found with its period is
// an abbreviation; a short word that the dictionaries do not hold is one too. A
// short word they hold is one only when every result is set aside as no real entry
// of its own (no dictionary word, or marked 0x4 or 0x10 in its format mask).
bool DicoAccepteAbreviation(InterfaceRovavo &lexique, Mot const &w)
{
    {
        ResultatsLexicaux avecPoint;
        // w.n + 1 takes in the unit after the word, so w must end right where a period of the
        // buffer stands. EstAbreviation ensures it by reading w back from the period.
        lexique.DonneListeMotsSansRecuperation(UniChaine(w.debut, int(w.n + 1)), avecPoint.liste, false, true, true,
                                               false, true, 6);
        if (!avecPoint.liste.empty())
            return true;
    }
    // From seven units on, a word that is not listed with its period is refused without a second
    // look-up: an unknown long word, such as a rare name, is no abbreviation.
    if (w.n >= 7)
        return false;
    ResultatsLexicaux sansPoint;
    lexique.DonneListeMotsSansRecuperation(UniChaine(w.debut, int(w.n)), sansPoint.liste, false, true, false, false,
                                           true, 6);
    for (InterfaceRovavo_MotResultat const *r : sansPoint.liste) {
        if (r == nullptr || r->NoMot() == 0)
            continue;
        if ((r->MasqueFormat() & (kMasqueMotHorsDico | kMasqueMarqueAutre)) != 0)
            continue;
        return false;
    }
    return true;
}

} // namespace

// Stops at a line break and at a 0 as well as at the first visible character. FinPointVirgule and
// FinApresPoint rely on the stop at the break to tell the end of a line from a mere blank.
Pos PasseTransparents(Texte const &t, Pos p)
{
    while (p < t.fin && *p != 0 && UC::EstTransparent(*p) && !UC::EstReturn(*p))
        ++p;
    return p;
}

Pos PasseBlancs(Texte const &t, Pos p)
{
    while (p < t.fin && EstBlancSimple(*p))
        ++p;
    return p;
}

// Final periods stay in the word: "Il..." gives five units. Callers that compare the word with a
// list must allow for it, as EstMotOuvrant does. At a blank, or at the end of the text, the word
// is empty.
Mot MotApres(Texte const &t, Pos p)
{
    Mot m{p, 0};
    while (p + m.n < t.fin && m.n < kLongueurMotMax && (EstCarMot(p[m.n]) || UC::EstApostrophe(p[m.n])))
        ++m.n;
    return m;
}

Mot MotAvant(Texte const &t, Pos p)
{
    // The word is cut at the search start, so text before it cannot lengthen the word.
    Pos const borne = Recule(p, std::max(t.recherche, t.debut));
    Pos b = p;
    while (b > borne) {
        char16_t const c = b[-1];
        if (EstCarMot(c)) {
            --b;
            continue;
        }
        // The French word for today keeps its apostrophe.
        if (UC::EstApostrophe(c) && p - b == 3 && std::u16string_view(b, 3) == kSuiteAujourdhui) {
            --b;
            continue;
        }
        break;
    }
    // When no word character stands before p, the one character there is returned as a word of
    // length 1, for example the ")" of "fin).". An empty word thus means that p is at the bound,
    // and callers test n == 0 for that case alone.
    if (b == p && p > borne)
        return Mot{p - 1, 1};
    return Mot{b, std::size_t(p - b)};
}

// 2. A word whose final period may also end the sentence.
bool EstMotPointFinal(Texte const &t, Mot const &w, Pos point)
{
    if (w.n < 1 || w.n > 4)
        return false;
    Pos const d = w.debut;
    char16_t const dernier = w.Dernier();
    bool unite = false;
    // Hours: "h" alone, or joined to one or two digits as in "9h" and "14h". Digits and letters
    // are read as one word, hence the three lengths.
    if (dernier == u'h') {
        unite = w.n == 1 || (w.n == 2 && UC::EstChiffre(d[0])) ||
                (w.n == 3 && UC::EstChiffre(d[0]) && UC::EstChiffre(d[1]));
    } else if (dernier == u'm') {
        // A lone "m" is a unit only after a number on the same line, as in "100 m". Joined to its
        // number, "100m", it is judged by the digit just before it.
        if (w.n == 1) {
            Pos b = d - 1;
            while (b >= t.debut && UC::EstTransparent(*b) && !UC::EstReturn(*b))
                --b;
            unite = b >= t.debut && UC::EstChiffre(*b);
        } else {
            unite = UC::EstChiffre(d[w.n - 2]);
        }
    }
    // A unit is settled here without the list. The period may close the sentence unless a number
    // goes on after it: "14 h. Il" gives true, "14 h. 30" gives false.
    if (unite) {
        Pos const s = PasseTransparents(t, point + 1);
        return !t.Dedans(s) || !UC::EstChiffre(*s);
    }
    return Contient(kAbreviationsPointFinal, w);
}

// 3. A function word: a determiner followed by a blank, or a conjunction followed
// by a blank or a comma.
bool EstMotFonction(Texte const &t, Mot const &w)
{
    if (w.n < 1 || w.n > 5)
        return false;
    char16_t const apres = t[w.debut + w.n];
    bool const blanc = apres != 0 && UC::EstBlanc(apres);
    if (blanc && Contient(kMotsFonction, w))
        return true;
    return (blanc || apres == u',') && Contient(kConjonctions, w);
}

// 4. The length of the Roman numeral read at p (0 when none).
std::size_t LongueurRomain(Texte const &t, Pos p)
{
    if (!t.Dedans(p))
        return 0;
    // The numeral is parsed from a lowered copy, so "XIV" and "xiv" read alike. The copy is
    // clamped to 16 units and to the end of the text; the value is dropped, for callers need the
    // length alone.
    std::size_t const n = std::min<std::size_t>(16, std::size_t(t.fin - p));
    char16_t minuscules[16];
    for (std::size_t i = 0; i < n; ++i)
        minuscules[i] = UC::Minuscule(p[i]);
    int64_t valeur = 0;
    int64_t const l = ChaineANombreRomain(minuscules, minuscules + n, p, valeur);
    return l > 0 ? std::size_t(l) : 0;
}

bool EstRomain(Texte const &t, Mot const &w)
{
    if (w.n == 0)
        return false;
    std::size_t const l = LongueurRomain(t, w.debut);
    if (l == 0)
        return false;
    if (l >= w.n)
        return true;
    // The numeral may stop inside the word if a mark follows it: "XIV." has four units, three of
    // them numeral, and passes on its period. The apostrophe is excluded, otherwise the elided
    // article of "L'auteur" would read as the numeral L.
    char16_t const c = w.debut[l];
    return UC::EstTransparent(c) || (UC::EstPonctuation(c) && !UC::EstApostrophe(c)) || UC::EstTiretOuTDU(c);
}

namespace {

// 5. "min." then digits (after blanks, if any), a blank and "s": 3 min. 20 s.
bool EstMinutesSecondes(Texte const &t, Mot const &w)
{
    if (!EgalMinuscules(w, u"min"))
        return false;
    Pos p = w.debut + 3;
    if (t[p] != kPoint)
        return false;
    p = PasseBlancs(t, p + 1);
    if (!UC::EstChiffre(t[p]))
        return false;
    while (UC::EstChiffre(t[p]))
        ++p;
    if (!t.Dedans(p) || !UC::EstBlanc(*p))
        return false;
    ++p;
    if (UC::Minuscule(t[p]) != u's')
        return false;
    ++p;
    // In "3 min. 20 s" the scan passes the period, the blank, 20, one blank and the s. The s must
    // end its word, so "20 secondes" is refused.
    return !t.Dedans(p) || !UC::EstAlphaNumerique(*p);
}

// 6. An abbreviation that introduces a number, given what follows it.
bool EstAbreviationIntroduisantNombre(Texte const &t, Mot const &w, Pos apres)
{
    if (w.n < 1 || w.n > 5 || !Contient(kAbreviationsReferences, w))
        return false;
    char16_t const c = t[apres];
    if (UC::EstChiffre(c))
        return true;
    // A capital standing alone is a label that serves as a number, like the A of "A." but not that
    // of "Alors" or the L of "L'auteur". U+00C0 is left out because "À" is a French word that can
    // open a sentence.
    if (UC::EstMajuscule(c) && c != 0x00C0) {
        char16_t const suivant = t[apres + 1];
        if (!UC::EstLettre(suivant) && !UC::EstApostrophe(suivant))
            return true;
    }
    return t.Dedans(apres) && EstRomain(t, MotApres(t, apres));
}

// 7. The shape of an abbreviation.
bool AFormeAbreviation(Texte const &t, Mot const &w, Pos premier)
{
    if (w.n == 0 || !UC::EstLettre(w.Dernier()))
        return false;
    // A single letter has the shape of an abbreviation except in two places, where the title list
    // must decide: as the second character of the sentence, and after an elision, as in "il l'a.",
    // where it is a plain word.
    if (w.n == 1) {
        if (w.debut == premier)
            return true;
        bool const deuxieme = w.debut == premier + 1;
        bool const apresApostrophe = UC::EstApostrophe(t[w.debut - 1]) && UC::EstAlphaNumerique(t[w.debut - 2]);
        if (!deuxieme && !apresApostrophe)
            return true;
    }
    // This catches compound initials: in "J.-C" the hyphen is the second unit from the end and a
    // period stands before it.
    if (w.n >= 4 && UC::EstTDU(w.debut[w.n - 2]) && w.debut[w.n - 3] == kPoint)
        return true;
    bool const tiretY = w.n >= 2 && UC::EstTDU(w.debut[w.n - 2]) && w.Dernier() == u'y';
    if (!tiretY && w.n >= 2 && w.debut[w.n - 2] == kPoint)
        return true;
    return Contient(kTitresEtAbreviations, w);
}

} // namespace

// 14. A closing mark.
bool EstFermant(Texte const &t, Pos p)
{
    char16_t const c = t[p];
    // A straight quote looks the same on both sides, so what precedes decides: it closes when it
    // touches a visible character, and not after a blank or at the start of the text.
    if (c == u'"' || c == u'\'') {
        char16_t const avant = t[p - 1];
        return avant != 0 && !UC::EstTransparent(avant);
    }
    if (UC::EstFermant(c))
        return true;
    // These two marks usually open. They close only in quotations opened by the matching low mark,
    // which is looked for back to the start of the text and not merely to the search start.
    if (c == kGuillemetAnglaisOuvrant || c == 0x2018) {
        char16_t const avant = t[p - 1];
        if (avant == 0 || UC::EstTransparent(avant))
            return false;
        char16_t const ouvrant = c == kGuillemetAnglaisOuvrant ? char16_t(0x201E) : char16_t(0x201A);
        for (Pos b = p - 1; b >= t.debut; --b)
            if (*b == ouvrant)
                return true;
    }
    return false;
}

namespace {

// 8. The period at q belongs to an abbreviation.
bool EstAbreviation(Texte const &t, Pos q)
{
    Pos const p = q - 1;
    if (p < t.recherche || p < t.debut)
        return false;
    char16_t const c = *p;
    // A digit or another such character before the period answers true at once: in "3. suite" the
    // period belongs to a number and not to a word that ends. Letters, blanks and closing marks go
    // on to the word tests.
    if (!UC::EstLettre(c) && !UC::EstBlanc(c) && !UC::EstTransparent(c) && !EstFermant(t, p))
        return true;
    Mot const w = MotAvant(t, q);
    if (w.n == 0)
        return false;
    if (w.n == 1 && UC::EstLettre(w.debut[0]))
        return true;
    if (w.n >= 2 && (w.debut[w.n - 2] == kPoint || UC::EstTDU(w.debut[w.n - 2])))
        return true;
    // A short word glued to an opening bracket, like "env." in "(env.", is taken for an
    // abbreviation whatever the lists say.
    if (w.n <= 14 && UC::EstIntronOuvrant(t[w.debut - 1]))
        return true;
    if (Contient(kAbreviationVs, w) || EstMotPointFinal(t, w, q))
        return true;
    if (UC::EstMajuscule(w.debut[0]) && Contient(kSuffixesNomsEtSocietes, w))
        return true;
    // The lexicon comes last, as the costly step; with none supplied, a word that passed no
    // earlier test is no abbreviation.
    if (t.interface && UC::EstLettre(w.Dernier()))
        return DicoAccepteAbreviation(*t.interface, w);
    return false;
}

} // namespace

// 9. A word that opens a sentence.
bool EstMotOuvrant(Texte const &t, Pos p)
{
    Mot m = MotApres(t, p);
    if (m.n == 0)
        return false;
    if (EstMotFonction(t, m))
        return true;
    // MotApres keeps the apostrophe, so "C'est" is one word of five units and p[1] is inside it.
    // The capital is required: "c'est" does not open a sentence by this test.
    if (m.n >= 2 && UC::EstApostrophe(p[1])) {
        char16_t const c = p[0];
        if (c == u'C' || c == u'D' || c == u'J' || c == u'L')
            return true;
    }
    // The word is tried as read, then without its final periods, so that "Il..." is compared with
    // the list as "Il" the second time.
    for (int essai = 0; essai < 2; ++essai) {
        if (m.n >= 1 && m.n <= 6 && Contient(kMotsDebutPhrase, m)) {
            if (m.n == 1 && p[0] == u'I') {
                char16_t const apres = t[p + 1];
                return apres != 0 && UC::EstBlanc(apres);
            }
            return true;
        }
        // The word as read forward takes the periods that follow it.
        while (m.n > 1 && m.Dernier() == kPoint)
            --m.n;
    }
    return false;
}

namespace {

// 10. "P.S", "P.P.S", "N.B" in any case.
bool EstCommePS(Mot const &w)
{
    if (w.n <= 2)
        return false;
    char16_t const x = UC::Minuscule(w.debut[0]);
    if (x != u'p' && x != u'n')
        return false;
    char16_t const y = x == u'p' ? u's' : u'b';
    // Each turn takes one repeated letter and its period. For "P.P.S", i goes 0, 2, 4; the last
    // unit must then be the closing letter, so "P.P" fails.
    std::size_t i = 0;
    while (i + 1 < w.n && UC::Minuscule(w.debut[i]) == x && w.debut[i + 1] == kPoint)
        i += 2;
    return i >= 2 && i + 1 == w.n && UC::Minuscule(w.debut[i]) == y;
}

// 11. Three unaccented letters of one case after a period: a file extension.
bool EstExtension(Texte const &t, Pos p)
{
    if (t[p - 1] != kPoint)
        return false;
    char16_t const a = t[p], b = t[p + 1], c = t[p + 2];
    if (!UC::EstLettreSansAccent(a) || !UC::EstLettreSansAccent(b) || !UC::EstLettreSansAccent(c))
        return false;
    // Mixed case is refused: "PDF" and "pdf" can be extensions, "Les" cannot.
    bool const majuscules = UC::EstMajuscule(a) && UC::EstMajuscule(b) && UC::EstMajuscule(c);
    bool const minuscules = UC::EstMinuscule(a) && UC::EstMinuscule(b) && UC::EstMinuscule(c);
    if (!majuscules && !minuscules)
        return false;
    if (t.Dedans(p + 3) && UC::EstLettre(p[3]))
        return false;
    // Three letters that form an opening word, such as an article in capitals, start a sentence
    // instead; but a digit before the period makes them an extension again.
    return !(EstMotOuvrant(t, p) && !UC::EstChiffre(t[p - 2]));
}

// 12. An elision mark: an ellipsis directly inside brackets (q on the closing one),
// or an ellipsis that ends at q after a dash or an opening quote.
bool EstMarqueElision(Texte const &t, Pos q)
{
    // With q on the closing bracket, both "(…)" and "[...]" are matched, and the opening bracket
    // must be of the same kind and touch the ellipsis.
    char16_t const c = t[q];
    if (c == u')' || c == u']') {
        char16_t const ouvrant = c == u')' ? u'(' : u'[';
        if (t[q - 1] == kPointsSuspension && t[q - 2] == ouvrant)
            return true;
        if (t[q - 1] == kPoint && t[q - 2] == kPoint && t[q - 3] == kPoint && t[q - 4] == ouvrant)
            return true;
    }
    Pos debutPoints = nullptr;
    if (c == kPointsSuspension)
        debutPoints = q;
    else if (c == kPoint && t[q - 1] == kPoint && t[q - 2] == kPoint)
        debutPoints = q - 2;
    if (!debutPoints)
        return false;
    // For an ellipsis outside brackets, blanks before it are passed over, then a dash or an
    // opening quote is required: "« ..." is a mark of omission, "fin..." is not.
    Pos b = debutPoints - 1;
    while (b >= t.debut && UC::EstTransparent(*b))
        --b;
    char16_t const avant = t[b];
    return UC::EstTiretOuTDU(avant) || avant == u'"' || avant == 0x00AB || avant == kGuillemetAnglaisOuvrant ||
           avant == 0x2039;
}

// 13. A double dash after the end of a sentence, then a capital.
bool EstDoubleTiret(Texte const &t, Pos q)
{
    char16_t const c = t[q];
    Pos p;
    if (EstPointExclamationInterrogation(c)) {
        p = PasseBlancs(t, q + 1);
    } else if (EstFermant(t, q)) {
        Pos b = q - 1;
        while (b >= t.debut && EstBlancSimple(*b))
            --b;
        if (!EstPointExclamationInterrogation(t[b]))
            return false;
        // After a closing mark the dashes must follow at once, while after a bare stop blanks may
        // come first: "Fin. -- Début" is accepted with q on the period.
        p = q + 1;
    } else {
        return false;
    }
    if (!UC::EstTiretOuTDU(t[p]) || !UC::EstTiretOuTDU(t[p + 1]))
        return false;
    p = PasseBlancs(t, p + 2);
    if (UC::EstIntronOuvrant(t[p]))
        p = PasseBlancs(t, p + 1);
    return UC::EstMajuscule(t[p]);
}

// 15. "J.-C." after an era word.
bool EstJesusChrist(Texte const &t, Mot const &w)
{
    if (w.n != 4 || !CommencePar(t, w.debut, kJesusChrist))
        return false;
    Pos b = w.debut - 1;
    if (!UC::EstBlanc(t[b]))
        return false;
    while (b >= t.debut && UC::EstBlanc(*b))
        --b;
    // MotAvant keeps the period of the era word: for "av. J.-C." it gives "av.", so the list is
    // asked with the period included.
    return Contient(kMarqueursEre, MotAvant(t, b + 1));
}

} // namespace

// 16. A year.
bool EstAnnee(Pos p, std::size_t n)
{
    // Accepts 1900 to 1999 and 2000 to 2599; 1899 and 2600 are refused. The length test comes
    // first because four units are read from p.
    if (n != 4 || !UC::EstChiffre(p[2]) || !UC::EstChiffre(p[3]))
        return false;
    return (p[0] == u'1' && p[1] == u'9') || (p[0] == u'2' && p[1] >= u'0' && p[1] <= u'5');
}

namespace {

// 17. A middle initial between two capitalised names (John F. Kennedy).
bool EstInitialeMilieu(Texte const &t, Mot const &w, Pos premier)
{
    Mot avant{};
    Pos b = w.debut;
    // Walks back over punctuation and function words to reach the name before the initial, eight
    // steps at most. A word that does not start before b means no progress, hence the exit.
    for (int tour = 0; tour < 8; ++tour) {
        Pos c = b - 1;
        while (c >= t.recherche && c >= t.debut && EstBlancSimple(*c))
            --c;
        avant = MotAvant(t, c + 1);
        if (avant.n == 0 || avant.debut >= b)
            return false;
        if ((avant.n == 1 && !UC::EstAlphaNumerique(avant.debut[0])) || EstMotFonction(t, avant)) {
            b = avant.debut;
            continue;
        }
        break;
    }
    if (avant.n == 0 || !UC::EstMajuscule(avant.debut[0]))
        return false;
    // The name must open the sentence or carry a period itself; a capitalised word further inside
    // the sentence does not count.
    if (avant.debut != premier && avant.Dernier() != kPoint && t[avant.debut + avant.n] != kPoint)
        return false;
    // The two units passed are the initial and its period. For "John I. Smith", the word read next
    // is "Smith", whose capital gives true.
    Pos p = PasseBlancs(t, w.debut + 2);
    Mot apres{};
    for (int tour = 0; tour < 8; ++tour) {
        apres = MotApres(t, p);
        if (!EstMotFonction(t, apres))
            break;
        p = PasseBlancs(t, p + apres.n);
    }
    if (apres.n == 0)
        return false;
    if (apres.Dernier() == kPoint || t[apres.debut + apres.n] == kPoint)
        return true;
    return UC::EstMajuscule(apres.debut[0]) && !(apres.n == 1 && apres.debut[0] == u'I');
}

} // namespace

// 19. An enumeration label: pieces of 1 to 3 characters cut at the periods.
bool EstEtiquetteEnumeration(Mot const &w)
{
    if (w.n == 3 && UC::Minuscule(w.debut[0]) == u'p' && w.debut[1] == kPoint && UC::Minuscule(w.debut[2]) == u's')
        return false;
    // This Texte ends with the word, so that a numeral is never read on into the text that follows
    // the label.
    Texte const t{w.debut, w.debut + w.n, w.debut};
    bool lettreVue = false;
    int pieces = 0;
    std::size_t i = 0;
    while (i < w.n) {
        std::size_t j = i;
        while (j < w.n && w.debut[j] != kPoint)
            ++j;
        std::size_t const n = j - i;
        if (n > 0) {
            if (n > 3)
                return false;
            Pos const p = w.debut + i;
            bool chiffres = true;
            for (std::size_t k = 0; k < n; ++k)
                chiffres = chiffres && UC::EstChiffre(p[k]);
            if (chiffres) {
                // digits only
            } else if (n == 1 && UC::EstLettre(p[0]) && !lettreVue) {
                lettreVue = true;
            } else if (LongueurRomain(t, p) < n) {
                return false;
            }
            ++pieces;
        }
        i = j + 1;
    }
    // Empty pieces between two periods are skipped without being counted, so a word made of
    // periods alone is no label.
    return pieces > 0;
}

namespace {

// Gives the first character of the line, p itself when a break stands just before it; FinLigne
// gives the break that closes the line, or the end of the text.
Pos DebutLigne(Texte const &t, Pos p)
{
    while (p > t.debut && !UC::EstReturn(p[-1]))
        --p;
    return p;
}

Pos FinLigne(Texte const &t, Pos p)
{
    while (p < t.fin && !UC::EstReturn(*p))
        ++p;
    return p;
}

// 20. The same dash or slash three times on the line, each between a blank and a
// capitalised word: "Paris - Lyon - Nice".
bool EstSeparateurRepete(Texte const &t, Pos q)
{
    char16_t const c = *q;
    // The count covers the whole line, both sides of q, so each separator of a list gets the same
    // answer. "Paris - Lyon - Nice - Rome" has three and passes. The character must be identical:
    // a hyphen and a longer dash are not added up.
    Pos const fin = FinLigne(t, q);
    int compte = 0;
    for (Pos p = DebutLigne(t, q); p < fin; ++p) {
        if (*p != c)
            continue;
        if (p > t.debut && !UC::EstBlanc(p[-1]))
            continue;
        Pos const s = PasseBlancs(t, p + 1);
        // The word must start with one capital: "Lyon" counts, "ONU" does not. A separator with
        // nothing after it in the text counts too.
        if (s >= t.fin || (UC::EstMajuscule(*s) && !UC::EstMajuscule(t[s + 1])))
            ++compte;
    }
    return compte >= 3;
}

// 21. An indentation: blanks at the start of a line (after one bullet at most), 20
// at most, and a line that is not set in columns. Any blank of that run asks,
// not only its first: a wrapped line indented by five blanks or more still
// has four blanks ahead at its second one.
bool EstIndentation(Texte const &t, Pos q)
{
    // Line breaks are left out of these blanks on purpose: the run measured must stay on one line.
    auto const blanc = [](char16_t c) { return c == u' ' || c == u'\t' || UC::EstEspace(c); };
    Pos const ligne = DebutLigne(t, q);
    Pos debut = ligne;
    if (q != ligne && EstPuceDeListe(ligne, t.fin))
        debut = ligne + 1;
    for (Pos b = debut; b < q; ++b)
        if (!blanc(*b))
            return false;
    Pos p = q;
    while (p < t.fin && blanc(*p))
        ++p;
    // The run is measured from the start of the line to its last blank, beyond q, so every blank
    // of one indentation is judged on the same length.
    if (p - debut > 20)
        return false;
    int espaces = 0;
    for (; p < t.fin && !UC::EstReturn(*p); ++p) {
        if (*p == u'\t')
            return false;
        if (UC::EstEspace(*p)) {
            ++espaces;
        } else {
            // Four spaces or more between two words mean columns, as in "Nom    Prix". The run is
            // checked when the next character is met, so spaces at the very end of the line do not
            // count.
            if (espaces > 3)
                return false;
            espaces = 0;
        }
    }
    return true;
}

} // namespace

// 22. No letter before the sentence's first character on its line.
bool PhraseCommenceSaLigne(Texte const &t, Pos premier)
{
    // Digits, bullets and punctuation before the sentence are tolerated, so a title after "1. "
    // still begins its line.
    for (Pos p = premier - 1; p >= t.debut && !UC::EstReturn(*p); --p)
        if (UC::EstLettre(*p))
            return false;
    return true;
}

// 28. An opening mark.
bool EstOuvrant(Texte const &t, Pos p)
{
    char16_t const c = t[p];
    if (UC::EstIntronOuvrant(c))
        return true;
    if (!UC::EstIntronAmbigu(c))
        return false;
    // An ambiguous mark is settled by its left side, the reverse of the straight-quote test in
    // EstFermant: it opens after a blank or at the start of the text.
    char16_t const avant = t[p - 1];
    return avant == 0 || UC::EstTransparent(avant);
}

// 31. A decorative run of punctuation or symbols, with the rest of its line up to
// the first alphanumeric character.
Pos FinRunDecoratif(Texte const &t, Pos p)
{
    Pos e = p;
    while (e < t.fin && (UC::EstPonctuation(*e) || UC::EstSymbole(*e)))
        ++e;
    std::ptrdiff_t const n = e - p;
    // Returning p means no decorative run. Runs of four to six units may still be text: "(...)"
    // has five and is an elision mark, so p is returned, while "*****" is skipped.
    if (n < 4 || (n <= 6 && EstMarqueElision(t, e - 1)))
        return p;
    while (e < t.fin && !UC::EstAlphaNumerique(*e) && !UC::EstReturn(*e))
        ++e;
    return e;
}

namespace {

// 23. A title in capitals before a dash: "INTRODUCTION - Le texte...".
bool EstTitreAvantTiret(Texte const &t, Pos premier, Pos tiret)
{
    bool minuscule = false, majuscule = false;
    int lettres = 0;
    for (Pos p = premier; p < tiret; ++p) {
        minuscule = minuscule || UC::EstMinuscule(*p);
        majuscule = majuscule || UC::EstMajuscule(*p);
        lettres += UC::EstLettre(*p) ? 1 : 0;
    }
    // First way: no lowercase letter before the dash, and one after it before the next stop or
    // line break. A line wholly in capitals gives no such contrast and goes to the second way.
    if (!minuscule && majuscule) {
        bool minusculeApres = false;
        for (Pos p = tiret + 1; p < t.fin && !UC::EstDelimiteurOuReturn(*p); ++p)
            if (UC::EstMinuscule(*p)) {
                minusculeApres = true;
                break;
            }
        if (minusculeApres) {
            Pos fin = tiret;
            while (fin > premier && UC::EstTransparent(fin[-1]))
                --fin;
            // Blanks before the dash are trimmed so that the lengths compare: in "XIV - Le texte"
            // both are 3, and a numeral is not accepted as a title here. The limit of 16 is what
            // LongueurRomain can read.
            std::size_t const n = std::size_t(fin - premier);
            bool const romain = n < 16 && n > 0 && LongueurRomain(t, premier) >= n;
            if (!romain)
                return true;
        }
    }
    // Second way, for a title in ordinary case: what follows must be an opening word with a single
    // capital, and not a lone I.
    Pos const p = PasseBlancs(t, tiret + 1);
    if (!UC::EstMajuscule(t[p]) || UC::EstMajuscule(t[p + 1]))
        return false;
    if (!EstMotOuvrant(t, p) || (MotApres(t, p).n == 1 && *p == u'I'))
        return false;
    if (lettres < 4)
        return false;
    // A dash inside the title must join two letters, as in "Mont-Blanc"; a free dash means that
    // the text before q is a series, not a title.
    for (Pos c = premier; c < tiret; ++c)
        if (UC::EstTiretOuTDU(*c) && !(UC::EstLettre(t[c - 1]) && UC::EstLettre(t[c + 1])))
            return false;
    return true;
}

// 24. A capital follows (or a lowercase letter then a capital).
bool EstCapitaleSuit(Texte const &t, Pos p)
{
    Pos const n = PasseTransparents(t, p);
    // The second form covers names such as "iPhone", which may start a sentence with a lowercase
    // letter.
    return UC::EstMajuscule(t[n]) || (UC::EstMinuscule(t[n]) && UC::EstMajuscule(t[n + 1]));
}

// 25. What follows can start a sentence.
bool EstDebutPhraseSuit(Texte const &t, Pos p)
{
    Pos const n = PasseTransparents(t, p);
    if (!t.Dedans(n))
        return true;
    char16_t const c = *n;
    if (UC::EstMajuscule(c))
        return !EstExtension(t, n);
    if (UC::EstReturn(c) || c == kPuceRonde || EstOuvrant(t, n))
        return true;
    return UC::EstTiretOuTDU(c) && EstOuvrant(t, PasseBlancs(t, n + 1));
}

// 26. A capital or an opening mark follows (or nothing).
bool EstCapitaleOuOuvrantSuit(Texte const &t, Pos p)
{
    // Unlike PasseTransparents, this loop does not stop at line breaks.
    while (p < t.fin && *p != 0 && UC::EstTransparent(*p))
        ++p;
    if (!t.Dedans(p))
        return true;
    return UC::EstMajuscule(*p) || EstOuvrant(t, p);
}

// 27. A number made of digits only, then a capital or an opening mark.
bool EstNombrePuisDebutPhrase(Texte const &t, Pos p)
{
    if (!UC::EstChiffre(t[p]))
        return false;
    // The word read includes periods and letters, so "12 Le" passes while "3.14" and "12b" fail on
    // a unit that is no digit. A number that ends the text passes.
    Mot const m = MotApres(t, p);
    for (std::size_t i = 0; i < m.n; ++i)
        if (!UC::EstChiffre(p[i]))
            return false;
    return EstCapitaleOuOuvrantSuit(t, p + m.n);
}

// 29. A digit item before the position: "2;" or "2b;".
bool EstChiffreAvant(Texte const &t, Pos p)
{
    Pos b = p - 1;
    // Blanks before the mark are passed over, so "2 ;" is seen as a digit item like "2;".
    while (b >= t.debut && UC::EstTransparent(*b) && *b != 0)
        --b;
    char16_t const c = t[b];
    return UC::EstChiffre(c) || (UC::EstLettre(c) && UC::EstChiffre(t[b - 1]));
}

// 30. After "?" or "!", the sentence goes on: an elided pronoun, an object
// pronoun, an inverted verb (dit-il, a-t-elle), or a word the dictionaries know as
// an incise.
bool EstContinuation(Texte const &t, Pos n)
{
    Mot const m = MotApres(t, n);
    if (m.n == 0)
        return false;
    char16_t const c = *n;
    // An elided pronoun, as in "s'étonna Paul", is enough by itself. The letters are lowercase,
    // since a capital would open a new sentence.
    if ((c == u'm' || c == u's' || c == u't') && UC::EstApostrophe(t[n + 1]))
        return true;
    // The pronoun is the word up to its first non-letter.
    Mot pronom{n, 0};
    while (pronom.n < m.n && UC::EstLettre(n[pronom.n]))
        ++pronom.n;
    if (Contient(kPronomsComplements, pronom))
        return true;
    // Only a stop within the word's first 20 characters counts.
    Pos arret = n + 1;
    while (arret < t.fin && arret - n < 20 && kArretsVerbeInverse.find(*arret) == std::u16string_view::npos)
        ++arret;
    if (arret < t.fin && (*arret == u'-' || *arret == 0x2011) && arret - n < 20) {
        // In "a-t-elle" the first stop is the hyphen after "a"; the linking t between two hyphens
        // proves the inversion without reading the pronoun.
        if (t[arret + 1] == u't' && UC::EstTiretOuTDU(t[arret + 2]))
            return true;
        // In "dit-il" the word after the hyphen, "il", is checked against the subject pronouns.
        Mot sujet{arret + 1, 0};
        while (sujet.debut + sujet.n < t.fin && UC::EstLettre(sujet.debut[sujet.n]))
            ++sujet.n;
        if (Contient(kPronomsSujets, sujet))
            return true;
    }
    if (!t.interface)
        return false;
    Mot lettres{n, 0};
    while (lettres.n < m.n && (UC::EstLettre(n[lettres.n]) || UC::EstTDU(n[lettres.n])))
        ++lettres.n;
    if (lettres.n == 0)
        return false;
    ResultatsLexicaux resultats;
    t.interface->DonneListeMotsSansRecuperation(UniChaine(n, int(lettres.n)), resultats.liste, false, true, true,
                                                false, true, 6);
    // A word that can itself introduce an incise settles the matter. A clitic only defers it: for
    // "lui demanda Paul", "lui" is noted and the next word, "demanda", is looked up below.
    bool clitique = false;
    for (InterfaceRovavo_MotResultat const *r : resultats.liste) {
        if (!r)
            continue;
        if (r->PeutEtreIncise())
            return true;
        clitique = clitique || r->EstClitique();
    }
    if (!clitique)
        return false;
    Pos const suivant = PasseBlancs(t, n + lettres.n);
    Mot apres{suivant, 0};
    while (apres.debut + apres.n < t.fin && UC::EstLettre(apres.debut[apres.n]))
        ++apres.n;
    if (apres.n == 0)
        return false;
    ResultatsLexicaux incises;
    t.interface->DonneListeMotsSansRecuperation(UniChaine(apres.debut, int(apres.n)), incises.liste, false, true, true,
                                                false, true, 6);
    for (InterfaceRovavo_MotResultat const *r : incises.liste)
        if (r && r->PeutEtreIncise())
            return true;
    return false;
}

bool MelangeLettresEtChiffres(Mot const &w)
{
    bool lettre = false, chiffre = false;
    for (std::size_t i = 0; i < w.n; ++i) {
        lettre = lettre || UC::EstLettre(w.debut[i]);
        chiffre = chiffre || UC::EstChiffre(w.debut[i]);
    }
    return lettre && chiffre;
}

// ".", "/" or "@" after a letter.
bool ASeparateurApresLettre(Mot const &w)
{
    for (std::size_t i = 1; i < w.n; ++i) {
        char16_t const c = w.debut[i];
        if ((c == kPoint || c == u'/' || c == u'@') && UC::EstLettre(w.debut[i - 1]))
            return true;
    }
    return false;
}

// 32. A period between two words with no blank: "fin.Début" ends, "index.php",
// "3.14" or "www.site.fr" do not.
bool EstFinSansEspace(Texte const &t, Pos q, Pos premier)
{
    Mot const avant = MotAvant(t, q);
    if (MelangeLettresEtChiffres(avant) || ASeparateurApresLettre(avant))
        return false;
    if (avant.n > 2) {
        std::u16string_view const debut(avant.debut, 3);
        for (std::u16string_view w : kPrefixesWWW)
            if (debut == w)
                return false;
    }
    // The length is increased by one because the era words are listed with their period: for
    // "av.JC" the list is asked for "av.".
    if ((avant.n == 2 || avant.n == 3) && kMarqueursEre.Contient(avant.debut, avant.n + 1) && t[q + 1] == u'J' &&
        t[q + 2] == u'C')
        return false;
    Mot apres{q + 1, 0};
    while (apres.debut + apres.n < t.fin && apres.n < kLongueurMotMax && !UC::EstTransparent(apres.debut[apres.n]))
        ++apres.n;
    // "venu.M. Dupont" ends at the first period: the word before has lowercase letters and the
    // token after is exactly "M.".
    if (apres.n >= 2 && apres.debut[0] == u'M' && apres.debut[1] == kPoint) {
        bool minuscule = false;
        for (std::size_t i = 0; i < avant.n; ++i)
            minuscule = minuscule || UC::EstMinuscule(avant.debut[i]);
        if (minuscule && avant.n >= 2 && apres.n == 2)
            return true;
    }
    if (apres.n >= 3 && std::u16string_view(apres.debut, 3) == u"AP/")
        return true;
    if (MelangeLettresEtChiffres(apres) || ASeparateurApresLettre(apres))
        return false;
    // A closing mark in the token that follows suggests code, as in "objet.Ouvre()". Apostrophes
    // are spared because EstFermant takes a straight one inside a word for a closing mark.
    for (std::size_t i = 0; i < apres.n; ++i) {
        Pos const p = apres.debut + i;
        if (!UC::EstApostrophe(*p) && EstFermant(t, p))
            return false;
    }
    // Of one-character tokens, À, a bullet or an opening mark ends the sentence at once; "A" goes
    // on to the next tests, and any other character is refused.
    if (apres.n == 1) {
        char16_t const c = apres.debut[0];
        if (c == 0x00C0 || c == kPuceRonde || EstOuvrant(t, apres.debut))
            return true;
        if (c != u'A')
            return false;
    }
    if (EstMotOuvrant(t, apres.debut))
        return true;
    if ((apres.n == 2 || apres.n == 3) && kDomainesInternet.Contient(apres.debut, apres.n))
        return false;
    auto code = [](Mot const &w) {
        unsigned char const c = MinusculiseChaine(w.debut, nullptr, int(w.n));
        // A casing code of 0 is turned into 6, so both are treated alike in the two conditions
        // below.
        return c == 0 ? 6 : int(c & 7);
    };
    int const codeAvant = code(avant);
    int const codeApres = code(apres);
    int lettresApres = 0;
    for (std::size_t i = 0; i < apres.n; ++i)
        lettresApres += UC::EstLettre(apres.debut[i]) ? 1 : 0;
    bool const condition1 = codeAvant == 1 || (lettresApres > 1 && codeApres == 6 && codeAvant != 2);
    // Words of different casing codes pass. When both codes are 6, the token after needs two units
    // and the word before three; if that word opens the sentence it needs five, so a four-unit
    // first word is refused.
    bool const condition2 = codeAvant != codeApres || (codeAvant == 6 && codeApres == 6 && apres.n > 1 &&
                                                       avant.n > 2 && (avant.debut != premier || avant.n > 4));
    return condition1 && condition2;
}

// The "[12]" reference that ends at q (q on the "]"), opened at the search start or
// after a delimiter or a line break: the end of the chain "[12][13]" it begins.
Pos FinChaineReferences(Texte const &t, Pos q)
{
    Pos b = q - 1;
    if (!UC::EstChiffre(t[b]))
        return nullptr;
    while (UC::EstChiffre(t[b]))
        --b;
    if (t[b] != u'[')
        return nullptr;
    // The reference must stand on its own: at the search start, after a stop as in "fin. [12]", or
    // first on its line. In "selon [12] Le" nothing marks an end before it, and null is returned.
    if (b != t.recherche) {
        Pos const avant = SignificatifAvant(t, b);
        Pos c = b - 1;
        while (c >= t.debut && EstBlancSimple(*c))
            --c;
        bool const apresRetour = c < t.debut || UC::EstReturn(*c);
        if (!apresRetour && !(avant && UC::EstDelimiteur(*avant)))
            return nullptr;
    }
    // Complete references are added one by one. In "[12][13" the second is not closed, so the end
    // stays after "[12]".
    Pos fin = q + 1;
    for (;;) {
        if (t[fin] != u'[' || !UC::EstChiffre(t[fin + 1]))
            break;
        Pos p = fin + 1;
        while (UC::EstChiffre(t[p]))
            ++p;
        if (t[p] != u']')
            break;
        fin = p + 1;
    }
    return fin;
}

// "[12]" chains forward from p (p on "["): the position after the last "]".
Pos FinReferencesEnAvant(Texte const &t, Pos p)
{
    // Stays null until one whole reference is read, which lets the caller tell a reference from
    // any other "[".
    Pos fin = nullptr;
    for (;;) {
        if (t[p] != u'[' || !UC::EstChiffre(t[p + 1]))
            break;
        Pos c = p + 1;
        while (UC::EstChiffre(t[c]))
            ++c;
        if (t[c] != u']')
            break;
        fin = p = c + 1;
    }
    return fin;
}

// Rule on ";": a semicolon ends the sentence at the end of a line, unless it ends
// a numbered item of a list held in brackets.
bool FinPointVirgule(Texte const &t, Pos q, Pos premier)
{
    Pos const n = PasseTransparents(t, q + 1);
    if (!t.Dedans(n) || !UC::EstReturn(*n))
        return false;
    // Outside a numbered item, a semicolon at the end of its line is enough. For an item, both
    // directions are then searched for the bracket that would hold the list.
    if (!EstChiffreAvant(t, q))
        return true;
    Pos const borne = std::max(premier ? premier : t.recherche, t.debut);
    // Each earlier item widens the window by 60, so that long lists are followed while stray text
    // is not. In "(1;", "2;", "3)" set on three lines, the second semicolon meets the first, then
    // "(", then ")" ahead, and does not end the sentence.
    std::ptrdiff_t fenetre = 60;
    int comptes = 0;
    Pos ouvrant = nullptr;
    for (Pos b = q - 1; b >= borne && q - b <= fenetre; --b) {
        if (*b == u'(' || *b == u'[') {
            ouvrant = b;
            break;
        }
        if (*b == u';') {
            if (++comptes > 10 || !EstChiffreAvant(t, b))
                return true;
            fenetre += 60;
        }
    }
    if (!ouvrant)
        return true;
    // The window starts afresh for the search ahead, but the item count carries over: more than
    // ten semicolons in both directions together end the sentence.
    fenetre = 60;
    for (Pos p = n; p < t.fin && p - q <= fenetre; ++p) {
        if (*p == u')' || *p == u']')
            return false;
        if (*p == u';') {
            if (++comptes > 10 || !EstChiffreAvant(t, p))
                return true;
            fenetre += 60;
        }
    }
    return true;
}

// The periods of an ellipsis around q ("...", ". . ." or U+2026).
struct Points {
    int nombre = 0;
    Pos debut = nullptr;  // first period (or space) of the run
    Pos apres = nullptr;  // just after the last period
};

Points ComptePoints(Texte const &t, Pos q)
{
    Points r;
    if (*q == kPointsSuspension) {
        r.nombre = 3;
        r.debut = q;
        r.apres = q + 1;
        return r;
    }
    r.nombre = 1;
    r.debut = q;
    r.apres = q + 1;
    // The run is followed ahead, then back, so its count does not depend on which of its periods q
    // is on: from the middle of "..." one is added on each side, giving 3. Spaces are crossed only
    // when another period stands behind them.
    for (;;) {
        Pos p = r.apres;
        if (std::size_t(p - q) >= kLongueurMotMax)
            break;
        while (p < t.fin && *p == u' ')
            ++p;
        if (t[p] != kPoint)
            break;
        ++r.nombre;
        r.apres = p + 1;
    }
    Pos const borne = Recule(q, std::max(t.recherche, t.debut));
    for (;;) {
        Pos p = r.debut - 1;
        while (p >= borne && *p == u' ')
            --p;
        if (p < borne || *p != kPoint)
            break;
        ++r.nombre;
        r.debut = p;
    }
    return r;
}

} // namespace

} // namespace detail

using namespace detail;

bool EstPuceDeListe(char16_t const *position, char16_t const *fin)
{
    if (!position || position >= fin)
        return false;
    char16_t const c = *position;
    if (UC::EstTiretOuTDU(c))
        return true;
    switch (c) {
    case u'#':
    case u'*':
    case u'+':
    case u'>':
    case u'_':
    case 0x00B7:
    case 0x00BB:
    case 0x2022:
    case 0x203A:
        return true;
    // These characters also occur in ordinary text, so they are bullets only before a blank: the o
    // of "ou" is not one, nor is an o that ends the text.
    case u'o':
    case 0x00DF:
    case 0x2211:
        return position + 1 < fin && UC::EstBlanc(position[1]);
    default:
        return false;
    }
}

namespace {

// Rules 26 to 29: a period, or an ellipsis.
bool FinApresPoint(Texte const &t, Pos q, Pos n, bool blancApres, Pos premier)
{
    Points const points = ComptePoints(t, q);
    // This is the first visible character or line break after the whole run, whereas n was
    // computed from q alone.
    Pos const r = PasseTransparents(t, points.apres);

    if (points.nombre >= 3) {
        if (t.Dedans(r)) {
            char16_t const c = *r;
            // An ellipsis before a lowercase letter is a pause, "il vint... enfin"; the second
            // test lets a name like "iPhone" start a sentence.
            if (UC::EstMinuscule(c) && !UC::EstMajuscule(t[r + 1]))
                return false;
            // The closing mark is asked in its own turn and carries the end there, so that it
            // stays with the sentence it closes.
            if (EstFermant(t, r))
                return false;
            if (c == u'!' || c == u',' || c == u':' || c == u';' || c == u'?')
                return false;
            if (UC::EstReturn(c)) {
                Pos l = r + 1;
                // A carriage return and its line feed are one break; without this step the feed
                // would hide a lowercase letter that continues the sentence on the next line.
                if (c == u'\r' && t[l] == u'\n')
                    ++l;
                l = PasseTransparents(t, l);
                if (UC::EstMinuscule(t[l]) && !UC::EstMajuscule(t[l + 1]))
                    return false;
            }
            if (UC::EstChiffre(c))
                return false;
            if (EstOuvrant(t, r) && !EstCapitaleSuit(t, r + 1))
                return false;
            if (UC::EstTiretOuTDU(c)) {
                Pos d = r;
                while (UC::EstTiretOuTDU(t[d]))
                    ++d;
                if (!EstCapitaleSuit(t, d))
                    return false;
            }
        }
        if (points.debut <= t.recherche)
            return true;
        // A function word cannot close a sentence, so "il voit le... chien" goes on; only an
        // opening word after the ellipsis overrides this.
        Mot const w = MotAvant(t, points.debut);
        if (Contient(kMotsFonctionEtConjonctionsFrancais, w) && !(t.Dedans(r) && EstMotOuvrant(t, r)))
            return false;
    }

    // Rule 28.
    if (points.nombre < 3 && points.debut <= t.recherche)
        return false;
    // Read from the first period of the run, so that the word does not carry the periods of an
    // ellipsis.
    Mot w = MotAvant(t, points.debut);
    if (t.Dedans(q + 1) && UC::EstDelimiteur(q[1]))
        return true;
    if (q >= t.recherche + 2 && UC::EstDelimiteur(t[q - 1]))
        return true;
    // Noted now because two spaces after a period will outweigh the abbreviation tests of rule 29.
    bool const deuxEspaces = t[q + 1] == u' ' && t[q + 2] == u' ';
    bool const blancOuRetour = UC::EstReturn(t[q + 1]) || (t.Dedans(q + 1) && UC::EstTransparent(q[1]));
    if (!blancOuRetour) {
        // A number glued to the period, then a capital: "suite.12 Le" has a note or page number
        // after a finished sentence. It is accepted after a closing mark, a year, or a word that
        // does not itself introduce numbers.
        if (EstNombrePuisDebutPhrase(t, q + 1)) {
            if (w.n == 1 && EstFermant(t, w.debut))
                return true;
            if (w.n == 4 && EstAnnee(w.debut, 4))
                return true;
            bool lettresEtTirets = w.n > 0;
            for (std::size_t i = 0; i < w.n; ++i)
                lettresEtTirets = lettresEtTirets && (UC::EstLettre(w.debut[i]) || UC::EstTDU(w.debut[i]));
            if (lettresEtTirets && !EstAbreviationIntroduisantNombre(t, w, q + 1) &&
                (w.n > 4 || !Contient(kAbreviationsSuiviesDUnNombre, w)))
                return true;
        }
        if (points.nombre != 1 || w.n <= 1)
            return false;
        if (w.n >= 2 && UC::EstTiretOuTDU(w.debut[w.n - 2]))
            return false;
        if (UC::EstTransparent(t[points.debut - 1]) && t.Dedans(points.debut - 1))
            return false;
        // Both tests are needed: the first says that a sentence may start after the period, the
        // second that the two words are not one name, number or address.
        if (!EstDebutPhraseSuit(t, q + 1) || !EstFinSansEspace(t, q, premier))
            return false;
        // The list has the last word for short words: a title glued to the name that follows is
        // not an end.
        return !(w.n <= 6 && Contient(kTitresEtAbreviations, w));
    }

    // Rule 29: a blank or a line break after the period.
    Pos p = q + 1;
    if (t[p] == u'\r' && t[p + 1] == u'\n')
        p += 2;
    else if (UC::EstReturn(t[p]))
        ++p;
    // n is computed again from beyond the first line break, so the tests below see the first word
    // of the next line.
    n = PasseTransparents(t, p);
    if (!t.Dedans(n))
        return true;
    if (*n == u',' || *n == u':' || *n == u';')
        return false;
    // Two spaces settle it before the abbreviation tests are reached, so even a known abbreviation
    // ends the sentence there.
    if (deuxEspaces)
        return true;
    if (EstMotPointFinal(t, w, points.apres - 1))
        return !UC::EstReturn(t[r]);
    // Hyphens are word characters, so "--fin" is read as one word; its two dashes are dropped
    // before the word is compared.
    if (w.n > 2 && UC::EstTiretOuTDU(w.debut[0]) && UC::EstTiretOuTDU(w.debut[1])) {
        w.debut += 2;
        w.n -= 2;
    }
    {
        // A label is recognised only where no letter precedes it on its line: "1. Le texte" goes
        // on after the period, while in "il en a vu 1. Le" the label test is skipped.
        bool seulementNonLettres = true;
        for (Pos b = w.debut - 1; b >= t.debut && !UC::EstReturn(*b); --b)
            if (UC::EstLettre(*b)) {
                seulementNonLettres = false;
                break;
            }
        if (seulementNonLettres && EstEtiquetteEnumeration(w))
            return false;
    }
    (void)blancApres;
    if (AFormeAbreviation(t, w, premier)) {
        char16_t const lettre = w.n == 1 ? w.debut[0] : char16_t(0);
        // A single letter after a blank may be a label, a word or an initial, and the word before
        // it tells which. M is left out, and a number after the period prevents the test.
        if (w.n == 1 && w.debut - 1 >= t.recherche && UC::EstBlanc(t[w.debut - 1]) && !UC::EstChiffre(t[n]) &&
            lettre != u'M') {
            Pos b = w.debut - 1;
            while (b >= t.recherche && b >= t.debut && UC::EstBlanc(*b))
                --b;
            // The word is read back from b + 1, past the blanks, and keeps its own period, which
            // the test on u.Dernier() below needs.
            Mot const u = MotAvant(t, b + 1);
            if (u.n > 0 && u.debut + u.n <= w.debut) {
                if (Contient(kNomsNumerotation, u))
                    return true;
                if (u.n > 1 && u.Dernier() == kPoint &&
                    EstAbreviationIntroduisantNombre(t, Mot{u.debut, u.n - 1}, w.debut))
                    return true;
                // Here "a" is the French verb, as in "tout ce qu'il a.", and not an initial.
                if (lettre == u'a' && UC::EstLettre(u.debut[0]))
                    return true;
                if (lettre == u'I') {
                    if (EstInitialeMilieu(t, w, premier))
                        return false;
                    return !Contient(kNomsNumerotation, u) && !Contient(kSymbolesJoursEtMois, u);
                }
            }
        }
        if (w.n == 1 && (lettre == u'M' || lettre == u'v'))
            return false;
        if (w.n == 2) {
            if (EgalMinuscules(w, u"mr"))
                return false;
            // "me" is a pronoun when an opening mark and a capital follow, and the period then
            // ends the sentence; in other cases it is handled like the other abbreviations.
            if (UC::Minuscule(w.debut[0]) == u'm' && UC::Minuscule(w.debut[1]) == u'e' && EstOuvrant(t, n) &&
                UC::EstMajuscule(t[PasseBlancs(t, n + 1)]))
                return true;
        }
        if (EgalMinuscules(w, u"i.e") || EgalMinuscules(w, u"e.g"))
            return false;
        // From here on a capital after the period is necessary but not sufficient: an opening word
        // must follow, or the word must be "J.-C" after an era word.
        if (EstCommePS(w) || !UC::EstMajuscule(t[n]) || Contient(kAbreviationSuccursale, w))
            return false;
        if (EstMotOuvrant(t, n))
            return true;
        return EstJesusChrist(t, w);
    }
    // The character met is a second line break, that is a blank line: one more break is crossed to
    // find the word that follows.
    if (UC::EstReturn(t[n])) {
        Pos l = n + 1;
        if (*n == u'\r' && t[l] == u'\n')
            ++l;
        n = PasseTransparents(t, l);
    }
    if (!t.Dedans(n))
        return false;
    // Before a number the period often belongs to an abbreviation, or to a duration such as "3
    // min. 20 s", where it ends nothing.
    if (UC::EstChiffre(*n)) {
        if (w.n >= 1 && w.n <= 4 && Contient(kAbreviationsSuiviesDUnNombre, w))
            return false;
        if (EstMinutesSecondes(t, w))
            return false;
    }
    if (EstAbreviationIntroduisantNombre(t, w, n))
        return false;
    // An ordinary word that passed every refusal above ends its sentence, except where this last
    // form starts at the word.
    return !CommencePar(t, w.debut, kPhD);
}

} // namespace

// The order of the rules matters: each counts on the earlier ones having returned. The interface
// may be null, in which case the dictionary tests are skipped. A negative indexDebutPhrase means
// that the start of the sentence is unknown: the title rule is then off, and the search start
// stands in for it in the period rules.
bool EstFinDePhrase(InterfaceRovavo *interface, char16_t const *debutRecherche, char16_t const *position,
                    char16_t const *fin, char16_t const *debutTexte, int indexDebutPhrase)
{
    Pos const q = position;
    // 1.
    if (q >= fin)
        return true;
    // Letters and digits are neither ends, marks, dashes nor blanks: no rule
    // below can answer true at one, and the cutter asks at every character.
    if (UC::EstAlphaNumerique(*q))
        return false;
    Texte const t{debutTexte, fin, debutRecherche, interface};
    Pos const premier = indexDebutPhrase >= 0 ? debutTexte + indexDebutPhrase : nullptr;
    Pos const premierMot = premier ? premier : debutRecherche;
    char16_t const c = *q;
    // 2.
    if (t[q + 1] == kJoint)
        return false;
    // 3.
    if (c == u'\t' || (q + 3 < fin && UC::EstEspace(c) && UC::EstEspace(q[1]) && UC::EstEspace(q[2]) &&
                       UC::EstEspace(q[3])))
        return !EstIndentation(t, q);
    // Nor can any rule below answer true at a single space (the cutter
    // passes such blanks over without the call).
    if (UC::EstEspace(c))
        return false;
    // 4.
    if (c == 0x0006 && q + 2 < fin && q[1] == 0x0006 && EstDebutPhraseSuit(t, q + 1))
        return true;
    // 5.
    if (EstFermant(t, q)) {
        // An omission mark has no stop of its own to judge, so what follows it decides alone.
        if ((c == u')' || c == u']') && EstMarqueElision(t, q))
            return EstCapitaleOuOuvrantSuit(t, q + 1);
        if (c == u']') {
            if (Pos const apres = FinChaineReferences(t, q))
                return EstCapitaleOuOuvrantSuit(t, apres);
        }
        // Steps back over nested closing marks and blanks to the mark that matters: from the ")"
        // of "fin.»)" b reaches the period.
        Pos b = q - 1;
        while (b >= debutRecherche && b >= debutTexte && (UC::EstTransparent(*b) || EstFermant(t, b)))
            --b;
        if (b >= debutRecherche && b >= debutTexte) {
            char16_t const avant = *b;
            // A colon or semicolon counts only when ")" touches it, as in the faces ":)" and ";)".
            if (UC::EstDelimiteur(avant) || ((avant == u':' || avant == u';') && t[b + 1] == u')')) {
                if (EstDebutPhraseSuit(t, q + 1))
                    return true;
                Pos const n = PasseTransparents(t, q + 1);
                // A lowercase letter may follow when the period is a real one: "(C'est fini.)
                // puis" ends at the bracket, but not when the period belongs to an abbreviation.
                if (avant == kPoint && n > q + 1 && UC::EstMinuscule(t[n]) && !EstAbreviation(t, b))
                    return true;
                if (EstNombrePuisDebutPhrase(t, n))
                    return true;
            }
        }
    }
    // 6.
    if (premier && UC::EstTiretOuTDU(c) && UC::EstBlanc(t[q + 1]) && PhraseCommenceSaLigne(t, premier) &&
        premier < q && EstTitreAvantTiret(t, premier, q))
        return true;
    // 7.
    if (UC::EstTiretOuTDU(c) && q - 1 >= debutRecherche && t[q - 1] == kPoint) {
        Pos const n = PasseTransparents(t, q + 1);
        if (UC::EstMajuscule(t[n])) {
            Pos const point = q - 1;
            Mot const w = MotAvant(t, point);
            // With a blank after the dash, a word that is no function word, title or abbreviation
            // ends the sentence at once. The doubtful words, and a dash glued to the capital, rest
            // on the length test below.
            bool verifieLongueur = true;
            if (n > q + 1) {
                if (Contient(kMotsFonctionEtConjonctionsFrancais, w) && !EstMotOuvrant(t, n))
                    verifieLongueur = true;
                else if (Contient(kTitresEtAbreviations, w))
                    verifieLongueur = true;
                else if (!EstAbreviation(t, point))
                    return true;
            }
            // "terminé.-Le" passes with seven units and lowercase ends; "Jean.-Paul" fails, having
            // four units and a capital, so compound first names stay whole.
            if (verifieLongueur && w.n > 4 && !UC::EstMajuscule(w.debut[0]) && !UC::EstMajuscule(t[point - 1]))
                return true;
        }
    }
    // 8.
    if (EstDoubleTiret(t, q))
        return true;
    // 9.
    if ((UC::EstTiretOuTDU(c) || c == u'/') && (q + 1 >= fin || UC::EstBlanc(q[1])) &&
        (q == debutRecherche || UC::EstBlanc(t[q - 1])) && EstSeparateurRepete(t, q))
        return true;
    // 10.
    if (c == u'*' && UC::EstDelimiteur(t[q - 1]) && q - 1 >= debutRecherche && UC::EstBlanc(t[q + 1]) &&
        (UC::EstMajuscule(t[q + 2]) || UC::EstChiffre(t[q + 2])))
        return true;
    // 11.
    if (c == u';')
        return FinPointVirgule(t, q, premier);
    // 12.
    if (c == kGuillemetAnglaisOuvrant && EstPointExclamationInterrogation(t[q - 1]) && q - 1 >= debutRecherche &&
        UC::EstBlanc(t[q + 1])) {
        if (t[q - 1] == kPoint)
            return true;
        // One blank, or a carriage return with its line feed, is passed before the capital is
        // looked for.
        Pos p = q + 2;
        if (t[q + 1] == u'\r' && t[p] == u'\n')
            ++p;
        return UC::EstMajuscule(t[p]);
    }
    // 13.
    if (!UC::EstDelimiteurOuReturn(c))
        return false;
    // 14.
    if (q + 1 >= fin)
        return true;
    // 15.
    if (c == u'!' || c == u'?') {
        // In a run such as "?!" or "!!!" only the last mark can end the sentence, so that the run
        // is not cut into pieces.
        char16_t const s = q[1];
        if (s == u'!' || s == u'?' || (UC::EstSymbole(s) && !UC::EstTiretOuTDU(s)))
            return false;
    }
    // 16.
    Pos depart = q + 1;
    // The pair counts as one break; otherwise the line feed would be taken for what follows the
    // carriage return.
    if (c == u'\r' && *depart == u'\n')
        ++depart;
    Pos n = PasseTransparents(t, depart);
    if (n >= fin)
        return true;
    bool const blancApres = n > depart;
    // 17.
    if (!blancApres && c == u'?' && UC::EstAlphaNumerique(*n)) {
        // A question mark glued to the next word may belong to an address: in "page.php?id=3" a
        // period between two letters stands earlier in the same token, and the text is not cut.
        Pos const borne = Recule(q, std::max(debutRecherche, debutTexte));
        for (Pos b = q - 1; b > borne && !UC::EstTransparent(*b); --b)
            if (*b == kPoint && UC::EstAlphaNumerique(b[-1]) && UC::EstAlphaNumerique(b[1]))
                return false;
    }
    // 18.
    if (EstPointExclamationInterrogation(c) && UC::EstTiretOuTDU(*n)) {
        Pos const m = PasseTransparents(t, n + 1);
        // Glued to the stop, a dash after a period is left to the dash itself, which rule 7
        // judges; after "!" or "?" a capital is required.
        if (!blancApres) {
            if (c == kPoint)
                return false;
            return UC::EstMajuscule(t[m]);
        }
        if (!t.Dedans(m))
            return true;
        // A dash set off by a blank may open a reply: "Quoi ? - Rien" ends at the question mark,
        // while "Quoi ? - dit-il" goes on.
        return !(UC::EstMinuscule(*m) || UC::EstChiffre(*m));
    }
    // 19.
    if (EstFermant(t, n) || *n == u',') {
        // At the start of a line these two marks serve as bullets, which EstPuceDeListe accepts
        // too, so the break before them may end a sentence. Elsewhere the closing mark is judged
        // in its own turn.
        if ((*n == 0x00BB || *n == 0x203A) && UC::EstReturn(c))
            return EstDebutPhraseSuit(t, n + 1);
        return false;
    }
    // 20.
    if (*n == kGuillemetAnglaisOuvrant) {
        // Before a blank this mark does not open anything, so the sentence goes on; otherwise n
        // moves inside the quotation.
        char16_t const apres = t[n + 1];
        if (apres == 0 || UC::EstBlanc(apres))
            return false;
        ++n;
    }
    // 21.
    if (*n == u'[') {
        if (Pos const apres = FinReferencesEnAvant(t, n))
            return EstCapitaleOuOuvrantSuit(t, apres);
    }
    // 22.
    bool ouvrantVu = false;
    if (EstOuvrant(t, n)) {
        ouvrantVu = true;
        char16_t const ouvrant = *n;
        // n now stands on the first character inside the mark, which the tests on lowercase
        // letters below then read.
        n = PasseTransparents(t, n + 1);
        if (!t.Dedans(n))
            return true;
        if ((ouvrant == u'(' || ouvrant == u'[') && UC::EstChiffre(*n)) {
            // Looks for a bracket without letters, such as "(2004)": a capital, a line break or
            // the end of the text after it makes the stop an end. If not, the rules below go on
            // with n inside the bracket.
            Pos p = n;
            while (p < fin && *p != u')' && *p != u']' && !UC::EstLettre(*p))
                ++p;
            if (p < fin && (*p == u')' || *p == u']')) {
                Pos const r = PasseTransparents(t, p + 1);
                if (!t.Dedans(r))
                    return true;
                if (UC::EstMajuscule(*r) || UC::EstReturn(*r))
                    return true;
            }
        }
    }
    // 23.
    if (EstPointExclamationInterrogation(c) && UC::EstMinuscule(*n) && !UC::EstMajuscule(t[n + 1])) {
        if (c == kPoint) {
            // In a spaced ellipsis such as ". . . suite" the last period follows a period and a
            // space, and is not an end by itself.
            bool const pointEspacePoint = t[q - 1] == u' ' && t[q - 2] == kPoint;
            if ((blancApres || ouvrantVu) && !EstAbreviation(t, q) && !pointEspacePoint)
                return true;
        } else {
            bool interjection = false;
            if (c == u'!') {
                // One space is allowed before the mark, as French spacing has it, so "Ah !" is
                // read back to "Ah". An interjection does not end the sentence: "Ah ! quelle joie"
                // goes on.
                Pos b = q;
                if (t[b - 1] == u' ')
                    --b;
                Mot const w = MotAvant(t, b);
                interjection = w.n > 0 && EstInterjection(w.debut, w.n);
            }
            if (!interjection) {
                if (ouvrantVu || !EstContinuation(t, n))
                    return true;
            }
        }
        char16_t const avant = t[q - 1];
        return c != kPoint && (avant == u'!' || avant == u'?');
    }
    // 24.
    if (*n == kPoint && fin - n > 3 && c != kPoint && c != kPointsSuspension && EstExtension(t, n + 1))
        return false;
    // 25.
    if (c != kPoint && c != kPointsSuspension)
        return true;
    // 26 to 29.
    return FinApresPoint(t, q, n, blancApres, premierMot);
}

} // namespace finphrase
