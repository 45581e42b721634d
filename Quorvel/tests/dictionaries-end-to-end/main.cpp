#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Quorvel/tests/correction-bout-en-bout/ProgrammeEnProcessus.h"
#include "Quorvel/tests/soutien/EnvironnementEssais.h"
#include "Quorvel/works/DAfficheurHtmlQWebKit.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/settings/ExecutionSilencieuse.h"
#include "libguikit/composites/StockageReponse.h"
#include "libnetkit/tests/soutien/DemarrageAfficheurs.h"

// The program's own application objects in this process, started as the
// program starts them, with the engine on the staged modules and the works'
// web engine headless: the tests drive the dictionaries window a user sees.
//
// The program runs from an installation: its folder holds the configuration
// program beside it, and the display sheets, the modules and the guides sit two
// levels above. The test's installation is the staged tree's, seen through
// links, with the configuration program's mark in its program folder.
int main(int argc, char **argv)
{
    QTemporaryDir racine;
    QTemporaryDir installation;
    QDir const etage(qEnvironmentVariable("QUORVEL_STAGE_DIR"));
    QString const bin = installation.filePath(QStringLiteral("App/bin"));
    QDir().mkpath(bin);
    QFile marque(bin + QStringLiteral("/QuorvelConfig"));
    if (!marque.open(QIODevice::WriteOnly))
        return 1;
    marque.close();
    for (QString const &nom : etage.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (nom != QLatin1String("App"))
            QFile::link(etage.filePath(nom), installation.filePath(nom));
    RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(bin));
    soutien_quorvel::PrepareEnvironnementEssais(racine.path());
    soutien_afficheur::PrepareAvantApplication();
    DAfficheurHtmlQWebKit::InstalleSchemesCommandes();
    int code = 0;
    {
        QApplication app(argc, argv);
        soutien_quorvel::PrepareApparenceEssais();
        ::testing::AddGlobalTestEnvironment(new essais_correction::ProgrammeEnProcessus);
        code = soutien_quorvel::LanceEssais(argc, argv);
    }
    StockageReponse::LibereSingletons();
    ExecutionSilencieuse::LibereSingleton();
    RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine());
    return code;
}
