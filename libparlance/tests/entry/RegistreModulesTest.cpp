/*
 * Tests how language modules, shared libraries found at a fixed place for their language, are
 * loaded, registered, chosen, versioned and verified. The loading tests build an installation, put
 * plugins in it, call ChargeModule and read the registry: the languages tried, the open handles
 * and the modules in load order. DechargeLib empties that registry, so a load after it starts
 * afresh. Path and version queries can be made without registering a module. Choosing a module
 * also depends on the locale and on the languages active in the preferences.
 */
#include <dlfcn.h>

#include <cstdlib>
#include <string>

#include <QFile>

#include <gtest/gtest.h>

#include "libparlance/entry/Libparlance.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/tests/entry/Installation.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace {

using libparlance::ErreurChargement;

// Whether the file is loaded in the process now.
bool EstCharge(QString const &chemin)
{
    // RTLD_NOLOAD makes dlopen return a handle only when the library is already in the process, so
    // asking doesn't load it. RTLD_NOW is there because dlopen requires a binding mode.
    void *h = dlopen(chemin.toLocal8Bit().constData(), RTLD_NOW | RTLD_NOLOAD);
    if (h == nullptr)
        return false;
    // A successful dlopen counts as one more use even with RTLD_NOLOAD; without this call the
    // check itself would keep the file loaded.
    dlclose(h);
    return true;
}

enum class Fichier { Aucun, Plugin, Texte, Tronque };

struct CasChargement {
    char const *nom;
    eLangue langue;
    Fichier fichier;
    char const *plugin; // for Fichier::Plugin and Fichier::Tronque
    ErreurChargement code; // 0: accepted
};

// Failures fall under three codes: no file or no path for the language, a file that cannot serve
// as a module (wrong version, missing entry point, not a library, cut short), and a plugin that is
// refused.
CasChargement const kCas[] = {
    {"FrancaisAccepte", eLangue::Francais, Fichier::Plugin, "module_fr_bon", libparlance::kChargementReussi},
    {"AnglaisAccepte", eLangue::Anglais, Fichier::Plugin, "module_en_bon", libparlance::kChargementReussi},
    {"FichierAbsent", eLangue::Francais, Fichier::Aucun, nullptr, libparlance::kErreurModuleAbsent},
    {"AutreLangueSansModule", eLangue::Autre, Fichier::Aucun, nullptr, libparlance::kErreurModuleAbsent},
    {"AutreVersion", eLangue::Francais, Fichier::Plugin, "module_autre_version",
     libparlance::kErreurModuleInutilisable},
    {"SansPreteLibparlance", eLangue::Francais, Fichier::Plugin, "module_sans_prete",
     libparlance::kErreurModuleInutilisable},
    {"PasUneBibliotheque", eLangue::Francais, Fichier::Texte, nullptr, libparlance::kErreurModuleInutilisable},
    {"BibliothequeTronquee", eLangue::Anglais, Fichier::Tronque, "module_en_bon",
     libparlance::kErreurModuleInutilisable},
    {"Inutilisable", eLangue::Anglais, Fichier::Plugin, "module_inutilisable", libparlance::kErreurModuleRefuse},
};

class Chargement : public ::testing::TestWithParam<CasChargement> {};

TEST_P(Chargement, CodeTriedMaskAndRegistration)
{
    CasChargement const &c = GetParam();
    essais::Installation installation;
    QString const chemin = DonneCheminModule(c.langue);
    switch (c.fichier) {
    case Fichier::Aucun: break;
    case Fichier::Plugin: installation.Module(c.langue, c.plugin); break;
    case Fichier::Texte: {
        // f closes at the end of this block, so the text is written out before ChargeModule opens
        // the file.
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("pas une bibliotheque\n");
        break;
    }
    // A plugin is installed and then cut to 200 bytes, so the file begins like a library but
    // cannot be loaded.
    case Fichier::Tronque: {
        installation.Module(c.langue, c.plugin);
        QFile f(chemin);
        ASSERT_TRUE(f.resize(200));
        break;
    }
    }
    // The value is copied because the pointer from getenv may not survive a change to the
    // environment. A missing PATH is read as empty, since std::string cannot be built from null.
    std::string const pathAvant = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";

    // -1 is none of the expected codes, so a code left alone can be told from one written as
    // success.
    ErreurChargement code = ErreurChargement(-1);
    LibparlanceAbs *module = ChargeModule(c.langue, &code);

    RegistreModulesDeLangue const *registre = DonneRegistreModulesDeLangue();
    // One bit per language, set by the attempt and not by its success: the failing cases go
    // through this check too.
    EXPECT_EQ(registre->essayes, 1u << static_cast<unsigned>(c.langue));
    EXPECT_EQ(std::string(std::getenv("PATH") != nullptr ? std::getenv("PATH") : ""), pathAvant);
    if (c.code == libparlance::kChargementReussi) {
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(code, ErreurChargement(-1)) << "no code written on success";
        EXPECT_EQ(module->DonneLangue(), c.langue);
        EXPECT_EQ(DonneModuleDeLangue(c.langue), module);
        ASSERT_EQ(DonneModulesDeLangueCharges().size(), 1u);
        EXPECT_EQ(registre->handles.count(c.langue), 1u);
        EXPECT_TRUE(EstCharge(chemin));
        EXPECT_EQ(libparlance::VersionModuleLangue(c.langue), (_typVersion{12, 1, 1397}));
    } else {
        EXPECT_EQ(module, nullptr);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(DonneModuleDeLangue(c.langue), nullptr);
        EXPECT_TRUE(DonneModulesDeLangueCharges().empty());
        EXPECT_TRUE(registre->handles.empty());
        // A file that failed a check is not kept open.
        if (!chemin.isEmpty()) {
            EXPECT_FALSE(EstCharge(chemin));
        }
    }
    // A null code pointer is allowed.
    libparlance::DechargeLib();
    // DechargeLib has emptied the registry, so this is a fresh attempt on the same file and must
    // end the same way.
    LibparlanceAbs *encore = ChargeModule(c.langue, nullptr);
    EXPECT_EQ(encore != nullptr, c.code == libparlance::kChargementReussi);
}

