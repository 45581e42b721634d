/*
 * Answers language questions with 32-bit masks, one bit per language number, taken from the
 * personal context.
 */
#include "Quorvel/personal-documents/LanguesDocuments.h"

#include "libparlance/engine/ContextePerso.h"
#include "libparlance/engine/LangueActivePreferee.h"
#include "libparlance/personal/PrefsLing.h"

bool EstLangueDisponible(ContextePerso const &contexte, uint32_t masque)
{
    return (contexte.DonnePrefs().LanguesActives() & masque) != 0;
}

uint32_t DonneMasqueLanguePreferee(ContextePerso const &contexte)
{
    // Number 3 gives mask 8; -1 or 32 gives mask 1, since shifting by such a count is undefined.
    int32_t const langue = static_cast<int32_t>(libparlance::DonneLangueActivePreferee(contexte));
    // A value outside the mask's bits names no language.
    return langue >= 0 && langue < 32 ? 1u << static_cast<uint32_t>(langue) : 1u;
}
