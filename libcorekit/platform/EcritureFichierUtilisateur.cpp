/*
 * Saves bytes to a file through QSaveFile, which writes a temporary file and puts it in place of
 * the old one only on commit. A failure before that leaves the previous content as it was and
 * gives the caller a message.
 */
#include "libcorekit/platform/EcritureFichierUtilisateur.h"

#include <QFileInfo>
#include <QSaveFile>

namespace EcritureFichierUtilisateur {

namespace {

QString Message(QString const &chemin, QString const &raison)
{
    return QStringLiteral("Impossible d'enregistrer le fichier « %1 » : %2").arg(chemin, raison);
}

} // namespace

bool Ecris(QString const &chemin, char const *octets, qint64 taille, QString *erreur)
{
    auto echec = [&](QString const &raison) {
        if (erreur)
            *erreur = Message(chemin, raison);
        return false;
    };
    if (chemin.isEmpty())
        return echec(QStringLiteral("aucun chemin."));
    QString cible = chemin;
    QFileInfo const info(chemin);
    // Saving to the target updates the file the link points to and keeps the link.
    if (info.isSymLink())
        cible = info.symLinkTarget();
    // Unbuffered: with a buffer, the last block is written by commit's own
    // flush, whose failure QSaveFile does not always see, so a file cut short
    // could replace the old one.
    QSaveFile fichier(cible);
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return echec(fichier.errorString());
    qint64 ecrits = 0;
    // A write may take fewer bytes than asked: if 4 of 10 go through, the next turn writes 6 from
    // offset 4. A size of 0 skips the loop and saves an empty file.
    while (ecrits < taille) {
        qint64 const n = fichier.write(octets + ecrits, taille - ecrits);
        if (n <= 0) {
            QString const raison = fichier.errorString();
            fichier.cancelWriting();
            return echec(raison.isEmpty() ? QStringLiteral("écriture incomplète.") : raison);
        }
        ecrits += n;
    }
    if (!fichier.flush() || fichier.size() != taille) {
        // The reason is read before cancelling, so that it describes the original failure.
        QString const raison = fichier.errorString();
        fichier.cancelWriting();
        return echec(raison.isEmpty() ? QStringLiteral("écriture incomplète.") : raison);
    }
    if (!fichier.commit())
        return echec(fichier.errorString());
    return true;
}

bool Ecris(QString const &chemin, QByteArray const &octets, QString *erreur)
{
    return Ecris(chemin, octets.constData(), octets.size(), erreur);
}

} // namespace EcritureFichierUtilisateur
