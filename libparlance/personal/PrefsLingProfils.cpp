// The preferences' operations that hand over to the catalogue's profiles and
// caller settings.

#include "libparlance/catalogue/AReglages.h"
#include "libparlance/personal/PrefsLing.h"

// Until the catalogue offers its profiles, these keep only the preferences'
// own part.

void PrefsLing::MetsEstDansWebVigile(bool dansWebVigile)
{
    webVigile = dansWebVigile;
}

void PrefsLing::AssigneReglagesLibQorv(AReglages const *reglages)
{
    if (reglages == nullptr)
        return;
    dicoPersoPresent = reglages->dicoPersoPresent;
}

void PrefsLing::MetsPrefsTestDePerformance() {}

void PrefsLing::MetsReglagesLingJSON(UniChaine const &) {}

void PrefsLing::MetsComplementsUtilisateur(nbk::ListeT<UniChaine> const &) {}
