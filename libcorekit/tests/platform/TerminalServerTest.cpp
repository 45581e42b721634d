/*
 * Checks the Terminal Server and elevation queries with controlled inputs. The fixture plugs a
 * fake command runner and a fake clock into RoutinesTerminalServer; tests set sortie and lancee,
 * ask a question and may count the runs in lancements. The output is kept between questions, so a
 * test that changes it must also move the clock forward. The last two tests need neither hook: one
 * checks how characters are blanked, the other asks RoutinesVista about processes and expects
 * different answers when run as root.
 */
#include "libcorekit/platform/RoutinesTerminalServer.h"

#include <unistd.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libcorekit/tests/platform/RuchesTemporaires.h"

namespace {

// A session query answering a given output, counting its runs, on a clock the
// test moves.
class TerminalServerTest : public RuchesTemporaires {
protected:
    void SetUp() override
    {
        RuchesTemporaires::SetUp();
        // Both hooks capture this, so they must be removed before the fixture is destroyed.
        RoutinesTerminalServer::MetsHorloge([this] { return maintenant; });
        RoutinesTerminalServer::MetsExecuteur([this](QString const &programme, QStringList const &arguments, int delai) {
            ++lancements;
            EXPECT_EQ(programme, "change.exe");
            EXPECT_EQ(arguments, (QStringList{"user", "/query"}));
            EXPECT_EQ(delai, 10000);
            // The two fields are read at the moment of the run, so a test can change them between
            // questions.
            return ResultatCommande{lancee, sortie};
        });
    }
    void TearDown() override
    {
        RoutinesTerminalServer::MetsExecuteur(nullptr);
        RoutinesTerminalServer::MetsHorloge(nullptr);
        RuchesTemporaires::TearDown();
    }
    int64_t maintenant = 1'700'000'000;
    int lancements = 0;
    bool lancee = true;
    QByteArray sortie;
};

TEST_F(TerminalServerTest, AQueryThatCannotRunMeansRemoteAdministration)
{
    // sortie is empty here, as in the case "vide" of the next test, which expects false: the
    // failed launch is what decides.
    lancee = false;
    EXPECT_TRUE(RoutinesTerminalServer::EstRemoteAdmin());
    EXPECT_FALSE(RoutinesTerminalServer::EstUnTerminalServer());
    EXPECT_FALSE(RoutinesTerminalServer::EstEnInstallMode());

    RoutinesTerminalServer::MetsExecuteur(nullptr);
    EXPECT_TRUE(RoutinesTerminalServer::EstRemoteAdmin()) << "the default runs nothing";
}

struct CasPhrase {
    char const *nom;
    QByteArray sortie;
    bool adminDistante;
};

TEST_F(TerminalServerTest, RemoteAdministrationPhrasesInEitherLanguage)
{
    CasPhrase const cas[] = {
        {"anglais", "Install mode does not apply to a Terminal server configured for remote administration.", true},
        {"francais", "Le mode d'installation ne s'applique pas à un serveur Terminal Server.", true},
        {"casse", "INSTALL MODE DOES NOT APPLY", true},
        {"autre", "Application EXECUTE mode is enabled.", false},
        {"vide", "", false},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        sortie = c.sortie;
        // Moves past the time the output is kept; otherwise each case would be judged on the first
        // one's phrase.
        maintenant += 10;
        EXPECT_EQ(RoutinesTerminalServer::EstRemoteAdmin(), c.adminDistante);
    }
}

TEST_F(TerminalServerTest, TheQueryIsReadAtMostOnceASecond)
{
    Contourne("<TerminalServer>1</TerminalServer>");
    sortie = "Application INSTALL mode is enabled.";
    EXPECT_TRUE(RoutinesTerminalServer::EstUnTerminalServer()) << "the override decides";
    // The override file is valid: its phrases, not the built-in ones, are looked for.
    EXPECT_FALSE(RoutinesTerminalServer::EstEnInstallMode());
    EXPECT_FALSE(RoutinesTerminalServer::EstEnInstallMode());
    EXPECT_EQ(lancements, 1);
    // More than one second must pass: at 1 the stored output still serves, at 2 the query runs
    // again.
    maintenant += 1;
    RoutinesTerminalServer::EstEnInstallMode();
    EXPECT_EQ(lancements, 1) << "one second later the stored output still serves";
    maintenant += 1;
    RoutinesTerminalServer::EstEnInstallMode();
    EXPECT_EQ(lancements, 2);

    // A failed run keeps the previous output.
    lancee = false;
    maintenant += 5;
    EXPECT_FALSE(RoutinesTerminalServer::EstEnInstallMode());
    EXPECT_EQ(lancements, 3);
}

// Contourne wraps its text in a Choix section, so the text closes that section early, adds its own
// beside it and opens an empty Choix for the last tag to close. The first installation phrase does
// not occur in the output, so the second must be tried too.
TEST_F(TerminalServerTest, OverridePhrasesAreNormalisedLikeTheOutput)
{
    // The override file is Windows-1252.
    Contourne("<TerminalServer>1</TerminalServer></Choix><SystemeTerminalServer>"
              "<ModeInstallation>autre phrase</ModeInstallation>"
              "<ModeInstallation>mode Installation d'application est activ\xe9</ModeInstallation>"
              "<ModeAdminDist>administration \xe0 distance</ModeAdminDist>"
              "</SystemeTerminalServer><Choix>");
    // "activé" printed in code page 850 (0x82) and read as UTF-8: both sides
    // turn the accented letter into a space.
    sortie = "Le mode Installation d'application est activ\x82.";
    EXPECT_TRUE(RoutinesTerminalServer::EstEnInstallMode());
    EXPECT_FALSE(RoutinesTerminalServer::EstRemoteAdmin());
    maintenant += 10;
    // The letter à is the byte e0 in the override file and c3 a0 here; both are read as U+00E0 and
    // end as a space.
    sortie = "Mode : administration \xc3\xa0 distance";
    EXPECT_TRUE(RoutinesTerminalServer::EstRemoteAdmin());
    EXPECT_FALSE(RoutinesTerminalServer::EstEnInstallMode());

    Contournement::DetruitContournement();
    Contourne("<TerminalServerInstallation>1</TerminalServerInstallation>");
    // The output holds no installation phrase, so this answer comes from the choice in the file
    // alone.
    EXPECT_TRUE(RoutinesTerminalServer::EstEnInstallMode());
}

TEST(TerminalServer, NormalisationBlanksEveryCharacterWithBitSevenSet)
{
    // é, ÿ and U+0180 become spaces, while U+0100 has bit 7 clear and stays. ÿ also fixes the
    // order of work: its upper case is U+0178, whose bit 7 is clear, so it must be blanked before
    // any such change of case.
    EXPECT_EQ(QString(RoutinesTerminalServer::Normalise(UniChaine(QStringLiteral("activé ÿ\u0100a\u0180Z")))),
              QStringLiteral("ACTIV   \u0100A Z"));
    UniChaine t(QStringLiteral("é\u00ff\u017f"));
    RoutinesTerminalServer::RemplaceCaracteresNonASCIIParBlanc(t);
    EXPECT_EQ(QString(t), QStringLiteral("  \u017f")) << "U+017F has bit 7 clear";
}

TEST(RoutinesVista, ElevationOfProcessesAndTheSystemAccount)
{
    QTemporaryDir machine;
    qputenv(nbk::registre::kVariableDossierMachine, machine.path().toLocal8Bit());
    bool const root = ::geteuid() == 0;
    EXPECT_EQ(RoutinesVista::DonneEtatElevationDeApplicationX(0),
              root ? RoutinesVista::EleveUACInactif : RoutinesVista::NonEleveUACInactif);
    EXPECT_EQ(RoutinesVista::DonneEtatElevationDeApplicationX(static_cast<int64_t>(::getpid())),
              root ? RoutinesVista::EleveUACInactif : RoutinesVista::NonEleveUACInactif);
    nbk::registre::CleRegistre cle;
    ASSERT_EQ(cle.Cree(nbk::registre::kRucheMachine, "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System"),
              0);
    // Once this value is set, the answers pass from UACInactif to UACActif. The process number
    // 2^40 used next would become 0 if cut to 32 bits, and 0 is answered like the test's own
    // process.
    ASSERT_EQ(cle.EcrisEntier32("EnableLUA", 1), 0);
    // A process that cannot be read counts as not elevated.
    EXPECT_EQ(RoutinesVista::DonneEtatElevationDeApplicationX(int64_t{1} << 40), RoutinesVista::NonEleveUACActif);
    EXPECT_EQ(RoutinesVista::DonneEtatElevationDeApplicationX(-5), RoutinesVista::NonEleveUACActif);
    qunsetenv(nbk::registre::kVariableDossierMachine);

    EXPECT_FALSE(RoutinesVista::DonneJetonSplit_NEPASUTILISER());
    EXPECT_EQ(RoutinesVista::DonneUtilisateurPeutSeleverEnRestantLuiMeme(), root);
    // Starts as the wrong answer, so the last check fails if the call does not write it.
    bool systeme = !root;
    EXPECT_TRUE(RoutinesVista::DonneSiApplicationRouleDansCompteSysteme(systeme));
    EXPECT_EQ(systeme, root);
}

} // namespace
