// The readers of the cloud service's answers, the details of its error bodies
// and the reduction of its account description, from any bytes.
//
// Properties: nothing throws or reads out of bounds; a reader gives a record,
// and an error body gives details, only for a text that parses as one strict
// JSON value; the details always hold the whole body; the reduced account
// description is a compact JSON object of the four kept members only.

#include <cstdlib>
#include <set>
#include <string>

#include <QString>

#include <nlohmann/json.hpp>

#include "Quorvel/cloud-sync/DonneesNuvaris.h"
#include "Quorvel/cloud-sync/RequetesNuvaris.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/online-account/JsonCompte.h"
#include "fuzz/GraineFuzz.h"

// The metadata reader beside the readers needs the cloud folder's functions,
// which no reader of an answer reaches.
UniChemin DonneDossierNuvarisCompte() { std::abort(); }
bool VerifieOuCreeDossierNuvarisCompte(bool) { std::abort(); }
VerificationDossierSynchro VerifieDossierMetadonneesSynchro() { std::abort(); }

fuzz::Graines fuzz::FaisGraines()
{
    // Answers as the fake cloud service gives them.
    return {
        R"({"documents":[{"guid":"0f1e","nom":"Dico","type":2,"version":3,"donnees":"QUJD","informations":{"description":"d"}},{"guid":"1a","nom":"B","type":8,"version":1,"estSupprimay":true}]})",
        R"({"documents":[{"guid":"0f1e","version":4,"nom":"Dico","type":2}]})",
        R"({"abonnements":[{"guid":"g","version":2,"nom":"n","type":2,"donnees":"","informations":{"a":1}}]})",
        R"({"nouvelEtatDoc":{"idGroupe":"G","imposay":true}})",
        R"({"infosGroupes":{"listeGroupes":[{"idGroupe":"1","nom":"Équipe"}]}})",
        R"({"redacteurs":[{"courriel":"c@e","idUtilisateur":7,"nom":"Éd","nomUtilisateur":"ed"}]})",
        R"({"groupes":[{"idGroupe":"1","imposay":false}]})",
        R"({"documents":[{"guid":"g","version":1,"nom":"n","type":2,"estPartageay":false,"estProprietaire":true,"estImposay":false,"donnees":"QQ=="}]})",
        R"({"documentsPublics":[{"idDocument":"i","nom":"n","type":2,"estAbonnay":false,"nomUtilisateur":"u","informations":{"nom":"N","description":"d"}}]})",
        R"({"orphelins":[{"guid":"g","version":1,"nom":"n","type":2,"estSupprimay":true,"donnees":"d"}]})",
        R"({"statusCode":"4004","erreurs":"Documents endommagés","erreursGuid":{"b":2,"a":1}})",
        R"({"statusCode":"10","erreurs":"Nom déjà pris","nomDoublon":{"Pris":"x"}})",
        R"({"identifiant":4201,"nom":"Roy","prenom":"Anne","estRedacteur":false,"courriel":"a@r","jetonInterne":"x"})",
        "<html><body><h1>413 Request Entity Too Large</h1></body></html>",
        "null",
    };
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, size_t taille)
{
    std::string const octets(reinterpret_cast<char const *>(donnees), taille);
    UniChaine const corps(QString::fromUtf8(octets.data(), static_cast<qsizetype>(octets.size())));
    bool const analysable = json_compte::Lis(QString(corps).toStdString()).has_value();

    bool donne = false;
    donne |= LisAbonnements(corps).has_value();
    donne |= LisAttributionPublication(corps).has_value();
    donne |= LisGroupesPourPublication(corps).has_value();
    donne |= LisListeEditeurs(corps).has_value();
    donne |= LisOptionsPublicationPourDocument(corps).has_value();
    donne |= LisDocumentsOrphelins(corps).has_value();
    donne |= LisListeDocumentsAbonnementPublic(corps).has_value();
    donne |= LisListeDocumentsOrphelins(corps).has_value();
    donne |= LisReponsePull(corps).has_value();
    donne |= LisReponsePush(corps).has_value();
    donne |= !LisErreursGuid(corps).empty();
    if (std::optional<DErreur::Details> const details = LisDetailsErreurNuvaris(corps)) {
        donne = true;
        auto const i = details->find(eCleJsonErreur);
        if (i == details->end() || std::get<UniChaine>(i->second) != corps)
            std::abort();
    }
    if (std::optional<UniChaine> const infos = ExtraisInfosCompteNuvaris(corps)) {
        donne = true;
        std::string const texte = QString(*infos).toStdString();
        std::optional<nlohmann::json> const relu = json_compte::Lis(texte);
        if (!relu || !relu->is_object() || relu->empty() || relu->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) != texte)
            std::abort();
        std::set<std::string> const permis{"estRedacteur", "identifiant", "nom", "prenom"};
        for (auto const &[cle, valeur] : relu->items())
            if (!permis.count(cle))
                std::abort();
    }
    if (donne && !analysable)
        std::abort();
    return 0;
}
