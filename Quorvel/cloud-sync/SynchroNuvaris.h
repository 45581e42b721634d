#pragma once

// What the program knows of the cloud account today. The synchronisation
// client is not built yet, so these answer "no account": no account folder,
// neither synchronisation nor the service. The application-data folder is
// already the real one (the product's roaming folder). Tests set a temporary
// account folder and the two facts through the setters below.

#include "libcorekit/strings/UniChemin.h"

// The account's local cloud folder (its settings sets live there); empty
// without an account.
UniChemin DonneDossierNuvarisCompte();
// The user's application-data folder: the product's roaming folder.
UniChemin DonneDossierDonneesApplication();
// Whether cloud synchronisation is available to this user.
bool EstSynchroNuvarisDisponible();
// Whether the cloud service may be used now.
bool ServiceNuvarisUtilisable();

namespace synchro_nuvaris_essais {
// Test seams: an empty folder and false restore the answers of no account.
void MetsDossierNuvarisCompte(UniChemin const &dossier);
void MetsSynchroNuvarisDisponible(bool disponible);
void MetsServiceNuvarisUtilisable(bool utilisable);
} // namespace synchro_nuvaris_essais
