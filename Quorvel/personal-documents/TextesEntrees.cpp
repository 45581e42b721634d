/*
 * Translates a message identifier under the application's locale and wraps the result in a
 * UniChaine.
 */
#include "Quorvel/personal-documents/TextesEntrees.h"

#include "Quorvel/cloud-sync/LocalisationApplication.h"

namespace textes_entrees {

UniChaine Traduis(char const *identifiant)
{
    return UniChaine(TraduisPourApplication(identifiant));
}

} // namespace textes_entrees
