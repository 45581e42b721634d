#pragma once

// The corrector window's menus and actions: the catalogue of its commands,
// the menus built from it, the dispatch of a triggered action, the states of
// the actions that follow what the current correction allows, and the
// context menus the zones ask for. The window owns one and forwards its
// menu operations to it; the menus reach the window only through
// IHoteMenusCorrecteur, and the current zone and its controller only through
// ICibleMenusCorrecteur.
//
// GUI thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QHash>
#include <QMenu>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QVariant>

#include "Quorvel/detections/CommandesCorrecteur.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/types/IdMot.h"

class DMenu;
class DMenuBar;
class Filtre;
class QAction;
class QActionGroup;
class QEvent;
class QMenu;
class QWidget;
class ZoneCorrection;

// A filter of similar detections, as the controller lists them for the
// current detection. The unique identifier is what the menu keeps: the filter
// is looked up again when its entry is chosen.
struct EntreeFiltreSemblable {
    QString nom;
    QString idUnique;
    bool actif = true;
};

// A guide article of the current detection.
struct EntreeArticleGuide {
    QString titre;
    IdArticle article;
};

// The operations of the current zone and of its controller that the menus
// call. Every operation has a neutral body: a zone that lacks one does
// nothing for it.
class ICibleMenusCorrecteur {
public:
    ICibleMenusCorrecteur() = default;
    ICibleMenusCorrecteur(ICibleMenusCorrecteur const &) = delete;
    ICibleMenusCorrecteur &operator=(ICibleMenusCorrecteur const &) = delete;
    virtual ~ICibleMenusCorrecteur() = default;

    // ---- The controller ----
    virtual void ExecuteCommande(eCommandesCorrecteur /*commande*/, int /*contexte*/) {}
    virtual void ExecuteCommandeParDefaut(bool /*alternee*/) {}
    virtual void BasculeInfobulle(bool /*majuscule*/) {}
    virtual void FermeInfobulleEtPropositions() {}
    virtual void AjouteMotsAuxDictionnaires() {}
    virtual void EnvoieCourriel() {}
    virtual void CopieEtFerme() {}
    virtual void MetsFormatTexte(int /*format*/) {}
    virtual void RetablisBarreNavigationInitiale() {}
    // 1 French, 2 English.
    virtual int DonneLangue() const { return 1; }
    virtual eCommandesCorrecteur DonneCommandesPermisesPourMenu(eTypeMenuC /*type*/,
                                                                eCommandesCorrecteur &actives) const
    {
        actives = cmdAucune;
        return cmdAucune;
    }
    // The controller's whole active set.
    virtual eCommandesCorrecteur DonneCommandesActives() const { return cmdAucune; }
    virtual void MetsAJourCommandesPermises() {}
    virtual QString DonneTexteUniformiser(eCommandesCorrecteur /*actives*/, int /*type*/) const { return {}; }
    virtual QString DonneTexteUniformiserAutres() const { return {}; }
    virtual QString DonneTexteRemplacer() const { return {}; }
    virtual std::vector<EntreeArticleGuide> DonneArticlesGuides() const { return {}; }
    virtual void OuvreGuidesSurArticle(IdArticle /*article*/) {}
    virtual std::vector<EntreeFiltreSemblable> DonneFiltresSemblables() const { return {}; }
    // The filter of that identifier in the current list is shown as a
    // grouping; false when the list holds it no more.
    virtual bool AfficheFiltreSemblable(QString const & /*idUnique*/) { return false; }
    // 1 the selection is forced to exactly that language, -1 among others, 0 not.
    virtual int DonneEtatLangueForcee(eCommandesCorrecteur /*commande*/) const { return 0; }
    virtual bool EstLangueForceeChoisie(eCommandesCorrecteur /*commande*/) const { return false; }
    // The controller is in a correction or style mode, or its prism is within
    // the rephrasing prism.
    virtual bool EstModeCorrectionOuReformulation() const { return true; }
    virtual bool FiltreCourantEstReformulation() const { return false; }
    virtual bool FiltreCourantEstStyle() const { return false; }
    // The prisms menu lists that prism.
    virtual bool EstPrismeDeMenu(Filtre const * /*prisme*/) const { return true; }
    virtual bool EstModeRechercheLibre() const { return false; }
    // The current favourite can be removed from the navigation bar.
    virtual bool FavoriCourantRetirable() const { return false; }
    virtual void ActualiseFavorisCourant(bool /*niveauQuelconque*/) {}
    // The control bar's language actions (3, 1, 2 shown; 6, 4, 5 processed).
    virtual QAction *DonneActionLangueBarre(int /*numero*/) const { return nullptr; }

