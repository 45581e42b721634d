#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QJsonArray>
#include <QString>

#include "libcorekit/platform/SystemeFenetres.h"

// Window endpoints on the local channel: what stands here for the private
// top-level windows through which the product's programs find and notify one
// another (FindWindowW, HWND_BROADCAST, registered window messages,
// SetForegroundWindow). Each program publishes one endpoint per private
// window, a socket "<channel folder>/fenetres/<class>.<pid>" (a further one of
// the same class "<class>.<pid>-<n>") that answers its
// title and process id, takes posted named messages (no answer) and sent ones
// (answered with a number; the sender waits 5 s at most), and a "come to the
// front" request. Its requests never go through the call filter.
//
// Window handles (IdFenetre) name endpoints through a table of this process:
// the same endpoint keeps its handle; 0 is no window. Lookups list the folder
// and skip what is not a live endpoint of this user (junk files, names
// without a process id, other users' sockets), removing the sockets of
// programs that have gone. Nothing here throws.

namespace canal {

// A named message as the endpoint's owner receives it.
struct MessageFenetreCanal {
    QString nom;
    int64_t wParam = 0;
    int64_t lParam = 0;
    bool envoye = false; // sent (the sender waits for the answer) or posted
};

// The arguments of a posted or sent message's request, [name, wParam, lParam]:
// nullopt unless the name is a non-empty string and both parameters whole
// numbers a double holds exactly.
std::optional<MessageFenetreCanal> LisMessageFenetre(QJsonArray const &args, bool envoye);

// The requests of an endpoint, as dispids of the channel's calls.
inline constexpr int kDispidFenetreTitre = 0x100;
inline constexpr int kDispidFenetrePid = 0x101;
inline constexpr int kDispidFenetrePoste = 0x102;
inline constexpr int kDispidFenetreEnvoie = 0x103;
inline constexpr int kDispidFenetrePremierPlan = 0x104;

// How long a sender waits for a sent message's answer, and a lookup for an
// endpoint's title.
inline constexpr int64_t kDelaiMessageEnvoyeMs = 5000;
inline constexpr int64_t kDelaiRequeteFenetreMs = 2000;

// The endpoint of one private window, served on the thread that publishes it.
class PointFenetreCanal {
public:
    PointFenetreCanal(QString const &classe, QString const &titre);
    PointFenetreCanal(PointFenetreCanal const &) = delete;
    PointFenetreCanal &operator=(PointFenetreCanal const &) = delete;
    ~PointFenetreCanal();

    // Starts serving; false, with the reason, when the socket cannot be made.
    bool Publie(QString *erreur = nullptr);
    void Retire();
    bool EstPublie() const;

    QString Classe() const;
    QString Titre() const;
    // The closing mark is the title "F".
    void MetsTitre(QString const &titre);
    // Receives posted and sent messages; a sent one is answered with the
    // result (a posted one's is dropped). Without a receiver, sent messages
    // answer 0.
    void MetsRecepteur(std::function<int64_t(MessageFenetreCanal const &)> recepteur);
    // What a "come to the front" request does (the GUI raises its window).
    void MetsPremierPlan(std::function<void()> premierPlan);

    QString Chemin() const;
    // This endpoint's handle in the process's table (0 before Publie).
    IdFenetre Id() const;

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

// The folder of the endpoints (made with mode 0700); empty when unusable.
QString DossierFenetresCanal();

// FindWindowW: the first live endpoint of the class whose title is titre
// (any title when nullopt); 0 when none.
IdFenetre TrouveFenetreCanal(QString const &classe, std::optional<QString> const &titre);
// Every live endpoint of this user.
std::vector<IdFenetre> ToutesLesFenetresCanal();
// The endpoints of one process, newest first (the HINSTANCE list).
std::vector<IdFenetre> FenetresDuProcessusCanal(int64_t pid);

// What the table knows of a handle (empty or 0 for an unknown one), and what
// the endpoint answers (empty or 0 when it does not).
QString ClasseFenetreCanal(IdFenetre fenetre);
int64_t PidFenetreCanal(IdFenetre fenetre);
QString TitreFenetreCanal(IdFenetre fenetre);
bool EstFenetreCanal(IdFenetre fenetre);

// PostMessage: whether the message was handed to the endpoint.
bool PosteMessageFenetre(IdFenetre fenetre, QString const &nom, int64_t wParam, int64_t lParam);
// SendMessage: the endpoint's answer, nullopt when it does not answer within
// the limit (5 s unless given) or cannot be reached.
std::optional<int64_t> EnvoieMessageFenetre(IdFenetre fenetre, QString const &nom, int64_t wParam, int64_t lParam,
                                            int64_t delaiMs = kDelaiMessageEnvoyeMs);
// PostMessage to HWND_BROADCAST: how many endpoints took it.
int DiffuseMessageFenetre(QString const &nom, int64_t wParam, int64_t lParam);
// SetForegroundWindow: whether the endpoint took the request.
bool MetsFenetreAuPremierPlan(IdFenetre fenetre);

// RegisterWindowMessageW: the product's names have fixed numbers from 0xC000;
// any other name a stable hash into 0xC100–0xFFFF; names compare without
// regard to case, as Windows does; 0 only for an empty name.
uint32_t EnregistreMessageFenetre(QString const &nom);

} // namespace canal
