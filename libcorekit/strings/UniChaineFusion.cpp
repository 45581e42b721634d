#include <dtl/dtl.hpp>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

namespace {

// One change of an edit script: the base units [debut, fin) become texte.
struct Morceau {
    std::size_t debut = 0;
    std::size_t fin = 0;
    std::u16string texte;
    bool operator==(Morceau const &) const = default;
};

// The changes that turn the base into the version, in base order.
std::vector<Morceau> Morceaux(std::u16string const &base, std::u16string const &version)
{
    dtl::Diff<char16_t, std::u16string> diff(base, version);
    diff.compose();
    std::vector<Morceau> morceaux;
    std::size_t position = 0;
    bool ouvert = false;
    for (auto const &[unite, info] : diff.getSes().getSequence()) {
        if (info.type == dtl::SES_COMMON) {
            ouvert = false;
            ++position;
            continue;
        }
        if (!ouvert)
            morceaux.push_back(Morceau {position, position, {}});
        ouvert = true;
        if (info.type == dtl::SES_DELETE)
            morceaux.back().fin = ++position;
        else
            morceaux.back().texte.push_back(unite);
    }
    return morceaux;
}

// Whether two changes of the base, one from each side, cannot both be made:
// they overlap, or insert different texts at one place, or one inserts inside
// the span the other replaces. Changes that only touch are compatible.
bool EnConflit(Morceau const &x, Morceau const &y)
{
    if (x == y)
        return false;
    bool const insertionX = x.debut == x.fin;
    bool const insertionY = y.debut == y.fin;
    if (insertionX && insertionY)
        return x.debut == y.debut;
    if (insertionX)
        return y.debut < x.debut && x.debut < y.fin;
    if (insertionY)
        return x.debut < y.debut && y.debut < x.fin;
    return x.debut < y.fin && y.debut < x.fin;
}

// The merge of two edit scripts whose changes are apart or adjacent (dtl's
// merge refuses adjacent ones: "Coeur" against "cœur" over "coeur").
std::optional<std::u16string> FusionneAdjacents(std::u16string const &a, std::u16string const &b,
                                                std::u16string const &c)
{
    std::vector<Morceau> const deA = Morceaux(b, a);
    std::vector<Morceau> const deC = Morceaux(b, c);
    for (Morceau const &x : deA)
        for (Morceau const &y : deC)
            if (EnConflit(x, y))
                return std::nullopt;
    // Both lists in base order, an insertion before a change starting at the
    // same place; the same change on both sides is made once.
    std::vector<Morceau> tous = deA;
    for (Morceau const &y : deC)
        if (std::find(deA.begin(), deA.end(), y) == deA.end())
            tous.push_back(y);
    std::stable_sort(tous.begin(), tous.end(), [](Morceau const &x, Morceau const &y) {
        if (x.debut != y.debut)
            return x.debut < y.debut;
        return (x.debut == x.fin) && (y.debut != y.fin);
    });
    std::u16string resultat;
    std::size_t position = 0;
    for (Morceau const &m : tous) {
        resultat.append(b, position, m.debut - position);
        resultat += m.texte;
        position = m.fin;
    }
    resultat.append(b, position, std::u16string::npos);
    return resultat;
}

// The three-way merge of UTF-16 units: a holds one edited version, b the common
// base and c the other edited version. Nothing on a conflict.
std::optional<std::u16string> Fusionne(std::u16string_view a, std::u16string_view b, std::u16string_view c)
{
    std::u16string const versionA(a), base(b), versionC(c);
    dtl::Diff3<char16_t, std::u16string> fusion {versionA, base, versionC};
    fusion.compose();
    if (fusion.merge())
        return fusion.getMergedSequence();
    return FusionneAdjacents(versionA, base, versionC);
}

} // namespace

bool UniChaine::AppliqueDiff3(UniChaine const &base, UniChaine const &autre)
{
    std::optional<std::u16string> resultat = Fusionne(texte, base.texte, autre.texte);
    if (!resultat)
        return false;
    texte = std::move(*resultat);
    Modifiay();
    return true;
}

bool nbk::ChaineN::AppliqueDiff3(ChaineN const &base, ChaineN const &autre)
{
    std::optional<std::u16string> resultat = Fusionne(Prete(), base.Prete(), autre.Prete());
    if (!resultat)
        return false;
    Mets(resultat->data(), resultat->size());
    return true;
}
