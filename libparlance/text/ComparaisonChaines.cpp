/*
 * Compares two strings while tolerating or naming particular kinds of difference: case, accents,
 * hyphens, blanks, apostrophes, ligatures, doubled letters. The evaluating functions walk both
 * strings with two cursors, advance one or both according to the difference met, and gather bits
 * or flags. The equality tests either compare position by position after a length check or filter
 * out the ignored characters first. The rest looks for prefixes, endings, list elements and whole
 * words, or measures an edit distance. Inputs are never modified, and results beyond the return
 * value go through optional pointers or references.
 */
#include "libparlance/text/ComparaisonChaines.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ComparaisonMalgray.h"
#include "libcorekit/strings/UniCaractere.h"

using UC = UniCaractere;

namespace {

bool EstTiret(char16_t c)
{
    return UC::EstTiretOuTDU(c);
}

bool EstCapitale(char16_t c)
{
    // A character flagged with both cases is not a capital.
    return !UC::EstMinuscule(c) && UC::EstMajuscule(c);
}

// The units of s that the predicate keeps.
template <typename Garde>
std::u16string Filtre(std::u16string_view s, Garde garde)
{
    // Returns an owned string, so two filtered texts can be compared directly whatever was removed
    // from each.
    std::u16string r;
    r.reserve(s.size());
    for (char16_t c : s)
        if (garde(c))
            r.push_back(c);
    return r;
}

} // namespace

// Describes by bits how premiere departs from seconde, which plays the reference: a hyphen found
// only in seconde is missing, one found only in premiere is in excess. The walk never goes back,
// so the order of the tests decides how a mismatch is named. Equal strings give 0.
uint32_t DonneCodeDifference(nbk::ChaineN const &premiere, nbk::ChaineN const &seconde)
{
    std::u16string_view const a = premiere.Prete(), b = seconde.Prete();
    std::size_t i = 0, j = 0;
    uint32_t bits = 0;
    while (i < a.size() && j < b.size()) {
        char16_t const x = a[i], y = b[j];
        // Case differences and different kinds of hyphen are not reported.
        if (UC::Minuscule(x) == UC::Minuscule(y) || (EstTiret(x) && EstTiret(y))) {
            ++i, ++j;
        } else if (EstTiret(y)) {
            // A blank facing a hyphen is one replacement and consumes both characters. Otherwise
            // only the reference advances: for "portemanteau" against "porte-manteau", the cursor
            // passes the hyphen, sets kModifTiretManquant, and the two "m" meet again.
            if (UC::EstEspace(x)) {
                bits |= kModifEspacePourTiret;
                ++i;
            } else {
                bits |= kModifTiretManquant;
            }
            ++j;
        } else if (UC::EstEspace(y)) {
            if (EstTiret(x)) {
                bits |= kModifTiretPourEspace;
                ++i;
            } else {
                bits |= kModifEspaceManquant;
            }
            ++j;
        } else if (EstTiret(x)) {
            bits |= kModifTiretEnTrop;
            ++i;
        } else if (UC::EstEspace(x)) {
            bits |= kModifEspaceEnTrop;
            ++i;
        } else if (UC::EstApostrophe(y)) {
            // A missing and a superfluous apostrophe share one bit. Two different apostrophe
            // characters are consumed one after the other and set the same bit.
            bits |= kModifApostrophe;
            ++j;
        } else if (UC::EstApostrophe(x)) {
            bits |= kModifApostrophe;
            ++i;
        } else {
            // Any other mismatch is treated as one character replaced by another. Nothing searches
            // for a new alignment, so an inserted letter generally makes what follows differ too.
            bits |= kModifAutre;
            ++i, ++j;
        }
    }
    // Whatever remains counts as another difference, whatever its kind: "porte-" against "porte"
    // gives kModifAutre, not kModifTiretEnTrop.
    if (i < a.size() || j < b.size())
        bits |= kModifAutre;
    return bits;
}

