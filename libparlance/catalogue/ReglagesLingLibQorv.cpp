// The settings a caller of the engine hands over.

#include "libparlance/catalogue/AReglages.h"
#include "libparlance/catalogue/ReglagesLing.h"

void ReglagesLing::AssigneReglagesLibQorv(AReglages const *reglages)
{
    if (reglages == nullptr)
        return;
    MetsReglRapideAlertes(reglages->reglRapideAlertes);
    for (ReglagesMonolingues *langue : DonneReglagesMonolingues())
        langue->AssigneReglagesLibQorv(reglages);
}
