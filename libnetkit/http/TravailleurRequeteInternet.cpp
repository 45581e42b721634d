/*
 * Issues GET and POST requests through one network manager and delivers their ends to callers on
 * operation queues. The static entry points emit a signal under the process-wide lock; its queued
 * slot starts the transfer, attaches it to the reply object and files the record under the network
 * reply's pointer. The end of a transfer takes that record out and posts the callback, counted in
 * a shared state that the thread waits on before it ends. POSTs to the cloud service may first
 * pass through a waiting list while a probe of its root looks for a redirect.
 */
#include "libnetkit/http/TravailleurRequeteInternet.h"

#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include "libcorekit/foundation/FileOperations.h"
#include "libnetkit/http/AnnotationsTsan_p.h"
#include "libnetkit/http/EtatProcessus_p.h"
#include "libnetkit/http/ProxySysteme.h"
#include "libnetkit/http/ReglagesInternet.h"
#include "libnetkit/http/ReponseRequeteQt.h"

using namespace netkit::interne;

namespace {

// In milliseconds without traffic, so 15 seconds; it keeps a silent service from holding the
// waiting POSTs indefinitely.
constexpr int kDelaiVerificationRedirection = 15000;

// Runs the caller's callback; an exception it lets out is logged, never passed on
// to the operation queue.
void Appelle(TravailleurRequeteInternet::InfosRequeteEnCours const &e)
{
    try {
        // The callback receives shared ownership, so it may keep the reply after the record is
        // gone.
        e.rappel(std::shared_ptr<ReponseRequete>(e.reponse));
    } catch (std::exception const &x) {
        Journalise(NiveauErreur, QStringLiteral("Rappel de requête en échec : %1").arg(QString::fromUtf8(x.what())));
    } catch (...) {
        Journalise(NiveauErreur, QStringLiteral("Rappel de requête en échec"));
    }
}

} // namespace

QList<QNetworkCookie> DGestionnaireJetonsConnexion::cookiesForUrl(QUrl const &) const { return {}; }

TravailleurRequeteInternet::TravailleurRequeteInternet(UniChaine const &dossier, bool verifieRedirection)
    : monEtatRappels(std::make_shared<EtatRappels>()),
      maVerificationNecessaire(verifieRedirection),
      monDossierHSTS(dossier),
      monServiceNuage(QString(ReglagesInternet::DonneAdresseServiceNuage()), QUrl::TolerantMode),
      monDelaiGrace(ReglagesInternet::DonneDelaiGraceFermeture()),
      monIntervalleVerification(ReglagesInternet::DonneIntervalleVerificationRedirection())
{
    // Queued signals copy their arguments through the metatype system, so both record types are
    // registered before the connections that carry them.
    qRegisterMetaType<InfosRequeteGet>("InfosRequeteGet");
    qRegisterMetaType<InfosRequetePost>("InfosRequetePost");
    auto const type = static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection);
    connect(this, &TravailleurRequeteInternet::SignalAjouteRequetePost, this,
            &TravailleurRequeteInternet::PriseAjouteRequetePost, type);
    connect(this, &TravailleurRequeteInternet::SignalAjouteRequeteGet, this,
            &TravailleurRequeteInternet::PriseAjouteRequeteGet, type);
}

TravailleurRequeteInternet::~TravailleurRequeteInternet()
{
    // Requests still in flight or waiting go with the worker: their network
    // replies went with the manager, so the reply objects are let go first.
    mesRequetesEnCours.clear();
    mesPostsEnAttente.clear();
    monGestionnaire.reset();
}

bool TravailleurRequeteInternet::AjouteRequeteGet(InfosRequeteGet const &infos)
{
    // Held from the reading of the worker's pointer until the signal is queued; code that replaces
    // or deletes the worker must take the same lock for the pointer to stay valid here.
    std::lock_guard l(Verrou());
    TravailleurRequeteInternet *t = Emplacement().load();
    // A reply made before this worker started lives on its maker's thread, where
    // its slots would never run.
    if (t == nullptr || infos.reponse->thread() != t)
        return false;
    Remets(t);
    // The copy Qt's queue makes of the request is written after the publication.
    SansSuivi const sansSuivi;
    emit t->SignalAjouteRequeteGet(infos);
    // True means queued, not sent: a network failure shows later, in the reply.
    return true;
}

