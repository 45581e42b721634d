#pragma once

// The process-wide registry of presumed forms: each distinct string (exact,
// case-sensitive comparison) gets an identifier from 1000001 upwards and keeps it
// until the registry is emptied. The language modules ask it for identifiers; the
// engine creates it when it preloads and empties it when it frees its caches.
// Every operation takes the registry's mutex, so any thread may use it.

#include <cstdint>
#include <memory>

#include "libcorekit/foundation/Fil.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"

class LIBPARLANCE_EXPORT FormesPresumees {
public:
    static constexpr int32_t kDernierIdentInitial = 1000000;
    static constexpr uint64_t kTailleInitiale = 113;
    static constexpr float kChargeMaximale = 0.8f;

    FormesPresumees();
    FormesPresumees(FormesPresumees const &) = delete;
    FormesPresumees &operator=(FormesPresumees const &) = delete;
    ~FormesPresumees();

    // The shared registry, created on the first call (thread-safe).
    static FormesPresumees *Instance();

    // The string's identifier, given on its first request: the last identifier
    // plus one. nbk::exceptions::OperationInvalide when the identifiers are spent
    // (past 2^31 - 1), before anything changes.
    int32_t DonneIdentPourChaine(nbk::ChaineN const &chaine);
    // Forgets every string: the next new string gets 1000001 again.
    void Vide();
    // The number of strings held.
    uint64_t Nombre();

private:
    struct Table;

    nbk::DMutex mutex;
    std::unique_ptr<Table> table;
    int32_t dernierIdent = kDernierIdentInitial;
};
