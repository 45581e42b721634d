#include <dtl/dtl.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

namespace {

// The three-way merge of UTF-16 units: a holds one edited version, b the common
// base and c the other edited version. Nothing on a conflict.
std::optional<std::u16string> Fusionne(std::u16string_view a, std::u16string_view b, std::u16string_view c)
{
    dtl::Diff3<char16_t, std::u16string> fusion{std::u16string(a), std::u16string(b), std::u16string(c)};
    fusion.compose();
    if (!fusion.merge())
        return std::nullopt;
    return fusion.getMergedSequence();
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
