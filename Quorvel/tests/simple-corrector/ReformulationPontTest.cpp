// The bridge's rephrasing end to end on the staged modules: the real simple
// corrector behind the host, the product's rephrasing factory, and the local
// HTTPS fakes of the account and rephrasing services named by the
// server-selection file of a temporary installation, the account token in the
// in-memory store. A connector's JSON actions correct a French paragraph and
// ask for the complete tooltip of a sentence, through the route the channel
// uses; the tooltip holds the fake's proposal. Without a configured service
// nothing is sent and the tooltip comes without a rephrasing.

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Quorvel/online-account/GestionnaireJetonAuthentification.h"
#include "Quorvel/simple-corrector/ActionsJSON.h"
#include "Quorvel/tests/online-account/InstallationEssai.h"
#include "Quorvel/tests/simple-corrector/SoutienPont.h"
#include "Quorvel/tests/soutien/ServiceCompteFactice.h"
#include "Quorvel/tests/soutien/ServiceReformulationFactice.h"
#include "libcorekit/platform/Identifiants.h"
#include "modules/tests/MoteurBoutEnBout.h"

namespace {

using namespace soutienpont;
namespace js = correcteur::simple::json;
using nlohmann::json;
using soutien_quorvel::CompteFactice;
using soutien_quorvel::EtatServicesFactices;
using soutien_quorvel::ServiceCompteFactice;
using soutien_quorvel::ServiceReformulationFactice;

// The sentence of the fake's table first, so that it is the first sentence.
std::string const kTexte = "Le rapport a été rédigé par l’équipe. Nous avons vu le le chat dans la cuisine. "
                           "Les enfants jouent dans le jardinn.";
std::string const kClient = "6f1d3c52-0c1e-4a34-9f4e-6a1b2c3d4e5f";

json Action(std::string const &action)
{
    return json{{"_dib105", "correcteurSimple"}, {"message", "actionEncapsuleeCS"}, {"_dib81", kClient},
                {"action", action}};
}

// The test authority as OpenSSL's trusted file, for the whole process.
void ApprouveAutoriteOpenSsl()
{
    static QTemporaryDir dossier;
    static bool const fait = [] {
        QFile f(dossier.filePath(QStringLiteral("autorites.pem")));
        if (f.open(QIODevice::WriteOnly))
            f.write(serveurs_test::Autorite().autorite.toPem());
        f.close();
        qputenv("SSL_CERT_FILE", QFile::encodeName(f.fileName()));
        return true;
    }();
    (void)fait;
}

// Whether the tooltip's rephrasing is one the fake proposed for the sentence
// (the engine judges them and chooses).
bool DuService(json const &infobulle)
{
    QString const chaine = QString::fromStdString(infobulle.value("chaine", ""));
    for (auto const &[texte, score] :
         ServiceReformulationFactice::Propositions(QString::fromUtf8(kTexte.substr(0, kTexte.find('.') + 1)), 0))
        if (texte == chaine)
            return true;
    return false;
}

class ReformulationPont : public boutenbout::BoutEnBout {
protected:
    void SetUp() override
    {
        BoutEnBout::SetUp();
        if (HasFatalFailure())
            return;
        ApprouveAutoriteOpenSsl();
        MetsMagasinIdentifiants(magasin);
        CompteFactice anne;
        anne.nomUtilisateur = QStringLiteral("anne");
        anne.motPasse = QStringLiteral("m");
        etat->AjouteCompte(anne);
        jetonCompte = etat->NouveauJetonCompte(QStringLiteral("anne"));
        ASSERT_TRUE(CreeGestionnaireJetonAuthentification()->SauveJetonCompte(UniChaine(jetonCompte)));
    }
    void TearDown() override
    {
        hote.reset();
        MetsMagasinIdentifiants(nullptr);
        BoutEnBout::TearDown();
    }
    void Configure()
    {
        installation.Ecris(QByteArray(R"({"SiteWebCompteBrenmar":")") + compte.Url().toUtf8() +
                           R"(","ServiceReformulation":")" + reformulation.Url().toUtf8() + "\"}");
    }
    void Ouvre()
    {
        reception = std::make_shared<Reception>();
        cs::ConfigurationPontCorrecteurSimple c;
        c.lien = std::make_unique<LienEnregistreur>(reception);
        c.periodeVerification = std::chrono::milliseconds(0);
        c.processeursSignales = 2;
        hote = std::make_unique<cs::GestionnaireMessageCorrecteurSimple>(std::move(c));
    }
    void Requete(json const &requete) { hote->ExecuteRequete(*boutenbout::Moteur::contexte, requete); }