// Returns 0 for strings held equal, 1 when they differ by more than the tolerated differences,
// else a union of bits from 0x2 up. The value 1 is never combined with other bits. accentOuTrema
// is only ever set to true: the caller must initialise it, and it may be set even when the final
// answer is 1.
uint32_t EvalueErreursDiacr(nbk::ChaineN const &premiere, nbk::ChaineN const &seconde, bool *accentOuTrema)
{
    std::u16string_view const a = premiere.Prete(), b = seconde.Prete();
    std::size_t i = 0, j = 0;
    uint32_t bits = 0;
    auto marque = [&](uint32_t bit, bool accent) {
        bits |= bit;
        if (accent && accentOuTrema)
            *accentOuTrema = true;
    };
    // Each turn either returns or moves at least one cursor, so the loop ends. Both strings must
    // run out together; a blank left over at the end therefore gives 1.
    while (true) {
        if (j >= b.size())
            return i < a.size() ? 1 : bits;
        if (i >= a.size())
            return 1;
        char16_t const x = a[i], y = b[j];
        if (x == y || (UC::EstApostrophe(x) && UC::EstApostrophe(y))) {
            ++i, ++j;
            continue;
        }
        if (UC::DonneMinSansAccent(x) == UC::DonneMinSansAccent(y)) {
            // Case is recorded apart from the marks: 0x20000 for a capital in the first string
            // only, 0x40000 for one in the second only.
            bool const capX = EstCapitale(x), capY = EstCapitale(y);
            if (capX && !capY)
                bits |= 0x20000;
            else if (capY && !capX)
                bits |= 0x40000;
            // One mark bit is set per letter, by the first test that holds. "é" against "e" gives
            // 0x20, against "E" 0x40 (with 0x40000 for the case), and "e" against "é" gives 0x80.
            // "é" against "è" also gives 0x20, because the first string is tested first.
            if (UC::Minuscule(x) != UC::Minuscule(y)) {
                if (UC::ACedille(x))
                    marque(capY ? 0x1000 : 0x800, false);
                else if (UC::ACedille(y))
                    marque(0x2000, false);
                else if (UC::ATrema(x))
                    marque(capY ? 0x200 : 0x100, true);
                else if (UC::ATrema(y))
                    marque(0x400, true);
                else if (UC::ATilde(x))
                    marque(capY ? 0x8000 : 0x4000, false);
                else if (UC::ATilde(y))
                    marque(0x10000, false);
                else if (UC::AAccent(x))
                    marque(capY ? 0x40 : 0x20, true);
                else if (UC::AAccent(y))
                    marque(0x80, true);
                else
                    return 1;
            }
            ++i, ++j;
            continue;
        }
        std::size_t nb = 0;
        // Such a character in one string may face any run of blanks in the other, including none.
        if (UC::EstTDU(x)) {
            bits |= 0x2;
            ++i;
            while (j < b.size() && UC::EstBlanc(b[j]))
                ++j;
        } else if (UC::EstTDU(y)) {
            bits |= 0x4;
            ++j;
            while (i < a.size() && UC::EstBlanc(a[i]))
                ++i;
        } else if (UC::EstEspace(x)) {
            bits |= 0x8;
            ++i;
        } else if (UC::EstEspace(y)) {
            bits |= 0x10;
            ++j;
        } else if (UC::EstLigature(x) && seconde.ContientALaPos(nbk::ChaineN(x), j, nbk::ChaineN::kMalgrayLigature, &nb)) {
            bits |= 0x80000;
            ++i;
            j += nb;
        } else if (UC::EstLigature(y) && premiere.ContientALaPos(nbk::ChaineN(y), i, nbk::ChaineN::kMalgrayLigature, &nb)) {
            bits |= 0x100000;
            ++j;
            i += nb;
        } else {
            return 1;
        }
    }
}

