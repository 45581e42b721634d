#pragma once

// The application logic object of the main program: it owns the engine's
// start for its personal context, the list of module windows and the factory
// of module windows by module kind, and opens the tools. One instance per
// process, reached through Appli::Instance(): null before CApp::Demarre
// creates it and after CApp's destructor deletes it.
//
// The operations that other subsystems call are virtual, so that tests install
// a recording subclass (Quorvel/tests/soutien/AppliEnregistreuse.h) as the
// process-wide pointer. Everything runs on the GUI thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "libappcore/connector/QorvDefs.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/constants/ParametresPage.h"
#include "libparlance/engine/ErreurChargement.h"

class AgentTexteur;
class InterfaceRovavo_MotResultat;
struct InterfaceRovavo_OptionRecherche;
class CtrlEtats;
struct EtatAbstrait;
class SourceEtats;
class StockageHistoriqueNavigation;
class CtrlFavoris;
class ContextePerso;
class InfosInterfaceTexteur;
class InstallationServicesExternesQuorvel;
namespace rdico {
class MotPourAjoutDuCorrecteur;
}
class InterfaceQuorvelAgentTexteur;
class DAlerteInfo;
namespace DDialogue {
class DAlerteReceveur;
}
class FenModule;
class QWidget;
class Reglage;
class DErreur;
class QObject;
namespace synchro {
class ClientNuvaris;
class DocumentNuvaris;
class Metadonnees;
class GestionnaireDocumentsSynchronisables;
class GestionnaireFavorisNuvaris;
} // namespace synchro

class Appli {
public:
    // The answers of the engine start (DemarreMoteur), acted upon by
    // ICApp::TraiteResultatInitialisation.
    enum ResultatDemarrage : int {
        kDemarrageReussi = 0,
        // The installation data check failed: the download assistant is offered.
        kDemarrageDonneesInvalides = 1,
        // A module is missing, incompatible or damaged: the modules window shows.
        kDemarrageModuleEnErreur = 2,
        // An exception left the engine's start.
        kDemarrageException = 3,
    };

    // Builds a module window of one kind for this application object; null when
    // it cannot. The window registers itself (ICApp::InscrisFenModule).
    using FabriqueFenModule = std::function<FenModule *(Appli &)>;

    // The process-wide pointer. MetsInstance does not take ownership: CApp
    // creates and deletes the object.
    static Appli *Instance();
    static void MetsInstance(Appli *appli);

    // Allocates the personal context; nothing of the engine is started yet.
    Appli();
    Appli(Appli const &) = delete;
    Appli &operator=(Appli const &) = delete;
    virtual ~Appli();

    // ---- Start and end ----
    // Starts the engine for the personal context (InitLocaleLibparlance, then
    // InitLib for French and English), keeping the load-error table. Runs once
    // per process: later calls give the first result. ouvrirCorrecteur: the
    // start also prepares the corrector.
    virtual int DemarreMoteur(bool ouvrirCorrecteur);
    // Completes the start once the engine is loaded, then sets the started flag.
    virtual void CompleteDemarrage();
    // The post-start step, after CompleteDemarrage.
    virtual void ApresDemarrage();
    // The shut-down step, run before the object is deleted: managers stopped,
    // engine finalised. Later calls do nothing.
    virtual void Arrete();
    // True once CompleteDemarrage has run.
    bool EstDemarre() const { return demarre; }

    ContextePerso *DonneContextePerso() const { return contextePerso.get(); }
    // A copy of the engine's load errors, filled by DemarreMoteur.
    libparlance::TableErreursChargement DonneErreursChargement() const;

    // ---- Module windows ----
    // The windows that exist, in the order of their registration.
    std::vector<FenModule *> const &DonneFenetresModules() const { return fenetres; }
    // Adds a window to the list (once).
    virtual void InscrisFenModule(FenModule *fenetre);
    // Removes a window from the list; nothing when it is not in it.
    virtual void RetireFenModule(FenModule *fenetre);
    // A window closes: it leaves the list and the windows that depend on it are
    // updated.
    virtual void TraiteFermetureFenModule(FenModule *fenetre);
    // Whether a window of that module kind is in the list (1: a corrector).
    virtual bool PossedeFenModule(int genre) const;
    // A window being destroyed leaves the list (no virtual call: the window is
    // no longer whole).
    void OublieFenModuleDetruite(FenModule *fenetre);

