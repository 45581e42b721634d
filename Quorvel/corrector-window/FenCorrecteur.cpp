// The corrector window: its construction, its geometry, its activation and
// its closing. The tabs are in FenCorrecteurOnglets.cpp, the buttons and the
// favourites bar in FenCorrecteurBoutons.cpp, what follows the text agents in
// FenCorrecteurAgents.cpp.

#include "Quorvel/corrector-window/FenCorrecteur.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMoveEvent>
#include <QPushButton>
#include <QSvgWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/ICApp.h"
#include "Quorvel/application-core/EtatApplication.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/corrector-window/BarreFavoris.h"
#include "Quorvel/correction-zone/FenConfigurationPrismes.h"
#include "Quorvel/corrector-window/StylePasDeDecalageBouton.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/shell-windows/DIconeApplication.h"
#include "Quorvel/shell-windows/DMenuAvecOuvrages.h"
#include "Quorvel/shell-windows/DMenuOuvrageMinimale.h"
#include "libappgui/gui/DMenu.h"
#include "libappgui/gui/DMenuBar.h"
#include "libappgui/gui/ThemesSysteme.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/core/DBoutonZoom.h"
#include "libguikit/core/DControleBoutonsExclusifs.h"
#include "libguikit/core/DGlissoirZoom.h"
#include "libguikit/views/DTabWidget.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/core/ThemesQt.h"
#include "libguikit/desktop/RoutinesFenetre.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"

namespace {

// The open corrector windows in the order they were built.
std::vector<FenCorrecteur *> &FenetresOuvertes()
{
    // The pointers are not owned. The constructor adds a window and the destructor takes it out,
    // so an entry lives no longer than its window.
    static std::vector<FenCorrecteur *> fenetres;
    return fenetres;
}

QString Tr(std::string_view texte) { return QString(UniChaine(TraduisTexteQuorvel(texte))); }

int LisEntierPrefs(QString const &cle, int defaut)
{
    PrefsQt *prefs = PrefsQt::InstanceSiExiste();
    if (prefs == nullptr)
        return defaut;
    // A stored flag converts to 1 and the text 120 to 120, both reported as successful by toInt,
    // so the conversion alone is not enough and the stored type is tested too.
    QVariant const valeur = prefs->DonneValeur(UniChaine(cle), QVariant(defaut));
    bool ok = false;
    int const entier = valeur.toInt(&ok);
    // A flag or a text where a coordinate belongs is as good as none.
    return ok && valeur.typeId() != QMetaType::Bool && valeur.typeId() != QMetaType::QString ? entier : defaut;
}

} // namespace

std::function<void(QWidget *)> &FenCorrecteur::AvantPlan()
{
    // Returned by reference so that a caller can put another function in its place; the change
    // holds for every corrector window.
    static std::function<void(QWidget *)> avantPlan = [](QWidget *fenetre) {
        RoutinesFenetre::MetsFenetreEnAvantPlanEtActive(fenetre, true);
    };
    return avantPlan;
}

std::vector<FenCorrecteur *> FenCorrecteur::DonneFenetresOuvertes()
{
    std::vector<FenCorrecteur *> ouvertes;
    // Windows being destroyed or closing are left out. A window whose close was refused resets
    // enFermeture and is listed again. The result is a copy, so opening or closing windows does
    // not disturb a loop over it.
    for (FenCorrecteur *fenetre : FenetresOuvertes())
        if (!fenetre->detruite && !fenetre->enFermeture)
            ouvertes.push_back(fenetre);
    return ouvertes;
}

FenCorrecteur *FenCorrecteur::Ouvre(ContextePerso *perso, bool multiDocument)
{
    // The caller receives a pointer it must not delete after a close: the window deletes itself,
    // as the constructor asks Qt to do.
    auto *fenetre = new FenCorrecteur(perso, multiDocument);
    if (ICApp *app = ICApp::Instance())
        app->InscrisFenModule(fenetre);
    return fenetre;
}

void FenCorrecteur::InscrisFabrique()
{
    Appli::InscrisFabriqueFenModule(QorvDefs::kModuleCorrecteur, [](Appli &appli) -> FenModule * {
        // The factory makes the window for single documents; the one for a folder comes from Ouvre
        // with multiDocument set.
        return new FenCorrecteur(appli.DonneContextePerso(), false);
    });
}

