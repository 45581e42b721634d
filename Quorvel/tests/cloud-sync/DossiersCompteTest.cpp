// The account's folders and facts: the cloud folder (with the organisation's
// sub-folder), its once-per-process check with its two failures, and whether
// synchronisation may run, read from the account's record over an in-memory
// secret store and from the synchronisation settings.

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/online-account/GestionnaireJetonAuthentification.h"
#include "Quorvel/online-account/InfosCompte.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "libcorekit/platform/Identifiants.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"

namespace {

QString DossierNuvaris()
{
    return QString(RoutinesRepertoire::DonneDossierDonneesApplicationUtilisateurLocalQuorvel()) +
           QStringLiteral("/Nuvaris");
}

class DossiersCompte : public ::testing::Test {
protected:
    void SetUp() override
    {
        MetsMagasinIdentifiants(magasin);
        OublieSessionNuvaris();
        QDir(DossierNuvaris()).removeRecursively();
        QFile::remove(DossierNuvaris());
        synchro_nuvaris_essais::OublieVerificationDossier();
    }
    void TearDown() override
    {
        OublieSessionNuvaris();
        synchro_nuvaris_essais::MetsOuvertureMetadonnees(nullptr);
        synchro_nuvaris_essais::OublieVerificationDossier();
        QDir(DossierNuvaris()).removeRecursively();
        QFile::remove(DossierNuvaris());
        PrefsQt::LibereInstance();
        MetsMagasinIdentifiants(nullptr);
    }

    AppliEnregistreuse appli;
    std::shared_ptr<MagasinIdentifiantsMemoire> magasin = std::make_shared<MagasinIdentifiantsMemoire>();
};

TEST_F(DossiersCompte, DossierDuNuage)
{
    EXPECT_EQ(QString(DonneDossierNuvarisCompte()), DossierNuvaris());
    MemoriseSessionNuvaris(UniChaine(u"jeton"), UniChaine(uR"({"identifiant":42})"));
    // A personal account keeps the plain folder.
    EXPECT_EQ(QString(DonneDossierNuvarisCompte()), DossierNuvaris());
    OublieSessionNuvaris();

    appli.MetsTravaillePourOrganisation(true);
    // An organisation without a known identifier: the plain folder.
    EXPECT_EQ(QString(DonneDossierNuvarisCompte()), DossierNuvaris());
    MemoriseSessionNuvaris(UniChaine(u"jeton"), UniChaine(uR"({"identifiant":42})"));
    EXPECT_EQ(QString(DonneDossierNuvarisCompte()), DossierNuvaris() + QStringLiteral("/42"));
    MemoriseSessionNuvaris(UniChaine(u"jeton"), UniChaine(uR"({"identifiant":-7})"));
    EXPECT_EQ(QString(DonneDossierNuvarisCompte()), DossierNuvaris() + QStringLiteral("/-7"));
    OublieSessionNuvaris();
    appli.MetsTravaillePourOrganisation(false);

    // The test seam still replaces the folder.
    synchro_nuvaris_essais::MetsDossierNuvarisCompte(UniChemin(UniChaine(u"/tmp/ailleurs")));
    EXPECT_EQ(QString(DonneDossierNuvarisCompte()), QStringLiteral("/tmp/ailleurs"));
    synchro_nuvaris_essais::MetsDossierNuvarisCompte(UniChemin());
}

TEST_F(DossiersCompte, VerificationEtCreation)
{
    EXPECT_FALSE(VerifieOuCreeDossierNuvarisCompte(false));
    EXPECT_FALSE(QFileInfo::exists(DossierNuvaris()));
    EXPECT_TRUE(VerifieOuCreeDossierNuvarisCompte(true));
    EXPECT_TRUE(QFileInfo(DossierNuvaris()).isDir());
    EXPECT_TRUE(VerifieOuCreeDossierNuvarisCompte(false));

    VerificationDossierSynchro const v = VerifieDossierMetadonneesSynchro();
    EXPECT_TRUE(v.utilisable);
    EXPECT_TRUE(v.message.EstVide());
    // The metadata file is made, and an existing one keeps its content.
    QString const metadonnees = DossierNuvaris() + QStringLiteral("/.metadonnees_synchro");
    EXPECT_TRUE(QFileInfo::exists(metadonnees));
    {
        QFile f(metadonnees);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[]\n");
    }
    synchro_nuvaris_essais::OublieVerificationDossier();
    EXPECT_TRUE(EstDossierMetadonneesSynchroUtilisable());
    QFile f(metadonnees);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("[]\n"));
}

