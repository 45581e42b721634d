/*
 * Gives each module window its shared behaviour: saved geometry, menu wiring, the list of open
 * windows, favourites actions and interpreted tooltips. A subclass records its title strip and
 * zoom slider first. ConnecteMenus and RetablisFenetre then work on whatever was recorded, and
 * skip what is absent. Geometry passes from DonneClesGeometrie's keys through the Lis and Ecris
 * helpers to the preferences store, and the same keys serve for saving. Menu state is not kept in
 * step continuously: the Prise slots recompute it when they are called. The one value shared by
 * all the windows is the cached update permission, which RelisReseauIni clears.
 */
#include "Quorvel/shell-windows/FenModuleQt.h"

#include <algorithm>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QScreen>
#include <QShowEvent>
#include <QVariant>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/CrochetsFavoris.h"
#include "Quorvel/application-core/ICApp.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/online-account/LiensCompte.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/shell-windows/DMenuAvecOuvrages.h"
#include "Quorvel/shell-windows/DMenuOuvrageMinimale.h"
#include "libappcore/connector/ReseauIniQuorvel.h"
#include "libappgui/gui/DMenu.h"
#include "libguikit/core/DGlissoirZoom.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/core/TexteRiche.h"
#include "libguikit/desktop/RoutinesFenetre.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"

namespace {

// The view menu, at whose end the open windows are listed.
constexpr int kMenuFenetres = 100;
// Identifiers by which the bar's menus and actions are looked up. Each lookup is tested for null,
// so a window whose menus lack an entry just skips it.
constexpr int kMenuLangues = 11;
constexpr int kActionTailleDefaut = 200;
constexpr int kActionAgrandir = 201;
constexpr int kActionReduire = 202;
constexpr int kActionMiseAJour = 309;
constexpr int kActionEspaceClient = 317;
constexpr int kActionAssistantTelechargement = 310;
constexpr int kActionAjoutFavori = 442;
constexpr int kActionRetraitFavori = 444;
constexpr int kActionTriAlphabetique = 454;
constexpr int kActionSansTriAlphabetique = 455;

// A stored size beyond this is no window's: the record's default replaces it.
constexpr int kTailleStockeeMax = 16384;
// Nor is one below this: a damaged record (a boolean read back as 1) would
// open a window too small to see or grab.
constexpr int kTailleStockeeMin = 100;

// The update menu's permission, read from the network ini once per run.
std::optional<bool> &MenuMiseAJourPermisFenModuleQt()
{
    // Held behind a reference so that MenuMiseAJourPermis can fill it and RelisReseauIni can empty
    // it. An empty optional means "not read yet", which differs from a stored false.
    static std::optional<bool> permis;
    return permis;
}

// An explicit directive for the update menu decides alone. Without one, the menu is permitted
// unless the ini holds a directive for managed deployment. With no ini object, both starting
// values stand and the answer is true.
bool MenuMiseAJourPermis()
{
    std::optional<bool> &permis = MenuMiseAJourPermisFenModuleQt();
    if (!permis) {
        ReseauIni::eEtat etat = ReseauIni::eEtatAucuneDirective;
        bool deploye = false;
        if (ReseauIniQuorvel *reseau = ReseauIniQuorvel::Instance(false)) {
            ReseauIni const &ini = *reseau;
            etat = ini.DonnePreference(ReseauIni::eMenuMiseAJour);
            deploye = ini.DonnePreference(ReseauIni::eDeploiementParGesRes) != ReseauIni::eEtatAucuneDirective;
        }
        if (etat == ReseauIni::eEtatAucuneDirective)
            permis = !deploye;
        else
            permis = ReseauIni::EtatPermis(etat);
    }
    return *permis;
}

// A stored integer, or the default when the value is missing or of another
// type (a text that reads as a number is taken: the registry keeps numbers
// as texts on some systems).
int LisEntierFenModuleQt(QString const &cle, int defaut)
{
    if (cle.isEmpty())
        return defaut;
    QVariant const valeur = PrefsQt::Instance()->DonneValeur(0, UniChaine(cle), QVariant(defaut));
    bool ok = false;
    int const entier = valeur.toInt(&ok);
    // The type is tested as well as the conversion because toInt turns a boolean into 0 or 1 and
    // reports success. A stored text "640" gives 640, while a stored true gives the default.
    return ok && valeur.typeId() != QMetaType::Bool ? entier : defaut;
}

// Numbers count as true when not zero, and texts are compared trimmed and in lower case, so " TRUE
// " is true. Another text, such as "yes", or another type gives the default rather than false.
bool LisBooleenFenModuleQt(QString const &cle, bool defaut)
{
    if (cle.isEmpty())
        return defaut;
    QVariant const valeur = PrefsQt::Instance()->DonneValeur(0, UniChaine(cle), QVariant(defaut));
    switch (valeur.typeId()) {
    case QMetaType::Bool:
        return valeur.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return valeur.toLongLong() != 0;
    case QMetaType::QString: {
        QString const texte = valeur.toString().trimmed().toLower();
        if (texte == QLatin1String("true") || texte == QLatin1String("1"))
            return true;
        if (texte == QLatin1String("false") || texte == QLatin1String("0"))
            return false;
        return defaut;
    }
    default:
        return defaut;
    }
}

void EcrisFenModuleQt(QString const &cle, QVariant const &valeur)
{
    if (!cle.isEmpty())
        PrefsQt::Instance()->MetsValeur(0, UniChaine(cle), valeur);
}

// The window an entry of the windows menu names, when it still exists.
FenModuleQt *FenetreDeActionFenModuleQt(QAction const *action)
{
    if (!action)
        return nullptr;
    // The address is only compared with those of living top-level widgets and is never followed
    // itself, so an entry whose window has since been destroyed finds no match and gives null. An
    // action without data reads as 0, which matches nothing.
    auto const adresse = action->data().value<quintptr>();
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (reinterpret_cast<quintptr>(widget) == adresse)
            return qobject_cast<FenModuleQt *>(widget);
    }
    return nullptr;
}

} // namespace

