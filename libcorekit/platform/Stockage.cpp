#include "libcorekit/platform/Stockage.h"

#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libcorekit/platform/RoutinesRepertoireArbres.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"

namespace {

QString Q(UniChaine const &u)
{
    return static_cast<QString>(u);
}

constexpr uint64_t kEcart1601En100ns = 116444736000000000ull;

std::mutex verrouRacines;
QString racineSysfs;
QString tableMontages;

void Racines(QString &sysfs, QString &table)
{
    std::lock_guard<std::mutex> garde(verrouRacines);
    sysfs = racineSysfs.isEmpty() ? QStringLiteral("/sys") : racineSysfs;
    table = tableMontages.isEmpty() ? QStringLiteral("/proc/self/mounts") : tableMontages;
}

// The mount table escapes spaces and a few other characters as \ooo.
QString Desechappe(QByteArray const &champ)
{
    QByteArray r;
    for (int i = 0; i < champ.size(); ++i) {
        if (champ[i] == '\\' && i + 3 < champ.size()) {
            bool ok = false;
            int const v = champ.mid(i + 1, 3).toInt(&ok, 8);
            if (ok && v < 256) {
                r.append(static_cast<char>(v));
                i += 3;
                continue;
            }
        }
        r.append(champ[i]);
    }
    return QString::fromUtf8(r);
}

// A value of a sysfs file as an integer; false when missing or not a number.
bool LisEntier(QString const &chemin, qint64 &valeur)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    bool ok = false;
    valeur = f.read(64).trimmed().toLongLong(&ok);
    return ok;
}

void Enregistre(std::initializer_list<std::pair<char16_t const *, QVariant>> valeurs)
{
    PrefsGeneralesQt prefs(RoutinesStockage::CleInstallation(), eModeDirect, eAccesLectureEcriture);
    for (auto const &v : valeurs)
        prefs.Mets(UniChaine(v.first), v.second);
}

} // namespace

bool DonneDateCreationFichier(UniChaine const &chemin, uint64_t &temps)
{
    struct stat s {};
    if (::stat(Q(chemin).toLocal8Bit().constData(), &s) != 0)
        return false;
    temps = static_cast<uint64_t>(s.st_mtim.tv_sec) * 10000000ull + static_cast<uint64_t>(s.st_mtim.tv_nsec) / 100 +
            kEcart1601En100ns;
    return true;
}

bool MetsDateCreationFichier(UniChaine const &chemin, uint64_t temps)
{
    if (temps < kEcart1601En100ns)
        return false;
    uint64_t const depuis1970 = temps - kEcart1601En100ns;
    timespec t[2] {};
    t[0].tv_nsec = UTIME_OMIT;
    t[1].tv_sec = static_cast<time_t>(depuis1970 / 10000000ull);
    t[1].tv_nsec = static_cast<long>(depuis1970 % 10000000ull) * 100;
    return ::utimensat(AT_FDCWD, Q(chemin).toLocal8Bit().constData(), t, 0) == 0;
}

namespace RoutinesStockage {

void MetsRacines(QString const &sysfs, QString const &table)
{
    std::lock_guard<std::mutex> garde(verrouRacines);
    racineSysfs = sysfs;
    tableMontages = table;
}

bool TrouveMontage(QString const &chemin, QString &point, QString &peripherique, QString &type)
{
    QString sysfs, table;
    Racines(sysfs, table);
    QFile f(table);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QString const absolu = QDir::cleanPath(QFileInfo(chemin).absoluteFilePath());
    int meilleur = -1;
    for (QByteArray const &ligne : f.readAll().split('\n')) {
        QList<QByteArray> const champs = ligne.simplified().split(' ');
        if (champs.size() < 3)
            continue;
        QString const p = Desechappe(champs[1]);
        bool const contient = p == QLatin1String("/") || absolu == p || absolu.startsWith(p + u'/');
        if (contient && p.size() >= meilleur) {
            meilleur = static_cast<int>(p.size());
            point = p;
            peripherique = Desechappe(champs[0]);
            type = QString::fromUtf8(champs[2]);
        }
    }
    return meilleur >= 0;
}

bool EstTypeReseau(QString const &type)
{
    static QStringList const reseau = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "9p", "afs", "ceph", "glusterfs"};
    return reseau.contains(type) || type == QLatin1String("fuse") || type.startsWith(QLatin1String("fuse."));
}

