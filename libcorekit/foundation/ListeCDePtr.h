#pragma once

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/Objet.h"

namespace nbk {

extern template class ListeC<Objet *>;

// The linked list of object pointers that can delete its objects. Copying
// copies the pointers; the destructor frees the nodes only.
class ListeCDePtr : public ListeC<Objet *>, public Objet {
public:
    ListeCDePtr() = default;
    ListeCDePtr(ListeCDePtr const &) = default;
    ListeCDePtr &operator=(ListeCDePtr const &) = default;
    ~ListeCDePtr() override;

    // For each object in order: let it release its own children, then delete
    // it (null entries skipped); then every node is freed.
    void VideEtTueObjets() override;

    // Two lists are equal by their pointers, not as objects without data.
    bool operator==(ListeCDePtr const &autre) const
    {
        return static_cast<ListeC<Objet *> const &>(*this) == static_cast<ListeC<Objet *> const &>(autre);
    }
};

} // namespace nbk
