// The call policy: its tables and overrides, what it dispatches while a call
// waits, and end to end on the local channel against libappcore's fake
// component playing the connector agent (busy answers retried and given up,
// calls back served or refused, progress frames, windows kept painted).

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>
#include <QPainter>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "SoutienAppgui.h"
#include "libappcore/tests/connector/SoutienComposant.h"

#include "libappgui/gui/DOleMessageFilter.h"
#include "libappgui/gui/PatienceSynchro.h"
#include "libcorekit/platform/CanalFenetres.h"
#include "libcorekit/platform/CanalLocal.h"

namespace {

using soutien_appgui::ContournementTemporaire;
using soutien_appgui::HorlogeManuelle;

// A window that counts its paints, and those painted while a synchronous call
// of this thread waits.
class FenetreComptee : public QWidget {
public:
    int peintures = 0;
    int peinturesPendantAppel = 0;
    bool activationInhibee = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        ++peintures;
        if (canal::ProfondeurAppels() > 0)
            ++peinturesPendantAppel;
        // Read from inside the paint, because the filter inhibits activation only while it
        // dispatches; afterwards the flag is down again.
        if (IDOleMessageFilter::Instance()->InhibeMessagesActivation())
            activationInhibee = true;
        // The temporary painter ends with this statement, so painting is closed before the handler
        // returns.
        QPainter(this).fillRect(rect(), Qt::white);
    }
};

// Events that must wait for the event loop.
class FenetreClavier : public QWidget {
public:
    int touches = 0;
    // Counts events of type QEvent::User and above, which Qt hands to customEvent.
    int autres = 0;

protected:
    void keyPressEvent(QKeyEvent *) override { ++touches; }
    void customEvent(QEvent *) override { ++autres; }
};

// The cast is unchecked and relies on Instance() giving a DOleMessageFilter. The reference dies
// with LibereSingleton, so call this again after each release.
DOleMessageFilter &Filtre()
{
    return *static_cast<DOleMessageFilter *>(IDOleMessageFilter::Instance());
}

class FiltreAppelsAppgui : public ::testing::Test {
protected:
    // Each test starts without a filter or waiting dialog, so the first Filtre() builds one from
    // the overrides then in force.
    void SetUp() override
    {
        soutien_appgui::OublieContournementAppgui();
        IDOleMessageFilter::LibereSingleton();
        PatienceSynchro::LibereSingleton();
    }
    void TearDown() override
    {
        // The retry clock is static and outlives the instance; a test's clock captures locals of
        // the test body, so it must not stay installed.
        DOleMessageFilter::MetsHorlogeReessai({});
        IDOleMessageFilter::LibereSingleton();
        PatienceSynchro::LibereSingleton();
        soutien_appgui::OublieContournementAppgui();
    }
};