    // The factory table, by module kind. Each module window's issue registers
    // its factory; a kind without one falls back to the modules window.
    static void InscrisFabriqueFenModule(QorvDefs::eTypeModule type, FabriqueFenModule fabrique);
    static void RetireFabriqueFenModule(QorvDefs::eTypeModule type);
    static bool ExisteFabriqueFenModule(QorvDefs::eTypeModule type);
    // The first registered window of that kind; when there is none and creer is
    // true, one built by the factory (null without a factory).
    virtual FenModule *DonneFenModule(QorvDefs::eTypeModule type, bool creer);

    // ---- Tools ----
    // Opens the tool of the module (1 corrector on the agent's document, 2
    // dictionaries, 3 guides, 5 personal dictionaries, 6 internal editor) on the
    // agent's word or the given text. A tool whose window is not registered is
    // logged under "Lancement" and the modules window shows instead. False when
    // nothing could be shown.
    virtual bool LanceOutil(AgentTexteur *agent, QorvDefs::eTypeModule module, uint32_t ouvrage, int valeur1,
                            int valeur2, UniChaine const &mot, eLangue langue);
    virtual void OuvreDictionnaires(int ouvrage, UniChaine const &texte, AgentTexteur *agent,
                                    UniChaine const &texteAppelant, int position, UniChaine const &etatNavigation,
                                    eLangue langue);
    // The same with the word result already found (borrowed: the window's
    // controller keeps its own copy) and the request of the look-up; the
    // fifth argument of both is the caller's code (4 from the corrector's
    // windows, 0 for a connected application's text, -1 otherwise).
    virtual void OuvreDictionnaires(int ouvrage, UniChaine const &texte, AgentTexteur *agent,
                                    InterfaceRovavo_MotResultat const *mot, int code,
                                    InterfaceRovavo_OptionRecherche const &requete, bool drapeau, eLangue langue);
    // The dictionaries window runs the request (its work type travels in it)
    // and is shown; without a dictionaries window, the modules window stands
    // in. False for a request not valid for the active languages.
    virtual bool LanceRequeteDictionnaires(class RequeteBibliotheque const &requete);
    virtual void OuvreGuides(int guide, UniChaine const &texte, eLangue langue, int position, AgentTexteur *agent);
    virtual void OuvrePreferencesSurPage(int section, int valeur);
    // The personal dictionaries window on a named dictionary (empty: none), then
    // the existing files of the list are added to it.
    virtual void OuvreDictionnairesPersonnels(UniChaine const &nomDictionnaire,
                                              std::vector<UniChaine> const &fichiers = {});
    // ---- The personal dictionaries window, as the corrector's commands reach it ----
    // Each makes or brings forward the personal dictionaries window
    // (LanceOutil, module 5) and hands it the request; without that window
    // the modules window stands in.
    // Words to add (a text without word information is added as a text).
    virtual void AjouteMotsDansDicoPerso(std::vector<rdico::MotPourAjoutDuCorrecteur> const &mots);
    // An entry (its number as a decimal text, its text, its dictionary
    // kind), or a search for the text.
    virtual void AfficheEntreeDicoPerso(UniChaine const &numero, UniChaine const &texte, int genreDictionnaire);
    virtual void ChercheDansDicoPerso(UniChaine const &texte);
    // A personal alert rule (rule and dictionary identifiers), and a new rule
    // started for a word or a text in a language.
    virtual void AfficheRegleAlertePerso(UniChaine const &regle, UniChaine const &dictionnaire);
    virtual void AjouteRegleAlertePerso(UniChaine const &mot, eLangue langue);
    // The guides on an article (language and article packed in one value),
    // from a caller kind (4 the corrector), with a text to highlight.
    virtual void OuvreGuidesSurArticle(uint32_t article, int genre, UniChaine const &texteSurligne);
    // Brings the single favourites window forward, creating it when needed.
    virtual void OuvreFavoris();
    // The favourites window in a language on a section of its tree (1 the
    // dictionaries' favourites, 2 their history, 3 the guides' favourites, 4
    // their history); false when there is none to show.
    virtual bool OuvreFavorisSur(eLangue langue, int section);
    // The alert "La commande a échoué." over the active window.
    virtual void AlerteCommandeEchouee();
    // The alert shown instead of the guides window when no guide is installed.
    virtual void AlerteGuidesAbsents();
    // Refreshes the favourites window when it is open.
    virtual void RafraichisFavoris();
    // Inverts the favourites' alphabetical order (a setting) and refreshes
    // the favourites window.
    virtual void BasculeTriAlphabetique();
    // Tells the user that a favourites file could not be imported.
    virtual void SignaleErreurImportation(UniChaine const &fichier);
    // The shared navigation history of a kind (0 the dictionaries, 1 the
    // guides; null for another kind), made on first request and kept to the
    // end of the application; a given source becomes the history's source.
    virtual std::shared_ptr<CtrlEtats> DonneCtrlBibliotheque(int genre, SourceEtats *source = nullptr);
    // Clears a navigation history with what goes with it (the current
    // entry, the recent searches, the saved history): 2 the dictionaries'
    // (through the dictionaries window's controller when it is open, else a
    // passing one), 3 the guides' (likewise the guides window's). Another
    // kind does nothing.
    virtual void EffaceHistorique(int genre);
    // Shows a navigation state in the dictionaries window (which takes its own
    // reference), then brings the window forward unless sansMontrer. Without a
    // dictionaries window the request is logged and the modules window shows.
    virtual void AfficheEtatDictionnaires(EtatAbstrait *etat, bool sansMontrer);
    // The last receiver of an internal link of a dictionaries page, after the
    // window and the work's controller; true when it handled the action.
    virtual bool TraiteLienInterne(TypeAction action, ParametresLien const &parametres);

