/*
 * Checks how DDialogueNotification::Affiche turns an alert and a button mask into a desktop
 * notification, and how the centre's reply comes back as one button value passed to a callback.
 * The first group of tests runs against an in-memory centre whose fields and signals the test
 * drives directly. The second group sends real D-Bus messages to a fake server living on another
 * thread, and is skipped unless an environment variable is set. The menu shortcut and the
 * notification service are set through static calls and outlast a test, so the fixtures install
 * them in SetUp and replace them in TearDown.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QFileInfo>
#include <QMutex>
#include <QThread>

#include "SoutienAlertes.h"

#include "libguikit/composites/DAlerteNotification.h"
#include "libguikit/composites/ServiceNotificationDBus.h"

using namespace DDialogue;
using namespace soutien_alertes;

namespace {

// Shares its name with the type it builds from. Raccourci:: still finds the type, because lookup
// before :: ignores functions, while Raccourci() calls this one. The third field must name the
// desktop file the fixtures create; its base name, quorvel, is what the centre gets as desktop
// entry.
Raccourci::InfosPourRaccourci Raccourci()
{
    return {UniChaine(u"quorvel"), UniChaine(), UniChaine(u"Brenmar/quorvel.desktop"), UniChaine(), UniChaine()};
}

// The type 6 is the same value that DonneTypeDialogue() gives for a DAlerteNotification in the
// icon test.
DAlerteInfo Alerte()
{
    return DAlerteInfo(static_cast<DAlerteInfo::eTypeDialogue>(6), u"Texte corrigé", u"3 corrections", u"");
}

// What the callback got, and on which thread.
struct Reponses {
    std::vector<eBoutons> valeurs;
    std::vector<QThread *> fils;
    // The returned function keeps a pointer to this object, so the object must stay alive and at
    // the same address until its notification is answered. Nothing is locked: the tests expect the
    // calls on the GUI thread, where the vectors are also read.
    FonctionReponse Rappel()
    {
        return [this](eBoutons const &b) {
            valeurs.push_back(b);
            fils.push_back(QThread::currentThread());
        };
    }
};

class Notification : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder and the desktop file must exist before a notification is shown: Affiche
        // returns false when the shortcut's file is missing, as the refusal test checks.
        QDir().mkpath(QString(Raccourci::DonneDossierMenuDemarrerProgrammes()) + QStringLiteral("/Brenmar"));
        EcrisEntreeBureau(QStringLiteral("Brenmar/quorvel.desktop"));
        DAlerteNotification::MetsRaccourci(Raccourci());
    }
    // The shortcut is static state; an empty one puts back the "no menu entry" condition, so that
    // no later test inherits this one.
    void TearDown() override { DAlerteNotification::MetsRaccourci({}); }
    CentreFictif centre;
};

TEST_F(Notification, ActionsAreTheButtonsInBitOrderWithoutAmpersands)
{
    struct Cas {
        char const *nom;
        int masque;
        std::vector<UniChaine> textes;
        QStringList noms; // the actions' names, in order
        // In milliseconds. The cases with no action expect -1, the cases with actions 25000.
        int expiration;
    };
    // A lone Ok gives the same result as an empty mask: no action at all. The masks are written in
    // another order than the expected names, to show that the bits decide the order and not the
    // way the mask was put together.
    std::vector<Cas> const cas = {
        {"ok alone", kBoutonOk, {}, {}, -1},
        {"no button", 0, {}, {}, -1},
        {"yes no", kBoutonNon | kBoutonOui, {}, {QStringLiteral("kBoutonOui"), QStringLiteral("kBoutonNon")}, 25000},
        {"own buttons", kBoutonMaison2 | kBoutonMaison1 | kBoutonOk,
         {UniChaine(u"&Ouvrir"), UniChaine(u"Plus && tard")},
         {QStringLiteral("kBoutonOk"), QStringLiteral("kBoutonMaison1"), QStringLiteral("kBoutonMaison2")}, 25000},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // All the cases share one centre; without this, montres[0] would still be the first case's
        // notification.
        centre->montres.clear();
        ASSERT_TRUE(DDialogueNotification::Affiche(Alerte(), c.masque, kBoutonOk, kBoutonOk, c.textes, {}));
        ASSERT_EQ(centre->montres.size(), 1u);
        IServiceNotification::Contenu const &n = centre->montres[0];
        EXPECT_EQ(n.titre, QStringLiteral("Texte corrigé"));
        EXPECT_EQ(n.corps, QStringLiteral("3 corrections"));
        EXPECT_EQ(n.entreeBureau, QStringLiteral("quorvel"));
        EXPECT_EQ(n.expirationMs, c.expiration);
        QStringList noms;
        // The list is flat, a key followed by its label, hence the step of 2. value() gives an
        // empty string past the end, so a key without a label fails the isEmpty check instead of
        // reading out of range.
        for (int i = 0; i < n.actions.size(); i += 2) {
            noms << n.actions[i];
            EXPECT_FALSE(n.actions.value(i + 1).contains(u'&')) << n.actions.value(i + 1).toStdString();
            EXPECT_FALSE(n.actions.value(i + 1).isEmpty());
        }
        EXPECT_EQ(noms, c.noms);
        // Only the last case has this bit. Its keys sit at 0, 2 and 4, so the two custom labels
        // are at 3 and 5. Every ampersand goes, doubled or not: "Plus && tard" keeps the two
        // spaces that stood around the pair.
        if (c.masque & kBoutonMaison1) {
            EXPECT_EQ(n.actions[3], QStringLiteral("Ouvrir"));
            EXPECT_EQ(n.actions[5], QStringLiteral("Plus  tard"));
        }
    }
}

TEST_F(Notification, AnswersOfTheCentreOnTheGuiThread)
{
    // The four notifications below get the ids 7 to 10 in this fixture. The emitting thread
    // answers 7, 8 and 9, which leaves 10 for the loss of the service.
    Reponses r;
    ASSERT_TRUE(DDialogueNotification::Affiche(Alerte(), kBoutonOui | kBoutonNon, kBoutonOui, kBoutonNon, {}, r.Rappel()));
    ASSERT_TRUE(DDialogueNotification::Affiche(Alerte(), kBoutonOui | kBoutonNon, kBoutonOui, kBoutonNon, {}, r.Rappel()));
    ASSERT_TRUE(DDialogueNotification::Affiche(Alerte(), kBoutonOui | kBoutonNon, kBoutonOui, kBoutonNon, {}, r.Rappel()));
    ASSERT_TRUE(DDialogueNotification::Affiche(Alerte(), kBoutonOui | kBoutonNon, kBoutonOui, kBoutonNon, {}, r.Rappel()));
    EXPECT_EQ(DDialogueNotification::NombreEnAttente(), 4);
    FauxServiceNotification *service = centre.Prete();
    // The centre speaks from a thread of its own.
    std::thread autre([service] {
        emit service->SignalAction(7, QStringLiteral("kBoutonNon"));
        emit service->SignalAction(8, QStringLiteral("default")); // a click on the body
        emit service->SignalFermee(9, 2);                         // dismissed
        emit service->SignalAction(999, QStringLiteral("kBoutonOui")); // never sent
        emit service->SignalAction(7, QStringLiteral("kBoutonOui"));   // already answered
        emit service->SignalFermee(7, 3);
    });
    // Joining first makes the next check exact: every signal has been emitted, yet no callback has
    // run, since the GUI thread has not processed events in between.
    autre.join();
    EXPECT_TRUE(r.valeurs.empty()) << "answers wait for the GUI thread's event loop";
    EXPECT_TRUE(Attends([&] { return r.valeurs.size() >= 3; }));
    // A further pass of the event loop gives a surplus answer, for instance from id 999 or the
    // repeated 7, the chance to show up before the exact comparison.
    QCoreApplication::processEvents();
    // Id 7 gives kBoutonNon from its action name. Id 8, a click on the body, and id 9, a
    // dismissal, both give kBoutonAucun. The later signals for 7 add nothing, since the first
    // answer ended it.
    EXPECT_EQ(r.valeurs, (std::vector<eBoutons>{kBoutonNon, kBoutonAucun, kBoutonAucun}));
    for (QThread *fil : r.fils)
        EXPECT_EQ(fil, qApp->thread());
    // Losing the centre answers what is left, never "retry".
    emit service->SignalServicePerdu();
    EXPECT_TRUE(Attends([&] { return r.valeurs.size() == 4; }));
    EXPECT_EQ(r.valeurs.back(), kBoutonAucun);
    EXPECT_EQ(DDialogueNotification::NombreEnAttente(), 0);
    // Nothing was hidden: a mask with buttons keeps the notification.
    EXPECT_TRUE(service->caches.empty());
}

TEST_F(Notification, OkAloneIsHiddenWhenAnswered)
{
    Reponses r;
    ASSERT_TRUE(DDialogueNotification::Affiche(Alerte(), kBoutonOk, kBoutonOk, kBoutonOk, {}, r.Rappel()));
    // The answer is accepted although a lone Ok is sent without any action, as the first test
    // shows.
    emit centre->SignalAction(7, QStringLiteral("kBoutonOk"));
    EXPECT_TRUE(Attends([&] { return !r.valeurs.empty(); }));
    EXPECT_EQ(r.valeurs, std::vector<eBoutons>{kBoutonOk});
    EXPECT_EQ(centre->caches, std::vector<uint32_t>{7});
}

TEST_F(Notification, RefusalsReportFalse)
{
    struct Cas {
        char const *nom;
        // Run after the shared state has been put back to a working one, so each case breaks just
        // one condition.
        std::function<void()> prepare;
    };
    std::vector<Cas> const cas = {
        {"no centre", [this] { centre->disponible = false; }},
        {"centre refuses", [this] { centre->refuse = true; }},
        {"no menu entry", [] { DAlerteNotification::MetsRaccourci({}); }},
        {"menu entry missing",
         [] {
             auto r = Raccourci();
             r.cheminRelatif = UniChaine(u"Brenmar/absent.desktop");
             DAlerteNotification::MetsRaccourci(r);
         }},
        {"menu entry outside its folder",
         [] {
             auto r = Raccourci();
             r.cheminRelatif = UniChaine(u"../quorvel.desktop");
             DAlerteNotification::MetsRaccourci(r);
         }},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Undoes the previous case. Otherwise the unavailable centre of the first case would make
        // all the later ones return false for the wrong reason.
        centre->disponible = true;
        centre->refuse = false;
        DAlerteNotification::MetsRaccourci(Raccourci());
        c.prepare();
        EXPECT_FALSE(DDialogueNotification::Affiche(Alerte(), kBoutonOk, kBoutonOk, kBoutonOk, {}, {}));
    }
    // A refused notification must not stay registered, or its callback would wait for an answer
    // that cannot come.
    EXPECT_EQ(DDialogueNotification::NombreEnAttente(), 0);
}

TEST_F(Notification, TheIconIsWrittenOnceWhereTheCentreReadsIt)
{
    QString const chemin = Dossier() + QStringLiteral("/icone_notification.png");
    // An existing file is kept, so one left by an earlier run would hide a failure to write.
    QFile::remove(chemin);
    QPixmap icone(16, 16);
    icone.fill(Qt::blue);
    // The constructor itself writes the picture: the file is checked right after it, before
    // anything is shown.
    DAlerteNotification const n(icone, UniChemin(UniChaine(chemin)), Raccourci(), u"M", u"E");
    EXPECT_EQ(n.DonneTypeDialogue(), 6);
    ASSERT_TRUE(QFileInfo::exists(chemin));
    QImage const ecrite(chemin);
    EXPECT_EQ(ecrite.pixelColor(3, 3), QColor(Qt::blue));
    ASSERT_TRUE(DDialogueNotification::Affiche(n, kBoutonOk, kBoutonOk, kBoutonOk, {}, {}));
    EXPECT_EQ(centre->montres.back().image, chemin);
    // An existing file is kept.
    QPixmap rouge(16, 16);
    rouge.fill(Qt::red);
    DAlerteNotification const autre(rouge, UniChemin(UniChaine(chemin)), Raccourci(), u"M", u"E");
    EXPECT_EQ(QImage(chemin).pixelColor(3, 3), QColor(Qt::blue));
}

// --- The freedesktop centre on a private session bus --------------------------------

// A fake "org.freedesktop.Notifications" on its own connection and thread, so
// that the GUI thread's blocking calls reach it.
class FauxCentreDBus : public QDBusVirtualObject {
public:
    // Chooses the reply to Notify: a new id, a D-Bus error, an id sent after 1500 ms, or a string
    // in place of the unsigned integer.
    enum Mode { kNormal, kErreur, kLent, kMauvaisType };
    // Atomic because the test sets it from the GUI thread while the fake reads it on its own.
    std::atomic<Mode> mode{kNormal};
    QMutex verrou;
    std::vector<QDBusMessage> appels;
    // Used only while handling a message, so it needs no lock. The first accepted Notify gets 40;
    // error and string replies use up no id.
    uint prochainId = 40;

    QString introspect(QString const &) const override { return QString(); }
    bool handleMessage(QDBusMessage const &message, QDBusConnection const &connexion) override
    {
        {
            QMutexLocker garde(&verrou);
            appels.push_back(message);
        }
        QDBusMessage reponse;
        if (message.member() == QLatin1String("Notify")) {
            switch (mode.load()) {
            case kErreur:
                reponse = message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.Failed"),
                                                   QStringLiteral("refusée"));
                break;
            case kLent:
                QThread::msleep(1500);
                reponse = message.createReply(QVariantList{prochainId++});
                break;
            case kMauvaisType:
                reponse = message.createReply(QVariantList{QStringLiteral("41")});
                break;
            default:
                reponse = message.createReply(QVariantList{prochainId++});
                break;
            }
        } else {
            reponse = message.createReply();
        }
        connexion.send(reponse);
        // Tells QtDBus that the message was handled and that the reply above is the answer.
        return true;
    }
    // Returns a copy taken under the lock, so the caller can walk through it while the fake's
    // thread goes on recording.
    std::vector<QDBusMessage> Appels()
    {
        QMutexLocker garde(&verrou);
        return appels;
    }
};

class NotificationDBus : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp prevents the test body from running but not TearDown, which is why
        // TearDown first looks at serveur.
        if (qgetenv("QUORVEL_TEST_DBUS").isEmpty())
            GTEST_SKIP() << "runs under dbus-run-session (guikit_composites_tests_dbus)";
        QDir().mkpath(QString(Raccourci::DonneDossierMenuDemarrerProgrammes()) + QStringLiteral("/Brenmar"));
        EcrisEntreeBureau(QStringLiteral("Brenmar/quorvel.desktop"));
        DAlerteNotification::MetsRaccourci(Raccourci());
        fil.start();
        // Created without a parent, as moveToThread requires, and held by a plain pointer;
        // TearDown deletes it.
        faux = new FauxCentreDBus;
        faux->moveToThread(&fil);
        // A named connection is separate from the shared session one and has its own unique bus
        // name, so the fake is a distinct peer of the code under test.
        serveur = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("faux_centre")));
        ASSERT_TRUE(serveur->isConnected());
        // The object is registered before the name is claimed, so whoever sees the name appear
        // also finds the object.
        ASSERT_TRUE(serveur->registerVirtualObject(QStringLiteral("/org/freedesktop/Notifications"), faux));
        ASSERT_TRUE(serveur->registerService(QStringLiteral("org.freedesktop.Notifications")));
        // The 500 stands against the 1500 ms that the fake sleeps in its slow mode.
        DDialogueNotification::MetsService(std::make_unique<ServiceNotificationDBus>(500));
    }
    void TearDown() override
    {
        if (!serveur)
            return;
        auto absent = std::make_unique<FauxServiceNotification>();
        absent->disponible = false;
        DDialogueNotification::MetsService(std::move(absent));
        serveur->unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        serveur->unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
        serveur.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("faux_centre"));
        // The deletion runs on the thread the object belongs to, and the call blocks until it is
        // done. It must come before quit(): with the event loop stopped, the request would never
        // be carried out and this would wait forever.
        QMetaObject::invokeMethod(faux, [this] { delete faux; }, Qt::BlockingQueuedConnection);
        fil.quit();
        // A QThread must not be destroyed while running, and fil is a member destroyed soon after
        // TearDown.
        fil.wait();
        DAlerteNotification::MetsRaccourci({});
    }
    // Path, interface and name are identical whichever connection sends, so only the sender tells
    // a real signal from an intruder's.
    void Signale(QString const &nom, QVariantList arguments, QDBusConnection *depuis = nullptr)
    {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                         QStringLiteral("org.freedesktop.Notifications"), nom);
        signal.setArguments(arguments);
        (depuis ? *depuis : *serveur).send(signal);
    }
    QThread fil;
    FauxCentreDBus *faux = nullptr;
    std::unique_ptr<QDBusConnection> serveur;
};

TEST_F(NotificationDBus, NotifyCarriesTheContentActionsAndHints)
{
    EXPECT_TRUE(DDialogueNotification::PeutUtiliserAPIToastNotification());
    QString const image = Dossier() + QStringLiteral("/icone_dbus.png");
    QPixmap icone(8, 8);
    icone.fill(Qt::green);
    DAlerteNotification const n(icone, UniChemin(UniChaine(image)), Raccourci(), u"Texte corrigé", u"3 corrections");
    ASSERT_TRUE(DDialogueNotification::Affiche(n, kBoutonOui | kBoutonNon, kBoutonOui, kBoutonNon, {}, {}));
    std::vector<QDBusMessage> const appels = faux->Appels();
    ASSERT_FALSE(appels.empty());
    QDBusMessage const &notify = appels.back();
    EXPECT_EQ(notify.member(), QStringLiteral("Notify"));
    // Pins the argument types on the wire: text, unsigned id, three texts, list of texts, map of
    // variants, signed integer.
    EXPECT_EQ(notify.signature(), QStringLiteral("susssasa{sv}i"));
    QVariantList const a = notify.arguments();
    ASSERT_EQ(a.size(), 8);
    // A zero id asks for a new notification rather than the replacement of an existing one.
    EXPECT_EQ(a[1].toUInt(), 0u);
    EXPECT_EQ(a[3].toString(), QStringLiteral("Texte corrigé"));
    EXPECT_EQ(a[4].toString(), QStringLiteral("3 corrections"));
    QStringList const actions = a[5].toStringList();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0], QStringLiteral("kBoutonOui"));
    EXPECT_EQ(actions[2], QStringLiteral("kBoutonNon"));
    EXPECT_FALSE(actions[1].contains(u'&'));
    // QtDBus hands over a map inside a message as a QDBusArgument, so it needs qdbus_cast, whereas
    // the string list above converts directly.
    QVariantMap const indications = qdbus_cast<QVariantMap>(a[6]);
    EXPECT_EQ(indications.value(QStringLiteral("image-path")).toString(), image);
    EXPECT_EQ(indications.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("quorvel"));
    EXPECT_EQ(a[7].toInt(), 25000);
}

TEST_F(NotificationDBus, TheThreeSignalsAnswerAndOnlyTheOwnerIsHeard)
{
    // One notification per answer (ids 40 to 43); the bus does not keep the order
    // between notifications, each one's answer is checked on its own.
    std::vector<Reponses> r(4);
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(DDialogueNotification::Affiche(Alerte(), i == 3 ? int(kBoutonOk) : int(kBoutonOui | kBoutonNon),
                                                   kBoutonOui, kBoutonNon, {}, r[i].Rappel()));
    // A signal from a connection that does not own the name is ignored.
    QDBusConnection intrus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("intrus"));
    Signale(QStringLiteral("ActionInvoked"), {uint(40), QStringLiteral("kBoutonOui")}, &intrus);
    Signale(QStringLiteral("NotificationClosed"), {uint(41), uint(2)}, &intrus);
    // Here success means running out the 300 ms with all four still waiting; the wait gives the
    // intruder's signals time to arrive.
    EXPECT_FALSE(Attends([&] { return DDialogueNotification::NombreEnAttente() < 4; }, 300));
    // The intruder said kBoutonOui for the same id, so the kBoutonNon expected below also proves
    // that its signal had no effect.
    Signale(QStringLiteral("ActionInvoked"), {uint(40), QStringLiteral("kBoutonNon")});
    Signale(QStringLiteral("ActionInvoked"), {uint(41), QStringLiteral("default")});
    Signale(QStringLiteral("NotificationClosed"), {uint(42), uint(1)});
    Signale(QStringLiteral("NotificationClosed"), {uint(777), uint(2)});
    Signale(QStringLiteral("ActionInvoked"), {uint(43), QStringLiteral("kBoutonOk")});
    EXPECT_TRUE(Attends([&] { return DDialogueNotification::NombreEnAttente() == 0; }));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    std::vector<eBoutons> const attendus = {kBoutonNon, kBoutonAucun, kBoutonAucun, kBoutonOk};
    for (size_t i = 0; i < r.size(); ++i) {
        SCOPED_TRACE(i);
        // Comparing whole vectors checks the value and also that each callback ran exactly once.
        EXPECT_EQ(r[i].valeurs, std::vector<eBoutons>{attendus[i]});
        for (QThread *f : r[i].fils)
            EXPECT_EQ(f, qApp->thread());
    }
    // The Ok-only notification is hidden once answered.
    EXPECT_TRUE(Attends([&] {
        // The hide request is recorded on the fake's thread and may arrive after the answer, so
        // fresh copies of the calls are searched until the wait ends.
        for (QDBusMessage const &m : faux->Appels())
            if (m.member() == QLatin1String("CloseNotification") && m.arguments().value(0).toUInt() == 43)
                return true;
        return false;
    }));
    QDBusConnection::disconnectFromBus(QStringLiteral("intrus"));
}

TEST_F(NotificationDBus, ErrorsSlowAnswersAndWrongTypesAreRefusals)
{
    for (auto const mode : {FauxCentreDBus::kErreur, FauxCentreDBus::kLent, FauxCentreDBus::kMauvaisType}) {
        SCOPED_TRACE(static_cast<int>(mode));
        faux->mode = mode;
        EXPECT_FALSE(DDialogueNotification::Affiche(Alerte(), kBoutonOk, kBoutonOk, kBoutonOk, {}, {}));
    }
    faux->mode = FauxCentreDBus::kNormal;
    QThread::msleep(1600); // let the slow answer go by
    // Neither a refusal nor the late reply may leave an entry waiting.
    EXPECT_EQ(DDialogueNotification::NombreEnAttente(), 0);
}

TEST_F(NotificationDBus, LosingTheServiceAnswersNothing)
{
    Reponses r;
    ASSERT_TRUE(DDialogueNotification::Affiche(Alerte(), kBoutonOui, kBoutonOui, kBoutonOui, {}, r.Rappel()));
    // Only the name is given up; the connection and the object stay, so the client has just the
    // change of owner to notice.
    serveur->unregisterService(QStringLiteral("org.freedesktop.Notifications"));
    EXPECT_TRUE(Attends([&] { return !r.valeurs.empty(); }));
    // The answer is kBoutonAucun even though kBoutonOui is the only button and also the default
    // passed to Affiche.
    EXPECT_EQ(r.valeurs, std::vector<eBoutons>{kBoutonAucun});
    EXPECT_FALSE(DDialogueNotification::PeutUtiliserAPIToastNotification());
}

} // namespace
