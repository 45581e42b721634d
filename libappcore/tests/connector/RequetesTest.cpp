// The request texts of both clients, byte for byte, and the reading of their
// answers: one table per side, each row an operation with its arguments, its
// scripted answer and what it must send or give back.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "libappcore/connector/CommandesJson.h"
#include "libappcore/tests/connector/SoutienConnecteur.h"

namespace {

using soutien::AgentEnregistreur;
using soutien::BureauEnregistreur;
using soutien::DeUtf8;
using soutien::Issue;
using soutien::Texte;
using soutien::Utf8;
using TexteCourriel = CommunicationAgentVorlink::TexteCourriel;

// A text argument with what the serialiser escapes and what it keeps as UTF-8.
UniChaine const &T()
{
    // Built once, on first use, and kept to the end of the program, so the reference stays valid
    // wherever a row's lambda uses it. The text holds the three characters JSON must escape here
    // (quote, backslash, newline), two-byte letters, and a sign outside the basic plane that takes
    // two UTF-16 units and four UTF-8 bytes.
    static UniChaine const t(u"L\u00e9 \"q\"\\\n\u00ab 𝄞 \u00bb");
    return t;
}
// A macro and not a constant, because the tables paste it between two raw literals and the
// compiler joins adjacent literals, not variables. It carries its own JSON quotes. It must follow
// T(): a change to one without the other breaks the rows that use both.
#define T_JSON R"("Lé \"q\"\\\n« 𝄞 »")"

UniChaine const &Id()
{
    // Nine characters but ten UTF-8 bytes, the accented letter taking two. That letter makes a
    // wrong encoding visible, whether the identifier is sent as Base64 or, as
    // DonneSorteInterventionVigimel does, as plain text.
    static UniChaine const id(u"<msg-\u00e9@x>");
    return id;
}
// Base64 of the UTF-8 bytes of Id(), JSON quotes included: ten bytes give sixteen characters, of
// which the last two are padding. Encoding the UTF-16 units instead would give another text.
#define ID_B64 R"("PG1zZy3DqUB4Pg==")"

UniChemin const &Fichier()
{
    // A space, quotes and accents in one path show that a file travels under "_dib37" as ordinary
    // JSON text, neither Base64 nor percent-encoded.
    static UniChemin const f(UniChaine(u"/tmp/r\u00e9sum\u00e9 \"1\".txt"));
    return f;
}
// The quotes alone are escaped: nlohmann's dump leaves slashes and, by default, non-ASCII letters
// as they are.
#define FICHIER_JSON R"("/tmp/résumé \"1\".txt")"

// Gives the message body the e-mail rows share, with or without one attribute, so that two rows
// can differ by the attribute list alone.
TexteCourriel Courriel(bool attribuay)
{
    TexteCourriel t(nbk::ChaineN(u"Bonjour"));
    // The values 0, 3 and 4 come out as "_dib49":0, "_dib50":3 and "Style":4. Without the call the
    // rows expect no "_dib97" key at all, not an empty array.
    if (attribuay)
        t.MetsAttribut(0, 3, 4);
    return t;
}

// A row runs one operation on a fresh recorder and must cause exactly one request. An operation
// that sends nothing cannot be put here; it belongs in the tests of what is sent or not.
struct CasRequete {
    // Becomes the last part of the test's name, so GoogleTest requires it to be unique within the
    // table and made of letters, digits and underscores.
    char const *nom;
    // Receives the recorder itself, so a row can also script an answer before the call. The
    // DonneReglagesVigimel row has to: reading an empty answer there throws, which would end the
    // test before the request is compared.
    std::function<void(AgentEnregistreur &)> operation;
    // Compared as text, so the order of keys counts. nlohmann's default object sorts them by byte:
    // capitals come before "_", and "_" before small letters. "_dib105" stands before "_dib37"
    // because '1' is lower than '3'.
    char const *attendu;
};

// clang-format off
std::vector<CasRequete> const kRequetesAgent = {
    {"LanceCorrection", [](auto &a) { a.LanceCorrection(T()); },
     R"({"PrendFocus":true,"Synchrone":false,"_dib105":"requeteAgentVorlink","_dib37":)" T_JSON R"(,"message":"LanceCorrection"})"},
    {"LanceCorrectionFichier", [](auto &a) { a.LanceCorrectionFichier(Fichier()); },
     R"({"PrendFocus":true,"Synchrone":false,"_dib105":"requeteAgentVorlink","_dib37":)" FICHIER_JSON R"(,"message":"LanceCorrectionFichier"})"},
    {"LanceCorrectionPressePapier", [](auto &a) { a.LanceCorrectionPressePapier(); },
     R"({"Synchrone":false,"_dib105":"requeteAgentVorlink","message":"CorrigePressePapier"})"},
    {"LanceEditeurInterne", [](auto &a) { a.LanceEditeurInterne(T()); },
     R"({"PrendFocus":true,"Synchrone":false,"_dib105":"requeteAgentVorlink","_dib37":)" T_JSON R"(,"message":"LanceEditeurInterne"})"},
    {"LanceEditeurInterneFichier", [](auto &a) { a.LanceEditeurInterneFichier(Fichier()); },
     R"({"PrendFocus":true,"Synchrone":false,"_dib105":"requeteAgentVorlink","_dib37":)" FICHIER_JSON R"(,"message":"LanceEditeurInterneFichie"})"},
    {"LanceEditeurInterneAvecDemandeFichier", [](auto &a) { a.LanceEditeurInterneAvecDemandeFichier(); },
     R"({"PrendFocus":true,"Synchrone":false,"_dib105":"requeteAgentVorlink","message":"LanceEditeurInterneAvecDemandeFichier"})"},
    {"OuvrePreferencesAgentVorlink", [](auto &a) { a.OuvrePreferencesAgentVorlink(); },
     R"({"PrendFocus":true,"_dib105":"requeteAgentVorlink","message":"OuvrePreferences"})"},
    {"RechargePreferences", [](auto &a) { a.RechargePreferences(); },
     R"({"PrendFocus":true,"Synchrone":false,"_dib105":"requeteAgentVorlink","message":"RechargePreferences"})"},
    {"Redemarre", [](auto &a) { a.Redemarre(); },
     R"({"PrendFocus":true,"Synchrone":false,"_dib105":"requeteAgentVorlink","message":"RedemarreAgentVorlink"})"},
    {"InhibeRaccourciClavier", [](auto &a) { a.InhibeRaccourciClavier(); },
     R"({"_dib105":"requeteAgentVorlink","message":"InhibeRaccourciClavier"})"},
    {"ReactiveRaccourciClavier", [](auto &a) { a.ReactiveRaccourciClavier(); },
     R"({"_dib105":"requeteAgentVorlink","message":"ReactiveRaccourciClavier"})"},
    {"ModifeEtatRaccClavier", [](auto &a) { a.ModifeEtatRaccClavier("Raccourci/Principal é", true); },
     R"({"CleReglage":"Raccourci/Principal é","Synchrone":false,"_dib105":"requeteAgentVorlink","_dib29":true,"message":"ModifeEtatRaccClavier"})"},
    {"ModifeEtatRaccClavierCleVide", [](auto &a) { a.ModifeEtatRaccClavier("", false); },
     R"({"CleReglage":"","Synchrone":false,"_dib105":"requeteAgentVorlink","_dib29":false,"message":"ModifeEtatRaccClavier"})"},
    {"FermeEditeursInternes", [](auto &a) { a.FermeEditeursInternes(); },
     R"({"Synchrone":false,"_dib105":"requeteAgentVorlink","message":"kRequeteFermeEditeursInternes"})"},
    {"ClientOleEnFermeture", [](auto &a) { a.ClientOleEnFermeture(T()); },
     R"({"_dib105":"requeteQuorvel","_dib37":)" T_JSON R"(,"message":"ClientOleEnFermeture"})"},
    {"OuvreAProposQuorvel", [](auto &a) { a.OuvreAProposQuorvel(T()); },
     R"({"PrendFocus":true,"_dib105":"requeteQuorvel","_dib37":)" T_JSON R"(,"message":"OuvreAProposQuorvel"})"},
    {"OuvreDictionnairePersonnel", [](auto &a) { a.OuvreDictionnairePersonnel(T()); },
     R"({"PrendFocus":true,"_dib105":"requeteQuorvel","_dib37":)" T_JSON R"(,"message":"OuvreDictionnairePersonnel"})"},
    {"OuvrePreferences", [](auto &a) { a.OuvrePreferences(T()); },
     R"({"PrendFocus":true,"_dib105":"requeteQuorvel","_dib37":)" T_JSON R"(,"message":"OuvrePreferences"})"},
    {"TexteCoupeAuZero", [](auto &a) { a.OuvrePreferences(UniChaine(std::u16string_view(u"avant\0apr\u00e8s", 11))); },
     R"({"PrendFocus":true,"_dib105":"requeteQuorvel","_dib37":"avant","message":"OuvrePreferences"})"},
    {"DonneEtatInstallationQuorvel", [](auto &a) { a.DonneEtatInstallationQuorvel(true); },
     R"({"_dib105":"requeteQuorvel","message":"DonneEtatInstallationQuorvel"})"},
    {"AjusteAffichageFiole", [](auto &a) { a.AjusteAffichageFiole(true); },
     R"({"_dib29":true,"message":"AjusteAffichageFiole","verifieConnexion":false})"},
    {"DonneConfigurationMenuQuorvel", [](auto &a) { a.DonneConfigurationMenuQuorvel(); },
     R"({"message":"DonneConfigurationMenuQuorvel"})"},
    {"DonnePortServeurWebSocket", [](auto &a) { a.DonnePortServeurWebSocket(); },
     R"({"message":"DonnePortServeurWebSocket"})"},
    {"InstallerDansVosLogiciels", [](auto &a) { a.InstallerDansVosLogiciels(); },
     R"({"message":"CommandeInstLogiciels"})"},
    // The e-mail check.
    {"AnalyseTexte", [](auto &a) { a.AnalyseTexte(Courriel(true), true); },
     R"({"AnalyseRapide":true,"_dib105":"requeteVigimel","message":"VigimelAnalyseTexte","texteCourriel":{"_dib30":"Qm9uam91cg==","_dib97":[{"Style":4,"_dib49":0,"_dib50":3}]}})"},
    {"AnalyseTexteSansAttribut", [](auto &a) { a.AnalyseTexte(Courriel(false), false); },
     R"({"AnalyseRapide":false,"_dib105":"requeteVigimel","message":"VigimelAnalyseTexte","texteCourriel":{"_dib30":"Qm9uam91cg=="}})"},
    {"CorrectionAutomatiqueEstActivee", [](auto &a) { a.CorrectionAutomatiqueEstActivee(); },
     R"({"_dib105":"requeteVigimel","message":"CorrectionAutomatiqueEstActivee"})"},
    {"DetectionPiecesManquantesEstActivee", [](auto &a) { a.DetectionPiecesManquantesEstActivee(); },
     R"({"_dib105":"requeteVigimel","message":"DetectionPiecesManquantesEstActivee"})"},
    {"DonneSiEnleveTexteRepris", [](auto &a) { a.DonneSiEnleveTexteRepris(); },
     R"({"_dib105":"requeteVigimel","message":"DonneSiEnleveTexteRepris"})"},
    {"DonneReglagesVigimel", [](auto &a) { a.script.reponses.push_back(UniChaine(u"{}")); a.DonneReglagesVigimel(); },
     R"({"Synchrone":true,"_dib105":"requeteVigimel","message":"reglageAgentVorlink","verifieConnexion":false})"},
    {"RechargeFichiersLibparlance", [](auto &a) { a.RechargeFichiersLibparlance(); },
     R"({"Synchrone":false,"_dib105":"requeteVigimel","message":"RechargeFichierLibparlance","verifieConnexion":false})"},
    {"DonneSiCorrectionAEteDemandee", [](auto &a) { a.DonneSiCorrectionAEteDemandee(Id()); },
     R"({"_dib105":"requeteVigimel","_dib82":)" ID_B64 R"(,"message":"DonneSiCorrectionAEteDemandee"})"},
    {"DonneSiCourrielEstTraitee", [](auto &a) { a.DonneSiCourrielEstTraitee(Id()); },
     R"({"_dib105":"requeteVigimel","_dib82":)" ID_B64 R"(,"message":"DonneSiCourrielEstTraitee"})"},
    {"EnregistreCourrielTraitee", [](auto &a) { a.EnregistreCourrielTraitee(Id()); },
     R"({"_dib105":"requeteVigimel","_dib82":)" ID_B64 R"(,"message":"EnregistreCourrielTraitee"})"},
    {"EnregistreCorrectionDuTexteur", [](auto &a) { a.EnregistreCorrectionDuTexteur(Id(), UniChaine(u"corrig\u00e9")); },
     R"({"_dib105":"requeteVigimel","_dib30":"Y29ycmlnw6k=","_dib82":)" ID_B64 R"(,"message":"EnregistreCorrectionDuTexteur"})"},
    {"DesenregistreCorrectionDuTexteur", [](auto &a) { a.DesenregistreCorrectionDuTexteur(Id()); },
     R"({"_dib105":"requeteVigimel","_dib82":)" ID_B64 R"(,"message":"DesenregistreCorrectionDuTexteur"})"},
    {"DonneTexteDerniereCorrection", [](auto &a) { a.DonneTexteDerniereCorrection(Id()); },
     R"({"_dib105":"requeteVigimel","_dib82":)" ID_B64 R"(,"message":"DonneTexteDerniereCorrection"})"},
    {"FermeModuleDuCourriel", [](auto &a) { a.FermeModuleDuCourriel(Id()); },
     R"({"Synchrone":true,"_dib105":"requeteVigimel","_dib82":)" ID_B64 R"(,"message":"FermeModuleDuCourriel"})"},
    {"DonneSorteInterventionVigimelSansDestinataire",
     [](auto &a) { a.DonneSorteInterventionVigimel(Id(), Courriel(false), {}, true, false); },
     R"({"_dib105":"requeteVigimel","_dib82":"<msg-é@x>","analysePJ":false,"destinataires":null,"message":"DonneSorteInterventionVigimel","nbPJ":1,"texteCourriel":{"_dib30":"Bonjour"}})"},
    {"DonneSorteInterventionVigimelDeuxDestinataires",
     [](auto &a) {
         // Here the identifier and the body go out as plain text while each recipient is Base64:
         // the six bytes of the first address give eight characters. The last two arguments, false
         // and true, are expected as "nbPJ":0 and "analysePJ":true. With no recipient, as in the
         // row above, "destinataires" is null and not an empty array.
         a.DonneSorteInterventionVigimel(Id(), Courriel(true), {UniChaine(u"a@b.fr"), UniChaine(u"zo\u00e9@c.fr")}, false,
                                         true);
     },
     R"({"_dib105":"requeteVigimel","_dib82":"<msg-é@x>","analysePJ":true,"destinataires":["YUBiLmZy","em/DqUBjLmZy"],"message":"DonneSorteInterventionVigimel","nbPJ":0,"texteCourriel":{"_dib30":"Bonjour","_dib97":[{"Style":4,"_dib49":0,"_dib50":3}]}})"},
    {"ExecuteRequeteServeurCS",
     [](auto &a) {
         // A named object, because the call writes into the message it is given. Both "Synchrone"
         // and "_dib105" start with other values than the expected ones, which shows that they are
         // overwritten and not merely added when absent; "x" must pass through untouched.
         nlohmann::json m = {{"Synchrone", true}, {"_dib105", "autre"}, {"x", 1}};
         a.ExecuteRequeteServeurCS(m);
     },
     R"({"Synchrone":false,"_dib105":"correcteurSimple","x":1})"},
};
// clang-format on

class RequeteAgent : public testing::TestWithParam<CasRequete> {};

TEST_P(RequeteAgent, TexteExact)
{
    // A new recorder for each row, so index 0 below is this operation's request and no scripted
    // answer is left from another row.
    AgentEnregistreur agent;
    GetParam().operation(agent);
    // Fatal on purpose: with an empty list, the index on the next line would be undefined
    // behaviour. The count also catches an operation that sends its request twice.
    ASSERT_EQ(agent.script.requetes.size(), 1u);
    EXPECT_EQ(agent.script.requetes[0], GetParam().attendu);
}

// The generator replaces the default numeric suffix with the row's name, so a failure reads
// Operations/RequeteAgent.TexteExact/LanceCorrection and rows can be added or moved without
// renaming the others.
INSTANTIATE_TEST_SUITE_P(Operations, RequeteAgent, testing::ValuesIn(kRequetesAgent),
                         [](auto const &i) { return std::string(i.param.nom); });

// Kept apart from the agent's rows because the same operation does not send the same text on both
// sides: OuvrePreferences carries "PrendFocus":true from the agent's client but "Synchrone":false
// from this one.
struct CasRequeteBureau {
    char const *nom;
    // The arguments are chosen for their edges: 4294967295 must come out positive, so the number
    // is written as unsigned 32 bits, and QuitterApplication must send the same text for false and
    // for true.
    std::function<void(BureauEnregistreur &)> operation;
    // FermeModuleDuCourriel is the row to watch: its T() goes out under "_dib82" as Base64 of
    // UTF-8, nineteen bytes giving 28 characters, while the neighbouring rows carry the same T()
    // as escaped text under "_dib37".
    char const *attendu;
};

// clang-format off
std::vector<CasRequeteBureau> const kRequetesBureau = {
    {"ClientOleEnFermeture", [](auto &b) { b.ClientOleEnFermeture(T()); },
     R"({"Synchrone":false,"_dib105":"requeteQuorvel","_dib37":)" T_JSON R"(,"message":"ClientOleEnFermeture"})"},
    {"DonneDialogModalOuvert", [](auto &b) { b.DonneDialogModalOuvert(T()); },
     R"({"PrendFocus":false,"_dib105":"requeteQuorvel","_dib37":)" T_JSON R"(,"message":"DonneDialogModalOuvert"})"},
    {"FermeModuleDuCourriel", [](auto &b) { b.FermeModuleDuCourriel(T()); },
     R"({"LanceApplication":false,"PrendFocus":false,"Synchrone":false,"_dib105":"requeteQuorvel","_dib82":"TMOpICJxIlwKwqsg8J2EniDCuw==","message":"FermeModuleDuCourriel"})"},
    {"NouveauDocumentInterne", [](auto &b) { b.NouveauDocumentInterne(T()); },
     R"({"Synchrone":false,"_dib105":"requeteQuorvel","_dib37":)" T_JSON R"(,"message":"NouveauDocumentInterne"})"},
    {"OuvreAProposQuorvel", [](auto &b) { b.OuvreAProposQuorvel(T()); },
     R"({"Synchrone":false,"_dib105":"requeteQuorvel","_dib37":)" T_JSON R"(,"message":"OuvreAProposQuorvel"})"},
    {"OuvrePreferences", [](auto &b) { b.OuvrePreferences(T()); },
     R"({"Synchrone":false,"_dib105":"requeteQuorvel","_dib37":)" T_JSON R"(,"message":"OuvrePreferences"})"},
    {"OuvreDictionnairePersonnel", [](auto &b) { b.OuvreDictionnairePersonnel(T()); },
     R"({"Synchrone":false,"_dib105":"requeteQuorvel","_dib37":)" T_JSON R"(,"message":"OuvreDictionnairePersonnel"})"},
    {"OuvreDictionnaires", [](auto &b) { b.OuvreDictionnaires(T(), 4294967295u, eLangue::Anglais); },
     R"({"Synchrone":false,"_dib105":"requeteQuorvel","_dib37":)" T_JSON R"(,"langue":2,"message":"OuvreDictionnaires","ouvrageQuorvel":4294967295})"},
    {"OuvreGuides", [](auto &b) { b.OuvreGuides(T(), 3, eLangue::Francais); },
     R"({"Synchrone":false,"_dib105":"requeteQuorvel","_dib37":)" T_JSON R"(,"langue":1,"message":"OuvreGuides","ouvrageQuorvel":3})"},
    {"OuvreCorrecteur", [](auto &b) { b.OuvreCorrecteur(T()); },
     R"({"Synchrone":false,"_dib105":"requeteQuorvel","_dib37":)" T_JSON R"(,"message":"OuvreCorrecteur"})"},
    {"CorrigePressePapier", [](auto &b) { b.CorrigePressePapier(); },
     R"({"Synchrone":false,"_dib105":"requeteQuorvel","message":"CorrigePressePapier"})"},
    {"LanceOutilSurFenetreQuorvel", [](auto &b) { b.LanceOutilSurFenetreQuorvel(QorvDefs::kModuleDictionnaires, 7); },
     R"({"Synchrone":false,"_dib105":"requeteQuorvel","message":"LanceOutilSurFenQuorvel","moduleQuorvel":2,"ouvrageQuorvel":7})"},
    {"RechargeFichiersLibparlance", [](auto &b) { b.RechargeFichiersLibparlance(); },
     R"({"Synchrone":false,"_dib105":"requeteVigimel","message":"RechargeFichierLibparlance"})"},
    {"QuitterApplication", [](auto &b) { b.QuitterApplication(false); },
     R"({"_dib105":"requeteQuorvel","message":"QuitterQuorvel"})"},
    {"QuitterApplicationForcay", [](auto &b) { b.QuitterApplication(true); },
     R"({"_dib105":"requeteQuorvel","message":"QuitterQuorvel"})"},
    {"RafraichirPreferenceMenuContextuel", [](auto &b) { b.RafraichirPreferenceMenuContextuel(); },
     R"({"LanceApplication":false,"_dib105":"requeteQuorvel","message":"RafraichiePreferenceMenuContextuel"})"},
};
// clang-format on

class RequeteBureau : public testing::TestWithParam<CasRequeteBureau> {};

// Same scheme as the agent's test: run the row on a recorder, then compare the one recorded text.
// No answer is scripted, so these operations must also get through an empty one.
TEST_P(RequeteBureau, TexteExact)
{
    BureauEnregistreur bureau;
    GetParam().operation(bureau);
    // The count comes first, since the next line indexes the list without a bounds check.
    ASSERT_EQ(bureau.script.requetes.size(), 1u);
    EXPECT_EQ(bureau.script.requetes[0], GetParam().attendu);
}

// The prefix "Operations" is used for several suites without a clash, because the suite's own name
// is part of the full test name.
INSTANTIATE_TEST_SUITE_P(Operations, RequeteBureau, testing::ValuesIn(kRequetesBureau),
                         [](auto const &i) { return std::string(i.param.nom); });

// ---- Answers ----

struct CasReponse {
    // Also the visible end of the test's name, under the same rules as in the request tables:
    // unique, with no space or accent.
    char const *nom;
    // Brings results of different types (bool, number, text, JSON) to a string, so that one table
    // and one comparison serve them all.
    std::function<std::string(AgentEnregistreur &)> operation;
    // A std::string where the other fields are plain pointers, because the nested answers are
    // built by Imbrication at start-up and the row must own their text.
    std::string reponse;
    // Either the value as text or the kind and number of the exception, such as "type_error 306".
    // Issue puts both outcomes into the same form, so a row can require a failure as easily as a
    // value.
    char const *attendu;
};

// Builds an object whose "_dib29" is wrapped in the given number of arrays: 2 gives
// {"_dib29":[[true]]}. The object is a level too, so 511 arrays make 512 levels, which are still
// parsed and then refused as no boolean (302); 512 arrays make 513 levels and a parse error (101).
std::string Imbrication(int niveaux)
{
    // The count must not be negative: the cast to an unsigned size would turn it into a huge
    // length.
    return "{\"_dib29\":" + std::string(static_cast<std::size_t>(niveaux), '[') + "true" +
           std::string(static_cast<std::size_t>(niveaux), ']') + "}";
}

// This reader has the fullest set of bad answers. An empty text takes the default without being
// parsed, yet blanks alone are a parse error, so "empty" means zero characters. 306 is nlohmann's
// error for asking a default value of something that is not an object; 302 means that the value
// has the wrong type, as for 1 or "1".
auto const kCorrectionAuto = [](AgentEnregistreur &a) { return Texte(a.CorrectionAutomatiqueEstActivee()); };
auto const kPiecesManquantes = [](AgentEnregistreur &a) { return Texte(a.DetectionPiecesManquantesEstActivee()); };
auto const kTexteRepris = [](AgentEnregistreur &a) { return Texte(a.DonneSiEnleveTexteRepris()); };
// Asks about one identifier. With an absent "_dib29" the result is the opposite of the switches
// above, so the two groups cannot share one default.
auto const kCorrectionDemandee = [](AgentEnregistreur &a) { return Texte(a.DonneSiCorrectionAEteDemandee(Id())); };
auto const kCourrielTraitee = [](AgentEnregistreur &a) { return Texte(a.DonneSiCourrielEstTraitee(Id())); };
// Passing true forces the query, so the scripted answer is really read. Numbers outside 32 bits
// fall back to 3: 4294967296 and -2147483649 both do, and so does 1e300. 1e400 does not fit a
// double, so the parser itself refuses it with error 406 before any fallback.
auto const kEtat = [](AgentEnregistreur &a) { return std::to_string(a.DonneEtatInstallationQuorvel(true)); };
// The limit is that of a signed 32-bit number, not of a port: 2147483648 is one too many and gives
// 0, the same result as no answer. Unlike the state above, true is accepted here and gives 1.
auto const kPort = [](AgentEnregistreur &a) { return std::to_string(a.DonnePortServeurWebSocket()); };
// Utf8 brings the text back to bytes for the comparison. The row with "QUJD" has a value that is
// also valid Base64, which proves that no decoding is attempted.
auto const kMenu = [](AgentEnregistreur &a) { return Utf8(a.DonneConfigurationMenuQuorvel()); };
auto const kDerniere = [](AgentEnregistreur &a) { return Utf8(a.DonneTexteDerniereCorrection(Id())); };
// The whole answer is returned, arrays included, so the row compares its compact dump. An empty
// answer is a parse error here, whereas the other readers of this table give a default.
auto const kReglages = [](AgentEnregistreur &a) { return a.DonneReglagesVigimel().dump(); };
auto const kAnalyse = [](AgentEnregistreur &a) {
    // Converting the result to JSON lets one text check its fields together. An answer of {} fails
    // with 403 (key not found) and [] with 304 (not an object); a "_dib29" without
    // "signaleAbsenceDetection" also fails with 403 instead of being completed by a default.
    nlohmann::json j = a.AnalyseTexte(Courriel(false), false);
    return j.dump();
};
auto const kSorte = [](AgentEnregistreur &a) {
    // The answer is handed on without being parsed, so text that is not JSON is a valid result
    // here and must not throw.
    return Utf8(a.DonneSorteInterventionVigimel(Id(), Courriel(false), {}, false, false));
};

// clang-format off
std::vector<CasReponse> const kReponses = {
    // The three switches of the check: true by default, with no answer (a
    // failed link) too; it used to turn them off.
    {"CorrectionAutoSansReponse", kCorrectionAuto, "", "true"},
    {"CorrectionAutoObjetVide", kCorrectionAuto, "{}", "true"},
    {"CorrectionAutoFaux", kCorrectionAuto, R"({"_dib29":false})", "false"},
    {"CorrectionAutoNull", kCorrectionAuto, "null", "type_error 306"},
    {"CorrectionAutoTableau", kCorrectionAuto, "[]", "type_error 306"},
    {"CorrectionAutoPasJson", kCorrectionAuto, "abc", "parse_error 101"},
    {"CorrectionAutoBlancs", kCorrectionAuto, " \n\t ", "parse_error 101"},
    {"CorrectionAutoTexteUn", kCorrectionAuto, R"({"_dib29":"1"})", "type_error 302"},
    {"CorrectionAutoNombre", kCorrectionAuto, R"({"_dib29":1})", "type_error 302"},
    {"CorrectionAutoCommentaire", kCorrectionAuto, R"({/*x*/"_dib29":true})", "parse_error 101"},
    {"CorrectionAutoSuite", kCorrectionAuto, R"({"_dib29":true} {})", "parse_error 101"},
    {"CorrectionAutoTronquee", kCorrectionAuto, R"({"_dib29":tr)", "parse_error 101"},
    {"CorrectionAutoImbrication512", kCorrectionAuto, Imbrication(511), "type_error 302"},
    {"CorrectionAutoImbrication513", kCorrectionAuto, Imbrication(512), "parse_error 101"},
    {"CorrectionAutoImbrication100000", kCorrectionAuto, Imbrication(100000), "parse_error 101"},
    {"PiecesManquantesObjetVide", kPiecesManquantes, "{}", "true"},
    {"PiecesManquantesSansReponse", kPiecesManquantes, "", "true"},
    {"TexteReprisObjetVide", kTexteRepris, "{}", "true"},
    {"TexteReprisSansReponse", kTexteRepris, "", "true"},
    {"TexteReprisVrai", kTexteRepris, R"({"_dib29":true,"autre":[1,2]})", "true"},
    // The two questions about one e-mail: false by default.
    {"CorrectionDemandeeObjetVide", kCorrectionDemandee, "{}", "false"},
    {"CorrectionDemandeeVrai", kCorrectionDemandee, R"({"_dib29":true})", "true"},
    {"CourrielTraiteeObjetVide", kCourrielTraitee, "{}", "false"},
    {"CourrielTraiteeSansReponse", kCourrielTraitee, "", "false"},
    // The installation state: numbers as they come, cut toward zero; no booleans.
    {"EtatSansReponse", kEtat, "", "3"},
    {"EtatObjetVide", kEtat, "{}", "3"},
    {"EtatFlottant", kEtat, R"({"_dib29":2.7})", "2"},
    {"EtatAutreNombre", kEtat, R"({"_dib29":7})", "7"},
    {"EtatNegatif", kEtat, R"({"_dib29":-2})", "-2"},
    {"EtatBooleen", kEtat, R"({"_dib29":true})", "type_error 302"},
    {"EtatTexte", kEtat, R"({"_dib29":"2"})", "type_error 302"},
    {"EtatNull", kEtat, R"({"_dib29":null})", "type_error 302"},
    {"EtatTropGrand", kEtat, R"({"_dib29":4294967296})", "3"},
    {"EtatTropPetit", kEtat, R"({"_dib29":-2147483649})", "3"},
    {"EtatFlottantEnorme", kEtat, R"({"_dib29":1e300})", "3"},
    {"EtatFlottantInfini", kEtat, R"({"_dib29":1e400})", "out_of_range 406"},
    {"EtatTableau", kEtat, "[0]", "type_error 306"},
    // The WebSocket port: booleans count as 0 and 1.
    {"PortSansReponse", kPort, "", "0"},
    {"PortObjetVide", kPort, "{}", "0"},
    {"PortNombre", kPort, R"({"_dib29":8080})", "8080"},
    {"PortBooleen", kPort, R"({"_dib29":true})", "1"},
    {"PortTropGrand", kPort, R"({"_dib29":2147483648})", "0"},
    {"PortTexte", kPort, R"({"_dib29":"8080"})", "type_error 302"},
    // Texts of "_dib29": plain UTF-8, never Base64-decoded.
    {"MenuSansReponse", kMenu, "", ""},
    {"MenuObjetVide", kMenu, "{}", ""},
    {"MenuTexte", kMenu, R"({"_dib29":"<menu é=\"1\"/>"})", R"(<menu é="1"/>)"},
    {"MenuBase64Intact", kMenu, R"({"_dib29":"QUJD"})", "QUJD"},
    {"MenuNombre", kMenu, R"({"_dib29":5})", "type_error 302"},
    {"DerniereNombre", kDerniere, R"({"_dib29":5})", "type_error 302"},
    {"DerniereSansReponse", kDerniere, "", ""},
    {"DerniereTexte", kDerniere, R"({"_dib29":"corrigé"})", "corrigé"},
    // The settings: the whole answer, the empty one refused.
    {"ReglagesSansReponse", kReglages, "", "parse_error 101"},
    {"ReglagesObjetVide", kReglages, "{}", "{}"},
    {"ReglagesTableau", kReglages, "[1,{\"a\":null}]", "[1,{\"a\":null}]"},
    {"ReglagesPasJson", kReglages, "{\"a\":", "parse_error 101"},
    // The analysis: defaults for no answer, "_dib29" required otherwise.
    {"AnalyseSansReponse", kAnalyse, "",
     R"({"codeErreur":"inconnu","detections":[],"signaleAbsenceDetection":false})"},
    {"AnalyseObjetVide", kAnalyse, "{}", "out_of_range 403"},
    {"AnalyseTableau", kAnalyse, "[]", "type_error 304"},
    {"AnalyseValeurIncomplete", kAnalyse, R"({"_dib29":{"detections":[],"codeErreur":"aucune"}})", "out_of_range 403"},
    {"AnalyseResultats", kAnalyse,
     R"({"_dib29":{"codeErreur":"aucune","detections":[{"langues":1,"mention":"ci-joint","type":"pieceJointe"}],"signaleAbsenceDetection":true},"message":"VigimelAnalyseTexte"})",
     R"({"codeErreur":"aucune","detections":[{"langues":1,"mention":"ci-joint","type":"pieceJointe"}],"signaleAbsenceDetection":true})"},
    // The intervention: the answer text as it came.
    {"SorteTexteBrut", kSorte, "pas du JSON {", "pas du JSON {"},
    {"SorteSansReponse", kSorte, "", ""},
};
// clang-format on

