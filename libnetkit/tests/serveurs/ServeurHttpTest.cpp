/*
 * Serves scripted HTTP or HTTPS answers on a loopback port from a thread of its own, and records
 * the requests it parses so that a test can check what the client sent. The constructor moves the
 * engine to that thread and blocks until it has tried to listen; the sockets then live there only.
 * Scripts, recorded requests and the connection count are shared with the test's thread under one
 * mutex. A request is recorded first, then answered by the function set for its path, the function
 * set for all paths, the fixed script, or a 404, in that order. Test certificates are minted once
 * per process and shared by the servers.
 */
#include "libnetkit/tests/serveurs/ServeurHttpTest.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include "libcorekit/tests/soutien/MonnayeurCertificats.h"
#include "libnetkit/http/AnnotationsTsan_p.h"

namespace serveurs_test {

// The first header of that name wins, whatever its case. An absent header and an empty one both
// give an empty value; AEntete tells them apart.
QByteArray RequeteRecue::Entete(QByteArray const &nom) const
{
    for (auto const &[n, v] : entetes)
        if (n.compare(nom, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

bool RequeteRecue::AEntete(QByteArray const &nom) const
{
    for (auto const &e : entetes)
        if (e.first.compare(nom, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

namespace {

// The key is read as an elliptic-curve one, so the minting must keep to that kind: QSslKey comes
// out null when the algorithm doesn't match.
IdentiteTls VersQt(certificats_test::Identite const &i)
{
    std::string const pem = i.Pem();
    std::string const cle = i.PemCle();
    return {QSslCertificate(QByteArray::fromStdString(pem), QSsl::Pem),
            QSslKey(QByteArray::fromStdString(cle), QSsl::Ec, QSsl::Pem)};
}

// What a connection has received and not yet parsed.
struct Connexion {
    // May hold part of a request, or several requests sent in a row.
    QByteArray tampon;
    // Set once an answer ends the connection or will never come; whatever arrives afterwards is no
    // longer parsed.
    bool ferme = false;
};

} // namespace

AutoriteTest const &Autorite()
{
    // Minted on the first call and kept for the whole process, so trusting the authority once
    // covers every server that uses it. Initialisation of a local static is thread-safe.
    static AutoriteTest const a = [] {
        using namespace certificats_test;
        Identite const ca = Mint({"Autorite Tests Quorvel", true, ""});
        Identite const autreCa = Mint({"Autorite Inconnue", true, ""});
        // Both the name and the address are listed, so a URL with either one passes the host
        // check.
        std::string const noms = "DNS:localhost,IP:127.0.0.1";
        AutoriteTest r;
        r.autorite = QSslCertificate(QByteArray::fromStdString(ca.Pem()), QSsl::Pem);
        r.local = VersQt(Mint({"localhost", false, "serverAuth", noms}, &ca));
        // Signed by the trusted authority, but for another name: the chain holds and the host
        // check fails on localhost.
        r.autreNom = VersQt(Mint({"autre.test", false, "serverAuth", "DNS:autre.test"}, &ca));
        r.expire = VersQt(Mint({"localhost", false, "serverAuth", noms, -7200, -3600}, &ca));
        // Same names as the good certificate, but signed by the second authority, which Approuve
        // doesn't add.
        r.autreAutorite = VersQt(Mint({"localhost", false, "serverAuth", noms}, &autreCa));
        return r;
    }();
    return a;
}

void Approuve()
{
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    // Calling again adds nothing. The default configuration is copied when a connection is set up,
    // so this must come before the client's first HTTPS request.
    if (!c.caCertificates().contains(Autorite().autorite)) {
        c.addCaCertificate(Autorite().autorite);
        QSslConfiguration::setDefaultConfiguration(c);
    }
}

// Lives on the server's thread: the listening server and its connections.
class ServeurHttpTest::Moteur : public QObject {
public:
    Moteur(ServeurHttpTest *s, Mode mode, IdentiteTls identite) : monServeur(s), monMode(mode), monIdentite(identite) {}

    // Must run on the server's thread, since the listening object is created here as a child of
    // the engine. Returns the port, or 0 when listening fails.
    quint16 Ecoute()
    {
        if (monMode == Mode::Https) {
            auto *ssl = new QSslServer(this);
            QSslConfiguration c = QSslConfiguration::defaultConfiguration();
            c.setLocalCertificate(monIdentite.certificat);
            c.setPrivateKey(monIdentite.cle);
            // The server asks the client for no certificate; the client's check of the server
            // isn't affected.
            c.setPeerVerifyMode(QSslSocket::VerifyNone);
            ssl->setSslConfiguration(c);
            monEcoute = ssl;
        } else {
            monEcoute = new QTcpServer(this);
        }
        // Unlike newConnection, this signal comes once the socket is queued, which for QSslServer
        // is after the handshake. A connection whose handshake fails is therefore not counted.
        connect(monEcoute, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *s = monEcoute->nextPendingConnection())
                Accepte(s);
        });
        // Port 0 lets the system pick a free one, so several servers can run side by side.
        if (!monEcoute->listen(QHostAddress::LocalHost, 0))
            return 0;
        return monEcoute->serverPort();
    }

private:
    void Accepte(QTcpSocket *s)
    {
        auto etat = std::make_shared<Connexion>();
        monServeur->CompteConnexion();
        // The socket deletes itself on disconnection; the QPointer then turns null instead of
        // dangling.
        mesSockets.append(QPointer<QTcpSocket>(s));
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        // With the socket as context, the handler goes away with it, and the buffer it shares goes
        // too.
        connect(s, &QTcpSocket::readyRead, s, [this, s, etat] {
            etat->tampon += s->readAll();
            if (monMode == Mode::Dechets) {
                static char const dechets[] = "\x16\x03\x01\xff\xff garbage \x00\x01\x02 not http\r\n\r\n";
                // The length comes from sizeof because the text holds a zero byte, where strlen
                // would stop; the minus one drops the final terminator. Nothing is recorded in
                // this mode.
                s->write(dechets, sizeof(dechets) - 1);
                s->disconnectFromHost();
                return;
            }
            Analyse(s, etat);
        });
    }

    // Takes every complete request out of the buffer, in order.
    void Analyse(QTcpSocket *s, std::shared_ptr<Connexion> const &etat)
    {
        // One read may bring half a request or two of them. An incomplete one stays whole in the
        // buffer until the next readyRead.
        while (!etat->ferme) {
            qsizetype const fin = etat->tampon.indexOf("\r\n\r\n");
            if (fin < 0)
                return;
            QList<QByteArray> lignes = etat->tampon.left(fin).split('\n');
            RequeteRecue r;
            QList<QByteArray> const premiere = lignes.takeFirst().trimmed().split(' ');
            // With fewer than two words, the method and target stay empty, and the path ends up as
            // "/".
            if (premiere.size() >= 2) {
                r.methode = premiere[0];
                r.cible = premiere[1];
            }
            qsizetype longueur = 0;
            for (QByteArray const &l : lignes) {
                qsizetype const d = l.indexOf(':');
                if (d <= 0)
                    continue;
                QByteArray const nom = l.left(d).trimmed();
                QByteArray const valeur = l.mid(d + 1).trimmed();
                r.entetes.append({nom, valeur});
                if (nom.compare("Content-Length", Qt::CaseInsensitive) == 0)
                    longueur = valeur.toLongLong();
            }
            // With the blank line found at 100 and a length of 5, the body starts at 104 and 109
            // bytes are needed.
            if (etat->tampon.size() < fin + 4 + longueur)
                return;
            r.corps = etat->tampon.mid(fin + 4, longueur);
            etat->tampon.remove(0, fin + 4 + longueur);
            QUrl const url(QString::fromUtf8(r.cible));
            r.chemin = r.cible.startsWith('/') ? r.cible.left(r.cible.indexOf('?') < 0 ? r.cible.size()
                                                                                    : r.cible.indexOf('?'))
                                               : url.path(QUrl::FullyEncoded).toUtf8();
            if (r.chemin.isEmpty())
                r.chemin = "/";
            r.chiffree = monMode == Mode::Https;
            // Recorded before the answer leaves, so a test that has its reply is sure to find the
            // request in the list.
            monServeur->Enregistre(r);
            Reponse rep;
            if (std::optional<Reponse> const script = monServeur->ReponsePourRequete(r))
                rep = *script;
            else {
                rep.statut = 404;
                rep.raison = "Not Found";
                rep.corps = "absent";
            }
            // Must match the cases where Envoie disconnects, plus the answer that never comes.
            if (rep.jamais || rep.brut || rep.tronquee || rep.fermeApres || Ferme(rep))
                etat->ferme = true;
            if (rep.jamais)
                return;
            QPointer<QTcpSocket> garde(s);
            // The answer is copied into the timer because rep ends with this pass. The socket as
            // context cancels the timer if the client leaves first.
            if (rep.delaiMs > 0)
                QTimer::singleShot(rep.delaiMs, s, [garde, rep] {
                    if (garde)
                        Envoie(garde, rep);
                });
            else
                Envoie(s, rep);
        }
    }

    static void Envoie(QTcpSocket *s, Reponse const &rep)
    {
        // Raw bytes replace the whole answer: status, headers and body are ignored.
        if (rep.brut) {
            s->write(*rep.brut);
            s->disconnectFromHost();
            return;
        }
        QByteArray sortie = "HTTP/1.1 " + QByteArray::number(rep.statut) + ' ' + rep.raison + "\r\n";
        for (auto const &[n, v] : rep.entetes)
            sortie += n + ": " + v + "\r\n";
        if (rep.fragmentee)
            sortie += "Transfer-Encoding: chunked\r\n";
        else
            sortie += "Content-Length: " + QByteArray::number(rep.corps.size()) + "\r\n";
        sortie += "\r\n";
        if (rep.fragmentee) {
            // A body of 10000 bytes leaves as pieces of 4096, 4096 and 1808, announced in
            // hexadecimal as 1000, 1000 and 710.
            qsizetype const taille = 4096;
            for (qsizetype i = 0; i < rep.corps.size(); i += taille) {
                QByteArray const morceau = rep.corps.mid(i, taille);
                // A truncated answer loses its last piece and the end marker; a body of 4096 bytes
                // or less sends headers only.
                if (rep.tronquee && i + taille >= rep.corps.size())
                    break;
                sortie += QByteArray::number(morceau.size(), 16) + "\r\n" + morceau + "\r\n";
            }
            if (!rep.tronquee)
                sortie += "0\r\n\r\n";
        } else {
            // The announced length remains the full one: a 9-byte body announces 9, sends 4, then
            // the connection closes.
            sortie += rep.tronquee ? rep.corps.left(rep.corps.size() / 2) : rep.corps;
        }
        s->write(sortie);
        // disconnectFromHost writes out the pending bytes before closing, so the client receives
        // all that was queued.
        if (rep.tronquee || rep.fermeApres || Ferme(rep))
            s->disconnectFromHost();
    }

    // The answer says "Connection: close".
    static bool Ferme(Reponse const &rep)
    {
        for (auto const &[n, v] : rep.entetes)
            if (n.compare("Connection", Qt::CaseInsensitive) == 0 && v.trimmed().compare("close", Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }

public:
    void FermeTout()
    {
        // Deletion goes through deleteLater, so no socket is freed during the loop.
        for (QPointer<QTcpSocket> const &s : mesSockets)
            if (s)
                s->disconnectFromHost();
        mesSockets.clear();
    }

private:
    QList<QPointer<QTcpSocket>> mesSockets;

    ServeurHttpTest *monServeur;
    Mode monMode;
    IdentiteTls monIdentite;
    // Null until Ecoute; owned by the engine as its child.
    QTcpServer *monEcoute = nullptr;
};

// What the tests' thread hands to the servers' threads through Qt's queue.
static char const kJetonServeurs = 0;

ServeurHttpTest::ServeurHttpTest(Mode mode, IdentiteTls const *identite) : monMode(mode)
{
    // The identity is copied, so the caller's may go away. A null one means the certificate for
    // localhost.
    monMoteur = new Moteur(this, mode, identite ? *identite : Autorite().local);
    monMoteur->moveToThread(&monFil);
    monFil.start();
    // Pairs with the Recois on the same address inside the functor; the way back uses this
    // object's address. Keep both pairs around the blocking call.
    netkit::interne::Remets(&kJetonServeurs);
    {
        // The functor Qt's queue carries is written after the publication above.
        netkit::interne::SansSuivi const sansSuivi;
        // Blocks until the port is known, so Url can be used once the constructor returns. Called
        // from the server's own thread, such a call would deadlock.
        QMetaObject::invokeMethod(
            monMoteur,
            [this] {
                netkit::interne::Recois(&kJetonServeurs);
                monPort = monMoteur->Ecoute();
                netkit::interne::Remets(this);
            },
            Qt::BlockingQueuedConnection);
    }
    netkit::interne::Recois(this);
}

ServeurHttpTest::~ServeurHttpTest()
{
    netkit::interne::Remets(&kJetonServeurs);
    {
        // The functor Qt's queue carries is written after the publication above.
        netkit::interne::SansSuivi const sansSuivi;
        QMetaObject::invokeMethod(
            monMoteur,
            [this] {
                netkit::interne::Recois(&kJetonServeurs);
                // The engine, its listener and their sockets belong to the server's thread and
                // must be deleted there, while its event loop still runs. Only then is the thread
                // stopped and joined.
                delete monMoteur;
                netkit::interne::Remets(this);
            },
            Qt::BlockingQueuedConnection);
    }
    netkit::interne::Recois(this);
    monFil.quit();
    monFil.wait();
}

QString ServeurHttpTest::Url(QString const &chemin, QString const &hote) const
{
    QString const schema = monMode == Mode::Https ? QStringLiteral("https") : QStringLiteral("http");
    // The path goes in last: a "%20" inside it would otherwise be taken for a placeholder by the
    // next arg.
    return QStringLiteral("%1://%2:%3%4").arg(schema, hote).arg(monPort).arg(chemin);
}

void ServeurHttpTest::Scripte(QByteArray const &chemin, Reponse const &reponse)
{
    std::unique_lock l(monVerrou);
    // One entry per path: scripting it again replaces the answer from the next request on.
    for (auto &s : mesScripts)
        if (s.first == chemin) {
            s.second = reponse;
            return;
        }
    mesScripts.append({chemin, reponse});
}

// Takes precedence over a fixed script for the same path. The function runs on the server's
// thread, so what it shares with the test needs its own protection.
void ServeurHttpTest::Reponds(QByteArray const &chemin, Repondeur repondeur)
{
    std::unique_lock l(monVerrou);
    for (auto &r : mesRepondeurs)
        if (r.first == chemin) {
            r.second = std::move(repondeur);
            return;
        }
    mesRepondeurs.append({chemin, std::move(repondeur)});
}

void ServeurHttpTest::RepondsPartout(Repondeur repondeur)
{
    std::unique_lock l(monVerrou);
    monRepondeurPartout = std::move(repondeur);
}

std::optional<Reponse> ServeurHttpTest::ReponsePourRequete(RequeteRecue const &requete) const
{
    Repondeur repondeur;
    {
        // The function is copied under the lock, so the test may replace it while the copy runs.
        std::unique_lock l(monVerrou);
        for (auto const &r : mesRepondeurs)
            if (r.first == requete.chemin)
                repondeur = r.second;
        if (!repondeur)
            repondeur = monRepondeurPartout;
    }
    // Outside the lock: the function may read the recorded requests.
    if (repondeur)
        return repondeur(requete);
    // ReponsePour takes the lock itself, hence the inner block that has released it by now.
    return ReponsePour(requete.chemin);
}

std::optional<Reponse> ServeurHttpTest::ReponsePour(QByteArray const &chemin) const
{
    std::unique_lock l(monVerrou);
    for (auto const &s : mesScripts)
        if (s.first == chemin)
            return s.second;
    return std::nullopt;
}

void ServeurHttpTest::Enregistre(RequeteRecue const &requete)
{
    std::unique_lock l(monVerrou);
    mesRequetes.append(requete);
    // Wakes AttendsRequetes, which counts again at each request.
    maCondition.notify_all();
}

// A list of its own for the caller: a copy sharing its buffer with the servers'
// threads would be detached on the caller's thread while a server appends to
// the list it believes unshared.
static QList<RequeteRecue> CopiePropre(QList<RequeteRecue> const &requetes)
{
    // Building from iterators copies the elements, where the copy constructor would only share the
    // buffer.
    return QList<RequeteRecue>(requetes.cbegin(), requetes.cend());
}

QList<RequeteRecue> ServeurHttpTest::Requetes() const
{
    std::unique_lock l(monVerrou);
    return CopiePropre(mesRequetes);
}

QList<RequeteRecue> ServeurHttpTest::AttendsRequetes(int n, int ms) const
{
    std::unique_lock l(monVerrou);
    // On timeout the list comes back shorter than n, so the caller must check its size. The count
    // includes earlier requests: after two, waiting for the next one takes n = 3.
    maCondition.wait_for(l, std::chrono::milliseconds(ms), [this, n] { return mesRequetes.size() >= n; });
    return CopiePropre(mesRequetes);
}

int ServeurHttpTest::NbConnexionsAcceptees() const
{
    std::unique_lock l(monVerrou);
    return monNbConnexions;
}

void ServeurHttpTest::CompteConnexion()
{
    std::unique_lock l(monVerrou);
    ++monNbConnexions;
}

// Closes the open connections but keeps listening, so a client can connect again at the same port.
void ServeurHttpTest::FermeConnexions()
{
    netkit::interne::Remets(&kJetonServeurs);
    {
        // The functor Qt's queue carries is written after the publication above.
        netkit::interne::SansSuivi const sansSuivi;
        QMetaObject::invokeMethod(
            monMoteur,
            [this] {
                netkit::interne::Recois(&kJetonServeurs);
                monMoteur->FermeTout();
                netkit::interne::Remets(this);
            },
            Qt::BlockingQueuedConnection);
    }
    netkit::interne::Recois(this);
}

// Forgets the requests only; scripts, functions and the connection count stay. AttendsRequetes
// then counts from zero.
void ServeurHttpTest::Efface()
{
    std::unique_lock l(monVerrou);
    mesRequetes.clear();
}

} // namespace serveurs_test
