#pragma once

// The program's preferences store: the single object through which windows,
// controllers and dialogs read, keep and write their preferences. It joins the
// registry stores of its base, the settings catalogue (ReglagesQuorvel), the
// current settings set (CtrlJeuxDeReglages), the engine preferences and
// linguistic settings of the personal context, and the window states of the
// dictionaries and guides windows.
//
// Where preferences live: the catalogue's settings that cannot be
// synchronised in the "Adaptateurs2" group of the product's per-user key; the
// synchronisable (linguistic) settings in the current set's file; the window
// states in the "Adaptateurs" group. Settings under a locked panel are never
// written here. A setter names the section it saves; saving only fills the
// caches and the set in memory, Ecris writes them.
//
// Notifications to subscribers (no datum): 200 after a settings set was
// applied or a change announced, 201 after the quick-alert setting, 202 after
// hiding or showing ignored detections. Change flags with a bit in 0x7D07 go
// to every open corrector; the flag 8 refreshes every module window.
//
// Prefs is abstract; PrefsQt is the one concrete store. One instance, reached
// through Prefs::Instance() and PrefsQt::Instance(). GUI thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "Quorvel/application-core/PreferencesQuorvelMultiProjets.h"
#include "libappcore/connector/InfoMenuQuorvel.h"
#include "libcorekit/foundation/ListeTDePtr.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/catalogue/ReglagesMonolingues.h"
#include "libparlance/personal/PrefsLing.h"

class Adaptateur1;
class ReglagesQuorvel;

class Prefs : public PreferencesQuorvelMultiProjets {
public:
    static constexpr unsigned int kAvisReglagesAppliques = 200;
    static constexpr unsigned int kAvisReglRapideAlertes = 201;
    static constexpr unsigned int kAvisMasquerDetectionsIgnorees = 202;
    static constexpr unsigned int kMasqueDrapeauxCorrecteurs = 0x7D07;
    static constexpr unsigned int kDrapeauRafraichisFenetres = 8;

    // The dictionaries window's state.
    struct PrefsBibliotheque {
        PrefsBibliotheque();
        ~PrefsBibliotheque();
        PrefsBibliotheque(PrefsBibliotheque const &) = delete;
        PrefsBibliotheque &operator=(PrefsBibliotheque const &) = delete;
        UniChaine mot;
        int32_t ouvrage = 0;
        int32_t tailleListeHistorique = 50;
        nbk::ListeTDePtr histEtats; // of UniChaine, owned
        std::vector<int32_t> histFleches;
        int32_t langueActives = 0;
        int32_t languesImportees = 0;
    };
    // The guides window's state; the article pairs (language, number) by
    // language 1 (French) and 2 (English).
    struct PrefsGuides {
        PrefsGuides();
        ~PrefsGuides();
        PrefsGuides(PrefsGuides const &) = delete;
        PrefsGuides &operator=(PrefsGuides const &) = delete;
        bool estSurRecherche = false;
        UniChaine mot;
        std::map<int32_t, std::pair<int32_t, int32_t>> articles;
        int32_t langueDernierArticle = 0;
        nbk::ListeTDePtr histEtats;
        std::vector<int32_t> histFleches;
        int32_t languesImportees = 0;
    };
    // Blue, green, red.
    struct sCouleurPrefs {
        uint8_t bleu = 0;
        uint8_t vert = 0;
        uint8_t rouge = 0;
        bool operator==(sCouleurPrefs const &) const = default;
    };

    ~Prefs() override;

    // The published store; null before the application creates it.
    static Prefs *Instance();

