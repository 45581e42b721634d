#pragma once

#include <functional>
#include <memory>

#include "libcorekit/strings/UniChaine.h"
#include "libnetkit/ExportNetkit.h"
#include "libnetkit/http/ReponseRequete.h"
#include "libnetkit/http/RequeteInternet.h"

// The HTTP connection of the online services. Every call returns at once with the
// reply; the callback receives it once, when the transfer has ended, on a thread of
// the default global operation queue. A connection may be destroyed as soon as a
// call returns: its requests go on.
class LIBNETKIT_EXPORT ConnexionInternet {
public:
    using Rappel = std::function<void(std::shared_ptr<ReponseRequete>)>;

    ConnexionInternet() = default;
    ConnexionInternet(ConnexionInternet const &) = default;
    ConnexionInternet &operator=(ConnexionInternet const &) = default;
    virtual ~ConnexionInternet();

    // The body is sent as UTF-8.
    virtual std::shared_ptr<ReponseRequete> ExecutePost(RequeteInternet const &requete, UniChaine const &corps,
                                                        Rappel rappel) = 0;
    virtual std::shared_ptr<ReponseRequete> ExecuteGet(RequeteInternet const &requete, Rappel rappel) = 0;
};

// Makes the connections of the online clients.
class LIBNETKIT_EXPORT UsineConnexionInternet {
public:
    // A connection that sends that user agent (none when empty). Never null.
    static std::unique_ptr<ConnexionInternet> CreeConnexionInternet(UniChaine const &agent);

private:
    UsineConnexionInternet() = default;
};
