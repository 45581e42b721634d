// The option keys of dictionary search and the identifiers of the advanced-search
// criteria: UniChaine texts built from UTF-8 while the library loads.

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/constants/OrdreChargement.h"

#define PARLANCE_CLE(nom, texte) \
    PARLANCE_CHARGE(kOrdreClesOptions) UniChaine const nom(texte, UniChaine::kCodageUTF8, -1)

namespace rdico {
PARLANCE_CLE(LimiteTemps, "LimiteTemps");
PARLANCE_CLE(MaxMotsATrouver, "MaxMotsATrouver");
} // namespace rdico

PARLANCE_CLE(kCritereMot, "Mot");
