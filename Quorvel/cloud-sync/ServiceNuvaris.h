#pragma once

// The face of the cloud service that the rest of the program uses. Each
// operation chooses the credentials, sends its request, reads the answer and
// guarantees its caller a result or an error. The layer owns the cloud
// session: without a session token, or when the service refuses the one sent
// (301, 302), an operation signs in once (AuthentifieToi: a one-use code for
// "nimbal" from the account service, the account token renewed once when it
// expired, then the cloud's cookie) and sends its request once more.
//
// Errors made here (services domain, no details): 303 an answer that cannot
// be read, 994 no account token to sign in with, 996 or 999 a sign-in that
// gave neither a session nor an error, 999 a request that gave neither an
// answer nor an error. Without a cloud address nothing is sent and every
// caller gets 990 at once.
//
// Callbacks run where the network kit delivers finished replies. The two
// synchronous operations block their caller (never that delivery thread: they
// answer 999 there) until their own result is in, at most the requests' own
// time-outs, or until the caller's stop flag is set, which cancels the
// request in flight.

#include <atomic>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Quorvel/cloud-sync/DonneesNuvaris.h"
#include "Quorvel/cloud-sync/RequetesNuvaris.h"

class ServiceNuvaris {
public:
    ServiceNuvaris() = delete;

    template <typename Valeur>
    using Rappel = std::function<void(std::optional<Valeur> const &, std::optional<DErreur> const &)>;
    // The answer's text (none when there is none) and the error.
    using Resultat = std::pair<std::optional<UniChaine>, std::optional<DErreur>>;

    static void AuthentifieToi(UniChaine const &jetonCompte, Rappel<UniChaine> rappel);
    // Whether the service still accepts that session; nothing else is tried.
    static void ValideSessionEnCours(UniChaine const &jeton, RappelErreurNuvaris rappel);

    static Resultat TireDonneesUtilisateur(UniChaine const &corps, int options, int types,
                                           std::atomic<bool> const *arret = nullptr);
    // The first refusal for size (HTTP 413) of the run is reported to the
    // service.
    static Resultat PousseDonneesUtilisateur(UniChaine const &corps, std::atomic<bool> const *arret = nullptr);

    static void PousseOptionsPublicationPourDocument(UniChaine const &idDocument,
                                                     std::vector<OptionsPublication> const &options,
                                                     bool abonnementPublic, RappelErreurNuvaris rappel);
    static void RecupereOptionsPublicationPourDocument(UniChaine const &idDocument,
                                                       Rappel<std::vector<OptionsPublication>> rappel);
    static void RecupereGroupesPourPublication(Rappel<std::vector<InfosGroupe>> rappel);
    static void RecupereListeEditeurs(Rappel<std::vector<InfosEditeur>> rappel);
    // Neither options nor an error: handed over, with no new publication state.
    static void AttribuePublicationAEditeur(UniChaine const &idDocument, int idDestinataire,
                                            UniChaine const &nomUtilisateur, Rappel<OptionsPublication> rappel);
    static void RecupereListeDocumentsAbonnementPublic(int types,
                                                       Rappel<std::vector<InfosDocumentsEnAbonnementLibre>> rappel);
    // Each pair: a document's identifier, and true to end its subscription.
    static void AbonnerDocumentsAbonnementPublic(int types, std::vector<std::pair<UniChaine, bool>> const &abonnements,
                                                 Rappel<std::vector<StructDonneesEtMetadonnees>> rappel);
    static void RecupereListeDocumentsOrphelins(Rappel<std::vector<DocumentOrphelin>> rappel);
    static void RecupereDocumentsOrphelins(std::vector<UniChaine> const &identifiants,
                                           Rappel<std::vector<DocumentOrphelin>> rappel);
};

// {"documents":[...]}: each record that has a guid, with its name, type, its
// version when above 0 and, for dictionaries and rule lists, its sharing flags.
nlohmann::json CreeCorpsTireDonnees(std::vector<std::shared_ptr<synchro::Metadonnees>> const &metadonnees);
// {"documents":[...]}: deletions, then modified documents with their content.
nlohmann::json CreeCorpsPousseDonnees(std::vector<StructDonneesEtMetadonnees> const &elements);
UniChaine CreeCorpsOptionsPublication(UniChaine const &idDocument, std::vector<OptionsPublication> const &options,
                                      bool abonnementPublic);
// Reports the message to the service with the stored session; nothing
// without one.
void NotifieErreurNuvaris(UniChaine const &message);

// A JSON value as the bodies are sent: compact, non-ASCII as UTF-8.
UniChaine EcrisJsonCompact(nlohmann::json const &valeur);

namespace service_nuvaris_essais {
// The size refusal may be reported again.
void OublieNotification413();
} // namespace service_nuvaris_essais
