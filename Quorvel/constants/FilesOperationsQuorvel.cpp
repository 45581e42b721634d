/*
 * Keeps the search queue in one static owner, filled on first use and emptied on request, which
 * the three functions share.
 */
#include "Quorvel/constants/FilesOperationsQuorvel.h"

#include <memory>

#include <QString>

#include "libcorekit/foundation/FileOperations.h"

namespace {

std::unique_ptr<nbk::FileOperations> &EmplacementFileRechercheALaFrappe()
{
    static std::unique_ptr<nbk::FileOperations> file;
    return file;
}

} // namespace

namespace FilesOperationsQuorvel {

char const kNomFileRechercheALaFrappe[] = "com.brenmar.quorvel.rechercheALaFrappe";

nbk::FileOperations &DonneFileRechercheALaFrappe()
{
    auto &file = EmplacementFileRechercheALaFrappe();
    if (!file)
        file = std::make_unique<nbk::FileOperations>(UniChaine(QString::fromLatin1(kNomFileRechercheALaFrappe)));
    return *file;
}

nbk::FileOperations *FileRechercheALaFrappeExistante() { return EmplacementFileRechercheALaFrappe().get(); }

// References and pointers handed out earlier are invalid after this, so callers ask for the queue
// again instead of keeping it.
void LibereFileRechercheALaFrappe() { EmplacementFileRechercheALaFrappe().reset(); }

} // namespace FilesOperationsQuorvel
