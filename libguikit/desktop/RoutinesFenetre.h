#pragma once

// Window routines of the toolkit: centring a widget on its parent or on the
// screen, keeping a pop-up on the screen and off given rectangles, the optimal
// size of a window for a screen, the front window and the window of the
// application the user writes in, frozen windows, bringing windows to the front,
// minimising, and the singleton windows by which the system's programs find
// each other.
//
// Windows are IdFenetre values: the program's own top-level widgets by their
// native id (QWidget::winId), other windows as the installed window system
// (SystemeFenetres::Courant) names them. On Linux the window system that
// libguikit installs knows the program's own windows and the local channel's
// window endpoints only; other programs' windows get its null answers (no
// window, never frozen), so the searches below end on the program's windows or
// on nothing. The singleton windows are window endpoints of the local channel.
//
// Everything runs on the GUI thread. Nothing reports an error: not found is a
// null id, false, or things left as they were.

#include <QMargins>
#include <QRect>
#include <QSet>
#include <QSize>
#include <QString>

#include "libcorekit/platform/SystemeFenetres.h"
#include "libcorekit/strings/UniChaine.h"
#include "libguikit/ExportGuikit.h"

class QPoint;
class QWidget;

namespace RoutinesFenetre {

// On which side of the rectangle it must not hide a pop-up stays.
enum eDirectionAffichage : int {
    DirectionIndeterminee = 0, // not decided yet: decide now
    DirectionLibre = 1,        // decide anew at every call, remember nothing
    DirectionDessus = 2,       // above the rectangle
    DirectionDessous = 3,      // where the caller placed it, normally below
};

// The class names of the system's own windows, never taken for the user's
// application, and the console's.
LIBGUIKIT_EXPORT QSet<QString> const &ClassesDuSysteme();
inline constexpr char16_t kClasseConsole[] = u"ConsoleWindowClass";

// --- Placement -------------------------------------------------------------

// Centres the widget on its parent widget's frame, over the native window that
// a DHoteFenetreNative parent stands for, or else on the active screen; with
// remonter it is lifted (on the parent by the fit into the screen, on the
// screen by 3/14 of its height).
LIBGUIKIT_EXPORT void CentrageWidgetDansParentOuEcran(QWidget *widget, bool remonter);

// Moves the widget to the wanted geometry kept inside the nearest screen's
// available area and off three rectangles: the first cleared upwards or not as
// the direction says, the second leftwards, the third always upwards (with the
// gap). Returns the direction to pass next time. Empty rectangles never get in
// the way.
LIBGUIKIT_EXPORT eDirectionAffichage DeplaceFenetreSiSorsDeLecranOuSurRect(QWidget *widget, QRect geometrie,
                                                                         QRect rectDessusOuNon, QRect rectGauche,
                                                                         QRect rectDessus, int ecart,
                                                                         eDirectionAffichage direction);
// The size a window may take on the screen nearest the point: the wanted size,
// each side cut down to the screen's less 80 wide and 100 high.
LIBGUIKIT_EXPORT QSize DonneTailleOptimaleFenetrePourEcran(QPoint const &point, QSize const &tailleVoulue);
// Whether the screen nearest the point is 1024 × 768 or smaller on either side.
LIBGUIKIT_EXPORT bool EcranEstEnBasseResolution(QPoint const &point);

// The same arithmetic on given screens, which the routines above call with the
// real ones.
namespace Calcul {
// The top-left corner and the direction for a pop-up of the wanted geometry,
// margins being the widget's contents margins (left, top, right, bottom).
struct Placement {
    QRect geometrie;
    eDirectionAffichage direction = DirectionIndeterminee;
};
LIBGUIKIT_TEST_EXPORT Placement PlacePopUp(QRect geometrie, QRect const &disponible, QMargins const &marges,
                                           QRect const &rectDessusOuNon, QRect const &rectGauche,
                                           QRect const &rectDessus, int ecart, eDirectionAffichage direction);
LIBGUIKIT_TEST_EXPORT QSize TailleOptimale(QSize const &ecran, QSize const &tailleVoulue);
LIBGUIKIT_TEST_EXPORT bool BasseResolution(QSize const &ecran);
} // namespace Calcul

// --- Windows ---------------------------------------------------------------

// The widget's native id (created when it has none yet); 0 for null.
LIBGUIKIT_EXPORT IdFenetre DonneHandleFenetre(QWidget const *widget);
// The control that has the keyboard focus in that window; 0 for none. For the
// program's own windows, the window itself when one of its widgets has the
// focus (keys posted to it reach that widget).
LIBGUIKIT_EXPORT IdFenetre DonneControleEnFocusClavier(IdFenetre const &fenetre);
// The window does not answer: with the work-around "UtiliserSendMessageTimeout"
// of "Choix" set, when it does not answer within 5 s; else when the window
// system says it is hung.
LIBGUIKIT_EXPORT bool FenetreEstGelee(IdFenetre const &fenetre);
// From the front window on, the first visible, not minimised window that is
// neither layered nor a tool window, or the stop window itself; 0 when none.
LIBGUIKIT_EXPORT IdFenetre RechercheFenetreActive(IdFenetre fenetreArret = 0);
// From the window, stepping in window order (direction 0: towards the back, 1:
// towards the front), the first other window that is visible, not minimised,
// not in the set, and neither a tool, an always-on-top nor a high-bit window;
// written back, true. False, the window unchanged, when there is none.
LIBGUIKIT_EXPORT bool TrouveSecondeFenActive(IdFenetre *fenetre, QSet<IdFenetre> const &aSauter, int direction);
// Replaces the window by the one the user works in when it is one of the
// program's own windows (the next one in window order) or a pop-up of another
// window (its topmost owner).
LIBGUIKIT_EXPORT void DonneFenetreAvantPlan(IdFenetre &fenetre, QSet<QString> const &classesAIgnorer);
// The window of the application the user writes in: the given one, else the
// front window, skipping the system's own windows and consoles, then
// DonneFenetreAvantPlan.
LIBGUIKIT_EXPORT void DonneTexteurCourant(IdFenetre &fenetre, QSet<QString> const &classesAIgnorer);
// The window is the desktop's icon layer.
LIBGUIKIT_EXPORT bool TypIdFenetreEstBureauWindows7(IdFenetre const &fenetre);

// Raises the window (restoring it when minimised). A window endpoint of
// another program is sent the channel's "come to the front" request.
LIBGUIKIT_EXPORT void MetsFenetreEnAvantPlan(IdFenetre fenetre);
LIBGUIKIT_EXPORT void MetsFenetreEnAvantPlan(QWidget *widget);
// Makes the window the front window and raises it; with forcer it is also put
// above the others for a moment, so that the window system lets it come up.
LIBGUIKIT_EXPORT void MetsFenetreEnAvantPlanEtActive(IdFenetre fenetre, bool forcer);
LIBGUIKIT_EXPORT void MetsFenetreEnAvantPlanEtActive(QWidget *widget, bool forcer);
// Minimises the widget's window without activating another.
LIBGUIKIT_EXPORT void MinimiserFenetre(QWidget *const widget);

// --- Singleton windows -----------------------------------------------------

// The native event type under which named messages of window endpoints reach
// QAbstractNativeEventFilter::nativeEventFilter.
inline constexpr char kTypeMessageFenetreCanal[] = "quorvel_message_fenetre";

// Publishes a window endpoint of the class with the window name on the local
// channel and returns its id (0 when it cannot be published). Each call
// publishes one more endpoint; they live until withdrawn or until the process
// ends. A "come to the front" request raises the program's active window.
// Named messages posted or sent to the endpoint go through the program's
// native event filters, as a window procedure's messages would: the event
// type is kTypeMessageFenetreCanal, the message a canal::MessageFenetreCanal,
// and a sent message is answered with the result a filter writes (0 when no
// filter takes it).
LIBGUIKIT_EXPORT IdFenetre SingletonApplicationCreeFenetre(UniChaine const &classe, UniChaine const &nom);
// Withdraws one of this process's endpoints of the class (the one a lookup
// finds when it is ours, else the oldest).
LIBGUIKIT_EXPORT void SingletonApplicationDetruitFenetre(UniChaine const &classe);
// Whether a live endpoint of the class exists, in any program of this user;
// its id, or 0.
LIBGUIKIT_EXPORT bool SingletonApplicationFenetreExiste(UniChaine const &classe, IdFenetre &fenetre);

} // namespace RoutinesFenetre
