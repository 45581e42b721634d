#pragma once

// The citations work: the quotations of the staged corpora that hold the
// headword, each with its source, as one page the engine writes. The count
// the works list shows is the engine's number of quotations.
//
// GUI thread only.

#include "Quorvel/dictionaries/CtrlDictionnaires.h"

class CtrlCitations : public CtrlDictionnaires {
public:
    explicit CtrlCitations(IFenOuvrages *proprietaire = nullptr);
    ~CtrlCitations() override;

    UniChaine DonneNomOuvrage(int nombre) const override;
    UniChaine DonneNomOuvrageSelonOptions(eLangue langue, int nombre) const override;
    UniChaine DonneTitrePage(UniChaine const &vedette, bool gras) override;
    QorvDefs::eTypeDictionnaire DonneTypeOuvrage() const override;
    bool RafraichisSiNecessaire() override;
    void PrepareContenu() override;
    void PrendsMot(InterfaceRovavo_MotResultat const *mot, UniChaine const &texte) override;
    UniChaine DonneDonneesEtat() override;
    EtatAbstrait *CreeEtat() override;

private:
    UniChaine page;
};
