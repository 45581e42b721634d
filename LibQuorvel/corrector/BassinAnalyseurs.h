#pragma once

// The process-wide pool of sentence analysers that the correction sessions
// lend to their parallel analyses. It starts empty and grows on demand: an
// analyser is made only when one is asked for and none is free; the last one
// given back is the first lent out. Analysers are destroyed only with the pool.
//
// The host allocates the pool once, before its first session, and frees it
// when no session exists. Allocating again while analysers are lent is refused
// (the old pool would be destroyed under a session); asking for the pool when
// none exists throws a clear error.

#include <memory>
#include <mutex>
#include <vector>

#include "LibQuorvel/ExportQuorvel.h"

class AnalyseurML;

class LIBQUORVEL_EXPORT BassinAnalyseurs {
public:
    BassinAnalyseurs();
    BassinAnalyseurs(BassinAnalyseurs const &) = delete;
    BassinAnalyseurs &operator=(BassinAnalyseurs const &) = delete;
    ~BassinAnalyseurs();

    // The last analyser given back, or a new one.
    std::unique_ptr<AnalyseurML> Prete();
    void Rends(std::unique_ptr<AnalyseurML> analyseur);

    // Analysers held by the pool, and lent out now.
    std::size_t NbLibres() const;
    std::size_t NbPretes() const;

private:
    mutable std::mutex mutex;
    std::vector<std::unique_ptr<AnalyseurML>> analyseurs;
    std::size_t nbPretes = 0;
};

// A new empty pool becomes the process's. Throws std::logic_error (nothing
// changes) while the current pool has analysers lent.
LIBQUORVEL_EXPORT void AlloueBassinAnalyseurs();
// The process's pool; throws std::logic_error when none exists.
LIBQUORVEL_EXPORT BassinAnalyseurs &DonneBassinAnalyseurs();
// Destroys the pool and its analysers (when no session exists).
LIBQUORVEL_EXPORT void LibereBassinAnalyseurs();
