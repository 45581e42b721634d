#pragma once

// The display of one sentence of the corrected text: where its text sits in the
// window's text (its leading and final line breaks, its separator), the runs of
// text with their states, the analysis the engine delivered, the records of its
// tokens with their underlines, and the conversions between token numbers,
// positions in the sentence, in the window and in the document.
//
// The controller creates, orders and destroys the displays. Everything runs on
// the GUI thread except PrendsAnalyse, which the engine's worker threads call:
// it only stores the result under verrou; the GUI thread takes it up
// (PrendsAnalyseEnAttente, then TraiteAnalyseRecue).
//
// Four kinds of numbers locate text: token numbers; positions in the
// sentence's displayed text; window positions (a sentence position plus
// debutDansTexte, or debutDansTexteSynchro while an edit typed in the window
// waits to be written back); document positions, through the sentence.

#include <atomic>
#include <cstdint>
#include <forward_list>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "Quorvel/detections/AffichageJeton.h"
#include "libcorekit/foundation/Fil.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/ChaineTemplateAvecAttributs.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChaineFormatee.h"
#include "libparlance/personal/InfoDocPersonnelModifie.h"
#include "libparlance/types/InfoMot.h"
#include "libparlance/types/CleDM.h"
#include "libparlance/types/IdMot.h"

class CtrlCorrecteur;
class DAlerteInfo;
class ModifCorr;
class Detection;
class DetectionMultiple;
class DetectPrisme;
class ElementLDD;
class ErrInfo;
class Tooltip;
struct ItemInfobulle;
class InterfaceTexteur;
class ElementLDDParent;
class Filtre;
class OccVariante;
class IdReglage;
class Variante;
struct OrdreOccVariantes;
class Phrase;
class PhraseImpl;
class ResAnalyse;
class Separateur;
class Souligne;
struct sStats;

// The groups of identical detections: per (displayed filter, key), its group
// (null until the first member creates it). Filters are ordered by their prism
// identifier, never by address, so that the order is the same in every run.
struct CleGroupeDetections {
    Filtre const *filtre = nullptr;
    CleDM cle;
    bool operator<(CleGroupeDetections const &autre) const;
};
using GroupesDetections = std::map<CleGroupeDetections, DetectionMultiple *>;

// An interval of the current prism collected for navigation, in window
// positions.
struct IntervalleCollecte {
    int32_t debut = 0;
    int32_t fin = 0;
    Filtre const *filtre = nullptr;
    DetectPrisme const *contexte = nullptr;
    // The engine detection keeps it out of navigation (a grey or pale extract).
    bool exclu = false;
};
using ListeIntervalles = std::vector<IntervalleCollecte>;

// One of the "same class" and "same subclass" entries of the correction menu.
struct EntreeMenuDetections {
    Filtre const *filtre = nullptr;
    UniChaine libelle;
    bool estPrismeCourant = false;
};

class Affichage {
public:
    // Bits of etats.
    static constexpr uint32_t kVraiDebutDeParagraphe = 0x01;
    static constexpr uint32_t kAfficheToujours = 0x04;
    static constexpr uint32_t kAvecSeparateur = 0x08;
    static constexpr uint32_t kModifiee = 0x10;
    static constexpr uint32_t kAnalyseAttachee = 0x20;
    static constexpr uint32_t kEnDestruction = 0x40;
    static constexpr uint32_t kCorrectionAppliquee = 0x80;

    // Text states of the runs handed to the window.
    static constexpr int kEtatNormal = 1;
    static constexpr int kEtatNonReconnu = 2;
    static constexpr int kEtatPasAnalyse = 3;
    static constexpr int kEtatReformulation = 4;

    // etatAnalyse.
    static constexpr int kRienAPrendre = 0;
    static constexpr int kAnalyseLivree = 1;
    static constexpr int kAReprendre = 2;

    // A display without sentence, for the rows' tests.
    Affichage() = default;
    // The display of the sentence in the controller's correction (either may be
    // null: a display without controller makes its underlines itself).
    Affichage(std::shared_ptr<Phrase> phrase, CtrlCorrecteur *ctrl);
    Affichage(Affichage const &) = delete;
    Affichage &operator=(Affichage const &) = delete;
    virtual ~Affichage();

