#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/tests/soutien/EnvironnementEssais.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "Quorvel/tests/soutien/VerificationTextesListe.h"
#include "libcorekit/settings/ExecutionSilencieuse.h"
#include "libguikit/composites/StockageReponse.h"

// One offscreen application for every test of the program's own text agent and
// its launches, with its registry hives and user folders in a temporary
// folder, and the engine started once on the staged modules.
int main(int argc, char **argv)
{
    QTemporaryDir racine;
    soutien_quorvel::PrepareEnvironnementEssais(racine.path());
    int code = 0;
    {
        QApplication app(argc, argv);
        soutien_quorvel::PrepareApparenceEssais();
        ::testing::AddGlobalTestEnvironment(new soutien_quorvel::MoteurCorrecteur);
        // A list row's memoised texts are checked against a fresh composition
        // at every reading, in every test of a real correction.
        soutien_quorvel::ActiveVerificationTextesListe();
        code = soutien_quorvel::LanceEssais(argc, argv);
    }
    // The singletons the program releases at its end.
    StockageReponse::LibereSingletons();
    ExecutionSilencieuse::LibereSingleton();
    return code;
}