    // ---- Activation ----
    // Clears the application-deactivated flag, then the work on activation.
    virtual void TraiteApplicationActivee();
    // Once at a time: the open windows react, then the application-deactivated
    // flag is set.
    virtual void TraiteApplicationDesactivee();

    // ---- Preferences and data ----
    // Writes the application preferences, not forced.
    virtual void EcritPreferences();
    // Removes the user's data of the product (a start for the uninstallation).
    virtual void NettoieDesinstallation();
    // The window alerts of the application take as parent (the active module
    // window, or none).
    virtual QWidget *DonneFenetreParente() const;

    // ---- Settings changes (the preferences store) ----
    // The change flags of the live settings go to every open corrector's
    // controller; the correctors' side belongs to the corrector window.
    virtual void NotifieCorrecteursChangementReglages(unsigned int drapeaux);
    // Every registered module window refreshes itself.
    virtual void RafraichisFenetresModules();
    // The open windows take the new display fonts, highlight colours or
    // underline colour of the settings (a change of the search complements
    // alone also refreshes them): the module windows refresh themselves.
    virtual void MetsAJourApparenceFenetres(bool policesChangees, bool couleursChangees,
                                            bool couleurSoulignesChangee);

    // ---- Settings panels ----
    // Asks the user (parent: the given widget), then forgets every remembered
    // answer of the dialogs (PrefsQt::OublieReponsesDialogues); whether done.
    virtual bool RetablisDialogues(QWidget *parent);
    // Runs an action button of a settings panel by its action name; false for a
    // name this program does not know or whose owner is not built yet.
    virtual bool TraiteActionReglage(QWidget *panneau, UniChaine const &nomAction);
    // Opens the settings window on the panel of a settings node (nothing while
    // the settings window is not built).
    virtual void OuvrePreferencesSurReglage(Reglage const *reglage, int valeur);

    // ---- Restart questions of the settings ----
    // Asked without blocking, window-modal to the parent; the answer reaches
    // the receiver: kBoutonMaison2 "Maintenant", kBoutonMaison1 "Plus tard",
    // kBoutonAnnuler when the question is dismissed.
    virtual void DemandeRelanceLangue(QWidget *parent, DDialogue::DAlerteReceveur *receveur);
    virtual void DemandeRelanceProxy(QWidget *parent, DDialogue::DAlerteReceveur *receveur);
    // The corrector must be restarted for the simultaneous language and
    // typography correction: an information with one button.
    virtual void AnnonceRelanceCorrecteur(QWidget *parent, DDialogue::DAlerteReceveur *receveur);

