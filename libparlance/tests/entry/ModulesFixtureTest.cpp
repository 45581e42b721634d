// The fixture language modules: registered in-process through the registry's
// hook, and as plug-ins loaded by the real loader from a temporary installation;
// each gives every personal context its main-dictionary search.

#include <gtest/gtest.h>

#include <QFile>

#include <set>
#include <string>

#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/tests/entry/Installation.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/ModulesFixture.h"

namespace {

using nbk::ChaineN;
using Options = rdico::InterfaceRechercheDico::TableOptions;

std::u16string Trouve(rdico::GestionnaireRechercheDico const &g, char16_t const *mot, eLangue langue)
{
    rdico::ListeInfoFormes formes;
    g.Cherche(ChaineN(mot), Options(), formes, langue);
    return formes.EstVide() ? std::u16string() : std::u16string(formes[0]->DonneChaine().Prete());
}

TEST(ModulesFixtureEnProcessus, RegisteredThroughTheHook)
{
    libparlance::DechargeLib();
    fixture::EnregistreModulesFixture();
    // Twice is once.
    libparlance::EnregistreModuleEnProcessus(&fixture::ModuleFixtureFR());
    libparlance::EnregistreModuleEnProcessus(nullptr);
    auto const &modules = DonneModulesDeLangueCharges();
    ASSERT_EQ(modules.size(), 2u);
    EXPECT_EQ(modules[0], &fixture::ModuleFixtureFR());
    EXPECT_EQ(modules[1], &fixture::ModuleFixtureEN());
    EXPECT_EQ(DonneModuleDeLangue(eLangue::Anglais), &fixture::ModuleFixtureEN());
    EXPECT_EQ(DonneRegistreModulesDeLangue()->essayes, 6u);
    EXPECT_TRUE(DonneRegistreModulesDeLangue()->handles.empty());

    // Every module, in load order, gives the context its search, once however
    // often the context is given.
    ::testing::NiceMock<fixture::ContextePersoLexique> perso;
    libparlance::TableErreursChargement erreurs;
    EXPECT_TRUE(VerifieModulesDeLangue(perso, &erreurs));
    EXPECT_TRUE(erreurs.EstVide());
    for (int fois = 0; fois < 2; ++fois)
        for (LibparlanceAbs *m : DonneModulesDeLangueCharges())
            m->PrendsContextePerso(perso);
    EXPECT_EQ(perso.gestionnaire.RecherchesDicos(6, 2).Taille(), 2u);
    EXPECT_EQ(Trouve(perso.gestionnaire, u"chevaux", eLangue::Francais), u"chevaux");
    EXPECT_EQ(Trouve(perso.gestionnaire, u"chevaux", eLangue::Anglais), u"");
    EXPECT_EQ(Trouve(perso.gestionnaire, u"geese", eLangue::Anglais), u"geese");

    EXPECT_TRUE(libparlance::RetireModuleEnProcessus(&fixture::ModuleFixtureFR()));
    EXPECT_FALSE(libparlance::RetireModuleEnProcessus(&fixture::ModuleFixtureFR()));
    EXPECT_EQ(DonneModuleDeLangue(eLangue::Francais), nullptr);
    fixture::RetireModulesFixture();
    EXPECT_TRUE(DonneModulesDeLangueCharges().empty());
    libparlance::DechargeLib();
}

TEST(ModulesFixtureEnProcessus, AMissingLexiconFailsTheDataCheck)
{
    fixture::ModuleFixture module(eLangue::Francais, UniChemin(std::u16string_view(u"/absent/lexique.fr.qlx")));
    ::testing::NiceMock<fixture::ContextePersoLexique> perso;
    libparlance::ErreurChargement code = libparlance::kErreurModuleRefuse;
    EXPECT_FALSE(module.VerifieDonnees(perso, code));
    EXPECT_EQ(code, libparlance::kErreurVerificationDonnees);
    module.PrendsContextePerso(perso);
    EXPECT_TRUE(perso.gestionnaire.RecherchesDicos(6, 0).EstVide());
}

// Copies a fixture plug-in and, when asked, its lexicon into the installation.
void Installe(essais::Installation const &installation, eLangue langue, bool avecLexique)
{
    bool const fr = langue == eLangue::Francais;
    QString const cible = installation.Chemin(fr ? "LingFR/Bin64/LibparlanceFR.so" : "LingEN/Bin64/LibparlanceEN.so");
    ASSERT_TRUE(QFile::copy(QString(PARLANCE_MODULES_FIXTURE "/") + (fr ? "module_fixture_fr" : "module_fixture_en") +
                                ".so",
                            cible));
    if (avecLexique) {
        ASSERT_TRUE(QFile::copy(QString(PARLANCE_LEXIQUES_FIXTURE "/") + (fr ? "lexique.fr.qlx" : "lexique.en.qlx"),
                                installation.Chemin(fr ? "LingFR/lexique.fr.qlx" : "LingEN/lexique.en.qlx")));
    }
}

TEST(ModulesFixturePlugins, LoadedByTheRealLoader)
{
    essais::Installation installation;
    Installe(installation, eLangue::Francais, true);
    Installe(installation, eLangue::Anglais, true);
    libparlance::ErreurChargement code = libparlance::kChargementReussi;
    LibparlanceAbs *fr = ChargeModule(eLangue::Francais, &code);
    ASSERT_NE(fr, nullptr) << code;
    LibparlanceAbs *en = ChargeModule(eLangue::Anglais, &code);
    ASSERT_NE(en, nullptr) << code;
    // Not the in-process objects: the plug-ins' own.
    EXPECT_NE(fr, static_cast<LibparlanceAbs *>(&fixture::ModuleFixtureFR()));
    EXPECT_EQ(fr->DonneLangue(), eLangue::Francais);
    EXPECT_EQ(en->DonneLangue(), eLangue::Anglais);

    ::testing::NiceMock<fixture::ContextePersoLexique> perso;
    libparlance::TableErreursChargement erreurs;
    EXPECT_TRUE(VerifieModulesDeLangue(perso, &erreurs));
    EXPECT_TRUE(erreurs.EstVide());
    fr->PrendsContextePerso(perso);
    en->PrendsContextePerso(perso);
    EXPECT_EQ(Trouve(perso.gestionnaire, u"élèves", eLangue::Francais), u"élèves");
    EXPECT_EQ(Trouve(perso.gestionnaire, u"children", eLangue::Anglais), u"children");
    rdico::ListeInfoFormes anagrammes;
    perso.gestionnaire.ProxyRechercheDicoIdent(rdico::kIdentDicoQuorvelAN)
        ->DonneMotsAnagrammes(ChaineN(u"silent"), Options(), anagrammes, nullptr);
    std::set<std::u16string> textes;
    for (std::size_t i = 0; i < anagrammes.Taille(); ++i)
        textes.insert(std::u16string(anagrammes[i]->DonneChaine().Prete()));
    EXPECT_EQ(textes, (std::set<std::u16string>{u"enlist", u"inlets", u"listen", u"silent", u"tinsel"}));
}

TEST(ModulesFixturePlugins, WithoutItsLexiconThePluginFailsItsDataCheck)
{
    essais::Installation installation;
    Installe(installation, eLangue::Anglais, false);
    libparlance::ErreurChargement code = libparlance::kChargementReussi;
    ASSERT_NE(ChargeModule(eLangue::Anglais, &code), nullptr) << code;
    ::testing::NiceMock<fixture::ContextePersoLexique> perso;
    libparlance::TableErreursChargement erreurs;
    EXPECT_FALSE(VerifieModulesDeLangue(perso, &erreurs));
    ASSERT_TRUE(erreurs.Contient(libparlance::kErreurVerificationDonnees));
}

} // namespace