    // ---- What the detections list's rows ask of their display ----
    // The controller that owns the display; null while it has none.
    virtual CtrlCorrecteur *DonneCtrlCorrecteur() const;
    // The document of the sentence in a folder correction (Phrase::IndexZone of
    // the sentence); 0 for a single document.
    virtual int DonneNoDocument() const;
    // The window-text position where the sentence starts.
    virtual int DonneDebutDansTexte() const;
    // Window-text bounds of the tokens premier to dernier (both inclusive);
    // (0, 0) without analysis.
    virtual void DonneBornesJetons(int premier, int dernier, int &debut, int &fin) const;
    // The same within the sentence's displayed text (the display's start not
    // added); false without tokens.
    bool DonneBornesJetonsDansPhrase(int premier, int dernier, int &debut, int &fin) const;
    // Window-text bounds of an underline of the sentence.
    virtual void DonneBornesSouligne(Souligne const &souligne, int &debut, int &fin) const;
    // The language of the segment at the token; of the whole sentence.
    virtual eLangue DonneLangueSegment(int jeton) const;
    virtual eLangue DonneLanguePhrase() const;
    // The displayed text of the tokens premier to dernier; the formatted text of
    // an engine detection.
    virtual UniChaine DonneTexteJetons(int premier, int dernier) const;
    virtual UniChaineFormatee DonneChainePourDetectPrisme(DetectPrisme const &detection) const;
    // The engine's list of ignored detections of the document.
    virtual bool EstDansDetectionsIgnorees(Detection const &detection) const;
    virtual void AjouteDetectionIgnoree(Detection const &detection);
    virtual void RetireDetectionIgnoree(Detection const &detection);
    // The group map a detection of the display joins; null without controller.
    virtual GroupesDetections *DonneGroupesDetections(Detection const &detection) const;
    // Document positions: of a token, of the sentence start; the original length
    // of the tokens premier to dernier.
    virtual int DonneDebutJetDsTexteur(int jeton) const;
    virtual int DonneDebutPhDsTexteur() const;
    virtual int DonneLgOrig(int premier, int dernier) const;
    // The record of a token; null outside the sentence or without analysis.
    virtual AffichageJeton *DonneJeton(int jeton) const;
    // A token becomes (or stops being) a marked spelling variant with the
    // treatment of its set; the treatment of the token's underline changes.
    virtual void MarqueVariante(int jeton, bool variante, int traitement);
    virtual void MetsEtatTraitementSouligne(int jeton, int traitement);
    // The current view lists spelling-variant sets.
    virtual bool MontreJeuxDeVariantes() const;

    // The key that orders displays with equal positions: a creation number that
    // never changes, so that orders do not depend on addresses.
    unsigned long long DonneNumeroCreation() const { return numeroCreation; }

    // ---- State ----
    bool EstAnalysee() const;
    bool AAnalyse() const;
    // Analysed, or waiting only to be taken up again from the analysis it
    // holds (after an edit before it): that analysis is the one its text and
    // underlines show, so a correction can be made with it.
    bool AnalyseEnUsage() const;
    uint32_t DonneEtats() const { return etats; }
    void MetsEtat(uint32_t bit, bool oui) { etats = oui ? (etats | bit) : (etats & ~bit); }
    Phrase *DonnePhrase() const { return phrase.get(); }
    ResAnalyse *DonneResAnalyse() const { return resAnalyse.get(); }
    int DonneNbJetons() const { return nbJetons; }
    int DonneNbMotsPhrase() const { return nbMots; }

    // ---- The analysis: hand-over and taking up ----
    // Any thread (the engine's workers): keeps the result and tells that it
    // waits; nothing else, so that no window or list work runs off the GUI thread.
    void PrendsAnalyse(std::shared_ptr<ResAnalyse> resultat);
    // GUI thread: under verrou, reads etatAnalyse and puts it back to 0; the
    // value read (0 nothing to take up, 1 delivered, 2 to take up again).
    int PrendsAnalyseEnAttente();
    // The controller asks for the display to be taken up again from the
    // analysis it already holds.
    void DemandeReprise();
    // GUI thread, after PrendsAnalyseEnAttente answered non-zero: the token
    // records and their underlines are made (the first time) and refreshed.
    void TraiteAnalyseRecue(int etat);
    // Some row of the display is corrected.
    bool AUneDetectionCorrigee() const;
    // Hands the corrected rows to the display that replaces this one. They
    // are grafted onto its analysis when it is taken up, so that the rows
    // stay corrected and can be restored while its text still holds them.
    void TransmetsCorrectionsFaites(Affichage &remplacant) const;
    // The display that replaces this one, for the same text, shows this
    // one's analysis, rows and row states until its own analysis is taken
    // up: the commands, the lists and the underlines do not go blank while
    // the corrected sentence is analysed again.
    void PreteAnalyse(Affichage &remplacant) const;
    // The analysis held is the one of the display this one replaced.
    bool AnalyseEmpruntee() const { return phraseEmpruntee != nullptr; }
    // The state the replaced display's row of that token and prism had; 0
    // when none was lent.
    int DonneEtatPrete(int jeton, Filtre const *filtre) const;
    // A correction carried onto this display's analysis starts at jeton and
    // holds one of the entries.
    bool EstCorrectionReportee(int jeton, std::vector<ErrInfo *> const &erreurs) const;

    // ---- Placement ----
    bool CalculeRC(Affichage const *precedent);
    int DonneRCDevant(Affichage const *precedent, bool *separateur) const;
    int DonneRCFinaux() const;
    void MetsDebutBloc(int debutBloc);
    void Decale(int delta, bool editionLocale);
    // Decale then ActualiseSeparateur on each display of [debut, fin), with
    // one change of the position versions for all of them. Unlike Decale, it
    // leaves the controller's pending move alone: the controller calls it to
    // make that move, or after making it. With synchroSuit, each display's
    // synchronised start is then its start less nonSuivi (the move was of
    // edits kept in the window's text, but for nonSuivi of it).
    static void DecalePlusieurs(Affichage *const *debut, Affichage *const *fin, int delta, bool editionLocale,
                                bool synchroSuit = false, int nonSuivi = 0);
    int DonneDebutBloc() const { return debutBlocSansAttente + DecalageEnAttente(); }
    // Where the document has the sentence's start in the window's terms; a
    // pending move the synchronised starts follow is in it.
    int DonneDebutDansTexteSynchro() const;
    // An edit before the display, moved it in the window, is taken as in step
    // with the document without its being read again: both starts agree.
    void AligneDebutSynchro() { debutDansTexteSynchro = DebutDansTexteActuel(); }
    // The move the controller keeps for this display while an edit typed
    // before it waits (see CtrlCorrecteur::DecaleAffichagesEnAttente); 0
    // when none. Every position getter adds it.
    int DecalageEnAttente() const;
    int DonneNbRCDevant() const { return nbRCDevant; }
    int DonneNbRCFinaux() const { return nbRCFinaux; }
    // Length of the sentence's displayed text (without its final breaks).
    int DonneLongueurTexte() const;
    // The line breaks put for a count: n of them, for every n >= 1.
    static UniChaine ChaineRC(int n);

