#include "Quorvel/application-core/DossiersQuorvel.h"

#include "libappcore/connector/ReseauIniQuorvel.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"

UniChemin DonneCheminDossierConfiguration()
{
    return UniChemin(RoutinesQuorvelQt::DonneDossierConfiguration());
}

UniChemin DonneDossierNuvaris()
{
    UniChemin dossier = RoutinesRepertoire::DonneDossierDonneesApplicationUtilisateurLocalQuorvel();
    // One separator between the folder and the component, whether or not the
    // folder ends with one.
    dossier.AjouteComposantChemin(UniChemin(UniChaine(u"Nuvaris")));
    return dossier;
}

UniChemin DonneDossierDonneesItinerant()
{
    return RoutinesRepertoire::DonneDossierDonneesApplicationUtilisateurItinerantQuorvel();
}

UniChemin DonneEmplacementFichiersPersonnelsReseau()
{
    // Read only: looking the folders up never creates a configuration.
    ReseauIniQuorvel const *reseau = ReseauIniQuorvel::Instance(false);
    return reseau ? reseau->DonneEmplacementFichiersPersonnels() : kUniCheminNul;
}

UniChemin DonneDossierDefautDicoPersoReseau()
{
    ReseauIniQuorvel const *reseau = ReseauIniQuorvel::Instance(false);
    return reseau ? reseau->DonneDossierDefautDicoPerso() : kUniCheminNul;
}
