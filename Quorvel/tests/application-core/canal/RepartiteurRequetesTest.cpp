// The request dispatcher and the desktop-command server on a recording
// application: every row of the desktop commands, the connector commands
// built so far, the routing, and requests that cannot be read.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QDialog>
#include <QTimer>

#include <nlohmann/json.hpp>

#include "Quorvel/application/CommunicationQuorvelBureauServeurWin.h"
#include "Quorvel/application/GestionnaireConnectionTexteursQuorvel.h"
#include "Quorvel/tests/application-core/canal/ApplicationRequetesFactice.h"
#include "libappcore/connector/CommandesJson.h"

using nlohmann::json;

namespace {

// The application comes first because the dispatcher keeps working on it: built before, destroyed
// after.
class RepartiteurRequetes : public ::testing::Test {
protected:
    essais_canal::ApplicationRequetesFactice application;
    GestionnaireConnectionTexteursQuorvel repartiteur{application};

    // Hands the raw text to the dispatcher and returns the answer in UTF-8. Nothing is caught
    // here, so a request that cannot be read raises in the test.
    std::string Reponds(std::string const &texte)
    {
        return static_cast<QString>(repartiteur.RepondsARequeteTexte(texte)).toStdString();
    }
};

// Uses the program's own encoder, so a test that sends such a text checks that the dispatcher's
// decoding undoes it.
std::string Encode(char16_t const *texte)
{
    return static_cast<QString>(EncodeChainePourCommandeJson(UniChaine(texte))).toStdString();
}

// One command and all it may cause. The test puts only "_dib105" in front of `requete`, so each
// row brings its own "message" where it has one. `effets` is compared whole and in order, so an
// extra or missing call fails the row.
struct CasBureau {
    char const *nom;
    std::string requete; // the members after "_dib105" and "message"
    QStringList effets;  // what the application was asked, silent mode included
    // "{}", or "echo": the request itself with "_dib29" = the boolean below
    char const *reponse;
    // Read only for the "echo" rows; it has no effect on a row that expects "{}".
    bool resultat = false;
};

// Every desktop command: its effect, its answer and whether it leaves silent
// mode ("Silencieux 0" last).
std::vector<CasBureau> const kCasBureau = {
    {"ClientOleEnFermeture", R"("message":"ClientOleEnFermeture","_dib37":"x")", {}, "{}"},
    {"DonneDialogModalOuvert", R"("message":"DonneDialogModalOuvert","_dib37":"x","autre":[1,{"a":2}])", {}, "echo",
     false},
    {"FermeModuleDuCourriel", R"("message":"FermeModuleDuCourriel","_dib82":"aWQtZSptYWls")",
     {"FermeCorrecteur id-e*mail"}, "{}"},
    {"FermeModuleDuCourrielVide", R"("message":"FermeModuleDuCourriel")", {}, "{}"},
    {"FermeModuleDuCourrielQuiLeve", R"("message":"FermeModuleDuCourriel","_dib82":"bGV2ZQ==")",
     {"FermeCorrecteur leve"}, "{}"},
    {"NouveauDocumentInterne", R"("message":"NouveauDocumentInterne")", {"NouveauDocument", "Silencieux 0"}, "{}"},
    {"OuvreAProposQuorvel", R"("message":"OuvreAProposQuorvel")", {"APropos", "Silencieux 0"}, "{}"},
    {"OuvrePreferences", R"("message":"OuvrePreferences","_dib37":"page")", {"Preferences 1", "Silencieux 0"}, "{}"},
    {"OuvreDictionnairePersonnel", R"("message":"OuvreDictionnairePersonnel","_dib37":"Mon dico")",
     {"DicoPerso Mon dico", "Silencieux 0"}, "{}"},
    {"OuvreDictionnaires", R"("message":"OuvreDictionnaires","_dib37":"été","ouvrageQuorvel":17,"langue":1)",
     {"LanceOutil 2 17 été 1", "Silencieux 0"}, "{}"},
    {"OuvreDictionnairesDefauts", R"("message":"OuvreDictionnaires")", {"LanceOutil 2 0  0", "Silencieux 0"}, "{}"},
    {"OuvreGuides", R"("message":"OuvreGuides","_dib37":"virgule","ouvrageQuorvel":6,"langue":2)",
     {"LanceOutil 3 6 virgule 2", "Silencieux 0"}, "{}"},
    {"OuvreCorrecteur", R"("message":"OuvreCorrecteur","_dib37":"ignoré")", {"LanceOutil 1 0  0", "Silencieux 0"}, "{}"},
    {"QuitterQuorvel", R"("message":"QuitterQuorvel","Synchrone":true)", {"DemandeFermeture 0 1"}, "echo", true},
    {"LanceOutilSurFenQuorvel", R"("message":"LanceOutilSurFenQuorvel","moduleQuorvel":3,"ouvrageQuorvel":4)",
     {"LanceOutil 3 4  0", "Silencieux 0"}, "{}"},
    {"RafraichiePreferenceMenuContextuel", R"("message":"RafraichiePreferenceMenuContextuel")", {"MenuContextuel"},
     "{}"},
    {"OuvreOutilSurMot", R"("message":"OuvreOutilSurMot")", {}, "{}"},
    {"OuvreDocumentIntermediaire", R"("message":"OuvreDocumentIntermediaire")", {}, "{}"},
    {"AfficheFenetresQuorvel", R"("message":"AfficheFenetresQuorvel")", {"Montre", "Silencieux 0"}, "{}"},
    {"CacheFenetresQuorvel", R"("message":"CacheFenetresQuorvel")", {"Cache"}, "{}"},
    {"LanceDicoAvecVedette", R"("message":"LanceDicoAvecVedette","dictionnaire":"syn","_dib37":"x","idTexteur":"t")",
     {"Silencieux 0"}, "{}"},
    {"DonneApplicationEstCachay", R"("message":"DonneApplicationEstCachay","Synchrone":true,"_dib37":"é")",
     {"Silencieux 0"}, "echo", false},
    {"AutreMessage", R"("message":"Inconnu")", {"Silencieux 0"}, "{}"},
    {"SansMessage", R"("_dib37":"x")", {"Silencieux 0"}, "{}"},
    // "message" compares exactly: case and trailing blanks fall into "any other".
    {"CasseDifferente", R"("message":"quitterquorvel")", {"Silencieux 0"}, "{}"},
    {"BlancFinal", R"("message":"CacheFenetresQuorvel ")", {"Silencieux 0"}, "{}"},
    // A command line whose arguments ask for help or the version stays silent.
    {"LigneCommande", R"("message":"PasseLigneDeCommande","argumentsPourMessage":["/bin/Quorvel","-d","été"])",
     {"AvantDemarrage /bin/Quorvel|-d|été", "Silencieux 0", "LigneCommande 3", "Silencieux 0"}, "{}"},
    {"LigneCommandeAide", R"("message":"PasseLigneDeCommande","argumentsPourMessage":["/bin/Quorvel","-h"])",
     {"AvantDemarrage /bin/Quorvel|-h"}, "{}"},
    {"LigneCommandeVide", R"("message":"PasseLigneDeCommande")", {"AvantDemarrage ", "Silencieux 0",
                                                                    "LigneCommande 0", "Silencieux 0"}, "{}"},
};

// Runs the whole table on one dispatcher, so the state that a row changes has to be put back
// before the next one.
TEST_F(RepartiteurRequetes, CommandesDuBureauUneParUne)
{
    for (CasBureau const &c : kCasBureau) {
        SCOPED_TRACE(c.nom);
        application.journal.clear();
        // The CacheFenetresQuorvel row sets this to true through the recording application, and
        // the later DonneApplicationEstCachay row expects false.
        application.aucuneFenetreVisible = false;
        std::string const texte = std::string(R"({"_dib105":"requeteQuorvel",)") + c.requete + "}";
        // Keeps the request as sent, because an echoed answer is this object with "_dib29" added.
        // For QuitterQuorvel it is the same three members plus "_dib29": true, even though the
        // recording application refuses to close.
        json const avant = json::parse(texte);
        // Compared as JSON values and not as text, so the order of members and the spacing do not
        // matter.
        json const reponse = json::parse(Reponds(texte));
        // Effets leaves out the "Minuterie" line that each request writes, which is why the rows
        // do not list it; the next check looks at it on its own.
        EXPECT_EQ(application.Effets(), c.effets);
        // Each request postpones the close of an idle copy on a terminal server.
        EXPECT_EQ(application.journal.value(0), QStringLiteral("Minuterie"));
        // Turned into a string first: comparing two `char const *` would compare addresses.
        if (std::string(c.reponse) == "echo") {
            json attendu = avant;
            attendu["_dib29"] = c.resultat;
            EXPECT_EQ(reponse, attendu);
        } else {
            EXPECT_EQ(reponse, json::parse(c.reponse));
        }
    }
}

// Checks that the state answers are read at the moment of the request. Hiding and showing go
// through the dispatcher too, and the recording application flips `aucuneFenetreVisible` in
// between.
TEST_F(RepartiteurRequetes, LesRequetesDEtatLisentLApplication)
{
    std::string const cache = R"({"_dib105":"requeteQuorvel","message":"CacheFenetresQuorvel"})";
    std::string const estCache = R"({"_dib105":"requeteQuorvel","message":"DonneApplicationEstCachay"})";
    Reponds(cache);
    EXPECT_EQ(json::parse(Reponds(estCache)).at("_dib29"), true);
    Reponds(R"({"_dib105":"requeteQuorvel","message":"AfficheFenetresQuorvel"})");
    EXPECT_EQ(json::parse(Reponds(estCache)).at("_dib29"), false);

    // A modal dialogue open in the program, asked from inside its own loop.
    QDialog dialogue;
    bool modal = false;
    // A zero timer fires only once an event loop runs, here the one inside exec(). The question is
    // therefore asked while the dialogue is open and modal; a direct call before exec() would find
    // none.
    QTimer::singleShot(0, &dialogue, [&] {
        modal = json::parse(Reponds(R"({"_dib105":"requeteQuorvel","message":"DonneDialogModalOuvert"})"))
                    .at("_dib29")
                    .get<bool>();
        // Ends the loop of exec(), which would otherwise never return.
        dialogue.reject();
    });
    dialogue.exec();
    EXPECT_TRUE(modal);
}

// The same message, QuitterQuorvel, is sent under two routes that are not the desktop's. Neither
// may produce a "DemandeFermeture" line, which shows that the route is looked at first.
TEST_F(RepartiteurRequetes, LaRouteDecideAvantLeMessage)
{
    // "correcteurSimple" goes to the simple corrector whatever the message.
    std::string const reponse = Reponds(R"({"_dib105":"correcteurSimple","message":"QuitterQuorvel"})");
    EXPECT_EQ(reponse, R"({"correcteur":true})");
    EXPECT_EQ(application.Effets(), QStringList({"CorrecteurSimple", "Silencieux 0"}));

    // Another route: a desktop command's name is a connector command there.
    application.journal.clear();
    // On the connector side the unknown name is offered to the e-mail check, which returns false
    // for it. The answer is then "{}" and silent mode is left.
    EXPECT_EQ(Reponds(R"({"_dib105":"autre","message":"QuitterQuorvel"})"), "{}");
    EXPECT_EQ(application.Effets(), QStringList({"Vigimel", "Silencieux 0"}));
}

TEST_F(RepartiteurRequetes, CommandesDuConnecteur)
{
    // The alert's texts travel in Base64.
    std::string const alerte = std::string(R"({"message":"DemandeAfficherMessage","alerteMessage":")") +
                               Encode(u"Fichier « x » absent") + R"(","alerteExplication":")" +
                               Encode(u"Réessayez.") + R"("})";
    // The alert is the only effect: this command neither asks the e-mail check nor leaves silent
    // mode, unlike the ones below.
    EXPECT_EQ(Reponds(alerte), "{}");
    EXPECT_EQ(application.Effets(), QStringList({QStringLiteral("Alerte Fichier « x » absent|Réessayez.")}));

    application.journal.clear();
    // Recognised before the e-mail check is asked, hence no "Vigimel" line.
    EXPECT_EQ(Reponds(R"({"message":"testAutomatisation"})"), "{}");
    EXPECT_EQ(application.Effets(), QStringList({"Silencieux 0"}));

    // The e-mail check completes the request it recognises, which is the answer.
    application.journal.clear();
    // The check receives the request by reference and adds "_dib29" to it. The dispatcher sends
    // that same object back, with the other members unchanged and the mail text still in Base64.
    json const vigimel = json::parse(Reponds(R"({"message":"VigimelAnalyseTexte","texteCourriel":"eA=="})"));
    EXPECT_EQ(vigimel, json::parse(R"({"message":"VigimelAnalyseTexte","texteCourriel":"eA==","_dib29":true})"));
    EXPECT_EQ(application.Effets(), QStringList({"Vigimel", "Silencieux 0"}));

    // When the check does not recognise the message, the request is not echoed and the answer is
    // the empty object.
    application.vigimelConnu = false;
    EXPECT_EQ(Reponds(R"({"message":"VigimelAnalyseTexte"})"), "{}");
}

