/*
 * Runs a small HTTP server in a thread of its own to receive the browser's return after a sign-in,
 * and hands the token it carries to a callback. The constructor draws a random state, starts the
 * thread and binds a port there; Demarre then lets connections in. Each one is read into its own
 * buffer until a request is complete, then judged against the state and answered once. Sockets and
 * buffers are touched in that thread while it runs, and the destructor has them cleaned up there
 * before stopping it.
 */
#include "Quorvel/online-account/EcouteurConnexion.h"

#include <atomic>
#include <map>

#include <QHostAddress>
#include <QPointer>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include "Quorvel/online-account/LiensCompte.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/foundation/FluxChaineC.h"
#include "libcorekit/foundation/PassagesFils.h"
#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/strings/LanguesEtLocales.h"

namespace {

DJournalisation const kCategorieCompte(u"Compte brenmar");

// Shared by all listeners and read in their threads as each connection comes in, hence atomic;
// zero or less stands for the default.
std::atomic<int> gDelaiLectureMs{0};
constexpr int kDelaiLectureParDefautMs = 10000;
constexpr int kConnexionsMax = 64;
constexpr int kEssaisPort = 21;

DErreur ErreurSansDetails() { return DErreur(kDomaineServicesBrenmar, 201); }

DErreur ErreurAvecDetails(char16_t const *code, char16_t const *message)
{
    DErreur::Details details;
    details[eCleErreurSousJacente] = UniChaine(code);
    details[eCleMessage] = UniChaine(message);
    return DErreur(kDomaineServicesBrenmar, 201, details);
}

// Only the code goes into the log: neither the request nor its token is written.
void Journalise(int code)
{
    std::string const ligne = "Serveur local de connexion : requête refusée " + std::to_string(code);
    Journalisation::AjouteEntree(kCategorieCompte, NiveauInfo, ligne.c_str());
}

} // namespace

// The server's objects, all in the listener's thread.
class ServeurConnexionLocale : public QObject {
public:
    explicit ServeurConnexionLocale(std::unique_ptr<GestionnaireRequeteTiercePartie> gestionnaire)
        : gestionnaire(std::move(gestionnaire))
    {
    }

    // Given this object as parent so that moveToThread takes it along; a member without a parent
    // would stay in the constructing thread.
    QTcpServer serveur{this};

    // Everything that waits on the thread's event loop goes, in the thread.
    // The program stops the server as soon as the browser's return is taken:
    // the answer to that return (the redirection to the success page) may
    // still be waiting to be sent, and the browser must get it.
    void Nettoie()
    {
        serveur.close();
        tampons.clear();
        // Taken sockets are direct children of this object, so the search also finds those already
        // out of the buffers whose answer is still leaving.
        for (QTcpSocket *socket : findChildren<QTcpSocket *>(Qt::FindDirectChildrenOnly)) {
            if (socket->state() != QAbstractSocket::UnconnectedState && socket->bytesToWrite() > 0)
                socket->waitForBytesWritten(2000);
            // If Ferme had already posted a deletion, Qt drops it with the object, so the socket
            // is not deleted twice.
            delete socket;
        }
    }

    void Accepte()
    {
        // The port listens from the constructor on, so connections may be queued whose signal
        // nobody heard; the direct call that follows takes them.
        QObject::connect(&serveur, &QTcpServer::pendingConnectionAvailable, this, [this] { PrendsConnexions(); });
        PrendsConnexions();
    }

private:
    void PrendsConnexions()
    {
        while (QTcpSocket *socket = serveur.nextPendingConnection()) {
            socket->setParent(this);
            // At the cap, the oldest connection gives way: idle clients must
            // not keep the browser's return out until their time-out.
            if (tampons.size() >= kConnexionsMax) {
                // The map is ordered by address, not by arrival, so the lowest rank has to be
                // looked for: with ranks 1 to 64 held, rank 1 is closed and the newcomer gets 65.
                auto plusAncien = tampons.begin();
                for (auto it = tampons.begin(); it != tampons.end(); ++it)
                    if (it->second.rang < plusAncien->second.rang)
                        plusAncien = it;
                Ferme(plusAncien->first, true);
            }
            tampons[socket].rang = ++compteur;
            // Started once and not rearmed by reads: it bounds the whole connection, sending the
            // answer included, and a slow sender gains no time. As a child of the socket it dies
            // with it.
            auto *minuterie = new QTimer(socket);
            minuterie->setSingleShot(true);
            QObject::connect(minuterie, &QTimer::timeout, socket, [this, socket] { Ferme(socket, true); });
            minuterie->start(EcouteurConnexion::DonneDelaiLectureMs());
            QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Lis(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, this, [this, socket] { Ferme(socket, false); });
            // Bytes that came before readyRead was connected may bring no further signal, so they
            // are read now.
            if (socket->bytesAvailable() > 0)
                Lis(socket);
        }
    }

