// The wait dialog on the offscreen platform, its clock stepped by the test.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "SoutienAppgui.h"

#include "libappgui/gui/PatienceSynchro.h"

namespace {

using soutien_appgui::HorlogeManuelle;

// Steps one shared wait dialog through begin, progress and end calls, with elapsed time supplied
// by a manual clock, and reads back its visibility, nesting level, refresh count and parent. P()
// creates the instance on demand, so a release followed by P() gives a fresh one. A begin raises
// the level, progress calls show the dialog once more than 2.5 s have passed since the first
// begin, and the end that brings the level back to 0 hides it. The application name must be set
// before the instance is made.
class PatienceSynchroAppgui : public ::testing::Test {
protected:
    void SetUp() override
    {
        PatienceSynchro::LibereSingleton();
        PatienceSynchro::MetsNomApplication(UniChaine(u"Quorvel"));
        fenetre.resize(400, 300);
    }
    void TearDown() override
    {
        // Runs before the fixture's members are destroyed, so a dialog still parented to fenetre
        // is released here rather than deleted by the window.
        PatienceSynchro::LibereSingleton();
        PatienceSynchro::MetsNomApplication(UniChaine());
    }
    // Fetched anew at each call instead of kept: some tests release or destroy the instance
    // midway, which would leave a stored reference dangling.
    static PatienceSynchro &P() { return *PatienceSynchro::Instance(); }

