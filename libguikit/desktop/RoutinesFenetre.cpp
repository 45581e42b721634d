/*
 * Places widgets on the screen, finds and raises windows of this and other programs, and publishes
 * singleton window endpoints. Placement picks a screen or a parent, computes the position, partly
 * in the functions of Calcul that touch no window, and then moves the widget. Window searches walk
 * the stacking order of SystemeFenetres::Courant. DonneTexteurCourant picks a starting window and
 * hands it to DonneFenetreAvantPlan, which steps past the program's own windows and climbs from a
 * pop-up to its topmost owner. The endpoints live in one list for the whole process until they are
 * destroyed by class or withdrawn as the application ends.
 */
#include "libguikit/desktop/RoutinesFenetre.h"

#include <cmath>
#include <memory>
#include <unordered_set>
#include <vector>

#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QGuiApplication>
#include <QCoreApplication>
#include <QPoint>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "libcorekit/markup/Contournement.h"
#include "libcorekit/platform/CanalFenetres.h"
#include "libcorekit/platform/Fenetres.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/desktop/HoteFenetreNative.h"

namespace RoutinesFenetre {

namespace {

SystemeFenetres &Systeme() { return SystemeFenetres::Courant(); }

// Rounded half away from zero.
int Arrondi(double v) { return static_cast<int>(v < 0 ? v - 0.5 : v + 0.5); }

// The program's visible top-level windows, less those of the given classes.
QSet<IdFenetre> FenetresDuProgramme(QSet<QString> const &classesAIgnorer)
{
    QSet<IdFenetre> fenetres;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // Hidden widgets are left out before winId() is called, because that call creates a native
        // window for a widget that has none.
        if (!w->isVisible() || w->windowType() == Qt::Desktop)
            continue;
        IdFenetre const id = static_cast<IdFenetre>(w->winId());
        if (id != 0 && !classesAIgnorer.contains(QString(DonneNomClasse(id))))
            fenetres.insert(id);
    }
    return fenetres;
}

// One step of GetWindow: 0 and 2 towards the back, 1 and 3 towards the front,
// 4 the owner, 5 the first child; anything else gives no window.
IdFenetre Pas(IdFenetre fenetre, int direction)
{
    switch (direction) {
    case 0:
    case 2:
        return Systeme().Suivante(fenetre);
    case 1:
    case 3:
        return Systeme().Precedente(fenetre);
    case 4:
        return Systeme().Parent(fenetre);
    case 5:
        return Systeme().PremierEnfant(fenetre);
    default:
        return 0;
    }
}

// The topmost owner of a window. A window system whose owners loop ends the
// climb where the loop closes.
IdFenetre Sommet(IdFenetre fenetre)
{
    // The start counts as seen. If A and B own each other, a climb from A reaches B, finds A again
    // and ends with B.
    std::unordered_set<IdFenetre> vues{fenetre};
    for (IdFenetre p = Systeme().Parent(fenetre); p != 0 && vues.insert(p).second; p = Systeme().Parent(p))
        fenetre = p;
    return fenetre;
}

// The singleton endpoints of this process, oldest first.
std::vector<std::unique_ptr<canal::PointFenetreCanal>> &Singletons()
{
    static std::vector<std::unique_ptr<canal::PointFenetreCanal>> points;
    return points;
}

void RetireSingletons() { Singletons().clear(); }

// A named message of a singleton endpoint, handed to the native event filters
// of the thread that serves the endpoint (its event dispatcher's).
int64_t MessageSingletonVersFiltresNatifs(canal::MessageFenetreCanal const &message)
{
    // This is the dispatcher of the calling thread, so the filters reached are those of the thread
    // that runs this function.
    QAbstractEventDispatcher *const repartiteur = QAbstractEventDispatcher::instance();
    if (repartiteur == nullptr)
        return 0;
    // The filters receive a pointer they may write through, so they get a copy and the caller's
    // message stays unchanged.
    canal::MessageFenetreCanal copie = message;
    // Stays 0 when no filter sets a result.
    qintptr resultat = 0;
    repartiteur->filterNativeEvent(QByteArray(kTypeMessageFenetreCanal), &copie, &resultat);
    return static_cast<int64_t>(resultat);
}

// What a "come to the front" request does: the program's active window, else
// its first visible one, comes up.
void PremierPlanDuProgramme()
{
    QWidget *cible = QApplication::activeWindow();
    // No window of the program is active while another program has the focus.
    if (cible == nullptr)
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowType() != Qt::Desktop) {
                cible = w;
                break;
            }
    if (cible != nullptr)
        MetsFenetreEnAvantPlanEtActive(cible, true);
}

} // namespace

