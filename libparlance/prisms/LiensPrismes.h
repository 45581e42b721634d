#pragma once

// What the engine's incremental computations ask of the prism tree, as a
// replaceable function: the tree gathers the common prisms and those of the
// loaded language modules, which the constant filter records alone do not link
// downwards. By default it reads the shared prism tree; tests set fakes. A
// function set empty answers the neutral value given beside it.

#include <functional>
#include <vector>

#include "libparlance/ExportParlance.h"

class Filtre;

namespace libparlance {

struct LIBPARLANCE_EXPORT LiensPrismes {
    // The children of a filter in the prism tree, in index order. Unset: none.
    std::function<std::vector<Filtre const *>(Filtre const *)> filles;
};

// Replaces every link at once. Not to be called while another thread uses them.
LIBPARLANCE_EXPORT void MetsLiensPrismes(LiensPrismes liens);
LIBPARLANCE_EXPORT LiensPrismes const &DonneLiensPrismes();
// The children of the filter as the tree gives them; none when unset.
LIBPARLANCE_EXPORT std::vector<Filtre const *> DonneFillesPrisme(Filtre const *filtre);

} // namespace libparlance
