#pragma once

// The definitions article generator's interface; its operations come with the
// definitions article. The map coordinates of an entry are a plain value.

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/articles/XMLGenerateurOuvrage.h"

class LIBPARLANCE_EXPORT XMLGenerateurDefinitions : public virtual XMLGenerateurOuvrage {
public:
    // Map coordinates of an entry: the position, then two further points read from
    // the same map text; six strings (the map's label, a second string, the parent's
    // label, the centre coordinate, two more); three flags. Copied member by member.
    struct LIBPARLANCE_EXPORT CoordonneesCarte {
        double x = 0, y = 0;
        double x2 = 0, y2 = 0;
        double x3 = 0, y3 = 0;
        UniChaine etiquette;
        UniChaine chaine2;
        UniChaine etiquetteParent;
        UniChaine coordonneeCentre;
        UniChaine chaine5;
        UniChaine chaine6;
        bool drapeau1 = false;
        bool drapeau2 = false;
        bool drapeau3 = false;

        bool operator==(CoordonneesCarte const &) const = default;
    };

    XMLGenerateurDefinitions() = default;
    XMLGenerateurDefinitions(XMLGenerateurDefinitions const &) = default;
    ~XMLGenerateurDefinitions() override;
};
