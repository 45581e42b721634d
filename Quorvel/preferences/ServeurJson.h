#pragma once

// The program's side of the optional server-selection file "serveur.json" of
// the configuration folder: where it is, and the two readings the program
// makes of it. The reader itself (trust check, strict JSON, size cap) is
// libcorekit's, so that plug-ins read the same file the same way.

#include <cstdint>
#include <optional>
#include <vector>

#include "libcorekit/settings/LecteurServeurJson.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

namespace serveur_json {

// The configuration folder + "serveur.json".
UniChemin DonneCheminServeurJson();

} // namespace serveur_json

// The string value of the key in the configuration folder's "serveur.json";
// the empty string in every other case.
UniChaine DonneValeurServeurJson(UniChaine const &cle);
// The synchronisation delay, when the file's "ServiceNuvaris" is one of the
// accepted names; absent otherwise (the caller keeps its default).
std::optional<int32_t> DonneDelaiSynchroServeurJson(std::vector<UniChaine> const &nomsAcceptes);