    // ---- Text ----
    void AfficheTexte(bool selonZoneVisible);
    // Whether the window holds from debutBloc what AfficheTexte would write
    // there, states apart (AppliqueEtatsTexte draws them again): its breaks
    // before, its text with its attributes, its final breaks; longueur is
    // then how many characters that is.
    bool TexteEnPlace(int debutBloc, int &longueur) const;
    void AppliqueEtatsTexte();
    int DonneEtatTexte(int item, bool visible) const;
    void ActualiseSeparateur();
    void RafraichisSoulignes();
    void MarqueModifiee(bool &change);
    void MarqueSoulignesARedessiner(int);
    Separateur *DonneSeparateur() const { return separateur; }

    // ---- Neighbours in the controller's lists ----
    Affichage *DonneAffichageSuivant() const;
    Affichage *DonneAffichageSuivantDansListe() const;

    // ---- Items ----
    bool DonneItemPrecedent(int &item) const;
    bool DonneItemSuivant(int &item, bool forcer) const;
    bool DonneItemPrecedentAvecLangue(int &item) const;
    bool DonneItemSuivantAvecLangue(int &item) const;
    // The first and last token of an item (the item itself without analysis).
    void DonneEtendueItem(int item, int &premier, int &dernier) const;
    // Whether the item is a word the analysis recognised; has no language.
    bool EstMotReconnu(int item) const;
    bool EstSansLangue(int item) const;

    // ---- Positions ----
    // Changes whenever any display's place in the window, its showing, its
    // analysis or the tokens it reads may have changed: what was measured
    // from the displays under another value (the margin's layout) is stale.
    static uint64_t DonneVersionPositions();
    static void NoteChangementPositions();
    // Changes whenever this display's tokens may have changed place within
    // its sentence's text (its analysis taken up or changed, a correction
    // written in), not when the display only moves: what was measured from
    // the display's start under another value is stale. Unique over all
    // displays, so that it also tells one display from another.
    uint64_t DonneVersionMesures() const { return versionMesures.load(std::memory_order_acquire); }
    // The version of the sentence's displayed text (0 without one).
    uint32_t DonneVersionTextePhrase() const;
    // The start that window positions are counted from now.
    int DonneDebutCourant() const;
    int NoJetonPourPosition(int position) const;
    // Document position of a window position inside the sentence's block;
    // throws the out-of-range exception outside it.
    int ConvertisPositionVersTexteur(int position, bool debut) const;
    int DonneFinDernierJeton() const;

    // ---- Pass-through queries ----
    UniChaine DonneTexteAffiche() const;
    uint32_t DonneLangues() const;
    eLangue DonneLangueJeton(int jeton) const;
    int DonneNbMots(int jeton) const;
    int DonneNoAnalyseCourante(int jeton) const;
    int DonneNoAnalyseEffective(int jeton, bool *corrigee) const;
    int DonneNbAnalyses(int jeton) const;

    // ---- Token records and underlines ----
    // The record of a token (binary search), or null.
    AffichageJeton *DonneAffichageJeton(int jeton) const;
    std::vector<std::unique_ptr<AffichageJeton>> const &DonneJetons() const { return jetons; }
    void CreeSouligne(int genre, int premier, int dernier, int nbAnalyses, bool estRupture);
    void CreeSoulignes();
    // Grafts the parked corrections onto the analysis held, then drops them.
    void ReporteCorrectionsEnAttente();
    Souligne *CalculeEtatSouligne(int genre, int jeton);
    int DonneEtatSouligne(int genre, int jeton, int analyse, bool &marquePerso) const;
    void ReinitialiseJetons();
    // The token records and every detection made again from the analysis
    // held, as taking up an analysis does.
    void RefaisDetectionsDepuisAnalyse();
    void ActualiseJetons();
    void ActualiseEtatsSoulignes();
    void ActualiseEtatsSoulignesSiControleur();
    // The same for a change of view (a prism change): when nothing the
    // states are made from has changed since they were last made, only what
    // hangs on the view is made again (the breaks' state, which exists only
    // in the correction view, their detections, and the out-of-correction
    // flag); otherwise everything, as ActualiseEtatsSoulignes.
    void ActualiseEtatsSoulignesPourVue();
    // A detection's state, an ignored case or a setting the states read has
    // changed: every display makes its states whole at its next refresh.
    static void NoteChangementEtats() { ++generationEtats; }
    // The main filter of the controller's current prism (the prism itself
    // when it has none); null without controller or prism.
    Filtre const *DonneFiltrePrincipalCourant() const;
    // That filter is a correction or grouping view; true without one.
    bool EstEnModeCorrection() const;
    // The controller's current view (the correction view when the main filter
    // is in correction or grouping mode, else 1).
    int DonneVue() const;
    Souligne *DonneSouligne(int jeton) const;
    Souligne *DonneSouligneOuRupture(int jeton, bool prefereRupture, bool ruptureSeule) const;
    Souligne *DonneSouligneRupturePourPosition(int position) const;
    void DonneSoulignesRuptures(std::vector<Souligne *> &liste) const;
    bool ChercheJetonSuivantADetection(int &jeton, bool &surRupture, bool tous) const;
    bool ChercheJetonPrecedentADetection(int &jeton, bool &surRupture, bool tous) const;
    // The message keys of the token's errors of one mode, added to cles and
    // finished for that mode; the token has a record.
    void CalculeClesDM(int mode, int jeton, AffichageJeton::ClesDM &cles) const;
    // The token record's word detections made again from its keys.
    void ActualiseDetectionsJeton(int jeton);
    // The spelling the engine proposes for the token in the mode; empty
    // without analysis.
    UniChaine DonneGraphieProposee(int mode, int jeton) const;

