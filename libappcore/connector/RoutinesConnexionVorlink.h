#pragma once

// Where the connector technology Vorlink (its agent, its service and its own
// application, installed apart from the product) lies, and the starting,
// closing and version of its application.
//
// An installation's root holds "Application/Bin64/" (and "Bin32/") with the
// executables "AgentVorlink", "ServiceVorlinkQuorvel" and "Vorlink",
// "Application/Config/", "Documents/" and "Connect/". Folders end with "/";
// every folder is empty when no installation is found (callers skip empty
// paths). Nothing here throws, shows or logs anything.

#include <cstdint>

#include "libappcore/ExportAppcore.h"
#include "libcorekit/platform/InfoVersion.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

namespace RoutinesConnexionVorlink {

// The connector application holds its single-instance object "Vorlink".
LIBAPPCORE_EXPORT bool ApplicationEstEnExecution();
// Root, "Application", then "Bin32" when b32 is true, else "Bin64" (with "/").
LIBAPPCORE_EXPORT UniChemin DonneDossierVorlink(bool b32);
// Root, "Application", "Config" (empty without a root).
LIBAPPCORE_EXPORT UniChemin DonneDossierConfig();
// Root and "Documents"; root and "Connect".
LIBAPPCORE_EXPORT UniChemin DonneCheminDocumentation();
LIBAPPCORE_EXPORT UniChemin DonneDossierTexteurs();
// The program folder "Bin64" of the root found also among the older
// installations (the per-user values of versions 12.0, 11.0 and 10.0).
LIBAPPCORE_EXPORT UniChemin DonneCheminVersDossierVorlinkInstallayJusqua10();
// The per-machine value "DossierVorlink" of the connector key, ended with "/";
// whether there is one (a value that is not an absolute folder text counts as
// none).
LIBAPPCORE_EXPORT bool DonneDossierVorlinkSelonCleRegistre(UniChaine &dossier);
// The temporary folder and "BrenmarInfos"; the user's connector data folder.
LIBAPPCORE_EXPORT UniChemin DonneDossierTemporaireDuBrenmarInfos();
LIBAPPCORE_EXPORT UniChemin DonneDossierUtilisateurVorlink();
// The message "Vorlink_FermerVorlink", registered once per process.
LIBAPPCORE_EXPORT unsigned DonneMessageFermeVorlink();
// Starts "Vorlink" of the program folder detached with exactly one argument (an
// empty one too); false inside a virtualised installation, when the program is
// missing or does not start.
LIBAPPCORE_EXPORT bool LanceVorlink(UniChaine argument);
// Asks the application (window class "VorlinkQ") to close and polls every
// 250 ms until it has ended, for the delay (at least one poll); with force,
// then ends the copies of the program folder's "Vorlink" of this user. True
// when there was no window or it ended in time.
LIBAPPCORE_EXPORT bool QuitterVorlink(bool force, int64_t delaiMs);
// The file version of "Vorlink" of DonneCheminVersDossierVorlinkInstallayJusqua10;
// zeros when it is missing or has no readable version record.
LIBAPPCORE_EXPORT _typVersion TrouveDossierEtDonneInfosVersionVorlink();

// The search itself: the running program's folder, the per-machine value, then
// (with older installations) the per-user values. The root without "/" at its
// end; untouched when nothing is found.
LIBAPPCORE_TEST_EXPORT bool TrouveRacineVorlink(UniChemin &racine, bool anciennesInstallations);
// The folder holds "AgentVorlink" or "ServiceVorlinkQuorvel".
LIBAPPCORE_TEST_EXPORT bool EstDossierExecutablesVorlink(UniChaine const &dossier);

} // namespace RoutinesConnexionVorlink
