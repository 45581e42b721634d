#pragma once

// The engine with the staged language modules, for the benchmarks that run the
// modules through the whole engine: the application folder pointed at the
// staged tree (unless QUORVEL_APP_DIR says otherwise), a personal context, the
// modules loaded by the engine's loader; and the process's resident size.

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include <QtGlobal>

#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/personal/ContextePersoImpl.h"

namespace bancs {

// Resident bytes of the process (/proc/self/statm).
inline uint64_t Resident()
{
    std::ifstream f("/proc/self/statm");
    uint64_t taille = 0, resident = 0;
    f >> taille >> resident;
    return resident * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

class MoteurModules {
public:
    // dossierApplication: the staged application folder of the build.
    explicit MoteurModules(std::string const &dossierApplication)
    {
        if (qEnvironmentVariableIsEmpty("QUORVEL_APP_DIR"))
            RoutinesGeneralesQt::MetsDossierApplicationCourant(
                UniChaine(dossierApplication, UniChaine::kCodageUTF8));
        uint64_t const r0 = Resident();
        contexte = libparlance::AlloueContextePerso();
        code = libparlance::InitLib(*contexte, typPlateformeLinux, 6, true, &erreurs, true, true, false);
        residentModules = Resident() - r0;
    }
    MoteurModules(MoteurModules const &) = delete;
    MoteurModules &operator=(MoteurModules const &) = delete;

    bool Charge() const { return code == libparlance::kChargementReussi; }

    // The engine stops before the process ends, its workers and modules with it.
    void Arrete()
    {
        if (contexte == nullptr)
            return;
        libparlance::FinaliseLib();
        contexte.reset();
        libparlance::DechargeLib();
    }

    std::unique_ptr<ContextePerso> contexte;
    libparlance::ErreurChargement code = libparlance::kErreurModuleRefuse;
    libparlance::TableErreursChargement erreurs;
    uint64_t residentModules = 0;  // what loading both modules added
};

} // namespace bancs
