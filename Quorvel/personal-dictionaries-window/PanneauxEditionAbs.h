#pragma once

// The edit section of the personal dictionaries window, less its widgets: the
// panel of a word of a personal dictionary, the panel of an alert rule and the
// inflection panels of a word. They show the controller's current entry field
// by field and turn each edit of the user into a new version of it: copy the
// current entry, change the copy, hand it to the controller
// (CtrlFenetreDicoPerso::MetsMotCourant (copy, true)), refresh the fields from
// the new current entry. A panel never keeps an entry; it asks the controller
// each time.
//
// The concrete panels implement the pure operations with widgets; while they
// fill their widgets (between DeconnecteSignaux and ConnecteSignaux) they
// report no edit. Searches as you type (trigger, correction, translation) run
// off the GUI thread and deliver to the concrete fields; a panel cancels a
// search whenever it starts another for the same field, hides, shows another
// entry or goes, so that late results never reach a field of another entry or
// a field that is gone. GUI thread only.
//
// Where the entry editors' texts name a pure operation otherwise, the names
// here hold; theirs are aliases:
//   AfficheMessagesEntree (banner)      -> PanneauAlerteAbs::AfficheMessages
//   ViderMessages (banner)              -> PanneauAlerteAbs::Efface
//   AjouteRadio / AjouteCase            -> SousPanneauAttributsAbs::AjouteBoutonRadio / AjouteCaseACocher
//   AjouteGroupeTitre                   -> SousPanneauAttributsAbs::OuvreGroupeSousAttributs
//   FinListe / VideListe                -> SousPanneauAttributsAbs::Termine / Vide
//   MasqueListesFlottantes              -> PanneauEditionAbs::FermeListesFlottantes
// Cache is built here: it cancels the searches, disconnects, clears the
// messages, then asks the concrete panel to hide (MasquePanneau).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "Quorvel/dictionaries/RechercheALaFrappe.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChaineFormatee.h"
#include "libparlance/persodicts/AttributsDicoPerso.h"
#include "libparlance/persodicts/CtrlDicoPersoMots.h"
#include "libparlance/persodicts/StructuresDicosPerso.h"
#include "libparlance/personal/AlertePerso.h"

class ContextePerso;
class CtrlFenetreDicoPerso;
class FenDicoPersoAbs;
class InterfaceRovavo_MotResultat;
class MotModifiable;
class MotModifiableDicoAlerte;
class MotModifiableDicoPerso;
class PanneauEditionDicoPersoAbs;
enum class eLangue : int32_t;

// The message area of an edit panel: the messages about the entry shown, with
// the entry's state code, or nothing.
class PanneauAlerteAbs {
public:
    virtual ~PanneauAlerteAbs();
    virtual void AfficheMessages(std::vector<DAlerteInfo> const &messages, unsigned char etat) = 0;
    virtual void Efface() = 0;
};

// The checkable attributes of a word, or the forms that set a rule off. A
// nested item goes into the container of its parent number (the trait it
// depends on, or a separator's number); a top-level one into the sub-panel.
// The sub-panel reports a changed item by its trait (word) or identifier
// (rule) with its new state.
class SousPanneauAttributsAbs {
public:
    virtual ~SousPanneauAttributsAbs();
    virtual void AjouteBoutonRadio(rdico::AttributDicoPerso const &attribut, bool coche, bool imbrique,
                                   int32_t parent) = 0;
    virtual void AjouteCaseACocher(rdico::AttributDicoPerso const &attribut, bool coche, bool imbrique,
                                   int32_t parent, bool actif) = 0;
    // A check box tied to its parent's button.
    virtual void AjouteSousAttributUnique(rdico::AttributDicoPerso const &attribut, bool coche, int32_t parent) = 0;
    virtual void AjouteSeparateur(UniChaine const &texte, int32_t numero) = 0;
    virtual void OuvreGroupeSousAttributs(UniChaine const &texte, uint32_t trait, bool coche) = 0;
    virtual void Termine() = 0;
    virtual void Vide() = 0;
    // A text in the row of the last item of that parent (the forms list's
    // inflection names and single forms).
    virtual void AjouteTexteLigne(UniChaineFormatee const &texte, int32_t parent, bool actif) = 0;
};

// ---------------------------------------------------------------------------

