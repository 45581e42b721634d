// The application object of the messages: named messages, the second close
// while one is under way, the activation of the application, the end of the
// session with a fake session manager, the activation filter and its start
// marker, the accessibility factory and the termination signals.

#include <csignal>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "Quorvel/application-core/CibleMessagesApplication.h"
#include "Quorvel/application-core/DApplicationPourMessages.h"
#include "Quorvel/application/DFiltreActivationApplication.h"
#include "Quorvel/application-core/FabriqueAccessibilite.h"
#include "Quorvel/application-core/InterfaceSession.h"
#include "Quorvel/application-core/SignauxTerminaison.h"
#include "Quorvel/shell-windows/DFiltreTactileApplication.h"

namespace {

using Effet = DApplicationPourMessages::eEffetMessageNomme;

// Records what the messages ask of the application objects; its flags start
// as in a running program (objects there, start-up over).
class CibleMessagesFactice : public CibleMessagesApplication {
public:
    // The state questions answer straight from public fields, so a case sets a situation by
    // assigning a field before the call under test and reads the outcome from the same field
    // afterwards.
    bool ApplicationExiste() override { return application; }
    bool AppliExiste() override { return appli; }
    bool Quitte() override { return quitte; }
    void MetsQuitte() override { quitte = true; }
    bool FermetureEnCours() override { return fermetureEnCours; }
    void MetsFermetureEnCours(bool enCours) override { fermetureEnCours = enCours; }
    bool ApplicationDesactivee() override { return desactivee; }
    bool FenetreMiseEnAvantParProgramme() override { return miseEnAvant; }
    void TermineDemarrage() override { ++finsDemarrage; }
    // The order of the steps matters: the request is recorded and quitte is set before the
    // callback runs, so a nested call sees a program already quitting. The refusal comes last and
    // wins over whatever the callback did. With refuseFermeture set, quitte ends false and the
    // result is 0; otherwise the result is 1.
    int DemandeFermeture(bool silencieux, bool editeurs) override
    {
        fermetures.push_back({silencieux, editeurs});
        quitte = true;
        // The callback stays set while it runs. If a close sent from inside it got as far as this
        // method, it would run again without end, so a nested close has to be stopped before it
        // reaches here.
        if (pendantFermeture)
            pendantFermeture();
        if (refuseFermeture)
            quitte = false;
        return quitte ? 1 : 0;
    }
    // A null pointer is recorded like any other value: the tests read it as "no window active".
    // The vector therefore shows each call in order, not just the windows.
    void MetsFenetreActive(QWidget *fenetre) override { fenetresActives.push_back(fenetre); }
    // The mark flips together with the count. A second activation then finds desactivee already
    // false, the state for which the cases below expect no further count.
    void TraiteApplicationActivee() override
    {
        ++activations;
        desactivee = false;
    }
    void TraiteApplicationDesactivee() override
    {
        ++desactivations;
        desactivee = true;
    }
    void FermeFenetresModules() override { ++fermeturesModules; }
    void EcrisPreferencesSiAppli() override { ++ecrituresPreferences; }

