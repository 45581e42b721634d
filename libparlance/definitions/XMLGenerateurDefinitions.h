#pragma once

// The definitions article generator's interface; its operations come with the
// definitions article.

#include "libparlance/ExportParlance.h"
#include "libparlance/articles/XMLGenerateurOuvrage.h"

class LIBPARLANCE_EXPORT XMLGenerateurDefinitions : public virtual XMLGenerateurOuvrage {
public:
    XMLGenerateurDefinitions() = default;
    XMLGenerateurDefinitions(XMLGenerateurDefinitions const &) = default;
    ~XMLGenerateurDefinitions() override;
};
