// The host's requests on recording correctors (no engine): a table of requests,
// each with what it must leave (correctors, applied actions, closing notices,
// the error line); the limits of the bridge (the cap with its least recently
// used client, the idle time-out on an injected clock, long identifiers);
// hostile requests; the envelope of one event.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <boost/asio/thread_pool.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Quorvel/simple-corrector/ActionsJSON.h"
#include "Quorvel/tests/simple-corrector/SoutienPont.h"
#include "modules/tests/MoteurBoutEnBout.h"

namespace {

using namespace soutienpont;
namespace js = correcteur::simple::json;
namespace as = correcteur::async;
using nlohmann::json;

std::string Initialiser(std::string const &texte = "Le chat dort.")
{
    correcteur::simple::actions::Initialiser a;
    a.zones.emplace_back(texte, nbk::ChaineN::kCodageUTF8);
    return js::EcrisAction(a);
}

std::string Texte()
{
    correcteur::simple::actions::RemplacerTexte a;
    a.texte = nbk::ChaineN("Le chien", nbk::ChaineN::kCodageUTF8);
    a.intervalle = {0, 7};
    return js::EcrisAction(a);
}

json Action(std::string const &client, json action)
{
    return json{{"_dib105", "correcteurSimple"}, {"message", "actionEncapsuleeCS"}, {"_dib81", client},
                {"action", std::move(action)}};
}

json Suppression(std::string const &client)
{
    return json{{"_dib105", "correcteurSimple"}, {"message", "suppressionCS"}, {"_dib81", client}};
}

class HoteRequetes : public ::testing::Test {
protected:
    void SetUp() override { Ouvre({}); }
    void TearDown() override { hote.reset(); }

    void Ouvre(cs::LimitesPontCorrecteurSimple limites)
    {
        hote.reset();
        reception = std::make_shared<Reception>();
        cs::ConfigurationPontCorrecteurSimple c;
        c.lien = std::make_unique<LienEnregistreur>(reception);
        c.fabrique = [this](cs::ParametresCorrecteurPont p) -> std::shared_ptr<cs::CorrecteurDuPont> {
            auto r = std::make_shared<CorrecteurEnregistreur>(std::move(p));
            r->detruits = detruits;
            crees.push_back(r);
            return r;
        };
        c.limites = limites;
        c.horloge = [this] { return maintenant; };
        c.periodeVerification = std::chrono::milliseconds(0);
        c.processeursSignales = 1;
        hote = std::make_unique<cs::GestionnaireMessageCorrecteurSimple>(std::move(c));
    }

    UniChaine Requete(json const &requete) { return hote->ExecuteRequete(*boutenbout::Moteur::contexte, requete); }

    CorrecteurEnregistreur *De(std::string const &client)
    {
        return static_cast<CorrecteurEnregistreur *>(hote->DonneCorrecteur(client).get());
    }

    // Closing notices sent so far, by client.
    std::map<std::string, int> Fermetures()
    {
        std::map<std::string, int> r;
        for (json const &m : reception->Messages())
            if (m.value("message", std::string()) == "fermeConnexion")
                ++r[m.at("uuidDestinataire").get<std::string>()];
        return r;
    }
    // Lets the sender thread hand over what is queued.
    void Vide() { ASSERT_TRUE(reception->Attends([&](auto const &) { return hote->NbEnvoisEnAttente() == 0; })); }

