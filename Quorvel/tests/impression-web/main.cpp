#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "Quorvel/tests/soutien/EnvironnementEssais.h"
#include "libnetkit/tests/soutien/DemarrageAfficheurs.h"

// A web page printed through the program's printer needs the real web engine,
// started as every test program with viewers starts it.
int main(int argc, char **argv)
{
    QTemporaryDir racine;
    soutien_quorvel::PrepareEnvironnementEssais(racine.path());
    soutien_afficheur::PrepareAvantApplication();
    QApplication app(argc, argv);
    soutien_quorvel::PrepareApparenceEssais();
    return soutien_quorvel::LanceEssais(argc, argv);
}
