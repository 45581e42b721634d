#pragma once

// The helper of the combinations. Only the hook whose base does nothing lives here
// so far; the combinations complete the class.

#include "libparlance/ExportParlance.h"

class Combi;
class CombiAnalyse;

class LIBPARLANCE_EXPORT AssistantCombi {
public:
    virtual ~AssistantCombi();

    // Passes the lexical-configuration attributes of an analysis to a combination;
    // the base has nothing to pass.
    virtual void TransmetsAttributsConfLex(Combi *combi, CombiAnalyse *analyse);
};
