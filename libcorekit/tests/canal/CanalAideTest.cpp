// The channel between two real processes: this test program and
// corekit_aide_canal, which share the runtime folder.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QJsonObject>
#include <QTimer>

#include "AideCanal.h"
#include "libcorekit/platform/CanalLocal.h"

using namespace canal;
using namespace std::chrono_literals;

namespace {

using Horloge = std::chrono::steady_clock;

int64_t MsDepuis(Horloge::time_point t)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Horloge::now() - t).count();
}

// A filter that records what it is asked and answers as the test says.
class FiltreTest : public FiltreAppelsCanal {
public:
    // Read at each incoming call, so a test may change it while the filter is installed.
    bool refuseEntrants = false;
    std::vector<int64_t> decisions; // answers to AppelRejete, in order; then -1
    // One entry per rejection, as passed by the channel. Its size also selects the next decision,
    // so clearing it restarts decisions from the first.
    std::vector<int64_t> ecoulesRejets;
    int entrants = 0;
    int messagesEnAttente = 0;
    std::vector<std::pair<QString, QJsonArray>> progressions;

    eAccueil AppelEntrant(InfoAppelEntrant const &) override
    {
        ++entrants;
        return refuseEntrants ? eAccueil::Occupe : eAccueil::Accepte;
    }
    int64_t AppelRejete(int64_t ecoule) override
    {
        ecoulesRejets.push_back(ecoule);
        // The entry just added counts, hence the - 1: with {0, 150, 0} the second rejection finds
        // size 2, takes k = 1 and answers 150; a fourth finds k = 3 and gives up with -1.
        std::size_t const k = ecoulesRejets.size() - 1;
        return k < decisions.size() ? decisions[k] : -1;
    }
    void MessageEnAttente() override { ++messagesEnAttente; }
    void Progression(QString const &nom, QJsonArray const &valeurs) override { progressions.emplace_back(nom, valeurs); }
};

// Installs a filter for the length of a scope. Declare it after the filter, so that the filter is
// uninstalled before it is destroyed. The destructor leaves no filter at all rather than the
// previous one, so guards do not nest.
struct StFiltre {
    explicit StFiltre(FiltreAppelsCanal *f) { MetsFiltreAppels(f); }
    ~StFiltre() { MetsFiltreAppels(nullptr); }
};

// The caller's own automation object, which the helper calls back.
constexpr char kAppelant[] = "Test.Appelant";

// One helper process serves the whole suite, while each test looks up its connection afresh. State
// that a test leaves in the helper is still there for the next one, so each must use up what it
// sets.
class CanalAide : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        aide = new AideCanal({QStringLiteral("--objet"), QStringLiteral("Test.Aide")});
    }
    static void TearDownTestSuite()
    {
        // Deleting the object closes the helper's standard input and waits for it to end, so it
        // does not outlive the suite.
        delete aide;
        aide = nullptr;
    }
    void SetUp() override
    {
        // A failed assertion here skips the test body, so tests may use connexion without checking
        // it.
        ASSERT_TRUE(aide->EstPret());
        ResultatConnexion r = TrouveObjetActif(QStringLiteral("Test.Aide"));
        ASSERT_EQ(r.etat, ResultatConnexion::eEtat::Connectay);
        connexion = r.connexion;
    }
    // The first element of args names the command for the helper, the others are its operands. The
    // limit of 20 s turns a lost answer into a failure instead of a hang.
    QJsonValue Appelle(QJsonArray const &args, int64_t delai = 20000) { return connexion->Appelle(1, args, delai); }

    static AideCanal *aide;
    std::shared_ptr<ConnexionCanal> connexion;
};
AideCanal *CanalAide::aide = nullptr;

} // namespace

