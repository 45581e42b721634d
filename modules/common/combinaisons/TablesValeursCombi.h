#pragma once

// The value tables of a language's combinations data, as one source for the
// data writer and the module's assistant: the values each record field may hold,
// most frequent first, and the language's prepositions (number k is entry k - 1;
// 0 is the empty text). Each table gets a comb-shaped code, value i taking i
// ones and a zero (the last value none): the fields hold few values, the first
// far more often than the others.

#include <cstdint>
#include <span>
#include <vector>

#include "libparlance/combinations/CodesHuffmanCombi.h"

namespace combinaisons {

// What a language's table file gives (modules/fr/TablesValeursCombiFR.inc,
// modules/en/TablesValeursCombiEN.inc).
struct TablesValeursCombi {
    // Flags, marks, prepositions, attributes, node flags, determiners, branch
    // counts, positions: the order the controller fills them in.
    std::span<int64_t const> tables[8];
    std::span<char const *const> prepositions;
};

// Fills a table with the comb-shaped code of its values; an empty list leaves
// the table empty (its field is then always 0 and takes no bits).
inline void RemplisTableValeursCombi(TableHuffman &table, std::span<int64_t const> valeurs)
{
    table.ITableHuffman();
    auto const n = int32_t(valeurs.size());
    if (n == 0)
        return;
    std::vector<int32_t> plat(size_t(2 * n + 2), 0);
    plat[0] = 2 * n + 2;
    plat[1] = n == 1 ? 0 : n;
    plat[2] = n;
    plat[3] = n;
    for (int32_t i = 0; i + 1 < n; ++i) {
        plat[size_t(4 + 2 * i)] = i;
        plat[size_t(5 + 2 * i)] = i + 2 < n ? n + i + 1 : n - 1;
    }
    table.MetsTable(plat.data(), valeurs.data());
}

inline void RemplisTablesValeursCombi(TablesValeursCombi const &valeurs, TableHuffman **tables)
{
    for (int i = 0; i < 8; ++i)
        RemplisTableValeursCombi(*tables[i], valeurs.tables[i]);
}

} // namespace combinaisons