QSet<QString> const &ClassesDuSysteme()
{
    // DonneTexteurCourant steps over windows of these classes.
    static QSet<QString> const classes{QStringLiteral("Prive_QuorvelQ"), QStringLiteral("QuorvelConfigQ"),
                                       QStringLiteral("QorvQ"),          QStringLiteral("QorvQPalette"),
                                       QStringLiteral("QorvQPaletteNonGraphique"), QStringLiteral("VorlinkConfigQ")};
    return classes;
}

// --- Placement -------------------------------------------------------------

namespace {

// Centres the widget over the native window of the host; false when that
// window cannot be measured.
bool CentreSurFenetreNative(QWidget *widget, DHoteFenetreNative *hote)
{
    // R, the native window, and M, its monitor, in device pixels; k, the
    // monitor's scale. A screen keeps its origin in both measures.
    QRect const r = hote->RectangleFenetreNative();
    if (!r.isValid() || QGuiApplication::primaryScreen() == nullptr)
        return false;
    // Only the size is scaled: a 1280x720 screen at (1280, 0) with ratio 1.5 becomes 1920x1080 at
    // the same origin.
    auto natif = [](QScreen *e) {
        return QRect(e->geometry().topLeft(), e->geometry().size() * e->devicePixelRatio());
    };
    // The primary screen serves when no screen contains the centre of the native window.
    QScreen *ecran = QGuiApplication::primaryScreen();
    for (QScreen *e : QGuiApplication::screens())
        if (natif(e).contains(r.center())) {
            ecran = e;
            break;
        }
    QRect const m = natif(ecran);
    double const k = ecran->devicePixelRatio();
    // The widget may still be on another screen than the target, so its size is converted with its
    // own screen's ratio.
    double const ratioWidget = widget->screen() != nullptr ? widget->screen()->devicePixelRatio() : k;
    QSize const cadre = widget->frameGeometry().size();
    int const largeurDevice = Arrondi(cadre.width() * ratioWidget);
    int const hauteurDevice = Arrondi(cadre.height() * ratioWidget);
    // The centring is done in device pixels, and only the offset from the monitor's origin is
    // divided by the scale. With m.left() 0, k 2, a native window at 400 that is 1000 wide and a
    // widget 600 device pixels wide, the device position is 600 and x becomes 300.
    int const x = Arrondi(m.left() + (r.left() + (r.width() - largeurDevice) * 0.5 - m.left()) / k);
    int const y = Arrondi(m.top() + (r.top() + (r.height() - hauteurDevice) * 0.5 - m.top()) / k);
    widget->move(x, y);
    RoutinesGeneralesQt::AjusteDansEcran(*widget, false, false, false);
    return true;
}

} // namespace

void CentrageWidgetDansParentOuEcran(QWidget *widget, bool remonter)
{
    if (widget == nullptr)
        return;
    QWidget *parent = widget->parentWidget();
    auto *hote = qobject_cast<DHoteFenetreNative *>(parent);
    // An ordinary parent is centred on directly. A host widget is never shown, so its own geometry
    // says nothing; its native window is measured further down instead.
    if (parent != nullptr && hote == nullptr) {
        QPoint const p = parent->mapToGlobal(QPoint(0, 0));
        QSize const cadreParent = parent->frameGeometry().size();
        QSize const cadre = widget->frameGeometry().size();
        // For a parent at (100, 50) of 800x600 and a widget of 400x300, x is 300 and y is 200.
        // Lifting takes off 600 * 3 / 14 = 128, which gives y 72.
        int const x = p.x() + (cadreParent.width() / 2 - cadre.width() / 2);
        int y = p.y() + (cadreParent.height() / 2 - cadre.height() / 2);
        // Lifted towards the parent's upper part, as on the screen, but never
        // above the parent's top.
        if (remonter)
            y = std::max(p.y(), y - cadreParent.height() * 3 / 14);
        widget->move(x, y);
        RoutinesGeneralesQt::AjusteDansEcran(*widget, false, true, false);
        return;
    }
    // A native window that has gone or cannot be measured leads to the active screen, as does a
    // widget without a parent.
    if (hote != nullptr && hote->FenetreNativeExiste() && CentreSurFenetreNative(widget, hote))
        return;
    RoutinesGeneralesQt::CentreDansEcranActif(*widget, remonter);
}

