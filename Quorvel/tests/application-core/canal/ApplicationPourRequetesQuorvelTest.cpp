// The product's application of the requests, on the real application object
// and the recording Appli: the readiness of the automation object, condition
// by condition, and the commands reaching Appli and CApp.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QThread>
#include <QTimer>

#include <nlohmann/json.hpp>

#include "Quorvel/application/Application.h"
#include "Quorvel/application/ApplicationPourRequetes.h"
#include "Quorvel/application/CApp.h"
#include "Quorvel/application-core/EtatApplication.h"
#include "Quorvel/application/GestionnaireConnectionTexteursQuorvel.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"

using nlohmann::json;

namespace {

// A CApp and a recording Appli as the process-wide objects; the flags start
// as in a new process.
class RequetesSurLApplication : public ::testing::Test {
protected:
    CApp *app = nullptr;
    AppliEnregistreuse *appli = nullptr;

    void SetUp() override
    {
        EtatApplication::Reinitialise();
        GestionnaireConnectionTexteursQuorvel::LibereInstance();
        app = new CApp;
        ICApp::MetsInstance(app);
        appli = new AppliEnregistreuse;
    }
    void TearDown() override
    {
        GestionnaireConnectionTexteursQuorvel::LibereInstance();
        // CApp deletes Appli with it.
        delete app;
        ICApp::MetsInstance(nullptr);
        EtatApplication::Reinitialise();
    }
    void RendsPrete()
    {
        appli->CompleteDemarrage();
        EtatApplication::MetsFenetrePriveePubliee(true);
    }
    std::string Reponds(json requete)
    {
        return static_cast<QString>(GestionnaireConnectionTexteursQuorvel::DonneInstance()->RepondsARequete(requete))
            .toStdString();
    }
};

TEST_F(RequetesSurLApplication, PreteQuandToutesLesConditionsTiennent)
{
    ApplicationPourRequetes &produit = ApplicationPourRequetes::Courante();
    EXPECT_FALSE(produit.EstPrete()); // Appli not started, no private window
    appli->CompleteDemarrage();
    EXPECT_FALSE(produit.EstPrete()); // no private window
    EtatApplication::MetsFenetrePriveePubliee(true);
    EXPECT_TRUE(produit.EstPrete());

    EtatApplication::MetsEnTrainDeQuitter(true);
    EXPECT_FALSE(produit.EstPrete());
    EXPECT_TRUE(produit.EnFermeture());
    EtatApplication::MetsEnTrainDeQuitter(false);

    // A modal dialogue is active.
    QDialog dialogue;
    bool pendantModal = true;
    QTimer::singleShot(0, &dialogue, [&] {
        pendantModal = produit.EstPrete();
        dialogue.reject();
    });
    dialogue.exec();
    EXPECT_FALSE(pendantModal);
    EXPECT_TRUE(produit.EstPrete());

    // Without the application object.
    ICApp::MetsInstance(nullptr);
    EXPECT_FALSE(produit.EstPrete());
    ICApp::MetsInstance(app);
}

TEST_F(RequetesSurLApplication, LesCommandesAtteignentAppliEtCApp)
{
    app->MetsModeSilencieux(true);
    Reponds({{"_dib105", "requeteQuorvel"}, {"message", "OuvreDictionnaires"}, {"_dib37", "été"},
             {"ouvrageQuorvel", 17}, {"langue", 1}});
    EXPECT_TRUE(appli->ARecu(QStringLiteral("LanceOutil 2 17 0 0")));
    EXPECT_FALSE(app->EstModeSilencieux());

    app->MetsModeSilencieux(true);
    Reponds({{"_dib105", "requeteQuorvel"}, {"message", "OuvrePreferences"}});
    EXPECT_TRUE(appli->ARecu(QStringLiteral("OuvrePreferencesSurPage 1 0")));
    Reponds({{"_dib105", "requeteQuorvel"}, {"message", "OuvreDictionnairePersonnel"}, {"_dib37", "Perso"}});
    EXPECT_TRUE(appli->ARecu(QStringLiteral("OuvreDictionnairesPersonnels")));

    // Hidden windows stay silent; no window is visible in the test.
    app->MetsModeSilencieux(true);
    Reponds({{"_dib105", "requeteQuorvel"}, {"message", "CacheFenetresQuorvel"}});
    EXPECT_TRUE(app->EstModeSilencieux());
    json const cache = json::parse(Reponds({{"_dib105", "requeteQuorvel"}, {"message", "DonneApplicationEstCachay"}}));
    EXPECT_EQ(cache.at("_dib29"), true);
}

TEST_F(RequetesSurLApplication, LeCorrecteurSimpleEtLaVerificationDuCourrielSansMoteurDemarre)
{
    // The engine is not started here: the client's request is answered empty,
    // makes no corrector, and ends silent mode.
    app->MetsModeSilencieux(true);
    EXPECT_EQ(Reponds({{"_dib105", "correcteurSimple"},
                       {"message", "actionEncapsuleeCS"},
                       {"_dib81", "c"},
                       {"action", "{\"message\":\"initialiser\",\"zones\":[\"a\"],\"locale\":\"fr-CA\"}"}}),
              "");
    EXPECT_FALSE(app->EstModeSilencieux());
    // The mail check says that no check was made, never that the mail is clean.
    json const reponse = json::parse(Reponds({{"message", "VigimelAnalyseTexte"}, {"texteCourriel", "eA=="}}));
    EXPECT_EQ(reponse.at("_dib29").at("codeErreur"), "LibparlanceNonChargee");
    EXPECT_TRUE(reponse.at("_dib29").at("detections").empty());
    // The reload is recognised and answered with the request itself.
    EXPECT_EQ(json::parse(Reponds({{"message", "RechargeFichierLibparlance"}})),
              (json{{"message", "RechargeFichierLibparlance"}}));
    // Other connector words are still nobody's.
    EXPECT_EQ(Reponds({{"message", "VigimelAutreChose"}}), "{}");
}

TEST_F(RequetesSurLApplication, UnDiffereAttendQueLApplicationSoitPrete)
{
    Application objet(ApplicationPourRequetes::Courante(), false);
    json const requete = {{"_dib105", "requeteQuorvel"},
                          {"message", "OuvreGuides"},
                          {"Synchrone", false},
                          {"ouvrageQuorvel", 3}};
    EXPECT_EQ(objet.ExecuteRequete(QString::fromStdString(requete.dump())), QString());
    QDeadlineTimer attente(300);
    while (!attente.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(appli->ARecu(QStringLiteral("LanceOutil 3 3")));
    RendsPrete();
    QDeadlineTimer const limite(5000);
    while (!appli->ARecu(QStringLiteral("LanceOutil 3 3")) && !limite.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    EXPECT_TRUE(appli->ARecu(QStringLiteral("LanceOutil 3 3")));
}

} // namespace