class PanneauEditionAbs {
public:
    explicit PanneauEditionAbs(ContextePerso *contexte) : contexte(contexte) {}
    PanneauEditionAbs(PanneauEditionAbs const &) = delete;
    PanneauEditionAbs &operator=(PanneauEditionAbs const &) = delete;

    virtual void MetsActif(bool actif) = 0;
    virtual ~PanneauEditionAbs();
    // The entry may be null.
    virtual void AfficheMot(MotModifiable *mot) = 0;
    virtual void AfficheMessages(std::vector<DAlerteInfo> const &messages, unsigned char etat) = 0;
    virtual void Affiche() = 0;
    virtual void EffaceMessages() = 0;
    virtual void Cache() = 0;
    ContextePerso const *DonneContextePerso() const { return contexte; }
    ContextePerso *DonneContextePerso() { return contexte; }
    virtual bool AFocus() = 0;
    virtual void MetsFocusSurForme(UniChaine const &texte) = 0;
    virtual void FermeListesFlottantes() = 0;
    virtual void DonneFocus() = 0;
    virtual PanneauAlerteAbs *DonnePanneauAlerte() = 0;

protected:
    ContextePerso *contexte;
};

// ---------------------------------------------------------------------------
// The alert-rule panel.

class PanneauEditionDicoAlerteAbs : public PanneauEditionAbs {
public:
    enum eControlePanneauAlerte : int32_t {
        ChampDeclencheur = 1,
        ChoixLangue = 2,
        ChampCorrectionTexte = 3,
        ChampCorrectionMot = 4,
        ChampTitre = 5,
        ChampExplication = 6,
        ChoixAlerte = 7,
        ChoixCorrectionTexte = 8,
        ChoixCorrectionMot = 9,
        CaseRespecterCasse = 10,
    };

    explicit PanneauEditionDicoAlerteAbs(FenDicoPersoAbs *fenetre);
    // Cancels both searches (see the file's comment).
    ~PanneauEditionDicoAlerteAbs() override;

    void AfficheMot(MotModifiable *mot) override;
    void Cache() override;

    virtual void AnnuleRechercheDeclencheur();
    virtual void AnnuleRechercheCorrection();
    virtual void ActiveControle(int32_t genre, bool actif) = 0;
    virtual void AfficheTypeAlerte(MotModifiableDicoAlerte const &regle) = 0;
    virtual void MetsTexteChampCorrectionMot(UniChaine const &texte) = 0;
    virtual void AfficheMotCorrection(MotModifiableDicoAlerte const &regle);
    virtual void AfficheExplication(MotModifiableDicoAlerte const &regle) = 0;
    virtual void ActualiseExplication();
    virtual void MetsTexteChampDeclencheur(UniChaine const &texte) = 0;
    virtual void AfficheDeclencheur(MotModifiableDicoAlerte const &regle);
    virtual void AfficheLangue(unsigned int masque, bool actif) = 0;
    virtual void MetsTexteChampCorrectionTexte(UniChaine const &texte) = 0;
    virtual void AfficheTexteCorrection(MotModifiableDicoAlerte const &regle);
    virtual void AfficheTitre(MotModifiableDicoAlerte const &regle) = 0;
    virtual void AfficheTitreFormes(bool visible, UniChaine const &titre) = 0;
    virtual void CocheControle(int32_t genre, bool coche) = 0;
    virtual void AnnuleRecherche(int32_t genre);
    virtual void MetsTitreAffichage(UniChaine const &texte) = 0;
    virtual bool AccepteResultats(UniChaine const &texte, MotsResultats const &resultats, int valeur);
    virtual bool SelectionneChoixRaccourci(bool selectionne) = 0;
    virtual std::optional<bool> DonneEtatControle(int32_t genre) = 0;
    virtual ReceveurRechercheALaFrappe *DonneReceveurDeclencheur() = 0;
    virtual ReceveurRechercheALaFrappe *DonneReceveurCorrection() = 0;
    virtual std::optional<UniChaine> DonneTexteControle(int32_t genre) = 0;
    virtual void DeconnecteSignaux() = 0;
    virtual void ConnecteSignaux() = 0;
    virtual void AfficheExemples() = 0;
    virtual void AfficheDeclencheursSupp(MotModifiableDicoAlerte const &regle) = 0;
    // The concrete panel hides itself and its floating lists.
    virtual void MasquePanneau() = 0;
    // The correction search's receiver offers no switch to the other language.
    virtual void MetsBasculeLangueCorrection(bool permise) = 0;

