#pragma once

#include <cstdint>

#include "libcorekit/strings/UniChaineFormatee.h"
#include "libparlance/ExportParlance.h"

// One sense under which a word's combinations are shown: the sense bit (mask 0
// for the combinations of no particular sense), its number (255 for none or the
// idioms), how many combinations it shows, its label and its place in the page.
struct LIBPARLANCE_EXPORT SensCombi {
    uint64_t masque = 0;
    uint8_t noSens = 255;
    uint32_t nb = 0;
    UniChaineFormatee libelle;
    int32_t rang = 0;
};

// The senses of a page, in their rank order.
struct LIBPARLANCE_EXPORT OrdreSensCombiParRang {
    bool operator()(SensCombi const &a, SensCombi const &b) const { return a.rang < b.rang; }
};
