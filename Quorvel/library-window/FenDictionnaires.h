#pragma once

// The dictionaries window the user sees: the module window of kind 2 that
// hosts the works. A toolbar (back and forward with the menu of the states,
// the headword field with its drop-down of propositions, the guides button),
// the bar of homographs, the list of works with the French/English toggle on
// the left, and on the right the stack of work views, the note strip and the
// find bar.
//
// The road of a headword: typed text -> the library controller's search as
// you type -> propositions back here (ChangePropositionsTerminay) -> the
// drop-down, or the first proposition when the text was validated before they
// came -> CtrlBibliotheque::ChangeVedette -> a navigation state shown ->
// EtatRetabli -> the refresh, which gives the current work's controller to
// its view.
//
// The window owns its library controller; the controller is made through a
// replaceable maker and the views through a replaceable table of makers, so
// that tests can build the window with only the works they look at.
//
// GUI thread only.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QFrame>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "Quorvel/dictionaries/FenBibliothequeCommun.h"
#include "Quorvel/dictionaries/RechercheALaFrappe.h"
#include "Quorvel/favourites-model/CtrlFavoris.h"
#include "Quorvel/favourites-model/Favori.h"
#include "Quorvel/shell-windows/DPopOver.h"
#include "Quorvel/works/FenBibliotheque.h"
// The meta-types of the works' signals, declared before any moc output uses them.
#include "Quorvel/works/FenListeOuvrages.h"
#include "Quorvel/works/ItemMenuRecherche.h"
#include "libparlance/articles/XMLGenerateurOuvrage.h"

class BarreRecherche;

class DVueBulleDef;
class DAfficheurHtmlAbstraitPourQuorvel;
class QAbstractItemView;
class QActionGroup;
class QContextMenuEvent;
class QDragEnterEvent;
class QDropEvent;
class DBarreHomographes;
class DComboJetonable;
class DControleBoutonsExclusifs;
class DMiniSplitter;
class FenListeOuvrages;
class FenNote;
class GestionnaireLecturePrononciation;
class CritereRechercheAvancee;
class FenRechercheALaFrappe;
class ItemMenuRecherche;
class OuvrageAbstrait;
class QLineEdit;
class QMenu;
class QPrinter;
class QStackedWidget;
class QToolButton;

