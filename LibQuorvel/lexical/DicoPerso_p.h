#pragma once

// What the personal-data services share inside the library: their locks, the
// delegate installed for one engine call, and the prefix of their log lines.

#include <mutex>
#include <string>

#include "LibQuorvel/corrector/CorrecteurAsync_p.h"
#include "LibQuorvel/lexical/DicoPerso.h"
#include "LibQuorvel/lexical/ServicesLexicaux_p.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"

namespace dicoperso::interne {

// "DicoPerso: " and the trace's message prefix.
inline std::string Prefixe(StTrace const &trace)
{
    return serviceslexicaux::Prefixe("DicoPerso", trace);
}

// A reading service: the context's engine objects are not safe for two
// callers at once.
struct Lecture {
    explicit Lecture(ContextePerso const &contexte) : services(serviceslexicaux::VerrouilleContexte(contexte)) {}
    std::unique_lock<std::mutex> services;
};

// A writing service also keeps the context's sessions from writing (locale,
// settings) in the middle of its own write.
struct Ecriture {
    explicit Ecriture(ContextePerso const &contexte)
        : services(serviceslexicaux::VerrouilleContexte(contexte)),
          sessions(correcteur::async::VerrouContextesPartages())
    {
    }
    std::unique_lock<std::mutex> services;
    std::unique_lock<std::mutex> sessions;
};

// The caller's delegate on the controller for one engine call (only when
// there is one, unless toujours); whatever way the call leaves, the delegate
// that was there before comes back, so that a window of the same process that
// watches the controller is not unhooked by a service call.
class DelegueInstalle {
public:
    DelegueInstalle(CtrlDicoPerso &ctrl, DelegueDonneesInfosPersonnelles *delegue, bool toujours = false)
        : ctrl(ctrl), actif(toujours || delegue != nullptr), precedent(ctrl.Delegue())
    {
        if (actif)
            ctrl.MetsDelegue(delegue);
    }
    DelegueInstalle(DelegueInstalle const &) = delete;
    DelegueInstalle &operator=(DelegueInstalle const &) = delete;
    ~DelegueInstalle()
    {
        if (actif)
            ctrl.MetsDelegue(precedent);
    }

private:
    CtrlDicoPerso &ctrl;
    bool actif;
    DelegueDonneesInfosPersonnelles *precedent;
};

} // namespace dicoperso::interne
