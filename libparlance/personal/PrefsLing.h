#pragma once

// The linguistic preferences of a personal context: PrefsLingPub is the face the
// analysis, the dictionaries and the programs read, PrefsLing the engine's own
// implementation (the same object; DonnePrefsPrivees answers it).
//
// Most preferences are settings of the context's catalogue (ReglagesLing),
// read and written there at once, so every PrefsLing of one context (a copy
// included) sees the others' writes. The rest are values the object itself
// holds for the life of the context (permissions, paths, fonts, platform, the
// network dictionaries the deployment declares): the programs set them after
// creation, nothing saves them, and a copy has its own.
//
// A catalogue setting that the catalogue lacks answers false, 0 or empty, and
// a write to it does nothing. Used on the thread that owns the context.

#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/InfoDicoReseau.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/catalogue/ReglagesMonolingues.h"

class AReglages;
class ContextePerso;
class DicoPrefUtilisateur;
class PrefsLing;

// The platform a host declares: 1 iPad, 2 iPhone, 4 Windows, 5 Linux; the
// desktop program declares 4, the asynchronous-correction library 5.
enum typPlateforme : int32_t {
    typPlateformeIPad = 1,
    typPlateformeIPhone = 2,
    typPlateformeWindows = 4,
    typPlateformeLinux = 5,
};

// The content-filtering level: 1 filters the words, translations and citations
// that can be censored; any other level filters nothing.
enum typNiveauFiltrage : int32_t {};
// The phonetic alphabet of the pages: 2 selects a phonetic converter's second
// conversion, any other value its fifth.
enum typAlphabetPhonetique : int32_t {};
// The font display of the pages: 2 selects the second font style.
enum typAffichagePolice : int32_t {};
// The English neural correction model.
enum eModeleNeuroEN : int32_t {};
// The map engine of the search complements.
enum eMoteurCartes : int32_t {};

// A font of the pages: its name and its size in pixels.
struct typPoliceAffichage {
    UniChaine nom;
    int taille = 0;
    bool operator==(typPoliceAffichage const &) const = default;
};

class LIBPARLANCE_EXPORT PrefsLingPub {
public:
    PrefsLingPub() = default;
    PrefsLingPub(PrefsLingPub const &) = default;
    PrefsLingPub &operator=(PrefsLingPub const &) = default;
    virtual ~PrefsLingPub();

