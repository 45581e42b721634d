// Singleton windows between two processes: this program started again as a
// helper (see main.cpp), both on a temporary runtime folder, over the local
// channel's window endpoints.

#include <csignal>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "libcorekit/platform/CanalFenetres.h"
#include "libcorekit/platform/Fenetres.h"
#include "libguikit/desktop/RoutinesFenetre.h"

using namespace RoutinesFenetre;

namespace {

// Gives each test its own runtime folder, so windows of other sessions or earlier tests cannot be
// found by mistake. Tests start helpers with Lance and talk to them in lines; TearDown ends
// whatever still runs, also after a failed ASSERT.
class Singleton : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid());
        ancien = qgetenv("XDG_RUNTIME_DIR");
        // Set in this process too, since the searches and the creations made by the tests run
        // here; the helper gets the same folder in Lance.
        qputenv("XDG_RUNTIME_DIR", dossier.path().toLocal8Bit());
    }
    void TearDown() override
    {
        for (auto &aide : aides)
            if (aide->state() != QProcess::NotRunning) {
                aide->kill();
                aide->waitForFinished(5000);
            }
        // qgetenv gives an empty array for an unset variable, so empty means removing it again
        // instead of leaving it set to nothing.
        if (ancien.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", ancien);
    }

    // Starts a helper and waits for its first line.
    QProcess *Lance(QStringList const &arguments, QByteArray *ligne)
    {
        auto aide = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dossier.path());
        // The helper needs no display this way.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        aide->setProcessEnvironment(env);
        aide->start(QCoreApplication::applicationFilePath(), arguments);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a method
        // returning a pointer does not allow.
        EXPECT_TRUE(aide->waitForStarted(10000));
        *ligne = LisLigne(*aide);
        // The vector owns the process. The pointer handed out stays good when later helpers make
        // the vector grow, because only the unique_ptr moves.
        aides.push_back(std::move(aide));
        return aides.back().get();
    }
    // Waits in slices of 200 ms, for about 20 s in all. With nothing received the result is empty,
    // so the caller's comparison fails instead of the test hanging. The line end is trimmed off.
    static QByteArray LisLigne(QProcess &aide)
    {
        QElapsedTimer t;
        t.start();
        while (!aide.canReadLine() && t.elapsed() < 20000)
            aide.waitForReadyRead(200);
        return aide.readLine().trimmed();
    }

    // Declared before the helpers and so destroyed after them: the folder is removed once no
    // process object is left.
    QTemporaryDir dossier;
    QByteArray ancien;
    std::vector<std::unique_ptr<QProcess>> aides;
};

TEST_F(Singleton, AnotherProgramsWindowIsFoundAndGoneWhenWithdrawn)
{
    // Starts at 1 so that the 0 checked below must have been written by the failed search.
    IdFenetre trouvee = 1;
    EXPECT_FALSE(SingletonApplicationFenetreExiste(u"QorvQTest", trouvee));
    EXPECT_EQ(trouvee, 0u);

    QByteArray ligne;
    QProcess *aide = Lance({QStringLiteral("--aide-singleton"), QStringLiteral("QorvQTest"),
                            QStringLiteral("Quorvel privé")},
                           &ligne);
    ASSERT_TRUE(ligne.startsWith("pret")) << ligne.toStdString();
    ASSERT_TRUE(SingletonApplicationFenetreExiste(u"QorvQTest", trouvee));
    EXPECT_NE(trouvee, 0u);
    EXPECT_EQ(QString(DonneNomClasse(trouvee)), QStringLiteral("QorvQTest"));
    EXPECT_EQ(QString(DonneTitreFenetre(trouvee)), QStringLiteral("Quorvel privé"));
    // The process number tells the helper's window from one of this program, which would carry our
    // own.
    EXPECT_EQ(SystemeFenetres::Courant().Processus(trouvee), aide->processId());
    EXPECT_FALSE(SystemeFenetres::Courant().EstVisible(trouvee)) << "a singleton window is never shown";
    IdFenetre autre = 0;
    EXPECT_FALSE(SingletonApplicationFenetreExiste(u"QuorvelConfigQ", autre));

    // Brought to the front: the other program raises its window.
    MetsFenetreEnAvantPlan(trouvee);
    // The helper's answer shows that the request reached the other process; a local effect alone
    // would print nothing.
    EXPECT_EQ(LisLigne(*aide), "actif");

    // Withdrawing it from here withdraws nothing of the other program's.
    SingletonApplicationDetruitFenetre(u"QorvQTest");
    EXPECT_TRUE(SingletonApplicationFenetreExiste(u"QorvQTest", trouvee));

    // Reading the reply before searching again makes the order certain: the window is withdrawn
    // before the next line looks for it.
    aide->write("retire\n");
    EXPECT_EQ(LisLigne(*aide), "retire");
    EXPECT_FALSE(SingletonApplicationFenetreExiste(u"QorvQTest", trouvee));
    EXPECT_EQ(trouvee, 0u);
    // With its input closed the helper must end by itself; the kill in TearDown would hide one
    // that does not.
    aide->closeWriteChannel();
    EXPECT_TRUE(aide->waitForFinished(10000));
}

