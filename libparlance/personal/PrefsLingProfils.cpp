// The preferences' operations that hand over to the catalogue's profiles and
// caller settings.

#include "libparlance/catalogue/AReglages.h"
#include "libparlance/personal/PrefsLing.h"

void PrefsLing::MetsEstDansWebVigile(bool dansWebVigile)
{
    webVigile = dansWebVigile;
    // Leaving the mode must not impose its profile on the user's settings.
    if (dansWebVigile)
        DonneReglagesLing().MetsReglagesWebVigile();
}

void PrefsLing::AssigneReglagesLibQorv(AReglages const *reglages)
{
    if (reglages == nullptr)
        return;
    dicoPersoPresent = reglages->dicoPersoPresent;
    DonneReglagesLing().AssigneReglagesLibQorv(reglages);
}

void PrefsLing::MetsPrefsTestDePerformance()
{
    DonneReglagesLing().MetsPrefsTestDePerformance();
}

void PrefsLing::MetsReglagesLingJSON(UniChaine const &json)
{
    DonneReglagesLing().MetsReglagesLingJSON(json);
}

void PrefsLing::MetsComplementsUtilisateur(nbk::ListeT<UniChaine> const &complements)
{
    DonneReglagesLing().MetsComplementsUtilisateur(complements);
}
