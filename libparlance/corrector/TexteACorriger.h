#pragma once

// One version of a document handed to a corrector controller each time the
// document changes: the whole text, cut by the client into zones. A zone is an
// independent piece of text (one document of a multi-document correction, the
// head or the body of an e-mail); its index in Zones is the zone index used by
// the sentences, the statistics and the per-document state. Both types are
// plain values and check nothing: the controller clamps Debut and Fin into the
// zone when it takes the text.

#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/ChaineTemplateAvecAttributs.h"
#include "libparlance/ExportParlance.h"

struct LIBPARLANCE_EXPORT ZoneACorriger {
    using TexteAttribue = nbk::ChaineTemplateAvecAttributs<nbk::ChaineN>;

    // The attribute value that marks text left out of the analysis.
    static constexpr unsigned int kAttributExclu = 16;

    // Empty text, nothing to cut.
    ZoneACorriger();
    // The whole text is to be cut.
    explicit ZoneACorriger(TexteAttribue const &texte);
    ZoneACorriger(TexteAttribue const &texte, int32_t debut, int32_t fin, bool peutEtreTexteRepris);
    // A plain text: no attribute, so nothing is left out of the analysis.
    explicit ZoneACorriger(nbk::ChaineN const &texte);
    ZoneACorriger(ZoneACorriger const &);
    ZoneACorriger(ZoneACorriger &&) noexcept;
    ZoneACorriger &operator=(ZoneACorriger const &);
    ZoneACorriger &operator=(ZoneACorriger &&) noexcept;
    ~ZoneACorriger();

    TexteAttribue Texte;
    // The part of the zone to cut into sentences, in characters of Texte.
    int32_t Debut = 0;
    int32_t Fin = 0;
    // The zone may hold text quoted from an earlier message (read only when
    // the text is an e-mail).
    bool PeutEtreTexteRepris = false;
};

struct LIBPARLANCE_EXPORT TexteACorriger {
    // No zone.
    TexteACorriger();
    explicit TexteACorriger(bool estCourriel);
    // One zone holding the whole text.
    TexteACorriger(ZoneACorriger::TexteAttribue const &texte, bool estCourriel);
    TexteACorriger(TexteACorriger const &);
    // The moved-from text has no zones.
    TexteACorriger(TexteACorriger &&) noexcept;
    TexteACorriger &operator=(TexteACorriger const &);
    TexteACorriger &operator=(TexteACorriger &&) noexcept;
    ~TexteACorriger();

    std::vector<ZoneACorriger> Zones;
    // The text is an e-mail; the controller copies it into the option that
    // CtrlCorr::TexteVientDUnCourriel answers.
    bool EstCourriel = false;
};