    virtual PrefsLing const &DonnePrefsPrivees() const = 0;
    virtual PrefsLing &DonnePrefsPrivees() = 0;
    virtual bool DesactiverAudioDico() const = 0;
    virtual bool DesactiverReformulation() const = 0;
    virtual bool DesactiverTraductionsDico() const = 0;
    virtual bool FiltreContenuWikipedia() const = 0;
    // The search complements answer true only while the global switch
    // "complementsRecherche.reglageGlobal" is on as well, which an administrator
    // or a parent may lock.
    virtual bool AccesWikipedia() const = 0;
    virtual bool AccesMoteurCartes() const = 0;
    // The object's own flag, the global switch and the map complement.
    virtual bool AfficheCarteDansDefinitions() const = 0;
    virtual bool AfficheCoordonneesDansDefinitions() const = 0;
    virtual bool AfficheLocutionFautive() const = 0;
    // The object's own flag, on a desktop platform (not 1 nor 2), when the visual
    // dictionary's shared data exists and accepts these preferences.
    virtual bool AfficheVignetteVisuelDansDefinition() const = 0;
    virtual bool AffichePatrimoinesMondiaux() const = 0;
    virtual bool AnalyseurMonofil() const = 0;
    // The first flag is kept as DicoPersoPresent, then the catalogue takes the
    // structure.
    virtual void AssigneReglagesLibQorv(AReglages const *reglages) = 0;
    // Switches: each writes the negation of its setting (the alphabet: 2 becomes
    // 1, anything else 2) and answers the value now held.
    virtual typAlphabetPhonetique BasculerAlphabetPhonetique() = 0;
    virtual bool BasculerAfficheDefsDesLocutions() = 0;
    virtual bool BasculerAfficheTraductionsDefs() = 0;
    virtual bool BasculerAfficheTraductionsCooc() = 0;
    virtual bool BasculerAffichePhonetiqueDefs() = 0;
    virtual bool BasculerAffichePhonetiqueConj() = 0;
    virtual void BasculerMVA() = 0;
    virtual bool DesactiveModuleVisuelQuorvel() const = 0;
    virtual bool DicoAlerteDefautInitialisay() const = 0;
    virtual bool DicoPersoDefautInitialisay() const = 0;
    virtual bool DicoPersoPresent() const = 0;
    virtual typAffichagePolice DonneAffichagePolice() const = 0;
    virtual bool DonneAfficheDefsDesLocutions() const = 0;
    virtual bool DonneAfficheTraductionsDefs() const = 0;
    virtual bool DonneAfficheTraductionsCooc() const = 0;
    virtual bool DonneAffichePhonetiqueDefs() const = 0;
    virtual bool DonneAffichePhonetiqueConj() const = 0;
    virtual typAlphabetPhonetique DonneAlphabetPhonetique() const = 0;
    virtual eAccentPrononciation DonneAccentPrononciationSelonLangue(eLangue langue) const = 0;
    virtual typPlateforme DonnePlateforme() const = 0;
    virtual bool DonneCacherPrononciation() const = 0;
    virtual UniChaine DonneChaineDicoAlerteSerialisay() const = 0;
    virtual UniChaine DonneChaineDicoAlerteOrganisationSerialisay() const = 0;
    virtual UniChaine DonneChaineDicoAlerteAChargerSerialisay() const = 0;
    virtual UniChaine DonneChaineDicoPersoSerialisay() const = 0;
    virtual UniChaine DonneChaineDicoPersoOrganisationSerialisay() const = 0;
    virtual UniChaine DonneChaineDicoPersoAChargerSerialisay() const = 0;
    virtual UniChemin DonneCheminAlertesMasquees() const = 0;
    virtual ContextePerso const &DonneContextePerso() const = 0;
    // French and English both active.
    virtual bool DonneEstMultilingue() const = 0;
    virtual bool DonneConserverDonneesEtatCorr() const = 0;
    virtual UniChemin DonneCheminDossierEtatCorr() const = 0;
    virtual bool DonneConserverEtatCorrDocAnonyme() const = 0;
    virtual int DonneDureeDocAnonymeEtatCorr() const = 0;
    virtual bool DonneReformulerAutoRuptures() const = 0;
    virtual int DonneLimiteEspaceEtatCorr() const = 0;
    virtual int DonneLimiteNbFichiersEtatCorr() const = 0;
    virtual int DonneIntervalleEnregEtatCorr() const = 0;
    virtual typNiveauFiltrage DonneNiveauFiltrage() const = 0;
    virtual UniChaine DonneSymboleDeviseSelonRegion() const = 0;
    virtual UniChaine DonneRegionPourRA(eLangue langue) = 0;
    virtual UniChaine DonneRegionPourRA(eLangue langue) const = 0;
    virtual UniChaine DonneRegionPourSyntheseVocale(eLangue langue) = 0;
    virtual UniChaine DonneRegionPourSyntheseVocale(eLangue langue) const = 0;
    virtual bool ExclusTexteReprisCourriel() const = 0;
    virtual eLangueAffichage LangueDAffichageInterface() const = 0;
    virtual bool LangueEstActive(eLangue langue) const = 0;
    virtual uint32_t LanguesActives() const = 0;
    // The e-mail check's languages; the stored 0 (both) is answered as 6.
    virtual uint32_t LanguesActivesVigimel() const = 0;
    virtual void MetsAffichagePolice(typAffichagePolice affichage) = 0;
    virtual void MetsPoliceDictionnaires(UniChaine const &nom, int taille) = 0;
    virtual void MetsPoliceGuides(UniChaine const &nom, int taille) = 0;
    virtual void MetsAfficheCarteDansDefinitions(bool affiche) = 0;
    virtual void MetsAfficheCoordonneesDansDefinitions(bool affiche) = 0;
    virtual void MetsAfficheLocutionFautive(bool affiche) = 0;
    virtual void MetsAfficheVignetteVisuelDansDefinition(bool affiche) = 0;
    virtual void MetsAffichePatrimoinesMondiaux(bool affiche) = 0;
    virtual void MetsAfficheDefsDesLocutions(bool affiche) = 0;
    virtual void MetsAfficheTraductionsDefs(bool affiche) = 0;
    virtual void MetsAffichePhonetiqueDefs(bool affiche) = 0;
    virtual void MetsAffichePhonetiqueConj(bool affiche) = 0;
    virtual void MetsAfficheExemplesSupplementaires(bool affiche) = 0;
    virtual void MetsAlphabetPhonetique(typAlphabetPhonetique alphabet) = 0;
    // Also switches the shared analysis workers to or from one thread.
    virtual void MetsAnalyseurMonofil(bool monofil) = 0;
    virtual eAccentPrononciation BasculeAccentPrononciationSelonLangue(eLangue langue) = 0;
    virtual void MetsAccentPrononciationSelonLangue(eLangue langue, eAccentPrononciation accent) = 0;
    virtual void MetsPlateforme(typPlateforme plateforme) = 0;
    virtual void MetsAccesRechercheWeb(bool acces) = 0;
    virtual void MetsAccesComplementGlobal(bool acces) = 0;
    virtual void MetsAccesWikipedia(bool acces) = 0;
    virtual void MetsAccesMoteurCartes(bool acces) = 0;
    virtual void MetsCacherPrononciation(bool cacher) = 0;
    virtual void MetsChaineDicoAlerteSerialisay(UniChaine const &chaine) = 0;
    virtual void MetsChaineDicoAlerteOrganisationSerialisay(UniChaine const &chaine) = 0;
    virtual void MetsChaineDicoAlerteAChargerSerialisay(UniChaine const &chaine) = 0;
    virtual void MetsChaineDicoPersoSerialisay(UniChaine const &chaine) = 0;
    virtual void MetsChaineDicoPersoOrganisationSerialisay(UniChaine const &chaine) = 0;
    virtual void MetsChaineDicoPersoAChargerSerialisay(UniChaine const &chaine) = 0;
    virtual void MetsCheminAlertesMasquees(UniChemin const &chemin) = 0;
    virtual void MetsCheminDossierDicoPersoDefautReseau(UniChaine const &chemin) = 0;
    virtual void MetsCheminFichPers(UniChaine const &chemin) = 0;
    virtual void MetsCheminModuleVisuel(UniChaine const &chemin) = 0;
    virtual void MetsCheminModuleZovizezIze(UniChaine const &chemin) = 0;
    virtual void MetsCheminsGlossaires(std::vector<UniChemin> const &chemins) = 0;
    virtual void MetsComplementsUtilisateur(nbk::ListeT<UniChaine> const &complements) = 0;
    virtual void MetsDicoAlerteDefautInitialisay(bool initialisay) = 0;
    virtual void MetsDicoPersoDefautInitialisay(bool initialisay) = 0;
    // Entering the web-watch mode applies its profile to the catalogue; leaving
    // it changes no setting.
    virtual void MetsEstDansWebVigile(bool webVigile) = 0;
    virtual void MetsFiltrerContenuAdulteWikipedia(bool filtrer) = 0;
    virtual void MetsDesactiverAudioDico(bool desactiver) = 0;
    virtual void MetsDesactiverReformulation(bool desactiver) = 0;
    // 6 (both) is stored as 0; any other mask as it is.
    virtual void MetsLanguesActivesVigimel(uint32_t masque) = 0;
    virtual void MetsModeRechercheRapideMobile(bool rapide) = 0;
    // Any level but 0 turns the filtering of the dictionaries on.
    virtual void MetsNiveauFiltrage(typNiveauFiltrage niveau) = 0;
    virtual void MetsPermetAjoutDicoAlerte(bool permet) = 0;
    virtual void MetsPermetAjoutDicoPers(bool permet) = 0;
    virtual void MetsPermetCreationEtAjoutDeDicoAlerte(bool permet) = 0;
    virtual void MetsPermetCreationEtAjoutDeDicoPerso(bool permet) = 0;
    virtual void MetsPermetModuleVisuelQuorvel(bool permet) = 0;
    // Stores the platform: 1 also shows world heritage sites and leaves the quick
    // mobile search off, 2 turns the quick mobile search on.
    virtual void MetsPrefsConseillees(typPlateforme plateforme) = 0;
    virtual void MetsPrefsTestDePerformance() = 0;
    virtual void MetsReglRapideAlertes(bool actif) = 0;
    virtual void MetsReglagesLingJSON(UniChaine const &json) = 0;
    virtual void MetsMoteurRechercheExterne(ReglagesLing::eMoteurRechercheExterne moteur) = 0;
    virtual void MetsMoteurGDT(bool actif) = 0;
    virtual void MetsMoteurTermium(bool actif) = 0;
    virtual void MetsMoteurGoogleNgrams(bool actif) = 0;
    virtual void MetsMoteurGoogleTrends(bool actif) = 0;
    virtual void MetsMoteurUNTerm(bool actif) = 0;
    virtual void MetsMoteurAcademieMedecine(bool actif) = 0;
    virtual void MetsMoteurAcademiePharmacie(bool actif) = 0;
    virtual void MetsMoteursDeRechercheMonolingues(std::map<UniChaine, bool> &moteurs) = 0;
    virtual bool ModeRechercheRapideMobile() const = 0;
    virtual bool ReglRapideAlertes() const = 0;
    virtual bool RetourDeChariotEstFinDePara() const = 0;
    virtual bool OnPermetAjoutDicoAlerte() const = 0;
    virtual bool OnPermetAjoutDicoPers() const = 0;
    virtual bool OnPermetCreationEtAjoutDeDicoAlerte() const = 0;
    virtual bool OnPermetCreationEtAjoutDeDicoPerso() const = 0;
    virtual bool SurlignePrepositions() const = 0;
    virtual void MetsSurlignePrepositions(bool surligne) = 0;
    virtual bool DonneAfficheExemplesSupplementaires() const = 0;
    virtual bool BasculeAfficheExemplesSupplementaires() = 0;
    virtual bool DonneSujetConjugEstMasculin() const = 0;
    virtual void MetsSujetConjugEstMasculin(bool masculin) = 0;
    virtual bool AfficheDecoupageSyll() const = 0;
    virtual void MetsAfficheDecoupageSyll(bool affiche) = 0;
    // Copies: a change counts once given back.
    virtual std::vector<InfoDicoReseau> DonneDicosPersoReseau() const = 0;
    virtual std::vector<InfoDicoReseau> DonneDicosAlerteReseau() const = 0;
    virtual void MetsDicosPersoReseau(std::vector<InfoDicoReseau> const &dicos) = 0;
    virtual void MetsDicosAlerteReseau(std::vector<InfoDicoReseau> const &dicos) = 0;
    // Drops from the stored records of a kind the network records the network
    // deployment no longer declares, keeping every other record in its order;
    // the string is written back even when nothing was dropped.
    virtual void SynchroniserPreferencesDicosAlerteReseau() = 0;
    virtual void SynchroniserPreferencesDicosPersoReseau() = 0;
    virtual void VerifieReglagesApresChargementInitial() = 0;
    virtual void MetsPermetAccesPrononciation(bool permet) = 0;
    virtual bool DonnePermetAccesPrononciation() const = 0;
};

