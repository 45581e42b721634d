/*
 * Provides the cloning of the neutral language settings and the two-way conversion between panel
 * kinds and panel identifiers. Both conversions read one table, so they stay inverse as long as no
 * identifier appears twice in it.
 */
#include "libparlance/catalogue/ReglagesMonolingues.h"

#include <array>
#include <utility>

ReglagesMonolingues::~ReglagesMonolingues() = default;
ReglagesMonolinguesNeutres::~ReglagesMonolinguesNeutres() = default;

std::unique_ptr<ReglagesMonolingues> ReglagesMonolinguesNeutres::Clone(Correspondance &correspondance) const
{
    return std::make_unique<ReglagesMonolinguesNeutres>(*this, correspondance);
}

std::unique_ptr<ReglagesMonolingues> ReglagesMonolinguesNeutres::Clone() const
{
    return std::make_unique<ReglagesMonolinguesNeutres>(*this);
}

namespace {

// Kind of panel n + 1 has the identifier at index n.
constexpr std::array<IdPanneauReglages, 13> kIdParType = {
    kPanneauLangueAuteur,      kPanneauLangueGeneral,     kPanneauCorrecteurExclusions,
    kPanneauLangueLangage,     kPanneauLangueConfusions,  kPanneauLangueMajuscules,
    kPanneauLanguePonctuation, kPanneauTypoEspaces,       kPanneauTypoGeneral,
    kPanneauTypoConventions,   kPanneauCorrecteurAlertesMasquees, kPanneauLangueModule12,
    kPanneauLangueModule7,
};

} // namespace

std::optional<IdPanneauReglages> IdPanneauPourType(eTypePrefsLing type)
{
    // Kinds start at 1: kind 5 reads index 4, kPanneauLangueConfusions, while 0 and 14 give no
    // identifier.
    if (type < 1 || type > kIdParType.size())
        return std::nullopt;
    return kIdParType[type - 1];
}

eTypePrefsLing TypePourIdPanneau(IdPanneauReglages id)
{
    // The reverse search adds the 1 back, so index 4 returns kind 5; an unlisted identifier gives
    // kPrefsLingAucun.
    for (std::size_t i = 0; i < kIdParType.size(); ++i)
        if (kIdParType[i] == id)
            return static_cast<eTypePrefsLing>(i + 1);
    return kPrefsLingAucun;
}
