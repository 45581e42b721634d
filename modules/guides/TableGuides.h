#pragma once

// The node tables of our French and English guide trees, generated at build time
// from modules/guides/manifeste_fr.tsv and manifeste_en.tsv (see FORMAT.md). A
// language module builds its tree with
//   ArborescenceGuideImpl(table.noeuds, table.nombre)
// and answers ArticleDefavorise from table.defavorises.

#include <span>

class NoeudGuideImpl;

namespace guides {

struct TableGuides {
    // The module's table, in static storage for the process's life; the tree built
    // over it links its entries, so one tree at a time per table.
    NoeudGuideImpl *noeuds = nullptr;
    unsigned nombre = 0;
    // The articles a search ranks below the others, in manifest order.
    std::span<int const> defavorises;
};

TableGuides TableGuidesFR();
TableGuides TableGuidesEN();

} // namespace guides
