#pragma once

// The sentences whose analysis relies on one sentence (a sentence the analysis
// of a later one looked at). When the sentence is forced to re-correct itself,
// changes or goes away, they must be analysed again too.
//
// Analyses of several sentences run at once on the worker threads and may add
// dependents to the same sentence, so the list has a lock of its own. The lock
// is a leaf: it is held only to read or extend the list, never while another
// sentence is reached, so a walk over dependents cannot deadlock even when the
// links form a cycle. Entries are weak: a dependent that died stays in the list
// and is skipped.
//
// Destroying the list (with its sentence) forces the re-correction of every
// dependent still alive, directly or through others.

#include <memory>
#include <mutex>
#include <vector>

#include "libparlance/ExportParlance.h"

class PhraseImpl;

class LIBPARLANCE_EXPORT PhrasesDependantes {
public:
    PhrasesDependantes() = default;
    PhrasesDependantes(PhrasesDependantes const &) = delete;
    PhrasesDependantes &operator=(PhrasesDependantes const &) = delete;
    ~PhrasesDependantes();

    // Adds the dependent unless it is already there; false when it was.
    bool Ajoute(std::weak_ptr<PhraseImpl> dependante);
    // The dependents, newest first.
    std::vector<std::weak_ptr<PhraseImpl>> Copie() const;
    // Marks every dependent still alive for re-correction and walks on through
    // their own dependents, stopping at sentences already marked.
    void ForceRecorrectionDesDependantes() const;

private:
    mutable std::mutex mutex;
    // Oldest first; read backwards.
    std::vector<std::weak_ptr<PhraseImpl>> entrees;
};
