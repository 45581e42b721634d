// The corrector window's tabs: adding and connecting zones, the tab change,
// bringing a zone to the front, a text agent gone, moving a tab to a new
// window or into another, the zoom relay, the correction and rephrasing
// modes, and closing one tab.

#include <cmath>

#include <QAction>
#include <QMetaMethod>
#include <QPushButton>
#include <QToolButton>

#include "Quorvel/application-core/ICApp.h"
#include "Quorvel/application-core/EtatApplication.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/correction-zone/TooltipQt.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/corrector-window/FenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/shell-windows/FenModuleQt.h"
#include "libappgui/gui/DMenu.h"
#include "libguikit/core/DControleBoutonsExclusifs.h"
#include "libguikit/core/DGlissoirZoom.h"
#include "libguikit/views/DTabWidget.h"
#include "libguikit/core/TexteRiche.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

// ---- Where a new correction goes ----
namespace {

// The settings ask for a window per correction rather than a tab.
bool FenetreParCorrection()
{
    // Without settings the answer is no, so new corrections go to tabs.
    ReglagesQuorvel const *reglages = ReglagesQuorvel::Instance();
    return reglages != nullptr && reglages->DonneOngletCorrecteur() == 1;
}

} // namespace

// Gives the zone that will hold a new correction: a new tab in the first open window that is not a
// folder's, or else the first zone of a new window. The caller must expect null, both when
// AjouteZone fails and when the new window has no zone.
IFenCorrecteur *IFenCorrecteur::DonneFenCorrecteurPour(ContextePerso *contexte, bool nouvelleFenetre)
{
    if (!nouvelleFenetre && !FenetreParCorrection()) {
        // A folder's window keeps its one tab: only ordinary windows take more.
        for (FenCorrecteur *fenetre : FenCorrecteur::DonneFenetresOuvertes()) {
            if (fenetre->EstMultiDocument())
                continue;
            // The first ordinary window decides alone: if it cannot make a zone, null goes back to
            // the caller and no other window is tried.
            return fenetre->AjouteZone();
        }
    }
    // Reached on an explicit request, because of the setting, or when no ordinary window is open.
    // Only the first case passes true here.
    auto *fenetre = FenCorrecteur::Ouvre(contexte, nouvelleFenetre);
    ZoneCorrection *zone = fenetre->DonneZoneCourante();
    if (zone == nullptr) {
        // A window without a zone corrects nothing: it goes at once.
        fenetre->Ferme(true);
        return nullptr;
    }
    return zone;
}

