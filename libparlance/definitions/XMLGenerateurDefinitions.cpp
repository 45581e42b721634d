#include "libparlance/definitions/XMLGenerateurDefinitions.h"

XMLGenerateurDefinitions::~XMLGenerateurDefinitions() = default;

UniChaine const &XMLGenerateurDefinitions::NomAncrePremierSurlignement()
{
    static UniChaine const nom(u"PremierSurlignement");
    return nom;
}
