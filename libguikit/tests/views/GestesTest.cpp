/*
 * Checks the rules that turn taps and pen input into mouse events, first as plain functions, then
 * through a handler attached to a widget. The functions decide whether a tap completes a double
 * click, which mouse event a tablet event becomes, and which synthesised mouse events are dropped.
 * The widget tests send events with QApplication::sendEvent and read back what the recording
 * widget received, so both the number of records and their order count.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QWidget>

#include "libguikit/views/DGestionnaireGesture.h"

namespace {

// A widget that records the mouse and tablet events it receives.
class Temoin : public QWidget {
public:
    struct Recu {
        QEvent::Type type;
        QPointF position;
        Qt::MouseButtons boutons;
    };
    std::vector<Recu> recus;

protected:
    // Recorded events return true and skip QWidget's own handling; the rest go to the base class,
    // so showing, painting and the like behave as usual.
    bool event(QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            auto *m = static_cast<QMouseEvent *>(e);
            recus.push_back({e->type(), m->position(), m->buttons()});
            return true;
        }
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
            // Buttons are left empty for tablet events, so only mouse records can be checked for
            // them.
            recus.push_back({e->type(), static_cast<QTabletEvent *>(e)->position(), {}});
            return true;
        default:
            return QWidget::event(e);
        }
    }
};

TEST(Gestes, TapSequenceGivesClickDoubleClickThenClick)
{
    // Three taps 100 ms apart, double-click interval 400 ms.
    bool enAttente = false;
    std::vector<bool> doubles;
    for (int tap = 0; tap < 3; ++tap) {
        bool const d = gestes::EstDoubleTap(enAttente, 100, 400);
        doubles.push_back(d);
        // A completed double tap uses up the waiting tap. The first tap leaves one waiting, the
        // second completes the pair and clears it, and the third therefore counts as single.
        // Keeping the flag set would make the third a double as well.
        enAttente = !d;
    }
    EXPECT_EQ(doubles, (std::vector<bool>{false, true, false}));
    // The limit is strict: 400 ms against an interval of 400 is already too late. The next check
    // shows that a short delay is not enough either when no tap is waiting.
    EXPECT_FALSE(gestes::EstDoubleTap(true, 400, 400)) << "at the interval, a new single tap";
    EXPECT_FALSE(gestes::EstDoubleTap(false, 10, 400));
}

struct CasTablette {
    char const *nom;
    QEvent::Type type;
    bool appareil;
    QPointingDevice::PointerType pointeur;
    QEvent::Type attendu;
};

using PT = QPointingDevice::PointerType;
// QEvent::None means that no mouse event is made. Only a pen gives one, and only for press, move
// and release; without a device the answer is None even though the pointer type says pen.
CasTablette const kCasTablette[] = {
    {"StyletAppui", QEvent::TabletPress, true, PT::Pen, QEvent::MouseButtonPress},
    {"StyletDeplacement", QEvent::TabletMove, true, PT::Pen, QEvent::MouseMove},
    {"StyletRelache", QEvent::TabletRelease, true, PT::Pen, QEvent::MouseButtonRelease},
    {"Gomme", QEvent::TabletPress, true, PT::Eraser, QEvent::None},
    {"Doigt", QEvent::TabletPress, true, PT::Finger, QEvent::None},
    {"Curseur", QEvent::TabletMove, true, PT::Cursor, QEvent::None},
    {"SansAppareil", QEvent::TabletPress, false, PT::Pen, QEvent::None},
    {"ProximiteDuStylet", QEvent::TabletEnterProximity, true, PT::Pen, QEvent::None},
};

class Tablette : public ::testing::TestWithParam<CasTablette> {};

TEST_P(Tablette, PenToMouse)
{
    CasTablette const &c = GetParam();
    EXPECT_EQ(gestes::TypeSourisPourTablette(c.type, c.appareil, c.pointeur), c.attendu);
}

INSTANTIATE_TEST_SUITE_P(Gestes, Tablette, ::testing::ValuesIn(kCasTablette),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST(Gestes, SynthesisedMouseEventsToDrop)
{
    struct Cas {
        QEvent::Type type;
        Qt::MouseEventSource source;
        bool ignore;
    };
    // Both the type and the source decide. Presses, releases and moves made by Qt or the system
    // are dropped, but a double click made by Qt passes, as do a real press and one synthesised by
    // the application.
    Cas const cas[] = {
        {QEvent::MouseButtonPress, Qt::MouseEventSynthesizedByQt, true},
        {QEvent::MouseButtonRelease, Qt::MouseEventSynthesizedBySystem, true},
        {QEvent::MouseMove, Qt::MouseEventSynthesizedByQt, true},
        {QEvent::MouseButtonDblClick, Qt::MouseEventSynthesizedByQt, false},
        {QEvent::MouseButtonPress, Qt::MouseEventNotSynthesized, false},
        {QEvent::MouseButtonPress, Qt::MouseEventSynthesizedByApplication, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(::testing::Message() << c.type << " " << c.source);
        EXPECT_EQ(gestes::EstSourisSynthetiseeAIgnorer(c.type, c.source), c.ignore);
    }
}

// Local, scene and global positions are all the same point, since only the type and source vary
// between calls. The event is returned as a temporary and so built directly in the caller's
// variable, with no copy of the QMouseEvent.
QMouseEvent Souris(QEvent::Type type, Qt::MouseEventSource source)
{
    return QMouseEvent(type, QPointF(4, 4), QPointF(4, 4), QPointF(4, 4), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier, source);
}

// A press that Qt synthesised from a touch never reaches the widget; a real one does.
TEST(Gestes, TapHandlerDropsSynthesisedPresses)
{
    Temoin temoin;
    // Constructing the handler on the widget is enough to put it to work; the test makes no
    // further call to it.
    new DGestionnaireTapGesture(&temoin);
    // A plain QWidget does not have this attribute, and Qt delivers touch events only to widgets
    // that do, so the handler must have set it.
    EXPECT_TRUE(temoin.testAttribute(Qt::WA_AcceptTouchEvents));
    QMouseEvent synthetise = Souris(QEvent::MouseButtonPress, Qt::MouseEventSynthesizedByQt);
    QApplication::sendEvent(&temoin, &synthetise);
    EXPECT_TRUE(temoin.recus.empty());
    QMouseEvent reel = Souris(QEvent::MouseButtonPress, Qt::MouseEventNotSynthesized);
    QApplication::sendEvent(&temoin, &reel);
    // Exactly one record: the synthesised press left none, and the real one arrived once.
    ASSERT_EQ(temoin.recus.size(), 1u);
    EXPECT_EQ(temoin.recus[0].type, QEvent::MouseButtonPress);
}

// A pen press reaches the widget both as the tablet event and as a mouse press at
// the pen's position with its buttons; an eraser gives no mouse event.
TEST(Gestes, PenPressBecomesAMousePress)
{
    // The tablet events below keep a pointer to their device, so both devices are declared outside
    // the loop and outlive them.
    QPointingDevice const stylet(QStringLiteral("stylet"), 4001, QInputDevice::DeviceType::Stylus,
                                 QPointingDevice::PointerType::Pen, QInputDevice::Capability::Position, 1, 3);
    QPointingDevice const gomme(QStringLiteral("gomme"), 4002, QInputDevice::DeviceType::Stylus,
                                QPointingDevice::PointerType::Eraser, QInputDevice::Capability::Position, 1, 3);
    for (QPointingDevice const *appareil : {&stylet, &gomme}) {
        SCOPED_TRACE(appareil->name().toStdString());
        // A new widget and handler for each device, so that the pen's records cannot be counted
        // with the eraser's.
        Temoin temoin;
        new DGestionnaireTapGesture(&temoin);
        QTabletEvent appui(QEvent::TabletPress, appareil, QPointF(12, 7), QPointF(112, 107), 0.5, 0, 0, 0, 0, 0,
                           Qt::NoModifier, Qt::LeftButton, Qt::LeftButton);
        QApplication::sendEvent(&temoin, &appui);
        bool const stylo = appareil == &stylet;
        // The pen leaves two records and the eraser one. The mouse press comes first, before the
        // widget sees the tablet event itself, which is why the checks use index 0 for the mouse
        // and back() for the tablet.
        ASSERT_EQ(temoin.recus.size(), stylo ? 2u : 1u);
        if (stylo) {
            EXPECT_EQ(temoin.recus[0].type, QEvent::MouseButtonPress);
            // The local position of the tablet event, not its global one of (112, 107).
            EXPECT_EQ(temoin.recus[0].position, QPointF(12, 7));
            EXPECT_EQ(temoin.recus[0].boutons, Qt::MouseButtons(Qt::LeftButton));
        }
        EXPECT_EQ(temoin.recus.back().type, QEvent::TabletPress);
    }
}

} // namespace
