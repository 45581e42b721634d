#include "libcorekit/foundation/ListeTDePtr.h"

namespace nbk {

template class ListeT<Objet *>;

ListeTDePtr::~ListeTDePtr() = default;

void ListeTDePtr::VideEtTueObjets()
{
    // Each slot is cleared before its object is deleted, so an object whose
    // destructor reaches back into this list never sees a dangling pointer.
    for (uint64_t i = 0; i < Taille(); ++i) {
        Objet *objet = (*this)[i];
        if (!objet)
            continue;
        (*this)[i] = nullptr;
        objet->VideEtTueObjets();
        delete objet;
    }
    Vide();
}

} // namespace nbk
