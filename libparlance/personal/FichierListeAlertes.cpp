#include "libparlance/personal/FichierListeAlertes_p.h"

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Fichier.h"
#include "libcorekit/foundation/Flux.h"
#include "libcorekit/markup/DocumentJSON.h"

namespace personnel {

nbk::TamponMemoire LisContenuListeAlertes(UniChemin const &chemin)
{
    // Opened first, so that an unreadable file reports the opening failure.
    nbk::Fichier fichier(chemin, nbk::Fichier::kLecture, /*sansBOM=*/true);
    return LisContenuListeAlertes(static_cast<nbk::FluxEntree &>(fichier));
}

nbk::TamponMemoire LisContenuListeAlertes(nbk::FluxEntree &flux)
{
    // The length as the buffer will measure it, so that no stream can make it
    // load more than the cap.
    flux.PositionneALaFin();
    uint64_t const longueur = flux.DonnePosition();
    flux.PositionneAuDebut();
    if (longueur != ~uint64_t(0) && longueur > kTailleMaxListeAlertes)
        throw nbk::exceptions::ErreurDeserialisation(UniChaine(u"alert-rule list larger than the limit"));
    return nbk::TamponMemoire(flux);
}

UniChaine LisNomListeAlertes(UniChemin const &chemin)
{
    try {
        if (chemin.EstVide() || !nbk::Fichier::FichierExiste(chemin))
            return UniChaine();
        nbk::TamponMemoire const contenu = LisContenuListeAlertes(chemin);
        DocumentJSON document(contenu);
        if (!document.EstValide() || document.EstTableau())
            return UniChaine();
        return document.ObjetRacine().DonneChaine("Nom");
    } catch (...) {
        return UniChaine();
    }
}

} // namespace personnel