void EvalueErreurCasse(nbk::ChaineN const &premiere, nbk::ChaineN const &seconde, int *casse, int *casseOuAccent)
{
    // The outputs are cleared first, so they are defined even for equal or empty strings.
    if (casse)
        *casse = 0;
    if (casseOuAccent)
        *casseOuAccent = 0;
    std::u16string_view const a = premiere.Prete(), b = seconde.Prete();
    // Positions are compared without realignment and extra length is ignored, which makes the
    // result meaningful only for strings whose letters line up.
    for (std::size_t k = 0; k < a.size() && k < b.size(); ++k) {
        if (a[k] == b[k])
            continue;
        // A difference of accent alone sets only this flag and the scan goes on: "Été" against
        // "ete" ends with casse 0 and casseOuAccent 1. The first pure difference of case ends the
        // scan.
        if (UC::DonneMinSansAccent(a[k]) == UC::DonneMinSansAccent(b[k]) && casseOuAccent)
            *casseOuAccent = 1;
        if (UC::Minuscule(a[k]) == UC::Minuscule(b[k])) {
            if (casse)
                *casse = 1;
            return;
        }
    }
}

bool EgalChChLgLgMalgrayCasse(nbk::ChaineN const &a, nbk::ChaineN const &b)
{
    // The length check also keeps b[k] within range in the loop.
    if (a.Longueur() != b.Longueur())
        return false;
    for (std::size_t k = 0; k < a.Longueur(); ++k)
        if (UC::Minuscule(a[k]) != UC::Minuscule(b[k]))
            return false;
    return true;
}

bool EgalChChMalgrayAccentEspaceOuTiret(nbk::ChaineN const &a, nbk::ChaineN const &b)
{
    auto garde = [](char16_t c) { return !UC::EstBlanc(c) && !EstTiret(c); };
    // Lengths are compared after filtering, since removed characters may differ in number. Case is
    // ignored as well, because the compared form is lowercase without accent: "Saint-Étienne"
    // equals "saint etienne".
    std::u16string x = Filtre(a.Prete(), garde), y = Filtre(b.Prete(), garde);
    if (x.size() != y.size())
        return false;
    for (std::size_t k = 0; k < x.size(); ++k)
        if (UC::DonneMinSansAccent(x[k]) != UC::DonneMinSansAccent(y[k]))
            return false;
    return true;
}

bool EgalChChMalgrayEspace(nbk::ChaineN const &a, nbk::ChaineN const &b)
{
    // Only blanks are dropped; case, accents and hyphens still have to match.
    auto garde = [](char16_t c) { return !UC::EstBlanc(c); };
    return Filtre(a.Prete(), garde) == Filtre(b.Prete(), garde);
}

bool EgalChChMalgrayTypeApos(nbk::ChaineN const &a, nbk::ChaineN const &b)
{
    if (a.Longueur() != b.Longueur())
        return false;
    // The apostrophes may be of different kinds but must stand at the same positions.
    for (std::size_t k = 0; k < a.Longueur(); ++k)
        if (a[k] != b[k] && !(UC::EstApostrophe(a[k]) && UC::EstApostrophe(b[k])))
            return false;
    return true;
}

bool EgalChChMalgrayTypeEspace(nbk::ChaineN const &a, nbk::ChaineN const &b)
{
    if (a.Longueur() != b.Longueur())
        return false;
    // One blank stands for one blank of another kind; two blanks do not equal one.
    for (std::size_t k = 0; k < a.Longueur(); ++k)
        if (a[k] != b[k] && !(UC::EstBlanc(a[k]) && UC::EstBlanc(b[k])))
            return false;
    return true;
}

bool ChainesUnifient(char16_t const *a, char16_t const *b, int n)
{
    // A null pointer is accepted only when there is nothing to compare. Otherwise both buffers
    // must hold n units.
    if (!a || !b)
        return n <= 0;
    for (int k = n - 1; k >= 0; --k)
        if (!UC::CarsUnifient(a[k], b[k]))
            return false;
    return true;
}

bool SlmtRemplacayC1ParC2(nbk::ChaineN const &a, nbk::ChaineN const &b, char16_t c1, char16_t c2)
{
    if (a.Longueur() != b.Longueur())
        return false;
    for (std::size_t k = 0; k < a.Longueur(); ++k) {
        // Both texts are lowered before the comparison, so c1 and c2 must be given in lowercase to
        // match. The replacement has a direction: with c1 "e" and c2 "é", "ete" against "été" is
        // accepted, the reverse is not.
        char16_t const x = UC::Minuscule(a[k]), y = UC::Minuscule(b[k]);
        if (x != y && !(x == c1 && y == c2))
            return false;
    }
    return true;
}

