// The connector's tool launch: the version checks, the mail flags, the word
// road, the agent found again for the same document, the reserved identifiers
// and a link that fails, on a recording application and a scripted host.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application-core/AgentTexteurVorlink.h"
#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application/GestionnaireConnectionTexteursQuorvel.h"
#include "Quorvel/application-core/InfosInterfaceTexteur.h"
#include "Quorvel/tests/application-core/canal/ApplicationRequetesFactice.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "libappcore/connector/CommandesJson.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/settings/ExecutionSilencieuse.h"
#include "libguikit/composites/CrochetAlertes.h"

using nlohmann::json;

namespace {

// "doc-1" and "DicoPerso" in Base64.
std::string const kDoc1 = "ZG9jLTE=";
std::string const kDicoPerso = "RGljb1BlcnNv";

// Drives the dispatcher as a connector would, with both ends recorded. `application` and `appli`
// note what the program is asked to do, and `requetesHote` keeps the text of each request that
// reaches the default transport. A test scripts the far side with `hoteMort`, which fails every
// request, or with `pendantRequete`, which decides request by request.
class LanceOutilConnecteur : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The alerts are shown (to the hook), whatever an earlier test left.
        if (ExecutionSilencieuse *silence = ExecutionSilencieuse::Instance())
            silence->MetsSilencieuxApplicationCourante(false);
        // The lambda captures `this`, so it may only stay installed while the fixture lives;
        // TearDown takes it out again.
        AgentTexteurVorlink::MetsTransportParDefaut([this](UniChaine const &requete) {
            std::string const texte = to_string(requete);
            // Recorded before any failure is decided, so a request that ends in an exception still
            // counts in `requetesHote`.
            requetesHote.push_back(texte);
            // The hook runs while the caller still waits for its answer, so it may call Lance
            // again from here. Returning false raises the same exception as a dead host, but for
            // this request only.
            if (pendantRequete && !pendantRequete(json::parse(texte)))
                throw nbk::exceptions::Exception(UniChaine(u"hôte absent"), UniChaine());
            if (hoteMort)
                throw nbk::exceptions::Exception(UniChaine(u"hôte absent"), UniChaine());
            return UniChaine(u"{}");
        });
    }
    void TearDown() override
    {
        // Without this the default transport would keep a lambda pointing at a destroyed fixture,
        // and a later test could call into it.
        AgentTexteurVorlink::MetsTransportParDefaut(nullptr);
        if (ExecutionSilencieuse *silence = ExecutionSilencieuse::Instance())
            silence->EnleveSilencieuxApplicationCourante();
        // The application object made the process-wide dispatcher.
        GestionnaireConnectionTexteursQuorvel::LibereInstance();
    }

    // `membres` is pasted after a comma and before the closing brace, so it must hold at least one
    // member and must not begin with a comma. Exceptions of the dispatcher pass through to the
    // test, which the unreadable cases rely on.
    std::string Lance(std::string const &membres)
    {
        std::string const texte = R"({"_dib105":"connecteur","message":"LanceOutil",)" + membres + "}";
        return to_string(repartiteur.RepondsARequeteTexte(texte));
    }
    // Parses each recorded request again and compares its "message" by content. A request without
    // that member counts as the empty string, so it never matches a real name.
    int NombreDeMessages(char const *message) const
    {
        int n = 0;
        for (std::string const &r : requetesHote)
            n += json::parse(r).value("message", "") == message ? 1 : 0;
        return n;
    }

    // Declared before the dispatcher, which is built on a reference to it: members are destroyed
    // in reverse order, so the dispatcher goes first.
    essais_canal::ApplicationRequetesFactice application;
    AppliEnregistreuse appli;
    GestionnaireConnectionTexteursQuorvel repartiteur{application};
    std::vector<std::string> requetesHote;
    bool hoteMort = false;
    // Runs inside the host's answer to each request; false: the host is gone.
    std::function<bool(json const &)> pendantRequete;
};

// Two version ranges that the launch accepts together, 1.0 to 1.2 and 1.0 to 1.0. The string has
// no leading comma because it comes first in Lance; what a test appends to it must start with one.
std::string const kVersionsOk = R"("versionIATMin":"1.0","versionIATMax":"1.2","borneInfVersion":"1.0","borneSupVersion":"1.0")";

