// The administrator's network ini, from the package's table "Binary" to the
// installation's configuration folder. The immediate action runs as the
// invoking user and the machine action may run as root: the file passes
// through a folder only that user can write, is created there without
// following links, and is copied only when it is still a small regular file
// of that user (or root) that no one else can change.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libcorekit/platform/RoutinesRepertoireArbres.h"
#include "libcorekit/platform/UtilisateurServi.h"
#include "setupkit/actions/InstallateurCommun.h"
#include "setupkit/session/SessionInstallateur.h"

namespace {

// The largest network ini accepted: far above any real one.
constexpr off_t kTailleMaxReseau = 1024 * 1024;

QString AvecSeparateurFinal(QString dossier)
{
    if (!dossier.endsWith(u'/'))
        dossier += u'/';
    return dossier;
}

QByteArray Encode(QString const &chemin)
{
    return QFile::encodeName(chemin);
}

// The private folder as this user made it: a real folder of the effective
// user, mode 0700 exactly; it is made so when missing. An empty answer is
// success; otherwise the reason.
enum class EtatDossierPrive { Pret, Cree, EchecCreation, Refuse };

EtatDossierPrive PrepareDossierPrive(QString const &dossier)
{
    QByteArray const chemin = Encode(dossier.endsWith(u'/') ? dossier.chopped(1) : dossier);
    bool cree = false;
    struct stat etat {};
    if (::lstat(chemin.constData(), &etat) != 0) {
        if (errno != ENOENT)
            return EtatDossierPrive::Refuse;
        // Its parent may be missing (a temporary folder given by the tests).
        QDir().mkpath(QFileInfo(QFile::decodeName(chemin)).absolutePath());
        if (::mkdir(chemin.constData(), 0700) != 0)
            return EtatDossierPrive::EchecCreation;
        cree = true;
        if (::lstat(chemin.constData(), &etat) != 0)
            return EtatDossierPrive::EchecCreation;
    }
    if (!S_ISDIR(etat.st_mode) || etat.st_uid != ::geteuid() || (etat.st_mode & 07777) != 0700)
        return EtatDossierPrive::Refuse;
    return cree ? EtatDossierPrive::Cree : EtatDossierPrive::Pret;
}

} // namespace

QString CDLLInstallateurCommunApp::DonneDossierReseauDestination() const
{
    UniChaine dossier(v.INSDIR);
    if (!QDir::isAbsolutePath(v.INSDIR) || v.INSDIR.contains(u'\n'))
        return QString();
    // No ".." may take the copy out of the installation.
    for (QString const &partie : v.INSDIR.split(u'/'))
        if (partie == QLatin1String(".."))
            return QString();
    RoutinesRepertoire::EnleveDernierDossierRepertoire(dossier);
    RoutinesRepertoire::EnleveDernierDossierRepertoire(dossier);
    if (dossier.EstVide())
        return QString();
    RoutinesRepertoire::AjouteBackslashFinRepertoire(dossier);
    return QString(dossier) + QStringLiteral("App/Config/");
}

void CDLLInstallateurCommunApp::ExtraisFichierReseau()
{
    if (!GereFichierReseau())
        return;
    Journalise(QStringLiteral("Installation de %1 PARTIE1").arg(nomFichierReseau));
    switch (PrepareDossierPrive(v.TMPDIR)) {
    case EtatDossierPrive::EchecCreation:
        Journalise(QStringLiteral("Impossible de créer le dossier tmp"));
        return;
    case EtatDossierPrive::Refuse:
        Journalise(QStringLiteral("Dossier tmp refusé (pas un dossier privé de l'utilisateur, de mode 0700) : ") +
                   v.TMPDIR);
        return;
    case EtatDossierPrive::Cree:
        Journalise(QStringLiteral("Création du dossier tmp"));
        break;
    case EtatDossierPrive::Pret:
        break;
    }
    if (::access(Encode(v.TMPDIR).constData(), W_OK) != 0) {
        Journalise(QStringLiteral("Impossible d'écrire dans le dossier tmp"));
        return;
    }
    QString const fichier = AvecSeparateurFinal(v.TMPDIR) + nomFichierReseau;
    QByteArray const chemin = Encode(fichier);
    // Our own earlier copy goes first: a package without a usable row must not
    // leave an older file for the machine action to copy.
    ::unlink(chemin.constData());
    if (!session::TrouveSession(hInstall)) {
        Journalise(QStringLiteral("Impossible d'obtenir un handle"));
        return;
    }
    if (!VerifieErreurMsi(2, 0))
        return;
    std::string octets;
    unsigned const statut = session::DonneFluxBinaire(hInstall, "Reseau", octets);
    if (statut == session::kPlusDElements) {
        Journalise(QStringLiteral("Le MST ne contient pas de fichier Reseau.ini"));
        return;
    }
    if (!VerifieErreurMsi(5, statut))
        return;
    if (octets.size() > static_cast<size_t>(kTailleMaxReseau)) {
        Journalise(QStringLiteral("Fichier Reseau refusé : %1 octets, plus que %2").arg(octets.size()).arg(
            kTailleMaxReseau));
        return;
    }
    // Whatever appeared there since is not opened.
    int const fd = ::open(chemin.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        Journalise(QStringLiteral("Impossible d'ouvrir ce fichier en écriture: ") + fichier);
        return;
    }
    bool ecrit = true;
    size_t fait = 0;
    while (fait < octets.size()) {
        ssize_t const n = ::write(fd, octets.data() + fait, octets.size() - fait);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ecrit = false;
            break;
        }
        fait += static_cast<size_t>(n);
    }
    ecrit = ::close(fd) == 0 && ecrit;
    if (ecrit)
        Journalise(QStringLiteral("Écriture correcte de %1").arg(nomFichierReseau));
    else
        Journalise(QStringLiteral("Impossible d'ouvrir ce fichier en écriture: ") + fichier);
}