class LIBPARLANCE_EXPORT PrefsLing : public PrefsLingPub {
public:
    // Keeps the context (not owned) and gives the object's own values their
    // initial state.
    explicit PrefsLing(ContextePerso &contexte);
    // Member-wise: the copy shares the context, hence the catalogue.
    PrefsLing(PrefsLing const &autre) = default;
    PrefsLing &operator=(PrefsLing const &autre) = default;
    ~PrefsLing() override;

    // A copy on the heap, owned by the caller.
    PrefsLing *Clone() const;

    PrefsLing const &DonnePrefsPrivees() const override;
    PrefsLing &DonnePrefsPrivees() override;
    bool DesactiverAudioDico() const override;
    bool DesactiverReformulation() const override;
    bool DesactiverTraductionsDico() const override;
    bool FiltreContenuWikipedia() const override;
    bool AccesWikipedia() const override;
    bool AccesMoteurCartes() const override;
    bool AfficheCarteDansDefinitions() const override;
    bool AfficheCoordonneesDansDefinitions() const override;
    bool AfficheLocutionFautive() const override;
    bool AfficheVignetteVisuelDansDefinition() const override;
    bool AffichePatrimoinesMondiaux() const override;
    bool AnalyseurMonofil() const override;
    void AssigneReglagesLibQorv(AReglages const *reglages) override;
    typAlphabetPhonetique BasculerAlphabetPhonetique() override;
    bool BasculerAfficheDefsDesLocutions() override;
    bool BasculerAfficheTraductionsDefs() override;
    bool BasculerAfficheTraductionsCooc() override;
    bool BasculerAffichePhonetiqueDefs() override;
    bool BasculerAffichePhonetiqueConj() override;
    void BasculerMVA() override;
    bool DesactiveModuleVisuelQuorvel() const override;
    bool DicoAlerteDefautInitialisay() const override;
    bool DicoPersoDefautInitialisay() const override;
    bool DicoPersoPresent() const override;
    typAffichagePolice DonneAffichagePolice() const override;
    bool DonneAfficheDefsDesLocutions() const override;
    bool DonneAfficheTraductionsDefs() const override;
    bool DonneAfficheTraductionsCooc() const override;
    bool DonneAffichePhonetiqueDefs() const override;
    bool DonneAffichePhonetiqueConj() const override;
    typAlphabetPhonetique DonneAlphabetPhonetique() const override;
    eAccentPrononciation DonneAccentPrononciationSelonLangue(eLangue langue) const override;
    typPlateforme DonnePlateforme() const override;
    bool DonneCacherPrononciation() const override;
    UniChaine DonneChaineDicoAlerteSerialisay() const override;
    UniChaine DonneChaineDicoAlerteOrganisationSerialisay() const override;
    UniChaine DonneChaineDicoAlerteAChargerSerialisay() const override;
    UniChaine DonneChaineDicoPersoSerialisay() const override;
    UniChaine DonneChaineDicoPersoOrganisationSerialisay() const override;
    UniChaine DonneChaineDicoPersoAChargerSerialisay() const override;
    UniChemin DonneCheminAlertesMasquees() const override;
    ContextePerso const &DonneContextePerso() const override;
    bool DonneEstMultilingue() const override;
    bool DonneConserverDonneesEtatCorr() const override;
    UniChemin DonneCheminDossierEtatCorr() const override;
    bool DonneConserverEtatCorrDocAnonyme() const override;
    int DonneDureeDocAnonymeEtatCorr() const override;
    bool DonneReformulerAutoRuptures() const override;
    int DonneLimiteEspaceEtatCorr() const override;
    int DonneLimiteNbFichiersEtatCorr() const override;
    int DonneIntervalleEnregEtatCorr() const override;
    typNiveauFiltrage DonneNiveauFiltrage() const override;
    UniChaine DonneSymboleDeviseSelonRegion() const override;
    UniChaine DonneRegionPourRA(eLangue langue) override;
    UniChaine DonneRegionPourRA(eLangue langue) const override;
    UniChaine DonneRegionPourSyntheseVocale(eLangue langue) override;
    UniChaine DonneRegionPourSyntheseVocale(eLangue langue) const override;
    bool ExclusTexteReprisCourriel() const override;
    eLangueAffichage LangueDAffichageInterface() const override;
    bool LangueEstActive(eLangue langue) const override;
    uint32_t LanguesActives() const override;
    uint32_t LanguesActivesVigimel() const override;
    void MetsAffichagePolice(typAffichagePolice affichage) override;
    void MetsPoliceDictionnaires(UniChaine const &nom, int taille) override;
    void MetsPoliceGuides(UniChaine const &nom, int taille) override;
    void MetsAfficheCarteDansDefinitions(bool affiche) override;
    void MetsAfficheCoordonneesDansDefinitions(bool affiche) override;
    void MetsAfficheLocutionFautive(bool affiche) override;
    void MetsAfficheVignetteVisuelDansDefinition(bool affiche) override;
    void MetsAffichePatrimoinesMondiaux(bool affiche) override;
    void MetsAfficheDefsDesLocutions(bool affiche) override;
    void MetsAfficheTraductionsDefs(bool affiche) override;
    void MetsAffichePhonetiqueDefs(bool affiche) override;
    void MetsAffichePhonetiqueConj(bool affiche) override;
    void MetsAfficheExemplesSupplementaires(bool affiche) override;
    void MetsAlphabetPhonetique(typAlphabetPhonetique alphabet) override;
    void MetsAnalyseurMonofil(bool monofil) override;
    eAccentPrononciation BasculeAccentPrononciationSelonLangue(eLangue langue) override;
    void MetsAccentPrononciationSelonLangue(eLangue langue, eAccentPrononciation accent) override;
    void MetsPlateforme(typPlateforme plateforme) override;
    void MetsAccesRechercheWeb(bool acces) override;
    void MetsAccesComplementGlobal(bool acces) override;
    void MetsAccesWikipedia(bool acces) override;
    void MetsAccesMoteurCartes(bool acces) override;
    void MetsCacherPrononciation(bool cacher) override;
    void MetsChaineDicoAlerteSerialisay(UniChaine const &chaine) override;
    void MetsChaineDicoAlerteOrganisationSerialisay(UniChaine const &chaine) override;
    void MetsChaineDicoAlerteAChargerSerialisay(UniChaine const &chaine) override;
    void MetsChaineDicoPersoSerialisay(UniChaine const &chaine) override;
    void MetsChaineDicoPersoOrganisationSerialisay(UniChaine const &chaine) override;
    void MetsChaineDicoPersoAChargerSerialisay(UniChaine const &chaine) override;
    void MetsCheminAlertesMasquees(UniChemin const &chemin) override;
    void MetsCheminDossierDicoPersoDefautReseau(UniChaine const &chemin) override;
    void MetsCheminFichPers(UniChaine const &chemin) override;
    void MetsCheminModuleVisuel(UniChaine const &chemin) override;
    void MetsCheminModuleZovizezIze(UniChaine const &chemin) override;
    void MetsCheminsGlossaires(std::vector<UniChemin> const &chemins) override;
    void MetsComplementsUtilisateur(nbk::ListeT<UniChaine> const &complements) override;
    void MetsDicoAlerteDefautInitialisay(bool initialisay) override;
    void MetsDicoPersoDefautInitialisay(bool initialisay) override;
    void MetsEstDansWebVigile(bool webVigile) override;
    void MetsFiltrerContenuAdulteWikipedia(bool filtrer) override;
    void MetsDesactiverAudioDico(bool desactiver) override;
    void MetsDesactiverReformulation(bool desactiver) override;
    void MetsLanguesActivesVigimel(uint32_t masque) override;
    void MetsModeRechercheRapideMobile(bool rapide) override;
    void MetsNiveauFiltrage(typNiveauFiltrage niveau) override;
    void MetsPermetAjoutDicoAlerte(bool permet) override;
    void MetsPermetAjoutDicoPers(bool permet) override;
    void MetsPermetCreationEtAjoutDeDicoAlerte(bool permet) override;
    void MetsPermetCreationEtAjoutDeDicoPerso(bool permet) override;
    void MetsPermetModuleVisuelQuorvel(bool permet) override;
    void MetsPrefsConseillees(typPlateforme plateforme) override;
    void MetsPrefsTestDePerformance() override;
    void MetsReglRapideAlertes(bool actif) override;
    void MetsReglagesLingJSON(UniChaine const &json) override;
    void MetsMoteurRechercheExterne(ReglagesLing::eMoteurRechercheExterne moteur) override;
    void MetsMoteurGDT(bool actif) override;
    void MetsMoteurTermium(bool actif) override;
    void MetsMoteurGoogleNgrams(bool actif) override;
    void MetsMoteurGoogleTrends(bool actif) override;
    void MetsMoteurUNTerm(bool actif) override;
    void MetsMoteurAcademieMedecine(bool actif) override;
    void MetsMoteurAcademiePharmacie(bool actif) override;
    void MetsMoteursDeRechercheMonolingues(std::map<UniChaine, bool> &moteurs) override;
    bool ModeRechercheRapideMobile() const override;
    bool ReglRapideAlertes() const override;
    bool RetourDeChariotEstFinDePara() const override;
    bool OnPermetAjoutDicoAlerte() const override;
    bool OnPermetAjoutDicoPers() const override;
    bool OnPermetCreationEtAjoutDeDicoAlerte() const override;
    bool OnPermetCreationEtAjoutDeDicoPerso() const override;
    bool SurlignePrepositions() const override;
    void MetsSurlignePrepositions(bool surligne) override;
    bool DonneAfficheExemplesSupplementaires() const override;
    bool BasculeAfficheExemplesSupplementaires() override;
    bool DonneSujetConjugEstMasculin() const override;
    void MetsSujetConjugEstMasculin(bool masculin) override;
    bool AfficheDecoupageSyll() const override;
    void MetsAfficheDecoupageSyll(bool affiche) override;
    std::vector<InfoDicoReseau> DonneDicosPersoReseau() const override;
    std::vector<InfoDicoReseau> DonneDicosAlerteReseau() const override;
    void MetsDicosPersoReseau(std::vector<InfoDicoReseau> const &dicos) override;
    void MetsDicosAlerteReseau(std::vector<InfoDicoReseau> const &dicos) override;
    void SynchroniserPreferencesDicosAlerteReseau() override;
    void SynchroniserPreferencesDicosPersoReseau() override;
    void VerifieReglagesApresChargementInitial() override;
    void MetsPermetAccesPrononciation(bool permet) override;
    bool DonnePermetAccesPrononciation() const override;

