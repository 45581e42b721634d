#pragma once

// Opens the support override file "Config.xml" of the product, of the connector
// or of the download assistant, so that the work-around values a support
// technician placed there take effect in the running program. The process has
// one override store: the first valid file opened stays (later requests are
// counted); an unreadable configuration folder is skipped silently, and an
// absent or invalid file leaves the store reporting itself invalid.

#include "libappcore/ExportAppcore.h"
#include "libcorekit/strings/UniChemin.h"

namespace ContournementBrenmarique {

// The product's configuration folder.
LIBAPPCORE_EXPORT void CreeContournementQuorvel();
// The connector's configuration folder.
LIBAPPCORE_EXPORT void CreeContournementVorlink();
// The download assistant's, in the given folder.
LIBAPPCORE_EXPORT void CreeContournementCueillor(UniChemin const &dossierConfiguration);

// The folder with "Config.xml" added.
LIBAPPCORE_TEST_EXPORT UniChemin AjouteNomFichierContournement(UniChemin const &dossier);

} // namespace ContournementBrenmarique

namespace RoutinesIdentification {

// The rights notice: "©", the year of the release and the maker's name.
LIBAPPCORE_EXPORT UniChaine Copyright();
// The running program's file version as "major.minor.build" ("0.0.0" without a
// readable version record).
LIBAPPCORE_EXPORT UniChaine VersionNumerique();

} // namespace RoutinesIdentification