// The order matters: the slider and the menus come first, then the bars and the tabs, then the
// first zone, and the content is laid out once all its parts exist. The geometry is restored last,
// on the finished layout.
FenCorrecteur::FenCorrecteur(ContextePerso *perso, bool multi)
    : FenModuleQt(perso), multiDocument(multi), contexte(perso)
{
    // Registered by name so that signals carrying these pointers can pass through queued
    // connections, which look the type up by its name.
    qRegisterMetaType<ZoneCorrection *>("ZoneCorrection*");
    qRegisterMetaType<QWidget *>("QWidget*");
    qRegisterMetaType<Filtre const *>("const Filtre*");

    // The style is deleted by hand in the destructor, after the tabs.
    styleBoutons = new StylePasDeDecalageBouton();
    menus = new MenusFenCorrecteur(*this, this);

    // An accepted close deletes the window later, from the event loop, so code running in
    // closeEvent may still use it.
    setAttribute(Qt::WA_DeleteOnClose);
    AjusteTailleMinimaleSelonPolice(this);

    // Zoom: the slider's factor goes to every zone.
    boutonZoom = new DBoutonZoom(this, 22, 33);
    DGlissoirZoom *glissoir = boutonZoom->PretePaletteZoom();
    double base = 0;
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste()) {
        // The size is looked for in preference font 11, then in font 2, then in the application's
        // font, and is 13 when none gives a positive one. A font sized in points reports -1 pixels
        // and so falls through to the next.
        base = prefs->DonnePolice(11).pixelSize();
        if (base <= 0)
            base = prefs->DonnePolice(2).pixelSize();
    }
    if (base <= 0)
        base = QApplication::font().pixelSize() > 0 ? QApplication::font().pixelSize() : 13;
    glissoir->PrendsValeursLimites(base, 1.618033988749895, -0.25, 2.0);
    MetsGlissoirZoom(glissoir);
    // Connected before the standard zoom is restored further down, so that a change of factor
    // signalled there already reaches PriseZoom.
    connect(glissoir, &DGlissoirZoom::SignalFacteurMultiplicatifChangay, this, &FenCorrecteur::PriseZoom);
    connect(this, &FenCorrecteur::SignalZoomTactile, glissoir, &DGlissoirZoom::PriseZoomTactile);

    boutonListeDetections = new QToolButton(this);
    boutonListeDetections->setMinimumSize(30, 30);
    boutonListeDetections->setIconSize(QSize(17, 17));
    boutonListeDetections->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    boutonListeDetections->setAutoRaise(true);
    boutonListeDetections->setToolButtonStyle(Qt::ToolButtonIconOnly);
    boutonListeDetections->setAccessibleName(Tr("Liste de détections"));
    boutonListeDetections->setAccessibleDescription(Tr("Afficher la liste de détections"));
    boutonListeDetections->hide();

    CreeMenus();
    InitialiseCadreFenetre();
    menuTexte = new DMenu(this);

    ConstruisBarreBoutons();
    ConstruisOnglets();
    // Comes after the tabs are built because it can run PriseZoom, which would otherwise meet a
    // window without its tab widget.
    glissoir->RetablisZoomStandard();
    ConstruisBarreFavoris();

    // Listed before the first zone is added, so code called while the zone is set up already finds
    // this window among the open ones.
    FenetresOuvertes().push_back(this);
    if (Appli *appli = Appli::Instance())
        appli->InscrisFenModule(this);

    // The first tab: a zone of its own, which a new correction takes.
    AjouteZone();
    // The bar follows the current zone, so it is brought up to date only once the first zone is
    // there.
    PriseActualiseBarreFavoris(DonneZoneCourante(), true);

    // The content: the title strip, the bar of buttons, the favourites, a
    // line and the tabs.
    auto *contenu = new QFrame(this);
    contenu->setAutoFillBackground(true);
    QPalette palette = contenu->palette();
    palette.setColor(QPalette::Window, ThemesQt::Instance()->DonneCouleur(QStringLiteral("couleurFondGris")));
    contenu->setPalette(palette);
    auto *disposition = new QVBoxLayout(contenu);
    RoutinesGeneralesQt::EnleveMargesDuLayout(disposition);
    auto *ligneTitre = new QHBoxLayout();
    RoutinesGeneralesQt::EnleveMargesDuLayout(ligneTitre);
    ligneTitre->setContentsMargins(12, 0, 0, 0);
    ligneTitre->addWidget(new DIconeApplication(this));
    // There is no title bar when CreeMenus had no personal context to build it with; the icon then
    // stands alone on its line.
    if (DonneBarreTitre() != nullptr)
        ligneTitre->addWidget(DonneBarreTitre());
    disposition->addLayout(ligneTitre);
    disposition->addWidget(barreBoutons);
    disposition->addWidget(parentBarreFavoris);
    auto *ligne = new QFrame(contenu);
    ligne->setAutoFillBackground(true);
    QPalette paletteLigne = ligne->palette();
    paletteLigne.setColor(QPalette::Window, ThemesQt::Instance()->DonneCouleur(QStringLiteral("couleurBordure")));
    ligne->setPalette(paletteLigne);
    ligne->setMinimumHeight(1);
    ligne->setMaximumHeight(1);
    disposition->addWidget(ligne);
    // The tabs take the height the bars leave: the favourites bar expands
    // sideways for its buttons and would otherwise share the height with them.
    disposition->addWidget(onglets, 1);
    setCentralWidget(contenu);

    if (DonneBarreTitre() != nullptr)
        widgetsZoneTitre.push_back(DonneBarreTitre());
    widgetsZoneTitre.push_back(barreBoutons);
    MetsWidgetsZoneTitre(widgetsZoneTitre);

    ZoneCorrection *zone = DonneZoneCourante();
    // The controls for reformulation follow the first zone's controller: without a zone, without a
    // controller or with the function off, the type control and command 976 are both hidden.
    bool const reformulation = zone != nullptr && zone->DonneCtrlCorrecteur() != nullptr &&
                               zone->DonneCtrlCorrecteur()->ReformulationEstActive();
    controleTypeCorrection->setVisible(reformulation);
    boutonReformulation->hide();
    if (QAction *action = DonneActionCommande(976))
        action->setVisible(reformulation);

    RetablisFenetre(true);
    // The corrected text is drawn again because the restored geometry may have changed the room it
    // has.
    for (ZoneCorrection *z : DonneZones())
        z->RedessineTexteCorrige();
    glissoir->ActualiseGlissoir(glissoir->DonneValeurGlissoir());
}