    // Added by the engine's object.
    bool AccesComplementGlobal() const;
    // ORs the languages of the mask (bit 1 << language) into the active ones.
    virtual void AjouteLanguesActives(uint32_t masque);
    typPoliceAffichage DonnePoliceDictionnaires() const;
    typPoliceAffichage DonnePoliceGuides() const;
    ContextePerso &DonneContextePerso();
    // The context's catalogue: every catalogue read and write goes through it.
    ReglagesLing const &DonneReglagesLing() const;
    ReglagesLing &DonneReglagesLing();

    // Search complements without a slot of their own, under the global switch
    // like the others.
    bool AccesRechercheWeb() const;
    bool MoteurGDT() const;
    bool MoteurTermium() const;
    bool MoteurGoogleNgrams() const;
    bool MoteurGoogleTrends() const;
    bool MoteurUNTerm() const;
    bool MoteurAcademieMedecine() const;
    bool MoteurAcademiePharmacie() const;
    eMoteurCartes MoteurCartes() const;
    ReglagesLing::eMoteurRechercheExterne MoteurRechercheExterne() const;
    // A copy of the user's search complements.
    nbk::ListeT<UniChaine> ComplementsUtilisateur() const;
    bool CorrectionNeuronaleEN() const { return correctionNeuronaleEN; }
    eModeleNeuroEN ModeleNeuroEN() const { return modeleNeuroEN; }

