#pragma once

// The controller of one correction: one document, or a folder of documents. The
// correction zone of a corrector window creates it, owns it and destroys it; the
// controller borrows the zone as its window (IFenCorrecteur, also its undo
// manager), is the client of the engine's corrector controller (ClientCorr) and
// listens to the preferences (Abonnay). Everything but FinPhrase runs on the GUI
// thread.
//
// This file holds the controller's data: its members with their initial values,
// the cursor record, the small classes and the scoped guards, and the accessors
// to its sentence displays. The operations on them come with the parts of the
// controller that use them.
//
// Other names of the same members, as some descriptions of the corrector use
// them:
//
//   traitementEnCours        occupay
//   selectionDebut           debutIntervalle
//   selectionFin             finIntervalle
//   etatAModifie             ignoreesModifiees
//   agentTexteur             texteur
//   derniereSauvegardeEtat   debutCorrection
//   affichagesMontres        affichagesAffiches
//   curseurTravail           curseurAffichages
//   travailleur              travailleurAfficheur
//   multiDocument            estMultiDocument
//   statistiques             statsTotales
//   statistiquesParDocument  statsParDocument
//   affichagesUndo           affichagesTouchays
//   elementsUndo             elementsTouchays
//
// and of its operations that the corrected-text view and the detections list
// call (IControleurVuesTexte):
//
//   TraiteChangementSelection   SuisSelection
//   CliqueDansTexte             TraiteClic
//   AccepteModificationFenetre  AccepteModificationTexte
//   NoteModificationFenetre     NoteModificationTexte
//   QuitteElementReformulation  QuitteSurlignementReformulation
//
// Members that later parts add, each with the part that builds it:
// travailleurAfficheur (the display worker), the detections-list nodes
// (noeudCourant, noeudsLanguesEtymo, noeudsMots, titreSection), motsPrismeMots
// (the words-prism entries).

#include <atomic>
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <QString>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application-core/ZoneDeTexte.h"
#include "Quorvel/corrector/CouleurSurlignage.h"
#include "Quorvel/detections/CommandesCorrecteur.h"
#include "Quorvel/corrector/EnregistrementEtatCorrection.h"
#include "Quorvel/detections/StatsPrismes.h"
#include "Quorvel/corrector/StockEtatsCorrection.h"
#include "Quorvel/corrector/TravailleurAfficheur.h"
#include "Quorvel/detections/Affichage.h"
#include "libcorekit/foundation/Abonneur.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/settings/GestionnaireNotifications.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/models/MotPourPrismeMots.h"
#include "libparlance/types/IdPrisme.h"
#include "libparlance/types/IdMot.h"
#include "libparlance/types/Statistiques.h"

class Affichage;
class InfoDocPersonnelModifie;
class OperationUndoCorrecteur;
class AgentTexteur;
class ContextePerso;
class IdReglage;
class InterfaceReglage;
class CtrlCorr;
class CtrlReformulation;
class CorrecteurPourReformulation;
class DAlerteInfo;
class ElementReformulation;
class Reformulation;
class DetectPrisme;
class ZoneDeTexte;
class Detection;
class DetectionMultiple;
class ElementLDD;
class ElementLDDIndiceLisibilite;
class ElementLDDParent;
class ElementLDDRegroupementLangue;
class ElementLDDTitreDeSection;
class FenAnaDet;
class Filtre;
class GestionnaireMarqueurs;
class IFenCorrecteur;
class InterfaceRovavo;
class InterfaceRovavo_MotResultat;
class InfoMot;
class InterfaceTexteur;
class InterfaceQuorvelAgentTexteur;
class InterfaceQuorvelZoneDeTexte;
class Phrase;
class OperationUndoCorrecteur;
class PrefsQt;
class ResAnalyse;
class Marqueur;
struct RangeeMarqueur;
class Souligne;
class Adaptateur1;
class TraitementEnLot;
class RechercheALaFrappeAsync;
class ReceveurRechercheALaFrappe;
namespace nbk {
class ListeTDePtr;
}
class DetectionJeuDeVariantes;
class DetectionVariante;
class DetectionIntervalleMultiphrase;
class JeuDeVariantes;
class NoeudLangueEtymo;
class NoeudPrismeMots;
class OccVariante;
class QWidget;
class Variante;
class Tooltip;
namespace correcteur::incremental {
class ConteneurTexte;
class IterateurJetonsTexte;
}

// An undoable operation of the corrector. The window's undo stack runs Execute
// for both undo and redo; an operation that belongs to a batch has no label of
// its own (the batch's macro names it). The correction zone's view knows the
// first two as Applique and EstSansLibelle.
class OperationUndo {
public:
    OperationUndo() = default;
    OperationUndo(OperationUndo const &) = delete;
    OperationUndo &operator=(OperationUndo const &) = delete;
    virtual ~OperationUndo();

    // Runs the operation (the same call undoes and redoes it); whether it succeeded.
    virtual bool Execute() = 0;
    virtual bool EstDansGroupe() const = 0;
    virtual UniChaine DonneLibelle() const = 0;
};

// The wait indicator of the application around a long synchronous piece of
// work: started by the constructor, ended by the destructor unless Termine has
// ended it already.
class StPatienceSynchro {
public:
    explicit StPatienceSynchro(QWidget *fenetre);
    StPatienceSynchro(StPatienceSynchro const &) = delete;
    StPatienceSynchro &operator=(StPatienceSynchro const &) = delete;
    ~StPatienceSynchro();

    void Termine();

private:
    bool termine = false;
};

class CtrlCorrecteur : public ClientCorr, public Abonnay {
public:
    // The prism through which the controller counts detections.
    struct FiltrePrisme {
        int prisme = 0;
    };

    enum eEtatAnalyse : int { kEnAttenteAnalyse = 0, kEnAnalyse = 1, kAnalyse = 2 };
    enum eEtatDocument : unsigned int { kFrancais = 2, kAnglais = 4, kLangueInconnue = 8 };

    using ListeAffichages = nbk::ListeT<Affichage *>;

    // A position over a list of displays: 1-based where it names the next
    // display to take, 0 before the first.
    struct Curseur {
        int64_t position = 0;
        ListeAffichages *liste = nullptr;
    };

    // One document of a folder correction: its displays and its state flags.
    struct DocumentCorrige {
        std::vector<Affichage *> affichages;
        uint32_t etat = 0;
    };

    // The controller of a correction on the personal context (borrowed; it
    // outlives the controller). Gives every member its initial value.
    CtrlCorrecteur(ContextePerso &contexte, bool multiDocument);
    // A controller without personal context, for windows and tests that only
    // query it.
    CtrlCorrecteur();
    CtrlCorrecteur(CtrlCorrecteur const &) = delete;
    CtrlCorrecteur &operator=(CtrlCorrecteur const &) = delete;
    ~CtrlCorrecteur() override;

    // ---- The documents list's queries ----
    // kAnalyse too when the controller holds no sentence of the document.
    virtual int DonneEtatAnalyseDocument(int document) const;
    // -1 when the prism has no count.
    virtual int DonneNbDetectionsDocument(FiltrePrisme const &filtre, int document) const;
    // The state flags of the document (eEtatDocument among others); 0 when unknown.
    virtual unsigned int DonneEtatDocument(int document) const;
    // "BL" for French and English, else "EN", "FR" or "?"; none without a language flag.
    virtual std::vector<QString> DonneEtiquettesEtatDocument(unsigned int etat) const;

    // ---- ClientCorr ----
    // The incremental container's options: bits 0 and 4.
    correcteur::incremental::OptionsCalculsIncrementaux DonneOptionsCalculsIncrementaux() const override;

    // ---- Abonnay: the preferences' notices ----
    // 202 (ignored detections shown or hidden) rebuilds the window's detections
    // list when the list follows changes.
    void TraiteAvis(unsigned int code, void *donnee) override;

    // ---- Sentence displays ----
    // The display of `affichages` at the index; outside the list throws the
    // foundation's out-of-range exception.
    Affichage *DonneAffichage(int64_t index) const;
    // The display of `affichagesAffiches` at the index, checked the same way.
    Affichage *DonneAffichageDocument(int64_t index) const;
    // The display that curseurAffichageCourant names; null at position 0 or
    // beyond the list.
    Affichage *DonneAffichageCourant() const;
    // The last shown display, or null.
    Affichage *DonneDernierAffichage() const;

    // The process-wide budget of one analysis time slice, in sixtieths of a
    // second: 10, lowered to 6 for good once a folder correction is created.
    static int BudgetTrancheAnalyse();

    // The prism the controller starts on: the combined language-and-typography
    // prism when the settings correct both as one, else the language prism.
    static Filtre const *PrismeInitial();

    // ---- Scoped guards: each restores one member when its scope ends ----

    // Text updates suspended in the window, resumed on exit.
    class StMisesAJourTexteSuspendues {
    public:
        explicit StMisesAJourTexteSuspendues(CtrlCorrecteur &ctrl);
        ~StMisesAJourTexteSuspendues();
        StMisesAJourTexteSuspendues(StMisesAJourTexteSuspendues const &) = delete;
        StMisesAJourTexteSuspendues &operator=(StMisesAJourTexteSuspendues const &) = delete;

    private:
        IFenCorrecteur *fenetre;
    };

    // changementPrismeEnCours set for the scope.
    class StChangementPrisme {
    public:
        explicit StChangementPrisme(CtrlCorrecteur &ctrl);
        ~StChangementPrisme();
        StChangementPrisme(StChangementPrisme const &) = delete;
        StChangementPrisme &operator=(StChangementPrisme const &) = delete;

    private:
        CtrlCorrecteur &ctrl;
    };

    // A flag (modificationInterne, miseAJourGroupee) given a value for the
    // scope, its value at entry restored on exit.
    class StDrapeauSauve {
    public:
        StDrapeauSauve(bool &drapeau, bool valeur);
        ~StDrapeauSauve();
        StDrapeauSauve(StDrapeauSauve const &) = delete;
        StDrapeauSauve &operator=(StDrapeauSauve const &) = delete;

    private:
        bool &drapeau;
        bool sauve;
    };

    // listeAJour cleared for the scope: changes wait instead of rebuilding the
    // list each. On exit it takes back its value at entry; when that was true
    // the window rebuilds the list once.
    class StSuiviListe {
    public:
        explicit StSuiviListe(CtrlCorrecteur &ctrl);
        ~StSuiviListe();
        StSuiviListe(StSuiviListe const &) = delete;
        StSuiviListe &operator=(StSuiviListe const &) = delete;

    private:
        CtrlCorrecteur &ctrl;
        bool sauve;
    };

    // A state flag (analyseSuspendue, changementListe, reconstructionAffichages
    // and the like) set for the scope and set back to false on exit.
    class StDrapeauLeve {
    public:
        explicit StDrapeauLeve(bool &drapeau);
        ~StDrapeauLeve();
        StDrapeauLeve(StDrapeauLeve const &) = delete;
        StDrapeauLeve &operator=(StDrapeauLeve const &) = delete;

    private:
        bool &drapeau;
    };

    // ---- Members, with their initial values ----

    // The personal context; borrowed. Null for a controller built without one.
    ContextePerso *contextePerso = nullptr;
    // The engine's corrector controller; owned.
    CtrlCorr *ctrlCorr = nullptr;
    // Every sentence display of the text (of all documents in a folder
    // correction), in text order; owned.
    ListeAffichages affichages{16};
    // The index of the current document of a folder correction.
    int32_t documentCourant = 0;
    std::unordered_map<int32_t, DocumentCorrige> documents;
    // The displays shown in the window, in order: the analysed displays of the
    // text (of the current document in a folder correction). Owned by affichages.
    ListeAffichages affichagesAffiches{16};
    // The current display, 1-based; 0 when there is none.
    Curseur curseurAffichageCourant{0, &affichagesAffiches};
    // The index of the current detection element; -1 is none.
    int32_t elementCourant = -1;
    // Borrowed from ctrlCorr.
    correcteur::incremental::ConteneurTexte *conteneurTexte = nullptr;
    // Changes rebuild the detections list at once while set.
    bool listeAJour = true;
    eCommandesCorrecteur commandesPermises = cmdAucune;
    eCommandesCorrecteur commandesAffichees = cmdAucune;
    // The guide links of the bubble's detection and the guide articles of the
    // current detection (each a language and an article packed in one value),
    // each with the index of the next one to open.
    std::vector<uint32_t> articlesGuides;
    std::vector<uint32_t> articlesGuidesSecondaires;
    int32_t indexArticleGuides = 0;
    int32_t indexArticleGuidesSecondaires = 0;
    // Window updates are grouped (the window is asked for delayed updates).
    bool miseAJourGroupee = true;
    // Set around prism changes and other user actions.
    bool changementPrismeEnCours = false;
    // Set while the list selection changes.
    bool changementListe = false;
    // Set while the displays are rebuilt: the allowed commands wait.
    bool reconstructionAffichages = false;
    Filtre const *prismeCourant = nullptr;
    Filtre const *prismePrincipal = nullptr;
    Filtre const *prismeCorrection = nullptr;
    // A text interval (start, end) of the bubble, the pending edit and rephrasing.
    int32_t debutIntervalle = 0;
    int32_t finIntervalle = 0;
    // Set while the controller itself changes the window's text.
    bool modificationInterne = false;
    // A batch command is running.
    bool occupay = false;
    // The running batch replaces or deletes text outside rephrasing.
    bool remplacementEnLot = false;
    // The analysis ticks wait while set.
    bool analyseSuspendue = false;
    // The running batch is asked to stop.
    bool annulationDemandee = false;
    // Which words the words prism lists.
    int32_t modePrismeMots = 7;
    // The languages shown, set by the language control.
    int32_t languesAffichees = 0;
    // Language and typography are one prism.
    bool langueEtTypoFusionnees = false;
    // The current margin marker, a copy of its ranges and its two bounds.
    Marqueur *marqueurCourant = nullptr;
    std::vector<std::pair<int32_t, int32_t>> intervallesMarqueurCourant;
    int32_t debutMarqueurCourant = 0;
    int32_t finMarqueurCourant = 0;
    // The share in percent of the text in each language, indexed by eLangue.
    std::vector<int32_t> pourcentagesLangues = std::vector<int32_t>(4, 0);
    // The language that picks language-dependent prisms.
    eLangue langue = eLangue::Invalide;
    // The counts are shown as percentages.
    bool afficherPourcentages = false;
    // Language masks (2 French, 4 English, 8 other) handed to the engine when a
    // text agent is attached.
    int32_t languesAAfficher = 14;
    int32_t languesActives = 6;
    // The window keeps the analysis waiting.
    bool fenetreMasquee = false;
    // Set while the detections list is rebuilt after a settings change.
    bool reconstructionEnCours = false;
    bool estMultiDocument = false;
    // Set by the application when it opens a folder correction.
    bool lancementMultiDocument = false;
    // In a folder correction, the counts are those of the current document.
    bool statsDocumentCourant = false;
    // The margin markers of the window; owned.
    GestionnaireMarqueurs *gestionnaireMarqueurs = nullptr;
    // The text container has a secondary language (one language alone active).
    bool avecLangueSecondaire = false;
    // The text agent; lent by the application and handed back to it.
    InterfaceTexteur *texteur = nullptr;
    bool sansTexteur = true;
    // The document can be written.
    bool documentModifiable = false;
    // The corrector window (also the undo manager); borrowed.
    IFenCorrecteur *fenetre = nullptr;
    // The lexical interface; owned.
    InterfaceRovavo *rovavo = nullptr;
    // The correction bubble.
    Tooltip *infobulle = nullptr;
    std::unordered_map<int32_t, sStats> statsParDocument;
    // The prism statistics of the whole text.
    sStats statsTotales;
    // The saved correction states of documents, and the identifier under which
    // the current document's state is saved (empty until a document is taken).
    StockEtatsCorrection stockEtats;
    IdentificateurDocument identificateur;
    // The engine's totals, replaced by the container's totals callback.
    correcteur::analyse::StatistiquesTotaux statistiquesTotaux;
    // Displays under a statistics update guard.
    std::set<Affichage *> affichagesEnMiseAJour;
    // A saved correction state was read.
    bool etatLu = false;
    // The correction state is read and written whatever the preferences say.
    bool etatToujoursConserve = false;
    int32_t typeDocument = 0;
    // The path of the document or of the folder.
    UniChemin chemin;
    // Milliseconds: the last attachment of a text agent or save of the state.
    int64_t debutCorrection = 0;
    // Ignored detections changed since the last save.
    bool ignoreesModifiees = false;
    // The analysis cycle's position in affichages.
    Curseur curseurAffichages{1, &affichages};
    // An edit typed in the corrector's own text waits to be written back.
    bool modificationEnAttente = false;
    // What the last undoable operation touched, and its scope.
    std::set<Affichage *> affichagesTouchays;
    std::set<ElementLDD *> elementsTouchays;
    // The recorded operations alive in the window's stack: a display
    // replaced by one for the same text is handed to them, and they forget
    // the controller when it goes.
    std::set<OperationUndoCorrecteur *> operationsEnregistrees;
    int32_t portayDerniereOperation = 0;
    // The readability indices, computed when asked.
    std::vector<double> indicesLisibilite;
    bool indicesLisibiliteACalculer = true;
    // The title of this correction, also that of its message boxes.
    UniChaine titre;
    // The check states of the prism tree.
    std::map<IdPrisme, uint8_t> etatsCochePrismes;
    // The undoable operation being built or run; owned.
    OperationUndo *operationEnCours = nullptr;
    // What the rephrasing controller reaches of this controller; declared
    // first so that it outlives the controller's last use.
    std::unique_ptr<CorrecteurPourReformulation> pontReformulation;
    // The rephrasing controller.
    std::shared_ptr<CtrlReformulation> reformulation;
    // Settings changes waiting for the window to show again.
    uint32_t changementsEnAttente = 0;
    bool changementEnAttente = false;
    Filtre const *dernierPrismeReformulation = nullptr;

    // The prism the documents list counts with.
    FiltrePrisme filtre;

    // ---- The detections list's structural rows (CtrlCorrecteurNoeuds.cpp) ----

