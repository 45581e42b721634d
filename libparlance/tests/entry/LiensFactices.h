#pragma once

// Personal contexts and engine links for the tests of the guide trees and of the
// visual dictionary. The code under test only passes contexts on to the links, so a
// context here is an address: the links answer for it.

#include <cstddef>
#include <map>
#include <set>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/personal/LiensEntree.h"

class ContextePerso;

namespace essais {

// Two contexts: preferences in one language, and in both.
struct Contextes {
    alignas(std::max_align_t) unsigned char octets[2][16]{};
    ContextePerso const &Monolingue() const { return reinterpret_cast<ContextePerso const &>(octets[0]); }
    ContextePerso const &Multilingue() const { return reinterpret_cast<ContextePerso const &>(octets[1]); }
};

// Installs links for the life of the object and puts the previous ones back
// afterwards. The contexts above are not real objects: a test that uses them
// outside fake links installs empty links (LiensEntree{}), since the engine's
// default links read the context's preferences.
class LiensTemporaires {
public:
    explicit LiensTemporaires(libparlance::LiensEntree liens) : precedents(libparlance::DonneLiensEntree())
    {
        libparlance::MetsLiensEntree(std::move(liens));
    }
    ~LiensTemporaires() { libparlance::MetsLiensEntree(std::move(precedents)); }
    LiensTemporaires(LiensTemporaires const &) = delete;
    LiensTemporaires &operator=(LiensTemporaires const &) = delete;

private:
    libparlance::LiensEntree precedents;
};

// The links of guide trees by language, the context's preferences saying
// "multilingual" exactly for Multilingue().
inline libparlance::LiensEntree LiensArbres(Contextes const &contextes, std::map<eLangue, ArborescenceGuide *> arbres)
{
    libparlance::LiensEntree liens;
    ContextePerso const *multi = &contextes.Multilingue();
    liens.estMultilingue = [multi](ContextePerso const &c) { return &c == multi; };
    liens.arborescenceDeLangue = [arbres](eLangue l) -> ArborescenceGuide * {
        auto const it = arbres.find(l);
        return it == arbres.end() ? nullptr : it->second;
    };
    return liens;
}

} // namespace essais
