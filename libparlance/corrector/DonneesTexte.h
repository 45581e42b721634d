#pragma once

// The sentence tables of the incremental text container. Only the waiting
// sentences are shared with the analysis threads, under their own mutex; the
// other tables belong to the thread that drives the container.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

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

    // A table keyed on a sentence's UUID, stored flat: a take of a book files
    // every sentence in one after the other, and a node allocated for each
    // cost more than the rest of the filing. Open addressing with linear
    // probing, at most half full; a removal shifts back the entries after it
    // instead of leaving a marker, so that a long-lived table never fills
    // with them. It is looked up, filled, emptied, never walked: the order of
    // its slots is no one's concern. Not thread-safe, as a standard table:
    // readers at once, a writer alone.
    template <typename Valeur>
    class TableUUID {
        static_assert(std::is_trivially_copyable_v<Valeur> && std::is_trivially_destructible_v<Valeur>);

    public:
        TableUUID() = default;
        TableUUID(TableUUID const &) = delete;
        TableUUID &operator=(TableUUID const &) = delete;

        std::size_t size() const { return taille; }
        bool empty() const { return taille == 0; }

        Valeur const *Trouve(boost::uuids::uuid const &cle) const
        {
            if (taille == 0)
                return nullptr;
            for (std::size_t i = Debut(cle);; i = (i + 1) & masque) {
                if (!occupees[i])
                    return nullptr;
                if (entrees[i].cle == cle)
                    return &entrees[i].valeur;
            }
        }
        bool contains(boost::uuids::uuid const &cle) const { return Trouve(cle) != nullptr; }

        // The first value filed under a UUID stays.
        std::pair<Valeur *, bool> try_emplace(boost::uuids::uuid const &cle, Valeur valeur)
        {
            if ((taille + 1) * 2 > capacite)
                Agrandis(taille + 1);
            std::size_t i = Debut(cle);
            for (; occupees[i]; i = (i + 1) & masque)
                if (entrees[i].cle == cle)
                    return {&entrees[i].valeur, false};
            entrees[i] = {cle, valeur};
            occupees[i] = 1;
            ++taille;
            return {&entrees[i].valeur, true};
        }
        std::pair<Valeur *, bool> insert(boost::uuids::uuid const &cle) { return try_emplace(cle, Valeur{}); }

        std::size_t erase(boost::uuids::uuid const &cle)
        {
            if (taille == 0)
                return 0;
            std::size_t i = Debut(cle);
            for (;; i = (i + 1) & masque) {
                if (!occupees[i])
                    return 0;
                if (entrees[i].cle == cle)
                    break;
            }
            // Each entry after the hole, up to the first free slot, moves
            // into it unless its own start lies cyclically after the hole and
            // no later than the entry: it would then no longer be found.
            for (std::size_t j = (i + 1) & masque; occupees[j]; j = (j + 1) & masque) {
                std::size_t const depart = Debut(entrees[j].cle);
                bool const reste = i <= j ? (i < depart && depart <= j) : (i < depart || depart <= j);
                if (reste)
                    continue;
                entrees[i] = entrees[j];
                i = j;
            }
            occupees[i] = 0;
            --taille;
            return 1;
        }

        // The slots stay for the next text, as a standard table keeps its
        // buckets: only their marks are cleared.
        void clear()
        {
            if (taille == 0)
                return;
            std::memset(occupees.get(), 0, capacite);
            taille = 0;
        }

        void reserve(std::size_t n)
        {
            if (n * 2 > capacite)
                Agrandis(n);
        }

        // Asks for the lines that filing this key will read first, its start
        // slot's mark and entry, ahead of a try_emplace that no growth comes
        // before (after a reserve): the slots are spread at random and cold.
        // Always inlined: GCC finds a call to a function that only asks for
        // lines without effect and drops it.
        [[gnu::always_inline]] void Precharge(boost::uuids::uuid const &cle) const
        {
            if (capacite == 0)
                return;
            std::size_t const i = Debut(cle);
            __builtin_prefetch(&occupees[i]);
            __builtin_prefetch(&entrees[i]);
        }

    private:
        struct Entree {
            boost::uuids::uuid cle;
            Valeur valeur;
        };

        std::size_t Debut(boost::uuids::uuid const &cle) const { return HacheUUID{}(cle) & masque; }

        // To a power of two at least twice n. Only the marks are cleared: an
        // entry is read once its mark is set, after it was written.
        void Agrandis(std::size_t n)
        {
            std::size_t nouvelle = capacite == 0 ? 16 : capacite;
            while (nouvelle < n * 2)
                nouvelle *= 2;
            std::unique_ptr<Entree[]> anciennes =
                std::exchange(entrees, std::make_unique_for_overwrite<Entree[]>(nouvelle));
            std::unique_ptr<uint8_t[]> anciennesMarques =
                std::exchange(occupees, std::make_unique<uint8_t[]>(nouvelle));
            std::size_t const ancienneCapacite = std::exchange(capacite, nouvelle);
            masque = nouvelle - 1;
            for (std::size_t k = 0; k < ancienneCapacite; ++k) {
                if (!anciennesMarques[k])
                    continue;
                std::size_t i = Debut(anciennes[k].cle);
                while (occupees[i])
                    i = (i + 1) & masque;
                entrees[i] = anciennes[k];
                occupees[i] = 1;
            }
        }

        std::unique_ptr<Entree[]> entrees;
        std::unique_ptr<uint8_t[]> occupees;
        std::size_t capacite = 0;
        std::size_t masque = 0;
        std::size_t taille = 0;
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
        // While the table above is empty, the sentences handed over wait here
        // instead, in text order by the rank each had when handed over: the
        // workers end their sentences nearly in that order, and a hand-over
        // then appends to the end, comparing ranks held here, with no tree to
        // rebalance and no other worker's sentence or node to read. One of
        // the two is always empty; whatever reads or changes the table first
        // links these entries into it. Ranks move only at a take, with no
        // worker running, and the take links them first (RangsVontChanger).
        Phrase *prochainePhrase = nullptr;
        struct EnSuite {
            uint32_t rang;
            Phrase const *phrase;
            TablePhrases::node_type noeud;
        };
        // Every hand-over writes it: a line of its own, away from the table's
        // head, which the hand-overs only read. The last entry's rank and
        // sentence are kept beside it, so that a hand-over in order reads no
        // line but this one.
        alignas(64) std::vector<EnSuite> suite;
        uint32_t rangDernier = 0;
        Phrase const *phraseDerniere = nullptr;

        // A hand-over that finds the mutex taken leaves its node here instead
        // of waiting, and whoever takes the mutex next links every node left
        // in, in the order they came, before anything else: the table with
        // these nodes is the waiting table. A holder looks here once more
        // after letting go, so that nodes left during its hold do not wait
        // for the next hand-over.
        struct Livraison {
            TablePhrases::node_type noeud;
            Livraison *suivante = nullptr;
            uint32_t rang = 0;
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
    TableUUID<Phrase *> phrasesParUUID;
    Attente attente;
    // The sentences now inserted into the incremental computations: inserting
    // again changes nothing.
    // Only the keys count: the value is an empty mark.
    TableUUID<bool> uuidsInseres;
};

} // namespace correcteur::incremental
