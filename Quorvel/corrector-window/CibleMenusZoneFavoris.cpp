// The menus' road to the zone's favourites and panes: adding and removing the
// current prism from the navigation bar, restoring the initial bar, and the
// neighbouring panes.

#include "Quorvel/correction-zone/VoletsPrismes.h"
#include "Quorvel/corrector-window/CibleMenusZone.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "libparlance/prisms/Prisme.h"

void CibleMenusZone::BasculeFavori(bool retirer)
{
    if (zone)
        zone->BasculeFavori(retirer);
}

bool CibleMenusZone::ConfirmeRetablissement() { return CtrlCorrecteur::ConfirmeRetablirBarreNavigation(); }

void CibleMenusZone::RetablisBarreNavigationInitiale()
{
    CtrlCorrecteur *c = Ctrl();
    if (c == nullptr || !ConfirmeRetablissement() || !zone)
        return;
    // The asked question ran an event loop: the zone may have gone meanwhile.
    c = Ctrl();
    if (c == nullptr)
        return;
    c->RetablitPrismesFavorisParDefaut(PrismeEstOuDescendDe(c->prismeCourant, Prisme::FiltreReformulation()));
    if (VoletsPrismes *volets = zone->DonneVolets())
        volets->RetablisVoletsStandards();
}

bool CibleMenusZone::FavoriCourantRetirable() const { return zone && zone->PeutRetirerFavori(); }

void CibleMenusZone::ActualiseFavorisCourant(bool niveauQuelconque)
{
    if (zone)
        zone->ActualiseFavorisCourant(niveauQuelconque);
}

bool CibleMenusZone::AVoletVoisin(bool suivant) const { return zone && zone->AVoletVoisin(suivant); }

void CibleMenusZone::SelectionneVoletVoisin(bool suivant)
{
    if (zone)
        zone->SelectionneVoletVoisin(suivant);
}