    // The row that shows a prism's detections, created on first use: a root for
    // a root prism (a style prism's root also goes under its parent's), a section
    // title under the parent prism's row, and for a language other than 0 and 3
    // the language group of that row. Null for a prism below a section, for no
    // prism and for an unknown language.
    ElementLDDParent *DonneNoeudPrisme(Filtre const *prisme, eLangue langueNoeud);
    // The prism's check state, created on first use: set for settings and for
    // sections with a check box.
    uint8_t &DonneEtatCochePrisme(IdPrisme id);
    void MetsEtatCochePrisme(IdPrisme id, bool coche);
    // Whether the prism's detections are shown: the prism and its ancestors are
    // active and, for a section with a check box, the box is ticked.
    bool MontreFiltre(Filtre const *prisme);
    // While set (a change of prism, where neither the settings nor the check
    // states move), each prism's answer is worked out once: it is asked for
    // every detection of the text.
    std::unordered_map<Filtre const *, bool> *montreFiltreMemorise = nullptr;
    // The current prism's main filter shows percentages.
    bool PrismeCourantAffichePourcentage() const;
    // The user asked for percentages instead of counts.
    bool AfficheLesPourcentages() const { return afficherPourcentages; }
    // The count as a percentage of the text total that the prism's denominator
    // names (1 words, 2 main-category words, 3 verbs), capped at 100 %; 0 % for
    // other denominators and empty totals.
    UniChaine DonneTextePourcentage(Filtre const *prisme, int nombre) const;
    // A readability index (0 to 4) with one decimal; the engine computes the five
    // again when they are stale. Empty for other kinds.
    UniChaine DonneTexteIndiceLisibilite(int indice);
    // After a section was ticked or cleared: the counts of every row are stale;
    // the window shows the list again.
    void RecalculeEtRechoisitPrisme(bool garderSelection);
    // The truncation row of the parent was activated: truncated and expanded
    // lists swap.
    void BasculeTroncage(ElementLDDParent *parent);
    // A free search is active.
    bool EstRechercheLibre() const { return !texteRecherche.EstVide(); }
    // Deletes every row the controller keeps outside its sentence displays;
    // detections still attached are left detached.
    void DetruisNoeuds();

    // The free-search text; empty when no free search is active.
    UniChaine texteRecherche;
    // The roots and section titles, by prism.
    std::map<IdPrisme, ElementLDDParent *> noeudsPrismes;
    // The language groups, by (creation number of their row, language).
    std::map<std::pair<uint64_t, int32_t>, ElementLDDRegroupementLangue *> noeudsLangues;
    // The readability-indices section and its five rows.
    ElementLDDTitreDeSection *sectionIndicesLisibilite = nullptr;
    std::vector<ElementLDDIndiceLisibilite *> lignesIndicesLisibilite;

    // ---- Where detections go, and their groups (CtrlCorrecteurNoeuds.cpp) ----

    // The row under which a detection or its group goes: its prism's row for its
    // language (the main filter's for prisms that are neither corrections nor
    // split by sections), the word's node in the words prism, the origin's node
    // in the etymology prism. Null when the prism has no row.
    ElementLDDParent *DonneNoeudDetection(Detection const &detection);
    // The word's node under the words prism's row, created on first use.
    NoeudPrismeMots *DonneNoeudMot(ElementLDDParent *noeud, sMotPourPrismeMots const &mot);
    // The plain name of an origin language; empty for codes no table knows.
    UniChaine DonneNomLangueEtymo(uint16_t code);
    // The group map of the detection's prism: corrections, others, or the
    // origin's map in the etymology prism.
    GroupesDetections &DonneGroupesDetections(Detection const &detection);
    // The state remembered for a key (0 when none); set by the commands.
    int DonneEtatGroupe(CleGroupeDetections const &cle) const;
    void MetsEtatDetectionIgnoree(CleGroupeDetections const &cle, int etat);
    // The relevance of the lexical-field word under the detection; 0 when none.
    float DonneScoreChampLexical(Detection const &detection) const;
    // The texts around a free-search match: up to 100 characters before the
    // start, cut after their last line break, and after the end, cut at their
    // first line break.
    void DonneContexteRecherche(int debut, int fin, UniChaine &avant, UniChaine &apres) const;
    // The window text between two positions: at most 1000 characters, then
    // "…", line breaks made spaces.
    UniChaine DonneTexteExtrait(int debut, int fin) const;

    GroupesDetections groupesDetectionsCorrection;
    GroupesDetections groupesDetectionsAutres;
    std::map<uint16_t, GroupesDetections> groupesDetectionsEtymo;
    std::map<CleGroupeDetections, int32_t> etatsGroupes;
    std::map<uint16_t, NoeudLangueEtymo *> noeudsLanguesEtymo;
    std::map<uint16_t, UniChaine> nomsLanguesEtymo;
    // The word nodes, by the hash of their word (equal words compared in the list).
    std::unordered_map<uint64_t, std::vector<NoeudPrismeMots *>> noeudsMots;
    // The engine's word result of a words-prism word, asked of the engine
    // controller on first use and kept; null while the engine gives none (it is
    // asked again next time).
    InterfaceRovavo_MotResultat *DonneMotResultat(sMotPourPrismeMots const &mot);
    struct SupprimeMotResultat {
        void operator()(InterfaceRovavo_MotResultat *resultat) const;
    };
    std::map<sMotPourPrismeMots, std::unique_ptr<InterfaceRovavo_MotResultat, SupprimeMotResultat>> motsResultats;

    // ---- Spelling variants and the view's filters (CtrlCorrecteurNoeuds.cpp) ----

    // Places new occurrences of spelling variants: the set row of each one's
    // engine set and its variant row are found or created (a set joins the
    // inconsistencies prism's row once it has two variants), then the
    // occurrence joins its variant row. With a display, the set is hidden when
    // the display does not pass the documents filters.
    void PlaceOccurrencesVariantes(std::vector<OccVariante *> const &occurrences, Affichage const *affichage);
    // 4 vocabulary or Vigimel, 1 language, 2 typography, 3 language and typography.
    int DonneTypeCorrectionCourant() const;
    // The detection filters that sentence displays apply while they build
    // their detections.
    bool PasseFiltreFamilleOrigine(uint8_t famille) const;
    bool PasseFiltreCategorie(int categorie) const;
    bool PasseFiltreOrigine(uint16_t code) const;
    bool ContientMot(sMotPourPrismeMots const &mot) const;
    bool ContientMotPrismeMots(sMotPourPrismeMots const &mot) const;
    // Whether a display's detections are shown: always in a single-document
    // correction; in a folder, the documents filters decide (all pass until
    // the documents list has filters), and a free search in the inspection
    // prism shows only the current document.
    bool AffichagePasseFiltres(Affichage const *affichage) const;
    bool AffichageDuDocumentCourant(Affichage const *affichage) const;
    // The free-search prism.
    static bool EstRechercheLibre(Filtre const *prisme);
    // The style prism shown by default: the first row under the style root,
    // else the style prism's first child; cached.
    Filtre const *DonneSousPrismeStyle();

    // The set rows of the engine's variant sets, in the engine's order.
    struct OrdreJeux {
        bool operator()(JeuDeVariantes const *a, JeuDeVariantes const *b) const;
    };
    std::map<JeuDeVariantes const *, DetectionJeuDeVariantes *, OrdreJeux> jeuxDeVariantes;
    std::vector<DetectionVariante *> lignesVariantes;
    // The etymology prism's origin family (0 none) and chosen origins.
    uint8_t familleOrigine = 0;
    std::set<uint16_t> originesChoisies;
    // The category words-prism detections must have: 0 none, 7 any non-zero.
    int32_t filtreCategorieMots = 0;
    std::unordered_set<sMotPourPrismeMots, HacheMotPrismeMots> motsChoisis;
    Filtre const *sousPrismeStyle = nullptr;

    // ---- What the sentence displays ask of their controller (CtrlCorrecteurAffichages.cpp) ----

    // The display belongs to the current view: always in a single-document
    // correction, the current document's displays in a folder.
    bool EstAffichageDeLaVue(Affichage const *affichage) const;
    // The range of the window's text that is visible; everything without window.
    void DonneZoneVisible(int &debut, int &fin) const;
    // A display is going: the bubble stops showing it and the sets of displays
    // to refresh forget it.
    void OublieAffichage(Affichage *affichage);
    // The bubble closes when it is open on the display (and the token, -1 any),
    // or when it is a rephrasing bubble whose range covers the display.
    void FermeInfobulleSur(Affichage const *affichage, int jeton);
    // An underline of any kind is going; the bubble must not keep it.
    void SouligneDetruit(Souligne const *souligne);
    // The filter a prism identifier is counted and shown under: its displayed
    // filter when the controller shows the prism, else the root.
    Filtre const *DonneFiltreAffichePourId(IdPrisme id);
    // Filled by the bubble: told before an underline goes and when the bubble
    // must close on a display's token.
    std::function<void(Souligne const *)> surSouligneDetruit;
    std::function<void(Affichage const *, int)> surFermeInfobulle;

    // ---- Highlights and word searches (CtrlCorrecteurAffichages.cpp) ----

    // The two colours that let the window choose: the plain one is drawn in
    // the preferences' secondary highlight colour, the other in their main one.
    static constexpr CouleurSurlignage kSansCouleur = CouleurSurlignage::Marqueur(CouleurSurlignage::kMarqueurSecondaire);
    static constexpr CouleurSurlignage kSansCouleurAutre =
        CouleurSurlignage::Marqueur(CouleurSurlignage::kMarqueurPrincipal);
    // Hands a highlight to the window, nothing in the rephrasing prisms; the
    // second marker first clears the range, and in the repetitions and
    // agreement prisms becomes their own apricot.
    void SurligneIntervalle(int debut, int fin, CouleurSurlignage couleur, OptionsSurlignage const &options,
                            Detection *detection);
    // Set while the controller changes the window's selection or highlights.
    bool selectionEnCours = false;
    // The element selected alone in the detections list (null for none or
    // several); its representative is marked last.
    ElementLDD *elementSelectionneListe = nullptr;
    // The free search's word (empty for a plain text search) and the words
    // whose occurrences the free search and the lexical fields list.
    IdMot idMotRecherche;
    std::set<IdMot> idMotsRecherche;
    // The free search's running search as you type (null when none).
    std::shared_ptr<RechercheALaFrappeAsync> rechercheLibre;
    ReceveurRechercheALaFrappe *receveurRechercheLibre = nullptr;
    std::set<IdMot> idMotsChampsLexicaux;
    // The spelling variants a word of an analysis is an occurrence of (given
    // sansCorrection): the engine's own (DonneVariantesMoteurDuMot).
    std::function<std::vector<Variante const *>(InfoMot const &, bool)> variantesDuMot;
    // The language whose words the etymology prism lists.
    eLangue langueEtymologie = eLangue::Francais;
    // Selects [debut, fin] in the window and records it as the controller's
    // selection: scrolled into view when defiler, centred when centrer; with
    // avecBloc, the block [debutBloc, finBloc] is selected first.
    void SelectionneDansFenetre(int debut, int fin, bool defiler, bool centrer, bool b, bool avecBloc, int debutBloc,
                                int finBloc, bool d);

    // ---- What showing a token asks in a folder correction ----
    // Makes a document of the folder current; the folder's window, once it
    // is there, switches to it through surChangeDocumentCourant.
    void ChangeDocumentCourant(int document)
    {
        documentCourant = document;
        if (surChangeDocumentCourant)
            surChangeDocumentCourant(document);
    }
    std::function<void(int)> surChangeDocumentCourant;
    // Opens the bubble in a kind (1 correction, 2 nature and function, 3
    // rephrasing; any other closes it) on a target: the one it holds when
    // memeCible and the kind is unchanged, else the underline, the row, the
    // current detection (position -1) or the token at the window position.
    // surAfficheInfobulle sees every request first.
    void AfficheInfobulle(int genre, bool memeCible, Souligne *souligne, bool parCommande, ElementLDD *element,
                          int position);
    std::function<void(int, bool, Souligne *, bool, ElementLDD *, int)> surAfficheInfobulle;

    // ---- The correction cycle (CtrlCorrecteurCycle.cpp, CtrlCorrecteurTranches.cpp) ----

    // The engine's load errors: for each code, the languages concerned.
    using ErreursChargement = CtrlCorr::TableErreurs;
    // Tells the user which language modules failed to load (nothing for an
    // empty table). The box's title is the correction's.
    static void SignaleErreursChargement(ErreursChargement const &erreurs, ContextePerso const *contexte);
    // The warning's explanation: one language, several, or empty when no
    // language failed. The names in the context's language.
    static UniChaine TexteErreursChargement(ErreursChargement const &erreurs, ContextePerso const *contexte);

    // Engine threads: the display keeps the result and the worker is woken.
    void FinPhrase(Phrase *phrase, std::shared_ptr<ResAnalyse> const &resultat) override;

    // The worker's step on the GUI thread: postpones, waits 0.3 s, or runs a
    // slice and asks for the next one.
    void ExecuteTravailAfficheur();
    // One slice; true when nothing is left for now.
    bool TraiteAffichagesEnAttente();
    // The container's incremental work, no further than the displays taken up.
    void EffectueTravailIncremental();
    // The cursor back on the first display (and the work started with lancer).
    void RedemarreTravailAffichage(bool lancer);
    // Every display taken up: the cursor past the end.
    void TermineTravailAffichage();
    bool ResteAffichagesATraiter() const;
    // Takes one display up: its detections for the current prism, its place
    // and text in the window, its counts.
    void TraiteAffichage(Affichage *affichage, bool nouvelleAnalyse);
    // A shown display spared the taking up: what that would have changed
    // beside the detections it already holds.
    void TraiteRepriseEpargnee(Affichage *affichage);
    // The displays waiting to be taken up are all taken up in full: called
    // by whatever changes the displays' detections while passing over those
    // that wait, since it leaves them to that taking up.
    void OublieReprisesEpargnees();
    void RafraichisAffichagesModifies();
    // False while the engine does not know the text's main language yet.
    bool ActualiseStatistiquesLangues();
    // The bookkeeping after a slice: commands, engine threads.
    void ActualiseApresTranche();
    // The process-wide slice budget, for tests that need it back at its start.
    static void MetsBudgetTrancheAnalyse(int soixantiemes);
    // Whether a changed sentence whose text the window holds already keeps
    // it (on by default); off, every changed sentence is written again, for
    // the tests that compare the two.
    static void MetsTextesGardesEnPlace(bool garder);
    static bool TextesGardesEnPlace();

    // ---- Sentence displays ----
    void AjouteAffichageAnalyse(Affichage *affichage, bool garderSelection, bool redessiner);
    void AffichageAnalyseDeNouveau(Affichage *affichage, bool notifier, bool garderSelection, bool redessiner);
    void RafraichisAffichageAffiche(Affichage *affichage);
    void PositionneApresDernier(Affichage *affichage);
    // Redraws the shown displays premier to dernier (-1: from the start, to the end).
    void RedessineAffichages(int premier = -1, int dernier = -1);
    void RafraichisTousLesAffichages();
    void ActualiseApresChangementStats();
    // Statistics: cleared, or counted again from every shown display.
    void RazStatistiques();
    void RecalculeStatistiques();
    // The window's text made again from the shown displays.
    void ReconstruisTexteFenetre();

    // ---- Text agent ----
    // Takes the agent's document: its text to the engine, the displays, the
    // analysis started. The window follows (read-only state, attached notice).
    void AttacheTexteur(InterfaceTexteur *agent);
    // Hands the agent back; the analysis stops and the document is emptied.
    InterfaceTexteur *DetacheTexteur();
    // Whether the agent's zone still holds the text at the range.
    bool TexteZoneCorrespond(int zone, int debut, int fin, nbk::ChaineN const &texte);
    // Forwarder to the engine: the interval of a zone lies inside one sentence.
    bool IntervalleDansUnePhrase(int zone, int debut, int fin) const;

    // ---- Resynchronisation ----
    struct EtatResynchro {
        bool metAfficheToujours = false;
        bool option10 = false;
        bool reafficheTout = false;
        bool suitCourant = true;
        bool courantApproximatif = false;
        bool aChange = false;
        int32_t longueurTexte = 0;
        Affichage *nouveauCourant = nullptr;
        int32_t decalageCourant = 0;
        int32_t nbMontresARetablir = -1;
        int32_t dernierDejaMontre = -1;
        // Before the merge every display that may be shown was in the window.
        bool toutMontre = false;
        std::vector<int32_t> statuts;
        std::vector<Affichage *> affichagesRetires;
        std::vector<std::pair<int32_t, int32_t>> plagesMontreesRetirees;
    };
    static constexpr int kStatutGarde = 0;
    static constexpr int kStatutAReafficher = 1;
    static constexpr int kStatutNouveau = 2;
    static constexpr int kStatutCache = 3;
    void ResynchroniseAffichages(uint32_t drapeaux);
    void FusionnePhrases(std::vector<std::shared_ptr<Phrase>> const &phrases, EtatResynchro &etat);
    void RelisDocumentModifie();
    void VideCorrection(int);
    void VideHistoriqueUndo();
    // The display that took over a retiring one: a new display of the same
    // document, zone, start and text; null when there is none.
    Affichage *DonneRemplacant(Affichage const *ancien) const;
    // The recorded operations on ancien now run on nouveau; answers those
    // that cannot follow.
    std::set<OperationUndoCorrecteur const *> RepointeOperations(Affichage *ancien, Affichage *nouveau);
    // The recorded corrections the test picks may not run any more; the rest
    // of the history stays.
    void PerimeHistoriqueUndo(std::function<bool(OperationUndoCorrecteur const &)> const &perimee);
    void OublieOperationsUndo() { VideHistoriqueUndo(); }

    // ---- Analysis ----
    void InterrompsAnalyse();
    void RelanceAnalyse(uint32_t options);
    // The analysis stops after the shown sentences.
    void ArreteAnalyse();
    void AvanceAffichageCourant(int64_t position);

    // ---- Settings ----
    // The application's change bits (0x1000 language-and-typography prisms,
    // 0x1/0x2/0x4 analysis, 0x2000 current node, 0x100 display, 0x400 counts,
    // 0x4000 rephrasing); remembered while the window is hidden or busy.
    void TraiteChangementReglages(uint32_t bits);
    // The corrector's tab is shown again: remembered changes are processed.
    void TraiteOngletMontre();
    void RafraichisApresChangement(bool infobulle, bool texte, bool affichages);
    // A personal dictionary changed (every word, or those of the displays marked).
    void TraiteChangementDicoPerso(bool tousLesMots);
    // The analysed sentences a change of personal documents concerns are
    // marked and analysed again; the others keep their detections.
    void TraiteChangementDonneesPerso(InfoDocPersonnelModifie const &changement);
    void ReinitialiseDocument();
    void MetsCheminDocument(UniChemin const &cheminDocument);

