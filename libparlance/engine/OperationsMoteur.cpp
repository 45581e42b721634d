#include "libparlance/engine/OperationsMoteur.h"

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

} // namespace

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