    // ---- The zone ----
    virtual void RedessineTexteCorrige() {}
    virtual void DonneFocusTexte() {}
    virtual void EffaceOuvertureParSurvol() {}
    virtual void SelectionnePrismeTypographie() {}
    virtual void AffichePropositionsLexicales() {}
    virtual void AffichePropositionsSynonymes() {}
    virtual void SelectionneVoletVoisin(bool /*suivant*/) {}
    virtual bool AVoletVoisin(bool /*suivant*/) const { return false; }
    virtual void DeploieSelectionDetections(bool /*deploie*/) {}
    // -1: not one selected row with occurrences; 0 collapsed; 1 expanded.
    virtual int EtatCommandeDeploiement() const { return -1; }
    virtual void AfficheCodeSourceDocumentCourant() {}
    virtual void EnregistreDocument() {}
    virtual void EnregistreTousLesDocuments() {}
    virtual void Couper() {}
    virtual void Copier() {}
    virtual void Coller() {}
    virtual void AfficheRechercheSelonFocus(int /*genre*/) {}
    virtual void SelectionneTout() {}
    virtual void AnnuleOuRetablis(bool /*annuler*/) {}
    virtual void BasculeFavori(bool /*retirer*/) {}
    virtual void Imprime() {}
    virtual void CopieExplicationInfobulle() {}
    virtual QString DonneTexteSelectionne() const { return {}; }
    virtual bool PeutAnnuler() const { return false; }
    virtual bool PeutRetablir() const { return false; }
    virtual QString DonneTexteAnnulation() const { return {}; }
    virtual QString DonneTexteRetablissement() const { return {}; }

    // ---- Settings ----
    virtual bool DetectionsIgnoreesMasquees() const { return false; }
    virtual void BasculeMasquerDetectionsIgnorees() {}
    virtual bool TraiteDetectionsMultiples() const { return false; }
    virtual bool ReglageDialogues(bool /*style*/) const { return false; }
};

// What the menus ask of their window. Operations added later have a default
// body, so that every window builds while the two sides grow apart.
class IHoteMenusCorrecteur {
public:
    IHoteMenusCorrecteur() = default;
    IHoteMenusCorrecteur(IHoteMenusCorrecteur const &) = delete;
    IHoteMenusCorrecteur &operator=(IHoteMenusCorrecteur const &) = delete;
    virtual ~IHoteMenusCorrecteur() = default;

    // The current tab's zone; null when the window has no tab.
    virtual ZoneCorrection *DonneZoneCourante() const = 0;
    // The window corrects a folder of documents.
    virtual bool EstMultiDocument() const = 0;
    // The window's mode switch shows rephrasing.
    virtual bool EstModeReformulation() const = 0;
    // The window as a widget (parent of dialogs and menus).
    virtual QWidget *DonneWidgetFenetre() = 0;
    // The window's menu bar; null before it is built.
    virtual DMenuBar *DonneBarreMenus() const = 0;