    // ---- Members of the cycle ----
    TravailleurAfficheur travailleurAfficheur{this};
    // Displays taken up since the cursor was last put at the start.
    int32_t nbAffichagesTraites = 0;
    // Displays whose detections a slice rebuilt.
    std::set<Affichage *> affichagesModifies;
    // Shown displays after a write-back's first changed sentence that keep
    // the detections they hold instead of being taken up again: when the
    // display work reaches one, it does only what taking it up would have
    // changed there (see ReconstruisApresFusion).
    std::unordered_set<Affichage const *> reprisesEpargnees;
    // A write into the document through the agent is under way.
    bool ecritureEnCours = false;
    // The correction bubble holds the analysis (locked on a detection).
    bool infobulleVerrouillee = false;
    // Slices read this clock, in sixtieths of a second; the system's by default.
    std::function<uint64_t()> horloge;
    // The longest slice run so far, in sixtieths of a second.
    uint64_t trancheLaPlusLongue = 0;
    // The slices run since construction, and the worker's steps.
    uint64_t nbTranches = 0;
    uint64_t nbExecutionsTravail = 0;
    // The zones of the agent's document, as read at the last resynchronisation,
    // and the engine's intervals of them.
    std::vector<std::shared_ptr<InterfaceQuorvelZoneDeTexte>> zonesLues;
    std::vector<std::vector<std::pair<int32_t, int32_t>>> intervallesParZone;
    // The engine's load errors of the construction.
    ErreursChargement erreursChargement;
    // The analysis ran to the end of the list at least once.
    bool analyseTerminee = false;
    // The word-repetition, heavy-phrasing and repeated-sentence groups, by the
    // engine's group number (each map shared by its kind's three callbacks).
    using GroupesMoteur = std::map<uint64_t, DetectionMultiple *>;
    std::shared_ptr<GroupesMoteur> groupesRepetitions;
    std::shared_ptr<GroupesMoteur> groupesLourdeurs;
    std::shared_ptr<GroupesMoteur> groupesRepetitionsPhrases;

    // Set while the document is reset.
    bool reinitialisationEnCours = false;
    // The node of the current prism was invalidated (setting bit 0x2000).
    int nbInvalidationsNoeudCourant = 0;
    // The preferences the controller subscribed to.
    PrefsQt *prefsAbonnees = nullptr;

    // ---- Construction's further steps (CtrlCorrecteurConstruction.cpp) ----

    // The margin markers: created, connected to the grouping of the secondary
    // language (one language alone active) and to the three rephrased-passage
    // groupings, which are created here with the predicates below.
    void ConnecteMoteur();
    bool InitMargeReformulation(std::pair<correcteur::incremental::IterateurJetonsTexte,
                                          correcteur::incremental::IterateurJetonsTexte> const &intervalle) const;
    bool InitMargeReformulationEchouay(std::pair<correcteur::incremental::IterateurJetonsTexte,
                                                 correcteur::incremental::IterateurJetonsTexte> const &intervalle) const;
    bool InitMargeReformulationVide(std::pair<correcteur::incremental::IterateurJetonsTexte,
                                              correcteur::incremental::IterateurJetonsTexte> const &intervalle) const;
    // The margin-marker selection is dropped (only when it is that marker,
    // given one); the marks of the text it highlighted are redone.
    void DeselectionneMarqueur(Marqueur const *marqueur = nullptr);
    // The settings adapter of the whole prism tree ("prismes"), and of one
    // prism with its subtree (null for a prism that stores nothing); owned by
    // the caller. The check states are bound in place.
    Adaptateur1 *CreeAdaptateurPrismes();
    Adaptateur1 *CreeAdaptateurNoeudPrisme(Filtre const *prisme);
    // Every prism below the given one has its check state, 0 or 1; a prism
    // with two ticked children of one language set is unticked (not while
    // the list shows sections).
    void HarmoniseEtatsCochePrismes(Filtre const *prisme);
    // The favourite prisms' lists ("favoris"/"filtresFavoris4", "filtresFavoris3"
    // and "filtresFavoris2" of earlier versions, "filtresReformulation"), bound to
    // the caller's list of texts.
    static Adaptateur1 *CreeAdaptateurPrismesFavoris(nbk::ListeTDePtr &liste, bool reformulation);
    static Adaptateur1 *CreeAdaptateurPrismesFavorisV3(nbk::ListeTDePtr &liste);
    static Adaptateur1 *CreeAdaptateurPrismesFavorisV2(nbk::ListeTDePtr &liste);
    // The default favourites, prisms the installed engine does not know left out.
    std::vector<Filtre const *> DonnePrismesFavorisParDefaut(bool reformulation = false) const;

    // The node of the current prism in the detections list.
    ElementLDDParent *noeudCourant = nullptr;

    // ---- Marks and redraws waiting for the window (CtrlCorrecteurAffichages.cpp) ----

    // A mark to put into the window once its text is there: an underline moved
    // to the range, or a highlight of the colour.
    struct MarqueEnAttente {
        int32_t debut = 0;
        int32_t fin = 0;
        bool avecSouligne = false;
        Souligne *souligne = nullptr;
        CouleurSurlignage couleur;
    };
    std::vector<MarqueEnAttente> marquesEnAttente;
    // Pairs (first, last) of shown displays to redraw.
    std::set<std::pair<int32_t, int32_t>> redessinsEnAttente;
    bool redessinEnCours = false;
    // Each record cut to the window's text (all skipped while it is empty),
    // then the list emptied.
    void AppliqueMarquesEnAttente();
    // Each pair redrawn (an index outside the shown displays throws), then the
    // set emptied.
    void EffectueRedessinsEnAttente();
    // The attribute over [debut, debut + longueur) when the range lies inside
    // the window's text; nothing otherwise.
    void ChangeAttributTexte(int debut, int longueur, int attribut);
    // In correction and grouping prisms, with nothing selected: the display's
    // first detection becomes current (once per controller the text takes the
    // focus). The selection itself is the window's, told through
    // surSelectionneDetection.
    void RendsPremiereDetectionCourante(Affichage *affichage);
    std::function<void(int)> surSelectionneDetection;
    bool focusDonneAuTexte = false;

    // ---- Shifting the recorded intervals after an edit ----

    // An edit of a sentence: its position in the sentence, the text inserted
    // there and the characters added and removed around it.
    struct EditionPhrase {
        int32_t position = 0;
        UniChaine texteInsere;
        int32_t nbAjoutes = 0;
        int32_t nbRetires = 0;
    };
    // Every start or end bound of the display's document beyond the edit moves
    // by its net length change.
    void DecaleIntervalles(Affichage const *affichage, EditionPhrase const &edition);

    // The folder correction's data folder, once the path is set, and whether
    // the settings set kept there was loaded.
    UniChemin dossierDonneesMultiDoc;
    bool jeuDossierCharge = false;

    // ---- Writing into the document and the window (CtrlCorrecteurEcritures.cpp) ----

    // Writes the text over [debut, fin) of the document's zone (document
    // positions as the engine has them). genre 1 or 2 places an insertion
    // beside hidden text, any other value is the default. A refusal of the
    // document becomes an alert: with code and alertes (a batch) its code is
    // stored and the alert collected, without them the alert is shown. False
    // for a zone the agent does not have, and after any refusal.
    bool EcrisCorrectionDansTexteur(int zone, int debut, int fin, UniChaine const &texte, bool plusieurs, int genre,
                                    int *code, std::vector<DAlerteInfo> *alertes);
    // A rephrased range written into the document; false, without alert,
    // when the zone is missing or the document refused.
    bool EcrisReformulationDansTexteur(int zone, int debut, int fin, UniChaine const &texte,
                                       std::optional<nbk::ChaineN> const &texteOrigine);
    // Replaces the window's range by the text; in a folder correction, a
    // zone other than the shown document leaves the window as it is (and
    // answers true). False when the window could not take the change.
    bool RemplaceDansFenetre(int debut, int fin, UniChaine const &texte, bool optionFenetre, bool optionReformulation);
    bool RemplaceDansFenetreZone(int zone, int debut, int fin, UniChaine const &texte, bool optionFenetre,
                                 bool optionReformulation);
    // Every shown display after this one moves by delta in the window.
    void DecaleAffichagesSuivants(Affichage const *affichage, int delta);
    // The document took a change that the window could not show: the
    // document is read again and the displays made again from it, and the
    // user is told (or the alert collected for a batch). The displays may
    // have been replaced when this returns.
    void RelisApresEcritureNonReflechie(int *code, std::vector<DAlerteInfo> *alertes);
    // Shows an alert of the correction over the window, titled with the
    // correction's title.
    void MontreAlerte(DAlerteInfo const &alerte) const;

    // The corrector's records of the document's zones, in the agent's order:
    // every write-back goes through them (they keep the host's text in step
    // with the engine's, or refuse).
    std::vector<std::unique_ptr<ZoneDeTexte>> zonesTexte;
    // The last write-back was refused because the host's text had moved.
    bool derniereEcritureDecalee = false;

    // ---- Finding displays and stepping between detections (CtrlCorrecteurNavigation.cpp) ----

    // The display of the first n of the list (sorted by position) that holds
    // the window position: a position before them all gives the first, after
    // them all the last. With finIncluse, a position at the very end of a
    // display belongs to the next one when that one starts there. Null, and
    // index -1, for an empty list.
    static Affichage *ChercheAffichage(ListeAffichages const &liste, int n, int position, bool finIncluse, int *index);
    Affichage *DonneAffichagePourPosition(int position, bool finIncluse, int *index) const;
    // The displays of a range's start and of its last character (of its
    // position, end included, for an empty range).
    void DonneAffichagesPourIntervalle(int debut, int fin, Affichage *&premier, Affichage *&dernier) const;
    // The current display moved n shown displays forward or back; null (and
    // the cursor past that end) when it leaves the list.
    Affichage *DeplaceAffichageCourant(int n);
    // The next (previous) token with a navigable underline or break becomes
    // the current detection, in this display or a later (earlier) one; tous
    // counts the underlines the current view does not step through. False
    // when there is none: nothing moves.
    bool VaAuJetonSuivantADetection(bool tous);
    bool VaAuJetonPrecedentADetection(bool tous);
    // The previous and next item (word or sign) of the text become the
    // current detection; nothing past either end. Both answer true.
    bool VaAItemPrecedent();
    bool VaAItemSuivant();
    // A click in the margin on the line [debut, fin): the first sentence the
    // line covers is selected, the next one on the next click, and so round.
    void SelectionnePhraseDeLigne(int debut, int fin);
    // The next and previous detection commands.
    bool VaADetectionSuivante() { return VaAuJetonSuivantADetection(false); }
    bool VaADetectionPrecedente() { return VaAuJetonPrecedentADetection(false); }
    // The item of the current display becomes the current detection: shown
    // and selected in the window, and in the document when suivre. Without
    // avecInfobulle the bubble is left as it is (a Ctrl or double click).
    void SelectionneItem(int item, bool montrer, bool defiler, bool centrer, bool b, bool parRupture, bool suivre,
                         bool avecInfobulle = true);
    // Nothing is current any more.
    void OublieDetectionCourante();
    // [debut, fin) becomes the current position: the current detection when
    // it is exactly an underlined item (or taken as an interval), else a free
    // selection; selected in the window when asked, and in the document.
    void SelectionneIntervalle(int debut, int fin, bool centre, bool defile, bool selectionneFenetre,
                               bool commeIntervalle, ElementLDD *element, DetectPrisme *contexte);
    // The window's caret or selection moved by the user's hand: the display
    // under it becomes current and the selection the current position.
    void TraiteChangementSelection();
    // The recorded selection is selected in the document too.
    void MontreSelectionDansTexteur();
    // The index of the current shown display, -1 for none.
    int DonneNoAffichageCourant() const { return static_cast<int>(curseurAffichageCourant.position) - 1; }

    // An item of the current display is the current detection, and its number.
    bool detectionCourante = false;
    int32_t indiceDetectionCourante = -1;
    // The current detection is the item's sentence break.
    bool ruptureCourante = false;
    // The current selection is a free range rather than an item.
    bool selectionLibre = false;

    // ---- View settings (CtrlCorrecteurReglagesVue.cpp) ----

    // The languages whose sentences are shown (2 French, 4 English, 8 other;
    // other bits are ignored): the engine is told and the displays follow.
    // False, and nothing done, while a batch runs, for an unchanged mask or
    // for one that shows no language.
    bool MetsLanguesAffichees(int32_t masque);
    // The languages the engine analyses, under the same rules.
    bool MetsLanguesActives(int32_t masque);
    // The free-search text of the detections list; the list is made again.
    void MetsTexteRecherche(UniChaine const &texte);
    // The counts are those of the current document of a folder.
    void MetsStatistiquesParDocument(bool parDocument);
    // Asks whether the navigation bar goes back to its first state.
    static bool ConfirmeRetablirBarreNavigation();

    // ---- Edits typed in the window (CtrlCorrecteurEdition.cpp) ----

    // Whether the window may replace [debut, fin) of its text by the text:
    // the document is writable, the edit stays inside one document's
    // consecutive sentences and editable text, and leaves no run of blanks or
    // line breaks the document would not keep.
    bool AccepteModificationFenetre(int debut, int fin, UniChaine const &texte);
    // The window did replace [debut, fin) by the text: the edit joins the
    // pending edit, the later displays move, and a pending text that now
    // spans a sentence boundary is written back at once.
    void NoteModificationFenetre(int debut, int fin, UniChaine const &texte);
    // The merge of one edit into the pending edit, written to the outputs;
    // displays passed are marked modified when marquer, line breaks become
    // the document's when convertirSauts. An edit apart from the pending one
    // is merged with the window's text between them, read after the edit
    // when fenetreModifiee (the window made it already).
    void FusionneModificationEnAttente(int debutTape, int finTape, UniChaine const &texte, UniChaine &texteFusionne,
                                       int &debutFusionne, int &finFusionne, Curseur &premier, Curseur &dernier,
                                       bool marquer, bool convertirSauts, bool fenetreModifiee);
    // The merge of the texts and ranges alone: the pending range
    // [debutEnAttente, finEnAttente) of the document now holds texteEnAttente
    // in the window; an edit of the window's [debut, fin) that touches it
    // grows it. An edit that does not touch it changes nothing.
    static void FusionneTextesEnAttente(bool enAttente, UniChaine const &texteEnAttente, int debutEnAttente,
                                        int finEnAttente, int debut, int fin, UniChaine const &texte,
                                        UniChaine &texteFusionne, int &debutFusionne, int &finFusionne);
    // Writes the pending edit into the document, then has the engine read it
    // again. When it cannot be written the user is told and the window shows
    // the document again. False when nothing was written.
    bool ReporteModificationEnAttente();
    // The window's selection moved, and its edit timer fired.
    void SelectionFenetreAChange();
    void MinuterieTexteEcoulee();

    // While held, each edit written back is only kept, with the document
    // range it replaces, and the window goes on with the next one; the first
    // write-back asked outside it writes them all, the last one first, and
    // has the engine read the document once. The edits must come in the
    // window's order, each at or after the text the one before inserted.
    // An edit that spans sentences is written at once, with those kept.
    class StEcrituresDifferees {
    public:
        explicit StEcrituresDifferees(CtrlCorrecteur *c) : ctrl(c)
        {
            if (ctrl != nullptr)
                ++ctrl->ecrituresADifferer;
        }
        ~StEcrituresDifferees()
        {
            // The move the kept edits left pending does not outlive the run.
            if (ctrl != nullptr && --ctrl->ecrituresADifferer == 0 && ctrl->decalageEnAttenteSuivi)
                ctrl->AppliqueDecalageEnAttente();
        }
        StEcrituresDifferees(StEcrituresDifferees const &) = delete;
        StEcrituresDifferees &operator=(StEcrituresDifferees const &) = delete;

    private:
        CtrlCorrecteur *ctrl;
    };
    // An edit of the window that the document does not hold yet: pending, or
    // kept by a run of edits written together.
    bool EditionNonEcrite() const { return modificationEnAttente || !ecrituresDifferees.empty(); }
    bool EcrituresDiffereesEnAttente() const { return !ecrituresDifferees.empty(); }

    UniChaine texteEnAttente;
    int32_t debutEnAttente = 0;
    int32_t finEnAttente = 0;
    Curseur premierAffichageEnAttente{0, &affichagesAffiches};
    Curseur dernierAffichageEnAttente{0, &affichagesAffiches};
    // Set during batches whose write-backs must not have the text read again.
    bool sansResynchronisation = false;
    bool premiereSelectionRecue = false;
    // The edits kept by StEcrituresDifferees, in the window's order, with
    // their ranges in the document as it was read last. The window's text
    // of a display that holds some of them is longer by the sum of their
    // length changes, so that positions after them are brought back by that
    // much before the display converts them.
    struct EcritureDifferee {
        int zone = 0;
        int debut = 0;
        int fin = 0;
        UniChaine texte;
        int genre = 0;
    };
    std::vector<EcritureDifferee> ecrituresDifferees;
    std::unordered_map<Affichage const *, int> decalagesDifferes;
    // Where, in the window, the text of the last kept edit ends.
    int finDerniereEcritureDifferee = 0;
    int ecrituresADifferer = 0;
    int DecalageDiffere(Affichage const *affichage) const;
    // Writes the kept edits into the document, the last first, then has the
    // engine read it again. False when one could not be written: the user is
    // told and the window shows the document again.
    bool EcrisEcrituresDifferees();

    // The internal texts of the shown document's zones, with their indexes,
    // as the corrector read them last: where a run of edits undone as one
    // step starts from.
    using TextesZones = std::vector<std::pair<int, std::u16string>>;
    TextesZones DonneTextesZones() const;
    // The step that puts those zones back to `avant` and then again as they
    // are now, each zone's change written as one range of the document's own
    // text: the window shows some of the document's line breaks as spaces,
    // and never writes them. The window's text before the run comes with
    // them, so that the window changes with the document. Null when no zone
    // changed, or when the zones are no longer those of `avant`.
    std::unique_ptr<OperationUndo> CreeOperationTextesZones(TextesZones const &avant,
                                                           std::u16string const &fenetreAvant);

