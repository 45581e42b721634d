/*
 * Answers questions about files (type, access, identity, use by other processes, content) and
 * copies, recycles, locks or opens them. Most functions convert the UniChaine path, ask the system
 * directly and turn a failure into a plain false or empty answer. Access is tested by really
 * opening the file, and CopieFichier relies on that test before it writes beside the destination
 * and renames. EnvoyerFichierALaCorbeille prepares the trash folders, then leaves ordinary files
 * to Qt and links without a target to RecycleLien. Several calls retry with a pause and so can
 * block the calling thread.
 */
#include "libcorekit/platform/RoutinesFichiers.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include "libcorekit/foundation/SommeControle.h"
#include "libcorekit/platform/Ouvreur.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/settings/Localisation.h"

namespace fs = std::filesystem;

namespace {

QString Q(UniChaine const &u)
{
    return static_cast<QString>(u);
}

fs::path Chemin(UniChaine const &u)
{
    return fs::path(Q(u).toStdString());
}

// Moves the link into the user's trash (the freedesktop.org layout that Qt
// uses: files/ and info/ under $XDG_DATA_HOME/Trash), for the links Qt refuses
// to recycle, those whose target is gone. The record in info/ is made first,
// under a name no record holds yet, then the link goes under the same name in
// files/; recreated there when the trash is on another file system.
bool RecycleLien(QString const &chemin)
{
    QString const corbeille =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash");
    QString const fichiers = corbeille + QStringLiteral("/files");
    QString const infos = corbeille + QStringLiteral("/info");
    if (!QDir().mkpath(fichiers) || !QDir().mkpath(infos))
        return false;
    QFileInfo const lien(chemin);
    QByteArray const source = QFile::encodeName(lien.absoluteFilePath());
    // Percent-encoding keeps the record to one line per field even when the name holds a line
    // break; "/" is left readable.
    QByteArray const enregistrement =
        "[Trash Info]\nPath=" + QUrl::toPercentEncoding(lien.absoluteFilePath(), "/") + "\nDeletionDate=" +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1() + "\n";
    for (int n = 1; n < 10000; ++n) {
        // The names tried for "x" are "x", "x.2", "x.3" and so on, up to "x.9999".
        QString const nom = n == 1 ? lien.fileName() : QStringLiteral("%1.%2").arg(lien.fileName()).arg(n);
        QByteArray const info = QFile::encodeName(infos + u'/' + nom + QStringLiteral(".trashinfo"));
        QByteArray const destination = QFile::encodeName(fichiers + u'/' + nom);
        // O_EXCL makes the creation itself the reservation of the name: of two processes trying
        // the same one, a single one succeeds and the other moves on to the next number.
        int const fd = ::open(info.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        struct stat s {};
        // lstat sees a link whose target is gone, which stat would report as a free name. If the
        // place is taken, the record just made is withdrawn before the next number.
        if (::lstat(destination.constData(), &s) == 0) {
            ::close(fd);
            ::unlink(info.constData());
            continue;
        }
        bool const ecrit = ::write(fd, enregistrement.constData(), static_cast<std::size_t>(enregistrement.size())) ==
                           static_cast<ssize_t>(enregistrement.size());
        bool const ferme = ::close(fd) == 0;
        if (ecrit && ferme) {
            // RENAME_NOREPLACE makes the move fail rather than overwrite an entry that appeared
            // after the lstat.
            if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, destination.constData(), RENAME_NOREPLACE) == 0)
                return true;
            // rename can't cross file systems, so the link is made again with the same target text
            // and the source then removed. If the source can't be removed, the new link is
            // deleted, so that the link does not exist in both places.
            if (errno == EXDEV) {
                std::error_code e;
                fs::path const cible = fs::read_symlink(fs::path(source.toStdString()), e);
                if (!e && ::symlink(cible.c_str(), destination.constData()) == 0) {
                    if (::unlink(source.constData()) == 0)
                        return true;
                    ::unlink(destination.constData());
                }
            }
        }
        ::unlink(info.constData());
        return false;
    }
    return false;
}

} // namespace