    // The window holds at least one tab.
    virtual bool AUnOnglet() const { return DonneZoneCourante() != nullptr; }
    // The window's own operations the dispatcher calls.
    virtual void MetsLangueFenetre(int /*langue*/) {}
    virtual void BasculeModeReformulation() {}
    virtual void FermeFenetre() {}
    virtual void DemandeFermetureApplication() {}
    virtual void LanceEditeurInterne(bool /*avecDemandeFichier*/) {}
    virtual void OuvreDossier() {}
    virtual void OuvreExclusionDocuments() {}
    virtual void BasculeListeDetections() {}
    virtual void RetireFavoriBarre() {}
    virtual void ConfigureBarreNavigation() {}
    virtual void ActualiseBarreFavoris(bool /*relire*/) {}
    virtual void ActualiseActionsBarreNavigation() {}
    virtual void ClicAnalyseDetaillee() {}
    virtual void AfficheRechercheLinguistique() {}
    virtual void MetsEncodageDocumentCourant(int /*encodage*/) {}
    // The menu-dispatch flag of the window, raised while a menu command runs.
    virtual void MetsDispatchMenu(bool /*leve*/) {}
    // A prism chosen from a menu: the favourites bar selects it (the mode
    // already follows it).
    virtual void SelectionnePrismeFavori(QString const & /*idUnique*/) {}
    // The prisms menu of a favourites-bar button has closed.
    virtual void OublieBoutonMenuFavoris() {}
    // The application's own handling of an identifier; true when handled.
    virtual bool TraiteActionApplication(int /*identifiant*/) { return false; }
    // The standard menus of the window (title strip, window menus, their
    // connections, the "Encodage" menu), made before the corrector's own.
    virtual void CreeMenusStandards(DMenuBar * /*barre*/) {}
    // The window's current language (1 French, 2 English) and whether French
    // is an active language.
    virtual bool ListeDetectionsVisible() const { return true; }
    virtual bool FrancaisActif() const { return true; }
    virtual bool AnglaisActif() const { return true; }
    virtual bool AnglaisPrefere() const { return false; }
};

class MenusFenCorrecteur : public QObject {
    Q_OBJECT

public:
    explicit MenusFenCorrecteur(IHoteMenusCorrecteur &hote, QObject *parent = nullptr);
    ~MenusFenCorrecteur() override;

    // Builds the window's menus and their actions in the bar.
    void CreeMenus(DMenuBar *barre);
    // Carries out the action of the identifier on the current zone.
    void PriseActionMenu(int identifiant);
    // Brings the actions of the opening menu up to date.
    void PriseDesactiveActionsAuBesoin(QMenu *menu);
    // The actions follow the commands the current correction allows.
    void AjusteMenuEtBoutons(eCommandesCorrecteur commandes);
    // Fills a context menu of the kind with the shown commands, enabled by
    // the active ones; answers the number of entries added, separators
    // included.
    int RemplisMenuContextuel(QMenu *menu, int genre, eCommandesCorrecteur montrees, eCommandesCorrecteur actives,
                              bool depuisInfobulle = false);
    // The document and selection language menus follow the controller.
    void ActualiseMenusLangues();
    // The bar's action of an identifier; null when there is none.
    QAction *DonneAction(int identifiant) const;

    // The builders, in the order CreeMenus runs them.
    void CreeMenuCorrecteur(DMenuBar *barre);
    void CreeMenuDetections(DMenuBar *barre);
    void CreeActionsCorrection(DMenuBar *barre);

    // The dynamic parts of the menus.
    void ActualiseMenuDetections();
    void ActualiseMenuLangueDocument();
    void ActualiseMenuLangueSelection();
    int AjouteActionsFiltres(QMenu *menu);
    // The margin, detail-pane and prisms menus, filled (not shown); each
    // answers the number of actions it holds.
    int RemplisMenuMarge(QMenu *menu);
    int RemplisMenuPanneauDetail(QMenu *menu, bool panneauOffreCommande);
    int RemplisMenuPrismes(QMenu *menu, bool prismeCorrTypo);

    // The same menus shown at a position of the screen, when they hold an
    // entry (one menu of the window's, reused).
    void AfficheMenuContextuel(int genre, eCommandesCorrecteur montrees, eCommandesCorrecteur actives,
                               QPoint const &position, bool depuisInfobulle = false);
    void AfficheMenuMarge(QPoint const &position);
    void AfficheMenuPanneauDetail(QPoint const &position, bool panneauOffreCommande);
    void AfficheMenuPrismes(QPoint const &position, bool prismeCorrTypo);
    // The menu those show; null before the first.
    QMenu *DonneMenuContextuel() const { return menuContextuel; }

