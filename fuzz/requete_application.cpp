// The automation object's request reading and the dispatcher's member reads
// from any bytes, on a recording application: the bytes as the request text
// of ExecuteRequete (read as UTF-8 by the channel), the same bytes straight
// into the dispatcher's text entry, and, when they hold a JSON object, that
// object sent through every row of the desktop and connector commands with
// its own members. Each call answers JSON text or an empty text, or raises
// the one error of an unreadable request; anything else escaping, or an answer
// that is not JSON, is a finding. Deferred requests are drained as they come.
// Seeded with the requests the desktop link and the connectors write.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <QApplication>
#include <QString>

#include <nlohmann/json.hpp>

#include "Quorvel/application/Application.h"
#include "Quorvel/application/GestionnaireConnectionTexteursQuorvel.h"
#include "Quorvel/tests/application-core/canal/ApplicationRequetesFactice.h"
#include "fuzz/GraineFuzz.h"
#include "libappcore/connector/CommandesJson.h"
#include "libcorekit/platform/CanalLocal.h"

using nlohmann::json;

namespace {

essais_canal::ApplicationRequetesFactice &FausseApplication()
{
    static auto *application = new essais_canal::ApplicationRequetesFactice;
    return *application;
}

} // namespace

// The program's own application is never used here.
ApplicationPourRequetes &ApplicationProduitPourRequetes()
{
    return FausseApplication();
}

namespace {

struct MondeRequetes {
    QApplication *qt = nullptr;
    Application *objet = nullptr;

    MondeRequetes()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char nom[] = "fuzz_requete_application";
        static char *argv[] = {nom, nullptr};
        qt = new QApplication(argc, argv);
        ApplicationPourRequetes::Installe(&FausseApplication());
        objet = new Application(FausseApplication(), false);
    }
};

MondeRequetes &Monde()
{
    static MondeRequetes monde;
    return monde;
}

// The rows of the two tables, each with the route that reaches it.
struct RangeeFuzz {
    char const *route;
    char const *message;
};
std::vector<RangeeFuzz> const kRangeesFuzz = {
    {"requeteQuorvel", "ClientOleEnFermeture"},     {"requeteQuorvel", "DonneDialogModalOuvert"},
    {"requeteQuorvel", "FermeModuleDuCourriel"},    {"requeteQuorvel", "NouveauDocumentInterne"},
    {"requeteQuorvel", "OuvreAProposQuorvel"},      {"requeteQuorvel", "OuvrePreferences"},
    {"requeteQuorvel", "OuvreDictionnairePersonnel"}, {"requeteQuorvel", "OuvreDictionnaires"},
    {"requeteQuorvel", "OuvreGuides"},              {"requeteQuorvel", "OuvreCorrecteur"},
    {"requeteQuorvel", "QuitterQuorvel"},           {"requeteQuorvel", "LanceOutilSurFenQuorvel"},
    {"requeteQuorvel", "RafraichiePreferenceMenuContextuel"}, {"requeteQuorvel", "OuvreOutilSurMot"},
    {"requeteQuorvel", "OuvreDocumentIntermediaire"}, {"requeteQuorvel", "PasseLigneDeCommande"},
    {"requeteQuorvel", "AfficheFenetresQuorvel"},   {"requeteQuorvel", "CacheFenetresQuorvel"},
    {"requeteQuorvel", "LanceDicoAvecVedette"},     {"requeteQuorvel", "DonneApplicationEstCachay"},
    {"requeteQuorvel", "Autre"},                    {"", "DemandeAfficherMessage"},
    {"", "testAutomatisation"},                     {"", "VigimelAnalyseTexte"},
    {"correcteurSimple", "Initialise"},
};

// An answer is empty or one JSON value.
void VerifieReponseFuzz(std::string const &reponse)
{
    if (reponse.empty())
        return;
    if (!json::accept(reponse))
        __builtin_trap();
}

