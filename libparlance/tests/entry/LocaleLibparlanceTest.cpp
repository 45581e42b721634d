#include <QFile>

#include <gtest/gtest.h>

#include "libcorekit/settings/Localisation.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/tests/entry/Installation.h"

namespace {

using Domaines = std::vector<std::pair<std::string, std::string>>;

DLocale const kAnglais(DLocale::kAnglaisEtatsUnis);

TEST(LocaleLibparlance, EngineDomainsFromTheLibrarysResources)
{
    ContexteLocalisation contexte;
    InitLocaleLibparlance(contexte);
    EXPECT_EQ(contexte.DonneChaine("Espace insuffisant. Opération annulée.", "", "Ling", kAnglais),
              "Not enough space. Operation canceled.");
    EXPECT_EQ(contexte.DonneChaine("Espace insuffisant. Opération annulée.", "", "Ling",
                                   DLocale(DLocale::kAnglaisCanada)),
              "Not enough space. Operation cancelled.");
    // The linguistic catalogues are found under the language folder's own name.
    EXPECT_EQ(contexte.DonneChaine("locution", "", "LingL", kAnglais), "expression");
    EXPECT_EQ(contexte.DonneChaine("locution", "", "LingL", DLocale(DLocale::kAnglaisCanada)), "expression");
    // The six catalogues are resources of the library, registered when it loaded.
    for (char const *nom : {"Libparlance_Fr", "Libparlance_En", "Libparlance_En_CA", "Libparlance_ling_fr",
                            "Libparlance_ling_en", "Libparlance_ling_en_CA"})
        EXPECT_TRUE(QFile::exists(QString(":/fichiers/") + nom + ".mo")) << nom;
}

TEST(LocaleLibparlance, ModuleDomainsInLoadOrder)
{
    essais::Installation installation;
    ContexteLocalisation avant;
    InitLocaleLingML(avant);
    EXPECT_TRUE(libparlance::DonneCheminsDossiersTraductionModulesDeLangue().empty());
    EXPECT_EQ(avant.DonneChaine("Bonjour du module.", "", "LingFR", kAnglais), "Bonjour du module.");

    installation.Module(eLangue::Francais, "module_fr_bon");
    installation.Module(eLangue::Anglais, "module_en_bon");
    ASSERT_NE(ChargeModule(eLangue::Anglais, nullptr), nullptr);
    EXPECT_EQ(libparlance::DonneCheminsDossiersTraductionModulesDeLangue(),
              (Domaines{{"LingEN", ":/fichiers/LibparlanceEn"}}));
    ASSERT_NE(ChargeModule(eLangue::Francais, nullptr), nullptr);
    EXPECT_EQ(libparlance::DonneCheminsDossiersTraductionModulesDeLangue(),
              (Domaines{{"LingEN", ":/fichiers/LibparlanceEn"}, {"LingFR", ":/fichiers/LibparlanceFr"}}));

    // The French test module carries its own catalogue, registered when it loaded.
    ContexteLocalisation contexte;
    InitLocaleLibparlance(contexte);
    InitLocaleLingML(contexte);
    EXPECT_EQ(contexte.DonneChaine("Bonjour du module.", "", "LingFR", kAnglais), "Hello from the module.");
    EXPECT_EQ(contexte.DonneChaine("Bonjour du module.", "", "LingFR", DLocale(DLocale::kFrancaisCanada)),
              "Bonjour du module.");
}

} // namespace