UniChaine CleInstallation()
{
    return UniChaine(u"HKEY_CURRENT_USER\\Software\\Brenmar zuvivazoruzo inc.\\Quorvel\\12.0\\Installation");
}

} // namespace RoutinesStockage

bool PartitionEstSurDisqueSSDLocal(UniChaine const &partition, bool &connu)
{
    connu = false;
    bool trimLu = false, trim = false, rotationLue = false, penalite = true;
    QString point, peripherique, type;
    QString sysfs, table;
    Racines(sysfs, table);
    // A path that does not exist is on no disk: the mount table alone would
    // give it the root's.
    if (!partition.EstVide() && QFileInfo::exists(Q(partition)) &&
        RoutinesStockage::TrouveMontage(Q(partition), point, peripherique, type) &&
        peripherique.startsWith(QLatin1String("/dev/"))) {
        QString const nom = QFileInfo(peripherique).fileName();
        QString bloc = sysfs + QStringLiteral("/class/block/") + nom;
        QString file = bloc + QStringLiteral("/queue");
        if (!QFileInfo(file).isDir()) // a partition: its disk holds the queue
            file = QFileInfo(QFileInfo(bloc).canonicalFilePath()).path() + QStringLiteral("/queue");
        qint64 valeur = 0;
        if (LisEntier(file + QStringLiteral("/discard_max_bytes"), valeur)) {
            trimLu = true;
            trim = valeur > 0;
        }
        if (LisEntier(file + QStringLiteral("/rotational"), valeur)) {
            rotationLue = true;
            penalite = valeur != 0;
        }
        connu = trimLu || rotationLue;
    }
    Enregistre({{u"Cache_Disque", Q(partition)},
                {u"Cache_Trim_Resultat", trim},
                {u"Cache_Trim_Lu", trimLu},
                {u"Cache_SeekPenalty_Resultat", penalite},
                {u"Cache_SeekPenalty_Lu", rotationLue}});
    return trim || !penalite;
}

bool VerifieEspaceDisque(UniChaine const &chemin, int64_t octets)
{
    struct statvfs s {};
    if (::statvfs(Q(chemin).toLocal8Bit().constData(), &s) != 0)
        return false;
    if (octets <= 0)
        return true;
    // Compared without overflow: free blocks against the blocks asked for.
    uint64_t const bloc = s.f_frsize != 0 ? s.f_frsize : 1;
    uint64_t const demandes = (static_cast<uint64_t>(octets) + bloc - 1) / bloc;
    return static_cast<uint64_t>(s.f_bavail) >= demandes;
}

namespace RoutinesFichier {

bool SeSitueSurDisqueReseau(UniChemin const &chemin)
{
    UniChaine unc = chemin;
    TransformeCheminEnUNC(unc);
    QString point, peripherique, type;
    bool const reseau = RoutinesStockage::TrouveMontage(Q(unc), point, peripherique, type) &&
                        RoutinesStockage::EstTypeReseau(type);
    Enregistre({{u"Cache_Chemin", Q(chemin)}, {u"Cache_UNC", Q(unc)}, {u"Cache_EstReseau", reseau}});
    return reseau;
}

bool SeSitueSurDisqueSSD(UniChemin const &chemin)
{
    if (SeSitueSurDisqueReseau(chemin))
        return false;
    QString point, peripherique, type;
    if (!RoutinesStockage::TrouveMontage(Q(chemin), point, peripherique, type))
        return false;
    bool connu = false;
    return PartitionEstSurDisqueSSDLocal(UniChaine(point), connu);
}

} // namespace RoutinesFichier

DMenageFichier::DMenageFichier(QObject *parent) : QObject(parent)
{
}

void DMenageFichier::PriseExecute()
{
    if (!dossier.EstVide() && QFileInfo(Q(dossier)).isDir() && !extensions.isEmpty() && !seuil.isNull() &&
        seuil.isValid()) {
        QStringList filtres;
        for (UniChaine const &e : extensions)
            filtres << QStringLiteral("*.%1").arg(Q(e));
        QList<UniChaine> const fichiers =
            RoutinesRepertoire::ListeTousLesFichiers(dossier, false, recursif ? 100 : 0, 10000, false, filtres, true);
        for (UniChaine const &f : fichiers)
            if (QFileInfo(Q(f)).lastModified() < seuil)
                DetruisFichier(f, 3);
    }
    emit finished();
}
