/*
 * Keeps one file's bytes in memory and mirrors them to disk. The constructor loads the file;
 * afterwards MetsDonnees replaces the bytes, writes them through Ecris and then notifies, while
 * the getters return what they read under the mutex. That mutex is not recursive, so it is
 * released before the notification is published or the delegate is called. Received content is
 * handed to the delegate, and RemplaceDonnees and FusionneDonnees store none of it themselves.
 */
#include "Quorvel/cloud-sync/FichierFavoris.h"

#include <cerrno>
#include <cstdio>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "libcorekit/settings/GestionnaireNotifications.h"

namespace synchro {

IDelegueDocumentSynchronisable::~IDelegueDocumentSynchronisable() = default;

FichierFavoris::FichierFavoris(QString chemin_) : chemin(std::move(chemin_))
{
    // A missing or empty file leaves etat at kJamaisAccede rather than at a failure. No lock is
    // needed because no other thread can know the object yet.
    QFile fichier(chemin);
    if (!fichier.exists() || fichier.size() == 0)
        return;
    if (!fichier.open(QIODevice::ReadOnly)) {
        etat = kLectureEchouee;
        return;
    }
    contenu = fichier.readAll();
    etat = fichier.error() == QFileDevice::NoError ? kSucces : kLectureEchouee;
}

FichierFavoris::~FichierFavoris()
{
    // The last state goes to the file once more, but only what this process
    // wrote: a file it could not read stays as it is.
    std::lock_guard<std::mutex> garde(verrou);
    if (aEcrit)
        Ecris(contenu);
}

void FichierFavoris::MetsDelegue(IDelegueDocumentSynchronisable *d)
{
    std::lock_guard<std::mutex> garde(verrou);
    delegue = d;
}

IDelegueDocumentSynchronisable *FichierFavoris::DonneDelegue() const
{
    std::lock_guard<std::mutex> garde(verrou);
    return delegue;
}

QString FichierFavoris::DonneChemin() const
{
    std::lock_guard<std::mutex> garde(verrou);
    return chemin;
}

QByteArray FichierFavoris::DonneOctets() const
{
    std::lock_guard<std::mutex> garde(verrou);
    return contenu;
}

nbk::TamponMemoire FichierFavoris::DonneDonnees() const
{
    // DonneOctets holds the lock only while copying. The size asked for is one more than the byte
    // count, so 1 for empty content, and the position returns to 0 for the reader.
    QByteArray const octets = DonneOctets();
    nbk::TamponMemoire tampon(static_cast<uint64_t>(octets.size()) + 1);
    tampon.Mets(octets.constData(), static_cast<uint64_t>(octets.size()));
    tampon.MetsPosition(0);
    return tampon;
}

int FichierFavoris::DonneEtat() const
{
    std::lock_guard<std::mutex> garde(verrou);
    return etat;
}

// The caller must hold verrou: chemin is read and etat set here without locking. The file on disk
// is replaced only by the commit, after every write has succeeded.
bool FichierFavoris::Ecris(QByteArray const &octets)
{
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QSaveFile fichier(chemin);
    bool ok = fichier.open(QIODevice::WriteOnly);
    if (ok) {
        ok = fichier.write(octets) == octets.size();
        // "abc" is stored as "abc\n" and empty content as a lone "\n", while contenu keeps the
        // bytes without the added end of line.
        if (ok && !octets.endsWith('\n'))
            ok = fichier.write("\n", 1) == 1;
        ok = ok && fichier.commit();
        if (!ok)
            fichier.cancelWriting();
    }
    etat = ok ? kSucces : kEcritureEchouee;
    return ok;
}

void FichierFavoris::MetsDonnees(QByteArray const &octets, bool silencieux)
{
    {
        // The block ends before the notification, since a receiver calling DonneOctets under this
        // lock would deadlock. aEcrit is set whatever the outcome, so the destructor also retries
        // a write that failed.
        std::lock_guard<std::mutex> garde(verrou);
        contenu = octets;
        aEcrit = true;
        Ecris(contenu);
    }
    if (!silencieux)
        GestionnaireNotifications::Instance()->PublieNotification(UniChaine(u"DonneesOntChangayNotification"));
}

void FichierFavoris::MetsDonnees(nbk::TamponMemoire const &tampon, bool silencieux)
{
    auto const *octets = reinterpret_cast<char const *>(tampon.PreteDonneesBrutes());
    MetsDonnees(octets != nullptr ? QByteArray(octets, static_cast<qsizetype>(tampon.Taille())) : QByteArray(),
                silencieux);
}

bool FichierFavoris::DeplaceVers(QString const &nouveau)
{
    std::lock_guard<std::mutex> garde(verrou);
    if (nouveau == chemin)
        return true;
    if (QFileInfo::exists(chemin)) {
        QDir().mkpath(QFileInfo(nouveau).absolutePath());
        QByteArray const source = QFile::encodeName(chemin);
        QByteArray const cible = QFile::encodeName(nouveau);
        // rename(2) replaces a file at the target in one step, so that a
        // failure never leaves the user without either copy; a folder there
        // makes it fail.
        if (::rename(source.constData(), cible.constData()) != 0) {
            // EXDEV is the one error with a way round; on any other, chemin still names the
            // untouched source.
            if (errno != EXDEV)
                return false;
            // Another file system: the bytes through a save file, then the
            // source removed.
            QFile lu(chemin);
            if (!lu.open(QIODevice::ReadOnly))
                return false;
            QByteArray const octets = lu.readAll();
            lu.close();
            QSaveFile ecrit(nouveau);
            if (!ecrit.open(QIODevice::WriteOnly) || ecrit.write(octets) != octets.size() || !ecrit.commit())
                return false;
            QFile::remove(chemin);
        }
    }
    chemin = nouveau;
    return true;
}

bool FichierFavoris::RemplaceDonnees(nbk::TamponMemoire const &contenuRecu, DErreur *erreur)
{
    // The lock is already released when DonneDelegue returns, so the delegate may call MetsDonnees
    // or the getters while it works. It must stay alive until its call ends.
    IDelegueDocumentSynchronisable *d = DonneDelegue();
    return d != nullptr && d->RemplaceDonneesLocales(contenuRecu, erreur);
}

bool FichierFavoris::FusionneDonnees(nbk::TamponMemoire const &contenuRecu, DErreur *erreur)
{
    IDelegueDocumentSynchronisable *d = DonneDelegue();
    return d != nullptr && d->FusionneDonneesLocales(contenuRecu, erreur);
}

QString FichierFavoris::DonneCheminCopieIllisible() const { return DonneChemin() + QStringLiteral(".bak"); }

bool FichierFavoris::GardeCopieIllisible()
{
    QString const source = DonneChemin();
    QString const copie = source + QStringLiteral(".bak");
    if (!QFile::exists(source))
        return false;
    // QFile::copy refuses to overwrite, so the previous copy has to go first. The bytes come from
    // the disk, not from contenu.
    if (QFile::exists(copie))
        QFile::remove(copie);
    return QFile::copy(source, copie);
}

} // namespace synchro
