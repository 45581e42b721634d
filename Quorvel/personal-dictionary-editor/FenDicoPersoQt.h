#pragma once

// The personal dictionaries window: the list of documents on the left, the
// entries of the selected ones in the middle under their title, count and
// sort-and-filter button, the entry being edited on the right, a toolbar of
// entry commands, the "Fichier" and "Édition" menus and the window's 32
// commands. The controller holds every document and entry decision; this
// window turns gestures into its calls and does what needs widgets. The edit
// section's panels come from the entry editors' seam; without them the
// section stays empty. One window per process (module kind 5). GUI thread
// only.

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QList>
#include <QPointer>

#include "Quorvel/personal-dictionaries-window/FenDicoPersoAbs.h"
#include "Quorvel/personal-dictionary-editor/FabriquePanneauxEditionQt.h"

class DLabelElision;
class DMenu;
class DMiniSplitter;
class FenInfosDocumentPersonnel;
class PanneauEditionAbs;
class QFrame;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class VueListeDicosQt;
class VueListeMotsQt;

class FenDicoPersoQt : public FenDicoPersoAbs {
    Q_OBJECT

public:
    static constexpr char const kCleX[] = "fenetres_DPI/DictionnairesPersonnels/X";
    static constexpr char const kCleY[] = "fenetres_DPI/DictionnairesPersonnels/Y";
    static constexpr char const kCleW[] = "fenetres_DPI/DictionnairesPersonnels/W";
    static constexpr char const kCleH[] = "fenetres_DPI/DictionnairesPersonnels/H";
    static constexpr char const kCleMax[] = "fenetres_DPI/DictionnairesPersonnels/max";
    static constexpr char const kCleSeparateur[] = "fenetres_DPI/DictionnairesPersonnels/positionSeparateur";

    explicit FenDicoPersoQt(ContextePerso *contexte);
    ~FenDicoPersoQt() override;

    // The program's window: the maker the application's start-up registers.
    static void InscrisFabrique();

    // ---- FenModule ----
    // Both bring the window forward, its saved geometry restored when it was
    // hidden.
    void Affiche() override;
    void Montre() override { Affiche(); }
    bool Ferme(bool silencieux) override;
    void Minimise() override;

    // ---- FenModuleQt ----
    void CreeMenus() override;
    void MetsAJourActionsLangue() override;
    void MetsLangue(eLangue langue) override;
    void RetablisFenetre(bool reduireSiTropGrand) override;
    void SauvegardeFenetre() override;
    QPoint DonnePositionSauvegardee() override;
    GeometrieFenetre DonneClesGeometrie(bool pourRetablir, bool ecranBasseResolution) override;
    void SauvegardePosition(QPoint position) override;
    QSize DonneTailleMinimale() override { return QSize(0, 250); }
    UniChaine DonneTexteSelectionne() override { return DonneSelectionFocus(); }

    // ---- What the controller asks of the window ----
    void ActiveAction(eAction action, bool active) override;
    bool ActionEstActive(eAction action) const override;
    void ActiveFiltreLangue(bool active) override;
    void MetsAJourInfobulleAction(eAction action) override;
    void MetsTexteComptes(UniChaine const &texte) override;
    void MetsTitreDocument(UniChaine const &titre) override;
    void AfficheInfosDocument(int mode) override;
    void CocheFiltreLangue(int filtre) override;
    void TransmetsAuPanneauEdition(bool force, bool quitte) override;
    void AfficheMessagesPanneau(std::vector<DAlerteInfo> const &messages) override;
    void EffaceMessagesPanneau() override;
    void DonneFocusPanneauEdition() override;
    std::vector<UniChemin> AjouteDocumentsExistants(int type) override;
    UniChemin ImporteDocument(int type) override;
    UniChemin ExporteDocument(int type, UniChaine const &nom) override;
    void AfficheDansExplorateur(UniChemin const &fichier) override;
    void AfficheRapportImportation(ResultatImportationDicoPerso const &resultat) override;
    void QuitteApplication() override;
    void FermeFenetre() override;
    nbk::ChaineN ChoisisListeRegles() override;
    void MetsAJourPanneauEdition() override;
    QWidget *DonneVueActive() const override { return zoneFocus; }

    // ---- The window's own operations ----
    // The target of new entries of the kind: none (null), the only one
    // without asking, else the user's choice (null when he cancels).
    nbk::ChaineN ChoisisDocumentCible(int type, bool plusieursMots);
    // The words the corrector sends: into the dictionary the user chooses;
    // false when none received them.
    using FenDicoPersoAbs::AjouteMotsDuCorrecteur;
    bool AjouteMotsDuCorrecteur(nbk::ListeC<rdico::MotPourAjoutDuCorrecteur> const &mots);
    bool AjouteMotDuCorrecteur(UniChaine const &texte);
    // The sharing dialogs of the online account, each window-modal.
    void OuvrePublication() override;
    void OuvreAttribution() override;
    void OuvreRecuperation() override;
    void OuvrePublicationsLibres() override;

    // The edit section shows the panel of that kind (0 none, 1 word, 2 rule).
    void ChoisisPanneau(int type);
    void RafraichisPanneauCourant();
    void FermePanneauCourant();
    PanneauEditionAbs *DonnePanneauCourant() const { return panneauCourant; }
    int DonneTypePanneauCourant() const { return typePanneauCourant; }
    QWidget *DonneWidgetPanneau(int type) const;

