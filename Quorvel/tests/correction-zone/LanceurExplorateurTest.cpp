// Showing a document in the file manager: without a file manager on the
// session bus the folder goes to the opener as one argument, whatever its
// name holds; a launcher that fails is reported to the user, one that
// succeeds says nothing.

#include <memory>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QMutex>
#include <QThread>
#include <QUrl>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/correction-zone/LanceurExplorateur.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/tests/correction-zone/EssaisVue.h"
#include "Quorvel/tests/correction-zone/FenetreZoneEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libcorekit/platform/Ouvreur.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/StockageReponse.h"

using essais_zone::FenetreZoneEnregistreuse;
using essais_zone::AttendsQue;
using soutien_quorvel::MoteurCorrecteur;

namespace {

// Starts no process and reports success. It writes into the test's own list, because the object
// itself is handed over to Ouvreur::Remplace; the list must therefore outlive the replacement.
class OuvreurEnregistreur : public Ouvreur {
public:
    explicit OuvreurEnregistreur(QStringList &appels) : appels(appels) {}
    bool Lance(QString const &programme, QStringList const &arguments) override
    {
        // The bars make argument limits visible: one argument "/a b" gives "xdg-open|/a b",
        // whereas a path split at the space would give "xdg-open|/a|b".
        appels << programme + QChar(u'|') + arguments.join(QChar(u'|'));
        return true;
    }
    QStringList &appels;
};

// Replaces the whole launcher, so the outcome is the one the test chose and no bus or opener is
// involved.
class LanceurEnregistreur : public LanceurExplorateur {
public:
    LanceurEnregistreur(QStringList &chemins, bool reussite) : chemins(chemins), reussite(reussite) {}
    bool MontreFichier(QString const &chemin) override
    {
        chemins << chemin;
        return reussite;
    }
    QStringList &chemins;
    bool reussite;
};

} // namespace