    // The tooltips kept for the correction mode, by identifier.
    QHash<int, QString> const &DonneInfobullesSauvegardees() const { return infobullesSauvegardees; }
    // The commands last handed to AjusteMenuEtBoutons.
    eCommandesCorrecteur DonneCommandesDisponibles() const { return commandesDisponibles; }
    // The undo and redo actions of the last opening of the edit menu.
    QAction *DonneActionAnnulerPile() const { return actionAnnulerPile; }

    // Where the menus find the current zone's operations; by default an
    // adapter over the host's current zone. A provider answering null stands
    // for a window without a tab.
    void MetsFournisseurCible(std::function<ICibleMenusCorrecteur *()> fournisseur);
    // The window has seen a tab change: the next adjustment is never skipped.
    void NoteChangementOnglet() { ongletChange = true; }

    // How shortened a selected word is in the texts of 1066 and 1067.
    static QString RaccourcisMot(QString const &mot);

private:
    ICibleMenusCorrecteur *DonneCible() const;
    void Execute(ICibleMenusCorrecteur &cible, int identifiant);
    bool ExecuteDynamique(ICibleMenusCorrecteur &cible, int identifiant);
    void Ajoute(QMenu *menu, int identifiant, int &compte, QAction *&dernierSeparateur, bool &depuisSeparateur);
    void AjusteEdition(ICibleMenusCorrecteur &cible);
    void AjusteCorrecteur(ICibleMenusCorrecteur &cible);
    void AjusteDetections(ICibleMenusCorrecteur &cible);
    void AjouteMenuPrismes(DMenu *menu);

    IHoteMenusCorrecteur &hote;
    DMenuBar *barre = nullptr;
    std::function<ICibleMenusCorrecteur *()> fournisseur;
    std::unique_ptr<ICibleMenusCorrecteur> adaptateur;
    QHash<int, QString> infobullesSauvegardees;
    eCommandesCorrecteur commandesDisponibles = cmdAucune;
    eCommandesCorrecteur commandesPrecedentes = cmdAucune;
    QString motPrecedent;
    bool ajustementFait = false;
    int nbArticlesMenu = 0;
    bool ongletChange = true;
    QMenu *MenuAAfficher();
    // The catalogue's actions, found at every adjustment without the bar's
    // ordered map.
    QAction *ActionFixe(int identifiant) const;

    // The actions the command-state rules set, and the rules of the three
    // tables (always, correction mode, other modes) whose action exists,
    // each with the place of its action there, found once when the menus are
    // built: an adjustment runs at every selection change.
    struct RegleCompilee {
        uint64_t requis;
        uint64_t exclus;
        uint8_t place;
        // The bit of the rule's guard in the mask of the guards F holds.
        uint8_t garde;
        // Sets the enabled state; otherwise the visibility.
        bool active;
        bool inverse;
        // Reads the controller's whole active set instead of F.
        bool actives;
    };
    void PrepareRegles();
    QHash<int, QAction *> actionsFixes;
    std::vector<QAction *> actionsRegles;
    std::vector<RegleCompilee> reglesCompilees[3];
    // The "&Détections" entries whose visibility its opening sets.
    std::vector<QAction *> actionsDetections;
    // The filters of similar detections the sub-menu shows now, and whether
    // no filter key of its entries has been changed since it was filled.
    std::vector<EntreeFiltreSemblable> filtresAffiches;
    bool clesFiltresIntactes = false;
    bool eventFilter(QObject *objet, QEvent *evenement) override;

    // The texts of 1066 and 1067, kept for the interface language and the
    // word they were made for: most selection changes keep the word.
    struct TextesRecherches {
        DLocale locale;
        bool prets = false;
        QString trouverMots;
        QString trouverSynonymes;
        QString mot;
        // Made when first asked for that word.
        QString proches;
        QString synonymes;
    };
    TextesRecherches textesRecherches;
    QString const &TexteRecherche(bool synonymes, bool avecMot, QString const &mot, DLocale const &locale);
    QPointer<QMenu> menuContextuel;
    QPointer<QAction> actionAnnulerPile;
    QPointer<QAction> actionRetablirPile;
};
