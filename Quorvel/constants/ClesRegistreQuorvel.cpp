/*
 * Passes each request on to EnvironnementConnexion, where true asks for the per-user key and false
 * for the per-machine one, so no path is written here.
 */
#include "Quorvel/constants/ClesRegistreQuorvel.h"

#include "libappcore/connector/EnvironnementConnexion.h"

namespace cles_registre_quorvel {

UniChaine CleProduit(bool parUtilisateur, char16_t const *version)
{
    return EnvironnementConnexion::DonneCleProduit(parUtilisateur, version);
}

UniChaine CleFabricantMachine() { return EnvironnementConnexion::DonneCleMaker(false); }

UniChaine CleConnecteurUtilisateur() { return EnvironnementConnexion::DonneCleVorlink(true); }

} // namespace cles_registre_quorvel
