#pragma once

// The favourites window: everything the user kept and everything he read, one
// language at a time. Its tree holds two sections, "Dictionnaires" and
// "Guides", each with the default list ("Favoris"), the navigation history
// ("Historique") and the user's own lists of that family; the pane at its
// right shows the favourites or history states of the current entry under a
// header (image, title, counter, "..." menu).
//
// Module window of kind 8, one per run (FenFavorisQt::DonneInstance), built
// hidden and unfilled: each showing rebuilds it from the favourites
// controller and the application's shared histories, and while it is visible
// every change the controller announces rebuilds it at once, keeping the
// current entry and the selected favourites.
//
// The list view's rows hold no data: the window keeps the shown favourites
// and history states, and the row delegate asks it for a row's texts when it
// paints (DonneInfosElement).
//
// GUI thread only.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QIcon>
#include <QList>
#include <QAbstractListModel>
#include <QListView>
#include <QMap>
#include <QTreeView>
#include <QUrl>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

#include "Quorvel/favourites-model/CtrlFavoris.h"
#include "Quorvel/shell-windows/FenModuleQt.h"
#include "libguikit/style/DListView.h"
#include "libguikit/views/DTreeView.h"
#include "libcorekit/settings/GestionnaireNotifications.h"

class ContextePerso;
class DControleBoutonsExclusifs;
class DMenu;
class DMiniSplitter;
class FenFavorisQt;
class QFrame;
class QLabel;
class QMenu;
class QMimeData;
class QToolButton;
struct EtatAbstrait;

Q_DECLARE_METATYPE(std::shared_ptr<CtrlFavoris::ListeFavoris>)

// The favourites window as a module window: its kind and the two operations
// through which the other windows open it on a language and a section.
class FenFavoris : public FenModuleQt {
    Q_OBJECT

public:
    explicit FenFavoris(ContextePerso *contexte);
    ~FenFavoris() override;

    QorvDefs::eTypeModule DonneTypeModule() const override { return QorvDefs::kModuleFavoris; }
    void Rafraichis() override {}

    // Shows the favourites of that language.
    virtual void ChangeLangue(eLangue langue) = 0;
    // Makes a fixed entry current: 1 the dictionaries' favourites, 2 their
    // history, 3 the guides' favourites, 4 their history; any other value
    // selects nothing.
    virtual void SelectionneSection(int section) = 0;

    static UniChaine DonneMessageSuppressionArticle();
    static UniChaine DonneMessageSuppressionArticles();
    static UniChaine DonneMessageSuppressionElement();
    static UniChaine DonneMessageSuppressionElements();

protected:
    ContextePerso *contexte = nullptr;
};

// The number of states of the dictionaries' shared history in that language
// (the page shown now recorded first).
int DonneNbEtatsHistoriquePourLangue(eLangue langue);

// The favourites window of the application, in that language (the
// application's when it is none), shown on a section (0 keeps its entry).
// False when the program has no personal context or no favourites.
bool OuvreFenetreFavoris(eLangue langue, int section);

// What the list view paints of one row.
struct InfosElementFavori {
    QString titre;
    QString sousTitre;
    QString texteComplementaire;
    QString nomOuvrage;
    QString texteDetail;
    int type = 0;
    bool estFavori = false;
    bool estMotDicoPerso = false;
};

// The rows of the list view, painted from the window's row data: the
// headword in bold (accented for a word of a personal dictionary), the work's
// name at the right, the category or detail under it.
class ListeFavorisDeleguay : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit ListeFavorisDeleguay(FenFavorisQt *fenetre);
    void paint(QPainter *peintre, QStyleOptionViewItem const &option, QModelIndex const &index) const override;
    QSize sizeHint(QStyleOptionViewItem const &option, QModelIndex const &index) const override;

private:
    FenFavorisQt *fenetre;
};

// The entries of the tree: the section headers in bold grey, the others as a
// standard item; the in-place editor of a user list hands the name typed to
// the window (after the editor has closed, since renaming rebuilds the tree).
class ArbreFavorisDeleguay : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit ArbreFavorisDeleguay(FenFavorisQt *fenetre);
    void paint(QPainter *peintre, QStyleOptionViewItem const &option, QModelIndex const &index) const override;
    void setModelData(QWidget *editeur, QAbstractItemModel *modele, QModelIndex const &index) const override;

