#pragma once

// The definitions article generator's interface; its operations come with the
// definitions article. The map coordinates of an entry are a plain value.

#include <cstdint>
#include <tuple>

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
    // A point in decimal degrees.
    struct LIBPARLANCE_EXPORT Coordonnee {
        double longitude = 0;
        double latitude = 0;
    };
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

    // A place of the article to highlight. Kind 1: a definition text, by the
    // number of the last locution wording written (-1 in the definitions block)
    // and the definition's number since it; kind 2: a locution title wording, by
    // the same two numbers as they stand before that wording is counted; kind 3:
    // a sense by its identifier (premier -1). The flag is set for the block of
    // constructions to avoid. Ordered by kind, flag, then the two numbers.
    struct LIBPARLANCE_EXPORT _typPositionSurlignement {
        int32_t type = 0;
        int32_t premier = 0;
        int32_t second = 0;
        bool drapeau = false;

        bool operator<(_typPositionSurlignement const &autre) const
        {
            return std::tie(type, drapeau, premier, second) <
                   std::tie(autre.type, autre.drapeau, autre.premier, autre.second);
        }
        bool operator==(_typPositionSurlignement const &) const = default;
    };

    // "PremierSurlignement": the name of the anchor of the first highlighted
    // occurrence, which the program scrolls to.
    static UniChaine const &NomAncrePremierSurlignement();

    // The documents of the definitions panels, left in the generator (the
    // reference stays valid until its next document). The definitions
    // article's generator gives them; this interface alone has none.
    virtual UniChaine const &DonneHTMLDef(int);
    virtual UniChaine const &DonneHTMLDefEtLoc(int mode);
    virtual UniChaine const &DonneHTMLLoc(int);
    virtual UniChaine const &DonneHTMLPrecisions();

    XMLGenerateurDefinitions() = default;
    XMLGenerateurDefinitions(XMLGenerateurDefinitions const &) = default;
    ~XMLGenerateurDefinitions() override;
};
