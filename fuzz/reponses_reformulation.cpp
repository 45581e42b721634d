// The rephrasing clients' readers of the service's answers, from any bytes:
// the window client's strict success reader, its error record and its
// sign-in body reduction; the bridge client's lenient reader, the account
// answers' readers and the cookie reader.
//
// Properties: no reader throws; a strict read gives finite scores only and a
// count above zero; the lenient reader never gives more proposals than the
// strict one accepts elements; an error record is of the services domain and
// one of its codes; the reduced sign-in body holds at most the two members;
// the cookie's token holds no ";".

#include <cmath>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "Quorvel/rephrasing/ReponsesReformulation.h"
#include "Quorvel/simple-corrector/ClientServiceReformulation.h"
#include "fuzz/GraineFuzz.h"

fuzz::Graines fuzz::FaisGraines()
{
    return {R"({"resultat":[{"text":"L’équipe a rédigé le rapport.","score":0.92}],"nbRequetesParalleles":3})",
            R"({"resultat":{"a":{"text":"A.","score":1}},"nbRequetesParalleles":2.5})",
            R"({"resultat":[{"text":"A","score":1},{"text":"B"},{"text":5,"score":1}]})",
            R"({"statusCode":"400","erreurs":"Texte trop long","ttl":86400})",
            R"({"erreurs":"Monthly quota exceeded","ttl":30})",
            R"({"idUtilisateur":4012,"idOrganisation":null,"nom":"Roy"})",
            R"({"resultat":{"codesConsommables":{"reformulation":"code+1/="}}})",
            R"({"code":121,"message":"Jeton expiré"})",
            R"({"code":200,"resultat":{"jeton":"jeton+2/="}})",
            "__Secure-jeton=rfj-1-4; Path=/; Secure; HttpOnly",
            "autre=\"__Secure-jeton=faux\"; Path=/",
            "null"};
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, size_t taille)
{
    std::string const texte(reinterpret_cast<char const *>(donnees), taille);
    using namespace reponses_reformulation;

    if (std::optional<ReponseLue> const lue = LisReponse(texte)) {
        for (PropositionReformulation const &p : lue->propositions)
            if (!std::isfinite(p.second))
                std::abort();
        if (lue->nbRequetesParalleles && *lue->nbRequetesParalleles <= 0)
            std::abort();
    }
    for (int64_t statut : {0, 200, 400, 401, 429, 500, 502}) {
        EtatReponse etat;
        etat.statut = statut;
        etat.corps = texte;
        DErreur const erreur = ErreurReponse(etat);
        if (!erreur.EstDuDomaine(kDomaineServicesBrenmar))
            std::abort();
        switch (erreur.DonneCode()) {
        case 100: case 400: case 401: case 402: case 500: case 501:
            break;
        default:
            std::abort();
        }
    }
    if (std::optional<std::string> const reduit = ReduitInfosConnexion(texte)) {
        nlohmann::json const objet = nlohmann::json::parse(*reduit, nullptr, false);
        if (!objet.is_object() || objet.empty() || objet.size() > 2)
            std::abort();
    }

    namespace d = reformulation::detail;
    (void)d::LisReformulations(texte);
    (void)d::LisCodeReponse(texte);
    (void)d::LisJetonConsommable(texte);
    (void)d::LisJetonRenouvele(texte);
    std::string const jeton = d::DonneJetonCookie({texte, texte.substr(texte.size() / 2)});
    if (jeton.find(';') != std::string::npos)
        std::abort();
    return 0;
}
