#pragma once

// The language identifier's entry for a segment of a sentence under
// correction: it reads what the segment tree and the sentence links tell
// (inserts, titles, e-mail lines, the language of the mother segment and of
// the previous sentence, waiting for that sentence's own identification) and
// hands the text to the identifier's model and decisions
// (text/IdentificateurLangue.h), which know nothing of the corrector.
//
// Cheap and thread-safe as the identifier itself: build one on the stack per
// identification.

#include "libparlance/ExportParlance.h"
#include "libparlance/text/IdentificateurLangue.h"

class Segment;

class LIBPARLANCE_EXPORT IdentificateurLangueSegment : public IdentificateurLangue {
public:
    using IdentificateurLangue::IdentificateurLangue;

    // The language of a segment of a sentence; attendre comes back true when
    // the segment should rather take the language of its inserts.
    eLangue IdentifieLangueSegment(Segment &segment, bool &attendre) const;
    // The language of a segment too short for the model alone (n-gram weight
    // below 50), given the language l decided for it: the active language its
    // own words surely belong to (LangueSureDesMots); else the language around
    // it, which is its nearest ancestor's for an insert or a part of a
    // sentence and the previous sentence's for a sentence; else l.
    eLangue DecideSelonEntourage(Segment &segment, UnSegmentAIdentifier &unite, eLangue l) const;
    // The French or English language around a segment (see DecideSelonEntourage); 0 when none.
    static eLangue LangueEntourage(Segment const &segment);
    // The unit's sentence has neither a previous nor a next one; true for a
    // free text.
    bool EstPhraseSeule(UnSegmentAIdentifier const &unite) const override;
    // A greeting line opening an e-mail ("Hello John,"): the unit's sentence
    // comes from an e-mail, is a paragraph of its own and the first of its
    // zone, the unit is no insert and its text is short, opens with the
    // greeting and names someone.
    static bool EstSalutationDeCourriel(UnSegmentAIdentifier const &unite);
};