// `versions` takes the place of kVersionsOk in the request. `nom` becomes the end of the test's
// name, so it must be unique in the table and hold only letters, digits or underscores.
struct CasVersions {
    char const *nom;
    std::string versions;
};

// The first seven rows spoil the versionIAT pair and keep the other range good; the last two do
// the reverse. Each row therefore has one range to blame, for example 2.0 to 2.4 against 1.0 to
// 1.0, which do not meet.
std::vector<CasVersions> const kCasIncompatibles = {
    {"Absentes", R"("borneInfVersion":"1.0","borneSupVersion":"1.0")"},
    {"Vides", R"("versionIATMin":"","versionIATMax":"","borneInfVersion":"1.0","borneSupVersion":"1.0")"},
    {"Inversees", R"("versionIATMin":"1.2","versionIATMax":"1.0","borneInfVersion":"1.0","borneSupVersion":"1.0")"},
    {"TropRecentes", R"("versionIATMin":"2.0","versionIATMax":"2.4","borneInfVersion":"1.0","borneSupVersion":"1.0")"},
    {"DoublePoint", R"("versionIATMin":"1..2","versionIATMax":"1..2","borneInfVersion":"1.0","borneSupVersion":"1.0")"},
    {"Negative", R"("versionIATMin":"-1.0","versionIATMax":"-1.0","borneInfVersion":"1.0","borneSupVersion":"1.0")"},
    {"Lettres", R"("versionIATMin":"a.b","versionIATMax":"c.d","borneInfVersion":"1.0","borneSupVersion":"1.0")"},
    {"OutilAbsent", R"("versionIATMin":"1.0","versionIATMax":"1.2")"},
    {"OutilTropRecent", R"("versionIATMin":"1.0","versionIATMax":"1.2","borneInfVersion":"2.0","borneSupVersion":"3.0")"},
};

class VersionsIncompatibles : public LanceOutilConnecteur, public ::testing::WithParamInterface<CasVersions> {};

TEST_P(VersionsIncompatibles, AlerteEtReponseVideSansAgent)
{
    // Must exist before the launch, since it is what receives the alert and answers it with the OK
    // button.
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    // A refused version answers with an empty text, whereas an accepted launch answers "{}", even
    // when its link fails later.
    EXPECT_EQ(Lance(GetParam().versions + R"(,"moduleQuorvel":1,"idDocument":")" + kDoc1 + "\""), "");
    // An assertion that stops the test, because the next lines read element 0.
    ASSERT_EQ(crochet.Alertes().size(), 1u);
    EXPECT_EQ(crochet.Alertes()[0].type, 4);
    EXPECT_TRUE(crochet.Alertes()[0].message.startsWith(QStringLiteral("Le connecteur Quorvel dans ce logiciel")));
    // With no agent, no host request and no tool recorded, these three checks pin the version
    // check ahead of every other step of the launch.
    EXPECT_EQ(appli.DonneNombreAgents(), 0u);
    EXPECT_TRUE(requetesHote.empty());
    EXPECT_FALSE(appli.ARecu(QStringLiteral("LanceOutil")));
}

INSTANTIATE_TEST_SUITE_P(Cas, VersionsIncompatibles, ::testing::ValuesIn(kCasIncompatibles),
                         [](auto const &i) { return std::string(i.param.nom); });