FenCorrecteur::~FenCorrecteur()
{
    // Set before anything is taken down, so that the slots and menu handlers that test it return
    // at once when something calls them during the destruction.
    detruite = true;
    auto &fenetres = FenetresOuvertes();
    fenetres.erase(std::remove(fenetres.begin(), fenetres.end(), this), fenetres.end());
    delete fenConfigurationPrismes.data();
    // The zones go while the window is whole: they still call it.
    if (onglets != nullptr) {
        // Takes page 0 until none is left. Each page is out of the tab widget, and a zone is
        // disconnected, before it is deleted, so its destruction sends nothing to the tabs or to
        // this window's slots.
        while (onglets->DonneTotalOnglet() > 0) {
            QWidget *page = onglets->DonneWidget(0);
            onglets->RetireOnglet(0);
            if (auto *zone = qobject_cast<ZoneCorrection *>(page))
                DeconnecteZone(this, zone);
            delete page;
        }
    }
    if (Appli *appli = Appli::Instance()) {
        // An accepted close has already reported this from closeEvent. It is repeated for a window
        // deleted without being closed, which the application would otherwise still count.
        appli->TraiteFermetureFenModule(this);
        appli->OublieFenModuleDetruite(this);
    }
    infobullesSauvegardees.clear();
    delete styleBoutons;
    styleBoutons = nullptr;
}

void FenCorrecteur::CreeMenus()
{
    // A bar already set is kept, so a second call adds no menu twice. Without a context nothing is
    // built, and the code that uses the bar tests it for null.
    if (DonneBarreTitre() != nullptr || contexte == nullptr)
        return;
    auto *barre = new DMenuOuvrageMinimale(contexte, this, true);
    // The bar is set before the menus are connected, because ConnecteMenusDeLaBarre finds them
    // through DonneBarreMenus, which asks the title bar.
    MetsBarreTitre(barre);
    if (barre->DonneMenuBar() != nullptr) {
        menus->CreeMenus(barre->DonneMenuBar());
        CreeMenuEncodage(barre->DonneMenuBar());
    }
    ConnecteMenus();
    ConnecteMenusDeLaBarre();
}

