#pragma once

// The variant sets a corrector controller keeps for its document: one canonical
// set per distinct set, so that a variant or a set met a second time joins the
// one already kept. It owns the sets (and through them their variants).
//
// Threads: the analysis workers add variants while the owner may read sets
// from a saved state; both go through one mutex. A kept set lives as long as
// the collection, so the pointers handed out stay valid.

#include <cstddef>
#include <set>

#include "libcorekit/foundation/Fil.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/definitions/JeuDeVariantesImpl.h"

class Variante;

class LIBPARLANCE_EXPORT JeuxDeVariantes {
public:
    struct Comparaison {
        bool operator()(JeuDeVariantesImpl const *a, JeuDeVariantesImpl const *b) const { return *a < *b; }
    };
    using Jeux = std::set<JeuDeVariantesImpl *, Comparaison>;

    JeuxDeVariantes() = default;
    JeuxDeVariantes(JeuxDeVariantes const &) = delete;
    JeuxDeVariantes &operator=(JeuxDeVariantes const &) = delete;
    ~JeuxDeVariantes();

    // The set read from the stream, or the equal one already kept (the one
    // read is then destroyed). The stream's failures pass through
    // (JeuDeVariantesImpl::Lis) and nothing is kept.
    JeuDeVariantes *Lis(nbk::FluxEntree &flux);
    // The variant kept for the given one, which the collection takes over: the
    // given one, now in the kept set equal to its own (its own set is then
    // destroyed), or the equivalent variant already there, which absorbs it (the
    // given one is then destroyed). A variant without set, or not one of the
    // engine's, is handed back untouched.
    Variante *Ajoute(Variante *variante);

    std::size_t NbJeux() const;

private:
    mutable nbk::DMutex mutex;
    Jeux jeux;
};
