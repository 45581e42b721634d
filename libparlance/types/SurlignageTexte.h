#pragma once

// Highlighting texts in a text: the stretches where they occur, and the text
// written with those stretches marked up (between the highlighting markers) or
// masked (one asterisk per unit). The article pages reach it through
// XMLGenerateurOuvrageImpl, which names the same types and functions; the
// description column of the advanced search marks its definitions with it.

#include <cstdint>
#include <list>
#include <set>
#include <utility>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

namespace surlignage {

// A stretch of a text to highlight. Sets of positions are ordered by start,
// then length: a second position with the same start and length is not added.
struct LIBPARLANCE_EXPORT PositionSurlignement {
    enum eTypeSurlignement : int32_t {};

    int32_t debut = 0;
    int32_t longueur = 0;
    eTypeSurlignement type{};

    bool operator<(PositionSurlignement const &autre) const
    {
        return debut != autre.debut ? debut < autre.debut : longueur < autre.longueur;
    }
    bool operator==(PositionSurlignement const &) const = default;
};

using eTypeSurlignement = PositionSurlignement::eTypeSurlignement;
// The text is marked up, or masked.
inline constexpr eTypeSurlignement kSurlignementMarque = static_cast<eTypeSurlignement>(0);
inline constexpr eTypeSurlignement kSurlignementMasque = static_cast<eTypeSurlignement>(1);
using ListeTextesASurligner = std::list<std::pair<eTypeSurlignement, UniChaine>>;

// Adds the stretches of the text where those texts occur, case aside (as whole
// words when motsEntiers), each with its text's kind.
LIBPARLANCE_EXPORT void TrouveIntervalleSurligneVedetteAvecListeChaine(UniChaine const &texte,
                                                                       ListeTextesASurligner const &textes,
                                                                       std::set<PositionSurlignement> &positions,
                                                                       bool motsEntiers);
// Writes the text with the stretches marked up or masked; a stretch that
// overlaps an earlier one is left out. The marked and the masked stretches are
// added to the counters given.
LIBPARLANCE_EXPORT void SurligneVedetteAvecListePositionSurlignement(UniChaine const &texte,
                                                                     std::set<PositionSurlignement> const &positions,
                                                                     UniChaine &sortie, int *nbMarques,
                                                                     int *nbMasques);

} // namespace surlignage
