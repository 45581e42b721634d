#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/tests/correction-bout-en-bout/ProgrammeEnProcessus.h"
#include "Quorvel/tests/encyclopedia/ServiceEncyclopedieFactice.h"
#include "Quorvel/tests/soutien/EnvironnementEssais.h"
#include "Quorvel/works/DAfficheurHtmlQWebKit.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/settings/ExecutionSilencieuse.h"
#include "libguikit/composites/StockageReponse.h"
#include "libnetkit/http/ConnexionInternetQt.h"
#include "libnetkit/tests/serveurs/ServeurHttpTest.h"
#include "libnetkit/tests/soutien/DemarrageAfficheurs.h"

// The program's own application objects in this process, over a temporary
// installation of the staged tree whose server-selection file names the local
// HTTPS fake of the encyclopedia as both editions' host (written before
// anything reads it: the transformer reads it once), the engine started on the
// staged modules, the HTTP client trusting the test authority, and the works'
// web engine headless.
int main(int argc, char **argv)
{
    QTemporaryDir racine;
    soutien_quorvel::PrepareEnvironnementEssais(racine.path());
    QString const installation = racine.path() + QStringLiteral("/installation");
    qputenv("QUORVEL_APP_DIR", (installation + QStringLiteral("/App/bin")).toLocal8Bit());
    RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(installation + QStringLiteral("/App/bin")));
    int code = 0;
    {
        soutien_afficheur::PrepareAvantApplication();
        DAfficheurHtmlQWebKit::InstalleSchemesCommandes();
        QApplication app(argc, argv);
        soutien_quorvel::PrepareApparenceEssais();
        serveurs_test::Approuve();
        soutien_quorvel::PrepareEncyclopedie(installation);
        QTemporaryDir hsts;
        ConnexionInternetQt::Initialise(UniChaine(hsts.path()), false);
        ::testing::AddGlobalTestEnvironment(new essais_correction::ProgrammeEnProcessus);
        code = soutien_quorvel::LanceEssais(argc, argv);
        ConnexionInternetQt::NettoieFermeture();
        soutien_quorvel::LibereEncyclopedie();
    }
    StockageReponse::LibereSingletons();
    ExecutionSilencieuse::LibereSingleton();
    RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine());
    return code;
}