class ReponseAgent : public testing::TestWithParam<CasReponse> {};

// The answer is queued before the operation runs, because the client sends and reads within the
// same call.
TEST_P(ReponseAgent, Valeur)
{
    AgentEnregistreur agent;
    agent.script.reponses.push_back(DeUtf8(GetParam().reponse));
    // The lambda delays the call until Issue runs it. A direct call would let the exception escape
    // and end the test instead of giving a text to compare.
    EXPECT_EQ(Issue([&] { return GetParam().operation(agent); }), GetParam().attendu);
    // Holds for the failing rows too: the request has already gone when the answer proves
    // unreadable, and it is not sent a second time.
    EXPECT_EQ(agent.script.requetes.size(), 1u);
}

// The rows are copied into the generator, so their computed answers, one of them with 100000
// nested arrays, exist for the whole run.
INSTANTIATE_TEST_SUITE_P(Operations, ReponseAgent, testing::ValuesIn(kReponses),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST(ReponseAgentVolumineuse, TexteDeDixMegaOctets)
{
    // The two bytes at 5 and 6 form one accented letter in UTF-8. They must stay next to each
    // other, or the text is no longer valid.
    std::string grand(10 * 1024 * 1024, 'x');
    grand[5] = '\xc3';
    grand[6] = '\xa9';
    AgentEnregistreur agent;
    agent.script.reponses.push_back(DeUtf8(R"({"_dib29":")" + grand + R"("})"));
    UniChaine const menu = agent.DonneConfigurationMenuQuorvel();
    // 10485760 bytes become 10485759 UTF-16 units, since the two bytes of the letter make one
    // unit. A result shorter than that would mean the text was cut on its way.
    EXPECT_EQ(menu.Longueur(), 10 * 1024 * 1024 - 1);
    EXPECT_EQ(menu[5], u'\u00e9');
}

TEST(ReponseBureau, DialogueModal)
{
    // The desktop client's reader differs from the agent's: bad answers give false here instead of
    // throwing, so the expected value is a plain bool.
    struct Cas {
        char const *reponse;
        bool attendu;
    };
    // The number 1 does not count as true. The last row holds a true value followed by a stray
    // character and must still give false: the answer is judged as a whole, not up to the first
    // complete object.
    for (Cas const &c : std::vector<Cas>{{R"({"_dib29":true})", true},
                                         {R"({"_dib29":false,"message":"DonneDialogModalOuvert"})", false},
                                         {R"({"_dib29":1})", false},
                                         {"{}", false},
                                         {"", false},
                                         {"abc", false},
                                         {"[true]", false},
                                         {"null", false},
                                         {R"({"_dib29":true} x)", false}}) {
        // The cases share one test, so the trace is what names the failing answer in the report.
        SCOPED_TRACE(c.reponse);
        BureauEnregistreur bureau;
        bureau.script.reponses.push_back(DeUtf8(c.reponse));
        EXPECT_EQ(bureau.DonneDialogModalOuvert(UniChaine(u"x")), c.attendu);
        // An unreadable answer must not lead to a second request.
        EXPECT_EQ(bureau.script.requetes.size(), 1u);
    }
}

TEST(ReponseBureau, QuitterDonneVraiQuelleQueSoitLaReponse)
{
    // Even an explicit false in the answer does not change the result, so a caller learns nothing
    // from it about the other side's reply.
    for (char const *reponse : {"", "abc", "{}", R"({"_dib29":false})"}) {
        BureauEnregistreur bureau;
        bureau.script.reponses.push_back(DeUtf8(reponse));
        EXPECT_TRUE(bureau.QuitterApplication(true)) << reponse;
    }
}

// ---- What is sent or not ----

TEST(EnvoiAgent, EtatSansForcerNeDemandeRienQuandLAgentEstArrete)
{
    // Three steps share this recorder, so the request counts below add up: none while the stopped
    // agent is respected, one after the forced query, two after the next operation.
    AgentEnregistreur agent;
    agent.enExecution = false;
    // Queued as a witness: had the client asked, it would have returned the state for 2 and not
    // the one expected on the next line.
    agent.script.reponses.push_back(DeUtf8(R"({"_dib29":2})"));
    EXPECT_EQ(agent.DonneEtatInstallationQuorvel(false), CstConnexionQuorvel::kInstallayLancementReussi);
    EXPECT_TRUE(agent.script.requetes.empty());
    // Closing the editors obeys the same rule as the unforced query: nothing is sent to a stopped
    // agent.
    agent.FermeEditeursInternes();
    EXPECT_TRUE(agent.script.requetes.empty());
    // Forced, the query is sent, and no answer gives 3.
    agent.script.reponses.clear();
    // The queue was emptied just before. Otherwise the answer 2, still unread, would be returned
    // here in place of the default.
    EXPECT_EQ(agent.DonneEtatInstallationQuorvel(true), CstConnexionQuorvel::kAucunEtat);
    EXPECT_EQ(agent.script.requetes.size(), 1u);
    // Every other request is sent whether the agent runs or not.
    agent.LanceCorrectionPressePapier();
    EXPECT_EQ(agent.script.requetes.size(), 2u);
}

TEST(EnvoiAgent, EnAttenteSansForcerQuandLAgentTourne)
{
    // The recorder counts as running unless enExecution is set to false. The unforced query is
    // then sent and its answer used: 2 gives kInstallayLancementEchouay.
    AgentEnregistreur agent;
    agent.script.reponses.push_back(DeUtf8(R"({"_dib29":2})"));
    EXPECT_EQ(agent.DonneEtatInstallationQuorvel(false), CstConnexionQuorvel::kInstallayLancementEchouay);
    EXPECT_EQ(agent.script.requetes.size(), 1u);
}

TEST(EnvoiAgent, OperationsNeutresNEnvoientRien)
{
    // These calls have fixed results or no effect in this client. The list is checked once, at the
    // end, so a request from any one of them fails the test.
    AgentEnregistreur agent;
    EXPECT_TRUE(agent.EstAiguillay());
    EXPECT_TRUE(agent.EstInstallay());
    agent.QuorvelEnFermeture();
    agent.QuorvelEnOuverture();
    agent.LanceOuvrageQuorvel(UniChaine(u"mot"), 3, UniChaine(), UniChaine());
    agent.SignaleEchecCommunication(5, "échec");
    EXPECT_TRUE(agent.script.requetes.empty());
}

TEST(EnvoiAgent, ServeurCSModifieLObjetDeLAppelant)
{
    AgentEnregistreur agent;
    // Both fields start with the wrong type, a number and a text, to show that they are replaced
    // whatever they held.
    nlohmann::json message = {{"_dib105", 3}, {"Synchrone", "oui"}, {"action", {{"type", "Initialiser"}}}};
    agent.ExecuteRequeteServeurCS(message);
    // The caller's own object is changed, not a copy, so a caller that reuses its message finds
    // these two values in it. The nested "action" is kept.
    EXPECT_EQ(message["_dib105"], "correcteurSimple");
    EXPECT_EQ(message["Synchrone"], false);
    EXPECT_EQ(message["action"]["type"], "Initialiser");
    // at() throws when nothing was sent, which fails the test cleanly where operator[] would be
    // undefined.
    EXPECT_EQ(agent.script.requetes.at(0),
              R"({"Synchrone":false,"_dib105":"correcteurSimple","action":{"type":"Initialiser"}})");
}

TEST(EnvoiAgent, CleNonUtf8NEnvoieRien)
{
    AgentEnregistreur agent;
    // A lone 0xE9 byte starts a UTF-8 sequence that never continues. nlohmann refuses it with
    // error 316 when the message is turned into text, which happens before the transport is
    // called; hence the empty list below. The returned word would appear if no exception came.
    EXPECT_EQ(Issue([&] {
                  agent.ModifeEtatRaccClavier(std::string("cl\xe9", 3), true);
                  return std::string("envoyé");
              }),
              "type_error 316");
    EXPECT_TRUE(agent.script.requetes.empty());
}

TEST(EnvoiAgent, PanneDuTransportAtteintLAppelant)
{
    AgentEnregistreur agent;
    // Makes the scripted transport throw, unlike an empty answer, which is a normal return.
    // Callers must therefore expect exceptions even from operations that have a default result.
    agent.script.echec = true;
    EXPECT_EQ(Issue([&] { return Texte(agent.CorrectionAutomatiqueEstActivee()); }), "exception transport en panne");
    // An operation without a result is wrapped in a lambda that returns an empty text: if the
    // exception were swallowed, that empty text would fail the comparison.
    EXPECT_EQ(Issue([&] {
                  agent.LanceCorrection(UniChaine(u"x"));
                  return std::string();
              }),
              "exception transport en panne");
    BureauEnregistreur bureau;
    bureau.script.echec = true;
    // Only the reading of the answer is guarded, never the transport.
    EXPECT_EQ(Issue([&] { return Texte(bureau.DonneDialogModalOuvert(UniChaine(u"x"))); }),
              "exception transport en panne");
    // QuitterApplication gives true for any answer, but that does not cover a transport that
    // fails: the exception comes out here as well.
    EXPECT_EQ(Issue([&] { return Texte(bureau.QuitterApplication(false)); }), "exception transport en panne");
}

TEST(EnvoiBureau, NonValideNEnvoieNiFermetureNiQuestion)
{
    BureauEnregistreur bureau;
    bureau.valide = false;
    // The queued true would be returned if the question were sent, so the false expected below
    // shows that the client answered by itself.
    bureau.script.reponses.push_back(DeUtf8(R"({"_dib29":true})"));
    bureau.ClientOleEnFermeture(UniChaine(u"client"));
    EXPECT_FALSE(bureau.DonneDialogModalOuvert(UniChaine(u"x")));
    EXPECT_TRUE(bureau.script.requetes.empty());
    // Every other operation still sends its request.
    bureau.OuvreCorrecteur(UniChaine(u"texte"));
    bureau.RafraichirPreferenceMenuContextuel();
    // Two requests for the two calls just above: the earlier pair added nothing, and the invalid
    // state does not block the rest.
    EXPECT_EQ(bureau.script.requetes.size(), 2u);
}

TEST(EnvoiBureau, TexteArbitraireIntactDansLesDeuxFormes)
{
    // "_dib37" carries the text as it is (JSON-escaped), "_dib82" its encoded form.
    BureauEnregistreur bureau;
    // The order of these two calls fixes the indexes 0 and 1 used below.
    bureau.OuvreCorrecteur(T());
    bureau.FermeModuleDuCourriel(T());
    nlohmann::json const a = nlohmann::json::parse(bureau.script.requetes.at(0));
    nlohmann::json const b = nlohmann::json::parse(bureau.script.requetes.at(1));
    // Parsing undoes the JSON escapes, and the second form needs the Base64 decoder on top. Both
    // must give back T() exactly, so this checks the round trip where the tables check the bytes
    // sent.
    EXPECT_EQ(DeUtf8(a["_dib37"].get<std::string>()), T());
    EXPECT_EQ(DecodeChaineDeLaCommandeJson(b["_dib82"].get<std::string>()), T());
}

} // namespace
