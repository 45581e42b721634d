/*
 * Appends the language code, if there is one, between a fixed stem and extension, then converts to
 * a path.
 */
#include "libparlance/lexical/NomDicoProverbe.h"

#include "libcorekit/settings/DLocale.h"

UniChemin NomDicoProverbe(eLangue langue)
{
    std::u16string nom = u"Merlace.25.";
    if (langue == eLangue::Francais)
        nom += u"FR";
    else if (langue == eLangue::Anglais)
        nom += u"EN";
    nom += u".psi";
    return UniChemin(std::u16string_view(nom));
}
