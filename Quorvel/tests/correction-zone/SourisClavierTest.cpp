/*
 * Sends mouse, wheel, keyboard, input-method and context-menu events to the view, then checks what
 * reached the fake controller and zone and what became of the text, caret and selection. Where a
 * test needs an answer from the controller or the zone, it sets the hook before sending the event.
 * Keyboard tests also call MetsLectureSeule(true) and give the view the focus first; typed
 * characters do enter the text in that state.
 */
#include <cmath>

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/tests/correction-zone/EssaisVue.h"
#include "libcorekit/settings/Reglage.h"

using namespace essais_zone;

namespace {

using SourisVue = EssaiVue;
using ClavierVue = EssaiVue;

} // namespace

TEST_F(SourisVue, ComptageDesClicsJusquATrois)
{
    Remplis(Phrases("en").mid(0, 2));
    QPoint const point(40, 10);
    // The clicks share one point because the count depends on distance from the last press. Four
    // clicks give five reports, since one of them is reported as double and then as triple.
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(vue->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    QList<int> nombres;
    for (Clic const &c : ctrl.clics)
        nombres.append(c.nombre);
    // 1, 2, then a triple click preceded by a double one every other time.
    EXPECT_EQ(nombres, (QList<int>{1, 2, 3, 2, 3}));
    EXPECT_EQ(ctrl.clics.first().position, vue->cursorForPosition(point).position());
    // Far from the last press a click counts 1 again.
    ctrl.clics.clear();
    QTest::mouseClick(vue->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 60));
    EXPECT_EQ(ctrl.clics.value(0).nombre, 1);
    QTest::mouseClick(vue->viewport(), Qt::RightButton, Qt::NoModifier, point);
    EXPECT_TRUE(ctrl.clics.last().droit);
}

TEST_F(SourisVue, PressionDiffereeRejoueeAvecSonRelachement)
{
    QString const texte = Remplis(Phrases("fr").mid(0, 1));
    vue->SelectionneIntervalle(0, 0, false, false);
    // Returning false with differer set leaves the click unhandled but holds it back: the timer
    // runs and the caret stays at 0 until it ends.
    ctrl.clic = [](Clic const &, bool &differer) {
        differer = true;
        return false;
    };
    // Well to the right of the caret at 0, so that a replayed click can be told from one that was
    // lost.
    QPoint const point = vue->cursorRect(QTextCursor(vue->document())).center() + QPoint(60, 0);
    QTest::mouseClick(vue->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    EXPECT_TRUE(vue->MinuterieClicDiffere().isActive());
    int const avant = vue->textCursor().position();
    EXPECT_EQ(avant, 0);
    ASSERT_TRUE(AttendsQue([&] { return !vue->MinuterieClicDiffere().isActive(); }));
    // Lets events still pending when the timer stops be delivered before the caret is read.
    QApplication::processEvents();
    EXPECT_EQ(vue->textCursor().position(), vue->cursorForPosition(point).position());
    EXPECT_FALSE(vue->textCursor().hasSelection());
}

TEST_F(SourisVue, ClicTraiteGardeLaSelection)
{
    Remplis(Phrases("fr").mid(0, 1));
    vue->SelectionneIntervalle(2, 8, false, false);
    // Returning true marks the click as handled, so the view must not place the caret, which would
    // drop the selection.
    ctrl.clic = [](Clic const &, bool &) { return true; };
    QTest::mouseClick(vue->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 10));
    int a = 0;
    int b = 0;
    vue->DonneSelection(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 8);
}