FenModuleQt::FenModuleQt(ContextePerso *contexte) : QMainWindow(nullptr), monContexte(contexte)
{
    monModeCadre = DonneModeCadreParDefaut();
    // The timer is only configured here, with a 15 ms period; nothing in the constructor starts
    // it.
    maMinuterieSurvol.setInterval(15);
    connect(&maMinuterieSurvol, &QTimer::timeout, this, &FenModuleQt::PriseDesactiveSurvolBoutonMax);
}

FenModuleQt::~FenModuleQt()
{
    if (maFenetreSuivie)
        maFenetreSuivie->removeEventFilter(this);
    // Deleted here while this class's members still exist, instead of later with the other
    // children in the base destructor. The QPointer is null if the strip is already gone, and
    // deleting null does nothing.
    delete maBarreTitre.data();
}

QorvDefs::eTypeModule FenModuleQt::DonneTypeModule() const
{
    return QorvDefs::kModuleAnalyseDetaillee;
}

bool FenModuleQt::Ferme(bool /*silencieux*/)
{
    // close() goes through closeEvent and returns false when the event is refused, so an override
    // that ignores the event makes this return false too. The silent flag has no effect at this
    // level.
    return close();
}

void FenModuleQt::Montre()
{
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void FenModuleQt::Cache()
{
    hide();
}

// Reports the opening itself because a window already visible gets no new show event. When the
// window was hidden, showEvent reports as well, so the application object can be told twice.
void FenModuleQt::Affiche()
{
    Montre();
    InformeAgentOuverture();
}

void FenModuleQt::Minimise()
{
    RoutinesFenetre::MinimiserFenetre(this);
}

bool FenModuleQt::EstFenetreActive() const
{
    ICApp *application = ICApp::Instance();
    return application && application->DonneFenetreActive() == this;
}

AgentTexteur *FenModuleQt::DonneAgentPourInfos(InfosInterfaceTexteur const & /*infos*/)
{
    return nullptr;
}

// The keys stay empty, so RetablisFenetre reads no size and falls back on these dimensions: the
// size hint when valid, otherwise 640 by 480. An override supplies the keys to make the geometry
// persist.
GeometrieFenetre FenModuleQt::DonneClesGeometrie(bool /*pourRetablir*/, bool /*ecranBasseResolution*/)
{
    GeometrieFenetre geometrie;
    QSize const taille = sizeHint().isValid() ? sizeHint() : QSize(640, 480);
    geometrie.largeur = taille.width();
    geometrie.hauteur = taille.height();
    return geometrie;
}

void FenModuleQt::RetablisFenetre(bool reduireSiTropGrand)
{
    if (retablie)
        return;
    // Set before the work starts, so a second call does nothing, even one made by a slot of the
    // signal emitted at the end. closeEvent clears it.
    retablie = true;

    // An x of -1 means "no saved position" in all that follows. The position also decides the
    // low-resolution flag, so it must be known before the keys are requested.
    QPoint const position = DonnePositionSauvegardee();
    GeometrieFenetre g = DonneClesGeometrie(true, RoutinesFenetre::EcranEstEnBasseResolution(position));
    g.x = position.x();
    g.y = position.y();

    // -1 stands for a missing size. One unusable dimension discards both: a stored height of 1
    // with a width of 800 makes both -1, and the optimal size is computed instead.
    int hauteur = LisEntierFenModuleQt(g.cleHauteur, -1);
    int largeur = LisEntierFenModuleQt(g.cleLargeur, -1);
    int zoom = LisEntierFenModuleQt(g.cleZoom, g.zoom);
    bool const maximisee = LisBooleenFenModuleQt(g.cleMaximisee, g.maximisee);
    // A size no window has is as good as none.
    if (hauteur < kTailleStockeeMin || hauteur > kTailleStockeeMax || largeur < kTailleStockeeMin ||
        largeur > kTailleStockeeMax)
        hauteur = largeur = -1;
    // Accepted zoom values run from 0 to 100 inclusive; a stored 150 gives way to the record's
    // default.
    if (zoom < 0 || zoom > 100)
        zoom = g.zoom;

    if (hauteur == -1 || largeur == -1) {
        // With no saved position, the mouse pointer chooses the screen for which the size is
        // computed.
        QPoint const point = g.x == -1 ? QCursor::pos() : QPoint(g.x, g.y);
        QSize const optimale =
            RoutinesFenetre::DonneTailleOptimaleFenetrePourEcran(point, QSize(g.largeur, g.hauteur));
        largeur = optimale.width();
        hauteur = optimale.height();
    }

    QRect rect(g.x, g.y, largeur, hauteur);
    if (g.x == -1) {
        RoutinesGeneralesQt::CentreDansEcranActif(rect, false);
        // A little above the middle reads better, but never above the screen.
        int haut = rect.top() - 30;
        // Example: a centred top of 300 becomes 270. A top of 20 would become -10, and on a screen
        // whose available area starts at 0 it is held at 0.
        if (QScreen *ecran = RoutinesGeneralesQt::EcranLePlusProche(rect.center()))
            haut = std::max(haut, ecran->availableGeometry().top());
        else
            haut = std::max(haut, 0);
        rect.moveTop(haut);
    }
    // Fitting comes after the position is settled, and the window takes the fitted rectangle,
    // which may differ from the stored one.
    RoutinesGeneralesQt::AjusteDansEcran(rect, true, false, reduireSiTropGrand);
    resize(rect.size());
    move(rect.topLeft());

    if (monGlissoir) {
        monGlissoir->PrendsValeurGlissoir(0);
        monGlissoir->PrendsValeurGlissoir(zoom);
    }
    // Maximising comes last, so the size and position just applied remain the ones the window
    // returns to when it is no longer maximised.
    if (maximisee)
        setWindowState(windowState() | Qt::WindowMaximized);
    emit SignalRetablissementDeFenetre();
}

void FenModuleQt::SauvegardeFenetre()
{
    // Both flags are false here, whereas restoring passes true and the screen's state. An override
    // that varies its keys with the flags must make sure that what is saved can be read back.
    GeometrieFenetre const g = DonneClesGeometrie(false, false);
    bool const maximisee = isMaximized();
    EcrisFenModuleQt(g.cleMaximisee, maximisee);
    // A maximised window keeps the size it had before.
    if (!maximisee) {
        EcrisFenModuleQt(g.cleLargeur, width());
        EcrisFenModuleQt(g.cleHauteur, height());
    }
    // The position goes through the virtual call even when maximised, unlike the size. The base
    // version keeps nothing.
    SauvegardePosition(QPoint(x(), y()));
    if (monGlissoir)
        EcrisFenModuleQt(g.cleZoom, monGlissoir->DonneValeurGlissoir());
    emit SignalSauvegardeDeFenetre();
}

// Needs the title strip and the slider recorded beforehand, since absent ones are skipped. Unique
// connections make a repeated call harmless: an action never triggers the same slot twice.
void FenModuleQt::ConnecteMenus()
{
    DMenuAvecOuvrages *barre = maBarreTitre ? maBarreTitre->DonneMenuBar() : nullptr;
    if (barre) {
        barre->installEventFilter(this);
        connect(barre, &DMenuBar::SignalAction, this, &FenModuleQt::PriseActionMenu, Qt::UniqueConnection);
    }
    if (monGlissoir) {
        if (barre) {
            DGlissoirZoom *glissoir = monGlissoir.data();
            auto relie = [&](int identifiant, void (DGlissoirZoom::*prise)()) {
                if (QAction *action = barre->DonneAction(identifiant))
                    connect(action, &QAction::triggered, glissoir, prise, Qt::UniqueConnection);
            };
            relie(kActionTailleDefaut, &DGlissoirZoom::PriseInitialisePosGlissoirAvecPolice);
            relie(kActionAgrandir, &DGlissoirZoom::PrisePlusCliquay);
            relie(kActionReduire, &DGlissoirZoom::PriseMoinsCliquay);
        }
        connect(monGlissoir.data(), &DGlissoirZoom::SignalValeurChangee, this, &FenModuleQt::PriseRafraichisTesMenus,
                Qt::UniqueConnection);
    }
    // Sets the zoom actions right at once, without waiting for the slider's first change.
    PriseRafraichisTesMenus();
}

void FenModuleQt::PriseRafraichisTesMenus()
{
    DMenuAvecOuvrages *barre = maBarreTitre ? maBarreTitre->DonneMenuBar() : nullptr;
    if (!barre)
        return;
    bool const actif = monGlissoir && monGlissoir->isEnabled();
    auto mets = [&](int identifiant, bool active) {
        if (QAction *action = barre->DonneAction(identifiant))
            action->setEnabled(actif && active);
    };
    // Testing actif first protects the slider calls: with no slider, the right-hand side is not
    // evaluated and the three actions are disabled. With the slider at its maximum, only the
    // enlarge action is disabled for that reason.
    mets(kActionAgrandir, actif && !monGlissoir->MaximumAtteint());
    mets(kActionReduire, actif && !monGlissoir->MinimumAtteint());
    mets(kActionTailleDefaut, actif && !monGlissoir->EstALaTailleDeDefaut());
}

void FenModuleQt::MetsBarreTitre(DMenuOuvrageMinimale *barre)
{
    maBarreTitre = barre;
    if (barre) {
        // A lambda cannot use a unique connection, so the earlier link is removed first.
        // Otherwise, recording the same strip twice would start two drags for one press. The empty
        // edge set asks for a move, not a resize.
        disconnect(barre, &DMenuOuvrageMinimale::SignalDeplacementNonPris, this, nullptr);
        connect(barre, &DMenuOuvrageMinimale::SignalDeplacementNonPris, this,
                [this](QPoint departGlobal) { CommenceGlissement(Qt::Edges(), departGlobal); });
    }
}

DMenuOuvrageMinimale *FenModuleQt::DonneBarreTitre() const
{
    return maBarreTitre.data();
}

void FenModuleQt::MetsWidgetsZoneTitre(std::vector<QWidget *> widgets)
{
    // Stored as QPointers in the given order; a widget destroyed later reads as null.
    mesWidgetsZoneTitre.assign(widgets.begin(), widgets.end());
}

void FenModuleQt::MetsWidgetsHorsZoneTitre(std::set<QWidget *> widgets)
{
    mesWidgetsHorsZoneTitre = std::move(widgets);
}

// To be called before ConnecteMenus and RetablisFenetre, which otherwise neither link the zoom
// actions nor apply the saved zoom.
void FenModuleQt::MetsGlissoirZoom(DGlissoirZoom *glissoir)
{
    monGlissoir = glissoir;
}

// Does nothing here, but ConnecteMenus connects the bar's signal to it, so a subclass receives the
// identifiers by overriding it without a connection of its own.
void FenModuleQt::PriseActionMenu(int /*identifiant*/) {}

void FenModuleQt::PriseAjusteMenuFenetres()
{
    // Deleting an action also takes it out of the menu. The list is emptied before the menu is
    // looked up, so an early return leaves no dangling pointers.
    for (QAction *action : std::as_const(mesActionsFenetres))
        delete action;
    mesActionsFenetres.clear();
    DMenuAvecOuvrages *barre = maBarreTitre ? maBarreTitre->DonneMenuBar() : nullptr;
    DMenu *menu = barre ? barre->DonneMenu(kMenuFenetres) : nullptr;
    if (!menu)
        return;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *fenetre = qobject_cast<FenModuleQt *>(widget);
        // Hidden windows are left out, but minimised ones still count as visible to Qt and stay
        // listed, as does this window itself.
        if (!fenetre || !fenetre->isVisible())
            continue;
        auto *action = new QAction(fenetre->windowTitle(), this);
        action->setData(QVariant::fromValue(reinterpret_cast<quintptr>(fenetre)));
        connect(action, &QAction::triggered, this, &FenModuleQt::PriseFenetreDuMenuFenetreActivee);
        menu->addAction(action);
        mesActionsFenetres.append(action);
    }
}

