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
#include <vector>

#include <QFrame>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTimer>
#include <QVariantMap>

#include "Quorvel/correction-zone/IControleurVuesTexte.h"
#include "Quorvel/correction-zone/IFenCorrecteur.h"
#include "Quorvel/correction-zone/IServicesZoneTexte.h"
#include "Quorvel/correction-zone/TooltipQt.h"

class BarreDeControle;
class ContextePerso;
class DMiniSplitter;
class DTableView;
class DTreeViewRapide;
class ElementLDD;
class FenAnaDet;
class ListeCorrModele;
class ListeDetectDeleguay;
class ListePrismeAvecContexteDeleguay;
class QItemSelection;
class QLabel;
class QModelIndex;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class VueMultiDocument;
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

private:
    CtrlCorrecteur *Ctrl() const;
    ZoneCorrection &zone;
};

class ZoneCorrection : public QFrame, public IFenCorrecteur, public IServicesZoneTexte {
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
    void RedessineTexteCorrige();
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
    QWidget *DonneOptionsPrisme() const { return optionsPrisme; }
    DTableView *DonneListePanneaux() const { return listePanneaux; }
    QTimer &DonneMinuterieClicDiffere() { return minuterieClicDiffere; }
    QTimer &DonneMinuterieOptimisation() { return minuterieOptimisation; }
    TooltipQt *DonneInfobulle() const { return infobulle; }
    QVariantMap const &DonneOuverturesSections() const { return ouverturesSections; }
    bool OperationLongueEnCours() const { return static_cast<bool>(operationLongue); }
    IControleurVuesTexte *DonneControleurVues() { return &controleurVues; }
    // The panes list's model, which the prism panes fill; none until then.
    void MetsModelePanneaux(QAbstractItemModel *modele);

    // ---- IGestionnaireUndo ----
    UniChaine DebuteMacroUndo(UniChaine const &texte) override;
    void AjouteOperationUndo(OperationUndo *operation) override;
    void TermineMacroUndo() override;
    void IncrementeCompteurUndo() override;
    bool RienAAnnuler() const override;
    bool PeutRetablir() const override;
    void VideUndo() override;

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
    void DecaleMarques(int position, int decalage) override;
    FenAnaDet *DonneFenAnalyseDetaillee() override;
    void RafraichisListeCorrections(ElementLDD *element, bool replie) override;
    bool LDDEstOuverte() const override;
    void DonneElementsSelectionnes(std::vector<ElementLDD *> &elements) const override;
    void MontreIntervalle(int debut, int fin, int centre) override;
    void MontreZonesDeTravail(bool visible) override;
    void ArreteMinuterieTexte() override;
    void ActualiseBarreStats() override;
    void DemandeMiseAJourDifferee() override;
    void DefileVersSelectionListe() override;
    void AfficheListe(int liste);
    void AfficheListe(bool contexte) override { AfficheListe(contexte ? 1 : 0); }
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
    int LargeurMargeVisible() const override { return 0; }
    bool ExecuteRaccourciClavier(bool altOuMeta, bool controle, bool majuscule, int touche) override;
    bool EstRaccourciDeLaFenetre(QKeyEvent const *evenement) const override;
    void DemandeMenuContextuel(int genre, eCommandesCorrecteur montrees, eCommandesCorrecteur actives,
                               bool depuisInfobulle, bool cacheInfobulle, QPoint positionGlobale) override;
    void RecoisMarquesSousPointeur(LesMarquesSousPointeur const &marques) override;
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
    void AnnuleDemandePropositionsLexicales() override {}
    IFenetreCorrecteur *DonneFenetreDeZone() const override;
    void SelectionnePrismeDeZone(Filtre const *prisme) override { SelectionnePrisme(prisme); }
    void SignaleLangueCliquay(eLangue langue) override;
    EntreePrisme *DonneRacinePrismes() const override { return nullptr; }
    Filtre const *DonnePrismeItemCourant() const override;
    void ChoisisPrismeParFavori(QString const &identifiant, bool choisir, bool parBouton) override;
    void AfficheMenuPrismes(QPoint positionGlobale, Filtre const *prisme) override;
    void DemandeActualisationBarresFavoris(bool rechargerFavoris) override;
    QObject *DonneEmetteurPrismes() override { return this; }
    AgentTexteur *DonneAgentTexteur() const override;
    int DonneModeTriDocuments() const override { return 0; }
    void BasculeFavoriEntree(bool, EntreePrisme *) override {}

    // Whether the zone is ready: it has its view and controller and is not
    // being destroyed.
    bool EstPrete() const { return vue != nullptr && ctrl != nullptr && !fermeture; }

    // ---- Prism panes and the detections list's interaction ----

    // ---- Events, shortcuts, zoom, background operations, printing ----

    // ---- Search and clipboard ----

    // ---- Documents list, sort and filter, synonyms, rephrasing relays ----

    // ---- The corrector window's tabs ----
    // The window interface of a new correction: a new tab of the first open
    // ordinary corrector window, unless a new window is asked for or the
    // settings want one window per correction; a new window is a
    // multi-document one exactly when asked for. Null when no window could
    // give a zone.
    static IFenCorrecteur *DonneFenCorrecteurPour(ContextePerso *contexte, bool nouvelleFenetre);
    // The tab moved into another corrector window (not owned).
    void ChangeFenetreCorrecteur(IFenetreCorrecteur *nouvelle);
    IFenetreCorrecteur *DonneFenetreCorrecteur() const { return fenetre; }
    // The controller has a text agent and the zone was not told it went away.
    bool AgentActif() const;
    // The window brings this tab to the front.
    void MetsAuPremierPlan();
    // The agent's information changed: the window's title, tab and buttons
    // follow.
    void SignaleInfosTexteur();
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

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;
    void keyPressEvent(QKeyEvent *evenement) override;
    void closeEvent(QCloseEvent *evenement) override;

private:
    friend class ControleurVuesZone;
    friend class StMaListeCorrectionEnEditionProgrammationelle;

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
    void PriseCmdInfobulle(eCommandesCorrecteur commande, int ligne);
    void FinOperationLongue();
    void SelectionneEtMontreLigne(QModelIndex const &index);
    QByteArray InstantaneListe(ElementLDD *racine) const;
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

    // ---- Events, shortcuts, zoom, background operations, printing (private) ----

    // ---- Search and clipboard (private) ----

    // ---- Documents list, sort and filter, synonyms, rephrasing relays (private) ----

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
    QByteArray instantane;
    QVariantMap ouverturesSections;
    QPersistentModelIndex indexClicDiffere;
    QMetaObject::Connection connexionFocus;

    IFenetreCorrecteur *fenetre = nullptr;
    ControleurVuesZone controleurVues;
    std::unique_ptr<CtrlCorrecteur> ctrl;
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
    QWidget *optionsPrisme = nullptr;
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