    // ---- Following the current detection: the list, the linked highlights,
    // hover, intervals and the detailed analysis (CtrlCorrecteurSelection.cpp,
    // CtrlCorrecteurIntervalles.cpp) ----

    // A navigable interval: window positions, its prism and engine detection.
    using IntervalleNavigation = IntervalleCollecte;
    // What the correction bubble shows, as its query gives it; a closed
    // bubble without one.
    struct EtatInfobulle {
        bool visible = false;
        int etat = 0;
        ElementLDD *element = nullptr;
        Souligne *souligne = nullptr;
        int noJeton = -1;
        int debut = 0;
        int fin = 0;
    };
    std::function<EtatInfobulle()> surDonneEtatInfobulle;
    EtatInfobulle DonneEtatInfobulle() const;
    // The bubble closes when it is open.
    void FermeInfobulle();

    // The main filter of the current prism (the prism itself without one).
    Filtre const *DonneFiltreAffichage() const;
    bool EstPrismeReformulation() const;
    // The row is made visible (a truncated parent expanded) and selected in
    // the corrections list.
    void MontreElementDansListe(ElementLDD *element, bool deploie);
    // The rows linked to the current detection are highlighted in their
    // displays; and cleared.
    void SurligneElementsLies(ElementLDD *element, DetectPrisme *contexte);
    void EffaceSurlignagesLies();
    // After the current position changed: its row shown in the list, the
    // linked rows highlighted, the detailed analysis following.
    void SuitDetectionCourante(ElementLDD *element, DetectPrisme *contexte);
    // The detections-list row of the current detection, or null.
    ElementLDD *DonneElementDetectionCourante(ElementLDD *element) const;
    // The pointer rests on a mark, or moved in the text (rephrasing prism).
    void SurvoleMarque(Souligne *souligne, ElementLDD *element, int position);
    void QuitteElementReformulation(ElementLDD *element, int position);
    // In a rephrasing prism, the pointer rests on a rephrased stretch (ligne,
    // a row of the rephrasing list) or on a detection: its sentence becomes
    // the list's current row, drawn as hovered, and its proposal shows in the
    // bubble unless the bubble already shows it. Outside those prisms
    // nothing: an underline there opens its correction bubble, never a
    // rephrasing.
    void AfficheReformulationSousPointeur(ElementLDD *detection, ElementLDD *ligne, int position);
    bool EstDetectionStyleALaPosition(int position, ElementLDD *element) const;
    // The current display moves by decalage and the interval becomes current.
    void VaAIntervalle(int decalage, IntervalleNavigation const &intervalle, ElementLDD *element, bool defile,
                       bool centre, bool ouvreInfobulle);
    // Another analysis of the current word; the analysis window's counter
    // and marked row.
    void ChoisisAnalyse(int index);
    void MetsAJourNavigationAnalyses();
    // The highlights and underlines of the displays premier to dernier made
    // again (all of them without premier, the list then refreshed).
    void RefaisMarquesAffichages(Affichage *premier, Affichage *dernier);
    // The detailed-analysis window filled from the current sentence; its
    // bottom text; a click on its row; the pages to print.
    void RemplisAnalyseDetaillee(bool impression);
    UniChaine DonneTexteBasAnalyseDetaillee(bool avecPhrases) const;
    void SelectionneJetonDeLigne(int ligne);
    void RassembleAnalysesImpression(bool toutes);
    FenAnaDet *DonneFenAnaDet() const;
    // The token the analysis window follows: the current detection's, else
    // the one at the selection's start; -1 without current display.
    int DonneJetonAnalyse() const;

    // Navigable intervals before and after the current position; decalage
    // receives the move of the current display.
    bool DonneIntervalleSuivant(int &decalage, IntervalleNavigation &intervalle);
    bool DonneIntervallePrecedent(int &decalage, IntervalleNavigation &intervalle);
    bool ChercheIntervalleSuivant(Affichage *affichage, int64_t curseur, int &decalage,
                                  IntervalleNavigation &intervalle);
    bool ChercheIntervallePrecedent(Affichage *affichage, int64_t curseur, int &decalage,
                                    IntervalleNavigation &intervalle);
    bool ChercheIntervalleSuivantDepuisDebut(int &decalage, IntervalleNavigation &intervalle);
    bool DonneSurlignageSuivant(int &decalage, IntervalleNavigation &intervalle) const;
    bool DonneSurlignagePrecedent(int &decalage, IntervalleNavigation &intervalle) const;
    // The window scrolls to the first navigable interval.
    void MontrePremierIntervalle();
    // A click that extends the selection over the margin line [debut, fin).
    void EtendSelectionALigne(int debut, int fin);
    // The display of a document that holds a window position, or a document
    // position; null when the document has none.
    Affichage *DonneAffichageDocumentPourPosition(int document, int position, bool finIncluse, int *index) const;
    Affichage *DonneAffichageDocumentPourPositionTexteur(int document, int positionTexteur) const;

    // The current detection is a marked interval rather than an item.
    bool detectionIntervalle = false;
    bool surlignageLiesEnCours = false;
    bool selectionListeEnCours = false;
    bool survolEnCours = false;
    bool itemDejaSelectionne = false;
    bool reformulationSelectionnee = false;
    bool analyseDetailleeOuverte = false;
    bool analyseDetailleeIndisponible = true;
    bool extensionVersLeDebut = false;
    // The shown displays' window ranges [start, end), for the look-ups by
    // position, with the displays they were read from; made again when a
    // display was placed or moved since (versionPlacements), or when the
    // pending-edit state that their positions depend on changed.
    struct PlageAffichee {
        int32_t debut = 0;
        int32_t fin = 0;
        Affichage *affichage = nullptr;
    };
    mutable std::vector<int32_t> debutsAffiches;
    mutable std::vector<PlageAffichee> plagesAffichees;
    mutable uint64_t versionPlagesAffichees = ~uint64_t(0);
    mutable bool plagesAvecEditionEnAttente = false;
    // Lookups answered by bisection since the last move, before the ranges
    // are made again: one edit and the selection changes around it ask a
    // handful, a walk over the text asks one per display.
    static constexpr int kRecherchesSansPlages = 16;
    mutable int recherchesSansPlages = 0;
    uint64_t versionPlacements = 0;
    // A display was placed, moved or had its line breaks counted again.
    void PlacementAChange() { ++versionPlacements; }

    // While an edit typed in the window waits, every key moves all the shown
    // displays after it by the same amount. That move is kept here, once for
    // the displays from rank debutDecalageEnAttente on, and each display's
    // position getters add it (Affichage::DecalageEnAttente): a key costs
    // what it changes, not a write into every later display and its
    // sentence. The move is made on the displays and their sentences
    // (AppliqueDecalageEnAttente) at the write-back, before the shown list
    // changes, before a display is placed or moved otherwise, and before the
    // engine is asked about window positions, which it reads from its
    // sentences.
    static constexpr int kSansDecalageEnAttente = INT_MAX;
    int debutDecalageEnAttente = kSansDecalageEnAttente;
    int decalageEnAttente = 0;
    int DonneDebutDecalageEnAttente() const { return debutDecalageEnAttente; }
    int DonneDecalageEnAttente() const { return decalageEnAttente; }
    // While a run keeps its edits (StEcrituresDifferees), each one kept
    // leaves the move pending too, so that the later displays are moved
    // once, not once per edit: the pending move is then followed by the
    // displays' synchronised starts (a kept edit is in the window's text the
    // conversions read), all but decalageEnAttenteNonSuivi of it, the move
    // of the edit typed since and not kept yet. The displays' getters and
    // the making of the move take that in.
    bool decalageEnAttenteSuivi = false;
    int decalageEnAttenteNonSuivi = 0;
    // The shown displays from index premier on move by delta in the window
    // (the document has not moved them: their synchronised starts stay).
    void DecaleAffichagesEnAttente(uint64_t premier, int delta);
    void AppliqueDecalageEnAttente();

    // ---- Extracts, document labels and highlight bookkeeping (CtrlCorrecteurExtraits.cpp) ----

    // The window's text over [debut, fin); empty unless debut < fin and the
    // text reaches fin. Cut to longueurMax characters and "…" when
    // 0 < longueurMax < its length; line breaks made spaces when blancsPourRC.
    UniChaine DonneExtraitTexte(int debut, int fin, int longueurMax, bool blancsPourRC) const;
    // The text of [debut, fin) over the sentences premier … dernier: from the
    // window for the shown document, else from the sentences themselves;
    // 1000 characters at most, then "…", line breaks made spaces.
    UniChaine DonneTexteEntreAffichages(Affichage const *premier, Affichage const *dernier, int debut, int fin) const;
    // The name the window's title and tab give the document: the agent's
    // document name (its extension dropped for the Microsoft applications),
    // else the start of the text. Empty without agent.
    UniChaine DonneNomDocumentPourTitre() const;
    // The multi-document list's language badges of a document's state.
    std::vector<QString> DonneEtiquettesLangues(unsigned int etat) const { return DonneEtiquettesEtatDocument(etat); }
    // The highlights over the displays premier … dernier are cleared, and
    // their record dropped; every highlight when premier is null.
    void EffaceSurlignagesAffichages(Affichage const *premier, Affichage const *dernier);
    // The window redraws the marks of the range (each bound cut to the text)
    // and drops its highlights there (only the plain ones when selectif).
    void ActualiseMarquesIntervalle(int debut, int fin, bool selectif);
    // The marked interval of the display over [debut, fin), else the first
    // recorded highlight that overlaps it; false when neither.
    bool TrouveIntervalleMarqueOuSurligne(Affichage *affichage, int debut, int fin, IntervalleCollecte &resultat);

    // The ranges the controller highlighted in the window (those of the
    // shown document), and in a folder correction those of each document.
    std::vector<std::pair<int32_t, int32_t>> intervallesSurlignes;
    std::unordered_map<int32_t, std::vector<std::pair<int32_t, int32_t>>> intervallesSurlignesParDocument;
    // The shown ranks of displays whose highlights are cleared together.
    std::set<int32_t> affichagesLies;

    // ---- The rest of the view settings (CtrlCorrecteurReglagesVue2.cpp) ----

    // The language of the language-dependent panels; false, nothing changed,
    // for a language the linguistic preferences do not make active.
    bool MetsLangueCourante(eLangue langueChoisie);
    // The word of the lexical-fields prism (cleaned as a headword) and,
    // with a word result, its identifier among the related words.
    void MetsMotChampsLexicaux(InterfaceRovavo_MotResultat const *resultat, UniChaine const &mot);
    // What the documents list of a folder correction shows: kind (0 all, 1
    // with detections, 2 unsaved, 3 locked), state (0 none, 1, 2, 3 both),
    // the name's text and the folder.
    struct FiltresListeMultiDoc {
        int32_t genre = 0;
        int32_t etat = 0;
        UniChaine nom;
        UniChemin dossier;
    };
    // Stores the filters (kinds and states outside their ranges filter
    // nothing); when appliquer, the variant sets and the marks follow them. The window
    // shows its work zones when the current document passes them.
    void MetsFiltresListeMultiDoc(FiltresListeMultiDoc const &filtres, bool appliquer);
    // Whether the documents list shows the document under the filters.
    bool DocumentPasseFiltresVueMultiDoc(int document) const;
    // The prism is applied as if the user chose it, without options.
    void ChoisisPrismeSansOption(Filtre const *prisme);
    // The answer of the silence-command dialog: its first own button opens the
    // preferences on the linguistic setting it is about.
    static constexpr int kBoutonReglageCmdTaire = 0x10000;
    void TraiteReponseDialogueCmdTaire(int reponse, IdReglage const &reglage);
    // The text format of the current document (AgentTexteur's codes); the
    // document is read again through it. False, nothing done, without agent,
    // for an unknown code or while a batch runs.
    bool MetsFormatTexte(int format);
    // Attaches the agent that the wrapper owns: its formats and its flags
    // reach the zone records (AttacheTexteur with a bare agent keeps formats
    // of its own).
    void AttacheAgentTexteur(AgentTexteur &enveloppe);
    // The wrapper whose formats the zone records read: the attached one, else
    // the controller's own.
    AgentTexteur *DonneEnveloppeTexteur();

    eLangue langueCourante = eLangue::Invalide;
    UniChaine motChampsLexicaux;
    IdMot idMotChampsLexicaux;
    FiltresListeMultiDoc filtresListeMultiDoc;
    AgentTexteur *enveloppeTexteur = nullptr;
    std::unique_ptr<AgentTexteur> enveloppePropre;

    // ---- Displays removed from the window, and the document link (CtrlCorrecteurRetraits.cpp) ----

    // What a rebuilt list of displays drops: runs (first, last) of indexes
    // into the old shown list, in order, and the displays to destroy.
    struct SuppressionAffichages {
        std::vector<std::pair<int32_t, int32_t>> plages;
        std::vector<Affichage *> aDetruire;
    };
    // Deletes from the window the text of the runs' displays and of the tail
    // after the last shown display, moves the displays that stay, and
    // destroys the displays to destroy.
    void RetireAffichagesSupprimes(SuppressionAffichages &suppression);
    // The link with the document renewed after the user came back to it:
    // writable state, document read again when asked, selection shown in it.
    void ActualiseLienTexteur();
    // Set when the document must be read again at the next renewal of the
    // link; relectureEnCours guards that reading.
    bool resynchronisationDemandee = false;
    bool relectureEnCours = false;
    // The agent said its document changed, and it was not read yet.
    bool changementDocumentNonLu = false;

    // ---- The correction state kept with the document (CtrlCorrecteurEtat.cpp) ----

    // A correction-state record decoded whole before anything of it is applied.
    using EtatCorrectionLu = ::EtatCorrectionLu;
    // The largest record read (a state holds the first 1000 characters of the
    // text and one key per ignored detection).
    static constexpr uint64_t kTailleMaxEtat = 16ull << 20;

    // Reads the document's saved state, when the preferences keep states (or
    // etatToujoursConserve): from the agent when it keeps states itself, else
    // from the first state file that opens. Applied only when read to its end;
    // otherwise nothing is applied and the journal says why. True when applied.
    bool LisEtatCorrection();
    // The same on one stream (read from its start); origine names it in the
    // journal.
    bool LisEtatCorrectionDepuis(nbk::FluxEntree &flux, char const *origine);
    // Decodes the record in [octets, octets + taille) into lu, applying nothing;
    // false with the reason (never the document's text) when it is not a whole
    // record of versions 1 to 5 with ignored records of format 3 or 4.
    bool DecodeEtatCorrection(unsigned char const *octets, uint64_t taille, EtatCorrectionLu &lu,
                              std::string &raison) const;
    // Applies a decoded record of those bytes.
    void AppliqueEtatCorrection(EtatCorrectionLu const &lu, unsigned char const *octets, uint64_t taille);

    // Saves the state (or erases it when nothing is left to keep and a state
    // was read at opening); fermeture when the correction closes. Failures go
    // to the journal, one line each, and never to the user.
    void SauveEtatCorrection(bool fermeture);
    // The automatic save, called when the allowed commands are recomputed: when
    // the state changed and the preferences' interval has passed.
    void SauveEtatCorrectionSiEcheance();
    // Whether the document has anything worth keeping.
    bool EtatCorrectionAConserver() const;
    // The record, and its two blocks of the controller's own.
    void EcrisEtatCorrection(nbk::FluxSortie &flux);
    void EcrisDetectionsIgnorees(nbk::FluxSortie &flux) const;
    void EcrisJeuxDeVariantes(nbk::FluxSortie &flux) const;
    // The variant sets ignored as a whole.
    std::vector<JeuDeVariantes const *> DonneJeuxIgnores() const;
    // The document's first 1000 characters (its zones in order), never cutting
    // a surrogate pair.
    nbk::ChaineN DonneDebutTexteDocument() const;
    // Whether the engine lists the detection among the document's ignored ones.
    bool EstDetectionIgnoreeDansMoteur(Detection const *detection) const;
    // The ignored detections follow their sentence's text when it changes.
    void RenommeTexteDetectionsIgnorees(nbk::ChaineN const &ancien, nbk::ChaineN const &nouveau);
    // A key is ignored for the whole document, or the engine has ignored
    // detections.
    bool ADesDetectionsIgnorees() const;
    // The state kept for the exact pair; 0 when absent.
    int DonneEtatCleIgnoree(Filtre const *prisme, CleDM const &cle) const;

    // The identifiers the document's state is kept under (acces 2 to read, 1
    // to write); empty without a text agent.
    std::vector<IdentificateurEtat> DonneIdentificateursDocument(int acces);
    // The state files of those identifiers that open.
    std::vector<std::unique_ptr<nbk::FichierAvecTampon>> OuvreFichiersEtat(int acces);
    // The slot whose saved text is like the document's, searched for at most
    // kDelaiRechercheEmplacementMs; empty when none is found in time.
    IdentificateurDocument ChercheIdentificateurDocument();
    static constexpr int64_t kDelaiRechercheEmplacementMs = 300;

    // The state clock, in milliseconds (the system's by default).
    std::function<int64_t()> horlogeEtat;
    // The state files written by the last save, and the reason the last
    // reading applied nothing (empty when it applied the record).
    int nbFichiersEtatEcrits = 0;
    std::string raisonEtatRefuse;
    // This correction saved a state: at closing with nothing left to keep it
    // is erased like a state read at opening, so that what the user undid
    // does not come back.
    bool etatSauve = false;

    // ---- Corrections, ignoring and undo (CtrlCorrecteurUndo.cpp, TraitementEnLot.cpp) ----

