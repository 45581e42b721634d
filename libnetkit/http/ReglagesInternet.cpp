/*
 * Keeps the client's settings in one structure behind one mutex. Each accessor takes the lock and
 * copies a value in or out, so callers hold no reference into the shared state.
 */
#include "libnetkit/http/ReglagesInternet.h"

#include <mutex>

namespace {

// The defaults live in these initialisers alone; Retablis gets them back by assigning a fresh
// object.
struct Reglages {
    UniChaine adresseNuage{u"https://nuage.brenmar.com"};
    UniChaine siteProxy{u"http://www.brenmar.com/"};
    std::chrono::milliseconds grace{10000};
    std::chrono::milliseconds intervalle{3600000};
};

std::mutex &VerrouReglages()
{
    static std::mutex verrou;
    return verrou;
}

Reglages &Les()
{
    static Reglages reglages;
    return reglages;
}

} // namespace

namespace ReglagesInternet {

void MetsAdresseServiceNuage(UniChaine const &adresse)
{
    std::lock_guard l(VerrouReglages());
    Les().adresseNuage = adresse;
}

UniChaine DonneAdresseServiceNuage()
{
    std::lock_guard l(VerrouReglages());
    // The copy is made before the lock is released, so a setter on another thread cannot change
    // the text halfway through.
    return Les().adresseNuage;
}

void MetsUrlSiteProxyAutomatique(UniChaine const &url)
{
    std::lock_guard l(VerrouReglages());
    Les().siteProxy = url;
}

UniChaine DonneUrlSiteProxyAutomatique()
{
    std::lock_guard l(VerrouReglages());
    return Les().siteProxy;
}

void MetsDelaiGraceFermeture(std::chrono::milliseconds delai)
{
    std::lock_guard l(VerrouReglages());
    Les().grace = delai;
}

std::chrono::milliseconds DonneDelaiGraceFermeture()
{
    std::lock_guard l(VerrouReglages());
    return Les().grace;
}

void MetsIntervalleVerificationRedirection(std::chrono::milliseconds delai)
{
    std::lock_guard l(VerrouReglages());
    Les().intervalle = delai;
}

std::chrono::milliseconds DonneIntervalleVerificationRedirection()
{
    std::lock_guard l(VerrouReglages());
    return Les().intervalle;
}

void Retablis()
{
    std::lock_guard l(VerrouReglages());
    // The settings are replaced under one hold of the lock, but a reader making two calls may
    // still get one old and one new value.
    Les() = Reglages();
}

} // namespace ReglagesInternet
