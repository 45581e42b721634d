#pragma once

// One corrector tab: the text under correction with its underlines in the
// middle, the detections list on the right, the control bar (or the progress
// page of a long operation) at the bottom and a warning banner on top. The zone
// owns the corrector controller of its text, is its window (IFenCorrecteur,
// also its undo manager) and gives the text view, the lists and the bubble
// what they ask (IServicesZoneTexte); the views reach the controller through
// an adapter the zone owns. The zone reaches its corrector window only
// through IFenetreCorrecteur.
//
// GUI thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QFrame>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTimer>
#include <QVariantMap>

#include "Quorvel/correction-zone/IControleurVuesTexte.h"
#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/correction-zone/IServicesZoneTexte.h"
#include "Quorvel/correction-zone/RechercheZone.h"
#include "Quorvel/correction-zone/TooltipQt.h"
#include "libguikit/composites/WidgetRechercheAbstrait.h"
#include "Quorvel/correction-zone/DArbrePrismeModele.h"
#include "Quorvel/correction-zone/EntreePrisme.h"
#include "Quorvel/correction-zone/VoletsPrismes.h"
#include "Quorvel/correction-zone/MargeFenCorr.h"
#include "Quorvel/detections/VersionTextesLDD.h"
#include "Quorvel/dictionaries/RechercheALaFrappe.h"
#include "Quorvel/prism-panels/IZonePanneaux.h"

class BarreDeControle;
class BarreRecherche;
class InterfaceReformulationQt;
class QMimeData;
class QTextDocument;
class QThread;
class SurligneurRecherche;
class ContextePerso;
class DLabelDraggable;
class QStandardItem;
class TablePrismesDeleguay;
class VoletsPrismes;
class DMiniSplitter;
class DTableView;
class DTreeViewRapide;
class Affichage;
class ElementLDD;
class FenAnaDet;
class FenPropositionsLexicalesQt;
class FenPropositionsSynonymesQt;
class ListeCorrModele;
class ListeDetectDeleguay;
class ListePrismeAvecContexteDeleguay;
class QContextMenuEvent;
class EditeurChoixMultiples;
class QDropEvent;
class QMouseEvent;
class QItemSelection;
class QLabel;
class QModelIndex;
class QProgressBar;
class QPrinter;
class QPushButton;
class QStackedWidget;
class PanneauParent;
class PanneauRegroupement;
class WidgetOptionsPourPrisme;
class InterfaceReglage;
class QToolButton;
class QVBoxLayout;
class VueMultiDocument;
class MultiDocumentModel;
class TexteurMultiDocument;
class WidgetRecherche;
class BarreDeFiltre;
class QMenu;
class QWidgetAction;
class ZoneCorrection;

// The controller as the text view and the bubble see it: each call goes to
// the zone's CtrlCorrecteur, under the name it has there.
class ControleurVuesZone : public IControleurVuesTexte {
public:
    explicit ControleurVuesZone(ZoneCorrection &zone) : zone(zone) {}

    void TraiteChangementSelection() override;
    bool CliqueDansTexte(int position, int nombreClics, bool alt, bool controle, bool majuscule, bool meta,
                         bool boutonDroit, bool &differer) override;
    bool AccepteModificationFenetre(int debut, int fin, UniChaine const &texte) override;
    void NoteModificationFenetre(int debut, int fin, UniChaine const &texte) override;
    void ReporteModificationEnAttente() override;
    void FermeInfobulle() override;
    void QuitteElementReformulation(ElementLDD *element, int position) override;
    void TermineAnnulationCorrections() override;
    void RafraichisBlocs() override;
    eCommandesCorrecteur DonneCommandesPermisesPourMenu(int genre, eCommandesCorrecteur &actives) override;
    void NotePlageVisible(int debut, int fin) override;
    void TraiteEvenementInfobulle(Tooltip *bulle, bool avecClic, int variante, int nbClics) override;
    void TraiteUrlInfobulle(int genre, ParametresLien const &parametres) override;
    void SelectionneDetectionDeInfobulle(Tooltip const *bulle) override;
    void OuvreDictionnairesSurMotInfobulle() override;
    UniChaine DonneTexteReformulationACopier(Tooltip const *bulle) override;
    void AfficheReglagesRupture() override;
    bool EstEnPrismeReformulation() const override;
    bool EstMultiDocument() const override;
    bool GardeSelection() const override;
    bool TexteEnReconstruction() const override;

private:
    CtrlCorrecteur *Ctrl() const;
    ZoneCorrection &zone;
};

