// Named messages of singleton windows reach the program's native event
// filters, as a window procedure's messages would on Windows.

#include <gtest/gtest.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include "libcorekit/platform/CanalFenetres.h"
#include "libguikit/desktop/RoutinesFenetre.h"

namespace {

// Records the named messages it sees; takes those whose name starts with
// "Pris_" and answers them with wParam + lParam.
class FiltreMessagesEssai : public QAbstractNativeEventFilter {
public:
    // Qt offers native events of different kinds here, and message is an untyped pointer. The type
    // must therefore be compared before the cast.
    bool nativeEventFilter(QByteArray const &type, void *message, qintptr *resultat) override
    {
        if (type != RoutinesFenetre::kTypeMessageFenetreCanal) {
            ++autres;
            return false;
        }
        auto const *m = static_cast<canal::MessageFenetreCanal const *>(message);
        // Copied, so the tests can read the record after the call has returned. It is stored
        // before the name is checked, so refused messages are recorded too.
        vus.push_back(*m);
        if (!m->nom.startsWith(QLatin1String("Pris_")))
            return false;
        *resultat = static_cast<qintptr>(m->wParam + m->lParam);
        return true;
    }
    // Taken and refused messages in order of arrival; the tests clear it between cases.
    std::vector<canal::MessageFenetreCanal> vus;
    int autres = 0;
};

class MessagesSingleton : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid());
        ancien = qgetenv("XDG_RUNTIME_DIR");
        // Set before a test creates its window, so the window's channel does not use the session's
        // own runtime folder.
        qputenv("XDG_RUNTIME_DIR", dossier.path().toLocal8Bit());
    }
    void TearDown() override
    {
        // Done while the variable still points at the temporary folder. The filter is a member of
        // the fixture, so the application must let go of it before it is destroyed; removing one
        // that was never installed does nothing.
        RoutinesFenetre::SingletonApplicationDetruitFenetre(kClasse);
        QCoreApplication::instance()->removeNativeEventFilter(&filtre);
        // An empty saved value is treated as a variable that was not set.
        if (ancien.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", ancien);
    }

    static constexpr char16_t kClasse[] = u"QorvQMessagesEssai";
    QTemporaryDir dossier;
    QByteArray ancien;
    FiltreMessagesEssai filtre;
};

TEST_F(MessagesSingleton, SentAndPostedMessagesGoThroughTheNativeFilters)
{
    IdFenetre const id = RoutinesFenetre::SingletonApplicationCreeFenetre(kClasse, u"Privé");
    ASSERT_NE(id, 0u);
    QCoreApplication::instance()->installNativeEventFilter(&filtre);

    struct Cas {
        char const *nom;
        QString message;
        int64_t wParam, lParam;
        // For a taken message this is the sum, 40 + 2 = 42; a refused one gives 0 whatever its
        // parameters.
        int64_t reponse; // the sender's answer
    } const cas[] = {
        {"taken: the filter's result", QStringLiteral("Pris_Essai"), 40, 2, 42},
        {"taken, negative parameters", QStringLiteral("Pris_Negatif"), -5, -6, -11},
        {"not taken: 0", QStringLiteral("Quorvel_FermerQuorvel"), 1, 2, 0},
        {"accents in the name", QStringLiteral("Pris_Fenêtre«»"), 0, 1, 1},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        filtre.vus.clear();
        // The sender waits for the answer, so the filter has already run when this returns and its
        // record can be read at once.
        std::optional<int64_t> const r = canal::EnvoieMessageFenetre(id, c.message, c.wParam, c.lParam);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(*r, c.reponse);
        ASSERT_EQ(filtre.vus.size(), 1u);
        EXPECT_EQ(filtre.vus[0].nom, c.message);
        EXPECT_EQ(filtre.vus[0].wParam, c.wParam);
        EXPECT_EQ(filtre.vus[0].lParam, c.lParam);
        EXPECT_TRUE(filtre.vus[0].envoye);
    }

    filtre.vus.clear();
    ASSERT_TRUE(canal::PosteMessageFenetre(id, QStringLiteral("Pris_Poste"), 3, 4));
    // Posting gives no answer back. The message arrives once the event loop runs, so the test lets
    // it run for up to five seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !filtre.vus.empty(); }, 5000));
    ASSERT_EQ(filtre.vus.size(), 1u);
    EXPECT_EQ(filtre.vus[0].nom, QStringLiteral("Pris_Poste"));
    // This flag tells a posted message from a sent one.
    EXPECT_FALSE(filtre.vus[0].envoye);
}

TEST_F(MessagesSingleton, WithoutAFilterASentMessageIsAnsweredZero)
{
    IdFenetre const id = RoutinesFenetre::SingletonApplicationCreeFenetre(kClasse, u"Privé");
    ASSERT_NE(id, 0u);
    // The fixture's filter exists but is not installed yet. The answer is a real 0, which differs
    // from an empty optional.
    std::optional<int64_t> const r = canal::EnvoieMessageFenetre(id, QStringLiteral("Pris_Essai"), 1, 1);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, 0);
    EXPECT_TRUE(filtre.vus.empty());

    // A filter removed again sees nothing more.
    QCoreApplication::instance()->installNativeEventFilter(&filtre);
    // With the filter in place the same message gives 1 + 1 = 2.
    EXPECT_EQ(canal::EnvoieMessageFenetre(id, QStringLiteral("Pris_Essai"), 1, 1), 2);
    QCoreApplication::instance()->removeNativeEventFilter(&filtre);
    EXPECT_EQ(canal::EnvoieMessageFenetre(id, QStringLiteral("Pris_Essai"), 1, 1), 0);
    // The one record comes from the call made while the filter was installed.
    EXPECT_EQ(filtre.vus.size(), 1u);
}

} // namespace
