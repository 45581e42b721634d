#include "modules/common/regles/ReglesLangue.h"

#include <array>

#include "libcorekit/settings/DLocale.h"

namespace regles {

namespace {

// Languages are small numbers; the table holds a few of them.
constexpr std::size_t kNbLangues = 64;

std::array<ReglesLangue const *, kNbLangues> &Table()
{
    static std::array<ReglesLangue const *, kNbLangues> table{};
    return table;
}

} // namespace

ReglesLangue const *DonneReglesLangue(eLangue langue)
{
    auto const n = static_cast<std::size_t>(static_cast<int32_t>(langue));
    return n < kNbLangues ? Table()[n] : nullptr;
}

std::u16string_view DonneTitreDetection(eLangue langue, uint16_t code)
{
    ReglesLangue const *regles = DonneReglesLangue(langue);
    if (regles == nullptr)
        return {};
    for (ReglesLangue::TitreDetection const &t : regles->titres)
        if (t.code == code)
            return t.titre;
    return {};
}

InscriptionReglesLangue::InscriptionReglesLangue(eLangue langue, ReglesLangue const &regles)
{
    auto const n = static_cast<std::size_t>(static_cast<int32_t>(langue));
    if (n < kNbLangues)
        Table()[n] = &regles;
}

} // namespace regles
