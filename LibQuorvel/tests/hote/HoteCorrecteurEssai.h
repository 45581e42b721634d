#pragma once

// A test host of a real correction session: it drains the journal on every
// notification into its own list, records the session's log lines, and waits
// for given events with steady-clock deadlines. Linked by the tests that need a
// real session (a static test library, never installed).

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "LibQuorvel/corrector/CorrecteurAsync.h"

namespace hoteessai {

using namespace std::chrono_literals;

class HoteCorrecteurEssai : public correcteur::async::CorrecteurAsync {
public:
    using Evenement = correcteur::async::Evenement;

    // The options' Loggeur is replaced by the host's recorder.
    explicit HoteCorrecteurEssai(correcteur::async::OptionsSessionCorrecteurAsync options);
    ~HoteCorrecteurEssai() override;

    // Every event received so far, in order.
    std::vector<Evenement> Evenements() const;
    // Blocks until the predicate holds on the events received, or the delay
    // passes (false).
    bool Attends(std::function<bool(std::vector<Evenement> const &)> const &condition,
                 std::chrono::milliseconds delai = 120s) const;
    bool AttendsFinAnalyse(uint32_t version, std::chrono::milliseconds delai = 120s) const;
    bool AttendsErreur(std::chrono::milliseconds delai = 120s) const;
    // Forgets the events received so far.
    void Vide();
    int NbNotifications() const;
    std::vector<std::string> LignesInfo() const;
    std::vector<std::string> LignesErreur() const;

    template <class T> std::vector<T> DeType() const
    {
        std::vector<T> r;
        for (Evenement const &e : Evenements())
            if (auto const *v = std::get_if<T>(&e))
                r.push_back(*v);
        return r;
    }
    template <class T> static std::size_t Compte(std::vector<Evenement> const &evenements)
    {
        std::size_t n = 0;
        for (Evenement const &e : evenements)
            n += std::holds_alternative<T>(e);
        return n;
    }

    using CorrecteurAsync::ConsommerJournalEvenements;

private:
    struct Etat;
    static correcteur::async::OptionsSessionCorrecteurAsync AvecLoggeur(
        correcteur::async::OptionsSessionCorrecteurAsync options, std::shared_ptr<Etat> const &etat);
    HoteCorrecteurEssai(correcteur::async::OptionsSessionCorrecteurAsync options, std::shared_ptr<Etat> etat);
    void Draine();

    std::shared_ptr<Etat> etat;
};

} // namespace hoteessai