    // A command on detections-list elements (each with the flag handed to its
    // state change): sorted into text order, cut into one group per place,
    // then run as a batch under one undo macro. Nothing for no target.
    void TraiteCommandeSurElements(int origine, std::vector<Affichage::ElementCommande> const &cibles,
                                   bool confirmation, eCommandesCorrecteur genre, int portee);
    // One group: an undoable operation recorded with the window, or a
    // direct change (direct set). code: 2 the group may be passed over, 3 the
    // rest of its document must be.
    bool ExecuteOperationSurGroupe(std::vector<Affichage::ElementCommande> const &groupe, eCommandesCorrecteur genre,
                                   int portee, bool &direct, int *code, std::vector<DAlerteInfo> *erreurs);
    // The running batch's next slice; the batch ends when it answers false.
    // What the window's progress page calls until then.
    bool PoursuisTraitementEnLot();
    // The words of the detection at the position join (leave) the silenced
    // words, and every display holding one of them is rebuilt and counted
    // again; the hidden-alerts document's answer.
    bool TaisOuReactiveMots(Affichage *affichage, int position, bool taire);
    // The silenced words changed outside this corrector (the settings' panel,
    // another corrector, content received from the cloud): every shown
    // display is rebuilt and counted again, so that a word given back is
    // flagged and a word silenced loses its underline.
    void RafraichisMotsTus();
    // The silenceable words of the detection at the token: its words.
    static std::set<InfoMot const *> DonneMotsTaisables(Affichage const &affichage, int jeton);
    // After an undo or redo made only of corrector operations.
    void TermineAnnulation();
    // The stop action: a running batch ends at its next slice; otherwise the
    // analysis stops after the shown sentences. Always true.
    bool InterromptsTraitement();
    // The displays whose repetitions changed recompute their marks.
    void RafraichisRepetitionsModifiees();
    // The document and the window after a group of changes: a refused write
    // that left them apart has the document read again.
    void VerifieSynchronisationTexte(int portee);
    // The follow-up of a group of changes: the allowed commands and the
    // statistics texts.
    void TermineGroupeDeChangements(int origine, bool succes, bool enLot, bool confirmation);

    // ---- Ignored detections and the engine (CtrlCorrecteurCommandes.cpp) ----

    // The engine's record of an ignored detection: its range in its
    // sentence's document text and its prism, under that sentence's text.
    // False for a detection without display, sentence or prism.
    static bool DonneDetectionIgnoree(Detection const &detection, DetectionIgnoree &ignoree, nbk::ChaineN &textePhrase);
    // A detection became ignored (active again): the engine is told, and the
    // correction state has something new to save.
    void AjouteDetectionIgnoree(Detection const &detection);
    void RetireDetectionIgnoree(Detection const &detection);
    // Whether the engine holds the detection as ignored.
    bool EstDetectionIgnoreeEnregistree(Detection const &detection) const;

    // "Tout corriger" and "Tout rétablir" of the typography prism: every
    // typography detection of the shown displays that allows the command,
    // as one batch of scope 3 (one undo takes them all back).
    void CorrigeToutTypographie();
    void RetablisToutTypographie();
    std::vector<Affichage::ElementCommande> DonneDetectionsTypographie(eCommandesCorrecteur genre) const;
    // Whether some typography detection of the shown displays allows it.
    bool ADetectionTypographie(eCommandesCorrecteur genre) const;

    // The running batch; owned.
    struct SupprimeTraitementEnLot {
        void operator()(TraitementEnLot *lot) const;
    };
    std::unique_ptr<TraitementEnLot, SupprimeTraitementEnLot> traitementEnLot;
    // Rebuilds the shown displays of the words in cles (every display for
    // none) after the silenced words changed, every count from zero.
    void RecompteApresMotsTus(std::set<IdMot> const *cles);
    // The hidden-alerts document's notice of a change: RafraichisMotsTus.
    struct ReceveurMotsTus final : ReceveurNotifications {
        explicit ReceveurMotsTus(CtrlCorrecteur &c) : ctrl(c) {}
        void RecoisNotification(UniChaine const &) override { ctrl.RafraichisMotsTus(); }
        CtrlCorrecteur &ctrl;
    };
    ReceveurMotsTus receveurMotsTus{*this};
    // An undo or redo failed: the history no longer mirrors the text, and is
    // emptied once the undo stack is out of its call.
    bool historiqueUndoAVider = false;
    // An operation runs for the undo stack: the history cannot be emptied
    // from inside that call, only marked to be.
    bool executionUndoEnCours = false;
    std::set<Affichage *> affichagesRepetitionsModifiees;
    // The batch slices' clock in sixtieths of a second; the controller's
    // slice clock when empty.
    std::function<uint64_t()> horlogeLot;
    // What runs one group of a batch, with the batch's kind and scope;
    // ExecuteOperationSurGroupe when empty.
    std::function<bool(std::vector<Affichage::ElementCommande> const &, bool &, int *, std::vector<DAlerteInfo> *)>
        executeurGroupe;

    // ---- Allowed commands and the menus' filters (CtrlCorrecteurCommandesPermises.cpp) ----

    // Recomputes the allowed commands and hands them to the window; nothing
    // while the displays are rebuilt. Also where the correction state is saved
    // once its interval has passed.
    void MetsAJourCommandesPermises();
    // Adds to commandes what one detection allows: a detections-list row, or
    // the bubble's row when infobulle. variante is the bubble's variant index
    // (-1 for every variant). A single target is one for which commandes does
    // not already hold cmdPlusieursElements.
    void DonneCommandesDetection(ElementLDD *element, eCommandesCorrecteur &commandes, bool infobulle, int variante);
    // The bubble's buttons, in the order they are shown; none without a row
    // under the bubble or a current detection.
    std::vector<eCommandesCorrecteur> DonneCommandesInfobulle(int variante);
    // The command a click on a rephrasing row runs (cmdAucune for none); the
    // row's marked range is given out.
    eCommandesCorrecteur DonneCommandeReformulation(ElementLDD *element, int &debut, int &fin, bool doubleClic, bool alt,
                                                    bool ctrl) const;
    // The commands a menu of that kind shows; actives receives those of them
    // that are enabled.
    eCommandesCorrecteur DonneCommandesPermisesPourMenu(eTypeMenuC type, eCommandesCorrecteur &actives) const;
    // The check mark of a language entry (bits 37 to 40 of the command) for the
    // selected range: 1 the range is forced to exactly that language, -1 it
    // holds it among others, 0 otherwise or without a range.
    int DonneEtatLangueForcee(eCommandesCorrecteur commande) const;
    // Whether the language of the entry is the one forced on the text (the
    // current document in a folder correction).
    bool EstLangueForceeChoisie(eCommandesCorrecteur commande) const;
    // A position as the engine names one in the document: the offset from the
    // start of a sentence, the sentence's rank and the key of its text.
    using PositionDansPhrase = PositionTexte;
    // The selection as two such positions; false when the selection lies
    // outside the window's text or outside the shown sentences.
    bool DonneBornesSelectionDansPhrases(PositionDansPhrase &debut, PositionDansPhrase &fin) const;
    // The texts of the replacement and harmonisation entries; a null string
    // leaves the window's own text.
    UniChaine DonneTexteCommandeRemplacer() const;
    UniChaine DonneTexteCommandeUniformiserAutres() const;
    UniChaine DonneTexteCommandeUniformiser(int commandes, int origine) const;

    // ---- Running commands (CtrlCorrecteurExecution.cpp) ----

    // Runs one command word: a pending edit is written back first, then the
    // first matching bit decides (correcting, restoring, ignoring, language
    // forcing, then the single-value commands). From the main menus
    // (kOrigineMenus) correcting and ignoring act on whatever the allowed set
    // offers for the current case, so "Corriger" on a corrected case restores
    // it. A command word with a scope bit and a single-value command does
    // nothing.
    void ExecuteCommande(eCommandesCorrecteur commande, int origine);
    // A button of the correction bubble: the state-changing commands apply to
    // the bubble's case (with its identical cases when the settings treat them
    // together, never for silencing, replacing and deleting); the others run
    // as commands of the bubble.
    void ExecuteCommandeInfobulle(eCommandesCorrecteur commande);
    // The Enter key (retablir: with Alt). False, nothing done, with an empty
    // free selection; otherwise true: restore when retablir, else the first
    // allowed of correct, replace, delete, else the current detection's text
    // is selected for editing.
    bool ExecuteCommandeParDefaut(bool retablir);
    // The Tab key (Shift re-activates). True when the key was used.
    bool CommandeIgnorerOuReactiver(bool ctrl, bool alt, bool majuscule);
    // The key 0: Ctrl+Shift re-activates, Alt silences. True when it ran.
    bool CommandeTaireOuReactiver(bool ctrl, bool alt, bool majuscule);
    // Collects the targets of a state-changing command (the bubble's case,
    // the detections in the text selection, the current detection, or the
    // detections list's selected rows) and runs it on them as one batch.
    // Nothing while busy or while the displays are rebuilt; commands that
    // write do nothing on a read-only document.
    void AppliqueCommande(int origine, bool toutesOccurrences, eCommandesCorrecteur commande);
    // The first allowed of correct, restore, harmonise (with the identical
    // cases when the settings treat them together), else replace, else
    // delete; the command run, cmdAucune when none is allowed. Also what the
    // main menus' "Corriger" runs.
    eCommandesCorrecteur CorrigeOuRetablisParDefaut(int origine);
    // Ignore, else re-activate; the allowed set unchanged when neither is
    // allowed. Also what the main menus' "Ignorer" runs.
    eCommandesCorrecteur IgnoreOuReactiveParDefaut(int origine);

    // The actions of single commands.
    // The words of the selected detections (or the word under the selection)
    // go to the personal dictionaries window; the selected text alone when
    // there is no word.
    void AjouteMotsAuxDictionnaires();
    // The selected word's entry (or a search for the selected text) in the
    // personal dictionaries window.
    void AfficheMotDansDictionnairesPersonnels();
    // The personal alert rule behind the current detection, and a new rule
    // for the selected word; only when the allowed set offers them.
    void AfficheRegleAlertePersonnelle();
    void AjouteRegleAlertePersonnelle();
    // Forcing a language on the text (cmdForcerLangueTexte) or on the
    // selection (cmdForcerLangueSelection); the operand bits give the code.
    // Nothing while busy, and nothing for a selection outside the window's
    // text or outside the shown sentences.
    void ForceLangueCommande(eCommandesCorrecteur commande);
    // The language code of the operand bits: Automatique wins, then French,
    // English, Other; Automatique without any.
    static eLangue DonneLangueCommande(eCommandesCorrecteur commande);
    // The dialogue setting of the current prism's family is inverted, saved
    // and announced to every corrector.
    void BasculeReglageDialogues();
    // The dictionaries on the selected word (work kind; the etymology prism
    // opens work 9 for 0).
    void OuvreDictionnairesSurSelection(int ouvrage);
    // The preferences on the setting of the current prism or detection.
    void OuvreReglage();
    // A sentence-break rule's setting (the current detection's without one).
    void OuvreReglageRupture(class Reglage const *reglage);
    // The text copied and the window closed (a pending edit written first).
    void CopieEtFerme();
    // The current detection's text is selected and the text takes the focus.
    void SelectionneTexteDetectionCourante();
    // The detailed-analysis window, filled on the current detection (or the
    // item at the selection's start).
    void OuvreAnalyseDetaillee();

    // The word under the selection or the current detection, with the word
    // information of the current detection's token when there is one.
    UniChaine DonneMotSousSelection(InfoMot const **infoMot) const;
    // The detections the current position stands for: the token's detections
    // of the current detection, or those inside a free text selection.
    std::vector<Detection *> DonneDetectionsCourantes() const;
    // The window's selected list rows that are still alive (rows of displays
    // rebuilt since the list was filled are dropped unread).
    std::vector<ElementLDD *> DonneElementsSelectionnesVivants() const;
    // The detections a target row stands for: its members for a group, the
    // occurrences of a variant set, the row itself for a detection.
    static void AjouteDetectionsDe(ElementLDD *element, bool toutes, std::vector<Affichage::ElementCommande> &cibles);

    // ---- The silencing notice, spelling variants and harmonisation (CtrlCorrecteurHarmonisation.cpp) ----

    // The notice shown before words are silenced: the canonical forms of the
    // element's silenceable words, each in « », sorted and each once. Nothing
    // when the user ticked its don't-show-again box (remembered under
    // kCleDialogueMotsTus) or when no word has a form. Its extra button
    // "Alertes masquées…" opens the preferences on the hidden alerts' panel.
    void AfficheDialogueCmdTaire(ElementLDD const *element);
    // The spelling variants the engine's analysis found the word to be an
    // occurrence of: what variantesDuMot answers unless a test replaces it.
    static std::vector<Variante const *> DonneVariantesMoteurDuMot(InfoMot const &mot, bool sansCorrection);
    // The quoted canonical forms of the element's silenceable words, as the
    // lexical interface gives them for the detection's text.
    std::set<std::u16string> DonneFormesMotsTus(ElementLDD const *element) const;
    // The notice's explanation for those forms, in set order: "« a »",
    // "« a » et « b »", "« a », « b » et « c »", in the singular or the plural
    // message; empty for no form.
    UniChaine ComposeExplicationMotsTus(std::set<std::u16string> const &formes) const;
    // The notice's answer: its extra button opens the hidden alerts' panel of
    // the context's settings. The notice is answered later, so the answer
    // needs nothing of the controller, which may be gone by then.
    static void TraiteReponseDialogueMotsTus(int reponse, ContextePerso const *contexte);
    static constexpr char16_t const kCleDialogueMotsTus[] = u"NePlusAfficherDialogueMotsTus";
    static constexpr int kBoutonAlertesMasquees = 0x10000;

    // A display hands its new variant occurrences: each one's set and variant
    // rows are found or created and the occurrence is filed under its variant
    // (a set joins the inconsistent-spellings prism from its second variant
    // on). Nothing for a document whose state is always kept unless it is of
    // kind 9.
    void AjouteVariantes(std::vector<OccVariante *> const &occurrences, Affichage const *affichage);

    // What the choice of targets needs of the variant sets. Every occurrence
    // of the element's set (the element may be the set, a variant or an
    // occurrence), in text order, each once; empty without a set.
    std::vector<Affichage::ElementCommande> DonneOccurrencesJeu(ElementLDD const *element) const;
    // Every occurrence of the other variants of the chosen variant's set, each
    // now aimed at that variant: the targets of "Uniformiser avec cette
    // graphie".
    std::vector<Affichage::ElementCommande> DonneCiblesUniformisation(DetectionVariante *choisie) const;
    // The spelling a case is harmonised to: its chosen variant, else its set's
    // majority variant; null without a set.
    static Variante const *DonneGraphieChoisie(OccVariante const *occurrence);
    // The set of a set row, a variant row or an occurrence; null otherwise.
    static DetectionJeuDeVariantes *DonneJeuDeLElement(ElementLDD const *element);
    // One group of a harmonisation: a single occurrence rewritten by its
    // display (a case aimed at nothing yet takes its set's majority spelling);
    // groups of another size are passed over.
    bool UniformiseGroupe(std::vector<Affichage::ElementCommande> const &groupe, eCommandesCorrecteur genre,
                          bool &direct, int *code, std::vector<DAlerteInfo> *erreurs);

    // ---- The current prism, check states and prism adapters (CtrlCorrecteurPrismes.cpp) ----

    // A prism row of a panel was clicked with these keys held: Meta, Alt or
    // Shift also selects the prism's first detection (Ctrl plays no part).
    void ChoisisPrisme(bool meta, Filtre const *prisme, bool ctrl, bool alt, bool shift);
    // The grouping panel's row: Ctrl or Shift selects the first detection.
    void ChoisisPrismeRegroupement(Filtre const *prisme, bool alt, bool ctrl, bool shift);
    // A window menu entry that carries a grouping prism: the grouping panel
    // shows it, and the list scrolls to its selection.
    void ChoisisRegroupementDepuisMenu(Filtre const *prisme);
    // Makes the prism current: the principal and correction filters, the
    // list's node, the displays' marks and detections, the window and the
    // statistics follow. Nothing for a null prism or one without principal
    // filter. The prism-change and grouped-update flags are restored on every
    // exit, exceptions included.
    void ChangePrismeCourant(Filtre const *prisme, bool selectionnePremiere, bool redessiner);
    // The displays changed under the current prism: their search marks, the
    // statistics and the prism again, with a redraw.
    void RappliquePrismeCourant();
    // A prism that is not the current one (false for null).
    bool EstAutrePrisme(Filtre const *prisme) const;
    // Whether the prism's check state is set (its default when never asked).
    bool PrismeEstCoche(IdPrisme id);
    // The name the check-state pass is also known by.
    void AjusteEtatsCochePrismes(IdPrisme id);
    // Whether the prism or one of its descendants holds a set check state;
    // entries never asked count as unset and are not created.
    bool PrismeOuDescendantCoche(IdPrisme id) const;
    // The default rephrasing favourites ("Épicéniser" only while French is
    // active), and the five rephrasing prisms in the rephrasing menu's order
    // (those the installed engine does not know left out).
    std::vector<Filtre const *> DonnePrismesReformulationParDefaut() const { return DonnePrismesFavorisParDefaut(true); }
    static std::vector<Filtre const *> DonnePrismesReformulation();
    // Whether the window offers the choice of shown languages.
    bool ChoixLangueEstOffert() const;
    // The languages prism shows the mask's languages; it becomes current when
    // the window takes the mask.
    void ChangeLanguesAffichees(int32_t masque);
    // A row of the categories pane and of the time pane (-1 or a row past
    // the children: the pane's prism itself).
    void ChoisisLigneCategories(int ligne, int colonne);
    void ChoisisLigneTemps(int ligne, int colonne);
    // A prism setting took a new value: stored, saved through the prism
    // tree's adapter, the statistics recounted and the prism applied again.
    void AppliqueReglagePrisme(InterfaceReglage &reglage, int32_t valeur);
    // Whether choosing the prism shows anything: a rephrasing prism with
    // results, or a prism with figures whose count is above 0.
    bool PrismeADuContenu(Filtre const *prisme);
    // The typography corrections were shown once in this correction.
    bool typographieMontree = false;
    // The prism tables of every record (detections per prism, the words and
    // the origins) emptied and counted again from the analysed displays; the
    // sentence, paragraph and error counts, which no prism changes, are kept.
    void RecalculeStatistiquesPrismes();
    // No current detection and no text selection: the window's text is
    // deselected, the bubble closed and the allowed commands recomputed.
    void EffaceSelection();
    // Selects the detections list's first row that can be selected (a
    // detection, a word or an origin), if any.
    void SelectionnePremierElementListe();
    // The passages of the quotations prism and, with languages shown, of the
    // languages prism made again and highlighted; nothing during a document
    // switch or under another prism.
    void ReconstruisMarquesPrisme();
    // The first row under the node, depth first, that the test accepts; null
    // when none.
    static ElementLDD *PremierElementListe(ElementLDD *noeud, std::function<bool(ElementLDD const *)> const &accepte);

private:
    // The prism change's own steps.
    // modeChange: the shown displays' underline states are refreshed after.
    void RafraichisMarquesPourPrisme(bool modeChange);
    // Every shown display refreshed after a change of view.
    void RafraichisAffichagesPourVue();
    void SelectionnePremiereDetectionPrisme(bool modeCorrection);
    void ChoisisEnfantPanneau(Filtre const *panneau, int ligne, bool selonLangue);
    // The count the prism's panel row shows, recounted from the shown displays.
    int CompteDetectionsPrisme(Filtre const *prisme) const;
    // The language bits (2 French, 4 English) of the text the counts are of.
    unsigned int DonneLanguesPresentes() const;

public:

