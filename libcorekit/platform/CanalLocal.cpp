#include "libcorekit/platform/CanalLocal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <QAbstractEventDispatcher>
#include <QCryptographicHash>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>

#include "libcorekit/markup/Contournement.h"
#include "libcorekit/platform/CanalTrames.h"
#include "libcorekit/platform/UtilisateurServi.h"

// The sockets are plain AF_UNIX stream sockets driven by this file: a
// synchronous call polls every descriptor of its thread itself (the event
// loop does not run meanwhile), and outside calls a thread with an event loop
// serves them through socket notifiers. Qt's QLocalServer is not used: its
// accept path closes the server when an accept finds nothing, which happens
// when both a notifier and a waiting call saw the same connection. Its
// UserAccessOption is what the listener does here: the socket file is brought
// to mode 0700, inside a folder of mode 0700.

namespace canal {

ErreurAutomatisation::ErreurAutomatisation(int32_t code, QString const &message, int32_t codeServeur)
    : nbk::exceptions::Exception(UniChaine(message), UniChaine()), monCode(code), monCodeServeur(codeServeur)
{
}

QString ErreurAutomatisation::Texte() const { return static_cast<QString>(Message()); }

FiltreAppelsCanal::~FiltreAppelsCanal() = default;

namespace {

using HorlogeCanal = std::chrono::steady_clock;

std::atomic<int64_t> gDelaiAppelMs{60000};
std::atomic<int> gProfondeurMax{16};

std::mutex gVerrouLecteurUid;
LecteurUidPair gLecteurUid;

struct IdentitePairCanal {
    bool lue = false;
    uid_t uid = 0;
    pid_t pid = 0;
};

// Gives the socket file or folder just made to the served user, when the
// process serves another one (root for the user who elevated it).
bool DonneAuServiCanal(QByteArray const &chemin)
{
    uid_t const servi = UidServiCanal();
    if (servi == ::geteuid())
        return true;
    return ::lchown(chemin.constData(), servi, static_cast<gid_t>(-1)) == 0;
}

IdentitePairCanal LisIdentitePair(int fd)
{
    IdentitePairCanal id;
    ucred cred{};
    socklen_t longueur = sizeof cred;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &longueur) == 0) {
        id.lue = true;
        id.uid = cred.uid;
        id.pid = cred.pid;
    }
    LecteurUidPair lecteur;
    {
        std::lock_guard<std::mutex> garde(gVerrouLecteurUid);
        lecteur = gLecteurUid;
    }
    if (lecteur) {
        std::optional<uid_t> const uid = lecteur(fd);
        id.lue = uid.has_value();
        id.uid = uid.value_or(0);
    }
    return id;
}

// The served user's programs, and root: an elevated program of ours runs as
// root for the user who started it.
bool PairAccepteCanal(IdentitePairCanal const &id) { return id.lue && (id.uid == UidServiCanal() || id.uid == 0); }

int64_t MsDepuisCanal(HorlogeCanal::time_point t)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(HorlogeCanal::now() - t).count();
}

// Rounded up: a wait that ends when this reaches zero never ends before its
// limit (the pause a busy server asks for is at least what the filter said),
// and a wait of less than a millisecond still sleeps instead of spinning.
int64_t MsJusquaCanal(HorlogeCanal::time_point t)
{
    return std::chrono::ceil<std::chrono::milliseconds>(t - HorlogeCanal::now()).count();
}

bool FilAUneBoucleCanal() { return QAbstractEventDispatcher::instance(QThread::currentThread()) != nullptr; }

} // namespace

// ---------------------------------------------------------------------------
// Connections and servers as the thread sees them

struct ConnexionCanal::Impl {
    ~Impl();

    int fd = -1;
    bool sortante = true;
    std::thread::id fil = std::this_thread::get_id();
    QString chemin;
    pid_t pidPair = 0;
    LecteurTrames lecteur;
    // The peer has gone (end of stream or a socket error) or broke the protocol.
    bool fin = false;
    int32_t codeRupture = codes::kServeurMort;
    QString messageRupture;
    QSocketNotifier *notificateur = nullptr;
    // Outgoing side: the ids waited for, and the answers kept for them.
    int64_t prochainId = 1;
    std::set<int64_t> enAttente;
    std::map<int64_t, ReponseCanalMsg> reponses;
    // Incoming side: the server that accepted the connection (cleared when it goes).
    ServeurCanal::Impl *serveur = nullptr;

    void Casse(int32_t code, QString const &message)
    {
        // A broken protocol says more than the end of stream read with it.
        if (!fin || (code == codes::kPaquetInvalide && codeRupture != code)) {
            fin = true;
            codeRupture = code;
            messageRupture = message;
        }
        ArreteNotification();
    }
    void ArreteNotification()
    {
        if (notificateur != nullptr) {
            notificateur->setEnabled(false);
            notificateur->deleteLater();
            notificateur = nullptr;
        }
    }
};

struct ServeurCanal::Impl {
    QString chemin;
    bool soumisAuFiltre = true;
    int fd = -1;
    std::thread::id fil = std::this_thread::get_id();
    std::map<int, GestionnaireAppel> gestionnaires;
    std::vector<std::shared_ptr<ConnexionCanal::Impl>> connexions;
    QSocketNotifier *notificateur = nullptr;
    dev_t fichierDev = 0;
    ino_t fichierIno = 0;
};

