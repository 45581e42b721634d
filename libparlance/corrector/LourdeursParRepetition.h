#pragma once

// Heaviness by repetition: the heaviness detections of the sentences (prism
// detections of the filters computed over the whole text) grouped when the same
// kind of heaviness comes back within a few sentences.

#include <cstdint>

#include "libparlance/corrector/RegroupementsGeneriques.h"
#include "libparlance/types/IdPrisme.h"

namespace regroupements {

// Whether two positions are close enough counted in sentences: the same sentence,
// or sentences of one zone with no title frontier, no line break after the first,
// no paragraph start at the last, and at most seuil sentences strictly between
// them (the excluded one not counted), none of which is a title frontier or
// carries a paragraph flag.
LIBPARLANCE_EXPORT bool SeuilPhrasesIntermediairesRespecte(correcteur::incremental::IterateurPhrases const &gauche,
                                                           correcteur::incremental::IterateurPhrases const &droite,
                                                           int seuil, Phrase const *exclue);

struct PredicatSeuilPhrasesIntermediaires {
    template <class It>
    bool operator()(It const &gauche, It const &droite, int seuil, Phrase const *exclue) const
    {
        return SeuilPhrasesIntermediairesRespecte(gauche.DonneIterateurPhrases(), droite.DonneIterateurPhrases(), seuil,
                                                  exclue);
    }
};

} // namespace regroupements

namespace correcteur::incremental {

// The filter of the heaviness detection.
struct LIBPARLANCE_EXPORT DataOccurrenceLourdeur {
    IdPrisme filtre;

    bool operator==(DataOccurrenceLourdeur const &) const = default;
};

using OccurrenceLourdeur = regroupements::Occurrence<1, IterateurJetonsTexte, DataOccurrenceLourdeur>;
using RegroupementsLourdeurs = regroupements::RegroupementsGeneriques<IterateurJetonsTexte, OccurrenceLourdeur>;

} // namespace correcteur::incremental

extern template class LIBPARLANCE_EXPORT
    regroupements::RegroupementsGeneriques<correcteur::incremental::IterateurJetonsTexte,
                                           correcteur::incremental::OccurrenceLourdeur>;

namespace correcteur::incremental {

class LIBPARLANCE_EXPORT LourdeursParRepetition : public RegroupementsLourdeurs {
public:
    explicit LourdeursParRepetition(ConteneurTexte *texte);
};

} // namespace correcteur::incremental
