#pragma once

// The user's favourites as the corrector reaches them: a favourite made for a
// dictionaries request, toggled in the favourites, and the user's lists of a
// language. Declared ahead with what the corrector calls; the favourites'
// own issue completes the controller and installs it. Until one is
// installed there is no favourites controller (Instance() is null) and the
// corrector does not offer to add to the favourites.
//
// GUI thread only.

#include <memory>
#include <utility>
#include <vector>

#include "Quorvel/dictionaries/RequeteBibliotheque.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"

class ContextePerso;

// One favourite: a dictionaries request and the work it opens.
class Favori {
public:
    Favori(RequeteBibliotheque requete, int ouvrage) : requete(std::move(requete)), ouvrage(ouvrage) {}

    RequeteBibliotheque const &DonneRequete() const { return requete; }
    int DonneOuvrage() const { return ouvrage; }

private:
    RequeteBibliotheque requete;
    int ouvrage = 0;
};

// The favourite for a request (options 0), opening the work of that kind.
std::shared_ptr<Favori> CreeFavoriPourRequete(ContextePerso &contexte, RequeteBibliotheque const &requete, int options,
                                              int ouvrage);

class CtrlFavoris {
public:
    CtrlFavoris() = default;
    CtrlFavoris(CtrlFavoris const &) = delete;
    CtrlFavoris &operator=(CtrlFavoris const &) = delete;
    virtual ~CtrlFavoris();

    // The installed controller, or null when there is none. MetsInstance
    // does not take ownership; null uninstalls.
    static CtrlFavoris *Instance();
    static void MetsInstance(CtrlFavoris *ctrl);

    // Adds the favourite, or removes it when it is there already, then saves
    // the favourites.
    virtual void BasculeFavori(std::shared_ptr<Favori> const &favori) = 0;
    // The names of the user's favourites lists of the language (genre 0:
    // word lists).
    virtual std::vector<UniChaine> DonneListes(eLangue langue, int genre) const = 0;
};
