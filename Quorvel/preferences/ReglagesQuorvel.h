#pragma once

// The catalogue of the program's own settings (which window opens at start,
// the corrector and dictionaries windows, printing, colours and fonts, the
// proxy, the synchronisation choices, values kept between runs), joined with
// the engine's linguistic settings into the one tree the settings window
// shows.
//
// Twelve tables of settings, identifiers of kind 4 (table, position). Every
// setting is built with impact 0, options 0 and synchronisation kind 0, so it
// goes to the registry's "Adaptateurs2" group, never into a settings set; the
// panels "Contrôle d’accès" and "Compléments" carry the lock, and what stands
// under them is never written by the preferences store.
//
// One process-wide instance, made from the personal context once its display
// locale is set (CreeInstance); it borrows the context's linguistic settings.
// Windows edit copies: a copy owns a clone of the linguistic settings and has
// no tree root until asked. GUI thread only.

#include <cstdint>
#include <vector>

#include "libcorekit/settings/Reglages.h"
#include "libcorekit/strings/UniChaine.h"

class ContextePerso;
class ReglagesLinguistiques;
class ReglagesLing;

// The identifier of a setting of this catalogue: kind 4, table, position.
constexpr IdReglage IdReglageQuorvel(unsigned int table, unsigned int position)
{
    return IdReglage(4, table, position);
}

class ReglagesQuorvel : public Reglages {
public:
    static constexpr unsigned int kTypeIdReglagesQuorvel = 4;
    static constexpr unsigned int kOptionReformulation = 0x8000;

    // The tables, in their order.
    enum eTableReglagesQuorvel : unsigned int {
        kTablePanneaux = 0,
        kTableGeneral = 1,
        kTableApparence = 2,
        kTableServeurProxy = 3,
        kTablePanneauProxy = 4,
        kTableValeursProxy = 5,
        kTableCompte = 6,
        kTablePanneauCompte = 7,
        kTableSynchronisation = 8,
        kTableMenuContextuel = 9,
        kTableValeursStockees = 10,
        kTableQuestionSynchronisation = 11,
        kNombreTablesReglagesQuorvel = 12,
    };

    static constexpr IdReglage Id(unsigned int table, unsigned int position)
    {
        return IdReglageQuorvel(table, position);
    }

