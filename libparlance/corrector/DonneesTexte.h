#pragma once

// The sentence tables of the incremental text container. Only the waiting
// sentences are shared with the analysis threads, under their own mutex; the
// other tables belong to the thread that drives the container.

#include <atomic>
#include <map>
#include <set>
#include <thread>

#include <boost/uuid/uuid.hpp>

#include "libcorekit/foundation/Fil.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/results/IterateursTexte.h"

class Phrase;

namespace correcteur::incremental {

struct LIBPARLANCE_EXPORT DonneesTexte {
    // Analysed sentences not yet taken into the text, and the sentence expected
    // next in text order (null when none).
    struct Attente {
        // Every worker takes it once a sentence to link a node in: a mutex that
        // spins a little before it sleeps, so that the workers do not queue up
        // in the kernel behind a holder that is about to let go.
        nbk::DMutex mutex;
        TablePhrases phrasesAnalysees;
        Phrase *prochainePhrase = nullptr;
        // The thread holding the mutex, so that a callback run under it that
        // calls back into the container is refused instead of deadlocking.
        std::atomic<std::thread::id> detenteur{};
    };

    // The sentences taken into the text.
    TablePhrases phrases;
    // Every sentence of the cutting not removed since; the first registration of
    // a UUID stays.
    std::map<boost::uuids::uuid, Phrase *> phrasesParUUID;
    Attente attente;
    // The sentences now inserted into the incremental computations: inserting
    // again changes nothing.
    std::set<boost::uuids::uuid> uuidsInseres;
};

} // namespace correcteur::incremental