    QAction *CreeAction(int identifiant);
    QAction *CreeActionFenetre(int identifiant, QString const &libelle, QWidget *parent, Qt::ShortcutContext contexte);
    static QString DonneRaccourci(int identifiant);
    QAction *DonneActionFenetre(int identifiant) const;
    QAction *DonneActionBarreMenus(int identifiant) const override;
    void ActiveBoutonTri(bool actif);
    void MetsCriteresTri(int colonne, bool croissant);
    void CocheActionsTri(int colonne, bool croissant) override
    {
        if (menuTri != nullptr)
            MetsCriteresTri(colonne, croissant);
    }
    void AppliqueTri();
    // The zone that holds the focus (document list, entry list, edit section,
    // or the previous one); changed says whether it differs from before.
    QWidget *DonneZoneFocus(bool &change) override;
    UniChaine DonneSelectionFocus();
    bool BoutonAjoutAFocus() const override;

    // The splitter preference: the three pane widths, or nothing for a value
    // that is not one (empty, cut short, of another format, not three numbers).
    static std::optional<QList<int>> LisPositionsSeparateurs(QByteArray const &octets);
    static QByteArray EcrisPositionsSeparateurs(QList<int> const &tailles);

    // For the tests and the lists.
    VueListeDicosQt *DonneVueDicos() const { return vueDicos; }
    VueListeMotsQt *DonneVueMots() const { return vueMots; }
    DMiniSplitter *DonneSeparateurExterne() const { return separateurExterne; }
    DMiniSplitter *DonneSeparateurInterne() const { return separateurInterne; }
    QToolButton *DonneBoutonAjout() const { return boutonAjout; }
    QToolButton *DonneBoutonBarre(int identifiant) const;
    QToolButton *DonneBoutonTri() const { return boutonTri; }
    QToolButton *DonneBoutonPartage() const { return boutonPartage; }
    QToolButton *DonneBoutonAutresActions() const { return boutonAutresActions; }
    DMenu *DonneMenuTri() const { return menuTri; }
    DMenu *DonneMenuFichier() const { return menuFichier; }
    DMenu *DonneMenuEdition() const { return menuEdition; }
    QLabel *DonneLabelExplication() const { return labelExplication; }
    DLabelElision *DonneLabelTitre() const { return labelTitre; }
    QFrame *DonneBandeauListeMots() const { return bandeauListeMots; }
    QFrame *DonneSectionEdition() const { return sectionEdition; }
    QScrollArea *DonneScrollEdition() const { return scrollEdition; }
    // The panel widget the edit section shows.
    QWidget *DonneWidgetPanneauMontre() const;
    FenInfosDocumentPersonnel *DonneFenInfos() const { return fenInfos; }

signals:
    void SignalRouletteZoom(int delta);

public slots:
    void PriseActionMenu(int identifiant) override;
    void PriseAffichageMenuDuMenuBar();
    void PriseFaireAction();
    void PriseMetAJourMenuPartage();
    void PriseLanceDictionnaire(int valeur) override;
    void PriseLanceGuide(int valeur) override;
    void PriseMetsAJourMenuAjout();
    void BasculeTraceSynchro();

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;
    void keyPressEvent(QKeyEvent *evenement) override;
    void closeEvent(QCloseEvent *evenement) override;

private:
    void AppliqueFeuilleDeStyle();
    void ConstruisMenuTri();
    void MetsAJourMenuTri();
    void AjusteLargeurBandeau();
    void AppliqueTaillesEnAttente();
    void MetsAJourMenuFichier();

    VueListeDicosQt *vueDicos = nullptr;
    VueListeMotsQt *vueMots = nullptr;
    QFrame *sectionEdition = nullptr;
    QToolButton *boutonAjout = nullptr;
    std::map<int, QToolButton *> boutonsBarre;
    QScrollArea *scrollEdition = nullptr;
    // The scroll area's widget: every panel, one page each.
    QStackedWidget *pilePanneaux = nullptr;
    DMiniSplitter *separateurExterne = nullptr;
    DMiniSplitter *separateurInterne = nullptr;
    QPointer<QWidget> zoneFocus;
    QToolButton *boutonTri = nullptr;
    QToolButton *boutonPartage = nullptr;
    QToolButton *boutonAutresActions = nullptr;
    QLabel *labelExplication = nullptr;
    DLabelElision *labelTitre = nullptr;
    QAction *entreeColonneTri = nullptr;
    QAction *entreeOrdreTri = nullptr;
    QMenu *menuPartage = nullptr;
    QFrame *bandeauListeMots = nullptr;
    DMenu *menuTri = nullptr;
    DMenu *menuAjout = nullptr;
    DMenu *menuAutresActions = nullptr;
    DMenu *menuFichier = nullptr;
    DMenu *menuEdition = nullptr;
    QAction *actionTrace = nullptr;
    bool altALaConstruction = false;
    // The panels by kind (0 none, 1 word, 2 rule) and their widgets.
    std::map<int, PanneauEditionAbs *> panneaux;
    std::map<int, QWidget *> widgetsPanneaux;
    PanneauEditionAbs *panneauCourant = nullptr;
    int typePanneauCourant = 0;
    FenInfosDocumentPersonnel *fenInfos = nullptr;
    bool enDestruction = false;
    // A key handed on to the word list: one that the list leaves climbs back
    // to the window through its parents and must not be handed on again.
    bool toucheTransmise = false;
    std::optional<QList<int>> taillesEnAttente;
};
