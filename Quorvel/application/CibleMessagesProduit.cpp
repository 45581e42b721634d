/*
 * Passes the questions and orders of the message handling on to the live application objects and
 * to the process-wide flags. The object keeps no state of its own: the singletons are looked up
 * again on each call, so it can be used before they exist and after they are gone. A missing
 * singleton gives a neutral answer or no action, not a crash.
 */
#include <algorithm>
#include <vector>

#include <QWidget>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application/CApp.h"
#include "Quorvel/application-core/CibleMessagesApplication.h"
#include "Quorvel/application-core/EtatApplication.h"
#include "Quorvel/application-core/FenModule.h"

namespace {

// The application objects through their process-wide pointers, the flags
// through EtatApplication.
class CibleMessagesProduit final : public CibleMessagesApplication {
public:
    bool ApplicationExiste() override { return CApp::Instance() != nullptr; }
    bool AppliExiste() override { return Appli::Instance() != nullptr; }
    bool Quitte() override { return EtatApplication::EnTrainDeQuitter(); }
    void MetsQuitte() override { EtatApplication::MetsEnTrainDeQuitter(true); }
    bool FermetureEnCours() override { return EtatApplication::DemandeFermetureEnCours(); }
    void MetsFermetureEnCours(bool enCours) override { EtatApplication::MetsDemandeFermetureEnCours(enCours); }
    bool ApplicationDesactivee() override { return EtatApplication::ApplicationDesactivee(); }
    bool FenetreMiseEnAvantParProgramme() override { return EtatApplication::FenetreMiseEnAvantParProgramme(); }
    void TermineDemarrage() override { EtatApplication::MetsDemarrageEnCours(false); }

    int DemandeFermeture(bool silencieux, bool fermerEditeursInternes) override
    {
        CApp *const app = CApp::Instance();
        // With no application object there is nobody to ask, and the answer is 0.
        return app != nullptr ? app->DemandeFermeture(silencieux, fermerEditeursInternes) : 0;
    }
    void MetsFenetreActive(QWidget *fenetre) override
    {
        if (CApp *const app = CApp::Instance())
            app->MetsFenetreActive(fenetre);
    }
    void TraiteApplicationActivee() override
    {
        if (Appli *const appli = Appli::Instance())
            appli->TraiteApplicationActivee();
    }
    void TraiteApplicationDesactivee() override
    {
        if (Appli *const appli = Appli::Instance())
            appli->TraiteApplicationDesactivee();
    }
    void FermeFenetresModules() override
    {
        Appli *const appli = Appli::Instance();
        if (appli == nullptr)
            return;
        // A copy, because Ferme may change Appli's own list while the loop is still walking it.
        std::vector<FenModule *> const copie = appli->DonneFenetresModules();
        for (FenModule *const fenetre : copie) {
            // A window closed by an earlier one has left Appli's list (and
            // may be gone).
            std::vector<FenModule *> const &actuelles = appli->DonneFenetresModules();
            // Only the pointer's value is compared here, so a window already destroyed is not
            // dereferenced. With A, B and C open, if closing A also removes B, then B is skipped
            // and C is still closed.
            if (std::find(actuelles.begin(), actuelles.end(), fenetre) == actuelles.end())
                continue;
            // The module-window base of the works windows, known by its
            // meta-object's name.
            QWidget *const widget = fenetre->DonneWidget();
            // inherits() compares class names along the meta-object chain, so this code needs no
            // definition of that class. A window without a widget is left open.
            if (widget != nullptr && widget->inherits("FenModuleQt"))
                fenetre->Ferme(true);
        }
    }
    void EcrisPreferencesSiAppli() override
    {
        if (CApp *const app = CApp::Instance())
            app->EcrisPreferencesSiAppli();
    }
};

} // namespace

CibleMessagesApplication &CibleMessagesApplicationProduit()
{
    // Built on the first call and kept until the process ends, so the returned reference can be
    // held.
    static CibleMessagesProduit cible;
    return cible;
}
