#include "libparlance/engine/ServicesExternes.h"

#include <atomic>

namespace libparlance {

namespace {
std::atomic<ServicesExternes *> services{nullptr};
}

ServicesExternes::~ServicesExternes() = default;

UniChaine ServicesExternes::DonneAlertesPourMotTu(ContextePerso const &, InterfaceRovavo_MotResultat const *)
{
    return UniChaine();
}

void MetsServicesExternes(ServicesExternes *s)
{
    services.store(s, std::memory_order_release);
}

ServicesExternes *DonneServicesExternes()
{
    return services.load(std::memory_order_acquire);
}

} // namespace libparlance
