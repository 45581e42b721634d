// The correction bubble's life: opening, closing and cycling it, the variants
// it offers, and the links inside it to guides, dictionaries, settings and
// web pages.

#include "Quorvel/corrector/CtrlCorrecteur.h"

bool CtrlCorrecteur::ParcoursVariantesInfobulle(int pas)
{
    (void)pas;
    return false;
}
