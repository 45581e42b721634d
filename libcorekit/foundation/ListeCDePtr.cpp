/*
 * Instantiates the pointer list here and defines its deleting pass.
 */
#include "libcorekit/foundation/ListeCDePtr.h"

namespace nbk {

template class ListeC<Objet *>;

ListeCDePtr::~ListeCDePtr() = default;

void ListeCDePtr::VideEtTueObjets()
{
    for (Objet *&objet : *this) {
        Objet *o = objet;
        // Cleared before the delete, so this slot never holds a dangling pointer.
        objet = nullptr;
        if (o) {
            o->VideEtTueObjets();
            delete o;
        }
    }
    Vide();
}

} // namespace nbk