// Sends the same request twice. The first launch makes the agent and the second must find it by
// its document, yet the handshake goes out both times.
TEST_F(LanceOutilConnecteur, CreeLAgentEtLeReprendPourLeMemeDocument)
{
    std::string const requete = kVersionsOk + R"(,"moduleQuorvel":1,"idDocument":")" + kDoc1 +
                                R"(","_dib79":"crea","versionPont":"3.1","nomExpediteur":"Zoé","langue":1)";
    EXPECT_EQ(Lance(requete), "{}");
    ASSERT_EQ(appli.DonneNombreAgents(), 1u);
    // Agents are looked up by the decoded identifier, "doc-1", while the requests in both
    // directions carry its Base64 form.
    AgentTexteur *agent = appli.DonneAgentParIdDocument(UniChaine(u"doc-1"));
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(repartiteur.DonneAgentCourant(), agent);
    ASSERT_EQ(requetesHote.size(), 1u);
    // The handshake with the envelope: the document's identifier encoded again.
    json const poignee = json::parse(requetesHote[0]);
    EXPECT_EQ(poignee.at("message"), "_pb12d");
    // "doc-1" encoded once more, as every request of the agent carries it.
    EXPECT_EQ(poignee.at("idDocument"), "ZG9jLTE=");
    EXPECT_EQ(poignee.at("_dib79"), "crea");
    // The route is replaced on the way out: the launch came in under "connecteur", and the agent's
    // own requests carry "requeteTexteur".
    EXPECT_EQ(poignee.at("_dib105"), "requeteTexteur");
    EXPECT_EQ(poignee.at("versionIATMax"), "1.2");
    ASSERT_NE(agent->DonneAgent()->DonneInfos(), nullptr);
    EXPECT_EQ(agent->DonneAgent()->DonneInfos()->versionPont, UniChaine(u"3.1"));
    EXPECT_EQ(agent->DonneAgent()->DonneInfos()->nomExpediteur, UniChaine(u"Zoé"));
    EXPECT_TRUE(appli.ARecu(QStringLiteral("LanceOutil 1 0 0 0")));

    // The pointer comparison below shows reuse, where the count alone would also accept an agent
    // destroyed and made again.
    EXPECT_EQ(Lance(requete), "{}");
    EXPECT_EQ(appli.DonneNombreAgents(), 1u);
    EXPECT_EQ(appli.DonneAgentParIdDocument(UniChaine(u"doc-1")), agent);
    EXPECT_EQ(NombreDeMessages("_pb12d"), 2);
}

// Shows how the three flags build on each other. "estCourriel" alone sets the client flag, adding
// "supporteVigimel" gives the agent its mail part, and sending needs all three. The last row sets
// the other two without "estCourriel" and gets nothing.
TEST_F(LanceOutilConnecteur, DrapeauxDuCourriel)
{
    struct {
        char const *membres;
        bool client;
        bool partie;
        bool envoi;
    } const cas[] = {
        {"", false, false, false},
        {R"(,"estCourriel":true)", true, false, false},
        {R"(,"estCourriel":true,"supporteVigimel":true)", true, true, false},
        {R"(,"estCourriel":true,"supporteVigimel":true,"peutEnvoyerCourriel":true)", true, true, true},
        {R"(,"supporteVigimel":true,"peutEnvoyerCourriel":true)", false, false, false},
    };
    int n = 0;
    for (auto const &c : cas) {
        SCOPED_TRACE(c.membres);
        // A fresh identifier for each row, "doc-courriel-0" to "doc-courriel-4". With a shared
        // one, a row would find the agent of the row before and its flags could mix.
        std::string const id = "doc-courriel-" + std::to_string(n++);
        EXPECT_EQ(Lance(kVersionsOk + R"(,"moduleQuorvel":1,"idDocument":")" +
                        to_string(EncodeChainePourCommandeJson(UniChaine(id, UniChaine::kCodageUTF8))) + "\"" +
                        c.membres),
                  "{}");
        AgentTexteur *agent = appli.DonneAgentParIdDocument(UniChaine(id, UniChaine::kCodageUTF8));
        ASSERT_NE(agent, nullptr);
        EXPECT_EQ(agent->capaciteTexteur2, c.client);
        EXPECT_EQ(agent->DonneAgent()->DonneAgentCourrielleur() != nullptr, c.partie);
        // The sending flag is read on the Vorlink agent itself, so the cast also checks which kind
        // of agent the launch made.
        auto *vorlink = dynamic_cast<AgentTexteurVorlink *>(agent->DonneAgent());
        ASSERT_NE(vorlink, nullptr);
        EXPECT_EQ(vorlink->PeutEnvoyerCourriel(), c.envoi);
    }
}

// With module 2 and a word, the launch goes straight to `application.LanceOutil` and ignores the
// document. That is why the line is looked for in the journal of `application`, while launches
// without a word are checked on `appli`. The expected line holds module 2, work 17, the decoded
// word and language 1.
TEST_F(LanceOutilConnecteur, UnMotOuvreLesDictionnairesSansAgent)
{
    // "été" in Base64.
    EXPECT_EQ(Lance(kVersionsOk + R"(,"moduleQuorvel":2,"ouvrageQuorvel":17,"langue":1,"mot":"w6l0w6k=","idDocument":")" +
                    kDoc1 + "\""),
              "{}");
    EXPECT_EQ(appli.DonneNombreAgents(), 0u);
    EXPECT_TRUE(requetesHote.empty());
    EXPECT_TRUE(application.journal.contains(QStringLiteral("LanceOutil 2 17 été 1")));
    // With the corrector, the word does not decide: the agent is made.
    EXPECT_EQ(Lance(kVersionsOk + R"(,"moduleQuorvel":1,"mot":"w6l0w6k=","idDocument":")" + kDoc1 + "\""), "{}");
    EXPECT_EQ(appli.DonneNombreAgents(), 1u);
}