    // ---- Texts and display ----
    static UniChaine DonneInfobulle(int32_t genre);
    static UniChaine DonneLibelleChoix(int32_t genre);
    static UniChaine DonneLibelleTitre();
    static UniChaine DonneLibelleExplication();
    static UniChaine DonneLibelleExemples();
    static UniChaine DonneLibelleDeclencheursSupp();
    static UniChaine DonneLibelleTextuel();
    static UniChaine DonneIndicatifDeclencheur();
    static UniChaine DonneIndicatifCorrection();
    static UniChaine DonneLibelleTypeExemple(int type);
    static UniChaineFormatee DonneChaineTextuelle(UniChaine const &texte);
    UniChaine DonneTexteAffiche(int32_t genre, bool gras, bool encodeHtml) const;
    bool ControleEstVisible(int32_t genre) const;
    static eTypeAlertePerso DonneTypeAlerteSelonChoix(int32_t genre);
    static int32_t DonneChoixSelonTypeAlerte(eTypeAlertePerso type);
    eLangue DonneLangueMot() const;
    bool ADesChoixDeFormes() const;
    int64_t DonneNbExemples() const;
    std::optional<AlertePerso::Exemple> DonneExemple(int64_t i) const;
    int64_t DonneNbDeclencheursSupp() const;
    std::optional<AlertePerso::DeclencheurSupp> DonneDeclencheurSupp(int64_t i) const;
    // The current entry when it is an alert rule, else null.
    MotModifiableDicoAlerte *DonneAlerteCourante() const;

    // ---- Edits ----
    void TraiteDeclencheurModifie(UniChaine const &texte, bool rechercheSeulement);
    void TraiteCorrectionModifiee(UniChaine const &texte, bool rechercheSeulement);
    void TraiteChoixDeclencheur(UniChaine const &fragment);
    void TraiteChoixCorrection(UniChaine const &fragment);
    void MetsMotDeclencheurChoisi(InterfaceRovavo_MotResultat const *mot);
    void MetsMotCorrectionChoisi(InterfaceRovavo_MotResultat const *mot);
    void TraiteTypeAlerteModifie(eTypeAlertePerso type);
    void TraiteLangueModifiee(unsigned int langues);
    void TraiteExplicationModifiee(UniChaine const &texte);
    void TraiteTitreModifie(UniChaine const &titre);
    void TraiteCocheModifiee(int32_t identifiant, bool coche);
    void AjouteDeclencheurSupp(UniChaine const &texte, UniChaine const &correction);
    void MetsDeclencheurSupp(UniChaine const &texte, UniChaine const &correction, int64_t i);
    void DeplaceDeclencheurSupp(int64_t de, int64_t vers);
    void RetireDeclencheurSupp(int64_t i);
    void AjouteExemple(UniChaine const &texte, AlertePerso::eTypeExempleAlerte type);
    void MetsExemple(UniChaine const &texte, AlertePerso::eTypeExempleAlerte type, int64_t i);
    void DeplaceExemple(int64_t de, int64_t vers);
    void RetireExemple(int64_t i);

    // ---- Searches ----
    void LanceRecherche(int32_t genre);
    void LanceRechercheDeclencheur(UniChaine const &texte, eLangue langue);
    void LanceRechercheCorrection(UniChaine const &texte, eLangue langue);
    std::shared_ptr<RechercheALaFrappeAsync> const &DonneRechercheDeclencheur() const { return rechercheDeclencheur; }
    std::shared_ptr<RechercheALaFrappeAsync> const &DonneRechercheCorrection() const { return rechercheCorrection; }

    // ---- Building the display ----
    void ActualiseLangue(MotModifiableDicoAlerte const &regle);
    void ConstruisListeFormes();
    void AfficheMessagesMotCourant();