namespace {

// The zone's signals and the window's slots they reach, in connection order.
// A signal the zone does not declare is skipped: the zone's feature sets
// bring theirs in their own time.
struct LienZone {
    // Both texts are looked up by indexOfSignal and indexOfSlot, so they must be in Qt's
    // normalized form: no extra spaces, no parameter names.
    char const *signal;
    char const *slot;
};

// These are plain strings that the compiler does not check. A misspelt signature makes
// ConnecteZone skip the line without a message, so after renaming a signal or a slot this table
// has to be changed by hand.
constexpr LienZone kLiensZone[] = {
    {"SignalMetsZoneAvantPlan(ZoneCorrection*)", "PriseMetsZoneAvantPlan(ZoneCorrection*)"},
    {"SignalChangementTitre(ZoneCorrection*)", "PriseChangementTitre(ZoneCorrection*)"},
    {"SignalZoomTexte(ZoneCorrection*,int)", "PriseZoomTexte(ZoneCorrection*,int)"},
    {"SignalDemandeFermeture(ZoneCorrection*)", "PriseZoneDemandeFermeture(ZoneCorrection*)"},
    {"SignalActivationImpression(ZoneCorrection*)", "PriseActualiseImpression(ZoneCorrection*)"},
    {"SignalFiltreCorrection(ZoneCorrection*)", "PriseActualiseFiltreCorrection(ZoneCorrection*)"},
    {"SignalAjusterFavoris(ZoneCorrection*)", "PriseActualiseActionFavoris(ZoneCorrection*)"},
    {"SignalAffichePanneauDetail(ZoneCorrection*,QPoint)",
     "PriseAfficheMenuContextPanneauDetail(ZoneCorrection*,QPoint)"},
    {"SignalAfficheMenuContextPrismes(ZoneCorrection*,QPoint)", "PriseAfficheMenuContextPrismes(ZoneCorrection*,QPoint)"},
    {"SignalAfficheMenuContextMarge(ZoneCorrection*,QPoint)", "PriseAfficheMenuContextMarge(ZoneCorrection*,QPoint)"},
    {"SignalAjusteBoutonsEtMenu(ZoneCorrection*,eCommandesCorrecteur)",
     "PriseAjusteMenuEtBoutons(ZoneCorrection*,eCommandesCorrecteur)"},
    {"SignalAfficheMenuContextuel(ZoneCorrection*,int,eCommandesCorrecteur,eCommandesCorrecteur,QPoint)",
     "PriseAfficheMenuContextuel(ZoneCorrection*,int,eCommandesCorrecteur,eCommandesCorrecteur,QPoint)"},
    {"SignalPropositionLexicales(ZoneCorrection*)", "PrisePropositionLexicale(ZoneCorrection*)"},
    {"SignalQuitterQuorvel()", "PriseQuitterQuorvel()"},
    {"SignalFermerCorrecteur()", "PriseFermerCorrecteur()"},
    {"SignalActualisationInfosTexteur(ZoneCorrection*)", "PriseInfosTexteursActualisay(ZoneCorrection*)"},
    {"SignalTexteurDesactivay(ZoneCorrection*)", "PriseTexteurDesactivay(ZoneCorrection*)"},
    {"SignalActualiseBarreFavoris(ZoneCorrection*,bool)", "PriseActualiseBarreFavoris(ZoneCorrection*,bool)"},
    {"SignalFinalisePrisme(ZoneCorrection*)", "PriseFinalisePrisme(ZoneCorrection*)"},
    {"SignalZoomTactile(ZoneCorrection*,double)", "PriseZoomTactile(ZoneCorrection*,double)"},
    {"SignalRetablisZoom(ZoneCorrection*)", "PriseRetablisZoom(ZoneCorrection*)"},
};

// The tooltips the rephrasing mode gives to actions that have a saved one.
struct InfobulleReformulation {
    int action;
    char const *texte;
};

// Only replaces tooltips already held in infobullesSauvegardees: an action listed here but not
// saved there is never reached, and a saved action missing here keeps its usual text in both
// modes.
constexpr InfobulleReformulation kInfobullesReformulation[] = {
    {987, "Remplacer par la reformulation"}, {986, "Remplacer par la reformulation"},
    {979, "Remplacer par la reformulation"}, {988, "Rétablir le texte original"},
    {990, "Rétablir le texte original"},     {1042, "Reformulation précédente"},
    {1044, "Reformulation suivante"},        {1006, "Ignorer la reformulation"},
    {1002, "Ignorer la reformulation"},      {1004, "Ignorer la reformulation"},
    {1015, "Réactiver la reformulation"},    {1014, "Réactiver la reformulation"},
};

// Judges by the zone's current prism, whereas EstModeReformulation reads the checked button of the
// window. The two can differ until ActualiseModeCorrection brings the button in line. A null zone,
// controller or prism counts as correction.
bool EstReformulation(ZoneCorrection const *zone)
{
    CtrlCorrecteur const *ctrl = zone != nullptr ? zone->DonneCtrlCorrecteur() : nullptr;
    Filtre const *reformulation = Prisme::FiltreReformulation();
    return ctrl != nullptr && ctrl->prismeCourant != nullptr && reformulation != nullptr &&
           ctrl->prismeCourant->DescendantDeOuEgal(reformulation);
}

} // namespace

// ---- Tabs ----

