#pragma once

// Private to the engine (the tests reach it): the order of the translations
// that a word's translation records name.

#include <memory>
#include <vector>

#include "libparlance/ExportParlance.h"

class InterfaceRovavo_MotResultat;

// The targets in rank order, each representative word number once (the first
// of its rank): the target most of them name first, then the more frequent
// word, then canonical form and representative number, both descending. The
// others are deleted.
LIBPARLANCE_TEST_EXPORT std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>>
ClasseTraductions(std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> cibles);