void CDLLInstallateurCommunApp::CopieFichierReseau()
{
    if (!GereFichierReseau())
        return;
    Journalise(QStringLiteral("Installation de %1 PARTIE2").arg(nomFichierReseau));
    QString const destination = DonneDossierReseauDestination();
    Journalise(QStringLiteral("Valeur de cheminReseauDst= ") + destination);
    Journalise(QStringLiteral("Valeur de cheminTmp= ") + v.TMPDIR);
    if (destination.isEmpty()) {
        Journalise(QStringLiteral("Impossible de créer le ReseauDst"));
        return;
    }
    if (!QFileInfo(destination).isDir()) {
        if (!QDir().mkpath(destination)) {
            Journalise(QStringLiteral("Impossible de créer le ReseauDst"));
            return;
        }
        Journalise(QStringLiteral("Création du dossier ReseauDst"));
    }
    if (::access(Encode(destination).constData(), W_OK) != 0) {
        Journalise(QStringLiteral("Impossible d'écrire dans le dossier Ins"));
        return;
    }
    if (v.TMPDIR.isEmpty() || !QFileInfo(v.TMPDIR).isDir()) {
        Journalise(QStringLiteral("Impossible de lire le dossier Tmp"));
        return;
    }
    QString const source = AvecSeparateurFinal(v.TMPDIR) + nomFichierReseau;
    QString const echec = QStringLiteral("La copie de %1 a échoué (ceci est normal en monoposte et en réseau si sur "
                                         "un disque en lecture seule (run from source))")
                              .arg(nomFichierReseau);
    // Not a link, not a FIFO (opened without waiting for a writer), a regular
    // file of this user, of root or of the user an elevated run serves (who
    // staged it), that only its owner may change, of a sensible size.
    int const fd = ::open(Encode(source).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        Journalise(echec);
        return;
    }
    struct stat etat {};
    QString refus;
    if (::fstat(fd, &etat) != 0 || !S_ISREG(etat.st_mode))
        refus = QStringLiteral("pas un fichier ordinaire");
    else if (etat.st_uid != ::geteuid() && etat.st_uid != 0 && etat.st_uid != utilisateur_servi::DonneUid())
        refus = QStringLiteral("d'un autre propriétaire");
    else if ((etat.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        refus = QStringLiteral("modifiable par d'autres");
    else if (etat.st_size > kTailleMaxReseau)
        refus = QStringLiteral("plus grand que %1 octets").arg(kTailleMaxReseau);
    QByteArray contenu;
    if (refus.isEmpty()) {
        contenu.resize(static_cast<qsizetype>(etat.st_size));
        qsizetype lu = 0;
        while (true) {
            if (lu == contenu.size())
                contenu.resize(contenu.size() + 4096);
            ssize_t const n = ::read(fd, contenu.data() + lu, static_cast<size_t>(contenu.size() - lu));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                refus = QStringLiteral("illisible");
                break;
            }
            if (n == 0)
                break;
            lu += n;
            if (lu > kTailleMaxReseau) {
                refus = QStringLiteral("plus grand que %1 octets").arg(kTailleMaxReseau);
                break;
            }
        }
        contenu.resize(lu);
    }
    ::close(fd);
    if (!refus.isEmpty()) {
        Journalise(QStringLiteral("Fichier tmp refusé (%1) : ").arg(refus) + source);
        Journalise(echec);
        return;
    }
    QSaveFile sortie(destination + nomFichierReseau);
    if (!sortie.open(QIODevice::WriteOnly) || sortie.write(contenu) != contenu.size() || !sortie.commit()) {
        Journalise(echec);
        return;
    }
    Journalise(QStringLiteral("Copie de %1 réussie").arg(nomFichierReseau));
    if (!DetruisFichier(UniChaine(source), 3))
        Journalise(QStringLiteral("La destruction de fichierTmp à échoué"));
}

void CDLLInstallateurCommunApp::DesinstalleFichierReseau()
{
    if (!GereFichierReseau())
        return;
    Journalise(QStringLiteral("Désinstallation de %1").arg(nomFichierReseau));
    QString const destination = DonneDossierReseauDestination();
    bool const detruit = !destination.isEmpty() && DetruisFichier(UniChaine(destination + nomFichierReseau), 3);
    if (!detruit) {
        Journalise(QStringLiteral("La destruction de %1 a échoué").arg(nomFichierReseau));
        return;
    }
    Journalise(QStringLiteral("La destruction de %1 a réussi").arg(nomFichierReseau));
    if (!RoutinesRepertoire::DetruisRepertoireVide(UniChaine(destination))) {
        Journalise(QStringLiteral("Impossible d'effacer dossier Config; dossier non vide?"));
        return;
    }
    Journalise(QStringLiteral("Dossier Config effacé"));
    UniChaine application(destination);
    RoutinesRepertoire::EnleveDernierDossierRepertoire(application);
    if (RoutinesRepertoire::DetruisRepertoireVide(application))
        Journalise(QStringLiteral("Dossier Application effacé"));
    else
        Journalise(QStringLiteral("Impossible d'effacer dossier Application; dossier non vide?"));
}