    // ---- Prism views (CtrlCorrecteurVuesPrismes.cpp) ----

    // ---- The lexical field ----
    // The lexical field of the chosen words made again: each chosen word's
    // representative scores 1.1, above anything the dictionaries give, and the
    // words of its field take the dictionaries' scores; the marks, the counts
    // and the current prism's detections follow.
    void RecalculeChampLexical();
    // The words chosen in the lexical-fields pane replace the chosen ones, and
    // the field is made again.
    void MetsMotsChampLexical(std::vector<sMotPourPrismeMots> const &mots);
    // A candidate of the lexical-field panel: a word and its relevance scaled
    // to 0..1000 (the most relevant word has 1000).
    struct CandidatChampLexical {
        sMotPourPrismeMots mot;
        int32_t score = 0;
    };
    // The words of the whole text worth offering: counted at least twice,
    // proper or common nouns of the main dictionaries, with a word result and
    // a positive relevance; most relevant first.
    std::vector<CandidatChampLexical> DonneMotsPourChampLexical();
    // The ranking of those relevances: the indexes kept (positive and finite
    // relevances only, so that an empty text's 0/0 never reaches the scaling),
    // in decreasing relevance (equal ones in their given order), each with
    // 1000 x relevance / best, truncated.
    static std::vector<std::pair<std::size_t, int32_t>> ClasseCandidatsChampLexical(
        std::vector<double> const &pertinences);

    // The chosen words of the lexical-fields prism, and the scores of the
    // field's words sorted by word identifier.
    std::set<sMotPourPrismeMots> motsChampLexicalChoisis;
    std::vector<std::pair<IdMot, float>> scoresChampLexical;

    // ---- The categories panel ----
    // The panel's two links: show more, show fewer.
    std::pair<UniChaine, UniChaine> DonneLibellesCategories() const;
    // One row of the categories panel: the category, its name in lower case,
    // its active count, that count formatted, and its share of the table's
    // total (filled once every row is in).
    struct LigneCategorie {
        Filtre const *prisme = nullptr;
        UniChaine libelle;
        int32_t nombre = 0;
        UniChaine texteNombre;
        UniChaine textePourcentage;
        bool visible = true;
    };
    struct TableCategories {
        std::vector<LigneCategorie> lignes;
        int64_t total = 0;
        int32_t nbLignesComptees = 0;
        // The row at the index; null outside the table.
        LigneCategorie const *Ligne(int64_t index) const;
    };
    // The rows of every category active for the document's language, main
    // categories always visible, the others only with toutes; each row's share
    // of the total with one decimal (0 % for an empty total).
    void RemplisCategories(bool toutes, TableCategories &table);

    // ---- Chosen words and languages ----
    // The words of the words prism chosen in the list: the selected word rows'
    // words and those of the word detections selected under other rows.
    void MotsChoisisDansListe(std::vector<ElementLDD *> const &elements);
    // The set becomes the chosen words: the word rows are marked, the displays
    // redrawn and the first row of the list selected.
    void MetsMotsChoisis(std::unordered_set<sMotPourPrismeMots, HacheMotPrismeMots> const &mots);
    // The same from a list; then the first chosen word's row is selected.
    void PrendsMotsChoisis(std::vector<sMotPourPrismeMots> const &mots);
    // The origins of the etymology prism chosen in the list (the selected
    // origin rows); when they change the displays are redrawn.
    void LanguesChoisiesDansListe(std::vector<ElementLDD *> const &elements);
    // Selects the first word row of the words prism whose word is chosen.
    void SelectionneMotChoisi();
    // The words prism's option and the etymology prism's option: stored, the
    // prism made current with its first row, then the first chosen word or
    // origin selected.
    void MetsOptionPrismeMots(int32_t valeur);
    void MetsOptionEtymologie(int valeur);

    // ---- Passages over several sentences (quotations, languages) ----
    // A passage from the token premier of the display debut to the token
    // dernier of the display fin, in the prism; an equal passage already held
    // keeps its row. The new row goes under its node. Null for no display,
    // no prism, or a passage that ends before it starts.
    DetectionIntervalleMultiphrase *AjouteDetectionIntervalle(Affichage *debut, Affichage *fin, int premier,
                                                              int dernier, Filtre const *prisme);
    // The quotations of the document's quotation-mark pairs that meet the
    // display: those opened in it, and those opened before it when
    // depuisDebut. Both marks must lie in analysed displays on quotation-mark
    // tokens. Nothing for a display not analysed or a document without pairs.
    void AjouteGuillemetsAffichage(Affichage *affichage, bool depuisDebut);
    // Per document, its quotation-mark pairs (opening and closing positions
    // in the window's text).
    std::unordered_map<int32_t, std::vector<std::pair<int32_t, int32_t>>> guillemetsParDocument;
    // Finds every document's quotation-mark pairs again from the quotation
    // marks of its analysed displays, in text order (see the function).
    void CalculeGuillemetsDocuments();
    // The document's passages in a language shown by the languages prism
    // other than the text's main one, as the engine finds them.
    void AjoutePassagesLangueDocument(int document);
    // The same for the document, or for every document of a folder.
    void AjoutePassagesLangue();
    // Every passage is dropped (its row with it).
    void VideDetectionsMultiphrases();
    // The passages that begin or end in the display are dropped: the display
    // is going.
    void OubliePassagesDe(Affichage const *affichage);
    // Whether a passage begins or ends in the display.
    bool APassageDans(Affichage const *affichage) const;
    // The passages the predicate accepts are dropped, with their rows; the
    // list's selection does not keep pointing at one.
    void OubliePassagesSi(std::function<bool(DetectionIntervalleMultiphrase const &)> const &accepte);
    // Whether the current view shows passages: the quotations prism's main
    // filter, or the languages prism with languages shown.
    bool VueAPassages() const;
    // A display that held passages was re-analysed or went, or a sentence of
    // the passages' view was analysed: the passages are found again (and the
    // stale ones dropped) once the display work has no sentence left.
    bool passagesARefaire = false;
    void RefaisPassagesPerimes();
    // The passages of the view found again and the stale ones dropped;
    // whether any was added or dropped.
    bool RetrouvePassages();
    // A passage was dropped since the passages were last drawn.
    bool passagesModifies = false;
    // While the passages are found again, those found (the others of the
    // prisms being rebuilt are then dropped).
    std::set<DetectionIntervalleMultiphrase const *> *passagesRetrouves = nullptr;
    // Highlights every shown passage of the current document over the
    // displays premier .. dernier (all of them when premier is null), in the
    // prism's colour: only in the quotations prism with its pane ticked, or in
    // the languages prism with languages shown.
    void SurligneIntervallesPrisme(Affichage const *premier = nullptr, Affichage const *dernier = nullptr);

    // Passages ordered by place (creation numbers of their displays, tokens)
    // and prism; owned here.
    struct SupprimePassage {
        void operator()(DetectionIntervalleMultiphrase *passage) const;
    };
    using Passage = std::unique_ptr<DetectionIntervalleMultiphrase, SupprimePassage>;
    struct OrdrePassages {
        bool operator()(Passage const &a, Passage const &b) const;
    };
    std::set<Passage, OrdrePassages> detectionsMultiphrases;

    // ---- The free search's text ----
    // The text becomes the free search's (texteRecherche); the counts and the
    // bubble follow. Until the dictionaries are searched it looks no word up.
    void MetsTexteRechercheLibre(UniChaine const &texte);
    // The dictionary's proposals for a text typed in the free search, handed
    // to the receiver on the GUI thread. One search runs at a time: a new one
    // cancels the one still running, whose proposals never arrive. Language 0
    // is the text's larger language (French against English), the
    // application's on a tie.
    void LanceRechercheLibre(UniChaine const &texte, ReceveurRechercheALaFrappe *receveur, int langue);
    // The running search cancelled when it answers that receiver (all of
    // them for null): a receiver that goes cancels its own.
    void AnnuleRechercheLibre(ReceveurRechercheALaFrappe const *receveur);
    std::shared_ptr<RechercheALaFrappeAsync> const &DonneRechercheLibreEnCours() const { return rechercheLibre; }
    // The language a free search of language 0 runs in.
    eLangue DonneLangueRechercheLibre() const;
    // The word the free search looks for (null: the text alone), and the text
    // cleaned as a headword. The word's identifier stands for all its forms;
    // the synonyms, family and lexical field settings that are on add their
    // words.
    void MetsRechercheLibre(InterfaceRovavo_MotResultat const *mot, UniChaine const &texte);
    // The free search run again over every display, the current prism
    // applied again and the window's free search with it.
    void ActualiseRechercheLibre();


    // ---- Statistics, counts and the writing-level gauge (CtrlCorrecteurStatistiques.cpp) ----

    // The prism's count for the current document (the current document's
    // record when the counts are per document); 1 for a rephrasing prism.
    int DonneNbDetectionsPrisme(Filtre const *prisme) const;
    // The detections to handle of the prism in the record (document -1 for
    // none): its node's count under the style and e-mail prisms, the second
    // count of groupings and corrections, passages and checked children in
    // section mode, else its interval count. 0 for no prism.
    int DonneNbPrismeDansBloc(Filtre const *prisme, sStats const &stats, int document) const;
    // The active detections of the prism in the whole text, or in the
    // document's record when duDocument.
    int DonneNbActivesPrisme(Filtre const *prisme, bool duDocument, int document) const;
    // What a prism panel shows: the current document's active count when the
    // counts are per document and not toutLeTexte, else the whole text's.
    int DonneNbPrismePourPanneau(Filtre const *prisme, bool toutLeTexte) const;
    // The etymology prism's count: words of the chosen origins (distinct
    // ranges), or of the etymology option; 0 outside French and English.
    int DonneNbEtymologie() const;
    // The active count (or the given one) over the prism's denominator, one
    // decimal, capped at 100 %; 0 % over an empty or unknown denominator.
    void DonnePourcentagePrisme(UniChaine &texte, Filtre const *prisme) const;
    void DonnePourcentageNombre(UniChaine &texte, Filtre const *prisme, int nombre) const;
    // The share of the text in the language (0 to 100); 0 for unknown codes.
    double DonnePourcentageLangue(int langue) const;
    // The language bar's label: "texte <name>" for a text wholly in one
    // language when the choice of languages is not offered, else the
    // percentage and the name; null for a language without name.
    void DonneLibelleLangue(UniChaine &texte, int langue, bool court) const;
    // The engine's language statistics of [debut, fin) of a zone.
    std::vector<std::pair<int32_t, int32_t>> DonneStatistiquesLangues(std::pair<int32_t, int32_t> intervalle,
                                                                      int32_t zone);
    // The count label of the current prism; null where the prism has none.
    void DonneLibelleNbPrismeCourant(UniChaine &texte) const;
    // A readability index (0 to 4) in the controller's locale, one decimal;
    // false, text empty, for other indices or before the engine computed them.
    bool DonneIndiceLisibilite(UniChaine &texte, int indice);
    // The statistics bar's texts, computed and handed to the window; the
    // grouped-update flag takes the value while it runs (when it is set).
    void ActualiseTextesStatistiques(bool valeurMiseAJourGroupee);
    // The detailed-analysis window's header: the current display's words and
    // language detections; empty without displays.
    UniChaine DonneEnteteAnalyseDetaillee(bool drapeau);
    // A row of a statistics table: the prism's active count for the current
    // document, with its label.
    struct LigneStatistiques {
        int nombre = 0;
        UniChaine libelle;
        Filtre const *prisme = nullptr;
        UniChaine texteNombre;
        UniChaine textePourcentage;
    };
    struct TableStatistiques {
        std::vector<LigneStatistiques> lignes;
        int nbLignes = 0;
        int64_t total = 0;
        int nbLignesComptees = 0;
    };
    void AjouteLigneStatistiques(TableStatistiques &table, bool ajouteAuTotal, Filtre const *prisme,
                                 UniChaine const &libelle);
    // The window's language pane: per language when the principal filter
    // splits by language and more than one active language is in the text.
    void MetsAJourLanguePanneau();
    // False while the engine does not know the dominant language; else the
    // percentages, the languages present and the documents' language bits
    // are refreshed.
    bool MetsAJourLanguesTexte();
    // Flips the choice of showing percentages and saves it.
    void BasculePourcentages();
    // "1 h 2 min", "2 min 5 s", "59 s": the reading times of the size panel.
    void FormateDuree(UniChaine &texte, uint64_t secondes) const;
    // The amount and its currency (a symbol below two characters, else a code).
    void FormateMontant(UniChaine &texte, UniChaine const &montant, UniChaine const &devise) const;
    void DonneLibelleAfficherCommandes(UniChaine &texte) const;
    void DonneLibelleStatistiquesParDocument(UniChaine &texte) const;
    // The one-sentence definition of a level of the writing gauge (1 to 5);
    // empty for any other level.
    void DonneDefinitionNiveauQuorvelmetre(UniChaine &texte, int niveau) const;
    // The word of a gauge level (1 to 5), translated; empty otherwise.
    UniChaine DonneMotNiveauQuorvelmetre(int niveau) const;
    // Opens the dictionaries on the level's word, first letter in lower
    // case; nothing for other levels; a failure shows "La commande a échoué.".
    void OuvreDictionnairesSurNiveau(int niveau);

    // The statistics bar's last texts, as handed to the window.
    struct TextesStatistiques {
        UniChaine principal;
        UniChaine phrases;
        UniChaine mots;
        UniChaine caracteres;
    };
    TextesStatistiques textesStatistiques;
    // The languages present in the text (bits 2 French, 4 English, 8 other)
    // and the main language once the engine knows it.
    uint32_t languesPresentes = 0;
    eLangue languePrincipale = eLangue::Invalide;
    eLangue languePanneau = eLangue::Invalide;
    // The text's dominant language as the engine last measured it: when the
    // edited text's measure changes, the prisms' language and the panels'
    // follow it.
    eLangue langueDominanteSuivie = eLangue::Invalide;
    // The panel language the user last asked for by a panel's toggle.
    eLangue languePanneauDemandee = eLangue::Invalide;
    // The panel language becomes this one when the personal context has it
    // active; false (unchanged) otherwise.
    bool ChangeLangueStatistiques(eLangue langue);
    bool languesSecondairesPosees = false;
    // The etymology option (the origin family counted when no origin is chosen).
    int optionEtymologie = 0;
    // Passages found per document for the passage prisms (quotations, languages).
    std::unordered_map<int32_t, std::vector<std::pair<int32_t, int32_t>>> passagesParDocument;
    // The display counter: sentence displays shown.
    int DonneNbAffichagesMontres() const { return static_cast<int>(affichagesAffiches.Taille()); }
    // The counts' helpers: the record of the current view, a prism's check
    // state without creating it, and its existing row.
    sStats const &StatsDeLaVue(int &document) const;
    bool EstCochePourComptes(Filtre const *prisme) const;
    ElementLDDParent *NoeudPrismeExistant(Filtre const *prisme) const;
    // A localised plural of the domain "Quorvel" with the count in the
    // controller's locale.
    UniChaine PlurielCompte(std::string_view singulier, std::string_view pluriel, int64_t nombre) const;
    DLocale DonneLocaleControleur() const;
    // The depth of nested statistics refreshes (ActualiseApresChangementStats),
    // shared by every controller: a delayed window update is asked only at the
    // outermost level.
    static int niveauActualisationStats;

    // ---- Several documents (CtrlCorrecteurDocuments.cpp) ----

    // The prism's count in a document (what DonneNbDetectionsDocument
    // answers for a prism): -1 for statistics prisms without per-document
    // counts, 0 for unknown documents.
    int CompteDetectionsDocument(Filtre const *prisme, int document) const;
    // The sorted folder entries of the documents ("/a/", "/a/b/"), at most two
    // levels deep, fewer components first.
    std::vector<UniChemin> DonneDossiersMultiDocument();
    // "<folder>/ (n documents)" over the documents that pass the filters; the
    // document's title in a single-document correction; null without agent.
    void DonneTitreMultiDocument(UniChaine &texte);
    // Makes the document current and rebuilds the window's text and the
    // counts from the displays already analysed. False, nothing changed, for
    // the current document without force and for an index outside the
    // documents.
    bool ChangeDocumentCourant(int document, uint8_t drapeau, bool forcer, bool selectionner);
    bool ChangeDocumentAffichage(Affichage *affichage, uint8_t drapeau);
    // Hands the engine every document's path relative to the folder.
    void TransmetsCheminsDocuments();
    // The name of the application that holds the document; null without agent.
    void DonneNomApplicationTexteur(UniChaine &texte);
    // The number of documents of the folder correction (1 otherwise).
    int DonneNbDocumentsCorriges() const;

    // Language bits per document (2 French, 4 English), from the engine.
    std::unordered_map<int32_t, uint32_t> languesParDocument;
    // Sizes per document (for the sizes prism).
    std::unordered_map<int32_t, uint32_t> taillesParDocument;
    // Held for the duration of a document switch: the switch's flag, else 0.
    std::atomic<uint8_t> marqueChangementDocument{0};

    // ---- Attaching the window ----
    // Keeps the window, hands it to the margin markers, and asks it for its
    // bubble when there is none yet.
    void AttacheFenetre(IFenCorrecteur *nouvelle);
    bool fenetreAttachee = false;

