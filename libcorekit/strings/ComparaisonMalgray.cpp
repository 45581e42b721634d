/*
 * Compares UTF-16 text under a set of tolerance bits, from single units up to whole ranges. Every
 * comparison of units comes down to one rule: identical units are equal, otherwise their mapped
 * forms are compared, then a hyphen may stand for a space. Tolerances that change the number of
 * units, ligatures and repeated blanks, are handled by the two range matchers, which walk text and
 * motif with separate cursors. The matchers never go back on a step, so the order in which they
 * try their rules decides the result. Argument order matters throughout, the text coming before
 * the motif.
 */
#include "libcorekit/strings/ComparaisonMalgray.h"

#include <cstring>

#include "libcorekit/strings/UniCaractere.h"

namespace nbk {

namespace {

// Only the options that map one unit to another belong here. The hyphen rule is left out because
// it is one-sided and cannot be expressed as a common form.
constexpr uint32_t kBitsDeForme = ChaineN::kMalgrayAccent | ChaineN::kMalgrayCasse | ChaineN::kMalgrayBlancsEtPonct |
                                  ChaineN::kMalgrayBlancs;

// The form a unit takes under the mapping options, each mapping applied to the
// result of the one before.
inline char16_t Forme(char16_t c, uint32_t options)
{
    // With the accent and case options together, É becomes E and then e.
    if (options & ChaineN::kMalgrayAccent)
        c = UniCaractere::SansAccent(c);
    if (options & ChaineN::kMalgrayCasse)
        c = UniCaractere::Minuscule(c);
    if (options & ChaineN::kMalgrayBlancsEtPonct)
        c = UniCaractere::NormaliseBlancsEtPonct(c);
    if (options & ChaineN::kMalgrayBlancs)
        c = UniCaractere::NormaliseBlancs(c);
    return c;
}

// The rule after the identity test: a on the text's side, b on the other.
inline bool FormesEgales(char16_t a, char16_t b, uint32_t options)
{
    if (options & kBitsDeForme) {
        a = Forme(a, options);
        b = Forme(b, options);
    }
    if (a == b)
        return true;
    // This test reads the mapped forms when a mapping option is set, and the original units
    // otherwise.
    return (options & ChaineN::kMalgrayTDUEspace) && UniCaractere::EstTDU(a) && UniCaractere::EstEspace(b);
}

// Identical units are accepted before any table is consulted, and with no option set nothing else
// can match.
inline bool Egaux(char16_t a, char16_t b, uint32_t options)
{
    return a == b || (options != 0 && FormesEgales(a, b, options));
}

UniCaractere::typInfoLigature const *InfoLigature(char16_t c)
{
    if (!UniCaractere::EstLigature(c))
        return nullptr;
    for (auto const &info : UniCaractere::gInfosLigature)
        if (info.ligature == c)
            return &info;
    return nullptr;
}

// The ligature's two letters equal premier and second (the letters on the text's
// side when the ligature is in the text, the other units' side otherwise; no
// letter of the four ligatures is a hyphen or a space, so the side is moot).
bool PaireCorrespondALigature(char16_t ligature, char16_t premier, char16_t second, uint32_t options)
{
    // The options apply to each letter separately, so under kMalgrayCasse the ligature œ also
    // matches "OE" or "oE".
    auto const *info = InfoLigature(ligature);
    return info != nullptr && Egaux(info->decomposition[0], premier, options) &&
           Egaux(info->decomposition[1], second, options);
}

inline bool Blanc(char16_t c)
{
    return UniCaractere::EstBlanc(c);
}

} // namespace

bool UniCarEgalOption(char16_t a, char16_t b, ChaineN::Malgray options)
{
    return Egaux(a, b, options);
}

char16_t UniCarFormeOption(char16_t c, ChaineN::Malgray options)
{
    return options & kBitsDeForme ? Forme(c, options) : c;
}

bool UniCarPtrEgalOption(char16_t const *a, uint64_t debutA, uint64_t nbA, char16_t const *b, uint64_t debutB,
                         uint64_t nbB, ChaineN::Malgray options)
{
    if (nbA != nbB)
        return false;
    // Returning before the offsets are added means that the pointers of two empty ranges are never
    // used.
    if (nbA == 0)
        return true;
    a += debutA;
    b += debutB;
    if (options == ChaineN::kMalgrayRien)
        return a == b || std::memcmp(a, b, nbA * sizeof(char16_t)) == 0;
    for (uint64_t k = 0; k < nbA; ++k)
        if (!Egaux(a[k], b[k], options))
            return false;
    return true;
}

// A text that is too short fails even if all its units match: "o" against œ returns false with
// *nbLettres at 1.
bool DeligatureEgalOption(char16_t ligature, char16_t const *texte, uint64_t n, ChaineN::Malgray options,
                          uint64_t *nbLettres)
{
    if (nbLettres != nullptr)
        *nbLettres = 0;
    char16_t lettres[10];
    unsigned int nb = 0;
    if (!UniCaractere::DecompositionLigature(ligature, lettres, 10, &nb))
        return false;
    for (uint64_t k = 0; k < n && k < nb; ++k) {
        char16_t const lettre = lettres[k];
        char16_t const c = texte[k];
        if (c != lettre) {
            if (options == ChaineN::kMalgrayRien || !FormesEgales(c, lettre, options))
                return false;
        }
        if (nbLettres != nullptr)
            ++*nbLettres;
    }
    return n >= nb;
}

// Motif and ligature advance together, one unit per letter, except when a letter is skipped. The
// count in pris is kept on failure too, so a caller must look at the result before using it as a
// match length.
bool DeligatureEgalOptionPourJoker(char16_t ligature, char16_t const *motif, uint64_t n, ChaineN::Malgray options,
                                   uint64_t *nbPris, bool sauteLettre)
{
    uint64_t local = 0;
    uint64_t &pris = nbPris != nullptr ? *nbPris : local;
    pris = 0;
    char16_t lettres[10];
    unsigned int nb = 0;
    if (!UniCaractere::DecompositionLigature(ligature, lettres, 10, &nb))
        return false;
    unsigned int k = 0;
    while (n > 0 && k < nb) {
        char16_t const m = *motif;
        char16_t const lettre = lettres[k];
        bool prend;
        if (m == u'*') {
            // The '*' that ends the match is not counted: "o*" against œ returns true with one
            // unit taken, leaving the '*' as the next motif unit. A leading '*' takes just one
            // letter here, so "*e" matches œ with two units taken.
            if (pris > 0)
                return true;
            prend = true;
        } else if (m == u'?' || m == u'_') {
            prend = true;
        } else if (sauteLettre) {
            // Only the letter advances, and only once: with the motif "e", œ passes over its o and
            // then matches e, for one unit taken. Since this branch precedes those of '#' and '&',
            // these two also trigger the skip.
            sauteLettre = false;
            ++k;
            continue;
        } else if (m == u'#') {
            prend = UniCaractere::EstConsonne(lettre);
        } else if (m == u'&') {
            prend = UniCaractere::EstVoyelle(lettre);
        } else {
            prend = Egaux(m, lettre, options);
        }
        if (!prend)
            return false;
        ++pris;
        ++motif;
        --n;
        ++k;
    }
    return k == nb;
}

// Each turn uses up at least one unit of text or motif, or fails, so the loop ends. Plain equality
// is tried first, then ligatures, then surplus blanks. In prefix mode the loop stops as soon as
// the motif is used up, so blanks that follow in the text are not counted.
bool CorrespondanceMalgray(char16_t const *T, std::size_t debut, std::size_t fin, char16_t const *M,
                           std::size_t debutMotif, std::size_t finMotif, ChaineN::Malgray options, bool prefixe,
                           std::size_t *nbUtilises)
{
    std::size_t i = debut;
    std::size_t j = debutMotif;
    bool const ligature = options & ChaineN::kMalgrayLigature;
    bool const blancsMultiples = options & ChaineN::kMalgrayBlancsMultiples;
    while (j < finMotif || (!prefixe && i < fin)) {
        bool const texteReste = i < fin;
        bool const motifReste = j < finMotif;
        if (texteReste && motifReste && Egaux(T[i], M[j], options)) {
            ++i;
            ++j;
            continue;
        }
        if (ligature) {
            // As j never passes finMotif, the subtraction cannot wrap around, and the test keeps
            // M[j + 1] inside the range.
            if (texteReste && finMotif - j >= 2 && PaireCorrespondALigature(T[i], M[j], M[j + 1], options)) {
                ++i;
                j += 2;
                continue;
            }
            if (i + 1 < fin && motifReste && PaireCorrespondALigature(M[j], T[i], T[i + 1], options)) {
                i += 2;
                ++j;
                continue;
            }
        }
        if (blancsMultiples) {
            // A blank is surplus only if the unit before it is blank and the other side has no
            // blank at this point. For the text "a  b" and the motif "a b", the second space meets
            // b and is skipped, giving 4 units covered. Two blanks of different kinds that the
            // options do not make equal fail, since neither side gives way.
            if (j != 0 && motifReste && Blanc(M[j]) && Blanc(M[j - 1]) && (!texteReste || !Blanc(T[i]))) {
                ++j;
                continue;
            }
            if (i != 0 && texteReste && Blanc(T[i]) && Blanc(T[i - 1]) && (!motifReste || !Blanc(M[j]))) {
                ++i;
                continue;
            }
        }
        return false;
    }
    // The count is written only on success and may differ from the motif's length, because of
    // ligatures and skipped blanks.
    if (nbUtilises != nullptr)
        *nbUtilises = i - debut;
    return true;
}

// Only the motif has to be used up; the text may go back as far as its first unit, whatever lies
// before the match.
bool CorrespondanceMalgrayArriere(char16_t const *T, std::size_t fin, std::size_t longueur, char16_t const *M,
                                  std::size_t debutMotif, std::size_t finMotif, ChaineN::Malgray options,
                                  std::size_t *nbUtilises)
{
    // i and j are the positions just after the units t and m under comparison.
    std::size_t i = fin;
    std::size_t j = finMotif;
    bool const ligature = options & ChaineN::kMalgrayLigature;
    bool const blancsMultiples = options & ChaineN::kMalgrayBlancsMultiples;
    while (j > debutMotif) {
        char16_t const m = M[j - 1];
        bool const texteReste = i > 0;
        if (texteReste && Egaux(T[i - 1], m, options)) {
            --i;
            --j;
            continue;
        }
        if (ligature) {
            // The cursors move backward, but the two letters are still passed in reading order, as
            // the ligature's decomposition expects.
            if (texteReste && j - debutMotif >= 2 && PaireCorrespondALigature(T[i - 1], M[j - 2], m, options)) {
                --i;
                j -= 2;
                continue;
            }
            if (i >= 2 && PaireCorrespondALigature(m, T[i - 2], T[i - 1], options)) {
                i -= 2;
                --j;
                continue;
            }
        }
        if (blancsMultiples) {
            // Seen from the end, the neighbour that makes a blank surplus is the one after it. In
            // the motif it must lie before finMotif, while in the text it may lie at or beyond
            // fin, which is why longueur is needed as the bound.
            if (j < finMotif && Blanc(m) && Blanc(M[j]) && (!texteReste || !Blanc(T[i - 1]))) {
                --j;
                continue;
            }
            if (texteReste && i < longueur && Blanc(T[i - 1]) && Blanc(T[i]) && !Blanc(m)) {
                --i;
                continue;
            }
        }
        return false;
    }
    if (nbUtilises != nullptr)
        *nbUtilises = fin - i;
    return true;
}

} // namespace nbk