    // ---- The table of virtual operations ----
    void AppliquePreferencesMoteur() override;
    void ChargePreferences(UniChaine const &section) override = 0;
    virtual void RechargeJeuDeReglages() = 0;
    // Flag true: nothing is written, true. Otherwise the null section saved,
    // both cached stores and the current set written; false when any write
    // failed (each failure logged under "Preferences").
    virtual bool Ecris(bool rienAEcrire) = 0;
    virtual bool ContientCle(UniChaine const &cle) = 0;
    virtual void SauvegardeSection(UniChaine const &section) = 0;
    virtual bool EstSansVersionPrecedente() = 0;
    virtual UniChaine DonneNomPoliceStandard();
    virtual int DonneTaillePoliceDefaut();
    virtual UniChaine DonneNomPolice(int type) = 0;
    virtual int DonneTaillePoliceEnPixels(int type) = 0;
    virtual int DonneTaillePoliceEnPoints(int type) = 0;
    virtual sCouleurPrefs DonneCouleur(bool primaire);

    // Engine preferences; setters and toggles save the section named.
    virtual void MetsAffichePhonetiqueDefs(bool affiche);
    virtual typAlphabetPhonetique BasculeAlphabetPhonetique();
    virtual void MetsAlphabetPhonetique(typAlphabetPhonetique alphabet);
    virtual typAlphabetPhonetique DonneAlphabetPhonetique();
    virtual bool BasculerAfficheTraductionsDefs();
    virtual bool BasculerAfficheTraductionsCooc();
    virtual bool DonneAfficheTraductionsDefs();
    virtual bool DonneAfficheTraductionsCooc();
    virtual bool DonneAfficheDefsDesLocutions();
    virtual void MetsAfficheDefsDesLocutions(bool affiche);
    virtual bool SurlignePrepositions();
    virtual void MetsSurlignePrepositions(bool surligne);
    virtual bool DonneAfficheExemplesSupplementaires();
    virtual bool BasculeAfficheExemplesSupplementaires();
    virtual bool BasculerAffichePhonetiqueDefs();
    virtual bool DonneAffichePhonetiqueDefs();
    virtual eAccentPrononciation BasculeAccentPrononciationSelonLangue(eLangue langue);
    virtual void MetsAccentPrononciationSelonLangue(eLangue langue, eAccentPrononciation accent);
    virtual bool DonneSujetConjugEstMasculin();
    virtual void MetsSujetConjugEstMasculin(bool masculin);
    virtual bool AfficheDecoupageSyll();
    virtual void MetsAfficheDecoupageSyll(bool affiche);

    // Imposed access values (the machine configuration); the current value
    // when none is imposed.
    virtual bool DonneFiltrerContenuAdulteWikipediaImpose() = 0;
    virtual bool DonneFiltrageContenuDicosImpose() = 0;
    virtual bool DonneAccesRechercheWebImpose() = 0;
    virtual bool DonneAccesWikipediaImpose() = 0;
    virtual bool DonneAccesComplementGlobalImpose() = 0;
    virtual std::vector<UniChaine> DonneListeImposee() = 0;
    virtual int DonneMoteurRechercheExterneImpose() = 0;
    virtual bool DonneAccesMoteurCartesImpose() = 0;
    virtual int DonneEntierImpose() = 0;
    virtual bool DonneMoteurGDTImpose() = 0;
    virtual bool DonneMoteurTermiumImpose() = 0;
    virtual bool DonneMoteurGoogleNgramsImpose() = 0;
    virtual bool DonneMoteurGoogleTrendsImpose() = 0;
    virtual bool DonneMoteurUNTermImpose() = 0;
    virtual bool DonneMoteurAcademieMedecineImpose() = 0;
    virtual bool DonneMoteurAcademiePharmacieImpose() = 0;
    virtual bool DonneDesactiverAudioDicoImpose() = 0;
    virtual bool DonneDesactiverReformulationImpose() = 0;

    virtual bool DonneMasquerApercusRecherche();
    virtual void MetsMasquerApercusRecherche(bool masquer);
    virtual void OublieReponsesDialogues();

