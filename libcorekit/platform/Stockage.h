#pragma once

#include <cstdint>

#include <QDateTime>
#include <QList>
#include <QObject>

#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

// File times, storage kind and free space. A file time counts 100 ns since
// 1601-01-01 UTC; the time read and set is the modification time (folders too).
bool DonneDateCreationFichier(UniChaine const &chemin, uint64_t &temps);
bool MetsDateCreationFichier(UniChaine const &chemin, uint64_t temps);

// Whether the volume holding the path (a mount point or any path under it) lies
// on a solid-state disk: the block device's "discard_max_bytes" above 0 (trim)
// or "rotational" 0 (no seek penalty), read in sysfs. connu tells whether sysfs
// answered. What was asked and answered is recorded under the per-user
// installation key ("Cache_Disque", "Cache_Trim_Resultat", "Cache_Trim_Lu",
// "Cache_SeekPenalty_Resultat", "Cache_SeekPenalty_Lu"), for support.
bool PartitionEstSurDisqueSSDLocal(UniChaine const &partition, bool &connu);
// The bytes free for the user (statvfs) are at least octets; false when the
// query fails.
bool VerifieEspaceDisque(UniChaine const &chemin, int64_t octets);

namespace RoutinesStockage {
// The roots read for the storage questions: the sysfs folder ("/sys") and the
// mount table ("/proc/self/mounts"). Tests point them at fixtures; empty texts
// put the system ones back.
void MetsRacines(QString const &sysfs, QString const &tableMontages);
// The mount entry holding the path (longest mount point): its point, device and
// file-system type; false when none.
bool TrouveMontage(QString const &chemin, QString &point, QString &peripherique, QString &type);
// NFS, SMB/CIFS, SSHFS and other FUSE file systems count as network shares.
bool EstTypeReseau(QString const &type);
// The per-user installation key of the support values.
UniChaine CleInstallation();
} // namespace RoutinesStockage

namespace RoutinesFichier {
// The path lies on a network share; "Cache_Chemin", "Cache_UNC" and
// "Cache_EstReseau" are recorded under the installation key.
bool SeSitueSurDisqueReseau(UniChemin const &chemin);
// A local solid-state disk (never a network share).
bool SeSitueSurDisqueSSD(UniChemin const &chemin);
} // namespace RoutinesFichier

// Deletes, in a folder (and its subfolders up to 100 levels when recursive),
// the files with one of the extensions whose modification time is strictly
// before the threshold; then emits finished. Runs on its owner's thread.
class DMenageFichier : public QObject {
    Q_OBJECT
public:
    explicit DMenageFichier(QObject *parent = nullptr);

    QDateTime seuil;
    QList<UniChaine> extensions; // without the dot
    UniChemin dossier;
    bool recursif = false;

public slots:
    void PriseExecute();

signals:
    void finished();
};
