#pragma once

// One result of the dictionaries' search as you type: eight display texts and
// the engine word result behind them, which the record owns. The texts are the
// word (0), then the columns the search fills (the sixth, 5, is read aloud by
// screen readers; the eighth, 7, is the detail line of a proposal row).

#include <array>
#include <memory>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/lexical/InterfaceRovavo.h"

namespace Dictionnaire {

struct MotResultat {
    static constexpr int kNombreTextes = 8;
    static constexpr int kTexteMot = 0;
    static constexpr int kTexteAccessible = 5;
    static constexpr int kTexteDetail = 7;

    std::array<UniChaine, kNombreTextes> textes;
    std::unique_ptr<InterfaceRovavo_MotResultat> motResultat;

    MotResultat();
    MotResultat(MotResultat const &) = delete;
    MotResultat &operator=(MotResultat const &) = delete;
    ~MotResultat();
};

} // namespace Dictionnaire