void FenCorrecteur::CreeMenusStandards(DMenuBar *barre)
{
    // Only a bar of this kind can build the program's menus; another kind is left without them.
    auto *ouvrages = dynamic_cast<DMenuAvecOuvrages *>(barre);
    if (ouvrages == nullptr)
        return;
    // The program's menus around the corrector's two, in the bar's order; the
    // file menu offers saving the current document and every document.
    struct Menu {
        int cle;
        int options;
    };
    // The order of the entries is the order in which the menus are created. Each holds the menu's
    // key and the options passed with it.
    static constexpr Menu kMenus[] = {{1, 12}, {4, 1}, {13, 1}, {14, 1}, {5, 1}, {100, 1}, {101, 1}, {0, 1}};
    for (Menu const &m : kMenus)
        ouvrages->CreeMenuFenetre(m.cle, this, m.options);
}

void FenCorrecteur::ConnecteMenusDeLaBarre()
{
    DMenuBar *barre = DonneBarreMenus();
    if (barre == nullptr)
        return;
    for (DMenu *menu : barre->DonneMenus()) {
        if (menu == nullptr)
            continue;
        // The menu is held weakly, so the lambda does not rely on it still being there when the
        // signal is handled.
        QPointer<QMenu> garde(menu);
        connect(menu, &QMenu::aboutToShow, this, [this, garde] {
            if (detruite || garde.isNull())
                return;
            // The base class sets its actions first and the corrector's menus then have the last
            // word. Doing it when a menu opens means the states are fresh without being followed
            // at each change.
            FenModuleQt::PriseDesactiveActionsAuBesoin();
            menus->PriseDesactiveActionsAuBesoin(garde.data());
        });
    }
}

DMenuBar *FenCorrecteur::DonneBarreMenus() const
{
    DMenuOuvrageMinimale *titre = DonneBarreTitre();
    return titre != nullptr ? titre->DonneMenuBar() : nullptr;
}

void FenCorrecteur::ConstruisOnglets()
{
    onglets = new DTabWidget(this, QString());
    onglets->MetsTailleOnglets(215);
    onglets->MetsTailleIcone(QSize(20, 20));
    onglets->CacheAjoutOnglet();
    onglets->MetsPeutGlisserDeposerOnglet(true);
    // These connections exist before the constructor adds the first zone, so the arrival of that
    // first page is handled like any later change of tab.
    connect(onglets, &DTabWidget::SignalOngletCourantChangay, this, &FenCorrecteur::PriseChangementOnglet);
    connect(onglets, &DTabWidget::SignalDemandeFermetureOnglet, this, &FenCorrecteur::PriseDemandeFermetureOnglet);
    connect(onglets, &DTabWidget::SignalOngletNouvelleFenetre, this, &FenCorrecteur::PriseOngletNouvelleFenetre);
    connect(onglets, &DTabWidget::SignalOngletDeplacayVersBarreExterne, this,
            &FenCorrecteur::PriseOngletDeplacayDansFenExterne);
}

DGlissoirZoom *FenCorrecteur::DonneGlissoir() const
{
    // Null until the constructor has made the zoom button; DonneFacteurZoom and DonneClesGeometrie
    // both allow for that.
    return boutonZoom != nullptr ? boutonZoom->PretePaletteZoom() : nullptr;
}

double FenCorrecteur::DonneFacteurZoom() const
{
    DGlissoirZoom const *glissoir = DonneGlissoir();
    double const facteur = glissoir != nullptr ? glissoir->DonneFacteurMultiplicatif() : 1.0;
    // A factor that is infinite, not a number, zero or negative is answered as 1, so callers can
    // multiply or divide by it without testing.
    return std::isfinite(facteur) && facteur > 0 ? facteur : 1.0;
}

// ---- Geometry ----

QPoint FenCorrecteur::DonnePositionSauvegardee()
{
    // The position keys are shared by both kinds of window, whereas the size keys differ. A
    // missing or unusable value gives x = -1 and y = 0, the same as in DonneClesGeometrie.
    return QPoint(LisEntierPrefs(QString::fromLatin1(kCleX), -1), LisEntierPrefs(QString::fromLatin1(kCleY), 0));
}