INSTANTIATE_TEST_SUITE_P(Registre, Chargement, ::testing::ValuesIn(kCas),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST(Registre, DechargeLibStartsAnEmptyRegistry)
{
    essais::Installation installation;
    installation.Module(eLangue::Francais, "module_fr_bon");
    ASSERT_NE(ChargeModule(eLangue::Francais, nullptr), nullptr);
    ASSERT_EQ(ChargeModule(eLangue::Anglais, nullptr), nullptr);
    // 6 is 2 | 4: the bit for French, which loaded, and the bit for English, which was tried and
    // failed.
    EXPECT_EQ(DonneRegistreModulesDeLangue()->essayes, 6u);
    libparlance::DechargeLib();
    EXPECT_EQ(DonneModuleDeLangue(eLangue::Francais), nullptr);
    EXPECT_EQ(DonneRegistreModulesDeLangue()->essayes, 0u);
    EXPECT_TRUE(DonneModulesDeLangueCharges().empty());
}

TEST(Registre, ModulesInLoadOrderAndByMask)
{
    essais::Installation installation;
    installation.Module(eLangue::Francais, "module_fr_bon");
    installation.Module(eLangue::Anglais, "module_en_bon");
    // English is loaded first, so that load order differs from the order of the language bits, 2
    // for French and 4 for English.
    LibparlanceAbs *en = ChargeModule(eLangue::Anglais, nullptr);
    LibparlanceAbs *fr = ChargeModule(eLangue::Francais, nullptr);
    ASSERT_NE(en, nullptr);
    ASSERT_NE(fr, nullptr);
    EXPECT_EQ(DonneModulesDeLangueCharges(), (std::vector<LibparlanceAbs *>{en, fr}));

    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    ON_CALL(contexte.prefs, LangueEstActive(::testing::_)).WillByDefault(::testing::Return(true));
    contexte.locale = DLocale(DLocale::kAnglaisCanada);
    // A mask with one language bit gives that language's module. With 6 both are allowed, and the
    // active language of the locale, English here, settles it.
    EXPECT_EQ(DonneModuleDeLangueSelonMasque(contexte, 2), fr);
    EXPECT_EQ(DonneModuleDeLangueSelonMasque(contexte, 4), en);
    EXPECT_EQ(DonneModuleDeLangueSelonMasque(contexte, 6), en);
    // Masks 3 and 7 contain the bits of loaded languages, but the extra bit 1 is enough to get
    // null: it isn't ignored.
    for (uint32_t masque : {0u, 1u, 3u, 7u, 8u})
        EXPECT_EQ(DonneModuleDeLangueSelonMasque(contexte, masque), nullptr) << masque;
    // The locale's language is not active: the first loaded module.
    ON_CALL(contexte.prefs, LangueEstActive(::testing::_)).WillByDefault(::testing::Return(false));
    // With a French locale, en can come only from the load order and not from the locale.
    contexte.locale = DLocale(DLocale::kFrancaisCanada);
    EXPECT_EQ(DonneModuleDeLangueSelonMasque(contexte, 6), en);
    EXPECT_EQ(libparlance::DonneLangueActivePreferee(contexte), eLangue::Anglais);
    libparlance::DechargeLib();
    EXPECT_EQ(libparlance::DonneLangueActivePreferee(contexte), eLangue::Invalide);
}

TEST(Registre, ModulePathsAreAbsoluteInsideTheInstallation)
{
    essais::Installation installation;
    // The path is worked out before the file is there; LibparlanceEstInstallay below is what
    // depends on the file.
    EXPECT_EQ(QString(DonneCheminModule(eLangue::Francais)), installation.Chemin("LingFR/Bin64/LibparlanceFR.so"));
    EXPECT_EQ(QString(DonneCheminModule(eLangue::Anglais)), installation.Chemin("LingEN/Bin64/LibparlanceEN.so"));
    EXPECT_TRUE(DonneCheminModule(eLangue::Autre).EstVide());
    EXPECT_TRUE(DonneCheminModule(eLangue::Invalide).EstVide());
    EXPECT_FALSE(libparlance::LibparlanceEstInstallay(eLangue::Francais));
    installation.Module(eLangue::Francais, "module_fr_bon");
    EXPECT_TRUE(libparlance::LibparlanceEstInstallay(eLangue::Francais));

    // ".." in the program's folder is resolved, never passed on.
    RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(installation.Chemin("App/x/../bin")));
    EXPECT_EQ(QString(DonneCheminModule(eLangue::Francais)), installation.Chemin("LingFR/Bin64/LibparlanceFR.so"));
    // A relative program folder gives no module path, hence nothing loaded from
    // the working folder.
    RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(QString("App/bin")));
    EXPECT_TRUE(DonneCheminModule(eLangue::Francais).EstVide());
    // The French module is still installed from above, so it is the relative folder, not a missing
    // file, that makes these calls fail.
    EXPECT_FALSE(libparlance::LibparlanceEstInstallay(eLangue::Francais));
    libparlance::ErreurChargement code{};
    EXPECT_EQ(ChargeModule(eLangue::Francais, &code), nullptr);
    EXPECT_EQ(code, libparlance::kErreurModuleAbsent);
    EXPECT_EQ(ChargeFichierModule(eLangue::Francais), nullptr);
}