namespace {

struct AppelServiCanal {
    std::weak_ptr<ConnexionCanal::Impl> connexion;
    int64_t id = 0;
};

struct EtatFilCanal {
    FiltreAppelsCanal *filtre = nullptr;
    int attentes = 0;     // synchronous calls waiting
    int traitements = 0;  // handlers running
    std::vector<std::weak_ptr<ConnexionCanal::Impl>> connexions;
    std::vector<ServeurCanal::Impl *> serveurs;
    std::vector<AppelServiCanal> pileServis;
};

// Allocated on first use and freed when the thread ends; a plain pointer, so
// that servers destroyed after the thread's own objects (statics of the main
// thread) can still ask whether it exists.
thread_local EtatFilCanal *tEtatFilCanal = nullptr;
struct GardienEtatFilCanal {
    ~GardienEtatFilCanal()
    {
        delete tEtatFilCanal;
        tEtatFilCanal = nullptr;
    }
};
thread_local GardienEtatFilCanal tGardienEtatFilCanal;

EtatFilCanal &EtatFil()
{
    (void)&tGardienEtatFilCanal;
    if (tEtatFilCanal == nullptr)
        tEtatFilCanal = new EtatFilCanal;
    return *tEtatFilCanal;
}

void FermeDescripteurCanal(int &fd)
{
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

// Reads what the socket holds into the connection's frame reader.
void LisDisponibleCanal(ConnexionCanal::Impl &c)
{
    if (c.fd < 0 || c.fin)
        return;
    static thread_local std::vector<char> tampon(256 * 1024);
    for (;;) {
        ssize_t const n = ::recv(c.fd, tampon.data(), tampon.size(), 0);
        if (n > 0) {
            c.lecteur.Ajoute(tampon.data(), n);
            continue;
        }
        if (n == 0) {
            c.Casse(codes::kServeurMort, QStringLiteral("le correspondant a fermé la connexion"));
            return;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            c.Casse(codes::kServeurMort, QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
}

void AccepteConnexionsCanal(ServeurCanal::Impl &s);

// Adds a connection to the thread's list; the entries of connections that
// have gone are dropped now and then, so that a thread that only serves from
// its event loop does not pile them up.
void RetiensConnexionCanal(std::shared_ptr<ConnexionCanal::Impl> const &c)
{
    auto &liste = EtatFil().connexions;
    if (liste.size() >= 64 && (liste.size() & (liste.size() - 1)) == 0)
        liste.erase(std::remove_if(liste.begin(), liste.end(),
                                   [](std::weak_ptr<ConnexionCanal::Impl> const &w) {
                                       auto const v = w.lock();
                                       return !v || v->fd < 0;
                                   }),
                    liste.end());
    liste.push_back(c);
}

// Every live connection of the thread, pruning those that have gone.
std::vector<std::shared_ptr<ConnexionCanal::Impl>> ConnexionsDuFilCanal(EtatFilCanal &etat)
{
    std::vector<std::shared_ptr<ConnexionCanal::Impl>> vivantes;
    auto &liste = etat.connexions;
    liste.erase(std::remove_if(liste.begin(), liste.end(),
                               [&](std::weak_ptr<ConnexionCanal::Impl> const &w) {
                                   auto c = w.lock();
                                   if (!c || c->fd < 0)
                                       return true;
                                   vivantes.push_back(std::move(c));
                                   return false;
                               }),
                liste.end());
    return vivantes;
}

// Waits at most delaiMs for something to read on the thread's sockets and
// reads it into their readers (accepting new connections); with
// fdEcriture >= 0, also returns as soon as that socket can be written.
void PompeCanal(int delaiMs, int fdEcriture = -1)
{
    EtatFilCanal &etat = EtatFil();
    std::vector<std::shared_ptr<ConnexionCanal::Impl>> const connexions = ConnexionsDuFilCanal(etat);
    std::vector<ServeurCanal::Impl *> const serveurs = etat.serveurs;
    std::vector<pollfd> fds;
    fds.reserve(connexions.size() + serveurs.size() + 1);
    for (auto const &c : connexions)
        if (!c->fin)
            fds.push_back({c->fd, POLLIN, 0});
    std::size_t const debutServeurs = fds.size();
    for (ServeurCanal::Impl *s : serveurs)
        if (s->fd >= 0)
            fds.push_back({s->fd, POLLIN, 0});
    if (fdEcriture >= 0)
        fds.push_back({fdEcriture, POLLOUT, 0});
    int const n = ::poll(fds.data(), fds.size(), std::max(0, delaiMs));
    if (n <= 0)
        return;
    std::size_t k = 0;
    for (auto const &c : connexions) {
        if (c->fin)
            continue;
        if (fds[k].revents != 0)
            LisDisponibleCanal(*c);
        ++k;
    }
    k = debutServeurs;
    for (ServeurCanal::Impl *s : serveurs) {
        if (s->fd < 0)
            continue;
        bool const pret = fds[k].revents != 0;
        ++k;
        // The list is read again: a server may have stopped meanwhile.
        if (pret && std::find(etat.serveurs.begin(), etat.serveurs.end(), s) != etat.serveurs.end())
            AccepteConnexionsCanal(*s);
    }
}

// Writes the whole frame, reading the thread's sockets while the peer's
// buffer is full so that two programs writing to each other cannot block
// each other. False when the peer has gone or the time limit passed.
bool EcrisCanal(ConnexionCanal::Impl &c, QByteArray const &trame, HorlogeCanal::time_point limite)
{
    qsizetype fait = 0;
    while (fait < trame.size()) {
        if (c.fd < 0)
            return false;
        ssize_t const n = ::send(c.fd, trame.constData() + fait, static_cast<size_t>(trame.size() - fait), MSG_NOSIGNAL);
        if (n > 0) {
            fait += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            int64_t const reste = MsJusquaCanal(limite);
            if (reste <= 0)
                return false;
            PompeCanal(static_cast<int>(std::min<int64_t>(reste, 25)), c.fd);
            continue;
        }
        c.Casse(codes::kServeurMort, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return true;
}

HorlogeCanal::time_point LimiteDepuisMaintenantCanal(int64_t delaiMs)
{
    return HorlogeCanal::now() + std::chrono::milliseconds(std::max<int64_t>(0, delaiMs));
}

// Whether a frame stays within what the peer accepts.
bool TrameAdmiseCanal(QByteArray const &trame) { return trame.size() - 4 <= static_cast<qsizetype>(kTailleMaxTrame); }

void RepondsCanal(ConnexionCanal::Impl &c, QJsonObject const &reponse)
{
    QByteArray trame = EcrisTrame(reponse);
    if (!TrameAdmiseCanal(trame))
        trame = EcrisTrame(ObjetErreur(reponse.value(QLatin1String("id")).toInteger(), codes::kArgumentInvalide,
                                       QStringLiteral("Réponse trop longue (%1 octets au plus)").arg(kTailleMaxTrame)));
    // The caller may be gone already: nothing to do then.
    EcrisCanal(c, trame, LimiteDepuisMaintenantCanal(reglages::DelaiAppelMs()));
}

struct StCompteurCanal {
    explicit StCompteurCanal(int &compteur) : monCompteur(compteur) { ++monCompteur; }
    ~StCompteurCanal() { --monCompteur; }
    StCompteurCanal(StCompteurCanal const &) = delete;
    StCompteurCanal &operator=(StCompteurCanal const &) = delete;
    int &monCompteur;
};

// Runs one incoming call on its server's handler and answers it.
void ServeAppelCanal(std::shared_ptr<ConnexionCanal::Impl> const &c, AppelCanalMsg const &appel)
{
    EtatFilCanal &etat = EtatFil();
    bool const avecReponse = appel.id != 0;
    ServeurCanal::Impl *const serveur = c->serveur;
    if (serveur == nullptr) {
        if (avecReponse)
            RepondsCanal(*c, ObjetErreur(appel.id, codes::kServeurMort, QStringLiteral("Le serveur est arrêté")));
        return;
    }
    if (etat.traitements >= reglages::ProfondeurMax()) {
        if (avecReponse)
            RepondsCanal(*c, ObjetErreur(appel.id, codes::kEchec,
                                          QStringLiteral("Trop d’appels imbriqués (%1 au plus)").arg(reglages::ProfondeurMax())));
        return;
    }
    if (serveur->soumisAuFiltre && etat.filtre != nullptr) {
        FiltreAppelsCanal::InfoAppelEntrant const info{serveur->chemin, appel.dispid, etat.attentes};
        FiltreAppelsCanal::eAccueil accueil = FiltreAppelsCanal::eAccueil::Accepte;
        try {
            accueil = etat.filtre->AppelEntrant(info);
        } catch (...) {
            accueil = FiltreAppelsCanal::eAccueil::Occupe;
        }
        if (accueil == FiltreAppelsCanal::eAccueil::Occupe) {
            if (avecReponse)
                RepondsCanal(*c, ObjetOccupe(appel.id));
            return;
        }
    }
    auto const it = serveur->gestionnaires.find(appel.dispid);
    if (it == serveur->gestionnaires.end()) {
        if (avecReponse)
            RepondsCanal(*c, ObjetErreur(appel.id, codes::kMembreInconnu,
                                          QStringLiteral("Méthode inconnue (dispid %1)").arg(appel.dispid)));
        return;
    }
    // The handler may stop its own server: run a copy.
    GestionnaireAppel const gestionnaire = it->second;
    QJsonObject reponse;
    {
        StCompteurCanal const garde(etat.traitements);
        etat.pileServis.push_back({c, appel.id});
        try {
            reponse = ObjetResultat(appel.id, gestionnaire(appel.args));
        } catch (ErreurAutomatisation const &e) {
            reponse = ObjetErreur(appel.id, e.Code(), e.Texte());
        } catch (nbk::exceptions::Exception const &e) {
            reponse = ObjetErreur(appel.id, codes::kException, static_cast<QString>(e.MessageComplet()));
        } catch (std::exception const &e) {
            reponse = ObjetErreur(appel.id, codes::kException, QString::fromUtf8(e.what()));
        } catch (...) {
            reponse = ObjetErreur(appel.id, codes::kException, QStringLiteral("Exception inconnue"));
        }
        etat.pileServis.pop_back();
    }
    if (avecReponse)
        RepondsCanal(*c, reponse);
}

void TraiteTrameEntranteCanal(std::shared_ptr<ConnexionCanal::Impl> const &c, QByteArray const &corps)
{
    QString erreur;
    std::optional<QJsonObject> const objet = LisObjet(corps, erreur);
    if (!objet) {
        // The id cannot be read: the answer names none.
        RepondsCanal(*c, ObjetErreur(0, codes::kPaquetInvalide, erreur));
        return;
    }
    int64_t id = 0;
    std::optional<AppelCanalMsg> const appel = LisAppel(*objet, erreur, id);
    if (!appel) {
        RepondsCanal(*c, ObjetErreur(id, codes::kArgumentInvalide, erreur));
        return;
    }
    ServeAppelCanal(c, *appel);
}

void TraiteTrameSortanteCanal(ConnexionCanal::Impl &c, QByteArray const &corps)
{
    QString erreur;
    std::optional<QJsonObject> const objet = LisObjet(corps, erreur);
    std::optional<ReponseCanalMsg> reponse;
    if (objet)
        reponse = LisReponse(*objet, erreur);
    if (!reponse) {
        // A server that breaks the protocol cannot be trusted with the calls
        // still waiting: they fail now rather than at their time limit.
        c.Casse(codes::kPaquetInvalide, QStringLiteral("Réponse invalide du serveur %1 : %2").arg(c.chemin, erreur));
        FermeDescripteurCanal(c.fd);
        return;
    }
    if (c.enAttente.count(reponse->id) == 0)
        return; // unknown id, or an answer whose caller gave up
    if (reponse->genre == ReponseCanalMsg::eGenre::Progression) {
        if (FiltreAppelsCanal *const filtre = EtatFil().filtre)
            filtre->Progression(reponse->progression, reponse->valeurs);
        return;
    }
    c.reponses[reponse->id] = std::move(*reponse);
}

// Handles every complete frame the connection holds; calls run nested.
void TraiteTramesCanal(std::shared_ptr<ConnexionCanal::Impl> const &c)
{
    QByteArray corps;
    for (;;) {
        if (c->fd < 0)
            return;
        LecteurTrames::eEtat const e = c->lecteur.Suivante(corps);
        if (e == LecteurTrames::eEtat::Incomplete)
            break;
        if (e == LecteurTrames::eEtat::TropLongue) {
            QString const message = QStringLiteral("Trame annoncée trop longue (%1 octets au plus)").arg(kTailleMaxTrame);
            if (!c->sortante)
                RepondsCanal(*c, ObjetErreur(0, codes::kPaquetInvalide, message));
            c->Casse(codes::kPaquetInvalide, message);
            FermeDescripteurCanal(c->fd);
            break;
        }
        if (c->sortante)
            TraiteTrameSortanteCanal(*c, corps);
        else
            TraiteTrameEntranteCanal(c, corps);
    }
    if ((c->fin || c->fd < 0) && !c->sortante) {
        // A peer that went away: its posted calls were served above.
        c->ArreteNotification();
        FermeDescripteurCanal(c->fd);
        if (ServeurCanal::Impl *const s = c->serveur) {
            auto &liste = s->connexions;
            c->serveur = nullptr;
            liste.erase(std::remove(liste.begin(), liste.end(), c), liste.end());
        }
    }
}

void TraiteTramesDuFilCanal()
{
    for (auto const &c : ConnexionsDuFilCanal(EtatFil()))
        TraiteTramesCanal(c);
}

// What the event loop runs when a socket has something to read.
void ServeParBoucleCanal(std::weak_ptr<ConnexionCanal::Impl> const &faible)
{
    std::shared_ptr<ConnexionCanal::Impl> const c = faible.lock();
    if (!c)
        return;
    try {
        LisDisponibleCanal(*c);
        TraiteTramesCanal(c);
    } catch (...) {
        // Nothing leaves the event loop.
    }
    if (c->fin)
        c->ArreteNotification();
}

void SuitParBoucleCanal(std::shared_ptr<ConnexionCanal::Impl> const &c)
{
    if (!FilAUneBoucleCanal())
        return;
    c->notificateur = new QSocketNotifier(static_cast<qintptr>(c->fd), QSocketNotifier::Read);
    std::weak_ptr<ConnexionCanal::Impl> faible = c;
    QObject::connect(c->notificateur, &QSocketNotifier::activated, c->notificateur,
                     [faible] { ServeParBoucleCanal(faible); });
}

void AccepteConnexionsCanal(ServeurCanal::Impl &s)
{
    while (s.fd >= 0) {
        int const fd = ::accept4(s.fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return; // EAGAIN: nothing more; anything else: next time
        }
        IdentitePairCanal const pair = LisIdentitePair(fd);
        if (!PairAccepteCanal(pair)) {
            // Another user's program, or a peer that cannot be identified.
            ::close(fd);
            continue;
        }
        auto c = std::make_shared<ConnexionCanal::Impl>();
        c->fd = fd;
        c->sortante = false;
        c->chemin = s.chemin;
        c->pidPair = pair.pid;
        c->serveur = &s;
        s.connexions.push_back(c);
        RetiensConnexionCanal(c);
        SuitParBoucleCanal(c);
    }
}

sockaddr_un AdresseOctetsCanal(QByteArray const &octets, bool &valable)
{
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    valable = !octets.isEmpty() && octets.size() < static_cast<qsizetype>(sizeof adresse.sun_path) &&
              !octets.contains('\0');
    if (valable)
        std::memcpy(adresse.sun_path, octets.constData(), static_cast<size_t>(octets.size()));
    return adresse;
}

sockaddr_un AdresseCanal(QString const &chemin, bool &valable)
{
    return AdresseOctetsCanal(QFile::encodeName(chemin), valable);
}

// Removes a socket file of ours that nothing listens on any more; false when
// the path holds something else. Only the file that refused the connection
// goes (mort: its identity, read before connecting): a server that took the
// name since keeps it.
bool RetireFichierMortCanal(QString const &chemin, struct stat const &mort)
{
    QByteArray const octets = QFile::encodeName(chemin);
    struct stat info {};
    if (::lstat(octets.constData(), &info) != 0)
        return errno == ENOENT;
    if (!S_ISSOCK(info.st_mode) || info.st_uid != UidServiCanal())
        return false;
    if (info.st_dev != mort.st_dev || info.st_ino != mort.st_ino)
        return true;
    return ::unlink(octets.constData()) == 0 || errno == ENOENT;
}

// A name beside chemin, in the same folder, where a server is made ready
// before it takes chemin; empty when none fits in a socket address.
QByteArray CheminPreparationCanal(QByteArray const &chemin)
{
    static std::atomic<unsigned> compteur{0};
    qsizetype const barre = chemin.lastIndexOf('/');
    QByteArray prepa = chemin.left(barre + 1);
    prepa += ".prepa-" + QByteArray::number(static_cast<qulonglong>(::getpid()), 16) + '-' +
             QByteArray::number(compteur.fetch_add(1) + 1u, 16);
    bool valable = false;
    (void)AdresseOctetsCanal(prepa, valable);
    return valable ? prepa : QByteArray();
}

} // namespace

ConnexionCanal::Impl::~Impl()
{
    if (notificateur != nullptr) {
        if (fil == std::this_thread::get_id())
            delete notificateur;
        else
            notificateur->deleteLater();
        notificateur = nullptr;
    }
    FermeDescripteurCanal(fd);
}

// ---------------------------------------------------------------------------
// Settings, folder, names

namespace reglages {
int64_t DelaiAppelMs() { return gDelaiAppelMs.load(); }
void MetsDelaiAppelMs(int64_t delaiMs) { gDelaiAppelMs.store(std::max<int64_t>(0, delaiMs)); }
int ProfondeurMax() { return gProfondeurMax.load(); }
void MetsProfondeurMax(int profondeur) { gProfondeurMax.store(std::max(1, profondeur)); }
} // namespace reglages

namespace {

QString DossierPriveCanal(QString const &chemin)
{
    QByteArray const octets = QFile::encodeName(chemin);
    if (::mkdir(octets.constData(), 0700) == 0) {
        if (!DonneAuServiCanal(octets))
            return {};
    } else if (errno != EEXIST) {
        return {};
    }
    struct stat info {};
    if (::lstat(octets.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != UidServiCanal())
        return {};
    if ((info.st_mode & 07777) != 0700 && ::chmod(octets.constData(), 0700) != 0)
        return {};
    return chemin;
}

} // namespace

uid_t UidServiCanal()
{
    // Read again when the variables change (the tests set them).
    static std::mutex verrou;
    static QByteArray cleConnue;
    static uid_t uidConnu = 0;
    static bool connu = false;
    QByteArray const cle = QByteArray::number(static_cast<qulonglong>(::geteuid())) + '|' + qgetenv("PKEXEC_UID") +
                           '|' + qgetenv("SUDO_UID");
    std::lock_guard<std::mutex> garde(verrou);
    if (!connu || cle != cleConnue) {
        uidConnu = utilisateur_servi::DonneUid();
        cleConnue = cle;
        connu = true;
    }
    return uidConnu;
}

QString DossierCanal()
{
    if (UidServiCanal() != ::geteuid()) {
        // Root serving a user publishes in that user's folder, or nowhere.
        QString const base = utilisateur_servi::DonneDossierExecution();
        if (base.isEmpty())
            return {};
        return DossierPriveCanal(base + QStringLiteral("/quorvel"));
    }
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (base.isEmpty()) {
        // Qt's runtime folder (it warns each time it has to choose one).
        static std::mutex verrou;
        static QString repli;
        std::lock_guard<std::mutex> garde(verrou);
        if (repli.isEmpty())
            repli = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        base = repli;
    }
    if (base.isEmpty())
        return {};
    return DossierPriveCanal(base + QStringLiteral("/quorvel"));
}

QString SousDossierCanal(QString const &nom)
{
    QString const dossier = DossierCanal();
    if (dossier.isEmpty())
        return {};
    return DossierPriveCanal(dossier + QLatin1Char('/') + NomFichierCanal(nom));
}

QString NomFichierCanal(QString const &nom)
{
    QString fichier = nom;
    fichier.replace(QLatin1Char('/'), QLatin1Char('_'));
    if (fichier.isEmpty() || fichier.toUtf8().size() > 64 || fichier.startsWith(QLatin1Char('.')) ||
        fichier.contains(QChar(u'\0')))
        fichier = QString::fromLatin1(
            QCryptographicHash::hash(nom.toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
    return fichier;
}

bool ProgIdUtilisable(QString const &progId)
{
    if (progId.isEmpty() || progId.size() > 255)
        return false;
    return std::none_of(progId.begin(), progId.end(),
                        [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

QString CheminObjetAutomatisation(QString const &progId)
{
    QString const dossier = DossierCanal();
    if (dossier.isEmpty())
        return {};
    return dossier + QLatin1Char('/') + NomFichierCanal(progId);
}

void MetsLecteurUidPair(LecteurUidPair lecteur)
{
    std::lock_guard<std::mutex> garde(gVerrouLecteurUid);
    gLecteurUid = std::move(lecteur);
}

void MetsFiltreAppels(FiltreAppelsCanal *filtre) { EtatFil().filtre = filtre; }
FiltreAppelsCanal *DonneFiltreAppels() { return EtatFil().filtre; }
bool EnTraitementAppelEntrant() { return tEtatFilCanal != nullptr && tEtatFilCanal->traitements > 0; }
int ProfondeurAppels() { return tEtatFilCanal == nullptr ? 0 : tEtatFilCanal->attentes; }

void EnvoieProgression(QString const &nom, QJsonArray const &valeurs)
{
    EtatFilCanal &etat = EtatFil();
    if (etat.pileServis.empty())
        return;
    AppelServiCanal const servi = etat.pileServis.back();
    std::shared_ptr<ConnexionCanal::Impl> const c = servi.connexion.lock();
    if (!c || servi.id == 0)
        return;
    RepondsCanal(*c, ObjetProgression(servi.id, nom, valeurs));
}

// ---------------------------------------------------------------------------
// Servers

ServeurCanal::ServeurCanal(QString cheminSocket, bool soumisAuFiltre) : d(std::make_unique<Impl>())
{
    d->chemin = std::move(cheminSocket);
    d->soumisAuFiltre = soumisAuFiltre;
}

ServeurCanal::~ServeurCanal() { Arrete(); }

bool ServeurCanal::Ecoute(QString *erreur)
{
    auto echoue = [&](QString const &raison) {
        if (erreur != nullptr)
            *erreur = raison;
        return false;
    };
    if (d->fd >= 0)
        return true;
    QByteArray const octets = QFile::encodeName(d->chemin);
    bool valable = false;
    (void)AdresseOctetsCanal(octets, valable);
    if (!valable)
        return echoue(QStringLiteral("Chemin de socket inutilisable : %1").arg(d->chemin));
    // The socket is bound under a name of its own, protected and listening
    // before it is linked to the path: a client never finds the path bound
    // with nobody listening yet, which it would take for a dead server's file
    // and remove. The link also fails, rather than replace, when the path is
    // taken.
    QByteArray const prepa = CheminPreparationCanal(octets);
    for (int essai = 0; essai < 2; ++essai) {
        int const fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return echoue(QString::fromLocal8Bit(std::strerror(errno)));
        QByteArray const &lieu = prepa.isEmpty() ? octets : prepa;
        sockaddr_un const adresseLieu = AdresseOctetsCanal(lieu, valable);
        int e = 0;
        if (::bind(fd, reinterpret_cast<sockaddr const *>(&adresseLieu), sizeof adresseLieu) == 0) {
            struct stat info {};
            if (::chmod(lieu.constData(), 0700) != 0 || !DonneAuServiCanal(lieu) || ::listen(fd, SOMAXCONN) != 0 ||
                ::lstat(lieu.constData(), &info) != 0) {
                e = errno;
                ::close(fd);
                ::unlink(lieu.constData());
                return echoue(QString::fromLocal8Bit(std::strerror(e)));
            }
            if (!prepa.isEmpty()) {
                bool const lie = ::link(prepa.constData(), octets.constData()) == 0;
                e = lie ? 0 : errno;
                ::unlink(prepa.constData());
                if (!lie) {
                    ::close(fd);
                    if (e != EEXIST)
                        return echoue(QString::fromLocal8Bit(std::strerror(e)));
                    e = EADDRINUSE;
                }
            }
            if (e == 0) {
                d->fd = fd;
                d->fil = std::this_thread::get_id();
                d->fichierDev = info.st_dev;
                d->fichierIno = info.st_ino;
                EtatFil().serveurs.push_back(d.get());
                if (FilAUneBoucleCanal()) {
                    d->notificateur = new QSocketNotifier(static_cast<qintptr>(fd), QSocketNotifier::Read);
                    Impl *const s = d.get();
                    QObject::connect(d->notificateur, &QSocketNotifier::activated, d->notificateur, [s] {
                        try {
                            AccepteConnexionsCanal(*s);
                        } catch (...) {
                            // Nothing leaves the event loop.
                        }
                    });
                }
                return true;
            }
        } else {
            e = errno;
            ::close(fd);
        }
        if (e != EADDRINUSE || essai > 0)
            return echoue(QString::fromLocal8Bit(std::strerror(e)));
        // A file is there: a live server keeps it, a dead one's is removed.
        ResultatConnexion const r = Connecte(d->chemin);
        if (r.etat == ResultatConnexion::eEtat::Connectay)
            return echoue(QStringLiteral("Un serveur écoute déjà sur %1").arg(d->chemin));
        if (r.etat != ResultatConnexion::eEtat::Absent)
            return echoue(r.message);
    }
    return echoue(QStringLiteral("Un serveur écoute déjà sur %1").arg(d->chemin));
}

void ServeurCanal::Arrete()
{
    delete d->notificateur;
    d->notificateur = nullptr;
    if (d->fd >= 0) {
        // The file goes only while it is still ours: a later server may have
        // taken the name.
        QByteArray const octets = QFile::encodeName(d->chemin);
        struct stat info {};
        if (::lstat(octets.constData(), &info) == 0 && info.st_dev == d->fichierDev && info.st_ino == d->fichierIno)
            ::unlink(octets.constData());
        FermeDescripteurCanal(d->fd);
    }
    for (auto const &c : d->connexions) {
        c->serveur = nullptr;
        c->ArreteNotification();
        FermeDescripteurCanal(c->fd);
    }
    d->connexions.clear();
    if (tEtatFilCanal != nullptr) {
        auto &liste = tEtatFilCanal->serveurs;
        liste.erase(std::remove(liste.begin(), liste.end(), d.get()), liste.end());
    }
}

bool ServeurCanal::EstEnEcoute() const { return d->fd >= 0; }
QString ServeurCanal::Chemin() const { return d->chemin; }

void ServeurCanal::MetsGestionnaire(int dispid, GestionnaireAppel gestionnaire)
{
    if (gestionnaire)
        d->gestionnaires[dispid] = std::move(gestionnaire);
    else
        d->gestionnaires.erase(dispid);
}

int ServeurCanal::NombreConnexions() const
{
    return static_cast<int>(std::count_if(d->connexions.begin(), d->connexions.end(),
                                          [](auto const &c) { return c->fd >= 0 && !c->fin; }));
}

ObjetAutomatisation::ObjetAutomatisation(QString const &progId)
    : ServeurCanal(CheminObjetAutomatisation(progId), true), monProgId(progId)
{
}

// ---------------------------------------------------------------------------
// Client connections

ConnexionCanal::ConnexionCanal(std::shared_ptr<Impl> impl) : d(std::move(impl)) {}
ConnexionCanal::~ConnexionCanal() = default;

QString ConnexionCanal::Chemin() const { return d->chemin; }
pid_t ConnexionCanal::PidPair() const { return d->pidPair; }

void ConnexionCanal::Ferme()
{
    d->Casse(codes::kServeurMort, QStringLiteral("connexion fermée"));
    FermeDescripteurCanal(d->fd);
}

bool ConnexionCanal::EstOuverte() const
{
    if (d->fd < 0 || d->fin)
        return false;
    if (d->fil == std::this_thread::get_id()) {
        // What is waiting belongs to the connection: read it, so that an end
        // of stream behind it shows.
        LisDisponibleCanal(*d);
        return !d->fin;
    }
    pollfd p{d->fd, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0)
        return true;
    if ((p.revents & (POLLERR | POLLHUP)) != 0)
        return false;
    char octet;
    return ::recv(d->fd, &octet, 1, MSG_PEEK | MSG_DONTWAIT) != 0;
}

namespace {

[[noreturn]] void LanceRuptureCanal(ConnexionCanal::Impl const &c)
{
    if (c.codeRupture == codes::kPaquetInvalide)
        throw ErreurAutomatisation(c.codeRupture, c.messageRupture);
    QString const raison = c.messageRupture.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(c.messageRupture);
    throw ErreurAutomatisation(codes::kServeurMort, QStringLiteral("Le serveur %1 ne répond plus%2").arg(c.chemin, raison));
}

[[noreturn]] void LanceTropLongCanal()
{
    // Sent, it would only make the peer close the connection.
    throw ErreurAutomatisation(codes::kArgumentInvalide,
                               QStringLiteral("Appel trop long (%1 octets au plus)").arg(kTailleMaxTrame));
}

void VerifieFilCanal(ConnexionCanal::Impl const &c)
{
    if (c.fil != std::this_thread::get_id())
        throw ErreurAutomatisation(
            codes::kMauvaisFil,
            QStringLiteral("La connexion à %1 est utilisée depuis un autre fil que celui qui l’a ouverte").arg(c.chemin));
}

// Serves the thread's sockets until the answer to id arrives.
ReponseCanalMsg AttendsReponseCanal(ConnexionCanal::Impl &c, int64_t id, HorlogeCanal::time_point limite)
{
    EtatFilCanal &etat = EtatFil();
    StCompteurCanal const garde(etat.attentes);
    auto dernierFiltre = HorlogeCanal::now();
    for (;;) {
        auto const it = c.reponses.find(id);
        if (it != c.reponses.end()) {
            ReponseCanalMsg r = std::move(it->second);
            c.reponses.erase(it);
            c.enAttente.erase(id);
            return r;
        }
        if (c.fin || c.fd < 0) {
            c.enAttente.erase(id);
            LanceRuptureCanal(c);
        }
        auto const maintenant = HorlogeCanal::now();
        if (maintenant >= limite) {
            // A later answer finds no one waiting and is dropped.
            c.enAttente.erase(id);
            throw ErreurAutomatisation(codes::kDelaiDepasse,
                                       QStringLiteral("Le serveur %1 n’a pas répondu dans le délai").arg(c.chemin));
        }
        int64_t attente = MsJusquaCanal(limite);
        if (FiltreAppelsCanal *const filtre = etat.filtre) {
            int64_t const depuisFiltre = MsDepuisCanal(dernierFiltre);
            if (depuisFiltre >= 25) {
                dernierFiltre = maintenant;
                filtre->MessageEnAttente();
                continue;
            }
            attente = std::min<int64_t>(attente, 25 - depuisFiltre);
        }
        PompeCanal(static_cast<int>(std::clamp<int64_t>(attente, 0, 1000)));
        TraiteTramesDuFilCanal();
    }
}

// Serves the thread's sockets for a while (the pause before retrying a call
// answered busy).
void ServiPendantCanal(int64_t ms)
{
    auto const limite = LimiteDepuisMaintenantCanal(ms);
    for (;;) {
        int64_t const reste = MsJusquaCanal(limite);
        if (reste <= 0)
            return;
        PompeCanal(static_cast<int>(std::min<int64_t>(reste, 25)));
        TraiteTramesDuFilCanal();
        if (FiltreAppelsCanal *const filtre = EtatFil().filtre)
            filtre->MessageEnAttente();
    }
}

} // namespace

QJsonValue ConnexionCanal::Appelle(int dispid, QJsonArray const &args, int64_t delaiMs)
{
    VerifieFilCanal(*d);
    // The connection stays alive through the calls served meanwhile, even if
    // one of them drops the caller's last reference.
    std::shared_ptr<Impl> const garde = d;
    Impl &c = *garde;
    EtatFilCanal &etat = EtatFil();
    if (etat.attentes >= reglages::ProfondeurMax())
        throw ErreurAutomatisation(codes::kEchec,
                                   QStringLiteral("Trop d’appels imbriqués (%1 au plus)").arg(reglages::ProfondeurMax()));
    auto const debut = HorlogeCanal::now();
    auto const limite = LimiteDepuisMaintenantCanal(delaiMs < 0 ? reglages::DelaiAppelMs() : delaiMs);
    for (;;) {
        if (c.fin || c.fd < 0)
            LanceRuptureCanal(c);
        int64_t const id = c.prochainId++;
        QByteArray const trame = EcrisTrame(ObjetAppel(id, dispid, args));
        if (!TrameAdmiseCanal(trame))
            LanceTropLongCanal();
        c.enAttente.insert(id);
        if (!EcrisCanal(c, trame, limite)) {
            c.enAttente.erase(id);
            if (c.fin || c.fd < 0)
                LanceRuptureCanal(c);
            throw ErreurAutomatisation(codes::kDelaiDepasse,
                                       QStringLiteral("Le serveur %1 ne lit plus ses appels").arg(c.chemin));
        }
        ReponseCanalMsg const r = AttendsReponseCanal(c, id, limite);
        if (r.genre == ReponseCanalMsg::eGenre::Resultat)
            return r.resultat;
        if (r.genre == ReponseCanalMsg::eGenre::Erreur)
            throw ErreurAutomatisation(codes::kException, r.message, r.code);
        // Busy: the filter says whether and when to try again.
        FiltreAppelsCanal *const filtre = etat.filtre;
        int64_t const decision = filtre == nullptr ? -1 : filtre->AppelRejete(MsDepuisCanal(debut));
        if (decision < 0)
            throw ErreurAutomatisation(codes::kAppelRejete, QStringLiteral("Le serveur %1 est occupé").arg(c.chemin));
        if (decision >= 100)
            ServiPendantCanal(std::min<int64_t>(decision, std::max<int64_t>(0, MsJusquaCanal(limite))));
        if (HorlogeCanal::now() >= limite)
            throw ErreurAutomatisation(codes::kDelaiDepasse,
                                       QStringLiteral("Le serveur %1 est resté occupé").arg(c.chemin));
    }
}

void ConnexionCanal::Poste(int dispid, QJsonArray const &args)
{
    VerifieFilCanal(*d);
    std::shared_ptr<Impl> const garde = d;
    Impl &c = *garde;
    if (c.fin || c.fd < 0)
        LanceRuptureCanal(c);
    QByteArray const trame = EcrisTrame(ObjetAppel(0, dispid, args));
    if (!TrameAdmiseCanal(trame))
        LanceTropLongCanal();
    if (!EcrisCanal(c, trame, LimiteDepuisMaintenantCanal(reglages::DelaiAppelMs()))) {
        if (c.fin || c.fd < 0)
            LanceRuptureCanal(c);
        throw ErreurAutomatisation(codes::kDelaiDepasse,
                                   QStringLiteral("Le serveur %1 ne lit plus ses appels").arg(c.chemin));
    }
}

ResultatConnexion Connecte(QString const &cheminSocket)
{
    ResultatConnexion r;
    bool valable = false;
    sockaddr_un const adresse = AdresseCanal(cheminSocket, valable);
    if (!valable) {
        r.etat = ResultatConnexion::eEtat::NomInvalide;
        r.code = codes::kArgumentInvalide;
        r.message = QStringLiteral("Chemin de socket inutilisable : %1").arg(cheminSocket);
        return r;
    }
    int const fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        r.code = codes::kEchec;
        r.message = QString::fromLocal8Bit(std::strerror(errno));
        return r;
    }
    struct stat avant {};
    bool const vu = ::lstat(adresse.sun_path, &avant) == 0;
    if (::connect(fd, reinterpret_cast<sockaddr const *>(&adresse), sizeof adresse) != 0) {
        int const e = errno;
        ::close(fd);
        // Refused: a socket nobody listens on any more (removed), or
        // something else in the socket's place (a failure).
        if (e == ENOENT || (e == ECONNREFUSED && vu && RetireFichierMortCanal(cheminSocket, avant))) {
            r.etat = ResultatConnexion::eEtat::Absent;
            r.code = codes::kObjetIndisponible;
            return r;
        }
        r.code = e == EACCES || e == EPERM ? codes::kAccesRefuse : codes::kEchec;
        r.message = QString::fromLocal8Bit(std::strerror(e));
        return r;
    }
    IdentitePairCanal const pair = LisIdentitePair(fd);
    if (!PairAccepteCanal(pair)) {
        ::close(fd);
        r.code = codes::kAccesRefuse;
        r.message = QStringLiteral("Le serveur %1 appartient à un autre utilisateur").arg(cheminSocket);
        return r;
    }
    auto impl = std::make_shared<ConnexionCanal::Impl>();
    impl->fd = fd;
    impl->sortante = true;
    impl->chemin = cheminSocket;
    impl->pidPair = pair.pid;
    RetiensConnexionCanal(impl);
    SuitParBoucleCanal(impl);
    r.etat = ResultatConnexion::eEtat::Connectay;
    r.connexion = std::make_shared<ConnexionCanal>(std::move(impl));
    return r;
}

ResultatConnexion TrouveObjetActif(QString const &progId)
{
    ResultatConnexion r;
    if (!ProgIdUtilisable(progId)) {
        r.etat = ResultatConnexion::eEtat::NomInvalide;
        r.code = codes::kProgIdInvalide;
        r.message = QStringLiteral("ProgID inutilisable");
        return r;
    }
    QString const chemin = CheminObjetAutomatisation(progId);
    if (chemin.isEmpty()) {
        r.code = codes::kEchec;
        r.message = QStringLiteral("Le dossier du canal local est inutilisable");
        return r;
    }
    return Connecte(chemin);
}

} // namespace canal

void RoutinesGeneralesWin::LanceExceptionSiPointeurInvalide(canal::ConnexionCanal const *connexion)
{
    if (connexion == nullptr) {
        bool neTraitePas = false;
        if (Contournement::LisBool(UniChaine(u"Choix"), UniChaine(u"NeTraitePasPointeursInvalides"), neTraitePas) &&
            neTraitePas)
            return;
        throw nbk::exceptions::PointeurInvalide();
    }
    if (!connexion->EstOuverte())
        throw nbk::exceptions::PointeurInvalide();
}
