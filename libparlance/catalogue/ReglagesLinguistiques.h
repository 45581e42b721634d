#pragma once

// The linguistic settings of a personal context as the other libraries see them:
// a settings set (Reglages) whose association lists the catalogue fills, held
// with the personal context it belongs to (not owned). ReglagesLing
// (libparlance/catalogue/ReglagesLing.h) is the engine's implementation; the
// operations declared here are those its accessors implement, plus the start of
// the engine's call; the catalogue's own operations come with the catalogue.

#include <map>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Reglages.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

class ContextePerso;

class LIBPARLANCE_EXPORT ReglagesLinguistiques : public Reglages {
public:
    // Without a personal context (the context pointer is null).
    ReglagesLinguistiques() = default;
    explicit ReglagesLinguistiques(ContextePerso const &contexte) : contexte(&contexte) {}
    // Copies the settings set and the context pointer.
    ReglagesLinguistiques(ReglagesLinguistiques const &autre) : Reglages(autre), contexte(autre.contexte) {}
    // The same, recording each source node's copy.
    ReglagesLinguistiques(ReglagesLinguistiques const &autre, std::map<Reglage *, Reglage *> &correspondance)
        : Reglages(autre, correspondance), contexte(autre.contexte)
    {
    }
    ReglagesLinguistiques &operator=(ReglagesLinguistiques const &) = delete;
    ~ReglagesLinguistiques() override;

    ContextePerso const *DonneContextePerso() const { return contexte; }

    // Builds the key indexes of the settings sets.
    virtual void InitialisationEnsembleReglages() = 0;

    // A copy owned by the caller; the second records each source node's copy.
    virtual ReglagesLinguistiques *Clone(std::map<Reglage *, Reglage *> &correspondance) const = 0;
    virtual ReglagesLinguistiques *Clone() const = 0;

    // Inserting fixed entries under nodes of the settings window.
    virtual void AjouteLangueDAffichage(Reglage *parent) = 0;
    virtual void AjoutePanneauControleDAcces(Reglage *panneau) = 0;
    virtual void AjouteReglageHorsArborescence(Reglage *racine) = 0;

    // Values.
    virtual bool CorrigeLangueEtTypo() const = 0;
    virtual bool CorrigeLesMotsEntiers() const = 0;
    virtual bool ExclusTexteReprisCourriel() const = 0;
    virtual bool FiltreDialoguesLangue() const = 0;
    virtual bool FiltreDialoguesStyle() const = 0;
    virtual bool TraiteDetectionsMultiples() const = 0;
    virtual DLocale::eLocalePreferences LocaleDAffichageInterface() const = 0;
    virtual eLangueAffichage LangueDAffichageInterface() const = 0;
    virtual int SeuilPhrasesLongues() const = 0;
    virtual int RepetitionsEmpan() const = 0;
    virtual bool RepetitionsFiltreIntelligent() const = 0;
    virtual bool RepetitionsMotsMemeFamille() const = 0;
    virtual bool RepetitionsInclNoms() const = 0;
    virtual bool RepetitionsInclAdjectifs() const = 0;
    virtual bool RepetitionsInclVerbes() const = 0;

    // Nodes (not owned), for callers that show, lock or observe a setting.
    virtual Reglage *PanneauCorrecteurAlertesMasquees() const = 0;
    virtual Reglage *PanneauCorrecteurVigimel() const = 0;
    virtual Reglage *PanneauCorrecteurExclusions() const = 0;
    virtual Reglage *PanneauCorrecteurGeneral() const = 0;
    virtual Reglage *PanneauLingAuteur() const = 0;
    virtual Reglage *PanneauLingConfusions() const = 0;
    virtual Reglage *PanneauLingGenerale() const = 0;
    virtual Reglage *PanneauLingMajuscules() const = 0;
    virtual Reglage *PanneauLingPonctuation() const = 0;
    virtual Reglage *PanneauMaisonComplementsUtilisateur() const = 0;
    virtual Reglage *PanneauMaisonMotsIgnores() const = 0;
    virtual Reglage *PanneauPourMaTypo() const = 0;
    virtual Reglage *PanneauPourMonUsage() const = 0;
    virtual Reglage *PanneauTypoEspaces() const = 0;
    virtual Reglage *PanneauTypoConventions() const = 0;
    virtual Reglage *ReglageAfficherAlertes() const = 0;
    virtual Reglage *ReglageVigimelAdressesExclues() const = 0;
    virtual Reglage *ReglageVigimelCorrection() const = 0;
    virtual Reglage *ReglageVigimelExclureAdresses() const = 0;
    virtual Reglage *ReglageVigimelExclusTexteRepris() const = 0;
    virtual Reglage *ReglageVigimelListeLogiciels() const = 0;
    virtual Reglage *ReglageVigimelPiecesJointes() const = 0;
    virtual Reglage *ReglageVigimelTonVexant() const = 0;
    virtual Reglage *ReglageVigimelTypo() const = 0;
    virtual Reglage *ReglageFiltreDialoguesLangue() const = 0;
    virtual Reglage *ReglageFiltreDialoguesStyle() const = 0;
    virtual Reglage *ReglageLangueMaternelleInitialisay() const = 0;
    virtual Reglage *ReglageReformulerAutoRuptures() const = 0;
    virtual Reglage *DonneGroupeControleDAccesAudio() const = 0;
    virtual Reglage *DonneDesactiverAudioDico() const = 0;
    virtual Reglage *DonneGroupeControleDAccesReformulation() const = 0;
    virtual Reglage *DonneDesactiverReformulation() const = 0;
    virtual Reglage *DonneDesactiverTraductionsDico() const = 0;
    virtual Reglage *DonneAccesComplementGlobal() const = 0;
    virtual Reglage *DonneAccesWikipedia() const = 0;
    virtual Reglage *DonneAccesRechercheWeb() const = 0;
    virtual Reglage *DonneAccesMoteurCartes() const = 0;
    virtual Reglage *MoteurCartes() const = 0;
    virtual Reglage *MoteurRechercheExterne() const = 0;
    virtual Reglage *MoteurGDT() const = 0;
    virtual Reglage *MoteurTermium() const = 0;
    virtual Reglage *MoteurAcademieMedecine() const = 0;
    virtual Reglage *MoteurAcademiePharmacie() const = 0;
    virtual Reglage *MoteurGoogleNgrams() const = 0;
    virtual Reglage *MoteurGoogleTrends() const = 0;
    virtual Reglage *MoteurUNTerm() const = 0;
    virtual Reglage *DonneNiveauFiltrage() const = 0;
    virtual Reglage *DonneFiltrerContenuAdulteWikipedia() const = 0;
    virtual Reglage *ReglageDicoAlerteSerialisay() const = 0;
    virtual Reglage *ReglageDicoPersoSerialisay() const = 0;
    virtual Reglage *ReglageDicoPersoOrganisationSerialisay() const = 0;
    virtual Reglage *ReglageDicoAlerteOrganisationSerialisay() const = 0;
    virtual Reglage *ReglageDicoPersoAChargerSerialisay() const = 0;
    virtual Reglage *ReglageDicoAlerteAChargerSerialisay() const = 0;

private:
    ContextePerso const *contexte = nullptr;
};
