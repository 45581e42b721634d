#pragma once

// The unknown-word page (work type 15): when a typed text is no headword, the
// engine's multi-word page for it (what the dictionaries find for the text, or
// only that it is unknown), in near-words mode or as a quick search. A
// temporary work at the end of the works list, never listed. GUI thread only.

#include <memory>

#include "Quorvel/dictionaries/CtrlDictionnaires.h"

class CtrlMotInconnu;
class XMLGenerateurMultiMots;

// The search window's observer of the page.
class CtrlMotInconnuObserver {
public:
    virtual ~CtrlMotInconnuObserver();
    // When set, after each new word and after each page build.
    virtual void MotInconnuMisAJour(CtrlMotInconnu *ctrl) = 0;
};

class CtrlMotInconnu : public CtrlDictionnaires {
public:
    explicit CtrlMotInconnu(IFenOuvrages *proprietaire = nullptr, CtrlDefinitionsLocutions *ctrlDefinitions = nullptr);
    ~CtrlMotInconnu() override;

    UniChaine DonneNomOuvrage(int nombre) const override;
    UniChaine DonneNomOuvrageSelonOptions(eLangue langue, int nombre) const override;
    UniChaine DonneTitrePage(UniChaine const &vedette, bool gras) override;
    int DonneGenreOuvrage() const override;
    // Not offered for a multi-word word nor in near-words mode; otherwise
    // while no page says more than that the text is unknown.
    bool EstDisponible() const override;
    int DonneGenreTemporaire() const override;
    QorvDefs::eTypeDictionnaire DonneTypeOuvrage() const override;
    bool RafraichisSiNecessaire() override;
    void PrendsMot(InterfaceRovavo_MotResultat const *mot, UniChaine const &texte) override;
    UniChaine DonneDonneesEtat() override;
    EtatAbstrait *CreeEtat() override;
    void RetablisEtat(EtatAbstrait const *etat) override;
    bool ExecuterActionQorvdico(TypeAction action, ParametresLien const &parametres) override;
    void PrepareContenu() override;
    void ChercheVedette(UniChaine const &vedette, InterfaceRovavo_MotResultat const *mot, int langue) override;

    // Replaces the observer and tells the new one at once.
    void MetsObservateur(std::unique_ptr<CtrlMotInconnuObserver> observateur);
    // Shows the same text searched in that language (nothing for the display language).
    void ChangeLangueMotInconnu(eLangue langue);
    // "« text »".
    UniChaine DonneTexteEntreGuillemets() const;
    UniChaine DonneHTMLPrecisions();
    // The next build is a quick search (once).
    void MetsDemandeRechercheEclair(bool demande) { demandeRechercheEclair = demande; }
    void MetsMotsProches(bool proches) { motsProches = proches; }

    UniChaine const &DonneTexteSaisi() const { return texteSaisi; }
    bool EstRechercheEclair() const { return rechercheEclair; }
    bool DonneMotsProches() const { return motsProches; }
    bool DonneMasquerApercu() const { return masquerApercu; }
    // The current word is of a kind the page never offers (a multi-word entry).
    bool EstMotExclu() const { return motExclu; }
    XMLGenerateurMultiMots *DonneGenerateur() const { return generateur.get(); }

private:
    void Notifie();

    UniChaine texteSaisi;
    UniChaine optionTri;
    UniChaine optionOrdreTri;
    std::unique_ptr<XMLGenerateurMultiMots> generateur;
    bool demandeRechercheEclair = false;
    bool rechercheEclair = false;
    bool motExclu = false;
    bool motsProches = false;
    bool masquerApercu = false;
    UniChaine contenu;
    std::unique_ptr<CtrlMotInconnuObserver> observateur;
    // Page scripts run later on the GUI thread: the blocks find the controller gone.
    std::shared_ptr<bool> vivant = std::make_shared<bool>(true);
};
