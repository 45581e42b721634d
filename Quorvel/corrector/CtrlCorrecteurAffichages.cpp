#include <climits>

#include "Quorvel/correction-zone/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

bool CtrlCorrecteur::EstAffichageDeLaVue(Affichage const *affichage) const
{
    return affichage != nullptr && (!estMultiDocument || affichage->DonneNoDocument() == documentCourant);
}

void CtrlCorrecteur::DonneZoneVisible(int &debut, int &fin) const
{
    if (fenetre != nullptr) {
        fenetre->DonneZoneVisible(debut, fin);
        return;
    }
    debut = 0;
    fin = INT_MAX;
}

void CtrlCorrecteur::OublieAffichage(Affichage *affichage)
{
    FermeInfobulleSur(affichage, -1);
    affichagesEnMiseAJour.erase(affichage);
    affichagesTouchays.erase(affichage);
}

void CtrlCorrecteur::FermeInfobulleSur(Affichage const *affichage, int jeton)
{
    if (surFermeInfobulle)
        surFermeInfobulle(affichage, jeton);
}

void CtrlCorrecteur::SouligneDetruit(Souligne const *souligne)
{
    if (surSouligneDetruit)
        surSouligneDetruit(souligne);
}

Filtre const *CtrlCorrecteur::DonneFiltreAffichePourId(IdPrisme id)
{
    Filtre const *filtre = FiltrePourId(id);
    if (filtre != nullptr && MontreFiltre(filtre))
        return filtre->DonneFiltreAffiche() != nullptr ? filtre->DonneFiltreAffiche() : filtre;
    return FiltrePourId(IdPrisme());
}