ZoneCorrection *FenCorrecteur::AjouteZone()
{
    if (detruite || onglets == nullptr)
        return nullptr;
    ZoneCorrection *zone = nullptr;
    // The constructor may throw. No tab exists yet at this point, so returning null leaves the
    // window as it was.
    try {
        zone = new ZoneCorrection(contexte, this);
    } catch (...) {
        // No engine for a controller: the window has no zone to give.
        qWarning("Corrector window: a correction zone could not be made");
        return nullptr;
    }
    int const index = onglets->AjouteOnglet(zone, QString());
    zone->RetablisDisposition();
    // Marks the tab's agent as alive. PriseTexteurDesactivay ignores a tab without this mark, so
    // its title would never show that the agent is gone.
    onglets->MetsDataOnglet(index, QVariant(true), kRoleAgentVivant);
    // Connected before it becomes current: the tab change reaches it.
    ConnecteZone(this, zone);
    onglets->MetsIndexCourant(index);
    zone->PriseZoom(DonneFacteurZoom());
    return zone;
}

// Links are resolved by name at run time and made unique, so calling this twice for the same pair
// does not make a slot run twice.
void FenCorrecteur::ConnecteZone(FenCorrecteur *fenetre, ZoneCorrection *zone)
{
    if (fenetre == nullptr || zone == nullptr)
        return;
    QMetaObject const *mz = zone->metaObject();
    QMetaObject const *mf = fenetre->metaObject();
    for (LienZone const &lien : kLiensZone) {
        int const signal = mz->indexOfSignal(lien.signal);
        int const slot = mf->indexOfSlot(lien.slot);
        if (signal < 0 || slot < 0)
            continue;
        QObject::connect(zone, mz->method(signal), fenetre, mf->method(slot), Qt::UniqueConnection);
    }
    // The one link from window to zone: the window's move signal is passed on as the zone's own
    // signal.
    QObject::connect(fenetre, &FenCorrecteur::SignalDeplacement, zone, &ZoneCorrection::SignalDeplacement,
                     Qt::UniqueConnection);
}

// Cuts the links in both directions, including those made outside the table, such as
// SignalSelectionNouveauPrisme from PriseChangementOnglet. A zone that leaves without this would
// go on driving its old window.
void FenCorrecteur::DeconnecteZone(FenCorrecteur *fenetre, ZoneCorrection *zone)
{
    if (fenetre == nullptr || zone == nullptr)
        return;
    QObject::disconnect(zone, nullptr, fenetre, nullptr);
    QObject::disconnect(fenetre, nullptr, zone, nullptr);
}

// Returns a snapshot in tab order, so callers can loop over it while tabs change. Widgets that are
// not zones are skipped, so a position in it is not always a tab index; IndexDeZone gives that.
std::vector<ZoneCorrection *> FenCorrecteur::DonneZones() const
{
    std::vector<ZoneCorrection *> zones;
    if (onglets == nullptr)
        return zones;
    for (int i = 0; i < onglets->DonneTotalOnglet(); ++i)
        if (auto *zone = qobject_cast<ZoneCorrection *>(onglets->DonneWidget(i)))
            zones.push_back(zone);
    return zones;
}

int FenCorrecteur::IndexDeZone(ZoneCorrection const *zone) const
{
    if (onglets == nullptr || zone == nullptr)
        return -1;
    for (int i = 0; i < onglets->DonneTotalOnglet(); ++i)
        if (onglets->DonneWidget(i) == zone)
            return i;
    return -1;
}

// Gives null once the window is marked destroyed, so the slots guarded by EstZoneCourante do
// nothing from then on.
ZoneCorrection *FenCorrecteur::DonneZoneCourante() const
{
    if (onglets == nullptr || detruite)
        return nullptr;
    return qobject_cast<ZoneCorrection *>(onglets->DonneWidgetCourant());
}

bool FenCorrecteur::EstZoneCourante(ZoneCorrection const *zone) const
{
    return zone != nullptr && zone == DonneZoneCourante();
}

