#pragma once

// The program's own operation queues.

namespace nbk {
class FileOperations;
}

namespace FilesOperationsQuorvel {

// The name of the search-as-you-type queue; it ends in "rechercheALaFrappe".
extern char const kNomFileRechercheALaFrappe[];

// The global serial queue of the search as the user types: its blocks run one
// at a time, in launch order. Created on first use (GUI thread).
nbk::FileOperations &DonneFileRechercheALaFrappe();
// The queue when it exists, else null (never makes one).
nbk::FileOperations *FileRechercheALaFrappeExistante();
// Deletes the queue (its queued blocks run first); called at the end of the
// process before the shared queues are released. A later call of
// DonneFileRechercheALaFrappe makes a new one.
void LibereFileRechercheALaFrappe();

} // namespace FilesOperationsQuorvel
