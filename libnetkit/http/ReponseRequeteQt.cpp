/*
 * Lets other threads query a transfer by running the reads on the worker thread, where the network
 * reply lives. Getters pass a closure to Traverse, which calls the matching slot directly when
 * already on the object's thread, or else emits a blocking signal. The error and the finished and
 * cancelled flags are atomics and need no such crossing. MetsReponse ties the object to its
 * network reply, whose queued signals then record the error and the end; a request refused before
 * sending gets its final state from TermineSansEnvoi.
 */
#include "libnetkit/http/ReponseRequeteQt.h"

#include <QNetworkCookie>
#include <QThread>

#include "libnetkit/http/AnnotationsTsan_p.h"
#include "libnetkit/http/EtatProcessus_p.h"
#include "libnetkit/http/TravailleurRequeteInternet.h"

using namespace netkit::interne;

ReponseRequeteQt::ReponseRequeteQt(RequeteInternet requete) : maRequete(std::move(requete))
{
    {
        // The lock keeps the worker alive between the load and the move. With no worker, the
        // object stays on the thread that created it.
        std::lock_guard l(Verrou());
        if (TravailleurRequeteInternet *t = Emplacement().load())
            moveToThread(t);
    }
    // Blocking connections hold the emitter until the slot returns, which is what lets the slots
    // write through pointers to the getters' local variables.
    auto const type = static_cast<Qt::ConnectionType>(Qt::BlockingQueuedConnection | Qt::UniqueConnection);
    connect(this, &ReponseRequeteQt::SignalDonneEnteteConnu, this, &ReponseRequeteQt::PriseDonneEnteteConnu, type);
    connect(this, &ReponseRequeteQt::SignalDonneEntete, this, &ReponseRequeteQt::PriseDonneEntete, type);
    connect(this, &ReponseRequeteQt::SignalDonneAttribut, this, &ReponseRequeteQt::PriseDonneAttribut, type);
    connect(this, &ReponseRequeteQt::SignalDonneTailleDispo, this, &ReponseRequeteQt::PriseDonneTailleDispo, type);
    connect(this, &ReponseRequeteQt::SignalDonneContenuReponse, this, &ReponseRequeteQt::PriseDonneContenuReponse,
            type);
}

ReponseRequeteQt::~ReponseRequeteQt()
{
    // The worker deletes the network reply on its own thread.
    Remets(thread());
    emit SignalDetruitReponse(maReponseReseau.load());
}

template <class Appel> bool ReponseRequeteQt::Traverse(Appel appel) const
{
    auto *moi = const_cast<ReponseRequeteQt *>(this);
    // A blocking signal sent to one's own thread would deadlock, so the slot is called directly
    // there.
    if (QThread::currentThread() == thread()) {
        appel(moi, true);
        return true;
    }
    // Held until the worker has answered: if it could stop in between, the caller would wait for
    // ever on a call that nobody runs.
    std::lock_guard l(Verrou());
    TravailleurRequeteInternet *t = Emplacement().load();
    // A reply made without a worker, or under one since stopped, has no thread here to answer it.
    // The getter then keeps its initial value, such as an empty body or a status of 0.
    if (t == nullptr || thread() != static_cast<QThread *>(t))
        return false;
    Remets(t);
    appel(moi, false);
    Recois(this);
    return true;
}

QByteArray ReponseRequeteQt::DonneContenueOctet() const
{
    QByteArray contenu;
    Traverse([&contenu](ReponseRequeteQt *r, bool direct) {
        if (direct)
            r->PriseDonneContenuReponse(&contenu);
        else
            emit r->SignalDonneContenuReponse(&contenu);
    });
    return contenu;
}

// The whole body is decoded again at each call, so a character cut between two network chunks
// comes out right once its last bytes are in.
UniChaine ReponseRequeteQt::DonneContenuReponse() const { return UniChaine(QString::fromUtf8(DonneContenueOctet())); }

int64_t ReponseRequeteQt::DonneTailleContenuDisponible() const
{
    // Reading the body moves its bytes out of the network reply: with 500 bytes waiting this gives
    // 500, then 0 after DonneContenuReponse until more arrive.
    qint64 taille = 0;
    Traverse([&taille](ReponseRequeteQt *r, bool direct) {
        if (direct)
            r->PriseDonneTailleDispo(&taille);
        else
            emit r->SignalDonneTailleDispo(&taille);
    });
    return taille;
}

ReponseRequete::eErreurRequete ReponseRequeteQt::DonneErreur() const
{
    return static_cast<eErreurRequete>(monErreur.load(std::memory_order_acquire));
}

RequeteInternet ReponseRequeteQt::DonneRequete() const { return maRequete; }

