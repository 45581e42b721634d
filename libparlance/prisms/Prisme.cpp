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

Filtre const *FiltrePourId(IdPrisme id)
{
    switch (id.DonneTable()) {
    case IdPrisme::kIdPrismeCommun:
        return id.DonneNumero() < kNbFiltresCommuns ? &donneesFiltres[id.DonneNumero()] : nullptr;
    case IdPrisme::kIdPrismeRacine:
        return Prisme::DonneRacinePrismes();
    default:
        return nullptr;
    }
}
