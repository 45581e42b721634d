#pragma once

// The base of the program's module windows (corrector, dictionaries, guides,
// personal dictionaries, preferences, favourites, internal editor): the
// FenModule the application object follows, with what every such window
// shares:
// - its menus: the menu bar's actions, the zoom actions, the list of open
//   windows at the end of the view menu, the favourites and update actions;
// - its geometry: size, position, zoom and maximised state kept in the
//   per-user preferences under keys each window gives (GeometrieFenetre);
// - its frame: a frameless window whose compact title strip is the caption,
//   resized from its edges and moved from its title area (ZonesCadreFenetre);
// - small shared routines: minimum widths, tooltips with interpreted markup,
//   the minimum size from the application font.
//
// A subclass makes its title strip, menus and panels, records them
// (MetsBarreTitre, MetsWidgetsZoneTitre, MetsWidgetsHorsZoneTitre,
// MetsGlissoirZoom), then calls InitialiseCadreFenetre and ConnecteMenus.
// Every virtual operation has a neutral answer here. GUI thread only.

#include <optional>
#include <set>
#include <vector>

#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTimer>

#include "Quorvel/application-core/FenModule.h"
#include "libcorekit/markup/InterpreteurChaineSemantique.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libguikit/core/DGlissoirZoom.h"

class AgentTexteur;
class ContextePerso;
class DMenuOuvrageMinimale;
class InfosInterfaceTexteur;
class QAction;
class QWindow;

// Where a window's geometry is kept, and what it takes when nothing is.
struct GeometrieFenetre {
    int x = -1;
    int y = 0;
    int hauteur = 0;
    int largeur = 0;
    bool maximisee = false;
    int zoom = 0;
    // Preference keys (per-user store); an empty key is neither read nor
    // written.
    QString cleHauteur;
    QString cleLargeur;
    QString cleZoom;
    QString cleMaximisee;
};

class FenModuleQt : public QMainWindow, public FenModule {
    Q_OBJECT

public:
    // How the window is framed: by the window system, or by itself (frameless,
    // its title strip being the caption).
    enum eModeCadre : int { kCadreSysteme = 0, kCadrePropre = 3 };

    // The context is not owned and may be null (windows of the tests).
    explicit FenModuleQt(ContextePerso *contexte = nullptr);
    ~FenModuleQt() override;

    // ---- FenModule ----
    // Module kind 0 here; each window gives its own.
    QorvDefs::eTypeModule DonneTypeModule() const override;
    // Closes the window (a window with unsaved work refuses in its override);
    // true when it closed.
    bool Ferme(bool silencieux) override;
    void Montre() override;
    void Cache() override;
    QWidget *DonneWidget() override { return this; }
    // Shows the window and tells the application object that a module window
    // opened.
    void Affiche() override;
    void Minimise() override;
    // This window is the one the application object last recorded as activated.
    bool EstFenetreActive() const override;

    // The text agent the window holds for a text-source description; none here.
    virtual AgentTexteur *DonneAgentPourInfos(InfosInterfaceTexteur const &infos);

    // ---- Operations of the module windows ----
    virtual void CreeMenus() {}
    // The favourite the window shows (a word, an article); empty: none.
    virtual UniChaine DonneFavoriCourant() const { return UniChaine(); }
    virtual void MetsAJourActionsLangue() {}
    virtual void MetsLangue(eLangue /*langue*/) {}
    // Restores the saved geometry once until the window closes.
    virtual void RetablisFenetre(bool reduireSiTropGrand);
    virtual void SauvegardeFenetre();
    // The saved position; (-1, 0) here: centred on the active screen.
    virtual QPoint DonnePositionSauvegardee() { return QPoint(-1, 0); }
    // The keys and defaults; none here (nothing is kept).
    virtual GeometrieFenetre DonneClesGeometrie(bool pourRetablir, bool ecranBasseResolution);
    virtual void SauvegardePosition(QPoint /*position*/) {}
    virtual QSize DonneTailleMinimale() { return QSize(); }
    virtual UniChaine DonneTexteSelectionne() { return UniChaine(); }
    virtual eLangue DonneLangue() const { return eLangue::Invalide; }
    // Whether the windows menu brings the window forward through Affiche.
    virtual bool DoitActiverParModule() const { return true; }
    virtual void TraiteBoutonNavigation(int /*bouton*/) {}

    // ---- For the subclasses ----
    // Frameless set-up (frame mode not 0): the title strip becomes the caption
    // and the edges resize the window.
    void InitialiseCadreFenetre();
    // The menu bar's actions and the zoom actions reach the window.
    void ConnecteMenus();
    // The window's compact title strip, recorded right after it is made and
    // before the menus are asked of its bar (not owned: a child widget).
    void MetsBarreTitre(DMenuOuvrageMinimale *barre);
    DMenuOuvrageMinimale *DonneBarreTitre() const;
    // Widgets whose area is title area (in this order).
    void MetsWidgetsZoneTitre(std::vector<QWidget *> widgets);
    // Label-like widgets inside them that stay client area.
    void MetsWidgetsHorsZoneTitre(std::set<QWidget *> widgets);
    void MetsGlissoirZoom(DGlissoirZoom *glissoir);
    DGlissoirZoom *DonneGlissoirZoom() const { return monGlissoir.data(); }
    bool EstRetablie() const { return retablie; }
    int DonneModeCadre() const { return monModeCadre; }
    // A subclass may keep the system frame (before InitialiseCadreFenetre).
    void MetsModeCadre(int mode) { monModeCadre = mode; }
    QList<QAction *> const &DonneActionsFenetres() const { return mesActionsFenetres; }
    QTimer &DonneMinuterieSurvol() { return maMinuterieSurvol; }

