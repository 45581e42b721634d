// The regions of pronunciation of the real modules: their names are messages
// of the modules' catalogues (French source texts), shown in the interface
// language; the identifiers, which name the audio folders, are not translated.

#include <gtest/gtest.h>

#include <string>

#include "libcorekit/settings/Localisation.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/personal/Phonetique.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/phonetics/UtilitairePhonetique.h"
#include "modules/tests/MoteurBoutEnBout.h"

namespace boutenbout {
namespace {

// Walks a table of regions in two steps: the language's module gives the region at a position,
// whose identifier and French long name are checked, then that same French name is looked up in
// the module's catalogue for a US English and a Canadian French locale. For example, English
// position 1 gives "uk" and "Royaume-Uni", which reads "United Kingdom" in English and stays
// "Royaume-Uni" in French.
TEST_F(BoutEnBout, RegionNamesComeFromTheModuleCatalogues)
{
    ContexteLocalisation localisation;
    InitLocaleLingML(localisation);
    struct Cas {
        eLangue langue;
        uint64_t position; // beyond the regions: the neutral one
        char const *identificateur;
        // Serves twice: the long name expected from the region, and the source text looked up in
        // the catalogue.
        char const *nom;
        // Both modules have a "toutes régions", so the lookup also names the catalogue's domain.
        char const *domaine;
        char const *anglais;
        char const *francais;
    } const cas[] = {
        {eLangue::Francais, 0, "fr", "France", "LingFR", "France", "France"},
        {eLangue::Francais, 9, "defaut", "toutes régions", "LingFR", "all regions", "toutes régions"},
        {eLangue::Anglais, 0, "us", "États-Unis", "LingEN", "United States", "États-Unis"},
        {eLangue::Anglais, 1, "uk", "Royaume-Uni", "LingEN", "United Kingdom", "Royaume-Uni"},
        {eLangue::Anglais, 9, "default", "toutes régions", "LingEN", "all regions", "toutes régions"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        LibparlanceAbs *module = DonneModuleDeLangue(c.langue);
        // ASSERT rather than EXPECT, since the pointer is dereferenced next; a failure ends the
        // whole test, later cases included.
        ASSERT_NE(module, nullptr);
        dicophono::UtilitairePhonetique *services = module->DonneServicesPhonetiques();
        ASSERT_NE(services, nullptr);
        dicophono::RegionPhonetique const &region = services->DonneRegion(c.position);
        EXPECT_EQ(to_string(UniChaine(region.PreteIdentificateur())), c.identificateur);
        EXPECT_EQ(to_string(UniChaine(region.PreteChaineLongue())), c.nom);
        char const *const contexte = "Région de prononciation.";
        EXPECT_EQ(localisation.DonneChaine(c.nom, contexte, c.domaine, DLocale(DLocale::kAnglaisEtatsUnis)), c.anglais);
        EXPECT_EQ(localisation.DonneChaine(c.nom, contexte, c.domaine, DLocale(DLocale::kFrancaisCanada)), c.francais);
    }
    // The abbreviation is looked up directly, with no region behind it, and under Canadian
    // English.
    EXPECT_EQ(localisation.DonneChaine("É.-U.", "Région de prononciation.", "LingEN", DLocale(DLocale::kAnglaisCanada)),
              "US");
}

} // namespace
} // namespace boutenbout
