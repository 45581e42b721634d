/*
 * Gathers a correction session's events and log lines so that a test thread can wait on them and
 * read them. The session's notification callback and the reading methods both go through Draine,
 * which moves events from the session's journal into a shared, mutex-guarded list and wakes the
 * waiters. Events accumulate in that list until Vide, so a wait can be satisfied by an event that
 * arrived before it began.
 */
#include "LibQuorvel/tests/hote/HoteCorrecteurEssai.h"

namespace hoteessai {

using correcteur::async::OptionsSessionCorrecteurAsync;

// Held by shared_ptr in the host, the logger callbacks and the notification callback, so it lives
// as long as the last of them. The mutex guards every other field except the condition variable.
struct HoteCorrecteurEssai::Etat {
    mutable std::mutex mutex;
    mutable std::condition_variable condition;
    std::vector<Evenement> evenements;
    int nbNotifications = 0;
    std::vector<std::string> info;
    std::vector<std::string> erreur;
    HoteCorrecteurEssai *hote = nullptr;
};

OptionsSessionCorrecteurAsync HoteCorrecteurEssai::AvecLoggeur(OptionsSessionCorrecteurAsync options,
                                                               std::shared_ptr<Etat> const &etat)
{
    options.loggeur.info = [etat](StTrace const &, char const *texte) {
        std::lock_guard l(etat->mutex);
        etat->info.emplace_back(texte);
    };
    options.loggeur.secondaire = [](StTrace const &, char const *) {};
    options.loggeur.erreur = [etat](StTrace const &, char const *texte) {
        std::lock_guard l(etat->mutex);
        etat->erreur.emplace_back(texte);
    };
    return options;
}

HoteCorrecteurEssai::HoteCorrecteurEssai(OptionsSessionCorrecteurAsync options)
    : HoteCorrecteurEssai(options, std::make_shared<Etat>())
{
}

// The base is built before the etat member exists, so the callbacks capture the parameter e, which
// is moved from only afterwards. Until the body sets hote, notifications are counted but drain
// nothing.
HoteCorrecteurEssai::HoteCorrecteurEssai(OptionsSessionCorrecteurAsync options, std::shared_ptr<Etat> e)
    : CorrecteurAsync(AvecLoggeur(options, e), [e] {
          // Called by the session once the journal stopped being empty.
          HoteCorrecteurEssai *hote = nullptr;
          {
              std::lock_guard l(e->mutex);
              ++e->nbNotifications;
              hote = e->hote;
          }
          // Outside the lock, because Draine takes the same non-recursive mutex.
          if (hote != nullptr)
              hote->Draine();
      }),
      etat(std::move(e))
{
    std::lock_guard l(etat->mutex);
    etat->hote = this;
}

HoteCorrecteurEssai::~HoteCorrecteurEssai()
{
    InterrompreEtAttendre();
}

void HoteCorrecteurEssai::Draine()
{
    std::vector<Evenement> nouveaux = ConsommerJournalEvenements();
    std::lock_guard l(etat->mutex);
    for (Evenement &e : nouveaux)
        etat->evenements.push_back(std::move(e));
    etat->condition.notify_all();
}

std::vector<HoteCorrecteurEssai::Evenement> HoteCorrecteurEssai::Evenements() const
{
    // Events appended before the host was published are drained here.
    const_cast<HoteCorrecteurEssai *>(this)->Draine();
    std::lock_guard l(etat->mutex);
    return etat->evenements;
}

// The predicate runs with the mutex held, so it must not call the host's locking methods. With a
// 50 ms delay and no wake-up, the waits end near 20, 40 and 50 ms, then the predicate decides one
// last time.
bool HoteCorrecteurEssai::Attends(std::function<bool(std::vector<Evenement> const &)> const &condition,
                                  std::chrono::milliseconds delai) const
{
    auto const fin = std::chrono::steady_clock::now() + delai;
    const_cast<HoteCorrecteurEssai *>(this)->Draine();
    std::unique_lock l(etat->mutex);
    while (!condition(etat->evenements)) {
        // Short waits: an event appended without notification (the journal
        // was not empty) is drained by the next round.
        if (etat->condition.wait_until(l, std::min(fin, std::chrono::steady_clock::now() + 20ms)) ==
                std::cv_status::timeout &&
            std::chrono::steady_clock::now() >= fin)
            return condition(etat->evenements);
        l.unlock();
        const_cast<HoteCorrecteurEssai *>(this)->Draine();
        l.lock();
    }
    return true;
}

bool HoteCorrecteurEssai::AttendsFinAnalyse(uint32_t version, std::chrono::milliseconds delai) const
{
    return Attends(
        [version](std::vector<Evenement> const &evenements) {
            // A later version also counts: waiting for 3 ignores an end for 2 and accepts one for
            // 4.
            for (Evenement const &e : evenements)
                if (auto const *f = std::get_if<correcteur::async::evenements::FinAnalyse>(&e))
                    if (f->versionDocument >= version)
                        return true;
            return false;
        },
        delai);
}

bool HoteCorrecteurEssai::AttendsErreur(std::chrono::milliseconds delai) const
{
    return Attends([](std::vector<Evenement> const &e) { return Compte<correcteur::async::evenements::Erreur>(e) > 0; },
                   delai);
}

void HoteCorrecteurEssai::Vide()
{
    // Draining first discards events still in the journal too; the notification count and log
    // lines are kept.
    Draine();
    std::lock_guard l(etat->mutex);
    etat->evenements.clear();
}

int HoteCorrecteurEssai::NbNotifications() const
{
    std::lock_guard l(etat->mutex);
    return etat->nbNotifications;
}

std::vector<std::string> HoteCorrecteurEssai::LignesInfo() const
{
    std::lock_guard l(etat->mutex);
    return etat->info;
}

std::vector<std::string> HoteCorrecteurEssai::LignesErreur() const
{
    std::lock_guard l(etat->mutex);
    return etat->erreur;
}

} // namespace hoteessai
