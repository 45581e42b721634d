#include "libparlance/prisms/Prisme.h"

Filtre const *Prisme::DonneRacinePrismes()
{
    return &donneesFiltres[ePrismeRacine];
}

Filtre const *Prisme::FiltreChampsLexicaux()
{
    return &donneesFiltres[ePrismeChampsLexicaux];
}

Filtre const *Prisme::FiltreCategories()
{
    return &donneesFiltres[ePrismeCategories];
}
