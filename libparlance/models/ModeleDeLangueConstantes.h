#pragma once

// The special words of the n-gram language model, and whether its disk model is
// worth loading into memory.
//
// The caching decision is taken once per process, under its lock: concurrent
// callers wait for it and read the remembered value. The machine-wide registry
// preference "ContourForcerCacheMDLJ1" (a boolean under the product's version
// key) decides when it exists; otherwise the model is cached only from a local
// spinning disk, never from a solid-state drive or a network share, and never on
// a terminal server. The decision itself is a pure function of those answers.

#include <optional>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"

namespace modele_langue {

extern LIBPARLANCE_EXPORT nbk::ChaineN const kSeparateurMotsNgram; // " "
extern LIBPARLANCE_EXPORT nbk::ChaineN const kDernierMotGenerique; // "⊗⊗⊗"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kDebutPhrase;         // "<s>"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kFinPhrase;           // "</s>"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kMotInconnu;          // "<UNK>"

// The machine key and value of the preference.
extern LIBPARLANCE_EXPORT UniChaine const kCleVersionMachine;
extern LIBPARLANCE_EXPORT UniChaine const kValeurForcerCache; // "ContourForcerCacheMDLJ1"

// The decision from its answers: the preference when there is one, else true
// only off solid-state, network and terminal-server hosts.
LIBPARLANCE_EXPORT bool DecisionMiseEnCache(std::optional<bool> preference, bool surSSD, bool surReseau,
                                            bool serveurTerminal);
// The machine preference, when it exists.
LIBPARLANCE_EXPORT std::optional<bool> LisPreferenceForcerCache();

} // namespace modele_langue

// The caching decision is a static operation of the disk data's class.
#include "libparlance/models/ModeleDeLangueJ1DonneesDisque.h"
