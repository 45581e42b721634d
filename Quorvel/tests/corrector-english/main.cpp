#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/tests/soutien/EnvironnementEssais.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "Quorvel/tests/soutien/VerificationTextesListe.h"
#include "libcorekit/strings/LanguesEtLocales.h"

// The corrector's labels in an application that runs in English. The
// application's locale is fixed once per process, before anything asks for
// it: these tests need a process of their own. Otherwise as the corrector's
// other tests: offscreen, temporary hives and user folders, the engine started
// once on the staged modules.
int main(int argc, char **argv)
{
    Traductions::InitLocalePourApplicationCourante(DLocale(DLocale::kAnglaisEtatsUnis));
    QTemporaryDir racine;
    soutien_quorvel::PrepareEnvironnementEssais(racine.path());
    QApplication app(argc, argv);
    soutien_quorvel::PrepareApparenceEssais();
    ::testing::AddGlobalTestEnvironment(new soutien_quorvel::MoteurCorrecteur);
    // A list row's memoised texts are checked against a fresh composition
    // at every reading, in every test of a real correction.
    soutien_quorvel::ActiveVerificationTextesListe();
    return soutien_quorvel::LanceEssais(argc, argv);
}
