#pragma once

// The addresses of the maker's web pages that the programs open or show, each
// in the language of a locale: the base address, the language's ISO code
// percent-encoded, then the page's path (the French path for a French locale,
// the English one for every other language). Three base addresses, each an
// https address ending with "/", are settings: the product site, the product
// documentation site and the maker's company site (the same setting as the
// error reports' site, EnvironnementConnexion). Nothing is validated or cached.

#include "libappcore/ExportAppcore.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"

namespace siteweb {

// The bases as used (a "/" is added at the end when the setting lacks it).
// Setting an empty text puts the built-in default back.
LIBAPPCORE_EXPORT UniChaine DonneBaseSiteQuorvel();
LIBAPPCORE_EXPORT void MetsBaseSiteQuorvel(UniChaine const &adresse);
LIBAPPCORE_EXPORT UniChaine DonneBaseDocumentationQuorvel();
LIBAPPCORE_EXPORT void MetsBaseDocumentationQuorvel(UniChaine const &adresse);
LIBAPPCORE_EXPORT UniChaine DonneBaseSiteBrenmar();

LIBAPPCORE_EXPORT UniChaine DonneLienSiteQuorvel(DLocale locale);
LIBAPPCORE_EXPORT UniChaine DonneLienSiteQuorvelAchat(DLocale locale);
LIBAPPCORE_EXPORT UniChaine DonneLienConditionsUtilisation(DLocale locale);
LIBAPPCORE_EXPORT UniChaine DonneLienPolitiqueConfidentialite(DLocale locale);
LIBAPPCORE_EXPORT UniChaine DonneLienModuleFrancais(DLocale locale);
LIBAPPCORE_EXPORT UniChaine DonneLienModuleAnglais(DLocale locale);
LIBAPPCORE_EXPORT UniChaine DonneLienVisuelIntegre(DLocale locale);
LIBAPPCORE_EXPORT UniChaine DonneLienDocumentationQuorvel(DLocale locale);
LIBAPPCORE_EXPORT UniChaine DonneLienDocumentationMultiposte(DLocale locale);
LIBAPPCORE_EXPORT UniChaine DonneLienSiteBrenmar(DLocale locale);
// The language segment alone, for addresses built elsewhere.
LIBAPPCORE_EXPORT UniChaine DonneParametreLangueInterface(DLocale locale);

} // namespace siteweb
