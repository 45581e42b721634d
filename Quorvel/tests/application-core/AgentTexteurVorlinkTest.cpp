#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QEventLoop>

#include <nlohmann/json.hpp>

#include "Quorvel/application-core/AgentTexteurVorlink.h"
#include "Quorvel/application-core/InfosInterfaceTexteur.h"
#include "Quorvel/application-core/ZoneDeTexteVorlink.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/ChaineTemplateAvecAttributsSegments.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libcorekit/settings/ExecutionSilencieuse.h"

namespace {

// The identification of a document and its Base64 form, written by hand.
char16_t const kIdentification[] = u"Id=\"4242\";Titre=\"Lettre à Zoé\"";
std::string const kIdEncode = "SWQ9IjQyNDIiO1RpdHJlPSJMZXR0cmUgw6AgWm/DqSI=";
std::string const kEnteteObjet =
    "\"_dib104\":1,\"_dib105\":\"requeteTexteur\",\"_dib79\":\"courriel-7\",\"idDocument\":\"" + kIdEncode + "\"";
std::string const kEnteteTexte = "\"_dib104\":1,\"idDocument\":\"" + kIdEncode +
                                 "\",\"_dib79\":\"courriel-7\",\"_dib105\":\"requeteTexteur\",\"versionPont\":100";

// A host that records every request and answers from a script.
struct HoteEnregistreur {
    std::vector<std::string> requetes;
    std::function<std::string(nlohmann::json const &)> repondeur = [](nlohmann::json const &) { return ""; };
    bool injoignable = false;
};

std::unique_ptr<AgentTexteurVorlink> NouvelAgent(std::shared_ptr<HoteEnregistreur> hote, int drapeaux = 0,
                                                 char const *versionMax = "1.2")
{
    auto agent = std::make_unique<AgentTexteurVorlink>(UniChaine(kIdentification), UniChaine(u"courriel-7"),
                                                       drapeaux, nullptr);
    agent->versionIATMin = UniChaine(u"1.0");
    agent->versionIATMax = UniChaine(versionMax, UniChaine::kCodageUTF8);
    agent->MetsTransport([hote](UniChaine const &requete) {
        std::string const texte = to_string(requete);
        hote->requetes.push_back(texte);
        if (hote->injoignable)
            throw nbk::exceptions::Exception(UniChaine(u"injoignable"), UniChaine());
        return UniChaine(hote->repondeur(nlohmann::json::parse(texte)), UniChaine::kCodageUTF8);
    });
    agent->MetsTestAppelEntrant([] { return false; });
    return agent;
}

TEST(AgentTexteurVorlinkRequetes, EnteteTexteDansLOrdreDesHotes)
{
    auto hote = std::make_shared<HoteEnregistreur>();
    auto agent = NouvelAgent(hote);
    EXPECT_EQ(to_string(agent->DonneEnteteRequete()), kEnteteTexte);
    EXPECT_EQ(agent->DonneFenetreHote(), 4242u);
    agent->LienEstRompu();
    ASSERT_EQ(hote->requetes.size(), 1u);
    EXPECT_EQ(hote->requetes[0], "{" + kEnteteTexte + ",\"message\":\"_pb2d\"}");
}

TEST(AgentTexteurVorlinkRequetes, FormeObjetSansVersionPont)
{
    auto hote = std::make_shared<HoteEnregistreur>();
    auto agent = NouvelAgent(hote);
    agent->DebuteCorrection();
    agent->RemplaceEtReselectionne(UniChaine(u"Bonjour à tous,"));
    agent->SuspendsActivites();
    ASSERT_EQ(hote->requetes.size(), 3u);
    EXPECT_EQ(hote->requetes[0], "{" + kEnteteObjet + ",\"message\":\"_pb41d\"}");
    EXPECT_EQ(hote->requetes[1], "{\"Synchrone\":false,\"_dib104\":1,\"_dib105\":\"requeteTexteur\","
                                 "\"_dib37\":\"Qm9uam91ciDDoCB0b3VzLA==\",\"_dib79\":\"courriel-7\",\"idDocument\":\"" +
                                     kIdEncode + "\",\"message\":\"remplaceEtReselectionne\",\"verifieConnexion\":false}");
    EXPECT_EQ(hote->requetes[2], "{\"Synchrone\":false," + kEnteteObjet + ",\"message\":\"_pb31d\"}");
}

// A creation text from outside with quotes and braces stays one JSON string.
TEST(AgentTexteurVorlinkRequetes, TexteDeCreationEchappe)
{
    auto hote = std::make_shared<HoteEnregistreur>();
    AgentTexteurVorlink agent(UniChaine(u"x"), UniChaine(u"a\",\"message\":\"pirate\"}"), 0, nullptr);
    std::vector<std::string> requetes;
    agent.MetsTransport([&requetes](UniChaine const &r) {
        requetes.push_back(to_string(r));
        return UniChaine();
    });
    agent.DocumentAChange();
    ASSERT_EQ(requetes.size(), 1u);
    nlohmann::json const lue = nlohmann::json::parse(requetes[0]);
    EXPECT_EQ(lue.at("message"), "_pb35d");
    EXPECT_EQ(lue.at("_dib79"), "a\",\"message\":\"pirate\"}");
}

struct CasReponse {
    char const *nom;
    std::function<bool(AgentTexteurVorlink &)> operation;
    std::string reponse;
    bool attendu;
};

bool PourRompu(AgentTexteurVorlink &a) { return a.LienEstRompu(); }
bool PourChange(AgentTexteurVorlink &a) { return a.DocumentAChange(); }
bool PourEtabli(AgentTexteurVorlink &a) { return a.LienTexteurEtabli(); }
bool PourSynchro(AgentTexteurVorlink &a) { return a.TexteEstSynchronise(); }
bool PourEtat(AgentTexteurVorlink &a) { return a.EtatCorrectionEstGereParTexteur(); }

// Each operation against the answers a host may give.
std::vector<CasReponse> const kCasReponses = {
    {"RompuVide", PourRompu, "", true},
    {"RompuObjetVide", PourRompu, "{}", true},
    {"RompuFaux", PourRompu, "{\"_dib29\":false}", false},
    {"RompuMauvaisType", PourRompu, "{\"_dib29\":\"non\"}", true},
    {"RompuPasJson", PourRompu, "pas du json", true},
    {"RompuPasObjet", PourRompu, "[1,2]", true},
    {"ChangeObjetVide", PourChange, "{}", true},
    {"ChangeFaux", PourChange, "{\"_dib29\":false}", false},
    {"ChangePasJson", PourChange, "{", true},
    {"EtabliObjetVide", PourEtabli, "{}", false},
    {"EtabliVrai", PourEtabli, "{\"_dib29\":true}", true},
    {"EtabliNull", PourEtabli, "null", false},
    {"SynchroVrai", PourSynchro, "{\"_dib29\":true}", true},
    {"SynchroFaux", PourSynchro, "{\"_dib29\":false}", false},
    {"SynchroObjetVideIllisible", PourSynchro, "{}", false},
    {"SynchroPasJsonIllisible", PourSynchro, "<html>", false},
    {"SynchroVide", PourSynchro, "", false},
    {"EtatGereVrai", PourEtat, "{\"_dib29\":true}", true},
    {"EtatGereMauvaisType", PourEtat, "{\"_dib29\":1}", false},
    {"EtatGereVide", PourEtat, "", false},
};

class ReponsesAgent : public testing::TestWithParam<CasReponse> {};

TEST_P(ReponsesAgent, ValeurLue)
{
    CasReponse const &c = GetParam();
    auto hote = std::make_shared<HoteEnregistreur>();
    hote->repondeur = [&c](nlohmann::json const &) { return c.reponse; };
    auto agent = NouvelAgent(hote);
    EXPECT_EQ(c.operation(*agent), c.attendu);
    EXPECT_EQ(hote->requetes.size(), 1u);
    EXPECT_TRUE(agent->EstLienPret());
}

INSTANTIATE_TEST_SUITE_P(Cas, ReponsesAgent, testing::ValuesIn(kCasReponses),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST(AgentTexteurVorlinkLien, InjoignableMarqueLeLienEtPlusRienNEstEnvoye)
{
    auto hote = std::make_shared<HoteEnregistreur>();
    hote->injoignable = true;
    auto agent = NouvelAgent(hote);
    EXPECT_TRUE(agent->LienEstRompu());
    EXPECT_FALSE(agent->EstLienPret());
    hote->requetes.clear();
    EXPECT_TRUE(agent->LienEstRompu());
    EXPECT_TRUE(agent->DocumentAChange());
    EXPECT_FALSE(agent->TexteEstSynchronise());
    EXPECT_FALSE(agent->LienTexteurEtabli());
    EXPECT_FALSE(agent->EtatCorrectionEstGereParTexteur());
    EXPECT_EQ(agent->DonneDonneesEtatCorrection(), nullptr);
    EXPECT_TRUE(agent->DonneReglagesCorrection().EstVide());
    EXPECT_FALSE(agent->EnvoieCourriel());
    int debut = 3;
    int fin = 4;
    EXPECT_TRUE(agent->DonneTextePourOutils(debut, fin).EstVide());
    EXPECT_EQ(debut, 3);
    EXPECT_EQ(fin, 4);
    ListeZonesDeTexte zones;
    agent->RafraichisZonesDeTexte(zones);
    EXPECT_TRUE(zones.empty());
    EXPECT_FALSE(agent->EtablisLien(UniChaine(), UniChaine(), 0));
    EXPECT_TRUE(hote->requetes.empty());
    // The host's news that it is back makes the link usable again.
    hote->injoignable = false;
    agent->SignaleEtatLien(true);
    EXPECT_TRUE(agent->EstLienPret());
    ASSERT_EQ(hote->requetes.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(hote->requetes[0]).at("message"), "_pb11d");
}

TEST(AgentTexteurVorlinkReponses, EtatEtReglagesIllisiblesDonnentRien)
{
    auto hote = std::make_shared<HoteEnregistreur>();
    std::string reponse;
    hote->repondeur = [&reponse](nlohmann::json const &) { return reponse; };
    auto agent = NouvelAgent(hote);
    for (std::string const r : {"", "{}", "{\"_dib29\":5}", "pas du json", "[]"}) {
        SCOPED_TRACE(r);
        reponse = r;
        EXPECT_EQ(agent->DonneDonneesEtatCorrection(), nullptr);
        EXPECT_TRUE(agent->DonneReglagesCorrection().EstVide());
    }
    reponse = "{\"_dib29\":\"null\"}";
    EXPECT_TRUE(agent->DonneReglagesCorrection().EstVide());
    reponse = "{\"_dib29\":\"{\\\"orthographe\\\":true}\"}";
    EXPECT_EQ(to_string(agent->DonneReglagesCorrection()), "{\"orthographe\":true}");
    // "Le chat dort." as the state bytes.
    reponse = "{\"_dib29\":\"TGUgY2hhdCBkb3J0Lg==\"}";
    std::unique_ptr<nbk::TamponMemoire> etat(agent->DonneDonneesEtatCorrection());
    ASSERT_NE(etat, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char const *>(etat->PreteDonneesBrutes()), etat->Taille()),
              "Le chat dort.");
    // And back: the buffer travels as Base64 in "_dib29".
    hote->requetes.clear();
    agent->EnvoieEtatCorrection(*etat);
    ASSERT_EQ(hote->requetes.size(), 1u);
    EXPECT_EQ(hote->requetes[0], "{\"Synchrone\":false,\"_dib104\":1,\"_dib105\":\"requeteTexteur\","
                                 "\"_dib29\":\"TGUgY2hhdCBkb3J0Lg==\",\"_dib79\":\"courriel-7\",\"idDocument\":\"" +
                                     kIdEncode + "\",\"message\":\"EnvoieEtatCorr\"}");
}

TEST(AgentTexteurVorlinkReponses, TextePourOutils)
{
    auto hote = std::make_shared<HoteEnregistreur>();
    std::string reponse = "{\"_dib37\":\"Vm9pY2kgbOKAmWhvbW1lIHF1aSBwYXNzZS4=\"}";
    hote->repondeur = [&reponse](nlohmann::json const &) { return reponse; };
    auto agent = NouvelAgent(hote);
    int debut = -1;
    int fin = -1;
    EXPECT_EQ(agent->DonneTextePourOutils(debut, fin), UniChaine(u"Voici l’homme qui passe."));
    EXPECT_EQ(debut, 0);
    EXPECT_EQ(fin, 24);
    reponse = "{\"_dib37\":\"TGUgY2hhdCBkb3J0Lg==\",\"_dib49\":3,\"_dib50\":7}";
    EXPECT_EQ(agent->DonneTextePourOutils(debut, fin), UniChaine(u"Le chat dort."));
    EXPECT_EQ(debut, 3);
    EXPECT_EQ(fin, 7);
}

TEST(AgentTexteurVorlinkPoignee, ObjetVideDonneLesValeursParDefaut)
{
    auto hote = std::make_shared<HoteEnregistreur>();
    hote->repondeur = [](nlohmann::json const &) { return "{}"; };
    auto agent = NouvelAgent(hote);
    EXPECT_TRUE(agent->EtablisLien(UniChaine(u"3.0"), UniChaine(), 0));
    ASSERT_EQ(hote->requetes.size(), 1u);
    EXPECT_EQ(hote->requetes[0], "{" + kEnteteObjet + ",\"message\":\"_pb12d\",\"testAutomatisation\":true,"
                                 "\"versionIATMax\":\"1.2\",\"versionIATMin\":\"1.0\"}");
    EXPECT_TRUE(agent->AccepteRetoursDeLigne());
    EXPECT_FALSE(agent->CapaciteTexteur1());
    EXPECT_FALSE(agent->CapaciteTexteur4());
    EXPECT_FALSE(agent->GardeAgentsActifsApresRetour());
    EXPECT_FALSE(agent->EstEditeurInterne());
    EXPECT_TRUE(agent->CapaciteTexteur6());
    EXPECT_TRUE(agent->PeutRemplacerAvecDictionnaires());
    EXPECT_EQ(agent->DonneLgMinPropositionComparaison(), 5);
    EXPECT_EQ(agent->DonneSeparateurParagraphes(), UniChaine(u"\n"));
    EXPECT_TRUE(agent->DonneNomApplication().EstVide());
    EXPECT_TRUE(agent->DonneNomDocument().EstVide());
    EXPECT_TRUE(agent->DonneCheminDocument().EstVide());
    EXPECT_TRUE(agent->DonneUidDocument().EstVide());
    EXPECT_TRUE(agent->IndicateurTexteur());
    EXPECT_EQ(agent->DonneFormatTexte(), 0);
    EXPECT_EQ(agent->DonneTypeTexteur(), 0);
}

TEST(AgentTexteurVorlinkPoignee, MembresLusEtMauvaisTypeArreteLaLecture)
{
    auto hote = std::make_shared<HoteEnregistreur>();
    std::string reponse = "{\"_dib78\":false,\"_dib68\":true,\"_dib72\":true,\"_dib69\":true,"
                          "\"estEditeurInterne\":true,\"_dib93\":false,\"peuxRemplacerAvecDictionnaires\":false,"
                          "\"formatTexte\":5,\"typeTexteur\":2,\"lgMinPropositionComparaison\":8,"
                          "\"_dib77\":\"DQo=\",\"_dib75\":\"TGUgY2hhdCBkb3J0Lg==\",\"uidDocument\":\"c3VqZXQ=\","
                          "\"_dib82\":\"Y29ycHM=\",\"nomApplication\":\"aHR0cHM6Ly9leGVtcGxl\","
                          "\"cheminDocument\":\"c3VqZXQ=\",\"peutUtiliserIdSysteme\":false}";
    hote->repondeur = [&reponse](nlohmann::json const &) { return reponse; };
    auto agent = NouvelAgent(hote);
    ASSERT_TRUE(agent->EtablisLien(UniChaine(), UniChaine(), 0));
    EXPECT_FALSE(agent->AccepteRetoursDeLigne());
    EXPECT_TRUE(agent->CapaciteTexteur1());
    EXPECT_TRUE(agent->EstEditeurInterne());
    EXPECT_FALSE(agent->CapaciteTexteur6());
    EXPECT_EQ(agent->DonneFormatTexte(), 5);
    EXPECT_EQ(agent->DonneTypeTexteur(), 2);
    EXPECT_EQ(agent->DonneLgMinPropositionComparaison(), 8);
    EXPECT_EQ(agent->DonneSeparateurParagraphes(), UniChaine(u"\r\n"));
    EXPECT_EQ(agent->DonneNomDocument(), UniChaine(u"Le chat dort."));
    EXPECT_EQ(agent->DonneUidDocument(), UniChaine(u"sujet"));
    EXPECT_EQ(agent->DonneNomExpediteur(), UniChaine(u"corps"));
    EXPECT_EQ(agent->DonneNomApplication(), UniChaine(u"https://exemple"));
    EXPECT_FALSE(agent->IndicateurTexteur());

    auto second = NouvelAgent(hote);
    reponse = "{\"_dib78\":false,\"_dib68\":true,\"_dib72\":true,\"_dib69\":true,\"estEditeurInterne\":\"oui\"}";
    EXPECT_FALSE(second->EtablisLien(UniChaine(), UniChaine(), 0));
    EXPECT_FALSE(second->AccepteRetoursDeLigne());
    EXPECT_TRUE(second->CapaciteTexteur1());
    EXPECT_TRUE(second->CapaciteTexteur4());
    EXPECT_TRUE(second->GardeAgentsActifsApresRetour());
    EXPECT_FALSE(second->EstEditeurInterne());
    for (std::string const r : {"", "[]", "pas du json", "{\"formatTexte\":\"5\"}", "{\"_dib77\":7}"}) {
        SCOPED_TRACE(r);
        reponse = r;
        auto autre = NouvelAgent(hote);
        EXPECT_FALSE(autre->EtablisLien(UniChaine(), UniChaine(), 0));
    }
}

TEST(AgentTexteurVorlinkCourriel, DrapeauxDeCreation)
{
    auto hote = std::make_shared<HoteEnregistreur>();
    struct {
        int drapeaux;
        bool client;
        bool partieCourriel;
        bool envoi;
    } const cas[] = {{0, false, false, false}, {1, true, false, false}, {3, true, true, false}, {7, true, true, true}};
    for (auto const &c : cas) {
        SCOPED_TRACE(c.drapeaux);
        auto agent = NouvelAgent(hote, c.drapeaux);
        EXPECT_EQ(agent->CapaciteTexteur2(), c.client);
        EXPECT_EQ(agent->DonneAgentCourrielleur() != nullptr, c.partieCourriel);
        EXPECT_EQ(agent->PeutEnvoyerCourriel(), c.envoi);
        EXPECT_EQ(agent->DonneAgentTexteur(), static_cast<InterfaceAgentTexteur *>(agent.get()));
        EXPECT_EQ(agent->DonneTexteCourriel(), UniChaine(u"courriel-7"));
    }
}

TEST(AgentTexteurVorlinkVersions, ConnecteurPlusAncienQue12)
{
    auto hote = std::make_shared<HoteEnregistreur>();
    hote->repondeur = [](nlohmann::json const &) { return "{\"_dib29\":false}"; };
    auto ancien = NouvelAgent(hote, 0, "1.1");
    ancien->DebuteCorrection();
    EXPECT_TRUE(hote->requetes.empty());
    EXPECT_TRUE(ancien->TexteEstSynchronise());
    EXPECT_EQ(hote->requetes.size(), 1u);
    hote->requetes.clear();
    auto recent = NouvelAgent(hote, 0, "1.2");
    recent->DebuteCorrection();
    EXPECT_FALSE(recent->TexteEstSynchronise());
    EXPECT_EQ(hote->requetes.size(), 2u);
}

TEST(AgentTexteurVorlinkDiffere, AttendLaFinDeLAppelEntrantEtMeurtAvecLAgent)
{
    auto hote = std::make_shared<HoteEnregistreur>();
    auto agent = NouvelAgent(hote);
    bool appelEntrant = true;
    agent->MetsTestAppelEntrant([&appelEntrant] { return appelEntrant; });
    agent->SuspendsActivites();
    EXPECT_TRUE(hote->requetes.empty());
    QCoreApplication::processEvents();
    EXPECT_TRUE(hote->requetes.empty());
    appelEntrant = false;
    QCoreApplication::processEvents();
    ASSERT_EQ(hote->requetes.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(hote->requetes[0]).at("message"), "_pb31d");

    appelEntrant = true;
    agent->SuspendsActivites();
    agent.reset();
    appelEntrant = false;
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(hote->requetes.size(), 1u);
}

// ---- Zones ----

std::string ReponseZones(std::string const &zones) { return "{\"_dib100\":" + zones + "}"; }

TEST(AgentTexteurVorlinkZones, DeuxZonesDansLOrdreEtListeConnue)
{
    auto hote = std::make_shared<HoteEnregistreur>();
    hote->repondeur = [](nlohmann::json const &) {
        return ReponseZones("[{\"_dib99\":\"Y29ycHM=\",\"_dib30\":\"TGUgY2hhdCBkb3J0Lg==\",\"_dib31\":3,\"_dib32\":7},"
                            "{\"_dib99\":\"c3VqZXQ=\",\"_dib30\":\"Qm9uam91ciDDoCB0b3VzLA==\"}]");
    };
    auto agent = NouvelAgent(hote);
    ListeZonesDeTexte zones;
    agent->RafraichisZonesDeTexte(zones);
    ASSERT_EQ(hote->requetes.size(), 1u);
    EXPECT_EQ(hote->requetes[0], "{" + kEnteteTexte + ",\"message\":\"_pb36d\",\"_dib100\":null}");
    ASSERT_EQ(zones.size(), 2u);
    EXPECT_EQ(zones[0]->DonneIdentifiant(), UniChaine(u"corps"));
    EXPECT_EQ(zones[0]->DonneDebutSelection(), 3);
    EXPECT_EQ(zones[0]->DonneFinSelection(), 7);
    EXPECT_FALSE(zones[0]->EstSujetCourriel());
    EXPECT_TRUE(zones[1]->EstSujetCourriel());
    EXPECT_EQ(zones[1]->DonneLongueur(), 15u);
    EXPECT_EQ(zones[1]->DonneFinSelection(), 0);

    // The known zones travel back to the host, their text encoded.
    ListeZonesDeTexte encore;
    agent->DonneZonesDeTexte(encore, ListeZonesDeTexte{zones[0]});
    ASSERT_EQ(hote->requetes.size(), 2u);
    EXPECT_EQ(hote->requetes[1], "{" + kEnteteTexte +
                                     ",\"message\":\"_pb36d\",\"_dib100\":[{\"_dib99\":\"Y29ycHM=\",\"_dib49\":3,"
                                     "\"_dib50\":7,\"_dib30\":\"TGUgY2hhdCBkb3J0Lg==\"}]}");
}

struct CasListeZones {
    char const *nom;
    std::string reponse;
    bool refusee;
    int nombre;
    int debut;
    int fin;
};

// "Le chat dort." is 13 characters long.
std::vector<CasListeZones> const kCasListes = {
    {"TableauVide", ReponseZones("[]"), false, 0, 0, 0},
    {"SansListe", "{}", false, 0, 0, 0},
    {"ListePasTableau", ReponseZones("{}"), false, 0, 0, 0},
    {"SeulementIdentifiant", ReponseZones("[{\"_dib99\":\"Y29ycHM=\"}]"), false, 1, 0, 0},
    {"SansIdentifiant", ReponseZones("[{\"_dib99\":\"Y29ycHM=\"},{\"_dib30\":\"TGUgY2hhdCBkb3J0Lg==\"}]"), true, 0, 0, 0},
    {"IdentifiantNombre", ReponseZones("[{\"_dib99\":5}]"), true, 0, 0, 0},
    {"ElementPasObjet", ReponseZones("[3]"), true, 0, 0, 0},
    {"ReponsePasObjet", "[1]", true, 0, 0, 0},
    {"DebutBooleen", ReponseZones("[{\"_dib99\":\"\",\"_dib30\":\"TGUgY2hhdCBkb3J0Lg==\",\"_dib31\":true,\"_dib32\":4}]"), false, 1, 1, 4},
    {"DebutChaine", ReponseZones("[{\"_dib99\":\"\",\"_dib31\":\"3\"}]"), true, 0, 0, 0},
    {"FractionCoupee", ReponseZones("[{\"_dib99\":\"\",\"_dib30\":\"TGUgY2hhdCBkb3J0Lg==\",\"_dib31\":2.7,\"_dib32\":5.9}]"), false, 1, 2, 5},
    {"Immense", ReponseZones("[{\"_dib99\":\"\",\"_dib31\":1e300}]"), true, 0, 0, 0},
    {"AuDelaDe32Bits", ReponseZones("[{\"_dib99\":\"\",\"_dib32\":2.5e9}]"), true, 0, 0, 0},
    {"NegatifRamene", ReponseZones("[{\"_dib99\":\"\",\"_dib30\":\"TGUgY2hhdCBkb3J0Lg==\",\"_dib31\":-5,\"_dib32\":4}]"), false, 1, 0, 4},
    {"AuDelaDuTexteRamene", ReponseZones("[{\"_dib99\":\"\",\"_dib30\":\"TGUgY2hhdCBkb3J0Lg==\",\"_dib31\":2,\"_dib32\":900}]"), false, 1, 2, 13},
    {"InverseeRamenee", ReponseZones("[{\"_dib99\":\"\",\"_dib30\":\"TGUgY2hhdCBkb3J0Lg==\",\"_dib31\":9,\"_dib32\":4}]"), false, 1, 9, 9},
    {"StylesHorsDuTexte", ReponseZones("[{\"_dib99\":\"\",\"_dib30\":\"TGUgY2hhdCBkb3J0Lg==\",\"_dib97\":[{\"_dib49\":2,\"_dib50\":90,\"Style\":1}]}]"), false, 1, 0, 0},
};

class ListesDeZones : public testing::TestWithParam<CasListeZones> {};

TEST_P(ListesDeZones, LecteurEtAgent)
{
    CasListeZones const &c = GetParam();
    std::vector<std::shared_ptr<InfosZoneDeTexte>> lues;
    nlohmann::json const reponse = nlohmann::json::parse(c.reponse);
    if (c.refusee)
        EXPECT_THROW(LisZonesDeTexte(reponse, lues), nlohmann::json::type_error);
    else
        EXPECT_NO_THROW(LisZonesDeTexte(reponse, lues));
    EXPECT_EQ(static_cast<int>(lues.size()), c.nombre);
    if (!lues.empty()) {
        EXPECT_EQ(lues[0]->DonneDebutSelection(), c.debut);
        EXPECT_EQ(lues[0]->DonneFinSelection(), c.fin);
        EXPECT_TRUE(lues[0]->DonneTexteAvecAttributs().Attributs().empty());
    }
    // The agent gives the same zones, and none at all for a refused reply.
    auto hote = std::make_shared<HoteEnregistreur>();
    hote->repondeur = [&c](nlohmann::json const &) { return c.reponse; };
    auto agent = NouvelAgent(hote);
    ListeZonesDeTexte zones;
    agent->RafraichisZonesDeTexte(zones);
    EXPECT_EQ(static_cast<int>(zones.size()), c.nombre);
}

INSTANTIATE_TEST_SUITE_P(Cas, ListesDeZones, testing::ValuesIn(kCasListes),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST(ListesDeZones, ReponsesTronqueesOuAbimees)
{
    std::string const entiere =
        ReponseZones("[{\"_dib99\":\"Y29ycHM=\",\"_dib30\":\"TGUgY2hhdCBkb3J0Lg==\",\"_dib31\":3,\"_dib32\":7}]");
    auto hote = std::make_shared<HoteEnregistreur>();
    std::string reponse;
    hote->repondeur = [&reponse](nlohmann::json const &) { return reponse; };
    auto agent = NouvelAgent(hote);
    for (std::size_t n = 0; n < entiere.size(); ++n) {
        reponse = entiere.substr(0, n);
        ListeZonesDeTexte zones;
        agent->RafraichisZonesDeTexte(zones);
        EXPECT_TRUE(zones.empty()) << reponse;
    }
    for (std::size_t i = 0; i < entiere.size(); ++i) {
        reponse = entiere;
        reponse[i] = '\xff';
        ListeZonesDeTexte zones;
        agent->RafraichisZonesDeTexte(zones);
        EXPECT_LE(zones.size(), 1u);
    }
    EXPECT_TRUE(agent->EstLienPret());
}

TEST(InfosZoneDeTexte, ReponsesEtPartage)
{
    auto zone = std::make_shared<InfosZoneDeTexte>(UniChaine(u"corps"), TexteZone(), 0, 0);
    EXPECT_TRUE(zone->TexteCorrespond(5, 1, nbk::ChaineN()));
    EXPECT_TRUE(zone->VerifieTexte(0, 9, nbk::ChaineN()));
    EXPECT_TRUE(zone->AppliqueCorrection(0, 1, 1, UniChaine(), 0, 1, false));
    EXPECT_TRUE(zone->CorrigeAvecContexte(0, 1, UniChaine(), UniChaine(), 0, 1, false));
    EXPECT_TRUE(zone->DonneNomAffiche().EstVide());
    EXPECT_FALSE(zone->PredicatZoneA());
    EXPECT_FALSE(zone->PredicatZoneB());
    EXPECT_FALSE(zone->EstSujetCourriel());
    long const avant = zone.use_count();
    auto partage = zone->DonnePointeurPartage();
    EXPECT_EQ(zone.use_count(), avant + 1);
    InfosZoneDeTexte seule(UniChaine(), TexteZone(), 0, 0);
    EXPECT_THROW(seule.DonnePointeurPartage(), std::bad_weak_ptr);
}

TEST(InterfacesTexteur, DefautsDesAgents)
{
    struct AgentMinimal : InterfaceQuorvelAgentTexteur {
        AgentMinimal() : InterfaceTexteur(UniChaine(u"Id=\"12\";Id=\"99x\";")),
                         InterfaceAgentTexteur(UniChaine()), InterfaceQuorvelAgentTexteur(UniChaine()) {}
    } agent;
    EXPECT_EQ(agent.DonneFenetreHote(), 99u);
    EXPECT_EQ(agent.DonneTypeAgent(), 0x1107);
    UniChaine const marque = agent.DonneTypeAgentChaine();
    ASSERT_EQ(marque.Longueur(), 2);
    EXPECT_EQ(marque.Donnees()[0], 7);
    EXPECT_EQ(marque.Donnees()[1], 17);
    EXPECT_TRUE(agent.DonneCheminExecutable().EstVide());
    EXPECT_TRUE(agent.DonneCheminDocumentIndex(3).EstVide());
    EXPECT_TRUE(agent.DonneCheminRelatifDocumentIndex(3).EstVide());
    EXPECT_EQ(agent.DonneDonneesEtatCorrection(), nullptr);
    EXPECT_EQ(agent.DonneFormatTexteDocument(4), 0);
    EXPECT_EQ(agent.DonneLgMinPropositionComparaison(), 5);
    EXPECT_TRUE(agent.DonneUidDocument().EstVide());
    EXPECT_TRUE(agent.EnregistreTousLesDocuments());
    EXPECT_TRUE(agent.EnregistreDocument(0));
    EXPECT_EQ(agent.DonneAgentTexteur(), static_cast<InterfaceAgentTexteur *>(&agent));
    EXPECT_EQ(agent.DonneAgentCourrielleur(), nullptr);
    EXPECT_EQ(agent.DonneInfos(), nullptr);
    InfosInterfaceTexteur infos;
    infos.idDocument = UniChaine(u"doc");
    infos.module = 2;
    agent.MetsInfos(infos);
    ASSERT_NE(agent.DonneInfos(), nullptr);
    EXPECT_EQ(agent.DonneInfos()->module, 2);
    EXPECT_EQ(agent.DonneInfos()->idDocument, UniChaine(u"doc"));

    struct Sans : InterfaceTexteur {
        explicit Sans(UniChaine const &t) : InterfaceTexteur(t) {}
    };
    EXPECT_EQ(Sans(UniChaine(u"Titre=\"x\"")).DonneFenetreHote(), 0u);
    EXPECT_EQ(Sans(UniChaine(u"Id=\"\"")).DonneFenetreHote(), 0u);
    EXPECT_EQ(Sans(UniChaine(u"Id=\"1234\"")).DonneFenetreHote(), 1234u);
    // Digits beyond 64 bits name no window, not the one their first digits name.
    EXPECT_EQ(Sans(UniChaine(u"Id=\"99999999999999999999999\"")).DonneFenetreHote(), 0u);
}

// ---- Writing back ----

struct CasCorrection {
    char const *nom;
    std::string reponse;
    int attendu; // 1 true, 0 false, 2 ExceptionTraiteDetection, 3 general exception
};

std::vector<CasCorrection> const kCasCorrections = {
    {"Appliquee", "{\"_dib29\":true}", 1},
    {"RefuseeSansMessage", "{\"_dib29\":false}", 0},
    {"Vide", "", 0},
    {"ObjetVide", "{}", 0},
    {"Illisible", "pas du json", 0},
    {"MembreDeMauvaisType", "{\"_dib29\":\"oui\"}", 0},
    {"RefuseeAvecMessage",
     "{\"_dib29\":false,\"alerteMessage\":\"TGUgY2hhdCBkb3J0Lg==\",\"typeTraiteDetection\":4}", 2},
    {"RefuseeAuPluriel", "{\"alerteMessage\":\"Y29ycHM=\",\"alerteMessageAuPluriel\":\"c3VqZXQ=\"}", 3},
};

class CorrectionsZone : public testing::TestWithParam<CasCorrection> {};

TEST_P(CorrectionsZone, ReponseDeLHote)
{
    CasCorrection const &c = GetParam();
    auto hote = std::make_shared<HoteEnregistreur>();
    hote->repondeur = [&c](nlohmann::json const &) { return c.reponse; };
    auto agent = NouvelAgent(hote);
    ZoneDeTexteVorlink zone(agent.get(), TexteZone(), 0, 0, UniChaine(u"corps"));
    auto const appel = [&] { return zone.AppliqueCorrection(8, 13, 5, UniChaine(u"l’homme"), 6, 13, true); };
    switch (c.attendu) {
    case 0:
    case 1:
        EXPECT_EQ(appel(), c.attendu == 1);
        break;
    case 2:
        try {
            appel();
            ADD_FAILURE() << "no exception";
        } catch (ExceptionTraiteDetection const &e) {
            EXPECT_EQ(e.Message(), UniChaine(u"Le chat dort."));
            EXPECT_EQ(e.DonneType(), 4);
        }
        break;
    default:
        try {
            appel();
            ADD_FAILURE() << "no exception";
        } catch (ExceptionTraiteDetection const &) {
            ADD_FAILURE() << "a plural message is a general exception";
        } catch (nbk::exceptions::Exception const &e) {
            EXPECT_EQ(e.Message(), UniChaine(u"sujet"));
        }
    }
    ASSERT_EQ(hote->requetes.size(), 1u);
    EXPECT_EQ(hote->requetes[0], "{\"Synchrone\":true,\"_dib104\":1,\"_dib105\":\"requeteTexteur\","
                                 "\"_dib37\":\"bOKAmWhvbW1l\",\"_dib49\":8,\"_dib50\":13,\"_dib51\":true,"
                                 "\"_dib79\":\"courriel-7\",\"_dib99\":\"Y29ycHM=\",\"debutContexte\":6,"
                                 "\"finContexte\":13,\"idDocument\":\"" +
                                     kIdEncode +
                                     "\",\"longueurCorrection\":5,\"message\":\"_pb15d\",\"verifieConnexion\":false}");
}

INSTANTIATE_TEST_SUITE_P(Cas, CorrectionsZone, testing::ValuesIn(kCasCorrections),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST(CorrectionsZone, QuestionDeLHoteTrancheeParLUtilisateur)
{
    auto hote = std::make_shared<HoteEnregistreur>();
    hote->repondeur = [](nlohmann::json const &) {
        return "{\"_dib29\":false,\"alerteEnsBoutons\":640,\"alerteBoutonDefaut\":128,\"alerteBoutonAnnuler\":512,"
               "\"alerteExplication\":\"TGUgY2hhdCBkb3J0Lg==\",\"alerteGuidRappel\":\"cle-essai\"}";
    };
    auto agent = NouvelAgent(hote);
    ZoneDeTexteVorlink zone(agent.get(), TexteZone(), 0, 0, UniChaine(u"corps"));
    // In silent mode the question would be answered by its default button unseen.
    ExecutionSilencieuse::Instance()->MetsSilencieuxApplicationCourante(false);
    for (auto const &[bouton, attendu] : {std::pair{DDialogue::kBoutonOui, true}, std::pair{DDialogue::kBoutonNon, false}}) {
        CrochetAlertes crochet(bouton);
        EXPECT_EQ(zone.AppliqueCorrection(0, 3, 3, UniChaine(u"Le "), 0, 3, false), attendu);
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        EXPECT_EQ(crochet.Alertes()[0].masque, 640);
        // Without a message of its own, the explanation is the question shown.
        EXPECT_EQ(crochet.Alertes()[0].message, QStringLiteral("Le chat dort."));
    }
}

TEST(CorrectionsZone, CorrectionAvecContexteSelonLaVersion)
{
    auto hote = std::make_shared<HoteEnregistreur>();
    hote->repondeur = [](nlohmann::json const &) { return "{\"_dib29\":true}"; };
    for (char const *version : {"1.0", "1.1"}) {
        SCOPED_TRACE(version);
        hote->requetes.clear();
        auto agent = NouvelAgent(hote, 0, version);
        ZoneDeTexteVorlink zone(agent.get(), TexteZone(), 0, 0, UniChaine(u"corps"));
        EXPECT_TRUE(zone.CorrigeAvecContexte(0, 2, UniChaine(u"Le"), UniChaine(u"La chat"), 0, 7, false));
        ASSERT_EQ(hote->requetes.size(), 1u);
        nlohmann::json const lue = nlohmann::json::parse(hote->requetes[0]);
        EXPECT_EQ(lue.at("longueurCorrection"), 2);
        EXPECT_EQ(lue.contains("texteCorrection"), std::string(version) == "1.1");
        if (lue.contains("texteCorrection")) {
            EXPECT_EQ(lue.at("texteCorrection"), "TGU=");
        }
    }
}

TEST(ZoneDeTexteVorlink, RemplaceDansCopieEtSelection)
{
    auto hote = std::make_shared<HoteEnregistreur>();
    auto agent = NouvelAgent(hote);
    TexteZone texte;
    texte = TexteZone::DecodeDeJSON(nlohmann::json{{"_dib30", "Le chat dort."}}, false);
    ZoneDeTexteVorlink zone(agent.get(), texte, 0, 0, UniChaine(u"corps"));
    EXPECT_FALSE(zone.RemplaceDansCopie(10, 14, UniChaine(u"x")));
    EXPECT_FALSE(zone.RemplaceDansCopie(-1, 2, UniChaine(u"x")));
    EXPECT_FALSE(zone.RemplaceDansCopie(5, 4, UniChaine(u"x")));
    EXPECT_EQ(zone.DonneLongueur(), 13u);
    EXPECT_TRUE(zone.RemplaceDansCopie(8, 13, UniChaine(u"ronfle.")));
    EXPECT_EQ(UniChaine(zone.DonneTexte()), UniChaine(u"Le chat ronfle."));
    EXPECT_TRUE(zone.RemplaceDansCopie(15, 15, UniChaine(u"!")));
    EXPECT_EQ(zone.DonneLongueur(), 16u);
    zone.SelectionneIntervalle(3, 7);
    ASSERT_EQ(hote->requetes.size(), 1u);
    EXPECT_EQ(hote->requetes[0], "{\"Synchrone\":false,\"_dib104\":1,\"_dib105\":\"requeteTexteur\",\"_dib49\":3,"
                                 "\"_dib50\":7,\"_dib79\":\"courriel-7\",\"_dib99\":\"Y29ycHM=\",\"idDocument\":\"" +
                                     kIdEncode + "\",\"message\":\"_pb21d\",\"verifieConnexion\":false}");
}

} // namespace
