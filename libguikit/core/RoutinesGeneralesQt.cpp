/*
 * Fits and centres rectangles and widgets on Qt's screens, walks item trees, posts key events and
 * feeds a diagnostic trace window, beside smaller widget helpers. The screen routines read live
 * geometry, pass it to the pure functions of Placement and write the result back. Fitting also
 * queues a pass that marks top-level windows with a property and polls them by timer until they
 * show; that pass fits through a helper that queues nothing, so passes do not multiply. State
 * shared between calls is the remembered GUI thread, the atomic trace flag, the trace window
 * pointer and the icon cache.
 */
#include "libguikit/core/RoutinesGeneralesQt.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QLayout>
#include <QLineF>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QStyle>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include "libcorekit/foundation/FileOperations.h"
#include "libguikit/core/Initialisation_p.h"
#include "libguikit/core/LocalisationGui.h"

namespace {

// Null until MemoriseThreadGraphique runs; until then EstThreadGraphique answers false on every
// thread.
QThread *sThreadGraphique = nullptr;
// Atomic because any thread may set or read it. No other data is published through the flag, so
// relaxed ordering is enough.
std::atomic<bool> sTraceActive{false};
// Created and used on the GUI thread only.
QPointer<QTextEdit> sFenetreTrace;

int HauteurBarreTitre()
{
    // QApplication::style() needs a QApplication. Under a plain QGuiApplication, or with no
    // application object, the cast gives null and the title bar counts as 0 pixels.
    QStyle const *style = qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr
                              ? QApplication::style()
                              : nullptr;
    return style != nullptr ? style->pixelMetric(QStyle::PM_TitleBarHeight) : 0;
}

QRect DisponiblePour(QRect const &r)
{
    // The screen is chosen by the rectangle's centre, whereas Ajuste decides whether to move by
    // the middle of the top edge.
    QScreen *ecran = RoutinesGeneralesQt::EcranLePlusProche(r.center());
    return ecran != nullptr ? ecran->availableGeometry() : QRect();
}

// The rectangle of a widget's frame: its frame position and frame size.
QRect CadreDe(QWidget const &widget)
{
    return QRect(QPoint(widget.x(), widget.y()), widget.frameGeometry().size());
}

// Fits at once and schedules nothing. AttendsFenetre has to use this one, because going through
// AjusteDansEcran would queue a further pass from each deferred fit.
void AjusteSansRefaire(QRect &r, bool avecMarge, bool forcer, bool reduire)
{
    RoutinesGeneralesQt::Placement::Ajuste(r, DisponiblePour(r), HauteurBarreTitre(), avecMarge, forcer, reduire);
}

// The deferred re-fit's wait on one window: every 100 ms while time is left.
void AttendsFenetre(QWindow *fenetre, int reste)
{
    // The wait starts at 1000 and loses 100 per tick, so a window that stays hidden is looked at
    // ten times before the call with 0 stops. Its mark is then still true, and a later pass
    // watches it again.
    if (reste <= 0 || fenetre->property(RoutinesGeneralesQt::kProprieteRefaireAjuste) != QVariant(true))
        return;
    // The window is the timer's context object: if it is destroyed first, Qt drops the callback
    // and the captured pointer is not used.
    QTimer::singleShot(100, fenetre, [fenetre, reste] {
        if (!fenetre->isVisible()) {
            AttendsFenetre(fenetre, reste - 100);
            return;
        }
        // From here on later passes skip this window, even if the user has moved it since.
        fenetre->setProperty(RoutinesGeneralesQt::kProprieteRefaireAjuste, false);
        QRect r(fenetre->position(), fenetre->size());
        // Without the shrink flag the size comes back unchanged, and without the force flag the
        // position changes only if the middle of the top edge was outside the available area.
        AjusteSansRefaire(r, true, false, false);
        fenetre->resize(r.size());
        fenetre->setPosition(r.topLeft());
    });
}

void ParcoursItems(QStandardItem *item, bool racineInvisible, int type, QList<QStandardItem *> &sortie);

void ParcoursEnfants(QStandardItem *item, int debut, int fin, int type, QList<QStandardItem *> &sortie)
{
    // An empty cell gives a null child; it is skipped and the walk goes on with the next row.
    for (int i = debut; i < fin; ++i)
        if (QStandardItem *enfant = item->child(i, 0))
            ParcoursItems(enfant, false, type, sortie);
}

void ParcoursItems(QStandardItem *item, bool racineInvisible, int type, QList<QStandardItem *> &sortie)
{
    int const n = item->rowCount();
    switch (type) {
    case RoutinesGeneralesQt::ParcoursPrefixe:
        if (!racineInvisible)
            sortie.append(item);
        ParcoursEnfants(item, 0, n, type, sortie);
        break;
    // Infix order puts the item after its first child's subtree and before the others: A with
    // children B, C and D gives B A C D, where prefix gives A B C D and postfix B C D A. For a
    // leaf, n is 0 and both ranges are empty, so the item alone is listed.
    case RoutinesGeneralesQt::ParcoursInfixe:
        ParcoursEnfants(item, 0, std::min(n, 1), type, sortie);
        if (!racineInvisible)
            sortie.append(item);
        ParcoursEnfants(item, 1, n, type, sortie);
        break;
    case RoutinesGeneralesQt::ParcoursPostfixe:
        ParcoursEnfants(item, 0, n, type, sortie);
        if (!racineInvisible)
            sortie.append(item);
        break;
    default: break;
    }
}

bool EstRacineInvisible(QStandardItem *item)
{
    return item->model() != nullptr && item == item->model()->invisibleRootItem();
}

// The item's row: the non-null items its parent holds in that row.
QList<QStandardItem *> RangeeDe(QStandardItem *item)
{
    QStandardItem *parent = item->parent();
    // Qt returns a null parent for a top-level item even inside a model, so the invisible root is
    // used as the holder of its row. An item with neither parent nor model is a row by itself.
    if (parent == nullptr && item->model() != nullptr)
        parent = item->model()->invisibleRootItem();
    if (parent == nullptr)
        return {item};
    QList<QStandardItem *> rangee;
    for (int c = 0; c < parent->columnCount(); ++c)
        if (QStandardItem *i = parent->child(item->row(), c))
            rangee.append(i);
    return rangee;
}

struct ToucheWindows {
    uint64_t code;
    int cle;
};

// Windows virtual-key codes of the keys the programs post, and their Qt keys;
// letters and digits are mapped apart.
constexpr ToucheWindows kTouches[] = {
    {0x08, Qt::Key_Backspace}, {0x09, Qt::Key_Tab},     {0x0D, Qt::Key_Return}, {0x10, Qt::Key_Shift},
    {0x11, Qt::Key_Control},   {0x12, Qt::Key_Alt},     {0x1B, Qt::Key_Escape}, {0x20, Qt::Key_Space},
    {0x21, Qt::Key_PageUp},    {0x22, Qt::Key_PageDown}, {0x23, Qt::Key_End},   {0x24, Qt::Key_Home},
    {0x25, Qt::Key_Left},      {0x26, Qt::Key_Up},      {0x27, Qt::Key_Right},  {0x28, Qt::Key_Down},
    {0x2D, Qt::Key_Insert},    {0x2E, Qt::Key_Delete},
};

} // namespace

