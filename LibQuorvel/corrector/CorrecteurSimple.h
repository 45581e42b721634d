#pragma once

// The corrector of clients that want finished tooltips and ready-made
// corrections rather than the engine's analysis: a session that always runs
// simplified, whatever the options say. Each analysed sentence comes as an
// AnalyseLocaleSimple event, and the host only ever receives seven kinds of
// events (simple local analyses, e-mail check, errors, end of analysis,
// complete tooltips, new cuts, tooltip styles); the other requests are still
// carried out and counted.
//
// A host derives from it, drains the journal on each notification, and calls
// InterrompreEtAttendre first thing in its own destructor (this destructor
// calls it too, so a host that forgets is still safe).

#include "LibQuorvel/ExportQuorvel.h"
#include "LibQuorvel/corrector/CorrecteurAsync.h"

namespace correcteur::async {

class LIBQUORVEL_EXPORT CorrecteurSimple : public CorrecteurAsync {
public:
    CorrecteurSimple(OptionsSessionCorrecteurAsync options, Notification notification);
    ~CorrecteurSimple() override;

private:
    static OptionsSessionCorrecteurAsync Simplifiees(OptionsSessionCorrecteurAsync options);
};

} // namespace correcteur::async
