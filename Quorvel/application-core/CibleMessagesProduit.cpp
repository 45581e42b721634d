/*
 * Supplies the default message target, which reports no application, no quitting and no closing,
 * and ignores the orders it receives. Calls share one static instance that keeps no state, so
 * MetsQuitte or MetsFermetureEnCours does not change what the matching query returns.
 */
#include "Quorvel/application-core/CibleMessagesApplication.h"

namespace {

// The application objects as the messages reach them.
class CibleMessagesProduit final : public CibleMessagesApplication {
public:
    bool ApplicationExiste() override { return false; }
    bool AppliExiste() override { return false; }
    bool Quitte() override { return false; }
    void MetsQuitte() override {}
    bool FermetureEnCours() override { return false; }
    void MetsFermetureEnCours(bool) override {}
    bool ApplicationDesactivee() override { return false; }
    bool FenetreMiseEnAvantParProgramme() override { return false; }
    void TermineDemarrage() override {}
    // 0 is the "refused or deferred" answer, so a caller does not take the close request as
    // granted.
    int DemandeFermeture(bool, bool) override { return 0; }
    void MetsFenetreActive(QWidget *) override {}
    void TraiteApplicationActivee() override {}
    void TraiteApplicationDesactivee() override {}
    void FermeFenetresModules() override {}
    void EcrisPreferencesSiAppli() override {}
};

} // namespace

CibleMessagesApplication &CibleMessagesApplicationProduit()
{
    static CibleMessagesProduit cible;
    return cible;
}