TEST_F(FiltreAppelsAppgui, ConstructionInstanceEtMode)
{
    DOleMessageFilter &f = Filtre();
    EXPECT_EQ(f.DonneMode(), IDOleMessageFilter::kModeDefaut);
    EXPECT_EQ(f.DonneFenetreReessai(), 1000u);
    EXPECT_EQ(f.DonneSeuilAnnulation(), 4000u);
    EXPECT_FALSE(f.EstEnregistre());
    EXPECT_FALSE(f.DonneRefusTout());
    EXPECT_TRUE(f.DonneRefusDansMessageEnvoye());
    EXPECT_FALSE(f.InhibeMessagesActivation());
    EXPECT_EQ(f.DonneMessageTraite(), 0);
    EXPECT_EQ(IDOleMessageFilter::Instance(), &f);

    // Cancel thresholds in milliseconds, indexed by mode: mode 7 gives up after 2000, modes 1, 4
    // and 6 after 60000. The retry window stays at 1000 in every mode.
    unsigned const seuils[] = {6000, 60000, 6000, 4000, 60000, 4000, 60000, 2000, 6000, 4000};
    for (int mode = 0; mode <= 9; ++mode) {
        f.MetsMode(static_cast<IDOleMessageFilter::eTypeModeApplication>(mode));
        EXPECT_EQ(f.DonneMode(), mode);
        EXPECT_EQ(f.DonneFenetreReessai(), 1000u);
        EXPECT_EQ(f.DonneSeuilAnnulation(), seuils[mode]) << mode;
    }
    // Outside 0 to 9: stored, the delays kept.
    f.MetsMode(IDOleMessageFilter::kModeQuorvel);
    // The expected 6000 is what kModeQuorvel set just before; an unknown mode that touched the
    // delays would show here.
    for (int mode : {12, -1, 10}) {
        f.MetsMode(static_cast<IDOleMessageFilter::eTypeModeApplication>(mode));
        EXPECT_EQ(static_cast<int>(f.DonneMode()), mode);
        EXPECT_EQ(f.DonneSeuilAnnulation(), 6000u);
    }

    // Registered as the thread's filter, removed with the instance.
    EXPECT_TRUE(f.EnregistreFiltre());
    EXPECT_TRUE(f.EstEnregistre());
    EXPECT_EQ(canal::DonneFiltreAppels(), static_cast<canal::FiltreAppelsCanal *>(&f));
    // From here on f refers to a destroyed object, so the checks below go through Instance(),
    // which builds a fresh filter in the default mode.
    IDOleMessageFilter::LibereSingleton();
    EXPECT_EQ(canal::DonneFiltreAppels(), nullptr);
    EXPECT_NE(IDOleMessageFilter::Instance(), nullptr);
    EXPECT_EQ(IDOleMessageFilter::Instance()->DonneMode(), IDOleMessageFilter::kModeDefaut);
}

// Walks both borders of the retry decision. Up to and including 1000 ms the answer is 1, then 101
// up to and including the mode's threshold, then cancel: mode 0 gives 101 at 6000 and cancels at
// 6001. The last case makes sure the largest unsigned time still counts as late.
TEST_F(FiltreAppelsAppgui, LesReessaisSelonLeMode)
{
    DOleMessageFilter &f = Filtre();
    constexpr uint32_t annule = DOleMessageFilter::kAnnuleAppel;
    struct Cas {
        int mode;
        uint32_t ecoulees;
        uint32_t decision;
    } const cas[] = {
        {0, 0, 1},        {0, 1000, 1},       {0, 1001, 101},    {0, 6000, 101},   {0, 6001, annule},
        {1, 1001, 101},   {1, 59999, 101},    {1, 60000, 101},   {1, 60001, annule}, {7, 2000, 101},
        {7, 2001, annule}, {9, 4001, annule}, {3, 0xFFFFFFFFu, annule},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.ecoulees);
        f.MetsMode(static_cast<IDOleMessageFilter::eTypeModeApplication>(c.mode));
        EXPECT_EQ(f.RetryRejectedCall(c.ecoulees, DOleMessageFilter::kServeurReessaiPlusTard), c.decision);
        // A rejection cancels at once, whatever the time.
        EXPECT_EQ(f.RetryRejectedCall(c.ecoulees, DOleMessageFilter::kServeurRejete), annule);
        // The channel's form: negative cancels, below 100 retries at once.
        int64_t const canal = f.AppelRejete(c.ecoulees);
        // Maps the three decisions to the channel's values: cancel to -1, 1 to 0, and 101
        // unchanged. Mode 7 at 2000 ms therefore gives 101, and at 2001 ms gives -1.
        EXPECT_EQ(canal, c.decision == annule ? -1 : c.decision == 1 ? 0 : 101);
    }
    // A negative time counts as no time elapsed. Turned into an unsigned 32-bit number, -5 would
    // be 4294967291 and cancel the call.
    EXPECT_EQ(f.AppelRejete(-5), 0);
}

