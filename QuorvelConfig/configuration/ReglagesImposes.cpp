#include "QuorvelConfig/configuration/ReglagesImposes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include "libappcore/connector/ParametresConfigurateur.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"

namespace reglages_imposes {

namespace {

ResultatCopie Refus(QString const &raison)
{
    ResultatCopie r;
    r.raison = raison;
    return r;
}

struct Descripteur {
    int fd = -1;
    ~Descripteur()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// The kinds of value a setting has (an INI file gives texts, lists of texts and
// bytes; the rest would come from "@Variant" and "@Rect" forms no setting uses).
bool ValeurCopiable(QVariant const &valeur)
{
    switch (valeur.typeId()) {
    case QMetaType::QString:
    case QMetaType::QStringList:
    case QMetaType::QByteArray:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

} // namespace

ResultatCopie CopieFichierReglages(DemandeCopie const &demande)
{
    QString const chemin = demande.fichier;
    // The main program names the file plainly: absolute, no "." or "..".
    if (chemin.isEmpty() || !QDir::isAbsolutePath(chemin) || chemin.contains(QChar(u'\0')) ||
        QDir::cleanPath(chemin) != chemin)
        return Refus(QStringLiteral("chemin non absolu ou non normalisé"));
    if (demande.dossierExecution.isEmpty())
        return Refus(QStringLiteral("pas de dossier d’exécution de l’utilisateur"));
    // The folder as the file's path names it, links resolved: it must be the
    // user's runtime folder itself.
    // The folder as the path names it and with its links resolved: both must be
    // the user's runtime folder itself (the main program names it so).
    QString const dossierNomme = QDir::cleanPath(QFileInfo(chemin).absolutePath());
    QString const dossierFichier = QFileInfo(dossierNomme).canonicalFilePath();
    QString const dossierAttendu = QFileInfo(demande.dossierExecution).canonicalFilePath();
    if (dossierFichier.isEmpty() || dossierFichier != dossierAttendu ||
        dossierNomme != QDir::cleanPath(demande.dossierExecution))
        return Refus(QStringLiteral("fichier hors du dossier d’exécution"));
    QByteArray const octetsChemin = QFile::encodeName(chemin);
    Descripteur d;
    // Non-blocking, so that a FIFO cannot hold the process.
    d.fd = ::open(octetsChemin.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (d.fd < 0) {
        if (errno == ENOENT) {
            ResultatCopie r;
            r.succes = true;
            r.absent = true;
            return r;
        }
        return Refus(QStringLiteral("ouverture refusée (%1)").arg(QString::fromLocal8Bit(::strerror(errno))));
    }
    struct stat info {};
    if (::fstat(d.fd, &info) != 0)
        return Refus(QStringLiteral("fstat"));
    if (!S_ISREG(info.st_mode))
        return Refus(QStringLiteral("pas un fichier ordinaire"));
    if (info.st_uid != demande.uidServi)
        return Refus(QStringLiteral("propriétaire %1").arg(info.st_uid));
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return Refus(QStringLiteral("modifiable par d’autres"));
    if (info.st_size > kTailleFichierMax)
        return Refus(QStringLiteral("trop grand"));
    QByteArray contenu;
    contenu.reserve(static_cast<qsizetype>(info.st_size));
    char tampon[65536];
    for (;;) {
        ssize_t const lus = ::read(d.fd, tampon, sizeof tampon);
        if (lus < 0) {
            if (errno == EINTR)
                continue;
            return Refus(QStringLiteral("lecture"));
        }
        if (lus == 0)
            break;
        contenu.append(tampon, static_cast<qsizetype>(lus));
        if (contenu.size() > kTailleFichierMax)
            return Refus(QStringLiteral("trop grand"));
    }
    // Parsed from a copy of our own, so that nothing the user changes meanwhile
    // is read.
    QTemporaryDir prive;
    if (!prive.isValid())
        return Refus(QStringLiteral("dossier privé"));
    ::chmod(QFile::encodeName(prive.path()).constData(), 0700);
    QString const copie = prive.filePath(QStringLiteral("reglages.ini"));
    {
        QFile f(copie);
        if (!f.open(QIODevice::WriteOnly) || f.write(contenu) != contenu.size())
            return Refus(QStringLiteral("copie privée"));
    }
    QSettings lu(copie, QSettings::IniFormat);
    QStringList const cles = lu.allKeys();
    if (lu.status() != QSettings::NoError)
        return Refus(QStringLiteral("fichier de réglages illisible"));
    if (cles.size() > ParametresConfigurateur::kClesReglagesMax)
        return Refus(QStringLiteral("trop de clés (%1)").arg(cles.size()));
    ResultatCopie r;
    {
        PrefsGeneralesQt machine(demande.cleMachine, eModeDirect, eAccesLectureEcriture);
        bool ecrit = true;
        for (QString const &cle : cles) {
            QVariant const valeur = lu.value(cle);
            if (!ParametresConfigurateur::CleReglageImposeAutorisee(demande.utilisateur, cle) ||
                !ValeurCopiable(valeur)) {
                r.refusees << cle;
                continue;
            }
            if (!machine.Mets(UniChaine(cle), valeur)) {
                ecrit = false;
                r.raison = QStringLiteral("écriture refusée : %1").arg(cle);
                break;
            }
            ++r.copiees;
        }
        machine.Sync();
        if (!ecrit)
            return r;
    }
    // Only the file that was read goes: the path must still name its inode.
    struct stat maintenant {};
    if (::lstat(octetsChemin.constData(), &maintenant) != 0) {
        if (errno != ENOENT) {
            r.raison = QStringLiteral("fichier introuvable après la copie");
            return r;
        }
    } else {
        if (maintenant.st_dev != info.st_dev || maintenant.st_ino != info.st_ino) {
            r.raison = QStringLiteral("fichier remplacé pendant la copie");
            return r;
        }
        if (::unlink(octetsChemin.constData()) != 0 && errno != ENOENT) {
            r.raison = QStringLiteral("suppression impossible");
            return r;
        }
    }
    r.succes = true;
    return r;
}

} // namespace reglages_imposes
