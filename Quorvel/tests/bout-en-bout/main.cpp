#include <QCoreApplication>
#include <QTemporaryDir>

#include "Quorvel/tests/soutien/EnvironnementEssais.h"

// The end-to-end tests start the staged program as real processes; this process
// only needs an event loop, with its own folders in a temporary folder.
int main(int argc, char **argv)
{
    QTemporaryDir racine;
    soutien_quorvel::PrepareEnvironnementEssais(racine.path());
    QCoreApplication app(argc, argv);
    return soutien_quorvel::LanceEssais(argc, argv);
}