void FenModuleQt::PriseFenetreDuMenuFenetreActivee()
{
    // Relies on sender(), so it works only as a slot of a menu action. Called directly, it finds
    // no action and does nothing.
    FenModuleQt *fenetre = FenetreDeActionFenModuleQt(qobject_cast<QAction *>(sender()));
    if (!fenetre)
        return;
    if (fenetre->DoitActiverParModule())
        fenetre->Affiche();
    else
        RoutinesFenetre::MetsFenetreEnAvantPlanEtActive(fenetre, false);
}

void FenModuleQt::PriseDesactiveActionsAuBesoin()
{
    DMenuAvecOuvrages *barre = maBarreTitre ? maBarreTitre->DonneMenuBar() : nullptr;
    if (barre) {
        // Without a context, the language menu is hidden, and the preferences are not consulted.
        if (DMenu *langues = barre->DonneMenu(kMenuLangues))
            langues->menuAction()->setVisible(monContexte && monContexte->DonnePrefs().DonneEstMultilingue());
        bool const miseAJour = MenuMiseAJourPermis();
        for (int identifiant : {kActionMiseAJour, kActionAssistantTelechargement}) {
            if (QAction *action = barre->DonneAction(identifiant))
                action->setVisible(miseAJour);
        }
        // The account site's command needs a configured site.
        if (QAction *action = barre->DonneAction(kActionEspaceClient))
            action->setEnabled(EstSiteWebCompteConfigure());
    }
    // Outside the test on the bar, so a subclass's language actions are updated even when there is
    // no title strip.
    MetsAJourActionsLangue();
}

