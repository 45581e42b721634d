/*
 * Answers the engine's requests for outside services by passing them on to static routines, and
 * keeps the object that does so registered for the lifetime of a guard. The guard's constructor
 * registers only when the slot is empty, and its destructor undoes only what that constructor did.
 */
#include "Quorvel/application/ServicesExternesQuorvel.h"

#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libparlance/catalogue/ReglagesLinguistiques.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/results/ResAnalyseSegment.h"

UniChemin ServicesExternesQuorvel::DonneDossierDonneesItinerant()
{
    return RoutinesRepertoire::DonneDossierDonneesApplicationUtilisateurItinerantQuorvel();
}

int ServicesExternesQuorvel::AlerteParDeleguay(DAlerteInfo const &alerte)
{
    return DAlerteDeleguay::DAlerteParDeleguay(alerte);
}

bool ServicesExternesQuorvel::DonneValeurDefautGDTEtTermium(ContextePerso const &contexte)
{
    return ReglagesLinguistiques::DonneValeurDefautGDTEtTermium(contexte);
}

UniChaine ServicesExternesQuorvel::DonneAlertesPourMotTu(ContextePerso const &contexte,
                                                         InterfaceRovavo_MotResultat const *mot)
{
    // The engine's word results are all MotResultatImpl; the text only reads it.
    auto *impl = const_cast<MotResultatImpl *>(dynamic_cast<MotResultatImpl const *>(mot));
    // The cast gives null both for a null word and for another implementation of the interface;
    // the tooltip is then empty.
    return impl != nullptr ? ResAnalyseImpl::DonneAlertesPourMotTu(contexte, impl) : UniChaine();
}

InstallationServicesExternesQuorvel::InstallationServicesExternesQuorvel()
{
    // services stays null here, which later tells the destructor that it has nothing to undo.
    if (libparlance::DonneServicesExternes() != nullptr)
        return;
    services = new ServicesExternesQuorvel;
    libparlance::MetsServicesExternes(services);
}

InstallationServicesExternesQuorvel::~InstallationServicesExternesQuorvel()
{
    if (services == nullptr)
        return;
    // The slot may have been given to another object since; it is emptied before the delete so
    // that it never holds a dead pointer.
    if (libparlance::DonneServicesExternes() == services)
        libparlance::MetsServicesExternes(nullptr);
    delete services;
}
