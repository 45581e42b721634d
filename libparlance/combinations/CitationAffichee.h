#pragma once

// A quotation as a quotation page shows it. The combinations make them; the page
// that shows them owns them and deletes them through this interface.

#include "libparlance/ExportParlance.h"

class LIBPARLANCE_EXPORT CitationAffichee {
public:
    CitationAffichee() = default;
    CitationAffichee(CitationAffichee const &) = default;
    CitationAffichee &operator=(CitationAffichee const &) = default;
    virtual ~CitationAffichee();
};
