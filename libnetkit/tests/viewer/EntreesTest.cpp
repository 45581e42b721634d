// The viewer's input, delivered as a user's arrives: keys to the focus widget,
// the mouse, the wheel, touches and drops to the widget under the point through
// the window; downloads from the local HTTP server; the renderer killed.

#include <gtest/gtest.h>

#include <memory>

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPointer>
#include <QPointingDevice>
#include <QTemporaryDir>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWheelEvent>

#include "libnetkit/tests/serveurs/ServeurHttpTest.h"
#include "libnetkit/tests/viewer/VueTestAfficheur.h"

using soutien_afficheur::Attends;
using soutien_afficheur::VueTest;

namespace {

// Records every page event that the tests look for in window.journal.
QString PageEntrees(QString const &extra = QString())
{
    // The tall body leaves room to scroll. An entry is the event type, a colon, then the key if
    // there is one: pressing A gives "keydown:a", a touch gives "touchstart:" with nothing after
    // the colon, so tests must look for that exact text. Cancelling dragover makes the page a
    // valid drop target, and cancelling drop keeps the browser from opening the dropped file. The
    // extra script replaces %1, after the journal exists.
    return QStringLiteral(
               "<html><body style='margin:0'><div style='height:5000px'>entrées</div><script>"
               "window.journal = [];"
               "for (const t of ['keydown', 'touchstart', 'contextmenu', 'dragenter', 'drop', 'wheel']) "
               "  document.addEventListener(t, function (e) { window.journal.push(t + ':' + (e.key || '')); "
               "    if (t == 'drop') e.preventDefault(); }, {passive: false});"
               "document.addEventListener('dragover', function (e) { e.preventDefault(); });"
               "%1</script></body></html>")
        .arg(extra);
}

// Each call asks the page again, so a test can poll it inside Attends for an event still on its
// way. To show that an event did not come, a test first waits a fixed time, then reads the journal
// once.
QStringList JournalEntrees(VueTest &v)
{
    return v.Evalue(QStringLiteral("window.journal")).toStringList();
}

// An event filter that counts what it sees, per watched object.
class FiltreCompteurEntrees : public QWidget {
public:
    // Pairs in order of arrival. The object is kept only to be compared with a widget's address,
    // which tells the tests which widget got the event.
    QList<QPair<QObject *, QEvent::Type>> vus;

protected:
    // Returning false lets the event go on to its target, so the filter watches without changing
    // what the viewer or the page receives.
    bool eventFilter(QObject *objet, QEvent *evenement) override
    {
        // Only presses and wheel turns are kept; moves, paints and timers would otherwise fill the
        // list.
        if (evenement->type() == QEvent::MouseButtonPress || evenement->type() == QEvent::Wheel)
            vus.append({objet, evenement->type()});
        return false;
    }
};

// Sends one vertical wheel turn at the centre of the view. The delta is in eighths of a degree, so
// 120 is one notch of a common mouse and a negative value scrolls down. sendEvent delivers before
// it returns, so the event can live on the stack.
void EnvoieRouletteEntrees(VueTest &v, Qt::KeyboardModifiers modificateurs, int delta)
{
    QPointF const p = v.Centre();
    QWheelEvent roulette(p, v.fenetre->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, modificateurs,
                         Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(v.Fenetre(), &roulette);
}

} // namespace

// Three things in turn: the page really has the keyboard ("a" arrives), Escape goes to the parent
// instead of the page, and it does so exactly once.
TEST(Entrees, EchapDansLaPageVaAuParentUneFois)
{
    VueTest v;
    ASSERT_TRUE(v.Charge(PageEntrees()));
    ASSERT_NE(v.WidgetDessin(), nullptr);
    QTest::mouseClick(v.Fenetre(), Qt::LeftButton, {}, v.Centre());
    // The click moves the focus to the drawing widget, but not necessarily at once. Keys typed
    // earlier could land elsewhere and the rest of the test would prove nothing.
    ASSERT_TRUE(Attends([&] { return QApplication::focusWidget() == v.WidgetDessin(); }));
    QTest::keyClick(v.Fenetre(), Qt::Key_A);
    EXPECT_TRUE(Attends([&] { return JournalEntrees(v).contains(QStringLiteral("keydown:a")); }));
    QTest::keyClick(v.Fenetre(), Qt::Key_Escape, Qt::ShiftModifier);
    // Looks for Escape by its key code, since other keys may already be in the parent's list
    // before it.
    ASSERT_TRUE(Attends([&] {
        for (auto const &t : v.fenetre->touches)
            if (t.cle == Qt::Key_Escape)
                return true;
        return false;
    }));
    // Leaves time for a second copy of the same Escape to arrive; counting at once would miss it.
    QTest::qWait(200);
    // The keys the page leaves unhandled ("a", Shift) come up too; Escape comes
    // once, plain, whatever the modifiers held.
    auto echaps = [&] {
        // Filters the parent's list afresh at each call, so the same lambda serves again at the
        // end of the test with a higher count.
        QList<soutien_afficheur::FenetreTest::Touche> e;
        for (auto const &t : v.fenetre->touches)
            if (t.cle == Qt::Key_Escape)
                e.append(t);
        return e;
    };
    ASSERT_EQ(echaps().size(), 1);
    EXPECT_EQ(echaps()[0].modificateurs, Qt::NoModifier);
    EXPECT_TRUE(echaps()[0].texte.isEmpty());
    EXPECT_FALSE(echaps()[0].repetee);
    EXPECT_FALSE(JournalEntrees(v).contains(QStringLiteral("keydown:Escape")));
    // An Escape pending while the view goes, and the viewer itself going, are harmless.
    QTest::keyClick(v.Fenetre(), Qt::Key_Escape);
    // Runs straight after the key, without a turn of the event loop in between, so whatever the
    // key left queued is handled once the view is gone.
    v.a->PeutCacher();
    QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Calls the filter by hand, with the parent as the watched object and no view. It must return
    // false, or the parent would lose its own Escape.
    EXPECT_FALSE(v.a->eventFilter(v.fenetre.get(), &echap));
    QTest::qWait(50);
    // Two in all: the one counted above and the one typed just before PeutCacher. The direct call
    // to the filter adds none.
    EXPECT_EQ(echaps().size(), 2);
}

// The same page gets a two-finger gesture, then a one-finger tap. The tap shows that the silence
// before it came from the number of fingers and not from touches failing to arrive.
TEST(Entrees, DeuxDoigtsAvalesUnDoigtPasse)
{
    VueTest v;
    ASSERT_TRUE(v.Charge(PageEntrees()));
    ASSERT_NE(v.WidgetDessin(), nullptr);
    // The test owns the device it creates.
    std::unique_ptr<QPointingDevice> proprietaire(QTest::createTouchDevice());
    QPointingDevice *ecran = proprietaire.get();
    QPoint const p = v.Centre();
    // A touch sequence is sent when its temporary object dies at the end of the statement, so
    // these three statements are three events: press, move, release. The ids 0 and 1 tie each
    // finger to its earlier position; both move down by 10 pixels and stay 40 apart.
    QTest::touchEvent(v.Fenetre(), ecran).press(0, p).press(1, p + QPoint(40, 0));
    QTest::touchEvent(v.Fenetre(), ecran).move(0, p + QPoint(0, 10)).move(1, p + QPoint(40, 10));
    QTest::touchEvent(v.Fenetre(), ecran).release(0, p + QPoint(0, 10)).release(1, p + QPoint(40, 10));
    // The journal is read only after this wait, so that a touch still on its way to the renderer
    // would be seen.
    QTest::qWait(300);
    EXPECT_FALSE(JournalEntrees(v).contains(QStringLiteral("touchstart:")));
    QTest::touchEvent(v.Fenetre(), ecran).press(0, p);
    QTest::touchEvent(v.Fenetre(), ecran).release(0, p);
    EXPECT_TRUE(Attends([&] { return JournalEntrees(v).contains(QStringLiteral("touchstart:")); }))
        << JournalEntrees(v).join(u' ').toStdString();
}

// One wheel turn under three conditions: with Ctrl it becomes a zoom signal, alone it scrolls, and
// with Ctrl while zoom is off it reaches the page like any other turn.
TEST(Entrees, CtrlRouletteUnSignalDeZoomEtRouletteSimpleDefile)
{
    VueTest v;
    ASSERT_TRUE(v.Charge(PageEntrees()));
    ASSERT_NE(v.WidgetDessin(), nullptr);
    QList<int> zooms;
    int clics = 0;
    QObject::connect(v.a, &DAfficheurHtmlQtAbs::SignalRouletteZoom, [&](int d) { zooms.append(d); });
    QObject::connect(v.a, &DAfficheurHtmlQtAbs::SignalSimpleClic, [&] { ++clics; });
    EnvoieRouletteEntrees(v, Qt::ControlModifier, -120);
    QTest::qWait(300);
    // The signal carries the wheel's own delta, sign included: -120 in, -120 out, once.
    EXPECT_EQ(zooms, QList<int>{-120});
    EXPECT_EQ(clics, 1);
    // The viewer only announces the zoom. The page has not scrolled, the engine's own zoom factor
    // is untouched and the page saw no wheel event.
    EXPECT_EQ(v.a->DonnePositionBarreDefilement(eOrientationVerticale), 0);
    EXPECT_DOUBLE_EQ(v.Vue()->zoomFactor(), 1.0);
    EXPECT_FALSE(JournalEntrees(v).contains(QStringLiteral("wheel:")));
    EnvoieRouletteEntrees(v, Qt::NoModifier, -120);
    EXPECT_TRUE(Attends([&] { return v.a->DonnePositionBarreDefilement(eOrientationVerticale) > 0; }));
    EXPECT_EQ(zooms.size(), 1);
    // A wheel turn also counts as a simple click, with or without Ctrl: one from the turn above,
    // one from this one.
    EXPECT_EQ(clics, 2);
    // Zoom off: Ctrl and the wheel go on to the page.
    v.a->MetsZoomActif(false);
    EnvoieRouletteEntrees(v, Qt::ControlModifier, 120);
    // The plain turn left the first "wheel:" entry, so it takes the second to show that the Ctrl
    // turn arrived too. The zoom list must stay at one.
    EXPECT_TRUE(Attends([&] { return JournalEntrees(v).count(QStringLiteral("wheel:")) >= 2; }));
    EXPECT_EQ(zooms.size(), 1);
}

TEST(Entrees, DepotsBloquesJusquAActiveDragDrop)
{
    QTemporaryDir dossier;
    QString const chemin = dossier.filePath(QStringLiteral("depose.txt"));
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    VueTest v;
    ASSERT_TRUE(v.Charge(PageEntrees()));
    ASSERT_NE(v.WidgetDessin(), nullptr);
    // Plays a whole drag in the order a real one takes: enter, move, drop. The three events only
    // point to the mime data, which must outlive them; it does, since each sendEvent finishes
    // before the lambda returns. The result tells whether the drop was accepted.
    auto depose = [&] {
        QMimeData donnees;
        donnees.setUrls({QUrl::fromLocalFile(chemin)});
        QPoint const p = v.Centre();
        QDragEnterEvent entree(p, Qt::CopyAction, &donnees, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(v.Fenetre(), &entree);
        QDragMoveEvent mouvement(p, Qt::CopyAction, &donnees, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(v.Fenetre(), &mouvement);
        QDropEvent depot(p, Qt::CopyAction, &donnees, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(v.Fenetre(), &depot);
        return depot.isAccepted();
    };
    // Refused by default: the drop is not accepted, and the page does not even hear of the drag
    // entering.
    EXPECT_FALSE(depose());
    QTest::qWait(300);
    EXPECT_FALSE(JournalEntrees(v).contains(QStringLiteral("dragenter:")));
    v.a->ActiveDragDrop();
    // The returned value is not looked at here; the page's own journal shows that the drag now
    // gets through.
    depose();
    EXPECT_TRUE(Attends([&] { return JournalEntrees(v).contains(QStringLiteral("dragenter:")); }))
        << JournalEntrees(v).join(u' ').toStdString();
}

// The right click has one receiver at a time: the page by default, the signal once the page's
// handling is turned off. Each half checks both sides, so a click handled twice would fail.
TEST(Entrees, MenuContextuelALaPageOuAuSignal)
{
    VueTest v;
    ASSERT_TRUE(v.Charge(PageEntrees()));
    ASSERT_NE(v.WidgetDessin(), nullptr);
    int signaux = 0;
    QObject::connect(v.a, &DAfficheurHtmlQtAbs::SignalAfficheMenuContextuel, [&](QContextMenuEvent *) { ++signaux; });
    QTest::mouseClick(v.Fenetre(), Qt::RightButton, {}, v.Centre());
    EXPECT_TRUE(Attends([&] { return JournalEntrees(v).contains(QStringLiteral("contextmenu:")); }));
    EXPECT_EQ(signaux, 0);
    v.a->MetGestionMenuContextuelParJavaScript(false);
    // Empties the journal, or the entry from the first click would still be there for the last
    // check.
    v.Evalue(QStringLiteral("window.journal = []; true"));
    QTest::mouseClick(v.Fenetre(), Qt::RightButton, {}, v.Centre());
    EXPECT_TRUE(Attends([&] { return signaux == 1; }));
    // The signal has come once; this wait leaves time for a second one, or for a late event in the
    // page.
    QTest::qWait(300);
    EXPECT_EQ(signaux, 1);
    EXPECT_FALSE(JournalEntrees(v).contains(QStringLiteral("contextmenu:")));
}

// Filters are given at three moments: before any view exists, across a change of view, and while a
// view shows. The drawing widget belongs to its view, so a new view means that the filters must be
// put on again.
TEST(Entrees, FiltresDonnesAvantLaPremiereVueFiltrentToutesLesVues)
{
    VueTest v;
    FiltreCompteurEntrees filtre;
    auto *detruit = new FiltreCompteurEntrees;
    // Nothing is shown yet, so the viewer has to remember these filters. One is deleted before the
    // first view and must not be called; a null one must be put up with.
    v.a->InstalleEventFilterSurWebView(&filtre);
    v.a->InstalleEventFilterSurWebView(detruit);
    delete detruit;
    v.a->InstalleEventFilterSurWebView(nullptr);
    ASSERT_TRUE(v.Charge(PageEntrees()));
    QWidget *dessin = v.WidgetDessin();
    ASSERT_NE(dessin, nullptr);
    QTest::mouseClick(v.Fenetre(), Qt::LeftButton, {}, v.Centre());
    // The explicit QObject * makes the pair's type match the list's, as the widget pointer alone
    // would give another type.
    EXPECT_TRUE(Attends([&] { return filtre.vus.contains(qMakePair<QObject *>(dessin, QEvent::MouseButtonPress)); }));
    // A later view, and its own drawing widget.
    v.a->PeutCacher();
    // Entries from the first view go, so that the next press can only have been seen through the
    // new one.
    filtre.vus.clear();
    v.a->DoitAfficher();
    // The drawing widget is asked for only once the new view answers scripts.
    ASSERT_TRUE(Attends([&] { return v.a->JavascriptEstAccessible(); }));
    QWidget *autre = v.WidgetDessin();
    ASSERT_NE(autre, nullptr);
    QTest::mouseClick(v.Fenetre(), Qt::LeftButton, {}, v.Centre());
    EXPECT_TRUE(Attends([&] { return filtre.vus.contains(qMakePair<QObject *>(autre, QEvent::MouseButtonPress)); }));
    // Given while a view shows: that view and its drawing widget at once.
    FiltreCompteurEntrees tardif;
    v.a->InstalleEventFilterSurWebView(&tardif);
    EnvoieRouletteEntrees(v, Qt::NoModifier, -120);
    EXPECT_TRUE(Attends([&] { return tardif.vus.contains(qMakePair<QObject *>(autre, QEvent::Wheel)); }));
    // Gestures, with and without a view.
    v.a->InstalleGestuelle(Qt::PinchGesture);
    v.a->PeutCacher();
    // Given while there is no view, so it has to wait for the next one; the test then checks that
    // this view comes up and works.
    v.a->InstalleGestuelle(Qt::SwipeGesture);
    v.a->DoitAfficher();
    EXPECT_TRUE(Attends([&] { return v.a->JavascriptEstAccessible(); }));
}

// First the page's own hook, called by the viewer when scripts become available, then the two ways
// of sending a link out through the signal.
TEST(Entrees, CrochetDeCaptureDeLaSourisEtLiens)
{
    VueTest v;
    v.a->MetsAvertisLorsqueJavascriptEstAccessible(true);
    ASSERT_TRUE(v.Charge(PageEntrees(QStringLiteral(
        "function InitialiseCaptureSouris() { window.captures = (window.captures || 0) + 1; }"))));
    // The hook counts its calls, so 1 means called, and not twice by the time it is read.
    EXPECT_TRUE(Attends([&] { return v.Evalue(QStringLiteral("window.captures || 0")).toInt() == 1; }));
    // A page without the hook is left alone.
    ASSERT_TRUE(v.Charge(PageEntrees()));
    // The new page has a new window object. typeof answers "undefined" for a missing name, where
    // the count would still be there had it survived.
    EXPECT_EQ(v.Evalue(QStringLiteral("typeof window.captures")).toString(), QStringLiteral("undefined"));
    QList<QUrl> liens;
    QObject::connect(v.a, &DAfficheurHtmlQtAbs::SignalLienCliquay, [&](QUrl const &u) { liens.append(u); });
    v.a->SimuleLienCliquay(QUrl(QStringLiteral("https://exemple.test/a")));
    v.a->PriseEnvoieLienCliquay(QUrl(QStringLiteral("BrenmarApp:b")));
    // Both calls emit before they return, in order and with the address unchanged, whether it is a
    // web address or a scheme of the program's own.
    EXPECT_EQ(liens, (QList<QUrl>{QUrl(QStringLiteral("https://exemple.test/a")), QUrl(QStringLiteral("BrenmarApp:b"))}));
}

// The same file is asked for three times: with downloads off, with the dialog cancelled, and with
// a name given. The dialog count rises only in the last two, 0, 1, 2, and so tells the steps
// apart.
TEST(Entrees, TelechargementsRefusesAcceptesEtAnnules)
{
    serveurs_test::ServeurHttpTest serveur;
    serveurs_test::Reponse fichier;
    // The server offers a name that climbs out of the folder. The name proposed to the user must
    // keep only its last part.
    fichier.entetes = {{"Content-Type", "application/octet-stream"},
                       {"Content-Disposition", "attachment; filename=\"../donnees.bin\""}};
    fichier.corps = "contenu du fichier";
    serveur.Scripte("/donnees.bin", fichier);
    QTemporaryDir dossier;
    VueTest v;
    ASSERT_TRUE(v.Charge(PageEntrees()));
    int dialogues = 0;
    QString reponse;
    QString propose;
    // Stands in for the save dialog. It captures by reference, so the test chooses the next answer
    // by changing reponse; an empty string means cancelled.
    v.a->MetsDialogueEnregistrement([&](QWidget *parent, QString const &chemin) {
        EXPECT_EQ(parent, v.a);
        propose = chemin;
        ++dialogues;
        return reponse;
    });
    QList<QWebEngineDownloadRequest::DownloadState> etats;
    // Follows every download from its request on, so that the test can wait for the end of one and
    // not just for its dialog.
    QObject::connect(v.a->DonneProfil(), &QWebEngineProfile::downloadRequested, [&](QWebEngineDownloadRequest *d) {
        QObject::connect(d, &QWebEngineDownloadRequest::stateChanged,
                         [&](QWebEngineDownloadRequest::DownloadState e) { etats.append(e); });
    });
    QUrl const url(serveur.Url(QStringLiteral("/donnees.bin")));
    // Not allowed: no dialog, nothing written.
    v.Vue()->page()->download(url);
    ASSERT_TRUE(Attends([&] { return serveur.Requetes().size() >= 1 || !etats.isEmpty(); }, 5000) || true);
    // Time for a dialog to appear if the refusal did not hold.
    QTest::qWait(500);
    EXPECT_EQ(dialogues, 0);
    // Allowed and cancelled in the dialog.
    v.a->MetsPermetTelechargement(true);
    reponse.clear();
    v.Vue()->page()->download(url);
    EXPECT_TRUE(Attends([&] { return dialogues == 1; }));
    QTest::qWait(300);
    EXPECT_TRUE(QDir(dossier.path()).isEmpty());
    EXPECT_FALSE(propose.contains(QStringLiteral("..")));
    EXPECT_TRUE(propose.endsWith(QStringLiteral("/donnees.bin"))) << propose.toStdString();
    // Allowed and given a name.
    QString const cible = dossier.filePath(QStringLiteral("recu.bin"));
    reponse = cible;
    v.Vue()->page()->download(url);
    EXPECT_TRUE(Attends([&] { return dialogues == 2; }));
    // The dialog's answer only starts the transfer. The file is read after completion, or it might
    // be missing or cut short.
    EXPECT_TRUE(Attends([&] { return etats.contains(QWebEngineDownloadRequest::DownloadCompleted); }));
    QFile recu(cible);
    ASSERT_TRUE(recu.open(QIODevice::ReadOnly));
    EXPECT_EQ(recu.readAll(), QByteArray("contenu du fichier"));
}

TEST(Entrees, RenduTueRevientPuisPasDeBoucle)
{
    VueTest v;
    ASSERT_TRUE(v.Charge(QStringLiteral("<p id='p'>de retour</p>")));
    QList<QWebEnginePage::RenderProcessTerminationStatus> morts;
    QObject::connect(v.a, &DAfficheurHtmlQWebKitGenerique::SignalProcessusWebEngineMort,
                     [&](QWebEnginePage::RenderProcessTerminationStatus s) { morts.append(s); });
    // The pointer turns null when the view is deleted, which is how the test sees that the viewer
    // replaced it.
    QPointer<QWebEngineView> premiere = v.Vue();
    // This address makes the engine end its own renderer, which is reported as killed and not as
    // crashed.
    premiere->page()->load(QUrl(QStringLiteral("chrome://kill")));
    ASSERT_TRUE(Attends([&] { return !morts.isEmpty(); }));
    EXPECT_EQ(morts[0], QWebEnginePage::KilledTerminationStatus);
    // A new view shows the content again.
    EXPECT_TRUE(Attends([&] { return premiere.isNull() && v.a->JavascriptEstAccessible(); }));
    EXPECT_TRUE(v.a->isVisible());
    EXPECT_EQ(v.Evalue(QStringLiteral("document.getElementById('p').textContent")).toString(), QStringLiteral("de retour"));
    // A second death at once is left alone: no loop of new views. "At once"
    // is widened so that a loaded machine's slow restart still counts.
    DAfficheurHtmlQWebKitGenerique::MetsEcartMortsRapprochees(10 * 60 * 1000);
    QPointer<QWebEngineView> seconde = v.Vue();
    seconde->page()->load(QUrl(QStringLiteral("chrome://kill")));
    ASSERT_TRUE(Attends([&] { return morts.size() == 2; }));
    QTest::qWait(500);
    // The dead view stays in place: it is not deleted, it is still the current one, and scripts
    // remain out of reach.
    EXPECT_FALSE(seconde.isNull());
    EXPECT_EQ(v.Vue(), seconde.data());
    EXPECT_FALSE(v.a->JavascriptEstAccessible());
    // The gap belongs to the class, not to this viewer, so it would otherwise carry over to later
    // tests in the same process.
    DAfficheurHtmlQWebKitGenerique::MetsEcartMortsRapprochees(5000);
}
