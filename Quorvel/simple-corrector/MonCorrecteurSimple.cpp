// The simple corrector of one client of the bridge.

#include "Quorvel/simple-corrector/MonCorrecteurSimple.h"

#include <exception>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "LibQuorvel/corrector/BassinAnalyseurs.h"
#include "LibQuorvel/corrector/StTrace.h"
#include "libcorekit/platform/Journalisation.h"

namespace correcteur::simple {

namespace {

// Connects one client's corrector session to the bridge's events callback. Actions enter through
// AppliqueAction; results come back when the base class notifies, which locks the shared Drain,
// empties the event journal and passes the events on one by one. The notification holds the Drain
// and not the corrector, so a late one finds a null owner instead of a destroyed object. This
// depends on the owner pointer being set last in construction and cleared under the mutex in
// destruction.
DJournalisation const kCategorieCorrecteurSimple(u"Connecteur");

// The values are positional: they must follow the order in which OptionsSessionCorrecteurAsync
// takes them.
correcteur::async::OptionsSessionCorrecteurAsync OptionsPont(StTrace const &trace, ContextePerso &contexte,
                                                             correcteur::async::Loggeur loggeur,
                                                             boost::asio::thread_pool &bassinFils,
                                                             std::string const &identifiant,
                                                             correcteur::async::FonctionReformulation reformulation)
{
    return correcteur::async::OptionsSessionCorrecteurAsync{
        bassinFils, trace, contexte, DonneBassinAnalyseurs(), std::move(loggeur), 0, identifiant, nullptr, false,
        true, std::move(reformulation)};
}

// The session refuses empty log callbacks: the bridge keeps no trace.
correcteur::async::Loggeur Complete(correcteur::async::Loggeur loggeur)
{
    // One do-nothing lambda serves the three slots, and each slot is tested by itself, so a caller
    // may supply just one callback and keep it.
    auto const rien = [](StTrace const &, char const *) {};
    if (!loggeur.info)
        loggeur.info = rien;
    if (!loggeur.secondaire)
        loggeur.secondaire = rien;
    if (!loggeur.erreur)
        loggeur.erreur = rien;
    return loggeur;
}

} // namespace

// What the notify callback reaches: it outlives the corrector as long as a
// callback holds it, and forgets the corrector when the destruction begins.
struct MonCorrecteurSimple::Drain {
    // Held during the events callback too. It is not recursive, so that callback must not call
    // TransmetsEvenements or destroy this corrector on the same thread.
    std::mutex mutex;
    // Null until the constructor body has run and again once destruction has begun; a notification
    // in either period does nothing.
    MonCorrecteurSimple *proprietaire = nullptr;
    FonctionEvenements evenements;
    std::string identifiant;
};

MonCorrecteurSimple::MonCorrecteurSimple(FonctionEvenements evenements, ContextePerso &contexte,
                                         correcteur::async::Loggeur loggeur, boost::asio::thread_pool &bassinFils,
                                         [[maybe_unused]] unsigned masqueLangues, std::string const &identifiant,
                                         correcteur::async::FonctionReformulation reformulation,
                                         std::function<void()> oubliEnvois)
    : MonCorrecteurSimple(std::make_shared<Drain>(), std::move(evenements), contexte, std::move(loggeur), bassinFils,
                          identifiant, std::move(reformulation), std::move(oubliEnvois))
{
}

// The Drain is a parameter because the base class is initialised before the members: the lambda
// takes its own shared_ptr copy first, and only then is the parameter moved into the member.
// Capturing this instead would leave a late notification with a dangling pointer.
MonCorrecteurSimple::MonCorrecteurSimple(std::shared_ptr<Drain> drainPartage, FonctionEvenements evenements,
                                         ContextePerso &contexte, correcteur::async::Loggeur loggeur,
                                         boost::asio::thread_pool &bassinFils, std::string const &identifiant,
                                         correcteur::async::FonctionReformulation reformulation,
                                         std::function<void()> oubliEnvois)
    : CorrecteurSimple(OptionsPont(StTrace(), contexte, Complete(std::move(loggeur)), bassinFils, identifiant,
                                   std::move(reformulation)),
                       [drainPartage] {
                           // Locked before the owner is tested, so the destructor cannot clear the
                           // pointer between the test and the call.
                           std::lock_guard verrou(drainPartage->mutex);
                           if (drainPartage->proprietaire != nullptr)
                               drainPartage->proprietaire->TransmetsSousVerrou();
                       }),
      drain(std::move(drainPartage)), oubli(std::move(oubliEnvois))
{
    // The base journals nothing while it is built: no callback ran before this.
    std::lock_guard verrou(drain->mutex);
    drain->evenements = std::move(evenements);
    drain->identifiant = identifiant;
    // Set under the same lock as the callback and the identifier, so no notification sees an owner
    // without them.
    drain->proprietaire = this;
}

MonCorrecteurSimple::~MonCorrecteurSimple()
{
    // Called without the mutex: a notification running on another thread needs it to finish, so
    // waiting for that thread with the mutex held could deadlock.
    InterrompreEtAttendre();
    {
        // Waits for a drain in progress; a callback that starts later finds
        // no corrector.
        std::lock_guard verrou(drain->mutex);
        drain->proprietaire = nullptr;
        // Frees what the callback captured now, even if a notification still keeps the Drain
        // alive.
        drain->evenements = nullptr;
    }
    // Runs after the events callback is cleared, so no new event can be queued behind the purge.
    if (oubli)
        oubli();
}

void MonCorrecteurSimple::AppliqueAction(correcteur::async::Action const &action)
{
    Appliquer(action);
}

void MonCorrecteurSimple::TransmetsEvenements()
{
    std::lock_guard verrou(drain->mutex);
    if (drain->proprietaire != nullptr)
        TransmetsSousVerrou();
}

void MonCorrecteurSimple::TransmetsSousVerrou()
{
    // Taken under the mutex: otherwise one thread could take events 1 and 2, another take 3 and
    // deliver it first.
    std::vector<correcteur::async::Evenement> evenements = ConsommerJournalEvenements();
    for (correcteur::async::Evenement &evenement : evenements) {
        // The try is inside the loop: if event 2 of 3 throws, event 3 is still handed over. The
        // failed event has been moved from and is not retried.
        try {
            drain->evenements(std::move(evenement));
        } catch (std::exception const &e) {
            std::string const ligne = "Correcteur simple " + drain->identifiant + " : événement perdu (" + e.what() + ")";
            Journalisation::AjouteEntree(kCategorieCorrecteurSimple, NiveauErreur, ligne.c_str());
        } catch (...) {
            std::string const ligne = "Correcteur simple " + drain->identifiant + " : événement perdu";
            Journalisation::AjouteEntree(kCategorieCorrecteurSimple, NiveauErreur, ligne.c_str());
        }
    }
}

// 6u sets bits 1 and 2 of masqueLangues (2 + 4). The empty Loggeur is filled with do-nothing
// callbacks by Complete.
std::shared_ptr<CorrecteurDuPont> CreeMonCorrecteurSimple(ParametresCorrecteurPont parametres)
{
    // French and English; no restriction.
    return std::make_shared<MonCorrecteurSimple>(std::move(parametres.evenements), parametres.contextePerso,
                                                 correcteur::async::Loggeur{}, parametres.bassinFils, 6u,
                                                 parametres.identifiant, std::move(parametres.reformulation),
                                                 std::move(parametres.oubli));
}

} // namespace correcteur::simple