TEST_F(LanceOutilConnecteur, LienQuiEchoue)
{
    hoteMort = true;
    // The caller still gets "{}" when the link fails. The failure shows only in what is left
    // behind: no agent, no current agent and no tool opened.
    EXPECT_EQ(Lance(kVersionsOk + R"(,"moduleQuorvel":1,"idDocument":")" + kDoc1 + "\""), "{}");
    EXPECT_EQ(appli.DonneNombreAgents(), 0u);
    EXPECT_EQ(repartiteur.DonneAgentCourant(), nullptr);
    EXPECT_FALSE(appli.ARecu(QStringLiteral("LanceOutil")));
    // The guides start without an agent.
    EXPECT_EQ(Lance(kVersionsOk + R"(,"moduleQuorvel":3,"ouvrageQuorvel":6,"idDocument":")" + kDoc1 + "\""), "{}");
    EXPECT_EQ(appli.DonneNombreAgents(), 0u);
    // The host is still dead here, so this launch can only succeed by not needing the link.
    EXPECT_TRUE(appli.ARecu(QStringLiteral("LanceOutil 3 6 0 0")));
}

TEST_F(LanceOutilConnecteur, IdentifiantsReserves)
{
    // No factory is registered for this identifier yet, so the launch answers "{}" but makes no
    // agent and does not fall back on the host.
    EXPECT_EQ(Lance(kVersionsOk + R"(,"moduleQuorvel":1,"idDocument":")" + kDicoPerso + "\""), "{}");
    EXPECT_EQ(appli.DonneNombreAgents(), 0u);
    EXPECT_TRUE(requetesHote.empty());

    // The two outer interfaces are virtual bases, so this most derived class has to initialise
    // them itself, with the same identifier.
    struct AgentDico : InterfaceQuorvelAgentTexteur {
        explicit AgentDico(UniChaine const &id)
            : InterfaceTexteur(id), InterfaceAgentTexteur(id), InterfaceQuorvelAgentTexteur(id) {}
    };
    Appli::InscrisFabriqueAgent(UniChaine(u"DicoPerso"), [](InfosInterfaceTexteur const &infos) {
        return std::unique_ptr<InterfaceQuorvelAgentTexteur>(std::make_unique<AgentDico>(infos.idDocument));
    });
    EXPECT_EQ(Lance(kVersionsOk + R"(,"moduleQuorvel":1,"idDocument":")" + kDicoPerso + "\""), "{}");
    // Taken out before the assertions below, since a failing ASSERT leaves the test at once and
    // would leave the factory registered for later tests.
    Appli::RetireFabriqueAgent(UniChaine(u"DicoPerso"));
    AgentTexteur *agent = appli.DonneAgentParIdDocument(UniChaine(u"DicoPerso"));
    ASSERT_NE(agent, nullptr);
    EXPECT_NE(dynamic_cast<AgentDico *>(agent->DonneAgent()), nullptr);
    // Even with an agent made, a reserved identifier sends no handshake.
    EXPECT_TRUE(requetesHote.empty());
}

// `membres` starts with a comma because it is appended to kVersionsOk. The versions are good, so
// only the added member can cause the error.
struct CasIllisible {
    char const *nom;
    std::string membres;
};

// Each row has one member of the wrong type or out of range. 99999999999 is above 4294967295, the
// largest 32-bit value, and -3 cannot be an unsigned work number.
std::vector<CasIllisible> const kCasIllisibles = {
    {"ModuleTexte", R"(,"moduleQuorvel":"1")"},
    {"IdNombre", R"(,"idDocument":12)"},
    {"CourrielTexte", R"(,"estCourriel":"oui")"},
    {"FenetreHorsDe32Bits", R"(,"fenetre":99999999999)"},
    {"OuvrageNegatif", R"(,"ouvrageQuorvel":-3)"},
};

class RequetesLanceOutilIllisibles : public LanceOutilConnecteur,
                                     public ::testing::WithParamInterface<CasIllisible> {};