TEST_F(Singleton, AKilledProgramLeavesNoWindow)
{
    QByteArray ligne;
    QProcess *aide = Lance({QStringLiteral("--aide-singleton"), QStringLiteral("QuorvelConfigQ"), QString()}, &ligne);
    ASSERT_TRUE(ligne.startsWith("pret"));
    IdFenetre trouvee = 0;
    // Found while the helper lives, so the failure to find it further down comes from the kill.
    ASSERT_TRUE(SingletonApplicationFenetreExiste(u"QuorvelConfigQ", trouvee));
    // Killed without withdrawing its endpoint: the socket file stays behind.
    aide->kill();
    ASSERT_TRUE(aide->waitForFinished(10000));
    // Sockets are listed under QDir::System. This look must come before the search, because the
    // search is what removes the stale file: the folder is not empty here and empty after it.
    EXPECT_FALSE(QDir(canal::DossierFenetresCanal()).entryList(QDir::System | QDir::Files).isEmpty());
    EXPECT_FALSE(SingletonApplicationFenetreExiste(u"QuorvelConfigQ", trouvee));
    EXPECT_EQ(trouvee, 0u);
    EXPECT_TRUE(QDir(canal::DossierFenetresCanal()).entryList(QDir::System | QDir::Files).isEmpty())
        << "the stale endpoint is removed";
}

TEST_F(Singleton, AnEndpointThatNeverAnswersIsNotFoundWithinTheLimit)
{
    QByteArray ligne;
    Lance({QStringLiteral("--aide-muet"), QStringLiteral("QorvQMuet")}, &ligne);
    ASSERT_EQ(ligne, "pret");
    QElapsedTimer t;
    t.start();
    IdFenetre trouvee = 0;
    EXPECT_FALSE(SingletonApplicationFenetreExiste(u"QorvQMuet", trouvee));
    // The 3000 ms on top of the limit leave room for a slow machine while still catching a search
    // that waits without end.
    EXPECT_LT(t.elapsed(), canal::kDelaiRequeteFenetreMs + 3000);
}

TEST_F(Singleton, OwnWindowsOfAnyClassName)
{
    // Names that would be awkward as file names: "/../" would climb out of a folder, and 300
    // characters exceed the 255 bytes common file systems allow.
    struct Cas {
        char const *nom;
        UniChaine classe;
    } const cas[] = {
        {"plain", u"Prive_QuorvelQ"},
        {"with slashes", u"Quorvel/../Prive"},
        {"300 characters", UniChaine(QString(300, QLatin1Char('q')))},
        {"control characters", UniChaine(QStringLiteral("Quorvel\n\t\x01Q"))},
        {"hidden-looking", u".QorvQ"},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        IdFenetre const premiere = SingletonApplicationCreeFenetre(c.classe, u"Fenêtre");
        ASSERT_NE(premiere, 0u);
        // A second one of the same class is a second window.
        IdFenetre const seconde = SingletonApplicationCreeFenetre(c.classe, u"Fenêtre");
        ASSERT_NE(seconde, 0u);
        EXPECT_NE(premiere, seconde);
        IdFenetre trouvee = 0;
        ASSERT_TRUE(SingletonApplicationFenetreExiste(c.classe, trouvee));
        // Either window is a right answer, as the class name is all the search is given.
        EXPECT_TRUE(trouvee == premiere || trouvee == seconde);
        EXPECT_EQ(QString(DonneNomClasse(trouvee)), QString(c.classe));
        // Our own endpoint brought to the front does not wait on itself.
        MetsFenetreEnAvantPlan(trouvee);
        // Each call takes away one window of the class: two exist, one is left after this call and
        // none after the next.
        SingletonApplicationDetruitFenetre(c.classe);
        EXPECT_TRUE(SingletonApplicationFenetreExiste(c.classe, trouvee)) << "one is left";
        SingletonApplicationDetruitFenetre(c.classe);
        EXPECT_FALSE(SingletonApplicationFenetreExiste(c.classe, trouvee));
        SingletonApplicationDetruitFenetre(c.classe); // none left: nothing happens
    }
    // No files are left outside the channel's folder.
    for (QString const &f : QDir(canal::DossierFenetresCanal()).entryList(QDir::AllEntries | QDir::System |
                                                                           QDir::NoDotAndDotDot | QDir::Hidden))
        EXPECT_FALSE(f.contains(QLatin1Char('/')));
    // One entry in the runtime folder shows that the class with "/../" put nothing beside the
    // channel's folder.
    EXPECT_TRUE(QDir(dossier.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot) ==
                QStringList{QStringLiteral("quorvel")});
}

} // namespace