// Brings everything the tabs share, such as commands, zoom, mode and favourites bar, in line with
// the current zone. The methods that move a tab also call it directly, so it has to bear being run
// again for the same tab.
void FenCorrecteur::PriseChangementOnglet()
{
    if (onglets == nullptr || onglets->DonneIndexCourant() < 0 || detruite)
        return;
    ZoneCorrection *zone = DonneZoneCourante();
    if (zone == nullptr)
        return;
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    if (ctrl != nullptr)
        ctrl->TraiteOngletMontre();
    // Only the current tab's bubble may stay open, when it shows something.
    for (ZoneCorrection *autre : DonneZones()) {
        // Each zone has its own bubble. Those of the other tabs are hidden, and the current one
        // stays only if it was already visible with a type other than 0; this loop never opens a
        // closed bubble.
        TooltipQt *bulle = autre->DonneInfobulle();
        if (bulle == nullptr)
            continue;
        bool const visible = autre == zone && bulle->DonneType() != 0 && bulle->isVisible();
        bulle->MetsVisibilite(visible, false);
    }
    if (ctrl != nullptr)
        ctrl->MetsAJourCommandesPermises();
    miseAJourForcee = true;

    // The zoom belongs to the window, so the zone shown takes the window's factor.
    zone->PriseZoom(DonneFacteurZoom());

    ActualiseActionImpression();
    ActualiseActionsBalisage();
    ActualiseModeCorrection();
    // With false, a mere tab change does not ask the controller to reload its favourites.
    PriseActualiseBarreFavoris(zone, false);
    PriseInfosTexteursActualisay(zone);
    // This runs at each tab change, and the unique connection keeps a single link per zone.
    // Choosing a prism then unchecks the search button, which otherwise makes BoutonACocher return
    // -1.
    connect(zone, &ZoneCorrection::SignalSelectionNouveauPrisme, this, &FenCorrecteur::DecocheRechercheLing,
            Qt::UniqueConnection);
}

void FenCorrecteur::DecocheRechercheLing()
{
    if (boutonRechercheLing != nullptr)
        boutonRechercheLing->setChecked(false);
}

void FenCorrecteur::MetsAvantPlan()
{
    // The flag is raised around the whole operation so that code run by show() or the callback can
    // tell that the program brings the window forward. It must be lowered on every way out, so do
    // not add a return in between.
    EtatApplication::MetsFenetreMiseEnAvantParProgramme(true);
    InformeAgentOuverture();
    show();
    if (AvantPlan())
        AvantPlan()(this);
    EtatApplication::MetsFenetreMiseEnAvantParProgramme(false);
}

void FenCorrecteur::PriseMetsZoneAvantPlan(ZoneCorrection *zone)
{
    int const index = IndexDeZone(zone);
    if (index < 0)
        return;
    onglets->MetsIndexCourant(index);
    MetsAvantPlan();
}

// Marks the tab of a gone text agent as closed, in its data and in its title. The tab and its zone
// stay open.
void FenCorrecteur::PriseTexteurDesactivay(ZoneCorrection *zone)
{
    if (onglets == nullptr || zone == nullptr)
        return;
    for (int i = 0; i < onglets->DonneTotalOnglet(); ++i) {
        if (onglets->DonneWidget(i) != zone)
            continue;
        QVariant const vivant = onglets->DonneDataOnglet(i, kRoleAgentVivant);
        // A tab is marked closed once, whatever the agent repeats.
        if (!vivant.isValid() || !vivant.toBool())
            continue;
        // Lowered along with the title change: a repeated signal then stops at the test above, and
        // MarqueOngletFerme is not applied twice to the same title.
        onglets->MetsDataOnglet(i, QVariant(false), kRoleAgentVivant);
        QString const titre = QString(onglets->DonneTitre(i));
        onglets->MetsTexteOnglet(i, MarqueOngletFerme(titre));
        PriseInfosTexteursActualisay(zone);
        return;
    }
}

// ---- Moving tabs ----

void FenCorrecteur::AccueilleZone(ZoneCorrection *zone, FenCorrecteur *ancienne)
{
    // The old window's links go first, so that at no time do two windows answer the same zone.
    DeconnecteZone(ancienne, zone);
    ConnecteZone(this, zone);
    // Links alone are not enough: the zone is also told which window it now belongs to.
    zone->ChangeFenetreCorrecteur(this);
}