QVariant ReponseRequeteQt::EnteteConnu(QNetworkRequest::KnownHeaders entete) const
{
    QVariant valeur;
    Traverse([&valeur, entete](ReponseRequeteQt *r, bool direct) {
        if (direct)
            r->PriseDonneEnteteConnu(entete, &valeur);
        else
            emit r->SignalDonneEnteteConnu(entete, &valeur);
    });
    return valeur;
}

UniChaine ReponseRequeteQt::DonneUrlPosition() const
{
    QVariant const v = EnteteConnu(QNetworkRequest::LocationHeader);
    if (v.isValid())
        return UniChaine(v.toUrl().toString());
    // Qt reads only absolute URLs into the known header; a relative Location, which
    // HTTP allows, is handed back as the server sent it, on a redirection only (the
    // headers of a redirection that was followed may linger in the final reply).
    int64_t const statut = DonneStatusCode();
    // A 302 with "Location: /accueil" goes on to return "/accueil"; a 200 with the same header
    // returns an empty text.
    if (statut < 300 || statut > 399)
        return UniChaine();
    return DonneEntete(u"Location");
}

bool ReponseRequeteQt::EstTerminay() const { return monTermine.load(std::memory_order_acquire); }
bool ReponseRequeteQt::EstAnnulay() const { return monAnnule.load(std::memory_order_acquire); }

void ReponseRequeteQt::AnnuleRequete()
{
    // Set before anything else, so that a cancellation made before the network reply exists is
    // remembered and carried out by MetsReponse. With no worker, this flag is the whole effect.
    monAnnule.store(true, std::memory_order_release);
    // The abort runs on the worker thread. The posted call holds the reply, so
    // that a caller dropping its last reference right after cancelling never
    // destroys the object while the worker is inside its slot.
    std::lock_guard l(Verrou());
    TravailleurRequeteInternet *t = Emplacement().load();
    if (t == nullptr || thread() != static_cast<QThread *>(t))
        return;
    // Gives null when no shared_ptr owns the object; the signal is then used, with nothing to keep
    // the object alive until its slot runs.
    std::shared_ptr<ReponseRequeteQt> moi = weak_from_this().lock();
    if (!moi) {
        emit SignalArreteRequete();
        return;
    }
    Remets(t);
    // Qt's copy of the closure, and of the reference it holds, is made after the
    // publication and read by the worker before and after the call.
    SansSuivi const sansSuivi;
    // Queued, so this returns before the abort has taken place.
    QMetaObject::invokeMethod(
        t,
        [moi = std::move(moi)] {
            Recois(QThread::currentThread());
            moi->PriseArreteRequete();
        },
        Qt::QueuedConnection);
}

int64_t ReponseRequeteQt::DonneStatusCode() const
{
    QVariant valeur;
    Traverse([&valeur](ReponseRequeteQt *r, bool direct) {
        if (direct)
            r->PriseDonneAttribut(QNetworkRequest::HttpStatusCodeAttribute, &valeur);
        else
            emit r->SignalDonneAttribut(QNetworkRequest::HttpStatusCodeAttribute, &valeur);
    });
    // The attribute is missing until a status line has been received, hence the 0.
    return valeur.isValid() ? valeur.toLongLong() : 0;
}

UniChaine ReponseRequeteQt::DonneCookie(UniChaine const &nom) const
{
    QVariant const v = EnteteConnu(QNetworkRequest::SetCookieHeader);
    QString const cherche = nom;
    // Names are compared with case: "sid" does not find "SID".
    for (QNetworkCookie const &c : v.value<QList<QNetworkCookie>>())
        if (QString::fromUtf8(c.name()) == cherche)
            return UniChaine(QString::fromUtf8(c.value()));
    return UniChaine();
}

UniChaine ReponseRequeteQt::DonneEntete(UniChaine const &nom) const
{
    QByteArray valeur;
    QByteArray const cle = QString(nom).toUtf8();
    Traverse([&valeur, &cle](ReponseRequeteQt *r, bool direct) {
        if (direct)
            r->PriseDonneEntete(cle, &valeur);
        else
            emit r->SignalDonneEntete(cle, &valeur);
    });
    // An absent header and an empty one both give an empty text.
    return UniChaine(QString::fromUtf8(valeur));
}

void ReponseRequeteQt::MetsReponse(QNetworkReply *reponse)
{
    maReponseReseau.store(reponse);
    // Queued although both objects may share a thread: the slots run later from the event loop, in
    // the order the signals came, and not inside the network reply's own code.
    auto const type = static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection);
    connect(reponse, &QNetworkReply::errorOccurred, this, &ReponseRequeteQt::PriseErreur, type);
    connect(reponse, &QNetworkReply::finished, this, &ReponseRequeteQt::PriseRequeteTerminay, type);
    connect(this, &ReponseRequeteQt::SignalArreteRequete, this, &ReponseRequeteQt::PriseArreteRequete, type);
    // Handles a cancellation that came before the network reply was known. The slot is called
    // directly, so this must run on the worker thread.
    if (monAnnule.load(std::memory_order_acquire) && reponse->error() != QNetworkReply::OperationCanceledError)
        PriseArreteRequete();
}