    void Lis(QTcpSocket *socket)
    {
        auto it = tampons.find(socket);
        // No entry means the connection was already answered or closed; a late signal for it is
        // ignored.
        if (it == tampons.end())
            return;
        // A request may come in pieces, so the buffer grows and is parsed again as a whole at each
        // read.
        it->second.octets += socket->readAll();
        LectureRequeteConnexionLocale const lecture = LisRequeteConnexionLocale(it->second.octets);
        if (lecture.etat == LectureRequeteConnexionLocale::kIncomplete)
            return;
        if (lecture.etat == LectureRequeteConnexionLocale::kInvalide) {
            Ferme(socket, true);
            return;
        }
        // The connection leaves the buffers and stops listening for reads before the answer is
        // written, so it gets one answer at most. The disconnected signal stays connected, since
        // it releases the socket once the answer has gone.
        tampons.erase(it);
        QObject::disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
        socket->write(gestionnaire->TraiteRequeteHTTP(lecture.requete));
        // Sends what is written, then shuts the sending side: no keep-alive.
        socket->disconnectFromHost();
        // The disconnection may already be complete, and Ferme already called by the signal; a
        // second call is harmless, as each of its steps can be repeated.
        if (socket->state() == QAbstractSocket::UnconnectedState)
            Ferme(socket, false);
    }

    void Ferme(QTcpSocket *socket, bool brutal)
    {
        tampons.erase(socket);
        // Cut before abort(), which emits disconnected and would otherwise call this method again.
        QObject::disconnect(socket, nullptr, this, nullptr);
        if (brutal)
            socket->abort();
        // Deferred because the caller is often a slot run by a signal of this socket or of its
        // timer.
        socket->deleteLater();
    }

    struct Connexion {
        QByteArray octets;
        uint64_t rang = 0;
    };
    std::unique_ptr<GestionnaireRequeteTiercePartie> gestionnaire;
    std::map<QTcpSocket *, Connexion> tampons;
    uint64_t compteur = 0;
};

GestionnaireRequeteTiercePartie::GestionnaireRequeteTiercePartie(Rappel rappel, QByteArray etat,
                                                                 QByteArray adresseSucces)
    : rappel(std::move(rappel)), etat(std::move(etat)), adresseSucces(std::move(adresseSucces))
{
}

// Runs in the listener's thread. A refused request leaves the server listening, so the expected
// return can still come after it.
QByteArray GestionnaireRequeteTiercePartie::TraiteRequeteHTTP(RequeteConnexionLocale const &requete)
{
    RetourConnexionLocale const retour = ClasseRequeteConnexionLocale(requete, etat);
    if (retour.code != 0) {
        Journalise(retour.code);
        return RepondNonTrouve(requete);
    }
    // The posted call carries its own copy of the callback: the listener may
    // be gone when it runs.
    if (nbk::FileOperations *file = nbk::FileOperations::GlobaleDeDefaut(); file != nullptr && rappel)
        file->LanceBlocOperation([rappel = rappel, code = UniChaine(QString::fromLatin1(retour.jeton))] {
            rappel(code, std::nullopt);
        });
    return ReponseRedirectionConnexionLocale(requete.versionMineure, adresseSucces);
}

QByteArray GestionnaireRequeteTiercePartie::RepondNonTrouve(RequeteConnexionLocale const &requete)
{
    return ReponseNonTrouveConnexionLocale(requete.versionMineure);
}

EcouteurConnexion::EcouteurConnexion(QString const &adresse, GestionnaireRequeteTiercePartie::Rappel rappel, Lieur lieur)
{
    // 32 random bytes give 43 characters that need no escaping in an address: the URL alphabet is
    // used and the final "=" left out.
    QByteArray aleatoire(32, Qt::Uninitialized);
    QRandomGenerator::system()->generate(aleatoire.begin(), aleatoire.end());
    etat = aleatoire.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);

    auto gestionnaire =
        std::make_unique<GestionnaireRequeteTiercePartie>(std::move(rappel), etat, DonneAdresseSuccesConnexion());
    fil = std::make_unique<QThread>();
    fil->setObjectName(QStringLiteral("ConnexionLocale"));
    // Made without a parent, since Qt refuses to move an object that has one to another thread;
    // the destructor therefore deletes it by hand.
    auto *cree = new ServeurConnexionLocale(std::move(gestionnaire));
    cree->moveToThread(fil.get());
    fil->start();
    serveur = cree;

    QHostAddress const hote(adresse);
    if (!lieur)
        lieur = [hote](QTcpServer &s, quint16 p) { return s.listen(hote, p); };
    std::optional<DErreur> erreur;
    quint16 choisi = 0;
    // Qt's blocking queue synchronises where ThreadSanitizer cannot see: the
    // hand-over to the listener's thread and back is declared.
    nbk::fils::Remets(this);
    {
        nbk::fils::SansSuivi const sansSuivi;
        // The call blocks until the lambda has run, which keeps its captured references valid and
        // the results ready afterwards. Made from the listener's own thread it would wait for
        // itself.
        QMetaObject::invokeMethod(
            cree,
            [&] {
                nbk::fils::Passage const passage(this, this);
                if (hote.isNull()) {
                    erreur = ErreurSansDetails();
                    return;
                }
                for (int essai = 0; essai < kEssaisPort; ++essai) {
                    int const n = GenerateurNombresAleatoires::DonneInstance()->DonneNombreAleatoire();
                    // With n zero or more, the port lies between 49152 and 65534: n = 20000 gives
                    // 49152 + 3617 = 52769. A port already taken costs one of the kEssaisPort
                    // tries.
                    auto const candidat = static_cast<quint16>(49152 + n % 16383);
                    if (lieur(cree->serveur, candidat)) {
                        // Asked of the server, since a binder given by the caller may listen on
                        // another port than the candidate.
                        choisi = cree->serveur.serverPort();
                        return;
                    }
                }
                erreur = ErreurAvecDetails(u"5000", u"Aucun port disponible pour l’ouverture du serveur local.");
            },
            Qt::BlockingQueuedConnection);
    }
    nbk::fils::Recois(this);
    // A failure to bind is not thrown: it is kept for Demarre to return, and the port stays 0.
    erreurConstruction = erreur;
    port = choisi;
}