signals:
    // Emitted from setModelData, which Qt declares const.
    void SignalListeRenommay(int type, QString ancienNom, QString nouveauNom) const;
    void SignalErreurListeRenommay(QString message) const;

private:
    FenFavorisQt *fenetre;
};

// Hears the favourites controller and tells the window through a Qt signal,
// so that a change announced on another thread reaches it on its own.
class ReceveurNotificationsFavoris : public QObject, public ReceveurNotifications {
    Q_OBJECT

public:
    explicit ReceveurNotificationsFavoris(QObject *parent);
    ~ReceveurNotificationsFavoris() override;
    void RecoisNotification(UniChaine const &sujet) override;

signals:
    void SignalRafraichissementFavoris();
};

// The clipboard and drag formats of the favourites.
extern char const kFormatFavorisDictionnaires[];
extern char const kFormatFavorisGuides[];
extern char const kFormatListeFavoris[];
// The clipboard's reader and its cap are the model's (Favori.h).

// The tree's model: its drop rule, and a drop that hands the target entry to
// the window instead of inserting rows.
class DModeleArbreFavoris : public QStandardItemModel {
    Q_OBJECT

public:
    DModeleArbreFavoris(QTreeView *arbre, FenFavorisQt *fenetre);
    QStringList mimeTypes() const override;
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction | Qt::MoveAction; }
    bool canDropMimeData(QMimeData const *donnees, Qt::DropAction action, int rangee, int colonne,
                         QModelIndex const &parent) const override;
    bool dropMimeData(QMimeData const *donnees, Qt::DropAction action, int rangee, int colonne,
                      QModelIndex const &parent) override;
    // Qt::AccessibleTextRole: what a screen reader says of a list (its name,
    // its family, its count), computed when asked rather than stored while
    // painting, which would change the model under the paint.
    QVariant data(QModelIndex const &index, int role = Qt::DisplayRole) const override;
    Qt::DropAction DonneDerniereAction() const { return derniereAction; }

signals:
    void SignalGlisserDeposerTerminay(QModelIndex index, int type);

private:
    QTreeView *arbre;
    FenFavorisQt *fenetre;
    Qt::DropAction derniereAction = Qt::MoveAction;
};

// The tree: favourites files dropped from the desktop are imported.
class ArbreFavoris : public DTreeView {
    Q_OBJECT

public:
    explicit ArbreFavoris(QWidget *parent);
    // The drop indicator: a line above or below a list of the user's of the
    // current family, across the row and its indentation; never the style's.
    bool GereDrawPrimitive(QStyle::PrimitiveElement element, QStyleOption const *option, QPainter *painter,
                           QWidget const *widget) const override;
    // The drag carries URLs, proposes a copy, and every URL is a local file
    // whose extension is "afav" in any case.
    static bool ContientFichiersFavoris(QMimeData const *donnees, Qt::DropAction action);
    // Imports the favourites files; each refused one is named to the user.
    static void ImporteFichiers(QList<QUrl> const &urls);

signals:
    void SignalImportationListeFavoris();
    void SignalDeplaceListeFavoris(QPoint positionInsertion);

protected:
    void dragEnterEvent(QDragEnterEvent *evenement) override;
    void dragMoveEvent(QDragMoveEvent *evenement) override;
    void dropEvent(QDropEvent *evenement) override;
};

