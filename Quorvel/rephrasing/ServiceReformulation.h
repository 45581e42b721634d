#pragma once

// The corrector window's client of the online rephrasing service: one sentence
// (or run of sentences) at a time, over the program's HTTP layer, signing in
// with the user's account when the service wants a rephrasing token.
//
// Every call of DonneReformulations calls its callback exactly once, on a
// worker thread (the HTTP layer's or one of the default global queue), never on
// the GUI thread: the caller posts the answer to its own thread. The answer is
// three optional values: the proposals, the number of parallel requests the
// service allows, and the error (services domain). A failure is always an
// error, never three absent values.
//
// The sign-in state is the process's: the rephrasing token in use (a copy of
// the token store's), whether a sign-in runs, and when the last one started.
// Only one sign-in runs at a time, none within 10 seconds of the previous
// start; a request that needs a token while one runs waits for its end (at
// most the wait given to the constructor) without holding a worker thread.
//
// The tokens are secrets: they travel only in the cookie, the query of the
// sign-in (percent-encoded) and the token store, never in a journal line or an
// error.
//
// Without a rephrasing address or an account site nothing is sent: the answer
// is the error 990 at once.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "Quorvel/cloud-sync/DErreur.h"
#include "Quorvel/rephrasing/ReponsesReformulation.h"
#include "libcorekit/strings/UniChaine.h"

using RappelReformulations = std::function<void(std::optional<PropositionsReformulation>, std::optional<int>,
                                                std::optional<DErreur>)>;

// The one operation the rephrasing controller asks of a service, so that its
// tests can script the answers.
class IServiceReformulation {
public:
    virtual ~IServiceReformulation() = default;
    virtual void DonneReformulations(InformationPourRequete info, RappelReformulations rappel) = 0;
};

class ServiceReformulation : public IServiceReformulation {
public:
    using RappelJeton = std::function<void(std::optional<UniChaine> const &, std::optional<DErreur> const &)>;

    // Time-outs: of each HTTP exchange without traffic, and of a request's
    // wait for another request's sign-in.
    explicit ServiceReformulation(std::chrono::milliseconds delaiRequete = std::chrono::seconds(15),
                                  std::chrono::milliseconds delaiAttente = std::chrono::seconds(15));

    void DonneReformulations(InformationPourRequete info, RappelReformulations rappel) override;

    // Obtains a rephrasing token: the one in use unless it is the refused one,
    // else from a new sign-in through the account service. Returns at once; the
    // callback runs once on a worker thread.
    void AuthentifieToi(UniChaine jetonCompte, std::optional<UniChaine> jetonRefuse, RappelJeton rappel);

    // Both a rephrasing address and an account site are configured.
    static bool EstConfigure();
    // The rephrasing service's base address without a trailing "/": the https
    // value of "ServiceReformulation" in the server-selection file (a bare host
    // name standing for https://<name>), else the build's; empty when neither.
    static UniChaine DonneUrlServiceReformulation();

    // For the tests: forgets the token in use and the last sign-in's start.
    // Only while no request is in flight.
    static void OublieEtat();

private:
    std::chrono::milliseconds delaiRequete;
    std::chrono::milliseconds delaiAttente;
};
