#pragma once

// The sentence tables of the incremental text container. Only the waiting
// sentences are shared with the analysis threads, under their own mutex; the
// other tables belong to the thread that drives the container.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include <boost/uuid/uuid.hpp>

#include "libcorekit/foundation/Fil.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/results/IterateursTexte.h"

class Phrase;

namespace correcteur::incremental {

struct LIBPARLANCE_EXPORT DonneesTexte {
    // A sentence's UUID is looked up, never walked in order: hashed, a table of
    // a book's sentences is built without an ordered tree's sixteen-byte
    // comparisons at each of its levels.
    // The sixteen bytes are read as two words and mixed: a take of a book
    // files every sentence here one after the other, and a byte-by-byte
    // combination costs several times this. The sentences' UUIDs are random
    // (version 4), so every bit of both words counts alike.
    struct HacheUUID {
        std::size_t operator()(boost::uuids::uuid const &u) const noexcept
        {
            static_assert(sizeof(u.data) == 16);
            uint64_t a = 0;
            uint64_t b = 0;
            std::memcpy(&a, u.data, sizeof a);
            std::memcpy(&b, u.data + sizeof a, sizeof b);
            uint64_t h = a * 0x9E3779B97F4A7C15ull;
            h = (h ^ (h >> 32) ^ b) * 0xBF58476D1CE4E5B9ull;
            return static_cast<std::size_t>(h ^ (h >> 29));
        }
    };

    // Analysed sentences not yet taken into the text, and the sentence expected
    // next in text order (null when none).
    struct Attente {
        // Every worker takes it once a sentence to link a node in: a mutex that
        // spins a little before it sleeps, so that the workers do not queue up
        // in the kernel behind a holder that is about to let go. The workers
        // waiting for it read its cache line over and over: it shares that
        // line only with the holder's identity, which they read too and only
        // holders write, so that the holder's writes to the table do not have
        // to take their line back from them.
        alignas(64) nbk::DMutex mutex;
        // The thread holding the mutex, so that a callback run under it that
        // calls back into the container is refused instead of deadlocking.
        std::atomic<std::thread::id> detenteur{};
        alignas(64) TablePhrases phrasesAnalysees;
        Phrase *prochainePhrase = nullptr;

        // A hand-over that finds the mutex taken leaves its node here instead
        // of waiting, and whoever takes the mutex next links every node left
        // in, in the order they came, before anything else: the table with
        // these nodes is the waiting table. A holder looks here once more
        // after letting go, so that nodes left during its hold do not wait
        // for the next hand-over.
        struct Livraison {
            TablePhrases::node_type noeud;
            Livraison *suivante = nullptr;
        };
        // The workers write it once a contended hand-over: a line of its own.
        alignas(64) std::atomic<Livraison *> livraisons{nullptr};

        Attente() = default;
        Attente(Attente const &) = delete;
        Attente &operator=(Attente const &) = delete;
        ~Attente()
        {
            for (Livraison *l = livraisons.exchange(nullptr); l != nullptr;) {
                Livraison *const suivante = l->suivante;
                delete l;
                l = suivante;
            }
        }
    };

    // The sentences taken into the text.
    TablePhrases phrases;
    // Every sentence of the cutting not removed since; the first registration of
    // a UUID stays.
    std::unordered_map<boost::uuids::uuid, Phrase *, HacheUUID> phrasesParUUID;
    Attente attente;
    // The sentences now inserted into the incremental computations: inserting
    // again changes nothing.
    std::unordered_set<boost::uuids::uuid, HacheUUID> uuidsInseres;
};

} // namespace correcteur::incremental
