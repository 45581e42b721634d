#include "libparlance/corrector/Segment.h"

Segment::Segment(PhraseImpl *phrase_, int32_t debut_, int32_t fin_, eTypeSegment typeSegment_,
                 eNiveauIntron niveauIntron_, eTypeIntron typeIntron_, bool coordonne_)
    : phrase(phrase_), debut(debut_), fin(fin_), typeSegment(typeSegment_), niveauIntron(niveauIntron_),
      typeIntron(typeIntron_), coordonne(coordonne_)
{
}

Segment::Segment(Segment const &autre) = default;

Segment &Segment::operator=(Segment const &autre) = default;

Segment::~Segment() = default;
