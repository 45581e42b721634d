#include "libcorekit/platform/Identifiants.h"

#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libcorekit/platform/InfosApplication.h"

namespace rgw = RoutinesGeneralesWin;

namespace {

class IdentifiantsTest : public ::testing::Test {
protected:
    void SetUp() override { MetsMagasinIdentifiants(magasin); }
    void TearDown() override
    {
        MetsMagasinIdentifiants(nullptr);
        MetsExecuteurPaquets(nullptr);
    }
    std::shared_ptr<MagasinIdentifiantsMemoire> magasin = std::make_shared<MagasinIdentifiantsMemoire>();
};

struct CasCompte {
    char const *nom;
    char16_t const *utilisateur;
    char16_t const *secret;
};

TEST_F(IdentifiantsTest, AccountsReadBackAsTheyWereWritten)
{
    CasCompte const cas[] = {
        {"simple", u"jean", u"s3cret"},
        {"secretVide", u"jean", u""},
        {"nonAscii", u"Zoë Lefèvre", u"mot de passe àéîõü €𝄞"},
        {"zeroDansLeSecret", u"a", u"x\0y"},
        {"utilisateurVide", u"", u"p"},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        rgw::IdentifiantsCredentialManager compte;
        compte.utilisateur = UniChaine(c.utilisateur);
        compte.motDePasse = UniChaine(c.secret);
        ASSERT_TRUE(rgw::EnregistreInfosCredentialManager(compte, UniChaine(u"Proxy:proxy.example:3128")));
        auto const lu = rgw::DonneInfosCredentialManager(UniChaine(u"Proxy:proxy.example:3128"));
        EXPECT_TRUE(lu.trouvay);
        EXPECT_EQ(lu.utilisateur, compte.utilisateur);
        EXPECT_EQ(lu.motDePasse, compte.motDePasse);
    }
    EXPECT_EQ(magasin->Contenu().size(), 1u) << "a write replaces the target's account";

    auto const absent = rgw::DonneInfosCredentialManager(UniChaine(u"Jamais"));
    EXPECT_FALSE(absent.trouvay);
    EXPECT_TRUE(absent.utilisateur.EstVide());
    EXPECT_TRUE(absent.motDePasse.EstVide());
}

// A refused write was once silent: it is reported, and the log names the target
// but never the secret.
TEST_F(IdentifiantsTest, ARefusedWriteIsReportedWithoutTheSecret)
{
    QTemporaryDir dossier;
    QString const journal = dossier.filePath("boite.txt");
    RoutinesGeneralesQt::InitBoiteNoirePermanenteAvecChemin(UniChemin(journal));
    magasin->MetsEchecEcriture(true);
    rgw::IdentifiantsCredentialManager compte;
    compte.utilisateur = UniChaine(u"jean");
    compte.motDePasse = UniChaine(u"TresSecret42");
    EXPECT_FALSE(rgw::EnregistreInfosCredentialManager(compte, UniChaine(u"CibleX")));
    EXPECT_FALSE(rgw::DonneInfosCredentialManager(UniChaine(u"CibleX")).trouvay);

    magasin->MetsEchecEcriture(false);
    compte.utilisateur = UniChaine(QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b")));
    EXPECT_FALSE(rgw::EnregistreInfosCredentialManager(compte, UniChaine(u"CibleY"))) << "a zero in the user name";
    EXPECT_TRUE(magasin->Contenu().empty());
    RoutinesGeneralesQt::DetruitBoiteNoirePermanente();

    QByteArray tout;
    for (QString const &nom : QDir(dossier.path()).entryList(QDir::Files)) {
        QFile f(dossier.filePath(nom));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        tout += f.readAll();
    }
    EXPECT_TRUE(tout.contains("CibleX")) << tout.toStdString();
    EXPECT_TRUE(tout.contains("CibleY"));
    EXPECT_FALSE(tout.contains("TresSecret42"));
}

struct CasOctets {
    char const *nom;
    QByteArray octets;
    bool lisible;
};

TEST_F(IdentifiantsTest, DamagedStoredAccountsReadAsAbsent)
{
    QByteArray const bon = MagasinIdentifiants::Code(QStringLiteral("jean"), QStringLiteral("é"));
    CasOctets const cas[] = {
        {"bon", bon, true},
        {"tronqueDansLeSecret", bon.left(bon.size() - 1), false}, // cuts the two-byte "é"
        {"tronqueAvantLeZero", bon.left(3), false},
        {"vide", QByteArray(), false},
        {"utf8Invalide", QByteArray("je\xff\0x", 5), false},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        QString raison;
        ASSERT_TRUE(magasin->Ecris("cible", c.octets, raison));
        auto const lu = rgw::DonneInfosCredentialManager(UniChaine(u"cible"));
        EXPECT_EQ(lu.trouvay, c.lisible);
        if (!c.lisible) {
            EXPECT_TRUE(lu.utilisateur.EstVide());
            EXPECT_TRUE(lu.motDePasse.EstVide());
        }
    }
}

TEST_F(IdentifiantsTest, PackageQueriesProbeTheShellFirst)
{
    EXPECT_TRUE(rgw::DonneInfosSurLogicielsInstalleesProvenantDuMSStore().EstVide()) << "nothing runs by default";

    QStringList appels;
    QByteArray sonde;
    MetsExecuteurPaquets([&](QString const &programme, QStringList const &arguments, int delai) {
        appels << programme + u' ' + arguments.join(u' ') + u' ' + QString::number(delai);
        if (arguments == QStringList{"Get-Host"})
            return ResultatCommande{!sonde.isEmpty(), sonde};
        return ResultatCommande{true, QByteArray("Name : Brenmar.Quorvel\r\nVersion : 1.0\0reste", 42)};
    });
    EXPECT_TRUE(rgw::DonneInfosDeAppInstalleesProvenantDuMSStore(UniChaine(u"Brenmar.Quorvel")).EstVide());
    EXPECT_EQ(appels, QStringList{"powershell.exe Get-Host 30000"}) << "no second command without a shell";

    appels.clear();
    sonde = "Name : ConsoleHost";
    EXPECT_EQ(QString(rgw::DonneInfosDeAppInstalleesProvenantDuMSStore(UniChaine(u"Brenmar.Quorvel"))),
              "Name : Brenmar.Quorvel\r\nVersion : 1.0");
    EXPECT_EQ(appels, (QStringList{"powershell.exe Get-Host 30000",
                                   "powershell.exe Get-AppxPackage -name Brenmar.Quorvel 30000"}));
    appels.clear();
    rgw::DonneInfosSurLogicielsInstalleesProvenantDuMSStore();
    EXPECT_EQ(appels.value(1), "powershell.exe Get-AppxPackage 30000");
}

// The desktop's secret service, run by its own CTest entry inside a private
// D-Bus session with an unlocked keyring (see trousseau.sh).
TEST(Trousseau, AnAccountSurvivesTheSecretService)
{
    if (qEnvironmentVariable("QUORVEL_TEST_TROUSSEAU") != QLatin1String("1"))
        GTEST_SKIP() << "the secret service is tested by corekit_trousseau_test only";
    int argc = 1;
    char nom[] = "corekit_platform_tests";
    char *argv[] = {nom, nullptr};
    std::unique_ptr<QCoreApplication> application;
    if (!QCoreApplication::instance())
        application = std::make_unique<QCoreApplication>(argc, argv);

    auto trousseau = std::make_shared<MagasinIdentifiantsTrousseau>(QStringLiteral("Quorvel Tests"));
    MetsMagasinIdentifiants(trousseau);
    rgw::IdentifiantsCredentialManager compte;
    compte.utilisateur = UniChaine(u"Zoë");
    compte.motDePasse = UniChaine(u"mot de passe àé€");
    ASSERT_TRUE(rgw::EnregistreInfosCredentialManager(compte, UniChaine(u"Proxy:test")));
    auto const lu = rgw::DonneInfosCredentialManager(UniChaine(u"Proxy:test"));
    EXPECT_TRUE(lu.trouvay);
    EXPECT_EQ(lu.utilisateur, compte.utilisateur);
    EXPECT_EQ(lu.motDePasse, compte.motDePasse);
    EXPECT_FALSE(rgw::DonneInfosCredentialManager(UniChaine(u"Proxy:jamais")).trouvay);
    EXPECT_TRUE(trousseau->Efface(QStringLiteral("Proxy:test")));
    EXPECT_FALSE(rgw::DonneInfosCredentialManager(UniChaine(u"Proxy:test")).trouvay);
    MetsMagasinIdentifiants(nullptr);
}

} // namespace
