#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "Quorvel/tests/soutien/EnvironnementEssais.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libnetkit/tests/soutien/DemarrageAfficheurs.h"

// A web page printed through the program's printer needs the real web engine,
// started as every test program with viewers starts it; the dictionaries
// window the note belongs to needs the engine, started once on the staged
// modules.
int main(int argc, char **argv)
{
    QTemporaryDir racine;
    soutien_quorvel::PrepareEnvironnementEssais(racine.path());
    soutien_afficheur::PrepareAvantApplication();
    QApplication app(argc, argv);
    soutien_quorvel::PrepareApparenceEssais();
    ::testing::AddGlobalTestEnvironment(new soutien_quorvel::MoteurCorrecteur);
    return soutien_quorvel::LanceEssais(argc, argv);
}
