// Splitting the ligatures of a UniChaine into their two letters.

#include "libcorekit/foundation/OperationUnique.h"
#include "libcorekit/strings/UniChaine.h"

namespace {

struct TableDeligature {
    nbk::OperationUnique construite;
    UniChaine cherchees[4];
    UniChaine remplacements[4];
};

// Built once per process; concurrent first calls wait for the one that builds it.
TableDeligature const &Table()
{
    static TableDeligature table;
    table.construite([] {
        char16_t const *const paires[4][2] = {{u"\u0153", u"oe"}, {u"\u0152", u"OE"}, {u"\u00E6", u"ae"}, {u"\u00C6", u"AE"}};
        for (int i = 0; i < 4; ++i) {
            table.cherchees[i] = UniChaine(paires[i][0], -1);
            table.remplacements[i] = UniChaine(paires[i][1], -1);
        }
    });
    return table;
}

} // namespace

UniChaine &UniChaine::Deligature()
{
    TableDeligature const &table = Table();
    for (int i = 0; i < 4; ++i)
        Remplace(table.cherchees[i], table.remplacements[i]);
    return *this;
}
