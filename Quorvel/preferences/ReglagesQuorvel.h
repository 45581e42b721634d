#pragma once

// The program's settings catalogue, as far as the application core reads it:
// one accessor per setting, each with its default. The values live in memory
// for now; the stored catalogue (settings sets, the preferences window) takes
// their place behind the same accessors, so callers never name a store.
//
// The keys are those of the stored catalogue, for the store that completes it.
// GUI thread only.

#include "libcorekit/strings/UniChaine.h"

class ReglagesQuorvel {
public:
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

    // The start windows of "Au démarrage, ouvrir :".
    enum eFenetreDemarrage : int {
        kDemarrageDictionnaires = 1,
        kDemarrageGuides = 4,
        kDemarrageNouveauDocument = 5,
    };

    // Every setting at its default.
    ReglagesQuorvel();
    ReglagesQuorvel(ReglagesQuorvel const &) = default;
    ReglagesQuorvel &operator=(ReglagesQuorvel const &) = default;
    virtual ~ReglagesQuorvel();

    // The application's settings, created at their defaults on first use.
    static ReglagesQuorvel &Instance();
    // Puts every setting back to its default (tests, a reset of the catalogue).
    static void Reinitialise();

    // "Au démarrage, ouvrir :" (1 dictionaries, 4 guides, 5 a new document); 1.
    int DonneFenetreDemarrage() const { return fenetreDemarrage; }
    void MetsFenetreDemarrage(int valeur) { fenetreDemarrage = valeur; }
    // The getting-started window at the next start; true.
    bool DonneAfficherPriseEnMain() const { return afficherPriseEnMain; }
    void MetsAfficherPriseEnMain(bool valeur) { afficherPriseEnMain = valeur; }
    // The what's-new window at the next start; true.
    bool DonneAfficherNouveautes() const { return afficherNouveautes; }
    void MetsAfficherNouveautes(bool valeur) { afficherNouveautes = valeur; }
    // The edition number of the last run; 0.
    int DonneNumeroEdition() const { return numeroEdition; }
    void MetsNumeroEdition(int valeur) { numeroEdition = valeur; }
    // Whether the synchronisation choices were set up for this version; false.
    bool DonnePersonnalisationQ12() const { return personnalisationQ12; }
    void MetsPersonnalisationQ12(bool valeur) { personnalisationQ12 = valeur; }
    // The most documents a folder correction takes; 1000.
    int DonneNbMaxDocumentsCorrectionMulti() const { return nbMaxDocumentsCorrectionMulti; }
    void MetsNbMaxDocumentsCorrectionMulti(int valeur) { nbMaxDocumentsCorrectionMulti = valeur; }
    // The proxy: kind (0 automatic, 2 the system's, 3 HTTP, 4 SOCKS5; 0),
    // address (empty) and port (0).
    int DonneTypeProxy() const { return typeProxy; }
    void MetsTypeProxy(int valeur) { typeProxy = valeur; }
    UniChaine DonneAdresseProxy() const { return adresseProxy; }
    void MetsAdresseProxy(UniChaine const &valeur) { adresseProxy = valeur; }
    int DonnePortProxy() const { return portProxy; }
    void MetsPortProxy(int valeur) { portProxy = valeur; }
    // The four synchronised kinds and the creation of personal dictionaries by
    // synchronisation; all false.
    bool DonneSynchroFavoris() const { return synchroFavoris; }
    void MetsSynchroFavoris(bool valeur) { synchroFavoris = valeur; }
    bool DonneSynchroDicosPersos() const { return synchroDicosPersos; }
    void MetsSynchroDicosPersos(bool valeur) { synchroDicosPersos = valeur; }
    bool DonneSynchroReglages() const { return synchroReglages; }
    void MetsSynchroReglages(bool valeur) { synchroReglages = valeur; }
    bool DonneSynchroAlertesMasquees() const { return synchroAlertesMasquees; }
    void MetsSynchroAlertesMasquees(bool valeur) { synchroAlertesMasquees = valeur; }
    bool DonneDicosPersosCreationAjout() const { return dicosPersosCreationAjout; }
    void MetsDicosPersosCreationAjout(bool valeur) { dicosPersosCreationAjout = valeur; }
    // The favourites in alphabetical order; false.
    bool DonneTriAlphabetiqueFavoris() const { return triAlphabetiqueFavoris; }
    void MetsTriAlphabetiqueFavoris(bool valeur) { triAlphabetiqueFavoris = valeur; }

    // --- Printing ---
    static constexpr char const kCleImprimeDate[] = "preferences.interfaceGenerale.ImprimeDate";
    // "Imprimer la date dans le pied de page"; true.
    bool DonneImprimeDate() const { return imprimeDate; }
    void MetsImprimeDate(bool valeur) { imprimeDate = valeur; }
    // --- End of printing ---

private:
    int fenetreDemarrage = kDemarrageDictionnaires;
    bool afficherPriseEnMain = true;
    bool afficherNouveautes = true;
    int numeroEdition = 0;
    bool personnalisationQ12 = false;
    int nbMaxDocumentsCorrectionMulti = 1000;
    int typeProxy = 0;
    UniChaine adresseProxy;
    int portProxy = 0;
    bool synchroFavoris = false;
    bool synchroDicosPersos = false;
    bool synchroReglages = false;
    bool synchroAlertesMasquees = false;
    bool dicosPersosCreationAjout = false;
    bool triAlphabetiqueFavoris = false;
    bool imprimeDate = true; // printing
};
