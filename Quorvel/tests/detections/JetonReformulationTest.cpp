// The rephrasing token's hand-over: the token and the connection data go to the
// secret store (an in-memory one here), the validity mark to the preferences,
// and neither secret reaches the test process's preference stores.

#include <memory>
#include <string>

#include <QByteArray>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include "Quorvel/detections/JetonReformulation.h"
#include "Quorvel/online-account/GestionnaireJetonAuthentification.h"
#include "Quorvel/tests/soutien/EnvironnementEssais.h"
#include "libcorekit/platform/Identifiants.h"

namespace {

QString const kCibleJeton = QStringLiteral("preferences/synchronisation/reformulation");
QString const kCibleSession = QStringLiteral("preferences/synchronisation/sessionReformulation");

class JetonReformulation : public ::testing::Test {
protected:
    void SetUp() override
    {
        MetsMagasinIdentifiants(magasin);
        // A mark left by an earlier case would hide a missing write.
        CreeGestionnaireJetonAuthentification()->MetsJetonReformulationEstValide(false);
    }
    void TearDown() override { MetsMagasinIdentifiants(nullptr); }

    QByteArray Secret(QString const &cible) const
    {
        auto const i = magasin->Contenu().find(cible);
        return i == magasin->Contenu().end() ? QByteArray() : i->second;
    }

    // Whether any file of the test process's registry hives and configuration
    // holds the text, in UTF-8 or UTF-16.
    static bool PreferencesContiennent(QString const &texte)
    {
        QByteArray const utf8 = texte.toUtf8();
        QByteArray const utf16(reinterpret_cast<char const *>(texte.utf16()),
                               static_cast<qsizetype>(texte.size() * 2));
        QDirIterator fichiers(soutien_quorvel::DossierEssais(), QDir::Files | QDir::Hidden,
                              QDirIterator::Subdirectories);
        while (fichiers.hasNext()) {
            QFile f(fichiers.next());
            if (!f.open(QIODevice::ReadOnly))
                continue;
            QByteArray const contenu = f.readAll();
            if (contenu.contains(utf8) || contenu.contains(utf16))
                return true;
        }
        return false;
    }

    std::shared_ptr<MagasinIdentifiantsMemoire> magasin = std::make_shared<MagasinIdentifiantsMemoire>();
};

TEST_F(JetonReformulation, TokenAndConnectionGoToTheSecretStore)
{
    QString const jeton = QStringLiteral("jeton-secret-8c1f2e");
    QString const connexion = QStringLiteral("{\"idUtilisateur\":\"u-51a7\",\"idOrganisation\":\"o-77\"}");
    EnregistreJetonReformulation(UniChaine(jeton), UniChaine(connexion));

    // The secret store keeps a format byte, then the UTF-8 text.
    EXPECT_EQ(Secret(kCibleJeton), '\x01' + jeton.toUtf8());
    EXPECT_EQ(Secret(kCibleSession), '\x01' + connexion.toUtf8());
    auto const lecteur = CreeGestionnaireJetonAuthentification();
    EXPECT_TRUE(lecteur->JetonReformulationEstValide());
    ASSERT_TRUE(lecteur->DonneJetonReformulation().has_value());
    EXPECT_EQ(QString(*lecteur->DonneJetonReformulation()), jeton);
    ASSERT_TRUE(lecteur->DonneSessionReformulation().has_value());
    EXPECT_EQ(QString(*lecteur->DonneSessionReformulation()), connexion);

    // The preferences hold the validity mark, never a secret.
    EXPECT_FALSE(PreferencesContiennent(jeton));
    EXPECT_FALSE(PreferencesContiennent(QStringLiteral("u-51a7")));
    EXPECT_TRUE(PreferencesContiennent(QStringLiteral("jetonReformulationValide")));
}

// Without connection data only the token and its mark change; the data
// stored earlier stay.
TEST_F(JetonReformulation, WithoutConnectionTheEarlierOneStays)
{
    EnregistreJetonReformulation(UniChaine(u"premier"), UniChaine(u"{\"idUtilisateur\":\"a\"}"));
    CreeGestionnaireJetonAuthentification()->MetsJetonReformulationEstValide(false);
    EnregistreJetonReformulation(UniChaine(u"second"), std::nullopt);

    EXPECT_EQ(Secret(kCibleJeton), QByteArray("\x01second"));
    EXPECT_EQ(Secret(kCibleSession), QByteArray("\x01{\"idUtilisateur\":\"a\"}"));
    EXPECT_TRUE(CreeGestionnaireJetonAuthentification()->JetonReformulationEstValide());
    EXPECT_EQ(magasin->Contenu().size(), 2u);
    EXPECT_FALSE(PreferencesContiennent(QStringLiteral("second")));
}

TEST_F(JetonReformulation, ReadsAndRemovals)
{
    auto const m = CreeGestionnaireJetonAuthentification();
    // Never saved: absent, not empty.
    EXPECT_FALSE(m->DonneJetonReformulation().has_value());
    EXPECT_FALSE(m->DonneSessionReformulation().has_value());
    EXPECT_FALSE(m->JetonReformulationEstValide());

    m->SauveJetonReformulation(UniChaine(u"jeton é ✓"));
    ASSERT_TRUE(m->DonneJetonReformulation().has_value());
    EXPECT_EQ(QString(*m->DonneJetonReformulation()), QStringLiteral("jeton é ✓"));
    m->SupprimeJetonReformulation();
    EXPECT_FALSE(m->DonneJetonReformulation().has_value());
    EXPECT_FALSE(m->JetonReformulationEstValide());
    // Removing what is not there is harmless.
    m->SupprimeSessionReformulation();
    EXPECT_TRUE(magasin->Contenu().empty());
}

// A secret store that refuses the write: no token, and nothing falls back
// into the preferences.
TEST_F(JetonReformulation, RefusedWriteKeepsNothingInTheClear)
{
    magasin->MetsEchecEcriture(true);
    EnregistreJetonReformulation(UniChaine(u"jeton-refuse-33d0"), UniChaine(u"{\"idOrganisation\":\"z-9\"}"));
    EXPECT_TRUE(magasin->Contenu().empty());
    EXPECT_FALSE(CreeGestionnaireJetonAuthentification()->DonneJetonReformulation().has_value());
    EXPECT_FALSE(PreferencesContiennent(QStringLiteral("jeton-refuse-33d0")));
    EXPECT_FALSE(PreferencesContiennent(QStringLiteral("z-9")));
}

// Damaged bytes in the store read as no token, never as a crash; a token
// kept before the format byte existed still reads as its text.
TEST_F(JetonReformulation, DamagedStoredBytesReadAsAbsent)
{
    QString raison;
    magasin->Ecris(kCibleJeton, QByteArray("\xff\xfe\x00z", 4), raison);
    EXPECT_FALSE(CreeGestionnaireJetonAuthentification()->DonneJetonReformulation().has_value());
    magasin->Ecris(kCibleJeton, QByteArray("ancien-jeton"), raison);
    EXPECT_EQ(CreeGestionnaireJetonAuthentification()->DonneJetonReformulation(), UniChaine(u"ancien-jeton"));
}

} // namespace
