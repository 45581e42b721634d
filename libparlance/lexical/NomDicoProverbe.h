#pragma once

// The file name of the proverbs data of a language: "Merlace.25." then "FR"
// (French) or "EN" (English), then ".psi"; any other language gets nothing in
// the middle ("Merlace.25..psi"). A bare name: the language module puts it in
// its data folder.

#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"

enum class eLangue : int32_t;

LIBPARLANCE_EXPORT UniChemin NomDicoProverbe(eLangue langue);