namespace Calcul {

// Works on a copy of the rectangle in a fixed order: into the area, above rectDessus, then above
// rectDessusOuNon as the direction allows, and last beside rectGauche. Each step tests the
// position left by the one before, so changing the order changes the result.
Placement PlacePopUp(QRect r, QRect const &a, QMargins const &marges, QRect const &rectDessusOuNon,
                     QRect const &rectGauche, QRect const &rectDessus, int ecart, eDirectionAffichage direction)
{
    // The right edge is corrected before the left, so a pop-up wider than the area ends with its
    // left edge in view. With a limit of 1919 and r.right() at 1999, d is -80 and the pop-up moves
    // 80 to the left.
    if (int const d = a.right() - marges.right() - r.right(); d < 0)
        r.translate(d, 0);
    if (int const d = r.left() - marges.left() - a.left(); d < 0)
        r.translate(-d, 0);
    // The bottom comes before the top for the same reason: the top edge wins when the pop-up is
    // too tall. The margins are not counted vertically.
    if (int const d = a.bottom() - r.bottom(); d < 0)
        r.translate(0, d);
    if (int const d = r.top() - a.top(); d < 0)
        r.translate(0, -d);
    auto audessus = [&](QRect const &o) {
        // An empty rectangle means no obstacle. For an obstacle with its top at 500, a gap of 10
        // and a height of 200, the pop-up covers rows 290 to 489 and leaves ten rows free.
        if (!o.isEmpty())
            r.moveTop(o.top() - ecart - r.height());
    };
    if (r.intersects(rectDessus))
        audessus(rectDessus);
    eDirectionAffichage resultat;
    if (direction == DirectionLibre) {
        // In free mode the pop-up moves only when it overlaps, and the direction is reported back
        // unchanged.
        if (r.intersects(rectDessusOuNon))
            audessus(rectDessusOuNon);
        resultat = DirectionLibre;
    } else if ((r.intersects(rectDessusOuNon) && direction != DirectionDessous) || direction == DirectionDessus) {
        // Reached on an overlap unless DirectionDessous was asked for, and even without an overlap
        // when DirectionDessus was.
        audessus(rectDessusOuNon);
        resultat = DirectionDessus;
    } else {
        // The rectangle stays where it is, even over rectDessusOuNon when the caller insisted on
        // DirectionDessous.
        resultat = DirectionDessous;
    }
    if (r.intersects(rectGauche)) {
        // The pop-up ends just before the panel's left edge; the gap is not applied on this side.
        r.moveLeft(rectGauche.left() - r.width());
        // A panel near the screen's left edge leaves no room on its left: the
        // pop-up goes to its right when the screen has room there, and never
        // past the screen's left edge.
        int const gauche = a.left() + marges.left();
        if (r.left() < gauche) {
            // In an area from 0 to 1919 without margins, a panel covering 0 to 199 would put a
            // pop-up 300 wide at -300. Since 199 + 300 fits, it goes to 200 instead.
            if (rectGauche.right() + r.width() <= a.right() - marges.right())
                r.moveLeft(rectGauche.right() + 1);
            else
                r.moveLeft(gauche);
        }
    }
    return {r, resultat};
}

QSize TailleOptimale(QSize const &ecran, QSize const &voulue)
{
    // A 1920x1080 screen allows 1840x980.
    QSize const permise(ecran.width() - 80, ecran.height() - 30 - 30 - 40);
    if (voulue.width() <= permise.width() && voulue.height() <= permise.height())
        return voulue;
    // Each dimension is limited alone, so proportions are not kept: on that screen 3000x500
    // becomes 1840x500.
    return {std::min(voulue.width(), permise.width()), std::min(voulue.height(), permise.height())};
}

// Both dimensions must exceed their limit to leave low resolution: 1024x768 and 1920x768 are low,
// 1025x769 is not.
bool BasseResolution(QSize const &ecran) { return !(ecran.width() > 1024 && ecran.height() > 768); }

} // namespace Calcul