bool TravailleurRequeteInternet::AjouteRequetePost(InfosRequetePost const &infos)
{
    std::lock_guard l(Verrou());
    TravailleurRequeteInternet *t = Emplacement().load();
    // A reply made before this worker started lives on its maker's thread, where
    // its slots would never run.
    if (t == nullptr || infos.reponse->thread() != t)
        return false;
    Remets(t);
    // The copy Qt's queue makes of the request is written after the publication.
    SansSuivi const sansSuivi;
    // As for a GET, the record is copied into the event queue, so the caller's own may go once
    // this returns.
    emit t->SignalAjouteRequetePost(infos);
    return true;
}

void TravailleurRequeteInternet::run()
{
    // Created here and not in the constructor, because a QObject belongs to the thread that
    // creates it.
    monGestionnaire = std::make_unique<QNetworkAccessManager>();
    connect(monGestionnaire.get(), &QNetworkAccessManager::sslErrors, this, &TravailleurRequeteInternet::PriseErreurSSL,
            Qt::UniqueConnection);
    // Without a proxy chosen before the start, the system's configuration applies.
    // (Qt answers NoProxy, never DefaultProxy, for an application proxy left unset,
    // so the choice is remembered by MetsProxy.)
    if (!ProxyChoisi().load() || QNetworkProxy::applicationProxy().type() == QNetworkProxy::DefaultProxy)
        QNetworkProxyFactory::setUseSystemConfiguration(true);
    // Connected once the manager exists, since the slot uses it without a null test.
    connect(this, &TravailleurRequeteInternet::SignalChangeProxy, this, &TravailleurRequeteInternet::PriseChangeProxy,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
    monGestionnaire->setStrictTransportSecurityEnabled(true);
    monGestionnaire->enableStrictTransportSecurityStore(true, QString(monDossierHSTS));
    // The manager takes ownership of the jar.
    monGestionnaire->setCookieJar(new DGestionnaireJetonsConnexion);
    monMinuteur = new QTimer;
    // At least 1 ms: a setting of 0 would otherwise make the timer fire on every turn of the event
    // loop.
    monMinuteur->setInterval(std::max<std::chrono::milliseconds>(monIntervalleVerification, std::chrono::milliseconds(1)));
    connect(monMinuteur, &QTimer::timeout, this, &TravailleurRequeteInternet::PriseInvalideCacheRedirection,
            Qt::UniqueConnection);
    monMinuteur->start();
    Remets(this);
    // Released after the manager and the timer are ready, so a thread that waited on it finds a
    // worker able to take requests.
    SemaphoreDemarrage().release();

    exec();

    {
        std::unique_lock l(monEtatRappels->verrou);
        // Returns as soon as the count is 0, or when the grace period runs out with callbacks
        // still running; those hold their own reference to the shared state.
        monEtatRappels->condition.wait_for(l, monDelaiGrace, [this] { return monEtatRappels->enCours == 0; });
    }
    // The reply objects still held keep pointers to network replies that go with
    // the manager; nothing reaches them from here on, as their thread has ended.
    monGestionnaire.reset();
    // The timer has no parent, so it is deleted by hand, on the thread that created it.
    delete monMinuteur;
    monMinuteur = nullptr;
    Remets(this);
}

void TravailleurRequeteInternet::ConnecteReponse(ReponseRequeteQt *reponse)
{
    // Queued, so an end signalled before the caller has filed its record is still handled after
    // it, and the lookup finds the record.
    auto const type = static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection);
    connect(reponse, &ReponseRequeteQt::SignalRequeteTerminay, this, &TravailleurRequeteInternet::PriseRequeteTerminay,
            type);
    connect(reponse, &ReponseRequeteQt::SignalDetruitReponse, this, &TravailleurRequeteInternet::PriseDetruitReponse,
            type);
}

void TravailleurRequeteInternet::PriseAjouteRequeteGet(InfosRequeteGet const &recue)
{
    Recois(this);
    // The received record is const; the copy lets the callback be moved out below.
    InfosRequeteGet infos = recue;
    QNetworkReply *r = monGestionnaire->get(*infos.requete);
    infos.reponse->MetsReponse(r);
    ConnecteReponse(infos.reponse.get());
    Journalise(NiveauDebug, QStringLiteral("Requête get %1: %2")
                                .arg(Identifiant(r), ProxySysteme::UrlPourJournal(infos.requete->url())));
    // The record's shared pointer keeps the reply object alive during the transfer, even if the
    // caller has dropped its own.
    mesRequetesEnCours.insert(r, InfosRequeteEnCours{std::move(infos.rappel), infos.reponse, infos.contexte, infos.file});
}

