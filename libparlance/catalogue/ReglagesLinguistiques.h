#pragma once

// The linguistic settings of a personal context as the other libraries see them:
// a settings set (Reglages) whose association lists the catalogue fills, held
// with the personal context it belongs to (not owned), and reachable by dotted
// key. ReglagesLing (libparlance/catalogue/ReglagesLing.h) is the engine's
// implementation.
//
// Access by key goes through two ordered indexes from a "."-separated key to a
// node (not owned): the linguistic index (access type 1) and the access-control
// index (access type 2: the settings an administrator or a parent locks). Both
// start empty in every constructor and are built once, on first need, from the
// object's own trees: the settings window's tree as CreeArborescence and the
// out-of-tree operations assemble it under a temporary root, then the extra
// roots RacinesDesIndex names. Where two nodes share a key the first met keeps
// it. Settings added to the trees after the build are not reachable by key.
//
// The build runs once, under a once-flag, so that analysis threads that read the
// context may race for the first look-up: the others wait for the first. While
// it runs it attaches the parentless roots to a temporary root and detaches them
// again, so no thread may walk the tree's parents meanwhile.

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Reglages.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

class ContextePerso;

// Which index a look-up by key reads: 1 the linguistic settings, 2 the
// access-control settings, 3 both (linguistic first).
enum eTypeAccesReglages : uint32_t {
    kAccesReglagesLinguistiques = 1,
    kAccesReglagesControleDAcces = 2,
    kAccesReglagesTous = 3,
};

class LIBPARLANCE_EXPORT ReglagesLinguistiques : public Reglages {
public:
    // Without a personal context (the context pointer is null).
    ReglagesLinguistiques() = default;
    explicit ReglagesLinguistiques(ContextePerso const &contexte) : contexte(&contexte) {}
    // Copies the settings set and the context pointer; the indexes start empty.
    ReglagesLinguistiques(ReglagesLinguistiques const &autre) : Reglages(autre), contexte(autre.contexte) {}
    // The same, recording each source node's copy.
    ReglagesLinguistiques(ReglagesLinguistiques const &autre, std::map<Reglage *, Reglage *> &correspondance)
        : Reglages(autre, correspondance), contexte(autre.contexte)
    {
    }
    ReglagesLinguistiques &operator=(ReglagesLinguistiques const &) = delete;
    ~ReglagesLinguistiques() override;

    ContextePerso const *DonneContextePerso() const { return contexte; }

    using Reglages::DonneReglage;
    // The setting of that key ("."-separated) in the indexes the access type
    // names, the linguistic one first; null when none holds it. Builds the
    // indexes on first need.
    Reglage *DonneReglage(UniChaine const &cle, eTypeAccesReglages acces) const;
    // Every indexed setting: the linguistic index in key order (bit 1), then the
    // access-control index in key order (bit 2). Empty before the indexes are
    // built (this does not build them).
    std::vector<Reglage *> DonneEnsembleReglages(eTypeAccesReglages acces) const;
    // Builds both indexes, once; later calls do nothing.
    virtual void InitialisationEnsembleReglages();

    // Whether the search complements differ between two settings objects: the
    // global switch, the map access and engine, the web engine, every
    // complement, Wikipedia, then the user's complements. False when either is
    // null.
    static bool ComplementsDeRechercheOntChange(ReglagesLinguistiques const *avant,
                                                ReglagesLinguistiques const *apres);
    // The default of the two terminology complements: false only for a United
    // States locale without French among the active languages.
    static bool DonneValeurDefautGDTEtTermium(ContextePerso const &contexte);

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

    // Assembling the settings window's tree under a root (the catalogue's
    // sections, and each language's out-of-tree settings).
    virtual void CreeArborescence(Reglage *racine) = 0;
    virtual void AjouteReglageHorsArborescenceMonolingue(Reglage *racine) = 0;

protected:
    // The roots indexed besides the assembled tree: in order, those of the
    // linguistic index, then those of the access-control index (never null).
    virtual void RacinesDesIndex(std::vector<Reglage *> &linguistiques,
                                 std::vector<Reglage *> &controleDAcces) const = 0;

private:
    using Index = std::map<UniChaine, Reglage *>;

    void ConstruisIndex();
    void ConstruisIndexUneFois() const;
    // Appends, in pre-order, every node under the root (itself included) whose
    // key is not empty.
    static void ParcoursReglage(Reglage *racine, std::vector<Reglage *> &resultat);
    static void Indexe(std::vector<Reglage *> const &racines, Index &index);

    ContextePerso const *contexte = nullptr;
    mutable Index indexLinguistique;
    mutable Index indexControleDAcces;
    mutable std::once_flag indexConstruitsUneFois;
    mutable std::atomic<bool> indexConstruits{false};
};
