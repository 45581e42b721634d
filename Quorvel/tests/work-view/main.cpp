#include <QApplication>
#include <QTemporaryDir>

#include "Quorvel/tests/soutien/EnvironnementEssais.h"

// One offscreen application for every test, with its registry hives and user
// folders in a temporary folder. No web engine: these are the view's rules
// without a page.
int main(int argc, char **argv)
{
    QTemporaryDir racine;
    soutien_quorvel::PrepareEnvironnementEssais(racine.path());
    QApplication app(argc, argv);
    soutien_quorvel::PrepareApparenceEssais();
    return soutien_quorvel::LanceEssais(argc, argv);
}
