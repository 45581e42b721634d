#pragma once

// Identifiers of the criteria of the advanced search. Built while the library loads
// (group kOrdreClesOptions), read-only afterwards.

#include "libparlance/ExportParlance.h"

class UniChaine;

// "Mot": the word criterion, also the default criterion of a propositions request.
extern LIBPARLANCE_EXPORT UniChaine const kCritereMot;