    // ---- Text agents ----
    // Makes the agent of a reserved document identifier ("DicoPerso",
    // "CorrectionMultiDocument") from the description; null when it cannot.
    using FabriqueAgent =
        std::function<std::unique_ptr<InterfaceQuorvelAgentTexteur>(InfosInterfaceTexteur const &infos)>;
    // Whether the identifier is one of the program's own text sources.
    static bool EstIdDocumentReserve(UniChaine const &idDocument);
    static void InscrisFabriqueAgent(UniChaine const &idDocument, FabriqueAgent fabrique);
    static void RetireFabriqueAgent(UniChaine const &idDocument);
    // The agent of a reserved identifier, by its factory; null (and logged)
    // while the identifier has none.
    static std::unique_ptr<InterfaceQuorvelAgentTexteur> CreeAgentReserve(InfosInterfaceTexteur const &infos);
    // The held agent whose identifier is not empty and equals the text; none
    // otherwise.
    virtual AgentTexteur *DonneAgentParIdDocument(UniChaine const &idDocument) const;
    // Takes the agent into the list (once): it lives until LibereAgent or the
    // shut-down.
    void GardeAgent(AgentTexteur *agent);
    // Deletes a held agent; nothing for one the list does not hold.
    void LibereAgent(AgentTexteur *agent);
    bool TientAgent(AgentTexteur const *agent) const;
    // A module kind gives its agent back: nothing for an empty reference;
    // the kind leaves the agent's kinds; when none remains the agent is
    // suspended (fin false) or ended (fin true), removed from the list,
    // deleted, and the reference emptied.
    virtual void LibereAgentTexteur(int module, AgentTexteur *&agent, bool fin);
    // The window's kind leaves its agent's kinds; with none left the agent is
    // removed and deleted, not suspended first.
    virtual void LibereAgentTexteurFenModule(FenModule *fenetre);
    // Every registered module window bound to the agent forgets it; while the
    // agents are being walked, the agent waits (once) until the walk ends.
    virtual void DetacheAgentTexteurDesFenModules(AgentTexteur *agent);
    // The walk of the agents (the deactivation's): detachments wait for its
    // end, then run.
    void DebuteParcoursAgents() { parcoursAgents = true; }
    void TermineParcoursAgents();
    std::size_t DonneNombreAgents() const { return agents.size(); }

    // ---- Mail correctors ----
    // Closes the corrector of the first held mail agent (its host a mail
    // client) whose identifier is the text; nothing for an empty identifier or
    // when no such agent is held. True when a corrector was closed.
    virtual bool FermeCorrecteurCourriel(UniChaine const &idDocument);
    // The held mail agent FermeCorrecteurCourriel acts upon; none otherwise.
    AgentTexteur *DonneAgentCourrielParIdDocument(UniChaine const &idDocument) const;

    // ---- Corrector's history ----
    // Deletes every saved correction state of the folder the personal
    // context's preferences name; nothing on a folder that is not one.
    virtual void VideHistoriqueCorrecteur();

protected:
    // Closes the corrector (its tab, or its window when it is the last tab)
    // that works on the agent; false, logged under "Lancement", when none does.
    virtual bool FermeCorrecteurDeAgent(AgentTexteur *agent);

