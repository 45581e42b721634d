/*
 * Turns request descriptions into Qt network requests and queues them for the process's single
 * worker thread, and also starts, configures and stops that worker. Both GET and POST lead to
 * Execute, which makes the reply object, checks the request, then hands a record to the worker. A
 * request that is refused, or that finds no worker, ends its reply on the spot and its callback
 * takes the queues instead. The worker slot, its lock and the start semaphore are shared with the
 * reply class, so Initialise must come before the first request, and NettoieFermeture empties the
 * slot again.
 */
#include "libnetkit/http/ConnexionInternetQt.h"

#include <limits>

#include <QDeadlineTimer>
#include <QNetworkProxyFactory>
#include <QNetworkProxyQuery>
#include <QNetworkRequest>

#include "libcorekit/foundation/FileOperations.h"
#include "libnetkit/http/AnnotationsTsan_p.h"
#include "libnetkit/http/EtatProcessus_p.h"
#include "libnetkit/http/ProxySysteme.h"
#include "libnetkit/http/ReglagesInternet.h"
#include "libnetkit/http/ReponseRequeteQt.h"
#include "libnetkit/http/TravailleurRequeteInternet.h"

using namespace netkit::interne;

namespace {

bool TexteSur(UniChaine const &texte)
{
    // The view is given its length, 3, so that the NUL counts as a character to look for; without
    // it the literal would end there and CR and LF alone would be found.
    return texte.Texte().find_first_of(std::u16string_view(u"\r\n\0", 3)) == std::u16string::npos;
}

// A reply refused before sending still ends, and its callback still runs once,
// where the callback of a sent request would have run.
void TermineSansEnvoi(std::shared_ptr<ReponseRequeteQt> const &reponse, ConnexionInternet::Rappel rappel,
                      QObject *contexte, nbk::FileOperations *file)
{
    // The reply is ended before the callback is queued, so the callback finds it finished with
    // eAutreErreur.
    reponse->TermineSansEnvoi(ReponseRequete::eAutreErreur);
    nbk::FileOperations *globale = nbk::FileOperations::GlobaleDeDefaut();
    if (globale == nullptr)
        return;
    // The guard turns null when contexte is destroyed, which lets the queued block test it without
    // touching a dead object. A null contexte passed with a file counts as gone too, and the
    // callback is then skipped.
    QPointer<QObject> garde(contexte);
    std::shared_ptr<ReponseRequete> r = reponse;
    Remets(r.get());
    // The first hop lands on the global queue; with a file, a second hop follows, so that contexte
    // is tested where the callback is about to run. file is held as a plain pointer and must live
    // until this first block has run.
    globale->LanceBlocOperation([rappel = std::move(rappel), r, garde, file] {
        Recois(r.get());
        if (file != nullptr) {
            Remets(r.get());
            file->LanceBlocOperation([rappel, r, garde] {
                Recois(r.get());
                if (!garde.isNull())
                    rappel(r);
            });
        } else {
            rappel(r);
        }
    });
}

} // namespace

ConnexionInternet::~ConnexionInternet() = default;

std::unique_ptr<ConnexionInternet> UsineConnexionInternet::CreeConnexionInternet(UniChaine const &agent)
{
    return std::make_unique<ConnexionInternetQt>(agent);
}

ConnexionInternetQt::ConnexionInternetQt(UniChaine agent) : monAgent(std::move(agent)) {}
ConnexionInternetQt::ConnexionInternetQt() : ConnexionInternetQt(UniChaine()) {}
ConnexionInternetQt::~ConnexionInternetQt() = default;

void ConnexionInternetQt::Initialise(UniChaine const &dossier, bool verifieRedirection)
{
    if (Emplacement().load() != nullptr)
        return;
    // Two threads may both pass the test above; the second one to get the lock sees the worker in
    // the slot and leaves, so a single worker is made.
    std::lock_guard l(Verrou());
    if (Emplacement().load() != nullptr)
        return;
    auto *travailleur = new TravailleurRequeteInternet(dossier, verifieRedirection);
    // A QThread object belongs to the thread that created it; moved to itself, its slots run on
    // the thread it drives and not on the caller's.
    travailleur->moveToThread(travailleur);
    Emplacement().store(travailleur);
    travailleur->start(QThread::InheritPriority);
    // Blocks until the worker has finished its set-up. The lock is still held here, so that set-up
    // must not take it.
    SemaphoreDemarrage().acquire();
    Recois(travailleur);
}

