#include "libparlance/corrector/ControleurPhrase.h"

#include "libparlance/corrector/Segment.h"
#include "libparlance/text/IdentificateurLangue.h"

ControleurPhrase::~ControleurPhrase() = default;

eLangue ControleurPhrase::IdentifieLangueSegment(Segment &segment, bool &indetermine) const
{
    IdentificateurLangue identificateur(DonneContextePerso());
    return identificateur.IdentifieLangueSegment(segment, indetermine);
}
