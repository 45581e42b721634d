#pragma once

// A form of a dictionary, as the personal-dictionary engine sees it. Its operations
// are declared by the personal-dictionary engine.

#include "libparlance/ExportParlance.h"

namespace rdico {

class LIBPARLANCE_EXPORT InfoFormeDico {
public:
    InfoFormeDico() = default;
    InfoFormeDico(InfoFormeDico const &) = default;
    virtual ~InfoFormeDico();
};

} // namespace rdico
