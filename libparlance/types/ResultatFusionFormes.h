#pragma once

// The merge of the forms of one word found by a prefix search (a glossary, a
// personal dictionary): made by the dictionary that owns the forms
// (InfoFormeDico::FusionneFormes), it takes its place among the best proposals
// itself, since only the dictionary knows what a proposal made of its forms is.

#include <cstddef>
#include <memory>

#include "libcorekit/foundation/ListePriorite.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/InfoFormeDico.h"

namespace rdico {
class CompareInfoFormeDico;
// The bounded list of the best proposals, ordered by the searched word.
using ListePrioriteFormes = nbk::ListePriorite<std::shared_ptr<InfoFormeDico>, CompareInfoFormeDico>;
} // namespace rdico

class LIBPARLANCE_EXPORT ResultatFusionFormes {
public:
    ResultatFusionFormes() = default;
    ResultatFusionFormes(ResultatFusionFormes const &) = default;
    ResultatFusionFormes &operator=(ResultatFusionFormes const &) = default;
    virtual ~ResultatFusionFormes();

    // Places the merged proposal in the list, which is to keep at most `maximum`
    // proposals (how the bound is read is the dictionary's).
    virtual void PlaceDansListePriorite(rdico::ListePrioriteFormes &liste, std::size_t maximum) = 0;
};