void ConnexionInternetQt::MetsProxy(QNetworkProxy const &proxy)
{
    QNetworkProxy::setApplicationProxy(proxy);
    // The choice is recorded even when no worker runs yet, so that one started later can see it.
    ProxyChoisi().store(proxy.type() != QNetworkProxy::DefaultProxy);
    std::lock_guard l(Verrou());
    // The lock keeps the worker from being stopped and deleted between this load and the signal.
    if (TravailleurRequeteInternet *t = Emplacement().load()) {
        Remets(t);
        emit t->SignalChangeProxy(proxy);
    }
}

void ConnexionInternetQt::NettoieFermeture()
{
    // Held for the whole stop: no request can be handed over and no getter can wait on the worker
    // while it ends. Whoever was waiting for the lock then finds the slot empty.
    std::lock_guard l(Verrou());
    TravailleurRequeteInternet *t = Emplacement().load();
    if (t == nullptr)
        return;
    t->quit();
    // The wait has no limit because destroying a QThread that still runs aborts the process.
    t->wait(QDeadlineTimer(QDeadlineTimer::Forever));
    Recois(t);
    Emplacement().store(nullptr);
    delete t;
}

QNetworkProxy ConnexionInternetQt::DonneProxySelonAPISysteme()
{
    QNetworkProxy proxy(QNetworkProxy::NoProxy);
    std::u16string const texte = ProxySysteme::TexteProxyEnvironnement();
    if (texte.empty())
        return proxy;
    std::optional<ProxySysteme::ProxyLu> const lu = ProxySysteme::LisTexteProxy(texte);
    if (!lu || lu->hote.empty())
        return proxy;
    // For example "user:pw@relay:8080" gives host relay, port 8080, user "user" and password "pw";
    // "relay:99999" goes beyond 16 bits and gives port 0.
    proxy.setType(QNetworkProxy::HttpProxy);
    proxy.setHostName(QString::fromStdU16String(lu->hote));
    if (!lu->utilisateur.empty())
        proxy.setUser(QString::fromStdU16String(lu->utilisateur));
    if (!lu->motDePasse.empty())
        proxy.setPassword(QString::fromStdU16String(lu->motDePasse));
    proxy.setPort(lu->port);
    return proxy;
}

QNetworkProxy ConnexionInternetQt::ConfigProxyAutomatique()
{
    QNetworkProxyQuery const requete(QUrl(QString(ReglagesInternet::DonneUrlSiteProxyAutomatique()), QUrl::TolerantMode),
                                     QNetworkProxyQuery::UrlRequest);
    QList<QNetworkProxy> const liste = QNetworkProxyFactory::systemProxyForQuery(requete);
    if (liste.isEmpty())
        return QNetworkProxy(QNetworkProxy::NoProxy);
    // Qt lists the proxies in order of preference, so the first is the one to try.
    return liste.first();
}

std::shared_ptr<QNetworkRequest> ConnexionInternetQt::ConstruitRequete(RequeteInternet const &requete) const
{
    auto r = std::make_shared<QNetworkRequest>(QUrl(QString(requete.DonneUrl()), QUrl::TolerantMode));
    // With the manual policy a 3xx answer is itself the final reply, and the caller reads its
    // target with DonneUrlPosition. The last policy follows redirects to other hosts but refuses
    // to go from https to http.
    r->setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                    !requete.DonneResousRedirection()      ? QNetworkRequest::ManualRedirectPolicy
                    : requete.DonneRedirectionMemeOrigine() ? QNetworkRequest::SameOriginRedirectPolicy
                                                            : QNetworkRequest::NoLessSafeRedirectPolicy);
    // The platform counts in 32 bits: a longer time is the longest it takes, and a
    // negative one, like 0, is none.
    int64_t const ms = std::clamp<int64_t>(requete.DonneTimeout().count(), 0, std::numeric_limits<int>::max());
    // For example 3000000000 ms becomes 2147483647, and -5 becomes 0, which switches the timeout
    // off.
    r->setTransferTimeout(static_cast<int>(ms));
    if (!requete.DonneTypeContenu().EstVide())
        r->setHeader(QNetworkRequest::ContentTypeHeader, QString(requete.DonneTypeContenu()).toUtf8());
    if (!monAgent.EstVide())
        r->setHeader(QNetworkRequest::UserAgentHeader, QString(monAgent).toUtf8());
    // Set last, so a custom Content-Type or User-Agent header replaces the value given above.
    for (auto const &[nom, valeur] : requete.DonneEntetesPersonnalisees())
        r->setRawHeader(QString(nom).toUtf8(), QString(valeur).toUtf8());
    return r;
}