eDirectionAffichage DeplaceFenetreSiSorsDeLecranOuSurRect(QWidget *widget, QRect geometrie, QRect rectDessusOuNon,
                                                        QRect rectGauche, QRect rectDessus, int ecart,
                                                        eDirectionAffichage direction)
{
    if (widget == nullptr)
        return direction;
    // The top-left corner chooses the screen, even when most of the rectangle lies on another one.
    QScreen *ecran = RoutinesGeneralesQt::EcranLePlusProche(geometrie.topLeft());
    // Without a screen there is nothing to stay inside.
    QRect const disponible = ecran != nullptr ? ecran->availableGeometry() : geometrie;
    Calcul::Placement const p = Calcul::PlacePopUp(geometrie, disponible, widget->contentsMargins(), rectDessusOuNon,
                                                   rectGauche, rectDessus, ecart, direction);
    widget->move(p.geometrie.topLeft());
    return p.direction;
}

QSize DonneTailleOptimaleFenetrePourEcran(QPoint const &point, QSize const &tailleVoulue)
{
    QScreen *ecran = RoutinesGeneralesQt::EcranLePlusProche(point);
    // This uses the full size of the screen, unlike the pop-up placement, which uses the available
    // area. Without a screen the wanted size is returned as it is.
    return ecran != nullptr ? Calcul::TailleOptimale(ecran->size(), tailleVoulue) : tailleVoulue;
}

bool EcranEstEnBasseResolution(QPoint const &point)
{
    QScreen *ecran = RoutinesGeneralesQt::EcranLePlusProche(point);
    // Having no screen counts as low resolution.
    return ecran == nullptr || Calcul::BasseResolution(ecran->size());
}

// --- Windows ---------------------------------------------------------------

IdFenetre DonneHandleFenetre(QWidget const *widget)
{
    // Asking for the handle creates the native window when the widget has none yet.
    return widget != nullptr ? static_cast<IdFenetre>(widget->winId()) : 0;
}

IdFenetre DonneControleEnFocusClavier(IdFenetre const &fenetre)
{
    return fenetre != 0 ? Systeme().ControleEnFocus(fenetre) : 0;
}

bool FenetreEstGelee(IdFenetre const &fenetre)
{
    bool parDelai = false;
    // When the setting is read and true, a window is frozen if it fails to answer within the
    // delay. In the other cases the window system's own verdict is used.
    if (Contournement::LisBool(u"Choix", u"UtiliserSendMessageTimeout", parDelai) && parDelai)
        return !Systeme().RepondDansLeDelai(fenetre, 5000);
    return Systeme().EstGelee(fenetre);
}

IdFenetre RechercheFenetreActive(IdFenetre fenetreArret)
{
    SystemeFenetres &s = Systeme();
    std::unordered_set<IdFenetre> vues;
    for (IdFenetre f = s.AvantPlan(); f != 0 && vues.insert(f).second; f = s.Suivante(f)) {
        // The stop window is returned as soon as it is met, even if it is hidden, minimised or of
        // a kind skipped below.
        if (f == fenetreArret)
            return f;
        if (s.EstVisible(f) && !s.EstMinimisee(f) && (s.Drapeaux(f) & (kFenetreCalque | kFenetreOutil)) == 0)
            return f;
    }
    return 0;
}

