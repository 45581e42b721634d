#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "Quorvel/tests/soutien/EnvironnementEssais.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"

// One offscreen application for the rephrasing records, rows and lists, with
// its registry hives and user folders in a temporary folder, the engine
// started once on the staged modules (the records' differences are the
// engine's own), in French display.
int main(int argc, char **argv)
{
    QTemporaryDir racine;
    soutien_quorvel::PrepareEnvironnementEssais(racine.path());
    QApplication app(argc, argv);
    Traductions::InitLocalePourApplicationCourante(DLocale(DLocale::kFrancaisCanada));
    ::testing::AddGlobalTestEnvironment(new soutien_quorvel::MoteurCorrecteur);
    return soutien_quorvel::LanceEssais(argc, argv);
}