    // The first message of that name sent to the client, waited for.
    std::optional<json> Attends(char const *nom, std::chrono::seconds delai = std::chrono::seconds(10))
    {
        auto const limite = std::chrono::steady_clock::now() + delai;
        while (std::chrono::steady_clock::now() < limite) {
            for (json const &m : reception->Pour(kClient))
                if (m.contains("data") && m["data"].is_object() && m["data"].value("message", "") == nom)
                    return m["data"];
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return std::nullopt;
    }

    // Corrects the paragraph, then asks for the first sentence's tooltip.
    std::optional<json> InfobulleDeLaPremierePhrase()
    {
        correcteur::simple::actions::Initialiser init;
        init.zones.emplace_back(kTexte, nbk::ChaineN::kCodageUTF8);
        Requete(Action(js::EcrisAction(init)));
        std::optional<json> const decoupage = Attends("nouveauDecoupage");
        EXPECT_TRUE(decoupage.has_value());

        if (!Attends("finAnalyse") || !decoupage)
            return std::nullopt;
        json const phrases = decoupage->value("nouvellesPhrases", json::array());
        EXPECT_FALSE(phrases.empty()) << decoupage->dump();
        if (phrases.empty())
            return std::nullopt;
        json premiere = phrases.front();
        for (json const &p : phrases)
            if (p.contains("intervalle") && p["intervalle"].value("borneDebut", -1) == 0)
                premiere = p;
        json demande = {{"message", "donnerInfobulleComplete"},
                        {"idPhrase", premiere.value("idPhrase", premiere.value("identificateur", json()))},
                        {"idDetections", json::array()}};
        Requete(Action(demande.dump()));
        return Attends("infobulleComplete", std::chrono::seconds(30));
    }

    InstallationEssai installation;
    std::shared_ptr<MagasinIdentifiantsMemoire> magasin = std::make_shared<MagasinIdentifiantsMemoire>();
    std::shared_ptr<EtatServicesFactices> etat = std::make_shared<EtatServicesFactices>();
    ServiceCompteFactice compte{etat};
    ServiceReformulationFactice reformulation{etat};
    QString jetonCompte;
    std::shared_ptr<Reception> reception;
    std::unique_ptr<cs::GestionnaireMessageCorrecteurSimple> hote;
};

TEST_F(ReformulationPont, LInfobulleTientLaProposition)
{
    Configure();
    Ouvre();
    std::optional<json> const infobulle = InfobulleDeLaPremierePhrase();
    ASSERT_TRUE(infobulle.has_value());
    EXPECT_TRUE(DuService(*infobulle)) << infobulle->dump();
    EXPECT_EQ(infobulle->value("message", ""), "infobulleComplete");
    // One sign-in, one rephrasing request with its cookie, no token in a log.
    EXPECT_EQ(reformulation.NbConnexions(), 1);
    EXPECT_EQ(reformulation.NbReformulations(), 1);
    ASSERT_EQ(reformulation.Jetons().size(), 1u);
    for (serveurs_test::RequeteRecue const &r : reformulation.Serveur().Requetes())
        if (r.chemin == ServiceReformulationFactice::kCheminReformuler) {
            EXPECT_EQ(ServiceReformulationFactice::JetonCookie(r), reformulation.Jetons().front());
        }
}

TEST_F(ReformulationPont, RefusPuisNouvelleConnexion)
{
    Configure();
    ASSERT_TRUE(CreeGestionnaireJetonAuthentification()->SauveJetonReformulation(UniChaine(u"perime")));
    Ouvre();
    std::optional<json> const infobulle = InfobulleDeLaPremierePhrase();
    ASSERT_TRUE(infobulle.has_value());
    EXPECT_TRUE(DuService(*infobulle)) << infobulle->dump();
    // Refused once: a new consumable code, a sign-in, one resend.
    EXPECT_EQ(reformulation.NbConnexions(), 1);
    EXPECT_EQ(reformulation.NbReformulations(), 2);
}

TEST_F(ReformulationPont, SansServiceRienNEstEnvoye)
{
    installation.Efface();
    Ouvre();
    std::optional<json> const infobulle = InfobulleDeLaPremierePhrase();
    if (infobulle) {
        EXPECT_FALSE(DuService(*infobulle)) << infobulle->dump();
    }
    EXPECT_EQ(reformulation.Serveur().NbConnexionsAcceptees(), 0);
    EXPECT_EQ(compte.Serveur().NbConnexionsAcceptees(), 0);
    // The host keeps answering.
    correcteur::simple::actions::Initialiser init;
    init.zones.emplace_back("Le chat dort.", nbk::ChaineN::kCodageUTF8);
    reception->messages.clear();
    Requete(Action(js::EcrisAction(init)));
    EXPECT_TRUE(Attends("finAnalyse").has_value());
}

} // namespace
