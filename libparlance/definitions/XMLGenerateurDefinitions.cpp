/*
 * Supplies the interface's fallbacks: every document getter ignores its argument and lends one
 * shared empty text, so a caller gets a valid reference even without an override. Function-local
 * statics build each text at its first use.
 */
#include "libparlance/definitions/XMLGenerateurDefinitions.h"

XMLGenerateurDefinitions::~XMLGenerateurDefinitions() = default;

UniChaine const &XMLGenerateurDefinitions::NomAncrePremierSurlignement()
{
    static UniChaine const nom(u"PremierSurlignement");
    return nom;
}

namespace {

UniChaine const &DocumentVide()
{
    static UniChaine const vide;
    return vide;
}

} // namespace

UniChaine const &XMLGenerateurDefinitions::DonneHTMLDef(int) { return DocumentVide(); }
UniChaine const &XMLGenerateurDefinitions::DonneHTMLDefEtLoc(int) { return DocumentVide(); }
UniChaine const &XMLGenerateurDefinitions::DonneHTMLLoc(int) { return DocumentVide(); }
UniChaine const &XMLGenerateurDefinitions::DonneHTMLPrecisions() { return DocumentVide(); }
