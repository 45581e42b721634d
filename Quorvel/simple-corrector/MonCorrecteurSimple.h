#pragma once

// The simple corrector of one client of the bridge: a CorrecteurSimple whose
// notify callback drains the event journal and hands each event, in journal
// order, to the events callback (which converts it and queues its envelope).
//
// Drains of one corrector are serialised by the corrector's own mutex, held
// while the journal is taken and its events handed over, so a client receives
// its events in journal order across drains. An event whose handing-over
// throws is logged and dropped; the others go.
//
// Destruction: InterrompreEtAttendre first (no event enters the journal after
// it), then the drain in progress is waited for and no later notification
// reaches the object, then the purge callback drops what is still queued for
// the client and waits for the envelope being sent. Once the destructor has
// returned nothing of this corrector is sent. Created with std::make_shared and
// destroyed on the GUI thread.

#include <functional>
#include <memory>
#include <string>

#include "LibQuorvel/corrector/CorrecteurSimple.h"
#include "Quorvel/simple-corrector/GestionnaireMessageCorrecteurSimple.h"

namespace correcteur::simple {

class MonCorrecteurSimple : public correcteur::async::CorrecteurSimple, public CorrecteurDuPont {
public:
    using FonctionEvenements = std::function<void(correcteur::async::Evenement)>;

    // masqueLangues: bit 1 French, bit 2 English (the languages come from the
    // client's locale and the context; kept for the trace only).
    MonCorrecteurSimple(FonctionEvenements evenements, ContextePerso &contexte, correcteur::async::Loggeur loggeur,
                        boost::asio::thread_pool &bassinFils, unsigned masqueLangues, std::string const &identifiant,
                        correcteur::async::FonctionReformulation reformulation, std::function<void()> oubli = {});
    ~MonCorrecteurSimple() override;

    void AppliqueAction(correcteur::async::Action const &action) override;

    // The notify callback's work: takes the journal and hands every event over.
    void TransmetsEvenements();

private:
    struct Drain;
    // With the drain's mutex held.
    void TransmetsSousVerrou();
    MonCorrecteurSimple(std::shared_ptr<Drain> drain, FonctionEvenements evenements, ContextePerso &contexte,
                        correcteur::async::Loggeur loggeur, boost::asio::thread_pool &bassinFils,
                        std::string const &identifiant, correcteur::async::FonctionReformulation reformulation,
                        std::function<void()> oubli);

    std::shared_ptr<Drain> drain;
    std::function<void()> oubli;
};

// The product's corrector factory of the host.
std::shared_ptr<CorrecteurDuPont> CreeMonCorrecteurSimple(ParametresCorrecteurPont parametres);

} // namespace correcteur::simple