// Each case builds a new filter under its own override. A value that cannot be read as a boolean
// leaves that key's default: "faux" keeps the refusal inside a sent message, "2" keeps refuse-all
// off.
TEST_F(FiltreAppelsAppgui, LesContournementsDesAppelsEntrants)
{
    struct Cas {
        char const *nom;
        std::vector<std::pair<QString, QString>> cles;
        bool refusTout, refusDansMessage;
    } const cas[] = {
        {"aucun", {}, false, true},
        {"InSendMessage 0", {{QStringLiteral("InSendMessage"), QStringLiteral("0")}}, false, false},
        {"InSendMessage 1", {{QStringLiteral("InSendMessage"), QStringLiteral("1")}}, false, true},
        {"InSendMessage illisible", {{QStringLiteral("InSendMessage"), QStringLiteral("faux")}}, false, true},
        {"refus de tout", {{QStringLiteral("MessagePendingRetryLater"), QStringLiteral("1")}}, true, true},
        {"refus illisible", {{QStringLiteral("MessagePendingRetryLater"), QStringLiteral("2")}}, false, true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ContournementTemporaire const contournement(c.cles);
        // Released only once the override is in place, so that the filter built on the next line
        // is the one that sees it.
        IDOleMessageFilter::LibereSingleton();
        DOleMessageFilter &f = Filtre();
        EXPECT_EQ(f.DonneRefusTout(), c.refusTout);
        EXPECT_EQ(f.DonneRefusDansMessageEnvoye(), c.refusDansMessage);
        // Outside any handler, only refuse-all answers busy.
        EXPECT_EQ(f.HandleInComingCall(),
                  c.refusTout ? DOleMessageFilter::kServeurReessaiPlusTard : DOleMessageFilter::kServeurTraite);
        // The same decision asked through the channel's interface; the two forms must agree.
        EXPECT_EQ(f.AppelEntrant({}), c.refusTout ? canal::FiltreAppelsCanal::eAccueil::Occupe
                                                  : canal::FiltreAppelsCanal::eAccueil::Accepte);
    }
}

TEST_F(FiltreAppelsAppgui, LesMessagesDeProgressionViennentDeLaTableDuCanal)
{
    // The returned reference is dropped: the call is there so that the filter exists before the
    // message numbers are read.
    Filtre();
    using namespace MessagesPatienceSynchroAgentVorlink;
    // Asking the channel's table again for the same name must give the number already held,
    // whichever side registered it first.
    EXPECT_EQ(monMessageProgressionInconnue,
              canal::EnregistreMessageFenetre(QStringLiteral("AgentVorlinkPatienceSynchro_ProgressionInconnue")));
    EXPECT_EQ(monMessageMetsMax, canal::EnregistreMessageFenetre(QStringLiteral("AgentVorlinkPatienceSynchro_MetsMax")));
    EXPECT_EQ(monMessageProgression2,
              canal::EnregistreMessageFenetre(QStringLiteral("AgentVorlinkPatienceSynchro_Progression2")));
    EXPECT_EQ(monMessageProgression1,
              canal::EnregistreMessageFenetre(QStringLiteral("AgentVorlinkPatienceSynchro_Progression1")));
    EXPECT_EQ(monMessageProgressionAjout,
              canal::EnregistreMessageFenetre(QStringLiteral("AgentVorlinkPatienceSynchro_ProgressionAjout")));
    for (unsigned n : {monMessageProgressionInconnue, monMessageMetsMax, monMessageProgression2, monMessageProgression1,
                       monMessageProgressionAjout})
        EXPECT_GE(n, 0xC000u);
}

// Queues a repaint, a key press, a custom event and a timer, then checks that the filter's
// dispatch takes the repaint alone and leaves the other three for the event loop.
TEST_F(FiltreAppelsAppgui, LAttenteNeDistribueQueLesRepeintsEnAttente)
{
    FenetreComptee fenetre;
    fenetre.resize(120, 80);
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    // Drains the paints due to showing the window, so that the count taken below moves only for
    // the update under test.
    QCoreApplication::processEvents();
    FenetreClavier clavier;
    clavier.show();
    bool minuterie = false;

    int const avant = fenetre.peintures;
    // Only schedules a paint; nothing is drawn until somebody dispatches it.
    fenetre.update();
    // Posted events belong to Qt's queue, which deletes them after delivery.
    QCoreApplication::postEvent(&clavier, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    QCoreApplication::postEvent(&clavier, new QEvent(QEvent::User));
    QTimer::singleShot(0, &clavier, [&minuterie] { minuterie = true; });

    // Answers 1 when it painted something and 0 when no paint was waiting, as the second call
    // below shows.
    EXPECT_EQ(Filtre().TraiteMessageEnAttente(), 1);
    EXPECT_EQ(fenetre.peintures, avant + 1);
    EXPECT_TRUE(fenetre.activationInhibee);
    EXPECT_FALSE(Filtre().InhibeMessagesActivation());
    EXPECT_EQ(Filtre().DonneMessageTraite(), 0);
    EXPECT_EQ(clavier.touches, 0);
    EXPECT_EQ(clavier.autres, 0);
    EXPECT_FALSE(minuterie);
    // Nothing left to paint.
    EXPECT_EQ(Filtre().TraiteMessageEnAttente(), 0);
    // The answer to the pending-message question stays 1 even with nothing to dispatch.
    EXPECT_EQ(Filtre().MessagePending(), 1u);

    // The event loop gets the rest.
    QCoreApplication::processEvents();
    EXPECT_EQ(clavier.touches, 1);
    EXPECT_EQ(clavier.autres, 1);
    EXPECT_TRUE(minuterie);
}

// Steps a manual clock to find the exact refresh interval: a new refresh needs strictly more than
// 25 ms since the last one.
TEST_F(FiltreAppelsAppgui, LeDialogueDAttenteRafraichiAuPlusToutesLes25ms)
{
    HorlogeManuelle horloge;
    PatienceSynchro &p = *PatienceSynchro::Instance();
    // No work: nothing is refreshed.
    Filtre().TraiteMessageEnAttente();
    EXPECT_EQ(p.DonneNombreRafraichissements(), 0);
    p.CommenceTravail(nullptr);
    // Moves the clock far enough after the start of the work for the dialog to be due; it still
    // appears only at the filter's next turn.
    horloge.Avance(3000);
    Filtre().TraiteMessageEnAttente(); // shows it
    ASSERT_TRUE(p.isVisible());
    EXPECT_EQ(p.DonneNombreRafraichissements(), 1);
    // Five steps of 5 ms bring the clock to exactly 25 ms after the first refresh, which is not
    // yet enough.
    for (int i = 0; i < 5; ++i) {
        horloge.Avance(5);
        Filtre().TraiteMessageEnAttente();
    }
    EXPECT_EQ(p.DonneNombreRafraichissements(), 1);
    // At 26 ms the second refresh comes, and the interval starts again from here.
    horloge.Avance(1);
    Filtre().TraiteMessageEnAttente();
    EXPECT_EQ(p.DonneNombreRafraichissements(), 2);
    // Again exactly 25 ms, counted from the second refresh, so the count stays at 2.
    horloge.Avance(25);
    Filtre().TraiteMessageEnAttente();
    EXPECT_EQ(p.DonneNombreRafraichissements(), 2);
    p.TermineTravail();
}

// Only the exact name acts, whatever values come with it. The other progress names, the same name
// in lower case, an empty name and an unknown one leave the bar alone.
TEST_F(FiltreAppelsAppgui, SeuleLaProgressionInconnueAgit)
{
    PatienceSynchro &p = *PatienceSynchro::Instance();
    struct Cas {
        char const *nom;
        QJsonArray valeurs;
        bool agit;
    } const cas[] = {
        {"AgentVorlinkPatienceSynchro_ProgressionInconnue", {}, true},
        {"AgentVorlinkPatienceSynchro_ProgressionInconnue", {QStringLiteral("n'importe quoi"), 3}, true},
        {"AgentVorlinkPatienceSynchro_MetsMax", {0}, false},
        {"AgentVorlinkPatienceSynchro_Progression2", {1, 0}, false},
        {"AgentVorlinkPatienceSynchro_Progression1", {QStringLiteral("x")}, false},
        {"AgentVorlinkPatienceSynchro_ProgressionAjout", {}, false},
        {"agentvorlinkpatiencesynchro_progressioninconnue", {}, false},
        {"", {}, false},
        {"Inconnu", {1, 2, 3}, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Gives the bar a definite range again at each turn, so that an indeterminate state left
        // by an earlier case cannot pass for this one's result.
        p.Progression(3, 10);
        Filtre().Progression(QString::fromUtf8(c.nom), c.valeurs);
        // Minimum and maximum both 0 is how a QProgressBar shows an indeterminate state; 10 means
        // the message changed nothing.
        EXPECT_EQ(p.DonneBarre()->maximum(), c.agit ? 0 : 10);
        EXPECT_EQ(p.DonneBarre()->minimum(), 0);
    }
}

// ---- End to end: the fake agent in its own process ----

class FiltreAppelsCanalAppgui : public soutien::EnvironnementComposant {
protected:
    void SetUp() override
    {
        // The base prepares the environment the agent runs in, so it comes first here and last in
        // TearDown.
        EnvironnementComposant::SetUp();
        IDOleMessageFilter::LibereSingleton();
        PatienceSynchro::LibereSingleton();
    }
    void TearDown() override
    {
        // The handler refers to locals of the finished test body, so the object goes before
        // anything else is taken down.
        monRappel.reset();
        DOleMessageFilter::MetsHorlogeReessai({});
        IDOleMessageFilter::LibereSingleton();
        PatienceSynchro::LibereSingleton();
        EnvironnementComposant::TearDown();
    }

    // The agent started by the test (its journal is "journal-a-part.jsonl"), and
    // a connection to its object.
    std::shared_ptr<canal::ConnexionCanal> LanceAgent(QJsonObject script)
    {
        // The agent is another process and publishes its object some time after it starts, so the
        // connection is tried every 20 ms for up to 20 seconds.
        QString const bin = InstalleVorlink(Chemin("Vorlink"));
        int64_t const pid = LanceAPart(bin + QStringLiteral("ServiceVorlinkQuorvel"), std::move(script));
        EXPECT_GT(pid, 0);
        auto const limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < limite) {
            canal::ResultatConnexion const r = canal::TrouveObjetActif(QStringLiteral("Quorvel.QuorvelBarre"));
            if (r.connexion)
                return r.connexion;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Records the failure without stopping the test; callers must check the returned pointer
        // before using it.
        ADD_FAILURE() << "the fake agent did not publish its object";
        return nullptr;
    }
    // Counts the entries of the agent's journal whose "e" field is the given event. The journal
    // covers the agent's whole life, so callers compare two counts.
    int NombreEvenementsAgent(QString const &e) const
    {
        int n = 0;
        for (QJsonObject const &l : JournalAPart())
            n += l.value(QStringLiteral("e")).toString() == e ? 1 : 0;
        return n;
    }
    // One argument holding JSON text: Requete("Bonjour") passes {"message":"Bonjour"} as a string.
    // The name is inserted without escaping, so it must hold no quote or backslash.
    static QJsonArray Requete(char const *message)
    {
        return QJsonArray{QStringLiteral("{\"message\":\"%1\"}").arg(QLatin1String(message))};
    }
    // The object the agent calls back, served on this (the GUI) thread.
    void PublieRappel(canal::GestionnaireAppel gestionnaire)
    {
        monRappel = std::make_unique<canal::ObjetAutomatisation>(QStringLiteral("Quorvel.TestRappelAppgui"));
        // Handlers are keyed by method number; the tests call this object with the same 1.
        monRappel->MetsGestionnaire(1, std::move(gestionnaire));
        ASSERT_TRUE(monRappel->Ecoute());
    }
    // Sets the mode and registers the filter for this thread. Without the registration a busy
    // answer would go straight back to the caller without a retry.
    static DOleMessageFilter &FiltreMode(int mode)
    {
        DOleMessageFilter &f = Filtre();
        f.MetsMode(static_cast<IDOleMessageFilter::eTypeModeApplication>(mode));
        EXPECT_TRUE(f.EnregistreFiltre());
        return f;
    }

    std::unique_ptr<canal::ObjetAutomatisation> monRappel;
};

// An agent that is busy at every call is retried until the mode's threshold is passed, then the
// call fails. With mode 0 and steps of 700 ms, 700 retries at once, 1400 to 5600 give 101 seven
// times, and 6300 cancels: nine tries in all.
TEST_F(FiltreAppelsCanalAppgui, UnAgentOccupeEstReessayePuisAbandonneSelonLeMode)
{
    auto const connexion = LanceAgent({{"occupe", true}});
    ASSERT_TRUE(connexion);
    struct Cas {
        int mode;
        int64_t pas; // elapsed time added at each busy answer
        std::vector<int64_t> decisions;
    } const cas[] = {
        {0, 700, {0, 101, 101, 101, 101, 101, 101, 101, -1}},
        {1, 7000, {101, 101, 101, 101, 101, 101, 101, 101, -1}},
        {7, 900, {0, 101, -1}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.mode);
        IDOleMessageFilter::LibereSingleton();
        DOleMessageFilter &f = FiltreMode(c.mode);
        int64_t ecoule = 0;
        std::vector<int64_t> temps;
        // Ignores the real elapsed time and adds a fixed step at each busy answer, so the number
        // of tries does not depend on the machine's speed. The times are kept for the replay
        // below.
        DOleMessageFilter::MetsHorlogeReessai([&](int64_t) {
            ecoule += c.pas;
            temps.push_back(ecoule);
            return ecoule;
        });
        // One agent serves all three modes and its journal keeps growing, so only the difference
        // belongs to this case.
        int const occupeAvant = NombreEvenementsAgent(QStringLiteral("occupe"));
        try {
            connexion->Appelle(1, Requete("Bonjour"), 20000);
            ADD_FAILURE() << "the call went through";
        } catch (canal::ErreurAutomatisation const &e) {
            // Giving up reaches the caller as the rejected-call error, not as an empty result.
            EXPECT_EQ(e.Code(), canal::codes::kAppelRejete);
        }
        int const essais = NombreEvenementsAgent(QStringLiteral("occupe")) - occupeAvant;
        // The agent notes each busy answer, including the one after which the filter cancels, so
        // tries and decisions are equal in number.
        EXPECT_EQ(essais, static_cast<int>(c.decisions.size()));
        // The decisions, replayed on the same times.
        DOleMessageFilter::MetsHorlogeReessai({});
        // With the test clock already put back, the replay is judged on the recorded times alone,
        // and nothing is added to temps while the loop walks it.
        std::vector<int64_t> decisions;
        for (int64_t t : temps)
            decisions.push_back(f.AppelRejete(t));
        EXPECT_EQ(decisions, c.decisions);
    }
}

// The agent answers the request only after calling back the object published here, so the thread
// must serve that call while its own is still open; otherwise the two would wait for each other.
TEST_F(FiltreAppelsCanalAppgui, UnRappelPendantLAppelEstAccepteEnMode0EtServiAvant)
{
    auto const connexion = LanceAgent({{"rappels", QJsonObject{{"Rappel", "Quorvel.TestRappelAppgui"}}}});
    ASSERT_TRUE(connexion);
    // Stays at -1 if the handler is never reached, which no call depth can equal.
    int profondeurDuRappel = -1;
    PublieRappel([&profondeurDuRappel](QJsonArray const &args) {
        profondeurDuRappel = canal::ProfondeurAppels();
        return QJsonValue(QStringLiteral("servi:") + args.at(0).toString());
    });
    FiltreMode(0);
    QJsonValue const reponse = connexion->Appelle(1, Requete("Rappel"), 20000);
    // The agent passes on what the handler returned, so this text proves the whole trip: request
    // out, call back in, answer out, reply in.
    EXPECT_EQ(reponse.toObject().value(QStringLiteral("_dib29")).toString(), QStringLiteral("servi:rappel"));
    // Served on this thread while its own call waited.
    EXPECT_EQ(profondeurDuRappel, 1);
}

// With refuse-all set, a call from another thread is answered busy and the handler does not run.
TEST_F(FiltreAppelsCanalAppgui, UnAppelEntrantRefuseRecoitOccupe)
{
    ContournementTemporaire const contournement({{QStringLiteral("MessagePendingRetryLater"), QStringLiteral("1")}});
    bool servi = false;
    PublieRappel([&servi](QJsonArray const &) {
        servi = true;
        return QJsonValue(true);
    });
    FiltreMode(0);
    // Written by the worker and read by this thread, hence atomic. It stays 0 if the worker finds
    // no object, and the comparison below then fails.
    std::atomic<int32_t> code{0};
    std::atomic<bool> fini{false};
    // The call must come from another thread, since this one has to run its event loop to answer
    // it.
    std::thread appelant([&] {
        canal::ResultatConnexion const r = canal::TrouveObjetActif(QStringLiteral("Quorvel.TestRappelAppgui"));
        if (r.connexion) {
            try {
                r.connexion->Appelle(1, QJsonArray{1}, 10000);
            } catch (canal::ErreurAutomatisation const &e) {
                code = e.Code();
            }
        }
        fini = true;
    });
    // Waiting in the event loop lets the incoming call be answered; a plain join here would block
    // the thread that must answer it.
    while (!fini)
        QTest::qWait(10);
    appelant.join();
    // The caller has no filter: its busy answer is not retried.
    EXPECT_EQ(code.load(), canal::codes::kAppelRejete);
    EXPECT_FALSE(servi);
}

// Nests three calls: the worker calls this thread, whose handler calls the agent, which calls this
// thread back. By default the innermost call is refused because an incoming one is being served;
// with "InSendMessage" at 0 it goes through.
TEST_F(FiltreAppelsCanalAppgui, UnRappelPendantUnAppelEntrantEstRefuseSaufContournement)
{
    for (bool refus : {true, false}) {
        SCOPED_TRACE(refus);
        std::vector<std::pair<QString, QString>> cles;
        if (!refus)
            cles.emplace_back(QStringLiteral("InSendMessage"), QStringLiteral("0"));
        ContournementTemporaire const contournement(cles);
        IDOleMessageFilter::LibereSingleton();
        // The agent is started in the first turn only and serves the second one too.
        if (refus) {
            ASSERT_TRUE(LanceAgent({{"rappels", QJsonObject{{"Rappel", "Quorvel.TestRappelAppgui"}}}}));
        }
        FiltreMode(0);
        // While this thread serves a call from another program (here a worker
        // thread), its own call to the agent is called back.
        QJsonValue reponseAgent;
        // The same handler serves both levels and tells them apart by the argument. The agent's
        // call back must be answered directly; going on to the agent again would nest without end.
        PublieRappel([&reponseAgent](QJsonArray const &args) {
            if (args.at(0).toString() == QLatin1String("rappel"))
                return QJsonValue(QStringLiteral("servi"));
            canal::ResultatConnexion const agent = canal::TrouveObjetActif(QStringLiteral("Quorvel.QuorvelBarre"));
            if (agent.connexion)
                reponseAgent = agent.connexion->Appelle(1, Requete("Rappel"), 20000);
            return QJsonValue(true);
        });
        std::atomic<bool> fini{false};
        std::thread appelant([&] {
            canal::ResultatConnexion const r = canal::TrouveObjetActif(QStringLiteral("Quorvel.TestRappelAppgui"));
            if (r.connexion)
                try {
                    // An exception leaving the thread's function would end the program, so it is
                    // caught and dropped; the verdict rests on the agent's reply, not on this
                    // call.
                    r.connexion->Appelle(1, QJsonArray{QStringLiteral("entrant")}, 20000);
                } catch (canal::ErreurAutomatisation const &) {
                }
            fini = true;
        });
        while (!fini)
            QTest::qWait(10);
        appelant.join();
        // When refused, the agent reports the error code it received in its reply; when accepted,
        // it repeats the handler's answer.
        QString const attendu = refus ? QStringLiteral("erreur %1").arg(canal::codes::kAppelRejete) : QStringLiteral("servi");
        EXPECT_EQ(reponseAgent.toObject().value(QStringLiteral("_dib29")).toVariant().toString(), attendu);
        // The handler holds a reference to this turn's reponseAgent, and the next turn publishes
        // under the same name, so the object must go now.
        monRappel.reset();
    }
}

// The agent sends three progress frames during one call: an unknown name, a maximum that is not a
// number, and the indeterminate one. The first two must neither act nor break the call.
TEST_F(FiltreAppelsCanalAppgui, LesProgressionsPendantUnAppelAtteignentLeDialogueDAttente)
{
    auto const connexion = LanceAgent(
        {{"progressions",
          QJsonObject{{"Synchro", QJsonArray{QJsonArray{"Inconnu", QJsonArray{1}},
                                             QJsonArray{"AgentVorlinkPatienceSynchro_MetsMax", QJsonArray{"x"}},
                                             QJsonArray{"AgentVorlinkPatienceSynchro_ProgressionInconnue", QJsonArray{}}}}}},
         {"attentesMs", QJsonObject{{"Synchro", 150}}}});
    ASSERT_TRUE(connexion);
    HorlogeManuelle horloge;
    FiltreMode(0);
    QWidget fenetre;
    fenetre.resize(300, 200);
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    PatienceSynchro &p = *PatienceSynchro::Instance();
    p.CommenceTravail(&fenetre);
    // A definite range of 10, so that a maximum of 0 after the call can only come from the agent's
    // frame.
    p.Progression(3, 10);
    horloge.Avance(3000);
    // The dialog is due by the clock but still hidden, as nothing has refreshed it yet; what shows
    // it must therefore happen during the call below.
    ASSERT_FALSE(p.isVisible());
    connexion->Appelle(1, Requete("Synchro"), 20000);
    // Indeterminate, and shown over the window by the filter's refresh.
    EXPECT_EQ(p.DonneBarre()->maximum(), 0);
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(p.parentWidget(), &fenetre);
    p.TermineTravail();
}

// Checks that a window is painted while this thread is blocked in a call, both for an update asked
// before the call and for one asked by the call back.
TEST_F(FiltreAppelsCanalAppgui, UneFenetreVisibleSeRepeintPendantLAppel)
{
    auto const connexion = LanceAgent({{"rappels", QJsonObject{{"Lent", "Quorvel.TestRappelAppgui"}}},
                                       {"attentesMs", QJsonObject{{"Lent", 200}}}});
    ASSERT_TRUE(connexion);
    FiltreMode(0);
    FenetreComptee fenetre;
    fenetre.resize(200, 100);
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    QCoreApplication::processEvents();
    int peinturesAuRappel = -1;
    PublieRappel([&fenetre, &peinturesAuRappel](QJsonArray const &) {
        // Taken before the update, so a higher count later proves a paint that came after the call
        // back.
        peinturesAuRappel = fenetre.peintures;
        fenetre.update();
        return QJsonValue(true);
    });
    bool minuterie = false;
    QTimer::singleShot(0, &fenetre, [&minuterie] { minuterie = true; });
    fenetre.update();
    // The agent takes 200 ms over this message, which leaves the filter time to paint while the
    // call waits.
    connexion->Appelle(1, Requete("Lent"), 20000);
    // Painted while the call waited, also after the update its call back asked for.
    EXPECT_GE(fenetre.peinturesPendantAppel, 1);
    // Still at -1 the call back never came, and the comparison below would pass without proving
    // anything.
    ASSERT_GE(peinturesAuRappel, 0);
    // No event loop has run since the call returned, so the extra paint was made inside the call.
    EXPECT_GT(fenetre.peintures, peinturesAuRappel);
    // Timers wait for the event loop.
    EXPECT_FALSE(minuterie);
    QCoreApplication::processEvents();
    EXPECT_TRUE(minuterie);
}

} // namespace