    // ---- The correction bubble: what it shows and where (CtrlCorrecteurInfobulle.cpp) ----
    // The guide articles cited by the explanation the bubble shows (the guide
    // command opens them); emptied before each filling.
    std::vector<IdArticle> articlesInfobulle;
    // The bubble was last opened by a command rather than by hovering.
    bool infobulleParCommande = false;
    // Set while the controller itself drives the bubble's buttons; the view's
    // own occurrences offer no commands meanwhile.
    bool commandesVueSuspendues = false;
    // The rephrasing content of the bubble for the row or the underline's
    // sentence; reinitialise goes back to its first page.
    void RemplisInfobulleReformulation(Affichage *affichage, ElementLDD *element, Souligne *souligne,
                                       bool reinitialise);
    // After the current detection changed (origine: who changed it; 4 leaves
    // a hidden bubble hidden): the list rebuilt when asked, the detection
    // selected again, the bubble following its row or underline, the
    // commands, the window and the counters refreshed.
    void ActualiseApresChangementDetection(int origine, bool avecListe, bool avecSelection, bool avecReconstruction);
    // The row is a view's occurrence that explains itself through its own
    // filter (style and e-mail check prisms), and its commands are offered.
    bool PermetCommandesVue(ElementLDD const *element) const;
    // The bubble's visibility follows its state (the window too), unless the
    // bubble is held hidden.
    void ActualiseVisibiliteInfobulle(bool montrer);
    // Whether the bubble opens in its rephrasing kind on the row or the
    // underline's sentence: rephrasing on, and a rephrasing row for it, or
    // the sentence rephrasable.
    bool InfobulleOffreReformulation(ElementLDD const *element, Souligne const *souligne) const;

    // ---- The bubble's page and the underlines it holds ----

    // ---- Margin markers and their selection (CtrlCorrecteurMarqueurs.cpp) ----
    // The markers to lay out over a window-text range, in increasing start
    // order and one per start: those of the sentences from the range's first
    // to its last that are valid, visible under the settings and the prism,
    // and shown in the window.
    std::vector<std::shared_ptr<Marqueur>> DonneMarqueursVisibles(int debut, int fin) const;
    // The row (its marker and its ranges) is the selected marker's.
    bool EstMarqueurSelectionne(Marqueur const *marqueur,
                                std::vector<std::pair<int32_t, int32_t>> const &intervalles) const;
    // A click on a stack of margin rows: the row after the selected one is
    // selected (the first when none is, none after the last) and its text
    // highlighted in the marker's lightened colour.
    void SelectionneMarqueur(std::vector<RangeeMarqueur const *> const &rangees);
    // The language markers of a text whose main language is now known: on
    // the grouping of the secondary language, or of the language zones.
    void AbonneMarqueursLangues();

    // ---- Rephrasing proposals and the rephrasing token ----

    // ---- Clicks, keys and the detections list's selection (CtrlCorrecteurClics.cpp) ----
    // A click in the window's text (1 to 3 clicks, its modifiers, the right
    // button). finDeLigne tells the window that the caret ended at a line end
    // and the click did nothing else. True when the click was handled; false
    // leaves it to the window (a Shift click extends the selection there, a
    // right click inside the selection opens its menu).
    bool CliqueDansTexte(int position, int nbClics, bool alt, bool ctrl, bool shift, bool meta, bool droit,
                         bool &finDeLigne);
    // One left click without modifiers, as the program makes one.
    bool CliqueProgrammatique(int position);
    // The arrow keys, with their modifiers and the window's bubble mode (where
    // the arrows act on the bubble): true when the key was used.
    bool ToucheDroite(bool ctrl, bool alt, bool shift, bool modeInfobulle);
    bool ToucheGauche(bool ctrl, bool alt, bool shift, bool modeInfobulle);
    bool ToucheBas(bool ctrl, bool alt, bool shift, bool modeInfobulle);
    bool ToucheHaut(bool ctrl, bool alt, bool shift, bool modeInfobulle);
    // The detections list's selection changed: read again from the window
    // (rows destroyed since are never read), the current position follows.
    void SelectionListeModifiee();
    // The current detection changed: its row becomes the list's selection
    // (none without current detection), unless the list itself is the
    // origin; the detailed analysis follows. element: a rephrasing row.
    void DetectionCouranteModifiee(ElementLDD *element);

    // The selection's look-ups. The display and token of the text selection's
    // start, else the current display and detection; null and -1 without.
    Affichage *DonneAffichageEtDetectionCourants(int &jeton);
    // In correction and grouping prisms, the detections the current position
    // stands for; none elsewhere.
    std::vector<Detection *> DonneDetectionsDeSelection() const;
    // The row the list's single selected row stands for; null for none or
    // several, or when the list is closed outside section mode. Its prism.
    ElementLDD *DonneElementSelectionne() const;
    Filtre const *DonnePrismeElementSelectionne() const;
    // The word under the selection when it lies in one sentence, else that of
    // the current detection; null without.
    InfoMot const *DonneInfoMotSelection() const;
    // The word for the dictionaries: the bubble's, the current detection's,
    // the selected text, or with a caret alone the word around it; its word
    // information when there is one.
    UniChaine DonneMotSelectionne(InfoMot const **infoMot) const;

    // What a click found under the pointer.
    struct CibleClic {
        Affichage *affichage = nullptr;
        int index = -1;
        int jeton = -1;
        int item = -1;
        bool surDetection = false;
        bool finDeLigne = false;
    };
    CibleClic DonneCibleClic(int position) const;
    // The rows of the rephrasing list under a position (the rephrasing bubble's).
    ElementLDD *ElementReformulationSousPosition(int position) const;
    // A rephrasing row chosen in the list of a rephrasing prism shows its
    // proposal in the bubble, as a detection row shows its explanation.
    void OuvreInfobulleLigneReformulation(ElementLDD *element);
    // Outside those prisms, a style detection marked over a stretch that
    // starts at debut shows its explanation bubble.
    void OuvreInfobulleDetectionIntervalle(ElementLDD *element, int debut);
    // The caret at the position, nothing current.
    void PlaceCurseur(int position);
    // Whether a display starts a block (its separator is shown); the start of
    // the block that holds a display.
    bool DebuteBloc(int index) const;
    int DebutDuBloc(int index) const;
    // The first detection of the block that starts at the display: its
    // display and token; false when the block has none.
    bool PremiereDetectionDuBloc(int debutBloc, int &index, int &jeton, bool &surRupture) const;
    // What the block keys do first: the pending edit written back, the
    // focus given back to the text from the bubble.
    void PrepareToucheBloc(bool modeInfobulle);
    // Right (versLaFin) and Left.
    bool ToucheLaterale(bool versLaFin, bool ctrl, bool alt, bool shift, bool modeInfobulle);

    // ---- The bubble's life, its variants and its links (CtrlCorrecteurLiensInfobulle.cpp) ----
    // The bubble's detection made current and its next (pas 1 or more) or
    // previous (pas below 1) variant chosen, wrapping round; false when the
    // bubble shows no detection with two variants or more.
    bool ParcoursVariantesInfobulle(int pas);
    // The key - : nothing with Ctrl (0); with no bubble shown, whether a
    // detection is current; else the bubble closes, and outside the
    // rephrasing prisms the rephrasing proposals too (1).
    int FermeInfobulleEtPropositions(bool ctrl);
    // The keys + and = (F10 and F12 without Ctrl and Alt): nothing with Ctrl;
    // with Alt the nature-and-function bubble on the current detection (taken
    // at the caret first when there is none); without Alt the explanation,
    // and once it is shown the detection's guide links one after the other.
    // 1 whenever a detection is current; without Alt and without one, whether
    // a bubble is shown.
    int BasculeInfobulle(bool ctrl, bool alt, bool majuscule);
    // The bubble's visibility follows a change of its state.
    void MetsAJourApresInfobulle(bool montrer) { ActualiseVisibiliteInfobulle(montrer); }
    // A click or a choice in the bubble: a rephrasing bubble clicked outside
    // the rephrasing prisms refreshes the favourites bar; an explanation
    // bubble makes its detection current and chooses the variant, and a
    // double click on one of its variants corrects.
    void TraiteEvenementInfobulle(Tooltip *bulle, bool avecClic, int variante, int nbClics);
    // The current detection's chosen variant becomes n; false, nothing done,
    // when it has fewer than two, n is not one of them or already chosen.
    bool ChoisisVariante(int variante);
    // The element's detection made current and its variant chosen, then
    // corrected from the bubble unless sansCorriger.
    void ChoixMultipleModifiay(ElementLDD *element, int variante, bool sansCorriger);
    // A link of the bubble: its value holds the language (1 or 2) in its high
    // 32 bits and, in its low 32 bits, a dictionary link kind (opens the
    // dictionaries on the bubble's word) or a guide article number. Other
    // languages and the number 0 open nothing.
    static int64_t ValeurLienInfobulle(eLangue langue, int32_t numero)
    {
        return (static_cast<int64_t>(langue) << 32) | static_cast<uint32_t>(numero);
    }
    void OuvreLienInfobulle(int64_t valeur);
    // A URL clicked in the bubble's page, by its kind: 0 the dictionaries on
    // an encoded word, 1 a dictionary link, 2 a guide article, 5 a setting's
    // panel, 6 a personal alert rule, 7 a web address (http and https with a
    // host only), 9 a file address (read, nothing opened). Missing or bad
    // parameters and other kinds do nothing.
    void TraiteUrlInfobulle(int genre, ParametresLien const &parametres);
    // The guides on the link's article (kind 4, nothing highlighted).
    void OuvreArticleGuides(int64_t valeur);

    // ---- Guide articles, favourites and display services ----
    // The guides command (origine 3: from the bubble) on an article (0: the
    // one the current detection, the bubble, the list or the prism gives;
    // repeated calls walk a detection's articles in turn).
    void OuvreGuidesSurDetection(int origine, uint32_t article);
    // An entry of the guide-articles menu.
    struct EntreeArticleGuides {
        UniChaine libelle;
        uint32_t article = 0;
        bool coche = false;
    };
    // The explanation bubble's articles (the next one checked), or with
    // duPrisme or no such bubble the current detection's; dictionary links
    // and articles without number make no entry.
    void DonneEntreesArticlesGuides(std::vector<EntreeArticleGuides> &entrees, bool duPrisme);
    // The selected word becomes a favourite (its list chosen by the user when
    // he has lists of that language); an alert when no known word is there.
    void CmdAjouterMotFavori();
    // A prism colour made more saturated and a tenth darker, for its rows and
    // pie slices.
    static void DonneCouleurPrismeAccentuee(uint8_t (&resultat)[3], uint8_t const (&couleur)[3]);
    // Up to 100 characters of the window's text on each side of [debut, fin),
    // cut at the nearest line break: the context a free-search match shows.
    void DonneContexteIntervalle(int debut, int fin, UniChaine &avant, UniChaine &apres) const
    {
        DonneContexteRecherche(debut, fin, avant, apres);
    }

private:
    // The bubble's detection becomes the current one, without touching the
    // bubble; false when the bubble shows no live display and token.
    bool RendsCouranteDetectionInfobulle();
    // The dictionaries on the bubble's detection for a dictionary link.
    void OuvreDictionnairesSurLien(int lien, eLangue langue);
    // A settings link: the setting's panel, the current detection's setting
    // when the key names none.
    void OuvreReglageDeLien(eLangue langue, UniChaine const &cle);
    // The lexical interface: the controller's own, else the engine's.
    InterfaceRovavo *DonneInterfaceLexicale() const;

public:
    // The number of variants of the bubble's detection when it was last
    // filled: a walk through variants that changed since does nothing.
    int nbVariantesInfobulle = 0;

    // ---- Walking the margin, the list's order and the detailed analysis (CtrlCorrecteurAnalyse.cpp) ----
    // The margin rows at one place, in the margin's order: the row after the
    // current marker's becomes current (the first when none of them is), its
    // text highlighted by modeSurlignageMarqueurs and the focus given to the
    // text; after the last row none is current and the focus stays. The
    // current marker is held by plain pointer: the margin releases it before
    // any marker goes (DeselectionneMarqueur).
    void MarqueurSuivant(std::vector<RangeeMarqueur const *> const &rangees);
    // How the current marker's text is highlighted, modulo 3: 0 not at all,
    // 1 one highlight from its first range's start to its last range's end,
    // 2 one highlight per range (none in the rephrasing prisms).
    int modeSurlignageMarqueurs = 1;
    // A current detection, or rows selected in the list where the list is
    // open or the prism shows its results by section.
    bool ElementsSontSelectionnes() const;
    // A click on the bubble's detection: its row for the current correction
    // view is selected in the list (the correction pane first, in the
    // groupings prism); nothing when the bubble's token has no underline there.
    void SelectionneDetectionDeInfobulle(Tooltip const *infobulle);
    // The list view's two-state order (2 becomes 1, anything else 2); the
    // list is rebuilt when it is shown.
    void BasculeOrdreListe(int &ordre);
    // The detailed analysis's n-th row (each item of the current sentence has
    // one row per word) makes its item current; nothing beyond the sentence's
    // rows, while the analysis is unavailable, or without sentences.
    void SelectionneNiemeDetection(int n);
    // The detailed-analysis window filled afresh: "Aucune phrase analysée."
    // and disabled while no sentence is analysed, else the current sentence's
    // analysis, enabled; its header rebuilt; brought up when montrer.
    void ActualiseAnalyseDetaillee(bool montrer);
    // What the dictionaries open on when the list's selection is a structural
    // row: an origin language's name, a words-prism word, the lexical
    // field's first listed word, or no word for a constructions row of
    // another prism than participial clauses; false when the selection
    // decides nothing and the selected word is taken.
    bool DonneMotNoeudSelectionne(UniChaine &mot);
    // The setting a detection of the list's single selected row names (the
    // row, then its members), or the current detection's where the prism
    // shows a setting per detection and nothing is selected; null when none
    // does. langueReglage receives the language it is shown in.
    class Reglage const *DonneReglageDetectionSelectionnee(eLangue &langueReglage);

    // ---- Rephrasing requests and views (CtrlCorrecteurReformulations.cpp) ----
    // A rephrasing is asked for the row, the bubble's occurrence or, with
    // neither, the selection; shown in the bubble and the list when montrer.
    void AjouteReformulation(bool montrer, ElementLDD *element, Souligne *occurrence);
    // The underline's sentence may be rephrased (avecPreference: and the
    // preferences offer rephrasing there).
    bool PhrasePeutEtreReformulee(Souligne const *souligne, bool avecPreference) const;
    // Rephrasing is offered in this correction: a single document, and the
    // preferences do not switch it off.
    bool ReformulationEstActive() const;
    // A short notice of the rephrasing service, shown for 2.5 s over the
    // window as plain text.
    void AfficheMessageReformulation(UniChaine const &texte) const;
    // The user chose the proposal of that index for the row, or for the
    // bubble's sentence when the row is no rephrasing row.
    void ChoisisPropositionReformulation(ElementLDD *element, int index);
    // Clicks on the loading line of the rephrasing list: the next sentences,
    // or an interrupted loading taken up.
    void ClicChargementReformulations();
    void ClicChargementInterrompu();
    // The bubble XML of a rephrasing row; none for another row.
    std::optional<UniChaine> DonneTexteInfobulleReformulation(ElementLDD *element) const;
    // The finished, valid records shown for the sentences the range touches,
    // by position; none when its first or last sentence is not analysed.
    std::vector<std::shared_ptr<Reformulation>> DonneReformulationsIntervalle(int debut, int fin) const;
    // The rephrasing row to show for a list row, with its range.
    ElementLDD *DonneElementReformulationSelection(ElementLDD *element, int &debut, int &fin) const;
    // The range holds a rephrased sentence with results.
    bool IntervalleContientReformulation(int debut, int fin) const;
    // The rephrasing row of the row, of the underline's tokens or of the
    // selection; null when none.
    ElementLDD *DonneElementReformulation(ElementLDD *element, Souligne const *souligne) const;
    // The range is exactly that of a rephrasing row.
    bool EstIntervalleReformulation(std::pair<int, int> const &intervalle) const;
    // The rendering of the changes the bubble shows (0 to 3, as the
    // proposals keep them) changed; and the text view stopped scrolling.
    void PriseChangementTypeDiffReformulation();
    void PriseFinDefilementReformulation(int debut, int fin);
    // The rephrasing prism that goes with a prism, and that of a style prism
    // (none for a style prism without one).
    Filtre const *DonnePrismeReformulationPour(Filtre const *prisme) const;
    Filtre const *DonnePrismeReformulationDeStyle(Filtre const *prisme) const;
    Filtre const *DonnePrismeReformulation(Filtre const *prisme) const { return DonnePrismeReformulationPour(prisme); }
    Filtre const *DonnePrismeReformulationStyle(Filtre const *prisme) const
    {
        return DonnePrismeReformulationDeStyle(prisme);
    }
    // The kind of request for the row (or none), its rephrasing prism being
    // prismeType.
    int DonneTypeDemandeReformulation(Filtre const *prismeType, ElementLDD const *element) const;
    // The service's answer to a request turned into records, judged by the
    // engine's rephrasing difference. Nothing when the request's text no
    // longer stands in the window, or no candidate is usable.
    std::vector<std::shared_ptr<Reformulation>>
    ReformulationsDeReponse(std::shared_ptr<ElementReformulation> const &requete,
                            std::vector<std::pair<nbk::ChaineN, double>> const &candidats) const;
    // The rephrase command: the sentence of the bubble's target, else of the
    // current detection, else the selection.
    void ReformuleCible();
    // The kind of differences the rephrasing bubble shows: 0 the insertions
    // only, 1 every change (its removed text too). The preference chosen in
    // the bubble's menu is the one source of it.
    int DonneTypeDiffReformulation() const;
    // Lives as long as the controller: the callbacks of requests hold it
    // weakly, so that an answer after the controller went does nothing.
    std::shared_ptr<bool> jetonVieReformulation = std::make_shared<bool>(true);
    // The longest candidate of an answer that is judged, in UTF-16 units:
    // past it the answer is no rephrasing of a sentence.
    static constexpr std::size_t kLongueurMaxCandidat = 20000;