void FenCorrecteur::PriseOngletNouvelleFenetre()
{
    // The only tab of a window cannot be moved out, since that would leave this window empty.
    if (onglets == nullptr || onglets->DonneTotalOnglet() < 2 || detruite)
        return;
    ZoneCorrection *zone = DonneZoneCourante();
    int const index = onglets->DonneIndexCourant();
    if (zone == nullptr || index < 0)
        return;
    if (CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur())
        ctrl->FermeInfobulle();
    auto *nouvelle = FenCorrecteur::Ouvre(contexte, false);
    // Title and icon are read before RetireOnglet; afterwards index points to another tab or to
    // none.
    QString const titre = QString(onglets->DonneTitre(index));
    QIcon const icone = onglets->DonneIconeOnglet(index);
    // The new window comes with a zone of its own, noted now so that it can be told from the moved
    // one and closed below. It may be null.
    ZoneCorrection *premiere = nouvelle->DonneZoneCourante();

    onglets->RetireOnglet(index);
    int const position = nouvelle->onglets->AjouteOnglet(zone, titre);
    nouvelle->onglets->MetsDataOnglet(position, QVariant(true), kRoleAgentVivant);
    nouvelle->onglets->MetsIconeOnglet(position, icone);
    nouvelle->AccueilleZone(zone, this);

    DGlissoirZoom const *glissoir = nouvelle->DonneGlissoir();
    nouvelle->PriseZoom(glissoir != nullptr ? glissoir->DonneFacteurMultiplicatif() : 1.0);
    // The new window's own empty zone goes: the moved tab is its only one.
    nouvelle->sansConfirmation = true;
    nouvelle->sansConfirmationNotee = true;
    // Closed only once the moved tab is in place. If it went first, the window would have no tab
    // left and PriseZoneDemandeFermeture would close it.
    if (premiere != nullptr)
        premiere->Ferme();
    // The index is looked up again rather than taken from position: if the first zone's tab has
    // gone, the moved one has slid from 1 to 0.
    nouvelle->onglets->MetsIndexCourant(nouvelle->IndexDeZone(zone));
    nouvelle->MetsAvantPlan();
    nouvelle->PriseChangementOnglet();
}

// Runs in the window the tab came from, after the tab widget has already moved it: the zone is
// read from the target bar at positionAjout. What remains is to hand over links, ownership and
// zoom.
void FenCorrecteur::PriseOngletDeplacayDansFenExterne(int, int positionAjout, DTabWidget *barreExterne)
{
    if (barreExterne == nullptr || detruite)
        return;
    // The last test makes sure the bar is the window's own set of corrector tabs and not another
    // tab widget inside it.
    auto *cible = qobject_cast<FenCorrecteur *>(barreExterne->window());
    // Only a corrector window of this process takes a corrector tab.
    if (cible == nullptr || cible == this || cible->detruite || cible->onglets != barreExterne)
        return;
    auto *zone = qobject_cast<ZoneCorrection *>(barreExterne->DonneWidget(positionAjout));
    if (zone == nullptr)
        return;
    if (CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur())
        ctrl->FermeInfobulle();
    cible->AccueilleZone(zone, this);
    barreExterne->MetsIndexCourant(positionAjout);
    zone->PriseZoom(cible->DonneFacteurZoom());
    // A source window that gave away its last tab closes; otherwise another of its tabs is now
    // current and the shared controls must follow it.
    if (onglets->DonneTotalOnglet() == 0)
        Ferme(true);
    else
        PriseChangementOnglet();
}

// ---- Zoom ----

void FenCorrecteur::PriseZoom(double facteur)
{
    for (ZoneCorrection *zone : DonneZones())
        zone->PriseZoom(facteur);
}

// Only the sign of taille counts: 1 and 120 both move the slider up by 5, and -3 moves it down by
// 5. Zero does nothing. The change goes through the slider, so it concerns the window's zoom and
// not just this zone's.
void FenCorrecteur::PriseZoomTexte(ZoneCorrection *zone, int taille)
{
    DGlissoirZoom *glissoir = DonneGlissoir();
    if (!EstZoneCourante(zone) || glissoir == nullptr || taille == 0)
        return;
    glissoir->PrendsValeurGlissoir(glissoir->DonneValeurGlissoir() + (taille > 0 ? 5 : -5));
}