struct CasVersion {
    char const *nom;
    uint32_t brute;
    _typVersion version;
};

// The top byte is the major number and the next byte the minor one. In the rest, the lowest hex
// digit counts as units and is capped at 9: 0x0A gives 9, while 0x10 gives one ten, 10.
CasVersion const kVersions[] = {
    {"Moteur", 0x0C0108B7, {12, 1, 1397}},
    {"DizainesEtUnitesPlafonnees", 0x0C01FFFF, {12, 1, 9999}},
    {"Zero", 0, {0, 0, 0}},
    {"MajeurSurHuitBits", 0xFF00000A, {255, 0, 9}},
    {"Mineur", 0x00FE0010, {0, 254, 10}},
};

TEST(VersionModule, Decoding)
{
    for (CasVersion const &c : kVersions) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(libparlance::DecodeVersionBrute(c.brute), c.version);
    }
    EXPECT_EQ(libparlance::VersionLibparlance(), (_typVersion{12, 1, 1397}));
    // This is 0x0C0108B7 in decimal, the raw value of the first row above, so the two must change
    // together.
    EXPECT_EQ(libparlance::VersionLibparlanceBrute(), 201394359u);
}

TEST(VersionModule, FromAnUnregisteredFileWhichIsClosedAgain)
{
    essais::Installation installation;
    EXPECT_EQ(libparlance::VersionModuleLangue(eLangue::Francais), (_typVersion{0, 0, 0}));
    installation.Module(eLangue::Francais, "module_autre_version");
    // ChargeModule turns this plugin down as unusable, yet its version can still be read.
    EXPECT_EQ(libparlance::VersionModuleLangue(eLangue::Francais), (_typVersion{12, 1, 1398}));
    EXPECT_FALSE(EstCharge(installation.Chemin("LingFR/Bin64/LibparlanceFR.so")));
    EXPECT_EQ(DonneRegistreModulesDeLangue()->essayes, 0u) << "asking the version loads nothing";
    // A file that cannot be loaded has no version here.
    QFile f(installation.Chemin("LingFR/Bin64/LibparlanceFR.so"));
    ASSERT_TRUE(f.resize(100));
    EXPECT_EQ(libparlance::VersionModuleLangue(eLangue::Francais), (_typVersion{0, 0, 0}));
}

TEST(VerifieModules, FailuresGoIntoTheTableUnderTheirCode)
{
    essais::Installation installation;
    installation.Module(eLangue::Francais, "module_fr_bon");
    installation.Module(eLangue::Anglais, "module_donnees_invalides");
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    libparlance::TableErreursChargement table;
    EXPECT_FALSE(VerifieModulesDeLangue(contexte, &table)) << "no module: none passed";
    ASSERT_NE(ChargeModule(eLangue::Francais, nullptr), nullptr);
    // Loading accepts this plugin; its failure appears only when the modules are verified.
    ASSERT_NE(ChargeModule(eLangue::Anglais, nullptr), nullptr);
    // One module that passes is enough for true. French passes, and the English failure shows only
    // in the table, as a list of one under its code; with a null table it isn't reported.
    EXPECT_TRUE(VerifieModulesDeLangue(contexte, &table));
    ASSERT_EQ(table.Taille(), 1u);
    EXPECT_TRUE(table.Contient(libparlance::kErreurModuleRefuse));
    EXPECT_EQ(table[libparlance::kErreurModuleRefuse].Taille(), 1u);
    EXPECT_TRUE(VerifieModulesDeLangue(contexte, nullptr));
}

} // namespace