TEST_F(SourisVue, MoletteAvecControleZoome)
{
    QStringList phrases;
    // The text is repeated to give the view something to scroll; otherwise an unchanged scroll bar
    // would prove little.
    for (int i = 0; i < 3; ++i)
        phrases += Phrases("en");
    Remplis(phrases);
    QSignalSpy zoom(vue, &TexteCorrigeQt::SignalZoom);
    int const v = vue->verticalScrollBar()->value();
    QWheelEvent roue(QPointF(50, 50), vue->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(vue->viewport(), &roue);
    ASSERT_EQ(zoom.count(), 1);
    EXPECT_EQ(zoom.at(0).at(0).toInt(), -120);
    EXPECT_EQ(vue->verticalScrollBar()->value(), v);
    // The zoom itself scales the corrector's font and the bubble.
    int const taille = QFontInfo(vue->font()).pixelSize();
    vue->PriseZoom(2.0);
    // The factor applies to the size 11 preference font, not to the font currently shown. One
    // pixel of tolerance absorbs rounding.
    EXPECT_NEAR(QFontInfo(vue->font()).pixelSize(), 2 * QFontInfo(PrefsQt::Instance()->DonnePolice(11)).pixelSize(), 1);
    EXPECT_EQ(zone.zooms.value(0), 2.0);
    vue->PriseZoom(-1);
    // NaN needs its own case because ordered comparisons with it are false, so a test such as zoom
    // <= 0 would let it through. Neither this value nor -1 reaches the zone.
    vue->PriseZoom(std::nan(""));
    EXPECT_EQ(zone.zooms.size(), 1);
    (void)taille;
}

TEST_F(ClavierVue, ToucheDeLaZoneDAbordEtRaccourcisDeLaFenetre)
{
    QString const texte = Remplis(Phrases("fr").mid(0, 1));
    vue->MetsLectureSeule(true);
    vue->setFocus();
    vue->SelectionneIntervalle(0, 0, false, false);
    zone.raccourci = [](int touche) { return touche == Qt::Key_F8; };
    QTest::keyClick(vue, Qt::Key_F8);
    EXPECT_EQ(zone.touchesProposees.value(0), Qt::Key_F8);
    // With the window claiming the key as a shortcut, the letter must not be typed; the same key
    // goes in once the claim is lifted.
    zone.raccourciFenetre = true;
    QTest::keyClicks(vue, QStringLiteral("q"));
    EXPECT_EQ(Texte(), texte);
    zone.raccourciFenetre = false;
    QTest::keyClicks(vue, QStringLiteral("q"));
    EXPECT_EQ(Texte(), QStringLiteral("q") + texte);
}

TEST_F(ClavierVue, TabulationDAccessibilite)
{
    StReglagesEssai reglages;
    Reglage *r = reglages.Donne(ReglagesQuorvel::kTableGeneral, 27);
    ASSERT_NE(r, nullptr);
    Remplis(Phrases("en").mid(0, 1));
    vue->MetsLectureSeule(true);
    vue->setFocus();
    // When set, Tab and Shift+Tab ask the zone for the next (true) or previous (false) neighbour
    // instead of editing.
    r->MetsValeur(true);
    QTest::keyClick(vue, Qt::Key_Tab);
    QTest::keyClick(vue, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(zone.focusVoisins, (QList<bool>{true, false}));
    r->MetsValeur(false);
    QString const avant = Texte();
    vue->SelectionneIntervalle(0, 0, false, false);
    QTest::keyClick(vue, Qt::Key_Tab);
    // Still 2, so the last Tab asked for no focus change and was inserted as a character.
    EXPECT_EQ(zone.focusVoisins.size(), 2);
    EXPECT_EQ(Texte(), QStringLiteral("\t") + avant);
}

TEST_F(ClavierVue, ValidationDUneMethodeDeSaisie)
{
    Remplis(Phrases("fr").mid(0, 1));
    vue->MetsLectureSeule(true);
    vue->setFocus();
    vue->SelectionneIntervalle(0, 0, false, false);
    QString compose = QStringLiteral("é");
    compose += QChar(0x0007);
    // A high surrogate with no partner: the emoji after it starts with its own high surrogate. The
    // control character and this half must go while the emoji's valid pair stays, so a filter
    // dropping every surrogate would fail.
    compose += QChar(0xD800);
    compose += QStringLiteral("\U0001F600");
    QInputMethodEvent evenement;
    evenement.setCommitString(compose);
    QApplication::sendEvent(vue, &evenement);
    EXPECT_TRUE(Texte().startsWith(QStringLiteral("é\U0001F600")));
    EXPECT_FALSE(Texte().contains(QChar(0x0007)));
}

TEST_F(ClavierVue, MenuContextuelDemandeALaZone)
{
    Remplis(Phrases("fr").mid(0, 1));
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(10, 10), vue->viewport()->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(vue->viewport(), &menu);
    // Comparing the whole list also checks that the zone is asked just once.
    EXPECT_EQ(zone.menus, (QList<int>{0}));
}
