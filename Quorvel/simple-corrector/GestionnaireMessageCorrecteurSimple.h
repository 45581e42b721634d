#pragma once

// The host of the simple correctors that other applications drive through the
// connector agent: one corrector per client identifier ("_dib81"), created by
// the client's "initialiser" action, handed its later actions, removed by
// "suppressionCS". Each corrector's events go back to its client as envelopes
// {"uuidDestinataire", "data"} through the connector agent.
//
// Threads: the correctors analyse on the host's thread pool; the rephrasing
// requests run on the host's I/O threads; one sender thread of its own carries
// every message to the agent, one at a time and in the order queued, on a link
// that only that thread uses. A pool thread only converts an event and queues
// it, so no analysis ever waits for the agent, and the GUI thread, blocked in a
// corrector's destruction, never waits for a pool thread that waits for it.
//
// The bridge is reachable by any local program of the user, so it is bounded:
// at most nbCorrecteursMax correctors (a new client pushes out the least
// recently used one), a corrector idle for delaiInactivite is removed, an
// identifier longer than longueurIdentifiantMax bytes is refused, and a client
// whose messages failed nbEchecsEnvoiMax times in a row loses its corrector. A
// removed client is sent the closing notice "fermeConnexion" (except when the
// agent itself keeps failing). Nothing that a request holds makes ExecuteRequete
// throw: the answer is always the empty text.
//
// The map of correctors is used on the GUI thread only (ExecuteRequete, the
// idle check, the removals that the sender asks for), like the host itself.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "LibQuorvel/corrector/CorrecteurAsync.h"
#include "libcorekit/strings/UniChaine.h"

class ContextePerso;
namespace boost::asio {
class io_context;
} // namespace boost::asio

namespace correcteur::simple {

// Carries one finished message to the connector agent and waits for its answer,
// which is dropped. Throws when the message could not be delivered. Called on
// the host's sender thread only.
class LienAgentCorrecteurSimple {
public:
    virtual ~LienAgentCorrecteurSimple();
    virtual void Envoie(nlohmann::json &message) = 0;
};

// The product's link: CommunicationAgentVorlink::ExecuteRequeteServeurCS on an
// agent link made on the sender thread at its first message (with the local
// channel's time limit on each call).
std::unique_ptr<LienAgentCorrecteurSimple> CreeLienAgentProduit();

// A corrector as the host drives it: the product's is MonCorrecteurSimple; the
// request tables and the fuzz harness use recording ones, without the engine.
class CorrecteurDuPont {
public:
    virtual ~CorrecteurDuPont();
    // Queues the action and returns at once.
    virtual void AppliqueAction(correcteur::async::Action const &action) = 0;
};

// What the host gives a corrector it creates.
struct ParametresCorrecteurPont {
    // Sends one event to the client (converts it and queues its envelope; may
    // throw for an event that cannot be written).
    std::function<void(correcteur::async::Evenement)> evenements;
    // Called by the corrector's destructor once no drain of it runs any more:
    // its queued envelopes are dropped and the one being sent is waited for.
    std::function<void()> oubli;
    ContextePerso &contextePerso;
    boost::asio::thread_pool &bassinFils;
    std::string identifiant;
    correcteur::async::FonctionReformulation reformulation;
};

using FabriqueCorrecteursPont = std::function<std::shared_ptr<CorrecteurDuPont>(ParametresCorrecteurPont)>;
// The rephrasing request function of each new corrector, bound to the host's
// I/O context.
using FabriqueReformulationPont = std::function<correcteur::async::FonctionReformulation(boost::asio::io_context &)>;

struct LimitesPontCorrecteurSimple {
    std::size_t nbCorrecteursMax = 32;
    std::chrono::milliseconds delaiInactivite = std::chrono::minutes(30);
    std::size_t longueurIdentifiantMax = 256;
    unsigned nbEchecsEnvoiMax = 3;
};

struct ConfigurationPontCorrecteurSimple {
    // Empty: MonCorrecteurSimple on the engine.
    FabriqueCorrecteursPont fabrique;
    // Empty: a function that yields no proposal ("no rephrasing available").
    FabriqueReformulationPont reformulation;
    // Null: the product's link.
    std::unique_ptr<LienAgentCorrecteurSimple> lien;
    LimitesPontCorrecteurSimple limites;
    // Empty: the steady clock. The idle check reads it.
    std::function<std::chrono::steady_clock::time_point()> horloge;
    // The processor count as the platform reports it (empty: ask the platform);
    // each set of threads gets at least one thread whatever it says.
    std::optional<unsigned> processeursSignales;
    // Period of the idle check on the GUI thread (zero: no timer, the caller
    // steps VerifieInactivite itself).
    std::chrono::milliseconds periodeVerification = std::chrono::minutes(1);
};

class GestionnaireMessageCorrecteurSimple {
public:
    GestionnaireMessageCorrecteurSimple();
    explicit GestionnaireMessageCorrecteurSimple(ConfigurationPontCorrecteurSimple configuration);
    GestionnaireMessageCorrecteurSimple(GestionnaireMessageCorrecteurSimple const &) = delete;
    GestionnaireMessageCorrecteurSimple &operator=(GestionnaireMessageCorrecteurSimple const &) = delete;
    // Stops the I/O threads, destroys every corrector (each waits for its work),
    // stops the pool, then the sender (what is still queued is dropped).
    ~GestionnaireMessageCorrecteurSimple();

    // One connector request of the route "correcteurSimple": "message"
    // "actionEncapsuleeCS" with "_dib81" and "action", or "suppressionCS" with
    // "_dib81". Always the empty answer; never throws.
    UniChaine ExecuteRequete(ContextePerso &contexte, nlohmann::json const &requete);

    std::shared_ptr<CorrecteurDuPont> DonneCorrecteur(std::string const &identifiant) const;
    // Removes the entry that holds this corrector (compared on the corrector).
    void RetireCorrecteur(std::shared_ptr<CorrecteurDuPont> const &correcteur);

    // Removes the correctors idle for the limit's delay, sending each client
    // "fermeConnexion".
    void VerifieInactivite();

    std::size_t NbCorrecteurs() const;
    LimitesPontCorrecteurSimple const &Limites() const;
    // Threads of the pool and of the I/O context.
    unsigned NbFilsBassin() const;
    unsigned NbFilsES() const;
    // Messages queued, or taken by the sender and not yet through the link
    // (tests wait for 0 before they look at what the agent received).
    std::size_t NbEnvoisEnAttente() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The envelope of one event for one client: {"uuidDestinataire", "data"}, the
// data as the event's message written and carried into nlohmann-json (null when
// it cannot be carried). Throws std::bad_variant_access for a valueless event.
nlohmann::json DonneEnveloppeEvenement(std::string const &identifiant, correcteur::async::Evenement const &evenement);

// The text written to the standard output when an action cannot be applied.
inline constexpr char kLigneErreurActionCS[] = "error: Applique(jsonAction) json est mal formé.";

} // namespace correcteur::simple