// The list view's model: as many rows as the current entry shows, holding no
// data of their own (the delegate asks the window for a row's texts when it
// paints), all of one size; a drop is taken only from the window's own drag
// and while the favourites are in their stored order. Making a list of 10,000
// current is then one insertion of rows, not 10,000 items made and announced.
class DModeleListWidget : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;
    // The window whose row data the spoken texts read.
    void MetsFenetre(FenFavorisQt *f) { fenetre = f; }
    // Rows added or removed at the end, each in one step.
    void MetsNbLignes(int nombre);
    // The size of every row; a change lays the view out again.
    void MetsTailleLignes(QSize taille);
    QSize DonneTailleLignes() const { return tailleLignes; }

    int rowCount(QModelIndex const &parent = QModelIndex()) const override { return parent.isValid() ? 0 : nbLignes; }
    // Qt::SizeHintRole: the rows' size; Qt::AccessibleTextRole: the
    // headword, the long category and the work.
    QVariant data(QModelIndex const &index, int role = Qt::DisplayRole) const override;
    // A drag's standard payload carries the size only: the drop reads the
    // window's selection, and the spoken texts are not to be made for every
    // row dragged.
    QMap<int, QVariant> itemData(QModelIndex const &index) const override;
    Qt::ItemFlags flags(QModelIndex const &index) const override;
    QStringList mimeTypes() const override;
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction | Qt::MoveAction; }
    bool canDropMimeData(QMimeData const *donnees, Qt::DropAction action, int rangee, int colonne,
                         QModelIndex const &parent) const override;

private:
    FenFavorisQt *fenetre = nullptr;
    int nbLignes = 0;
    QSize tailleLignes;
};

// The list view: its drag carries the selected favourites; a drop inside it
// reorders them.
class DListWidget : public DListView {
    Q_OBJECT

public:
    // The drop indicator while the view has the focus: a black line above or
    // below the row under the cursor, 23 pixels further left, or below the
    // last row past the end; without the focus, the style's own.
    bool GereDrawPrimitive(QStyle::PrimitiveElement element, QStyleOption const *option, QPainter *painter,
                           QWidget const *widget) const override;
    // The row before which a drop at that point places the dragged rows: the
    // row under it, or the next one from its middle line down; past the last
    // row, the last one's.
    int DonneDestinationDepot(QPoint position) const;
    DListWidget(FenFavorisQt *fenetre, QWidget *parent);
    // The payload of a drag of the selected rows.
    QMimeData *DonneDonneesGlisser() const;
    // The tests take the payload instead of running a drag.
    static void MetsEnregistreurGlisser(std::function<void(QMimeData *)> enregistreur);

signals:
    void SignalDeplacementItems(int debut, int fin, int destination);

protected:
    void startDrag(Qt::DropActions actions) override;
    void dropEvent(QDropEvent *evenement) override;

private:
    FenFavorisQt *fenetre;
};

class FenFavorisQt : public FenFavoris {
    Q_OBJECT

public:
    enum eTypeListe : int {
        eFavorisMots = 0,
        eHistoriqueDictionnaires = 1,
        eFavorisArticles = 2,
        eHistoriqueGuides = 3,
        eListePersoMots = 4,
        eListePersoArticles = 5,
    };
    enum eRoles : int {
        RoleTypeListe = Qt::UserRole + 3,
        RoleNbElements = Qt::UserRole + 4,
        RoleEntete = Qt::UserRole + 5,
        RoleListe = Qt::UserRole + 6,
    };

    // The single window, built on first use with that context.
    static FenFavorisQt *DonneInstance(ContextePerso *contexte);
    static FenFavorisQt *DonneInstanceSiExiste();
    // Deletes the single window, if any.
    static void LibereInstance();
    // Records the window's factory with the application (module kind 8).
    static void InscrisFabrique();

    ~FenFavorisQt() override;

    // ---- FenFavoris ----
    void ChangeLangue(eLangue langue) override;
    void SelectionneSection(int section) override;

    // ---- FenModule ----
    void Affiche() override;
    bool Ferme(bool silencieux) override;
    void MetsAJourApparence() override { RafraichisTout(); }

    // ---- FenModuleQt ----
    void CreeMenus() override;
    void MetsAJourActionsLangue() override;
    void MetsLangue(eLangue l) override { ChangeLangue(l); }
    QPoint DonnePositionSauvegardee() override;
    GeometrieFenetre DonneClesGeometrie(bool pourRetablir, bool ecranBasseResolution) override;
    void SauvegardePosition(QPoint position) override;
    QSize DonneTailleMinimale() override { return QSize(700, 350); }
    UniChaine DonneTexteSelectionne() override;
    eLangue DonneLangue() const override { return eLangue::Invalide; }
    void TraiteBoutonNavigation(int) override {}