void FenCorrecteur::PriseRetablisZoom(ZoneCorrection *zone)
{
    if (EstZoneCourante(zone) && DonneGlissoir() != nullptr)
        DonneGlissoir()->RetablisZoomStandard();
}

void FenCorrecteur::PriseZoomTactile(ZoneCorrection *zone, double facteur)
{
    if (EstZoneCourante(zone))
        emit SignalZoomTactile(facteur);
}

void FenCorrecteur::PriseRafraichisToi()
{
    for (ZoneCorrection *zone : DonneZones())
        zone->RedessineTexteCorrige();
    if (DGlissoirZoom *glissoir = DonneGlissoir())
        glissoir->ActualiseGlissoir(glissoir->DonneValeurGlissoir());
}

// ---- Modes ----

bool FenCorrecteur::EstModeReformulation() const
{
    // toInt() gives 0 for an invalid QVariant, so the isValid() test keeps "nothing checked" from
    // passing for a mode numbered 0.
    return controleTypeCorrection != nullptr &&
           controleTypeCorrection->DonneIdentifiantCochay().toInt() == kModeReformulation &&
           controleTypeCorrection->DonneIdentifiantCochay().isValid();
}

void FenCorrecteur::PriseBasculeTypeCorrection(bool estCochay)
{
    // Changing an exclusive choice unchecks one button and checks another; only the check switches
    // the mode.
    if (!estCochay || detruite)
        return;
    ZoneCorrection *zone = DonneZoneCourante();
    if (zone == nullptr)
        return;
    // The zone switches first and its resulting prism is then read back, so the controls show the
    // mode really reached, even if the zone did not follow the button.
    zone->BasculeTypeCorrection(controleTypeCorrection->DonneIdentifiantCochay().toInt());
    bool const reformulation = EstReformulation(zone);
    if (boutonRechercheLing != nullptr)
        boutonRechercheLing->setVisible(!reformulation);
    for (int id : {1075, 975}) {
        if (QAction *action = DonneActionCommande(id))
            action->setEnabled(!reformulation);
    }
    if (QAction *action = DonneActionCommande(975))
        action->setVisible(!reformulation);
    if (boutonAnalyseDetaillee != nullptr)
        boutonAnalyseDetaillee->setEnabled(!reformulation);
    zone->DonneFocusTexte();
    // The text names the mode the action leads to, not the present one: in rephrasing it offers to
    // go back to correction.
    if (QAction *action = DonneActionCommande(976))
        action->setText(QString(UniChaine(TraduisTexteQuorvel(reformulation ? "Basculer en mode Correction"
                                                                             : "Basculer en mode Reformulation"))));
}

void FenCorrecteur::ActualiseModeCorrection()
{
    ZoneCorrection *zone = DonneZoneCourante();
    CtrlCorrecteur *ctrl = zone != nullptr ? zone->DonneCtrlCorrecteur() : nullptr;
    // Says whether rephrasing is available at all, which decides what is shown; whether the zone
    // is in it now is asked separately below.
    bool const active = ctrl != nullptr && ctrl->ReformulationEstActive();
    if (controleTypeCorrection != nullptr)
        controleTypeCorrection->setVisible(active);
    if (boutonReformulation != nullptr)
        boutonReformulation->hide();
    if (QAction *action = DonneActionCommande(976))
        action->setVisible(active);
    bool const reformulation = EstReformulation(zone);
    if (active && controleTypeCorrection != nullptr) {
        // Without the blocker, checking the button from here could call PriseBasculeTypeCorrection
        // and make the zone switch modes when the window only wants to display its state.
        QSignalBlocker bloqueur(controleTypeCorrection);
        controleTypeCorrection->MetsCochay(QVariant(reformulation ? kModeReformulation : kModeCorrection), true);
    }
    MetsInfobullesMode(reformulation);
}