    HorlogeManuelle horloge;
    QWidget fenetre;
};

TEST_F(PatienceSynchroAppgui, ConstructionEtTitre)
{
    PatienceSynchro &p = P();
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Quorvel - Synchronisation"));
    EXPECT_TRUE(p.windowFlags().testFlag(Qt::ToolTip));
    EXPECT_TRUE(p.windowFlags().testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(p.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(p.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(p.windowModality(), Qt::ApplicationModal);
    // Equal bounds of 0 are Qt's busy indicator, a bar with no percentage.
    EXPECT_EQ(p.DonneBarre()->minimum(), 0);
    EXPECT_EQ(p.DonneBarre()->maximum(), 0);
    EXPECT_FALSE(p.isVisible());
    EXPECT_FALSE(p.EstEnExecution());

    // The name affects only a dialog made afterwards.
    PatienceSynchro::MetsNomApplication(UniChaine(u"Autre"));
    EXPECT_EQ(P().windowTitle(), QStringLiteral("Quorvel - Synchronisation"));
    PatienceSynchro::LibereSingleton();
    EXPECT_EQ(P().windowTitle(), QStringLiteral("Autre - Synchronisation"));
}

TEST_F(PatienceSynchroAppgui, UnTravailCourtNeSAfficheJamais)
{
    fenetre.show();
    P().CommenceTravail(&fenetre);
    EXPECT_TRUE(P().EstEnExecution());
    // The ten steps of 250 ms add up to 2500 ms, so the check after the loop sits on the limit
    // itself.
    for (int i = 0; i < 10; ++i) {
        horloge.Avance(250);
        P().Progression(i, 10);
        P().ProgressionAjout(1);
        P().ProgressionInconnue();
        P().MetsMax(5);
        EXPECT_FALSE(P().MetsAJourInterface());
        EXPECT_FALSE(P().isVisible()) << i;
    }
    // 2.5 s exactly is still short.
    EXPECT_FALSE(P().DoitAfficher());
    P().TermineTravail();
    EXPECT_FALSE(P().isVisible());
    EXPECT_FALSE(P().EstEnExecution());
}

TEST_F(PatienceSynchroAppgui, LeTravailImbriqueGardeSonPremierDebut)
{
    P().CommenceTravail(nullptr);
    QDateTime const debut = P().DonneDebut();
    horloge.Avance(2000);
    P().CommenceTravail(&fenetre);
    // The nested begin keeps the first start: 2000 + 600 = 2600 ms counts as long, whereas 600 ms
    // from the second begin would not. It does replace the null parent with its window.
    EXPECT_EQ(P().DonneDebut(), debut);
    EXPECT_EQ(P().DonneImbrication(), 2);
    EXPECT_EQ(P().DonneFenetreParent(), &fenetre);
    horloge.Avance(600);
    EXPECT_TRUE(P().DoitAfficher());
    P().ProgressionInconnue();
    EXPECT_TRUE(P().isVisible());
    // Only the outermost end hides it.
    P().TermineTravail();
    EXPECT_TRUE(P().isVisible());
    P().TermineTravail();
    EXPECT_FALSE(P().isVisible());
    EXPECT_EQ(P().DonneFenetreParent(), nullptr);
}

TEST_F(PatienceSynchroAppgui, SuperpositionSurUneFenetreVisible)
{
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    P().CommenceTravail(&fenetre);
    horloge.Avance(2600);
    P().ProgressionInconnue();
    ASSERT_TRUE(P().isVisible());
    EXPECT_EQ(P().parentWidget(), &fenetre);
    EXPECT_FALSE(P().isWindow());
    EXPECT_EQ(P().geometry(), QRect(0, 0, 400, 300));
    // Translucent white over the window, the label and bar in a framed box in
    // the middle.
    QImage const image = fenetre.grab().toImage();
    // grab() paints child widgets too, so this pixel, far from the central box, is the window's
    // colour seen through the overlay.
    QColor const coin = image.pixelColor(5, 5);
    EXPECT_GT(coin.lightness(), fenetre.palette().color(QPalette::Window).lightness());
    QRect const barre = P().DonneBarre()->geometry();
    EXPECT_GT(barre.left(), 50);
    EXPECT_LT(barre.right(), 350);
    P().TermineTravail();
    EXPECT_FALSE(P().isVisible());
    // Detached at the end, so that destroying the window later does not destroy the dialog as its
    // child.
    EXPECT_EQ(P().parentWidget(), nullptr);
}

TEST_F(PatienceSynchroAppgui, FenetrePropreCentreeSansFenetreVisible)
{
    // fenetre is never shown in this test, so both rounds, with no window and with a hidden one,
    // must give a top-level dialog.
    for (bool avecFenetreCachee : {false, true}) {
        SCOPED_TRACE(avecFenetreCachee);
        PatienceSynchro::LibereSingleton();
        P().CommenceTravail(avecFenetreCachee ? &fenetre : nullptr);
        horloge.Avance(3000);
        EXPECT_TRUE(P().MetsAJourInterface());
        ASSERT_TRUE(P().isVisible());
        EXPECT_TRUE(P().isWindow());
        EXPECT_EQ(P().parentWidget(), nullptr);
        EXPECT_TRUE(P().windowFlags().testFlag(Qt::ToolTip));
        QRect const ecran = QGuiApplication::primaryScreen()->availableGeometry();
        QPoint const centre = P().frameGeometry().center();
        EXPECT_LE(std::abs(centre.x() - ecran.center().x()), 4);
        EXPECT_LE(std::abs(centre.y() - ecran.center().y()), 4);
        P().TermineTravail();
        EXPECT_FALSE(P().isVisible());
    }
}

TEST_F(PatienceSynchroAppgui, LesRafraichissementsDesEtapesSontEspaces)
{
    P().CommenceTravail(nullptr);
    horloge.Avance(2600);
    P().Progression(1, 100); // shows it and refreshes (the last refresh was at the start)
    ASSERT_TRUE(P().isVisible());
    int const apres = P().DonneNombreRafraichissements();
    for (int i = 0; i < 5; ++i) {
        horloge.Avance(50);
        P().ProgressionAjout(1);
    }
    // 5 x 50 = 250 ms since the last refresh is not enough; the extra 1 ms below makes 251 and
    // lets one through.
    EXPECT_EQ(P().DonneNombreRafraichissements(), apres);
    horloge.Avance(1);
    P().ProgressionAjout(1);
    EXPECT_EQ(P().DonneNombreRafraichissements(), apres + 1);
    // 1 + 5 + 1: the value advances on each step, including those that caused no refresh.
    EXPECT_EQ(P().DonneBarre()->value(), 7);
    P().TermineTravail();
}

TEST_F(PatienceSynchroAppgui, LEtatFinalDeterminEstMontreUneFois)
{
    struct Cas {
        char const *nom;
        int maximum, valeur;
        bool montre;
    } const cas[] = {{"determine", 10, 3, true}, {"occupe", 0, 0, false}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        PatienceSynchro::LibereSingleton();
        P().CommenceTravail(nullptr);
        horloge.Avance(3000);
        P().Progression(c.valeur, c.maximum);
        ASSERT_TRUE(P().isVisible());
        int const avant = P().DonneNombreRafraichissements();
        P().TermineTravail();
        // Ending fills a determinate bar, here from 3 to 10, and adds one refresh. With a maximum
        // of 0 there is nothing to fill and no refresh.
        EXPECT_EQ(P().DonneBarre()->value(), c.maximum);
        EXPECT_EQ(P().DonneNombreRafraichissements() - avant, c.montre ? 1 : 0);
        EXPECT_FALSE(P().isVisible());
    }
}

TEST_F(PatienceSynchroAppgui, UneFinSansDebutNeFaitRien)
{
    P().TermineTravail();
    EXPECT_EQ(P().DonneImbrication(), 0);
    P().CommenceTravail(nullptr);
    P().TermineTravail();
    P().TermineTravail(); // the caller's guard after the watchdog
    EXPECT_EQ(P().DonneImbrication(), 0);
    // The dialog can still show for the next work.
    P().CommenceTravail(nullptr);
    // Reaching 1 shows that the extra ends did not push the level below 0; from -1 this begin
    // would only give 0.
    EXPECT_EQ(P().DonneImbrication(), 1);
    horloge.Avance(2600);
    P().ProgressionInconnue();
    EXPECT_TRUE(P().isVisible());
    P().TermineTravail();
    EXPECT_FALSE(P().isVisible());
}

TEST_F(PatienceSynchroAppgui, LeSurveillantTermineUnNiveau)
{
    P().AjouteSurveillantProgression(0);
    P().CommenceTravail(nullptr);
    P().CommenceTravail(nullptr);
    P().ProgressionInconnue(); // starts the watchdog
    // The watchdog needs the event loop, which qWait runs. Its expiry takes one level off, 2 to 1,
    // and does not close the whole nest.
    QTest::qWait(50);
    EXPECT_EQ(P().DonneImbrication(), 1);
    // Not restarted without a step: the remaining level stays.
    QTest::qWait(50);
    EXPECT_EQ(P().DonneImbrication(), 1);
    P().ProgressionAjout(1);
    QTest::qWait(50);
    EXPECT_EQ(P().DonneImbrication(), 0);
    EXPECT_EQ(P().findChild<QTimer *>(), nullptr);
    // The caller's own end afterwards changes nothing.
    P().TermineTravail();
    EXPECT_EQ(P().DonneImbrication(), 0);
}

TEST_F(PatienceSynchroAppgui, SansSurveillantUnTravailSansFinResteAffiche)
{
    P().CommenceTravail(nullptr);
    horloge.Avance(2600);
    P().ProgressionInconnue();
    QTest::qWait(30);
    // Without a watchdog, neither real event processing nor a minute on the manual clock ends the
    // work.
    horloge.Avance(60000);
    P().MetsAJourInterface();
    EXPECT_TRUE(P().isVisible());
    EXPECT_TRUE(P().EstEnExecution());
    P().TermineTravail();
}

TEST_F(PatienceSynchroAppgui, LaFenetreRecouverteDetruitePendantLeTravail)
{
    auto *const autre = new QWidget;
    autre->resize(200, 100);
    autre->show();
    P().CommenceTravail(autre);
    horloge.Avance(2600);
    P().ProgressionInconnue();
    ASSERT_EQ(P().parentWidget(), autre);
    // The window takes its child with it: the instance goes too.
    delete autre;
    // InstanceExistante looks without creating, which is why it can return null here; P() on the
    // next line then makes a new, idle instance.
    EXPECT_EQ(PatienceSynchro::InstanceExistante(), nullptr);
    EXPECT_FALSE(P().EstEnExecution());
}

} // namespace
