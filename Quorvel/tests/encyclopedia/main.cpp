#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/tests/encyclopedia/ServiceEncyclopedieFactice.h"
#include "Quorvel/tests/soutien/EnvironnementEssais.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libcorekit/settings/ExecutionSilencieuse.h"
#include "libguikit/composites/StockageReponse.h"
#include "libnetkit/http/ConnexionInternetQt.h"
#include "libnetkit/tests/serveurs/ServeurHttpTest.h"
#include "libnetkit/tests/soutien/DemarrageAfficheurs.h"

// One offscreen application over a temporary installation of the staged tree,
// whose server-selection file names the local HTTPS fake of the encyclopedia
// as both editions' host (written before anything reads it: the transformer
// reads it once), the engine started on the staged modules, the HTTP client
// trusting the test authority, and the web engine for the window's rows.
int main(int argc, char **argv)
{
    QTemporaryDir racine;
    soutien_quorvel::PrepareEnvironnementEssais(racine.path());
    QString const installation = racine.path() + QStringLiteral("/installation");
    qputenv("QUORVEL_APP_DIR", (installation + QStringLiteral("/App/bin")).toLocal8Bit());
    int code = 0;
    {
        soutien_afficheur::PrepareAvantApplication();
        QApplication app(argc, argv);
        soutien_quorvel::PrepareApparenceEssais();
        serveurs_test::Approuve();
        soutien_quorvel::PrepareEncyclopedie(installation);
        QTemporaryDir hsts;
        ConnexionInternetQt::Initialise(UniChaine(hsts.path()), false);
        ::testing::AddGlobalTestEnvironment(new soutien_quorvel::MoteurCorrecteur);
        code = soutien_quorvel::LanceEssais(argc, argv);
        ConnexionInternetQt::NettoieFermeture();
        soutien_quorvel::LibereEncyclopedie();
    }
    StockageReponse::LibereSingletons();
    ExecutionSilencieuse::LibereSingleton();
    return code;
}