TEST_F(CanalAide, UnAppelSynchroneRevientAvecSaReponse)
{
    // The guillemets lie outside ASCII, so the text must keep its encoding in both directions.
    EXPECT_EQ(Appelle({"echo", QStringLiteral("« bonjour »")}), QJsonValue(QStringLiteral("« bonjour »")));
    EXPECT_EQ(Appelle({"pid"}).toInteger(), aide->Pid());
    // The process seen by the connection, the one that answers and the one this test started must
    // be the same.
    EXPECT_EQ(connexion->PidPair(), aide->Pid());
    try {
        Appelle({"erreur", QStringLiteral("pas ce jour")});
        ADD_FAILURE() << "no exception";
    } catch (ErreurAutomatisation const &e) {
        EXPECT_EQ(e.Code(), codes::kException);
        EXPECT_EQ(e.Texte(), QStringLiteral("pas ce jour"));
    }
}

TEST_F(CanalAide, LesRappelsSontServisSurLeFilQuiAttend)
{
    ObjetAutomatisation appelant(QString::fromLatin1(kAppelant));
    std::vector<std::thread::id> fils;
    std::vector<int> profondeurs;
    std::vector<bool> enTraitement;
    // The second element received is the rank of the callback, counted from 0: two callbacks give
    // "r0" then "r1". The vectors need no lock, because the handler must run on the thread that is
    // waiting in Appelle.
    appelant.MetsGestionnaire(1, [&](QJsonArray const &a) {
        fils.push_back(std::this_thread::get_id());
        profondeurs.push_back(ProfondeurAppels());
        enTraitement.push_back(EnTraitementAppelEntrant());
        return QJsonValue(QStringLiteral("r%1").arg(a.at(1).toInt()));
    });
    ASSERT_TRUE(appelant.Ecoute());
    EXPECT_FALSE(EnTraitementAppelEntrant());
    QJsonValue const r = Appelle({"rappelle", kAppelant, 2, "x"});
    EXPECT_EQ(r.toObject(), (QJsonObject{{"echo", "x"}, {"rappels", QJsonArray{"r0", "r1"}}}));
    ASSERT_EQ(fils.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(fils[i], std::this_thread::get_id());
        EXPECT_EQ(profondeurs[i], 1);
        EXPECT_TRUE(enTraitement[i]);
    }
    // The depth must fall back once the call has returned; a level left behind would bring later
    // calls closer to the maximum.
    EXPECT_EQ(ProfondeurAppels(), 0);
    EXPECT_FALSE(EnTraitementAppelEntrant());
}

TEST_F(CanalAide, UnRappelPeutRappelerLAideSurTroisNiveaux)
{
    ObjetAutomatisation appelant(QString::fromLatin1(kAppelant));
    std::shared_ptr<ConnexionCanal> const c = connexion;
    // Two callbacks nest here: "haut" makes the helper send "rappel" (depth 1), whose handler
    // calls the helper again; that call comes back as "fond" (depth 2). The innermost answer,
    // "fond à 2", then passes unchanged through each waiting level.
    appelant.MetsGestionnaire(1, [c](QJsonArray const &a) -> QJsonValue {
        if (a.at(0) == QJsonValue("rappel"))
            // Back to the helper, which calls this object once more.
            return c->Appelle(1, QJsonArray{"appelle", kAppelant, QJsonArray{"fond"}}, 20000);
        return QStringLiteral("fond à %1").arg(ProfondeurAppels());
    });
    ASSERT_TRUE(appelant.Ecoute());
    QJsonValue const r = Appelle({"rappelle", kAppelant, 1, "haut"});
    EXPECT_EQ(r.toObject().value("rappels"), QJsonValue(QJsonArray{QStringLiteral("fond à 2")}));
}

