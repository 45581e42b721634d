#pragma once

// Where the product is installed and where its shared files lie, the recent
// items, the error and tool-launch records, the last-launch test and one
// work-around switch.
//
// The program folder holds the executables (in a staged or installed tree
// "App/bin/"); the configuration folder is its parent's "Config"; the base
// folder, two levels above it, holds "Ling/" and "Documents/". Folders end with
// "/" where the comments say so. When no program folder is found, every folder
// built from it is empty (callers skip empty paths), so that nothing is read
// from the working folder. Registry values go through libcorekit's typed
// hives; nothing here throws.

#include <cstdint>

#include "libappcore/ExportAppcore.h"
#include "libappcore/connector/CstConnexionQuorvel.h"
#include "libcorekit/platform/InfoVersion.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

namespace RoutinesConnexionQuorvel {

// The program folder (the running program's folder, the user's value, the
// machine's value), with "/"; the flag has no effect; empty when not found.
LIBAPPCORE_EXPORT UniChaine DonneDossierQuorvel(bool b32);
// The same for choosing a program to start: as root the user's value, which
// the user can write, is not looked at.
LIBAPPCORE_EXPORT UniChaine DonneDossierQuorvelPourLancement();
// The program folder found with the older versions' values too.
LIBAPPCORE_EXPORT UniChemin DonneCheminVersDossierQuorvelInstallayJusquaPrisme();
// The user's (true) or the machine's (false) program folder value, with "/";
// false (out empty) when there is none or it is not an absolute folder text.
LIBAPPCORE_EXPORT bool DonneDossierQuorvelSelonCleRegistre(UniChaine &dossier, bool parUtilisateur);
// The configuration folder: the program folder's parent, then "Config".
LIBAPPCORE_EXPORT UniChemin DonneDossierConfig();
// The program folder followed by "Quorvel" (only "/Quorvel" when not found).
LIBAPPCORE_EXPORT UniChaine DonneDossierEtNomQuorvel(bool b32);
LIBAPPCORE_EXPORT UniChaine DonneDossierUtilisateurQuorvel();
// 0 installed and last launch succeeded, 1 no "Quorvel" in the program folder,
// 2 last launch did not succeed, 3 a reading failed.
LIBAPPCORE_EXPORT CstConnexionQuorvel::eEtatInstallationQuorvel DonneEtatInstallationQuorvel();
// The file version of "Quorvel" of the folder found with older versions.
LIBAPPCORE_EXPORT _typVersion TrouveDossierEtDonneInfosVersionQuorvel();
// The launch state the main program writes (product key, "Installation",
// "EtatDernierLancement") and the root key's older value, when present: true
// when neither holds anything but 0 or 1040.
LIBAPPCORE_EXPORT bool DernierLancementReussi();

// The search: candidates in order, the first that holds "GesQorv32", "GesQorv"
// or "QuorvelConfig" wins; cleaned, with "/". pourLancement skips the per-user
// values when the process runs as root.
LIBAPPCORE_TEST_EXPORT bool ChercheDossierQuorvel(UniChaine &dossier, bool avecAnciennesVersions,
                                                  bool pourLancement = false);
LIBAPPCORE_TEST_EXPORT bool EstDossierInstallationQuorvel(UniChaine const &dossier);

} // namespace RoutinesConnexionQuorvel

namespace RoutinesQuorvel {

// Base folder, "Ling", "AffichageDictionnaires"; kept once not empty.
LIBAPPCORE_EXPORT UniChaine DonneCheminAffichageDictionnaires();
// Base folder, "Documents", "Documentation-<interface language>/".
LIBAPPCORE_EXPORT UniChaine DonneCheminDocumentation();
// Writes the tool-launch progress marker ("Installation", "EtatDernierLanceOutil").
LIBAPPCORE_EXPORT void EnregistreEtatLorsAppelQuorvel(int etat);

} // namespace RoutinesQuorvel

namespace RoutinesQuorvelQt {

enum eFichierDocumentation : int { kLisezMoi = 0, kRaccourcis = 1 };
// How the caller opens a document; these routines always give 0.
enum eTypeDocumentExterne : int { kDocumentLocal = 0 };

// Adds an existing file (connector key, "ElementsRecents", "Fichiers") or folder
// (product key, "ElementsRecents", "Dossiers") at the front of its recent list,
// once, keeping at most four.
LIBAPPCORE_EXPORT void AjouteAuElementRecent(UniChemin chemin);
LIBAPPCORE_EXPORT UniChaine DonneDossierAffichageDictionnaires();
LIBAPPCORE_EXPORT UniChaine DonneDossierDictionnaires();
LIBAPPCORE_EXPORT UniChaine DonneDossierConfiguration();
// "Documents/Legal.html" of the base folder.
LIBAPPCORE_EXPORT UniChemin DonneCheminMentionsLegales();
// The configuration folder's "Nouveautés.html" (French) or "What's New.html".
LIBAPPCORE_EXPORT UniChemin DonneCheminNouveautees();
// The program folder's "ZovizezIzE".
LIBAPPCORE_EXPORT UniChemin DonneCheminModuleDossierTex();
// The integrated visual dictionary's folder when it exists, else empty.
LIBAPPCORE_EXPORT UniChaine DonneDossierVisuel();
// The read-me page (the "Documents" folder) or the shortcuts page (the
// documentation folder), named after langue; empty for another value.
LIBAPPCORE_EXPORT UniChaine DonneNomFichierDocumentationSelonLangue(eFichierDocumentation fichier, eLangue langue,
                                                                    eTypeDocumentExterne &type);
// The demonstration folder of the kind (6 interface language, 2 French, 4
// English, other: no language) and its page.
LIBAPPCORE_EXPORT UniChemin DonneNomFichierEvaluationSelonLangue(unsigned type);
// Days from today to the date: -1 when past, 0 for an invalid date.
LIBAPPCORE_EXPORT int64_t DonneNombreDeJoursAvantDate(int annee, int mois, int jour);
// Writes the code ("Installation", "DerniereErreur") and appends the message,
// dated, to the black-box journal.
LIBAPPCORE_EXPORT void EnregistreErreur(int code, UniChaine message);

} // namespace RoutinesQuorvelQt

namespace RoutinesVorlinkQt {
// The connector's "Application/Config" (empty without a connector).
LIBAPPCORE_EXPORT UniChaine DonneDossierConfiguration();
} // namespace RoutinesVorlinkQt

// COM registration does not exist here: always false.
LIBAPPCORE_EXPORT bool EnregistreDLLCOM_Quorvel(char16_t const *dll, bool enregistrer, bool drapeau);
// A per-machine DWORD of exactly 1 under the product key's "Installation"
// switches it on; the override file's "Choix" entry, when present, wins.
LIBAPPCORE_EXPORT bool LisBoolContournementQuorvelPourOfficeP400(UniChaine nom);
