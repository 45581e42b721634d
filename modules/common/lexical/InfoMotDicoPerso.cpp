#include "modules/common/lexical/InfoMotDicoPerso.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "libparlance/types/IdMot.h"

namespace modules {

namespace {

// The identifier kept for the process. A user has a few dictionaries, so the
// table stays small; each analysis thread remembers the last one it asked for,
// since the user's words of a text mostly come from one dictionary.
nbk::ChaineN const *IdentGarde(nbk::ChaineN const &ident)
{
    thread_local nbk::ChaineN const *dernier = nullptr;
    if (dernier != nullptr && *dernier == ident)
        return dernier;
    static std::mutex verrou;
    // Never destroyed: results that outlive the statics still point here.
    static auto *gardes = new std::unordered_map<std::u16string, std::unique_ptr<nbk::ChaineN const>>();
    std::lock_guard<std::mutex> const tenu(verrou);
    std::unique_ptr<nbk::ChaineN const> &place = (*gardes)[std::u16string(ident.Prete())];
    if (!place)
        place = std::make_unique<nbk::ChaineN const>(ident);
    dernier = place.get();
    return dernier;
}

} // namespace

InfoMotDicoPerso::InfoMotDicoPerso(eLangue langue, nbk::ChaineN const &ident, uint32_t noMot)
    : langue(langue), identDico(IdentGarde(ident)), noMot(noMot)
{
}

void InfoMotDicoPerso::DonneIdentDicoEtNoMot(IdMot &id, bool) const
{
    id = IdMot(*identDico, static_cast<int32_t>(noMot));
}

bool InfoMotDicoPerso::EstEgal(InfoMotImpl const &autre) const
{
    auto const *a = dynamic_cast<InfoMotDicoPerso const *>(&autre);
    return a != nullptr && a->langue == langue && a->identDico == identDico && a->noMot == noMot &&
           a->enDialogue == enDialogue;
}

InfoMotImpl *InfoMotDicoPerso::Clone(Tas *tas) const
{
    return new (tas) InfoMotDicoPerso(*this);
}

uint64_t InfoMotDicoPerso::MemRequise() const
{
    // Arena allocations are rounded up to 8 bytes.
    return (sizeof(InfoMotDicoPerso) + 7) & ~uint64_t(7);
}

} // namespace modules
