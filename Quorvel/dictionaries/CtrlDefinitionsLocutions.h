#pragma once

// The definitions and locutions work: for the current word it asks the engine
// for the definitions article (its definitions, locutions and proverbs), keeps
// the page text for the window, gives the page's titles and counts, handles the
// links of the article and records its navigation step. The same class serves
// as the definitions work of the dictionaries window (content 17) and as the
// auxiliary controllers that fill the definition bubbles and side panes
// (contents 1, 4 and 17, marked auxiliary).
//
// GUI thread only. Included through CtrlDictionnaires.h.

#include <memory>

#include "Quorvel/dictionaries/CtrlDictionnaires.h"

class XMLGenerateurDefinitionsImpl;

class CtrlDefinitionsLocutions : public CtrlDictionnaires {
public:
    // typeContenu: 1 definitions only, 4 locutions only, 17 both.
    explicit CtrlDefinitionsLocutions(IFenOuvrages *proprietaire = nullptr, int typeContenu = 17);
    ~CtrlDefinitionsLocutions() override;

    UniChaine DonneNomOuvrage(int nombre) const override;
    UniChaine DonneNomOuvrageSelonOptions(eLangue langue, int nombre) const override;
    UniChaine DonneTitrePage(UniChaine const &vedette, bool gras) override;
    int DonneGenreOuvrage() const override;
    QorvDefs::eTypeDictionnaire DonneTypeOuvrage() const override;
    int DonneNoSelection() const override;
    bool RafraichisSiNecessaire() override;
    void PrepareContenu() override;
    void PrendsMot(InterfaceRovavo_MotResultat const *mot, UniChaine const &texte) override;
    void ChercheVedette(UniChaine const &vedette, InterfaceRovavo_MotResultat const *mot, int langue) override;
    uint16_t DonneInfoResume() const override;
    void MetsListeMots(InterfaceRovavo_MotResultat const *mot, UniChaine const &texte, UniChaine const &fragment,
                       int valeur) override;
    InterfaceRovavo_MotResultat const *DonneMotResultatSelectionne() const override;
    UniChaine DonneDonneesEtat() override;
    UniChaine DonneContenuTexte() override;
    UniChaine DonneListeFormesHtml(bool gras) override;
    void MetsVarianteContenu(XMLGenerateurOuvrage::VarianteContenu const &variante) override;
    EtatAbstrait *CreeEtat() override;
    void RetablisEtat(EtatAbstrait const *etat) override;
    void OuvreOuvrage(int typeOuvrage, UniChaine const &mot, InterfaceRovavo_MotResultat const *motResultat) override;
    EtatAbstrait *CreeEtatPourLien(ParametresLien const &parametres) override;
    bool ExecuterActionQorvdico(TypeAction action, ParametresLien const &parametres) override;
    virtual void CalculeNbResultats();

    // The detail section of the article (its etymology among it) for the
    // definitions work; the summary for the others.
    virtual UniChaine DonneHTMLPrecisions();
    // The headwords the article shows (the list window shows its panes by them).
    int DonneNbVedettes() const;
    // For an auxiliary controller: the article of a locution of the word.
    void PrendsLocution(InterfaceRovavo_MotResultat const *mot, UniChaine const &locution,
                        InterfaceRovavo_MotResultat const *motLocution);

    int DonneTypeContenu() const { return typeContenu; }
    int DonneNbDefinitions() const { return nbDefinitions; }
    int DonneNbLocutions() const { return nbLocutions; }
    UniChaine const &DonneTexteLocution() const { return texteLocution; }
    UniChaine const &DonneFragmentsBulle() const { return fragmentsBulle; }
    XMLGenerateurDefinitionsImpl *DonneGenerateur() const { return generateur.get(); }

private:
    // 2 for the definitions work's page, 1 for a bubble's or a pane's.
    int ModeAffichage() const { return auxiliaire != 0 ? 1 : 2; }
    void TraiteLienPhylactere(ParametresLien const &parametres);

    std::unique_ptr<XMLGenerateurDefinitionsImpl> generateur;
    int typeContenu;
    UniChaine texteLocution;
    UniChaine fragmentLocution;
    std::unique_ptr<InterfaceRovavo_MotResultat> motLocution;
    UniChaine contenu;
    UniChaine fragmentsBulle;
    int nbDefinitions = 0;
    int nbLocutions = 0;
    // Let go when the controller goes, so that a queued page script that
    // outlives it finds it gone.
    std::shared_ptr<bool> vivant = std::make_shared<bool>(true);
};
