#include "libparlance/engine/OperationsMoteur.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "libcorekit/foundation/FileOperations.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"

namespace libparlance {

namespace {

nbk::GroupeOperations &GroupeMoteur()
{
    static nbk::GroupeOperations groupe;
    return groupe;
}

struct ArretsHotes {
    std::mutex verrou;
    std::vector<void (*)()> arrets;
};

ArretsHotes &LesArretsHotes()
{
    static ArretsHotes arrets;
    return arrets;
}

} // namespace

void InscrisArretAvantFinalisation(void (*arret)())
{
    if (arret == nullptr)
        return;
    ArretsHotes &a = LesArretsHotes();
    std::lock_guard<std::mutex> const garde(a.verrou);
    if (std::find(a.arrets.begin(), a.arrets.end(), arret) == a.arrets.end())
        a.arrets.push_back(arret);
}

void ArreteTravauxHotes()
{
    std::vector<void (*)()> arrets;
    {
        // Called without the lock: a stop may register another.
        ArretsHotes &a = LesArretsHotes();
        std::lock_guard<std::mutex> const garde(a.verrou);
        arrets = a.arrets;
    }
    for (void (*arret)() : arrets)
        arret();
}

void AttendsOperationsMoteur()
{
    GroupeMoteur().AttendreLaFinDesOperations();
}

void RechargeFichiersSurDisque(uint32_t masqueLangues)
{
    GroupeMoteur().AjouteOperationBloc(nbk::FileOperations::GlobaleDeDefaut(), [masqueLangues] {
        for (LibparlanceAbs *module : DonneModulesDeLangueCharges())
            if ((masqueLangues & (1u << static_cast<uint32_t>(module->DonneLangue()))) != 0)
                module->RechargeFichiersSurDisque();
    });
}

} // namespace libparlance