    // ---- The sentence's detections for the prisms ----
    using ListeDetections = std::forward_list<Detection *>;
    // Puts at the head of the list the detections of the prism's intervals.
    void CreeDetectionsPrisme(Filtre const *prisme, ListeDetections &liste);
    // The style and e-mail check lists again (the style detections of
    // incremental calculations stay).
    void RecreeDetectionsStyleEtVigimel();
    void RecreeDetectionsPrismeCourant();
    void ActualiseDetectionsPrismeCourant();
    // Files the detections of the list in the detections list, or takes those
    // the controller does not show out of it.
    void MetsAJourDetections(ListeDetections &liste);
    void MetsAJourToutesDetections();
    Detection *AjouteDetectionIntervalle(int premier, int dernier, ElementLDDParent *parent, Filtre const *filtre);
    void OublieDetectionStyle(Detection const *detection);
    // The display's style detection comes first among them again, where a new
    // one would be put; nothing for a detection not among them.
    void RemetDetectionStyleEnTete(Detection *detection);
    ListeDetections const &DonneDetectionsStyle() const { return detectionsStyle; }
    ListeDetections const &DonneDetectionsVigimel() const { return detectionsVigimel; }
    ListeDetections const &DonneDetectionsPrisme() const { return detectionsPrisme; }

    // ---- Command tests ----
    // The word of the element, detection or underline may go into a personal
    // dictionary (command 0x1000).
    bool PermetAjoutDicoPerso(ElementLDD *element, Detection const *detection, Souligne const *souligne,
                              int analyse) const;
    // The rule of the token's entries may be silenced (command 0x80); false
    // until the hidden-alerts document is there to take it.
    bool EstTaisable(int jeton, Detection const *detection, Souligne const *souligne, int analyse) const;

    // ---- Word matches of the free search and of the lexical fields ----
    // The word list of the current prism made again: the free search's whole-
    // word matches of its text, kept once the sentence is analysed.
    void CalculeMotsRecherche();
    // The (first, last) token ranges of the whole-word occurrences of the text.
    void ChercheMotsEntiers(UniChaine const &texte, std::set<std::pair<int32_t, int32_t>> &resultat) const;
    std::vector<std::pair<int32_t, int32_t>> const &DonneMotsRechercheLibre() const { return motsRechercheLibre; }

    // ---- Intervals of the current prism and of the groupings ----
    // Marking modes.
    static constexpr int kModeCompte = 0;
    static constexpr int kModeCollecte = 1;
    static constexpr int kModeMarque = 2;
    static constexpr int kModeMenu = 3;
    // The current prism's intervals when the display belongs to the current
    // view, then those of the grouping prisms.
    void MarqueIntervalles(int mode, ListeIntervalles *liste, bool sansReference);
    void MarqueIntervallesPrisme(int mode, ListeIntervalles *liste, bool sansReference);
    // stats: where mode 0 adds the grouping counts (nothing when null).
    void MarqueIntervallesRegroupement(int mode, ListeIntervalles *liste, sStats *stats);
    // Appends the interval unless one with the same start, end and filter is
    // there; whether it was appended.
    static bool AjouteIntervalleUnique(int debut, int fin, ListeIntervalles &liste, Filtre const *filtre,
                                       DetectPrisme const *contexte, bool exclu);
    // The collected interval just before (after) the given one, which it
    // replaces; false, the interval unchanged, when there is none.
    bool DonneIntervallePrecedent(IntervalleCollecte &intervalle);
    bool DonneIntervalleSuivant(IntervalleCollecte &intervalle);
    // The same-class and same-subclass entries for the detection.
    void DonneEntreesMenuDetections(Detection const *detection, std::vector<EntreeMenuDetections> &entrees);
    // The grouping filter an error entry is counted under, or null.
    Filtre const *DonneFiltreRegroupement(int mode, AffichageJeton const &record, ErrInfo const *erreur,
                                          Detection const *detection) const;
    // Marks one interval of window positions: mode 1 collects it into the
    // list, mode 2 highlights it with the filter's colour (or by its engine
    // detection's extracts).
    void MarqueIntervalle(int mode, int debut, int fin, bool autreCouleur, ListeIntervalles *liste,
                          Filtre const *filtre, DetectPrisme const *contexte, Detection *detection,
                          bool sansReference);
    void MarqueIntervalleItem(int mode, int item, ListeIntervalles *liste, Filtre const *filtre, bool autreCouleur);
    // The last collected interval that covers [debut, fin].
    bool TrouveIntervalleMarque(int debut, int fin, IntervalleCollecte &resultat);
    // Grouping filters ordered by their place among their siblings.
    struct OrdreIndexFiltre {
        bool operator()(Filtre const *a, Filtre const *b) const;
    };
    // The menu tree of the groupings: top grouping -> class -> subclasses.
    using ArbreMenu =
        std::map<Filtre const *, std::map<Filtre const *, std::set<Filtre const *, OrdreIndexFiltre>, OrdreIndexFiltre>,
                 OrdreIndexFiltre>;
    ArbreMenu const &DonneArbreMenu() const { return arbreMenu; }

