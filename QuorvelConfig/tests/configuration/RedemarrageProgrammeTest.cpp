// "Redémarrer maintenant" as the main program asks for it: the staged
// configuration program closes the running staged Quorvel and starts it again;
// the new copy answers on its automation channel with another process id.
#include <unistd.h>

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include "libappcore/tests/connector/SoutienComposant.h"
#include "libcorekit/platform/CanalFenetres.h"
#include "libcorekit/platform/CanalLocal.h"

namespace {

class RedemarrageProgramme : public soutien::EnvironnementComposant {
protected:
    // Closes each recorded copy that is still alive before the base class tears down. A copy gets
    // 30 s to leave by itself, then SIGKILL ends it, so one that hangs does not outlive the test.
    void TearDown() override
    {
        for (int64_t pid : pids)
            if (ProcessusVivant(pid)) {
                Quitte();
                if (!AttendsFin(pid, 30000))
                    ::kill(static_cast<pid_t>(pid), SIGKILL);
            }
        EnvironnementComposant::TearDown();
    }

    // The process id of the copy whose automation object answers, 0 when none
    // does within the time.
    static int64_t PidQuiRepond(int delaiMs)
    {
        int64_t pid = 0;
        // Polls until both signs are there: the object accepts a connection and the channel window
        // gives a positive pid. A copy that is still starting may show neither, so a failed look
        // only means another try.
        bool const trouve = QTest::qWaitFor(
            [&] {
                canal::ResultatConnexion const r = canal::TrouveObjetActif(QStringLiteral("Quorvel.Application"));
                if (r.etat != canal::ResultatConnexion::eEtat::Connectay || !r.connexion)
                    return false;
                IdFenetre const f = canal::TrouveFenetreCanal(QStringLiteral("Prive_QuorvelQ"), std::nullopt);
                pid = f != 0 ? canal::PidFenetreCanal(f) : 0;
                return pid > 0;
            },
            delaiMs);
        return trouve ? pid : 0;
    }
    // Takes no pid: the request goes to whichever copy answers. Exceptions are swallowed because
    // the copy may end before it replies; TearDown judges by the end of the process, not by this
    // call.
    static void Quitte()
    {
        canal::ResultatConnexion const r = canal::TrouveObjetActif(QStringLiteral("Quorvel.Application"));
        if (r.etat != canal::ResultatConnexion::eEtat::Connectay || !r.connexion)
            return;
        QJsonObject const requete{{"_dib105", "requeteQuorvel"}, {"message", "QuitterQuorvel"}};
        try {
            r.connexion->Appelle(1, QJsonArray{QString::fromUtf8(QJsonDocument(requete).toJson(QJsonDocument::Compact))},
                                 30000);
        } catch (...) {
        }
    }

    // A pid goes in as soon as it is known, because a failed ASSERT leaves the test body at once
    // and TearDown closes only what is listed here.
    std::vector<int64_t> pids;
};

} // namespace

TEST_F(RedemarrageProgramme, LeProgrammePrincipalQuitteEtRevient)
{
    qint64 premier = 0;
    ASSERT_TRUE(QProcess::startDetached(QStringLiteral(QUORVEL_PROGRAMME), {}, QString(), &premier));
    pids.push_back(premier);
    int64_t const avant = PidQuiRepond(90000);
    // Equality shows that the answer comes from the copy just started, not from one that was
    // already running.
    ASSERT_EQ(avant, premier);

    QProcess config;
    config.setProgram(QStringLiteral(QUORVEL_CONFIG_PROGRAMME));
    config.setArguments({QStringLiteral("/RedemarrerQuorvel"), QStringLiteral("/FermetureQuorvel_Silence")});
    config.setProcessChannelMode(QProcess::ForwardedChannels);
    config.start();
    ASSERT_TRUE(config.waitForStarted(10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return config.state() == QProcess::NotRunning; }, 150000));
    EXPECT_EQ(config.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(config.exitCode(), 0);
    // The old copy must be gone before the next poll, or it could answer in place of the new one.
    EXPECT_TRUE(AttendsFin(avant, 10000));

    int64_t const apres = PidQuiRepond(90000);
    ASSERT_GT(apres, 0);
    pids.push_back(apres);
    EXPECT_NE(apres, avant);
    // Both sides are made canonical, so a link in the build path does not count as a difference.
    EXPECT_EQ(QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(apres))).canonicalFilePath(),
              QFileInfo(QStringLiteral(QUORVEL_PROGRAMME)).canonicalFilePath());
}
