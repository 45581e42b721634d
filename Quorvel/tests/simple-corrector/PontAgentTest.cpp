// Two processes: the host's product link carries a real corrector's envelopes
// to the fake component playing the connector agent (started by the link, as
// the agent is), whose journal shows each call's request text in order.

#ifdef QUORVEL_COMPOSANT_FACTICE

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Quorvel/simple-corrector/ActionsJSON.h"
#include "Quorvel/simple-corrector/GestionnaireMessageCorrecteurSimple.h"
#include "libappcore/tests/connector/SoutienComposant.h"
#include "modules/tests/MoteurBoutEnBout.h"

namespace {

namespace cs = correcteur::simple;
using nlohmann::json;

// Feeds a real corrector host one JSON action, with no link set in its configuration, and judges
// it by what the fake agent's journal holds. SetUp installs the fake and records its folder;
// Recues then rereads the whole journal on each poll, until the end-of-analysis message shows up
// or a minute has passed. The final checks run after the host's scope has closed, so they rest on
// the journal alone.
class PontAgent : public soutien::EnvironnementComposant {
protected:
    void SetUp() override
    {
        EnvironnementComposant::SetUp();
        monFacteur = 1;
        // The space and the ampersand in the folder name make the agent's start depend on the path
        // being carried whole.
        QString const bin = InstalleVorlink(Chemin("Vorlink & co"));
        Ecris(false, QStringLiteral("Vorlink"), QStringLiteral("DossierVorlink"), bin);
        Script({});
    }

    // The requests the agent received, parsed.
    std::vector<json> Recues() const
    {
        std::vector<json> r;
        for (QJsonObject const &appel : Evenements(QStringLiteral("appel"))) {
            std::string const texte =
                appel.value(QStringLiteral("args")).toArray().at(0).toString().toStdString();
            // Parsing without exceptions turns malformed text into a discarded value, which is not
            // an object and is dropped below.
            json j = json::parse(texte, nullptr, false);
            if (j.is_object())
                r.push_back(std::move(j));
        }
        return r;
    }
};

TEST_F(PontAgent, LesEnveloppesDUnClientArriventDansLOrdre)
{
    correcteur::simple::actions::Initialiser init;
    init.zones.emplace_back("Le travial est fini. il fait beau. Nous avons vu le le chat.", nbk::ChaineN::kCodageUTF8);
    std::string const client = "4b1d3c52-0c1e-4a34-9f4e-6a1b2c3d4e5f";
    {
        cs::ConfigurationPontCorrecteurSimple c;
        c.processeursSignales = 2;
        c.periodeVerification = std::chrono::milliseconds(0);
        cs::GestionnaireMessageCorrecteurSimple hote(std::move(c));
        hote.ExecuteRequete(*boutenbout::Moteur::contexte,
                            json{{"_dib105", "correcteurSimple"},
                                 {"message", "actionEncapsuleeCS"},
                                 {"_dib81", client},
                                 {"action", cs::json::EcrisAction(init)}});
        auto const limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // On a const json an absent key is undefined behaviour for [] and value() throws on a
        // non-object, hence contains and is_object first.
        auto fini = [&] {
            for (json const &r : Recues())
                if (r.contains("data") && r["data"].is_object() && r["data"].value("message", "") == "finAnalyse")
                    return true;
            return false;
        };
        while (!fini() && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Asked again because the loop also ends on the deadline.
        ASSERT_TRUE(fini());
        // The client's removal ends its events; the host goes with the test.
        hote.ExecuteRequete(*boutenbout::Moteur::contexte,
                            json{{"message", "suppressionCS"}, {"_dib81", client}});
    }
    std::vector<std::string> mots;
    for (json const &r : Recues()) {
        EXPECT_EQ(r.value("uuidDestinataire", ""), client);
        EXPECT_EQ(r.value("_dib105", ""), "correcteurSimple");
        // The default is the opposite of what is expected, so an envelope without the key fails
        // too.
        EXPECT_EQ(r.value("Synchrone", true), false);
        mots.push_back(r.at("data").at("message").get<std::string>());
    }
    ASSERT_GE(mots.size(), 3u);
    EXPECT_EQ(mots.front(), "nouveauDecoupage");
    // Also fails if anything reaches the agent after the end of analysis, the client's removal
    // included.
    EXPECT_EQ(mots.back(), "finAnalyse");
    int analyses = 0;
    for (std::string const &m : mots)
        analyses += m == "analyseLocale";
    // The text has three sentences, so at least one local analysis for each.
    EXPECT_GE(analyses, 3);
}

} // namespace

#endif