    // The settings the program reads by name.
    static constexpr IdReglage kIdInterface = IdReglageQuorvel(kTablePanneaux, 0);
    static constexpr IdReglage kIdPanneauGeneral = IdReglageQuorvel(kTablePanneaux, 1);
    static constexpr IdReglage kIdPanneauApparence = IdReglageQuorvel(kTablePanneaux, 2);
    static constexpr IdReglage kIdPanneauControleDAcces = IdReglageQuorvel(kTablePanneaux, 3);
    static constexpr IdReglage kIdPanneauComplements = IdReglageQuorvel(kTablePanneaux, 4);
    static constexpr IdReglage kIdSectionOuverture = IdReglageQuorvel(kTableGeneral, 0);
    static constexpr IdReglage kIdFenetreDemarrage = IdReglageQuorvel(kTableGeneral, 1);
    static constexpr IdReglage kIdFermeSurCorrecteur = IdReglageQuorvel(kTableGeneral, 6);
    static constexpr IdReglage kIdOngletCorrecteur = IdReglageQuorvel(kTableGeneral, 7);
    static constexpr IdReglage kIdSectionDictionnairesEtGuides = IdReglageQuorvel(kTableGeneral, 10);
    static constexpr IdReglage kIdAlerteSonore = IdReglageQuorvel(kTableGeneral, 11);
    static constexpr IdReglage kIdRangeeTraduction = IdReglageQuorvel(kTableGeneral, 13);
    static constexpr IdReglage kIdImprimeDate = IdReglageQuorvel(kTableGeneral, 19);
    static constexpr IdReglage kIdCouleurSurlignes = IdReglageQuorvel(kTableApparence, 1);
    static constexpr IdReglage kIdCouleurSurlignesSecondaires = IdReglageQuorvel(kTableApparence, 2);
    static constexpr IdReglage kIdPoliceCorrecteur = IdReglageQuorvel(kTableApparence, 8);
    static constexpr IdReglage kIdPoliceDictionnaires = IdReglageQuorvel(kTableApparence, 9);
    static constexpr IdReglage kIdPoliceGuides = IdReglageQuorvel(kTableApparence, 10);
    static constexpr IdReglage kIdPanneauServeurProxy = IdReglageQuorvel(kTableServeurProxy, 0);
    static constexpr IdReglage kIdTypeProxy = IdReglageQuorvel(kTableValeursProxy, 0);
    static constexpr IdReglage kIdAdresseProxy = IdReglageQuorvel(kTableValeursProxy, 1);
    static constexpr IdReglage kIdPortProxy = IdReglageQuorvel(kTableValeursProxy, 2);
    static constexpr IdReglage kIdPanneauCompte = IdReglageQuorvel(kTableCompte, 0);
    static constexpr IdReglage kIdSynchroFavoris = IdReglageQuorvel(kTableSynchronisation, 0);
    static constexpr IdReglage kIdSynchroDicosPersos = IdReglageQuorvel(kTableSynchronisation, 1);
    static constexpr IdReglage kIdSynchroDicosPersosCreationAjout = IdReglageQuorvel(kTableSynchronisation, 2);
    static constexpr IdReglage kIdSynchroReglages = IdReglageQuorvel(kTableSynchronisation, 3);
    static constexpr IdReglage kIdSynchroAlertesMasquees = IdReglageQuorvel(kTableSynchronisation, 4);
    static constexpr IdReglage kIdNumeroEdition = IdReglageQuorvel(kTableValeursStockees, 0);
    static constexpr IdReglage kIdAfficherNouveautes = IdReglageQuorvel(kTableValeursStockees, 2);
    static constexpr IdReglage kIdAfficherPriseEnMain = IdReglageQuorvel(kTableValeursStockees, 3);
    static constexpr IdReglage kIdLiensPriseEnMain = IdReglageQuorvel(kTableValeursStockees, 4);
    static constexpr IdReglage kIdMasquerDetectionsIgnorees = IdReglageQuorvel(kTableValeursStockees, 10);
    static constexpr IdReglage kIdMasquerApercusRecherche = IdReglageQuorvel(kTableValeursStockees, 12);
    static constexpr IdReglage kIdPersonnalisationQ12 = IdReglageQuorvel(kTableValeursStockees, 13);
    // The repair of the dictionaries left out of the cloud folder ran.
    static constexpr IdReglage kIdReparationDicosFaite = IdReglageQuorvel(kTableValeursStockees, 15);
    static constexpr IdReglage kIdComplementAcademieMedecine = IdReglageQuorvel(kTableValeursStockees, 16);
    static constexpr IdReglage kIdComplementAcademiePharmacie = IdReglageQuorvel(kTableValeursStockees, 17);
    static constexpr IdReglage kIdNbMaxDocumentsCorrectionMulti = IdReglageQuorvel(kTableValeursStockees, 23);
    // The kind of differences the rephrasing bubble shows (0 to 3).
    static constexpr IdReglage kIdTypeDiffReformulation = IdReglageQuorvel(kTableValeursStockees, 25);
    static constexpr IdReglage kIdTriFavoris = IdReglageQuorvel(kTableValeursStockees, 26);
    // How many rephrasing requests may run at once (the service may announce
    // another count, which is stored here).
    static constexpr IdReglage kIdNbRequetesReformulation = IdReglageQuorvel(kTableValeursStockees, 24);
    // How long closing a corrector waits for the rephrasing requests it cancelled, in ms.
    static constexpr IdReglage kIdAttenteReformulationFermeture = IdReglageQuorvel(kTableValeursStockees, 27);
    static constexpr IdReglage kIdQuestionSynchronisation = IdReglageQuorvel(kTableQuestionSynchronisation, 0);
    static constexpr IdReglage kIdReponseSynchronisation = IdReglageQuorvel(kTableQuestionSynchronisation, 1);