TEST(LanceurExplorateur, SansGestionnaireDeFichiersLeDossierVaALOuvreur)
{
    QDBusConnection session = QDBusConnection::sessionBus();
    // interface() can be null without a connection, hence the order of the tests. With a real file
    // manager present the opener would not be used, and the expectations below would not apply.
    if (session.isConnected() && session.interface() != nullptr &&
        session.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.FileManager1")).value())
        GTEST_SKIP() << "a file manager answers on this session bus";
    QTemporaryDir dossier;
    // A line break, a space and an accent would each show up a path that is split or re-encoded on
    // its way. Neither the folder nor doc.txt is created, so the result rests on the path alone.
    QString const sousDossier = dossier.filePath(QStringLiteral("un\nnom étrange"));
    QStringList appels;
    std::unique_ptr<Ouvreur> precedent = Ouvreur::Remplace(std::make_unique<OuvreurEnregistreur>(appels));
    struct Cas {
        QString chemin;
        QStringList appels;
    } const cas[] = {
        {sousDossier + QStringLiteral("/doc.txt"), {QStringLiteral("xdg-open|") + sousDossier}},
        {QString(), {}},
    };
    for (Cas const &c : cas) {
        // The recorder refers to this same list in each turn, so what the previous case left must
        // go.
        appels.clear();
        LanceurExplorateur lanceur;
        // The expected calls also give the expected result: the first row lists one call, so true
        // is expected; the empty path lists none, so false.
        EXPECT_EQ(lanceur.MontreFichier(c.chemin), !c.appels.isEmpty());
        EXPECT_EQ(appels, c.appels);
    }
    // The recorder refers to the local list, so it must be taken out before the list disappears.
    Ouvreur::Remplace(std::move(precedent));
}

TEST(LanceurExplorateur, EchecSignaleALUtilisateur)
{
    FenetreZoneEnregistreuse fenetre;
    auto *zone = new ZoneCorrection(MoteurCorrecteur::Contexte(), &fenetre);
    fenetre.Accueille(zone);
    for (bool reussite : {true, false}) {
        SCOPED_TRACE(reussite);
        QStringList chemins;
        std::unique_ptr<LanceurExplorateur> precedent =
            LanceurExplorateur::Remplace(std::make_unique<LanceurEnregistreur>(chemins, reussite));
        // Made anew in each turn, so the alerts counted below belong to this launch alone.
        CrochetAlertes crochet(DDialogue::kBoutonOk);
        // The line break checks that the path reaches both the launcher and the alert unchanged.
        QString const chemin = QStringLiteral("/tmp/dossier/doc\n2.txt");
        EXPECT_EQ(zone->MontreDansExplorateur(chemin), reussite);
        EXPECT_EQ(chemins, QStringList{chemin});
        // An assertion that stops the test, because the lines below read element 0.
        ASSERT_EQ(crochet.Alertes().size(), reussite ? 0u : 1u);
        if (!reussite) {
            EXPECT_EQ(crochet.Alertes()[0].message,
                      QString(TraduisTexteQuorvel("Le document ne peut être montré dans le gestionnaire de fichiers.")));
            EXPECT_EQ(crochet.Alertes()[0].explication, chemin);
        }
        LanceurExplorateur::Remplace(std::move(precedent));
    }
    // A deleted child leaves its parent's list, so the window does not delete the zone a second
    // time.
    delete zone;
    // The remembered answers of the alert boxes.
    StockageReponse::LibereSingletons();
}

// ---- On a real session bus (the program runs under dbus-run-session) ----

namespace {

// A file manager on the session bus, on a connection of its own served by a
// thread of its own: the launcher's call blocks the test's thread.
class FauxGestionnaire : public QDBusVirtualObject {
public:
    bool handleMessage(QDBusMessage const &message, QDBusConnection const &connexion) override
    {
        // Returning false makes QtDBus answer the caller with an error.
        if (message.member() != QStringLiteral("ShowItems"))
            return false;
        {
            // The list is filled on the serving thread and read by the test through Recus, so both
            // take the mutex. The inner block releases it before the reply goes out.
            QMutexLocker const verrou(&mutex);
            if (!message.arguments().isEmpty())
                recus << message.arguments().first().toStringList();
        }
        // Sent after the URLs are stored: once the launcher's blocking call returns, the test can
        // read them without waiting.
        connexion.send(message.createReply());
        return true;
    }
    QString introspect(QString const &) const override
    {
        return QStringLiteral("<interface name=\"org.freedesktop.FileManager1\"><method name=\"ShowItems\">"
                              "<arg type=\"as\" direction=\"in\"/><arg type=\"s\" direction=\"in\"/></method>"
                              "</interface>");
    }
    QStringList Recus()
    {
        // Returns a copy made under the lock, so the caller does not touch the shared list.
        QMutexLocker const verrou(&mutex);
        return recus;
    }

private:
    QMutex mutex;
    QStringList recus;
};

} // namespace

TEST(LanceurExplorateurDBus, LeGestionnaireDeLaSessionRecoitLUrlDuFichier)
{
    // The tests' environment turns the session bus off; the bus that
    // dbus-run-session started is handed over under another name.
    QByteArray const bus = qgetenv("QUORVEL_ESSAI_BUS_SESSION");
    if (bus.isEmpty())
        GTEST_SKIP() << "no session bus of its own (the test runs under dbus-run-session)";
    // The shared session connection and the named one below both find their bus through this
    // variable, so it is set ahead of the lines that use them.
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
    QString const service = QStringLiteral("org.freedesktop.FileManager1");
    if (QDBusConnection::sessionBus().interface()->isServiceRegistered(service).value())
        GTEST_SKIP() << "a real file manager answers on this session bus";

    QThread fil;
    fil.start();
    auto faux = std::make_unique<FauxGestionnaire>();
    // Calls are delivered in the object's thread, so the move comes before the registration; left
    // on the test's thread, the fake could not answer while the launcher blocks it.
    faux->moveToThread(&fil);
    // A separate named connection makes the fake another client of the bus, distinct from the
    // shared connection.
    QDBusConnection connexion = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("faux-fm"));
    ASSERT_TRUE(connexion.isConnected());
    // The object is registered before the service name, so it can already answer when the name
    // becomes visible.
    ASSERT_TRUE(connexion.registerVirtualObject(QStringLiteral("/org/freedesktop/FileManager1"), faux.get()));
    ASSERT_TRUE(connexion.registerService(service));

    QStringList appels;
    std::unique_ptr<Ouvreur> precedent = Ouvreur::Remplace(std::make_unique<OuvreurEnregistreur>(appels));
    QTemporaryDir dossier;
    // In a URL a bare # would start a fragment and %20 would be read as a space. Encoded, they
    // become %23 and %2520, which turn back into the original name.
    QStringList const chemins = {dossier.filePath(QStringLiteral("lettre.txt")),
                                 dossier.filePath(QStringLiteral("un\nnom étrange #1 %20.txt"))};
    QStringList attendus;
    for (QString const &chemin : chemins) {
        LanceurExplorateur lanceur;
        EXPECT_TRUE(lanceur.MontreFichier(chemin)) << chemin.toStdString();
        attendus << QUrl::fromLocalFile(chemin).toString(QUrl::FullyEncoded);
    }
    // The fake accumulates across both launches, so this checks the order and that each launch
    // sent exactly one URL.
    EXPECT_EQ(faux->Recus(), attendus);
    // The URL names the file exactly, whatever its name holds.
    ASSERT_EQ(faux->Recus().size(), 2);
    EXPECT_EQ(QUrl(faux->Recus()[1]).toLocalFile(), chemins[1]);
    // While the file manager answers, the opener must not be called as well.
    EXPECT_TRUE(appels.isEmpty()) << appels.join(QChar(u' ')).toStdString();

    // The file manager gone, the folder goes to the opener.
    connexion.unregisterService(service);
    // The name is given up on one connection and looked up on another, so the test waits up to
    // five seconds for it to vanish; otherwise the next launch could still reach the fake.
    ASSERT_TRUE(AttendsQue(
        [&] { return !QDBusConnection::sessionBus().interface()->isServiceRegistered(service).value(); }, 5000));
    LanceurExplorateur lanceur;
    EXPECT_TRUE(lanceur.MontreFichier(chemins[0]));
    // The opener receives the folder without lettre.txt, and this single entry also shows that the
    // earlier launches added none.
    EXPECT_EQ(appels, QStringList{QStringLiteral("xdg-open|") + dossier.path()});

    Ouvreur::Remplace(std::move(precedent));
    // The bus side is dismantled first, then the thread is stopped, and the fake is destroyed at
    // the end of the scope, when no handler can still be running on it.
    connexion.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
    QDBusConnection::disconnectFromBus(QStringLiteral("faux-fm"));
    fil.quit();
    // A QThread must have finished before it is destroyed, and quit() only asks its event loop to
    // end.
    fil.wait();
}
