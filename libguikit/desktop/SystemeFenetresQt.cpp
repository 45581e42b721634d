/*
 * Answers window-system calls from Qt's widgets and, for ids that are not widgets, from the local
 * channel's endpoints. A static object installs the implementation at load and takes it out at
 * unload. Nearly all window methods first turn the id into a top-level widget through
 * FenetreDuProgramme, which yields null off the GUI thread; some then try the channel, the others
 * give 0 or false. Enumeration rests on a list rebuilt at each call, so no window state is cached
 * here between calls.
 */
#include "libguikit/desktop/SystemeFenetresQt.h"

#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QScreen>
#include <QStyle>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include "libcorekit/platform/CanalFenetres.h"
#include "libguikit/desktop/RoutinesFenetre.h"

namespace {

// Widgets and screens are the GUI thread's.
bool SurFilGraphique()
{
    // The cast fails both without an application object and with a non-widget one; tested first,
    // it also keeps instance() from being dereferenced when null.
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

// The program's windows in window order, only those that have a native window
// (asking would make one).
QList<QWidget *> Ordre()
{
    // The active window leads, the others follow as Qt lists them. Hidden windows are included, so
    // callers must test visibility themselves.
    QList<QWidget *> ordre;
    QWidget *active = QApplication::activeWindow();
    if (active != nullptr && active->internalWinId() != 0)
        ordre.append(active);
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != active && w->windowType() != Qt::Desktop && w->internalWinId() != 0)
            ordre.append(w);
    return ordre;
}

// internalWinId() rather than winId(), so that a mere query never creates a native window; a
// widget without one gives 0.
IdFenetre Id(QWidget const *w) { return w != nullptr ? static_cast<IdFenetre>(w->internalWinId()) : 0; }

bool EstPointCanal(IdFenetre fenetre) { return fenetre != 0 && !canal::ClasseFenetreCanal(fenetre).isEmpty(); }

// Right and bottom are exclusive: left 100 and width 50 give 150, where QRect::right() would give
// 149.
RectFenetre Rect(QRect const &r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

// The "come to the front" of an endpoint: this program's own are raised here
// (asking ourselves through the channel would wait on our own loop).
bool PremierPlanPoint(IdFenetre fenetre)
{
    if (canal::PidFenetreCanal(fenetre) != ::getpid())
        return canal::MetsFenetreAuPremierPlan(fenetre);
    // The active window is preferred; failing that, the loop keeps the first visible top-level
    // widget, and with none the request fails.
    QWidget *cible = QApplication::activeWindow();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (cible == nullptr && w->isVisible() && w->windowType() != Qt::Desktop)
            cible = w;
    if (cible == nullptr)
        return false;
    cible->activateWindow();
    cible->raise();
    return true;
}

// Module-wide installation at load: the window system answers for Qt from then on.
struct InstallationSystemeFenetresQt {
    // Not owning, and only ever compared: the object may already be destroyed if someone replaced
    // it.
    SystemeFenetres *installe = nullptr;
    InstallationSystemeFenetresQt()
    {
        auto systeme = std::make_unique<SystemeFenetresQt>();
        installe = systeme.get();
        SystemeFenetres::Remplace(std::move(systeme));
    }
    ~InstallationSystemeFenetresQt()
    {
        // Put the null one back unless someone replaced ours meanwhile.
        std::unique_ptr<SystemeFenetres> courant = SystemeFenetres::Remplace(nullptr);
        // When the pointers match, ours is destroyed as the local goes out of scope, leaving the
        // null system in place.
        if (courant.get() != installe)
            SystemeFenetres::Remplace(std::move(courant));
    }
};
InstallationSystemeFenetresQt const sInstallationSystemeFenetresQt;

} // namespace

// QWidget::find also knows native child widgets; isWindow() rejects those, so an id inside a
// window is not taken for the window.
QWidget *SystemeFenetresQt::FenetreDuProgramme(IdFenetre fenetre)
{
    if (fenetre == 0 || !SurFilGraphique())
        return nullptr;
    QWidget *w = QWidget::find(static_cast<WId>(fenetre));
    return w != nullptr && w->isWindow() ? w : nullptr;
}

bool SystemeFenetresQt::EstFenetre(IdFenetre fenetre) const
{
    return FenetreDuProgramme(fenetre) != nullptr || (EstPointCanal(fenetre) && canal::EstFenetreCanal(fenetre));
}

IdFenetre SystemeFenetresQt::PremierEnfant(IdFenetre parent) const
{
    // Only the children of 0, the desktop, are enumerated; child controls of a window are not.
    if (parent != 0 || !SurFilGraphique())
        return 0;
    QList<QWidget *> const ordre = Ordre();
    return ordre.isEmpty() ? 0 : Id(ordre.first());
}

IdFenetre SystemeFenetresQt::Suivante(IdFenetre fenetre) const
{
    QWidget *w = FenetreDuProgramme(fenetre);
    if (w == nullptr)
        return 0;
    QList<QWidget *> const ordre = Ordre();
    qsizetype const i = ordre.indexOf(w);
    // The last window, or one missing from the list (index -1), gives 0, which ends a caller's
    // walk.
    return i >= 0 && i + 1 < ordre.size() ? Id(ordre.at(i + 1)) : 0;
}

IdFenetre SystemeFenetresQt::Precedente(IdFenetre fenetre) const
{
    QWidget *w = FenetreDuProgramme(fenetre);
    if (w == nullptr)
        return 0;
    QList<QWidget *> const ordre = Ordre();
    qsizetype const i = ordre.indexOf(w);
    return i > 0 ? Id(ordre.at(i - 1)) : 0;
}

IdFenetre SystemeFenetresQt::Parent(IdFenetre fenetre) const
{
    QWidget *w = FenetreDuProgramme(fenetre);
    if (w == nullptr || w->parentWidget() == nullptr)
        return 0;
    // The parent may be a control deep inside its window, hence window(). An owner that has no
    // native window yet gives 0.
    return Id(w->parentWidget()->window());
}

QString SystemeFenetresQt::NomClasse(IdFenetre fenetre) const
{
    if (QWidget *w = FenetreDuProgramme(fenetre)) {
        // A property set on the widget overrides its C++ class name, even when the property holds
        // an empty string.
        QVariant const nom = w->property(kProprieteNomClasse);
        return nom.isValid() ? nom.toString() : QString::fromLatin1(w->metaObject()->className());
    }
    return EstPointCanal(fenetre) ? canal::ClasseFenetreCanal(fenetre) : QString();
}

QString SystemeFenetresQt::Titre(IdFenetre fenetre) const
{
    if (QWidget *w = FenetreDuProgramme(fenetre))
        return w->windowTitle();
    return EstPointCanal(fenetre) ? canal::TitreFenetreCanal(fenetre) : QString();
}

int64_t SystemeFenetresQt::Processus(IdFenetre fenetre) const
{
    if (FenetreDuProgramme(fenetre) != nullptr)
        return ::getpid();
    return EstPointCanal(fenetre) ? canal::PidFenetreCanal(fenetre) : 0;
}

bool SystemeFenetresQt::EstVisible(IdFenetre fenetre) const
{
    QWidget *w = FenetreDuProgramme(fenetre);
    return w != nullptr && w->isVisible();
}

bool SystemeFenetresQt::EstMinimisee(IdFenetre fenetre) const
{
    QWidget *w = FenetreDuProgramme(fenetre);
    return w != nullptr && w->isMinimized();
}

uint32_t SystemeFenetresQt::Drapeaux(IdFenetre fenetre) const
{
    QWidget *w = FenetreDuProgramme(fenetre);
    if (w == nullptr)
        return 0;
    uint32_t d = 0;
    // Qt's window types share bits (Tool, 0x0b, contains those of Popup, 0x09), so the masked type
    // is compared for equality rather than tested bit by bit. A ToolTip gets both the tool and the
    // pop-up flag.
    Qt::WindowType const type = w->windowType();
    if (type == Qt::Tool || type == Qt::ToolTip || type == Qt::SplashScreen)
        d |= kFenetreOutil;
    if (type == Qt::Popup || type == Qt::ToolTip)
        d |= kFenetrePopUp;
    else if (type == Qt::Window || type == Qt::Dialog || (w->windowFlags() & Qt::WindowSystemMenuHint))
        d |= kFenetreMenuSysteme;
    // Read from the widget's own flags, which MetsAuDessus does not change: a window it has put on
    // top is not reported here.
    if (w->windowFlags() & Qt::WindowStaysOnTopHint)
        d |= kFenetreAuDessus;
    if (w->testAttribute(Qt::WA_TranslucentBackground))
        d |= kFenetreCalque;
    return d;
}

IdFenetre SystemeFenetresQt::AvantPlan() const
{
    return SurFilGraphique() ? Id(QApplication::activeWindow()) : 0;
}

IdFenetre SystemeFenetresQt::ControleEnFocus(IdFenetre fenetre) const
{
    // Keys posted to the window reach its focus widget: the window stands for it.
    QWidget *w = FenetreDuProgramme(fenetre);
    // focusWidget() is remembered per window, even while that window is inactive, so a non-zero
    // answer does not mean that it is in front.
    return w != nullptr && w->focusWidget() != nullptr ? fenetre : 0;
}

bool SystemeFenetresQt::Active(IdFenetre fenetre)
{
    if (QWidget *w = FenetreDuProgramme(fenetre)) {
        w->activateWindow();
        return true;
    }
    // PremierPlanPoint touches widgets, so the thread is checked here: FenetreDuProgramme's null
    // does not tell a wrong thread from an unknown id.
    return EstPointCanal(fenetre) && SurFilGraphique() && PremierPlanPoint(fenetre);
}

bool SystemeFenetresQt::Remonte(IdFenetre fenetre)
{
    if (QWidget *w = FenetreDuProgramme(fenetre)) {
        w->raise();
        return true;
    }
    return false;
}

bool SystemeFenetresQt::MetsAuDessus(IdFenetre fenetre, bool auDessus)
{
    // On the platform window only: changing the widget's flags would hide it.
    QWidget *w = FenetreDuProgramme(fenetre);
    if (w == nullptr || w->windowHandle() == nullptr)
        return false;
    w->windowHandle()->setFlag(Qt::WindowStaysOnTopHint, auDessus);
    return true;
}

bool SystemeFenetresQt::Minimise(IdFenetre fenetre)
{
    QWidget *w = FenetreDuProgramme(fenetre);
    if (w == nullptr)
        return false;
    // Adding the bit keeps the maximised or full-screen state, to which Restaure then returns the
    // window.
    w->setWindowState(w->windowState() | Qt::WindowMinimized);
    return true;
}

bool SystemeFenetresQt::Restaure(IdFenetre fenetre)
{
    QWidget *w = FenetreDuProgramme(fenetre);
    if (w == nullptr)
        return false;
    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    // A state set on a hidden window takes effect only once it is shown.
    w->show();
    return true;
}

bool SystemeFenetresQt::PlacementNormal(IdFenetre fenetre, RectFenetre &normal) const
{
    QWidget *w = FenetreDuProgramme(fenetre);
    // In these states the frame geometry is not the normal one, so the call fails and leaves the
    // output untouched.
    if (w == nullptr || w->isMinimized() || w->isMaximized() || w->isFullScreen())
        return false;
    normal = Rect(w->frameGeometry());
    return true;
}

bool SystemeFenetresQt::MetsPlacementNormal(IdFenetre fenetre, RectFenetre const &normal)
{
    QWidget *w = FenetreDuProgramme(fenetre);
    if (w == nullptr)
        return false;
    // move() places the frame's corner but resize() sets the size without the frame, so the
    // frame's share is subtracted. With a frame of 816×639 around 800×600 it is 16×39, and a
    // wanted width of 416 resizes to 400; the result is held at 0 or more.
    QSize const cadre = w->frameGeometry().size() - w->size();
    w->move(normal.gauche, normal.haut);
    w->resize(std::max(0, normal.Largeur() - cadre.width()), std::max(0, normal.Hauteur() - cadre.height()));
    return true;
}

bool SystemeFenetresQt::ZoneTravailPoint(int32_t x, int32_t y, RectFenetre &zone) const
{
    if (!SurFilGraphique())
        return false;
    // A point on no screen gives null; no nearest screen is sought and the zone stays as it was.
    QScreen *ecran = QGuiApplication::screenAt(QPoint(x, y));
    if (ecran == nullptr)
        return false;
    zone = Rect(ecran->availableGeometry());
    return true;
}

bool SystemeFenetresQt::ZoneTravailFenetre(IdFenetre fenetre, RectFenetre &zone) const
{
    QWidget *w = FenetreDuProgramme(fenetre);
    if (w == nullptr || w->screen() == nullptr)
        return false;
    zone = Rect(w->screen()->availableGeometry());
    return true;
}

RectFenetre SystemeFenetresQt::ZoneTravailPrincipale() const
{
    if (!SurFilGraphique() || QGuiApplication::primaryScreen() == nullptr)
        return {};
    return Rect(QGuiApplication::primaryScreen()->availableGeometry());
}

int32_t SystemeFenetresQt::HauteurTitre() const
{
    // Without a widget application there is no style to ask, so the base class's value serves.
    if (!SurFilGraphique())
        return SystemeFenetres::HauteurTitre();
    return QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
}

// Qt's clipboard has no open or close step: nothing is held between this call and
// FermePressePapier, which has nothing to release.
bool SystemeFenetresQt::OuvrePressePapier() { return SurFilGraphique() && QGuiApplication::clipboard() != nullptr; }

bool SystemeFenetresQt::VidePressePapier()
{
    if (!SurFilGraphique())
        return false;
    // Clears the ordinary clipboard only; the X11 mouse selection is a separate mode and keeps its
    // content.
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
    return true;
}

bool SystemeFenetresQt::FermePressePapier() { return SurFilGraphique(); }
