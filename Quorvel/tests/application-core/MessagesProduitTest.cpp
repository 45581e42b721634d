// The application object of the messages on the real application objects:
// CApp (a subclass that records its close requests), the recording Appli and
// the process-wide flags.

#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application/CApp.h"
#include "Quorvel/application-core/CibleMessagesApplication.h"
#include "Quorvel/application-core/DApplicationPourMessages.h"
#include "Quorvel/application/DFiltreActivationApplication.h"
#include "Quorvel/application-core/EtatApplication.h"
#include "Quorvel/application-core/FenModule.h"
#include "Quorvel/application-core/InterfaceSession.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"

namespace {

// Takes the place of the real close: the override keeps the two arguments and closes nothing, so a
// test can count the requests and read them back in order.
class CAppEssaiMessages : public CApp {
public:
    int DemandeFermeture(bool silencieux, bool fermerEditeursInternes) override
    {
        fermetures.push_back({silencieux, fermerEditeursInternes});
        // This flag belongs to the process and not to this object, so it stays up after the call
        // until the fixture resets it.
        EtatApplication::MetsEnTrainDeQuitter(true);
        return 0;
    }
    std::vector<std::pair<bool, bool>> fermetures;
};

// A module window that is not of the works windows' base.
class FenModuleSimpleMessages : public FenModule {
public:
    QorvDefs::eTypeModule DonneTypeModule() const override { return static_cast<QorvDefs::eTypeModule>(2); }
    bool Ferme(bool) override
    {
        // The count lets the session test show that this window was left alone.
        ++fermetures;
        return true;
    }
    void Montre() override {}
    void Cache() override {}
    QWidget *DonneWidget() override { return &widget; }
    QWidget widget;
    int fermetures = 0;
};

// Makes app the ICApp instance for the length of a test. The flags of EtatApplication are reset on
// both sides, because one left raised would change what the next test in the same process sees.
class MessagesProduit : public ::testing::Test {
protected:
    void SetUp() override
    {
        EtatApplication::Reinitialise();
        ICApp::MetsInstance(&app);
    }
    void TearDown() override
    {
        // The instance points at a member of this fixture, so it is cleared before app is
        // destroyed.
        ICApp::MetsInstance(nullptr);
        EtatApplication::Reinitialise();
    }
    CibleMessagesApplication &cible = CibleMessagesApplicationProduit();
    // Built before Appli: CApp's destructor deletes an Appli still installed.
    CAppEssaiMessages app;
    // Members are destroyed in reverse order, so appli goes before app.
    AppliEnregistreuse appli;
};

TEST_F(MessagesProduit, ACloseMessageReachesTheApplicationObjectOnce)
{
    EXPECT_TRUE(DApplicationPourMessages::TraiteMessageFermeture(cible, true));
    EXPECT_TRUE(EtatApplication::DemandeFermetureEnCours());
    // Refused because the first message raised the request flag; the list still holds a single
    // entry.
    EXPECT_FALSE(DApplicationPourMessages::TraiteMessageFermeture(cible, false));
    ASSERT_EQ(app.fermetures.size(), 1u);
    EXPECT_EQ(app.fermetures[0], std::make_pair(true, true));
    // The corrector's reset.
    EtatApplication::MetsDemandeFermetureEnCours(false);
    // The quitting flag set by the first request is still up here, so it is the request flag that
    // blocks a repeat, not the quitting one.
    EXPECT_TRUE(DApplicationPourMessages::TraiteMessageFermeture(cible, false));
    EXPECT_EQ(app.fermetures.size(), 2u);
}

TEST_F(MessagesProduit, ActivationGoesToAppliAndTheActiveWindowToCApp)
{
    EtatApplication::MetsApplicationDesactivee(true);
    DApplicationPourMessages::TraiteActivationApplication(cible, true);
    EXPECT_TRUE(appli.ARecu(QStringLiteral("TraiteApplicationActivee")));
    // Emptied so that the next check cannot be satisfied by an earlier entry.
    appli.ViderJournal();
    EtatApplication::MetsApplicationDesactivee(false);
    DApplicationPourMessages::TraiteActivationApplication(cible, false);
    EXPECT_TRUE(appli.ARecu(QStringLiteral("TraiteApplicationDesactivee")));

    // A window brought forward by the program: nothing.
    appli.ViderJournal();
    // Same state and same call as the first activation above, apart from this flag, so the empty
    // journal can be put down to it.
    EtatApplication::MetsFenetreMiseEnAvantParProgramme(true);
    EtatApplication::MetsApplicationDesactivee(true);
    DApplicationPourMessages::TraiteActivationApplication(cible, true);
    EXPECT_TRUE(appli.Journal().isEmpty());
    EtatApplication::MetsFenetreMiseEnAvantParProgramme(false);

    // From here the events come from Qt through the filter instead of direct calls. The journal
    // was empty just before, so the activation entry found below comes from the window.
    DFiltreActivationApplication filtre;
    qApp->installEventFilter(&filtre);
    QWidget fenetre;
    fenetre.show();
    QApplication::setActiveWindow(&fenetre);
    EXPECT_EQ(app.DonneFenetreActive(), &fenetre);
    EXPECT_TRUE(appli.ARecu(QStringLiteral("TraiteApplicationActivee")));
    // Losing the active window clears the current one but keeps the last one, which is why both
    // are checked.
    QApplication::setActiveWindow(nullptr);
    EXPECT_EQ(app.DonneFenetreActive(), nullptr);
    EXPECT_EQ(app.DonneDerniereFenetreActive(), &fenetre);

    // The start marker ends the start-up.
    EXPECT_TRUE(EtatApplication::DemarrageEnCours());
    // The event queue owns a posted event, hence the plain new; sendPostedEvents delivers it at
    // once, without an event loop.
    QCoreApplication::postEvent(qApp, new QEvent(static_cast<QEvent::Type>(1001)));
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(EtatApplication::DemarrageEnCours());
    // Removed while fenetre still exists, so the filter does not see the events of its
    // destruction.
    qApp->removeEventFilter(&filtre);
}

TEST_F(MessagesProduit, TheSessionEndWritesThePreferencesThroughAppli)
{
    FenModuleSimpleMessages fenetre;
    appli.InscrisFenModule(&fenetre);
    SessionSansInteraction session;
    DApplicationPourMessages::TraiteFinSession(cible, session);
    EXPECT_TRUE(EtatApplication::EnTrainDeQuitter());
    EXPECT_TRUE(appli.ARecu(QStringLiteral("EcritPreferences")));
    EXPECT_EQ(fenetre.fermetures, 0) << "only the works windows' base is closed here";
    // The window is local and appli outlives it, so it is taken off the list before it goes.
    appli.RetireFenModule(&fenetre);
}

// Uses no fixture, so neither CApp nor Appli is installed and the flags have to be reset by hand
// at both ends.
TEST(MessagesSansObjets, NothingBreaksBeforeTheApplicationObjectsExist)
{
    EtatApplication::Reinitialise();
    CibleMessagesApplication &cible = CibleMessagesApplicationProduit();
    // A precondition: an Appli left behind by an earlier test would make the checks below
    // meaningless.
    ASSERT_EQ(Appli::Instance(), nullptr);
    EXPECT_FALSE(DApplicationPourMessages::AccepteTraitementActivation(cible));
    // The close message still counts as handled with no application object to receive it, whereas
    // activation is declined above.
    EXPECT_TRUE(DApplicationPourMessages::TraiteMessageFermeture(cible, false));
    SessionSansInteraction session;
    DApplicationPourMessages::TraiteFinSession(cible, session);
    EXPECT_TRUE(EtatApplication::EnTrainDeQuitter());
    EtatApplication::Reinitialise();
}

} // namespace
