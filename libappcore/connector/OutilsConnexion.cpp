/*
 * Reads and writes single typed preference values, shapes folder texts, and ends the running
 * processes of one program file. The preference functions share no state: each opens its own
 * PrefsGeneralesQt for one call, read-write only in EcrisEntier. The folder functions work on the
 * text alone and never touch the disk. TueProcessusDuDossier scans /proc in one pass, filters with
 * UidReel, then signals and waits through AttendsFin.
 */
#include "libappcore/connector/OutilsConnexion_p.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariant>

#include "libcorekit/platform/Lancement.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"

namespace outils_connexion {

QString LisChaine(UniChaine const &cle, QString const &nom)
{
    PrefsGeneralesQt prefs(cle, eModeDirect, eAccesLecture);
    QVariant const v = prefs.Donne(UniChaine(nom));
    // The stored type must match exactly: a number is not turned into text, it gives the empty
    // string.
    if (v.typeId() != QMetaType::QString)
        return {};
    return v.toString();
}

std::optional<int64_t> LisEntier(UniChaine const &cle, QString const &nom, bool *lisible)
{
    // Set before the read, so a missing value returns nullopt with *lisible still true; that is
    // how a caller tells it from an unreadable one.
    if (lisible)
        *lisible = true;
    PrefsGeneralesQt prefs(cle, eModeDirect, eAccesLecture);
    QVariant const v = prefs.Donne(UniChaine(nom));
    if (!v.isValid())
        return std::nullopt;
    bool ok = false;
    qlonglong n = 0;
    // For example, a UInt of 4294967295 comes back as -1, while the same number held as a LongLong
    // stays 4294967295.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // A DWORD holds the bits of a signed LONG.
        n = v.typeId() == QMetaType::UInt ? static_cast<int32_t>(v.toUInt()) : v.toLongLong();
        ok = true;
        break;
    case QMetaType::QString:
        // " 42 " gives 42 and "010" gives 10; "", "4.5" and "0x10" leave ok false.
        n = v.toString().trimmed().toLongLong(&ok, 10);
        break;
    default:
        break;
    }
    if (!ok) {
        if (lisible)
            *lisible = false;
        return std::nullopt;
    }
    return static_cast<int64_t>(n);
}

bool EcrisEntier(UniChaine const &cle, QString const &nom, int32_t valeur)
{
    PrefsGeneralesQt prefs(cle, eModeDirect, eAccesLectureEcriture);
    return prefs.Mets(UniChaine(nom), QVariant(valeur));
}

QString DossierAbsolu(QString dossier)
{
    if (dossier.isEmpty() || !dossier.startsWith(u'/'))
        return {};
    if (!dossier.endsWith(u'/'))
        dossier += u'/';
    return dossier;
}

QString Parent(QString dossier)
{
    if (dossier.endsWith(u'/'))
        dossier.chop(1);
    // "/opt/app/" is cut to "/opt/app", i is 4 and the result is "/opt", without a final
    // separator. For "/opt", i is 0 and the result is empty, so the root is never returned as a
    // parent.
    qsizetype const i = dossier.lastIndexOf(u'/');
    return i >= 1 ? dossier.left(i) : QString();
}

QString Joins(QString const &dossier, QString const &nom)
{
    if (dossier.isEmpty())
        return nom;
    return dossier.endsWith(u'/') ? dossier + nom : dossier + u'/' + nom;
}

namespace {

// The real user id of a process (the first number of "Uid:").
std::optional<uid_t> UidReel(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (QByteArray const &ligne : status.readAll().split('\n')) {
        if (!ligne.startsWith("Uid:"))
            continue;
        // The fields are separated by tabs, which simplified() turns into single spaces. With no
        // field at all, value(0) is an empty array, the conversion fails and the result is
        // nullopt.
        QList<QByteArray> const champs = ligne.mid(4).simplified().split(' ');
        bool ok = false;
        unsigned long const uid = champs.value(0).toULong(&ok);
        return ok ? std::optional<uid_t>(static_cast<uid_t>(uid)) : std::nullopt;
    }
    return std::nullopt;
}

// Waits up to 5 s for every process to end; those still running.
std::vector<pid_t> AttendsFin(std::vector<pid_t> pids)
{
    // One deadline for the whole list, not one per process, on a clock that changes to the system
    // time do not move.
    auto const limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (true) {
        std::vector<pid_t> restants;
        for (pid_t pid : pids)
            if (!RoutinesGeneralesWin::ProcessusTermine(pid))
                restants.push_back(pid);
        // Processes seen as ended leave the list and are not checked again. An empty list returns
        // on the first pass, without sleeping.
        pids.swap(restants);
        if (pids.empty() || std::chrono::steady_clock::now() >= limite)
            return pids;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace

int TueProcessusDuDossier(QString const &dossier, QString const &nomFichier)
{
    if (dossier.isEmpty() || nomFichier.isEmpty())
        return 0;
    // The links read from /proc are already resolved, so the folder must be too or nothing would
    // match. The result is empty when the folder does not exist.
    QString const dossierReel = QFileInfo(dossier).canonicalFilePath();
    if (dossierReel.isEmpty())
        return 0;
    uid_t const moi = ::getuid();
    pid_t const soi = ::getpid();
    std::vector<pid_t> cibles;
    for (QString const &entree : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        long const n = entree.toLong(&ok);
        // Entries such as "self" are not numbers and drop out here.
        if (!ok || n <= 0 || static_cast<pid_t>(n) == soi)
            continue;
        pid_t const pid = static_cast<pid_t>(n);
        // The link names the program file as it was started, links resolved.
        QString const programme = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
        // No target can be read for kernel threads, or for a process that ended since the listing.
        if (programme.isEmpty())
            continue;
        QFileInfo const info(programme);
        // The folder must be the direct parent: for "/opt/app", a program in "/opt/app/bin" is
        // left alone.
        if (info.fileName() != nomFichier || info.absolutePath() != dossierReel)
            continue;
        std::optional<uid_t> const uid = UidReel(pid);
        if (!uid || *uid != moi)
            continue;
        cibles.push_back(pid);
    }
    std::vector<pid_t> signales;
    // A process that is gone or refuses the signal is neither waited for nor counted.
    for (pid_t pid : cibles)
        if (::kill(pid, SIGTERM) == 0)
            signales.push_back(pid);
    std::vector<pid_t> const restants = AttendsFin(signales);
    // SIGKILL cannot be caught or ignored, unlike SIGTERM, which leaves a program the chance to
    // close properly first.
    for (pid_t pid : restants)
        ::kill(pid, SIGKILL);
    AttendsFin(restants);
    return static_cast<int>(signales.size());
}

} // namespace outils_connexion
