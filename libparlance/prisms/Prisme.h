#pragma once

// Named access to the common prisms that the engine's own computations publish
// under: each accessor returns the record of one prism of the common table.

#include <cstddef>

#include "libparlance/ExportParlance.h"
#include "libparlance/prisms/Filtre.h"

// The record of a prism identifier: the common table's entry of that number
// (null beyond the table), the root for the root's table, the registered
// record of a language module's table (null when the module registered none or
// the number lies beyond its table).
LIBPARLANCE_EXPORT Filtre const *FiltrePourId(IdPrisme id);
// A language module's records (table kIdPrismeFR or kIdPrismeEN; record n is the
// identifier of number n), registered when the module loads, before any analysis,
// and withdrawn with null when it unloads. Other tables are ignored.
LIBPARLANCE_EXPORT void EnregistreFiltresModule(IdPrisme::eTable table, Filtre const *filtres, std::size_t nb);

class LIBPARLANCE_EXPORT Prisme {
public:
    Prisme() = delete;

    static Filtre const *DonneRacinePrismes();
    // "Statistiques" › "Champs lexicaux": the graph of the text's lexical fields.
    static Filtre const *FiltreChampsLexicaux();
    // "Inspection" › "Catégories": the word categories of the text.
    static Filtre const *FiltreCategories();
};