void ParLeDispatcheur(GestionnaireConnectionTexteursQuorvel &repartiteur, std::string const &texte)
{
    try {
        VerifieReponseFuzz(static_cast<QString>(repartiteur.RepondsARequeteTexte(texte)).toStdString());
    } catch (ErreurRequete const &) {
    }
}

void ParLObjet(Application &objet, QString const &texte)
{
    try {
        VerifieReponseFuzz(objet.ExecuteRequete(texte).toStdString());
    } catch (canal::ErreurAutomatisation const &e) {
        if (e.Code() != canal::codes::kArgumentInvalide)
            __builtin_trap();
    }
    if (objet.DonneNombreAppelsEntrants() != 0)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, size_t taille)
{
    MondeRequetes &monde = Monde();
    essais_canal::ApplicationRequetesFactice &application = FausseApplication();
    GestionnaireConnectionTexteursQuorvel &repartiteur = *GestionnaireConnectionTexteursQuorvel::DonneInstance();
    std::string const octets(reinterpret_cast<char const *>(donnees), taille);

    ParLObjet(*monde.objet, QString::fromUtf8(octets.data(), static_cast<qsizetype>(octets.size())));
    ParLeDispatcheur(repartiteur, octets);

    // The same members through every row.
    json objet;
    try {
        objet = ConvertisChaineEnJSON(octets);
    } catch (json::exception const &) {
        objet = json();
    }
    if (objet.is_object()) {
        for (RangeeFuzz const &r : kRangeesFuzz) {
            json requete = objet;
            if (r.route[0] != '\0')
                requete["_dib105"] = r.route;
            else
                requete.erase("_dib105");
            requete["message"] = r.message;
            ParLeDispatcheur(repartiteur, requete.dump());
        }
    }
    // The deferred ones, then a clean journal for the next input.
    QCoreApplication::processEvents();
    application.journal.clear();
    return 0;
}

fuzz::Graines fuzz::FaisGraines()
{
    std::vector<std::string> graines;
    auto ajoute = [&](json const &r) {
        graines.push_back(static_cast<QString>(SerialiseJson(r)).toStdString());
    };
    for (RangeeFuzz const &r : kRangeesFuzz) {
        json requete = {{"message", r.message}};
        if (r.route[0] != '\0')
            requete["_dib105"] = r.route;
        ajoute(requete);
    }
    ajoute({{"_dib105", "requeteQuorvel"}, {"message", "OuvreDictionnaires"}, {"_dib37", "été"},
            {"ouvrageQuorvel", 17}, {"langue", 1}, {"Synchrone", false}});
    ajoute({{"_dib105", "requeteQuorvel"}, {"message", "LanceOutilSurFenQuorvel"}, {"moduleQuorvel", 2},
            {"ouvrageQuorvel", 3}});
    ajoute({{"_dib105", "requeteQuorvel"},
            {"message", "PasseLigneDeCommande"},
            {"argumentsPourMessage", {"/opt/Quorvel/App/bin/Quorvel", "-d", "mot", "-l", "fr"}},
            {"Synchrone", false}});
    ajoute({{"_dib105", "requeteQuorvel"}, {"message", "FermeModuleDuCourriel"},
            {"_dib82", static_cast<QString>(EncodeChainePourCommandeJson(UniChaine(u"id-courriel"))).toStdString()}});
    ajoute({{"message", "DemandeAfficherMessage"},
            {"alerteMessage", static_cast<QString>(EncodeChainePourCommandeJson(UniChaine(u"Un message"))).toStdString()},
            {"alerteExplication", static_cast<QString>(EncodeChainePourCommandeJson(UniChaine(u"Son explication"))).toStdString()}});
    ajoute({{"_dib105", "requeteQuorvel"}, {"message", "LanceDicoAvecVedette"}, {"dictionnaire", "syn"},
            {"_dib37", "maison"}, {"idTexteur", "t1"}});
    return graines;
}