// Sends the arguments "a0" to "a99999". None of them asks for help or the version, so the list is
// searched to its end and must then reach the command line with its full count.
TEST_F(RepartiteurRequetes, UnArgumentDeCentMilleElements)
{
    json requete = json::parse(R"({"_dib105":"requeteQuorvel","message":"PasseLigneDeCommande"})");
    json liste = json::array();
    for (int i = 0; i < 100000; ++i)
        liste.push_back("a" + std::to_string(i));
    requete["argumentsPourMessage"] = liste;
    // This entry takes a request already parsed, so the test measures the handling of the list and
    // not the reading of a long text.
    EXPECT_EQ(static_cast<QString>(repartiteur.RepondsARequete(requete)), QStringLiteral("{}"));
    EXPECT_TRUE(application.Effets().contains(QStringLiteral("LigneCommande 100000")));
}

// `texte` is the whole request, braces included, because several rows are not objects or not JSON
// at all.
struct CasIllisible {
    char const *nom;
    std::string texte;
};

// Requests that cannot be read: each raises before anything is done.
std::vector<CasIllisible> const kCasIllisibles = {
    {"Vide", ""},
    {"PasDuJson", "QuitterQuorvel"},
    {"Tronque", R"({"_dib105":"requeteQuorvel","message":"Quitt)"},
    {"Tableau", R"([{"_dib105":"requeteQuorvel","message":"QuitterQuorvel"}])"},
    {"Texte", R"("QuitterQuorvel")"},
    {"Nombre", "12"},
    {"Null", "null"},
    {"MessageNombre", R"({"_dib105":"requeteQuorvel","message":12})"},
    {"RouteBooleen", R"({"_dib105":true,"message":"QuitterQuorvel"})"},
    {"TexteObjet", R"({"_dib105":"requeteQuorvel","message":"OuvreCorrecteur","_dib37":{"a":1}})"},
    {"OuvrageTexte", R"({"_dib105":"requeteQuorvel","message":"OuvreDictionnaires","ouvrageQuorvel":"17"})"},
    {"OuvrageNegatif", R"({"_dib105":"requeteQuorvel","message":"OuvreDictionnaires","ouvrageQuorvel":-1})"},
    {"OuvrageFlottant", R"({"_dib105":"requeteQuorvel","message":"OuvreGuides","ouvrageQuorvel":1.5})"},
    {"OuvrageTropGrand", R"({"_dib105":"requeteQuorvel","message":"OuvreGuides","ouvrageQuorvel":4294967296})"},
    {"LangueTexte", R"({"_dib105":"requeteQuorvel","message":"OuvreGuides","langue":"fr"})"},
    {"ModuleTropGrand", R"({"_dib105":"requeteQuorvel","message":"LanceOutilSurFenQuorvel","moduleQuorvel":3000000000})"},
    {"ArgumentsTexte", R"({"_dib105":"requeteQuorvel","message":"PasseLigneDeCommande","argumentsPourMessage":"-q"})"},
    {"ArgumentsMelanges",
     R"({"_dib105":"requeteQuorvel","message":"PasseLigneDeCommande","argumentsPourMessage":["Quorvel",1,null]})"},
    {"CourrielNombre", R"({"_dib105":"requeteQuorvel","message":"FermeModuleDuCourriel","_dib82":5})"},
    {"AlerteNombre", R"({"message":"DemandeAfficherMessage","alerteMessage":5})"},
    {"DictionnaireTableau", R"({"_dib105":"requeteQuorvel","message":"LanceDicoAvecVedette","dictionnaire":[]})"},
    {"Utf8Invalide", "{\"_dib105\":\"requeteQuorvel\",\"message\":\"Ouvre\xC3\x28\"}"},
    {"SubstitutSeul", R"({"_dib105":"requeteQuorvel","message":"\ud800"})"},
    {"Commentaire", R"({"_dib105":"requeteQuorvel" /* x */,"message":"QuitterQuorvel"})"},
    {"DeuxValeurs", R"({"message":"testAutomatisation"} {})"},
    {"TropProfond", std::string(600, '[') + std::string(600, ']')},
    {"TropProfondDansUnMembre", std::string(R"({"_dib105":"requeteQuorvel","x":)") + std::string(520, '[') +
                                    std::string(520, ']') + "}"},
};