EcouteurConnexion::~EcouteurConnexion()
{
    // A pending accept or read is abandoned; a callback already posted keeps
    // its own copy of the function.
    nbk::fils::Remets(this);
    {
        nbk::fils::SansSuivi const sansSuivi;
        // Has to come before quit(): the blocking call needs the thread's event loop still
        // running, and sockets must be closed in the thread they belong to.
        QMetaObject::invokeMethod(
            serveur,
            [this, s = serveur] {
                nbk::fils::Passage const passage(this, this);
                s->Nettoie();
            },
            Qt::BlockingQueuedConnection);
    }
    nbk::fils::Recois(this);
    fil->quit();
    fil->wait();
    // Only once the thread has ended, as its loop could otherwise still deliver events to the
    // object.
    delete serveur;
}

std::optional<DErreur> EcouteurConnexion::Demarre()
{
    if (erreurConstruction)
        return erreurConstruction;
    if (demarre) {
        // The error of a second call is kept, so later calls return it too.
        erreurConstruction = ErreurSansDetails();
        return erreurConstruction;
    }
    demarre = true;
    // Queued without waiting: clients that connect before Accepte runs stay in the server's queue
    // until it takes them.
    QMetaObject::invokeMethod(serveur, [s = serveur] { s->Accepte(); }, Qt::QueuedConnection);
    return std::nullopt;
}

void EcouteurConnexion::MetsDelaiLectureMs(int ms) { gDelaiLectureMs = ms; }

int EcouteurConnexion::DonneDelaiLectureMs()
{
    int const ms = gDelaiLectureMs.load();
    return ms > 0 ? ms : kDelaiLectureParDefautMs;
}

std::optional<DErreur> DemarreEcouteurConnexion(DetenteurEcouteurConnexion &detenteur,
                                                GestionnaireRequeteTiercePartie::Rappel rappel,
                                                EcouteurConnexion::Lieur lieur)
{
    // A listener already started is kept as it is, and the callback and binder just given are
    // dropped.
    if (detenteur && detenteur->EstDemarre())
        return std::nullopt;
    // The old listener is destroyed first, so its thread has ended and its port is released before
    // the new one binds.
    detenteur.reset();
    detenteur = std::make_unique<EcouteurConnexion>(QStringLiteral("127.0.0.1"), std::move(rappel), std::move(lieur));
    std::optional<DErreur> erreur = detenteur->Demarre();
    if (erreur)
        detenteur.reset();
    return erreur;
}

quint16 DonnePortEcouteurConnexion(DetenteurEcouteurConnexion const &detenteur)
{
    return detenteur ? detenteur->DonnePort() : 0;
}

QByteArray DonneEtatEcouteurConnexion(DetenteurEcouteurConnexion const &detenteur)
{
    return detenteur ? detenteur->DonneEtat() : QByteArray();
}

bool EcouteurConnexionEstActif(DetenteurEcouteurConnexion const &detenteur)
{
    return detenteur && detenteur->EstDemarre();
}

// Blocks until the listener's thread has ended, including the wait for answers still being sent;
// does nothing on an empty holder.
void ArreteEcouteurConnexion(DetenteurEcouteurConnexion &detenteur) { detenteur.reset(); }

QByteArray DonneAdresseSuccesConnexion()
{
    // Read when the listener is built, so a later change of language does not alter its success
    // page; any language but French gets the English one.
    bool const francais = Traductions::DonneLanguePourApplicationCourante() == eLangue::Francais;
    return QString(DonneUrlSiteWebCompte()).toUtf8() +
           (francais ? QByteArrayLiteral("/connexion/quorvel/succes?langue=fr")
                     : QByteArrayLiteral("/connexion/quorvel/succes?langue=en"));
}
