#pragma once

// The history's source that the tests give in place of the library
// controller: it asks the works set for the state of its current work and
// fills in the entry from the current word, as the library controller does
// (headword, word keys, work name, word number).

#include "Quorvel/dictionaries/CtrlDictionnaires.h"
#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "libparlance/types/InterfaceRovavo.h"

namespace essais {

class SourceEtatsEssai : public SourceEtats {
public:
    explicit SourceEtatsEssai(CtrlOuvragesDictionnaires &ouvrages) : ouvrages(ouvrages) {}

    ContextePerso const *DonneContextePerso() const override { return ouvrages.DonneContexte(); }
    ContextePerso *DonneContextePerso() override { return ouvrages.DonneContexte(); }
    EtatAbstrait *CreeEtatCourant() override
    {
        EtatAbstrait *const etat = ouvrages.CreeEtatCourant();
        CtrlDictionnaires const *const courant = ouvrages.DonneOuvrageCourant();
        InterfaceRovavo_MotResultat const *const mot = courant ? courant->DonneMotResultat() : nullptr;
        if (!etat || !mot)
            return etat;
        etat->ChaineCourante = mot->ChaineMot();
        etat->ChaineMot = mot->ChaineMot();
        etat->FragmentEncoday = mot->DonneFragmentEncoday(false);
        etat->IdFlexion = mot->DonneClePrimaire(kClePrimaireFormeFlechie);
        etat->NoMot = mot->NoMot();
        if (etat->Ouvrage.EstVide())
            etat->Ouvrage = ouvrages.DonneNomOuvragePourType(etat->TypeDictionnaire);
        return etat;
    }
    void OublieEtatCourant(EtatAbstrait *etat) override { ouvrages.OublieEtatCourant(etat); }

private:
    CtrlOuvragesDictionnaires &ouvrages;
};

} // namespace essais
