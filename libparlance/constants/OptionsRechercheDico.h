#pragma once

// Keys of the options table of dictionary look-ups (a nbk::TableTriee from UniChaine
// to uint64_t). A key's text is its own name; an absent key reads as 0. Built while
// the library loads (group kOrdreClesOptions), read-only afterwards.

#include "libparlance/ExportParlance.h"

class UniChaine;

namespace rdico {

// Flag: time-limited search. InterfaceRovavo::OptionProposition adds it as 1.
extern LIBPARLANCE_EXPORT UniChaine const LimiteTemps;
// Count: highest number of words returned. InterfaceRovavo::OptionProposition adds it as 10.
extern LIBPARLANCE_EXPORT UniChaine const MaxMotsATrouver;

} // namespace rdico
