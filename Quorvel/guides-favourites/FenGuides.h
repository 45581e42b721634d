#pragma once

// The language guides window: the list of a language's guides, the table of
// contents of the chosen guide as a tree of chapters and articles, and the
// chosen article as a page. The user searches the articles of both languages
// as he types (a popup under the search field, the recent searches when it is
// empty), walks back and forward through the articles read, steps to the
// previous or next article of the tree, switches to the other language's
// equivalent article and follows the links between articles.
//
// Module window of kind 3: the application makes it on first request and it
// is deleted when it closes. It holds its own guides controller, which keeps
// the language, the article or search result shown, the recent searches and
// the shared guides history, and tells the window through its observer.
//
// GUI thread only.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QMetaObject>
#include <QPointer>
#include <QUrl>

#include "Quorvel/dictionaries/CtrlEtats.h"
#include "Quorvel/dictionaries/CtrlGuides.h"
#include "Quorvel/shell-windows/FenModuleQt.h"
#include "libparlance/results/RechercheGuidesPropositions.h"
#include "libguikit/style/ReglesTexteRiche.h"
#include "libparlance/types/IdMot.h"

class ArbreGuideModele;
class ArborescenceGuide;
class DAfficheurHtmlAbstraitPourQuorvel;
class DComboJetonable;
class DControleBoutonsExclusifs;
class DMiniSplitter;
class DTreeView;
class NoeudGuide;
class QContextMenuEvent;
class QLabel;
class QAction;
class QMenu;
class QPrinter;
class QStackedWidget;
class QStandardItemModel;
class QTimer;
class QToolButton;
class QTreeView;
class BarreRecherche;
class BoutonFleche;
class Favori;

// What a link of an article asks for.
struct LienArticleGuide {
    enum eGenre { kIgnore, kInterne, kArticle, kNavigateur };
    eGenre genre = kIgnore;
    // The article's file name without ".xml" (kArticle).
    UniChaine nomArticle;
};

// Classifies a link clicked in an article shown from the pages folder: the
// program's own scheme, another article of the guides by its file name (in
// the folder itself, ".xml", no other folder), a web or mail address, or
// anything else, which is ignored.
LienArticleGuide ClasseLienArticleGuide(QUrl const &url, QString const &dossierPages);

// Whether a dropped favourites payload names a guide article the window can
// open: a JSON array (or object) whose first value is an object. Anything
// else (not JSON, empty, a null or scalar first value) is refused.
bool EstFavoriGuideLisible(QByteArray const &octets);

// What a screen reader reads of an article page: its text after "<body>",
// without markup and with ". " after each heading that lacks it.
UniChaine DonneTexteAccessibleArticle(UniChaine const &page);

// The folder the guide pages are shown from (their sheets name it).
UniChaine DonneDossierPagesGuides(eLangue langue);

class FenGuides : public FenModuleQt, public SourceEtats {
    Q_OBJECT

public:
    explicit FenGuides(ContextePerso &contexte, QWidget *parent = nullptr);
    ~FenGuides() override;

    static void InscrisFabrique();

    // ---- FenModule ----
    QorvDefs::eTypeModule DonneTypeModule() const override { return QorvDefs::kModuleGuides; }
    void Affiche() override;
    void Montre() override;
    void MetsAJourApparence() override { PriseRafraichisToi(); }

    // ---- FenModuleQt ----
    void CreeMenus() override;
    // The dictionaries navigation button (2) opens the dictionaries, as the
    // menu bar's first command does; the other buttons are not the guides'.
    void TraiteBoutonNavigation(int bouton) override;
    // The panes' own minimum widths bound the window; no size of its own.
    QSize DonneTailleMinimale() override { return QSize(0, 0); }
    void MetsLangue(eLangue l) override { ChangeLangue(l, false); }
    void MetsAJourActionsLangue() override;
    QPoint DonnePositionSauvegardee() override;
    GeometrieFenetre DonneClesGeometrie(bool pourRetablir, bool ecranBasseResolution) override;
    void SauvegardePosition(QPoint position) override;
    void SauvegardeFenetre() override;
    UniChaine DonneTexteSelectionne() override;
    eLangue DonneLangue() const override { return langue; }
    // The JSON text of the current article's favourite (the works menu's
    // favourites entries ask for it); empty without an article.
    UniChaine DonneFavoriCourant() const override;

    // ---- SourceEtats ----
    // The window is the source of the guides history: a state of the article
    // shown once the window is built and an article is current, else none.
    ContextePerso const *DonneContextePerso() const override { return &contexte; }
    ContextePerso *DonneContextePerso() override { return &contexte; }
    EtatAbstrait *CreeEtatCourant() override;
    void OublieEtatCourant(EtatAbstrait *etat) override;

