#include <QApplication>
#include <QTemporaryDir>

#include "Quorvel/tests/soutien/EnvironnementEssais.h"
#include "libcorekit/settings/ExecutionSilencieuse.h"
#include "libguikit/composites/StockageReponse.h"

// One application for every test, offscreen, with its registry hives and user
// folders in a temporary folder.
int main(int argc, char **argv)
{
    QTemporaryDir racine;
    soutien_quorvel::PrepareEnvironnementEssais(racine.path());
    int code = 0;
    {
        QApplication app(argc, argv);
        soutien_quorvel::PrepareApparenceEssais();
        code = soutien_quorvel::LanceEssais(argc, argv);
    }
    // The singletons the program releases at its end.
    StockageReponse::LibereSingletons();
    ExecutionSilencieuse::LibereSingleton();
    return code;
}
