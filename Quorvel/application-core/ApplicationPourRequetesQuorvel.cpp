// The requests' entry points on the running application objects.

#include "Quorvel/application-core/ApplicationPourRequetesQuorvel.h"

#include <QApplication>
#include <QWindow>

#include "Quorvel/application-core/GestionnaireConnectionTexteursQuorvel.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libguikit/composites/DAlerte.h"

// Gives request handling one shared object through which it queries and drives the running
// program. Readiness comes from Qt's modal widget, window visibility from Qt's window list, and
// the parentless alert opens a warning dialog. The simple-corrector request throws ErreurRequete,
// so its caller must be ready for an exception, while the remaining methods do nothing or return
// false.
ApplicationPourRequetes &ApplicationProduitPourRequetes()
{
    // Built on the first call and kept until the process ends, so the returned reference stays
    // valid from one request to the next.
    static ApplicationPourRequetesQuorvel application;
    return application;
}

bool ApplicationPourRequetesQuorvel::EnFermeture() const
{
    return false;
}

bool ApplicationPourRequetesQuorvel::EstPrete() const
{
    // An open modal dialog blocks input to the program's other windows, so a request that arrives
    // meanwhile finds the program not ready.
    return QApplication::activeModalWidget() == nullptr;
}

void ApplicationPourRequetesQuorvel::RedemarreMinuterieFermetureTerminal() {}

void ApplicationPourRequetesQuorvel::MetsModeSilencieux(bool) {}

UniChaine ApplicationPourRequetesQuorvel::ExecuteRequeteCorrecteurSimple(nlohmann::json &)
{
    // The simple-corrector bridge is not part of the program yet.
    throw ErreurRequete("Requête non prise en charge : le correcteur simple n’est pas disponible");
}

bool ApplicationPourRequetesQuorvel::TraiteRequeteVigimel(nlohmann::json &)
{
    // The e-mail check is not part of the program yet: nothing is recognised.
    return false;
}

void ApplicationPourRequetesQuorvel::AfficheAlerteSansParent(UniChaine const &message, UniChaine const &explication)
{
    DAlerte(nullptr, DAlerteInfo(DAlerteInfo::kAvertissement, message, explication, UniChaine()));
}

void ApplicationPourRequetesQuorvel::FermeCorrecteurDocument(UniChaine const &) {}

void ApplicationPourRequetesQuorvel::NouveauDocumentInterne() {}

void ApplicationPourRequetesQuorvel::MontreFenAPropos() {}

void ApplicationPourRequetesQuorvel::OuvrePreferencesSurPage(int) {}

void ApplicationPourRequetesQuorvel::MontreDictionnairePersonnel(QString const &) {}

void ApplicationPourRequetesQuorvel::LanceOutil(QorvDefs::eTypeModule, uint32_t, UniChaine const &, eLangue) {}

bool ApplicationPourRequetesQuorvel::DemandeFermeture(bool, bool)
{
    return false;
}

bool ApplicationPourRequetesQuorvel::AucuneFenetreVisible() const
{
    // The list also holds hidden windows, hence the test on each. One visible window settles the
    // answer as false; with no window the loop never runs and the answer is true.
    for (QWindow const *fenetre : QGuiApplication::allWindows())
        if (fenetre->isVisible())
            return false;
    return true;
}

void ApplicationPourRequetesQuorvel::CacheFenetresModules() {}

void ApplicationPourRequetesQuorvel::MontreFenetresModules() {}

void ApplicationPourRequetesQuorvel::RafraichitMenuContextuel() {}

bool ApplicationPourRequetesQuorvel::TraiteOptionsAvantDemarrage(QStringList &)
{
    return false;
}

void ApplicationPourRequetesQuorvel::ExecuteLigneCommande(QStringList const &) {}