TEST_F(CanalAide, UnRappelRefuseParLeFiltreRecoitOccupe)
{
    ObjetAutomatisation appelant(QString::fromLatin1(kAppelant));
    int servis = 0;
    appelant.MetsGestionnaire(1, [&servis](QJsonArray const &) {
        ++servis;
        return QJsonValue(true);
    });
    ASSERT_TRUE(appelant.Ecoute());
    FiltreTest filtre;
    filtre.refuseEntrants = true;
    StFiltre const garde(&filtre);
    try {
        Appelle({"rappelle", kAppelant, 1, "x"});
        ADD_FAILURE() << "no exception";
    } catch (ErreurAutomatisation const &e) {
        // The helper's filter gives up on the busy answer.
        EXPECT_EQ(e.Code(), codes::kException);
        // Two failures are stacked: this call fails with kException because the helper's command
        // failed, and CodeServeur keeps the code that the helper itself met when its callback was
        // turned away.
        EXPECT_EQ(e.CodeServeur(), codes::kAppelRejete) << e.Texte().toStdString();
    }
    // One request only, so the helper did not retry, and the filter stopped it before the handler
    // could run.
    EXPECT_EQ(filtre.entrants, 1);
    EXPECT_EQ(servis, 0);
}

TEST_F(CanalAide, RienDAutreDeLaFileDEvenementsNeTourneDurantLAttente)
{
    bool minuterie = false;
    bool poste = false;
    // Due after 5 ms, while each callback sleeps 20 ms: the timer is long overdue when the handler
    // reads the flag, and only an event loop running during the wait could set it.
    QTimer::singleShot(5, [&minuterie] { minuterie = true; });
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&poste] { poste = true; }, Qt::QueuedConnection);
    ObjetAutomatisation appelant(QString::fromLatin1(kAppelant));
    appelant.MetsGestionnaire(1, [&minuterie](QJsonArray const &) {
        std::this_thread::sleep_for(20ms);
        return QJsonValue(minuterie);
    });
    ASSERT_TRUE(appelant.Ecoute());
    QJsonValue const r = Appelle({"rappelle", kAppelant, 2, "x"});
    EXPECT_EQ(r.toObject().value("rappels"), QJsonValue(QJsonArray{false, false}));
    EXPECT_FALSE(minuterie);
    EXPECT_FALSE(poste);
    // Both events must still arrive once the loop runs: the wait holds them back but does not lose
    // them.
    auto const limite = Horloge::now() + 5s;
    while ((!minuterie || !poste) && Horloge::now() < limite)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(minuterie);
    EXPECT_TRUE(poste);
}

TEST_F(CanalAide, DesRappelsSansFinButentSurLaProfondeurMaximale)
{
    // The limit outlives the test, so the previous value is put back below for the tests that
    // follow.
    int const avant = reglages::ProfondeurMax();
    reglages::MetsProfondeurMax(4);
    ObjetAutomatisation appelant(QString::fromLatin1(kAppelant));
    std::shared_ptr<ConnexionCanal> const c = connexion;
    int niveauMax = 0;
    // Each callback asks for another one, with no end condition: only the depth limit stops the
    // chain. niveauMax keeps the deepest level reached on this side.
    appelant.MetsGestionnaire(1, [c, &niveauMax](QJsonArray const &) -> QJsonValue {
        niveauMax = std::max(niveauMax, ProfondeurAppels());
        return c->Appelle(1, QJsonArray{"rappelle", kAppelant, 1, "encore"}, 20000);
    });
    ASSERT_TRUE(appelant.Ecoute());
    auto const debut = Horloge::now();
    try {
        Appelle({"rappelle", kAppelant, 1, "x"});
        ADD_FAILURE() << "no exception";
    } catch (ErreurAutomatisation const &e) {
        EXPECT_EQ(e.Code(), codes::kException);
        // The refusal occurs deep in the chain, and its text must survive every hop back up to
        // this first call.
        EXPECT_TRUE(e.Texte().contains(QStringLiteral("imbriqués"))) << e.Texte().toStdString();
    }
    reglages::MetsProfondeurMax(avant);
    EXPECT_LE(niveauMax, 4);
    // Less than the 20 s limit of each call, so a chain that ended by running out of time would
    // fail here.
    EXPECT_LT(MsDepuis(debut), 15000);
    // Both programs are still there.
    EXPECT_EQ(Appelle({"echo", 1}), QJsonValue(1));
}

