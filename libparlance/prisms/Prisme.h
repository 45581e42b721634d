#pragma once

// Named access to the common prisms that the engine's own computations publish
// under: each accessor returns the record of one prism of the common table.

#include "libparlance/ExportParlance.h"
#include "libparlance/prisms/Filtre.h"

// The record of a prism identifier: the common table's entry of that number
// (null beyond the table), the root for the root's table. Records of the
// language modules' tables are not reachable from here yet: null.
LIBPARLANCE_EXPORT Filtre const *FiltrePourId(IdPrisme id);

class LIBPARLANCE_EXPORT Prisme {
public:
    Prisme() = delete;

    static Filtre const *DonneRacinePrismes();
    // "Statistiques" › "Champs lexicaux": the graph of the text's lexical fields.
    static Filtre const *FiltreChampsLexicaux();
    // "Inspection" › "Catégories": the word categories of the text.
    static Filtre const *FiltreCategories();
};