GeometrieFenetre FenCorrecteur::DonneClesGeometrie(bool, bool ecranBasseResolution)
{
    GeometrieFenetre g;
    g.x = -1;
    g.y = 0;
    g.maximisee = false;
    DGlissoirZoom const *glissoir = DonneGlissoir();
    // This is the slider's own position and not the factor given by DonneFacteurZoom; the two are
    // on different scales and must not be exchanged.
    g.zoom = glissoir != nullptr ? glissoir->DonneValeurGlissoir() : 0;
    // On a small screen both kinds of window get 1000 by 710. Elsewhere a folder's window is 1220
    // wide and the other 1050, both 800 high.
    if (ecranBasseResolution) {
        g.largeur = 1000;
        g.hauteur = 710;
    } else {
        g.largeur = multiDocument ? 1220 : 1050;
        g.hauteur = 800;
    }
    // Each kind remembers its own size and maximised state, so resizing a folder's window does not
    // change the next window for a single document. The zoom key is common to both.
    g.cleLargeur = QString::fromLatin1(multiDocument ? kCleLargeurMultiDoc : kCleLargeur);
    g.cleHauteur = QString::fromLatin1(multiDocument ? kCleHauteurMultiDoc : kCleHauteur);
    g.cleMaximisee = QString::fromLatin1(multiDocument ? kCleMaximiseeMultiDoc : kCleMaximisee);
    g.cleZoom = QString::fromLatin1(kCleZoom);
    return g;
}

void FenCorrecteur::SauvegardePosition(QPoint position)
{
    // Without preferences the position is not kept, and the next window opens at the default
    // place.
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste()) {
        prefs->MetsValeur(UniChaine(QString::fromLatin1(kCleX)), position.x());
        prefs->MetsValeur(UniChaine(QString::fromLatin1(kCleY)), position.y());
    }
}

// ---- Module-window operations ----

void FenCorrecteur::MetsLangue(eLangue)
{
    // The language of the panes belongs to the zone's panes, which take it
    // through their own control.
}

UniChaine FenCorrecteur::DonneTexteSelectionne()
{
    ZoneCorrection *zone = DonneZoneCourante();
    // A zone may exist before its controller does, so both are tested; either one missing counts
    // as no selection.
    if (zone == nullptr || zone->DonneCtrlCorrecteur() == nullptr)
        return UniChaine();
    return zone->DonneCtrlCorrecteur()->DonneMotSelectionne(nullptr);
}

void FenCorrecteur::TraiteBoutonNavigation(int bouton)
{
    DMenuAvecOuvrages *barre = DonneBarreTitre() != nullptr ? DonneBarreTitre()->DonneMenuBar() : nullptr;
    if (barre == nullptr)
        return;
    QAction *action = nullptr;
    // Button 3 leads to action 12 and button 2 to action 1. Another button leaves the action null
    // and does nothing.
    if (bouton == 3)
        action = barre->DonneActionOuvrage(12, 0);
    else if (bouton == 2)
        action = barre->DonneActionOuvrage(1, 0);
    if (action != nullptr)
        action->trigger();
}

void FenCorrecteur::PriseLanceDictionnaire(int typeOuvrage)
{
    ZoneCorrection *zone = DonneZoneCourante();
    // The dictionary opens only when a zone is current; the base class does the rest.
    if (zone == nullptr)
        return;
    FenModuleQt::PriseLanceDictionnaire(typeOuvrage);
}

void FenCorrecteur::PriseLanceGuide(int guide)
{
    if (DonneZoneCourante() == nullptr)
        return;
    FenModuleQt::PriseLanceGuide(guide);
}

void FenCorrecteur::Minimise()
{
    RoutinesFenetre::MinimiserFenetre(this);
}

bool FenCorrecteur::Ferme(bool sansConfirmationDemandee)
{
    // The first request decides. Ferme(true) followed by Ferme(false) still closes without
    // questions, because a later call no longer changes the noted answer.
    if (!sansConfirmationNotee) {
        sansConfirmation = sansConfirmationDemandee;
        sansConfirmationNotee = true;
    }
    // Runs closeEvent and returns false when it refuses, for instance after the user cancels.
    return close();
}

// ---- Menus ----

void FenCorrecteur::PriseActionMenu(int identifiant)
{
    if (detruite)
        return;
    // The encodings belong to the folder's window.
    if (int const encodage = EncodagePourAction(identifiant); encodage >= 0) {
        // EncodagePourAction answers a negative number for an action that is not an encoding; 0 is
        // a valid encoding, hence the test for at least 0.
        MetsEncodageDocumentCourant(encodage);
        return;
    }
    menus->PriseActionMenu(identifiant);
}

void FenCorrecteur::PriseDesactiveActionsAuBesoin()
{
    FenModuleQt::PriseDesactiveActionsAuBesoin();
}

