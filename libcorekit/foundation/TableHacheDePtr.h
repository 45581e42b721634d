#pragma once

#include <cstdint>

#include "libcorekit/foundation/Objet.h"
#include "libcorekit/foundation/TableHache.h"

namespace nbk {

// Hashing and equality of object pointers for TableHacheDePtr: a key hashes by
// its object's own hash (0 for null) and equals only the very same pointer.
struct HacheObjetPointe {
    uint64_t operator()(Objet *const &objet) const { return objet ? objet->hash() : 0; }
};
struct EgalitePointeur {
    bool operator()(Objet *const &a, Objet *const &b) const { return a == b; }
};

extern template class TableHache<Objet *, Objet *, HacheObjetPointe, EgalitePointeur>;

// A hash table from object pointers to object pointers, filled by the
// preference adapters of tables. Keys are found by identity: two distinct key
// objects holding equal values are two entries. Sizing, probing and growth are
// those of TableHache (113 slots made on first insertion, maximal load 0.8,
// growth to the first prime at or above twice the size).
//
// The table does not own its objects by itself: copying copies the pointers,
// and the destructor frees the slots only. VideEtTueObjets deletes them.
class TableHacheDePtr : public TableHache<Objet *, Objet *, HacheObjetPointe, EgalitePointeur>, public Objet {
public:
    using Base = TableHache<Objet *, Objet *, HacheObjetPointe, EgalitePointeur>;

    explicit TableHacheDePtr(uint64_t taille = kTailleDefaut, float charge = kChargeDefaut) : Base(taille, charge) {}
    TableHacheDePtr(TableHacheDePtr const &) = default;
    TableHacheDePtr &operator=(TableHacheDePtr const &) = default;
    ~TableHacheDePtr() override;

    // For every used slot: the key object releases its own objects and is
    // deleted, then the value object likewise. Every slot ends empty and both
    // counts at 0; the slots stay allocated.
    void VideEtTueObjets() override;
};

} // namespace nbk
