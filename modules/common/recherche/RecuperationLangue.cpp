/*
 * Gives each language a plain callback by keeping its matrices in process-wide state: binding
 * publishes a raw pointer in an atomic slot, and that language's function loads the slot at every
 * call. One function-local static holds both slots and the list that owns the matrices.
 */
#include "modules/common/recherche/RecuperationLangue.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/prisms/RecuperationGraphique.h"

namespace recherche {

namespace {

struct Liaisons {
    std::mutex verrou;
    std::vector<std::shared_ptr<typInfoErreurMatriceCout const>> gardees;
    std::atomic<typInfoErreurMatriceCout const *> francais{nullptr}, anglais{nullptr};
};

Liaisons &LesLiaisons()
{
    static Liaisons liaisons;
    return liaisons;
}

bool RecuperationFR(nbk::RecuperationFormeParams const &etape)
{
    return RecuperationGraphiqueFormeAccepte(etape, LesLiaisons().francais.load(std::memory_order_acquire));
}

bool RecuperationEN(nbk::RecuperationFormeParams const &etape)
{
    return RecuperationGraphiqueFormeAccepte(etape, LesLiaisons().anglais.load(std::memory_order_acquire));
}

} // namespace

nbk::RecuperationForme LieMatricesRecuperation(eLangue langue, std::shared_ptr<typInfoErreurMatriceCout const> matrices)
{
    if (matrices == nullptr)
        return nullptr;
    Liaisons &l = LesLiaisons();
    std::lock_guard<std::mutex> garde(l.verrou);
    typInfoErreurMatriceCout const *const brut = matrices.get();
    // Ownership is stored before the pointer is published, so a reader never loads matrices that
    // nobody holds. The raw pointer is taken first because the move empties the parameter.
    l.gardees.push_back(std::move(matrices));
    if (langue == eLangue::Francais) {
        l.francais.store(brut, std::memory_order_release);
        return RecuperationFR;
    }
    // Every language other than Francais ends up in this slot.
    l.anglais.store(brut, std::memory_order_release);
    return RecuperationEN;
}

} // namespace recherche
