#pragma once

// General Qt routines of the toolkit: fitting rectangles and windows into the
// screens, centring on the active screen, the nearest screen, the application's
// native windows and the GUI-thread test, a key posted to one of the program's
// windows, layout margins, recursive fonts, a child found by object name, a
// simulated button press, the size of plain text, choosing a folder, the walks
// over QStandardItem trees and the diagnostic trace window.
//
// Everything runs on the GUI thread (the thread that loaded the library) but
// EstThreadGraphique and the three trace routines, which any thread may call.

#include <cstdint>

#include <QList>
#include <QRect>
#include <QRectF>
#include <QSet>
#include <QSize>
#include <QString>
#include <QWindow>

#include "libcorekit/platform/SystemeFenetres.h"
#include "libcorekit/strings/UniChaine.h"
#include "libguikit/ExportGuikit.h"

class QAbstractButton;
class QFont;
class QIcon;
class QLayout;
class QObject;
class QPoint;
class QScreen;
class QStandardItem;
class QWidget;

namespace RoutinesGeneralesQt {

// --- Screens ---------------------------------------------------------------

// Moves the rectangle (global coordinates) so that it fits the available area of
// its nearest screen, keeping a 5-pixel margin when avecMarge is set. It moves
// only when forcerDeplacement is set or the middle of its top edge lies outside
// the area; with reduireSiTropGrand it also shrinks to keep room for the margins
// and a title bar. Every call also schedules one deferred re-fit of the top-level
// windows (RefaisAjustementsDiffere).
LIBGUIKIT_EXPORT void AjusteDansEcran(QRect &rect, bool avecMarge, bool forcerDeplacement, bool reduireSiTropGrand);
// The same for a widget's frame; the widget is moved, never resized.
LIBGUIKIT_EXPORT void AjusteDansEcran(QWidget &widget, bool avecMarge, bool forcerDeplacement, bool reduireSiTropGrand);
// Centres the rectangle on the screen under the mouse pointer, lifted by 3/14 of
// the screen's height when remonter is set.
LIBGUIKIT_EXPORT void CentreDansEcranActif(QRect &rect, bool remonter);
LIBGUIKIT_EXPORT void CentreDansEcranActif(QWidget &widget, bool remonter);
// The screen whose geometry holds the point (the first in Qt's order), else the
// one whose centre is nearest; the primary screen (possibly null) without screens.
LIBGUIKIT_EXPORT QScreen *EcranLePlusProche(QPoint const &point);
LIBGUIKIT_EXPORT QSize DonneResolutionEcran(QScreen *ecran);
// The height the rectangle may have below its top on its screen (10 pixels of
// margin when avecMarge is set): its own height when it fits.
LIBGUIKIT_EXPORT int TrouveHauteurMaxSelonPositionDansEcran(QRect rect, bool avecMarge);

// The screen arithmetic, as pure functions of the rectangles, which the routines
// above call with the real screens.
namespace Placement {
// The fitting step on r in the available area; hauteurTitre is the title bar's.
LIBGUIKIT_TEST_EXPORT void Ajuste(QRect &r, QRect const &disponible, int hauteurTitre, bool avecMarge,
                                  bool forcerDeplacement, bool reduireSiTropGrand);
// The top-left corner that centres r on the available area S.
LIBGUIKIT_TEST_EXPORT QPoint Centre(QRect const &r, QRectF const &disponible, bool remonter);
// The index in geometries of the nearest screen to the point; principal (the
// primary screen's index, or -1) when there is no screen or none is nearer.
LIBGUIKIT_TEST_EXPORT int IndiceLePlusProche(QList<QRect> const &geometries, int principal, QPoint const &point);
// The height that fits r below its top in the available area.
LIBGUIKIT_TEST_EXPORT int HauteurMax(QRect const &r, QRect const &disponible, bool avecMarge);
} // namespace Placement

// The name of the property by which the deferred re-fit marks top-level windows:
// absent (not seen), true (to be fitted), false (fitted).
inline constexpr char kProprieteRefaireAjuste[] = "DoitRefaireAjusteDansEcran";
// One pass of the deferred re-fit: every top-level window not yet fitted is
// watched for one second, every 100 ms, and fitted once when it shows.
LIBGUIKIT_TEST_EXPORT void RefaisAjustementsDiffere();

// --- Process ---------------------------------------------------------------

// The native ids of the application's visible widgets are added to the set.
LIBGUIKIT_EXPORT void EnumereFenMonApplication(QSet<IdFenetre> *fenetres);
// Whether the calling thread is the one that loaded the library.
LIBGUIKIT_EXPORT bool EstThreadGraphique();
// Posts a key press and its release (a Windows virtual-key code, mapped to Qt's
// key) to the program's own widget of that native id; nothing for any other
// window or for a key the table does not know.
LIBGUIKIT_EXPORT void InsereCaractereDansTexteur(IdFenetre const &fenetre, uint64_t const &codeTouche);
// The Qt key of a Windows virtual-key code and the text it types (empty for a
// key that types nothing); Qt::Key_unknown when the table lacks it.
LIBGUIKIT_TEST_EXPORT int DonneToucheQt(uint64_t codeTouche, QString *texte);

// --- Widgets ---------------------------------------------------------------

// Contents margins 0 and spacing 0.
LIBGUIKIT_EXPORT void EnleveMargesDuLayout(QLayout *layout);
// Gives the font to every descendant widget, depth first, then to the widget.
LIBGUIKIT_EXPORT void AjusterFontRecursivement(QFont const &police, QWidget *widget);
// The first descendant of the root, in a depth-first pre-order walk, whose
// object name is exactly the name; null when there is none.
LIBGUIKIT_EXPORT QObject *TrouveComposant(QObject *racine, QString nom);
// animateClick when anime is set; otherwise, for an enabled button, shows the
// button down for 100 ms without emitting a click.
LIBGUIKIT_EXPORT void SimuleClicSurBouton(QAbstractButton *bouton, bool anime);
// The size of the text's bounding box in the font, with Qt's text flags.
LIBGUIKIT_EXPORT QSize DonneTailleTexteBrut(QString const &texte, QFont const &police, int drapeaux);
// Asks for a folder; true, with the folder in native form, unless cancelled.
LIBGUIKIT_EXPORT bool ParcoursLesDossiers(QWidget *parent, UniChaine &dossier, UniChaine titre);

// --- Item trees ------------------------------------------------------------

// The order of a tree walk; any other value yields nothing.
enum eTypeParcours : int { ParcoursPrefixe = 0, ParcoursInfixe = 1, ParcoursPostfixe = 2 };
// The items from the start item, over the column-0 children; a model's invisible
// root item is walked but never listed.
LIBGUIKIT_EXPORT void DonneParcours(QStandardItem *depart, eTypeParcours type, QList<QStandardItem *> &items);
// The same with each item's whole row (its non-null items, column by column).
LIBGUIKIT_EXPORT void DonneParcours(QStandardItem *depart, eTypeParcours type, QList<QList<QStandardItem *>> &rangees);

// --- Trace window ----------------------------------------------------------

LIBGUIKIT_EXPORT void MetsTraceSynchroActive(bool const &active);
LIBGUIKIT_EXPORT bool DonneTraceSynchroActive();
// When the trace is on, the line is appended, on the GUI thread (through the main
// operation queue), to the trace window, created on first use.
LIBGUIKIT_EXPORT void TraceDansUneFenetre(UniChaine const &ligne);
// The trace window, or null before the first trace shown.
LIBGUIKIT_TEST_EXPORT QWidget *DonneFenetreTrace();

// --- Icons -----------------------------------------------------------------

// The icon of a file or resource path, made once and then shared: each new
// QIcon of an SVG file builds its own engine, and a shared one keeps the
// pixmaps it has drawn. GUI thread.
LIBGUIKIT_EXPORT QIcon IconeDeFichier(QString const &chemin);

// --- Rich-text captions -----------------------------------------------------

// Whether a caption meant as rich text would show differently as plain text:
// it holds "<" or "&", a line break or tab, two blanks in a row, or a blank
// at either end. A caption that would not is shown as plain text, which
// spares the label its rich-text document.
LIBGUIKIT_EXPORT bool DemandeTexteRiche(QString const &texte);

} // namespace RoutinesGeneralesQt