TEST_F(CanalAide, UneReponseOccupeeEstReessayeeSelonLeFiltre)
{
    FiltreTest filtre;
    // The helper turns away the next three calls. The filter answers 0 (retry at once), 150 (retry
    // after 150 ms), then 0, and the fourth attempt gets through.
    filtre.decisions = {0, 150, 0};
    StFiltre const garde(&filtre);
    Appelle({"occupe", 3});
    auto const debut = Horloge::now();
    EXPECT_EQ(Appelle({"echo", "enfin"}), QJsonValue("enfin"));
    ASSERT_EQ(filtre.ecoulesRejets.size(), 3u);
    EXPECT_GE(MsDepuis(debut), 150);
    // The elapsed time runs from the start of the call, not from the last attempt, so the third
    // rejection already includes the 150 ms pause.
    EXPECT_GE(filtre.ecoulesRejets[2], 150);

    // A filter that gives up, then no filter at all: the call is rejected.
    filtre.decisions = {};
    filtre.ecoulesRejets.clear();
    // One busy answer is enough, since the filter gives up at the first; a higher count would
    // leave the helper busy for the calls that follow.
    Appelle({"occupe", 1});
    try {
        Appelle({"echo", 1});
        ADD_FAILURE() << "no exception";
    } catch (ErreurAutomatisation const &e) {
        EXPECT_EQ(e.Code(), codes::kAppelRejete);
    }
    MetsFiltreAppels(nullptr);
    // The rejected call used up the previous busy answer, so another has to be requested.
    Appelle({"occupe", 1});
    try {
        Appelle({"echo", 1});
        ADD_FAILURE() << "no exception";
    } catch (ErreurAutomatisation const &e) {
        EXPECT_EQ(e.Code(), codes::kAppelRejete);
    }
}

TEST_F(CanalAide, LesTramesDeProgressionVontAuFiltre)
{
    FiltreTest filtre;
    {
        // The inner scope removes the filter before the last call of the test, while filtre stays
        // alive to be examined.
        StFiltre const garde(&filtre);
        EXPECT_EQ(Appelle({"progression", 3, "fin"}), QJsonValue("fin"));
    }
    ASSERT_EQ(filtre.progressions.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(filtre.progressions[i].first, QStringLiteral("AgentVorlinkPatienceSynchro_ProgressionInconnue"));
        EXPECT_EQ(filtre.progressions[i].second, QJsonArray{i});
    }
    // Without a filter they are dropped.
    EXPECT_EQ(Appelle({"progression", 2, "seul"}), QJsonValue("seul"));
}

TEST_F(CanalAide, LeFiltreEstSolliciteToutesLes25MsPendantLAttente)
{
    FiltreTest filtre;
    StFiltre const garde(&filtre);
    EXPECT_EQ(Appelle({"dors", 300}), QJsonValue("reveil"));
    // 300 ms: about 12; a loaded machine may give fewer, never none.
    EXPECT_GE(filtre.messagesEnAttente, 4);
}

TEST_F(CanalAide, LeDelaiDepasseEchoueEtLaReponseTardiveEstJetee)
{
    auto const debut = Horloge::now();
    try {
        // The helper sleeps for 1200 ms but the caller gives up after 200. The bound of 1000 ms
        // below lies between the two, which shows that the call did not wait for the answer.
        Appelle({"dors", 1200}, 200);
        ADD_FAILURE() << "no exception";
    } catch (ErreurAutomatisation const &e) {
        EXPECT_EQ(e.Code(), codes::kDelaiDepasse);
    }
    EXPECT_LT(MsDepuis(debut), 1000);
    // The helper answers "reveil" late; the next call gets its own answer.
    EXPECT_EQ(Appelle({"echo", "suivant"}), QJsonValue("suivant"));
}

