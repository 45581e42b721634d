#pragma once

// One special form (URL, e-mail address, date, number...) that a dictionary's
// special-forms detection found in a text: where it lies, in UTF-16 units of that
// text, and what kind of form it is. The dictionary turns it into a dictionary
// form (InterfaceRechercheDicoStructure::DonneInfoFormeSpeciale).

#include <cstddef>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/forms/DetecteurDeFormes.h"

namespace rdico {

class LIBPARLANCE_EXPORT FormeSpecialeDetectee {
public:
    FormeSpecialeDetectee() = default;
    // The form as a detector recorded it.
    explicit FormeSpecialeDetectee(DetecteurFormesSpeciales::_typForme const &forme)
        : debut(forme.debut), longueur(forme.longueur), categ(forme.categ), sousType(forme.sousType),
          contenu(forme.contenu)
    {
    }

    std::size_t Fin() const { return debut + longueur; }

    std::size_t debut = 0;
    std::size_t longueur = 0;
    CategFS categ = kCategFSNul;
    int sousType = -1; // -1 for none
    nbk::ChaineN contenu; // what a detector chose to keep beside the position; often empty
};

} // namespace rdico
