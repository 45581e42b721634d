#include "libcorekit/platform/InfosApplication.h"

#include <atomic>

#include "libcorekit/platform/Journal.h"

namespace {
std::atomic<JournalAbs *> boiteNoire {nullptr};
} // namespace

namespace RoutinesGeneralesQt {

void InitBoiteNoirePermanenteAvecChemin(UniChemin const &chemin)
{
    JournalAbs *nouveau = JournalAbs::CreeJournal(chemin, true, true);
    delete boiteNoire.exchange(nouveau);
}

JournalAbs *PreteBoiteNoirePermanente()
{
    return boiteNoire.load();
}

void DetruitBoiteNoirePermanente()
{
    delete boiteNoire.exchange(nullptr);
}

} // namespace RoutinesGeneralesQt
