#pragma once

// The engine's start and stop reach a few static entry points of later
// subsystems (the settings catalogue's defaults, the language-model cache, the
// analysis workers) and two outside services (the user's roaming folder, the
// alert shown to the user) through this one interface. The program installs the
// real one at start-up, before the engine starts; tests install fakes. Without
// one installed, the calls to later subsystems are skipped, the roaming folder
// comes from libcorekit and an alert is only logged.

#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"

class ContextePerso;
class DAlerteInfo;
class InterfaceRovavo_MotResultat;

namespace libparlance {

class LIBPARLANCE_EXPORT ServicesExternes {
public:
    ServicesExternes() = default;
    ServicesExternes(ServicesExternes const &) = delete;
    ServicesExternes &operator=(ServicesExternes const &) = delete;
    virtual ~ServicesExternes();

    // The product's folder in the user's roaming application data; throws when
    // it cannot be determined.
    virtual UniChemin DonneDossierDonneesItinerant() = 0;
    // Shows an alert through the host's alert delegate; the user's answer.
    virtual int AlerteParDeleguay(DAlerteInfo const &alerte) = 0;
    // The default of the two outside terminology search engines for a context.
    virtual bool DonneValeurDefautGDTEtTermium(ContextePerso const &contexte) = 0;
    // Stops the caching of the language-model data.
    virtual void AnnuleMettreEnCacheModeleLangue() = 0;
    // Stops the analysis worker threads of the shared worker pool. By default
    // (and without services installed) the engine's pool is stopped.
    virtual void ArreteFilsAnalyse();
    // The fixed number of analysis workers of the shared pool; by default (and
    // without services installed) given to the engine's pool.
    virtual void MetsNbAnalyseursFixe(int nb);
    // Switches the analysis workers of the shared pool to or from one thread
    // (waking the waiting ones); by default the engine's pool switches.
    virtual void MetsAnalyseurMonofil(bool monofil);
    // The HTML text of the personal alerts that apply to a silenced word (the
    // analysis results build it through the module of the word's language).
    // Without an implementation of its own, a host answers empty.
    virtual UniChaine DonneAlertesPourMotTu(ContextePerso const &contexte, InterfaceRovavo_MotResultat const *mot);
};

// Installs the services (null: none); the caller keeps ownership and keeps them
// alive while the engine runs. Set before the engine starts, not while it runs.
LIBPARLANCE_EXPORT void MetsServicesExternes(ServicesExternes *services);
LIBPARLANCE_EXPORT ServicesExternes *DonneServicesExternes();

} // namespace libparlance