    // Object's own values without a slot.
    bool PermetModuleVisuelQuorvel() const { return moduleVisuelPermis; }
    UniChaine CheminModuleVisuel() const { return cheminModuleVisuel; }
    UniChaine DonneNomFiltreTeX() const { return cheminModuleTeX; }
    std::vector<UniChemin> DonneCheminsGlossaires() const { return cheminsGlossaires; }
    UniChaine DonneCheminDossierDicoPersoDefautReseau() const { return cheminDossierDicoPersoDefautReseau; }
    UniChaine CheminFichPers() const { return cheminFichPers; }
    bool EstDansWebVigile() const { return webVigile; }

    // The catalogue settings the preferences read and write, one per accessor
    // (the switches reuse their readers' settings).
    enum class eReglagePref : uint8_t {
        AfficheDecoupageSyll,
        DesactiverAudioDico,
        DesactiverReformulation,
        DesactiverTraductionsDico,
        DicoAlerteDefautInitialisay,
        DicoPersoDefautInitialisay,
        AfficheDefsDesLocutions,
        AfficheExemplesSupplementaires,
        AffichePhonetiqueConj,
        AffichePhonetiqueDefs,
        AfficheTraductionsCooc,
        AfficheTraductionsDefs,
        AlphabetPhonetique,
        ChaineDicoPerso,
        ChaineDicoAlerte,
        ChaineDicoPersoOrganisation,
        ChaineDicoAlerteOrganisation,
        ChaineDicoPersoACharger,
        ChaineDicoAlerteACharger,
        CheminAlertesMasquees,
        CheminDossierEtatCorr,
        ConserverDonneesEtatCorr,
        ConserverEtatCorrDocAnonyme,
        DureeDocAnonymeEtatCorr,
        IntervalleEnregEtatCorr,
        LimiteEspaceEtatCorr,
        LimiteNbFichiersEtatCorr,
        NiveauFiltrage,
        ReformulerAutoRuptures,
        SujetConjugEstMasculin,
        FiltreContenuWikipedia,
        MoteurCartes,
        MoteurRechercheExterne,
        ReglRapideAlertes,
        RetourDeChariotEstFinDePara,
        SurlignePrepositions,
        ComplementsUtilisateur,
        AccesComplementGlobal,
        AccesMoteurCartes,
        AccesRechercheWeb,
        AccesWikipedia,
        MoteurAcademieMedecine,
        MoteurAcademiePharmacie,
        MoteurGDT,
        MoteurGoogleNgrams,
        MoteurGoogleTrends,
        MoteurTermium,
        MoteurUNTerm,
        LanguesTraiteesVigimel,
        Nombre,
    };
    // The kind of value a setting holds.
    enum class eGenrePref : uint8_t { Booleen, Entier, Chaine, ListeChaines };
    struct ReglagePref {
        eReglagePref quoi;
        // The dotted key of the catalogue.
        char const *cle;
        eGenrePref genre;
    };
    // The table, in the order of eReglagePref.
    static std::span<ReglagePref const> TableReglagesPrefs();

protected:
    // Gives back their initial values to the visual-module flags, the
    // dictionary permissions and the personal-dictionary-present flag, the
    // web-watch mode, the single-thread analyser, the English neural correction
    // and model, the display flags of the definitions, the quick mobile search,
    // the font display and the hide-pronunciation flag. Languages, paths,
    // lists, fonts, platform and pronunciation access stay.
    void InitReglages();

