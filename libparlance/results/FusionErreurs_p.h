#pragma once

// Private to libparlance: the merge of the errors that the trees of one spelling
// give a token, so that the detections list shows each error once, grouped with
// the errors of the same apostille, sure errors first.

#include <functional>
#include <vector>

#include "libparlance/ExportParlance.h"

class ErrInfo;

namespace correcteur::analyse {

struct ErreursDUneGraphie {
    // The trees of the spelling, in the spelling's order.
    std::vector<int> arbres;
    // For each of those trees, the errors shown at the token (empty for a tree
    // where the token does not begin its unit).
    std::vector<std::vector<ErrInfo *>> erreurs;
    // The caller's tree: an unknown-word error found in only some trees is kept
    // only from the caller's own tree.
    int arbreAppelant = -1;
    // The token's unit in the spelling's first tree carries a change.
    bool changement = false;
    // The quick alert setting: without it, an error of some trees only is
    // dropped unless it is an error with a change to offer.
    bool reglRapideAlertes = false;
};

// Appends to sortie the errors that active accepts, merged: the errors of every
// tree first, then those of some trees, in buckets of certainty 2, 1 and 0, each
// group kept in decreasing certainty. Sets the "shown as uncertain" mark of the
// errors of bucket 0 and clears it on the others (the errors are the engine's
// ErrInfoImpl). A certainty above 2 raises nbk::exceptions::IndexHorsBorne and
// appends nothing.
LIBPARLANCE_TEST_EXPORT void FusionneErreursGraphie(ErreursDUneGraphie const &graphie,
                                                    std::function<bool(ErrInfo *)> const &active,
                                                    std::vector<ErrInfo *> &sortie);

} // namespace correcteur::analyse
