// The desktop-program link's transport and its own requests.

#include "libappcore/connector/CommunicationQuorvelBureauWin.h"

#include <exception>
#include <string_view>

#include <QJsonArray>
#include <QJsonDocument>

#include <nlohmann/json.hpp>

#include "libappcore/connector/CommandesJson.h"
#include "libappcore/connector/CommandesJson_p.h"
#include "libappcore/connector/LiensConnecteur_p.h"
#include "libappcore/connector/ReponsesConnecteur_p.h"
#include "libcorekit/platform/CanalLocal.h"

using nlohmann::json;
using namespace appcore;

namespace lien_bureau {

// The one method of the program's automation object that this link calls. Every request passes
// through it, told apart by the message name in its text.
constexpr int kDispidRequete = 1;
constexpr char kMembreLanceApplication[] = "LanceApplication";

// Unlike the base's helper, this one always writes the synchronous member: true for a question
// whose answer is read, false for an order whose answer is dropped.
json RequeteBureau(char const *message, bool synchrone)
{
    json r = json::object();
    r[kMembreRoutage] = kRoutageQuorvel;
    r[kMembreMessage] = message;
    r[kMembreSynchrone] = synchrone;
    return r;
}

std::string Utf8(UniChaine const &texte)
{
    return UniChaine::ConvertisseurUTF8DuFil().to_bytes(texte.Texte());
}

UniChaine DepuisUtf8(char const *texte)
{
    // A null pointer becomes an empty text here, because building a string_view from null is
    // undefined.
    if (texte == nullptr)
        return UniChaine();
    std::u16string unites;
    UniChaine::ConvertisseurUTF8DuFil().AjouteUnites(std::string_view(texte), unites);
    return UniChaine(std::move(unites));
}


} // namespace lien_bureau

CommunicationQuorvelBureauWin::CommunicationQuorvelBureauWin() = default;

CommunicationQuorvelBureauWin::~CommunicationQuorvelBureauWin() = default;

int CommunicationQuorvelBureauWin::DonneVersionApplication() const
{
    return maConnexion.DonneVersionApplication();
}

bool CommunicationQuorvelBureauWin::ApplicationEnExecution() const
{
    return maConnexion.ApplicationEstEnExecution();
}

bool CommunicationQuorvelBureauWin::EstInstallay() const
{
    return maConnexion.ApplicationEstInstallay();
}

bool CommunicationQuorvelBureauWin::EstValide() const
{
    // The guards on EstValide, here and in the base, therefore never hold a request back. Whether
    // the program runs is settled later, in ExecuteRequete.
    return true;
}

bool CommunicationQuorvelBureauWin::CommunicationCOMEstDisponible() const
{
    return maConnexion.CommunicationCOMEstDisponible();
}

// Replaces the base's "QuitterQuorvel" request: nothing is sent as JSON, and the result comes from
// the connection instead of being a constant true.
bool CommunicationQuorvelBureauWin::QuitterApplication(bool parForce)
{
    return parForce ? maConnexion.QuitterViolemmentApplication() : maConnexion.QuitterApplication();
}

bool CommunicationQuorvelBureauWin::LanceApplication(bool attendre, bool lever, eTypeLancement type)
{
    // The first argument asks for a server launch. LanceQuorvelBureau with type 3 arrives here as
    // (false, false, 3) and passes false, so the program starts without "-activex".
    return maConnexion.LanceApplication(type != ConnexionComposantQuorvelWin::kLancementSansServeur, attendre, lever, {},
                                        type, true);
}

bool CommunicationQuorvelBureauWin::LanceQuorvelBureau(eTypeLancement const &type)
{
    return LanceApplication(false, false, type);
}

