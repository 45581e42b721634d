#pragma once

// The converter contract of the format filters. A converter never builds the
// converted text: it reads its input and reports, through the two callbacks of
// libcorekit's string maps, which intervals of the input become which text (with
// the position-map attributes of that block) and which intervals carry which style
// bits; the map applies the reports and keeps the position map.
//
// Positions are UTF-16 units of the converter's input; converters compute with
// 64-bit positions and narrow them to the map's 32-bit interval when they report.
// A mask is an empty replacement with neither unPourUn nor remplacable.

#include <cstdint>

#include "libcorekit/lexicon/MapChaines.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/ChaineTemplateAvecAttributs.h"

// The attributed text the filters read and write, its string map and the map's
// converter interface.
using MapFiltres = nbk::MapChaines<nbk::ChaineNAvecAttributs>;
using ConvertisseurFiltre = MapFiltres::Convertisseur;
using SuiteMapFiltres = nbk::SuiteDeMapChaines<nbk::ChaineNAvecAttributs>;

// Style bits the converters report (the attribute bits of the corrector's text).
namespace StylesFiltres {
inline constexpr uint32_t kItalique = 1;
inline constexpr uint32_t kGras = 2;
inline constexpr uint32_t kExposant = 4;
inline constexpr uint32_t kIndice = 8;
// Not prose: the corrector does not analyse the span as words.
inline constexpr uint32_t kMasque = 16;
inline constexpr uint32_t kBarre = 32;
} // namespace StylesFiltres

// The map's interval of [debut, fin), narrowed to 32 bits.
inline nbk::MapPos::Intervalle IntervalleFiltre(uint64_t debut, uint64_t fin)
{
    return {static_cast<int32_t>(debut), static_cast<int32_t>(fin)};
}

// The two attribute sets the filters report: markup that hides or replaces, and
// text that stays open to corrections.
inline constexpr nbk::MapPos::Attributs kAttributsBalisage{false, false};
inline constexpr nbk::MapPos::Attributs kAttributsTextuels{false, true};
