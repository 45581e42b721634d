// The requests of the agent and desktop-program links, byte for byte against
// texts written here, through transports that record them; what the links read
// of a request before carrying it and of the answers they take a value from,
// on well-formed, damaged, cut and oversized texts.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include <QJsonArray>
#include <QJsonObject>

#include <nlohmann/json.hpp>

#include "libappcore/connector/CommunicationAgentVorlinkWin.h"
#include "libappcore/connector/CommunicationQuorvelBureauWin.h"
#include "libappcore/connector/LiensConnecteur_p.h"
#include "libappcore/tests/connector/SoutienConnecteur.h"
#include "libcorekit/platform/CanalLocal.h"

namespace {

using soutien::DeUtf8;
using soutien::Issue;
using soutien::Texte;
using soutien::Utf8;

// What the serialiser escapes and what it keeps as UTF-8.
UniChaine const &T()
{
    static UniChaine const t(u"L\u00e9 \"q\"\\\n\u00ab 𝄞 \u00bb");
    return t;
}
#define T_JSON R"("Lé \"q\"\\\n« 𝄞 »")"

class AgentWinEnregistreur : public CommunicationAgentVorlinkWin {
public:
    mutable soutien::Script script;
    mutable std::vector<std::string> lancementsOutil;
    bool enExecution = true;