TEST_P(RequetesLanceOutilIllisibles, ErreurSansRienCreer)
{
    // A member that cannot be read raises to the caller, unlike incompatible versions, which show
    // an alert and answer with an empty text.
    EXPECT_THROW(Lance(kVersionsOk + GetParam().membres), ErreurRequete);
    EXPECT_EQ(appli.DonneNombreAgents(), 0u);
    EXPECT_TRUE(requetesHote.empty());
}

INSTANTIATE_TEST_SUITE_P(Cas, RequetesLanceOutilIllisibles, ::testing::ValuesIn(kCasIllisibles),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST_F(LanceOutilConnecteur, GrandsMembresEtTexteNonUtf8)
{
    // 1048576 characters, and 102400 for the word below. Both lengths are multiples of four, so
    // they are whole Base64 without padding.
    std::string const longId(1 << 20, 'A');
    std::string const longMot(100 * 1024, 'B');
    EXPECT_EQ(Lance(kVersionsOk + R"(,"moduleQuorvel":1,"idDocument":")" + longId + R"(","mot":")" + longMot + "\""),
              "{}");
    EXPECT_EQ(appli.DonneNombreAgents(), 1u);
    // "/w==" decodes to a lone 0xFF byte: no valid UTF-8, no character kept.
    EXPECT_EQ(Lance(kVersionsOk + R"(,"moduleQuorvel":9,"idDocument":"/w==")"), "{}");
    EXPECT_TRUE(appli.ARecu(QStringLiteral("LanceOutil 9 0 0 0")));
}

} // namespace

// The host, asked for the handshake of "doc-1", launches a tool on "doc-3"
// before it answers (the dispatcher is re-entered from inside its own call).
// The outer launch goes on with its own agent; when its own link then fails,
// it lets go of its own agent only.
TEST_F(LanceOutilConnecteur, LancementImbriqueDansLaPoigneeDeMain)
{
    std::string const doc3 = "ZG9jLTM=";
    std::string const requete1 = kVersionsOk + R"(,"moduleQuorvel":1,"idDocument":")" + kDoc1 + "\"";
    std::string const requete3 = kVersionsOk + R"(,"moduleQuorvel":1,"idDocument":")" + doc3 + "\"";
    for (bool const lienExterieurOk : {true, false}) {
        SCOPED_TRACE(lienExterieurOk);
        // The second pass must start without the agents of the first, or its launches would find
        // them again and a dropped agent could not be told from a kept one.
        for (AgentTexteur *a : {appli.DonneAgentParIdDocument(UniChaine(u"doc-1")),
                                appli.DonneAgentParIdDocument(UniChaine(u"doc-3"))})
            appli.LibereAgent(a);
        appli.ViderJournal();
        bool imbrique = false;
        pendantRequete = [&](json const &r) {
            // Only the handshake of "doc-1" is intercepted; the nested one for "doc-3" gets a
            // normal answer. The comparison uses the Base64 form, as the agent sends it.
            if (r.value("message", "") != "_pb12d" || r.value("idDocument", "") != kDoc1)
                return true;
            if (!imbrique) {
                // Set before the nested launch, so that a second handshake for "doc-1" in the same
                // pass cannot start another one.
                imbrique = true;
                EXPECT_EQ(Lance(requete3), "{}");
            }
            // Decided after the nested launch has finished. On the second pass false makes the
            // transport raise inside the outer launch, when "doc-3" already has its agent.
            return lienExterieurOk;
        };
        EXPECT_EQ(Lance(requete1), "{}");
        // The hook refers to variables of this iteration, so it must not outlive it.
        pendantRequete = nullptr;
        AgentTexteur *agent1 = appli.DonneAgentParIdDocument(UniChaine(u"doc-1"));
        AgentTexteur *agent3 = appli.DonneAgentParIdDocument(UniChaine(u"doc-3"));
        ASSERT_NE(agent3, nullptr);
        EXPECT_EQ(agent1 != nullptr, lienExterieurOk);
        // When the outer link fails, `agent1` is null and so must the current agent be, although
        // the agent of "doc-3" is still alive. When it holds, the outer agent is current again and
        // not the nested one made last.
        EXPECT_EQ(repartiteur.DonneAgentCourant(), agent1);
        // The corrector was opened for the nested launch, and for the outer one
        // only when its link held.
        EXPECT_EQ(appli.Journal().filter(QStringLiteral("LanceOutil 1")).size(), lienExterieurOk ? 2 : 1);
    }
}