    // ---- Printing ----
    // The print dialog over the window (the system's unless a test gives its
    // own): whether the user accepted. The printer is A4, pages 1 to 2000.
    using DialogueImpression = std::function<bool(QPrinter &imprimante, QWidget *parent)>;
    static void MetsDialogueImpression(DialogueImpression dialogue);
    // How the article view is printed once the dialog is accepted: through
    // the program's printer object, with its header and footer, unless a test
    // wraps it; null puts the program's back.
    using ImpressionVue = std::function<void(QPrinter &imprimante, DAfficheurHtmlAbstraitPourQuorvel &vue)>;
    static void MetsImpressionVue(ImpressionVue impression);
    static void ImprimeVueParDefaut(QPrinter &imprimante, DAfficheurHtmlAbstraitPourQuorvel &vue);
    // Command 407: the article at zoom 1, the user's zoom put back after.
    void Imprime();
    int DonneNbImpressions() const { return nbImpressions; }

    // ---- Favourites ----
    // The favourite of the article shown, or empty.
    std::shared_ptr<Favori> DonneFavoriArticleCourant() const;
    // Rebuilds the favourite button's menu for a language (the favourites
    // window calls it when the favourites change).
    void MetsAJourMenuFavorisEtHistorique(eLangue l);
    void MetsAJourBoutonFavori();
    // The add-to-list dialog for the guide lists, offering first the list
    // chosen last; the current favourite goes to the list accepted.
    void AjouteFavoriDansListe();
    // A dropped "application/favorisGuides" payload: its first value, when it
    // is the favourite of an article the guides hold, opens that article and
    // the window comes forward; anything else is refused and logged. Whether
    // it was opened.
    bool OuvreFavoriDepose(QByteArray const &octets);
    // The rich-text rules every guides window gives its favourite button's
    // menu: "PoliceBleue" in blue, in the highlighted text's colour on a
    // selected item. A context that already has the rule keeps it.
    static MapDeRegles &DonneReglesTexteRiche();
    void AjouteReglePoliceBleue();
    // A text of a menu entry: at most 50 characters, then " – " and the second.
    static UniChaine DonneTexteEntreeMenu(UniChaine const &texte, UniChaine const &second);
    // The context menu of an article tree: add to or remove from the
    // favourites, as the works menu's entries stand for the article shown.
    void MontreMenuContextuelArbre(QTreeView *arbre, QPoint const &position);
    QMenu *DonneMenuContextuelArbre() const { return menuContextuelArbre; }
    QToolButton *DonneBoutonFavori() const { return boutonFavori; }
    // The title row's tooltips: rich text, or plain text when the
    // accessibility keyboard shortcuts are on or a screen reader listens
    // (rich tooltips read their markup aloud).
    void MetsInfobullesBoutons();
    QMenu *DonneMenuBoutonFavori() const { return menuBoutonFavori; }
    QMenu *DonneMenuFavoris() const { return menuFavorisGuides; }
    QMenu *DonneMenuHistorique() const { return menuHistoriqueGuides; }
    eLangue DonneLangueMenus() const { return langueMenusFavoris; }

    // ---- Articles ----
    void AfficheArticle(NoeudGuide const *noeud);
    void AfficheArticleNumero(int numero);
    void AfficheResultat(std::shared_ptr<RechercheGuidesPropositions::Resultat> const &resultat);
    void AfficheResultatSansHistorique(std::shared_ptr<RechercheGuidesPropositions::Resultat> const &resultat);
    void SelectionneDansArbre(NoeudGuide const *noeud);
    void AfficheArbreDuGuide(NoeudGuide const *guide);
    bool AfficheArticleVoisin(bool suivant);
    void ChangeLangue(eLangue l, bool sansEquivalent);
    void ChercheEtAffiche(UniChaine const &texte, eLangue l);
    void OuvreSurArticle(IdArticle const &id, UniChaine const &texte);
    void AfficheEtat(EtatAbstrait *etat);
    void LanceRecherche(QString const &texte);
    // Whether a switch of language shows the equivalent article: the
    // application's setting, the other way round while Alt is held.
    bool DoitTraduire() const;
    // Where the held modifier keys are read (offscreen keeps none): the
    // system's unless a test gives its own; null puts the system's back.
    static void MetsModificateursCourants(std::function<Qt::KeyboardModifiers()> source);
    // Whether the system asks for animated controls (the article trees
    // follow it): the platform's answer unless a test gives its own; null
    // puts the platform's back.
    static void MetsSourceAnimation(std::function<bool()> source);
    static std::function<bool()> const &SourceAnimation();
    // The trees take the answer again (every five seconds).
    void RafraichisAnimationArbres();
    QTimer *DonneMinuterieAnimation() const { return minuterieAnimation; }
    QMenu *DonneMenuTraductions() const { return menuTraductions; }
    // The article view's context menu, and the menu bar's languages menu (11),
    // which the window keeps only when both languages are in use.
    QMenu *DonneMenuContextuel() const { return menuContextuel; }
    QMenu *DonneMenuLangues() const { return menuLangues; }
    BarreRecherche *DonneBarreRecherche() const { return barreRecherche; }
    void MetsAJourActionsHistorique();
    void PlaceListeRecherche();