TEST_F(DossiersCompte, EchecsDeLaVerification)
{
    // A file standing where the cloud folder should be.
    QDir().mkpath(QFileInfo(DossierNuvaris()).path());
    {
        QFile bouchon(DossierNuvaris());
        ASSERT_TRUE(bouchon.open(QIODevice::WriteOnly));
    }
    VerificationDossierSynchro v = VerifieDossierMetadonneesSynchro();
    EXPECT_FALSE(v.utilisable);
    EXPECT_EQ(v.code, 600);
    EXPECT_EQ(QString(v.message),
              QStringLiteral("La synchronisation est désactivée, car il est impossible de créer le dossier Nuvaris "
                             "(code d’erreur\u00a0: 600)."));
    // Once per process: removing the cause changes nothing until forgotten.
    QFile::remove(DossierNuvaris());
    EXPECT_FALSE(EstDossierMetadonneesSynchroUtilisable());

    // A metadata file that cannot be opened for appending (made so through
    // the seam: the tests may run as root, who can open anything).
    synchro_nuvaris_essais::OublieVerificationDossier();
    QString ouvert;
    synchro_nuvaris_essais::MetsOuvertureMetadonnees([&ouvert](UniChemin const &fichier) {
        ouvert = fichier;
        return false;
    });
    v = VerifieDossierMetadonneesSynchro();
    EXPECT_FALSE(v.utilisable);
    EXPECT_EQ(v.code, 601);
    EXPECT_EQ(ouvert, DossierNuvaris() + QStringLiteral("/.metadonnees_synchro"));
    EXPECT_EQ(QString(v.message),
              QStringLiteral("La synchronisation est désactivée, car il est impossible d’accéder à des fichiers du "
                             "dossier Nuvaris (code d’erreur\u00a0: 601)."));
}

TEST_F(DossiersCompte, SynchroPossibleEtSortesEnService)
{
    ReglagesQuorvel::CreeInstance(appli.DonneContextePerso());
    PrefsQt *const prefs = PrefsQt::Instance();
    prefs->MetsSynchroFavorisActive(true);
    prefs->MetsSynchroDicosPersoActive(true);
    prefs->MetsSynchroJeuxDeReglagesActive(false);
    prefs->MetsSynchroAlertesMasqueesActive(true);

    // No account: nothing runs, and no folder is made.
    EXPECT_FALSE(EstSynchroNuvarisPossible());
    EXPECT_FALSE(ServiceNuvarisUtilisable());
    EXPECT_FALSE(EstSessionNuvarisValide());
    EXPECT_FALSE(EstSynchroFavorisEnService());
    EXPECT_FALSE(QFileInfo::exists(DossierNuvaris()));
    EXPECT_EQ(QString(DonneDossierFavoris()), QString(DonneDossierFichiersPersonnels()));
    EXPECT_EQ(QString(DonneDossierFichiersPersonnels()), QString(DonneDossierDonneesApplication()));
    // Not available until the account's settings section exists.
    EXPECT_FALSE(EstSynchroNuvarisDisponible());

    MemoriseSessionNuvaris(UniChaine(u"jeton"), std::nullopt);
    EXPECT_TRUE(EstSynchroNuvarisPossible());
    EXPECT_TRUE(EstSessionNuvarisValide());
    EXPECT_TRUE(EstSynchroFavorisEnService());
    EXPECT_TRUE(EstSynchroDicosPersoEnService());
    EXPECT_FALSE(EstSynchroJeuxDeReglagesEnService());
    EXPECT_TRUE(EstSynchroAlertesMasqueesEnService());
    EXPECT_EQ(QString(DonneDossierFavoris()), DossierNuvaris());

    // Refused by the service: still possible, the session not valid.
    InvalideJetonNuvaris();
    EXPECT_TRUE(EstSynchroNuvarisPossible());
    EXPECT_FALSE(EstSessionNuvarisValide());

    // A folder that cannot be used stops every kind.
    synchro_nuvaris_essais::OublieVerificationDossier();
    synchro_nuvaris_essais::MetsOuvertureMetadonnees([](UniChemin const &) { return false; });
    EXPECT_FALSE(EstSynchroNuvarisPossible());
    EXPECT_FALSE(EstSynchroFavorisEnService());
    EXPECT_NE(QString(DonneDossierFavoris()), DossierNuvaris());
    PrefsQt::LibereInstance();
    ReglagesQuorvel::LibereInstance();
}

} // namespace
