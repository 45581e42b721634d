#pragma once

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/Objet.h"

namespace nbk {

extern template class ListeT<Objet *>;

// A list of object pointers that can delete the objects it names. Copying
// copies the pointers; the destructor frees the block only: the objects go
// through VideEtTueObjets alone.
class ListeTDePtr : public ListeT<Objet *>, public Objet {
public:
    explicit ListeTDePtr(uint64_t capacite = kCapaciteDefaut) : ListeT<Objet *>(capacite) {}
    ListeTDePtr(ListeTDePtr const &) = default;
    ListeTDePtr &operator=(ListeTDePtr const &) = default;
    ~ListeTDePtr() override;

    // For each object in order: let it release its own children, then delete
    // it. Null entries are skipped. The count ends at 0, the block stays.
    void VideEtTueObjets() override;

    // Two lists are equal by their pointers, not as objects without data.
    bool operator==(ListeTDePtr const &autre) const
    {
        return static_cast<ListeT<Objet *> const &>(*this) == static_cast<ListeT<Objet *> const &>(autre);
    }
};

} // namespace nbk