void FenModuleQt::RelisReseauIni()
{
    // Only forgets the cached answer; menus already set keep their state until
    // PriseDesactiveActionsAuBesoin runs again.
    MenuMiseAJourPermisFenModuleQt().reset();
}

void FenModuleQt::PriseEditeFavoris()
{
    if (Appli *appli = Appli::Instance())
        appli->OuvreFavoris();
}

void FenModuleQt::PriseLanceDictionnaire(int typeOuvrage)
{
    if (Appli *appli = Appli::Instance())
        appli->OuvreDictionnaires(typeOuvrage, UniChaine(), nullptr, UniChaine(), 0, UniChaine(), eLangue::Invalide);
}

void FenModuleQt::PriseLanceGuide(int guide)
{
    // Negative numbers are brought to 0, the default article: -1 opens the same guide as 0.
    if (Appli *appli = Appli::Instance())
        appli->OuvreGuides(std::max(guide, 0), UniChaine(), eLangue::Invalide, 0, nullptr);
}

// At most one of the add and remove actions is shown: neither without a current favourite, remove
// when it is already one in this language, add otherwise. The wording also depends on the lists:
// removal says whether several are affected, and adding offers a choice of list once the language
// has one.
void FenModuleQt::PriseMetsAJourActionsFavoris()
{
    DMenuAvecOuvrages *barre = maBarreTitre ? maBarreTitre->DonneMenuBar() : nullptr;
    if (!barre)
        return;
    QAction *ajout = barre->DonneAction(kActionAjoutFavori);
    QAction *retrait = barre->DonneAction(kActionRetraitFavori);
    auto montre = [](QAction *action, bool visible) {
        if (action) {
            action->setVisible(visible);
            action->setEnabled(visible);
        }
    };
    UniChaine const courant = DonneFavoriCourant();
    int const langue = static_cast<int>(DonneLangue());
    if (courant.EstVide()) {
        montre(ajout, false);
        montre(retrait, false);
    } else if (Favoris::EstFavori(courant, langue)) {
        montre(ajout, false);
        montre(retrait, true);
        if (retrait)
            retrait->setText(Favoris::DansPlusieursListes(courant, langue)
                                 ? QString(TraduisPourApplication("Retirer de toutes les listes"))
                                 : QString(TraduisPourApplication("Retirer de la liste")));
    } else {
        montre(retrait, false);
        montre(ajout, true);
        if (ajout)
            ajout->setText(Favoris::ListesDeLangue(langue).isEmpty()
                               ? QString(TraduisPourApplication("Ajouter aux favoris"))
                               : QString(TraduisPourApplication("Ajouter à la liste...")));
    }
    // The two sorting commands form a toggle: only the one that would change the present state is
    // visible.
    bool const tri = Favoris::EstTriAlphabetique();
    if (QAction *action = barre->DonneAction(kActionTriAlphabetique))
        action->setVisible(!tri);
    if (QAction *action = barre->DonneAction(kActionSansTriAlphabetique))
        action->setVisible(tri);
}

