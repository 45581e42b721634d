#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/tests/soutien/EnvironnementEssais.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"

// The personal dictionaries window's controller on the engine started once on
// the staged French and English modules, over real dictionary and rule-list
// files of a temporary folder, with the registry hives in another.
int main(int argc, char **argv)
{
    QTemporaryDir racine;
    soutien_quorvel::PrepareEnvironnementEssais(racine.path());
    int code = 0;
    {
        QApplication app(argc, argv);
        ::testing::AddGlobalTestEnvironment(new soutien_quorvel::MoteurCorrecteur);
        code = soutien_quorvel::LanceEssais(argc, argv);
    }
    return code;
}