    // The frame mode new windows take: their own frame on the desktop window
    // systems (xcb, Wayland) unless the minimal-window work-around is set; the
    // system's elsewhere. Tests force the platform's answer (nullopt: ask the
    // platform again).
    static int DonneModeCadreParDefaut();
    // The update menu's permission is read from the network ini once per run;
    // this reads it again at the next menu (tests, an administrator's change).
    static void RelisReseauIni();
    static void ForceCadrePropreSurPlateforme(std::optional<bool> propre);

    // Where the point (window coordinates) falls: ZonesCadreFenetre's codes.
    int DonneZoneCadre(QPoint positionFenetre) const;

public slots:
    // A menu action of the window, by identifier.
    virtual void PriseActionMenu(int identifiant);
    // Rebuilds the list of open module windows at the end of the view menu.
    void PriseAjusteMenuFenetres();
    virtual void PriseAjusteMenuContextuelDesOuvrages() {}
    virtual void PriseDesactiveActionsAuBesoin();
    virtual void PriseEditeFavoris();
    void PriseFenetreDuMenuFenetreActivee();
    // A work of the dictionaries (the menus' work types).
    virtual void PriseLanceDictionnaire(int typeOuvrage);
    // A guide (0 the window's default article).
    virtual void PriseLanceGuide(int guide);
    virtual void PriseMetsAJourActionsFavoris();
    virtual void PriseMetsAJourMenuFavoris();
    // The zoom actions follow the slider.
    void PriseRafraichisTesMenus();
    void PriseDesactiveSurvolBoutonMax();
    // The application asks every module window to show its contents anew.
    virtual void PriseRafraichisToi();

signals:
    void SignalEnFermeture(FenModule *fenetre);
    void SignalRetablissementDeFenetre();
    void SignalSauvegardeDeFenetre();

protected:
    void showEvent(QShowEvent *evenement) override;
    void closeEvent(QCloseEvent *evenement) override;
    void changeEvent(QEvent *evenement) override;
    void focusOutEvent(QFocusEvent *evenement) override;
    void leaveEvent(QEvent *evenement) override;
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    // A move or a resize the window carries out itself, from the mouse moves,
    // when the platform did not take it.
    struct Glissement {
        Qt::Edges bords;
        QPoint depart;
        QRect geometrie;
    };

    void SuisFenetreNative();
    bool FiltreSourisFenetre(QEvent *evenement);
    void CommenceGlissement(Qt::Edges bords, QPoint departGlobal);
    void PoursuisGlissement(QPoint positionGlobale);
    void MetsCurseurCadre(int zone, QPoint positionFenetre);
    bool EstDansBarreTitre(QPoint positionFenetre) const;
    void RafraichisBarreTitre();

    ContextePerso *monContexte = nullptr;
    bool retablie = false;
    QList<QAction *> mesActionsFenetres;
    std::vector<QPointer<QWidget>> mesWidgetsZoneTitre;
    std::set<QWidget *> mesWidgetsHorsZoneTitre;
    QPointer<DMenuOuvrageMinimale> maBarreTitre;
    QPointer<DGlissoirZoom> monGlissoir;
    QTimer maMinuterieSurvol;
    int monModeCadre = kCadreSysteme;
    bool cadreInitialise = false;
    QPointer<QWindow> maFenetreSuivie;
    std::optional<Glissement> monGlissement;
    bool curseurCadre = false;
};

// ---- Shared routines of the module windows ----
int DonneLargeurMinimaleListe();
int DonneLargeurMinimalePanneauPrincipal();
// Guides' viewers are wider than the others.
int DonneLargeurMinimaleAfficheur(bool guides);
// The tooltip of a text: null for an empty text; else the text as tooltip rich
// text, rewritten by the table (tags rewritten, reserved characters decoded);
// when the markup is malformed, the rich text as it was.
UniChaine DonneTexteInfobulleInterprete(UniChaine const &texte, InterpreteurChaineSemantique::Table const &table);
// The same with the program's table (none), after the typographic adjustment.
void MetsInfobulleInterpretee(QWidget *widget, UniChaine const &texte);
void MetsInfobulleInterpreteeAvecContexte(QWidget *widget, UniChaine const &texte,
                                          InterpreteurChaineSemantique::Table const &table);
void MetsInfobulleInterpreteeAction(QAction *action, UniChaine const &texte);
// The window takes the application font, then its minimum size.
void AjusteTailleMinimaleSelonPolice(FenModuleQt *fenetre);
// A module window opened: the application object stops its start-up timers.
void InformeAgentOuverture();
