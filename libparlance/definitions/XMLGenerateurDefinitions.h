#pragma once

// The definitions article generator's interface; its operations come with the
// definitions article. The map coordinates of an entry are a plain value.

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/articles/XMLGenerateurOuvrage.h"

class LIBPARLANCE_EXPORT XMLGenerateurDefinitions : public virtual XMLGenerateurOuvrage {
public:
    // A place of the article: its point, its bounding box, its texts (the place
    // name, used percent-escaped in map queries; the label of titles, computed
    // when empty; the parent label; the centre text; the headword's encoded
    // fragment; the title name) and three flags, of which the second keeps the
    // place name unchanged when the title label is prepared. Copied member by
    // member.
    struct LIBPARLANCE_EXPORT CoordonneesCarte {
        double longitude = 0, latitude = 0;
        double est = 0, nord = 0, ouest = 0, sud = 0;
        UniChaine nomLieu;
        UniChaine etiquetteTitre;
        UniChaine etiquetteParent;
        UniChaine texteCentre;
        UniChaine fragment;
        UniChaine nomTitre;
        bool drapeau1 = false;
        bool garderNomLieu = false;
        bool drapeau3 = false;

        bool operator==(CoordonneesCarte const &) const = default;
    };

    XMLGenerateurDefinitions() = default;
    XMLGenerateurDefinitions(XMLGenerateurDefinitions const &) = default;
    ~XMLGenerateurDefinitions() override;
};
