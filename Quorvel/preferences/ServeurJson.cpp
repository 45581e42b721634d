/*
 * Builds the path of "serveur.json" in the configuration folder and hands it to the shared reader
 * for a text value or the synchronisation delay; without a folder, both readings give their empty
 * result.
 */
#include "Quorvel/preferences/ServeurJson.h"

#include "Quorvel/application-core/DossiersQuorvel.h"

namespace serveur_json {

UniChemin DonneCheminServeurJson()
{
    UniChemin dossier = DonneCheminDossierConfiguration();
    // Stops here so that the bare file name is never used as a relative path.
    if (dossier.EstVide())
        return {};
    return dossier.DonneChaineEnAjoutantComposantChemin(UniChemin(UniChaine(u"serveur.json")));
}

} // namespace serveur_json

UniChaine DonneValeurServeurJson(UniChaine const &cle)
{
    UniChemin const chemin = serveur_json::DonneCheminServeurJson();
    if (chemin.EstVide())
        return {};
    return serveur_json::LisValeurFichier(chemin, cle);
}

std::optional<int32_t> DonneDelaiSynchroServeurJson(std::vector<UniChaine> const &nomsAcceptes)
{
    UniChemin const chemin = serveur_json::DonneCheminServeurJson();
    if (chemin.EstVide())
        return std::nullopt;
    return serveur_json::LisDelaiSynchroFichier(chemin, nomsAcceptes);
}