QAction *FenCorrecteur::DonneActionCommande(int commande) const
{
    // The result is null for a command without an action, so callers test it before use.
    return menus != nullptr ? menus->DonneAction(commande) : nullptr;
}

void FenCorrecteur::RemplisMenuCommandes(QMenu *menu, int genreMenu, eCommandesCorrecteur permises,
                                         eCommandesCorrecteur commandes)
{
    if (menu == nullptr || detruite)
        return;
    // The last two arguments change places: this method receives the permitted commands first,
    // while the menus take them last. Both have the same type, so the compiler would not notice a
    // swap.
    menus->RemplisMenuContextuel(menu, genreMenu, commandes, permises);
}

void FenCorrecteur::MetsActionActive(int identifiant, bool active)
{
    if (QAction *action = DonneActionCommande(identifiant))
        action->setEnabled(active);
}

void FenCorrecteur::RetireActionDuMenu(int identifiant)
{
    DMenuBar *barre = DonneBarreMenus();
    if (barre == nullptr)
        return;
    if (QAction *action = barre->DonneAction(identifiant)) {
        // The action can stand in several menus and is taken out of each. It is not deleted, so
        // other holders of the pointer can go on using it.
        for (DMenu *menu : barre->DonneMenus())
            if (menu != nullptr && menu->actions().contains(action))
                menu->removeAction(action);
    }
}

bool FenCorrecteur::RaccourciEstActif(QKeyEvent const *evenement) const
{
    DMenuBar const *barre = DonneBarreMenus();
    if (evenement == nullptr || barre == nullptr)
        return false;
    // Key and modifiers are compared together, so the same letter with and without Ctrl are two
    // different sequences.
    QKeySequence const sequence(evenement->keyCombination());
    for (QAction *action : barre->PreteToutesLesActions()) {
        if (action == nullptr || !action->isEnabled())
            continue;
        // An action may have several shortcuts, and one exact match is enough. A shortcut of two
        // strokes does not count on its first stroke alone.
        for (QKeySequence const &raccourci : action->shortcuts())
            if (raccourci.matches(sequence) == QKeySequence::ExactMatch)
                return true;
    }
    return false;
}

void FenCorrecteur::MetsInterfaceDesactivee(bool desactivee)
{
    // Only the menus, the type control and the favourites are switched; the tabs keep taking
    // input. Each part may be missing while the window is being built.
    if (DMenuBar *barre = DonneBarreMenus())
        barre->setEnabled(!desactivee);
    if (controleTypeCorrection != nullptr)
        controleTypeCorrection->setEnabled(!desactivee);
    if (barreFavoris != nullptr)
        barreFavoris->setEnabled(!desactivee);
}

void FenCorrecteur::SauvegardeInfobulleAction(int identifiant, QString const &texte,
                                              QList<QKeySequence> const &raccourcis)
{
    // A second save for the same action replaces the first, so a caller that wants the original
    // tooltip must save it once, before changing it.
    infobullesSauvegardees[identifiant] = {texte, raccourcis};
}

// ---- Events ----

bool FenCorrecteur::event(QEvent *evenement)
{
    if (evenement->type() == QEvent::WindowActivate) {
        // The state is set before the controller is told, so code it calls back already sees the
        // window as active. The event still goes to the base class, which needs it for its own
        // handling.
        fenetreActive = true;
        if (ZoneCorrection *zone = DonneZoneCourante())
            if (zone->DonneCtrlCorrecteur() != nullptr)
                zone->DonneCtrlCorrecteur()->TraiteOngletMontre();
    } else if (evenement->type() == QEvent::WindowDeactivate) {
        fenetreActive = false;
    }
    return FenModuleQt::event(evenement);
}

bool FenCorrecteur::eventFilter(QObject *objet, QEvent *evenement)
{
    if (objet == parentBarreFavoris && evenement->type() == QEvent::ContextMenu) {
        if (ZoneCorrection *zone = DonneZoneCourante()) {
            auto *menu = static_cast<QContextMenuEvent *>(evenement);
            // The menu opens at the pointer's screen position. The event is not consumed here: the
            // base class decides what becomes of it.
            zone->AfficheMenuPrismes(menu->globalPos(), nullptr);
        }
    }
    return FenModuleQt::eventFilter(objet, evenement);
}

