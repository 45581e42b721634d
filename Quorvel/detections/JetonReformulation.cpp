/*
 * Writes through a store obtained for this one call and released on return; the token goes first,
 * then the optional connection data.
 */
#include "Quorvel/detections/JetonReformulation.h"

#include "Quorvel/online-account/GestionnaireJetonAuthentification.h"

void EnregistreJetonReformulation(UniChaine const &jeton, std::optional<UniChaine> const &connexion)
{
    std::unique_ptr<GestionnaireJetonAuthentification> const magasin = CreeGestionnaireJetonAuthentification();
    magasin->MetsJetonReformulation(jeton);
    if (connexion)
        magasin->MetsConnexionReformulation(*connexion);
}