// Feeds each unreadable text to the same dispatcher. Later rows also show that an earlier error
// did not stop it from reading on.
TEST_F(RepartiteurRequetes, RequetesIllisiblesSansEffet)
{
    for (CasIllisible const &c : kCasIllisibles) {
        SCOPED_TRACE(c.nom);
        application.journal.clear();
        EXPECT_THROW(repartiteur.RepondsARequeteTexte(c.texte), ErreurRequete);
        // Looks at Effets and not at the raw journal, so a "Minuterie" line written before the
        // error is allowed; any other call fails the row.
        EXPECT_TRUE(application.Effets().isEmpty()) << application.journal.join(QLatin1Char(',')).toStdString();
    }
    // Within the nesting limit the same shape is read.
    EXPECT_EQ(Reponds(std::string(R"({"_dib105":"requeteQuorvel","x":)") + std::string(500, '[') +
                      std::string(500, ']') + "}"),
              "{}");
}

TEST_F(RepartiteurRequetes, UnLongTexteEstPorteEntier)
{
    // A long text argument is carried whole.
    std::string const mot(8 * 1024 * 1024, 'e');
    json requete = {{"_dib105", "requeteQuorvel"}, {"message", "OuvreDictionnaires"}, {"_dib37", mot}};
    repartiteur.RepondsARequete(requete);
    // The launch and then "Silencieux 0". It stops the test on a mismatch, since the next line
    // reads element 0.
    ASSERT_EQ(application.Effets().size(), 2);
    // The pattern has an empty word between its two spaces and is 17 characters long, so the line
    // must measure 17 + 8388608 = 8388625. Only the length is compared, which keeps a failure
    // message short.
    EXPECT_EQ(application.Effets().at(0).size(), QStringLiteral("LanceOutil 2 0  0").size() + qsizetype(mot.size()));
}