void FenCorrecteur::moveEvent(QMoveEvent *evenement)
{
    // The base class handles the move first, so listeners of the signal find the window already in
    // its new state.
    FenModuleQt::moveEvent(evenement);
    emit SignalDeplacement();
}

void FenCorrecteur::closeEvent(QCloseEvent *evenement)
{
    // Closing a zone can ask the window to close again. That inner request is refused here and the
    // outer loop finishes the work.
    if (enFermeture) {
        evenement->ignore();
        return;
    }
    int const nombre = onglets != nullptr ? onglets->DonneTotalOnglet() : 0;
    bool const applicationSeFerme = EtatApplication::EnTrainDeQuitter();
    // The question is asked only for two tabs or more, and not when the application is quitting,
    // when the user has already agreed, or when the caller asked for no confirmation.
    if (nombre > 1 && !applicationSeFerme && !confirmationDonnee && !sansConfirmation) {
        UniChaine const message = FormateTexteQuorvel("Voulez-vous fermer les {1} onglets?", UniChaine(QString::number(nombre)));
        DAlerteInfo const alerte(DAlerteInfo::kInformation, message, UniChaine(), UniChaine(u"Quorvel"));
        DDialogue::eBoutons const reponse =
            DAlerteRappel(this, alerte, DDialogue::StockeurNePlusMAviser, UniChaine(QString::fromLatin1(kCleFermetureOnglets)),
                          DDialogue::kBoutonMaison1 | DDialogue::kBoutonAnnuler, DDialogue::kBoutonMaison1,
                          DDialogue::kBoutonAnnuler, UniChaine(TraduisTexteQuorvel("Fermer les onglets")));
        // Only a plain refusal keeps the tabs: a remembered answer of
        // another kind, or none, lets the window close as asked.
        if (reponse == DDialogue::kBoutonAnnuler) {
            evenement->ignore();
            return;
        }
        // The agreement is kept: if a document then holds the close back, the next attempt does
        // not ask about the tabs again.
        confirmationDonnee = true;
    }
    // Nothing closes while a changed document waits for the user's answer.
    // A close without confirmation (the documents were already asked about,
    // or the caller drops them) goes on at once.
    if (!sansConfirmation && DemandeEnregistrementsAvantFermetureFenetre()) {
        // The tabs are still all in place here, since enFermeture is not yet set and no zone has
        // been closed, so a refusal leaves the window as it was.
        evenement->ignore();
        return;
    }
    enFermeture = true;
    while (onglets != nullptr && onglets->DonneTotalOnglet() > 0) {
        // The zone about to close is made current first, so that a question it raises is asked
        // with its text in view.
        onglets->MetsIndexCourant(0);
        auto *zone = qobject_cast<ZoneCorrection *>(onglets->DonneWidget(0));
        if (zone == nullptr || !zone->EstPrete()) {
            // A page that cannot close itself is taken out as it is.
            onglets->RetireOnglet(0);
            if (zone != nullptr) {
                // The zone is cut off from the window completely before its deferred deletion,
                // since the window may be gone by the time it is destroyed.
                DeconnecteZone(this, zone);
                zone->setParent(nullptr);
                zone->ChangeFenetreCorrecteur(nullptr);
                zone->deleteLater();
            }
            continue;
        }
        // With 3 tabs, a zone that closes leaves 2 and the loop goes on. If 3 remain and the zone
        // is still among them, it refused. The count alone would mistake a page added meanwhile
        // for a refusal.
        int const avant = onglets->DonneTotalOnglet();
        zone->Ferme();
        // A zone that refused keeps its tab: the window stays open.
        if (onglets->DonneTotalOnglet() >= avant && IndexDeZone(zone) >= 0) {
            // Cleared so that the user can ask again; otherwise each later close would be refused
            // at the top of this method. Zones closed before this one stay closed.
            enFermeture = false;
            evenement->ignore();
            return;
        }
    }
    // Saved before the base class closes the window, while its size and position are still those
    // the user left.
    SauvegardeFenetre();
    FenModuleQt::closeEvent(evenement);
    // The base class can refuse as well; the window is then open again for DonneFenetresOuvertes
    // and for a later close.
    if (!evenement->isAccepted()) {
        enFermeture = false;
        return;
    }
    // The window is gone for the application from now on, not at its
    // deferred deletion: a closing application counts the windows left at
    // once.
    if (Appli *appli = Appli::Instance())
        appli->TraiteFermetureFenModule(this);
}
