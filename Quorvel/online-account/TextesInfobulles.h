#pragma once

// The program's two tables of interface texts that the windows look up by
// number: the tooltips of buttons and controls, and the accessible names that
// screen readers announce for controls without a visible text. Each row is a
// French message translated with the program's catalogues, afresh at each
// call. A number outside a table, or an unused row, gives the empty text.

#include <cstdint>

#include "libcorekit/strings/UniChaine.h"

inline constexpr int kNombreTextesInfobulles = 159;
inline constexpr int kNombreNomsAccessibles = 87;

UniChaine DonneTexteInfobulle(int numero);
UniChaine DonneNomAccessible(uint32_t numero);
