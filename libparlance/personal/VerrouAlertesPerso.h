#pragma once

// The lock between the analysis, whose workers read the alert tables of the
// personal contexts (AlertesPerso::DonneAlertesParMot, DonneTableDeclencheurs,
// DonneAlertesPourTexte) and the rules those tables lead to, and the thread
// that changes the tables when the user loads, edits or removes rules. One for
// the process: the tables change seldom, and a reader holds it for one segment.
//
// A reader holds it shared for as long as it reads the tables and the rules it
// found there. The collection holds it exclusive while it changes a table;
// those holds nest on their own thread (a rebuild enters every rule), so the
// collection's operations may call one another.

#include <atomic>
#include <cstdint>
#include <shared_mutex>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"

class AlertesPerso;

namespace alertesperso {

LIBPARLANCE_EXPORT std::shared_mutex &VerrouTables();

// The entries of the tables of every collection of the process (word rules
// and trigger texts): while there are none, a reader has nothing to lock for.
// Read without the lock; exact once the writers are done.
LIBPARLANCE_EXPORT std::atomic<int64_t> &EntreesTables();

// The first characters of the trigger texts of every collection, in their
// normalised form (typographic variants unified, small letters, no accents):
// a text position whose normalised character starts no trigger needs no
// search of the trigger table. Only ever added to (a stale character costs a
// search, never a match); a trigger whose normalised form is empty turns the
// filter off.
LIBPARLANCE_EXPORT void NotePremierCaractere(nbk::ChaineN const &declencheur);
LIBPARLANCE_EXPORT bool PeutCommencerPar(char16_t normalise);

// The exclusive hold of a collection's changes, taken once per thread however
// deep the changes nest; the outermost hold counts the entries the changes
// added or removed.
class LIBPARLANCE_EXPORT GardeEcritureTables {
public:
    explicit GardeEcritureTables(AlertesPerso const &alertes);
    ~GardeEcritureTables();
    GardeEcritureTables(GardeEcritureTables const &) = delete;
    GardeEcritureTables &operator=(GardeEcritureTables const &) = delete;

private:
    AlertesPerso const &alertes;
    int64_t avant = 0;
};

} // namespace alertesperso