void FenModuleQt::PriseMetsAJourMenuFavoris() {}

void FenModuleQt::PriseRafraichisToi() {}

void FenModuleQt::showEvent(QShowEvent *evenement)
{
    QMainWindow::showEvent(evenement);
    SuisFenetreNative();
    InformeAgentOuverture();
}

void FenModuleQt::closeEvent(QCloseEvent *evenement)
{
    // Lets the next opening restore the geometry again. Hiding through Cache does not pass here,
    // so a window merely hidden keeps its current geometry.
    retablie = false;
    QMainWindow::closeEvent(evenement);
    // Tested after the base handler, so listeners hear only of a close that was accepted.
    if (evenement->isAccepted())
        emit SignalEnFermeture(this);
}

// ---- Shared routines ----

int DonneLargeurMinimaleListe()
{
    return 200;
}

int DonneLargeurMinimalePanneauPrincipal()
{
    return 380;
}

int DonneLargeurMinimaleAfficheur(bool guides)
{
    return guides ? 400 : 275;
}

UniChaine DonneTexteInfobulleInterprete(UniChaine const &texte, InterpreteurChaineSemantique::Table const &table)
{
    if (texte.EstVide())
        return UniChaine();
    // The text carries markup: it is taken as rich text, not escaped.
    UniChaine const riche =
        RoutinesGeneralesQt::DonneTexteRichePourInfobulle(texte, true, RoutinesGeneralesQt::eContenuInfobulle::TexteRiche);
    try {
        // Read in place: an interpreter object would copy the whole table.
        return InterpreteurChaineSemantique::DonneChaineFormatee(riche, table);
    } catch (...) {
        // Whatever the interpreter throws, the tooltip still appears, with its markup not
        // rewritten.
        return riche;
    }
}

