// The requests to the running desktop program.

#include "libappcore/connector/CommunicationQuorvelBureau.h"

#include <nlohmann/json.hpp>

#include "libappcore/connector/CommandesJson.h"
#include "libappcore/connector/CommandesJson_p.h"
#include "libappcore/connector/ReponsesConnecteur_p.h"

using nlohmann::json;
using namespace appcore;

namespace {

// Written as false by the two requests that must not start the program. When it is absent, the
// Windows transport starts a program that does not run.
constexpr char kMembreLanceApplication[] = "LanceApplication";

// Builds the part that requests to the desktop program share, the routing mark and the message
// name. It leaves out the synchronous member, so each caller that needs it adds it.
json Requete(char const *message)
{
    json r = json::object();
    r[kMembreRoutage] = kRoutageQuorvel;
    r[kMembreMessage] = message;
    return r;
}

// A request the program queues and carries out once it is ready, with its text.
json RequeteTexte(char const *message, UniChaine const &texte)
{
    json r = Requete(message);
    r[kMembreTexte] = Utf8JusquAuZero(texte);
    r[kMembreSynchrone] = false;
    return r;
}

} // namespace

CommunicationQuorvelBureau::~CommunicationQuorvelBureau() = default;

void CommunicationQuorvelBureau::ClientOleEnFermeture(UniChaine const &texte)
{
    if (!EstValide())
        return;
    ExecuteRequete(SerialiseJson(RequeteTexte("ClientOleEnFermeture", texte)));
}

bool CommunicationQuorvelBureau::DonneDialogModalOuvert(UniChaine texte)
{
    // A link that is not valid answers false before any request is built, the same answer as for
    // no modal dialogue.
    if (!EstValide())
        return false;
    json r = Requete("DonneDialogModalOuvert");
    r[kMembrePrendFocus] = false;
    r[kMembreTexte] = Utf8JusquAuZero(texte);
    // The exchange stays outside the try block, so a transport failure reaches the caller instead
    // of passing for "no dialogue".
    UniChaine const reponse = ExecuteRequete(SerialiseJson(r));
    // The program answers with the request itself and its "_dib29"; whatever
    // cannot be read as a boolean there counts as no modal dialogue.
    try {
        // {"_dib29":true} gives true and {} gives the default false. {"_dib29":1} raises a type
        // error, because the library does not read a number as a boolean, and ends in the catch
        // below with false.
        json const j = LisJsonStrict(UniChaine::ConvertisseurUTF8DuFil().to_bytes(reponse.Texte()));
        return j.value(kMembreValeur, false);
    } catch (json::exception const &) {
        return false;
    }
}

void CommunicationQuorvelBureau::FermeModuleDuCourriel(UniChaine const &idCourriel)
{
    // With focus and launch both refused, the request neither raises the program nor starts it
    // just to close a module.
    json r = Requete("FermeModuleDuCourriel");
    r[kMembrePrendFocus] = false;
    r[kMembreLanceApplication] = false;
    r[kMembreIdentifiant] = MembreEncode(idCourriel);
    r[kMembreSynchrone] = false;
    ExecuteRequete(SerialiseJson(r));
}

void CommunicationQuorvelBureau::NouveauDocumentInterne(UniChaine texte)
{
    ExecuteRequete(SerialiseJson(RequeteTexte("NouveauDocumentInterne", texte)));
}

void CommunicationQuorvelBureau::OuvreAProposQuorvel(UniChaine texte)
{
    ExecuteRequete(SerialiseJson(RequeteTexte("OuvreAProposQuorvel", texte)));
}

void CommunicationQuorvelBureau::OuvrePreferences(UniChaine texte)
{
    ExecuteRequete(SerialiseJson(RequeteTexte("OuvrePreferences", texte)));
}

void CommunicationQuorvelBureau::OuvreDictionnairePersonnel(UniChaine texte)
{
    ExecuteRequete(SerialiseJson(RequeteTexte("OuvreDictionnairePersonnel", texte)));
}

void CommunicationQuorvelBureau::OuvreDictionnaires(UniChaine texte, uint32_t ouvrage, eLangue langue)
{
    json r = RequeteTexte("OuvreDictionnaires", texte);
    r["ouvrageQuorvel"] = ouvrage;
    // The enumerator's number is what travels, so renumbering eLangue would change the language
    // the program receives.
    r["langue"] = static_cast<int32_t>(langue);
    ExecuteRequete(SerialiseJson(r));
}

void CommunicationQuorvelBureau::OuvreGuides(UniChaine texte, uint32_t ouvrage, eLangue langue)
{
    json r = RequeteTexte("OuvreGuides", texte);
    r["ouvrageQuorvel"] = ouvrage;
    r["langue"] = static_cast<int32_t>(langue);
    ExecuteRequete(SerialiseJson(r));
}

void CommunicationQuorvelBureau::OuvreCorrecteur(UniChaine texte)
{
    ExecuteRequete(SerialiseJson(RequeteTexte("OuvreCorrecteur", texte)));
}

// No text goes with this request; the message name and the queued mark are all it carries.
void CommunicationQuorvelBureau::CorrigePressePapier()
{
    json r = Requete("CorrigePressePapier");
    r[kMembreSynchrone] = false;
    ExecuteRequete(SerialiseJson(r));
}

void CommunicationQuorvelBureau::LanceOutilSurFenetreQuorvel(QorvDefs::eTypeModule module, uint32_t ouvrage)
{
    // The program matches the short form of the name.
    json r = Requete("LanceOutilSurFenQuorvel");
    r["moduleQuorvel"] = static_cast<int32_t>(module);
    r["ouvrageQuorvel"] = ouvrage;
    r[kMembreSynchrone] = false;
    ExecuteRequete(SerialiseJson(r));
}

void CommunicationQuorvelBureau::RechargeFichiersLibparlance()
{
    // Built by hand because Requete would write the desktop program's routing mark instead of the
    // e-mail check's.
    json r = json::object();
    r[kMembreRoutage] = kRoutageVigimel;
    r[kMembreMessage] = "RechargeFichierLibparlance";
    r[kMembreSynchrone] = false;
    ExecuteRequete(SerialiseJson(r));
}

// True means only that the exchange ended without an exception, not that the program has quit. A
// transport failure leaves before the return.
bool CommunicationQuorvelBureau::QuitterApplication(bool)
{
    ExecuteRequete(SerialiseJson(Requete("QuitterQuorvel")));
    return true;
}

void CommunicationQuorvelBureau::RafraichirPreferenceMenuContextuel()
{
    // So spelled: the program matches "Rafraichie".
    json r = Requete("RafraichiePreferenceMenuContextuel");
    r[kMembreLanceApplication] = false;
    ExecuteRequete(SerialiseJson(r));
}
