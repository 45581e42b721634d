// The agent link between two real processes: the fake component plays the
// connector agent's service program, started by the link itself from a
// temporary connector installation (or by the test, to play an agent already
// running), answers by its script and logs what it receives; the tests read its
// journal. Lookups are counted by a connection that forwards to the real one.

#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <memory>
#include <thread>

#include <QFile>
#include <QJsonArray>
#include <QSharedMemory>

#include <nlohmann/json.hpp>

#include "libappcore/connector/CommunicationAgentVorlinkWin.h"
#include "libappcore/connector/LiensConnecteur_p.h"
#include "libappcore/connector/ReseauIniVorlink.h"
#include "libcorekit/markup/Contournement.h"
#include "libcorekit/platform/CanalFenetres.h"
#include "libcorekit/platform/CanalLocal.h"
#include "libcorekit/platform/Registre.h"
#include "libcorekit/settings/RoutinesFichiersQt.h"
#include "SoutienComposant.h"

namespace {

using soutien::EcrisFichier;

// The real agent connection, whose lookups are counted and can be made to fail.
class ConnexionAgentComptee : public ConnexionAgentVorlink {
public:
    // Both counters are shared pointers because the connection is handed over to the link for
    // good: the test keeps its own pointers to the same integers and reads or sets them from
    // outside.
    explicit ConnexionAgentComptee(std::shared_ptr<int> recherches, std::shared_ptr<int> echecs)
        : mesRecherches(std::move(recherches)), mesEchecs(std::move(echecs))
    {
    }
    bool RetourneServeurApplication(Pilote &pilote, bool lancer, bool commeServeur, eTypeLancement type,
                                    bool activer) override
    {
        // The count goes up before an injected failure can be thrown, so a lookup that fails is
        // counted as well. With one failure pending, the first call counts 1 and throws code 99,
        // and the second counts 2 and goes to the real lookup.
        ++*mesRecherches;
        if (*mesEchecs > 0) {
            --*mesEchecs;
            throw DException(UniChaine(u"injectée"), 99, 1);
        }
        return ConnexionAgentVorlink::RetourneServeurApplication(pilote, lancer, commeServeur, type, activer);
    }

private:
    std::shared_ptr<int> mesRecherches;
    std::shared_ptr<int> mesEchecs;
};

// The link with its protected operations reachable.
class Agent : public CommunicationAgentVorlinkWin {
public:
    // Delegates so that one pair of counters reaches both the connection and this object. The base
    // is built before the members, so the members could not supply the counters to it.
    Agent() : Agent(std::make_shared<int>(0), std::make_shared<int>(0)) {}

    int Recherches() const { return *mesRecherches; }
    // Replaces the number of failures still to come instead of adding to it. Each one is used up
    // by a lookup that throws, and at zero the lookups are real again.
    void EchecsInjectes(int n) { *mesEchecs = n; }

    using CommunicationAgentVorlinkWin::DesenregistreCourrielOutlook;
    using CommunicationAgentVorlinkWin::ExecuteRequete;
    using CommunicationAgentVorlinkWin::ExecuteRequeteLanceOutil;
    using CommunicationAgentVorlinkWin::LanceApplication;
    using CommunicationAgentVorlinkWin::QuitterApplication;

private:
    // The connection gets its copies of the pointers while the base is being initialised, and only
    // after that are the parameters moved into the members. Moving them in the base's initialiser
    // would leave the members null and Recherches() would dereference a null pointer.
    Agent(std::shared_ptr<int> recherches, std::shared_ptr<int> echecs)
        : CommunicationAgentVorlinkWin(std::make_unique<ConnexionAgentComptee>(recherches, echecs)),
          mesRecherches(std::move(recherches)), mesEchecs(std::move(echecs))
    {
    }
    std::shared_ptr<int> mesRecherches;
    std::shared_ptr<int> mesEchecs;
};

// Gives the text as UTF-8 bytes, so that an answer can be compared exactly with a literal of this
// source file, accents included.
std::string Utf8(UniChaine const &s)
{
    return UniChaine::ConvertisseurUTF8DuFil().to_bytes(s.Texte());
}

// Two journals are in use. Evenements and Journal tell what an agent started by the link did, and
// the methods ending in APart what a program started by the test did. Reading the wrong one gives
// an empty list and no error, so a test must match its reader to the way its agent was started.
class LienAgent : public soutien::EnvironnementComposant {
protected:
    void SetUp() override
    {
        EnvironnementComposant::SetUp();
        monFacteur = 1;
    }
    void TearDown() override
    {
        // The Shift key reader and the network settings singleton belong to the process and not to
        // an Agent, so they outlive a test. Without this reset the next test would start with the
        // reader or the file left by this one.
        CommunicationAgentVorlinkWin::MetsLecteurToucheMaj({});
        ReseauIni::LibereSingleton();
        EnvironnementComposant::TearDown();
    }

    // The connector installed, with the fake as its agent service.
    QString InstalleAgent()
    {
        // The folder name has spaces and an ampersand on purpose of coverage: every agent started
        // from here goes through a path that a command line or an XML text would misread without
        // quoting or escaping.
        QString const bin = InstalleVorlink(Chemin("Vorlink & co"));
        Ecris(false, QStringLiteral("Vorlink"), QStringLiteral("DossierVorlink"), bin);
        return bin;
    }
    // The agent already running, started by the test.
    int64_t LanceAgentAPart(QJsonObject script)
    {
        // The program name is appended directly to the folder, so the path returned by
        // InstalleAgent has to end with its separator.
        int64_t const pid = LanceAPart(InstalleAgent() + QStringLiteral("ServiceVorlinkQuorvel"), std::move(script));
        // Waiting for the agent to announce itself matters: a request sent earlier could find no
        // running agent and start a second one. On a timeout the test is marked as failed, but the
        // pid is still returned.
        EXPECT_TRUE(AttendsEvenementAPart(QStringLiteral("publie")));
        return pid;
    }

