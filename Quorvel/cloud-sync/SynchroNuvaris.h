#pragma once

// Where the account's files live and whether the cloud synchronisation may run
// now.
//
// The account's record and the synchronisation settings live in folders above
// this one: the program hands them over at its start (MetsSourcesSynchroNuvaris;
// without them there is no account and no kind is switched on).

#include <functional>

#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

// What the folders and facts read of the account's record and settings.
struct SourcesSynchroNuvaris {
    // A cloud token is stored (and not empty); the cloud service accepts it.
    std::function<bool()> jetonNuvarisPresent;
    std::function<bool()> jetonNuvarisValide;
    // The account identifier in decimal; empty when none is known.
    std::function<UniChaine()> identifiantCompte;
    // The synchronisation setting of a kind (1 favourites, 2 personal
    // dictionaries, 8 settings sets, 16 hidden alerts).
    std::function<bool(int sorte)> sorteActivee;
};
void MetsSourcesSynchroNuvaris(SourcesSynchroNuvaris sources);

// The local folder of the cloud service (the user's local data folder followed
// by "Nuvaris") and, while the program works for an organisation whose
// account identifier is known, that identifier as a sub-folder.
UniChemin DonneDossierNuvarisCompte();
// True when the cloud folder exists; otherwise whether creating it (only when
// creer) succeeded.
bool VerifieOuCreeDossierNuvarisCompte(bool creer);

// The check of the cloud folder, done once per process: the folder is created
// when missing (else code 600), and the metadata file ".metadonnees_synchro" is
// opened for appending and closed (else code 601). The message is empty when
// the check passed, else the localised reason the synchronisation is off.
struct VerificationDossierSynchro {
    bool utilisable = false;
    int code = 0;
    UniChaine message;
};
VerificationDossierSynchro VerifieDossierMetadonneesSynchro();
bool EstDossierMetadonneesSynchroUtilisable();

// The user's application-data folder: the product's roaming folder.
UniChemin DonneDossierDonneesApplication();
// The personal-files location of the network configuration when it is set
// and exists, else the application-data folder.
UniChemin DonneDossierFichiersPersonnels();
// The default personal-dictionaries folder of the network configuration when
// it is set and exists, else the application-data folder.
UniChemin DonneDossierDefautDicosPerso();
// The cloud folder while favourites are synchronised, else the personal-files
// folder.
UniChemin DonneDossierFavoris();

// Whether cloud synchronisation is available to this user: the network ini
// does not forbid it ("Configuration/PermettreSynchroNuvaris") and both the
// account site and the cloud service are configured. Without them the
// account section, the first-run synchronisation page and the account
// commands stay out.
bool EstSynchroNuvarisDisponible();
// Whether any synchronisation may run: the metadata folder is usable and a
// cloud token is stored.
bool EstSynchroNuvarisPossible();
bool ServiceNuvarisUtilisable(); // the same as EstSynchroNuvarisPossible
// A cloud token is stored and marked valid.
bool EstSessionNuvarisValide();

// The kind may synchronise now: possible, and its setting is on.
bool EstSynchroFavorisEnService();
bool EstSynchroDicosPersoEnService();
bool EstSynchroJeuxDeReglagesEnService();
bool EstSynchroAlertesMasqueesEnService();

namespace synchro_nuvaris_essais {
// Test seams. A folder given here replaces the cloud folder (empty: the real
// one again). MetsSynchroNuvarisDisponible(true) makes the synchronisation
// available without configured services; false gives the real answer back.
// MetsServiceNuvarisUtilisable(false) restores the answers of no account.
void MetsDossierNuvarisCompte(UniChemin const &dossier);
void MetsSynchroNuvarisDisponible(bool disponible);
void MetsServiceNuvarisUtilisable(bool utilisable);
// The folder check runs again at its next call.
void OublieVerificationDossier();
// Replaces the opening of the metadata file for appending (null: the real
// one), so that a test running as root can make it fail.
void MetsOuvertureMetadonnees(std::function<bool(UniChemin const &fichier)> ouverture);
} // namespace synchro_nuvaris_essais