namespace guikit_interne {

// Records whichever thread calls it, so it must be called on the GUI thread.
void MemoriseThreadGraphique()
{
    sThreadGraphique = QThread::currentThread();
}

QThread *ThreadGraphique()
{
    return sThreadGraphique;
}

} // namespace guikit_interne

namespace RoutinesGeneralesQt {

namespace Placement {

// Changes r in place: a possible move, then a possible shrink. In an area of 1000 by 800 at the
// origin, a rectangle 200 wide at x = 900 has its anchor at 1000, past the last column 999, so it
// moves: with the margin its right edge goes from 1099 to 994 and its left edge to 795.
void Ajuste(QRect &r, QRect const &A, int hauteurTitre, bool avecMarge, bool forcerDeplacement,
            bool reduireSiTropGrand)
{
    int const g = avecMarge ? 5 : 0;
    QSize E(2 * g, 2 * g + hauteurTitre);
    QPoint const ancre(r.left() + r.width() / 2, r.top());
    if (forcerDeplacement || !A.contains(ancre)) {
        r.translate(std::min(0, (A.right() - g) - r.right()), std::min(0, (A.bottom() - g) - r.bottom()));
        // The left and top corrections come last and so win when the rectangle is larger than the
        // area: its top-left corner stays in view and the excess runs off to the right or the
        // bottom.
        r.translate(-std::min(0, (r.left() - g) - A.left()), -std::min(0, (r.top() - g) - A.top()));
        // A moved rectangle reserves one more margin for the shrink. With g = 5 and a 30-pixel
        // title bar the height reserve goes from 40 to 45, so an area 800 high limits the height
        // to 755.
        E += QSize(g, g);
    }
    if (reduireSiTropGrand) {
        // setHeight and setWidth keep the top-left corner, so shrinking does not disturb the
        // position found above.
        if (r.height() + E.height() > A.height())
            r.setHeight(r.height() - (r.height() - A.height() + E.height()));
        if (r.width() + E.width() > A.width())
            r.setWidth(r.width() - (r.width() - A.width() + E.width()));
    }
}

QPoint Centre(QRect const &r, QRectF const &S, bool remonter)
{
    // A bare cast truncates towards zero. Adding half with the sign of v rounds to the nearest
    // integer at negative screen coordinates too: -10.6 becomes -11.1, then -11.
    auto arrondi = [](double v) { return static_cast<int>(v < 0 ? v - 0.5 : v + 0.5); };
    double const lever = remonter ? -0.21428571428571427 * S.height() : 0.0;
    // The rectangle's half size is an integer division. On an area of 1920 by 1040 at the origin,
    // a 401 by 300 rectangle gets x = 960 - 200 = 760 and y = 520 - 150 = 370; lifted by 222.86, y
    // rounds to 147.
    double const x = S.width() * 0.5 - r.width() / 2 + S.left();
    double const y = S.height() * 0.5 - r.height() / 2 + S.top() + lever;
    return QPoint(arrondi(x), arrondi(y));
}

int IndiceLePlusProche(QList<QRect> const &geometries, int principal, QPoint const &point)
{
    int meilleur = principal;
    double distance = 0;
    bool aDistance = false;
    // The primary screen sets the distance to beat, and the comparison below is strict, so a
    // screen equally far away does not replace it. With principal at -1 the first rectangle tried
    // becomes the best.
    if (principal >= 0 && principal < geometries.size()) {
        distance = QLineF(QRectF(geometries[principal]).center(), point).length();
        aDistance = true;
    }
    for (int i = 0; i < geometries.size(); ++i) {
        // Containment beats distance: with screens of different sizes, a point can lie nearer to
        // the centre of a neighbour than to that of its own screen.
        if (geometries[i].contains(point))
            return i;
        double const d = QLineF(QRectF(geometries[i]).center(), point).length();
        if (!aDistance || d < distance) {
            meilleur = i;
            distance = d;
            aDistance = true;
        }
    }
    return meilleur;
}

int HauteurMax(QRect const &r, QRect const &A, bool avecMarge)
{
    int const m = avecMarge ? 10 : 0;
    int const e = A.bottom() + A.top() - m - r.bottom() - r.top();
    return e < 0 ? r.bottom() + e : r.height();
}

} // namespace Placement

void RefaisAjustementsDiffere()
{
    for (QWindow *fenetre : QGuiApplication::topLevelWindows()) {
        QVariant const marque = fenetre->property(kProprieteRefaireAjuste);
        // Only an absent mark becomes true. A mark already false is kept, which is what stops a
        // fitted window from being watched again.
        if (!marque.isValid())
            fenetre->setProperty(kProprieteRefaireAjuste, true);
        if (fenetre->property(kProprieteRefaireAjuste) == QVariant(true))
            AttendsFenetre(fenetre, 1000);
    }
}

void AjusteDansEcran(QRect &rect, bool avecMarge, bool forcerDeplacement, bool reduireSiTropGrand)
{
    // A zero timer fires from the event loop, hence after the caller has had the chance to apply
    // the rectangle. It needs an event loop running in the calling thread.
    QTimer::singleShot(0, [] { RefaisAjustementsDiffere(); });
    AjusteSansRefaire(rect, avecMarge, forcerDeplacement, reduireSiTropGrand);
}

void AjusteDansEcran(QWidget &widget, bool avecMarge, bool forcerDeplacement, bool reduireSiTropGrand)
{
    QRect const avant = CadreDe(widget);
    QRect r = avant;
    AjusteDansEcran(r, avecMarge, forcerDeplacement, reduireSiTropGrand);
    // For a top-level widget move() takes the frame's position, the same corner CadreDe read, so
    // no correction for the frame is needed.
    if (r != avant)
        widget.move(r.topLeft());
}

void CentreDansEcranActif(QRect &rect, bool remonter)
{
    QScreen *ecran = EcranLePlusProche(QCursor::pos());
    if (ecran == nullptr)
        return;
    rect.moveTopLeft(Placement::Centre(rect, QRectF(ecran->availableGeometry()), remonter));
}

void CentreDansEcranActif(QWidget &widget, bool remonter)
{
    QRect const avant = CadreDe(widget);
    QRect r = avant;
    CentreDansEcranActif(r, remonter);
    if (r != avant)
        widget.move(r.topLeft());
}

QScreen *EcranLePlusProche(QPoint const &point)
{
    QList<QScreen *> const ecrans = QGuiApplication::screens();
    QScreen *principal = QGuiApplication::primaryScreen();
    QList<QRect> geometries;
    // The geometries keep the order of ecrans, so the index found maps straight back to a screen.
    // A primary screen missing from the list gives -1, which Placement takes as having no starting
    // screen.
    for (QScreen *e : ecrans)
        geometries.append(e->geometry());
    int const i = Placement::IndiceLePlusProche(geometries, static_cast<int>(ecrans.indexOf(principal)), point);
    return i >= 0 && i < ecrans.size() ? ecrans[i] : principal;
}

QSize DonneResolutionEcran(QScreen *ecran)
{
    return ecran != nullptr ? ecran->size() : QSize();
}

int TrouveHauteurMaxSelonPositionDansEcran(QRect rect, bool avecMarge)
{
    // This widget is never shown; it is placed at the rectangle so that Qt works out which screen
    // it belongs to.
    QWidget temporaire;
    temporaire.resize(rect.size());
    temporaire.move(rect.topLeft());
    QScreen *ecran = temporaire.screen();
    if (ecran == nullptr)
        ecran = QGuiApplication::primaryScreen();
    if (ecran == nullptr)
        return rect.height();
    return Placement::HauteurMax(rect, ecran->availableGeometry(), avecMarge);
}

void EnumereFenMonApplication(QSet<IdFenetre> *fenetres)
{
    if (fenetres == nullptr)
        return;
    // winId() makes Qt create a native window for a widget that has none yet, so listing the
    // widgets can change them.
    for (QWidget *w : QApplication::allWidgets())
        if (w->isVisible())
            if (IdFenetre const id = static_cast<IdFenetre>(w->winId()); id != 0)
                fenetres->insert(id);
}

bool EstThreadGraphique()
{
    return sThreadGraphique != nullptr && QThread::currentThread() == sThreadGraphique;
}

// Letters, digits and function keys are mapped by their offset in a contiguous range, the rest by
// the table. Code 0x43 is offset 2 from 0x41 and gives Key_C with the text "c", in lower case;
// 0x74 is offset 4 from 0x70 and gives Key_F5 with no text.
int DonneToucheQt(uint64_t code, QString *texte)
{
    QString t;
    int cle = Qt::Key_unknown;
    if (code >= 0x41 && code <= 0x5A) {
        cle = Qt::Key_A + static_cast<int>(code - 0x41);
        t = QChar(static_cast<char16_t>(u'a' + (code - 0x41)));
    } else if (code >= 0x30 && code <= 0x39) {
        cle = Qt::Key_0 + static_cast<int>(code - 0x30);
        t = QChar(static_cast<char16_t>(u'0' + (code - 0x30)));
    } else if (code >= 0x70 && code <= 0x7B) {
        cle = Qt::Key_F1 + static_cast<int>(code - 0x70);
    } else {
        for (ToucheWindows const &k : kTouches)
            if (k.code == code) {
                cle = k.cle;
                if (cle == Qt::Key_Space)
                    t = QStringLiteral(" ");
                else if (cle == Qt::Key_Return)
                    t = QStringLiteral("\r");
                else if (cle == Qt::Key_Tab)
                    t = QStringLiteral("\t");
                break;
            }
    }
    // Written for an unknown code too, so whatever the caller's string held before is replaced.
    if (texte != nullptr)
        *texte = t;
    return cle;
}

void InsereCaractereDansTexteur(IdFenetre const &fenetre, uint64_t const &codeTouche)
{
    if (fenetre == 0)
        return;
    QWidget *cible = QWidget::find(static_cast<WId>(fenetre));
    if (cible == nullptr)
        return;
    QString texte;
    int const cle = DonneToucheQt(codeTouche, &texte);
    if (cle == Qt::Key_unknown)
        return;
    // The focus widget of that window receives the keys, as the window would
    // hand them on.
    QWidget *receveur = cible->focusWidget() != nullptr ? cible->focusWidget() : cible;
    // postEvent takes ownership and deletes each event after delivery, so press and release must
    // be two separate heap objects. They are delivered later by the event loop, in the order
    // posted.
    QCoreApplication::postEvent(receveur, new QKeyEvent(QEvent::KeyPress, cle, Qt::NoModifier, texte));
    QCoreApplication::postEvent(receveur, new QKeyEvent(QEvent::KeyRelease, cle, Qt::NoModifier, texte));
}

void EnleveMargesDuLayout(QLayout *layout)
{
    if (layout == nullptr)
        return;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void AjusterFontRecursivement(QFont const &police, QWidget *widget)
{
    if (widget == nullptr)
        return;
    // Children that are not widgets, such as layouts, are passed over.
    for (QObject *enfant : widget->children())
        if (auto *w = qobject_cast<QWidget *>(enfant))
            AjusterFontRecursivement(police, w);
    widget->setFont(police);
}

QObject *TrouveComposant(QObject *racine, QString nom)
{
    if (racine == nullptr)
        return nullptr;
    // The root's own name is not tested. Each child's subtree is searched before the next sibling,
    // so a deep match under the first child wins over a direct child further on.
    for (QObject *enfant : racine->children()) {
        if (enfant->objectName() == nom)
            return enfant;
        if (!enfant->children().isEmpty())
            if (QObject *trouve = TrouveComposant(enfant, nom))
                return trouve;
    }
    return nullptr;
}

void SimuleClicSurBouton(QAbstractButton *bouton, bool anime)
{
    if (bouton == nullptr)
        return;
    if (anime) {
        bouton->animateClick();
        return;
    }
    if (!bouton->isEnabled())
        return;
    bouton->setDown(true);
    // The sleep below blocks the event loop, so the button has to be painted at once; an update()
    // would be handled only after it was up again.
    bouton->repaint();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    bouton->setDown(false);
    bouton->repaint();
}

QSize DonneTailleTexteBrut(QString const &texte, QFont const &police, int drapeaux)
{
    // The box is large enough that its edges do not wrap or limit ordinary text, so the size comes
    // from the text, the font and the flags.
    return QFontMetrics(police).boundingRect(QRect(0, 0, 0xFFFFFF, 0xFFFFFF), drapeaux, texte).size();
}

bool ParcoursLesDossiers(QWidget *parent, UniChaine &dossier, UniChaine titre)
{
    QString const choisi = QFileDialog::getExistingDirectory(parent, QString(titre), QString(dossier),
                                                             QFileDialog::ShowDirsOnly);
    // An empty result means the dialog was cancelled; dossier, which also served as the starting
    // folder, then keeps its value.
    if (choisi.isEmpty())
        return false;
    dossier = UniChaine(QDir::toNativeSeparators(choisi));
    return true;
}

void DonneParcours(QStandardItem *depart, eTypeParcours type, QList<QStandardItem *> &items)
{
    if (depart == nullptr)
        return;
    // Items are appended without clearing the list, so successive walks into one list accumulate.
    ParcoursItems(depart, EstRacineInvisible(depart), static_cast<int>(type), items);
}

void DonneParcours(QStandardItem *depart, eTypeParcours type, QList<QList<QStandardItem *>> &rangees)
{
    QList<QStandardItem *> items;
    DonneParcours(depart, type, items);
    // Rows follow the order of the flat walk, one for each item visited, and are appended to what
    // the list already holds.
    for (QStandardItem *item : items)
        rangees.append(RangeeDe(item));
}

void MetsTraceSynchroActive(bool const &active)
{
    sTraceActive.store(active, std::memory_order_relaxed);
}

bool DonneTraceSynchroActive()
{
    return sTraceActive.load(std::memory_order_relaxed);
}

QWidget *DonneFenetreTrace()
{
    return sFenetreTrace.data();
}

namespace {

QTextEdit *CreeFenetreTrace()
{
    auto *fenetre = new QTextEdit();
    fenetre->setWordWrapMode(QTextOption::WordWrap);
    fenetre->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(fenetre, &QWidget::customContextMenuRequested, fenetre, [fenetre](QPoint const &position) {
        QMenu *menu = fenetre->createStandardContextMenu();
        // popup() returns at once and the menu was created for this request, so it must delete
        // itself on closing or one would pile up per right click.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        auto *vider = new QAction(LocaliserPourGui(ChaineLocalisable("Vider", "", "GUI")), menu);
        QObject::connect(vider, &QAction::triggered, fenetre, &QTextEdit::clear);
        QList<QAction *> const actions = menu->actions();
        // Inserting before the first action puts the new entry at the top; with an empty menu the
        // null position makes Qt append it.
        menu->insertAction(actions.isEmpty() ? nullptr : actions.front(), vider);
        menu->popup(fenetre->mapToGlobal(position));
    });
    fenetre->show();
    return fenetre;
}

} // namespace

void TraceDansUneFenetre(UniChaine const &ligne)
{
    if (!DonneTraceSynchroActive())
        return;
    nbk::FileOperations *file = nbk::FileOperations::Principale();
    if (file == nullptr)
        return;
    // The block may run after the caller's string is gone, so it captures its own copy.
    QString const copie(ligne);
    file->LanceBlocOperation([copie] {
        // Tested and created inside the block because widgets belong to the GUI thread. The
        // QPointer becomes null if the window is destroyed, and the next line then makes a new
        // one.
        if (sFenetreTrace.isNull())
            sFenetreTrace = CreeFenetreTrace();
        sFenetreTrace->append(copie);
        // Read after the append, when the range includes the new line, so the view follows the end
        // of the trace.
        QScrollBar *barre = sFenetreTrace->verticalScrollBar();
        barre->setValue(barre->maximum());
    });
}

QIcon IconeDeFichier(QString const &chemin)
{
    // Kept to the end of the process, like the pixmaps Qt caches.
    static auto *const icones = new QHash<QString, QIcon>;
    // The path alone is the key and nothing is ever removed, so a path asked for again gives the
    // icon made the first time.
    auto it = icones->constFind(chemin);
    if (it == icones->constEnd())
        it = icones->insert(chemin, QIcon(chemin));
    return *it;
}

bool DemandeTexteRiche(QString const &texte)
{
    if (texte.isEmpty())
        return false;
    // The loop below only sees pairs of blanks, so a single one at either end is tested here. The
    // empty text has already returned, as front() and back() need a character.
    if (texte.front().isSpace() || texte.back().isSpace())
        return true;
    bool blancPrecedent = false;
    for (QChar const c : texte) {
        char16_t const u = c.unicode();
        if (u == u'<' || u == u'&' || u == u'\n' || u == u'\r' || u == u'\t')
            return true;
        bool const blanc = c.isSpace();
        // "a b" passes, while "a  b" stops at its second blank. isSpace() also accepts Unicode
        // blanks such as the no-break space.
        if (blanc && blancPrecedent)
            return true;
        blancPrecedent = blanc;
    }
    return false;
}

} // namespace RoutinesGeneralesQt
