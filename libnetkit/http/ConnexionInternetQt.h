#pragma once

#include <memory>

#include <QNetworkProxy>
#include <QObject>

#include "libnetkit/ExportNetkit.h"
#include "libnetkit/http/ConnexionInternet.h"

class QNetworkRequest;

namespace nbk {
class FileOperations;
}

// The HTTP connection on Qt Network: it turns a request description into a network
// request and hands it, with the reply object, to the process's one request worker.
// Its static operations start the worker, give it its proxy and stop it, and work
// out the system and automatic proxies.
//
// A request is refused before anything is sent, its reply ended at once with
// eAutreErreur, when no worker runs, when its callback is empty, or when a header
// name or value, the content type or the user agent holds CR, LF or NUL; the
// refusal is logged, and a callback that exists still runs once.
class LIBNETKIT_EXPORT ConnexionInternetQt : public QObject, public ConnexionInternet {
    Q_OBJECT
public:
    explicit ConnexionInternetQt(UniChaine agent);
    ConnexionInternetQt();
    ~ConnexionInternetQt() override;

    // Starts the worker once (a second call changes nothing); dossier keeps its
    // strict-transport-security policies; verifieRedirection asks for the cloud
    // redirect check before the first cloud POST. Returns once requests can be
    // queued.
    static void Initialise(UniChaine const &dossier, bool verifieRedirection);
    // The proxy of every Qt network user of the process, and of the worker.
    static void MetsProxy(QNetworkProxy const &proxy);
    // Stops the worker: its event loop ends, the callbacks still running get the
    // grace period, then the network goes. Never from the worker or a callback.
    static void NettoieFermeture();
    // The system proxy: the environment's http_proxy (then HTTP_PROXY) when set and
    // not empty, read as [http://][user[:password]@]host[:port]; no proxy otherwise.
    static QNetworkProxy DonneProxySelonAPISysteme();
    // The system's proxy configuration for the maker's site; no proxy when it
    // names none.
    static QNetworkProxy ConfigProxyAutomatique();

    std::shared_ptr<QNetworkRequest> ConstruitRequete(RequeteInternet const &requete) const;

    std::shared_ptr<ReponseRequete> ExecuteGet(RequeteInternet const &requete, Rappel rappel) override;
    // The callback runs on file's thread, and only while contexte lives; with no
    // file, on the default global queue whatever contexte.
    std::shared_ptr<ReponseRequete> ExecuteGet(RequeteInternet const &requete, Rappel rappel, QObject *contexte,
                                               nbk::FileOperations *file);
    std::shared_ptr<ReponseRequete> ExecutePost(RequeteInternet const &requete, UniChaine const &corps,
                                                Rappel rappel) override;
    std::shared_ptr<ReponseRequete> ExecutePost(RequeteInternet const &requete, UniChaine const &corps, Rappel rappel,
                                                QObject *contexte, nbk::FileOperations *file);

private:
    std::shared_ptr<ReponseRequete> Execute(bool post, RequeteInternet const &requete, UniChaine const *corps,
                                            Rappel rappel, QObject *contexte, nbk::FileOperations *file);
    // Why the request cannot be sent as it stands; empty when it can.
    QString MotifRefus(RequeteInternet const &requete) const;

    UniChaine monAgent;
};
