#pragma once

// The party that uses a protected link ("Quorvel", "Communication AgentVorlink"),
// printed in every error report of the link.

#include "libappgui/ExportAppgui.h"
#include "libcorekit/strings/UniChaine.h"

class LIBAPPGUI_EXPORT ContexteUtilisation {
public:
    explicit ContexteUtilisation(UniChaine contexte);
    ContexteUtilisation(ContexteUtilisation const &) = default;
    ContexteUtilisation &operator=(ContexteUtilisation const &) = default;
    virtual ~ContexteUtilisation();

    void MetsContexteUtilisation(UniChaine contexte);
    UniChaine PreteContexteUtilisation() const;

private:
    UniChaine monContexte;
};