    // ---- Operations after the analysis and after a correction ----
    // One element a correction command applies to, and whether the command
    // acts on its whole group.
    struct ElementCommande {
        ElementLDD *element = nullptr;
        bool groupe = false;
    };
    // Tokens and words counted again after the engine changed the analysis;
    // the word matches follow.
    void RecompteJetons();
    // After a correction: the character positions inside a multi-word item.
    void AjustePositionsMultiMots(int jeton);
    // The typography list of a token's record made again (of the corrected
    // spelling when the token has one).
    void ExtraisErreursTypo(int jeton);
    // The display's side of a correction of the token (corrige) or of its
    // undo, once the document holds it: records, underlines, word detections,
    // counts; unless plusieurs, the token is shown and selected.
    // The rows of the token under those prisms take the state that text
    // written back for them gives (corrected or not), as a correction or a
    // restore made here would.
    void MarqueLignesEcrites(int jeton, std::vector<Filtre const *> const &filtres, bool corrige, bool plusieurs);
    void AppliqueCorrectionJeton(int jeton, bool corrige, bool plusieurs, std::vector<ElementCommande> const &elements,
                                 int modes, std::vector<ErrInfo *> const &entrees);
    void MetsEtatIgnoreDetections(int jeton, bool ignorer, std::vector<ElementCommande> const &elements);

    // ---- Correcting inside the sentence (AffichageCorrections.cpp) ----
    // Corrects the token (corrige) or restores what it was, for the given
    // detections: the engine's change is written into the document, then into
    // the window and the engine's sentence, and the records follow. With code
    // and alertes (a batch), a refusal is collected there; without them it is
    // shown at once. False, and nothing changed, when the text cannot be
    // written or the change would shift characters of the document.
    bool AppliqueCorrection(int jeton, bool corrige, bool plusieurs, std::vector<ElementCommande> const &detections,
                            int *code, std::vector<DAlerteInfo> *alertes);
    // The engine's change, once the document holds it, carried into the
    // window and the engine's sentence; the later shown displays move by the
    // change of length. False when the window did not take it.
    bool AppliqueModifCorr(ModifCorr const &modif);
    // Another analysis, or another reading of an ambiguity, for the token:
    // records, underlines and detections made again.
    void ChangeAnalyse(int jeton, int analyse, bool sansRafraichir);
    void ChangeChoixAmbiguite(int jeton, int choix);
    // Writes the text over tokens premier to dernier, in the document and the
    // window; the sentence is analysed again. False when the document refused.
    bool RemplaceJetons(int premier, int dernier, UniChaine const &texte, int *code, std::vector<DAlerteInfo> *alertes,
                        bool plusieurs = true);
    // The shown text from debut to fin (offsets in the sentence) becomes
    // texte, through the tokens that hold it; false when the range does not
    // lie on the sentence's tokens or the document refused the change.
    bool RemplaceTexteAffiche(int debut, int fin, UniChaine const &texte, bool plusieurs, int *code,
                              std::vector<DAlerteInfo> *alertes);
    // Replaces the first detection's range by the engine's proposal, in the
    // window (the typed-edit path writes it back); true and nothing done for
    // an element that is not a detection or without a proposal.
    bool AppliqueCorrectionDetection(std::vector<ElementCommande> const &elements, int *code,
                                     std::vector<DAlerteInfo> *alertes);
    // ---- Harmonising spelling variants (AffichageVariantes.cpp) ----
    // The occurrence's words as the variant spells them: empty when the
    // analysis has no such spelling, when it is the text already there, and
    // for variants the engine does not know.
    UniChaine DonneGraphieVariante(OccVariante const *occurrence, Variante const *variante) const;
    // The final period of a variant's spelling follows the sentence: a
    // spelling ending with "." before the sentence's own final "." token
    // loses it; one ending with a letter, where the written words ended the
    // sentence with ".", gains it when the sentence starts with a capital.
    static UniChaine AjustePointFinalVariante(UniChaine graphie, UniChaine const &texte, int nbJetons,
                                              int dernierJeton, UniChaine const &texteJetonSuivant,
                                              bool phraseCommenceParMajuscule);
    // Writes the occurrence's target variant over its words, in the document
    // and the window. False without occurrence, agent or writable document,
    // and when the document refused; true, nothing written, when the target
    // variant gives no other spelling.
    bool RemplaceOccurrenceVariante(OccVariante const *occurrence, int *code, std::vector<DAlerteInfo> *alertes);
    // A harmonisation's direct replacement of one element: a variant
    // occurrence is rewritten as above; any other element has no harmonised
    // text, which is success with nothing done. False for no element.
    bool UniformiseGraphie(ElementLDD const *occurrence, int *code, std::vector<DAlerteInfo> *alertes);
    // The explanation page of a bubble opened on the token; false when there
    // is none to show.
    bool RemplisExplicationInfobulle(Tooltip *bulle, int jeton, std::vector<IdArticle> &articles);
    // Selects the token's item (or its break) in the window.
    void MontreJeton(int jeton, bool b, bool c, bool d, bool parRupture);
    // The spelling-variant occurrences of the sentence, one per word and
    // variant; the caller owns them.
    void DonneOccurrencesVariantes(std::set<OccVariante *, OrdreOccVariantes> &resultat);
    // occurrencesVariantes follows the analysis; new ones go to the list and
    // the tokens whose variants changed are marked again.
    void ActualiseVariantes();
    // The same, skipped when no display's words can have changed since the
    // last search (a change of prism or of underline states leaves them).
    void ActualiseVariantesSiMotsChanges();
    std::vector<OccVariante *> const &DonneOccurrencesVariantesActuelles() const { return occurrencesVariantes; }
    // Whatever can change the words of an analysis or the rows' texts made
    // from it (an analysis taken, its records rebuilt, a correction applied,
    // another reading chosen) goes through here: this display's rows forget
    // their memoised texts and the variants' search is due again.
    void NoteChangementAnalyse();
    // The same for a change whose display is not known: every row forgets.
    static void NoteChangementAnalyseSansAffichage();
    // What this display's rows read of it changed (its analysis, its
    // records, its underline states): their memoised texts are stale. A row
    // reads the display it belongs to only, so the other displays' rows keep
    // theirs. The values are never handed out twice, so a display made
    // again at a freed address never repeats an old one.
    void NoteChangementTextes() { generationTextes = ++generationsTextesDonnees; }
    uint64_t DonneGenerationTextes() const { return generationTextes; }
    // Whether a change of personal documents concerns the sentence.
    bool EstTouchee(InfoDocPersonnelModifie const &changement) const;
    // f(word, sansCorrection, first token, last token, number in its item) for
    // every word of the analysed sentence.
    using FonctionMot = std::function<void(InfoMot const &, bool, int, int, int)>;
    void PourChaqueMot(FonctionMot const &f) const;
    // The same walk over the analysis the display holds, taken up or not.
    void PourChaqueMotTenu(FonctionMot const &f) const;
    // The first word, in the order of PourChaqueMot, whose tokens cover the
    // token; null when none does. The walk stops there.
    InfoMot const *DonneMotCouvrant(int jeton) const;

