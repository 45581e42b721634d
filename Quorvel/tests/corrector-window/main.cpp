#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/tests/soutien/EnvironnementEssais.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "Quorvel/tests/soutien/VerificationTextesListe.h"
#include "libnetkit/tests/soutien/DemarrageAfficheurs.h"

// One offscreen application for the corrector window's building blocks, with
// the engine started once on the staged modules for the real controllers.
int main(int argc, char **argv)
{
    QTemporaryDir racine;
    soutien_quorvel::PrepareEnvironnementEssais(racine.path());
    // A real zone's bubble holds the real web engine.
    soutien_afficheur::PrepareAvantApplication();
    QApplication app(argc, argv);
    soutien_quorvel::PrepareApparenceEssais();
    ::testing::AddGlobalTestEnvironment(new soutien_quorvel::MoteurCorrecteur);
    // A list row's memoised texts are checked against a fresh composition
    // at every reading, in every test of a real correction.
    soutien_quorvel::ActiveVerificationTextesListe();
    return soutien_quorvel::LanceEssais(argc, argv);
}