    // ---- Contents ----
    void RafraichisTout();
    void RafraichisArbre();
    void RafraichisListeElements();
    InfosElementFavori DonneInfosElement(int rang);
    FavoriPtr DonneFavori(int rang) const;
    std::vector<FavoriPtr> DonneFavorisSelectionnes() const;
    int DonneRangFavori(FavoriPtr const &favori) const;
    CtrlFavoris::ListeFavorisPtr DonneListePourType(int type, UniChaine const &nom) const;
    int DonneNbElements() const;
    UniChaine DonneNomListeCourante() const;
    UniChaine DonneTitreListe() const;
    UniChaine DonneTexteCompteur() const;
    int DonneTypeCourant() const;
    eLangue DonneLangueAffichee() const { return langue; }
    static QList<int> DonneTypesMots() { return {eFavorisMots, eListePersoMots, eHistoriqueDictionnaires}; }
    static QList<int> DonneTypesArticles() { return {eFavorisArticles, eListePersoArticles, eHistoriqueGuides}; }
    void AjouteNouvelleListe(CtrlFavoris::eTypeListeFavoris type, UniChaine const &nom, eLangue l);
    bool PeutColler() const;
    // The context menus as they are about to show (the list view's, and the
    // tree's at a point of its viewport: none unless a user list is current).
    QMenu *RemplisMenuContextuelListes();
    QMenu *RemplisMenuContextuelPanneauGauche(QPoint const &position);
    // The clipboard format of the current entry's family.
    QString DonneFormatFamille() const;
    QByteArray DonneJsonSelection() const;
    ContextePerso *DonneContexte() const { return contexte; }

    // The file dialogs of the export and the import; the tests answer
    // instead of the user. Arguments: parent, caption, directory or
    // proposed name, filter, whether a file is saved; an empty answer
    // cancels. None installed: QFileDialog.
    using SelecteurFichier = std::function<QString(QWidget *, QString const &, QString const &, QString const &, bool)>;
    static void MetsSelecteurFichier(SelecteurFichier selecteur);

    // ---- For the tests ----
    QTreeView *DonneArbre() const { return arbreListes; }
    QStandardItemModel *DonneModeleArbre() const { return modeleArbre; }
    QListView *DonneListeElements() const { return listeElements; }
    QLabel *DonneEtiquetteTitre() const { return etiquetteTitre; }
    QLabel *DonneEtiquetteCompteur() const { return etiquetteCompteur; }
    QToolButton *DonneBoutonOptions() const { return boutonOptions; }
    QToolButton *DonneBoutonAjoutListe() const { return boutonAjoutListe; }
    QMenu *DonneMenuOptions() const;
    DControleBoutonsExclusifs *DonneBoutonsLangue() const { return boutonsLangue; }
    QStandardItem *DonneEntreeSection(int section) const;

public slots:
    void PriseActionMenu(int identifiant) override;
    void PriseChangeListe(QModelIndex const &courant, QModelIndex const &precedent);
    void PriseDoubleClic(QModelIndex const &index);
    void PriseItemSelectionnay(QModelIndex const &index);
    void PriseChangeLangue();
    void PriseBasculeLangueChangay(bool coche);
    void PriseAjouterNouvelleListeMots();
    void PriseAjouterNouvelleListeArticles();
    void PriseSupprimeListeSelectionnay();
    void PriseDemandeSuppressionItemsSelectionnes();
    void PriseSupprimeItemsSelectionnes();
    void PriseVideListeAffichay();
    void PriseRenommeListe(int type, QString ancienNom, QString nouveauNom);
    void PriseErreurRenommeListe(QString message);
    void PriseRafraichissementFavoris();
    void PriseExporterListeCourante();
    void PriseImporterListeFavoris();
    void PriseCopierElementsSelectionnay();
    void PriseCouperElementsSelectionnay();
    void PriseCollerElementPressePapier();
    void PriseGlisserDeposerItemCourantDansListe(QModelIndex const &index, int type);
    void PriseImporterListeFavorisParDragDrop();
    void PriseDeplacementItems(int debut, int fin, int destination);
    void PriseDeplaceListeFavoris(QPoint positionInsertion);
    void PriseAfficheMenuContextuelListes(QPoint const &position);
    void PriseAfficheMenuContextuelPanneauGauche(QPoint const &position);
    void PriseOuvreEditeurNom();

protected:
    void closeEvent(QCloseEvent *evenement) override;
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    explicit FenFavorisQt(ContextePerso *contexte);