    // ---- Refreshes ----
    // After a change of settings: the records made again (reinitialise) or
    // refreshed (jetons), else the underlines' states (etats); the
    // underlines redrawn in every case.
    void Reformate(bool jetons, bool reinitialise, bool etatsSoulignes);
    // The three detection lists made again and filed.
    void RecreeDetections();
    // Empty a list, deleting its detections; tout false keeps the style
    // detections of incremental calculations.
    void DetruisDetectionsStyle(bool tout);
    void DetruisDetectionsVigimel();
    void DetruisDetectionsPrisme();
    // Every first record's underlines retained, and its detections active,
    // as the controller shows the display; every record's detections marked
    // changed.
    void MarqueJetonsRetenus();
    void MarqueDetectionsChangees();
    // The page of a bubble of kind 2 (the token's nature and function).
    bool RemplisNatureEtFonction(Tooltip *bulle, int jeton) const;
    // The guide articles of the rules active on the token for the element or
    // underline.
    void TrouveReglesActives(int jeton, ElementLDD const *element, Souligne const *souligne,
                             std::vector<IdArticle> &regles) const;

    // ---- The proposals the detections list shows under a word detection ----
    struct PropositionDetection {
        UniChaine texte;
        // 3: a spelling to compare with the text as written.
        int genre = 3;
        // Compared word by word rather than character by character.
        bool parMots = false;
        bool choisie = false;
        // The engine finds the proposal very different from the text.
        bool tresDifferente = false;
    };
    // The proposals for the detection at the token (one per analysis for a
    // language detection of an ambiguous token) and the text as written; none
    // without analysis, without record, for an alert or an unknown word, or
    // when the proposal is the text itself.
    void DonnePropositionsDetection(int jeton, Detection const &detection, std::vector<PropositionDetection> &propositions,
                                    UniChaine &texteEcrit) const;

    // ---- The bubble's items and explanations ----
    // The error entries of the token for the element (its representative's
    // engine entry, else the record's entries for a word detection), or all
    // the record's entries without element; none without analysis.
    void DonneErreursJeton(int jeton, std::vector<ErrInfo *> &entrees, ElementLDD const *element) const;
    // The short explanation of the entries and its kind (1, or 5 with a
    // suggestion or a variant's proposal).
    UniChaine DonneExplication(int jeton, std::vector<ErrInfo *> const &entrees, Filtre const *filtre, int &genre,
                               DetectPrisme *detection) const;
    // The spelling the engine proposes for one analysis of the token.
    UniChaine DonneGraphieProposeePourItem(int mode, int jeton, int analyse, bool aRetablir, bool option,
                                           bool avecSuivant) const;
    // The displayed text of the token's item.
    UniChaine DonneTexteItem(int item) const;
    // The items of the bubble opened on an underline (at most eight).
    void DonnePropositionsSouligne(Souligne const &souligne, int jeton, int &nb, ItemInfobulle *items) const;
    // Builds the bubble's items for the token, underline or row and hands
    // them to it; false when there is nothing to show.
    bool RemplisInfobulle(Tooltip *bulle, int jeton, Souligne *souligne, ElementLDD *element);
    // The explanation of the item at index, from the entries of the analysis
    // (grouped under the current grouping prism first).
    void RemplisExplicationItem(AffichageJeton const *record, ItemInfobulle *items, int index, int analyse, int mode,
                                ElementLDD const *element, Souligne const *souligne) const;
    // The bubble may explain the token for the element.
    bool AExplication(int jeton, ElementLDD const *element) const;
    // One of the entries offers the close words (command bit 42).
    bool APropositionsLexicales(int jeton, ElementLDD const *element, Souligne const *souligne, int analyse) const;
    // The element is an occurrence of a style or e-mail check prism, which
    // explains itself through its own filter.
    bool EstOccurrenceDePrisme(ElementLDD const *element) const;
    // The occurrence's words as the variant it is to be harmonised to spells
    // them (its chosen variant, else the set's majority); empty without one.
    UniChaine DonneGraphieOccurrence(OccVariante const *occurrence) const;
    // The text as written of the tokens of the token's break underline;
    // empty without one.
    UniChaine DonneTexteRupture(int jeton) const;
    // The personal-alert link of the first entry for the element that names
    // an alert (premier non-empty); false when none does.
    bool DonneParamsLienAlertePerso(int jeton, ElementLDD const *element, UniChaine &premier,
                                    UniChaine &second) const;
    // The engine's replacement for the token's entries for the element;
    // absent without analysis or when the engine proposes none.
    std::optional<ModifCorr> DonnePropositionRemplacement(int jeton, ElementLDD const *element) const;
    // The setting behind the first entry for the element that names one;
    // an empty identifier otherwise.
    IdReglage DonneIdReglage(int jeton, ElementLDD const *element) const;
    // The setting behind the first sentence break of the analysis at the
    // token; an empty identifier otherwise.
    IdReglage DonneIdReglageRupture(int jeton) const;
    // The detailed analysis of the sentence, line by line; a sentence still
    // waiting for its analysis gives the one message saying so, and false.
    bool DonneAnalyseDetaillee(std::vector<UniChaine> &textes) const;
    // A message of the program in the language of the controller's personal
    // context (the program's locale without one).
    UniChaine DonneMessage(char const *identifiant) const;

