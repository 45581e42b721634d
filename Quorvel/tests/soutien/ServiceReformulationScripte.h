#pragma once

// A rephrasing service for the corrector's tests, given to the corrector's own
// rephrasing controller in place of the online client: every request is
// recorded as the controller sent it, and its answer comes from a table the
// test writes (proposals, an error, the parallel count the service announces),
// after the table's delay, on a worker thread of its own, as the online
// client answers on its network threads. An answer marked never is held until
// the service goes, and its callback is then dropped uncalled.
//
// The controller made by Installe is the product's, with only its service and
// its readiness chosen by the test; its list is the correction zone's view
// once the zone gave one, or the test's own view (for a corrector without a
// zone).

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "Quorvel/cloud-sync/DErreur.h"
#include "Quorvel/rephrasing/ServiceReformulation.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

class CtrlCorrecteur;
class CtrlReformulation;
class InterfaceReformulationQt;

namespace soutien_quorvel {

class ServiceReformulationScripte : public IServiceReformulation {
public:
    // What the service answers to one request.
    struct Reponse {
        PropositionsReformulation candidats;
        std::optional<DErreur> erreur;
        std::optional<int> nbParalleles;
        int delaiMs = 0;
        // Held until the service goes.
        bool jamais = false;
    };
    using Table = std::function<Reponse(UniChaine const &texte, int type)>;

    explicit ServiceReformulationScripte(Table table = {});
    ~ServiceReformulationScripte() override;
    ServiceReformulationScripte(ServiceReformulationScripte const &) = delete;
    ServiceReformulationScripte &operator=(ServiceReformulationScripte const &) = delete;

    void DonneReformulations(InformationPourRequete info, RappelReformulations rappel) override;

    // The requests received so far, in order.
    std::vector<InformationPourRequete> Demandes() const;
    std::size_t NbDemandes() const;
    // Answers not given yet (never-answers included).
    int NbDues() const;

    // Set before the first request; read on the workers.
    Table table;

private:
    struct EnAttente {
        std::chrono::steady_clock::time_point moment;
        Reponse reponse;
        RappelReformulations rappel;
    };
    void Travaille();

    mutable std::mutex verrou;
    std::condition_variable reveil;
    std::vector<InformationPourRequete> demandes;
    std::vector<EnAttente> enAttente;
    int dues = 0;
    bool fin = false;
    std::thread travailleur;
};

// The corrector's rephrasing controller, the product's class, on that
// service, with a configured service; pret false makes it a controller
// without a service (nothing is sent). Without a correction zone, vue (when
// given) is its list.
std::shared_ptr<CtrlReformulation> InstalleReformulation(CtrlCorrecteur &ctrl,
                                                        std::shared_ptr<ServiceReformulationScripte> service,
                                                        InterfaceReformulationQt *vue = nullptr,
                                                        std::shared_ptr<bool> pret = nullptr);

// The event loop runs until the service owes nothing but its never-answers
// and the controller has nothing in flight or waiting, or the time is up;
// true when so.
bool AttendsReformulations(CtrlReformulation const &ctrl, ServiceReformulationScripte const &service,
                           int msMax = 10000);

} // namespace soutien_quorvel
