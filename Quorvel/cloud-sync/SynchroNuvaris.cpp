#include "Quorvel/cloud-sync/SynchroNuvaris.h"

#include "libcorekit/platform/RoutinesFichiersBase.h"

namespace {
UniChemin &DossierCompteNuvaris()
{
    static UniChemin dossier;
    return dossier;
}
bool gSynchroNuvarisDisponible = false;
bool gServiceNuvarisUtilisable = false;
} // namespace

UniChemin DonneDossierNuvarisCompte() { return DossierCompteNuvaris(); }

UniChemin DonneDossierDonneesApplication()
{
    return RoutinesRepertoire::DonneDossierDonneesApplicationUtilisateurItinerantQuorvel();
}

bool EstSynchroNuvarisDisponible() { return gSynchroNuvarisDisponible; }

bool ServiceNuvarisUtilisable() { return gServiceNuvarisUtilisable; }

namespace synchro_nuvaris_essais {
void MetsDossierNuvarisCompte(UniChemin const &dossier) { DossierCompteNuvaris() = dossier; }
void MetsSynchroNuvarisDisponible(bool disponible) { gSynchroNuvarisDisponible = disponible; }
void MetsServiceNuvarisUtilisable(bool utilisable) { gServiceNuvarisUtilisable = utilisable; }
} // namespace synchro_nuvaris_essais