    static constexpr char const kCleFenetreDemarrage[] = "preferences.fenetres.demarrage";
    static constexpr char const kCleAfficherPriseEnMain[] = "preferences.afficherPriseEnMainQ11";
    static constexpr char const kCleAfficherNouveautes[] = "preferences.afficherNouveautes";
    static constexpr char const kCleNumeroEdition[] = "preferences.numeroEditionQuorvel";
    static constexpr char const kClePersonnalisationQ12[] = "preferences.synchronisation.personnalisationQ12";
    static constexpr char const kCleNbMaxDocumentsCorrectionMulti[] =
        "preferences.interfaceCorrecteur.nbMaxDocumentsCorrectionMulti";
    static constexpr char const kCleTypeProxy[] = "preferences.proxy.type";
    static constexpr char const kCleAdresseProxy[] = "preferences.proxy.adresse";
    static constexpr char const kClePortProxy[] = "preferences.proxy.port";
    static constexpr char const kCleSynchroFavoris[] = "preferences.synchronisation.favoris";
    static constexpr char const kCleSynchroDicosPersos[] = "preferences.synchronisation.dicosPersos";
    static constexpr char const kCleSynchroReglages[] = "preferences.synchronisation.reglages";
    static constexpr char const kCleSynchroAlertesMasquees[] = "preferences.synchronisation.alertesMasquees";
    static constexpr char const kCleDicosPersosCreationAjout[] = "preferences.synchronisation.dicosPersosCreationAjout";
    static constexpr char const kCleMasquerApercusRecherche[] =
        "preferences.interfaceDictionnaires.masquerApercusRecherhe";
    static constexpr char const kClePoliceDictionnaires[] = "preferences.interfaceGenerale.policeDictionnairesLingQ9_DPI";
    static constexpr char const kClePoliceGuides[] = "preferences.interfaceGenerale.policeGuidesQ9_DPI";
    static constexpr char const kClePoliceCorrecteur[] = "preferences.interfaceGenerale.policeCorrecteurQ9_DPI";
    static constexpr char const kCleCouleurSurlignes[] = "preferences.interfaceGenerale.couleurSurlignes";
    static constexpr char const kCleCouleurSurlignesSecondaires[] =
        "preferences.interfaceGenerale.couleurSurlignesSecondaires";

    // The start windows of "Au démarrage, ouvrir :".
    enum eFenetreDemarrage : int {
        kDemarrageDictionnaires = 1,
        kDemarrageGuides = 4,
        kDemarrageNouveauDocument = 5,
    };

    // The catalogue of a personal context (null: without linguistic settings):
    // the twelve tables, the two locks, the former key, then the defaults.
    explicit ReglagesQuorvel(ContextePerso *contexte);
    // The copy the settings window and the proxy dialog edit: same tables and
    // identifiers, values cloned; it owns a clone of the source's linguistic
    // settings when the source is a catalogue of this kind.
    explicit ReglagesQuorvel(Reglages const &source);
    ReglagesQuorvel(ReglagesQuorvel const &source) : ReglagesQuorvel(static_cast<Reglages const &>(source)) {}
    ReglagesQuorvel &operator=(ReglagesQuorvel const &) = delete;
    ~ReglagesQuorvel() override;

    // The process-wide catalogue; null before CreeInstance. CreeInstance
    // replaces (and deletes) a previous instance; LibereInstance deletes it.
    static ReglagesQuorvel *Instance();
    static ReglagesQuorvel *CreeInstance(ContextePerso *contexte);
    static void LibereInstance();

    // The displayed tree's root, composed on the first call.
    Reglage *DonneRacine();