    // ---- For the application and the tests ----
    CtrlGuides &DonneCtrlGuides() { return *ctrlGuides; }
    DAfficheurHtmlAbstraitPourQuorvel *DonneAfficheur() const { return afficheurHtml; }
    DComboJetonable *DonneChampRecherche() const { return champRecherche; }
    QTreeView *DonneListeRecherche() const { return listeRecherche; }
    QTreeView *DonneListeGuidesCourante() const;
    QTreeView *DonneArbreCourant() const;
    DControleBoutonsExclusifs *DonneBasculeLangue() const { return basculeLangue; }
    QToolButton *DonneBoutonPrecedent() const { return boutonPrecedent; }
    QToolButton *DonneBoutonSuivant() const { return boutonSuivant; }
    QToolButton *DonneBoutonArticlePrecedent() const { return boutonArticlePrecedent; }
    QToolButton *DonneBoutonArticleSuivant() const { return boutonArticleSuivant; }
    DMiniSplitter *DonneSeparateurPrincipal() const { return separateurPrincipal; }
    QLabel *DonneEtiquetteArbre() const { return etiquetteArbre; }
    QWidget *DonnePanneauGuides() const { return paneGuides; }
    QWidget *DonnePanneauArticles() const { return paneArbres; }
    // The number of the article whose page the view was last given.
    int DonneNoArticleAffiche() const { return noArticleAffiche; }
    std::vector<std::shared_ptr<RechercheGuidesPropositions::Resultat>> const &DonneResultatsLangue() const
    {
        return resultatsLangue;
    }
    std::vector<std::shared_ptr<RechercheGuidesPropositions::Resultat>> const &DonneResultatsAutreLangue() const
    {
        return resultatsAutreLangue;
    }

public slots:
    void PriseActionMenu(int identifiant) override;
    void PriseLanceGuide(int guide) override;
    void PriseRafraichisToi() override;
    void PriseTexteVedetteChangay(QString const &texte);
    void PriseAfficheMenuRecherche();
    void PriseRemplisListeResultats(bool inverseLangue = false);
    void PriseResultatRechercheSelectionnay(QModelIndex const &index);
    void PriseAfficheRecherchesRecentes();
    void PriseCacheRecherchesRecentes();
    void PriseBoutonVideRecherche();
    void PriseAfficheRechercheSuivante();
    void PriseAfficheRecherchePrecedente();
    void PriseGuideSelectionnay(QModelIndex const &index);
    void PriseArticleSelectionnay(QModelIndex const &index);
    void PriseBoutonFlecheArticles();
    void PriseChangeLangue(bool coche);
    void PriseMetsAJourMenuTraductions();
    void PriseMenuTraductions(QAction *action);
    void PriseUnLienInterneEstCliquay(QUrl const &url);
    void PriseLienDoubleCliquay(QString const &texte);
    void PriseDefileVersAncre();
    void PriseMetsAJourMenuEtats();
    void PriseMenuEtatsCliquay(QAction *action);
    void PriseZoom(double facteur);
    void PriseBasculePanneaux();
    void PriseMetsAJourMenuFavoris();
    void PriseBasculeLangueFavoris();
    void PriseRafraichisSousMenuHistorique();
    void PriseRafraichisSousMenuFavoris();
    void PriseRafraichisSousListe();
    void PriseBoutonFavori();
    void PriseEnregistreFavori();
    void PriseSupprimeFavori();
    void PriseRetireFavorisDeListes();
    void PriseEditeFavoris();
    void PriseEditeHistorique();
    void PriseEffacerHistorique();
    // The article view's context menu: the selection goes with the search
    // command, the works entries follow the menu bar's.
    void PriseAjusteMenuContextuelDesOuvrages() override;
    void PriseAfficheMenuContextuel(QContextMenuEvent *evenement);
    // The find bar closed: the article's marks of the search go.
    void PriseWidgetRechercheFermay();

protected:
    void closeEvent(QCloseEvent *evenement) override;
    void keyPressEvent(QKeyEvent *evenement) override;
    void keyReleaseEvent(QKeyEvent *evenement) override;
    void dragEnterEvent(QDragEnterEvent *evenement) override;
    void dropEvent(QDropEvent *evenement) override;
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    class Observateur;
    friend class Observateur;

