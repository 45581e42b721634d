// Character-class questions about a whole nbk::ChaineN.

#include <algorithm>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/ComparaisonMalgray.h"
#include "libcorekit/strings/UniCaractere.h"

namespace nbk {

namespace {

// Answers questions about case, ligatures and shared beginnings or endings by scanning the view
// from Prete() unit by unit, without changing the string. The case tests compare a unit with its
// own mapping, so one that the mapping leaves alone passes both EnMajuscule and EnMinuscule. Where
// the first unit must be a real capital, EstMajuscule is asked instead.
bool EnMajuscule(char16_t c)
{
    return UniCaractere::Majuscule(c) == c;
}

bool EnMinuscule(char16_t c)
{
    return UniCaractere::Minuscule(c) == c;
}

} // namespace

bool ChaineN::ContientMajuscule() const
{
    std::u16string_view const v = Prete();
    return std::any_of(v.begin(), v.end(), [](char16_t c) { return !EnMinuscule(c); });
}

// An empty string gives true here, as all_of does over an empty range;
// EstToutEnMajusculesSaufDerniereLettre gives false for it.
bool ChaineN::EstToutEnMajuscules() const
{
    std::u16string_view const v = Prete();
    return std::all_of(v.begin(), v.end(), EnMajuscule);
}

bool ChaineN::EstToutEnMinuscules() const
{
    std::u16string_view const v = Prete();
    return std::all_of(v.begin(), v.end(), EnMinuscule);
}

bool ChaineN::EstToutEnMajusculesSaufDerniereLettre() const
{
    std::u16string_view v = Prete();
    if (v.empty())
        return false;
    // In a word of one or two letters the last one counts too.
    if (v.size() > 2)
        v.remove_suffix(1);
    return std::all_of(v.begin(), v.end(), EnMajuscule);
}

bool ChaineN::EstToutEnMinusculesSaufPremiereLettre() const
{
    std::u16string_view const v = Prete();
    // The empty test must come first: front() and begin() + 1 both need at least one unit.
    return !v.empty() && UniCaractere::EstMajuscule(v.front()) && std::all_of(v.begin() + 1, v.end(), EnMinuscule);
}

bool ChaineN::CommenceParMajuscule() const
{
    return !empty() && UniCaractere::EstMajuscule(PremierCar());
}

bool ChaineN::EstLigaturay() const
{
    std::u16string_view const v = Prete();
    return std::any_of(v.begin(), v.end(), UniCaractere::EstLigature);
}

bool ChaineN::EstLigaturable(Malgray options) const
{
    std::u16string_view const v = Prete();
    // Written as i + 1 < size() because size() - 1 would wrap on an empty string.
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
        for (auto const &info : UniCaractere::gInfosLigature) {
            if (UniCarEgalOption(v[i], info.decomposition[0], options) &&
                UniCarEgalOption(v[i + 1], info.decomposition[1], options))
                return true;
        }
    }
    return false;
}

uint64_t ChaineN::LongueurPrefixeCommun(ChaineN const &autre) const
{
    std::u16string_view const a = Prete();
    std::u16string_view const b = autre.Prete();
    std::size_t const n = std::min(a.size(), b.size());
    std::size_t k = 0;
    // A zero unit shared by both strings ends the prefix; the suffix count below has no such stop.
    while (k < n && a[k] == b[k] && a[k] != 0)
        ++k;
    return k;
}

uint64_t ChaineN::LongueurSuffixeCommun(ChaineN const &autre) const
{
    std::u16string_view const a = Prete();
    std::u16string_view const b = autre.Prete();
    std::size_t const n = std::min(a.size(), b.size());
    std::size_t k = 0;
    while (k < n && a[a.size() - 1 - k] == b[b.size() - 1 - k])
        ++k;
    return k;
}

} // namespace nbk