void ReponseRequeteQt::TermineSansEnvoi(eErreurRequete erreur)
{
    // The error is stored before the finished flag, so a thread that sees EstTerminay true also
    // reads the final error.
    monErreur.store(erreur, std::memory_order_release);
    monTermine.store(true, std::memory_order_release);
}

ReponseRequete::eErreurRequete ReponseRequeteQt::ErreurDepuisQt(QNetworkReply::NetworkError code)
{
    switch (code) {
    case QNetworkReply::NoError:
        return eAucuneErreur;
    case QNetworkReply::ConnectionRefusedError:
        return eConnexionRefusee;
    case QNetworkReply::HostNotFoundError:
        return eHoteIntrouvable;
    case QNetworkReply::SslHandshakeFailedError:
        return eEchecSSL;
    case QNetworkReply::UnknownNetworkError:
        return eErreurReseauInconnue;
    case QNetworkReply::ContentNotFoundError:
        return eContenuIntrouvable;
    // A 404 arrives as ContentNotFoundError and has its own value above; a cancellation or a 500
    // falls here.
    default:
        return eAutreErreur;
    }
}

void ReponseRequeteQt::PriseErreur(QNetworkReply::NetworkError code)
{
    Journalise(code == QNetworkReply::OperationCanceledError ? NiveauDebug : NiveauErreur,
               QStringLiteral("Erreur requête %1, code: %2")
                   .arg(Identifiant(maReponseReseau.load()))
                   .arg(static_cast<int>(code)));
    monErreur.store(ErreurDepuisQt(code), std::memory_order_release);
}

void ReponseRequeteQt::PriseRequeteTerminay()
{
    QNetworkReply *reponse = maReponseReseau.load();
    // A reply whose error signal was not seen (none is emitted for some aborts)
    // still ends with the platform's error.
    if (reponse != nullptr && reponse->error() != QNetworkReply::NoError &&
        monErreur.load(std::memory_order_relaxed) == eAucuneErreur)
        monErreur.store(ErreurDepuisQt(reponse->error()), std::memory_order_release);
    // The error is settled by now, and the flag is set before the signal, so its receivers find a
    // finished reply.
    monTermine.store(true, std::memory_order_release);
    emit SignalRequeteTerminay(reponse);
}

void ReponseRequeteQt::PriseDonneEnteteConnu(QNetworkRequest::KnownHeaders entete, QVariant *valeur)
{
    Passage const passage(QThread::currentThread(), this);
    // With no network reply the caller's value is left as it was, invalid, which the getters read
    // as absent.
    if (QNetworkReply *r = maReponseReseau.load())
        *valeur = r->header(entete);
}

void ReponseRequeteQt::PriseDonneAttribut(QNetworkRequest::Attribute attribut, QVariant *valeur)
{
    Passage const passage(QThread::currentThread(), this);
    if (QNetworkReply *r = maReponseReseau.load())
        *valeur = r->attribute(attribut);
}

void ReponseRequeteQt::PriseDonneEntete(QByteArray entete, QByteArray *valeur)
{
    Passage const passage(QThread::currentThread(), this);
    if (QNetworkReply *r = maReponseReseau.load())
        *valeur = r->rawHeader(entete);
}

void ReponseRequeteQt::PriseDonneTailleDispo(qint64 *taille)
{
    Passage const passage(QThread::currentThread(), this);
    if (QNetworkReply *r = maReponseReseau.load())
        *taille = r->bytesAvailable();
}

void ReponseRequeteQt::PriseDonneContenuReponse(QByteArray *contenu)
{
    Passage const passage(QThread::currentThread(), this);
    QNetworkReply *r = maReponseReseau.load();
    // readAll empties the network reply, so the bytes are added to monContenu and each call
    // returns the whole body: 300 bytes, then 500 once 200 more have come. After a cancellation,
    // what was read earlier is still returned.
    if (r != nullptr && r->error() != QNetworkReply::OperationCanceledError)
        monContenu.append(r->readAll());
    *contenu = monContenu;
}

void ReponseRequeteQt::PriseArreteRequete()
{
    // A transfer that has ended keeps its error and its body.
    QNetworkReply *r = maReponseReseau.load();
    // The tests also make a second cancellation do nothing.
    if (r != nullptr && !r->isFinished() && r->error() != QNetworkReply::OperationCanceledError)
        r->abort();
}