    void MetsValeursParDefaut();
    // Gives one of the two colours or three fonts of "Apparence" its default;
    // any other setting is left alone.
    void MetsValeurParDefaut(Reglage *reglage);
    // The three fonts' defaults, once the preferences store exists.
    void InitialisePolicesParDefaut();

    bool ChoixSynchronisationAFaire() const;
    void DonneReglagesPageSynchronisation(std::vector<Reglage *> &reglages) const;
    void AppliqueChoixSynchronisation();
    void DonneLiensPriseEnMain(std::vector<Reglage *> &reglages) const;
    bool ComplementMedecineAProposer() const;
    bool ComplementPharmacieAProposer() const;
    void MarqueComplementMedecinePropose();
    void MarqueComplementPharmaciePropose();
    bool ReglageDoitEtreAffiche(Reglage const *reglage) const;
    bool ComplementsDeRechercheOntChange(ReglagesQuorvel const &autre) const;
    bool CorrigeLangueEtTypo() const;
    bool TraiteDetectionsMultiples() const;
    uint16_t TrouveItemsSelectionnes() const;
    void ValideReglages(Reglage *change);
    void ReglagesConseilles(Reglage *parent, Reglage *panneau);
    void ReglagesPredefinis(int genre);

    ContextePerso *DonneContextePerso() const { return contexte; }
    // The linguistic settings, null without a context.
    ReglagesLinguistiques *DonneReglagesLinguistiques() const { return linguistiques; }
    // The same seen as the engine's class, null when they are another one.
    ReglagesLing *DonneReglagesLing() const;

    // The settings by identifier of this catalogue (null outside the tables).
    Reglage *DonneReglageQuorvel(IdReglage id) const;

