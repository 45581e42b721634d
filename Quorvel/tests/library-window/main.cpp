#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/tests/soutien/EnvironnementEssais.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "Quorvel/works/DAfficheurHtmlQWebKit.h"
#include "libnetkit/tests/soutien/DemarrageAfficheurs.h"
#include "libcorekit/settings/ExecutionSilencieuse.h"
#include "libguikit/composites/StockageReponse.h"

// One offscreen application for the widgets the reference windows share (the
// homographs bar, the proposal lists' painters, the definition bubble), with
// its registry hives in a temporary folder and the engine started once on the
// staged modules, whose look-ups fill the bar and the lists; the real web engine
// for the bubble, started as every test program with viewers starts it, with
// the program's command schemes registered before it.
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
        ::testing::AddGlobalTestEnvironment(new soutien_quorvel::MoteurCorrecteur);
        code = soutien_quorvel::LanceEssais(argc, argv);
    }
    StockageReponse::LibereSingletons();
    ExecutionSilencieuse::LibereSingleton();
    return code;
}
