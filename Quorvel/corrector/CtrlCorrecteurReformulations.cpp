// Rephrasing in the corrector: where it is offered, the requests for a row,
// an occurrence or the selection, the answers that come back, and the
// rephrasing rows the bubble and the list show.

#include "Quorvel/corrector/CtrlCorrecteur.h"

void CtrlCorrecteur::AjouteReformulation(bool montrer, ElementLDD *element, Souligne *occurrence)
{
    (void)montrer;
    (void)element;
    (void)occurrence;
}

bool CtrlCorrecteur::PhrasePeutEtreReformulee(Souligne const *souligne, bool avecPreference) const
{
    (void)avecPreference;
    return InfobulleOffreReformulation(nullptr, souligne);
}
