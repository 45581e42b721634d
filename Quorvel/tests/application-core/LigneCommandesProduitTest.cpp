#include <gtest/gtest.h>

#include <memory>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "Quorvel/application/CApp.h"
#include "Quorvel/application-core/EtatApplication.h"
#include "Quorvel/application/QuorvelLigneCommandes.h"
#include "Quorvel/library-window/FenDictionnaires.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"

namespace {

// The command line on the product's application objects: the flags land in the
// process-wide state and the tools reach Appli (here the recording one).
class LigneCommandesProduitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EtatApplication::Reinitialise();
        GestionLigneCommandes::MetsAfficheur([this](int, UniChaine const &message, UniChaine const &) {
            alertes << QString(message);
        });
    }
    void TearDown() override
    {
        GestionLigneCommandes::MetsAfficheur({});
        EtatApplication::Reinitialise();
    }
    QStringList Ligne(QStringList mots) const
    {
        mots.prepend(QStringLiteral("/usr/bin/Quorvel"));
        return mots;
    }

    AppliEnregistreuse appli;
    QuorvelLigneCommandes objet;
    QStringList alertes;
};

TEST_F(LigneCommandesProduitTest, DrapeauxAvantDemarrage)
{
    QStringList ligne = Ligne({QStringLiteral("-Desinstallation"), QStringLiteral("-d")});
    EXPECT_FALSE(objet.TraiteOptionsAvantDemarrage(ligne));
    EXPECT_FALSE(EtatApplication::VerificationCopieInstallation());
    EXPECT_TRUE(EtatApplication::Desinstallation());
    EXPECT_EQ(ligne, Ligne({QStringLiteral("-d")}));
    // After the start marker, a forwarded "activex" stops the command line.
    EtatApplication::MetsDemarrageEnCours(false);
    QStringList transmise = Ligne({QStringLiteral("-activex"), QStringLiteral("-q")});
    EXPECT_TRUE(objet.TraiteOptionsAvantDemarrage(transmise));
    EXPECT_EQ(objet.DonneIssuePreExamen(), QuorvelLigneCommandes::eIssuePreExamen::ActiveX);
    EXPECT_TRUE(alertes.isEmpty());
}

TEST_F(LigneCommandesProduitTest, OutilsJusquAAppli)
{
    struct Cas {
        QStringList mots;
        char const *debut;
    };
    Cas const cas[] = {
        {{QStringLiteral("-o"), QStringLiteral("D_Synonymes"), QStringLiteral("-c"), QStringLiteral("mot"),
          QStringLiteral("-l"), QStringLiteral("en")},
         "OuvreDictionnaires 2 "},
        {{QStringLiteral("-o"), QStringLiteral("G_Ponctuation")}, "OuvreGuides 6 "},
        {{QStringLiteral("-o"), QStringLiteral("options")}, "OuvrePreferencesSurPage 1 0"},
        {{QStringLiteral("-o"), QStringLiteral("favoris")}, "OuvreFavoris"},
    };
    for (Cas const &c : cas) {
        appli.ViderJournal();
        objet.ExecuteLigneCommande(Ligne(c.mots));
        EXPECT_TRUE(appli.ARecu(QString::fromUtf8(c.debut))) << appli.Journal().join(u'|').toStdString();
    }
    EXPECT_TRUE(alertes.isEmpty());
}

// Without a dictionaries window (the application's factory set aside), a start
// without a tool opens the corrector on an empty untitled text, through the
// application object.
TEST_F(LigneCommandesProduitTest, DemarrageSansOutilSurLeCorrecteurSansDictionnaires)
{
    auto application = std::make_unique<CApp>();
    ICApp::MetsInstance(application.get());
    bool const fabrique = Appli::ExisteFabriqueFenModule(QorvDefs::kModuleDictionnaires);
    Appli::RetireFabriqueFenModule(QorvDefs::kModuleDictionnaires);
    objet.ExecuteLigneCommande(Ligne({}));
    if (fabrique)
        FenDictionnaires::InscrisFabrique();
    ICApp::MetsInstance(nullptr);
    // The application object deletes the Appli it finds: not the fixture's.
    Appli::MetsInstance(nullptr);
    application.reset();
    Appli::MetsInstance(&appli);
    EXPECT_TRUE(appli.ARecu(QStringLiteral("LanceOutil 1 0 0 0 \"\""))) << appli.Journal().join(u'|').toStdString();
    EXPECT_FALSE(appli.ARecu(QStringLiteral("OuvreDictionnaires")));
    EXPECT_TRUE(alertes.isEmpty());
}

// Once the dictionaries window can be built, a start without a tool opens it
// again.
TEST_F(LigneCommandesProduitTest, DemarrageSansOutilSurLesDictionnairesDesQuIlsExistent)
{
    Appli::InscrisFabriqueFenModule(QorvDefs::kModuleDictionnaires, [](Appli &) { return nullptr; });
    objet.ExecuteLigneCommande(Ligne({}));
    Appli::RetireFabriqueFenModule(QorvDefs::kModuleDictionnaires);
    EXPECT_TRUE(appli.ARecu(QStringLiteral("OuvreDictionnaires 0 "))) << appli.Journal().join(u'|').toStdString();
    EXPECT_FALSE(appli.ARecu(QStringLiteral("LanceOutil 1 ")));
}

// During start-up, without a language, the dictionaries window is looked for
// before the engine's preferred language is taken.
TEST_F(LigneCommandesProduitTest, LangueAuDemarrage)
{
    objet.ExecuteLigneCommande(Ligne({QStringLiteral("-d")}));
    EXPECT_TRUE(appli.ARecu(QStringLiteral("DonneFenModule 2 0"))) << appli.Journal().join(u'|').toStdString();
    EXPECT_TRUE(appli.ARecu(QStringLiteral("OuvreDictionnaires 0 ")));
}

TEST_F(LigneCommandesProduitTest, DictionnairesPersonnelsAvecFichiers)
{
    QTemporaryDir dossier;
    QString const fichier = dossier.filePath(QStringLiteral("perso.atq"));
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    objet.ExecuteLigneCommande(Ligne({QStringLiteral("-o"), QStringLiteral("DicoPerso"), fichier}));
    EXPECT_TRUE(appli.ARecu(QStringLiteral("OuvreDictionnairesPersonnels"))) << appli.Journal().join(u'|').toStdString();
    EXPECT_TRUE(appli.Journal().join(u'|').contains(QStringLiteral("perso.atq")));
}

} // namespace
