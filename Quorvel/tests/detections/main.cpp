#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libparlance/entry/LocaleLibparlance.h"
#include "libparlance/personal/ContextePerso.h"
#include "Quorvel/tests/soutien/EnvironnementEssais.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"

namespace {

// The program's settings catalogue on the started engine's context (stored in
// the temporary registry hive), made after the engine and released before it;
// and the engine's message domains on the context, as the program registers
// them (the prisms' names are the engine's).
class CatalogueQuorvel : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (ReglagesQuorvel::Instance() == nullptr && soutien_quorvel::MoteurCorrecteur::Contexte() != nullptr) {
            ReglagesQuorvel::CreeInstance(soutien_quorvel::MoteurCorrecteur::Contexte());
            InitLocaleLibparlance(*soutien_quorvel::MoteurCorrecteur::Contexte()->DonneContexteLocalisation());
            cree = true;
        }
    }
    void TearDown() override
    {
        if (cree)
            ReglagesQuorvel::LibereInstance();
    }

private:
    bool cree = false;
};

} // namespace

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
    ::testing::AddGlobalTestEnvironment(new CatalogueQuorvel);
    return soutien_quorvel::LanceEssais(argc, argv);
}