    // Reads the whole journal again on each call and keeps its order, so index 0 is the oldest
    // matching entry and back() the newest.
    std::vector<QJsonObject> EvenementsAPart(QString const &e) const
    {
        std::vector<QJsonObject> trouves;
        for (QJsonObject const &l : JournalAPart())
            if (l.value(QStringLiteral("e")).toString() == e)
                trouves.push_back(l);
        return trouves;
    }
    // Waits until at least n events of this kind are logged, so a larger number passes too; a test
    // that needs an exact count checks it afterwards. The count is tested before the clock, so
    // events already there succeed at once. A timeout only returns false, and the caller has to
    // turn that into a failure.
    bool AttendsEvenementAPart(QString const &e, size_t n = 1, int delaiMs = 20000) const
    {
        auto const limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(delaiMs);
        while (EvenementsAPart(e).size() < n) {
            if (std::chrono::steady_clock::now() > limite)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    // The calls the agent received: dispid and arguments.
    std::vector<QJsonObject> Appels(bool aPart = false) const
    {
        return aPart ? EvenementsAPart(QStringLiteral("appel")) : Evenements(QStringLiteral("appel"));
    }
    static std::string Requete(QJsonObject const &appel)
    {
        // The request text is the first argument of the call. If the entry has no arguments, Qt
        // gives an undefined value and the result is an empty string, which then fails the
        // comparison in the test.
        return appel.value(QStringLiteral("args")).toArray().at(0).toString().toStdString();
    }
    int64_t PidDuDernierDebut() const
    {
        // Takes the latest start, since the link may have started several agents in one test. With
        // no start it returns 0, which TueAgent refuses. The pid is stored as a JSON number, hence
        // the passage through double, which holds such integers exactly.
        auto const debuts = Evenements(QStringLiteral("debut"));
        return debuts.empty() ? 0 : static_cast<int64_t>(debuts.back().value(QStringLiteral("pid")).toDouble());
    }
    void TueAgent(int64_t pid)
    {
        // The check has to come before the kill: a pid of 0 would signal the whole process group,
        // this test program included, and -1 every process it may signal. A failed ASSERT leaves
        // this method only, and the calling test goes on.
        ASSERT_GT(pid, 0);
        ::kill(static_cast<pid_t>(pid), SIGKILL);
        ASSERT_TRUE(AttendsFin(pid));
        // Dead, the agent stays a zombie until it is reaped, and its
        // single-instance lock counts as held while its pid answers: under
        // load the next agent would find it still there.
        auto const limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The /proc entry disappears only once the process has been reaped. After 20 s the loop
        // ends without reporting a failure.
        while (QFile::exists(QStringLiteral("/proc/%1").arg(pid)) && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
};

// Runs f, which must raise a DException; gives it.
template <typename F>
DException LeveDException(F &&f)
{
    // Only a DException is caught. Any other type passes through to the test framework, which
    // reports it, so a failure of the channel cannot be taken for a failure of the lookup.
    try {
        f();
    } catch (DException const &e) {
        return e;
    }
    // ADD_FAILURE records the failure and carries on; FAIL would return without a value, which
    // does not compile in a function that returns one. The exception returned below has code 0, so
    // comparisons with 99 or 21 fail as well.
    ADD_FAILURE() << "no DException";
    return DException(0, 0);
}

TEST_F(LienAgent, UneRequeteDemarreLAgentEtEstRepondue)
{
    InstalleAgent();
    // The two answers differ in kind: "Bonjour" gets a JSON object, "Texte" a string that already
    // contains JSON. The test expects the caller to receive JSON text of the same form for both.
    Script({{"relu", true},
            {"reponses", QJsonObject{{"Bonjour", QJsonObject{{"_dib29", "salut é"}}},
                                     {"Texte", QStringLiteral("{\"_dib29\":\"tel quel\"}")}}}});
    Agent agent;
    EXPECT_FALSE(agent.EstEnExecution());
    // The text mixes a character of three bytes in UTF-8 with one of four, which is a surrogate
    // pair in UTF-16. The comparison with the journal further down shows that both survive the
    // conversions on the way to the agent.
    std::string const requete = R"({"_dib105":"requeteAgentVorlink","message":"Bonjour","texte":"€ 𝄞"})";
    EXPECT_EQ(Utf8(agent.ExecuteRequete(UniChaine(requete, UniChaine::kCodageUTF8))), R"({"_dib29":"salut é"})");
    EXPECT_TRUE(agent.EstEnExecution());
    EXPECT_TRUE(agent.EstValide());
    EXPECT_TRUE(agent.CommunicationCOMEstDisponible());
    // One lookup covers the whole request, and the three state queries above did not add any.
    EXPECT_EQ(agent.Recherches(), 1);
    auto const debuts = Evenements(QStringLiteral("debut"));
    ASSERT_EQ(debuts.size(), 1u);
    // Looked up as the agent's own program, not as a server launch.
    EXPECT_TRUE(debuts[0].value(QStringLiteral("args")).toArray().isEmpty());
    auto appels = Appels();
    ASSERT_EQ(appels.size(), 1u);
    EXPECT_EQ(appels[0].value(QStringLiteral("dispid")).toInt(), 1);
    EXPECT_EQ(Requete(appels[0]), requete);

    // The held connection serves the next requests: no lookup; a string answer
    // comes back as it is.
    EXPECT_EQ(Utf8(agent.ExecuteRequete(UniChaine(u"{\"message\":\"Texte\"}"))), R"({"_dib29":"tel quel"})");
    EXPECT_EQ(agent.Recherches(), 1);
    EXPECT_EQ(Evenements(QStringLiteral("debut")).size(), 1u);

    // The base's requests ride on it, their answers read.
    Script({{"relu", true},
            {"reponses", QJsonObject{{"CorrectionAutomatiqueEstActivee", QJsonObject{{"_dib29", false}}},
                                     {"DonneTexteRepris", QJsonObject{{"_dib29", "repris"}}}}}});
    // The value wanted is the one under "_dib29" in each answer: a boolean for the first request,
    // a string for the second. The same agent is still running and now answers from the new
    // script.
    EXPECT_FALSE(agent.CorrectionAutomatiqueEstActivee());
    EXPECT_EQ(Utf8(agent.DonneTexteRepris(UniChaine(u"id"))), "repris");
}

TEST_F(LienAgent, LaConnexionTenueEtLaSecondeRechercheApresUnAgentTue)
{
    InstalleAgent();
    Script({});
    Agent agent;
    agent.ExecuteRequete(UniChaine(u"{\"message\":\"un\"}"));
    ASSERT_EQ(agent.Recherches(), 1);
    // The link is not told of the death, so it still holds a connection to a process that no
    // longer exists. The rest of the test depends on that state.
    TueAgent(PidDuDernierDebut());

    // "verifieConnexion" false with a connection held: straight to the call, no
    // test and no lookup, so the dead agent's failure is the channel's.
    try {
        // A try block is used here because the code of the exception has to be checked too. Only
        // the channel's type is caught, so an exception raised by a lookup would not be accepted
        // in its place.
        agent.ExecuteRequete(UniChaine(u"{\"message\":\"deux\",\"verifieConnexion\":false}"));
        FAIL() << "no failure";
    } catch (canal::ErreurAutomatisation const &e) {
        EXPECT_EQ(e.Code(), canal::codes::kServeurMort);
    }
    EXPECT_EQ(agent.Recherches(), 1);
    EXPECT_EQ(Evenements(QStringLiteral("debut")).size(), 1u);

    // Any other request: the held connection fails its test, one more lookup
    // starts a new agent, which answers.
    agent.ExecuteRequete(UniChaine(u"{\"message\":\"trois\"}"));
    // The total of 2 is the lookup of the first request plus the one made now; the request that
    // skipped the test of the connection added none.
    EXPECT_EQ(agent.Recherches(), 2);
    EXPECT_EQ(Evenements(QStringLiteral("debut")).size(), 2u);
    auto const appels = Appels();
    ASSERT_FALSE(appels.empty());
    EXPECT_EQ(appels.back().value(QStringLiteral("message")).toString(), QStringLiteral("trois"));
}

TEST_F(LienAgent, VerifieConnexionFauxSansConnexionTenueChercheQuandMeme)
{
    InstalleAgent();
    Script({});
    Agent agent;
    // With no connection held there is nothing to skip to, so the member does not prevent the
    // lookup: one is made and the request arrives.
    agent.ExecuteRequete(UniChaine(u"{\"message\":\"un\",\"verifieConnexion\":false}"));
    EXPECT_EQ(agent.Recherches(), 1);
    EXPECT_EQ(Appels().size(), 1u);
}

TEST_F(LienAgent, LeDrapeauDeRenouvellement)
{
    InstalleAgent();
    Script({});
    Agent agent;
    agent.ExecuteRequete(UniChaine(u"{\"message\":\"un\"}"));
    ASSERT_EQ(agent.Recherches(), 1);

    // Set: one lookup even with a live connection, and cleared after it.
    agent.MetsRenouvellementDispatch(true);
    // The connection is alive, so without the flag this request would have needed no lookup. The
    // count going from 1 to 2 is due to the flag alone.
    agent.ExecuteRequete(UniChaine(u"{\"message\":\"deux\"}"));
    EXPECT_EQ(agent.Recherches(), 2);
    EXPECT_FALSE(agent.DonneRenouvellementDispatch());

    // Set, with a lookup that fails: its failure passes, no second lookup, the
    // flag stays set; nothing is sent.
    agent.MetsRenouvellementDispatch(true);
    // Only one failure is injected, so a second lookup would succeed and no exception would come
    // out. The exception and the total of 3 together show that the link did not try again.
    agent.EchecsInjectes(1);
    EXPECT_EQ(LeveDException([&] { agent.ExecuteRequete(UniChaine(u"{\"message\":\"trois\"}")); }).code, 99);
    EXPECT_EQ(agent.Recherches(), 3);
    EXPECT_TRUE(agent.DonneRenouvellementDispatch());
    // The two calls are "un" and "deux"; "trois" was stopped by the failed lookup before anything
    // was sent.
    EXPECT_EQ(Appels().size(), 2u);
    agent.MetsRenouvellementDispatch(false);
}

TEST_F(LienAgent, UnePremiereRechercheQuiEchoueEnFaitUneSeconde)
{
    InstalleAgent();
    Script({});
    {
        Agent agent;
        // The renewal flag is not set here, and in that case a failed first lookup is followed by
        // another. The single failure is used up by the first, the second is real, and the request
        // is sent exactly once.
        agent.EchecsInjectes(1);
        agent.ExecuteRequete(UniChaine(u"{\"message\":\"un\"}"));
        EXPECT_EQ(agent.Recherches(), 2);
        EXPECT_EQ(Appels().size(), 1u);
    }
    // A new object is needed because it holds no connection and its counters start from zero.
    Agent agent;
    // Two failures cover both attempts, so the second one's exception reaches the caller. The
    // count of 2 shows that there is no third attempt.
    agent.EchecsInjectes(2);
    EXPECT_EQ(LeveDException([&] { agent.ExecuteRequete(UniChaine(u"{\"message\":\"deux\"}")); }).code, 99);
    EXPECT_EQ(agent.Recherches(), 2);
}

TEST_F(LienAgent, SansConnecteurInstalleLaRequeteEchoueSurLaConnexion)
{
    Script({});
    Agent agent;
    // The renewal flag: one lookup, whose failure passes.
    agent.MetsRenouvellementDispatch(true);
    DException const e = LeveDException([&] { agent.ExecuteRequete(UniChaine(u"{\"message\":\"un\"}")); });
    // Code 21 comes from the real lookup; the injected failures carry 99, so the two cannot be
    // confused.
    EXPECT_EQ(e.code, 21);
    EXPECT_EQ(e.detail, -2);
    EXPECT_EQ(agent.Recherches(), 1);
    EXPECT_TRUE(agent.DonneRenouvellementDispatch());
    // Clear: the second lookup's failure passes.
    agent.MetsRenouvellementDispatch(false);
    EXPECT_EQ(LeveDException([&] { agent.ExecuteRequete(UniChaine(u"{\"message\":\"un\"}")); }).code, 21);
    // The total is one lookup for the request with the flag set and two for the request with it
    // clear.
    EXPECT_EQ(agent.Recherches(), 3);
    // The silent launch reports the absent installation by returning false, where a request raises
    // an exception.
    EXPECT_FALSE(agent.LanceApplicationSilencieusementEtAttendreLancement());
    EXPECT_TRUE(Journal().empty());
}

TEST_F(LienAgent, UneRequeteRefuseeNeLanceNiNEnvoieRien)
{
    InstalleAgent();
    Script({});
    Agent agent;
    // The first two texts cannot be parsed, the third is valid JSON but not an object, the next
    // two give a member the wrong type, and the last names a tool launch with none of its other
    // members. Both ways of sending a request must refuse all of them.
    for (char const *requete : {"", "pas du JSON", "[1,2]", R"({"PrendFocus":"oui"})", R"({"verifieConnexion":1})",
                                R"({"message":"LanceOutil")"}) {
        SCOPED_TRACE(requete);
        EXPECT_THROW(agent.ExecuteRequete(UniChaine(std::string(requete), UniChaine::kCodageUTF8)),
                     nlohmann::json::exception);
        EXPECT_THROW(agent.ExecuteRequeteLanceOutil(UniChaine(std::string(requete), UniChaine::kCodageUTF8), nullptr,
                                                    nullptr),
                     nlohmann::json::exception);
    }
    // Longer than the channel carries: refused before the lookup.
    std::u16string trop(appcore::liens::TailleMaxRequete() + 1, u'a');
    // The text is one character over the limit and is not JSON either. The exception is the
    // channel's and not the JSON library's, which shows that the length is checked before the text
    // is parsed.
    EXPECT_THROW(agent.ExecuteRequete(UniChaine(trop)), canal::ErreurAutomatisation);
    // None of the thirteen refusals above, two for each of the six texts and one for the length,
    // made a lookup.
    EXPECT_EQ(agent.Recherches(), 0);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(LienAgent, UnGrandTexteTraverse)
{
    InstalleAgent();
    Script({});
    Agent agent;
    std::string texte(4 * 1024 * 1024, 'x');
    // Two bytes are replaced by the two bytes of one accented letter, so the text stays at 4 MiB
    // in UTF-8 while it is one unit shorter in UTF-16. A length counted in the wrong unit would
    // cut or pad the answer.
    texte.replace(10, 2, "\xc3\xa9");
    nlohmann::json r = {{"message", "grand"}, {"_dib37", texte}};
    UniChaine const requete(r.dump(), UniChaine::kCodageUTF8);
    // The fake answers with the request itself.
    EXPECT_EQ(Utf8(agent.ExecuteRequete(requete)), r.dump());
}

TEST_F(LienAgent, PrendFocusAmeneLaFenetreDeLAgentQuandUneRechercheEstFaite)
{
    LanceAgentAPart({});
    {
        Agent agent;
        agent.ExecuteRequete(UniChaine(u"{\"message\":\"sansFocus\",\"PrendFocus\":false}"));
        agent.ExecuteRequete(UniChaine(u"{\"message\":\"sansMembre\"}"));
    }
    EXPECT_EQ(Appels(true).size(), 2u);
    EXPECT_TRUE(EvenementsAPart(QStringLiteral("premierPlan")).empty());
    // A fresh object holds no connection, so its first request has to make a lookup, and it is
    // then that the agent's window is brought forward.
    Agent agent;
    agent.ExecuteRequete(UniChaine(u"{\"message\":\"avecFocus\",\"PrendFocus\":true}"));
    // The window event is awaited because it may be logged after the request has already been
    // answered.
    EXPECT_TRUE(AttendsEvenementAPart(QStringLiteral("premierPlan")));
    // Only one agent ever ran.
    EXPECT_EQ(EvenementsAPart(QStringLiteral("debut")).size(), 1u);
    // This journal belongs to agents started by the link. It stays empty because the lookups found
    // the agent that the test had started.
    EXPECT_TRUE(Journal().empty());
}

TEST_F(LienAgent, LancementDOutilPourUnConnecteur)
{
    LanceAgentAPart({});
    Agent agent;
    // Each argument is distinct so that a swap would show in the request: 77 becomes "fenetre",
    // 2.0 "versionPont", 1.1 "versionIATMin" and 9.9 "versionIATMax". The empty first argument
    // appears in no member.
    EXPECT_TRUE(agent.LanceOutilQuorvelPourConnecteur(UniChaine(), 77, QorvDefs::kModuleDictionnaires,
                                                      UniChaine(u"Thunderbird"), UniChaine(u"2.0"), UniChaine(u"1.1"),
                                                      UniChaine(u"9.9"), UniChaine(u"r\u00e9serv\u00e9"), nullptr,
                                                      nullptr));
    auto const appels = Appels(true);
    ASSERT_EQ(appels.size(), 1u);
    EXPECT_EQ(appels[0].value(QStringLiteral("dispid")).toInt(), 2);
    QJsonArray const args = appels[0].value(QStringLiteral("args")).toArray();
    ASSERT_EQ(args.size(), 3);
    EXPECT_TRUE(args.at(1).isNull());
    EXPECT_TRUE(args.at(2).isNull());
    // The comparison is on the exact text, so the order of the members counts. They are sorted by
    // byte value: capitals first, then the underscore, then small letters. A new member has to be
    // inserted at its sorted place here.
    EXPECT_EQ(Requete(appels[0]),
              R"({"PrendFocus":true,"Synchrone":false,"_dib105":"requeteTexteur","chaineReservee":"réservé",)"
              R"("fenetre":77,"message":"LanceOutil","nomExpediteur":"Thunderbird",)"
              R"("outilApi":"DictionnaireDernierChoisi","versionIATMax":"9.9","versionIATMin":"1.1","versionPont":"2.0"})");
    // The request of a tool launch brings the agent forward when absent.
    EXPECT_TRUE(AttendsEvenementAPart(QStringLiteral("premierPlan")));

    // The e-mail withdrawal of a host's item: dispid 3, while the agent runs.
    agent.DesenregistreCourrielOutlook(5, nullptr, true);
    auto const suivants = Appels(true);
    ASSERT_EQ(suivants.size(), 2u);
    EXPECT_EQ(suivants[1].value(QStringLiteral("dispid")).toInt(), 3);
    // The null pointer arrives as a JSON null and the boolean true as the integer 1.
    EXPECT_EQ(suivants[1].value(QStringLiteral("args")).toArray(), (QJsonArray{5, QJsonValue(), 1}));
}

TEST_F(LienAgent, LeDialogueDAttenteEtLesEditeursNEnvoientRienAgentArrete)
{
    InstalleAgent();
    Script({});
    Agent agent;
    agent.AfficheDialoguePatience(3, UniChaine(u"x"), 1, 2);
    agent.CacheDialoguePatience();
    agent.FermeEditeursInternes();
    agent.DesenregistreCourrielOutlook(1, nullptr, false);
    // The absence of an event cannot be awaited, so the test leaves 300 ms for an agent started by
    // mistake to show up in the journal.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(agent.Recherches(), 0);
    // The transient alert starts it.
    agent.AfficheAlerteEphemere(3, UniChaine(u"Enregistr\u00e9"), UniChaine(u"d\u00e9tail"));
    auto const appels = Appels();
    ASSERT_EQ(appels.size(), 1u);
    EXPECT_EQ(appels[0].value(QStringLiteral("message")).toString(), QStringLiteral("AfficheAlerteEphemere"));
    // Running now: the wait dialog's requests go.
    agent.AfficheDialoguePatience(3, UniChaine(u"x"), 1, 2);
    agent.CacheDialoguePatience();
    // The three calls are the alert, the showing of the wait dialog and its hiding.
    EXPECT_EQ(Appels().size(), 3u);
}

TEST_F(LienAgent, LesTroisAvisAtteignentChaqueFenetre)
{
    LanceAgentAPart({{"fenetresSupplementaires", 2}});
    QString const binProduit = InstalleProduit(Chemin("Produit"));
    LanceAPart(binProduit + QStringLiteral("Quorvel"), {});
    // The agent has already announced itself once, so the second announcement is that of the
    // product's program. A notice sent earlier would miss its window.
    ASSERT_TRUE(AttendsEvenementAPart(QStringLiteral("publie"), 2));
    Agent agent;
    agent.InformeAgentQuQuorvelSOuvre();
    agent.InformeAgentQuQuorvelSeQuitte();
    agent.FermeEditeursInternes();
    QStringList const noms{"AgentVorlink_OuvrirQuorvel", "AgentVorlink_QuitterQuorvel",
                           "Quorvel_FermerEditeursInternes"};
    QStringList const fenetres{"ServiceVorlinkQuorvel", "outil-1", "outil-2", "Quorvel"};
    // Three notices for four windows make twelve messages. This wait covers only the total; the
    // loops below check that each window got each notice once, so a duplicate that made up for a
    // lost message would still be found.
    ASSERT_TRUE(AttendsEvenementAPart(QStringLiteral("message"), 12));
    for (QString const &fenetre : fenetres)
        for (QString const &nom : noms) {
            SCOPED_TRACE((fenetre + u' ' + nom).toStdString());
            int n = 0;
            for (QJsonObject const &m : EvenementsAPart(QStringLiteral("message")))
                if (m.value(QStringLiteral("fenetre")).toString() == fenetre &&
                    m.value(QStringLiteral("nom")).toString() == nom) {
                    EXPECT_FALSE(m.value(QStringLiteral("envoye")).toBool());
                    ++n;
                }
            EXPECT_EQ(n, 1);
        }
    EXPECT_EQ(CommunicationAgentVorlinkWin::DonneMessageFermeEditeursInternes(),
              canal::EnregistreMessageFenetre(QStringLiteral("Quorvel_FermerEditeursInternes")));
    // The equality above would also hold if both registrations had failed and given 0, so that
    // value is excluded separately.
    EXPECT_NE(CommunicationAgentVorlinkWin::DonneMessageFermeEditeursInternes(), 0u);
}

// ---- The e-mail hand-over ----

class RemiseCourriel : public LienAgent {
protected:
    std::vector<QJsonObject> Remises() const { return EvenementsAPart(QStringLiteral("remise")); }
    static QJsonValue V(QJsonObject const &o, char const *cle) { return o.value(QLatin1String(cle)); }
    // Tells whether a segment exists by trying to attach to it. It detaches at once, because on
    // Unix a segment lives as long as something is attached and the probe itself would otherwise
    // keep it alive.
    static bool SegmentExiste(char const *nom)
    {
        QSharedMemory s(CommunicationAgentVorlinkWin::DonneCleSegmentCourriel(QLatin1String(nom)));
        bool const attache = s.attach(QSharedMemory::ReadOnly);
        if (attache)
            s.detach();
        return attache;
    }
    // With this setting at 0 the link passes the e-mail through the registry instead of shared
    // memory. It has to be called before the hand-over that is to use it.
    void ParRegistre()
    {
        QString const config = Chemin("Config.xml");
        EcrisFichier(config, "<Config><Choix><NouveauEnregistreCorrectionDuTexteur>0</NouveauEnregistreCorrectionDuTexteur>"
                             "</Choix></Config>");
        Contournement::CreeContournement(UniChaine(config));
        ASSERT_TRUE(Contournement::EstValide());
    }
    QVariant Valeur(char const *nom) const
    {
        return Lis(true, QStringLiteral("Vorlink/12.0/vigimel"), QLatin1String(nom));
    }
};

UniChaine const &Identifiant()
{
    static UniChaine const id(u"<msg-\u00e9@x>");
    return id;
}

// Long enough to show truncation, and it starts with an accented letter and a surrogate pair to
// show a wrong conversion. Being a static inside the function, it is built once, at first use.
UniChaine const &TexteCourriel()
{
    static UniChaine const t(std::u16string(u"Bonjour \u00e0 tous \U0001D11E, ") + std::u16string(100000, u'z'));
    return t;
}

TEST_F(RemiseCourriel, ParMemoirePartageeLueAuTraitementPuisLiberee)
{
    // The agent has three windows: its own, then outil-1 and outil-2. The link asks them starting
    // from the newest, which is outil-2.
    LanceAgentAPart({{"fenetresSupplementaires", 2}});
    Agent agent;
    agent.EnregistreCorrectionDuTexteur(Identifiant(), TexteCourriel());
    auto remises = Remises();
    // The newest window answers the message's number: the others get nothing.
    ASSERT_EQ(remises.size(), 1u);
    EXPECT_EQ(V(remises[0], "nom").toString(), QStringLiteral("Quorvel_EnregistreTexteCourriel"));
    EXPECT_EQ(V(remises[0], "fenetre").toString(), QStringLiteral("outil-2"));
    EXPECT_EQ(V(remises[0], "segmentId").toString(), QString(Identifiant()));
    EXPECT_EQ(V(remises[0], "segmentTexte").toString(), QString(TexteCourriel()));
    // In Qt, isNull is true for an explicit null but not for an absent key. These checks therefore
    // rely on the fake logging the key with a null when it found nothing there.
    EXPECT_TRUE(V(remises[0], "registreId").isNull());
    EXPECT_TRUE(V(remises[0], "registreTexte").isNull());
    // Both segments are already gone when the call returns, so the agent has to read them while it
    // handles the message.
    EXPECT_FALSE(SegmentExiste("QuorvelVigimelId"));
    EXPECT_FALSE(SegmentExiste("QuorvelVigimelTexte"));

    agent.DesenregistreCorrectionDuTexteur(Identifiant());
    remises = Remises();
    ASSERT_EQ(remises.size(), 2u);
    EXPECT_EQ(V(remises[1], "nom").toString(), QStringLiteral("Quorvel_DesenregistreTexteCourriel"));
    EXPECT_EQ(V(remises[1], "segmentId").toString(), QString(Identifiant()));
    // The withdrawal passes only the identifier; no text goes with it.
    EXPECT_TRUE(V(remises[1], "segmentTexte").isNull());
    EXPECT_FALSE(SegmentExiste("QuorvelVigimelId"));
    // Nothing of it went through the agent's automation object.
    EXPECT_TRUE(Appels(true).empty());
    // The keys carry this user's id.
    EXPECT_TRUE(CommunicationAgentVorlinkWin::DonneCleSegmentCourriel(QStringLiteral("QuorvelVigimelId"))
                    .startsWith(QStringLiteral("S-1-22-1-%1_").arg(::getuid())));
}

TEST_F(RemiseCourriel, LaBoucleSArreteALaPremiereFenetreQuiRepondSonNumero)
{
    // outil-2 answers with a number that is not the message's, so the link goes on to outil-1,
    // whose correct answer ends the loop. The agent's own window is never asked.
    LanceAgentAPart({{"fenetresSupplementaires", 2},
                     {"reponsesMessages", QJsonObject{{"outil-2", 12345}, {"outil-1", "numero"}}}});
    Agent agent;
    agent.EnregistreCorrectionDuTexteur(Identifiant(), UniChaine(u"t"));
    QStringList fenetres;
    for (QJsonObject const &r : Remises())
        fenetres.append(V(r, "fenetre").toString());
    EXPECT_EQ(fenetres, (QStringList{"outil-2", "outil-1"}));
}

TEST_F(RemiseCourriel, UneFenetreQuiNeRepondPasATempsCompteCommeMuette)
{
    // outil-1 would give the right answer, but after 6.5 s, which is longer than the link waits.
    // Its late answer must not count.
    LanceAgentAPart({{"fenetresSupplementaires", 1},
                     {"delaisMessagesMs", QJsonObject{{"outil-1", 6500}}},
                     {"reponsesMessages", QJsonObject{{"outil-1", "numero"}}}});
    Agent agent;
    auto const debut = std::chrono::steady_clock::now();
    agent.EnregistreCorrectionDuTexteur(Identifiant(), UniChaine(u"t"));
    auto const duree = std::chrono::steady_clock::now() - debut;
    // outil-1 was waited for 5 s at most, then the next window was asked.
    EXPECT_LT(duree, std::chrono::milliseconds(6400 + 5000));
    // The slow window may log its message after the link has given up on it, so both entries are
    // awaited before the second is read.
    ASSERT_TRUE(AttendsEvenementAPart(QStringLiteral("remise"), 2));
    EXPECT_EQ(V(Remises()[1], "fenetre").toString(), QStringLiteral("ServiceVorlinkQuorvel"));
}

TEST_F(RemiseCourriel, SansFenetreDeLAgentRienNEstEcritNiEnvoye)
{
    // The registry way is chosen because its values would remain and could be seen afterwards. No
    // agent is started, so there is no window to receive them.
    ParRegistre();
    Agent agent;
    agent.EnregistreCorrectionDuTexteur(Identifiant(), TexteCourriel());
    EXPECT_FALSE(Valeur("Quorvel_EnregistreTexteCourriel_ID").isValid());
    EXPECT_FALSE(Valeur("Quorvel_EnregistreTexteCourriel_Xexte").isValid());
    // The hand-over does not start an agent either: it looks for windows and does not use the
    // automation connection.
    EXPECT_EQ(agent.Recherches(), 0);
}

TEST_F(RemiseCourriel, ParLeRegistreJusquAuRetraitQuiEfface)
{
    ParRegistre();
    LanceAgentAPart({});
    Agent agent;
    agent.EnregistreCorrectionDuTexteur(Identifiant(), TexteCourriel());
    auto remises = Remises();
    ASSERT_EQ(remises.size(), 1u);
    EXPECT_EQ(V(remises[0], "registreId").toString(), QString(Identifiant()));
    EXPECT_EQ(V(remises[0], "registreTexte").toString(), QString(TexteCourriel()));
    EXPECT_TRUE(V(remises[0], "segmentId").isNull());
    // Kept for the agent until the withdrawal.
    EXPECT_EQ(Valeur("Quorvel_EnregistreTexteCourriel_ID").toString(), QString(Identifiant()));
    EXPECT_EQ(Valeur("Quorvel_EnregistreTexteCourriel_Xexte").toString(), QString(TexteCourriel()));
    // The hive that holds the text is the user's alone.
    QString const ruche = nbk::registre::FichierRuche(nbk::registre::kRucheUtilisateur);
    struct stat etat {};
    ASSERT_EQ(::stat(QFile::encodeName(ruche).constData(), &etat), 0);
    // The mask keeps only the permission bits, since st_mode also holds the file type. The folder
    // is checked as well, because its rights decide who can reach the file.
    EXPECT_EQ(etat.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(ruche).absolutePath()).constData(), &etat), 0);
    EXPECT_EQ(etat.st_mode & 0777, 0700u);

    agent.DesenregistreCorrectionDuTexteur(Identifiant());
    remises = Remises();
    ASSERT_EQ(remises.size(), 2u);
    // The agent still reads the identifier while it handles the withdrawal...
    EXPECT_EQ(V(remises[1], "registreId").toString(), QString(Identifiant()));
    // ... and nothing of the e-mail stays afterwards.
    EXPECT_FALSE(Valeur("Quorvel_EnregistreTexteCourriel_ID").isValid());
    EXPECT_FALSE(Valeur("Quorvel_EnregistreTexteCourriel_Xexte").isValid());
}

TEST_F(RemiseCourriel, UnSegmentQuiNePeutEtreEcritArreteLaRemise)
{
    LanceAgentAPart({});
    // Another program holds a segment under the text's key.
    QSharedMemory occupant;
    // The occupant stays attached until the end of the test, so the text's segment cannot be
    // created. The identifier's can, and that is the half-finished state the link has to undo.
    ASSERT_TRUE(RoutinesGeneralesQt::MettreChaineDansMemoirePartagee(
        occupant, CommunicationAgentVorlinkWin::DonneCleSegmentCourriel(QStringLiteral("QuorvelVigimelTexte")),
        QStringLiteral("autre")));
    // A message handler is a plain function pointer, so the lambda cannot capture and can reach
    // only a static list. The list is cleared because it would keep its content if the test were
    // repeated in the same process.
    static QStringList avertissements;
    avertissements.clear();
    QtMessageHandler const ancien = qInstallMessageHandler([](QtMsgType type, QMessageLogContext const &c, QString const &m) {
        if (type == QtWarningMsg && QLatin1String(c.category) == QLatin1String("quorvel.appcore.agent"))
            avertissements.append(m);
    });
    Agent agent;
    agent.EnregistreCorrectionDuTexteur(Identifiant(), UniChaine(u"t"));
    // The former handler is put back before the checks, so that their own messages are not
    // swallowed and no later test runs with this one.
    qInstallMessageHandler(ancien);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(Remises().empty());
    EXPECT_EQ(avertissements.size(), 1);
    // The segment written before the failure is released; the other's is intact.
    EXPECT_FALSE(SegmentExiste("QuorvelVigimelId"));
    EXPECT_EQ(RoutinesGeneralesQt::RecupererChaineDepuisMemoirePartagee(occupant.key()), QStringLiteral("autre"));
}

// ---- Registry values, the Shift key, launch and quit ----

TEST_F(LienAgent, EtatDuLancementDOutilEtSuspensionRelus)
{
    EXPECT_EQ(CommunicationAgentVorlinkWin::DonneEtatLanceOutil(), 0);
    // Both classes read the same stored state, and both give 0 while nothing has been written.
    EXPECT_EQ(_FinProtectionAgentVorlinkWin::DonneEtatLancement(), 0);
    CommunicationAgentVorlinkWin::MetsEtatLanceOutil(3);
    EXPECT_EQ(CommunicationAgentVorlinkWin::DonneEtatLanceOutil(), 3);
    EXPECT_EQ(_FinProtectionAgentVorlinkWin::DonneEtatLancement(), 3);
    EXPECT_EQ(Lis(true, QStringLiteral("Vorlink/12.0/Installation"), QStringLiteral("EtatDernierLanceOutil")).toInt(), 3);
    // A negative state comes back with its sign, so the value is not read as unsigned.
    CommunicationAgentVorlinkWin::MetsEtatLanceOutil(-2);
    EXPECT_EQ(CommunicationAgentVorlinkWin::DonneEtatLanceOutil(), -2);

    Agent agent;
    agent.SuspendsVigimel(true);
    EXPECT_EQ(Lis(true, QStringLiteral("Quorvel/12.0/vigimel"), QStringLiteral("Suspendu")), QVariant(1));
    agent.SuspendsVigimel(false);
    // Ending the suspension writes 0; the value is not deleted.
    EXPECT_EQ(Lis(true, QStringLiteral("Quorvel/12.0/vigimel"), QStringLiteral("Suspendu")), QVariant(0));
}

TEST_F(LienAgent, ToucheMajSelonLIniReseauDuConnecteur)
{
    Agent agent;
    EXPECT_FALSE(agent.DonneSiToucheMajEnfoncee()) << "up without a reader";
    // The reader is shared by the whole class, so it also applies to the agent created before it
    // was set.
    CommunicationAgentVorlinkWin::MetsLecteurToucheMaj([] { return true; });
    // No connector installed: no file, allowed.
    EXPECT_TRUE(agent.DonneSiToucheMajEnfoncee());
    struct Cas {
        char const *contenu;
        bool attendu;
    };
    int cas = 0;
    // An absent setting allows the key. Of the values tried, 1 and 3 allow it while 0 and 2 do
    // not, so a plain test for non-zero would fail on 2.
    for (Cas const c : std::vector<Cas>{{"", true},
                                        {"VigimelInhiberParToucheShift=0\n", false},
                                        {"VigimelInhiberParToucheShift=1\n", true},
                                        {"VigimelInhiberParToucheShift=2\n", false},
                                        {"VigimelInhiberParToucheShift=3\n", true}}) {
        SCOPED_TRACE(c.contenu);
        // The singleton of the previous case has to go first, so that the call to Instance below
        // loads this case's file.
        ReseauIni::LibereSingleton();
        // A file of its own per case: the settings layer keeps what it read of a
        // file whose size and time have not changed.
        QString const ini = Chemin(QStringLiteral("ReseauVorlink-%1.ini").arg(++cas));
        EcrisFichier(ini, QByteArray("[GestionnaireReseau]\ntypReseauIni=2\n[Configuration]\n") + c.contenu);
        ASSERT_NE(ReseauIniVorlink::Instance(false, UniChaine(ini)), nullptr);
        EXPECT_EQ(agent.DonneSiToucheMajEnfoncee(), c.attendu);
    }
    // The last file loaded has the value 3, which allows the key, so the false expected here comes
    // from the reader alone.
    CommunicationAgentVorlinkWin::MetsLecteurToucheMaj([] { return false; });
    EXPECT_FALSE(agent.DonneSiToucheMajEnfoncee());
}

TEST_F(LienAgent, LancementSilencieuxEtFermeture)
{
    InstalleAgent();
    Script({});
    Agent agent;
    EXPECT_TRUE(agent.LanceApplicationSilencieusementEtAttendreLancement());
    auto const debuts = Evenements(QStringLiteral("debut"));
    ASSERT_EQ(debuts.size(), 1u);
    // A silent launch passes "-activex", whereas an agent started by a request's lookup gets no
    // argument at all.
    EXPECT_EQ(debuts[0].value(QStringLiteral("args")).toArray(), QJsonArray{"-activex"});
    EXPECT_TRUE(agent.EstEnExecution());
    EXPECT_TRUE(agent.QuitterApplication(false));
    EXPECT_FALSE(agent.EstEnExecution());
    // The caller's own arguments are added after "-activex", as the next check shows. The agent
    // was closed just before, so this call has to start a new one.
    ASSERT_TRUE(agent.LanceApplication(true, true, {QStringLiteral("--x")}));
    EXPECT_EQ(Evenements(QStringLiteral("debut")).back().value(QStringLiteral("args")).toArray(),
              (QJsonArray{"-activex", "--x"}));
    EXPECT_TRUE(agent.QuitterApplication(true));
    EXPECT_FALSE(agent.EstEnExecution());
}

} // namespace
