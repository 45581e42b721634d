#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/tests/soutien/EnvironnementEssais.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libguikit/composites/StockageReponse.h"

// The personal dictionaries window, its dialogs and its editors on the
// engine started once on the staged French and English modules, over real
// dictionary and rule-list files of a temporary user folder, with the
// registry hives in another; offscreen.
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
    return code;
}
