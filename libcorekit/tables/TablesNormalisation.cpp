#include "libcorekit/tables/TablesNormalisation.h"

#include "libcorekit/tables/OrdreChargement.h"

namespace {

struct EntreeClasse {
    char16_t code;
    uint8_t classe;
};

struct EntreeComposition {
    char16_t premier;
    char16_t second;
    char16_t composite;
};

} // namespace

#include "libcorekit/tables/DonneesNormalisation.inc"

namespace {

// Each table starts empty with the container's default buckets and a maximum load factor
// of 1, and takes its list in order; a key met twice keeps its first entry.

TableClassesCombinaison ConstruisClasses()
{
    TableClassesCombinaison t;
    t.max_load_factor(1.0f);
    for (auto const &e : kListeClasses)
        t.emplace(e.code, e.classe);
    return t;
}

TableCompositionsCanoniques ConstruisCompositions()
{
    TableCompositionsCanoniques t;
    t.max_load_factor(1.0f);
    for (auto const &e : kListeCompositions)
        t.emplace(std::make_pair(e.premier, e.second), e.composite);
    return t;
}

TableDecompositionsCanoniques ConstruisDecompositions()
{
    TableDecompositionsCanoniques t;
    t.max_load_factor(1.0f);
    std::size_t i = 0;
    while (i < std::size(kListeDecompositions)) {
        char16_t const code = kListeDecompositions[i];
        std::size_t const n = kListeDecompositions[i + 1];
        char16_t const *debut = kListeDecompositions + i + 2;
        t.try_emplace(code, debut, debut + n);
        i += n + 2;
    }
    return t;
}

EnsembleExclusionsComposition ConstruisExclusions()
{
    EnsembleExclusionsComposition t;
    t.max_load_factor(1.0f);
    for (char16_t c : kListeExclusions)
        t.insert(c);
    return t;
}

} // namespace

// Built in this order while the library loads, destroyed in the reverse order.
COREKIT_CHARGE(kOrdreTablesUnicode) TableClassesCombinaison const gClassesCombinaison = ConstruisClasses();
COREKIT_CHARGE(kOrdreTablesUnicode) TableCompositionsCanoniques const gCompositionsCanoniques = ConstruisCompositions();
COREKIT_CHARGE(kOrdreTablesUnicode) TableDecompositionsCanoniques const gDecompositionsCanoniques = ConstruisDecompositions();
COREKIT_CHARGE(kOrdreTablesUnicode) EnsembleExclusionsComposition const gExclusionsComposition = ConstruisExclusions();