TEST_F(CanalAide, UnFilSansBoucleAppelleSurSaPropreConnexion)
{
    // Atomic because the thread writes them; erreurFil is a plain string and may be read only
    // after join.
    std::atomic<int> justes{0};
    std::atomic<bool> boucle{false};
    QString erreurFil;
    std::thread fil([&] {
        // Qt gives a plain std::thread no event dispatcher, so this records that the calls below
        // work without one.
        boucle = QAbstractEventDispatcher::instance() != nullptr;
        ResultatConnexion r = TrouveObjetActif(QStringLiteral("Test.Aide"));
        // Leaves justes at 0, so the count checked after join reports the failed look-up.
        if (!r.connexion)
            return;
        try {
            for (int i = 0; i < 20; ++i)
                if (r.connexion->Appelle(1, QJsonArray{"echo", QStringLiteral("fil-%1").arg(i)}, 20000) ==
                    QJsonValue(QStringLiteral("fil-%1").arg(i)))
                    ++justes;
        } catch (ErreurAutomatisation const &e) {
            erreurFil = e.Texte();
        }
    });
    int justesPrincipal = 0;
    // Runs alongside the thread's loop. The distinct prefixes would expose an answer delivered to
    // the wrong connection.
    for (int i = 0; i < 20; ++i)
        if (Appelle({"echo", QStringLiteral("principal-%1").arg(i)}) == QJsonValue(QStringLiteral("principal-%1").arg(i)))
            ++justesPrincipal;
    fil.join();
    EXPECT_FALSE(boucle);
    EXPECT_TRUE(erreurFil.isEmpty()) << erreurFil.toStdString();
    EXPECT_EQ(justes, 20);
    EXPECT_EQ(justesPrincipal, 20);
}

TEST(CanalDeuxProcessus, UnServeurQuiMeurtPendantLAppel)
{
    // This helper is meant to die, so it is not the one shared by the suite.
    AideCanal aide({QStringLiteral("--objet"), QStringLiteral("Test.Mortel")});
    ASSERT_TRUE(aide.EstPret());
    ResultatConnexion const r = TrouveObjetActif(QStringLiteral("Test.Mortel"));
    ASSERT_TRUE(r.connexion);
    try {
        r.connexion->Appelle(1, QJsonArray{"meurs"}, 20000);
        ADD_FAILURE() << "no exception";
    } catch (ErreurAutomatisation const &e) {
        EXPECT_EQ(e.Code(), codes::kServeurMort);
    }
    // 3 is the exit code of the "meurs" command; AttendsFin would give -1 if the process were
    // still running after 5 s.
    EXPECT_EQ(aide.AttendsFin(), 3);
    // The connection object still exists, as r holds it, so the pointer is not null: it counts as
    // invalid because its server is gone.
    EXPECT_THROW(RoutinesGeneralesWin::LanceExceptionSiPointeurInvalide(r.connexion.get()),
                 nbk::exceptions::PointeurInvalide);
    // Its socket is left behind: the next look-up removes it.
    EXPECT_EQ(TrouveObjetActif(QStringLiteral("Test.Mortel")).etat, ResultatConnexion::eEtat::Absent);
}

TEST(CanalDeuxProcessus, UnServeurDUnAutreUtilisateurRefuseLAppelant)
{
    // The helper sees every peer as another user's program.
    AideCanal aide({QStringLiteral("--uid-etranger"), QStringLiteral("--objet"), QStringLiteral("Test.Etranger2")});
    ASSERT_TRUE(aide.EstPret());
    ResultatConnexion const r = TrouveObjetActif(QStringLiteral("Test.Etranger2"));
    // The look-up still yields a connection; the refusal shows only at the first call, where it
    // looks like a dead server.
    ASSERT_TRUE(r.connexion);
    try {
        r.connexion->Appelle(1, QJsonArray{"echo", 1}, 5000);
        ADD_FAILURE() << "no exception";
    } catch (ErreurAutomatisation const &e) {
        EXPECT_EQ(e.Code(), codes::kServeurMort);
    }
}
