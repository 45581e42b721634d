#pragma once

// The requests of the cloud service: one free function per request. Each
// builds its request on the cloud's base address, sends it and returns at
// once; its callback runs exactly once, on the thread where the network kit
// delivers finished replies, with the answer's text or with the error
// (services domain). Only a 200 answer is a success. The functions keep no
// state: the service layer (ServiceNuvaris) gives the session token and the
// bodies and reads the answers.
//
// The session travels as the header "Cookie: __Secure-jeton=<token>". Every
// request that carries the session, and the sign-in with its one-use code,
// follows redirections within the cloud's origin only. Query values (the
// one-use code, a document identifier) are percent-encoded.
//
// Without a cloud address nothing is sent: the callback runs at once, on the
// caller's thread, with the error 990. Each function gives the reply in
// flight, so that a caller may cancel it; null when nothing was sent.

#include <functional>
#include <memory>
#include <optional>

#include "Quorvel/cloud-sync/DErreur.h"
#include "libcorekit/strings/UniChaine.h"

class ReponseRequete;

// Bits of a pull's options.
enum eOptionsPull : int {
    eOptionsPullAucune = 0,
    eOptionsPullInclusSupprimay = 1,
    eOptionsPullInclusPartageay = 2,
};

using RappelTexteNuvaris = std::function<void(std::optional<UniChaine> const &, std::optional<DErreur> const &)>;
using RappelAuthentificationNuvaris = std::function<void(
    std::optional<UniChaine> const &jetonSession, std::optional<UniChaine> const &infosCompte,
    std::optional<DErreur> const &)>;
using RappelErreurNuvaris = std::function<void(std::optional<DErreur> const &)>;
using ReponseNuvaris = std::shared_ptr<ReponseRequete>;

// The error of a client that has no cloud service to ask (the same code as
// the account client's).
inline constexpr int64_t kErreurServiceNuvarisAbsent = 990;

// The cloud's base address: the https value of "ServiceNuvaris" in the
// server-selection file, else the build's; one trailing "/" dropped; empty
// when none is configured.
UniChaine DonneUrlServiceNuvaris();
bool EstServiceNuvarisConfigure();

ReponseNuvaris AuthentificationNuvaris(UniChaine const &code, RappelAuthentificationNuvaris rappel);
ReponseNuvaris ValidationSessionNuvaris(UniChaine const &jeton, RappelTexteNuvaris rappel);
ReponseNuvaris TireDonneesNuvaris(UniChaine const &jeton, UniChaine const &corps, int types, int options,
                                  RappelTexteNuvaris rappel);
ReponseNuvaris PousseDonneesNuvaris(UniChaine const &jeton, UniChaine const &corps, RappelTexteNuvaris rappel);
ReponseNuvaris DonneGroupesPartage(UniChaine const &jeton, RappelTexteNuvaris rappel);
ReponseNuvaris DonneOptionsPublicationPourDocument(UniChaine const &jeton, UniChaine const &idDocument,
                                                   RappelTexteNuvaris rappel);
ReponseNuvaris PousseOptionsPublication(UniChaine const &jeton, UniChaine const &corps, RappelErreurNuvaris rappel);
// The report's body is {"erreur":"Message: <message>"}: the session is known
// by its cookie, so the token is not repeated in the body.
ReponseNuvaris NotifieErreur(UniChaine const &jeton, UniChaine const &message, std::function<void()> rappel);
ReponseNuvaris ExecuteRequeteGet(UniChaine const &jeton, UniChaine const &cheminEtRequete,
                                 RappelTexteNuvaris rappel);
ReponseNuvaris ExecuteRequetePost(UniChaine const &jeton, UniChaine const &chemin, UniChaine const &corps,
                                  RappelTexteNuvaris rappel);
ReponseNuvaris DonneListeDocumentsAbonnementPublic(UniChaine const &jeton, int types, RappelTexteNuvaris rappel);
ReponseNuvaris AbonneDocumentsAbonnementPublic(UniChaine const &jeton, int types, UniChaine const &corps,
                                               RappelTexteNuvaris rappel);
ReponseNuvaris DonneListeDocumentsOrphelins(UniChaine const &jeton, RappelTexteNuvaris rappel);
ReponseNuvaris DonneDocumentsOrphelins(UniChaine const &jeton, UniChaine const &corps, RappelTexteNuvaris rappel);
ReponseNuvaris DonneListeRedacteurs(UniChaine const &jeton, RappelTexteNuvaris rappel);
ReponseNuvaris TransfereDocument(UniChaine const &jeton, UniChaine const &corps, RappelTexteNuvaris rappel);

// The details of a failed answer's body: "statusCode" (a JSON string) under
// erreurSousJacente, "erreurs" under message, "nomDoublon" as a list under
// doublons, the whole body under jsonErreur; nothing for an empty, null or
// unreadable body.
std::optional<DErreur::Details> LisDetailsErreurNuvaris(UniChaine const &corps);
// The error of an answer that is not a success.
DErreur ErreurNuvarisDepuisReponse(ReponseRequete const &reponse);

namespace requetes_nuvaris {
// True while a completion of the online clients runs on this thread: a
// blocking call made there would wait for itself.
bool EstSurFilDeLivraison();
class MarqueLivraison {
public:
    MarqueLivraison();
    ~MarqueLivraison();
    MarqueLivraison(MarqueLivraison const &) = delete;
    MarqueLivraison &operator=(MarqueLivraison const &) = delete;

private:
    bool avant;
};
} // namespace requetes_nuvaris