    int32_t DonneIdentifiantCasse() const { return identifiantCasse; }
    void MetsListeFormes(SousPanneauAttributsAbs *liste) { listeFormes = liste; }
    FenDicoPersoAbs *DonneFenetre() const { return fenetre; }
    CtrlFenetreDicoPerso *DonneCtrl() const;

private:
    // Hands the copy to the controller; false (and nothing done) while no
    // entry is current.
    bool Remplace(std::unique_ptr<MotModifiableDicoAlerte> copie);
    std::unique_ptr<MotModifiableDicoAlerte> Copie() const;
    // One edit: a copy of the shown rule changed, then handed back as the new
    // current entry (nothing when no rule is shown).
    template <typename Changement>
    void ModifieCopie(Changement &&change)
    {
        if (std::unique_ptr<MotModifiableDicoAlerte> copie = Copie()) {
            change(*copie);
            Remplace(std::move(copie));
        }
    }
    void AnnuleRecherches();
    // Another entry than the last shown: the searches of the last go.
    void NoteEntreeAffichee(MotModifiable const &mot);

    std::shared_ptr<RechercheALaFrappeAsync> rechercheDeclencheur;
    std::shared_ptr<RechercheALaFrappeAsync> rechercheCorrection;
    int32_t identifiantCasse = 0;
    SousPanneauAttributsAbs *listeFormes = nullptr;
    FenDicoPersoAbs *fenetre;
    nbk::ChaineN dicoAffiche;
    unsigned int idAffiche = 0;
    bool entreeAffichee = false;
};

// ---------------------------------------------------------------------------
// The inflection panel of one kind.

class PanneauFlexionAbs {
public:
    PanneauFlexionAbs(PanneauEditionDicoPersoAbs *panneau, uint8_t sorte);
    PanneauFlexionAbs(PanneauFlexionAbs const &) = delete;
    PanneauFlexionAbs &operator=(PanneauFlexionAbs const &) = delete;
    virtual ~PanneauFlexionAbs();

    virtual void AppliqueSelection(std::vector<uint8_t> const &types, rdico::PanneauFlexions::BoutonSelection bouton,
                                   bool actif);
    virtual void MontreFlexion(uint8_t type, bool visible) = 0;
    virtual void MetsTexteFlexion(UniChaine const &texte, uint8_t type) = 0;
    virtual void MetsVisible(bool visible) = 0;
    virtual void DeconnecteSignaux() = 0;
    virtual void ConnecteSignaux() = 0;
    PanneauEditionDicoPersoAbs *DonnePanneauEdition() const { return panneau; }

    rdico::PanneauFlexions const &DonneDescription() const { return description; }
    uint8_t DonneSorte() const { return sorte; }

private:
    PanneauEditionDicoPersoAbs *panneau;
    rdico::PanneauFlexions description;
    uint8_t sorte;
};

// ---------------------------------------------------------------------------
// The panel of a word of a personal dictionary.

class PanneauEditionDicoPersoAbs : public PanneauEditionAbs {
public:
    explicit PanneauEditionDicoPersoAbs(FenDicoPersoAbs *fenetre);
    // Cancels the translation search (see the file's comment).
    ~PanneauEditionDicoPersoAbs() override;

    void AfficheMot(MotModifiable *mot) override;
    void FermeListesFlottantes() override;
    void Cache() override;

    virtual ReceveurRechercheALaFrappe *DonneReceveurTraduction() = 0;
    virtual void AfficheResultatsTraduction(MotsResultats const &candidats) = 0;
    virtual void MontreTraductions() = 0;
    virtual void AjouteTraductionAffichee(InterfaceRovavo_MotResultat const &traduction) = 0;
    virtual void CacheTraductions() = 0;
    virtual void SelectionneTraduction(InterfaceRovavo_MotResultat const &traduction) = 0;
    virtual void VideTraductions() = 0;
    virtual void MetsCaseAnalyse(bool coche) = 0;
    virtual void AfficheDefinition(MotModifiableDicoPerso const &mot) = 0;
    virtual void AfficheGraphie(MotModifiableDicoPerso const &mot) = 0;
    virtual void AfficheLangues(MotModifiableDicoPerso const &mot) = 0;
    virtual void EffaceZoneMessages() = 0;
    virtual void CacheEditeurDefinition(bool cache) = 0;
    virtual void DeconnecteSignaux() = 0;
    virtual void RemplisMenuCategories(MotModifiableDicoPerso const &mot) = 0;
    virtual void ConnecteSignaux() = 0;
    virtual void AfficheCategorie(MotModifiableDicoPerso const &mot) = 0;
    virtual void AfficheSelectionFlexions(MotModifiableDicoPerso const &mot);
    virtual PanneauFlexionAbs *DonnePanneauFlexion(uint8_t sorte) = 0;
    virtual std::vector<uint8_t> PreparePanneauxFlexion(MotModifiableDicoPerso const &mot) = 0;
    // The concrete panel hides itself.
    virtual void MasquePanneau() = 0;