// Calls the server's operations directly, without the dispatcher. The expected lists hold no
// "Silencieux 0", since these operations do not change the silent mode by themselves.
TEST(ServeurBureau, OperationsPropresEtReprises)
{
    essais_canal::ApplicationRequetesFactice application;
    CommunicationQuorvelBureauServeurWin serveur(application);
    EXPECT_TRUE(serveur.EstValide());
    // The server never sends a request.
    EXPECT_TRUE(serveur.ExecuteRequete(UniChaine(u"{\"message\":\"x\"}")).EstVide());
    // The personal-dictionaries window does not exist yet: a free tool.
    EXPECT_FALSE(serveur.LanceOutilSurDicoPerso(QorvDefs::kModuleDictionnaires, 2));
    // Recorded with module 2 and work 2, then an empty word and language 0, which is where the
    // double space in the expected line comes from.
    serveur.LanceOutilSurFenetreQuorvel(QorvDefs::kModuleDictionnaires, 2);
    EXPECT_EQ(application.Effets(), QStringList({"LanceOutil 2 2  0"}));
    // Outside a call the quit is asked at once; it answers true even refused.
    application.journal.clear();
    // The recording application returns false from DemandeFermeture, so the true seen here says
    // that the quit was asked, not that it was granted.
    EXPECT_TRUE(serveur.QuitterApplication(true));
    EXPECT_EQ(application.Effets(), QStringList({"DemandeFermeture 0 1"}));
}

