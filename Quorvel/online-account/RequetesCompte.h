#pragma once

// The requests of the account web service: one free function per request.
// Each sends at once and returns; its callback runs exactly once, on the
// thread where the network kit delivers finished replies, with the record
// read or with the error (the services domain). A failed request writes
// "Erreur <code>" in the journal category "Compte brenmar".
//
// Every value of a body or a query is percent-encoded (letters, digits and
// "-._~:/" stay; a space is %20), the application key aside, so that a "&"
// cannot add a field nor a "+" turn into a space. Requests that carry a
// credential (a token, a password, a sign-in code) follow redirections within
// the account site's origin only.
//
// Without an account site (none configured) nothing is sent: the callback runs
// at once, on the caller's thread, with the error 990 and no details.

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "Quorvel/cloud-sync/DErreur.h"
#include "Quorvel/online-account/ReponsesCompte.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"

class ReponseRequete;

// The error of a client that has no service to ask.
inline constexpr int64_t kErreurAucunServiceConfigure = 990;

using RappelAuthentification =
    std::function<void(std::optional<ResultatAuthentification> const &, std::optional<DErreur> const &)>;
using RappelInfosCompteBrenmar =
    std::function<void(std::optional<InfosCompteBrenmar> const &, std::optional<DErreur> const &)>;
using RappelJetonCompte = std::function<void(std::optional<UniChaine> const &, std::optional<DErreur> const &)>;
using RappelServicesExternes = std::function<void(std::optional<std::vector<AuthentificationServiceExterne>> const &,
                                                  std::optional<DErreur> const &)>;
using RappelTypeAuthentification = std::function<void(std::optional<TypeAuthentification> &, std::optional<DErreur>)>;

// POST /api/v1/public/authentification/standard
void AuthentificationCompteBrenmar(UniChaine const &nomUtilisateur, UniChaine const &motPasse,
                                   UniChaine const &cleApplication, UniChaine const &nomAppareil, eLangue langue,
                                   RappelAuthentification rappel);
// POST /api/v1/public/authentification/codeConnexion/valide
void AuthentificationCompteBrenmarSelonJeton(UniChaine const &code, UniChaine const &cleApplication,
                                             UniChaine const &nomAppareil, eLangue langue,
                                             RappelAuthentification rappel);
// GET /api/v1/public/utilisateurs/moi (Bearer)
void DonneInfosCompteBrenmar(UniChaine const &jeton, eLangue langue, bool avecOrganisation,
                             RappelInfosCompteBrenmar rappel);
// POST /api/v1/public/jetons/consommable (Bearer): the one-use code of the
// application; neither a code nor an error when the answer lists only others.
void DonneJetonConsommableAccesService(UniChaine const &jeton, UniChaine const &application, eLangue langue,
                                       RappelJetonCompte rappel);
// GET /api/v1/public/authentification/servicesExternes
void DonneListeAuthentificationServicesExternes(eLangue langue, int largeurIcone, RappelServicesExternes rappel);
// POST /api/v1/public/authentification/type
void DonneTypeAuthentification(UniChaine const &nomUtilisateur, eLangue langue, RappelTypeAuthentification rappel);
// POST /api/v1/public/jetons/renouvele
void RenouveleJetonCompteBrenmar(UniChaine const &jeton, eLangue langue, RappelJetonCompte rappel);

// The error of an answer that is not a success (see the table of codes in the
// implementation).
DErreur ErreurDepuisReponse(ReponseRequete const &reponse);
