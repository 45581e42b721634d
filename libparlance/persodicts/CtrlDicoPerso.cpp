#include "libparlance/persodicts/CtrlDicoPerso.h"

#include "libcorekit/strings/UniChemin.h"
#include "libparlance/entry/ServicesExternes.h"

CtrlDicoPerso::~CtrlDicoPerso() = default;

UniChaine CtrlDicoPerso::DonneAttributNom(ContextePerso const &contexte, UniChemin const &chemin)
{
    libparlance::ServicesExternes *services = libparlance::DonneServicesExternes();
    return services ? services->DonneAttributNomDicoPerso(contexte, chemin) : UniChaine();
}
