#pragma once

#include <QByteArray>
#include <QString>

// The one writer of the user's files (preferences, settings sets, desktop
// entries, the program's own JSON files). The bytes go to a temporary file in
// the same folder, unbuffered, so that a short write (a full disk, a size
// limit) is seen at once; the temporary file is then flushed, synced and its
// size checked against what was meant, and only then renamed over the old
// file. Any failure removes the temporary file, leaves the old file exactly as
// it was, answers false and, when erreur is not null, puts there a message the
// user can read. A symbolic link is followed: its target is replaced and the
// link stays. The folder must exist.
namespace EcritureFichierUtilisateur {

bool Ecris(QString const &chemin, QByteArray const &octets, QString *erreur = nullptr);
bool Ecris(QString const &chemin, char const *octets, qint64 taille, QString *erreur = nullptr);

} // namespace EcritureFichierUtilisateur
