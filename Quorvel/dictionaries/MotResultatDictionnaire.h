#pragma once

// One result of the dictionaries' search as you type: eight display texts and
// the engine word result behind them, which the record owns. The texts are the
// word (0), then the columns the search fills (the sixth, 5, is read aloud by
// screen readers; the eighth, 7, is the detail line of a proposal row, its
// note). Beside them, what a proposal row draws after the word: its suffix,
// its label (word class), its complement, and the display flags.

#include <array>
#include <cstdint>
#include <memory>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/types/InterfaceRovavo.h"

namespace Dictionnaire {

struct MotResultat {
    static constexpr int kNombreTextes = 8;
    static constexpr int kTexteMot = 0;
    static constexpr int kTexteAccessible = 5;
    static constexpr int kTexteDetail = 7;

    // Display flags: the word in red (0x1), blue (0x2) or green (0x10); the
    // complement hidden (0x40).
    static constexpr uint32_t kDrapeauRouge = 0x1;
    static constexpr uint32_t kDrapeauBleu = 0x2;
    static constexpr uint32_t kDrapeauVert = 0x10;
    static constexpr uint32_t kDrapeauSansComplement = 0x40;

    std::array<UniChaine, kNombreTextes> textes;
    UniChaine suffixe;
    UniChaine etiquette;
    UniChaine complement;
    uint32_t drapeaux = 0;
    std::unique_ptr<InterfaceRovavo_MotResultat> motResultat;

    MotResultat();
    MotResultat(MotResultat const &) = delete;
    MotResultat &operator=(MotResultat const &) = delete;
    ~MotResultat();

    // The category number of the engine word; -1 without one.
    int DonneCategorie() const;
};

} // namespace Dictionnaire
