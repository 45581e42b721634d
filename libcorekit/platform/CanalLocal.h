#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <QJsonArray>
#include <QJsonValue>
#include <QString>

#include "libcorekit/foundation/Exceptions.h"

// The local channel between the product's programs: the one transport that
// carries their automation objects (a server named after a ProgID, found by
// connecting to it), their window endpoints and their synchronous calls.
//
// Sockets live in the user's runtime folder (DossierCanal, mode 0700) and
// accept peers of the same user only. A message is a frame: a 4-byte
// big-endian length, then a UTF-8 JSON object (CanalTrames.h).
//
// Threads. A connection and a server belong to the thread that made them; a
// synchronous call works on any thread that owns its connection, with or
// without an event loop. While it waits, the thread serves the calls that
// reach its own servers (on connections already open and on new ones), each
// first offered to the thread's call filter, then run by its handler on the
// waiting thread; nothing else of the thread's event queue runs unless the
// filter's MessageEnAttente hook dispatches it. Outside a call, a thread with
// an event loop serves its connections from that loop.
//
// Failures of a call raise ErreurAutomatisation (an HRESULT-style code and a
// message); handlers' exceptions become error answers; nothing throws out of
// the event loop.

namespace canal {

// Codes of ErreurAutomatisation and of error answers, with their COM values.
namespace codes {
inline constexpr int32_t kEchec = static_cast<int32_t>(0x80004005u);             // E_FAIL
inline constexpr int32_t kArgumentInvalide = static_cast<int32_t>(0x80070057u);  // E_INVALIDARG
inline constexpr int32_t kMembreInconnu = static_cast<int32_t>(0x80020003u);     // DISP_E_MEMBERNOTFOUND
inline constexpr int32_t kException = static_cast<int32_t>(0x80020009u);         // DISP_E_EXCEPTION
inline constexpr int32_t kAppelRejete = static_cast<int32_t>(0x80010001u);       // RPC_E_CALL_REJECTED
inline constexpr int32_t kServeurMort = static_cast<int32_t>(0x80010007u);       // RPC_E_SERVERDIED
inline constexpr int32_t kPaquetInvalide = static_cast<int32_t>(0x80010009u);    // RPC_E_INVALID_DATAPACKET
inline constexpr int32_t kMauvaisFil = static_cast<int32_t>(0x8001010Eu);        // RPC_E_WRONG_THREAD
inline constexpr int32_t kDelaiDepasse = static_cast<int32_t>(0x8001011Fu);      // RPC_E_TIMEOUT
inline constexpr int32_t kProgIdInvalide = static_cast<int32_t>(0x800401F3u);    // CO_E_CLASSSTRING
inline constexpr int32_t kObjetIndisponible = static_cast<int32_t>(0x800401E3u); // MK_E_UNAVAILABLE
inline constexpr int32_t kAccesRefuse = static_cast<int32_t>(0x80070005u);       // E_ACCESSDENIED
} // namespace codes

// The failure of a call on the channel (MFC's COleException and
// COleDispatchException rolled into one). Message() is the text: the server's
// own message for an error answer (code kException), ours otherwise.
class ErreurAutomatisation : public nbk::exceptions::Exception {
public:
    ErreurAutomatisation(int32_t code, QString const &message, int32_t codeServeur = 0);
    int32_t Code() const { return monCode; }
    // For an error answer, the code the server gave (0 otherwise).
    int32_t CodeServeur() const { return monCodeServeur; }
    QString Texte() const;

private:
    int32_t monCode;
    int32_t monCodeServeur;
};

// Process-wide settings of the calls (any thread may read them).
namespace reglages {
// The time limit of a synchronous call when the caller gives none: 60 s.
int64_t DelaiAppelMs();
void MetsDelaiAppelMs(int64_t delaiMs);
// How deep synchronous calls and the incoming calls they serve may nest on one
// thread: 16. Deeper, an incoming call gets an error answer and an outgoing
// call raises kEchec, so that a peer calling back without end cannot
// overflow the stack.
int ProfondeurMax();
void MetsProfondeurMax(int profondeur);
} // namespace reglages

// The channel's folder: "$XDG_RUNTIME_DIR/quorvel", or "quorvel" in Qt's
// runtime folder when the variable is unset; created with mode 0700 (an
// existing folder is brought to 0700). Empty when it cannot be made or is not
// the user's own.
QString DossierCanal();
// The user the channel serves: the process's own, or for root started by
// pkexec or sudo the user who started it (utilisateur_servi). That user's
// folder and sockets are made, owned by and checked against that uid; peers of
// that uid and of root are accepted.
uid_t UidServiCanal();
// A folder of the channel's folder ("fenetres"), made and checked the same way.
QString SousDossierCanal(QString const &nom);
// A file name for a socket made of an outside string: "/" becomes "_"; a name
// that is long (more than 64 bytes of UTF-8), hidden (leading ".") or empty is
// replaced by the hex of its SHA-256 (first 32 digits).
QString NomFichierCanal(QString const &nom);
// The socket of an automation object: DossierCanal() / NomFichierCanal(progId).
QString CheminObjetAutomatisation(QString const &progId);
// A ProgID that can name an object: not empty, at most 255 characters, no
// control character.
bool ProgIdUtilisable(QString const &progId);

// The user id of a socket's peer (SO_PEERCRED), nullopt when unreadable. Both
// ends check it: a server drops a peer of another user, a client refuses a
// server of another user. Tests replace the reader; empty puts it back.
using LecteurUidPair = std::function<std::optional<uid_t>(int descripteur)>;
void MetsLecteurUidPair(LecteurUidPair lecteur);

// What a thread's call filter is asked while the thread takes part in calls
// (COM's IMessageFilter). Set per thread, not owned.
class FiltreAppelsCanal {
public:
    virtual ~FiltreAppelsCanal();