namespace RoutinesFichier {

bool EstDossier(UniChaine const &chemin, bool sansSuivreLien)
{
    std::error_code e;
    fs::file_status const s = fs::symlink_status(Chemin(chemin), e);
    // A missing path also sets e, but goes on to the final comparison, which answers false.
    if (e && s.type() != fs::file_type::not_found)
        return false;
    if (s.type() == fs::file_type::symlink) {
        if (sansSuivreLien)
            return false;
        fs::path const cible = fs::read_symlink(Chemin(chemin), e);
        if (e || cible.empty())
            return false;
        fs::file_status const t = fs::symlink_status(cible, e);
        return !e && t.type() == fs::file_type::directory;
    }
    return s.type() == fs::file_type::directory;
}

bool EstFichier(UniChaine const &chemin, bool sansSuivreLien)
{
    std::error_code e;
    // e needs no test here: a path that can't be examined has neither the symlink nor the regular
    // type and ends as false.
    fs::file_status const s = fs::symlink_status(Chemin(chemin), e);
    if (s.type() == fs::file_type::symlink) {
        if (sansSuivreLien)
            return false;
        fs::path const cible = fs::read_symlink(Chemin(chemin), e);
        if (e)
            return false;
        return fs::symlink_status(cible).type() == fs::file_type::regular; // may throw
    }
    return s.type() == fs::file_type::regular;
}

// Tries the real operation instead of reading mode bits, so read-only mounts and access lists
// count too. Files it creates for the test are removed again.
bool PeutEcrire(UniChaine const &chemin)
{
    UniChaine c = chemin;
    // The length test keeps "/" from becoming an empty path.
    if (c.Longueur() > 1)
        RoutinesRepertoire::EnleveBackslashFinRepertoire(c);
    std::string const octets = Q(c).toStdString();
    struct stat s {};
    if (::stat(octets.c_str(), &s) == 0) {
        if (S_ISDIR(s.st_mode)) {
            std::string const sonde = octets + (octets.ends_with('/') ? "" : "/") + "aEffacer.txt";
            // O_EXCL guarantees that the file unlinked below is the one made here, never one that
            // was already in the folder.
            int const fd = ::open(sonde.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            // The probe name may already be taken, in which case the right to write that file
            // decides. In a folder that refuses the creation there is no such file, and access
            // fails as well.
            if (fd < 0)
                return ::access(sonde.c_str(), W_OK) == 0;
            ::close(fd);
            ::unlink(sonde.c_str());
            return true;
        }
        // Opened without O_TRUNC, so the content is not altered by the test.
        int const fd = ::open(octets.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        ::close(fd);
        return true;
    }
    // Nothing exists at this path, so the test is whether a file can be created; a missing parent
    // folder makes it false.
    int const fd = ::open(octets.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(octets.c_str());
    return true;
}

bool PeutLire(UniChaine const &chemin)
{
    std::error_code e;
    // Opening a folder for reading can succeed on Linux, so folders are ruled out before the
    // stream is tried.
    if (fs::symlink_status(Chemin(chemin), e).type() == fs::file_type::directory)
        return false;
    std::ifstream f(Chemin(chemin), std::ios::binary);
    return f.is_open() && f.good();
}

bool CopieFichier(UniChemin const &source, UniChemin const &destination)
{
    if (!PeutEcrire(destination))
        return false;
    std::error_code e;
    fs::file_status const s = fs::symlink_status(Chemin(source), e);
    // The status was taken without following links, so a link is refused as a source even when it
    // leads to a regular file.
    if (s.type() != fs::file_type::regular)
        return false;
    QFileInfo const cible(Q(destination));
    // For "/d/a.txt" the copy is first written to "/d/.a.txt.copie". It must be in the
    // destination's own folder because rename works only within one file system.
    QString const temporaire = cible.absolutePath() + QStringLiteral("/.%1.copie").arg(cible.fileName());
    // QFile::copy refuses an existing target, so a copy left by an interrupted run would block
    // every later one.
    QFile::remove(temporaire);
    if (!QFile::copy(Q(source), temporaire))
        return false;
    // rename replaces the destination in one step: readers see the old or the new file.
    if (::rename(temporaire.toLocal8Bit().constData(), cible.absoluteFilePath().toLocal8Bit().constData()) != 0) {
        QFile::remove(temporaire);
        return false;
    }
    return true;
}

bool EnvoyerFichierALaCorbeille(UniChaine const &chemin, unsigned int nbEssais)
{
    QString const c = Q(chemin);
    QFileInfo const info(c);
    // exists follows links and is false for one whose target is gone; isSymLink lets such a link
    // through to be recycled.
    if (!info.exists() && !info.isSymLink())
        return false;
    // Qt moves a file into the home trash only when its folders can be made
    // there: with no data folder yet (a new account), it put the file in
    // files/ and info/ under the working folder instead, where no one looks.
    QString const corbeille =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash");
    // Where they cannot be made (the data folder is a file, or unwritable),
    // Qt still falls back on the working folder: there is no trash then, and
    // the caller is told so.
    if (!QDir().mkpath(corbeille + QStringLiteral("/files")) || !QDir().mkpath(corbeille + QStringLiteral("/info")))
        return false;
    for (unsigned int i = 0; i < nbEssais; ++i) {
        QFileInfo const avant(c);
        if (avant.isSymLink() && !avant.exists())
            RecycleLien(c);
        else
            QFile::moveToTrash(c);
        // A new QFileInfo is needed because an existing one may answer from its cache. The path
        // having disappeared is what counts as success, whatever the move answered.
        QFileInfo const apres(c);
        if (!apres.exists() && !apres.isSymLink())
            return true;
        // The pause follows every failed attempt, the last included; with nbEssais 0 nothing is
        // tried and the answer is false.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

void MetsAttrCacher(bool cacher, UniChemin const &chemin)
{
    if (cacher)
        DeverrouilleFichier(chemin);
}

std::optional<double> DonneDateCreation(UniChemin const &chemin)
{
    // The birth time, which statx gives where the file system keeps one; the
    // modification time would pass a later date for the creation.
    struct statx s {};
    if (::statx(AT_FDCWD, Q(chemin).toLocal8Bit().constData(), 0, STATX_BTIME, &s) != 0)
        return std::nullopt;
    // statx can succeed without supplying a birth time; only the returned mask tells whether
    // stx_btime was filled.
    if ((s.stx_mask & STATX_BTIME) == 0)
        return std::nullopt;
    // Whole seconds since 1970 in UTC; the nanoseconds are dropped.
    return static_cast<double>(s.stx_btime.tv_sec);
}

} // namespace RoutinesFichier

namespace RoutinesGeneralesWin {

IdFichierInfo DonneIDFichierSelonSystemeFichiers(UniChemin const &chemin)
{
    IdFichierInfo id;
    struct stat s {};
    // stat follows links, so a link gets the identity of its target. On failure the default-built
    // id is returned.
    if (::stat(Q(chemin).toLocal8Bit().constData(), &s) != 0)
        return id;
    auto const volume = static_cast<uint32_t>(s.st_dev);
    auto const inode = static_cast<uint64_t>(s.st_ino);
    id.idVolume = UniChaine(QStringLiteral("0x%1").arg(volume, 8, 16, QLatin1Char('0')));
    // The inode is written as two halves of 8 digits: 4294967298 is 1 in the high half and 2 in
    // the low one, giving "0x0000000100000002". The zero padding keeps the length fixed.
    id.idFichier = UniChaine(QStringLiteral("0x%1%2")
                                 .arg(static_cast<uint32_t>(inode >> 32), 8, 16, QLatin1Char('0'))
                                 .arg(static_cast<uint32_t>(inode & 0xFFFFFFFFu), 8, 16, QLatin1Char('0')));
    return id;
}

} // namespace RoutinesGeneralesWin

bool PeutLire(UniChaine const &chemin)
{
    return RoutinesFichier::PeutLire(chemin);
}

bool CompareNomsRepertoires(UniChaine const &a, UniChaine const &b)
{
    // Copies are cleaned because NettoieRepertoire changes its argument in place.
    UniChaine x = a;
    UniChaine y = b;
    RoutinesRepertoire::NettoieRepertoire(x);
    RoutinesRepertoire::NettoieRepertoire(y);
    return x == y;
}

bool EstEnUtilisation(UniChaine const &chemin)
{
    if (!FichierExiste(chemin, UniChaine()))
        return false;
    struct stat cible {};
    // The file was there a moment ago but can't be examined, so it is reported as in use, the
    // cautious answer.
    if (::stat(Q(chemin).toLocal8Bit().constData(), &cible) != 0)
        return true;
    std::string const moi = std::to_string(::getpid());
    DIR *proc = ::opendir("/proc");
    if (proc == nullptr)
        return false;
    bool trouve = false;
    while (!trouve) {
        dirent *p = ::readdir(proc);
        if (p == nullptr)
            break;
        // Only the entries of /proc that begin with a digit from 1 to 9 are processes. The caller
        // itself is left out, so its own open files don't count.
        if (p->d_name[0] < '1' || p->d_name[0] > '9' || moi == p->d_name)
            continue;
        std::string const dossierFd = std::string("/proc/") + p->d_name + "/fd";
        DIR *fds = ::opendir(dossierFd.c_str());
        // The descriptors of another user's process usually can't be listed without privileges;
        // such a process is passed over, so false means that no use was seen.
        if (fds == nullptr)
            continue;
        while (dirent *f = ::readdir(fds)) {
            if (f->d_name[0] == '.')
                continue;
            struct stat s {};
            // stat goes through the descriptor's link to the open file. Comparing device and inode
            // rather than names also finds a file opened through another hard link.
            if (::stat((dossierFd + "/" + f->d_name).c_str(), &s) == 0 && s.st_dev == cible.st_dev &&
                s.st_ino == cible.st_ino) {
                trouve = true;
                // Leaves the inner loop only, so that fds is closed; trouve then ends the outer
                // loop and proc is closed too.
                break;
            }
        }
        ::closedir(fds);
    }
    ::closedir(proc);
    return trouve;
}

bool EstVerrouillayFichier(UniChaine const &chemin)
{
    struct stat s {};
    // Looks at the owner's write bit, not at what this process may do: root can still write a file
    // reported as locked. A missing file is not locked.
    return ::stat(Q(chemin).toLocal8Bit().constData(), &s) == 0 && (s.st_mode & S_IWUSR) == 0;
}

void VerrouilleFichier(UniChaine const &chemin)
{
    std::string const c = Q(chemin).toLocal8Bit().toStdString();
    for (int essai = 0; essai < 3; ++essai) {
        struct stat s {};
        if (::stat(c.c_str(), &s) != 0)
            return;
        // A file whose owner bit is already clear is left as it is. Otherwise all three write bits
        // go, so 0664 becomes 0444. A refused chmod is tried again after a second, up to 3
        // attempts.
        if ((s.st_mode & S_IWUSR) == 0 ||
            ::chmod(c.c_str(), s.st_mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    }
}

bool EstBinaire(UniChaine const &chemin)
{
    std::error_code e;
    if (fs::symlink_status(Chemin(chemin), e).type() == fs::file_type::directory)
        return false;
    QFile f(Q(chemin));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    char tampon[65536];
    while (true) {
        qint64 const n = f.read(tampon, sizeof tampon);
        // The end of the file and a read error both come here, so an empty file is not binary.
        if (n <= 0)
            return false;
        // One zero byte is enough, so UTF-16 text with Latin letters counts as binary: "A" is
        // stored as 41 00.
        if (std::memchr(tampon, 0, static_cast<size_t>(n)) != nullptr)
            return true;
    }
}

bool EstRTF(UniChaine const &chemin)
{
    QFile f(Q(chemin));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // A file shorter than 6 bytes yields fewer bytes and does not match.
    return f.read(6) == QByteArray("{\\rtf1");
}

std::list<unsigned long> DonneCRCSegmentsFichier(unsigned int tailleSegment, UniChaine const &chemin)
{
    std::list<unsigned long> resultat;
    // A size of zero would never move debut forward.
    if (tailleSegment == 0)
        return resultat;
    uint64_t debut = 0;
    bool fin = false;
    while (!fin) {
        // crc32 reports through fin when the end is reached. It is called at least once, so the
        // list is never empty for a non-zero tailleSegment; with 4096, debut goes through 0, 4096,
        // 8192.
        resultat.push_back(nbk::crc32(0, debut, tailleSegment, fin, chemin));
        debut += tailleSegment;
    }
    return resultat;
}

bool LancerFichierEditeurParDefautDuSysteme(UniChaine const &chemin, bool avertir,
                                             ContexteLocalisation const &contexte, DLocale locale)
{
    // A missing file is never passed to Ouvreur, but it ends in the same alert as a file without
    // an editor.
    bool const ok = QFileInfo::exists(Q(chemin)) && Ouvreur::Ouvre(Q(chemin));
    if (!ok && avertir) {
        QString const c = Q(chemin);
        int const point = c.lastIndexOf(u'.');
        // "notes.txt" gives "TXT"; a path without a full stop is shown whole.
        QString const extension = (point < 0 ? c : c.mid(point + 1)).toUpper();
        static ChaineLocalisable const kTexte(
            "Aucun \xC3\xA9" "diteur par d\xC3\xA9" "faut n\xE2\x80\x99" "est disponible sur votre syst\xC3\xA8" "me "
            "pour les fichiers de type {1}.",
            "", "Noyau");
        QString message = static_cast<QString>(LocalisateurContextuel(kTexte, contexte, locale));
        message.replace(QStringLiteral("{1}"), extension);
        DAlerteDeleguay::DAlerteParDeleguay(
            DAlerteInfo(DAlerteInfo::kErreur, UniChaine(message), UniChaine(), UniChaine(), UniChaine(), UniChaine()));
    }
    return ok;
}

void DesinstalleFonte(UniChaine const &nomFichier)
{
    QString const dossier = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/fonts";
    // Only the user's own fonts folder is concerned. The result is ignored, so a font that is not
    // there passes silently.
    QFile::remove(dossier + u'/' + Q(nomFichier));
}
