#include "libcorekit/platform/CanalFenetres.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

#include "libcorekit/platform/CanalLocal.h"

namespace canal {

namespace {

// What the process knows of an endpoint it has seen.
struct EntreeFenetreCanal {
    QString chemin;
    QString classe; // as asked or published; the file name when listed
    int64_t pid = 0;
};

std::mutex gVerrouTableFenetres;
std::map<IdFenetre, EntreeFenetreCanal> gTableFenetres;
std::map<QString, IdFenetre> gIdsParChemin;
IdFenetre gProchainIdFenetre = 0x10000;
// Windows of one class that one process may publish.
constexpr int kFenetresMemeClasseMax = 64;

IdFenetre IdPourCheminFenetre(QString const &chemin, QString const &classe, int64_t pid)
{
    std::lock_guard<std::mutex> garde(gVerrouTableFenetres);
    auto const it = gIdsParChemin.find(chemin);
    if (it != gIdsParChemin.end()) {
        if (!classe.isEmpty())
            gTableFenetres[it->second].classe = classe;
        return it->second;
    }
    IdFenetre const id = gProchainIdFenetre;
    gProchainIdFenetre += 4;
    gIdsParChemin.emplace(chemin, id);
    gTableFenetres.emplace(id, EntreeFenetreCanal{chemin, classe, pid});
    return id;
}

std::optional<EntreeFenetreCanal> EntreeFenetre(IdFenetre fenetre)
{
    std::lock_guard<std::mutex> garde(gVerrouTableFenetres);
    auto const it = gTableFenetres.find(fenetre);
    if (it == gTableFenetres.end())
        return std::nullopt;
    return it->second;
}

// A listed endpoint: its socket file, its class part and its process.
struct FichierFenetreCanal {
    QString chemin;
    QString nomClasse;
    int64_t pid = 0;
    int64_t creeNs = 0;
};

// Whether something listens on the socket (a connection is made and dropped:
// an endpoint sees a peer that leaves at once).
bool EcouteEncoreFenetre(QByteArray const &chemin)
{
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    if (chemin.size() >= static_cast<qsizetype>(sizeof adresse.sun_path))
        return false;
    std::memcpy(adresse.sun_path, chemin.constData(), static_cast<size_t>(chemin.size()));
    int const fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return true;
    bool const refuse = ::connect(fd, reinterpret_cast<sockaddr const *>(&adresse), sizeof adresse) != 0 &&
                        errno == ECONNREFUSED;
    ::close(fd);
    return !refuse;
}

// The entries of the folder that may be live endpoints of this user, newest
// first; the sockets of processes that have ended, or that nothing listens
// on any more, are removed.
std::vector<FichierFenetreCanal> ListeFichiersFenetres()
{
    std::vector<FichierFenetreCanal> liste;
    QString const dossier = DossierFenetresCanal();
    if (dossier.isEmpty())
        return liste;
    QStringList const noms = QDir(dossier).entryList(QDir::System | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (QString const &nom : noms) {
        qsizetype const point = nom.lastIndexOf(QLatin1Char('.'));
        if (point <= 0 || point + 1 >= nom.size())
            continue; // no process id
        // "<pid>", or "<pid>-<n>" for a further window of the same class.
        QString const apresPoint = nom.mid(point + 1);
        qsizetype const tiret = apresPoint.indexOf(QLatin1Char('-'));
        QString const partiePid = tiret < 0 ? apresPoint : apresPoint.left(tiret);
        auto chiffres = [](QString const &t) {
            return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        };
        if (!chiffres(partiePid) || (tiret >= 0 && !chiffres(apresPoint.mid(tiret + 1))))
            continue;
        bool ok = false;
        int64_t const pid = partiePid.toLongLong(&ok);
        if (!ok || pid <= 0)
            continue;
        QString const chemin = dossier + QLatin1Char('/') + nom;
        QByteArray const octets = QFile::encodeName(chemin);
        struct stat info {};
        if (::lstat(octets.constData(), &info) != 0 || !S_ISSOCK(info.st_mode) ||
            info.st_uid != UidServiCanal())
            continue; // junk, or another user's
        if (pid > 0x7FFFFFFF || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)) {
            ::unlink(octets.constData());
            continue;
        }
        if (!EcouteEncoreFenetre(octets)) {
            ::unlink(octets.constData());
            continue;
        }
        liste.push_back({chemin, nom.left(point), pid,
                         static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec});
    }
    std::stable_sort(liste.begin(), liste.end(),
                     [](FichierFenetreCanal const &a, FichierFenetreCanal const &b) { return a.creeNs > b.creeNs; });
    return liste;
}

// One request to an endpoint on a connection of its own. Absent endpoints
// (their stale socket removed by Connecte) and failures give nullopt.
std::optional<QJsonValue> RequeteFenetre(QString const &chemin, int dispid, QJsonArray const &args, int64_t delaiMs,
                                         bool poste = false)
{
    ResultatConnexion r = Connecte(chemin);
    if (r.etat != ResultatConnexion::eEtat::Connectay)
        return std::nullopt;
    try {
        if (poste) {
            r.connexion->Poste(dispid, args);
            return QJsonValue(true);
        }
        return r.connexion->Appelle(dispid, args, delaiMs);
    } catch (ErreurAutomatisation const &) {
        return std::nullopt;
    }
}

std::optional<QString> CheminFenetre(IdFenetre fenetre)
{
    std::optional<EntreeFenetreCanal> const e = EntreeFenetre(fenetre);
    if (!e)
        return std::nullopt;
    return e->chemin;
}

} // namespace

namespace {

// A whole number a double holds exactly; peers send anything.
bool EntierFenetre(QJsonValue const &v, int64_t &n)
{
    if (!v.isDouble())
        return false;
    double const x = v.toDouble();
    if (!(x >= -9007199254740991.0 && x <= 9007199254740991.0) || std::floor(x) != x)
        return false;
    n = static_cast<int64_t>(x);
    return true;
}

} // namespace

std::optional<MessageFenetreCanal> LisMessageFenetre(QJsonArray const &args, bool envoye)
{
    MessageFenetreCanal m;
    m.envoye = envoye;
    if (args.size() != 3 || !args.at(0).isString() || !EntierFenetre(args.at(1), m.wParam) ||
        !EntierFenetre(args.at(2), m.lParam))
        return std::nullopt;
    m.nom = args.at(0).toString();
    if (m.nom.isEmpty())
        return std::nullopt;
    return m;
}

struct PointFenetreCanal::Impl {
    QString classe;
    QString titre;
    std::function<int64_t(MessageFenetreCanal const &)> recepteur;
    std::function<void()> premierPlan;
    std::unique_ptr<ServeurCanal> serveur;
    IdFenetre id = 0;
};

QString DossierFenetresCanal() { return SousDossierCanal(QStringLiteral("fenetres")); }

PointFenetreCanal::PointFenetreCanal(QString const &classe, QString const &titre) : d(std::make_unique<Impl>())
{
    d->classe = classe;
    d->titre = titre;
}

PointFenetreCanal::~PointFenetreCanal() { Retire(); }

bool PointFenetreCanal::Publie(QString *erreur)
{
    if (d->serveur)
        return true;
    QString const dossier = DossierFenetresCanal();
    if (dossier.isEmpty()) {
        if (erreur != nullptr)
            *erreur = QStringLiteral("Le dossier des fenêtres du canal local est inutilisable");
        return false;
    }
    // A further window of the same class in this process gets "-<n>" after the
    // process id.
    QString const base =
        QStringLiteral("%1/%2.%3").arg(dossier, NomFichierCanal(d->classe)).arg(static_cast<qint64>(::getpid()));
    QString chemin = base;
    for (int n = 2; n <= kFenetresMemeClasseMax && QFileInfo::exists(chemin) &&
                    EcouteEncoreFenetre(QFile::encodeName(chemin));
         ++n)
        chemin = QStringLiteral("%1-%2").arg(base).arg(n);
    auto serveur = std::make_unique<ServeurCanal>(chemin, false);
    Impl *const p = d.get();
    serveur->MetsGestionnaire(kDispidFenetreTitre, [p](QJsonArray const &) { return QJsonValue(p->titre); });
    serveur->MetsGestionnaire(kDispidFenetrePid,
                              [](QJsonArray const &) { return QJsonValue(static_cast<double>(::getpid())); });
    auto message = [p](QJsonArray const &args, bool envoye) {
        std::optional<MessageFenetreCanal> const m = LisMessageFenetre(args, envoye);
        if (!m)
            throw ErreurAutomatisation(codes::kArgumentInvalide, QStringLiteral("Message de fenêtre invalide"));
        // A copy: the receiver may replace itself.
        auto const recepteur = p->recepteur;
        return recepteur ? recepteur(*m) : int64_t{0};
    };
    serveur->MetsGestionnaire(kDispidFenetrePoste, [message](QJsonArray const &args) {
        message(args, false);
        return QJsonValue();
    });
    serveur->MetsGestionnaire(kDispidFenetreEnvoie, [message](QJsonArray const &args) {
        return QJsonValue(static_cast<double>(message(args, true)));
    });
    serveur->MetsGestionnaire(kDispidFenetrePremierPlan, [p](QJsonArray const &) {
        auto const premierPlan = p->premierPlan;
        if (premierPlan)
            premierPlan();
        return QJsonValue(true);
    });
    if (!serveur->Ecoute(erreur))
        return false;
    d->serveur = std::move(serveur);
    d->id = IdPourCheminFenetre(chemin, d->classe, ::getpid());
    return true;
}

void PointFenetreCanal::Retire() { d->serveur.reset(); }
bool PointFenetreCanal::EstPublie() const { return d->serveur != nullptr; }
QString PointFenetreCanal::Classe() const { return d->classe; }
QString PointFenetreCanal::Titre() const { return d->titre; }
void PointFenetreCanal::MetsTitre(QString const &titre) { d->titre = titre; }
void PointFenetreCanal::MetsRecepteur(std::function<int64_t(MessageFenetreCanal const &)> recepteur)
{
    d->recepteur = std::move(recepteur);
}
void PointFenetreCanal::MetsPremierPlan(std::function<void()> premierPlan) { d->premierPlan = std::move(premierPlan); }
QString PointFenetreCanal::Chemin() const { return d->serveur ? d->serveur->Chemin() : QString(); }
IdFenetre PointFenetreCanal::Id() const { return d->serveur ? d->id : 0; }

IdFenetre TrouveFenetreCanal(QString const &classe, std::optional<QString> const &titre)
{
    QString const nomClasse = NomFichierCanal(classe);
    for (FichierFenetreCanal const &f : ListeFichiersFenetres()) {
        if (f.nomClasse != nomClasse)
            continue;
        std::optional<QJsonValue> const t = RequeteFenetre(f.chemin, kDispidFenetreTitre, {}, kDelaiRequeteFenetreMs);
        if (!t || !t->isString())
            continue;
        if (titre && t->toString() != *titre)
            continue;
        return IdPourCheminFenetre(f.chemin, classe, f.pid);
    }
    return 0;
}

std::vector<IdFenetre> ToutesLesFenetresCanal()
{
    std::vector<IdFenetre> ids;
    for (FichierFenetreCanal const &f : ListeFichiersFenetres())
        ids.push_back(IdPourCheminFenetre(f.chemin, QString(), f.pid));
    return ids;
}

std::vector<IdFenetre> FenetresDuProcessusCanal(int64_t pid)
{
    std::vector<IdFenetre> ids;
    if (pid <= 0)
        return ids;
    for (FichierFenetreCanal const &f : ListeFichiersFenetres())
        if (f.pid == pid)
            ids.push_back(IdPourCheminFenetre(f.chemin, QString(), f.pid));
    return ids;
}

QString ClasseFenetreCanal(IdFenetre fenetre)
{
    std::optional<EntreeFenetreCanal> const e = EntreeFenetre(fenetre);
    if (!e)
        return {};
    if (!e->classe.isEmpty())
        return e->classe;
    // Listed only: the file name's class part (a long class name is hashed).
    QString const nom = e->chemin.mid(e->chemin.lastIndexOf(QLatin1Char('/')) + 1);
    return nom.left(nom.lastIndexOf(QLatin1Char('.')));
}

int64_t PidFenetreCanal(IdFenetre fenetre)
{
    std::optional<EntreeFenetreCanal> const e = EntreeFenetre(fenetre);
    return e ? e->pid : 0;
}

QString TitreFenetreCanal(IdFenetre fenetre)
{
    std::optional<QString> const chemin = CheminFenetre(fenetre);
    if (!chemin)
        return {};
    std::optional<QJsonValue> const t = RequeteFenetre(*chemin, kDispidFenetreTitre, {}, kDelaiRequeteFenetreMs);
    return t ? t->toString() : QString();
}

bool EstFenetreCanal(IdFenetre fenetre)
{
    std::optional<QString> const chemin = CheminFenetre(fenetre);
    if (!chemin)
        return false;
    ResultatConnexion const r = Connecte(*chemin);
    return r.etat == ResultatConnexion::eEtat::Connectay;
}

bool PosteMessageFenetre(IdFenetre fenetre, QString const &nom, int64_t wParam, int64_t lParam)
{
    std::optional<QString> const chemin = CheminFenetre(fenetre);
    if (!chemin || nom.isEmpty())
        return false;
    QJsonArray const args{nom, static_cast<double>(wParam), static_cast<double>(lParam)};
    return RequeteFenetre(*chemin, kDispidFenetrePoste, args, 0, true).has_value();
}

std::optional<int64_t> EnvoieMessageFenetre(IdFenetre fenetre, QString const &nom, int64_t wParam, int64_t lParam,
                                            int64_t delaiMs)
{
    std::optional<QString> const chemin = CheminFenetre(fenetre);
    if (!chemin || nom.isEmpty())
        return std::nullopt;
    QJsonArray const args{nom, static_cast<double>(wParam), static_cast<double>(lParam)};
    std::optional<QJsonValue> const r =
        RequeteFenetre(*chemin, kDispidFenetreEnvoie, args, std::clamp<int64_t>(delaiMs, 0, kDelaiMessageEnvoyeMs));
    int64_t n = 0;
    if (!r || !EntierFenetre(*r, n))
        return std::nullopt;
    return n;
}

int DiffuseMessageFenetre(QString const &nom, int64_t wParam, int64_t lParam)
{
    if (nom.isEmpty())
        return 0;
    QJsonArray const args{nom, static_cast<double>(wParam), static_cast<double>(lParam)};
    int n = 0;
    for (FichierFenetreCanal const &f : ListeFichiersFenetres())
        if (RequeteFenetre(f.chemin, kDispidFenetrePoste, args, 0, true))
            ++n;
    return n;
}

bool MetsFenetreAuPremierPlan(IdFenetre fenetre)
{
    std::optional<QString> const chemin = CheminFenetre(fenetre);
    if (!chemin)
        return false;
    std::optional<QJsonValue> const r = RequeteFenetre(*chemin, kDispidFenetrePremierPlan, {}, kDelaiRequeteFenetreMs);
    return r && r->toBool();
}

namespace {

// The names of the product's own messages, numbered from 0xC000 in this order.
// New names go at the end: a number once given never changes.
constexpr char16_t const *kMessagesEnregistres[] = {
    u"Quorvel_FermerQuorvel",
    u"Quorvel_FermerQuorvelSlmt",
    u"Quorvel_FermerQuorvelSlmtSilencieusement",
    u"Quorvel_QuitterAgent",
    u"Quorvel_FermerEditeursInternes",
    u"AgentVorlink_OuvrirQuorvel",
    u"AgentVorlink_QuitterQuorvel",
    u"Quorvel_EnregistreTexteCourriel",
    u"Quorvel_DesenregistreTexteCourriel",
    u"Vorlink_FermerVorlink",
    u"AgentVorlinkPatienceSynchro_ProgressionInconnue",
    u"AgentVorlinkPatienceSynchro_MetsMax",
    u"AgentVorlinkPatienceSynchro_Progression2",
    u"AgentVorlinkPatienceSynchro_Progression1",
    u"AgentVorlinkPatienceSynchro_ProgressionAjout",
};
constexpr uint32_t kPremierMessageEnregistre = 0xC000;
constexpr uint32_t kPremierMessageHache = 0xC100;

} // namespace

uint32_t EnregistreMessageFenetre(QString const &nom)
{
    if (nom.isEmpty())
        return 0;
    QString const plie = nom.toCaseFolded();
    uint32_t numero = kPremierMessageEnregistre;
    for (char16_t const *connu : kMessagesEnregistres) {
        if (QString::fromUtf16(connu).toCaseFolded() == plie)
            return numero;
        ++numero;
    }
    // FNV-1a over the folded UTF-16 units: the same number in every process
    // and every run.
    uint32_t h = 2166136261u;
    for (QChar c : plie) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    return kPremierMessageHache + h % (0x10000u - kPremierMessageHache);
}

} // namespace canal