    // Whether the network deployment still declares a network record of the
    // stored preference strings: a personal dictionary declared in the network
    // ini or lying in the default network folder; an alert-rule list declared
    // among the network alert-rule lists (so that the user's choices for a list
    // the deployment still imposes survive the synchronisation).
    virtual bool DicoReseauEstDeclare(DicoPrefUtilisateur const &dico) const;

    // The node of a setting of the table; null when the catalogue lacks it.
    Reglage *Noeud(eReglagePref quoi) const;
    bool Booleen(eReglagePref quoi) const;
    int Entier(eReglagePref quoi) const;
    UniChaine Chaine(eReglagePref quoi) const;
    void Mets(eReglagePref quoi, bool valeur);
    void Mets(eReglagePref quoi, int valeur);
    void Mets(eReglagePref quoi, UniChaine const &valeur);

private:
    bool BasculeBooleen(eReglagePref quoi);
    void SynchronisePreferencesReseau(eReglagePref chaine);

    ContextePerso *contexte;
    uint32_t languesActives = 0;
    bool moduleVisuelPermis = false;
    bool moduleVisuelDesactive = false;
    UniChaine cheminModuleVisuel;
    bool cacherPrononciation = false;
    UniChaine cheminModuleTeX;
    bool dicoPersoPresent = true;
    bool permetAjoutDicoAlerte = true;
    bool permetAjoutDicoPers = true;
    bool permetCreationEtAjoutDeDicoAlerte = true;
    bool permetCreationEtAjoutDeDicoPerso = true;
    std::vector<UniChemin> cheminsGlossaires;
    std::vector<InfoDicoReseau> dicosPersoReseau;
    std::vector<InfoDicoReseau> dicosAlerteReseau;
    UniChaine cheminDossierDicoPersoDefautReseau;
    UniChaine cheminFichPers;
    bool webVigile = false;
    bool analyseurMonofil = false;
    bool correctionNeuronaleEN = true;
    eModeleNeuroEN modeleNeuroEN{};
    bool afficheCarte = true;
    bool afficheCoordonnees = true;
    bool afficheLocutionFautive = true;
    bool afficheVignetteVisuel = true;
    bool affichePatrimoinesMondiaux = true;
    bool modeRechercheRapideMobile = false;
    typAffichagePolice affichagePolice = static_cast<typAffichagePolice>(1);
    typPoliceAffichage policeDictionnaires;
    typPoliceAffichage policeGuides;
    typPlateforme plateforme = typPlateformeLinux;
    bool permetAccesPrononciation = false;
};