bool SlmtRemplacayC1ParC2(char16_t const *a, char16_t const *b, char16_t c1, char16_t c2, int lgA, int lgB)
{
    if (lgA != lgB)
        return false;
    if (!a || !b)
        return lgA <= 0;
    // Unlike the string form, this one compares the units as they are: a difference of case is
    // refused.
    for (int k = lgA - 1; k >= 0; --k)
        if (a[k] != b[k] && !(a[k] == c1 && b[k] == c2))
            return false;
    return true;
}

bool ChaineCommencePar(char16_t const *texte, uint64_t n, nbk::ChaineN const &debut)
{
    std::u16string_view const d = debut.Prete();
    if (!texte)
        return d.empty();
    // An n of all ones means that the text ends at its first zero unit; any other n is the number
    // of units that may be read.
    std::u16string_view const t = n == static_cast<uint64_t>(-1) ? std::u16string_view(texte)
                                                                 : std::u16string_view(texte, n);
    // substr shortens the piece when the text is shorter than debut, so the comparison then fails
    // without reading further.
    return t.substr(0, d.size()) == d;
}

// With jokers, "&" in fin stands for a vowel and "#" for a consonant: "#er" accepts "parler" and
// refuses "créer". The signs have no special meaning in texte, and the other characters must match
// exactly, case included.
bool ChaineTerminePar(nbk::ChaineN const &texte, nbk::ChaineN const &fin, bool jokers)
{
    std::u16string_view const t = texte.Prete(), f = fin.Prete();
    if (f.size() > t.size())
        return false;
    // The check above keeps this subtraction from wrapping.
    std::size_t const decalage = t.size() - f.size();
    for (std::size_t k = 0; k < f.size(); ++k) {
        char16_t const c = t[decalage + k], m = f[k];
        if (jokers && m == u'&') {
            if (!UC::EstVoyelle(c))
                return false;
        } else if (jokers && m == u'#') {
            if (!UC::EstConsonne(c))
                return false;
        } else if (c != m) {
            return false;
        }
    }
    return true;
}

int TrouveChaineDansTableauChaines(nbk::ChaineN const *const table, nbk::ChaineN const &texte, bool exact)
{
    if (!table || texte.EstVide())
        return -1;
    // The table has no count: it must end with an empty string, which stops the loop. Without
    // exact, the first entry that ends texte wins, so a longer ending has to stand before a
    // shorter one it contains: "er" placed before "ier" would hide it.
    for (int k = 0; !table[k].EstVide(); ++k) {
        if (exact) {
            if (table[k] == texte)
                return k;
        } else if (table[k].Longueur() <= texte.Longueur() && texte.TerminePar(table[k])) {
            return k;
        }
    }
    return -1;
}

bool EstParmiChaineListe(nbk::ChaineN const &texte, nbk::ChaineN const &liste, char16_t separateur)
{
    std::u16string_view const l = liste.Prete(), t = texte.Prete();
    std::size_t debut = 0;
    while (true) {
        std::size_t const fin = l.find(separateur, debut);
        // Whole elements are compared, so "l" is not found in "le;la" with ";" as separator. An
        // empty texte matches an empty element, and an empty list counts as one empty element.
        if (l.substr(debut, fin == std::u16string_view::npos ? std::u16string_view::npos : fin - debut) == t)
            return true;
        if (fin == std::u16string_view::npos)
            return false;
        debut = fin + 1;
    }
}