    // Both members are bool and are filled by position in DemandeFermeture, so exchanging them
    // would still compile and would silently swap the meaning of the checks.
    struct Fermeture {
        bool silencieux, editeurs;
    };
    bool application = true, appli = true, quitte = false, fermetureEnCours = false, desactivee = false,
         miseEnAvant = false, refuseFermeture = false;
    std::function<void()> pendantFermeture;
    std::vector<Fermeture> fermetures;
    // Not owned and never dereferenced here; the tests compare addresses.
    std::vector<QWidget *> fenetresActives;
    int finsDemarrage = 0, activations = 0, desactivations = 0, fermeturesModules = 0, ecrituresPreferences = 0;
};

// The session manager's side.
class SessionFacticeMessages : public InterfaceSession {
public:
    explicit SessionFacticeMessages(bool interaction) : interaction(interaction) {}
    bool PermetInteraction() override { return interaction; }
    // Counters rather than flags, so that a call made twice fails a check for exactly 1.
    void Annule() override { ++annulations; }
    // Releasing deletes nothing: the fake lives on the test's stack and its counters are read
    // after the end of the session has been handled.
    void Libere() override { ++liberations; }
    bool interaction;
    int annulations = 0, liberations = 0;
};

// A top-level window that accepts or refuses to close, counting the asks.
class FenetreEssaiMessages : public QWidget {
public:
    explicit FenetreEssaiMessages(bool accepte) : accepte(accepte) { resize(120, 80); }
    // Accepting or ignoring the event decides the outcome: QWidget::close() hides the window if
    // the event stays accepted and leaves it visible otherwise. The ask is counted first, and the
    // callback runs while the window is still shown.
    void closeEvent(QCloseEvent *e) override
    {
        ++demandes;
        if (pendantFermeture)
            pendantFermeture();
        e->setAccepted(accepte);
    }
    bool accepte;
    int demandes = 0;
    std::function<void()> pendantFermeture;
};

// Names are compared whole and without regard to case. Dropping the last letter of a close gives
// Aucun, and so does adding a character before it or a NUL and more text after it; the same name
// in capitals keeps its effect.
TEST(MessagesNommes, EachNameHasItsEffect)
{
    struct Cas {
        char const *nom;
        QString message;
        Effet effet;
    } const cas[] = {
        {"init ok", QStringLiteral("Quorvel_ConfigurateurSystemeInitOK"), Effet::ConfigurateurInitOk},
        {"success", QStringLiteral("Quorvel_ConfigurateurSystemeSucces"), Effet::ConfigurateurSucces},
        {"failure", QStringLiteral("Quorvel_ConfigurateurSystemeEchec"), Effet::ConfigurateurEchec},
        {"quitting", QStringLiteral("Quorvel_ConfigurateurSystemeSeQuitte"), Effet::ConfigurateurSeQuitte},
        {"older close", QStringLiteral("Quorvel_FermerQuorvel"), Effet::Fermeture},
        {"close", QStringLiteral("Quorvel_FermerQuorvelSlmt"), Effet::Fermeture},
        {"silent close", QStringLiteral("Quorvel_FermerQuorvelSlmtSilencieusement"), Effet::FermetureSilencieuse},
        {"other case, as message numbers compare", QStringLiteral("QUORVEL_FERMERQUORVELSLMT"), Effet::Fermeture},
        {"other case, hashed name", QStringLiteral("quorvel_configurateursystemeinitok"),
         Effet::ConfigurateurInitOk},
        {"a product message not ours", QStringLiteral("Quorvel_QuitterAgent"), Effet::Aucun},
        {"a prefix of a close", QStringLiteral("Quorvel_FermerQuorvelSlm"), Effet::Aucun},
        {"unknown", QStringLiteral("Autre_Message"), Effet::Aucun},
        {"empty", QString(), Effet::Aucun},
        {"100,000 characters", QString(100000, QLatin1Char('Q')), Effet::Aucun},
        {"a close after a lone surrogate", QString(QChar(0xD800)) + QStringLiteral("Quorvel_FermerQuorvel"),
         Effet::Aucun},
        {"a close with a NUL and more", QStringLiteral("Quorvel_FermerQuorvel") + QChar(0) + QStringLiteral("x"),
         Effet::Aucun},
    };
    for (Cas const &c : cas) {
        // Puts the row's name in the failure message, since each row fails on the same line.
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(DApplicationPourMessages::EffetMessageNomme(c.message), c.effet);
    }
}

TEST(MessagesNommes, ASecondCloseWhileOneIsUnderWayIsNotHandled)
{
    CibleMessagesFactice cible;
    // Starts true so that the check for false below also fails if the callback never ran.
    bool interieur = true;
    // The closing questions run a nested event loop in which a second close
    // message arrives.
    cible.pendantFermeture = [&] { interieur = DApplicationPourMessages::TraiteMessageFermeture(cible, false); };
    // The outer call records a silent close, then the callback sends the second message, which
    // must come back false without reaching DemandeFermeture. That leaves one record, the outer
    // one, at index 0.
    EXPECT_TRUE(DApplicationPourMessages::TraiteMessageFermeture(cible, true));
    EXPECT_FALSE(interieur) << "the nested one goes on to the default processing";
    // An assertion and not an expectation, because the next lines index the vector and must not
    // run if it is empty.
    ASSERT_EQ(cible.fermetures.size(), 1u);
    EXPECT_TRUE(cible.fermetures[0].silencieux);
    EXPECT_TRUE(cible.fermetures[0].editeurs) << "the internal editors are closed first";
    EXPECT_TRUE(cible.fermetureEnCours);

    // Still under way (the close went through): later messages are not handled.
    cible.pendantFermeture = nullptr;
    EXPECT_FALSE(DApplicationPourMessages::TraiteMessageFermeture(cible, false));
    EXPECT_EQ(cible.fermetures.size(), 1u);

    // The corrector clears the flag when the user aborts a document's closing.
    cible.MetsFermetureEnCours(false);
    // Puts the target back to a program that is not quitting. The earlier record stays, so the
    // next accepted close is the second one, at index 1.
    cible.quitte = false;
    EXPECT_TRUE(DApplicationPourMessages::TraiteMessageFermeture(cible, false));
    ASSERT_EQ(cible.fermetures.size(), 2u);
    EXPECT_FALSE(cible.fermetures[1].silencieux);
}

TEST(MessagesNommes, AfterARefusedCloseTheNextMessageIsHandledAgain)
{
    CibleMessagesFactice cible;
    cible.refuseFermeture = true; // a window kept its unsaved work
    EXPECT_TRUE(DApplicationPourMessages::TraiteMessageFermeture(cible, false));
    // The fake does not clear this flag by itself and the test does not either, so
    // TraiteMessageFermeture has to do it when DemandeFermeture returns 0. After a close that went
    // through, the flag stays set, as the test above checks.
    EXPECT_FALSE(cible.fermetureEnCours);
    EXPECT_TRUE(DApplicationPourMessages::TraiteMessageFermeture(cible, true));
    EXPECT_EQ(cible.fermetures.size(), 2u);
}

TEST(ActivationApplication, FollowsTheApplicationAsAWhole)
{
    // The rows that expect 0 and 0 because of a blocking state use an event that would otherwise
    // count. "no Appli", for example, is a deactivation of an unmarked target, which gives 1 in
    // the third row.
    struct Cas {
        char const *nom;
        std::function<void(CibleMessagesFactice &)> prepare;
        bool active;
        int activations, desactivations;
    } const cas[] = {
        {"activated while marked deactivated", [](auto &c) { c.desactivee = true; }, true, 1, 0},
        {"activated, not marked", [](auto &) {}, true, 0, 0},
        {"deactivated, not yet marked", [](auto &) {}, false, 0, 1},
        {"deactivated, already marked", [](auto &c) { c.desactivee = true; }, false, 0, 0},
        {"no Appli", [](auto &c) { c.appli = false; }, false, 0, 0},
        {"no application object", [](auto &c) { c.application = false; }, false, 0, 0},
        {"quitting", [](auto &c) { c.quitte = true; }, false, 0, 0},
        {"a window brought forward by the program",
         [](auto &c) {
             c.miseEnAvant = true;
             c.desactivee = true;
         },
         true, 0, 0},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // A new target for each row, so counts and marks do not carry over from the previous one.
        CibleMessagesFactice cible;
        c.prepare(cible);
        DApplicationPourMessages::TraiteActivationApplication(cible, c.active);
        EXPECT_EQ(cible.activations, c.activations);
        EXPECT_EQ(cible.desactivations, c.desactivations);
    }
}

TEST(ActivationApplication, AModalDialogChangesNothing)
{
    QWidget fenetre;
    fenetre.show();
    QDialog dialogue(&fenetre);
    dialogue.setModal(true);
    // show() and not exec(), which would block here in its own event loop until the dialog closed.
    dialogue.show();
    // Without an active modal widget the zero counts below would prove nothing about the dialog.
    ASSERT_NE(QApplication::activeModalWidget(), nullptr);
    CibleMessagesFactice cible;
    cible.desactivee = true;
    DApplicationPourMessages::TraiteActivationApplication(cible, true);
    DApplicationPourMessages::TraiteActivationApplication(cible, false);
    EXPECT_EQ(cible.activations, 0);
    EXPECT_EQ(cible.desactivations, 0);
    dialogue.hide();
    ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
    // The same target, still marked deactivated, now counts the activation. This shows that the
    // dialog was what held the first call back.
    DApplicationPourMessages::TraiteActivationApplication(cible, true);
    EXPECT_EQ(cible.activations, 1);
}

TEST(FinSession, WithoutInteractionNothingIsAskedOfTheWindows)
{
    // A window that would refuse if asked: any ask would show both in demandes and as a cancelled
    // session.
    FenetreEssaiMessages refuse(false);
    refuse.show();
    CibleMessagesFactice cible;
    SessionFacticeMessages session(false);
    DApplicationPourMessages::TraiteFinSession(cible, session);
    EXPECT_TRUE(cible.quitte);
    EXPECT_EQ(cible.fermeturesModules, 1);
    EXPECT_EQ(refuse.demandes, 0);
    EXPECT_TRUE(refuse.isVisible());
    EXPECT_EQ(cible.ecrituresPreferences, 1);
    EXPECT_EQ(session.annulations, 0);
    EXPECT_EQ(session.liberations, 1);
}

TEST(FinSession, AWindowThatRefusesCancelsTheEndOfTheSession)
{
    // The test must not rely on the order of Qt's list of top-level windows, so one refusing
    // window stands among two accepting ones and the checks hold wherever it comes up.
    FenetreEssaiMessages accepte1(true), refuse(false), accepte2(true);
    for (FenetreEssaiMessages *f : {&accepte1, &refuse, &accepte2})
        f->show();
    CibleMessagesFactice cible;
    SessionFacticeMessages session(true);
    DApplicationPourMessages::TraiteFinSession(cible, session);
    EXPECT_EQ(session.annulations, 1);
    EXPECT_EQ(refuse.demandes, 1) << "the walk stops at the refusal";
    EXPECT_TRUE(refuse.isVisible());
    // The windows before it in Qt's list are closed, those after it are not asked.
    int const demandes = accepte1.demandes + accepte2.demandes;
    // The sum is 0, 1 or 2, depending on whether the refusing window comes first, between the
    // others or last.
    EXPECT_LE(demandes, 2);
    // Ties the two facts together for either order: a window that was asked is hidden, one that
    // was not asked is still visible.
    EXPECT_EQ(accepte1.isVisible(), accepte1.demandes == 0);
    EXPECT_EQ(accepte2.isVisible(), accepte2.demandes == 0);
    EXPECT_EQ(cible.ecrituresPreferences, 1) << "the preferences are written all the same";
    EXPECT_EQ(session.liberations, 1);
    EXPECT_TRUE(cible.quitte);
}

TEST(FinSession, EveryVisibleWindowIsClosedOnceEvenWhenTheListChanges)
{
    FenetreEssaiMessages cachee(true);
    FenetreEssaiMessages ouvreAutre(true);
    FenetreEssaiMessages supprimee(true);
    ouvreAutre.show();
    // On the heap because WA_DeleteOnClose makes Qt delete the window after it closes; a window on
    // the stack would be destroyed a second time at the end of the test.
    auto *seDetruit = new FenetreEssaiMessages(true);
    seDetruit->setAttribute(Qt::WA_DeleteOnClose);
    seDetruit->show();
    // Becomes null when the window is destroyed, where the raw pointer would dangle.
    QPointer<QWidget> gardeSeDetruit(seDetruit);
    // Closing one window shows another one, which the walk closes too.
    FenetreEssaiMessages nouvelle(true);
    ouvreAutre.pendantFermeture = [&] { nouvelle.show(); };
    CibleMessagesFactice cible;
    // With both objects absent the windows are still walked and closed; the steps that need those
    // objects are skipped, hence the two zero counts at the end.
    cible.appli = false;
    cible.application = false;
    SessionFacticeMessages session(true);
    DApplicationPourMessages::TraiteFinSession(cible, session);
    EXPECT_EQ(session.annulations, 0);
    EXPECT_EQ(ouvreAutre.demandes, 1);
    // This window was hidden when the walk began, so a list of visible windows taken once at the
    // start would miss it.
    EXPECT_EQ(nouvelle.demandes, 1);
    EXPECT_FALSE(nouvelle.isVisible());
    EXPECT_EQ(cachee.demandes, 0) << "hidden windows are not asked";
    // The deletion is deferred to the event loop, so the test has to let events run before the
    // pointer turns null.
    EXPECT_TRUE(QTest::qWaitFor([&] { return gardeSeDetruit.isNull(); }, 5000)) << "closed, then deleted";
    EXPECT_EQ(cible.fermeturesModules, 0) << "no Appli";
    EXPECT_EQ(cible.ecrituresPreferences, 0) << "no application object";
    EXPECT_EQ(session.liberations, 1);
}

TEST(FinSession, ATerminationSignalClosesSilentlyAndEndsEvenWhenRefused)
{
    for (bool refuse : {false, true}) {
        SCOPED_TRACE(refuse ? "refused" : "accepted");
        FenetreEssaiMessages fenetre(false);
        fenetre.show();
        CibleMessagesFactice cible;
        cible.refuseFermeture = refuse;
        DApplicationPourMessages::TraiteSignalTerminaison(cible, SIGTERM);
        EXPECT_EQ(fenetre.demandes, 0) << "no interaction";
        EXPECT_EQ(cible.fermeturesModules, 1);
        EXPECT_EQ(cible.ecrituresPreferences, 1);
        ASSERT_EQ(cible.fermetures.size(), 1u);
        EXPECT_TRUE(cible.fermetures[0].silencieux);
        // In the refused run the fake leaves quitte false when DemandeFermeture returns, so the
        // flag has to be set again after that call for this to hold.
        EXPECT_TRUE(cible.quitte) << "the program ends whatever a window said";
    }
}

TEST(FinSession, ATerminationSignalRefusedDuringTheLoopStillEndsItWithZero)
{
    CibleMessagesFactice cible;
    cible.refuseFermeture = true;
    // A zero timer fires once the loop below is running, so the signal is treated inside exec()
    // and has a loop to end.
    QTimer::singleShot(0, [&] { DApplicationPourMessages::TraiteSignalTerminaison(cible, SIGINT); });
    QTimer filet; // a safety net, not the answer; gone with the test
    filet.setSingleShot(true);
    // The code 7 differs from the expected 0, so a loop that had to be stopped by the timer fails
    // the check instead of hanging.
    QObject::connect(&filet, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    filet.start(10000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(cible.quitte);
}

// Records the events of type 1001 that reach it.
class FiltreTemoinMarqueur : public QObject {
public:
    // Counts and passes the event on, so the witness does not change what the receiver gets.
    bool eventFilter(QObject *objet, QEvent *e) override
    {
        if (e->type() == static_cast<QEvent::Type>(DFiltreActivationApplication::kTypeMarqueurDemarrage))
            ++marqueurs;
        return QObject::eventFilter(objet, e);
    }
    int marqueurs = 0;
};

class FiltreActivation : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The target is set before any filter is installed and withdrawn after the last one is
        // removed, so no filter of this fixture runs without it. Withdrawing it also matters
        // because the target dies with the fixture.
        MetsCibleMessagesApplication(&cible);
        // Installed as main does: the activation filter, then the touch
        // filter (the last installed sees events first); the witness before
        // them sees what they let through.
        qApp->installEventFilter(&temoin);
        qApp->installEventFilter(&activation);
        qApp->installEventFilter(&tactile);
    }
    void TearDown() override
    {
        qApp->removeEventFilter(&tactile);
        qApp->removeEventFilter(&activation);
        qApp->removeEventFilter(&temoin);
        MetsCibleMessagesApplication(nullptr);
    }
    CibleMessagesFactice cible;
    FiltreTemoinMarqueur temoin;
    DFiltreActivationApplication activation;
    DFiltreTactileApplication tactile;
};

TEST_F(FiltreActivation, TheStartMarkerIsEatenOnce)
{
    // postEvent takes ownership of the event, which must therefore be on the heap.
    QCoreApplication::postEvent(qApp, new QEvent(static_cast<QEvent::Type>(1001)));
    EXPECT_EQ(cible.finsDemarrage, 0) << "posted, not yet delivered";
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(cible.finsDemarrage, 1);
    EXPECT_EQ(temoin.marqueurs, 0) << "eaten";
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(cible.finsDemarrage, 1);

    // Any other event of that type, to any object, is eaten too.
    QObject autre;
    // sendEvent does not take ownership, so this one can live on the stack.
    QEvent e(static_cast<QEvent::Type>(1001));
    // A plain QObject does not recognise this type and would return false; true comes from a
    // filter that stopped the event.
    EXPECT_TRUE(QCoreApplication::sendEvent(&autre, &e));
    EXPECT_EQ(cible.finsDemarrage, 2);
    EXPECT_EQ(temoin.marqueurs, 0);
}

TEST_F(FiltreActivation, WindowActivationTellsTheApplicationObject)
{
    FenetreEssaiMessages fenetre(true);
    fenetre.show();
    // Set after show(), which may itself activate the window, so that the activation below starts
    // from the marked state and is counted.
    cible.desactivee = true;
    QApplication::setActiveWindow(&fenetre);
    ASSERT_EQ(QApplication::activeWindow(), &fenetre);
    ASSERT_FALSE(cible.fenetresActives.empty());
    // The last entry is checked and not the number of entries, because showing the window may
    // already have reported an activation.
    EXPECT_EQ(cible.fenetresActives.back(), &fenetre);
    EXPECT_EQ(cible.activations, 1) << "marked deactivated: Appli's handler runs once";

    QApplication::setActiveWindow(nullptr);
    ASSERT_FALSE(cible.fenetresActives.empty());
    EXPECT_EQ(cible.fenetresActives.back(), nullptr);

    // While the program quits, activation is not followed.
    cible.fenetresActives.clear();
    cible.quitte = true;
    // Marked deactivated again, so an activation that was wrongly followed would raise the count
    // from 1 to 2.
    cible.desactivee = true;
    QApplication::setActiveWindow(&fenetre);
    QApplication::setActiveWindow(nullptr);
    EXPECT_TRUE(cible.fenetresActives.empty());
    EXPECT_EQ(cible.activations, 1);
}

TEST_F(FiltreActivation, Slots)
{
    // The order carries the proof: desactivee starts false, and an activation counts when it is
    // true. The count of 1 below shows that this first call marked the target as well as reporting
    // a null window.
    activation.DesactiveApplication();
    ASSERT_EQ(cible.fenetresActives.size(), 1u);
    EXPECT_EQ(cible.fenetresActives[0], nullptr);
    activation.ActiveApplication();
    EXPECT_EQ(cible.activations, 1);
}

// A maker of an accessible interface, as a widget's window registers it.
QAccessibleInterface *InterfaceAccessibleEssai(QWidget *w) { return new QAccessibleWidget(w, QAccessible::ToolBar); }

// The makers are kept outside the test, so an entry lasts until null is registered for its name.
// Both are withdrawn at the end, otherwise the opening check for null would fail on a repeated run
// in the same process.
TEST(FabriqueAccessibilite, GivesTheTwoCustomWidgetsTheirInterfaces)
{
    QWidget widget;
    QObject objet;
    // Before any window registers its maker, Qt's interfaces apply.
    EXPECT_EQ(CreeInterfaceAccessible(QStringLiteral("DBarreHomographes"), &widget), nullptr);
    ASSERT_TRUE(EnregistreInterfaceAccessible(QStringLiteral("DBarreHomographes"), &InterfaceAccessibleEssai));
    ASSERT_TRUE(EnregistreInterfaceAccessible(QStringLiteral("BarreDeControle"), &InterfaceAccessibleEssai));
    EXPECT_FALSE(EnregistreInterfaceAccessible(QStringLiteral("QPushButton"), &InterfaceAccessibleEssai));

    // An interface needs an exact class name, a registered maker and an object that is a widget.
    // Unlike the message names, the class name respects case, so "barredecontrole" gives null.
    struct Cas {
        char const *nom;
        QString classe;
        QObject *objet;
        bool interface;
    } const cas[] = {
        {"homographs bar", QStringLiteral("DBarreHomographes"), &widget, true},
        {"control bar", QStringLiteral("BarreDeControle"), &widget, true},
        {"not a widget", QStringLiteral("BarreDeControle"), &objet, false},
        {"null object", QStringLiteral("BarreDeControle"), nullptr, false},
        {"other class", QStringLiteral("QPushButton"), &widget, false},
        {"other case", QStringLiteral("barredecontrole"), &widget, false},
        {"empty", QString(), &widget, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        QAccessibleInterface *const i = CreeInterfaceAccessible(c.classe, c.objet);
        EXPECT_EQ(i != nullptr, c.interface);
        if (i != nullptr) {
            EXPECT_EQ(i->object(), c.objet);
            // Qt's cache owns interfaces; this one is handed to it to go.
            QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(i));
        }
    }
    // Registering null is accepted and removes the maker; the last check sees null again for a
    // widget that had an interface before.
    EXPECT_TRUE(EnregistreInterfaceAccessible(QStringLiteral("DBarreHomographes"), nullptr));
    EXPECT_TRUE(EnregistreInterfaceAccessible(QStringLiteral("BarreDeControle"), nullptr));
    EXPECT_EQ(CreeInterfaceAccessible(QStringLiteral("BarreDeControle"), &widget), nullptr);
}

TEST(SignauxTerminaison, EachSignalIsReadOutsideItsHandler)
{
    struct sigaction avant {};
    struct sigaction ignore {};
    // Ignoring SIGHUP gives the test a recognisable former action to look for later; the action
    // found on entry is kept in avant.
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(::sigaction(SIGHUP, &ignore, &avant), 0);
    {
        SignauxTerminaison signaux;
        // Must hold before anything is raised: with the default action, SIGTERM or SIGINT would
        // end the test program.
        ASSERT_TRUE(signaux.EstInstalle());
        SignauxTerminaison second;
        EXPECT_FALSE(second.EstInstalle()) << "one object at a time holds the signals";
        QSignalSpy espion(&signaux, &SignauxTerminaison::SignalTerminaisonDemandee);
        for (int numero : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE(numero);
            espion.clear();
            ASSERT_EQ(::raise(numero), 0);
            // raise() returns after the handler has run, so an empty spy here shows that the
            // emission is left to the event loop.
            EXPECT_TRUE(espion.isEmpty()) << "nothing happens inside the handler";
            ASSERT_TRUE(espion.wait(5000));
            ASSERT_EQ(espion.size(), 1);
            EXPECT_EQ(espion.at(0).at(0).toInt(), numero);
        }
        // Two before the loop runs: one emission.
        espion.clear();
        ::raise(SIGTERM);
        ::raise(SIGTERM);
        ASSERT_TRUE(espion.wait(5000));
        // wait() returns at the first emission, so a little more time is given for a second one to
        // show up before counting.
        QTest::qWait(50);
        EXPECT_EQ(espion.size(), 1);
    }
    // The former action is back.
    struct sigaction apres {};
    // One call does two things: it reads into apres what the destroyed object left in place, and
    // puts back the action the test found on entry.
    ASSERT_EQ(::sigaction(SIGHUP, &avant, &apres), 0);
    EXPECT_EQ(apres.sa_handler, SIG_IGN);
    // And a later object holds them again.
    SignauxTerminaison encore;
    EXPECT_TRUE(encore.EstInstalle());
}

} // namespace