class ZoneCorrection : public QFrame,
                       public IFenCorrecteur,
                       public IServicesZoneTexte,
                       public FenSourcePropositionsLexicales,
                       public UtilisateurWidgetRecherche,
                       public IZoneMarge,
                       public IZonePanneaux {
    Q_OBJECT

public:
    // The preference keys of the saved layout.
    static constexpr char const *kCleLDDVisible = "fenetres_DPI/Correcteur/LDDVisible";
    static constexpr char const *kCleSeparateurs = "fenetres_DPI/Correcteur/positionSeparateursCorrecteur";
    static constexpr char const *kCleSeparateursMultiDoc =
        "fenetres_DPI/Correcteur/positionSeparateursCorrecteurMultiDoc";
    static constexpr char const *kCleOuvertureLDD = "fenetres_DPI/Correcteur/ouvertureLDD";

    // The zone creates its controller on the context, multi-document when the
    // window is; a test may hand it one (the zone owns it then). The window
    // is not owned and must outlive the zone.
    ZoneCorrection(ContextePerso *contexte, IFenetreCorrecteur *fenetre,
                   std::unique_ptr<CtrlCorrecteur> controleur = nullptr);
    ~ZoneCorrection() override;

    // ---- The saved layout ----
    void RetablisDisposition();
    void RetablisOuvertureSections();
    void SauvegardeDisposition();

    // ---- What the window asks ----
    void RedessineTexteCorrige() override;
    bool EstPremiereInitialisation() const { return premiereInitialisation; }
    bool ImpressionActive() const { return impressionActive; }
    int DonneTypeBalisage() const { return typeBalisage; }
    UniChaine const &DonneTitre() const { return titre; }
    // The zone is zoomed by the factor (the delegates cap it).
    void PriseZoom(double facteur);
    // The progress page's value for done of total steps (0 for no step).
    static int PourcentageProgression(int faits, int total);
    // The long operation's stop button.
    void PriseAnnulerAutoCorrection();

    // ---- Read by tests ----
    TexteCorrigeQt *DonneVue() const { return vue; }
    DTreeViewRapide *DonneVueDetections() const { return vueDetections; }
    DTreeViewRapide *DonneVueContexte() const { return vueContexte; }
    ListeCorrModele *DonneModeleDetections() const { return modeleDetections; }
    QStackedWidget *DonnePileListes() const { return pileListes; }
    // The central area: the text (its first page), or a prism's panel that
    // takes the text's place.
    QStackedWidget *DonnePileCentrale() const { return pileCentrale; }
    // The prism panel shown, in the central area or in the list area; null
    // when the prism shows its detections list and the text.
    PanneauParent *DonnePanneauCourant() const override;
    // The groupings prism's panel, built on first use; null before the zone is ready.
    PanneauRegroupement *DonnePanneauRegroupement() const;
    QStackedWidget *DonnePileEtat() const { return pileEtat; }
    QProgressBar *DonneBarreProgression() const { return barreProgression; }
    QPushButton *DonneBoutonArret() const { return boutonArret; }
    BarreDeControle *DonneBarreDeControle() const { return barreDeControle; }
    QFrame *DonneBandeau() const { return bandeau; }
    QLabel *DonneTexteBandeau() const { return texteBandeau; }
    QLabel *DonneEtiquetteAucunResultat() const { return etiquetteAucunRes; }
    QWidget *DonnePanneauDetections() const { return panneauDetections; }
    DMiniSplitter *DonneSeparateur() const { return separateur; }
    QFrame *DonneBarreEnBas() const { return barreEnBas; }
    WidgetOptionsPourPrisme *DonneOptionsPrisme() const { return optionsPrisme; }
    DTableView *DonneListePanneaux() const { return listePanneaux; }
    QTimer &DonneMinuterieClicDiffere() { return minuterieClicDiffere; }
    QTimer &DonneMinuterieOptimisation() { return minuterieOptimisation; }
    TooltipQt *DonneInfobulle() const { return infobulle; }
    QVariantMap const &DonneOuverturesSections() const { return ouverturesSections; }
    bool OperationLongueEnCours() const { return static_cast<bool>(operationLongue); }
    IControleurVuesTexte *DonneControleurVues() { return &controleurVues; }
    // The panes list's model, which the prism panes fill; none until then.
    void MetsModelePanneaux(QAbstractItemModel *modele);

    // ---- IZonePanneaux ----
    QWidget *DonneWidgetZone() override { return this; }
    void SuisBoutonPourcentage(QObject *contexte, std::function<void(bool)> suite) override;
    void SuisLangueCliquee(QObject *contexte, std::function<void(int)> suite) override;
    void SuisDeplacement(QObject *contexte, std::function<void()> suite) override;
    void LanceGuide(IdArticle article) override { PriseLanceGuide(article); }
    QLabel *DonneLienRechercheTextuelle(QWidget *parent) override { return CreeLienRechercheTextuelle(parent); }
    void ReinitialiseModeleDetections() override;
    // A panel's guide link: the guides open on its article.
    void PriseLanceGuide(IdArticle article);

    // ---- IGestionnaireUndo ----
    UniChaine DebuteMacroUndo(UniChaine const &texte) override;
    void AjouteOperationUndo(OperationUndo *operation) override;
    void TermineMacroUndo() override;
    void IncrementeCompteurUndo() override;
    bool RienAAnnuler() const override;
    bool PeutRetablir() const override;
    void VideUndo() override;
    void PerimeOperationsUndo(std::function<bool(OperationUndo const &)> const &perimee) override;

    // ---- IFenCorrecteur ----
    void RemplaceIntervalle(int debut, int fin, UniChaine const &texte, bool commeEditionUtilisateur) override;
    void SupprimeTexte(int debut, int fin) override;
    UniChaine DonneTexte(int debut, int fin) const override;
    UniChaine DonneToutLeTexte() const override;
    int DonneLongueurTexte() const override;
    UniChaine DonneTexteSelectionne() const override;
    void DonneSelection(int &position, int &ancre) const override;
    void DeselectionneTexte() override;
    void MetsLectureSeule(bool lectureSeule) override;
    void SuspendsMisesAJourTexte() override;
    void ReprendsMisesAJourTexte() override;
    void DebuteSuppressionsGroupees() override;
    void TermineSuppressionsGroupees() override;
    void DonneFocusTexte() override;
    void MetsTitre(UniChaine const &titre) override;
    bool EstVisible() const override;
    void ActiveImpression();
    void DesactiveImpression() override;
    void AjusteBoutonsEtMenus(eCommandesCorrecteur commandes) override;
    void ActualiseListeDetections() override;
    void TermineMiseAJourGroupee() override;
    CtrlCorrecteur *DonneCtrlCorrecteur() const override { return ctrl.get(); }
    void RemplaceTexteAttribue(nbk::ChaineNAvecAttributs const &texte, int genre, int position) override;
    void ChangeAttributTexte(int position, int longueur, int genre) override;
    bool TexteAttribueEnPlace(nbk::ChaineNAvecAttributs const &texte, int position, int genre) const override;
    Separateur *CreeSeparateur() override;
    Separateur *InitialiseSeparateur(Separateur *separateur, int position) override;
    Souligne *CreeSouligneIntervalle(AffichageJeton *bloc, int debut, int fin) override;
    void DeplaceSouligne(Souligne *souligne, int debut, int fin) override;
    void IntervalleAnalyse(int, int) override {}
    void DonneZoneVisible(int &debut, int &fin) const override;
    void AjouteSurlignement(int debut, int fin, CouleurSurlignage const &couleur, OptionsSurlignage const &options,
                            ElementLDD *element) override;
    void SurligneIntervalle(int debut, int fin, bool selectif) override;
    void ActualiseMarques(int debut, int fin) override;
    void SelectionneIntervalle(int debut, int fin, bool defiler, bool centrer, bool b, bool avecBloc, int debutBloc,
                               int finBloc, bool d) override;
    void SelectionnePrisme(Filtre const *prisme) override;
    QWidget *DonneFenetreParente() const override;
    void PrepareListesReformulation() override { DonneInterfaceReformulation(); }
    void DecaleMarques(int position, int decalage) override;
    FenAnaDet *DonneFenAnalyseDetaillee() override;
    void RafraichisListeCorrections(ElementLDD *element, bool replie) override;
    bool LDDEstOuverte() const override;
    // The list's selected rows; every one is alive, since a row that goes
    // resets the model and with it the selection.
    void DonneElementsSelectionnes(std::vector<ElementLDD *> &elements) const;
    void DonneRangeesSelectionnees(std::vector<RangeeSelectionnee> &rangees) const override;
    void MontreIntervalle(int debut, int fin, int centre) override;
    void MontreZonesDeTravail(bool visible) override;
    void ArreteMinuterieTexte() override;
    void ActualiseBarreStats() override;
    void DemandeMiseAJourDifferee() override;
    void DefileVersSelectionListe() override;
    void AfficheListe(int liste);
    void AfficheListe(bool contexte) override { AfficheListe(contexte ? 1 : 0); }
    // A window menu's grouping: the groupings prism becomes current and its
    // panel shows that grouping.
    void AfficheRegroupement(Filtre const *regroupement) override;
    void AfficheProgression(std::function<bool()> const &tranche) override;
    void CopieToutLeTexte() override;
    void Ferme() override;
    Tooltip *CreeInfobulle() override;
    void ActualiseVisibiliteInfobulle(bool) override;
    void MontreSelection(bool centre) override;
    void DonnePlageVisibleAvecMarge(int &debut, int &fin) const override;
    std::pair<int, int> DonnePointPourPosition(int position) const override;
    std::pair<int, int> DonnePositionPourPoint(std::pair<int, int> const &point) const override;
    void AjouteAuxFavoris(std::shared_ptr<Favori> const &favori, eLangue langue) override;
    void AffichePropositionsLexicales() override;
    void AffichePropositionsSynonymes() override;
    // The selection of the view becomes the word, with spaces around it when
    // it is inserted between two letters.
    void RemplaceSelection(UniChaine const &texte);
    // The word as inserted at a caret at position: a space before it after a
    // letter, a space after it before one.
    static std::u16string MotAInserer(std::u16string const &texte, int position, std::u16string mot);
    // The controller's texts of the control bar (the detections of the prism,
    // then sentences, words and characters).
    void MetsStatistiquesBarre(UniChaine const &texte, std::vector<UniChaine> const &choix);
    void MetsTexteEtat(UniChaine const &texte);
    void MetsFiltreCorrection(int type);
    // The current row of the detections list moves to the next (1) or
    // previous detection.
    void DeplaceLigneCourante(int sens);
    void SelectionneElementsDansListe(std::vector<ElementLDD *> const &elements);
    void DeselectionneElement(ElementLDD *element);
    bool FocusEstDansListe() const { return focusDansListe; }
    bool PanneauxSontCaches() const;

    // ---- IServicesZoneTexte ----
    bool AInfobulle() const override;
    bool InfobulleVisible() const override;
    QRect RectangleGlobalInfobulle() const override;
    int EcartVerticalInfobulle() const override;
    bool InfobulleRouvrable() const override;
    SouligneQt *SouligneDeLInfobulle() const override;
    bool InfobulleATexteSelectionne() const override;
    void CopieTexteInfobulle() override;
    void AjustePositionInfobulle() override;
    void ZoomeInfobulle(double facteur) override;
    int LargeurMargeVisible() const override;
    bool ExecuteRaccourciClavier(bool altOuMeta, bool controle, bool majuscule, int touche) override;
    bool EstRaccourciDeLaFenetre(QKeyEvent const *evenement) const override;
    void DemandeMenuContextuel(int genre, eCommandesCorrecteur montrees, eCommandesCorrecteur actives,
                               bool depuisInfobulle, bool cacheInfobulle, QPoint positionGlobale) override;
    void RecoisMarquesSousPointeur(LesMarquesSousPointeur const &marques) override;
    // In a rephrasing prism, the marks the pointer rests on show their
    // sentence's rephrasing; elsewhere nothing.
    void TraiteMarqueSousPointeur(LesMarquesSousPointeur marques);
    void DonneFocusControleVoisin(bool suivant) override;
    int DonneLigneDocumentCourant() const override { return -1; }
    void SelectionneDocument(int ligne) override;
    QRect DonneRectangleSelectionListe() const override;
    bool DonneEtatCochePrisme(IdPrisme id) const override;
    TexteCorrigeQt *DonneTexteCorrigeInfobulle() const override { return vue; }
    UniChaine DonneTexteSelectionneInfobulle() const override { return DonneTexteSelectionne(); }
    QRect DonneRectBarreDeControle() const override;
    bool EstModeReformulation() const override;
    void DemandePropositionsLexicalesInfobulle(std::function<QStringList()> textes,
                                               std::function<void(bool)> reponse) override;
    void AnnuleDemandePropositionsLexicales() override;
    IFenetreCorrecteur *DonneFenetreDeZone() const override;
    void SelectionnePrismeDeZone(Filtre const *prisme) override { SelectionnePrisme(prisme); }
    void SignaleLangueCliquay(eLangue langue) override;
    EntreePrisme *DonneRacinePrismes() const override { return racinePrismes.get(); }
    Filtre const *DonnePrismeItemCourant() const override;
    void ChoisisPrismeParFavori(QString const &identifiant, bool choisir, bool parBouton) override;
    void AfficheMenuPrismes(QPoint positionGlobale, Filtre const *prisme) override;
    void DemandeActualisationBarresFavoris(bool rechargerFavoris) override;
    QObject *DonneEmetteurPrismes() override { return this; }
    AgentTexteur *DonneAgentTexteur() const override;
    int DonneModeTriDocuments() const override { return triDocuments; }
    void BasculeFavoriEntree(bool retirer, EntreePrisme *entree) override;

    // Whether the zone is ready: it has its view and controller and is not
    // being destroyed.
    bool EstPrete() const { return vue != nullptr && ctrl != nullptr && !fermeture; }

    // ---- Prism panes and the detections list's interaction ----
    VoletsPrismes *DonneVolets() const { return volets.get(); }
    DArbrePrismeModele *DonneModeleArbrePrismes() const { return modeleArbrePrismes.get(); }
    DArbrePrismeModele *DonneModeleVolets() const { return modeleVolets.get(); }
    DArbrePrismeModele *DonneModeleVoletsReformulation() const { return modeleVoletsReformulation.get(); }
    TablePrismesDeleguay *DonneDelegueVolets() const { return delegueVolets; }
    // The detections panel's title, which a drag takes to the favourites bar.
    DLabelDraggable *DonneTitreListe() const { return titreListe; }
    // A prism made current in the zone: the controller told, the panel placed,
    // the header's buttons, title, tooltip and accessible name following.
    void ActivePrisme(Filtre const *prisme, bool alt, bool controle, bool majuscule, bool meta);
    void ActivePrismeDuVoletCourant(bool alt, bool controle, bool majuscule, bool meta);
    // The prism of that unique identifier, when there is one.
    void ActivePrismeParIdentifiant(QString const &identifiant);
    QStandardItem *DonneItemVoletCourant() const;
    // The controller's statistics texts (the current prism's count of
    // detections, then the sentences, words and characters) for the
    // control bar.
    void MetsFiltreVueMultiDoc(UniChaine const &principal, UniChaine const &phrases, UniChaine const &mots,
                               UniChaine const &caracteres) override;
    bool AVoletVoisin(bool suivant) const;
    void SelectionneVoletVoisin(bool suivant);
    // The free search on: the current prism remembered and the free-search
    // prism made current; off: the remembered prism made current again.
    void BasculeRechercheLibre(bool activer);
    Filtre const *DonnePrismeAvantRechercheLibre() const { return prismeAvantRechercheLibre; }
    // The window's language change reaches the current prism's panel.
    void MetsLangueVolet(eLangue langue);
    // The controller's panel language shown on the current panel's toggle
    // (hidden when montrer is false).
    void MetsLangueDuPanneau(bool montrer, int langue) override;
    bool AppliqueValeurReglage(InterfaceReglage *reglage, int valeur) override;
    void DemandeMenuPanneau(QPoint positionGlobale) override;
    // Whether the current pane's panel offers the window's copy command.
    bool PanneauCourantOffreCommande() const;
    // A panel's option (an integer of its options record) takes the value:
    // false without record or when it holds the value already; otherwise the
    // controller saves the prism settings and shows the prism again.
    bool MetsOptionPanneau(int32_t *option, int valeur);
    // The pane title elided to the room the header's visible buttons leave.
    void ActualiseTitreVolet(EntreePrisme const *entree);
    // The options strip under the detections list: built once, shown and
    // rebuilt when the current pane's prism has options of its own.
    void ConstruisOptionsPrisme();
    void ActualiseOptionsPrisme(Filtre const *principal);
    // The strip goes before the controller it keeps.
    void LibereOptionsPrisme();
    void ActualiseFavoris(EntreePrisme const *entree);
    void ActualiseFavorisCourant(bool duPrismeCourant);
    bool PeutAjouterFavori() const;
    bool PeutRetirerFavori() const;
    bool MenuTypographieDemande() const { return menuTypographie; }
    // The entry of the controller's current prism (or of the current pane)
    // leaves the favourites (retirer) or joins them.
    void BasculeFavori(bool retirer);
    void PriseBoutonReglagesPrismeLDD();
    // The pointer entered a pane: the pane left and the pane entered are
    // repainted (the delegate highlights the hovered one).
    void PriseItemPrismeEntered(QModelIndex const &index);
    QPersistentModelIndex const &DonneVoletSurvole() const { return voletSurvole; }
    // The margin beside the text.
    MargeFenCorr *DonneMarge() const { return marge; }
    // Every section title whose open state was ever recorded opens (or
    // closes) at once; only in the prisms that show sections.
    void DeploieToutesLesSections(bool ouvrir);
    // The window's expand command: true when exactly one row is selected and
    // it shows children; ouvrir receives what the command would do.
    bool EtatCommandeDeploiement(bool &ouvrir) const;
    // The window's select-all goes to the list or the text that has the focus.
    void SelectionneTout();
    void PriseItemEntered(QModelIndex const &index);
    QPersistentModelIndex const &DonneLigneSurvolee() const { return ligneSurvolee; }
    bool DoubleClicDansListe() const { return doubleClicListe; }
    // ---- IZoneMarge ----
    TexteCorrigeQt *DonneTexteMarge() const override;
    void DemandeMenuContextuelMarge(QPoint positionGlobale) override;

    // ---- Events, shortcuts, zoom, background operations, printing ----

    // Whether another program's call is being served: the window's activation
    // waits for its end (the application's answer by default).
    static void MetsTestAppelEntrant(std::function<bool()> test);
    // Whether the system animates its windows (read every 5 seconds for the
    // detections list's expansion).
    static void MetsTestAnimations(std::function<bool()> test);
    // Runs the print dialog over the printer; true when it was accepted. The
    // program shows QPrintDialog; tests answer for it.
    using DialogueImpression = std::function<bool(QPrinter &imprimante, QWidget *parent)>;
    static void MetsDialogueImpression(DialogueImpression dialogue);

    // The window's first activation of the zone, then every later one.
    void ActiveZone();
    void PriseActivationFenetre();
    bool EstActivee() const { return activee; }
    QTimer &DonneMinuterieActivation() { return minuterieActivation; }
    QTimer &DonneMinuterieAnimation() { return minuterieAnimation; }
    // The zone's zoom factor, its re-emitted view zoom and the text zoomed
    // back to the standard size.
    double DonneZoom() const { return zoom; }
    void PriseZoomTexte(int taille);
    // Which pane the focus lies in, from the application's focus changes.
    void PriseModifieFocusAuPrisme(QWidget *ancien, QWidget *nouveau);
    bool FocusEstDansTexte() const { return focusDansTexte; }
    void PriseRafraichisToi();
    // The bubble's context menu and its command buttons.
    void PriseMenuContextuelDansTooltip(QContextMenuEvent *evenement);
    void PriseInfobulleDemanderCtrlCorrExecCmd(eCommandesCorrecteur commande, int valeur);
    bool MenuDepuisInfobulle() const { return menuDepuisInfobulle; }
    eCommandesCorrecteur DonneCommandesDisponibles() const { return commandesPermises; }
    // The tab moved into another corrector window.
    void ChangeFenetreCorrecteur(IFenetreCorrecteur *nouvelle);
    // The key event's modifiers read, then the dispatcher.
    bool TraiteRaccourciClavier(QKeyEvent const *evenement);
    bool RaccourcisAccessibiliteActifs() const;
    // The panes list asks to be repainted at the next deferred refresh.
    void DemandeRepeintureVolets();
    void PriseBarreDEtatAChangerDeWidget(int index);
    // Prints the corrected text after the print dialog, at zoom 1.
    void Imprime();

    // ---- Search and clipboard ----
    BarreRecherche *DonneBarreRecherche() const { return barreRecherche; }
    SurligneurRecherche *DonneSurligneurRecherche() const { return surligneurRecherche; }
    QTimer &DonneMinuterieRecherche() { return minuterieRecherche; }
    // The matches of the last complete search and the current one (-1: none).
    std::vector<recherche_zone::Occurrence> const &DonneOccurrences() const { return occurrences; }
    int DonneOccurrenceCourante() const { return occurrenceCourante; }
    bool RechercheEnCours() const;
    bool RemplacerToutEnCours() const { return remplacerToutEnCours; }
    // How much of a replace-all one turn of the event loop takes: at most
    // this many replacements, for at most this long, so that the window
    // stays responsive and the run can be stopped between turns. With 1, a
    // turn replaces one match.
    static void MetsLotRemplacerTout(int remplacementsParTour, int millisecondesParTour);
    // A turn's own slice: long enough that what each turn costs besides its
    // replacements (laying the text out, the text checks, painting) stays
    // small beside them, short enough that a click to stop is felt at once.
    static constexpr int kMillisecondesParTour = 50;
    // The window's find actions (0 new search, 1 next, 2 previous): the find
    // bar when the text view had the focus last, the detections list's filter
    // field when one of the lists had it; false when neither.
    bool AfficheRechercheSelonFocus(int type);
    // The "Recherche textuelle…" link that the free-search pane shows: it
    // opens the find bar on the text's selection.
    QLabel *CreeLienRechercheTextuelle(QWidget *parent);

    // The window's Cut, Copy and Paste.
    void Couper();
    void Copier();
    void Coller();
    // The clipboard data of the selected rows of each list (owned by the
    // caller), or null when there is nothing to copy.
    QMimeData *DonneMimeListeDetections() const;
    QMimeData *DonneMimeListePrismeAvecContexte() const;

    // The find bar's user.
    void CallbackNettoyerRecherche() override;
    void CallbackRecherche() override;
    void CallbackRemplacer() override;
    void CallbackRemplacerTout() override;
    void CallbackAnnulerRemplacerTout() override;

public slots:
    void PriseTimerRecherche();
    void PriseWidgetRechercheFermay();
    void PriseLienRechercheTextuelle();
    void PriseTraiteRemplacerTout(int debut, int fin);

signals:
    void SignalTraiteRemplacerTout(int debut, int fin);

public:

    // ---- Documents list, sort and filter, synonyms, rephrasing relays ----

    // The synonyms pop-up last opened, while it is open.
    FenPropositionsSynonymesQt *DonneFenPropositionsSynonymes() const;
    // The close-words pop-up last opened, until it is closed (hidden, it
    // stays until the next one).
    FenPropositionsLexicalesQt *DonneFenPropositionsLexicales() const;
    // The receiver of the bubble's close-words question; idle between questions.
    ReceveurPropositionsLexicalesAvecCompletion *DonneReceveurPropositionsInfobulle() const
    {
        return receveurPropositionsInfobulle.get();
    }

    // ---- The source of the close-words pop-up ----
    ContextePerso const &DonneContextePerso() const override;
    AgentTexteur *DonneTexteur() const override;
    // The chosen word replaces the selection, as a user edit.
    void ChoisisProposition(std::shared_ptr<Dictionnaire::MotResultat> const &resultat) override;

    // The sort button's menu, from the prism's sort options (empty without).
    void ActualiseMenuTri(Filtre const *prisme);
    // Which of the header's buttons show, for the current prism and view.
    void ActualiseBoutonsEnTete();
    // Expands (or collapses) the first selected row of the detections list.
    void DeploieSelectionDetections(bool deployer);
    // The free-search field of the detections list shows and takes the focus.
    void MontreFiltreDetections();
    WidgetRecherche *DonneFiltreDetections() const { return filtreDetections; }
    QTimer &DonneMinuterieFiltreDetections() { return minuterieFiltreDetections; }
    QToolButton *DonneBoutonTri() const { return boutonTri; }
    QToolButton *DonneBoutonPourcentage() const { return boutonPourcentage; }
    QToolButton *DonneBoutonToutCorriger() const { return boutonToutCorriger; }
    QToolButton *DonneBoutonToutRetablir() const { return boutonToutRetablir; }
    QToolButton *DonneBoutonGuides() const { return boutonGuides; }

    // ---- The documents list of a folder correction ----
    // The filters of the documents list that the zone hands to its
    // controller: kind of files (0 all, 1 with detections, 2 unsaved, 3
    // locked), language (0 all, 1 French, 2 English, 3 bilingual), the text
    // the path must hold and the folder (null: every folder).
    struct FiltresVueMultiDoc {
        int32_t filtreFichiers = 0;
        int32_t filtreLangue = 0;
        UniChaine texteRecherche;
        UniChaine dossier;
    };
    // One choice of the documents menu: checked at creation, value, label.
    struct ChoixMenu {
        bool coche;
        int valeur;
        UniChaine libelle;
    };
    // The menu's four sections: sort key, order, kind of files, language.
    static std::vector<std::vector<ChoixMenu>> DonneChoixMenuVueMultiDoc();
    // A grey section title for a menu (also used by other menus).
    static QWidgetAction *CreeTitreSectionMenu(QObject *parent, QString const &titre);
    // The menu of the filter bar, parentless (the caller owns it).
    QMenu *CreeMenuVueMultiDoc();
    // A choice of the menu's section (0 to 3) was made.
    void ChoisisDansMenuVueMultiDoc(int section, int valeur);
    // Sort and filters back to their first choices (the name text and the
    // folder stay).
    void ReinitialiseTriEtFiltresVueMultiDoc();
    void SelectionneDocumentCourantDansVue();
    FiltresVueMultiDoc const &DonneFiltresVueMultiDoc() const { return filtresDocuments; }
    int DonneOrdreTriDocuments() const { return ordreDocuments; }
    BarreDeFiltre *DonneBarreFiltreDocuments() const { return barreFiltreDocuments; }
    QMenu *DonneMenuVueMultiDoc() const;
    void PriseFiltreDossierMultiDocChangay(int index);
    // Document row of the folder shown in the file manager; a failure is
    // reported to the user.
    void OuvreDocumentDansExplorateur(int ligne);
    bool MontreDansExplorateur(QString const &chemin);
    // The filter bar empties its filters and takes a new menu.
    void PrepareBarreFiltreDocuments();
    void MetsDossiersVueMultiDoc(std::vector<UniChaine> dossiers) { dossiersDocuments = std::move(dossiers); }
    std::vector<UniChaine> const &DonneDossiersVueMultiDoc() const { return dossiersDocuments; }
    // The folders of the documents, from the controller (empty outside a
    // folder correction); then the search field's folder modes: 0 "Tous",
    // then one per folder.
    void ActualiseDossiersVueMultiDoc();
    void RemplisDossiersBarreDeFiltre();
    // The text of the documents' search field changed: the list keeps the
    // documents whose path holds it.
    void PriseRechercheFichierMultidocChangay();

    QLabel *DonneLibelleStats() const { return libelleStats; }

    // ---- A folder correction's documents: the switch, the context menu and
    // the document operations ----
    // In a folder correction the documents list gets its proxy, its model
    // over the agent and a fresh filter bar; elsewhere the save actions go.
    void InitialisePourTexteur() override;
    void InitialisePourTexteurPremiereFois() override;
    // The current row repaints and the save actions follow its document.
    void ActualiseVueMultiDoc() override;
    // The view's current row changed: its document becomes the controller's.
    void PriseSelectionMultiDocumentChangay(QModelIndex const &actuel, QModelIndex const &precedent);
    // The context menu of a row at a point of the view's viewport.
    void PriseContextMenuVueMultiDocument(QPoint const &position);
    // The context menu of document row `ligne` (the agent's order), not run;
    // owned by the caller.
    QMenu *CreeMenuContextuelDocument(int ligne);
    // The document operations; they do nothing outside a folder correction.
    void EnregistreDocument(int ligne);
    void EnregistreTousLesDocuments();
    void AnnulerLesModifications(int ligne);
    void AfficheCodeSourceDocument(int ligne);
    void AfficheCodeSourceDocumentCourant();
    void ActualiseActionsEnregistrement();
    // Reads document `ligne` again in another encoding (0 to 8). Unsaved
    // changes ask first: save then reload, reload without saving, or cancel.
    // False when the document was not reloaded. The window's "Encodage" menu
    // calls it too.
    bool RechargeDocumentAvecEncodage(int ligne, int encodage);
    // The agent's row of the view's current document (-1: none).
    int DonneLigneDocumentVue() const;
    // The document on screen: the controller's current one, else the list's
    // current row; -1 for none.
    int DonneLigneDocumentAffiche() const;
    // A document read again waits for its analysis before it is shown.
    bool RelectureEnAttente() const;
    MultiDocumentModel *DonneModeleDocuments() const { return modeleDocuments; }
    VueMultiDocument *DonneVueDocuments() const { return vueDocuments; }
    QFrame *DonnePanneauDocuments() const { return panneauDocuments; }

public:
    // ---- Rephrasing ----
    // The view of the rephrasing lists, made the first time it is asked for:
    // the corrector hears of the rows that go, the view's refreshes reach the
    // relays below, and the corrector's rephrasing controller shows its
    // records there. Later calls give the same view.
    InterfaceReformulationQt *DonneInterfaceReformulation();
    // The corrector window's switch: 1 enters rephrasing mode (its first
    // pane), 0 leaves it for the pane left before; anything else does
    // nothing.
    void BasculeTypeCorrection(int identifiant);
    // The rephrasing list follows the current rephrasing prism.
    void TermineChangementPrisme() override;

public slots:
    // The rephrasing interface's relays: the list is rebuilt; the shortening
    // statistics show (or hide) with their text.
    void PriseRafraichissementReformulations();
    void PriseReafficheStatsRaccourcir(bool estAffichay, UniChaine chaineStats);
    // The window's rephrasing button in rephrasing mode: the bubble's
    // detection, else the current one, else the selection is rephrased.
    void PriseAjouteReformulation();
    // The bubble's arrows: the proposal of that index becomes current.
    void PriseChangementPropositionReformulation(int index);
    // The bubble shows the other kind of differences; the choice is kept for
    // the next bubbles.
    void PriseChangementTypeDiffReformulation(int type);
    void PriseFiltreListeDetection();
    void PriseFiltreDetectionsMultiplesTermine();
    void PriseFiltrePrisme();
    void PriseFiltrePrismeTermine();

public:

    // ---- Undo ----
    // A replace-all is one step of the text's history: its replacements are
    // not recorded one by one; once the run has ended (finished or
    // cancelled) and the text is whole again, one step goes from the text
    // before the run to the text after it.
    void DebuteAnnulationRemplacerTout();
    void TermineAnnulationRemplacerTout();

    // ---- List snapshot ----
    // What the last rebuild of the detections list showed, row by row in
    // the tree's order: the rebuild check compares it with the tree.
    struct LigneInstantane {
        uint64_t numero = 0;
        VersionTextesLDD version;
        bool versionnee = false;
        QString texte0;
        QString texte1;
        int index = 0;
        bool coche = false;
        // -1 below the depth the snapshot descends to.
        int nbEnfants = -1;
    };
    std::vector<LigneInstantane> const &DonneInstantane() const { return lignesInstantane; }

    // ---- The corrector window's tabs ----
    IFenetreCorrecteur *DonneFenetreCorrecteur() const { return fenetre; }
    // The controller has a text agent and the zone was not told it went away.
    bool AgentActif() const;
    // The window brings this tab to the front.
    void MetsAuPremierPlan() override;
    // The controller's and the manager's way to it.
    void MetsAvantPlan() override;
    // The agent's information changed: the window's title, tab and buttons
    // follow.
    void SignaleInfosTexteur() override;
    void TexteurDesactive() override;
    void DemandeQuitterApplication(bool quitter) override;

signals:
    void SignalMetsZoneAvantPlan(ZoneCorrection *zone);
    void SignalActualisationInfosTexteur(ZoneCorrection *zone);
    void SignalTexteurDesactivay(ZoneCorrection *zone);
    void SignalQuitterQuorvel();
    void SignalDeplacement();

signals:
    void SignalZoom(double facteur);
    void SignalZoomTexte(ZoneCorrection *zone, int taille);
    void SignalTraiteDetectionsMultiples();
    void SignalChangementTitre(ZoneCorrection *zone);
    void SignalDemandeFermeture(ZoneCorrection *zone);
    void SignalEnFermeture();
    void SignalActivationImpression(ZoneCorrection *zone);
    void SignalFiltreCorrection(ZoneCorrection *zone);
    void SignalAjusteBoutonsEtMenu(ZoneCorrection *zone, eCommandesCorrecteur commandes);
    void SignalAfficheMenuContextuel(ZoneCorrection *zone, int type, eCommandesCorrecteur cmdAffichees,
                                     eCommandesCorrecteur cmdActives, QPoint position);
    void SignalPrismeSelectionnay(QString identifiant, bool choisir, bool parBouton);
    void SignalFermerCorrecteur();
    void SignalActualiseBarreFavoris(ZoneCorrection *zone, bool rechargerFavoris);
    void SignalSelectionNouveauPrisme();
    void SignalLangueCliquay(ZoneCorrection *zone, int langue);
    void SignalZoomTactile(ZoneCorrection *zone, double facteur);
    void SignalRetablisZoom(ZoneCorrection *zone);
    void SignalAffichePanneauDetail(ZoneCorrection *zone, QPoint position);
    void SignalPropositionLexicales(ZoneCorrection *zone);
    // The percentage button's state changed or the button became visible.
    void SignalBoutonPourcentage(bool pourcentage);
    void SignalAjusterFavoris(ZoneCorrection *zone);
    void SignalAfficheMenuContextPrismes(ZoneCorrection *zone, QPoint position);
    void SignalAfficheMenuContextMarge(ZoneCorrection *zone, QPoint position);

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;
    void keyPressEvent(QKeyEvent *evenement) override;
    void closeEvent(QCloseEvent *evenement) override;
    void resizeEvent(QResizeEvent *evenement) override;
    void setVisible(bool visible) override;

private:
    friend class ControleurVuesZone;
    friend class StMaListeCorrectionEnEditionProgrammationelle;

    // The favourites list chosen last in this zone, offered first next time
    // (by name: the list may go meanwhile).
    UniChaine derniereListeFavoris;

    void ConstruisZoneTexte();
    void ConstruisPanneauDetections();
    void ConstruisZoneEtat();
    void ConstruisBandeau();
    ElementLDD *DonneRacineCourante() const;
    bool EstEnReformulation() const;
    void PriseSelectionListeCorrection(QItemSelection const &, QItemSelection const &);
    void PriseListeDetectionClicked(QModelIndex const &index);
    void PriseLDDOuvert(QModelIndex const &index);
    void PriseLDDFermay(QModelIndex const &index);
    void PriseTraiteDetectionsMultiples();
    void PriseTimerOptimisation();
    void PriseClicARetardementDansListeCorr();
    void FinOperationLongue();
    void SelectionneEtMontreLigne(QModelIndex const &index);
    void MetsOuvertureSection(QModelIndex const &index, bool ouvert);

    // Each set of features connects its slots once the widget tree is built
    // (in this order, at the end of the constructor) and lets go of what it
    // holds at the start of the destructor.
    void ConnecteVoletsEtListe();
    void ConnecteEvenements();
    void ConnecteRechercheEtPressePapiers();
    void ConnecteDocumentsTriSynonymes();
    void LibereVoletsEtListe();
    void LibereEvenements();
    void LibereRechercheEtPressePapiers();
    void LibereDocumentsTriSynonymes();

    // ---- Prism panes and the detections list's interaction (private) ----
    void ConstruisVolets();
    void AppliqueActivation(VoletsPrismes::Activation const &activation, Filtre const *prisme,
                            Filtre const *courantAvant);
    // A drop on the panes list: the panes it carries move to the drop row.
    bool TraiteDepotVolets(QDropEvent *depot);
    bool FiltreEvenementVolets(QObject *objet, QEvent *evenement);
    friend class FiltreVoletsZone;
    void ConnecteInteractionListe();
    void LibereInteractionListe();
    bool FiltreEvenementListe(QObject *objet, QEvent *evenement);
    bool PressionDansListe(QMouseEvent *souris);
    void BasculeCocheLigne(ElementLDD *element);
    void BasculeMenuOptionsLigne(QModelIndex const &index);
    void PressionSurMenuOptions(QMouseEvent *souris);
    void RepeinsAutourDe(QModelIndex const &index);
    friend class FiltreListeZone;

    std::unique_ptr<EntreePrisme> racinePrismes;
    std::unique_ptr<DArbrePrismeModele> modeleArbrePrismes;
    std::unique_ptr<DArbrePrismeModele> modeleVolets;
    std::unique_ptr<DArbrePrismeModele> modeleVoletsReformulation;
    // Holds references to the three models: declared after them, gone first.
    std::unique_ptr<VoletsPrismes> volets;
    TablePrismesDeleguay *delegueVolets = nullptr;
    QObject *filtreVolets = nullptr;
    DLabelDraggable *titreListe = nullptr;
    MargeFenCorr *marge = nullptr;
    Filtre const *prismeAvantRechercheLibre = nullptr;
    bool menuTypographie = false;
    QPersistentModelIndex voletSurvole;
    QObject *filtreListe = nullptr;
    // Time of the press that closed the sort menu from its row's button, so
    // that the same press replayed to the list does not open it again.
    std::optional<quint64> pressionFermantMenuOptions;
    EditeurChoixMultiples *editeurChoix = nullptr;
    QPersistentModelIndex ligneSurvolee;
    QMetaObject::Connection connexionMenuOptions;
    bool doubleClicListe = false;

    // ---- Events, shortcuts, zoom, background operations, printing (private) ----
    bool EstSourceZoomMolette(QObject *objet) const;
    bool FiltreToucheListe(QObject *objet, QKeyEvent *evenement);
    void RedessineSiVrai(bool redessiner);
    void PriseTimerAnimation();
    bool activee = false;
    bool focusDansTexte = false;
    bool menuDepuisInfobulle = false;
    bool repeindreVolets = false;
    bool barreDeControlePetite = false;
    QTimer minuterieAnimation;
    QString texteBarreTransmis;
    QStringList choixBarreTransmis;

    // ---- Search and clipboard (private) ----
    using RappelRecherche = std::function<void(bool trouve, int debut, int fin)>;
    // What a search worker hands back to the GUI thread.
    struct ResultatRecherche {
        std::vector<recherche_zone::Occurrence> occurrences;
        bool recalcule = false; // false: the stored matches still hold
    };
    // Where the keyboard focus went last inside the zone.
    enum class FocusRecherche { Ailleurs, Texte, Liste };
    // How a search result chooses its match: from the cursor (find, find
    // next and previous), or the first one that begins at or after a given
    // position, after a replace (wrapping around) or in a replace-all step
    // (none left ends the run).
    enum class ModeChoix { Curseur, ApresRemplacement, RemplacerTout };
    // Starts a search and calls the callback on the GUI thread with the match
    // chosen (found, start, end), or with (search text empty, debut, fin)
    // when nothing matches.
    void RechercheTexte(int debut, int fin, RappelRecherche rappel, int depart = -1,
                        ModeChoix mode = ModeChoix::Curseur);
    void TraiteResultatRecherche(uint64_t numero, ResultatRecherche resultat, QRegularExpression const &expression,
                                 int debut, int fin, int depart, short options, ModeChoix mode,
                                 RappelRecherche const &rappel);
    void TraiteEtapeRemplacerTout(bool trouve, int debut, int fin);
    bool TexteEnResynchronisation() const;
    void ApresResynchronisation(std::function<void()> suite);
    // Ends the run once its replacements reached the document: the saved
    // selection is selected again, or else the range given when there is one.
    void TermineRemplacerTout(bool retablirSelection, int debutChoisi = -1, int finChoisie = -1);
    void ArreteFilRecherche();
    bool MontreChampFiltreListe();
    QRegularExpression ExpressionPour(QString const &motif, short options) const;

    BarreRecherche *barreRecherche = nullptr;
    SurligneurRecherche *surligneurRecherche = nullptr;
    QTimer minuterieRecherche;
    QThread *filRecherche = nullptr;
    std::unique_ptr<QTextDocument> copieDocument;
    QString texteCopie;      // the text of the copy, to tell when the live text moved on
    // The live document's changes as Qt reports them, and their count when
    // its text was last found to be texteCopie: while they are equal, it
    // still is, without reading the whole text again.
    uint64_t revisionTexte = 0;
    uint64_t revisionTexteCopie = UINT64_MAX;
    bool TexteVivantEstLaCopie();
    QString dernierMotif;
    short derniereCorrespondance = 0;
    std::vector<recherche_zone::Occurrence> occurrences;
    bool occurrencesValides = false; // the matches come from a search that ran to its end
    uint64_t numeroRecherche = 0;    // only the result of the latest search is taken
    int occurrenceCourante = -1;
    bool boucle = false;
    bool remplacerToutAnnule = false;
    bool remplacerToutEnCours = false;
    // The list's refresh held back by a running replace-all, to be done at
    // its end.
    bool listeRetenueParRemplacerTout = false;
    // The text's painting waits for the run's end (TermineRemplacerTout).
    bool peintureRetenueParRemplacerTout = false;
    int departRemplacerTout = 0;
    static inline int remplacementsParTour = 1 << 30;
    static inline int millisecondesParTour = kMillisecondesParTour;
    int selectionSauveeDebut = 0;
    int selectionSauveeFin = 0;
    FocusRecherche dernierFocus = FocusRecherche::Ailleurs;
    QMetaObject::Connection connexionFocusRecherche;

    // ---- Documents list, sort and filter, synonyms, rephrasing relays (private) ----
    QPointer<FenPropositionsSynonymesQt> fenSynonymes;
    QPointer<FenPropositionsLexicalesQt> fenLexicales;
    // Made empty with the zone; each question of the bubble replaces it with
    // one holding that question's callbacks (and cancels the pending search).
    std::unique_ptr<ReceveurPropositionsLexicalesAvecCompletion> receveurPropositionsInfobulle =
        std::make_unique<ReceveurPropositionsLexicalesAvecCompletion>(nullptr, nullptr, nullptr);
    // The selected word, its language and the point under it, for a search of
    // close words; false when there is no word the modules can search.
    bool DonneMotPourPropositions(UniChaine &mot, eLangue &langue, QRect &rectangleMot, QPoint &point);
    WidgetRecherche *filtreDetections = nullptr;
    QTimer minuterieFiltreDetections;
    void PriseBoutonPourcentage();
    void PriseSignalBoutonPourcentage(bool pourcentage);
    void ActualiseApresTriOuFiltre(bool trier);
    TexteurMultiDocument *DonneAgentMultiDocument() const;
    // The documents' search field: title "Chemins", mode 0 "Tous" and the
    // connections of its mode and its text.
    void PrepareChampRechercheDocuments();
    // Document `ligne` was read again from its file: the corrector takes its text.
    void RelisDocument(int ligne);
    MultiDocumentModel *modeleDocuments = nullptr;
    QPointer<QTimer> attenteRelecture;
    int triDocuments = 0;
    int ordreDocuments = 0;
    FiltresVueMultiDoc filtresDocuments;
    std::vector<UniChaine> dossiersDocuments;
    BarreDeFiltre *barreFiltreDocuments = nullptr;
    QPointer<QMenu> menuDocuments;

    // ---- Undo (private) ----
    bool macroRemplacerToutOuverte = false;
    // The document's zones before a replace-all, by zone index, and the
    // window's text then.
    std::vector<std::pair<int, std::u16string>> textesAvantRemplacerTout;
    std::u16string fenetreAvantRemplacerTout;

    // ---- List snapshot (private) ----
    // Takes the tree's snapshot into the stored one; true when they differed.
    // A row whose texts have the version they had at the same place of the
    // stored snapshot keeps the stored texts without reading them again.
    bool ActualiseInstantane(ElementLDD *racine);
    void AjouteAInstantane(ElementLDD *element, int profondeur, std::size_t &rang, bool &different);
    void OublieInstantane();

    std::vector<LigneInstantane> lignesInstantane;
    ElementLDD *racineInstantane = nullptr;
    bool instantanePris = false;

    // ---- The list's selection across a re-read (private) ----
    // A selected row by what it stands for rather than by its address: when a
    // sentence is analysed again (after a correction, say), its rows are made
    // anew and the list is reset, yet the user's selection stays on them.
    struct CleLigne {
        int document = 0;
        int phrase = -1; // the rank of the row's sentence among those shown
        int premier = 0; // its tokens
        int dernier = 0;
        bool groupe = false; // a group row, keyed by its representative
        Filtre const *filtre = nullptr;
        bool operator<(CleLigne const &autre) const;
    };
    // The ranks of the shown displays, for the keys.
    std::unordered_map<Affichage const *, int> DonneRangsAffiches() const;
    std::optional<CleLigne> DonneCleLigne(ElementLDD const &element,
                                          std::unordered_map<Affichage const *, int> const &rangs) const;
    void NoteClesSelection();
    // Selects the rows of the recorded keys that the reset left unselected.
    void RetrouveSelectionParCles();
    std::vector<CleLigne> clesSelection;
    bool selectionARetrouver = false;
    bool retrouveSelection = false;

    // ---- The corrector window's tabs (private) ----
    bool agentParti = false;

    bool fermeture = false;
    bool premiereInitialisation = false;
    bool impressionActive = false;
    bool focusDansListe = false;
    bool miseAJourDifferee = false;
    bool arretDemande = false;
    int typeBalisage = 0;
    int editionProgrammatique = 0;
    double zoom = 1.0;
    eCommandesCorrecteur commandesPermises = static_cast<eCommandesCorrecteur>(~uint64_t(0));
    UniChaine titre;
    UniChaine texteSelectionne;
    UniChaine texteBarre;
    std::vector<UniChaine> choixBarre;
    QVariantMap ouverturesSections;
    QPersistentModelIndex indexClicDiffere;
    QMetaObject::Connection connexionFocus;

    IFenetreCorrecteur *fenetre = nullptr;
    ControleurVuesZone controleurVues;
    std::unique_ptr<CtrlCorrecteur> ctrl;
    // Made on demand, a Qt child of the zone, destroyed before the
    // controller so that its rows' notices find it.
    InterfaceReformulationQt *interfaceReformulation = nullptr;
    std::function<bool()> operationLongue;
    QTimer minuterieActivation;
    QTimer minuterieOptimisation;
    QTimer minuterieClicDiffere;

    QVBoxLayout *dispositionPrincipale = nullptr;
    DMiniSplitter *separateur = nullptr;
    QFrame *panneauDocuments = nullptr;
    VueMultiDocument *vueDocuments = nullptr;
    QFrame *zoneTexte = nullptr;
    TexteCorrigeQt *vue = nullptr;
    QPointer<TooltipQt> infobulle;
    QWidget *panneauDetections = nullptr;
    QStackedWidget *pileListes = nullptr;
    QStackedWidget *pileCentrale = nullptr;
    DTreeViewRapide *vueDetections = nullptr;
    DTreeViewRapide *vueContexte = nullptr;
    ListeCorrModele *modeleDetections = nullptr;
    ListeCorrModele *modeleContexte = nullptr;
    ListeDetectDeleguay *delegueDetections = nullptr;
    ListePrismeAvecContexteDeleguay *delegueContexte = nullptr;
    DTableView *listePanneaux = nullptr;
    QLabel *etiquetteAucunRes = nullptr;
    QProgressBar *barreOccupee = nullptr;
    QLabel *libelleStats = nullptr;
    QToolButton *boutonToutCorriger = nullptr;
    QToolButton *boutonToutRetablir = nullptr;
    QToolButton *boutonTri = nullptr;
    QToolButton *boutonReglages = nullptr;
    QToolButton *boutonGuides = nullptr;
    QToolButton *boutonPourcentage = nullptr;
    WidgetOptionsPourPrisme *optionsPrisme = nullptr;
    QStackedWidget *pileEtat = nullptr;
    BarreDeControle *barreDeControle = nullptr;
    QFrame *pageProgression = nullptr;
    QProgressBar *barreProgression = nullptr;
    QPushButton *boutonArret = nullptr;
    QFrame *barreEnBas = nullptr;
    QFrame *bandeau = nullptr;
    QLabel *texteBandeau = nullptr;
    FenAnaDet *fenAnaDet = nullptr;
};

// Counts the zone's own selection changes in the detections list, so that
// the selection handlers tell them from the user's.
class StMaListeCorrectionEnEditionProgrammationelle {
public:
    explicit StMaListeCorrectionEnEditionProgrammationelle(ZoneCorrection &zone) : zone(zone)
    {
        ++zone.editionProgrammatique;
    }
    ~StMaListeCorrectionEnEditionProgrammationelle()
    {
        if (zone.editionProgrammatique > 0)
            --zone.editionProgrammatique;
    }
    StMaListeCorrectionEnEditionProgrammationelle(StMaListeCorrectionEnEditionProgrammationelle const &) = delete;
    StMaListeCorrectionEnEditionProgrammationelle &
    operator=(StMaListeCorrectionEnEditionProgrammationelle const &) = delete;

private:
    ZoneCorrection &zone;
};
