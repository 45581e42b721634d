#pragma once

// The services the program lends the engine: the user's roaming folder, the
// alert delegate, the default of the outside terminology searches, and the
// tooltip of a silenced word (the personal alerts that apply to it, through
// the module of its language). Installed before the engine starts, removed
// after it stops.

#include "libparlance/engine/ServicesExternes.h"

class ServicesExternesQuorvel : public libparlance::ServicesExternes {
public:
    UniChemin DonneDossierDonneesItinerant() override;
    int AlerteParDeleguay(DAlerteInfo const &alerte) override;
    bool DonneValeurDefautGDTEtTermium(ContextePerso const &contexte) override;
    // The program keeps no language-model data in a cache of its own.
    void AnnuleMettreEnCacheModeleLangue() override {}
    UniChaine DonneAlertesPourMotTu(ContextePerso const &contexte, InterfaceRovavo_MotResultat const *mot) override;

};

// Installs the program's services while it lives, unless others are already
// in place (a host's or a test's own), which it then leaves alone.
class InstallationServicesExternesQuorvel {
public:
    InstallationServicesExternesQuorvel();
    InstallationServicesExternesQuorvel(InstallationServicesExternesQuorvel const &) = delete;
    InstallationServicesExternesQuorvel &operator=(InstallationServicesExternesQuorvel const &) = delete;
    ~InstallationServicesExternesQuorvel();

private:
    ServicesExternesQuorvel *services = nullptr;
};
