/*
 * Holds the one installed favourites controller of the process, which it does not own, and wraps a
 * dictionaries request with its work as a favourite.
 */
#include "Quorvel/guides-favourites/CtrlFavoris.h"

namespace {

CtrlFavoris *installe = nullptr;

} // namespace

std::shared_ptr<Favori> CreeFavoriPourRequete(ContextePerso &contexte, RequeteBibliotheque const &requete, int options,
                                              int ouvrage)
{
    (void)contexte;
    (void)options;
    return std::make_shared<Favori>(requete, ouvrage);
}

CtrlFavoris::~CtrlFavoris()
{
    // Destroying a controller that has already been replaced must leave its successor installed.
    if (installe == this)
        installe = nullptr;
}

CtrlFavoris *CtrlFavoris::Instance() { return installe; }

void CtrlFavoris::MetsInstance(CtrlFavoris *ctrl) { installe = ctrl; }
