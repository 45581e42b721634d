#pragma once

// Test doubles of the simple-corrector host: links to the agent (recording,
// throwing for some clients, blocking until released) and a recording corrector
// that needs no engine.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <string>
#include <vector>

#include <QCoreApplication>

#include <nlohmann/json.hpp>

#include "Quorvel/simple-corrector/GestionnaireMessageCorrecteurSimple.h"

namespace soutienpont {

using namespace std::chrono_literals;
namespace cs = correcteur::simple;

// What the links received, shared with the test (the host owns the link).
struct Reception {
    mutable std::mutex mutex;
    std::condition_variable change;
    std::vector<nlohmann::json> messages;
    // Clients whose messages fail.
    std::vector<std::string> refuses;
    // While set, the link blocks on every message until it is cleared.
    bool bloque = false;
    int nbBloques = 0;
    std::atomic<int> nbEchecs{0};

    std::vector<nlohmann::json> Messages() const
    {
        std::lock_guard verrou(mutex);
        return messages;
    }
    std::vector<nlohmann::json> Pour(std::string const &client) const
    {
        std::vector<nlohmann::json> r;
        for (nlohmann::json const &m : Messages())
            if (m.value("uuidDestinataire", std::string()) == client)
                r.push_back(m);
        return r;
    }
    void Debloque()
    {
        {
            std::lock_guard verrou(mutex);
            bloque = false;
        }
        change.notify_all();
    }
    // Waits (processing the GUI thread's events) until the predicate holds.
    bool Attends(std::function<bool(std::vector<nlohmann::json> const &)> const &condition,
                 std::chrono::milliseconds delai = 120s) const
    {
        auto const limite = std::chrono::steady_clock::now() + delai;
        for (;;) {
            if (condition(Messages()))
                return true;
            if (std::chrono::steady_clock::now() > limite)
                return false;
            if (QCoreApplication::instance() != nullptr)
                QCoreApplication::processEvents();
            std::this_thread::sleep_for(2ms);
        }
    }
};

class LienEnregistreur final : public cs::LienAgentCorrecteurSimple {
public:
    explicit LienEnregistreur(std::shared_ptr<Reception> reception) : reception(std::move(reception)) {}
    void Envoie(nlohmann::json &message) override
    {
        std::unique_lock verrou(reception->mutex);
        if (reception->bloque) {
            ++reception->nbBloques;
            reception->change.notify_all();
            reception->change.wait(verrou, [&] { return !reception->bloque; });
        }
        std::string const client = message.value("uuidDestinataire", std::string());
        for (std::string const &refuse : reception->refuses)
            if (refuse == client) {
                ++reception->nbEchecs;
                throw std::runtime_error("agent injoignable");
            }
        // What the product's link adds.
        message["_dib105"] = "correcteurSimple";
        message["Synchrone"] = false;
        reception->messages.push_back(message);
        reception->change.notify_all();
    }

private:
    std::shared_ptr<Reception> reception;
};

// A corrector without the engine: it records the actions it is given and
// lends the test its events callback.
struct CorrecteurEnregistreur final : cs::CorrecteurDuPont {
    explicit CorrecteurEnregistreur(cs::ParametresCorrecteurPont p) : parametres(std::move(p)) {}
    ~CorrecteurEnregistreur() override
    {
        if (parametres.oubli)
            parametres.oubli();
        ++*detruits;
    }
    void AppliqueAction(correcteur::async::Action const &action) override { actions.push_back(action); }

    cs::ParametresCorrecteurPont parametres;
    std::vector<correcteur::async::Action> actions;
    std::shared_ptr<int> detruits;
};

} // namespace soutienpont
