// The application object of the messages in a real process (the helper
// aide_application_messages): named messages sent and posted to its private
// window by another process, a second close while the first one's questions
// are open, and SIGTERM ending it with 0.

#include <signal.h>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include "libcorekit/platform/CanalFenetres.h"

namespace {

class MessagesProcessus : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid());
        ancien = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", dossier.path().toLocal8Bit());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dossier.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        aide.setProcessEnvironment(env);
        aide.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        aide.start(QStringLiteral(QUORVEL_AIDE_MESSAGES), {});
        ASSERT_TRUE(aide.waitForStarted(10000));
        ASSERT_EQ(Ligne(), "pret");
        fenetre = canal::TrouveFenetreCanal(QStringLiteral("Prive_QuorvelQ"), std::nullopt);
        ASSERT_NE(fenetre, 0u);
    }
    void TearDown() override
    {
        if (aide.state() != QProcess::NotRunning) {
            aide.kill();
            aide.waitForFinished(5000);
        }
        if (ancien.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", ancien);
    }

    // The helper's next line; empty when none comes within the limit.
    QByteArray Ligne(int delaiMs = 20000)
    {
        QElapsedTimer t;
        t.start();
        while (!aide.canReadLine() && t.elapsed() < delaiMs && aide.state() != QProcess::NotRunning)
            aide.waitForReadyRead(100);
        if (!aide.canReadLine())
            aide.waitForReadyRead(100);
        return aide.readLine().trimmed();
    }

    QTemporaryDir dossier;
    QByteArray ancien;
    QProcess aide;
    IdFenetre fenetre = 0;
};

TEST_F(MessagesProcessus, TheConfigurationProgramsMessagesBecomeSignals)
{
    struct Cas {
        char const *message;
        QByteArray ligne;
    } const cas[] = {
        {"Quorvel_ConfigurateurSystemeInitOK", "InitOk"},
        {"Quorvel_ConfigurateurSystemeSeQuitte", "SeQuitte"},
        {"Quorvel_ConfigurateurSystemeSucces", "Succes"},
        {"Quorvel_ConfigurateurSystemeEchec", "Echec"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.message);
        std::optional<int64_t> const r = canal::EnvoieMessageFenetre(fenetre, QString::fromLatin1(c.message), 0, 0);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(*r, 0);
        EXPECT_EQ(Ligne(), c.ligne);
    }
    // Posted ones too; a message not ours changes nothing.
    ASSERT_TRUE(canal::PosteMessageFenetre(fenetre, QStringLiteral("Autre_Message"), 0, 0));
    ASSERT_TRUE(canal::PosteMessageFenetre(fenetre, QStringLiteral("Quorvel_ConfigurateurSystemeSucces"), 0, 0));
    EXPECT_EQ(Ligne(), "Succes");
}

TEST_F(MessagesProcessus, ASecondCloseDuringTheQuestionsIsNotHandledThenSigtermEndsWithZero)
{
    ASSERT_TRUE(canal::PosteMessageFenetre(fenetre, QStringLiteral("Quorvel_FermerQuorvelSlmt"), 0, 0));
    EXPECT_EQ(Ligne(), "fermeture 0 1");
    // The questions are open: this one goes to the default processing.
    ASSERT_TRUE(canal::PosteMessageFenetre(fenetre, QStringLiteral("Quorvel_FermerQuorvel"), 0, 0));
    EXPECT_EQ(Ligne(), "fin-questions");
    // The close was refused: the next message is handled again.
    ASSERT_TRUE(canal::PosteMessageFenetre(fenetre, QStringLiteral("Quorvel_FermerQuorvel"), 0, 0));
    EXPECT_EQ(Ligne(), "fermeture 0 1");
    EXPECT_EQ(Ligne(), "fin-questions");

    ::kill(static_cast<pid_t>(aide.processId()), SIGTERM);
    // Without interaction: the module windows, the preferences, then a silent close.
    EXPECT_EQ(Ligne(), "modules");
    EXPECT_EQ(Ligne(), "preferences");
    EXPECT_EQ(Ligne(), "fermeture 1 1");
    EXPECT_EQ(Ligne(), "fin 0");
    ASSERT_TRUE(aide.waitForFinished(10000));
    EXPECT_EQ(aide.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(aide.exitCode(), 0);
}

TEST_F(MessagesProcessus, ASilentCloseMessageEndsTheLoop)
{
    std::optional<int64_t> const r =
        canal::EnvoieMessageFenetre(fenetre, QStringLiteral("Quorvel_FermerQuorvelSlmtSilencieusement"), 0, 0);
    EXPECT_EQ(Ligne(), "fermeture 1 1");
    EXPECT_EQ(Ligne(), "fin 0");
    ASSERT_TRUE(aide.waitForFinished(10000));
    EXPECT_EQ(aide.exitCode(), 0);
    (void)r; // the process may end before its answer is written
}

} // namespace