namespace chaineling {

// Levenshtein distance in UTF-16 units, each insertion, removal or replacement costing 1. When an
// output is asked for, the path behind the distance is walked back to find doubled letters and
// changes inside the word. Both outputs are only added to, never reset, so the caller prepares
// them.
uint32_t DistanceEdition(nbk::ChaineN const &premiere, nbk::ChaineN const &seconde,
                         nbk::ListeT<uint32_t, 2, 1, uint64_t, std::allocator<uint32_t>> *lettresDoubles, bool *milieu)
{
    std::u16string_view const a = premiere.Prete(), b = seconde.Prete();
    std::size_t const n = a.size(), m = b.size();
    std::size_t const largeur = n + 1;
    if (!lettresDoubles && !milieu) {
        // Without outputs the path is not needed: two rows suffice.
        std::vector<uint32_t> rangs(2 * largeur);
        uint32_t *precedent = rangs.data(), *courant = rangs.data() + largeur;
        for (std::size_t i = 0; i <= n; ++i)
            precedent[i] = static_cast<uint32_t>(i);
        for (std::size_t j = 1; j <= m; ++j) {
            courant[0] = static_cast<uint32_t>(j);
            char16_t const y = b[j - 1];
            for (std::size_t i = 1; i <= n; ++i) {
                uint32_t const s = precedent[i - 1] + (a[i - 1] == y ? 0 : 1);
                uint32_t const d = courant[i - 1] + 1;
                uint32_t const in = precedent[i] + 1;
                courant[i] = std::min(s, std::min(d, in));
            }
            std::swap(precedent, courant);
        }
        // After each swap the finished row is precedent. For an empty second string no swap
        // happens and the initial row gives n directly.
        return precedent[n];
    }
    // The walk back needs each cell, so memory grows with the product of the lengths. Cell (i, j)
    // holds the distance between the first i units of a and the first j units of b.
    std::vector<uint32_t> distance((n + 1) * (m + 1));
    auto cellule = [&](std::size_t i, std::size_t j) { return j * largeur + i; };
    for (std::size_t i = 0; i <= n; ++i)
        distance[cellule(i, 0)] = static_cast<uint32_t>(i);
    for (std::size_t j = 1; j <= m; ++j) {
        distance[cellule(0, j)] = static_cast<uint32_t>(j);
        for (std::size_t i = 1; i <= n; ++i) {
            uint32_t const s = distance[cellule(i - 1, j - 1)] + (a[i - 1] == b[j - 1] ? 0 : 1);
            uint32_t const d = distance[cellule(i - 1, j)] + 1;
            uint32_t const in = distance[cellule(i, j - 1)] + 1;
            distance[cellule(i, j)] = std::min(s, std::min(d, in));
        }
    }
    // The move that reached a cell, with the ties of the forward pass: the diagonal
    // first, then a character of the first string without counterpart.
    enum : uint8_t { kS, kD, kI };
    // Reads the neighbours at i - 1 and j - 1, so both must be at least 1; the loop below ensures
    // it.
    auto coup = [&](std::size_t i, std::size_t j) {
        uint32_t const v = distance[cellule(i, j)];
        if (distance[cellule(i - 1, j - 1)] + (a[i - 1] == b[j - 1] ? 0u : 1u) == v)
            return kS;
        if (distance[cellule(i - 1, j)] + 1 == v)
            return kD;
        return kI;
    };
    uint32_t const resultat = distance[cellule(n, m)];
    if (n == 0)
        return resultat;
    // An index already in the list is not added twice, including one the caller had put there.
    auto ajoute = [&](uint32_t index) {
        if (lettresDoubles && !lettresDoubles->Contient(index))
            lettresDoubles->Ajoute(index);
    };
    std::size_t i = n, j = m;
    while (i > 0 && j > 0) {
        switch (coup(i, j)) {
        case kS:
            --i, --j;
            break;
        case kD: {
            // i - 1 is the removed unit: milieu is set only when it is neither the first nor the
            // last of the first string.
            if (milieu && i != 1 && i != n)
                *milieu = true;
            // The removed letter is compared with the one that follows in b. For "balle" against
            // "bale" the walk reaches i = 3, j = 2: a[2] is "l" and so is b[2], so index 2 is
            // recorded.
            if (lettresDoubles && m > 0 && a[i - 1] == b[j < m ? j : m - 1])
                ajoute(static_cast<uint32_t>(i - 1));
            --i;
            break;
        }
        default:
            // The opposite case, a letter present only in b. For "bale" against "balle" the walk
            // reaches i = 2, j = 3: b[2] equals a[2], and index 2 marks the letter of the first
            // string that is doubled in the second.
            if (lettresDoubles && b[j - 1] == a[i < n ? i : n - 1])
                ajoute(static_cast<uint32_t>(i));
            --j;
            break;
        }
    }
    return resultat;
}

bool EgalMalgrayLettreDouble(nbk::ChaineN const &a, nbk::ChaineN const &b, nbk::ChaineN::Malgray options)
{
    std::u16string_view const x = a.Prete(), y = b.Prete();
    std::size_t i = 0, j = 0;
    // Runs until both strings are consumed, so a repeat at the very end is tolerated too: "ball"
    // equals "bal".
    while (i < x.size() || j < y.size()) {
        if (i < x.size() && j < y.size() && nbk::UniCarEgalOption(x[i], y[j], options)) {
            // A match takes precedence over skipping, so doubled letters present on both sides
            // advance together. In "balle" against "bale", the second "l" faces "e" and is passed
            // because it repeats its neighbour. That repeat test is exact, while options govern
            // only the match between the strings.
            ++i, ++j;
        } else if (i < x.size() && i > 0 && x[i] == x[i - 1]) {
            ++i;
        } else if (j < y.size() && j > 0 && y[j] == y[j - 1]) {
            ++j;
        } else {
            return false;
        }
    }
    return true;
}

// Looks for an "s" added in seconde at the end of a word of at most five letters, ignoring case.
// apresSeparateur is only ever set to true, and only for a two-letter word, so the caller
// initialises it.
bool AUnAjoutsDeSSurPetitMots(nbk::ChaineN const &reference, nbk::ChaineN const &seconde, bool &apresSeparateur)
{
    // The lowered copies are named because the views below point into them.
    nbk::ChaineN const ra = reference.Minusculise(), rb = seconde.Minusculise();
    std::u16string_view const a = ra.Prete(), b = rb.Prete();
    // lgMot counts the letters matched since the last separator, that is, the length of the
    // current word so far.
    std::size_t i = 0, j = 0, lgMot = 0;
    bool separateurPasse = false;
    while (true) {
        if (i < a.size() && j < b.size() && a[i] == b[j]) {
            if (UC::EstSeparateurDeMots(a[i])) {
                lgMot = 0;
                separateurPasse = true;
            } else {
                ++lgMot;
            }
            ++i, ++j;
            continue;
        }
        if (i >= a.size() && j >= b.size())
            return false;
        // The only difference allowed is an "s" present in seconde alone.
        if (j >= b.size() || b[j] != u's')
            return false;
        if (j + 1 == b.size()) {
            if (i < a.size())
                return false;
            // "le" against "les" returns true with apresSeparateur untouched, as no separator was
            // passed. "grand" against "grands" has five letters and also succeeds; "maison"
            // against "maisons" has six, goes on, and fails once both strings are exhausted.
            if (lgMot == 2) {
                if (separateurPasse)
                    apresSeparateur = true;
                return true;
            }
            if (lgMot <= 5)
                return true;
            ++j;
            lgMot = 0;
        } else if (i < a.size() && b[j + 1] == a[i] && UC::EstSeparateurDeMots(a[i])) {
            // The added "s" stands before a separator, as in "de la" against "des la". After a
            // longer word the "s" is passed over and the search continues with the next words.
            if (lgMot == 2) {
                apresSeparateur = true;
                return true;
            }
            if (lgMot <= 5)
                return true;
            ++j;
        } else {
            // An "s" elsewhere in a word is passed over, and the letter count restarts after it.
            ++j;
            lgMot = 0;
        }
    }
}

uint64_t CompteNbOccurrencesMot(nbk::ChaineN const &texte, nbk::ChaineN const &mot, nbk::ChaineN::Malgray options)
{
    // An empty word would have no meaningful count, so it gives 0.
    if (mot.EstVide())
        return 0;
    uint64_t nombre = 0;
    std::size_t debut = 0;
    nbk::ChaineN::Plage plage{};
    while (debut < texte.Longueur() && texte.ContientMotEntier(mot, &plage, debut, options)) {
        ++nombre;
        // The search resumes after the match, so occurrences do not overlap. The step of 1 for a
        // match of length 0 keeps the loop moving.
        debut = plage.position + (plage.longueur ? plage.longueur : 1);
    }
    return nombre;
}

} // namespace chaineling
