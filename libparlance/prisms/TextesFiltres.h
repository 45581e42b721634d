#pragma once

// What the user interface shows of a prism besides its record: the way the
// percentages of its panel are computed (eTypeDenomPct) and the table of the
// common explanations. The texts, colours and display rules themselves are
// operations of Filtre (declared with it, defined in TextesFiltres.cpp); all
// their tables are constant and live in TextesFiltres.cpp, read by any thread.

#include <cstdint>

// The denominator of a prism's percentages: 1 to 4 name the four kinds a panel
// may count against (option bits 26 to 29 of the prism or of its parent); 0 when
// neither sets one.
enum eTypeDenomPct : int32_t {
    kDenomPctAucun = 0,
    kDenomPct1 = 1,
    kDenomPct2 = 2,
    kDenomPct3 = 3,
    kDenomPct4 = 4,
};
