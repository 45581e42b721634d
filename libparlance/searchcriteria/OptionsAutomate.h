#pragma once

// The automaton search mask that an option table of a dictionary search asks for:
// each option with a non-zero value sets its bit (an absent option reads as 0):
// 0x1 "MalgrayLigature", 0x2 "MalgrayAccent", 0x4 "MalgrayCasse", 0x8
// "MalgrayVariante", 0x80 "AccepteNonAlpha", 0x100 "LimiteTemps", 0x200
// "RechercheParPrefixe", 0x400 "AnalyseDePhrase", 0x800 "FFG".

#include <cstdint>

#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

LIBPARLANCE_EXPORT unsigned int OptionsAutomate(nbk::TableTriee<UniChaine, uint64_t> const &options);
