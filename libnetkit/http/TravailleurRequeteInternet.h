#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include <QList>
#include <QMap>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QPointer>
#include <QSslError>
#include <QThread>
#include <QUrl>

#include "libcorekit/strings/UniChaine.h"
#include "libnetkit/ExportNetkit.h"

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QTimer;
class ReponseRequete;
class ReponseRequeteQt;

namespace nbk {
class FileOperations;
}

// The cookie jar of the HTTP client: cookies that replies set are kept in memory,
// none is ever sent. A caller reads a cookie from the reply that set it.
class LIBNETKIT_EXPORT DGestionnaireJetonsConnexion : public QNetworkCookieJar {
    Q_OBJECT
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    QList<QNetworkCookie> cookiesForUrl(QUrl const &url) const override;
};

// The one thread of the process that owns the network: its network manager, the
// cookie jar and every network reply. Connections hand it records by queued
// signals; it issues them, and when a transfer ends it runs the caller's callback
// on the default global operation queue (or on the caller's queue, while the
// caller's context object lives), never on its own thread.
//
// It also keeps the cloud service's POST requests on the host the service
// redirects to: before the first such POST, then after each renewal interval, it
// fetches the service's root and holds those POSTs until the answer comes. A
// redirect outside the service's own domain is refused and logged.
//
// Created, started and stopped by ConnexionInternetQt's static operations.
class LIBNETKIT_EXPORT TravailleurRequeteInternet : public QThread {
    Q_OBJECT
public:
    using Rappel = std::function<void(std::shared_ptr<ReponseRequete>)>;

    struct InfosRequeteGet {
        std::shared_ptr<QNetworkRequest> requete;
        Rappel rappel;
        std::shared_ptr<ReponseRequeteQt> reponse;
        QPointer<QObject> contexte;
        nbk::FileOperations *file = nullptr;
    };
    struct InfosRequetePost {
        UniChaine corps;
        std::shared_ptr<QNetworkRequest> requete;
        Rappel rappel;
        std::shared_ptr<ReponseRequeteQt> reponse;
        QPointer<QObject> contexte;
        nbk::FileOperations *file = nullptr;
    };
    struct InfosRequeteEnCours {
        Rappel rappel;
        std::shared_ptr<ReponseRequeteQt> reponse;
        QPointer<QObject> contexte;
        nbk::FileOperations *file = nullptr;
    };

    // The count of completion callbacks posted and not yet finished, shared with
    // every completion job, so that a job ending after the worker has gone (past
    // the grace period of the shut-down) touches only this.
    struct EtatRappels {
        std::mutex verrou;
        std::condition_variable condition;
        int enCours = 0;
        // What a callback's hand-over to the pool is declared under: not the
        // mutex, whose every unlock replaces what the sanitizer keeps at its
        // address, so that a callback ending elsewhere would hide this one's.
        char passage = 0;
    };

    TravailleurRequeteInternet(UniChaine const &dossier, bool verifieRedirection);
    ~TravailleurRequeteInternet() override;

    // Hand a record to the running worker (under the process-wide lock). False,
    // with nothing queued, when no worker runs.
    static bool AjouteRequeteGet(InfosRequeteGet const &infos);
    static bool AjouteRequetePost(InfosRequetePost const &infos);

signals:
    void SignalChangeProxy(QNetworkProxy proxy);
    void SignalAjouteRequetePost(TravailleurRequeteInternet::InfosRequetePost infos);
    void SignalAjouteRequeteGet(TravailleurRequeteInternet::InfosRequeteGet infos);

protected slots:
    void PriseRequeteTerminay(QNetworkReply *requete);
    void PriseRequeteTerminayRedirectionCache();
    void PriseErreurSSL(QNetworkReply *reply, QList<QSslError> const &errors);
    void PriseInvalideCacheRedirection();
    void PriseChangeProxy(QNetworkProxy proxy);
    // By reference: the copy is made once the hand-over is received.
    void PriseAjouteRequetePost(TravailleurRequeteInternet::InfosRequetePost const &recue);
    void PriseAjouteRequeteGet(TravailleurRequeteInternet::InfosRequeteGet const &recue);
    void PriseDetruitReponse(QNetworkReply *reponse);

protected:
    void run() override;

private:
    void ExecutePostSurFil(InfosRequetePost const &infos);
    void ConnecteReponse(ReponseRequeteQt *reponse);
    bool EstHoteNuage(QUrl const &url) const;
    bool EstDansDomaineNuage(QString const &hote) const;

    std::unique_ptr<QNetworkAccessManager> monGestionnaire;
    QList<InfosRequetePost> mesPostsEnAttente;
    QMap<QNetworkReply *, InfosRequeteEnCours> mesRequetesEnCours;
    QUrl maCibleRedirection;
    bool maVerificationEnCours = false;
    std::shared_ptr<EtatRappels> monEtatRappels;
    bool maVerificationNecessaire;
    UniChaine monDossierHSTS;
    QUrl monServiceNuage;
    std::chrono::milliseconds monDelaiGrace;
    std::chrono::milliseconds monIntervalleVerification;
    QTimer *monMinuteur = nullptr;
};

Q_DECLARE_METATYPE(TravailleurRequeteInternet::InfosRequeteGet)
Q_DECLARE_METATYPE(TravailleurRequeteInternet::InfosRequetePost)
