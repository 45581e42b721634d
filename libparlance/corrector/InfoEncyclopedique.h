#pragma once

// How the value of an encyclopedic datum line of a proper noun's definition is
// read, by its datum code: one whole number, a list of names separated by commas
// or semicolons, or nothing to index. No code is both.

#include "libparlance/ExportParlance.h"

// Population (1), area in km² (4) and the further numeric datum 254.
LIBPARLANCE_EXPORT bool EstInfoEncyclopediqueNumerique(int code);
// Languages (12), currencies (13) and country of origin (255).
LIBPARLANCE_EXPORT bool EstInfoEncyclopediqueListe(int code);