// Checks the shared dispatcher that the program uses, where the other tests build their own. The
// order matters: install the application, get the instance, release it, then uninstall.
TEST(RepartiteurInstance, DonneEtLibereSurLApplicationCourante)
{
    essais_canal::ApplicationRequetesFactice application;
    // Has to come before DonneInstance, so that the shared dispatcher works on this application;
    // the effects checked below confirm it.
    ApplicationPourRequetes::Installe(&application);
    GestionnaireConnectionTexteursQuorvel *const instance = GestionnaireConnectionTexteursQuorvel::DonneInstance();
    EXPECT_EQ(instance, GestionnaireConnectionTexteursQuorvel::DonneInstance());
    ASSERT_NE(instance->DonneServeurBureau(), nullptr);
    EXPECT_EQ(instance->DonneAgentCourant(), nullptr);
    json requete = {{"message", "testAutomatisation"}};
    instance->RepondsARequete(requete);
    EXPECT_EQ(application.Effets(), QStringList({"Silencieux 0"}));
    GestionnaireConnectionTexteursQuorvel::LibereInstance();
    // A second release finds no instance left and must do nothing.
    GestionnaireConnectionTexteursQuorvel::LibereInstance();
    // The application is a local object, so the global pointer has to be cleared before it goes
    // out of scope.
    ApplicationPourRequetes::Installe(nullptr);
}

} // namespace
