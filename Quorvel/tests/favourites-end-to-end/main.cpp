#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "Quorvel/tests/favourites-end-to-end/ProgrammeFavoris.h"
#include "Quorvel/tests/soutien/EnvironnementEssais.h"
#include "Quorvel/works/DAfficheurHtmlQWebKit.h"
#include "libcorekit/settings/ExecutionSilencieuse.h"
#include "libguikit/composites/StockageReponse.h"
#include "libnetkit/tests/soutien/DemarrageAfficheurs.h"

// The program's own application objects in this process, started as the
// program starts them, with the engine on the staged modules and the bubble's
// web engine headless: the tests drive the corrector window a user sees.
int main(int argc, char **argv)
{
    QTemporaryDir racine;
    soutien_quorvel::PrepareEnvironnementEssais(racine.path());
    soutien_afficheur::PrepareAvantApplication();
    DAfficheurHtmlQWebKit::InstalleSchemesCommandes();
    int code = 0;
    {
        QApplication app(argc, argv);
        soutien_quorvel::PrepareApparenceEssais();
        QApplication::setDoubleClickInterval(400);
        ::testing::AddGlobalTestEnvironment(essais_favoris::Programme());
        code = soutien_quorvel::LanceEssais(argc, argv);
    }
    StockageReponse::LibereSingletons();
    ExecutionSilencieuse::LibereSingleton();
    return code;
}
