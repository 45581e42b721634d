#pragma once

// The folders in which the program's settings and the user's data live. They
// only combine the folder routines of the core and connector libraries; the
// callers choose which one to use (the cloud client, for instance, prefers the
// network configuration's location and falls back on the roaming folder).

#include "libcorekit/strings/UniChemin.h"

// The program's configuration folder, as a path.
UniChemin DonneCheminDossierConfiguration();
// The cloud service's local data folder: the user's local application-data
// folder of the product followed by "Nuvaris" (the same for every account).
UniChemin DonneDossierNuvaris();
// The user's roaming application-data folder of the product.
UniChemin DonneDossierDonneesItinerant();
// The personal files' location set by the network configuration; the null path
// when none is deployed. A configuration that sets none gives what it holds
// for the key (usually empty): callers test emptiness and existence themselves.
UniChemin DonneEmplacementFichiersPersonnelsReseau();
// The default folder of personal dictionaries set by the network
// configuration; the null path when none is deployed.
UniChemin DonneDossierDefautDicoPersoReseau();
