#pragma once

// The local servers of the HTTP tests: an HTTP/1.1 server on QTcpServer and an
// HTTPS one on QSslServer, listening on 127.0.0.1 and run on a thread of their own
// (the client's getters block the calling thread). Answers are scripted per path;
// every request is recorded. A connection is kept for the next request unless
// the answer carries "Connection: close" or asks to close. The same server serves as an HTTP proxy: requests in
// absolute form ("GET http://quorvel.test:8080/x HTTP/1.1") are answered by their
// path and recorded with their whole target. Test-only, never installed.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSslCertificate>
#include <QSslKey>
#include <QThread>

namespace serveurs_test {

using Entetes = QList<QPair<QByteArray, QByteArray>>;

struct RequeteRecue {
    QByteArray methode;
    QByteArray cible; // as on the request line: origin or absolute form
    QByteArray chemin; // the path, without the query
    Entetes entetes;
    QByteArray corps;
    bool chiffree = false;

    // The first value of a header (names compared without case); empty when absent.
    QByteArray Entete(QByteArray const &nom) const;
    bool AEntete(QByteArray const &nom) const;
};

// One answer. Defaults: 200 "OK", no header, empty body, sent at once.
struct Reponse {
    int statut = 200;
    QByteArray raison = "OK";
    Entetes entetes;
    QByteArray corps;
    bool fragmentee = false; // Transfer-Encoding: chunked
    bool tronquee = false;   // half the body (chunked: without its last chunk), then the connection closes
    int delaiMs = 0;         // wait before answering
    bool jamais = false;     // never answer, keep the connection open
    std::optional<QByteArray> brut; // these bytes instead of an answer, then close
    bool fermeApres = false; // close the connection once sent (a kept connection the server drops)
};

// The test CA and the server certificates, minted in memory at first use.
struct IdentiteTls {
    QSslCertificate certificat;
    QSslKey cle;
};
struct AutoriteTest {
    QSslCertificate autorite;          // trusted by the client once Approuve() has run
    IdentiteTls local;                 // localhost and 127.0.0.1, signed by the CA
    IdentiteTls autreNom;              // autre.test only, signed by the CA
    IdentiteTls expire;                // localhost and 127.0.0.1, expired an hour ago
    IdentiteTls autreAutorite;         // localhost and 127.0.0.1, signed by an untrusted CA
};
AutoriteTest const &Autorite();
// Adds the test CA to the default TLS configuration (before the client starts).
void Approuve();

class ServeurHttpTest {
public:
    enum class Mode { Http, Https, Dechets };
    // Https serves with identite (the CA's local certificate by default); Dechets
    // answers anything a client sends with bytes that are neither HTTP nor TLS.
    explicit ServeurHttpTest(Mode mode = Mode::Http, IdentiteTls const *identite = nullptr);
    ~ServeurHttpTest();
    ServeurHttpTest(ServeurHttpTest const &) = delete;
    ServeurHttpTest &operator=(ServeurHttpTest const &) = delete;

    quint16 Port() const { return monPort; }
    // "http://127.0.0.1:<port><chemin>" (https for the TLS server); another host
    // name keeps the port.
    QString Url(QString const &chemin, QString const &hote = QStringLiteral("127.0.0.1")) const;

    // The answer for a path (without query); an unscripted path gets 404.
    void Scripte(QByteArray const &chemin, Reponse const &reponse);
    QList<RequeteRecue> Requetes() const;
    // Waits until n requests have arrived (or ms elapsed); answers them all.
    QList<RequeteRecue> AttendsRequetes(int n, int ms = 10000) const;
    void Efface();
    // Connections accepted so far (for the TLS server: handshakes begun).
    int NbConnexionsAcceptees() const;
    // Closes every open connection (kept connections the server drops while
    // idle); returns once they are closed.
    void FermeConnexions();

    // An answer computed from the recorded request, on the server's thread:
    // stateful fakes answer from their state. A function for a path comes
    // before the one for every path, which comes before the scripted answers.
    using Repondeur = std::function<Reponse(RequeteRecue const &)>;
    void Reponds(QByteArray const &chemin, Repondeur repondeur);
    void RepondsPartout(Repondeur repondeur);

    // Called on the server's thread.
    std::optional<Reponse> ReponsePour(QByteArray const &chemin) const;
    std::optional<Reponse> ReponsePourRequete(RequeteRecue const &requete) const;
    void Enregistre(RequeteRecue const &requete);
    void CompteConnexion();

private:
    class Moteur;
    Mode monMode;
    QThread monFil;
    Moteur *monMoteur = nullptr;
    quint16 monPort = 0;
    mutable std::mutex monVerrou;
    mutable std::condition_variable maCondition;
    QList<QPair<QByteArray, Reponse>> mesScripts;
    QList<QPair<QByteArray, Repondeur>> mesRepondeurs;
    Repondeur monRepondeurPartout;
    QList<RequeteRecue> mesRequetes;
    int monNbConnexions = 0;
};

} // namespace serveurs_test
