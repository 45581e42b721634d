#pragma once

// The synonyms and the antonyms works: the engine's synonyms article of the
// headword as a page, grouped by sense (synonyms, following the display
// options the window sets) or listing every antonym (all intensities and all
// marks whatever the options). A synonym picked in the page shows its
// definitions in the pane beside it through the definitions controller the
// works set gives both works. The page's "more" sub-levels are loaded in place
// through its script.
//
// GUI thread only. Included through CtrlDictionnaires.h.

#include <memory>

#include "Quorvel/dictionaries/CtrlDictionnaires.h"
#include "libcorekit/foundation/TableTriee.h"

class PreferencesOuvrage;
class XMLGenerateurSynonymes;

// The synonym display options: the engine's option keys to their values.
using OptionsAffichageSynonymes = nbk::TableTriee<UniChaine, UniChaine>;

class CtrlSynonymesAntonymes : public CtrlDictionnaires {
public:
    explicit CtrlSynonymesAntonymes(IFenOuvrages *proprietaire = nullptr,
                                    CtrlDefinitionsLocutions *ctrlDefinitions = nullptr);
    ~CtrlSynonymesAntonymes() override;

    UniChaine DonneNomOuvrage(int nombre) const override;
    UniChaine DonneNomOuvrageSelonOptions(eLangue langue, int nombre) const override;
    UniChaine DonneTitrePage(UniChaine const &vedette, bool gras) override;
    bool RafraichisSiNecessaire() override;
    void PrendsMot(InterfaceRovavo_MotResultat const *mot, UniChaine const &texte) override;
    void MetsListeMots(InterfaceRovavo_MotResultat const *mot, UniChaine const &texte, UniChaine const &complement,
                       int valeur) override;
    InterfaceRovavo_MotResultat const *DonneMotResultatSelectionne() const override;
    UniChaine DonneDonneesEtat() override;
    UniChaine DonneContenuTexte() override;
    void IdentifieMotCourantDansContexte(int &index, std::vector<UniChaine> &formes) override;
    bool ExecuterActionQorvdico(TypeAction action, ParametresLien const &parametres) override;

    // The number shown with default options, whatever the user's options.
    virtual void CalculeNbResultats();
    // A new generator (the caller's; null when the engine has none).
    virtual XMLGenerateurSynonymes *CreeGenerateur(PreferencesOuvrage const &prefs,
                                                   OptionsAffichageSynonymes const &options) = 0;

    // Replaces the options the page is made with; with a page, makes it again.
    virtual void MetsOptionsAffichageSynonymes(OptionsAffichageSynonymes const &options, bool avecPage);
    // Shows the chosen synonym's definitions (the headword's without one) in
    // the definitions controller.
    void MontreDefinitionSynonyme();
    // Whether the last link followed chose a phrase ("multimot" = "vrai").
    virtual bool EstMultiMot() const;

    // The names the work views used before; kept for their callers.
    void MetsOptionsAffichage(OptionsAffichageSynonymes const &options, bool regenerer)
    {
        MetsOptionsAffichageSynonymes(options, regenerer);
    }
    InterfaceRovavo_MotResultat const *DonneMotSelectionne() const { return DonneMotResultatSelectionne(); }

    XMLGenerateurSynonymes *DonneGenerateur() const { return generateur.get(); }
    OptionsAffichageSynonymes const &DonneOptionsAffichage() const { return options; }
    UniChaine const &DonneFragmentSynonyme() const { return fragmentSynonyme; }
    UniChaine const &DonneSurlignage() const { return surlignage; }

protected:
    // The refresh both works share.
    bool RafraichisCommun();
    // The generator of the headword with these options (none without one).
    void PrepareAvecOptions(OptionsAffichageSynonymes const &optionsPage);
    // The page script's answer to a "more" request, run later on the GUI thread.
    void EnvoieScriptPlusTard(UniChaine const &script);

    std::unique_ptr<XMLGenerateurSynonymes> generateur;
    UniChaine page;
    std::unique_ptr<InterfaceRovavo_MotResultat> synonymeChoisi;
    UniChaine fragmentSynonyme;
    UniChaine surlignage;
    OptionsAffichageSynonymes options;
    bool multiMot = false;
    // The count with default options, which depends only on the headword: it
    // is made once per headword and kept.
    int32_t nbParDefaut = -1;
    bool nbParDefautConnu = false;
    // Let go when the controller goes, so that a queued page script that
    // outlives it finds it gone.
    std::shared_ptr<bool> vivant = std::make_shared<bool>(true);
};

class CtrlSynonymes : public CtrlSynonymesAntonymes {
public:
    explicit CtrlSynonymes(IFenOuvrages *proprietaire = nullptr, CtrlDefinitionsLocutions *ctrlDefinitions = nullptr);
    ~CtrlSynonymes() override;

    QorvDefs::eTypeDictionnaire DonneTypeOuvrage() const override;
    uint16_t DonneInfoResume() const override;
    void PrepareContenu() override;
    bool RafraichisSiNecessaire() override;
    XMLGenerateurSynonymes *CreeGenerateur(PreferencesOuvrage const &prefs,
                                           OptionsAffichageSynonymes const &options) override;
    EtatAbstrait *CreeEtat() override;
    void RetablisEtat(EtatAbstrait const *etat) override;
    EtatAbstrait *CreeEtatPourLien(ParametresLien const &parametres) override;
};

class CtrlAntonymes : public CtrlSynonymesAntonymes {
public:
    explicit CtrlAntonymes(IFenOuvrages *proprietaire = nullptr, CtrlDefinitionsLocutions *ctrlDefinitions = nullptr);
    ~CtrlAntonymes() override;

    QorvDefs::eTypeDictionnaire DonneTypeOuvrage() const override;
    void PrepareContenu() override;
    XMLGenerateurSynonymes *CreeGenerateur(PreferencesOuvrage const &prefs,
                                           OptionsAffichageSynonymes const &options) override;
    EtatAbstrait *CreeEtat() override;
    void RetablisEtat(EtatAbstrait const *etat) override;
    EtatAbstrait *CreeEtatPourLien(ParametresLien const &parametres) override;

    // The options of every antonyms page: all intensities, all marks.
    static OptionsAffichageSynonymes OptionsAntonymes();
};
