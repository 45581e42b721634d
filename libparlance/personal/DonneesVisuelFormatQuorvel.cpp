/*
 * Locates the optional module's file and reaches its shared reader through the function links
 * returned by DonneLiensEntree. Each link is tested before it is called, so a missing one gives an
 * empty path, no action or a null pointer instead of a failed call.
 */
#include "libparlance/personal/DonneesVisuelFormatQuorvel.h"

#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libparlance/personal/LiensEntree.h"

namespace visuel {

DonneesVisuelFormatQuorvel::~DonneesVisuelFormatQuorvel() = default;

bool DonneesVisuelFormatQuorvel::UtilisableAvecPrefs(PrefsLingPub const &) const
{
    return true;
}

UniChemin DonneesVisuelFormatQuorvel::CheminModule(ContextePerso const &contexte)
{
    auto const &lien = libparlance::DonneLiensEntree().cheminModuleVisuel;
    UniChaine dossier = lien ? lien(contexte) : UniChaine();
    if (dossier.EstVide())
        return UniChemin();
    // The folder must end with a separator before the name is appended: "C:\Prefs" becomes
    // "C:\Prefs\ModuleVisuel.psi".
    RoutinesRepertoire::AjouteBackslashFinRepertoire(dossier);
    dossier += UniChaine(u"ModuleVisuel.psi");
    return UniChemin(dossier);
}

bool DonneesVisuelFormatQuorvel::ModuleEstInstallay(ContextePerso const &contexte)
{
    UniChemin const chemin = CheminModule(contexte);
    if (chemin.EstVide() || !RoutinesFichier::FichierExiste(chemin))
        return false;
    auto const &desactive = libparlance::DonneLiensEntree().moduleVisuelDesactive;
    // Without this link nothing can switch the module off, so an existing file is enough.
    return !(desactive && desactive(contexte));
}

void DonneesVisuelFormatQuorvel::NouvelleInstance(ContextePerso &contexte)
{
    auto const &lien = libparlance::DonneLiensEntree().creeDonneesVisuel;
    if (lien)
        lien(contexte);
}

DonneesVisuelFormatQuorvel *DonneesVisuelFormatQuorvel::PreteInstance()
{
    auto const &lien = libparlance::DonneLiensEntree().donneesVisuel;
    return lien ? lien() : nullptr;
}

} // namespace visuel
