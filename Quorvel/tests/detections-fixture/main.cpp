#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/tests/detections/PhrasesEssai.h"
#include "Quorvel/tests/soutien/EnvironnementEssais.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "Quorvel/tests/soutien/VerificationTextesListe.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/LanguesEtLocales.h"
// The loader tests' installation tree; its test plug-ins are the fixture's.
#define PARLANCE_MODULES_TEST PARLANCE_MODULES_FIXTURE
#include "libparlance/tests/entry/Installation.h"

namespace {

// Copies the fixture plug-in of the language and its lexicon into the
// installation, under the module's names.
bool Installe(essais::Installation const &installation, bool francais)
{
    return QFile::copy(QString(PARLANCE_MODULES_FIXTURE "/") + (francais ? "module_fixture_fr" : "module_fixture_en") +
                           ".so",
                       installation.Chemin(francais ? "LingFR/Bin64/LibparlanceFR.so" : "LingEN/Bin64/LibparlanceEN.so")) &&
           QFile::copy(QString(PARLANCE_LEXIQUES_FIXTURE "/") + (francais ? "lexique.fr.qlx" : "lexique.en.qlx"),
                       installation.Chemin(francais ? "LingFR/lexique.fr.qlx" : "LingEN/lexique.en.qlx"));
}

} // namespace

// One offscreen application whose engine loads, through the real module
// loader, the scripted fixture modules from a temporary installation (the
// staged common data beside them); the program's settings catalogue; the
// French (Canada) locale for the program and its collation.
int main(int argc, char **argv)
{
    QTemporaryDir racine;
    soutien_quorvel::PrepareEnvironnementEssais(racine.path());
    QApplication app(argc, argv);
    Traductions::InitLocalePourApplicationCourante(DLocale(DLocale::kFrancaisCanada));
    soutien_quorvel::PrepareApparenceEssais();
    // Alive until the engine has stopped (the last environment's tear-down).
    essais::Installation installation;
    if (!Installe(installation, true) || !Installe(installation, false))
        return 2;
    ::testing::AddGlobalTestEnvironment(new soutien_quorvel::MoteurCorrecteur);
    // A list row's memoised texts are checked against a fresh composition
    // at every reading, in every test of a real correction.
    soutien_quorvel::ActiveVerificationTextesListe();
    ::testing::AddGlobalTestEnvironment(new essais_ldd::CatalogueQuorvel);
    return soutien_quorvel::LanceEssais(argc, argv);
}