    void RemplisFavorisMots();
    void RemplisFavorisArticles();
    void RemplisFavorisDefaut(bool guides);
    void RemplisHistoriqueDictionnaires();
    void RemplisHistoriqueGuides();
    void RemplisHistorique(bool guides);
    void RemplisListesMots();
    void RemplisListesArticles();
    void RemplisListes(bool guides);
    void AjouteListe(CtrlFavoris::ListeFavorisPtr const &liste, bool guides);
    void RemplisMenuOptions();
    void MemoriseSelection();
    void RetablisSelection(bool defiler);
    void DeselectionneElements();
    void ReselectionneListeCourante();
    void RendsCourante(QStandardItem *entree);
    void ViderHistoriques();
    void RetireDeLHistorique(bool guides, QList<int> const &rangs);
    void EffaceHistorique(bool guides);
    std::vector<FavoriPtr> const *FavorisAffiches() const;
    std::vector<FavoriPtr> DonneFavorisListe(CtrlFavoris::ListeFavorisPtr const &liste) const;
    bool Demande(UniChaine const &question);
    void ConnecteChangementListe(bool connecter);
    // The rows' size: the list view's width less its scroll bar, the height
    // of a history entry or of a favourite.
    QSize DonneTailleLignes() const;

    ArbreFavoris *arbreListes = nullptr;
    DModeleArbreFavoris *modeleArbre = nullptr;
    eLangue langue = eLangue::Francais;
    QStandardItem *entreeDictionnaires = nullptr;
    QStandardItem *entreeGuides = nullptr;
    QStandardItem *entreeFavorisMots = nullptr;
    QStandardItem *entreeHistoriqueDictionnaires = nullptr;
    QStandardItem *entreeFavorisArticles = nullptr;
    QStandardItem *entreeHistoriqueGuides = nullptr;
    DControleBoutonsExclusifs *boutonsLangue = nullptr;
    QLabel *etiquetteTitre = nullptr;
    QLabel *etiquetteCompteur = nullptr;
    QLabel *etiquetteImage = nullptr;
    QFrame *panneauDroit = nullptr;
    QFrame *panneauGauche = nullptr;
    QIcon iconeListeMots;
    QIcon iconeListeArticles;
    ListeFavorisDeleguay deleguayListe;
    ArbreFavorisDeleguay deleguayArbre;
    std::vector<FavoriPtr> favorisAReselectionner;
    QList<int> rangsAReselectionner;
    std::map<UniChaine, std::vector<FavoriPtr>> favorisListesArticles;
    std::map<UniChaine, std::vector<FavoriPtr>> favorisListesMots;
    std::vector<FavoriPtr> favorisMots;
    std::vector<FavoriPtr> favorisArticles;
    // Owned copies, the newest first.
    std::vector<EtatAbstrait *> historiqueDictionnaires;
    std::vector<EtatAbstrait *> historiqueGuides;
    std::map<Favori const *, UniChaine> textesDetail;
    DListWidget *listeElements = nullptr;
    DModeleListWidget *modeleListe = nullptr;
    std::map<eLangue, int> typeParLangue;
    std::map<eLangue, CtrlFavoris::ListeFavorisPtr> listeParLangue;
    DMiniSplitter *separateur = nullptr;
    QToolButton *boutonOptions = nullptr;
    QToolButton *boutonAjoutListe = nullptr;
    DMenu *menuOptions = nullptr;
    DMenu *menuListe = nullptr;
    DMenu *menuPanneauGauche = nullptr;
    ReceveurNotificationsFavoris *receveur = nullptr;
    QMetaObject::Connection connexionChangementListe;
    bool enReconstruction = false;
};
