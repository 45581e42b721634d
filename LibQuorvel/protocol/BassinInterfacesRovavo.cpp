/*
 * Lends lexical interfaces from the front of one shared queue and takes them back at its end,
 * counting both movements. Each successful loan must be matched by exactly one return, since the
 * queue does not look for duplicates.
 */
#include "LibQuorvel/protocol/BassinInterfacesRovavo.h"

#include <atomic>
#include <deque>
#include <mutex>

#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/engine/ContextePerso.h"

namespace {

std::mutex &Verrou()
{
    static std::mutex verrou;
    return verrou;
}

// Touch the queue only while holding Verrou; the returned reference gives no protection by itself.
std::deque<InterfaceRovavo *> &Bassin()
{
    static std::deque<InterfaceRovavo *> bassin;
    return bassin;
}

std::atomic<unsigned long long> gEmprunts{0};
std::atomic<unsigned long long> gRetours{0};

} // namespace

InterfaceRovavo *EmprunteInterfaceRovavo(ContextePerso &contexte)
{
    {
        std::lock_guard l(Verrou());
        if (!Bassin().empty()) {
            InterfaceRovavo *interface = Bassin().front();
            Bassin().pop_front();
            interface->MetsContextePerso(&contexte);
            gEmprunts.fetch_add(1, std::memory_order_relaxed);
            return interface;
        }
    }
    // Reached with the mutex released, so a creation does not hold up other borrowers.
    InterfaceRovavo *nouvelle = InterfaceRovavo::CreeInstance(contexte);
    if (nouvelle != nullptr)
        gEmprunts.fetch_add(1, std::memory_order_relaxed);
    return nouvelle;
}

void RendsInterfaceRovavo(InterfaceRovavo *interface)
{
    if (interface == nullptr)
        return;
    gRetours.fetch_add(1, std::memory_order_relaxed);
    std::lock_guard l(Verrou());
    Bassin().push_back(interface);
}

void LibereInterfacesRovavo()
{
    std::deque<InterfaceRovavo *> anciennes;
    {
        std::lock_guard l(Verrou());
        // Swapped out under the lock and deleted after it, so the destructors run without the
        // mutex.
        anciennes.swap(Bassin());
    }
    for (InterfaceRovavo *interface : anciennes)
        delete interface;
}

CompteursBassinInterfacesRovavo DonneCompteursBassinInterfacesRovavo()
{
    return {gEmprunts.load(), gRetours.load()};
}
