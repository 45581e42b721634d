#pragma once

// The order in which the dictionary side ranks candidate headwords when it must
// pick the most relevant one (of a locution, of a family, of a set of
// homographs): results of different dictionaries by decreasing dictionary
// identifier (plain comparison of the identifiers); within one dictionary the
// higher total frequency first, then the canonical form, then the category sort
// key, both by the default locale's collation, then the lower word number.
// Null results go last.

#include <cstdint>
#include <list>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/strings/CollationLocale.h"
#include "libparlance/ExportParlance.h"

class InterfaceRovavo_MotResultat;

class LIBPARLANCE_EXPORT OrdreMotPertinent {
public:
    // Collates with the default locale (no locale name).
    OrdreMotPertinent() = default;

    // -1 when a comes first, 1 when b does, 0 when the order does not decide.
    int Compare(InterfaceRovavo_MotResultat const *a, InterfaceRovavo_MotResultat const *b) const;
    bool operator()(InterfaceRovavo_MotResultat const *a, InterfaceRovavo_MotResultat const *b) const
    {
        return Compare(a, b) < 0;
    }

    // Stable sorts that read each result's keys once (the forms are built by
    // virtual calls, costly to repeat at every comparison).
    void Trie(nbk::ListeC<InterfaceRovavo_MotResultat *> &liste) const;
    void Trie(std::list<InterfaceRovavo_MotResultat *> &liste) const;

private:
    nbk::TriChaineNLocale tri;
};
