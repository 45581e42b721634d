// The simple-corrector bridge's requests from any bytes, without the engine:
// the bytes as a connector request (when they are a JSON object), then as the
// action text of a request for one of a few clients, through ExecuteRequete on
// a host whose correctors record and whose link drops; after each input the
// answer must be empty and the map within its limits. Then the bytes as an
// e-mail request through the handler with the engine reported as not started:
// the answer must carry "LibparlanceNonChargee" and no finding, and the
// request's mail text and quick flag readers must not fail but by the JSON
// library's own errors. Seeded with the accepted actions of the action writers
// and e-mail requests written by the connector's own encoder.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Quorvel/simple-corrector/ActionsJSON.h"
#include "Quorvel/simple-corrector/GestionnaireMessageCorrecteurSimple.h"
#include "Quorvel/simple-corrector/TraitementVigimel.h"
#include "fuzz/ContexteFuzz.h"
#include "fuzz/GraineFuzz.h"

namespace {

namespace cs = correcteur::simple;
using nlohmann::json;

constexpr std::size_t kMax = 4;

struct Enregistreur final : cs::CorrecteurDuPont {
    explicit Enregistreur(cs::ParametresCorrecteurPont p) : parametres(std::move(p)) {}
    ~Enregistreur() override
    {
        if (parametres.oubli)
            parametres.oubli();
    }
    void AppliqueAction(correcteur::async::Action const &) override { ++nb; }
    cs::ParametresCorrecteurPont parametres;
    int nb = 0;
};

struct Perte final : cs::LienAgentCorrecteurSimple {
    void Envoie(json &) override {}
};

cs::GestionnaireMessageCorrecteurSimple &Hote()
{
    static auto *hote = [] {
        cs::ConfigurationPontCorrecteurSimple c;
        c.fabrique = [](cs::ParametresCorrecteurPont p) -> std::shared_ptr<cs::CorrecteurDuPont> {
            return std::make_shared<Enregistreur>(std::move(p));
        };
        c.lien = std::make_unique<Perte>();
        c.limites.nbCorrecteursMax = kMax;
        c.limites.longueurIdentifiantMax = 64;
        c.processeursSignales = 1;
        c.periodeVerification = std::chrono::milliseconds(0);
        return new cs::GestionnaireMessageCorrecteurSimple(std::move(c));
    }();
    return *hote;
}

void Verifie(UniChaine const &reponse)
{
    if (!reponse.EstVide() || Hote().NbCorrecteurs() > kMax)
        std::abort();
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    Graines graines;
    correcteur::simple::actions::Initialiser init;
    init.zones = {nbk::ChaineN(u"Le chat dort."), nbk::ChaineN(u"")};
    init.locale = DLocale(DLocale::kAnglaisEtatsUnis);
    graines.push_back(cs::json::EcrisAction(init));
    correcteur::simple::actions::RemplacerTexte remplace;
    remplace.texte = nbk::ChaineN(u"le chien");
    graines.push_back(cs::json::EcrisAction(remplace));
    graines.push_back(cs::json::EcrisAction(correcteur::simple::actions::AppliquerCorrection{}));
    graines.push_back(cs::json::EcrisAction(correcteur::async::actions::DonnerInfobulleComplete{}));
    graines.push_back(json{{"_dib105", "correcteurSimple"}, {"message", "actionEncapsuleeCS"}, {"_dib81", "a"},
                           {"action", cs::json::EcrisAction(init)}}
                          .dump());
    graines.push_back(R"({"_dib105":"correcteurSimple","message":"suppressionCS","_dib81":"a"})");
    // E-mail requests as the connector writes them.
    for (bool rapide : {false, true}) {
        json courriel;
        nbk::ChaineNAvecAttributs(nbk::ChaineN(u"Bonjour, voici le rapport ci-joint.")).EncodeEnJSON(courriel, true);
        graines.push_back(json{{"_dib105", "requeteVigimel"},
                               {"message", "VigimelAnalyseTexte"},
                               {"texteCourriel", courriel},
                               {"AnalyseRapide", rapide}}
                              .dump());
    }
    graines.push_back(R"({"_dib105":"requeteVigimel","message":"RechargeFichierLibparlance"})");
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    std::string const texte(reinterpret_cast<char const *>(donnees), taille);
    ContextePerso &contexte = fuzz::Contexte();

    json requete = json::parse(texte, nullptr, false);
    if (requete.is_object())
        Verifie(Hote().ExecuteRequete(contexte, requete));

    std::string const client(1, static_cast<char>('a' + (taille % 6)));
    Verifie(Hote().ExecuteRequete(
        contexte, json{{"message", "actionEncapsuleeCS"}, {"_dib81", client}, {"action", texte}}));

    if (requete.is_object()) {
        std::chrono::steady_clock::time_point horodatage{};
        cs::EnvironnementVigimel environnement;
        environnement.recharge = [](uint32_t) {};
        std::string const message =
            requete.contains("message") && requete["message"].is_string() ? requete["message"].get<std::string>() : "";
        bool const reconnu = cs::TraiteRequeteVigimel(horodatage, nullptr, message, requete, environnement);
        if (message == "VigimelAnalyseTexte") {
            if (!reconnu || requete["_dib29"].value("codeErreur", "") != "LibparlanceNonChargee" ||
                !requete["_dib29"]["detections"].empty())
                std::abort();
            try {
                (void)cs::LisTexteCourriel(requete);
            } catch (json::exception const &) {
            }
            (void)cs::LisAnalyseRapide(requete);
        }
    }
    return 0;
}