// Walks from *fenetre in the given direction to the first window that passes the tests. *fenetre
// is written only on success; DonneFenetreAvantPlan relies on its keeping the start value after a
// failure.
bool TrouveSecondeFenActive(IdFenetre *fenetre, QSet<IdFenetre> const &aSauter, int direction)
{
    if (fenetre == nullptr)
        return false;
    SystemeFenetres &s = Systeme();
    // The start is marked as seen, so an order that loops back to it ends the search instead of
    // returning it.
    std::unordered_set<IdFenetre> vues{*fenetre};
    for (IdFenetre f = Pas(*fenetre, direction); f != 0 && vues.insert(f).second; f = Pas(f, direction)) {
        if (!s.EstVisible(f) || s.EstMinimisee(f) || aSauter.contains(f))
            continue;
        if ((s.Drapeaux(f) & (kFenetreOutil | kFenetreAuDessus | kFenetreStyleHaut)) != 0)
            continue;
        *fenetre = f;
        return true;
    }
    return false;
}

void DonneFenetreAvantPlan(IdFenetre &fenetre, QSet<QString> const &classesAIgnorer)
{
    QSet<IdFenetre> const miennes = FenetresDuProgramme(classesAIgnorer);
    if (miennes.contains(fenetre)) {
        IdFenetre autre = fenetre;
        // The search skips all the program's own windows and works on a copy. When no other
        // program has a suitable window further back, the result is 0.
        if (!TrouveSecondeFenActive(&autre, miennes, 0)) {
            fenetre = 0;
            return;
        }
        fenetre = autre;
    }
    if (fenetre == 0 || miennes.contains(fenetre))
        return;
    uint32_t const drapeaux = Systeme().Drapeaux(fenetre);
    // A pop-up with neither a system menu nor the application flag is taken as part of another
    // window, which is looked up here.
    if ((drapeaux & kFenetrePopUp) != 0 && (drapeaux & (kFenetreMenuSysteme | kFenetreApplication)) == 0) {
        IdFenetre depart = Systeme().Parent(fenetre);
        if (depart == 0) {
            depart = fenetre;
            // Without an owner, the next suitable window behind stands in for it. If there is
            // none, depart still holds the pop-up itself.
            TrouveSecondeFenActive(&depart, miennes, 0);
        }
        fenetre = Sommet(depart);
    }
}

void DonneTexteurCourant(IdFenetre &fenetre, QSet<QString> const &classesAIgnorer)
{
    // A window given by the caller skips the search and goes straight to the last step.
    if (fenetre == 0) {
        SystemeFenetres &s = Systeme();
        // A minimised foreground window counts as none. One with nothing behind it, or the
        // desktop, is replaced by the first child of window 0.
        fenetre = s.AvantPlan();
        if (s.EstMinimisee(fenetre))
            fenetre = 0;
        else if (s.Suivante(fenetre) == 0 || TypIdFenetreEstBureauWindows7(fenetre))
            fenetre = s.PremierEnfant(0);
        for (;;) {
            UniChaine const classe = DonneNomClasse(fenetre);
            if (!classe.Egal(UniChaine(kClasseConsole)) && !ClassesDuSysteme().contains(QString(classe)))
                break;
            // The skip set is empty because the program's own windows are handled by the
            // DonneFenetreAvantPlan call at the end.
            if (!TrouveSecondeFenActive(&fenetre, {}, 0)) {
                fenetre = 0;
                return;
            }
        }
    }
    DonneFenetreAvantPlan(fenetre, classesAIgnorer);
}

bool TypIdFenetreEstBureauWindows7(IdFenetre const &fenetre)
{
    if (!WindowsEstAuMoins(typWindows7) || !DonneSiHwndRecherchay(fenetre, u"WorkerW"))
        return false;
    IdFenetre const vue = DonneHwndFenetreEnfant(fenetre, u"SHELLDLL_DefView");
    // A WorkerW window without the shell view counts as the desktop. One that has the view counts
    // only if the view holds the list control.
    if (vue == 0)
        return true;
    return DonneHwndFenetreEnfant(vue, u"SysListView32") != 0;
}

void MetsFenetreEnAvantPlan(QWidget *widget)
{
    if (widget == nullptr)
        return;
    if (widget->isMinimized())
        Systeme().Restaure(DonneHandleFenetre(widget));
    // Raises the widget in the stacking order without asking for the keyboard focus.
    widget->raise();
}