    // ---- Other operations ----
    Adaptateur1 &DonneAdaptateurBibliotheque();
    Adaptateur1 &DonneAdaptateurGuides();
    std::vector<UniChaine> DonneHistoriqueBibliotheque() const;
    std::vector<UniChaine> DonneHistoriqueGuides() const;
    PrefsBibliotheque &DonnePrefsBibliotheque() { return bibliotheque; }
    PrefsGuides &DonnePrefsGuides() { return guides; }
    InfoMenuQuorvel &DonneInfoMenu() { return infoMenu; }
    void InitialiseInfoMenu();
    void PrepareDicosACharger();
    void MetsDicosAlerte(UniChaine const &liste, UniChaine const &organisation, UniChaine const &aCharger);
    void MetsDicosPerso(UniChaine const &liste, UniChaine const &organisation, UniChaine const &aCharger);
    // The documents managers' names for the two above: the three texts into
    // the engine preferences, written to the registry when one changed.
    void MetsChainesDicosAlerte(UniChaine const &liste, UniChaine const &organisation, UniChaine const &aCharger)
    {
        MetsDicosAlerte(liste, organisation, aCharger);
    }
    void MetsChainesDicosPerso(UniChaine const &liste, UniChaine const &organisation, UniChaine const &aCharger)
    {
        MetsDicosPerso(liste, organisation, aCharger);
    }
    bool OnPermetAjoutDicoAlerte();
    bool OnPermetAjoutDicoPers();
    void MetsMoteurAcademieMedecine(bool actif);
    void MetsMoteurAcademiePharmacie(bool actif);
    void MetsReglRapideAlertes(bool actif);
    void MetsReglagesLingJSON(UniChaine const &json);
    bool EstSynchroFavorisActive();
    bool EstSynchroDicosPersoActive();
    bool EstSynchroDicosPersoCreationAjoutActive();
    // "preferences.synchronisation.DicoPersoQ10Migray": the once-per-profile
    // repair of the dictionaries of the cloud folder ran.
    bool EstReparationDicosFaite();
    void MetsReparationDicosFaite(bool faite);
    bool EstSynchroJeuxDeReglagesActive();
    bool EstSynchroAlertesMasqueesActive();
    void MetsSynchroFavorisActive(bool actif);
    void MetsSynchroDicosPersoActive(bool actif);
    void MetsSynchroJeuxDeReglagesActive(bool actif);
    void MetsSynchroAlertesMasqueesActive(bool actif);
    void BasculeMasquerDetectionsIgnorees();
    void MetsTriFavoris(int tri);
    void MarqueComplementsAcademieProposes();
    void SauvegardeReglagesEtPreferences();
    unsigned int CalculeChangementsReglages(ReglagesQuorvel const &instantane, bool force);
    unsigned int DonneDrapeauxEnAttente() const { return drapeauxEnAttente; }
    void AnnonceChangementReglages();
    void ActiveJeuDeReglages(UniChaine const &identifiant);
    void ReactiveJeuCourant();
    bool OuvreConfigProjet(UniChemin const &dossier);
    bool JeuLocalEstCourant();
    bool InstantaneDiffere();
    bool TermineEditionConfigProjet(bool garder);
    void SupprimeJeuLocal();
    // The key the host of the corrected document gives it, kept for the
    // session (never written to the stores); empty until a host gives one.
    void MetsCleDocument(UniChaine const &cle) { cleDocument = cle; }
    UniChaine const &DonneCleDocument() const { return cleDocument; }

protected:
    explicit Prefs(ContextePerso *contexte);

    // The rereading sequence: the personal-dictionary folder, both cached
    // stores, ChargePreferences with the null string, then the two
    // dictionary rights of the network configuration.
    void ActualisePreferences();
    virtual void MigreEmplacementDicoPerso() = 0;
    // The Prefs part of ChargePreferences: the access values into the engine
    // and the window states of the section.
    void ChargePartiePrefs(UniChaine const &section);

    PrefsBibliotheque bibliotheque;
    PrefsGuides guides;
    unsigned int drapeauxEnAttente = 0;
    InfoMenuQuorvel infoMenu;
    UniChaine cleDocument;
    std::unique_ptr<Adaptateur1> adaptateurBibliotheque;
    std::unique_ptr<Adaptateur1> adaptateurGuides;

    static Prefs *instancePrefs;
};