    bool EstEnExecution() const override { return enExecution; }

protected:
    UniChaine ExecuteRequete(UniChaine requete) const override { return script.Repond(requete); }
    UniChaine ExecuteRequeteLanceOutil(UniChaine requete, IDispatch *, IDispatch *) const override
    {
        lancementsOutil.push_back(Utf8(requete));
        return script.Repond(requete);
    }
};

class BureauWinEnregistreur : public CommunicationQuorvelBureauWin {
public:
    soutien::Script script;

protected:
    UniChaine ExecuteRequete(UniChaine requete) override { return script.Repond(requete); }
};

struct CasAgent {
    char const *nom;
    std::function<void(AgentWinEnregistreur &)> operation;
    char const *attendu;
};

IdFenetre const kFenetre = 0x1234;

// clang-format off
std::vector<CasAgent> const kRequetesAgent = {
    {"JournalActif", [](auto &a) { a.ActiveJournalAgentVorlink(true); },
     R"({"Synchrone":false,"_dib105":"requeteAgentVorlink","_dib29":true,"message":"ActiveJournal"})"},
    {"JournalInactif", [](auto &a) { a.ActiveJournalAgentVorlink(false); },
     R"({"Synchrone":false,"_dib105":"requeteAgentVorlink","_dib29":false,"message":"ActiveJournal"})"},
    {"AlerteEphemere", [](auto &a) { a.AfficheAlerteEphemere(kFenetre, T(), UniChaine(u"\u00e0 voir")); },
     R"({"PrendFocus":true,"Synchrone":true,"_dib105":"requeteAgentVorlink","alerteExplication":"à voir",)"
     R"("alerteMessage":)" T_JSON R"(,"fenetre":4660,"message":"AfficheAlerteEphemere"})"},
    // A handle beyond the signed range travels as its signed 64-bit value.
    {"AlerteFenetreHaute", [](auto &a) { a.AfficheAlerteEphemere(~IdFenetre{0}, UniChaine(), UniChaine()); },
     R"({"PrendFocus":true,"Synchrone":true,"_dib105":"requeteAgentVorlink","alerteExplication":"",)"
     R"("alerteMessage":"","fenetre":-1,"message":"AfficheAlerteEphemere"})"},
    {"DialoguePatience", [](auto &a) { a.AfficheDialoguePatience(7, UniChaine(u"Patientez\u2026"), 500, -3); },
     R"({"Synchrone":true,"_dib105":"requeteAgentVorlink","alerteMessage":"Patientez…","delai":500,"duree":-3,)"
     R"("fenetre":7,"message":"AfficheDialoguePatience"})"},
    {"CacheDialogue", [](auto &a) { a.CacheDialoguePatience(); },
     R"({"Synchrone":true,"_dib105":"requeteAgentVorlink","message":"CacheDialoguePatience"})"},
    {"TexteRepris", [](auto &a) { a.DonneTexteRepris(UniChaine(u"<msg-\u00e9@x>")); },
     R"({"Synchrone":true,"_dib105":"requeteAgentVorlink","_dib82":"<msg-é@x>","message":"DonneTexteRepris"})"},
    {"Reinitialise", [](auto &a) { a.ReinitialiseInfosCourrielVG(UniChaine(u"id-1"), T()); },
     R"({"Synchrone":true,"_dib105":"requeteAgentVorlink","_dib82":"id-1","message":"ReinitialiseInfosCourrielVG",)"
     R"("texteRepris":)" T_JSON "}"},
    {"LanceOutilParNom", [](auto &a) {
         a.LanceOutilQuorvelPourConnecteur(UniChaine(u"ignor\u00e9"), 42, UniChaine(u"Correcteur"), UniChaine(u"Outl\u00f6ok"),
                                           UniChaine(u"2.1"), UniChaine(u"1.0"), UniChaine(u"3.0"), T(), nullptr, nullptr); },
     R"({"PrendFocus":true,"Synchrone":false,"_dib105":"requeteTexteur","chaineReservee":)" T_JSON
     R"(,"fenetre":42,"message":"LanceOutil","nomExpediteur":"Outlöok","outilApi":"Correcteur","versionIATMax":"3.0",)"
     R"("versionIATMin":"1.0","versionPont":"2.1"})"},
};
// clang-format on

class RequeteLienAgent : public testing::TestWithParam<CasAgent> {};

TEST_P(RequeteLienAgent, TexteExact)
{
    AgentWinEnregistreur agent;
    GetParam().operation(agent);
    ASSERT_EQ(agent.script.requetes.size(), 1u);
    EXPECT_EQ(agent.script.requetes[0], GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(Operations, RequeteLienAgent, testing::ValuesIn(kRequetesAgent),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST(RequeteLienAgent, NomsDesOutilsParModule)
{
    struct Cas {
        int module;
        char const *outil;
    };
    for (Cas const c : std::vector<Cas>{{0, ""},
                                        {1, "Correcteur"},
                                        {2, "DictionnaireDernierChoisi"},
                                        {3, "GuideDernierChoisi"},
                                        {4, ""},
                                        {5, "DicoPerso"},
                                        {6, "editeur"},
                                        {7, "options"},
                                        {8, ""},
                                        {-1, ""}}) {
        SCOPED_TRACE(c.module);
        AgentWinEnregistreur agent;
        agent.script.reponses.push_back(UniChaine(u"{\"_dib29\":true}"));
        auto const module = static_cast<QorvDefs::eTypeModule>(c.module);
        EXPECT_TRUE(agent.LanceOutilQuorvelPourConnecteur(UniChaine(), 9, module, UniChaine(u"n"), UniChaine(u"p"),
                                                          UniChaine(u"a"), UniChaine(u"b"), UniChaine(u"r"), nullptr,
                                                          nullptr));
        ASSERT_EQ(agent.lancementsOutil.size(), 1u);
        EXPECT_EQ(agent.lancementsOutil[0],
                  std::string(R"({"PrendFocus":true,"Synchrone":false,"_dib105":"requeteTexteur","chaineReservee":"r",)"
                              R"("fenetre":9,"message":"LanceOutil","nomExpediteur":"n","outilApi":")") +
                      c.outil + R"(","versionIATMax":"b","versionIATMin":"a","versionPont":"p"})");
    }
}

TEST(RequeteLienAgent, LeDialogueDAttenteNEnvoieRienQuandLAgentEstArrete)
{
    AgentWinEnregistreur agent;
    agent.enExecution = false;
    agent.AfficheDialoguePatience(1, UniChaine(u"x"), 1, 2);
    agent.CacheDialoguePatience();
    EXPECT_TRUE(agent.script.requetes.empty());
    // The transient alert goes whatever the agent's state.
    agent.AfficheAlerteEphemere(1, UniChaine(u"x"), UniChaine(u"y"));
    EXPECT_EQ(agent.script.requetes.size(), 1u);
}

TEST(RequeteLienAgent, ReponsesDuLancementEtDesTextes)
{
    struct Cas {
        char const *reponse;
        char const *outil;  // LanceOutilQuorvelPourConnecteur's outcome
        char const *texte;  // DonneTexteRepris's
    };
    // clang-format off
    for (Cas const c : std::vector<Cas>{
             {"", "false", ""},
             {R"({"_dib29":true})", "true", "type_error 302"},
             {R"({"_dib29":false})", "false", "type_error 302"},
             {R"({"_dib29":"r\u00e9ponse"})", "type_error 302", "réponse"},
             {"{}", "false", ""},
             {R"({"autre":1})", "false", ""},
             {"[true]", "type_error 306", "type_error 306"},
             {"null", "type_error 306", "type_error 306"},
             {"\"_dib29\"", "type_error 306", "type_error 306"},
             {R"({"_dib29":true)", "parse_error 101", "parse_error 101"},
             {R"({"_dib29":tr)", "parse_error 101", "parse_error 101"},
             {R"({"_dib29":true}{})", "parse_error 101", "parse_error 101"},
             {"pas du JSON", "parse_error 101", "parse_error 101"},
         }) {
        // clang-format on
        SCOPED_TRACE(c.reponse);
        UniChaine const reponse = DeUtf8(c.reponse);
        EXPECT_EQ(Issue([&] { return Texte(appcore::liens::LisReponseLanceOutil(reponse)); }), c.outil);
        EXPECT_EQ(Issue([&] { return Utf8(appcore::liens::LisReponseTexte(reponse)); }), c.texte);
        AgentWinEnregistreur agent;
        agent.script.reponses.push_back(reponse);
        EXPECT_EQ(Issue([&] { return Utf8(agent.DonneTexteRepris(UniChaine(u"i"))); }), c.texte);
    }
}

TEST(RequeteLienAgent, LeTypeDeLaReponseNonObjetEstNomme)
{
    try {
        appcore::liens::LisReponseLanceOutil(UniChaine(u"[1]"));
        FAIL();
    } catch (nlohmann::json::type_error const &e) {
        EXPECT_EQ(e.id, 306);
        EXPECT_NE(std::string(e.what()).find("cannot use value() with array"), std::string::npos) << e.what();
    }
}

// ---- The desktop program ----

struct CasBureau {
    char const *nom;
    std::function<void(BureauWinEnregistreur &)> operation;
    char const *attendu;
};

// clang-format off
std::vector<CasBureau> const kRequetesBureau = {
    {"AfficheFenetres", [](auto &b) { b.AfficheCacheFenetresQuorvel(true, UniChaine(u"ignor\u00e9")); },
     R"({"Synchrone":false,"_dib105":"requeteQuorvel","message":"AfficheFenetresQuorvel"})"},
    {"CacheFenetres", [](auto &b) { b.AfficheCacheFenetresQuorvel(false, UniChaine()); },
     R"({"Synchrone":false,"_dib105":"requeteQuorvel","message":"CacheFenetresQuorvel"})"},
    {"EstCachay", [](auto &b) { b.ApplicationEstCachay(); },
     R"({"LanceApplication":false,"Synchrone":true,"_dib105":"requeteQuorvel","message":"DonneApplicationEstCachay"})"},
    {"DicoAvecVedette", [](auto &b) {
         b.LanceDicoAvecVedette(UniChaine(u"Synonymes"), T(), UniChaine(u"Writer-\u00e9")); },
     R"({"Synchrone":false,"_dib105":"requeteQuorvel","_dib37":)" T_JSON
     R"(,"dictionnaire":"Synonymes","idTexteur":"Writer-é","message":"LanceDicoAvecVedette"})"},
    {"DicoAvecVedetteUtf8", [](auto &b) { b.LanceDicoAvecVedette("Synonymes", "L\xc3\xa9 \"q\"\\\n\xc2\xab \xf0\x9d\x84\x9e \xc2\xbb", "Writer-\xc3\xa9"); },
     R"({"Synchrone":false,"_dib105":"requeteQuorvel","_dib37":)" T_JSON
     R"(,"dictionnaire":"Synonymes","idTexteur":"Writer-é","message":"LanceDicoAvecVedette"})"},
    {"LigneDeCommandeVide", [](auto &b) { b.PasserLigneDeCommande({}); },
     R"({"Synchrone":false,"_dib105":"requeteQuorvel","argumentsPourMessage":[],"message":"PasseLigneDeCommande"})"},
    {"LigneDeCommande", [](auto &b) { b.PasserLigneDeCommande({"-corrige", "/tmp/r\xc3\xa9sum\xc3\xa9 \"1\".txt", ""}); },
     R"({"Synchrone":false,"_dib105":"requeteQuorvel","argumentsPourMessage":["-corrige","/tmp/résumé \"1\".txt",""],)"
     R"("message":"PasseLigneDeCommande"})"},
};
// clang-format on

class RequeteLienBureau : public testing::TestWithParam<CasBureau> {};

TEST_P(RequeteLienBureau, TexteExact)
{
    BureauWinEnregistreur bureau;
    GetParam().operation(bureau);
    ASSERT_EQ(bureau.script.requetes.size(), 1u);
    EXPECT_EQ(bureau.script.requetes[0], GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(Operations, RequeteLienBureau, testing::ValuesIn(kRequetesBureau),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST(RequeteLienBureau, ArgumentNonUtf8NEnvoieRien)
{
    BureauWinEnregistreur bureau;
    EXPECT_EQ(Issue([&] {
                  bureau.PasserLigneDeCommande({"ok", "caf\xe9"});
                  return std::string("sent");
              }),
              "type_error 316");
    EXPECT_TRUE(bureau.script.requetes.empty());
}

TEST(RequeteLienBureau, CachayLitSaReponseSansJamaisEchouer)
{
    struct Cas {
        char const *reponse;
        bool attendu;
    };
    for (Cas const c : std::vector<Cas>{{R"({"_dib29":true})", true},
                                        {R"({"_dib29":true,"message":"DonneApplicationEstCachay"})", true},
                                        {R"({"_dib29":false})", false},
                                        {R"({"_dib29":"true"})", false},
                                        {R"({"_dib29":1})", false},
                                        {"{}", false},
                                        {"", false},
                                        {"[true]", false},
                                        {"true", false},
                                        {R"({"_dib29":true)", false},
                                        {R"({"_dib29":true} x)", false},
                                        {"\xff\xfe", false}}) {
        SCOPED_TRACE(c.reponse);
        BureauWinEnregistreur bureau;
        bureau.script.reponses.push_back(DeUtf8(c.reponse));
        EXPECT_EQ(bureau.ApplicationEstCachay(), c.attendu);
    }
    // A text that is not even UTF-16 (a lone surrogate) reads as false too.
    EXPECT_FALSE(appcore::liens::LisReponseEstCachay(UniChaine(std::u16string(u"{\"_dib29\":true}") + u'\xd800')));
    // Larger than any expected answer: read whole, nothing past it.
    std::string grand = R"({"bourrage":")" + std::string(8 * 1024 * 1024, 'x') + R"(","_dib29":true})";
    EXPECT_TRUE(appcore::liens::LisReponseEstCachay(DeUtf8(grand)));
    grand.pop_back();
    EXPECT_FALSE(appcore::liens::LisReponseEstCachay(DeUtf8(grand)));
}

// ---- Members read before a call ----

TEST(MembresRequete, Agent)
{
    struct Cas {
        char const *requete;
        bool defaut;
        char const *attendu; // "<PrendFocus> <verifieConnexion>" or the error
    };
    // clang-format off
    for (Cas const c : std::vector<Cas>{
             {"{}", false, "false true"},
             {"{}", true, "true true"},
             {R"({"PrendFocus":true,"verifieConnexion":false})", false, "true false"},
             {R"({"PrendFocus":false})", true, "false true"},
             {R"({"message":"x","autre":[1,{"a":null}]})", false, "false true"},
             {"", false, "parse_error 101"},
             {"   ", false, "parse_error 101"},
             {"pas du JSON", false, "parse_error 101"},
             {R"({"PrendFocus":true)", false, "parse_error 101"},
             {R"({"PrendFocus":true,})", false, "parse_error 101"},
             {R"({"a":1} {"b":2})", false, "parse_error 101"},
             {"{\"message\":\"\xc3\"}", false, "parse_error 101"},
             {"[1,2]", false, "type_error 306"},
             {"\"texte\"", false, "type_error 306"},
             {"null", false, "type_error 306"},
             {R"({"PrendFocus":"oui"})", false, "type_error 302"},
             {R"({"PrendFocus":1})", false, "type_error 302"},
             {R"({"verifieConnexion":null})", false, "type_error 302"},
         }) {
        // clang-format on
        SCOPED_TRACE(c.requete);
        EXPECT_EQ(Issue([&] {
                      auto const m = appcore::liens::LisMembresRequeteAgent(c.requete, c.defaut);
                      return Texte(m.prendFocus) + " " + Texte(m.verifieConnexion);
                  }),
                  c.attendu);
    }
    std::string const profond = std::string(600, '[') + std::string(600, ']');
    EXPECT_EQ(Issue([&] {
                  appcore::liens::LisMembresRequeteAgent(profond, false);
                  return std::string("lu");
              }),
              "parse_error 101");
}

TEST(MembresRequete, Bureau)
{
    struct Cas {
        char const *requete;
        char const *attendu; // "<LanceApplication> <PrendFocus> <message> <module>" or the error
    };
    // clang-format off
    for (Cas const c : std::vector<Cas>{
             {"{}", "true true  0"},
             {R"({"LanceApplication":false,"PrendFocus":false,"message":"Autre"})", "false false Autre 0"},
             {R"({"message":"LanceOutil","moduleQuorvel":1})", "true true LanceOutil 1"},
             {R"({"message":"LanceOutil"})", "true true LanceOutil 0"},
             {R"({"message":"LanceOutil","moduleQuorvel":7})", "true true LanceOutil 7"},
             // Read for a tool launch only.
             {R"({"message":"Autre","moduleQuorvel":1})", "true true Autre 0"},
             {R"({"message":"Autre","moduleQuorvel":"texte"})", "true true Autre 0"},
             {R"({"message":"LanceOutil","moduleQuorvel":"1"})", "type_error 302"},
             {R"({"message":"LanceOutil","moduleQuorvel":true})", "type_error 302"},
             {R"({"message":3})", "type_error 302"},
             {R"({"LanceApplication":"non"})", "type_error 302"},
             {R"({"PrendFocus":"oui"})", "type_error 302"},
             {"[]", "type_error 306"},
             {"42", "type_error 306"},
             {"pas du JSON", "parse_error 101"},
             {R"({"message":"LanceOutil","moduleQuorvel":1)", "parse_error 101"},
         }) {
        // clang-format on
        SCOPED_TRACE(c.requete);
        EXPECT_EQ(Issue([&] {
                      auto const m = appcore::liens::LisMembresRequeteBureau(c.requete);
                      return Texte(m.lanceApplication) + " " + Texte(m.prendFocus) + " " + m.message + " " +
                             std::to_string(m.moduleQuorvel);
                  }),
                  c.attendu);
    }
}

// The RapidJSON path gives what the JSON library alone gives, values and errors,
// on what the two readers could disagree about.
TEST(MembresRequete, LeCheminRapideSuitLaBibliotheque)
{
    using namespace std::string_literals;
    std::vector<std::string> const textes = {
        "{}", R"({"PrendFocus":true,"verifieConnexion":false,"message":"LanceOutil","moduleQuorvel":1})",
        R"({"PrendFocus":true,"PrendFocus":false})", R"({"moduleQuorvel":1,"message":"LanceOutil","moduleQuorvel":5})",
        R"({"message":"LanceOutil","moduleQuorvel":0.99999999999999999})",
        R"({"message":"LanceOutil","moduleQuorvel":1e999})", R"({"message":"LanceOutil","moduleQuorvel":-0})",
        R"({"message":"LanceOutil","moduleQuorvel":18446744073709551616})",
        R"({"message":"LanceOutil","moduleQuorvel":9223372036854775807})",
        "\xef\xbb\xbf{\"PrendFocus\":true}", "{\"PrendFocus\":true}\0x"s, "{\"a\":\"\0\"}"s,
        R"({"message":"\udc00"})", R"({"message":"\ud800"})", R"({"message":"\ud83d\ude00"})",
        R"({"message":"\ud800\u0041"})", "{\"message\":\"\xed\xa0\x80\"}", "{\"message\":\"\xc0\xaf\"}",
        R"({"a":{"PrendFocus":"x"},"PrendFocus":[1]})", R"({"PrendFocus":{},"verifieConnexion":null})",
        " \t\r\n{} \n", "{}/**/", "{} //", R"({"a":1,})", "[1,]", R"({"a" 1})", "NaN", "Infinity", "-", "01",
        "1.", ".5", "\"\t\"", std::string(513, '[') + std::string(513, ']'),
        "{\"x\":" + std::string(511, '[') + std::string(511, ']') + ",\"PrendFocus\":false}",
        "{\"x\":" + std::string(512, '[') + std::string(512, ']') + ",\"PrendFocus\":false}"};
    for (std::string const &t : textes) {
        SCOPED_TRACE(t.substr(0, 80));
        auto const agent = [&](bool rapide) {
            return Issue([&] {
                auto const m = appcore::liens::LisMembresRequeteAgent(t, true, rapide);
                return Texte(m.prendFocus) + " " + Texte(m.verifieConnexion);
            });
        };
        auto const bureau = [&](bool rapide) {
            return Issue([&] {
                auto const m = appcore::liens::LisMembresRequeteBureau(t, rapide);
                return Texte(m.lanceApplication) + " " + Texte(m.prendFocus) + " " + m.message + " " +
                       std::to_string(m.moduleQuorvel);
            });
        };
        EXPECT_EQ(agent(true), agent(false));
        EXPECT_EQ(bureau(true), bureau(false));
    }
    // The last two: 512 levels read, 513 refused.
    EXPECT_EQ(Issue([&] { return Texte(appcore::liens::LisMembresRequeteAgent(textes.end()[-2], true).prendFocus); }),
              "false");
    EXPECT_EQ(Issue([&] { return Texte(appcore::liens::LisMembresRequeteAgent(textes.end()[-1], true).prendFocus); }),
              "parse_error 101");
}

TEST(MembresRequete, TailleMaximale)
{
    // Exactly at the cap passes the check; one byte more is refused, as the
    // channel would refuse it, before anything is looked up.
    std::u16string texte(appcore::liens::TailleMaxRequete(), u'a');
    EXPECT_NO_THROW(appcore::liens::VerifieTailleRequete(UniChaine(texte)));
    texte.push_back(u'a');
    try {
        appcore::liens::VerifieTailleRequete(UniChaine(texte));
        FAIL();
    } catch (canal::ErreurAutomatisation const &e) {
        EXPECT_EQ(e.Code(), canal::codes::kArgumentInvalide);
    }
    // Counted in UTF-8 bytes, not in units.
    std::u16string accents(appcore::liens::TailleMaxRequete() / 2 + 1, u'\u00e9');
    EXPECT_THROW(appcore::liens::VerifieTailleRequete(UniChaine(accents)), canal::ErreurAutomatisation);
}

TEST(MembresRequete, TexteDeLaReponseDUnAppel)
{
    using appcore::liens::TexteReponseAppel;
    EXPECT_EQ(Utf8(TexteReponseAppel(QJsonValue(QStringLiteral("{\"_dib29\":1} é")))), "{\"_dib29\":1} é");
    EXPECT_EQ(Utf8(TexteReponseAppel(QJsonValue())), "");
    EXPECT_EQ(Utf8(TexteReponseAppel(QJsonValue(QJsonValue::Undefined))), "");
    EXPECT_EQ(Utf8(TexteReponseAppel(QJsonObject{{"_dib29", true}, {"a", "é"}})), R"({"_dib29":true,"a":"é"})");
    EXPECT_EQ(Utf8(TexteReponseAppel(QJsonArray{1, "x"})), R"([1,"x"])");
    EXPECT_EQ(Utf8(TexteReponseAppel(QJsonValue(true))), "true");
    EXPECT_EQ(Utf8(TexteReponseAppel(QJsonValue(12))), "12");
}

} // namespace