    // ---- Readers and writers by name, for the application's own uses ----
    int DonneFenetreDemarrage() const { return Entier(kIdFenetreDemarrage); }
    void MetsFenetreDemarrage(int valeur) { MetsEntier(kIdFenetreDemarrage, valeur); }
    bool DonneAfficherPriseEnMain() const { return Booleen(kIdAfficherPriseEnMain); }
    void MetsAfficherPriseEnMain(bool valeur) { MetsBooleen(kIdAfficherPriseEnMain, valeur); }
    bool DonneAfficherNouveautes() const { return Booleen(kIdAfficherNouveautes); }
    void MetsAfficherNouveautes(bool valeur) { MetsBooleen(kIdAfficherNouveautes, valeur); }
    // 1: each correction opens in a window of its own; 0: in a tab.
    int DonneOngletCorrecteur() const { return Entier(kIdOngletCorrecteur); }
    void MetsOngletCorrecteur(int valeur) { MetsEntier(kIdOngletCorrecteur, valeur); }
    int DonneNumeroEdition() const { return Entier(kIdNumeroEdition); }
    void MetsNumeroEdition(int valeur) { MetsEntier(kIdNumeroEdition, valeur); }
    bool DonnePersonnalisationQ12() const { return Booleen(kIdPersonnalisationQ12); }
    void MetsPersonnalisationQ12(bool valeur) { MetsBooleen(kIdPersonnalisationQ12, valeur); }
    int DonneNbMaxDocumentsCorrectionMulti() const { return Entier(kIdNbMaxDocumentsCorrectionMulti); }
    void MetsNbMaxDocumentsCorrectionMulti(int valeur) { MetsEntier(kIdNbMaxDocumentsCorrectionMulti, valeur); }
    int DonneNbRequetesReformulation() const { return Entier(kIdNbRequetesReformulation); }
    void MetsNbRequetesReformulation(int n) { MetsEntier(kIdNbRequetesReformulation, n); }
    int DonneTypeDiffReformulation() const { return Entier(kIdTypeDiffReformulation); }
    void MetsTypeDiffReformulation(int type) { MetsEntier(kIdTypeDiffReformulation, type); }
    int DonneAttenteReformulationFermeture() const { return Entier(kIdAttenteReformulationFermeture); }
    void MetsAttenteReformulationFermeture(int ms) { MetsEntier(kIdAttenteReformulationFermeture, ms); }
    int DonneTypeProxy() const { return Entier(kIdTypeProxy); }
    void MetsTypeProxy(int valeur) { MetsEntier(kIdTypeProxy, valeur); }
    UniChaine DonneAdresseProxy() const;
    void MetsAdresseProxy(UniChaine const &valeur);
    int DonnePortProxy() const { return Entier(kIdPortProxy); }
    void MetsPortProxy(int valeur) { MetsEntier(kIdPortProxy, valeur); }
    bool DonneSynchroFavoris() const { return Booleen(kIdSynchroFavoris); }
    void MetsSynchroFavoris(bool valeur) { MetsBooleen(kIdSynchroFavoris, valeur); }
    bool DonneSynchroDicosPersos() const { return Booleen(kIdSynchroDicosPersos); }
    void MetsSynchroDicosPersos(bool valeur) { MetsBooleen(kIdSynchroDicosPersos, valeur); }
    bool DonneSynchroReglages() const { return Booleen(kIdSynchroReglages); }
    void MetsSynchroReglages(bool valeur) { MetsBooleen(kIdSynchroReglages, valeur); }
    bool DonneSynchroAlertesMasquees() const { return Booleen(kIdSynchroAlertesMasquees); }
    void MetsSynchroAlertesMasquees(bool valeur) { MetsBooleen(kIdSynchroAlertesMasquees, valeur); }
    bool DonneDicosPersosCreationAjout() const { return Booleen(kIdSynchroDicosPersosCreationAjout); }
    void MetsDicosPersosCreationAjout(bool valeur) { MetsBooleen(kIdSynchroDicosPersosCreationAjout, valeur); }
    // "preferences.interfaceGenerale.triFavoris": 0 in order of addition.
    int DonneTriFavoris() const { return Entier(kIdTriFavoris); }
    void MetsTriFavoris(int valeur) { MetsEntier(kIdTriFavoris, valeur); }
    bool DonneTriAlphabetiqueFavoris() const { return DonneTriFavoris() != 0; }
    void MetsTriAlphabetiqueFavoris(bool valeur) { MetsTriFavoris(valeur ? 1 : 0); }

    // --- Printing ---
    static constexpr char const kCleImprimeDate[] = "preferences.interfaceGenerale.ImprimeDate";
    // "Imprimer la date dans le pied de page"; true.
    bool DonneImprimeDate() const { return Booleen(kIdImprimeDate); }
    void MetsImprimeDate(bool valeur) { MetsBooleen(kIdImprimeDate, valeur); }
    // --- End of printing ---

    // ---- Overrides of the settings set ----
    unsigned int CalculeChgmtReglages(Reglages const &autre, std::vector<Reglage *> *changes) const override;
    using Reglages::Deserialise;
    void Deserialise(ConteneurPrefs *conteneur) override;
    bool Egal(Reglages const &autre) const override;
    using Reglages::Serialise;
    void Serialise(ConteneurPrefs *conteneur, eFiltreSerialisation filtre, bool sousRacineSeulement) const override;

    // The user chose, when turning on the synchronisation of personal
    // dictionaries, to synchronise the documents they already have. Kept in
    // memory only (false at each start); an edited copy carries it.
    bool synchroniseDocumentsActuels = false;

private:
    void ConstruisTables();
    int Entier(IdReglage id) const;
    void MetsEntier(IdReglage id, int valeur);
    bool Booleen(IdReglage id) const;
    void MetsBooleen(IdReglage id, bool valeur);

    ContextePerso *contexte = nullptr;
    ReglagesLinguistiques *linguistiques = nullptr;
    bool possedeLinguistiques = false;
    Reglage *racine = nullptr;
};
