#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/tests/soutien/EnvironnementEssais.h"

// The editable entries and their word items on the fixture personal context,
// with the registry hives in a temporary folder.
int main(int argc, char **argv)
{
    QTemporaryDir racine;
    soutien_quorvel::PrepareEnvironnementEssais(racine.path());
    QCoreApplication app(argc, argv);
    return soutien_quorvel::LanceEssais(argc, argv);
}
