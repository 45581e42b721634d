/*
 * Keeps the settings of one request and hands them back as they were given, with no check or
 * conversion. Setters replace the previous value, except the header one, which adds to a sequence.
 * Getters return by value, so headers already handed out do not change when more are added here.
 */
#include "libnetkit/http/RequeteInternet.h"

RequeteInternet::RequeteInternet() = default;
RequeteInternet::RequeteInternet(RequeteInternet const &autre) = default;
RequeteInternet &RequeteInternet::operator=(RequeteInternet const &autre) = default;
RequeteInternet::~RequeteInternet() = default;

// The exchange makes the emptied header sequence certain, where a plain vector move assignment
// would promise less to the reader. The timeout and the two flags are copied, so the source keeps
// them.
RequeteInternet::RequeteInternet(RequeteInternet &&autre) noexcept
    : mesEntetes(std::exchange(autre.mesEntetes, {})),
      monUrl(std::move(autre.monUrl)),
      monTypeContenu(std::move(autre.monTypeContenu)),
      monTimeout(autre.monTimeout),
      monSuiviRedirection(autre.monSuiviRedirection),
      maRedirectionMemeOrigine(autre.maRedirectionMemeOrigine)
{
}

RequeteInternet &RequeteInternet::operator=(RequeteInternet &&autre) noexcept
{
    // Assigning an object to itself changes nothing; the guard keeps the two texts from being
    // moved onto themselves.
    if (this != &autre) {
        mesEntetes = std::exchange(autre.mesEntetes, {});
        monUrl = std::move(autre.monUrl);
        monTypeContenu = std::move(autre.monTypeContenu);
        monTimeout = autre.monTimeout;
        monSuiviRedirection = autre.monSuiviRedirection;
        maRedirectionMemeOrigine = autre.maRedirectionMemeOrigine;
    }
    return *this;
}

void RequeteInternet::MetsUrl(UniChaine const &url) { monUrl = url; }
UniChaine RequeteInternet::DonneUrl() const { return monUrl; }
void RequeteInternet::MetsTypeContenu(UniChaine type) { monTypeContenu = std::move(type); }
UniChaine RequeteInternet::DonneTypeContenu() const { return monTypeContenu; }

void RequeteInternet::MetsEntetePersonalisee(UniChaine const &nom, UniChaine const &valeur)
{
    // No search for the name is made: adding A=1, then A=2 stores two pairs in that order, and the
    // order decides which one wins.
    mesEntetes.emplace_back(nom, valeur);
}

RequeteInternet::Entetes RequeteInternet::DonneEntetesPersonnalisees() const { return mesEntetes; }
void RequeteInternet::MetsTimeout(std::chrono::milliseconds delai) { monTimeout = delai; }
std::chrono::milliseconds RequeteInternet::DonneTimeout() const { return monTimeout; }
void RequeteInternet::MetsResousRedirection(bool suivre) { monSuiviRedirection = suivre; }
bool RequeteInternet::DonneResousRedirection() const { return monSuiviRedirection; }
void RequeteInternet::MetsRedirectionMemeOrigine(bool memeOrigine) { maRedirectionMemeOrigine = memeOrigine; }
bool RequeteInternet::DonneRedirectionMemeOrigine() const { return maRedirectionMemeOrigine; }
