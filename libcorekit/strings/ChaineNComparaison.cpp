// Equality under options and exact order of nbk::ChaineN.

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/ComparaisonMalgray.h"

namespace nbk {

namespace {

constexpr uint32_t kOptionsDeCorrespondance = ChaineN::kMalgrayLigature | ChaineN::kMalgrayBlancsMultiples;

} // namespace

bool ChaineN::Egal(ChaineN const &autre, Malgray options) const
{
    if (options & kOptionsDeCorrespondance)
        return CorrespondanceMalgray(Cars(), 0, Longueur(), autre.Cars(), 0, autre.Longueur(), options, false, nullptr);
    // Strings that share a block were copied from one another and hold one text.
    if (DonneTypeStockage() == kStockageDynamique && autre.DonneTypeStockage() == kStockageDynamique &&
        stockage.bloc == autre.stockage.bloc)
        return true;
    if (Longueur() != autre.Longueur())
        return false;
    return UniCarPtrEgalOption(Cars(), 0, Longueur(), autre.Cars(), 0, autre.Longueur(), options);
}

bool ChaineN::Egal(char16_t const *texte, uint64_t n, Malgray options) const
{
    if (n > 0 && texte == nullptr)
        return false;
    if (options & kOptionsDeCorrespondance)
        return CorrespondanceMalgray(Cars(), 0, Longueur(), texte, 0, n, options, false, nullptr);
    if (Longueur() != n)
        return false;
    return UniCarPtrEgalOption(Cars(), 0, Longueur(), texte, 0, n, options);
}

int64_t ChaineN::Compare(ChaineN const &autre) const
{
    if (DonneTypeStockage() == kStockageDynamique && autre.DonneTypeStockage() == kStockageDynamique &&
        stockage.bloc == autre.stockage.bloc)
        return 0;
    std::size_t const n1 = Longueur();
    std::size_t const n2 = autre.Longueur();
    if (n1 == 0 || n2 == 0) {
        if (n1 == n2)
            return 0;
        return n1 == 0 ? -1 : 1;
    }
    // Each text ends at its first zero unit or at its length, whichever comes
    // first (a borrowed text need not be followed by a zero).
    char16_t const *a = Cars();
    char16_t const *b = autre.Cars();
    for (std::size_t k = 0;; ++k) {
        char16_t const ua = k < n1 ? a[k] : 0;
        char16_t const ub = k < n2 ? b[k] : 0;
        if (ua != ub)
            return ua < ub ? -1 : 1;
        if (ua == 0)
            return 0;
    }
}

} // namespace nbk
