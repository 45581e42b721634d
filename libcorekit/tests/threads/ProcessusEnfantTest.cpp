#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// A child process started while another thread runs, then data handed to that
// thread under a mutex. In a ThreadSanitizer tree, a child that shared the
// program's memory took the main thread out of the sanitizer's record: the
// hand-over below was reported as a race with the write made before the child,
// and the write made after it was not recorded at all. Elsewhere, the child's
// results are what Qt reports.
TEST(ProcessusEnfant, UnEnfantLanceLaisseLeFilPrincipalSuivi)
{
    int donnee = 0;
    int lu = -1;
    std::mutex verrou;
    std::condition_variable reveil;
    bool pret = false;
    std::thread lecteur([&] {
        std::unique_lock<std::mutex> l(verrou);
        reveil.wait(l, [&] { return pret; });
        lu = donnee;
    });
    donnee = 1;

    QProcess enfant;
    enfant.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("echo sortie; exit 7")});
    ASSERT_TRUE(enfant.waitForFinished(30000));
    EXPECT_EQ(enfant.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(enfant.exitCode(), 7);
    EXPECT_EQ(enfant.readAllStandardOutput(), QByteArray("sortie\n"));

    // A program that cannot start still says so.
    QProcess absent;
    absent.start(QStringLiteral("/nonexistent/quorvel-enfant"), {});
    EXPECT_FALSE(absent.waitForStarted(30000));
    EXPECT_EQ(absent.error(), QProcess::FailedToStart);

    donnee = 2;
    {
        std::lock_guard<std::mutex> l(verrou);
        pret = true;
    }
    reveil.notify_one();
    lecteur.join();
    EXPECT_EQ(lu, 2);
}

} // namespace