bool TravailleurRequeteInternet::EstHoteNuage(QUrl const &url) const
{
    // With no service host configured, no URL matches and each POST goes straight out.
    QString const hote = monServiceNuage.host(QUrl::FullyDecoded);
    return !hote.isEmpty() && url.host(QUrl::FullyDecoded) == hote;
}

bool TravailleurRequeteInternet::EstDansDomaineNuage(QString const &hote) const
{
    QString const service = monServiceNuage.host(QUrl::FullyDecoded);
    if (hote.isEmpty() || service.isEmpty())
        return false;
    // The added dot makes the suffix match whole labels: for a service s.test, a.s.test passes and
    // as.test does not.
    return hote.compare(service, Qt::CaseInsensitive) == 0 ||
           hote.endsWith(QLatin1Char('.') + service, Qt::CaseInsensitive);
}

void TravailleurRequeteInternet::PriseAjouteRequetePost(InfosRequetePost const &recue)
{
    Recois(this);
    InfosRequetePost infos = recue;
    if (!maVerificationNecessaire || !EstHoteNuage(infos.requete->url())) {
        ExecutePostSurFil(infos);
        return;
    }
    // One probe serves all the POSTs that arrive during it: three of them cause one GET, then
    // leave in the order they came.
    mesPostsEnAttente.append(std::move(infos));
    if (maVerificationEnCours)
        return;
    maVerificationEnCours = true;
    // Built from scheme, host and port alone, so no path, query or user information of the
    // configured address goes into the probe.
    QUrl racine;
    racine.setScheme(monServiceNuage.scheme().isEmpty() ? QStringLiteral("https") : monServiceNuage.scheme());
    racine.setHost(monServiceNuage.host());
    racine.setPort(monServiceNuage.port());
    racine.setPath(QStringLiteral("/"));
    QNetworkRequest requete(racine);
    requete.setTransferTimeout(kDelaiVerificationRedirection);
    // The target is read from the answer itself: with the default policy, Qt would
    // follow the redirect and the answer would never name it.
    requete.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // This reply is not filed among the requests in progress: no caller waits for it, and its own
    // slot handles its end.
    QNetworkReply *r = monGestionnaire->get(requete);
    connect(r, &QNetworkReply::finished, this, &TravailleurRequeteInternet::PriseRequeteTerminayRedirectionCache,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
}

void TravailleurRequeteInternet::ExecutePostSurFil(InfosRequetePost const &infos)
{
    QNetworkRequest &requete = *infos.requete;
    // Only the host changes; scheme, port, path and query stay. The request object is shared, so
    // the new URL shows through every copy of the record.
    if (EstHoteNuage(requete.url()) && maCibleRedirection.isValid()) {
        QUrl url = requete.url();
        url.setHost(maCibleRedirection.host());
        requete.setUrl(url);
    }
    QNetworkReply *r = monGestionnaire->post(requete, QString(infos.corps).toUtf8());
    infos.reponse->MetsReponse(r);
    ConnecteReponse(infos.reponse.get());
    Journalise(NiveauDebug,
               QStringLiteral("Requête post %1: %2").arg(Identifiant(r), ProxySysteme::UrlPourJournal(requete.url())));
    mesRequetesEnCours.insert(r, InfosRequeteEnCours{infos.rappel, infos.reponse, infos.contexte, infos.file});
}

void TravailleurRequeteInternet::PriseRequeteTerminayRedirectionCache()
{
    auto *r = qobject_cast<QNetworkReply *>(sender());
    if (r == nullptr)
        return;
    QUrl cible = r->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    // A relative target such as /x is resolved against the probed URL, which gives it a host for
    // the domain test.
    if (cible.isValid() && cible.isRelative())
        cible = r->url().resolved(cible);
    bool const erreur = r->error() != QNetworkReply::NoError;
    // An answer settles the check: an accepted target is stored, while no redirect or a refused
    // one clears the earlier target, and POSTs go to the service's own host. After a failure, an
    // earlier target stays in use until the next renewal; with none, the check remains due and the
    // next POST probes again.
    if (!erreur || cible.isValid()) {
        if (cible.isValid() && !EstDansDomaineNuage(cible.host(QUrl::FullyDecoded))) {
            Journalise(NiveauErreur, QStringLiteral("Redirection du service refusée hors de son domaine : %1")
                                         .arg(ProxySysteme::UrlPourJournal(cible)));
            cible = QUrl();
        }
        maCibleRedirection = cible;
        maVerificationNecessaire = false;
    } else if (maCibleRedirection.isValid()) {
        maVerificationNecessaire = false;
    }
    maVerificationEnCours = false;
    // The list is emptied before sending, so the loop walks a sequence that nothing else changes.
    // The POSTs leave even when the probe failed.
    QList<InfosRequetePost> const enAttente = std::exchange(mesPostsEnAttente, {});
    for (InfosRequetePost const &infos : enAttente)
        ExecutePostSurFil(infos);
    r->deleteLater();
}

void TravailleurRequeteInternet::PriseErreurSSL(QNetworkReply *, QList<QSslError> const &)
{
    // TLS errors are never ignored: the request fails.
}

// Sends nothing by itself: the next POST to the service starts the probe, and the known target is
// kept in case that probe fails.
void TravailleurRequeteInternet::PriseInvalideCacheRedirection() { maVerificationNecessaire = true; }

void TravailleurRequeteInternet::PriseChangeProxy(QNetworkProxy proxy)
{
    Recois(this);
    // Applies to requests issued from now on, not to transfers already under way.
    monGestionnaire->setProxy(proxy);
}

void TravailleurRequeteInternet::PriseRequeteTerminay(QNetworkReply *requete)
{
    // The status is 0 when no HTTP answer came, as after a failed connection.
    int const statut = requete != nullptr ? requete->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
    Journalise(NiveauDebug, QStringLiteral("Requête terminée %1, code: %2").arg(Identifiant(requete)).arg(statut));
    // A reply not on file is ignored, so a second end signal for the same transfer cannot run the
    // callback twice.
    auto const it = mesRequetesEnCours.find(requete);
    if (it == mesRequetesEnCours.end())
        return;
    InfosRequeteEnCours entree = std::move(it.value());
    mesRequetesEnCours.erase(it);
    // The jobs capture this shared state and the record, never the worker, which may be gone when
    // they run.
    std::shared_ptr<EtatRappels> etat = monEtatRappels;
    {
        std::lock_guard l(etat->verrou);
        // Counted before the job is posted; otherwise the thread's final wait could see 0 with a
        // callback about to start.
        ++etat->enCours;
    }
    nbk::FileOperations *globale = nbk::FileOperations::GlobaleDeDefaut();
    if (globale == nullptr) {
        // The queues are gone: the process is ending.
        std::lock_guard l(etat->verrou);
        // No job will run, so the count is taken back here and the callback is dropped.
        --etat->enCours;
        return;
    }
    Remets(&etat->passage);
    globale->LanceBlocOperation([etat, entree]() mutable {
        Recois(&etat->passage);
        if (entree.file != nullptr) {
            // The caller's queue, while its context object lives.
            Remets(&etat->passage);
            entree.file->LanceBlocOperation([etat, e = entree] {
                Recois(&etat->passage);
                // Tested when the job runs, not when it is posted: a context destroyed in between
                // cancels the callback.
                if (!e.contexte.isNull())
                    Appelle(e);
            });
        } else {
            Appelle(entree);
        }
        // Lets go of the callback's captures and of this job's hold on the reply before the count
        // falls, so the waiting thread does not resume while they are still held here.
        entree = InfosRequeteEnCours();
        {
            std::lock_guard l(etat->verrou);
            // Lowered under the mutex that the waiting thread tests the count with, so the wake-up
            // that follows cannot be missed.
            --etat->enCours;
        }
        etat->condition.notify_all();
    });
}

void TravailleurRequeteInternet::PriseDetruitReponse(QNetworkReply *reponse)
{
    Recois(this);
    // A direct delete is possible because the slot is queued: it runs from the event loop, not
    // inside the signal that asked for it.
    delete reponse;
}
