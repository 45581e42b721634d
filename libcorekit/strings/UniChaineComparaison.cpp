// Comparison of UniChaine under options, and its exact order.

#include <algorithm>

#include <QString>

#include "libcorekit/strings/ComparaisonMalgray.h"
#include "libcorekit/strings/UniChaine.h"

namespace {

// UniChaine's rule is the engine's rule without the two options that only the
// engine reads (runs of blanks and the hyphen taken as a space).
nbk::ChaineN::Malgray OptionsMoteur(UniChaine::Malgray options)
{
    // The bits pass over unchanged, so an option must have the same value in both enumerations; a
    // new one added on one side only would be misread here.
    return static_cast<nbk::ChaineN::Malgray>(
        static_cast<uint32_t>(options) &
        ~static_cast<uint32_t>(nbk::ChaineN::kMalgrayBlancsMultiples | nbk::ChaineN::kMalgrayTDUEspace));
}

std::size_t Borne(int valeur, std::size_t maximum)
{
    // The sign is tested before the cast: -1 as an unsigned size would be huge and clamp to the
    // maximum instead of 0.
    if (valeur < 0)
        return 0;
    return std::min(static_cast<std::size_t>(valeur), maximum);
}

} // namespace

bool UniChaine::UniCarEgalOption(char16_t a, char16_t b, Malgray options)
{
    return nbk::UniCarEgalOption(a, b, OptionsMoteur(options));
}

bool UniChaine::UniCarPtrEgalOption(UniChaine const &s1, int debut1, int nb1, UniChaine const &s2, int debut2,
                                    int nb2, Malgray options)
{
    // Units are compared pair by pair, so spans of different lengths never match; two equal counts
    // of zero or less match without reading a unit.
    if (nb1 != nb2)
        return false;
    for (int k = 0; k < nb1; ++k) {
        // The signed reads answer 0 before the start; the unsigned ones throw past the end.
        int64_t const p1 = int64_t(debut1) + k;
        int64_t const p2 = int64_t(debut2) + k;
        if (!UniCarEgalOption(s1[p1], s2[p2], options))
            return false;
    }
    return true;
}

bool UniChaine::ContientMalgrayLigature(UniChaine const &texte, int debut, int fin, UniChaine const &motif,
                                        int debutMotif, int finMotif, Malgray options, bool prefixe,
                                        unsigned int *nbUtilises)
{
    std::size_t const f = Borne(fin, texte.texte.size());
    // The start is capped by the end already clamped, which keeps d <= f: on 10 units, debut 5
    // with fin 3 gives the empty span 3 to 3.
    std::size_t const d = std::min(Borne(debut, texte.texte.size()), f);
    std::size_t const fm = Borne(finMotif, motif.texte.size());
    std::size_t const dm = std::min(Borne(debutMotif, motif.texte.size()), fm);
    std::size_t nb = 0;
    if (!nbk::CorrespondanceMalgray(texte.texte.data(), d, f, motif.texte.data(), dm, fm, OptionsMoteur(options),
                                    prefixe, &nb))
        return false;
    // Written on success only: after a false result the caller's variable keeps its former value.
    if (nbUtilises != nullptr)
        *nbUtilises = static_cast<unsigned int>(nb);
    return true;
}

bool UniChaine::TermineMalgrayLigature(char16_t const *texte, uint64_t longueur, char16_t const *motif,
                                       uint64_t longueurMotif, Malgray options, bool)
{
    return nbk::CorrespondanceMalgrayArriere(texte, longueur, longueur, motif, 0, longueurMotif, OptionsMoteur(options),
                                             nullptr);
}

bool UniChaine::Egal(UniChaine const &autre, Malgray options) const
{
    if (options == kMalgrayRien)
        return texte == autre.texte;
    // This test must precede the unit-by-unit path, which refuses unequal lengths at once: "œ"
    // against "oe" is 1 unit against 2.
    if (options & kMalgrayLigature)
        return ContientMalgrayLigature(*this, 0, Longueur(), autre, 0, autre.Longueur(), options, false, nullptr);
    return UniCarPtrEgalOption(*this, 0, Longueur(), autre, 0, autre.Longueur(), options);
}

bool UniChaine::operator==(QString const &q) const
{
    return texte == UniChaine(q).texte;
}

int UniChaine::Compare(UniChaine const &autre) const
{
    std::size_t const n = std::min(texte.size(), autre.texte.size());
    for (std::size_t k = 0; k < n; ++k) {
        char16_t const a = texte[k];
        char16_t const b = autre.texte[k];
        // The order is that of the 16-bit code units, without locale or options: "é" (00E9) comes
        // after "z" (007A), and a surrogate pair (from D800) before U+FF01.
        if (a != b)
            return a < b ? -1 : 1;
    }
    if (texte.size() == autre.texte.size())
        return 0;
    // One text is a prefix of the other here, and the shorter comes first: "ab" before "abc".
    return texte.size() < autre.texte.size() ? -1 : 1;
}

std::strong_ordering UniChaine::operator<=>(UniChaine const &autre) const
{
    // Equal here means identical units, as in Egal without options, which is what allows a strong
    // ordering.
    int const c = Compare(autre);
    if (c < 0)
        return std::strong_ordering::less;
    return c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
}
