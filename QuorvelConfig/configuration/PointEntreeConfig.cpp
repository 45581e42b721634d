#include "QuorvelConfig/configuration/PointEntreeConfig.h"

#include "Quorvel/application-core/processus/EnvironnementProcessus.h"
#include "Quorvel/application-core/processus/IdentiteApplication.h"
#include "Quorvel/application-core/processus/LiberationProcessus.h"
#include "QuorvelConfig/configuration/QuorvelConfigApp.h"
#include "libappcore/connector/EnvironnementConnexion.h"
#include "libappcore/connector/ValeursInstallation.h"
#include "libcorekit/settings/ExecutionSilencieuse.h"

#include <QDateTime>

int PointEntreeQuorvelConfig(int argc, char *argv[])
{
    // pkexec removes the display: an elevated run works without one, silently,
    // and its caller shows the outcome.
    bool const sansAffichage = qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (sansAffichage && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Where silent mode is decided: the product's version key, as the main
    // program names it (without its hive).
    {
        QString const cle = QString(EnvironnementConnexion::DonneCleProduit(true));
        ExecutionSilencieuse::Instance(UniChaine(cle.mid(cle.indexOf(QLatin1Char('/')) + 1)), UniChaine());
    }
    PrepareEnvironnementProcessus(true);
    // The tests' clock for the installation date (a relocated machine hive
    // marks a test run; pkexec and sudo clear both).
    if (!qEnvironmentVariableIsEmpty("QUORVEL_REGISTRY_MACHINE_DIR") &&
        !qEnvironmentVariableIsEmpty("QUORVEL_DATE_INSTALLATION_ESSAI")) {
        QDateTime const date =
            QDateTime::fromString(qEnvironmentVariable("QUORVEL_DATE_INSTALLATION_ESSAI"), Qt::ISODate);
        if (date.isValid())
            ValeursInstallation::MetsHorloge([date] { return date; });
    }
    int code = 0;
    {
        QuorvelConfigApp application(argc, argv);
        AppliqueIdentiteApplication();
        if (sansAffichage)
            ExecutionSilencieuse::Instance()->MetsSilencieuxApplicationCourante(true);
        code = QuorvelConfigApp::exec();
        LibereSingletonsFinProcessus();
    }
    return code;
}