    void ConstruisListesGuides(eLangue l);
    void ConnecteChampRecherche();
    void DeconnecteChampRecherche();
    void MetsTexteChamp(QString const &texte);
    void AjouteActionsFenetre();
    void RetablisFenetreEtSeparateur();
    void ArticleChange();
    void CompteLePas(int pas, int nbResultats);
    void RechercheEffacee();
    void AfficheMessage(UniChaine const &texte);
    void ChargePage();
    ArborescenceGuide *Arbre(eLangue l) const;
    // A command of the menu bar, or one the window added for itself.
    QAction *ActionFenetre(int id) const;
    QStandardItemModel *ModeleListe(eLangue l) const;
    QTreeView *ListeGuides(eLangue l) const;
    void CreeBoutonFavori(QWidget *rangee);
    void AjouteFavoriAuMenu(std::shared_ptr<Favori> const &favori, QMenu *menu);

    ContextePerso &contexte;
    // Before the controller: the history may ask the window for its state
    // while the controller is being made.
    bool estPrete = false;
    bool detruite = false;
    std::unique_ptr<CtrlGuides> ctrlGuides;
    eLangue langue = eLangue::Invalide;
    eLangue langueMenus = eLangue::Invalide;
    bool sansEquivalent = false;
    bool selectionEnCours = false;
    bool popupAutreLangue = false;
    int noArticleAffiche = 0;
    // Pages given to the view so far, so that an article the controller's
    // notice has just loaded is not made again.
    int nbChargementsPage = 0;
    int noArticleResultat = 0;
    int positionResultat = 0;
    // Steps through the results since the search or the last whole round.
    int compteurPas = 0;
    bool brancheOuverte = false;
    ArborescenceGuide *arborescenceCourante = nullptr;
    std::map<NoeudGuide const *, NoeudGuide const *> articleParGuide;
    std::map<NoeudGuide const *, QTreeView *> arbresParGuide;
    std::vector<std::shared_ptr<RechercheGuidesPropositions::Resultat>> resultatsLangue;
    std::vector<std::shared_ptr<RechercheGuidesPropositions::Resultat>> resultatsAutreLangue;
    std::shared_ptr<RechercheGuidesPropositions::Resultat> resultatCourant;
    QMetaObject::Connection connexionChampRecherche;
    QMetaObject::Connection connexionAncre;

    DAfficheurHtmlAbstraitPourQuorvel *afficheurHtml = nullptr;
    DComboJetonable *champRecherche = nullptr;
    DControleBoutonsExclusifs *basculeLangue = nullptr;
    QToolButton *boutonPrecedent = nullptr;
    QToolButton *boutonSuivant = nullptr;
    QToolButton *boutonArticlePrecedent = nullptr;
    QToolButton *boutonArticleSuivant = nullptr;
    BoutonFleche *boutonFlecheArticles = nullptr;
    QLabel *etiquetteArbre = nullptr;
    QStackedWidget *pileListesGuides = nullptr;
    QStackedWidget *pileArbres = nullptr;
    QTreeView *listeGuidesFrancais = nullptr;
    QTreeView *listeGuidesAnglais = nullptr;
    QTreeView *listeRecherche = nullptr;
    QStandardItemModel *modeleRecherche = nullptr;
    QMenu *menuEtats = nullptr;
    QMenu *menuTraductions = nullptr;
    QWidget *paneGuides = nullptr;
    QWidget *paneArbres = nullptr;
    DMiniSplitter *separateurPrincipal = nullptr;
    DMiniSplitter *separateurArticles = nullptr;
    QToolButton *boutonFavori = nullptr;
    QMenu *menuBoutonFavori = nullptr;
    QMenu *menuFavorisGuides = nullptr;
    QMenu *menuHistoriqueGuides = nullptr;
    QMenu *menuContextuelArbre = nullptr;
    QMenu *menuContextuel = nullptr;
    QMenu *menuLangues = nullptr;
    BarreRecherche *barreRecherche = nullptr;
    std::vector<QMenu *> menusListesFavoris;
    eLangue langueMenusFavoris = eLangue::Francais;
    bool langueMenusBasculee = false;
    // The name of the list chosen last in the add-to-list dialog.
    UniChaine listeFavorisChoisie;
    // The engine prints into a printer after the call returns: the window
    // keeps each until it goes.
    std::vector<std::unique_ptr<QPrinter>> imprimantes;
    int nbImpressions = 0;
    QTimer *minuterieAnimation = nullptr;
};