    enum class eAccueil { Accepte, Occupe };
    struct InfoAppelEntrant {
        QString serveur;       // the socket path of the server called
        int dispid = 0;
        int profondeur = 0;    // synchronous calls waiting on this thread
    };
    // An incoming call on a server that asks the filter (automation objects):
    // run it, or answer busy (the caller may retry later).
    virtual eAccueil AppelEntrant(InfoAppelEntrant const &appel) = 0;
    // The server answered busy to this thread's call, msEcoulees after the call
    // began: a negative value cancels the call (kAppelRejete), 0 to 99 retries
    // at once, 100 or more retries after that many milliseconds.
    virtual int64_t AppelRejete(int64_t msEcoulees) = 0;
    // Called at least every 25 ms while a synchronous call waits; the filter
    // may dispatch what it chooses of the thread's events.
    virtual void MessageEnAttente() = 0;
    // An interim progress frame of the call being waited for.
    virtual void Progression(QString const &nom, QJsonArray const &valeurs) = 0;
};
void MetsFiltreAppels(FiltreAppelsCanal *filtre);
FiltreAppelsCanal *DonneFiltreAppels();

// Whether the calling thread is running a handler of an incoming call or of a
// window endpoint's request right now (the Parts' InSendMessage).
bool EnTraitementAppelEntrant();
// The synchronous calls waiting on the calling thread.
int ProfondeurAppels();
// From inside a handler: sends an interim progress frame to the caller of the
// call being served on this thread (nothing outside a handler, or for a call
// posted without answer).
void EnvoieProgression(QString const &nom, QJsonArray const &valeurs = {});

// A handler: its result is the answer. Throwing ErreurAutomatisation answers
// with its code and message; any other exception with kException and its text.
using GestionnaireAppel = std::function<QJsonValue(QJsonArray const &args)>;

// A listening socket with one handler per dispid; it serves on the thread
// that made it, and is stopped and destroyed there. The destructor stops it,
// closes its connections and removes its socket file.
class ServeurCanal {
public:
    // soumisAuFiltre: incoming calls are first offered to the thread's call
    // filter (automation objects); window endpoints are not.
    explicit ServeurCanal(QString cheminSocket, bool soumisAuFiltre = true);
    ServeurCanal(ServeurCanal const &) = delete;
    ServeurCanal &operator=(ServeurCanal const &) = delete;
    virtual ~ServeurCanal();

    // Starts listening. A stale socket file (no listener) is replaced; false,
    // with the reason in erreur, when a live server holds the path or the
    // socket cannot be made.
    bool Ecoute(QString *erreur = nullptr);
    void Arrete();
    bool EstEnEcoute() const;
    QString Chemin() const;
    // Replaces the dispid's handler (empty removes it: calls then get
    // kMembreInconnu).
    void MetsGestionnaire(int dispid, GestionnaireAppel gestionnaire);
    // Open connections of peers.
    int NombreConnexions() const;

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

// An automation object: a server on CheminObjetAutomatisation(progId).
class ObjetAutomatisation : public ServeurCanal {
public:
    explicit ObjetAutomatisation(QString const &progId);
    QString ProgId() const { return monProgId; }

private:
    QString monProgId;
};

// The held connection to a server (MFC's COleDispatchDriver).
class ConnexionCanal {
public:
    ConnexionCanal(ConnexionCanal const &) = delete;
    ConnexionCanal &operator=(ConnexionCanal const &) = delete;
    ~ConnexionCanal();

    // A synchronous call: blocks with a time limit (delaiMs < 0: the setting)
    // while serving the thread's own servers. Raises ErreurAutomatisation:
    // kException with the server's message for an error answer, kDelaiDepasse
    // at the time limit, kServeurMort when the peer goes, kAppelRejete when a
    // busy answer is not retried, kMauvaisFil from a thread that did not open
    // the connection, kPaquetInvalide when the peer breaks the protocol,
    // kArgumentInvalide for a call longer than a frame may be (nothing sent).
    QJsonValue Appelle(int dispid, QJsonArray const &args, int64_t delaiMs = -1);
    // A call without answer; raises like Appelle when it cannot be sent.
    void Poste(int dispid, QJsonArray const &args);
    // Open, and no end of stream waiting (no round trip).
    bool EstOuverte() const;
    void Ferme();
    QString Chemin() const;
    // The server's process id (SO_PEERCRED), 0 when unknown.
    pid_t PidPair() const;

    struct Impl;
    explicit ConnexionCanal(std::shared_ptr<Impl> impl);

private:
    std::shared_ptr<Impl> d;
};

// Connecting to a server; a missing socket or one that refuses (its stale
// file is then removed) is Absent, never an error.
struct ResultatConnexion {
    enum class eEtat { Connectay, Absent, NomInvalide, Echec };
    eEtat etat = eEtat::Echec;
    int32_t code = 0;  // for NomInvalide and Echec
    QString message;   // for Echec
    std::shared_ptr<ConnexionCanal> connexion;
};
ResultatConnexion Connecte(QString const &cheminSocket);
// The running object of the ProgID (GetActiveObject): NomInvalide for an
// unusable ProgID.
ResultatConnexion TrouveObjetActif(QString const &progId);

} // namespace canal

namespace RoutinesGeneralesWin {
// The pointer test of a held connection: null raises
// nbk::exceptions::PointeurInvalide unless the override "Choix" /
// "NeTraitePasPointeursInvalides" reads "1"; a connection that is closed or
// whose peer has gone raises it too.
void LanceExceptionSiPointeurInvalide(canal::ConnexionCanal const *connexion);
} // namespace RoutinesGeneralesWin
