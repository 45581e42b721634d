#pragma once

// The history work: the history article of the headword (its etymons, its
// dated forms) as the engine writes it from the modules' history data. A
// language without history data gives no article: the page is empty and the
// count 0.
//
// GUI thread only.

#include <memory>

#include "Quorvel/dictionaries/CtrlDictionnaires.h"

class XMLGenerateurHistorique;

class CtrlHistorique : public CtrlDictionnaires {
public:
    explicit CtrlHistorique(IFenOuvrages *proprietaire = nullptr);
    ~CtrlHistorique() override;

    UniChaine DonneNomOuvrage(int nombre) const override;
    UniChaine DonneNomOuvrageSelonOptions(eLangue langue, int nombre) const override;
    UniChaine DonneTitrePage(UniChaine const &vedette, bool gras) override;
    UniChaine DonneTitreOuvrage(UniChaine const &vedette, eLangue langue) override;
    QorvDefs::eTypeDictionnaire DonneTypeOuvrage() const override;
    bool RafraichisSiNecessaire() override;
    void PrendsMot(InterfaceRovavo_MotResultat const *mot, UniChaine const &texte) override;
    void PrepareContenu() override;
    void ChercheVedette(UniChaine const &vedette, InterfaceRovavo_MotResultat const *mot, int langue) override;
    UniChaine DonneDonneesEtat() override;
    EtatAbstrait *CreeEtat() override;

    XMLGenerateurHistorique *DonneGenerateur() const { return generateur.get(); }

private:
    XMLGenerateurHistorique *NouveauGenerateur() const;

    UniChaine contenu;
    std::unique_ptr<XMLGenerateurHistorique> generateur;
};