    // The modules window shown in place of a tool whose window does not exist
    // yet. Protected and virtual so that tests can see it without a window.
    virtual void MontreFenModulesAuLieuDe(QorvDefs::eTypeModule module);

private:
    std::unique_ptr<ContextePerso> contextePerso;
    std::vector<FenModule *> fenetres;
    libparlance::TableErreursChargement erreursChargement;
    bool moteurDemarre = false;
    int resultatMoteur = kDemarrageReussi;
    bool demarre = false;
    bool arrete = false;
    bool desactivationEnCours = false;
    std::vector<std::unique_ptr<AgentTexteur>> agents;
    bool parcoursAgents = false;
    std::vector<AgentTexteur *> agentsADetacher;
    std::shared_ptr<CtrlEtats> historiques[2];
    // The histories' file, from the end of the start to the shut-down.
    std::unique_ptr<StockageHistoriqueNavigation> stockageHistorique;
    // The favourites, from the end of the start to the shut-down, and their
    // cloud document's manager, registered with the client under 1; it goes
    // before the controller it calls back.
    std::unique_ptr<CtrlFavoris> ctrlFavoris;
    std::unique_ptr<synchro::GestionnaireFavorisNuvaris> gestionnaireFavoris;
    void DemarreFavoris();
    void ArreteFavoris();

public:
    // ---- First start and the online account ----
    // Once the engine and the preferences are loaded: the registry settings
    // move into the current settings set (once per user), and the histories'
    // file is read and given back to the dictionaries' and guides' histories.
    virtual void FinaliseInitialisation();
    // The first-run sequence of the personalisation controller, when it is due
    // (the personalisation of a language or the synchronisation choices not
    // made yet).
    virtual void LancePersonnalisation();
    // Creates the one synchronisation client (once): stopped, with no thread,
    // until DemarreClientNuvaris finds an account and a kind switched on. The
    // program's activation suspends and resumes it.
    virtual void InitialiseClientNuvaris();
    // Starts the pull of the user's data; the callback runs when it ends
    // ("PullCompletay" or the client's stop), at once without a client, an
    // account token or a kind switched on.
    virtual void RecupereDonneesNuvaris(std::function<void()> rappel);
    // The one registration point of a kind's manager (kind bit 1, 2, 4, 8 or
    // 16); the first registration of a bit stays. Not owned: the manager
    // must outlive the client (TermineClientNuvaris).
    void InscrisGestionnaireSynchronise(int typeBit, synchro::GestionnaireDocumentsSynchronisables *gestionnaire);
    // Once the managers are registered: starts synchronisation when it is
    // available, an account token is stored and a kind is switched on; a
    // cloud folder that fails its check warns once ("messageSynchroDesactivay")
    // and leaves the client stopped.
    virtual void DemarreClientNuvaris();
    // Sign-out and shut-down: the client stopped (never waiting on a slow
    // server) and deleted, before any manager is destroyed.
    void ArreteSynchroNuvaris();
    void TermineClientNuvaris();
    synchro::ClientNuvaris *DonneClientNuvaris() const { return clientNuvaris; }
    // Whether a synchronised document may be replaced now: personal
    // dictionaries and rule lists not while their window exists, settings
    // sets not while a settings window or a corrector window is shown.
    virtual bool PeutMettreAJourDocumentSynchronise(synchro::DocumentNuvaris const *document) const;
    // After a pull changed documents: the correctors analyse again.
    virtual void RafraichisApresSynchro();
    // The cloud holds favourites this program cannot read: the user is told,
    // then the settings applied again.
    virtual void TraiteFavorisIncompatibles(DErreur const &erreur);
    // The kinds of the mask switched off in the preferences (a push too
    // large), the section saved.
    virtual void DesactivePreferencesSynchro(int masque);
    // Signs the user out of the online account: the stored tokens are cleared
    // and the cloud client stops. Without an account store only the sign-out
    // is logged.
    virtual void DeconnecteCompte();
    // The personal dictionaries window rebuilds its lists of dictionaries and
    // rule lists after synchronised documents or the cloud session changed;
    // nothing unless the kind flags hold 2 or 4, nothing while that window
    // does not exist. Main thread.
    virtual void MetsAJourFenDicoPersoSiOuverte(unsigned int drapeaux);
    // A personal dictionary or rule list came from the service (its record
    // before the pass given): the open personal-dictionaries window is told.
    // False while no window takes it. Main thread.
    virtual bool SignaleDocumentSynchroniseRecu(synchro::DocumentNuvaris *document,
                                                synchro::Metadonnees const &anciennes);
    // The changes of personal data the engine recorded reach the open
    // correctors: each analyses again the sentences a change concerns; then
    // the engine's records are forgotten. Main thread.
    virtual void AppliqueModificationsDonneesPerso();
    // Whether the program works for an organisation account: the token store
    // and the account's folders take the organisation's entries and folder
    // while it does. Asked at each access, from any thread. No setting names
    // an organisation in this build: false.
    virtual bool TravaillePourOrganisation() const;

private:
    // The services the program lends the engine, from its start to its
    // unloading.
    std::unique_ptr<InstallationServicesExternesQuorvel> servicesExternes;
    // Owned; deleted by TermineClientNuvaris (or the destructor).
    synchro::ClientNuvaris *clientNuvaris = nullptr;
    std::unique_ptr<QObject> contexteActivation;
};

// The application-error alert of a code. The codes used here: 1 the
// installation data check failed, 2 a module is missing or damaged, 3 the
// engine could not start; any other code gives the general error text. genre is
// the alert kind (DAlerteInfo's, 4 critical).
DAlerteInfo DonneAlerteErreurApplication(int codeErreur, int genre);

class CtrlGuides;
// The guides controller of the open guides window; null when none is open.
CtrlGuides *DonneCtrlGuidesFenetre();
