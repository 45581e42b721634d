#pragma once

// The local server that receives the end of a web sign-in: the browser, sent
// back by the account site, asks http://127.0.0.1:<port>/?jeton=<code>&etat=<e>.
// The server answers it with a redirection to the account site's success page
// and hands the code to its caller.
//
// Other local programs and web pages can reach the loopback address too, so a
// code counts only with the "etat" of this listener (32 random bytes drawn at
// its construction, which the sign-in address carries to the site and back),
// compared in constant time. Every other request gets a 404, is journalled
// with its code ("5001" not a GET, "5002" no code, "5003" no or a wrong etat)
// and the server goes on listening. A connection that has not sent its request
// within the read time-out (10 s) is closed; connections are read side by
// side, at most 64 at a time (a new one closes the oldest).
//
// The server runs in a thread of its own with its own event loop; the
// callback never runs there: it is posted to the default global queue, with
// its own copy of the caller's function. Start, port, activity and stop are
// called on the GUI thread.

#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QString>

#include "Quorvel/cloud-sync/DErreur.h"
#include "Quorvel/online-account/RequeteConnexionLocale.h"
#include "libcorekit/strings/UniChaine.h"

class QTcpServer;
class QThread;
class ServeurConnexionLocale;

// Holds the caller's callback and turns one request into its answer.
class GestionnaireRequeteTiercePartie {
public:
    using Rappel = std::function<void(std::optional<UniChaine> const &, std::optional<DErreur> const &)>;
    GestionnaireRequeteTiercePartie(Rappel rappel, QByteArray etat, QByteArray adresseSucces);

    // The answer's bytes. An accepted return posts the callback with the code.
    QByteArray TraiteRequeteHTTP(RequeteConnexionLocale const &requete);
    static QByteArray RepondNonTrouve(RequeteConnexionLocale const &requete);

private:
    Rappel rappel;
    QByteArray etat;
    QByteArray adresseSucces;
};

class EcouteurConnexion {
public:
    // Binds the server to a port (true when it took it); tests replace it.
    using Lieur = std::function<bool(QTcpServer &serveur, quint16 port)>;

    // Sets everything up at once; a failure leaves the construction error.
    EcouteurConnexion(QString const &adresse, GestionnaireRequeteTiercePartie::Rappel rappel, Lieur lieur = {});
    ~EcouteurConnexion();
    EcouteurConnexion(EcouteurConnexion const &) = delete;
    EcouteurConnexion &operator=(EcouteurConnexion const &) = delete;

    // Starts accepting; a second call, or a call after a failed
    // construction, gives an error without details.
    std::optional<DErreur> Demarre();
    bool EstDemarre() const { return demarre; }
    quint16 DonnePort() const { return port; }
    // The etat the sign-in address carries (URL-safe Base64, 43 characters).
    QByteArray const &DonneEtat() const { return etat; }

    // The read time-out of each connection (10,000 ms unless a test sets it;
    // 0 or less gives it back).
    static void MetsDelaiLectureMs(int ms);
    static int DonneDelaiLectureMs();

private:
    std::unique_ptr<QThread> fil;
    ServeurConnexionLocale *serveur = nullptr; // lives in the thread
    std::optional<DErreur> erreurConstruction;
    QByteArray etat;
    quint16 port = 0;
    bool demarre = false;
};

using DetenteurEcouteurConnexion = std::unique_ptr<EcouteurConnexion>;

// When the holder's listener runs, nothing (the given callback is not used);
// else a new listener on 127.0.0.1 with that callback, started; on an error
// the holder is left empty.
std::optional<DErreur> DemarreEcouteurConnexion(DetenteurEcouteurConnexion &detenteur,
                                                GestionnaireRequeteTiercePartie::Rappel rappel,
                                                EcouteurConnexion::Lieur lieur = {});
quint16 DonnePortEcouteurConnexion(DetenteurEcouteurConnexion const &detenteur);
QByteArray DonneEtatEcouteurConnexion(DetenteurEcouteurConnexion const &detenteur);
bool EcouteurConnexionEstActif(DetenteurEcouteurConnexion const &detenteur);
void ArreteEcouteurConnexion(DetenteurEcouteurConnexion &detenteur);

// The account site's success page in the program's language.
QByteArray DonneAdresseSuccesConnexion();
