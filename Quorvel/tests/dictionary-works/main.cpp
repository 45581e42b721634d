#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/tests/soutien/EnvironnementEssais.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libcorekit/settings/ExecutionSilencieuse.h"
#include "libguikit/composites/StockageReponse.h"

// One offscreen application for the works with views of their own, with its
// registry hives in a temporary folder and the engine started once on the
// staged modules, whose rhymes and definitions the views show.
int main(int argc, char **argv)
{
    QTemporaryDir racine;
    soutien_quorvel::PrepareEnvironnementEssais(racine.path());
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