    // ---- Ignoring by group and selecting in the document ----
    // Every first record's detections of an ignored group are ignored.
    void IgnoreDetectionsSelonGroupes();
    // Selects the token's item in the agent's zone of the sentence's document.
    void SelectionneJetonDansDocument(InterfaceTexteur *agent, int jeton) const;

    // ---- Words of the words prism and of the etymology prism ----
    void CreeDetectionsPrismeMots(ListeDetections &liste);
    void CreeDetectionsEtymologie(ListeDetections &liste);
    void IncrementeStatsPrismeMots(sStats &stats) const;
    void IncrementeStatsEtymologie(sStats &stats) const;
    // The family and the language of origin of an etymology record.
    struct OrigineEtymologie {
        uint8_t famille = 0;
        uint16_t code = 0;
    };
    static OrigineEtymologie LisOrigine(InfoMot::Etymologie const &e);

    // ---- Small queries ----
    bool EstEnAttenteDAnalyse() const;
    bool EstMotInconnu(int jeton) const;
    bool EstDouteuxOuPlus(int jeton) const;
    bool ASouligneVisible(int jeton) const;
    // The view code: the controller's correction type, 1 without one.
    int DonneTypeCorrectionCourant() const;
    int DonneIndexZone() const;
    bool PhraseDoitEtreRafraichie(std::set<InfoMot *> const &mots) const;
    // The block starts after the position (at it, when inclusif, only when
    // line breaks lead it); it ends before the position.
    bool DebuteApres(int position, bool inclusif) const;
    bool FinitAvant(int position, bool inclusif) const;
    void DonneEtendueJetonMot(int jeton, int &premier, int &dernier) const;
    // The displayed range of the tokens (window positions unless relatif);
    // false for an empty range or tokens outside the sentence.
    bool DonneBornesJetons(int premier, int dernier, int &debut, int &fin, bool relatif) const;
    void DonnePositionsItem(int item, int &debut, int &fin, bool relatif) const;

    // ---- Counts into a statistics record ----
    // Everything the sentence contributes: its paragraph start (when asked),
    // the token records' counts, then the current prism's intervals. They
    // count the analysis the display holds (AAnalyse), even while a new one
    // or a reprise waits to be taken up: the totals keep a shown display's
    // share until the display work changes it by the difference.
    void IncrementeStats(sStats &stats, bool compteParagraphe) const;
    void IncrementeStatsGenerales(sStats &stats) const;
    void IncrementeStatsPrisme(sStats &stats) const;
    // f(first token, last token, filter, engine detection or null, options) for
    // every interval of the prism in the sentence.
    using FonctionIntervalle = std::function<void(int, int, Filtre const *, DetectPrisme const *, uint32_t)>;
    void PourChaqueIntervallePrisme(Filtre const *filtre, FonctionIntervalle const &f) const;
    void PourChaqueDetectionPrisme(FonctionIntervalle const &f, Filtre const *filtre) const;
    void PourChaqueMotListe(FonctionIntervalle const &f, Filtre const *filtre,
                            std::vector<std::pair<int32_t, int32_t>> const &liste) const;

    // GUI thread, the display work's step: under verrou, what
    // PrendsAnalyseEnAttente answers; but when nothing waits and the sentence
    // was never analysed, siNonAnalysee runs before the lock is released and
    // the answer is -1 (a delivery of this sentence then comes after it).
    int PrendsAnalyseOuSignale(std::function<void()> const &siNonAnalysee);
    // The analysis was delivered once at least.
    bool AnalyseDisponible() const { return analyseDisponible.load(std::memory_order_acquire); }

