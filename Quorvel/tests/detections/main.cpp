#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "Quorvel/tests/detections/PhrasesEssai.h"
#include "Quorvel/tests/soutien/EnvironnementEssais.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "Quorvel/tests/soutien/VerificationTextesListe.h"

// One offscreen application for every detections-list test, with its registry
// hives and user folders in a temporary folder, the engine started once on the
// staged modules, the program's settings catalogue, and the French (Canada)
// locale for the program and its collation.
int main(int argc, char **argv)
{
    QTemporaryDir racine;
    soutien_quorvel::PrepareEnvironnementEssais(racine.path());
    QApplication app(argc, argv);
    // French display and collation, whatever the machine's locale.
    Traductions::InitLocalePourApplicationCourante(DLocale(DLocale::kFrancaisCanada));
    soutien_quorvel::PrepareApparenceEssais();
    ::testing::AddGlobalTestEnvironment(new soutien_quorvel::MoteurCorrecteur);
    // A list row's memoised texts are checked against a fresh composition
    // at every reading, in every test of a real correction.
    soutien_quorvel::ActiveVerificationTextesListe();
    ::testing::AddGlobalTestEnvironment(new essais_ldd::CatalogueQuorvel);
    return soutien_quorvel::LanceEssais(argc, argv);
}