UniChaine CommunicationQuorvelBureauWin::ExecuteRequete(UniChaine requete)
{
    // An empty text is not JSON and would fail in the parser, so it is answered before any check.
    if (requete.EstVide())
        return UniChaine();
    // The size check and the reading of the members come before the connection is touched, so a
    // malformed request raises its error without starting the program.
    liens::VerifieTailleRequete(requete);
    liens::MembresRequeteBureau const membres =
        liens::LisMembresRequeteBureau(UniChaine::ConvertisseurUTF8DuFil().to_bytes(requete.Texte()));
    // A connection for this request only, closed when it ends.
    ConnexionComposantQuorvelWin::Pilote pilote;
    // The type matters only if the lookup below has to start the program. Module 1 selects the
    // launch that opens the corrector; other values use the normal one.
    eTypeLancement const type = membres.moduleQuorvel == 1 ? ConnexionComposantQuorvelWin::kLancementPourOuvrirCorrecteur
                                                           : ConnexionComposantQuorvelWin::kLancementNormal;
    // Both tests are needed because pilote is dereferenced next. A request that forbids launching
    // ends here with an empty answer when the program does not run.
    if (!maConnexion.RetourneServeurApplication(pilote, membres.lanceApplication, true, type, membres.prendFocus) ||
        !pilote)
        return UniChaine();
    return liens::TexteReponseAppel(pilote->Appelle(lien_bureau::kDispidRequete, QJsonArray{QString(requete)}));
}

bool CommunicationQuorvelBureauWin::ApplicationEstCachay()
{
    if (!EstValide())
        return false;
    // Marked synchronous because the answer is read at once. If the program does not run, the
    // transport returns an empty text, which reads as not hidden.
    json r = lien_bureau::RequeteBureau("DonneApplicationEstCachay", true);
    r[lien_bureau::kMembreLanceApplication] = false;
    return liens::LisReponseEstCachay(ExecuteRequete(SerialiseJson(r)));
}

void CommunicationQuorvelBureauWin::AfficheCacheFenetresQuorvel(bool afficher, UniChaine const &)
{
    if (!EstValide())
        return;
    // The boolean only selects the message name, and the answer is dropped.
    ExecuteRequete(
        SerialiseJson(lien_bureau::RequeteBureau(afficher ? "AfficheFenetresQuorvel" : "CacheFenetresQuorvel", false)));
}

void CommunicationQuorvelBureauWin::LanceDicoAvecVedette(UniChaine const &dictionnaire, UniChaine const &vedette,
                                                         UniChaine const &idTexteur)
{
    json r = lien_bureau::RequeteBureau("LanceDicoAvecVedette", false);
    r["dictionnaire"] = lien_bureau::Utf8(dictionnaire);
    r[kMembreTexte] = lien_bureau::Utf8(vedette);
    r["idTexteur"] = lien_bureau::Utf8(idTexteur);
    ExecuteRequete(SerialiseJson(r));
}

void CommunicationQuorvelBureauWin::LanceDicoAvecVedette(char const *dictionnaire, char const *vedette,
                                                         char const *idTexteur)
{
    // The converted arguments are UniChaine objects, so this call picks the other overload and
    // does not recurse. A null argument travels as an empty text.
    LanceDicoAvecVedette(lien_bureau::DepuisUtf8(dictionnaire), lien_bureau::DepuisUtf8(vedette),
                         lien_bureau::DepuisUtf8(idTexteur));
}

void CommunicationQuorvelBureauWin::PasserLigneDeCommande(std::list<std::string> arguments)
{
    json r = lien_bureau::RequeteBureau("PasseLigneDeCommande", false);
    // Created as an array so that an empty list travels as [] and not as null.
    json liste = json::array();
    // The list is this call's own copy, so its strings can be moved out. Their order is kept.
    for (std::string &argument : arguments)
        liste.push_back(std::move(argument));
    r["argumentsPourMessage"] = std::move(liste);
    // An argument that is not UTF-8 raises its error inside SerialiseJson, before ExecuteRequete
    // is entered.
    ExecuteRequete(SerialiseJson(r));
}
