// Event delivery of the host on real correctors (the staged modules) and a real
// pool: a session's envelopes in journal order to one client, with intervals
// inside their sentences; drains racing on several threads keep each thread's
// order; a corrector destroyed while it analyses sends nothing afterwards; a
// link that fails for one client or blocks neither loses the other clients'
// events nor hangs a destruction; a platform reporting no processor still runs.
// These are the cases worth running under ThreadSanitizer.

#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "LibQuorvel/corrector/BassinAnalyseurs.h"
#include "Quorvel/simple-corrector/ActionsJSON.h"
#include "Quorvel/simple-corrector/MonCorrecteurSimple.h"
#include "Quorvel/tests/simple-corrector/SoutienPont.h"
#include "modules/tests/MoteurBoutEnBout.h"

namespace {

using namespace soutienpont;
namespace js = correcteur::simple::json;
namespace as = correcteur::async;
using nlohmann::json;

std::string const kFrancais =
    "Le travial de la semaine est enfin terminé, nous pouvons partir. il fait beau ce matin. "
    "Nous avons vu le le chat dans la cuisine. La voisine a dit oui ,puis elle est partie. "
    "Les enfants jouent dans le jardinn.";
std::string const kAnglais = "The old libary on the main street has finally reopened. the weather is fine today. "
                             "We saw the the cat in the kitchen. The children play in the gardne.";

std::string Initialiser(std::string const &texte)
{
    correcteur::simple::actions::Initialiser a;
    a.zones.emplace_back(texte, nbk::ChaineN::kCodageUTF8);
    return js::EcrisAction(a);
}

json Action(std::string const &client, std::string action)
{
    return json{{"_dib105", "correcteurSimple"}, {"message", "actionEncapsuleeCS"}, {"_dib81", client},
                {"action", std::move(action)}};
}

json Suppression(std::string const &client)
{
    return json{{"_dib105", "correcteurSimple"}, {"message", "suppressionCS"}, {"_dib81", client}};
}

bool AFini(std::vector<json> const &messages, std::string const &client)
{
    for (json const &m : messages)
        if (m.value("uuidDestinataire", std::string()) == client && m.contains("data") && m["data"].is_object() &&
            m["data"].value("message", std::string()) == "finAnalyse")
            return true;
    return false;
}

class HoteLivraison : public boutenbout::BoutEnBout {
protected:
    void TearDown() override
    {
        hote.reset();
        BoutEnBout::TearDown();
    }

    void Ouvre(std::optional<unsigned> processeurs = 2)
    {
        reception = std::make_shared<Reception>();
        cs::ConfigurationPontCorrecteurSimple c;
        c.lien = std::make_unique<LienEnregistreur>(reception);
        c.processeursSignales = processeurs;
        c.periodeVerification = std::chrono::milliseconds(0);
        hote = std::make_unique<cs::GestionnaireMessageCorrecteurSimple>(std::move(c));
    }

    void Requete(json const &requete) { hote->ExecuteRequete(*boutenbout::Moteur::contexte, requete); }

    std::shared_ptr<Reception> reception;
    std::unique_ptr<cs::GestionnaireMessageCorrecteurSimple> hote;
};

TEST_F(HoteLivraison, UneSessionArriveDansLOrdreAUnSeulClient)
{
    Ouvre();
    for (std::string const &texte : {kFrancais, kAnglais}) {
        std::string const client = texte == kFrancais ? "client-fr" : "client-en";
        Requete(Action(client, Initialiser(texte)));
        ASSERT_TRUE(reception->Attends([&](auto const &m) { return AFini(m, client); })) << client;
        std::vector<json> const messages = reception->Pour(client);
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.front().at("data").at("message"), "nouveauDecoupage");
        std::map<std::string, int32_t> longueurs;
        int nbAnalyses = 0;
        int nbDetections = 0;
        bool fini = false;
        for (json const &m : messages) {
            ASSERT_TRUE(m.at("data").is_object()) << m.dump();
            EXPECT_FALSE(fini) << "après finAnalyse : " << m.dump();
            std::string const nom = m.at("data").at("message").get<std::string>();
            json const &d = m.at("data");
            if (nom == "nouveauDecoupage")
                for (json const &p : d.at("nouvellesPhrases"))
                    longueurs[p.at("idPhrase").get<std::string>()] =
                        p.at("intervalle").at("borneFin").get<int32_t>() -
                        p.at("intervalle").at("borneDebut").get<int32_t>();
            if (nom == "analyseLocale") {
                ++nbAnalyses;
                auto const l = longueurs.find(d.at("idPhrase").get<std::string>());
                ASSERT_NE(l, longueurs.end()) << "une analyse avant sa phrase";
                for (json const &det : d.at("resultats").value("detections", json::array())) {
                    ++nbDetections;
                    EXPECT_LE(0, det.at("intervalle").at("borneDebut").get<int32_t>());
                    EXPECT_LE(det.at("intervalle").at("borneFin").get<int32_t>(), l->second);
                }
            }
            fini = fini || nom == "finAnalyse";
        }
        EXPECT_GE(nbAnalyses, 4) << client;
        EXPECT_GE(nbDetections, 3) << client;
    }
}