void MetsFenetreEnAvantPlan(IdFenetre fenetre)
{
    if (fenetre == 0)
        return;
    // internalWinId() only reads an existing handle. winId() would create a native window for each
    // widget the loop visits.
    for (QWidget *w : QApplication::allWidgets())
        if (static_cast<IdFenetre>(w->internalWinId()) == fenetre) {
            MetsFenetreEnAvantPlan(w);
            return;
        }
    // Another program's window: the window system asks it to come up (a
    // window endpoint gets the channel's request).
    Systeme().Active(fenetre);
}

void MetsFenetreEnAvantPlanEtActive(IdFenetre fenetre, bool forcer)
{
    if (fenetre == 0)
        return;
    SystemeFenetres &s = Systeme();
    // No input queue is shared between programs here: the forced form makes
    // the same two calls, whoever owns the front window.
    s.Active(fenetre);
    s.Remonte(fenetre);
    // Setting and then clearing the topmost state lifts the window above the ordinary ones. A
    // window that is already topmost is left out, because the second call would take that state
    // away.
    if (forcer && (s.Drapeaux(fenetre) & kFenetreAuDessus) == 0) {
        s.MetsAuDessus(fenetre, true);
        s.MetsAuDessus(fenetre, false);
    }
}

void MetsFenetreEnAvantPlanEtActive(QWidget *widget, bool forcer)
{
    if (widget == nullptr)
        return;
    IdFenetre const id = DonneHandleFenetre(widget);
    MetsFenetreEnAvantPlanEtActive(id, forcer);
    // Tested after the activation, so Restaure is called only when Qt still sees the widget as
    // minimised.
    if (widget->isMinimized())
        Systeme().Restaure(id);
}

void MinimiserFenetre(QWidget *const widget)
{
    if (widget != nullptr)
        Systeme().Minimise(DonneHandleFenetre(widget));
}

// --- Singleton windows -----------------------------------------------------

IdFenetre SingletonApplicationCreeFenetre(UniChaine const &classe, UniChaine const &nom)
{
    auto point = std::make_unique<canal::PointFenetreCanal>(QString(classe), QString(nom));
    // Both handlers are set before Publie, so a request that arrives as soon as the endpoint is
    // visible finds them in place.
    point->MetsPremierPlan(&PremierPlanDuProgramme);
    point->MetsRecepteur(&MessageSingletonVersFiltresNatifs);
    // On failure the endpoint is destroyed on return and does not enter the list.
    if (!point->Publie())
        return 0;
    // Read before the endpoint is moved into the list, which leaves point null.
    IdFenetre const id = point->Id();
    // Withdrawn before the application's objects go.
    static bool retraitPrevu = false;
    // Registered once. While there is no application object the flag stays false, and a later
    // creation tries again.
    if (!retraitPrevu && QCoreApplication::instance() != nullptr) {
        qAddPostRoutine(&RetireSingletons);
        retraitPrevu = true;
    }
    Singletons().push_back(std::move(point));
    return id;
}

void SingletonApplicationDetruitFenetre(UniChaine const &classe)
{
    auto &points = Singletons();
    // Several endpoints may share a class. The one that a lookup by class finds is preferred; when
    // that lookup gives nothing or an endpoint outside this list, the oldest of the class is
    // chosen. With ids 7 and 9 in the list, a lookup giving 9 removes 9, and any other answer
    // removes 7.
    IdFenetre const trouvee = canal::TrouveFenetreCanal(QString(classe), std::nullopt);
    auto choisi = points.end();
    for (auto it = points.begin(); it != points.end(); ++it)
        if ((*it)->Classe() == QString(classe)) {
            if (choisi == points.end() || (*it)->Id() == trouvee)
                choisi = it;
            if ((*it)->Id() == trouvee)
                break;
        }
    // At most one endpoint goes per call, and erasing it destroys it.
    if (choisi != points.end())
        points.erase(choisi);
}

bool SingletonApplicationFenetreExiste(UniChaine const &classe, IdFenetre &fenetre)
{
    // The caller's variable is overwritten in both cases, with 0 when nothing is found.
    fenetre = canal::TrouveFenetreCanal(QString(classe), std::nullopt);
    return fenetre != 0;
}

} // namespace RoutinesFenetre
