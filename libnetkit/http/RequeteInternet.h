#pragma once

#include <chrono>
#include <utility>
#include <vector>

#include "libcorekit/strings/UniChaine.h"
#include "libnetkit/ExportNetkit.h"

// The description of one HTTP request of the online services: a plain value that a
// connection turns into a network request. Nothing here is checked; a URL that does
// not parse or a header that cannot be sent surfaces as the reply's error.
class LIBNETKIT_EXPORT RequeteInternet {
public:
    using Entetes = std::vector<std::pair<UniChaine, UniChaine>>;

    RequeteInternet();
    RequeteInternet(RequeteInternet const &autre);
    // Takes the other's headers (leaving its sequence empty) and its two texts.
    RequeteInternet(RequeteInternet &&autre) noexcept;
    RequeteInternet &operator=(RequeteInternet const &autre);
    RequeteInternet &operator=(RequeteInternet &&autre) noexcept;
    ~RequeteInternet();

    void MetsUrl(UniChaine const &url);
    UniChaine DonneUrl() const;

    // Empty: no Content-Type header.
    void MetsTypeContenu(UniChaine type);
    UniChaine DonneTypeContenu() const;

    // Appends a pair; an earlier pair of the same name stays, and the one added last
    // is the value sent.
    void MetsEntetePersonalisee(UniChaine const &nom, UniChaine const &valeur);
    Entetes DonneEntetesPersonnalisees() const;

    // Time without traffic after which the transfer is aborted; 0 means none.
    void MetsTimeout(std::chrono::milliseconds delai);
    std::chrono::milliseconds DonneTimeout() const;

    void MetsResousRedirection(bool suivre);
    bool DonneResousRedirection() const;
    // While redirections are followed: only those that stay on the request's
    // origin (scheme, host and port), for requests that carry a credential. A
    // redirection elsewhere ends the request with an error instead.
    void MetsRedirectionMemeOrigine(bool memeOrigine);
    bool DonneRedirectionMemeOrigine() const;

private:
    Entetes mesEntetes;
    UniChaine monUrl;
    UniChaine monTypeContenu;
    std::chrono::milliseconds monTimeout{60000};
    bool monSuiviRedirection = true;
    bool maRedirectionMemeOrigine = false;
};