class FenDictionnaires : public FenBibliotheque,
                         public FenBibliothequeCommun,
                         public ReceveurRechercheALaFrappe,
                         public IOuvrageActuelListener,
                         public ICtrlBibliothequeObserver {
    Q_OBJECT

public:
    // The preference keys of the window (store section 0).
    static constexpr char kCleX[] = "fenetres_DPI/Dictionnaires/X";
    static constexpr char kCleY[] = "fenetres_DPI/Dictionnaires/Y";
    static constexpr char kCleHauteur[] = "fenetres_DPI/Dictionnaires/H";
    static constexpr char kCleLargeur[] = "fenetres_DPI/Dictionnaires/W";
    static constexpr char kCleZoom[] = "fenetres_DPI/Dictionnaires/Z";
    static constexpr char kCleMaximisee[] = "fenetres_DPI/Dictionnaires/max";
    static constexpr char kCleSeparateur[] = "fenetres_DPI/Dictionnaires/positionSeparateur";
    // The longest headword the field takes, and so the longest text the
    // search as you type receives.
    static constexpr int kLongueurMaxVedette = 256;
    // Refreshes ask for the history to be saved; the writes are gathered to
    // one at most in this interval, and one when the window closes.
    static constexpr int kDelaiSauvegardeHistoriqueMs = 1000;

    // A view of one or more work types.
    struct FabriqueOuvrage {
        std::vector<int> types;
        std::function<OuvrageAbstrait *(FenDictionnaires &)> cree;
    };
    // The views in the stack's order: the HTML view (17, 2, 3, 13, 8, 9, and 15
    // until the not-found work has a view of its own), the list view (7, 6).
    static std::vector<FabriqueOuvrage> FabriquesOuvragesParDefaut();
    // Replaces the table the next windows use (empty: the default one).
    static void MetsFabriquesOuvrages(std::vector<FabriqueOuvrage> table);
    using FabriqueCtrl = std::function<std::unique_ptr<CtrlBibliotheque>(FenDictionnaires &)>;
    static void MetsFabriqueCtrl(FabriqueCtrl fabrique);
    // The application's factory of the module window of kind 2.
    static void InscrisFabrique();

    explicit FenDictionnaires(ContextePerso *contexte);
    ~FenDictionnaires() override;

    // ---- FenModule / FenModuleQt ----
    QorvDefs::eTypeModule DonneTypeModule() const override { return QorvDefs::kModuleDictionnaires; }
    void Affiche() override;
    void Rafraichis() override;
    void MetsAJourApparence() override;
    void CreeMenus() override;
    void MetsLangue(eLangue langue) override;
    eLangue DonneLangue() const override { return langue; }
    void MetsAJourActionsLangue() override;
    QPoint DonnePositionSauvegardee() override;
    GeometrieFenetre DonneClesGeometrie(bool pourRetablir, bool ecranBasseResolution) override;
    void SauvegardePosition(QPoint position) override;
    void SauvegardeFenetre() override;
    QSize DonneTailleMinimale() override { return QSize(0, 415); }
    UniChaine DonneTexteSelectionne() override;
    void TraiteBoutonNavigation(int bouton) override;
    // Restores the geometry, then the splitter between the list and the works.
    virtual void RetablisSeparateur();

    // ---- FenBibliotheque ----
    WidgetRechercheAbstrait *DonneWidgetRecherche() override;
    QWidget *DonneChampVedette() override;
    DMenuAvecOuvrages *DonneMenuOuvrages() override;
    void AfficheEtat(EtatAbstrait *etat) override;

    // ---- IFenOuvrages ----
    ContextePerso const *DonneContextePerso() const override { return contextePerso; }
    ContextePerso *DonneContextePerso() override { return contextePerso; }
    void PrepareNouvelleRequete(CtrlDictionnaires *ctrl) override;
    void RafraichisListeOuvrages() override;
    void AfficheOuvrage(CtrlDictionnaires *ctrl) override;
    void RetablisEtat(CtrlDictionnaires *ctrl, EtatAbstrait const *etat) override;
    void MemoriseEtat(CtrlDictionnaires *ctrl, EtatAbstrait *etat) override;
    void ExecuteJavaScript(CtrlDictionnaires *ctrl, UniChaine const &script) override;
    bool TraiteLienInterne(CtrlDictionnaires *ctrl, TypeAction action, ParametresLien const &parametres,
                           ObjetMonoplateforme *source) override;

    // ---- IOuvrageActuelListener, ICtrlBibliothequeObserver ----
    void OuvrageActuelChange(int typeOuvrage) override;
    void EtatRetabli() override;
    void RequeteCouranteChangee(RequeteBibliotheque const &requete) override;

    // ---- ReceveurRechercheALaFrappe ----
    void ChangePropositionsTerminay(RechercheProposition const &requete, MotsResultats resultats) override;

    // ---- FenBibliothequeCommun ----
    void RafraichisBoutonRemplacement() override { MetsAJourBoutonRemplacer(); }
    void CorrecteurRetire() override;

    // ---- Replacement into the caller's text ----
    // The identifiers of the menu by work's entries (the window's own
    // actions; their data says what to open).
    static constexpr int kActionDefinitionsSelection = 436;
    static constexpr int kActionSynonymesSelection = 437;
    static constexpr int kActionOuvrageSelection = 438;
    static constexpr int kActionRemplacerSelection = 441;
    void MetsAgentTexteur(AgentTexteur *agent) override;
    void OublieAgentTexteur() override;
    // Enabled when a caller's text is bound, a proposal exists and its target
    // is still there.
    void MetsAJourBoutonRemplacer();
    void MetsAJourInfobulleRemplacer();
    // A proposal or headword cut for a menu or a tooltip: past 30 characters,
    // back to the last space before the 30th (or nothing), then "...".
    static QString RaccourcisLibelle(QString const &texte);
    // Fills the menu by work for a work controller without showing it.
    void PrepareMenuRemplacement(CtrlDictionnaires *c);
    // ---- The works' context menu ----
    // Fills the menu for a source: 0 an HTML viewer, 2 a list, 3 the
    // illustrations, 4 the conjugation, 5 the bubble.
    void PrepareMenuContextuel(int genre);
    QMenu *DonneMenuContextuel() const { return menuContextuel; }
    // The HTML viewer the object is in, or null.
    static DAfficheurHtmlAbstraitPourQuorvel *EstDansAfficheurHtml(QObject *objet);
    // Opens the headword of a look-up action of the context menu.
    void ActionOuvrageDef(QAction *action);
    // ---- The definition bubble ----
    struct PlacementBulle {
        QPoint point;
        QSize taille;
    };
    // Where the bubble of a link's rectangle (page coordinates at zoom 1)
    // points, for a view whose origin is given, at a zoom factor; the point
    // stays on the screen given (when valid).
    static PlacementBulle PlaceBulle(QRect lien, QPoint origine, double zoom, QRect ecran);
    void OuvrePopOverAvecHtml(DVueBulleDef *vue, QPoint origine, XMLGenerateurOuvrage::InfoLienPhylactere const &lien);
    DPopOver *DonneBulleDef() const { return bulleDef.data(); }
    // ---- Favourites and history ----
    static constexpr int kActionAjouterFavori = 442;
    static constexpr int kActionRetirerFavori = 444;
    static constexpr int kActionModifierFavoris = 445;
    // The favourites window's sections the window opens it on.
    static constexpr int kSectionFavorisMots = 1;
    static constexpr int kSectionHistoriqueFavoris = 2;
    // The favourites window in the favourites menu's language, on a section;
    // false when there is none.
    bool AfficheFenetreFavoris(int section);
    // The favourites window's drag format, and the most of it a drop reads.
    static constexpr char kFormatFavoris[] = "application/favorisDictionnaires";
    static constexpr int kMaxOctetsFavoriDepose = 64 * 1024;
    // The favourite of the page shown (null when it makes none).
    FavoriPtr DonneFavoriCourant();
    bool EstFavoriCourant();
    void MetsAJourBoutonFavoris();
    // Rebuilds the favourites button's menu for a language.
    void RemplisMenuHistorique(eLangue l);
    void OuvreFavori(FavoriPtr const &favori);
    // The favourite a drop carries: the first value of an array or object of
    // at most kMaxOctetsFavoriDepose bytes, an object with a "typeFavori".
    static std::optional<nlohmann::json> LisFavoriDepose(QByteArray const &octets);
    // The user's choice of a list to add to (the product asks with the
    // add-to-list dialog; tests answer).
    using ChoixListeFavoris = std::function<std::shared_ptr<CtrlFavoris::ListeFavoris>(eLangue)>;
    void MetsChoixListeFavoris(ChoixListeFavoris choix) { choixListeFavoris = std::move(choix); }
    // The add-to-list dialog for the favourite, offering first the list
    // chosen last in this window; the favourite goes to the list accepted.
    void ChoisisListeFavoris(FavoriPtr const &courant);
    // The object name of the child that follows the favourites' changes.
    static constexpr char kNomSuiviFavoris[] = "SuiviFavorisDictionnaires";
    QToolButton *DonneBoutonFavoris() const { return boutonFavoris; }
    // The criteria button and its menu: the criteria of the window's language;
    // one chosen opens the advanced search with a row for it.
    QToolButton *DonneBoutonRechercheCriteres() const { return boutonRechercheCriteres; }
    QMenu *DonneMenuCriteres() const { return menuCriteres; }
    void RemplisMenuCriteres(eLangue langue);
    QMenu *DonneMenuBoutonFavoris() const { return menuBoutonFavoris; }
    QMenu *DonneMenuHistorique() const { return menuHistorique; }
    QMenu *DonneMenuFavoris() const { return menuFavoris; }
    // ---- A random word ----
    void CreeMenuDecouvrir();
    QToolButton *DonneBoutonDecouvrir() const { return boutonDecouvrir; }
    QMenu *DonneMenuDecouvrir() const { return menuDecouvrir; }
    int DonneCategorieHasard() const { return categorieHasard; }
    // The last passing notice: a draw that gave no word, a switch of language
    // that found no translation (empty after a draw or a switch without one).
    QString const &DonneDernierAvis() const { return dernierAvis; }
    // ---- Translations ----
    // The modifiers held now (the offscreen platform reports none: tests set
    // them here).
    static Qt::KeyboardModifiers ModificateursCourants();
    static void MetsModificateursCourants(std::function<Qt::KeyboardModifiers()> source);
    // Whether a switch of language translates the headword now: the user's
    // setting, inverted while Alt is held.
    static bool Traduit();
    // A switch asked to translate that found no translation: the passing
    // "Aucune traduction" (kept in DonneDernierAvis).
    void AnnonceAucuneTraduction();
    QMenu *DonneMenuTraductions() const { return menuTraductions; }
    // The menu bar's "Masquer les traductions" entry and the language submenu.
    static constexpr int kActionMasquerTraductions = 456;
    static constexpr int kActionSousMenuLangue = 201;
    // Action 456: the current work's translations shown or hidden as the
    // entry's tick says.
    void BasculeMasquerTraductions();
    // ---- Pronunciations ----
    // Makes the player of the pronunciations (tests give one with a recording
    // audio output); empty: the program's own.
    using FabriqueLecteur = std::function<std::unique_ptr<GestionnaireLecturePrononciation>()>;
    static void MetsFabriqueLecteur(FabriqueLecteur fabrique);
    // The player, made on the first pronunciation.
    GestionnaireLecturePrononciation *DonneLecteurPrononciation();
    // Whether the settings (the administrator's "PermettrePrononciation")
    // let the pages' pronunciations play.
    bool PrononciationPermise() const;
    // Action 28: the page's admitted files through the service, or the form by
    // the local voice. Always handled; a refused or empty link plays nothing.
    bool JoueLienPrononciation(ParametresLien const &parametres);
    // The addresses the last pronunciation link handed to the player.
    QStringList const &DonneSonsDemandes() const { return sonsDemandes; }
    // ---- Printing ----
    // Runs the print dialog over the printer, offering a page range or not;
    // true when the user accepted. The program shows QPrintDialog; tests
    // answer for it.
    using DialogueImpression = std::function<bool(QPrinter &imprimante, QWidget *parent, bool plagePermise)>;
    static void MetsDialogueImpression(DialogueImpression dialogue);
    // The works whose pages are laid out for the screen (printed at its
    // resolution).
    static bool EstOuvrageArticle(int type);
    // Whether the current work can be printed: never the illustrations; the
    // encyclopedia always; any other when it shows results or a note.
    bool ImpressionPermise() const;
    // Asks the user, then prints the current work.
    void Imprime();
    int DonneNbImpressions() const { return nbImpressions; }
    // The menu bar's action of an identifier (null without a menu bar).
    QAction *DonneAction(int identifiant) const { return Action(identifiant); }
    QStringList const &DonnePropositionsRemplacement() const { return propositionsRemplacement; }
    int DonneIndexRemplacement() const { return indexRemplacement; }
    bool EstRemplacementPossible() const { return remplacementPossible; }
    QToolButton *DonneBoutonRemplacer() const { return boutonRemplacer; }
    QMenu *DonneMenuRemplacement() const { return menuRemplacement; }
    QMenu *DonneMenuRemplacementContextuel() const { return menuRemplacementContextuel; }

    // ---- Headword changes ----
    // The central change: with a word result, the controller shows it (it
    // keeps its own copy); without, the text is validated: the first of its
    // propositions opens when they arrive.
    void ChangeVedette(QString const &texte, InterfaceRovavo_MotResultat const *mot, QorvDefs::eTypeDictionnaire type,
                       int code, InterfaceRovavo_OptionRecherche options);
    // A headword asked from the window itself: through the application's
    // launcher, so that it is shown as any other request; with Control held,
    // in this window's definitions (unless they are the work shown).
    void ChangeTaVedette(QString const &texte);
    // Whether Control is held and the work shown is not the definitions: a
    // word asked for then opens in the definitions.
    bool ControleVersDefinitions() const;
    void MetsLangueAvecOptions(eLangue nouvelle, bool sansRecherche, bool rechercheDeNouveau, bool garde);
    void MetsAJourActionsNavigation();
    QString DonneTexteChampVedette() const;
    // A headword from outside (a drop, a paste, the command line) made fit
    // for the field: the first line, no control characters, trimmed, at most
    // kLongueurMaxVedette characters. Empty when nothing is left.
    static QString NettoieVedette(QString const &texte);

    // ---- For the tests ----
    CtrlBibliotheque *DonneCtrl() const { return ctrl.get(); }
    FenRechercheALaFrappe *DonneRechercheALaFrappe() const { return rechercheALaFrappe; }
    DComboJetonable *DonneComboVedette() const { return comboVedette; }
    QLineEdit *DonneLigneVedette() const;
    FenListeOuvrages *DonneListeOuvrages() const { return listeOuvrages; }
    DBarreHomographes *DonneBarreHomographes() const { return barreHomographes; }
    DControleBoutonsExclusifs *DonneBasculeLangue() const { return basculeLangue; }
    QStackedWidget *DonnePileOuvrages() const { return pileOuvrages; }
    DMiniSplitter *DonneSeparateur() const { return separateurOuvrages; }
    QToolButton *DonneBoutonPrecedent() const { return boutonPrecedent; }
    QToolButton *DonneBoutonSuivant() const { return boutonSuivant; }
    QMenu *DonneMenuEtats() const { return menuEtats; }
    OuvrageAbstrait *DonneVue(int type) const;
    // The view the stack shows.
    OuvrageAbstrait *DonneVueCourante() const;
    int DonneNbSauvegardesHistorique() const { return nbSauvegardesHistorique; }

signals:
    void SignalArchiveTonEtat();
    void SignalFermePopOver();

public slots:
    void PriseActionMenu(int identifiant) override;
    void PriseRafraichisToi() override;
    void PriseLanceDictionnaire(int typeOuvrage) override;
    void PriseArchiveTonEtat() override;
    void PriseRafraichisLaListeOuvrages() override;
    void ChangeVedetteEtOuvrage(QString vedette, QorvDefs::eTypeDictionnaire type) override;
    void PriseChangeVedetteAvecContexteEtLangue(QString vedette, QString contexte, entier position,
                                                QorvDefs::eTypeDictionnaire type, QString langue) override;
    void PriseChangeVedetteAvecFragment(QString chaine, QString fragment, QorvDefs::eTypeDictionnaire type) override;
    // A word double-clicked in a work's list: shown in that work, or in the
    // definitions when Ctrl was held (the family list always asks for them).
    void PriseChangeTaVedette(void const *mot, bool alt, bool controle, bool majuscule, bool viderTexte) override;
    void ChangeTaVedetteAvecContexte(QString vedette, QString contexte, entier position) override;
    void PriseClavier(QKeyEvent *evenement) override;
    void PriseNoteDoubleCliquay(QString mot) override;
    void PrisePropositionSelectionnee(std::shared_ptr<ItemMenuRecherche> item);
    void PriseTexteChangerEdition(QString const &texte);
    void PriseVedetteValidee();
    void PriseChangeLangue();
    void PriseChangementHomographes(int index);
    void PriseChangeLangueHomographes();
    void PriseMetsAJourMenuEtats();
    void PriseMenuEtatsCliquay(QAction *action);
    void PriseRafraichisOuvrage();
    void PriseWidgetRechercheFermay();
    void PriseMetsAJourListeRemplacement(CtrlDictionnaires *c) override;
    void PriseRafraichisEtatBoutonRemplacement();
    void PriseMetAJourMenuRemplacement();
    void PriseBoutonRemplacement();
    void PriseActionRemplacement(QAction *action);
    void PriseRemplacer(int n);
    void PriseAfficheMenuRemplacement() override;
    void PriseAfficheMenuRemplacementSelonOuvrage(CtrlDictionnaires *c);
    void PriseAfficheMenuContextuelAfficheurHtml(QContextMenuEvent *evenement) override;
    void PriseAfficheMenuContextuelListe(QContextMenuEvent *evenement, QAbstractItemView *vue) override;
    void PriseActionOuvrageDef();
    void PriseOuvrePopOverAvecHtml(ParametresQueryString parametres, QString html, QPoint position) override;
    void PriseFermePopOver() override;
    void PriseFermeturePopOver();
    void PriseDestructionPanneauFlottant();
    void PriseAfficheMenuContextuelPopOver(QContextMenuEvent *evenement);
    void PriseBoutonFavori();
    void PriseMetsAJourMenuTraductions();
    void PriseSelectionneTraduction(QAction *action);
    // The translations display changed: the window shows it again and the
    // preferences are written (users of both languages only).
    void PriseBasculeTraductions();
    // The tick of "Masquer les traductions" after the work's preference.
    void PriseMetAJourMenuAffichage();
    void PriseActiveSousMenuLangue(bool active);
    void PriseChoisirMotHasard(QAction *action);
    void PriseChoisirMotHasardBouton();
    void PriseAjouteCritereRecherche(QAction *action);
    void PriseEnregistreFavori();
    void PriseSupprimeFavori();
    void PriseRetireFavorisDeListes();
    void PriseMetsAJourMenuFavoris();
    void RemplisSousMenuFavoris();
    void RemplisSousMenuHistorique();
    void PriseSelectionHistorique(QAction *action);
    // "Afficher tout l’historique": the favourites window on the history.
    void PriseEditeHistorique();
    // "Modifier..." (445): the favourites window on the favourites.
    void PriseEditeFavoris() override;
    void PriseEffacerHistorique();

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;
    void closeEvent(QCloseEvent *evenement) override;
    // The list of propositions is a window of its own: it goes with the
    // window when it hides and follows it when it moves.
    void hideEvent(QHideEvent *evenement) override;
    void moveEvent(QMoveEvent *evenement) override;
    void CacheListeSansFocus();
    void dragEnterEvent(QDragEnterEvent *evenement) override;
    void dropEvent(QDropEvent *evenement) override;
    void keyPressEvent(QKeyEvent *evenement) override;

private:
    // Criterion n of the engine's list: a row of the search form, the
    // search work shown first.
    void AjouteCritereRecherche(int n);
    // A new, empty search by criteria.
    void LanceNouvelleRechercheAvancee();
    void ConstruisBarreOutils();
    void ConstruisPanneaux();
    void ConstruisOuvrages();
    void NavigueVersEtat(EtatAbstrait *etat);
    void Navigue(int pas);
    void DemandeSauvegardeHistorique();
    void SauvegardeHistoriqueMaintenant();
    void PlaceRechercheALaFrappe();
    // The focus is the headword field or its line edit.
    bool FocusDansVedette(QWidget const *focus) const;
    // Shows the search by criteria on that criterion alone.
    void LanceCritere(std::shared_ptr<CritereRechercheAvancee> const &critere);
    // The field's placeholder names the list's search mode.
    void PriseChangeModeRecherche();
    CtrlDictionnaires *CtrlCourant() const;
    int TypeCourant() const;
    OuvrageAbstrait *VuePour(CtrlDictionnaires const *c) const;
    QAction *Action(int identifiant) const;
    // Whether the word shown is the text itself in the other language.
    bool EstMemeMotAutreLangue(UniChaine const &texte, eLangue nouvelle) const;
    void Copie();
    void SelectionneTout();
    QAction *ActionInterne(int identifiant);
    void VideMenuContextuel();
    void AjouteActionFavori(QMenu *menu, FavoriPtr const &favori);
    void RemplisSousListe(QMenu *menu);
    void AjouteEntreesRemplacement(QMenu *menu);
    void OuvreSelectionDansOuvrage(int identifiant);

    ContextePerso *contextePerso;
    std::map<int, OuvrageAbstrait *> ouvrages;
    std::unique_ptr<CtrlBibliotheque> ctrl;
    QFrame *barreOutils = nullptr;
    QFrame *cadreOuvrages = nullptr;
    QToolButton *boutonPrecedent = nullptr;
    QToolButton *boutonSuivant = nullptr;
    QToolButton *boutonGuides = nullptr;
    QMenu *menuEtats = nullptr;
    DComboJetonable *comboVedette = nullptr;
    DBarreHomographes *barreHomographes = nullptr;
    DMiniSplitter *separateurOuvrages = nullptr;
    QWidget *panneauListe = nullptr;
    FenListeOuvrages *listeOuvrages = nullptr;
    DControleBoutonsExclusifs *basculeLangue = nullptr;
    QMetaObject::Connection connexionBasculeLangue;
    QStackedWidget *pileOuvrages = nullptr;
    FenNote *note = nullptr;
    BarreRecherche *barreRecherche = nullptr;
    FenRechercheALaFrappe *rechercheALaFrappe = nullptr;
    eLangue langue = eLangue::Invalide;
    bool valideAuxResultats = false;
    // The headword shown when a headword was given without its word.
    UniChaine vedetteAvantValidation;
    QorvDefs::eTypeDictionnaire ouvrageAuxResultats = QorvDefs::eTypeDictionnaire(0);
    int codeAuxResultats = -1;
    QString texteVedette;
    bool changementEnCours = false;
    bool rafraichissementEnCours = false;
    bool enDestruction = false;
    QToolButton *boutonRemplacer = nullptr;
    QMenu *menuCriteres = nullptr;
    QToolButton *boutonRechercheCriteres = nullptr;
    QMenu *menuRemplacement = nullptr;
    QMenu *menuRemplacementContextuel = nullptr;
    std::map<int, QAction *> actionsInternes;
    QMenu *menuContextuel = nullptr;
    QPointer<DPopOver> bulleDef;
    QMenu *menuTraductions = nullptr;
    QToolButton *boutonDecouvrir = nullptr;
    QMenu *menuDecouvrir = nullptr;
    QActionGroup *groupeCategoriesHasard = nullptr;
    int categorieHasard = 0;
    QString dernierAvis;
    QToolButton *boutonFavoris = nullptr;
    QMenu *menuBoutonFavoris = nullptr;
    QMenu *menuHistorique = nullptr;
    QMenu *menuFavoris = nullptr;
    std::vector<QMenu *> menusListesFavoris;
    eLangue langueMenuFavoris = eLangue::Francais;
    bool langueMenuFavorisFixee = false;
    ChoixListeFavoris choixListeFavoris;
    // The works' zoom as a ratio, from the toolbar's zoom control.
    double facteurZoom = 1.0;
    std::unique_ptr<GestionnaireLecturePrononciation> lecteurPrononciation;
    QStringList sonsDemandes;
    // The printers of the prints asked in this window (see Imprime).
    std::vector<std::unique_ptr<QPrinter>> imprimantes;
    int nbImpressions = 0;
    // The look-up actions and submenus of the last showing, deleted at the next.
    std::vector<QAction *> actionsOuvrageCourant;
    std::vector<QAction *> actionsDefinitions;
    std::vector<QAction *> actionsSynonymes;
    std::vector<QMenu *> sousMenusContextuels;
    bool remplacementPossible = false;
    // Never an empty string: a blank proposal would delete the user's word.
    QStringList propositionsRemplacement;
    int indexRemplacement = -1;
    QTimer minuterieSauvegarde;
    int nbSauvegardesHistorique = 0;
};
