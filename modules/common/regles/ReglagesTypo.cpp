#include "modules/common/regles/ReglesSegment.h"

#include "libcorekit/settings/DLocale.h"

namespace regles {

// Temporary: the defaults of each language until the settings are read.
ReglagesTypo LisReglagesTypo(ContextePerso const &, CtrlCorr const *, eLangue langue)
{
    ReglagesTypo r;
    if (langue != eLangue::Francais)
        r.guillemets = eGuillemets::Anglais;
    return r;
}

} // namespace regles
