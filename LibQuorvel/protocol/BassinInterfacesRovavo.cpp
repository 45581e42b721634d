#include "LibQuorvel/protocol/BassinInterfacesRovavo.h"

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

std::deque<InterfaceRovavo *> &Bassin()
{
    static std::deque<InterfaceRovavo *> bassin;
    return bassin;
}

} // namespace

InterfaceRovavo *EmprunteInterfaceRovavo(ContextePerso &contexte)
{
    {
        std::lock_guard l(Verrou());
        if (!Bassin().empty()) {
            InterfaceRovavo *interface = Bassin().front();
            Bassin().pop_front();
            interface->MetsContextePerso(&contexte);
            return interface;
        }
    }
    return InterfaceRovavo::CreeInstance(contexte);
}

void RendsInterfaceRovavo(InterfaceRovavo *interface)
{
    if (interface == nullptr)
        return;
    std::lock_guard l(Verrou());
    Bassin().push_back(interface);
}

void LibereInterfacesRovavo()
{
    std::deque<InterfaceRovavo *> anciennes;
    {
        std::lock_guard l(Verrou());
        anciennes.swap(Bassin());
    }
    for (InterfaceRovavo *interface : anciennes)
        delete interface;
}