    // ---- Rephrasing steps and navigation leftovers (CtrlCorrecteurEtapesReformulation.cpp) ----
    // The rephrased passage nearest before the selection's start (after its
    // end), and the move of the current display to reach it; false when none
    // or outside the rephrasing prisms.
    bool DonneReformulationVoisine(bool suivante, int &decalage, IntervalleNavigation &intervalle) const;
    // The previous and next rephrasing steps that can be taken now.
    eCommandesCorrecteur DonneCommandesReformulationVoisines() const;
    // The previous (next) rephrased passage becomes current, shown, selected
    // and explained in the bubble; false when there is none.
    bool VaAReformulationVoisine(bool suivante);
    // The buttons of a rephrasing bubble for its row: the header naming the
    // rephrasing prism, then apply, edit, ignore or re-activate, as the row
    // allows them.
    void MetsBoutonsInfobulleReformulation(ElementLDD *ligne);
    // The word the bubble explains, with its word information; empty when the
    // bubble shows no word of a live display.
    UniChaine DonneMotInfobulle(InfoMot const **infoMot) const;
    // A settings link followed from the bubble of a sentence break that may
    // be rephrased opens the rephrasing settings; false otherwise.
    bool OuvreReglageReformulationDeLien();

    // ---- Favourite prisms, the prisms offered and the rephrasing choices (CtrlCorrecteurFavoris.cpp) ----
    // The favourites of the current mode (the rephrasing ones while the current
    // prism is a rephrasing prism); relire reads the preferences again first.
    std::vector<Filtre const *> const &DonnePrismesFavoris(bool relire = false);
    std::vector<Filtre const *> const &DonnePrismesFavorisReformulation(bool relire = false);
    // Inserts at position (appends when it is out of range); false when the
    // prism is already a favourite of the current mode.
    bool AjoutePrismeFavori(Filtre const *prisme, int position);
    bool DeplacePrismeFavori(uint16_t depuis, uint16_t vers);
    bool RetirePrismeFavori(Filtre const *prisme);
    bool EstPrismeFavori(Filtre const *prisme) const;
    bool PrismesFavorisSontParDefaut() const;
    bool PrismeEstOffert(Filtre const *prisme) const;
    // The number of entries of the current mode's list, identifiers without
    // a prism included: the position past the last one, for AjoutePrismeFavori
    // and DeplacePrismeFavori, whose positions index that list.
    int DonneNbEntreesPrismesFavoris() const;
    // The position of the prism in the current mode's list, -1 when absent.
    int DonneIndexPrismeFavori(Filtre const *filtre) const;

    // One favourite: its stored identifier and its prism, none for an
    // identifier this installation does not know (it keeps its place and is
    // written back, but gives no button). Positions index this one list.
    struct PrismeFavori {
        UniChaine id;
        Filtre const *prisme = nullptr;
        bool operator==(PrismeFavori const &) const = default;
    };
    std::vector<PrismeFavori> favorisCorrection;
    std::vector<PrismeFavori> favorisReformulation;
    // The prisms of both lists in order, entries without a prism left out:
    // what the favourites bar shows. Rebuilt after every change of a list.
    std::vector<Filtre const *> prismesFavoris;
    std::vector<Filtre const *> prismesFavorisReformulation;

    // Reads both lists again from the preferences, carrying the lists of
    // older versions over ("favoris/filtresFavoris3", "favoris/filtresFavoris2",
    // "reglesFavorites/prismeFavoris") and writing the current form at once.
    void ChargePrismesFavoris();
    void SauvePrismesFavorisCorrection();
    void SauvePrismesFavorisReformulation();
    // Installs one mode's default list (the defaults this installation knows)
    // and writes it.
    void RetablitPrismesFavorisParDefaut(bool reformulation);
    // The rephrasing prisms that can be favourites now, in the default order
    // ("Épicéniser" only while French is active).
    std::vector<Filtre const *> DonnePrismesReformulationDisponibles() const;
    // Whether the prism of the identifier is shown (it and its ancestors
    // active, a ticked section), and the prism its detections are listed
    // under (the root when it is not shown).
    bool MontreFiltre(IdPrisme id);

    // The rephrasing prism to make current when the zone switches to
    // rephrasing: the current one when it already is a rephrasing prism;
    // unless parDefaut, the last rephrasing prism, the one matching a style
    // prism, or the first rephrasing favourite; else the one matching the
    // current prism.
    Filtre const *ChoisisPrismeReformulation(bool parDefaut);
    // The kind of rephrasing to ask for an element of the detections list, or
    // for the current prism without one (0 rewrite, 2 shorten, 3 epicene,
    // 4 to 6 the polishing of a style detection, 8 polish, 9 moderate).
    int DonneTypeReformulation(ElementLDD *element) const;
    // The short label of a rephrasing prism ("Réécrit", "Retouché", ...).
    UniChaine DonneLibelleReformulation(Filtre const *prisme) const;
    // Looks the bubble's selected text up in the dictionaries; nothing
    // without a selection or a sentence display.
    void OuvreDictionnairesSurInfobulle();

    // ---- Statistics texts of the prism panels (CtrlCorrecteurTextesStatistiques.cpp) ----
    struct TextesTaille {
        UniChaine texteParagraphes, textePhrases, texteMots, texteCaracteresSansEspaces, texteCaracteres;
        UniChaine textePhrasesParParagraphe, texteMotsParPhrase, texteCaracteresParMot;
        UniChaine libelleParagraphes, libellePhrases, libelleMots, libelleCaracteresSansEspaces, libelleCaracteres,
            libellePhrasesParParagraphe, libelleMotsParPhrase, libelleCaracteresParMot;
        UniChaine libelleEnSilence, libelleAHauteVoix;
        UniChaine texteTempsEnSilence, texteTempsAHauteVoix;
        int32_t nbParagraphes = 0, nbPhrases = 0, nbMots = 0, nbCaracteresSansEspaces = 0, nbCaracteres = 0;
    };
    struct TextesPerformance {
        UniChaine texteErreursParMots, texteErreursPar100Mots, texteErreursParPhrases, texteErreursParPhrase;
        double indicePerformance = 1.0;
        int32_t niveau = 5;
    };
    struct EntreeLangue {
        int langue = 0;
        UniChaine nom;
        double pourcentage = 0.0;
        UniChaine texte;
    };
    struct EntreeMotPrisme {
        std::shared_ptr<BornePrisme> mot;
        int32_t nbOccurrences = 0;
        sMotPourPrismeMots cle;
    };
    struct LigneRegroupement {
        UniChaine nom, explication;
        int32_t alertesATraiter = 0, alertesPersoATraiter = 0, alertesIgnorees = 0;
        int32_t erreursATraiter = 0, erreursPersoATraiter = 0, erreursCorrigees = 0, erreursIgnorees = 0;
        Filtre const *filtre = nullptr;
    };
    // The time panel's rows: the same record as the statistics tables.
    using ListeCompteursPrisme = TableStatistiques;
    void AjouteCompteurPrisme(ListeCompteursPrisme &liste, bool compteDansTotal, Filtre const *prisme,
                              UniChaine const &libelle)
    {
        AjouteLigneStatistiques(liste, compteDansTotal, prisme, libelle);
    }
    void DonneStatistiquesTaille(TextesTaille &textes) const;
    void DonneStatistiquesPerformance(TextesPerformance &textes) const;
    void DonneRepartitionLangues(std::vector<EntreeLangue> &entrees) const;
    // A language's share (percent) as the languages panel writes it: "< 0.1 %"
    // for a share that would read 0, "> 99.9 %" for one that would read 100.
    UniChaine DonneTextePartLangue(double part) const;
    void DonneOriginesEtymologie(std::map<uint8_t, int32_t> &origines) const;
    void DonneMotsPrismeMots(std::vector<EntreeMotPrisme> &entrees);
    void DonneLignesRegroupements(std::vector<LigneRegroupement> &lignes, Filtre const *prisme) const;
    void AjouteLignesRegroupementsNiveau1(std::vector<LigneRegroupement> &lignes, Filtre const *prisme) const;
    void AjouteLignesRegroupementsNiveau2(std::vector<LigneRegroupement> &lignes, Filtre const *filtre) const;
    void DonneStatistiquesTemps(ListeCompteursPrisme &liste);
    // The sentence count of the sizes and the performance: every display of
    // a folder correction, else the shown ones.
    int32_t DonneNbPhrasesStatistiques() const;
    // The word objects of the words prism by key, asked of the engine once
    // (a key the engine has none for is kept as none).
    std::unordered_map<sMotPourPrismeMots, std::shared_ptr<BornePrisme>, HacheMotPrismeMots> objetsMotsPrisme;

    // ---- Starting, closing and sending (CtrlCorrecteurFermeture.cpp) ----
    // Starts the correction of the agent's document: its text to the engine,
    // the window set up for it. A single document without any sentence, or an
    // agent that throws, is a failure: the user is told, the agent learns that
    // its correction stopped, the window closes, the application leaves silent
    // mode and quits when no module window is left; false then.
    bool DemarreCorrection(InterfaceTexteur *agent);
    // Lets the agent go (cause for the application; nothing when autre is
    // given and is the current agent); the window gets the two-part title.
    void LibereAgentTexteur(int cause, InterfaceTexteur *autre);
    // The agent went away behind the controller: nothing is written any more.
    void OublieAgentTexteur();
    // Whether the document is an e-mail checked before it is sent.
    bool EstVerificationCourriel() const;

    // The title of the controller's alerts: "Correcteur – <product>".
    void InitialiseTitreAlertes();
    UniChaine const &DonneTitreAlertes() const { return titre; }
    // The window's title: the document's name, the corrector, the product.
    void MetsTitreFenetre();
    // A document's name as messages and titles show it: one line, at most
    // 200 characters (cut with "…", never inside a surrogate pair).
    static UniChaine NomPourMessage(UniChaine nom);
    // Tells the user, over parent, which documents could not be saved.
    static void AlerteDocumentsNonEnregistres(QWidget *parent, QStringList const &noms);
    // The status text of an e-mail check from the engine's alert bits; empty
    // when no alert remains.
    UniChaine TexteEtatVerificationCourriel() const;

    // True when the window may close now; false when a notice was opened (its
    // answer finishes the closing) or when no window is attached.
    bool PeutFermerFenetre(bool sansVerification, bool quitter, bool copierTexte);
    // The save dialog of a folder correction; true (suite told true) when
    // nothing needs saving. A failed save keeps the window open and tells
    // suite false.
    bool PeutFermerEnsembleDocuments(int nbDocumentsModifies, bool quitter, UniChaine const &nomDocument,
                                     bool fermerFenetre, std::function<void(bool)> suite);
    // Whether the changes of one document of the folder are to be cancelled.
    void VeutAnnulerLesModifications(int document, std::function<void(bool)> suite);
    // Before the folder changes: the modified documents may be saved; suite
    // false stops the change (also when a save failed).
    void VeutChangerDossierMultiDocument(InterfaceQuorvelAgentTexteur *agent, std::function<void(bool)> suite) const;

    // "Envoyer le courriel": the send goes to the main operation queue, which
    // closes this corrector first. Nothing for an agent that is no connector.
    void EnvoyerCourriel();
    // The deferred send: the corrector of the agent closed, then a temporary
    // connector agent asks the mail client to send.
    static void EnvoieCourrielApresFermeture(UniChaine const &identifiantAgent, UniChaine const &texteTexteur,
                                             UniChaine const &texteCourriel);
    // The correction zone is destroyed: the state saved, the work stopped, the
    // displays emptied, the agent and the window forgotten.
    void FenetreDetruite(bool arret);
    // The application is quitting (its close request is under way, or it was
    // set here): no view reset, no new current corrector.
    static void MetsApplicationEnFermeture(bool oui);
    static bool ApplicationEnFermeture();

    // The data folder of the correction: a folder's hidden data folder, or
    // the folder itself outside a folder correction.
    void MetsDossierMultiDoc(UniChemin const &dossier);
    // Offers to keep the current settings set with the corrected folder (the
    // question depends on what the folder's set is to the current settings);
    // whatever the answer, the folder's data folder is made ready and its set
    // finished, replaced by the current settings only on Yes. Whether the set
    // was written.
    bool EnregistreJeuDeReglagesDossier();

    // The typography view was looked at (the closing notice is not due).
    bool typographieVue = false;
    // The correction started on an agent, with its text through the link.
    bool correctionDemarree = false;
    bool lieAgent = false;
    // The window shows the e-mail check's status, and the text it shows.
    bool alerteVigimelAffichee = false;
    UniChaine texteEtatVigimel;
    // The e-mail check's alert bits; the engine's by default.
    std::function<int32_t()> sourceAlertesVigimel;
    // The folder's settings set is offered when the window goes (cleared
    // while the exclusion dialog reopens a folder).
    bool proposeEnregistrerJeuDeReglages = true;
    // Lives as long as the controller: the dialogs' answers hold it weakly.
    std::shared_ptr<bool> jetonVieFermeture = std::make_shared<bool>(true);
    static constexpr int kLongueurMaxNomMessage = 200;

    // ---- Text filters of the zone's lists (CtrlCorrecteurFiltresTexte.cpp) ----
    // The text that the detections list's rows must hold; a new text
    // invalidates the whole list and has it rebuilt (when refreshing is
    // allowed). False, and nothing done, for the current text.
    bool MetsTexteFiltreDetections(UniChaine const &texte);
    UniChaine const &DonneTexteFiltreDetections() const { return texteFiltreDetections; }
    // The text of a pane's filter field (the zone has none: always empty).
    void MetsTexteFiltrePrisme(UniChaine const &texte) { texteFiltrePrisme = texte; }
    UniChaine const &DonneTexteFiltrePrisme() const { return texteFiltrePrisme; }
    UniChaine texteFiltreDetections;
    UniChaine texteFiltrePrisme;

    // ---- A replacement batch's own edits of the window (CtrlCorrecteurEcritures.cpp) ----
    // Raised while a replacement batch writes a proposal into the window as a
    // user edit: that edit is vetted and written back to the document although
    // the batch holds the controller busy. Any other edit made while the batch
    // runs is still refused.
    bool ecritureLotEnCours = false;
    // Set once the batch's edit has reached the document, or once writing it
    // back failed.
    bool ecritureLotEcrite = false;
    bool ecritureLotRefusee = false;
    // The batch wrote into the document: its end has the text read again
    // (the displays the batch still holds are not rebuilt under it).
    bool relectureApresLot = false;

    // ---- A double click on the detections list (CtrlCorrecteurExecution.cpp) ----
    // Corrects (or restores) the selection at once when that is allowed (the
    // replacement in the rephrasing prism); otherwise afficherMenu says
    // whether the allowed commands call for the double click's menu.
    void TraiteDoubleClic(bool &afficherMenu);

    // ---- Undo and typed edits ----

    // True while a rebuild of the window's text waits for the display work
    // to show its sentences again: the window then holds only part of the
    // text, and its undo history waits to be checked against the whole.
    bool TexteFenetreEnReconstruction() const { return historiqueAVerifier; }
    // The window's text is a whole again (the display work ended): the undo
    // history goes only when that text differs from the one it was recorded
    // over.
    void VerifieHistoriqueApresReconstruction();
    // A user edit noted while the check waits: the text to compare with
    // follows it.
    void SuisEditionPourHistorique(int debut, int fin, UniChaine const &texte);

    bool historiqueAVerifier = false;
    std::u16string texteHistorique;

    // Where a shown display's text stood in the window before a
    // resynchronisation, and whether the rebuilt list keeps it as it was.
    struct BlocTexteFenetre {
        Affichage *affichage = nullptr;
        int debut = 0;
        int fin = 0;
        bool garde = false;
    };
    // After a resynchronisation: the window keeps the text of the displays
    // kept as they were; only the text of the others is removed or inserted,
    // and every shown display is placed again. False, with the window left
    // as it was, when its text does not match the old layout: the caller
    // then rebuilds it whole. avantEcriture runs before the first change of
    // the window's text, if there is one, with the lengths of the text's
    // start and end that the changes leave as they are (0 and 0 when the
    // whole text may change): the caller keeps only the stretch between.
    // It runs again with 0 and 0 if the window must be rebuilt whole after
    // all, once some of it was written.
    bool MetsAJourTexteFenetre(std::vector<BlocTexteFenetre> &anciens, EtatResynchro const &etat,
                               std::function<void(int debut, int fin)> const &avantEcriture = {});
    // Marks the old blocks whose text stays and the displays that find
    // their text in place (texteEnPlace, by rank): the stretches between
    // kept displays where the window holds exactly what writing the new
    // displays would write.
    void GardeTextesEnPlace(std::vector<BlocTexteFenetre> &anciens, EtatResynchro const &etat,
                            std::vector<char> &texteEnPlace) const;

    // ---- List snapshot and prism switch speed ----

    // ---- Margin positions ----

    // ---- List refresh and control bar ----
    // After a slice that ran: the counts of the control bar and the
    // detections list follow the displays it took up. The displays place
    // their detections in the list's tree without telling the view, so a
    // slice that ends the work would otherwise leave the list as it was
    // before the analysis.
    void ActualiseCompteursEtListeApresTranche();
    // The slice count at the last refresh: a step that ran no slice (the
    // worker waiting for the languages, a write under way) refreshes nothing.
    uint64_t trancheActualisee = 0;

    // ---- Bubble buttons and closing ----

    // ---- Prism switch ----

    // ---- Margin and bubble ----

    // ---- Correct all and long operations ----


private:
    // The first steps of the destruction: none of them throws.
    void Demonte() noexcept;
    UniChaine SeparateurLigneDocument() const;
    bool ConvertisEnAttenteVersTexteur(int debut, int fin, Affichage const *premier, Affichage const *dernier,
                                       int &debutTexteur, int &finTexteur) const;
    void SignaleModificationNonEcrite(UniChaine const &texte, std::vector<DAlerteInfo> const &raisons) const;
    void InstalleCallbacksConteneur();
    void InstalleCallbacksGroupes();
    void ReconstruisApresFusion(EtatResynchro &etat);
    void DetruisGroupesMoteur();
    // Frees every display, after detaching each from the sentence it shows.
    // affichages is emptied first: a display going away looks the others up
    // (for one that replaces it), and must not find those already freed.
    void LibereAffichages();
    // What follows a write into the document, written or not: inside a batch
    // the batch's end reads the document again, outside one the displays are
    // read again now (unless resynchronisation is off). Returns ecrite.
    bool FinEcriture(bool ecrite);
    // After a change of one mode's list: the bar's prisms rebuilt from it, and
    // the list written.
    void EnregistreFavoris(bool pourReformulation);
};