    // ---- Edits ----
    void TraiteGraphieModifiee(UniChaine const &texte);
    void DebuteEditionGraphie();
    void TermineEditionGraphie();
    void TraiteCaseAnalyseCochee(bool coche);
    void TraiteCategorieModifiee(unsigned int categ);
    void TraiteLanguesModifiees(unsigned int masque);
    void TraiteLangueDefinitionModifiee(unsigned int valeur);
    void TraiteDefinitionModifiee(UniChaine const &texte);
    void TraiteAttributModifie(uint32_t trait, bool valeur);
    void TraiteSelectionFlexionsModifiee(rdico::PanneauFlexions::BoutonSelection const &bouton);
    void TraiteFormeFlechieModifiee(UniChaine const &texte, uint8_t type);

    // ---- Translations ----
    void LanceRechercheTraduction(UniChaine const &texte);
    void RecoisResultatsTraduction(MotsResultats const &resultats);
    bool AjouteTraductionChoisie(UniChaine const &fragment);
    void RetireTraductionChoisie(UniChaine const &fragment);
    void OuvreTraduction(UniChaine const &fragment);
    std::shared_ptr<RechercheALaFrappeAsync> const &DonneRechercheTraduction() const { return rechercheTraduction; }
    MotsResultats const &DonneCandidatsTraduction() const { return candidats; }

    // ---- Display ----
    MotModifiableDicoPerso *DonneMotCourantDicoPerso() const;
    void AfficheMessagesMotCourant();
    // Also gives the entry the remembered values it shows.
    void AfficheAttributs(MotModifiableDicoPerso &mot);
    void AfficheTraductions(MotModifiableDicoPerso const &mot);
    UniChaine DonneTexteFormeFlechie(uint8_t type) const;
    static UniChaine DonneTexteDefinitionDe(InterfaceRovavo_MotResultat const &mot);
    static UniChaine DonneLibelleAjouterTraduction();
    static UniChaine DonneLibelleTraductions();
    static UniChaine DonneIndicatifGraphie();
    UniChaine DonneInfobulleCategorie() const;
    UniChaine DonneInfobulleLangue() const;
    UniChaine DonneLibelleDefinition() const;
    UniChaine DonneLibelleFlexions() const;
    // 2 gives 1, 4 gives 2, 8 gives 3, any other value 0.
    static eLangue DonneLangueSelonMenu(unsigned int valeur);

    // ---- Inflections ----
    static rdico::PanneauFlexions::BoutonSelection
    DonneBoutonSelectionPourFormes(rdico::PanneauFlexions const &description,
                                   rdico::InfoFormeCanoniqueDicoPerso::ListeFlexions const &formes);
    void ActualisePanneauxFlexion(MotModifiableDicoPerso const &mot);
    void AfficheFormesFlechies(MotModifiableDicoPerso const &mot);
    void FusionneFormesFlechies(MotModifiableDicoPerso &copie);

    bool EstNouveauMotVierge() const { return nouveauMotVierge; }
    bool EditionGraphieTerminee() const { return editionGraphieTerminee; }
    std::map<uint32_t, bool> const &DonneValeursRetenues() const { return valeursRetenues; }
    void MetsSousPanneauAttributs(SousPanneauAttributsAbs *sous) { attributs = sous; }
    FenDicoPersoAbs *DonneFenetre() const { return fenetre; }
    CtrlFenetreDicoPerso *DonneCtrl() const;

private:
    std::unique_ptr<MotModifiableDicoPerso> Copie() const;
    void Remplace(std::unique_ptr<MotModifiableDicoPerso> copie);
    void AnnuleRechercheTraduction();
    void NoteEntreeAffichee(MotModifiable const &mot);

    bool nouveauMotVierge = false;
    bool editionGraphieTerminee = true;
    MotsResultats candidats;
    std::shared_ptr<RechercheALaFrappeAsync> rechercheTraduction;
    SousPanneauAttributsAbs *attributs = nullptr;
    FenDicoPersoAbs *fenetre;
    std::map<uint32_t, bool> valeursRetenues;
    nbk::ChaineN dicoAffiche;
    unsigned int idAffiche = 0;
    bool entreeAffichee = false;
};