void FenCorrecteur::MetsInfobullesMode(bool reformulation)
{
    for (auto const &[identifiant, sauvegarde] : infobullesSauvegardees) {
        QAction *action = DonneActionCommande(identifiant);
        if (action == nullptr)
            continue;
        // Starts from the saved text each time, never from the action's present tooltip, so
        // leaving the rephrasing mode restores the usual wording.
        QString texte = sauvegarde.first;
        if (reformulation) {
            for (InfobulleReformulation const &r : kInfobullesReformulation)
                if (r.action == identifiant)
                    texte = QString(UniChaine(TraduisTexteQuorvel(r.texte)));
        }
        QString const infobulle = DMenu::DonneToolTip(texte, sauvegarde.second);
        action->setToolTip(QString(RoutinesGeneralesQt::DonneTexteRichePourInfobulle(UniChaine(infobulle), true)));
    }
}

void FenCorrecteur::PriseFinalisePrisme(ZoneCorrection *zone)
{
    if (EstZoneCourante(zone))
        ActualiseModeCorrection();
}

// ---- Closing a tab ----

void FenCorrecteur::PriseDemandeFermetureOnglet(int index)
{
    if (onglets == nullptr || detruite)
        return;
    // True means a question is pending, so the closing stops here. If the user goes on, the answer
    // notes the zone in fermetureAccordee and calls this method again; the question is then
    // skipped and the closing continues.
    if (DemandeEnregistrementAvantFermeture(qobject_cast<ZoneCorrection *>(onglets->DonneWidget(index))))
        return;
    // Clears a confirmation that PriseFermerCorrecteur may have noted, so that it does not count
    // for this closing.
    confirmationDonnee = false;
    // Closing the last tab means closing the window.
    if (onglets->DonneTotalOnglet() < 2) {
        Ferme(false);
        return;
    }
    // The tab is not removed here but in PriseZoneDemandeFermeture, when the zone sends
    // SignalDemandeFermeture.
    if (auto *zone = qobject_cast<ZoneCorrection *>(onglets->DonneWidget(index)))
        zone->Ferme();
}

// Takes a closing zone out of the window. A zone with no tab here gives -1 and is ignored, so a
// repeated signal does no harm.
void FenCorrecteur::PriseZoneDemandeFermeture(ZoneCorrection *zone)
{
    int const index = IndexDeZone(zone);
    if (index < 0)
        return;
    onglets->RetireOnglet(index);
    DeconnecteZone(this, zone);
    // Without a parent the zone is no longer deleted along with the window's children; its own
    // deferred delete ends it.
    zone->setParent(nullptr);
    // The zone goes later than its tab (deferred delete): it must not reach
    // a window that may be gone by then.
    zone->ChangeFenetreCorrecteur(nullptr);
    // While the window is closing, its zones leave one by one through here; enFermeture keeps the
    // last one from starting a second closing.
    if (onglets->DonneTotalOnglet() == 0 && !enFermeture)
        Ferme(true);
}

void FenCorrecteur::PriseFermerCorrecteur()
{
    // Set before the menu action so that it is already in place when the closing starts.
    confirmationDonnee = true;
    PriseActionMenu(409);
    // The window's close command closes a window that still has tabs.
    if (!detruite && !enFermeture && onglets != nullptr && onglets->DonneTotalOnglet() > 0)
        close();
}

void FenCorrecteur::FermeFenetre()
{
    // The same conditions as at the end of PriseFermerCorrecteur, but without noting a
    // confirmation or running action 409.
    if (!detruite && !enFermeture && onglets != nullptr && onglets->DonneTotalOnglet() > 0)
        close();
}

void FenCorrecteur::DemandeFermetureApplication()
{
    if (ICApp *app = ICApp::Instance())
        app->DemandeFermeture(false, true);
}

// Returns false when there is no application object or when it does not handle the action. The
// window is passed along as the origin of the request; LanceEditeurInterne sends 400 and 401 this
// way.
bool FenCorrecteur::TraiteActionApplication(int identifiant)
{
    ICApp *app = ICApp::Instance();
    return app != nullptr && app->TraiteActionMenu(identifiant, this);
}

void FenCorrecteur::PriseQuitterQuorvel()
{
    PriseActionMenu(408);
}

void FenCorrecteur::PrisePropositionLexicale(ZoneCorrection *zone)
{
    // A proposal from a background tab is ignored, since the menu action is run for the window and
    // not for a given zone.
    if (EstZoneCourante(zone))
        PriseActionMenu(1066);
}
