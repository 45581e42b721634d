#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/tests/soutien/EnvironnementEssais.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "Quorvel/tests/soutien/VerificationTextesListe.h"
#include "libguikit/composites/StockageReponse.h"
#include "libnetkit/tests/soutien/DemarrageAfficheurs.h"

// One offscreen application for the corrected-text view's and the correction
// zone's tests, with its registry hives in a temporary folder, the fixed test
// font, and the engine started once on the staged modules for the zones'
// real controllers.
int main(int argc, char **argv)
{
    QTemporaryDir racine;
    soutien_quorvel::PrepareEnvironnementEssais(racine.path());
    // A zone's bubble holds the real web engine.
    soutien_afficheur::PrepareAvantApplication();
    QApplication app(argc, argv);
    soutien_quorvel::PrepareApparenceEssais();
    ::testing::AddGlobalTestEnvironment(new soutien_quorvel::MoteurCorrecteur);
    // A list row's memoised texts are checked against a fresh composition
    // at every reading, in every test of a real correction.
    soutien_quorvel::ActiveVerificationTextesListe();
    int const code = soutien_quorvel::LanceEssais(argc, argv);
    // The alerts' stored answers, made by the first alert shown.
    StockageReponse::LibereSingletons();
    return code;
}