void MetsInfobulleInterpretee(QWidget *widget, UniChaine const &texte)
{
    MetsInfobulleInterpreteeAvecContexte(widget, texte, {});
}

void MetsInfobulleInterpreteeAvecContexte(QWidget *widget, UniChaine const &texte,
                                          InterpreteurChaineSemantique::Table const &table)
{
    if (!widget)
        return;
    widget->setToolTip(DonneTexteInfobulleInterprete(texte.AjusteTypographieSansEspaceFine(), table));
}

// Unlike the widget versions, this one leaves the typography as given and takes no table from the
// caller.
void MetsInfobulleInterpreteeAction(QAction *action, UniChaine const &texte)
{
    if (action)
        action->setToolTip(DonneTexteInfobulleInterprete(texte, {}));
}

void AjusteTailleMinimaleSelonPolice(FenModuleQt *fenetre)
{
    if (!fenetre)
        return;
    // The font comes first so that an override of DonneTailleMinimale that measures text uses the
    // new font.
    fenetre->setFont(QApplication::font());
    fenetre->setMinimumSize(fenetre->DonneTailleMinimale());
}

void InformeAgentOuverture()
{
    // Does nothing when there is no application object.
    if (ICApp *application = ICApp::Instance())
        application->FenetreOuverte();
}
