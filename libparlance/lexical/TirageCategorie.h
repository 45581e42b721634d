#pragma once

// The weighted choice of a category for a random word, apart from the generator
// so that its arithmetic can be checked at chosen points of the draw.

#include <cstdint>
#include <optional>

#include "libparlance/ExportParlance.h"
#include "libparlance/types/InterfaceRovavo.h"

namespace tirage {

// A draw of the generator (0 to 2,147,483,647) as a point of [0, 1), in double
// precision so that the largest draws stay below 1.
LIBPARLANCE_TEST_EXPORT double PointDuTirage(int32_t nombre);

// The category the point u of [0, 1) falls on: the frequent words first, then the
// categories 0 to 13 in increasing order, each over a stretch proportional to its
// weight. The proverbs and the locutions are never drawn here, so they take no
// stretch: the drawable weights fill [0, 1) between them. Negative and undefined
// weights count as 0; none when no drawable weight is positive.
LIBPARLANCE_TEST_EXPORT std::optional<eTypeCategoriePigeAleatoire>
ChoisisCategorie(double u, InterfaceRovavo::OptionsMotTouteCategorie const &repartition);

} // namespace tirage
