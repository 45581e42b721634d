/*
 * Finds the account a process works for and that account's runtime folder. DonneUid is the base:
 * the other public routines call it afresh each time, so they follow the environment as it stands
 * at the call. The elevation variables count only when the effective uid is 0; otherwise the real
 * uid is the answer.
 */
#include "libcorekit/platform/UtilisateurServi.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

namespace {

// The uid an elevation variable names, when it is a number of an existing
// account.
bool UidDeVariable(char const *nom, uid_t &uid)
{
    QByteArray const valeur = qgetenv(nom);
    if (valeur.isEmpty())
        return false;
    bool ok = false;
    qulonglong const nombre = valeur.toULongLong(&ok);
    // The value (uid_t)-1 means "no uid" to calls such as chown, so the largest number accepted is
    // one below it, 4294967294 with a 32-bit uid_t.
    if (!ok || nombre > static_cast<qulonglong>(static_cast<uid_t>(-1) - 1))
        return false;
    passwd entree{};
    passwd *resultat = nullptr;
    char tampon[4096];
    if (::getpwuid_r(static_cast<uid_t>(nombre), &entree, tampon, sizeof tampon, &resultat) != 0 ||
        resultat == nullptr)
        return false;
    uid = static_cast<uid_t>(nombre);
    return true;
}

bool DossierDe(QString const &chemin, uid_t uid, bool exige0700)
{
    if (chemin.isEmpty())
        return false;
    struct stat info {};
    // lstat does not follow links, so a symbolic link to a folder of the right owner is refused.
    if (::lstat(QFile::encodeName(chemin).constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != uid)
        return false;
    // The mask takes in the setuid, setgid and sticky bits, so 01700 is refused as well as 0755.
    return !exige0700 || (info.st_mode & 07777) == 0700;
}

} // namespace

namespace utilisateur_servi {

uid_t DonneUid()
{
    if (::geteuid() == 0) {
        uid_t uid = 0;
        if (UidDeVariable("PKEXEC_UID", uid) || UidDeVariable("SUDO_UID", uid))
            return uid;
    }
    return ::getuid();
}

bool ServitUnAutre() { return DonneUid() != ::geteuid(); }

QString DonneDossierExecution()
{
    uid_t const uid = DonneUid();
    QString const variable = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (DossierDe(variable, uid, false))
        return variable.endsWith(QLatin1Char('/')) && variable.size() > 1 ? variable.chopped(1) : variable;
    QString const defaut = QStringLiteral("/run/user/%1").arg(uid);
    if (DossierDe(defaut, uid, true))
        return defaut;
    return {};
}

QString DonneIdentifiant() { return QStringLiteral("S-1-22-1-%1").arg(DonneUid()); }

} // namespace utilisateur_servi