TEST_F(HoteLivraison, DesDrainsConcurrentsGardentLOrdreDuJournal)
{
    Ouvre();
    Requete(Action("c", Initialiser("Bonjour.")));
    ASSERT_TRUE(reception->Attends([&](auto const &m) { return AFini(m, "c"); }));
    auto const correcteur = std::dynamic_pointer_cast<cs::MonCorrecteurSimple>(hote->DonneCorrecteur("c"));
    ASSERT_NE(correcteur, nullptr);
    std::size_t const avant = reception->Messages().size();

    // Each thread appends its own numbered events; each append to an empty
    // journal drains on that thread, so drains race.
    constexpr int kFils = 4;
    constexpr int kParFil = 250;
    std::vector<std::thread> fils;
    for (int f = 0; f < kFils; ++f)
        fils.emplace_back([&, f] {
            for (int k = 0; k < kParFil; ++k) {
                as::evenements::Erreur e;
                e.erreur = std::to_string(f) + ":" + std::to_string(k);
                correcteur->AjoutEvenementJournal(e);
            }
        });
    for (std::thread &f : fils)
        f.join();
    ASSERT_TRUE(reception->Attends([&](auto const &m) { return m.size() == avant + kFils * kParFil; }));
    std::vector<int> derniers(kFils, -1);
    std::vector<json> const messages = reception->Messages();
    for (std::size_t i = avant; i < messages.size(); ++i) {
        std::string const texte = messages[i].at("data").at("erreur").get<std::string>();
        int const f = std::stoi(texte.substr(0, texte.find(':')));
        int const k = std::stoi(texte.substr(texte.find(':') + 1));
        EXPECT_EQ(k, derniers[f] + 1) << texte;
        derniers[f] = k;
    }
}

TEST_F(HoteLivraison, DetruireUnCorrecteurQuiAnalyseNEnvoiePlusRien)
{
    Ouvre();
    std::string long_;
    for (int k = 0; k < 40; ++k)
        long_ += kFrancais + " ";
    Requete(Action("c", Initialiser(long_)));
    ASSERT_TRUE(reception->Attends([](auto const &m) { return !m.empty(); }));
    Requete(Suppression("c"));
    EXPECT_EQ(hote->NbCorrecteurs(), 0u);
    std::size_t const apres = reception->Pour("c").size();
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(reception->Pour("c").size(), apres);
    EXPECT_EQ(hote->NbEnvoisEnAttente(), 0u);
}

TEST_F(HoteLivraison, UnLienQuiEchoueRetireSonClientSansPerdreLesAutres)
{
    Ouvre();
    {
        std::lock_guard verrou(reception->mutex);
        reception->refuses = {"perdu"};
    }
    Requete(Action("perdu", Initialiser(kFrancais)));
    Requete(Action("garde", Initialiser(kAnglais)));
    ASSERT_TRUE(reception->Attends([&](auto const &m) { return AFini(m, "garde"); }));
    // The failing client's corrector goes after three failed sends, on this thread.
    ASSERT_TRUE(reception->Attends([&](auto const &) { return hote->DonneCorrecteur("perdu") == nullptr; }));
    EXPECT_GE(reception->nbEchecs.load(), 3);
    EXPECT_NE(hote->DonneCorrecteur("garde"), nullptr);
    EXPECT_TRUE(reception->Pour("perdu").empty());
}

TEST_F(HoteLivraison, UnLienBloqueNeBloquePasLaDestructionDUnAutreClient)
{
    Ouvre();
    {
        std::lock_guard verrou(reception->mutex);
        reception->bloque = true;
    }
    Requete(Action("a", Initialiser(kFrancais)));
    ASSERT_TRUE(reception->Attends([&](auto const &) {
        std::lock_guard verrou(reception->mutex);
        return reception->nbBloques == 1;
    }));
    Requete(Action("b", Initialiser(kAnglais)));
    // b's events queue up behind a's blocked one; b's removal drops them.
    std::this_thread::sleep_for(200ms);
    Requete(Suppression("b"));
    reception->Debloque();
    ASSERT_TRUE(reception->Attends([&](auto const &m) { return AFini(m, "a"); }));
    EXPECT_TRUE(reception->Pour("b").empty());
}

TEST_F(HoteLivraison, ZeroProcesseurSignaleAnalyseQuandMeme)
{
    Ouvre(0u);
    EXPECT_EQ(hote->NbFilsBassin(), 1u);
    Requete(Action("c", Initialiser(kFrancais)));
    ASSERT_TRUE(reception->Attends([&](auto const &m) { return AFini(m, "c"); }));
}

TEST_F(HoteLivraison, LaDestructionDuHoteArreteTout)
{
    Ouvre();
    for (int k = 0; k < 4; ++k)
        Requete(Action("c" + std::to_string(k), Initialiser(kFrancais)));
    hote.reset();
    std::size_t const n = reception->Messages().size();
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(reception->Messages().size(), n);
}

} // namespace
