/*
 * Builds a fresh identifier from the context for each call; the mismatch test runs that same
 * identification in full, then compares only the language of the result.
 */
#include "libparlance/text/LangueIdentifieeTexte.h"

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/text/IdentificateurLangue.h"

namespace libparlance {

LangueIdentifiee DonneLangueIdentifiee(ContextePerso const &contexte, UniChaine const &texte)
{
    IdentificateurLangue identificateur(contexte);
    return identificateur.IdentifieLangueTexte(T(texte), true, 0, true);
}

bool LangueIdentifieeNeCorrespondPas(ContextePerso const &contexte, UniChaine const &texte, eLangue langue)
{
    return DonneLangueIdentifiee(contexte, texte).langue != langue;
}

} // namespace libparlance