    std::shared_ptr<Reception> reception;
    std::unique_ptr<cs::GestionnaireMessageCorrecteurSimple> hote;
    std::vector<std::weak_ptr<CorrecteurEnregistreur>> crees;
    std::shared_ptr<int> detruits = std::make_shared<int>(0);
    std::chrono::steady_clock::time_point maintenant{};
};

struct RangeeRequete {
    char const *nom;
    json requete;
    std::size_t nbCorrecteurs;   // after the request
    std::size_t nbActionsA;      // applied to client "A"'s corrector (-1: none left)
    std::map<std::string, int> fermetures;
    bool ligneErreur;
};

TEST_F(HoteRequetes, TableDesRequetes)
{
    std::string const bom = "\xEF\xBB\xBF";
    std::string profond(100000, '[');
    std::string const enorme(10 * 1024 * 1024, 'a');
    std::vector<RangeeRequete> const rangees = {
        {"suppression d'un inconnu", Suppression("B"), 1, 1, {}, false},
        {"suppression", Suppression("A"), 0, 0, {}, false},
        {"sans action", json{{"message", "actionEncapsuleeCS"}, {"_dib81", "A"}}, 1, 1, {}, false},
        {"action vide", Action("A", ""), 1, 1, {}, false},
        {"action nulle", Action("A", nullptr), 1, 1, {}, false},
        {"blancs autour", Action("A", "  \n\t" + Texte() + " \r\n"), 1, 2, {}, false},
        {"marque d'ordre", Action("A", bom + Texte()), 1, 2, {}, false},
        {"tableau", Action("A", "[" + Texte() + "]"), 1, 1, {}, false},
        {"objet suivi d'autre chose", Action("A", Texte() + "x"), 1, 1, {}, false},
        {"sans message", Action("A", "{\"zones\":[]}"), 1, 1, {}, false},
        {"UTF-8 invalide", Action("A", "{\"message\":\"texte\xff\"}"), 1, 1, {}, false},
        {"imbrication profonde", Action("A", profond), 1, 1, {}, false},
        {"10 Mo de texte", Action("A", enorme), 1, 1, {}, false},
        {"action nombre", Action("A", 5), 1, 1, {}, true},
        {"action objet", Action("A", json::object()), 1, 1, {}, true},
        {"action tableau JSON", Action("A", json::array({1})), 1, 1, {}, true},
        {"texte pour un inconnu", Action("B", Texte()), 1, 1, {{"B", 1}}, false},
        {"mot inconnu pour un inconnu", Action("B", "{\"message\":\"danse\"}"), 1, 1, {{"B", 1}}, false},
        {"mot inconnu", Action("A", "{\"message\":\"danse\"}"), 1, 1, {}, false},
        {"message d'action non textuel", Action("A", "{\"message\":7}"), 1, 1, {}, false},
        {"message d'action non textuel, inconnu", Action("B", "{\"message\":7}"), 1, 1, {{"B", 1}}, false},
        {"texte refusé par son lecteur", Action("A", "{\"message\":\"texte\"}"), 1, 1, {}, false},
        {"initialiser refusé", Action("A", "{\"message\":\"initialiser\"}"), 1, 0, {}, false},
        {"réinitialiser", Action("A", Initialiser()), 1, 1, {}, false},
        {"casse différente", Action("a", Initialiser()), 2, 1, {}, false},
        {"identifiant vide", Action("", Initialiser()), 2, 1, {}, false},
        {"identifiant avec NUL", Action(std::string("A\0B", 3), Initialiser()), 2, 1, {}, false},
        {"identifiant de 256 octets", Action(std::string(256, 'x'), Initialiser()), 2, 1, {}, false},
        {"identifiant de 257 octets", Action(std::string(257, 'x'), Initialiser()), 1, 1, {}, false},
        {"identifiant de 10 000 octets", Action(std::string(10000, 'x'), Initialiser()), 1, 1, {}, false},
        {"identifiant nombre", json{{"message", "actionEncapsuleeCS"}, {"_dib81", 12}, {"action", Initialiser()}}, 1,
         1, {}, false},
        {"identifiant tableau", json{{"message", "suppressionCS"}, {"_dib81", json::array({"A"})}}, 1, 1, {}, false},
        {"sans identifiant", json{{"message", "actionEncapsuleeCS"}, {"action", Initialiser()}}, 2, 1, {}, false},
        {"message nombre", json{{"message", 3}, {"_dib81", "A"}}, 1, 1, {}, false},
        {"message objet", json{{"message", json::object()}, {"_dib81", "A"}}, 1, 1, {}, false},
        {"message absent", json{{"_dib81", "A"}, {"action", Texte()}}, 1, 1, {}, false},
        {"autre message", json{{"message", "autre"}, {"_dib81", "A"}}, 1, 1, {}, false},
        {"requête tableau", json::array({"suppressionCS"}), 1, 1, {}, false},
    };
    for (RangeeRequete const &r : rangees) {
        Ouvre({});
        Requete(Action("A", Initialiser()));
        ASSERT_EQ(hote->NbCorrecteurs(), 1u) << r.nom;
        ASSERT_EQ(De("A")->actions.size(), 1u) << r.nom;

        testing::internal::CaptureStdout();
        UniChaine reponse;
        ASSERT_NO_THROW(reponse = Requete(r.requete)) << r.nom;
        std::string const sortie = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(reponse.EstVide()) << r.nom;
        EXPECT_EQ(hote->NbCorrecteurs(), r.nbCorrecteurs) << r.nom;
        if (CorrecteurEnregistreur *a = De("A"))
            EXPECT_EQ(a->actions.size(), r.nbActionsA) << r.nom;
        else
            EXPECT_EQ(0u, r.nbActionsA) << r.nom;
        EXPECT_EQ(sortie.find(cs::kLigneErreurActionCS) != std::string::npos, r.ligneErreur) << r.nom << sortie;
        Vide();
        EXPECT_EQ(Fermetures(), r.fermetures) << r.nom;
    }
}

TEST_F(HoteRequetes, UnInitialiserRemplaceEtDetruitLAncienALaFinDeLaRequete)
{
    Requete(Action("A", Initialiser()));
    std::weak_ptr<CorrecteurEnregistreur> const premier = crees.back();
    Requete(Action("A", Initialiser("Un autre texte.")));
    EXPECT_TRUE(premier.expired());
    EXPECT_EQ(*detruits, 1);
    ASSERT_EQ(crees.size(), 2u);
    EXPECT_EQ(De("A"), crees.back().lock().get());
    // The second corrector got the second text.
    ASSERT_EQ(De("A")->actions.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<as::actions::Initialiser>(De("A")->actions[0]));

    // Removed twice: the second does nothing.
    Requete(Suppression("A"));
    Requete(Suppression("A"));
    EXPECT_EQ(hote->NbCorrecteurs(), 0u);
    EXPECT_EQ(*detruits, 2);
    // After removal, an action is answered by the closing notice only.
    Requete(Action("A", Texte()));
    Vide();
    EXPECT_EQ(Fermetures()["A"], 1);
}

TEST_F(HoteRequetes, LesActionsSontConvertiesPourLeCorrecteur)
{
    Requete(Action("A", Initialiser()));
    Requete(Action("A", Texte()));
    as::actions::DonnerInfobulleComplete infobulle;
    Requete(Action("A", js::EcrisAction(infobulle)));
    ASSERT_EQ(De("A")->actions.size(), 3u);
    EXPECT_TRUE(std::holds_alternative<as::actions::Initialiser>(De("A")->actions[0]));
    EXPECT_TRUE(std::holds_alternative<as::actions::RemplacerTexte>(De("A")->actions[1]));
    EXPECT_TRUE(std::holds_alternative<as::actions::DonnerInfobulleComplete>(De("A")->actions[2]));
}

TEST_F(HoteRequetes, LePlafondRetireLeClientLeMoinsRecemmentServi)
{
    cs::LimitesPontCorrecteurSimple limites;
    limites.nbCorrecteursMax = 3;
    Ouvre(limites);
    for (int k = 0; k < 3; ++k) {
        maintenant += 1s;
        Requete(Action("c" + std::to_string(k), Initialiser()));
    }
    // c0 is served again: c1 is now the least recently used.
    maintenant += 1s;
    Requete(Action("c0", Texte()));
    maintenant += 1s;
    Requete(Action("n", Initialiser()));
    EXPECT_EQ(hote->NbCorrecteurs(), 3u);
    EXPECT_EQ(hote->DonneCorrecteur("c1"), nullptr);
    EXPECT_NE(hote->DonneCorrecteur("c0"), nullptr);
    Vide();
    EXPECT_EQ(Fermetures(), (std::map<std::string, int>{{"c1", 1}}));

    // Thousands of new clients: the cap holds at every step.
    for (int k = 0; k < 2000; ++k) {
        maintenant += 1ms;
        Requete(Action("x" + std::to_string(k), Initialiser()));
        ASSERT_LE(hote->NbCorrecteurs(), 3u);
    }
    for (int k = 1997; k < 2000; ++k)
        EXPECT_NE(hote->DonneCorrecteur("x" + std::to_string(k)), nullptr);
    EXPECT_EQ(*detruits, 2001);
}

TEST_F(HoteRequetes, UnCorrecteurInactifEstRetire)
{
    cs::LimitesPontCorrecteurSimple limites;
    limites.delaiInactivite = 10min;
    Ouvre(limites);
    Requete(Action("A", Initialiser()));
    maintenant += 6min;
    Requete(Action("B", Initialiser()));
    maintenant += 5min;
    hote->VerifieInactivite();
    EXPECT_EQ(hote->DonneCorrecteur("A"), nullptr);
    EXPECT_NE(hote->DonneCorrecteur("B"), nullptr);
    // A request keeps B alive.
    maintenant += 4min;
    Requete(Action("B", Texte()));
    maintenant += 9min;
    hote->VerifieInactivite();
    EXPECT_NE(hote->DonneCorrecteur("B"), nullptr);
    maintenant += 1min;
    hote->VerifieInactivite();
    EXPECT_EQ(hote->NbCorrecteurs(), 0u);
    Vide();
    EXPECT_EQ(Fermetures(), (std::map<std::string, int>{{"A", 1}, {"B", 1}}));
}

TEST_F(HoteRequetes, RetireCorrecteurCompareLeCorrecteur)
{
    Requete(Action("A", Initialiser()));
    Requete(Action("B", Initialiser()));
    std::shared_ptr<cs::CorrecteurDuPont> const b = hote->DonneCorrecteur("B");
    hote->RetireCorrecteur(nullptr);
    boost::asio::thread_pool bassin(1);
    auto autre = std::make_shared<CorrecteurEnregistreur>(
        cs::ParametresCorrecteurPont{{}, {}, *boutenbout::Moteur::contexte, bassin, "B", {}});
    autre->detruits = std::make_shared<int>(0);
    hote->RetireCorrecteur(autre);
    EXPECT_EQ(hote->NbCorrecteurs(), 2u);
    hote->RetireCorrecteur(b);
    EXPECT_EQ(hote->NbCorrecteurs(), 1u);
    EXPECT_EQ(hote->DonneCorrecteur("B"), nullptr);
    // The caller's copy keeps it alive.
    EXPECT_EQ(*detruits, 0);
}

TEST_F(HoteRequetes, LesEvenementsPartentDansLeurEnveloppe)
{
    Requete(Action("A", Initialiser()));
    CorrecteurEnregistreur *a = De("A");
    as::evenements::Erreur erreur;
    erreur.erreur = "déjà vu — ☃";
    a->parametres.evenements(erreur);
    a->parametres.evenements(as::evenements::FinAnalyse{3});
    ASSERT_TRUE(reception->Attends([](auto const &m) { return m.size() == 2; }));
    auto const messages = reception->Messages();
    EXPECT_EQ(messages[0].at("uuidDestinataire"), "A");
    EXPECT_EQ(messages[0].at("data").at("message"), "erreur");
    EXPECT_EQ(messages[0].at("data").at("erreur"), "déjà vu — ☃");
    EXPECT_EQ(messages[1].at("data").at("message"), "finAnalyse");
    EXPECT_EQ(messages[1].at("_dib105"), "correcteurSimple");
    EXPECT_EQ(messages[1].at("Synchrone"), false);

    // Both local analyses travel as "analyseLocale"; the empty identifier as "".
    EXPECT_EQ(cs::DonneEnveloppeEvenement("", as::evenements::AnalyseLocale{}).at("data").at("message"),
              "analyseLocale");
    EXPECT_EQ(cs::DonneEnveloppeEvenement("", as::evenements::AnalyseLocaleSimple{}).at("data").at("message"),
              "analyseLocale");
    EXPECT_EQ(cs::DonneEnveloppeEvenement("", as::evenements::FinAnalyse{}).at("uuidDestinataire"), "");
}

TEST_F(HoteRequetes, UnProcesseurSignaleZeroDonneUnFilAChaqueEnsemble)
{
    cs::ConfigurationPontCorrecteurSimple c;
    c.lien = std::make_unique<LienEnregistreur>(reception);
    c.processeursSignales = 0;
    c.periodeVerification = std::chrono::milliseconds(0);
    cs::GestionnaireMessageCorrecteurSimple h(std::move(c));
    EXPECT_EQ(h.NbFilsBassin(), 1u);
    EXPECT_EQ(h.NbFilsES(), 1u);
}

} // namespace
