#include "libcorekit/foundation/TableHacheDePtr.h"

#include <vector>

namespace nbk {

template class TableHache<Objet *, Objet *, HacheObjetPointe, EgalitePointeur>;

TableHacheDePtr::~TableHacheDePtr() = default;

void TableHacheDePtr::VideEtTueObjets()
{
    // The pointers are taken out before any object is deleted, so that an object
    // whose destructor reaches back into this table finds it already empty.
    std::vector<Objet *> objets;
    objets.reserve(2 * Taille());
    for (auto &element : *this) {
        objets.push_back(element.first);
        objets.push_back(element.second);
    }
    Vide();
    for (Objet *objet : objets) {
        if (!objet)
            continue;
        objet->VideEtTueObjets();
        delete objet;
    }
}

} // namespace nbk