QString ConnexionInternetQt::MotifRefus(RequeteInternet const &requete) const
{
    // A line break in a header value would end that header and start another in the request, so
    // such text is refused, not repaired. The first problem found is the one reported.
    if (!TexteSur(requete.DonneTypeContenu()))
        return QStringLiteral("type de contenu invalide");
    if (!TexteSur(monAgent))
        return QStringLiteral("agent invalide");
    for (auto const &[nom, valeur] : requete.DonneEntetesPersonnalisees())
        if (!TexteSur(nom) || !TexteSur(valeur))
            return QStringLiteral("en-tête invalide");
    return {};
}

std::shared_ptr<ReponseRequete> ConnexionInternetQt::Execute(bool post, RequeteInternet const &requete,
                                                             UniChaine const *corps, Rappel rappel,
                                                             QObject *contexte, nbk::FileOperations *file)
{
    // Made before the checks, so that a refused request returns a reply object just as a sent one
    // does.
    auto reponse = std::make_shared<ReponseRequeteQt>(requete);
    QString const url = ProxySysteme::UrlPourJournal(QString(requete.DonneUrl()));
    if (!rappel) {
        Journalise(NiveauErreur, QStringLiteral("Requête refusée, rappel vide : %1").arg(url));
        // The member function is called here, not the helper of the same name: the helper would
        // queue an empty callback, and calling that throws.
        reponse->TermineSansEnvoi(ReponseRequete::eAutreErreur);
        return reponse;
    }
    if (QString const motif = MotifRefus(requete); !motif.isEmpty()) {
        Journalise(NiveauErreur, QStringLiteral("Requête refusée, %1 : %2").arg(motif, url));
        TermineSansEnvoi(reponse, std::move(rappel), contexte, file);
        return reponse;
    }
    bool remise = false;
    if (post) {
        TravailleurRequeteInternet::InfosRequetePost infos{*corps, ConstruitRequete(requete), std::move(rappel),
                                                           reponse, contexte, file};
        // The callback was moved into the record. It is taken back afterwards because the failure
        // branch below still has to deliver it, which relies on a failed add leaving it in the
        // record.
        remise = TravailleurRequeteInternet::AjouteRequetePost(infos);
        rappel = std::move(infos.rappel);
    } else {
        TravailleurRequeteInternet::InfosRequeteGet infos{ConstruitRequete(requete), std::move(rappel), reponse,
                                                          contexte, file};
        remise = TravailleurRequeteInternet::AjouteRequeteGet(infos);
        rappel = std::move(infos.rappel);
    }
    // The worker may also have been stopped after the reply was built, so the result of the add
    // decides, not an earlier test.
    if (!remise) {
        Journalise(NiveauErreur, QStringLiteral("Requête refusée, le client HTTP n'est pas démarré : %1").arg(url));
        TermineSansEnvoi(reponse, std::move(rappel), contexte, file);
    }
    return reponse;
}

std::shared_ptr<ReponseRequete> ConnexionInternetQt::ExecuteGet(RequeteInternet const &requete, Rappel rappel)
{
    // With neither context nor file, the callback stays on the default global queue. The null body
    // is not read, since Execute dereferences it for a POST only.
    return Execute(false, requete, nullptr, std::move(rappel), nullptr, nullptr);
}

std::shared_ptr<ReponseRequete> ConnexionInternetQt::ExecuteGet(RequeteInternet const &requete, Rappel rappel,
                                                                QObject *contexte, nbk::FileOperations *file)
{
    return Execute(false, requete, nullptr, std::move(rappel), contexte, file);
}

std::shared_ptr<ReponseRequete> ConnexionInternetQt::ExecutePost(RequeteInternet const &requete,
                                                                 UniChaine const &corps, Rappel rappel)
{
    return Execute(true, requete, &corps, std::move(rappel), nullptr, nullptr);
}

std::shared_ptr<ReponseRequete> ConnexionInternetQt::ExecutePost(RequeteInternet const &requete,
                                                                 UniChaine const &corps, Rappel rappel,
                                                                 QObject *contexte, nbk::FileOperations *file)
{
    return Execute(true, requete, &corps, std::move(rappel), contexte, file);
}
