/*
 * Measures how far a string reads as a number in groups of three, and uses that to judge fractions
 * and intervals found in a sentence. FractionOuIntervalleEstValide cuts a form at its first
 * separator and passes each side to EstGrandNombre, which compares the length from
 * LongueurGrandNombre with the length asked for and strips commas and full stops when they agree.
 * LongueurGrandNombre looks at the first units, then hands over to one group reader according to
 * the separator. The readers share nothing but a Unites view, whose zeros past the end stop every
 * loop. The category names are a separate table lookup.
 */
#include "libparlance/forms/DetecteurFormesSpeciales.h"

#include <utility>

#include "libcorekit/strings/TagStatique.h"
#include "libcorekit/strings/UniCaractere.h"

namespace {

using nbk::ChaineN;

// The 27 distinct names, borrowed literals: nothing runs at load.
constinit ChaineN const kNomsCategories[29] = {
    ChaineN(u"Nul", TagStatique()),           ChaineN(u"ArabicNumCard", TagStatique()),
    ChaineN(u"ArabicNumOrd", TagStatique()),  ChaineN(u"Date", TagStatique()),
    ChaineN(u"Email", TagStatique()),         ChaineN(u"Enumerator", TagStatique()),
    ChaineN(u"Fraction", TagStatique()),      ChaineN(u"Hashtag", TagStatique()),
    ChaineN(u"Hour", TagStatique()),          ChaineN(u"Identifier", TagStatique()),
    ChaineN(u"Initial", TagStatique()),       ChaineN(u"Interval", TagStatique()),
    ChaineN(u"Number", TagStatique()),        ChaineN(u"Path", TagStatique()),
    ChaineN(u"Position", TagStatique()),      ChaineN(u"PostCode", TagStatique()),
    ChaineN(u"Punctuation", TagStatique()),   ChaineN(u"RomanNumCard", TagStatique()),
    ChaineN(u"RomanNumOrd", TagStatique()),   ChaineN(u"Sigle", TagStatique()),
    ChaineN(u"SumOfMoney", TagStatique()),    ChaineN(u"Symbol", TagStatique()),
    ChaineN(u"TelNum", TagStatique()),        ChaineN(u"URL", TagStatique()),
    ChaineN(u"Initial", TagStatique()),       ChaineN(u"Symbol", TagStatique()),
    ChaineN(u"Interpellation", TagStatique()), ChaineN(u"DimensionImp", TagStatique()),
    ChaineN(u"JoursCoord", TagStatique()),
};

bool EstChiffreASCII(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The code units of a string followed by its end, read as zeros: nothing is
// read past the string whatever its storage.
class Unites {
public:
    // Keeps a borrowed pointer and a length, so the string must outlive this view and stay
    // unmodified while it is read.
    explicit Unites(ChaineN const &s) : cars(s.PreteUniCString()), n(s.Longueur()) {}
    // The zero past the end is neither a digit nor a separator, so callers may look several units
    // ahead without testing the length.
    char16_t operator[](std::size_t i) const { return i < n ? cars[i] : u'\0'; }

private:
    char16_t const *cars;
    std::size_t n;
};

// Groups after a separator at m: three digits, then another group separator
// (continue), a closing unit (taken) or anything else (the end).
template <typename EstSep, typename EstFermant>
std::size_t GroupesSeparateur(Unites const &s, std::size_t m, EstSep estSep, EstFermant estFermant)
{
    // f is the length to return if the next group fails; it stops before the separator, so
    // "1,234,56" gives 5 and leaves ",56" out.
    std::size_t f = m;
    for (;;) {
        if (!(EstChiffreASCII(s[m + 1]) && EstChiffreASCII(s[m + 2]) && EstChiffreASCII(s[m + 3])))
            return f;
        std::size_t const q = m + 4;
        char16_t const x = s[q];
        if (estSep(x)) {
            f = m = q;
            continue;
        }
        // The closing unit counts in the length but nothing after it does: "1,234.56" gives 6.
        return estFermant(x) ? q + 1 : q;
    }
}

std::size_t SauteEspaces(Unites const &s, std::size_t i)
{
    while (s[i] == u' ')
        ++i;
    return i;
}

// Groups after spaces, each of exactly three digits; a final comma or full stop is taken.
std::size_t GroupesEspacesStricts(Unites const &s, std::size_t m)
{
    std::size_t f = m;
    for (;;) {
        std::size_t const i = SauteEspaces(s, m);
        // An incomplete group is dropped with the spaces before it: "12 345 67" gives 6.
        if (!(EstChiffreASCII(s[i]) && EstChiffreASCII(s[i + 1]) && EstChiffreASCII(s[i + 2])))
            return f;
        std::size_t const q = i + 3;
        char16_t const x = s[q];
        if (x == u' ') {
            f = m = q;
            continue;
        }
        return x == u',' || x == u'.' ? q + 1 : q;
    }
}

// Groups after spaces where the last may have one or two digits only.
template <typename EstFermant>
std::size_t GroupesEspacesSouples(Unites const &s, std::size_t m, EstFermant estFermant)
{
    std::size_t f = m;
    for (;;) {
        std::size_t const i = SauteEspaces(s, m);
        if (!EstChiffreASCII(s[i]))
            return f;
        // A short group ends the number and is counted, unlike in the strict reader: "123 45"
        // gives 6.
        if (!EstChiffreASCII(s[i + 1]))
            return i + 1;
        if (!EstChiffreASCII(s[i + 2]))
            return i + 2;
        std::size_t const q = i + 3;
        char16_t const x = s[q];
        if (x == u' ') {
            f = m = q;
            continue;
        }
        return estFermant(x) ? q + 1 : q;
    }
}

// Both apostrophes are accepted, and one number may mix them.
bool EstApostropheDeGroupe(char16_t c)
{
    return c == u'\'' || c == u'\u2019';
}

// The length of the number recognised from the start of s.
std::size_t LongueurGrandNombre(Unites const &s)
{
    auto const chiffre = [](char16_t c) { return EstChiffreASCII(c); };
    auto const virgule = [](char16_t c) { return c == u','; };
    auto const point = [](char16_t c) { return c == u'.'; };
    auto const virguleOuPoint = [](char16_t c) { return c == u',' || c == u'.'; };
    // After a leading zero, commas, full stops and apostrophes never group: "0,5" gives 1. Only
    // three digits followed by a space can continue, as in "012 345".
    if (s[0] == u'0') {
        if (!EstChiffreASCII(s[1]))
            return 1;
        if (!EstChiffreASCII(s[2]))
            return 2;
        if (s[3] == u' ')
            return GroupesEspacesSouples(s, 3, chiffre);
        std::size_t l = 3;
        while (EstChiffreASCII(s[l]))
            ++l;
        return l;
    }
    // The first unit is counted without a test; EstGrandNombre has already checked that it is a
    // digit.
    std::size_t n = 1;
    while (n < 4 && EstChiffreASCII(s[n]))
        ++n;
    char16_t const c = s[n];
    // Five digits or more in a row are taken as one plain run, with no group after it: "12345,678"
    // gives 5.
    if (EstChiffreASCII(c)) {
        while (EstChiffreASCII(s[n]))
            ++n;
        return n;
    }
    if (c == u' ') {
        // The size of the first group picks the reader: one or two digits require full groups
        // after them ("12 34" gives 2), three allow a short last one, and four end at the space
        // ("1234 567" gives 4).
        if (n <= 2)
            return GroupesEspacesStricts(s, n);
        // A digit also closes here, so a last group of four is taken whole: "123 4567" gives 8.
        if (n == 3)
            return GroupesEspacesSouples(s, 3, [](char16_t x) { return x == u',' || x == u'.' || EstChiffreASCII(x); });
        return 4;
    }
    if (c == u',')
        return GroupesSeparateur(s, n, virgule, point);
    if (c == u'.')
        return GroupesSeparateur(s, n, point, virgule);
    if (EstApostropheDeGroupe(c))
        return GroupesSeparateur(s, n, EstApostropheDeGroupe, virguleOuPoint);
    return n;
}

} // namespace

ChaineN const DetecteurFormesSpeciales::kSeparateursFractionIntervalle(u"-\u2013\u2014\u2011/", TagStatique());

DetecteurFormesSpeciales::DetecteurFormesSpeciales(ChaineN texte_) : texte(std::move(texte_))
{
    // Works on the member because texte_ has been moved from. The group readers know only U+0020
    // as a space, so a number cut from the text with another blank between its groups would
    // otherwise end at that blank.
    texte.NormaliseBlanc(u' ');
}

DetecteurFormesSpeciales::~DetecteurFormesSpeciales() = default;

ChaineN DetecteurFormesSpeciales::IdentCateg(CategFS categ)
{
    int32_t const v = static_cast<int32_t>(categ);
    // The upper bound is the last index of kNomsCategories; a new category needs both changed
    // together.
    return v >= 0 && v <= 28 ? kNomsCategories[v] : kNomsCategories[0];
}

bool DetecteurFormesSpeciales::EstGrandNombre(ChaineN &nombre, std::size_t longueur)
{
    Unites const s(nombre);
    if (!EstChiffreASCII(s[0]))
        return false;
    // The lengths must be equal: "1,234.56" asked for 8 units measures 6, so it is refused and
    // keeps its punctuation.
    if (LongueurGrandNombre(s) != longueur)
        return false;
    std::size_t position;
    // s points into nombre, so it must not be read once the removal has run. Spaces and
    // apostrophes stay in the string.
    if (nombre.ContientUnCarDe(ChaineN(u",.", TagStatique()), &position, 0, ChaineN::kMalgrayRien))
        nombre.EnleveLesCarsDe(ChaineN(u",.", TagStatique()), ChaineN::kMalgrayRien);
    return true;
}

bool DetecteurFormesSpeciales::FractionOuIntervalleEstValide(ChaineN const &forme, std::size_t position) const
{
    std::size_t p;
    if (forme.ContientUnCarDe(kSeparateursFractionIntervalle, &p, 0, ChaineN::kMalgrayRien)) {
        ChaineN gauche = forme.SousChaine(0, p);
        ChaineN droite = forme.SousChaine(p + 1);
        // The results are ignored on purpose, since only the removal matters: "1,000-2,000" is
        // compared as 1000 and 2000, while a side that is not such a number goes on unchanged.
        EstGrandNombre(gauche, gauche.Longueur());
        EstGrandNombre(droite, droite.Longueur());
        auto const a = static_cast<uint64_t>(static_cast<int64_t>(gauche.DonneEntier()));
        auto const b = static_cast<uint64_t>(static_cast<int64_t>(droite.DonneEntier()));
        // Equal sides are refused as well: "3-5" passes, "3-3" and "5-3" do not.
        if (!(a < b))
            return false;
    }
    // Two units must exist before the form, hence position above 1. In "3.1/2", the form "1/2" at
    // position 2 follows "3." and is refused as the tail of a decimal number. This test also
    // applies to a form without a separator.
    if (position > 1 && position - 1 < texte.Longueur()) {
        char16_t const avant = texte[position - 1];
        if ((avant == u'.' || avant == u',') && UniCaractere::EstChiffre(texte[position - 2]))
            return false;
    }
    return true;
}
