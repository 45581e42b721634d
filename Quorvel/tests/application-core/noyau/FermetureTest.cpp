// The close requests, the end after a start error, the last window closing and
// the restart of the connector agent, on the real application object.

#include <memory>

#include <gtest/gtest.h>

#include "Quorvel/tests/application-core/noyau/SoutienNoyau.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"

using namespace soutien_noyau;

namespace {

class FermetureEssai : public NoyauEssai {
protected:
    void SetUp() override
    {
        NoyauEssai::SetUp();
        app = std::make_unique<CAppEssai>();
        ICApp::MetsInstance(app.get());
        // Owned by the application object, which deletes it.
        appli = new AppliEnregistreuse;
    }
    void TearDown() override
    {
        app.reset();
        NoyauEssai::TearDown();
    }

    std::unique_ptr<CAppEssai> app;
    AppliEnregistreuse *appli = nullptr;
};

struct CasFermeture {
    char const *nom;
    bool demarrageEnCours;
    std::vector<std::pair<QorvDefs::eTypeModule, bool>> fenetres; // kind, agrees
    int resultat;
    bool quitte;          // the quitting flag afterwards
    size_t sortiesBoucle; // event-loop exits asked
    size_t restantes;     // windows left in Appli's list
};

class DemandeFermetureTable : public FermetureEssai, public ::testing::WithParamInterface<CasFermeture> {};

TEST_P(DemandeFermetureTable, FenetresEtBoucle)
{
    CasFermeture const &c = GetParam();
    EtatApplication::MetsDemarrageEnCours(c.demarrageEnCours);
    std::vector<std::unique_ptr<FenModuleEssai>> fenetres;
    for (auto const &[type, accepte] : c.fenetres) {
        fenetres.push_back(std::make_unique<FenModuleEssai>(type, accepte));
        appli->InscrisFenModule(fenetres.back().get());
    }
    EXPECT_EQ(app->DemandeFermeture(true, false), c.resultat);
    EXPECT_EQ(EtatApplication::EnTrainDeQuitter(), c.quitte);
    EXPECT_EQ(app->sortiesBoucle.size(), c.sortiesBoucle);
    EXPECT_EQ(appli->DonneFenetresModules().size(), c.restantes);
    for (auto const &f : fenetres) {
        // The corrector's windows are not asked; the others are, silently.
        EXPECT_EQ(f->demandesFermeture, f->DonneTypeModule() == QorvDefs::kModuleCorrecteur ? 0 : 1);
        if (f->demandesFermeture > 0) {
            EXPECT_TRUE(f->dernierSilence);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Noyau, DemandeFermetureTable,
    ::testing::Values(
        CasFermeture{"SansFenetreApresDemarrage", false, {}, 1, true, 1, 0},
        // During start-up the loop is not left: main sees the flag and skips it.
        CasFermeture{"SansFenetrePendantDemarrage", true, {}, 0, true, 0, 0},
        CasFermeture{"ToutesAcceptent",
                     false,
                     {{QorvDefs::kModuleDictionnaires, true}, {QorvDefs::kModuleGuides, true}},
                     1, true, 1, 0},
        // One refusal refuses the whole close; the windows that agreed stay closed.
        CasFermeture{"UneRefuse",
                     false,
                     {{QorvDefs::kModuleDictionnaires, true}, {QorvDefs::kModuleDicoPerso, false}},
                     0, false, 0, 1},
        // The corrector is never asked: it is still there, so the close is refused.
        CasFermeture{"CorrecteurJamaisDemande", false, {{QorvDefs::kModuleCorrecteur, true}}, 0, false, 0, 1},
        CasFermeture{"RefusPendantDemarrage", true, {{QorvDefs::kModuleGuides, false}}, 0, false, 0, 1}),
    [](auto const &i) { return std::string(i.param.nom); });

TEST_F(FermetureEssai, SansAppliPendantLeDemarrage)
{
    Appli::MetsInstance(nullptr);
    delete appli;
    EXPECT_EQ(app->DemandeFermeture(false, true), 0);
    EXPECT_TRUE(EtatApplication::EnTrainDeQuitter());
    EXPECT_TRUE(app->sortiesBoucle.empty());
}

TEST_F(FermetureEssai, QuitteSurErreurImmediatTermineAvecTrois)
{
    EtatApplication::MetsDemarrageEnCours(false);
    try {
        app->QuitteSurErreur(2, true, true);
        FAIL() << "the process should have ended";
    } catch (FinProcessusEssai const &fin) {
        EXPECT_EQ(fin.code, 3);
    }
    EXPECT_TRUE(EtatApplication::EnTrainDeQuitter());
}

TEST_F(FermetureEssai, QuitteSurErreurDemandeLaFermeture)
{
    EtatApplication::MetsDemarrageEnCours(false);
    FenModuleEssai fenetre(QorvDefs::kModuleDictionnaires, true);
    appli->InscrisFenModule(&fenetre);
    app->QuitteSurErreur(0, false, true);
    EXPECT_TRUE(fenetre.fermee);
    EXPECT_TRUE(fenetre.dernierSilence);
    ASSERT_EQ(app->sortiesBoucle.size(), 1u);
    EXPECT_EQ(app->sortiesBoucle.front(), 0);
}

// Without the connector agent nothing could bring a window back: the last
// window closing writes the preferences and ends the program.
TEST_F(FermetureEssai, DerniereFenetreFermeeSansAgentTermine)
{
    EtatApplication::MetsDemarrageEnCours(false);
    app->PriseQuitterQuorvelToutesFenFermees();
    EXPECT_TRUE(appli->ARecu(QStringLiteral("EcritPreferences")));
    EXPECT_EQ(app->sortiesBoucle.size(), 1u);
    EXPECT_FALSE(app->DonneMinuterieNettoyage().isActive());
}

TEST_F(FermetureEssai, DerniereFenetreFermeePendantUneFermeture)
{
    EtatApplication::MetsDemarrageEnCours(false);
    EtatApplication::MetsEnTrainDeQuitter(true);
    app->PriseQuitterQuorvelToutesFenFermees();
    EXPECT_TRUE(app->sortiesBoucle.empty());
    EXPECT_FALSE(app->DonneMinuterieNettoyage().isActive());
}

TEST_F(FermetureEssai, FenetreOuverteArreteLesMinuteries)
{
    app->DonneMinuterieNettoyage().start();
    app->DonneMinuterieFermetureTerminal().start();
    app->FenetreOuverte();
    EXPECT_TRUE(app->EstFenetreOuverte());
    EXPECT_FALSE(app->DonneMinuterieNettoyage().isActive());
    EXPECT_FALSE(app->DonneMinuterieFermetureTerminal().isActive());
}

TEST_F(FermetureEssai, FenetreActiveEtDerniere)
{
    QWidget a;
    QWidget b;
    app->MetsFenetreActive(&a);
    app->MetsFenetreActive(nullptr);
    EXPECT_EQ(app->DonneFenetreActive(), nullptr);
    EXPECT_EQ(app->DonneDerniereFenetreActive(), &a);
    app->MetsFenetreActive(&b);
    EXPECT_EQ(app->DonneFenetreActive(), &b);
    EXPECT_EQ(app->DonneDerniereFenetreActive(), &b);
    {
        QWidget c;
        app->MetsFenetreActive(&c);
    }
    // Guarded pointers: a destroyed window is no longer given.
    EXPECT_EQ(app->DonneFenetreActive(), nullptr);
    EXPECT_EQ(app->DonneDerniereFenetreActive(), nullptr);
}

TEST_F(FermetureEssai, ModeSilencieuxEmetSonSignal)
{
    std::vector<bool> recus;
    QObject::connect(app.get(), &CApp::SignalChangementModeSilencieux, [&recus](bool s) { recus.push_back(s); });
    app->MetsModeSilencieux(true);
    app->MetsModeSilencieux(false);
    EXPECT_EQ(recus, (std::vector<bool>{true, false}));
    EXPECT_FALSE(app->EstModeSilencieux());
}

} // namespace
