#pragma once

// The link to the desktop program that never lets a failure reach its caller:
// ExecuteRequete, LanceApplication and QuitterApplication call the desktop
// link's operation and, when anything is raised, report it (black box, the
// registry's last report, an error box naming the usage context) and return
// an empty text or false. No program of the system uses it; it is offered to
// programs that drive the desktop program. Nothing of the object is touched
// once the report's box runs. GUI thread only.

#include "libappcore/connector/CommunicationQuorvelBureauWin.h"
#include "libappgui/ExportAppgui.h"
#include "libappgui/gui/ContexteUtilisation.h"
#include "libcorekit/strings/UniChaine.h"

class LIBAPPGUI_EXPORT CommunicationProtegeeQuorvelBureauWin : public CommunicationQuorvelBureauWin,
                                                               public ContexteUtilisation {
public:
    // Usage context "Communication Quorvel".
    CommunicationProtegeeQuorvelBureauWin();
    explicit CommunicationProtegeeQuorvelBureauWin(UniChaine const &contexte);
    CommunicationProtegeeQuorvelBureauWin(CommunicationProtegeeQuorvelBureauWin const &) = default;
    CommunicationProtegeeQuorvelBureauWin &operator=(CommunicationProtegeeQuorvelBureauWin const &) = default;
    ~CommunicationProtegeeQuorvelBureauWin() override;

    UniChaine ExecuteRequete(UniChaine requete) override;
    bool LanceApplication(bool attendre, bool lever, eTypeLancement type) override;
    bool QuitterApplication(bool parForce) override;
};