    // ---- Fields the controller keeps up to date ----
    int rang = -1;
    int rangAffiche = -1;
    int rangDansDocument = -1;
    bool estAffichee = false;

private:
    PhraseImpl *Impl() const;
    int DebutBlocActuel() const { return debutBlocSansAttente + DecalageEnAttente(); }
    int DebutDansTexteActuel() const { return debutDansTexteSansAttente + DecalageEnAttente(); }
    // Decale without telling the versions: the caller tells them.
    void DecaleSansNoter(int delta, bool editionLocale);
    // Both this display's own measure version and the global one move.
    void NoteChangementMesures();
    bool DonneIntervalleVoisin(IntervalleCollecte &intervalle, bool suivant);
    // A token record's underline is navigable for the view.
    bool EstRuptureVisible(Souligne const *s, int vue) const;
    void RemplisListesErreurs(AffichageJeton &record);

    unsigned long long numeroCreation = ProchainNumeroCreation();
    static unsigned long long ProchainNumeroCreation();
    std::atomic<uint64_t> versionMesures{ProchaineVersionMesures()};
    static uint64_t ProchaineVersionMesures();

    uint32_t etats = 0;
    CtrlCorrecteur *ctrlCorrecteur = nullptr;
    std::shared_ptr<Phrase> phrase;
    // What Impl() finds in phrase, which never changes while it is held.
    PhraseImpl const *implPhrase = nullptr;
    std::shared_ptr<ResAnalyse> resAnalyse;
    int nbJetons = 0;
    std::atomic<bool> analyseDisponible{false};
    // Written under verrou; read alone by EstAnalysee.
    std::atomic<int> etatAnalyse{kRienAPrendre};
    // The result delivered by a worker thread, waiting for the GUI thread.
    std::shared_ptr<ResAnalyse> resAnalyseLivree;
    // GUI thread: the result taken up is a new one, its records not made yet.
    bool analyseNouvelle = false;
    // Waiting for this display's analysis to be taken up.
    struct CorrectionsAReporter;
    // Shared, not unique: subclasses define their destructors where the type is incomplete.
    std::shared_ptr<CorrectionsAReporter> correctionsAReporter;
    // Some correction was carried onto the analysis held: the rows ask it.
    bool aCorrectionsReportees = false;
    // While the analysis held is the replaced display's: the sentence it was
    // made on, which the analysis reads (its text is kept in step with what
    // the corrections write here).
    std::shared_ptr<Phrase> phraseEmpruntee;
    // With it, the states of the replaced display's rows, by token and prism.
    std::map<std::pair<int, Filtre const *>, int> etatsPretes;
    // Read by EstAnalysee, which the rows' versions ask from any thread.
    std::atomic<bool> analysePretee{false};
    // The lent analysis, once the display's own has replaced it and until the
    // records are made again from that one.
    std::shared_ptr<ResAnalyse> resAnalysePretee;
    // The change written into the document, then into the window and the
    // engine's sentence; the sentence is analysed again. False when the
    // document refused it or the window could not follow (then read again).
    bool EcrisModifJetons(ModifCorr const &modif, bool plusieurs, int *code, std::vector<DAlerteInfo> *alertes);
    mutable nbk::DMutex verrou;
    // The block's and the text's starts as last written: the controller's
    // pending move (DecalageEnAttente) is not in them. Read them through
    // DebutBlocActuel and DebutDansTexteActuel.
    int debutBlocSansAttente = 0;
    int debutDansTexteSansAttente = -1;
    // Never moved by the pending move: it stays where the document has the
    // sentence until the edit is written back.
    int debutDansTexteSynchro = -1;
    int nbRCDevant = 0;
    int nbRCFinaux = 0;
    int nbMots = 0;
    std::vector<std::unique_ptr<AffichageJeton>> jetons;
    Separateur *separateur = nullptr;
    std::forward_list<Detection *> detectionsStyle;
    std::forward_list<Detection *> detectionsVigimel;
    std::forward_list<Detection *> detectionsPrisme;
    // Word matches of the free search and of the lexical fields, as (start,
    // end) pairs: no packing, so that long sentences keep their ranges.
    std::vector<std::pair<int32_t, int32_t>> motsRechercheLibre;
    std::vector<std::pair<int32_t, int32_t>> motsChampsLexicaux;
    std::vector<OccVariante *> occurrencesVariantes;
    // What the last search of occurrencesVariantes read.
    uint64_t generationMotsVariantes = 0;
    bool variantesSurAnalyse = false;
    bool variantesAvecFonction = false;
    static inline uint64_t generationMots = 1;
    // See NoteChangementTextes.
    static inline uint64_t generationsTextesDonnees = 0;
    uint64_t generationTextes = ++generationsTextesDonnees;
    // What the underline states were last made whole from. Anything that
    // can change them without moving one of these calls NoteChangementEtats.
    struct EmpreinteEtats {
        uint64_t mots = 0;
        uint64_t etats = 0;
        uint64_t mesures = 0;
        void const *analyse = nullptr;
        void const *contexte = nullptr;
        bool retenues = false;
        bool modeCorrection = false;
        bool valide = false;
        // Everything but the view.
        bool MemeContenu(EmpreinteEtats const &autre) const
        {
            return valide && autre.valide && mots == autre.mots && etats == autre.etats &&
                   mesures == autre.mesures && analyse == autre.analyse && contexte == autre.contexte &&
                   retenues == autre.retenues;
        }
    };
    EmpreinteEtats DonneEmpreinteEtats() const;
    EmpreinteEtats empreinteEtats;
    static inline uint64_t generationEtats = 1;
    // Filled by the groupings' menu mode.
    ArbreMenu arbreMenu;
};
