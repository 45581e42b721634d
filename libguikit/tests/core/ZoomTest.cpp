// The text-size zoom panel: its golden-ratio scale as a table, then the panel
// driven by its buttons, the wheel and pinches; the zoom button that shows it.

#include <cmath>
#include <limits>
#include <vector>

#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <gtest/gtest.h>

#include "libguikit/core/DBoutonZoom.h"
#include "libguikit/core/DGlissoirZoom.h"
#include "libguikit/style/DStyleProxy.h"
#include "libguikit/tests/core/SoutienGui.h"

namespace {

// Ratio of the scale. With exponents from -1 to 2 over 100 positions, ten positions multiply the
// size by kPhi to the power 0.3, about 1.155.
constexpr double kPhi = 1.618033988749895;

// Sets only the base; the ratio and the exponent bounds keep their defaults, which the tests below
// expect to be kPhi, -1 and 2.
zoom_detail::EchelleZoom Echelle16()
{
    zoom_detail::EchelleZoom e;
    e.base = 16;
    return e;
}

// A position on the scale and the whole pixel size it must round to, for a base of 16.
struct CasEchelle {
    int position;
    double taille;
};

TEST(EchelleZoom, PositionsGiveTheirSizesAndBack)
{
    // The exponent at position p is -1 + 3p/100. Position 43 gives 0.29, so 16 * 1.15 = 18.4,
    // rounded to 18; position 0 gives 9.9, rounded to 10.
    CasEchelle const cas[] = {{0, 10},  {13, 12}, {23, 14}, {33, 16}, {43, 18}, {53, 21},
                              {63, 25}, {73, 28}, {83, 33}, {93, 38}, {100, 42}};
    zoom_detail::EchelleZoom const e = Echelle16();
    for (auto const &c : cas) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(e.TailleArrondie(c.position), c.taille);
        // Half a position further truncates back to the position.
        EXPECT_EQ(e.Position(e.Taille(c.position + 0.5)), c.position);
    }
    // A size equal to the base has exponent 0, a third of the way from -1 to 2: 33.3, truncated to
    // 33.
    EXPECT_EQ(e.Position(16), 33) << "the default position";
    EXPECT_DOUBLE_EQ(e.Taille(0), 16 / kPhi);
    EXPECT_DOUBLE_EQ(e.Taille(100), 16 * kPhi * kPhi);
    // Exponent 3 lies past the upper bound of 2: (3 + 1) / 3 * 100 = 133.3. Keeping a position
    // between 0 and 100 is left to the panel.
    EXPECT_EQ(e.Position(16 * kPhi * kPhi * kPhi), 133) << "beyond the scale, not clamped";
}

TEST(EchelleZoom, SizesNearTheBaseSnapToIt)
{
    zoom_detail::EchelleZoom e = Echelle16();
    e.base = 16.05;
    // Position 33 falls just short of the base, 16.05 * 0.995 = 15.97, which rounds to 16. Being
    // 0.05 from the base, it is replaced by the base itself; with 16.4 the gap is 0.4 and the
    // rounded 16 stays.
    EXPECT_EQ(e.TailleArrondie(33), 16.05) << "16 is within 0.1 of the base";
    e.base = 16.4;
    EXPECT_EQ(e.TailleArrondie(33), 16);
}

TEST(EchelleZoom, DegenerateScalesGiveNoUndefinedPosition)
{
    struct Cas {
        char const *nom;
        double base, phi, min, max, taille;
    };
    double const inf = std::numeric_limits<double>::infinity();
    double const nan = std::numeric_limits<double>::quiet_NaN();
    // Each row breaks one step of the inverse: a logarithm of zero, of a negative or of a
    // non-finite value, or a division by zero when the ratio is 1 or the bounds are equal. All
    // must give 0, since converting NaN or infinity to int is undefined.
    Cas const cas[] = {
        {"baseNulle", 0, kPhi, -1, 2, 16},    {"baseNegative", -1, kPhi, -1, 2, 16},
        {"tailleNulle", 16, kPhi, -1, 2, 0},  {"exposantUn", 16, 1, -1, 2, 20},
        {"bornesEgales", 16, kPhi, 1, 1, 20}, {"tailleInfinie", 16, kPhi, -1, 2, inf},
        {"tailleNaN", 16, kPhi, -1, 2, nan},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Aggregate initialisation: the values follow the declaration order of the fields, base,
        // ratio, lowest and highest exponent.
        zoom_detail::EchelleZoom const e{c.base, c.phi, c.min, c.max};
        EXPECT_EQ(e.Position(c.taille), 0);
    }
    // A scale so narrow that positions leave the int range: held at its ends.
    zoom_detail::EchelleZoom const etroite{16, kPhi, 0, 1e-300};
    // The exponent 1 divided by a span of 1e-300 gives a position near 1e302, far beyond int. The
    // lower end is the negated maximum, so both ends are symmetric.
    EXPECT_EQ(etroite.Position(16 * kPhi), std::numeric_limits<int>::max());
    EXPECT_EQ(etroite.Position(16 / kPhi), -std::numeric_limits<int>::max());
    EXPECT_EQ(Echelle16().Position(std::numeric_limits<double>::max()), 49007) << "finite, however large";
}

// A panel on a base of 16 pixels at the default position.
struct Panneau16 {
    DGlissoirZoom panneau;
    // Signals in order of arrival: 'v' carries the new size in pixels, 'f' the factor relative to
    // the base.
    std::vector<std::pair<char, double>> signaux;

    Panneau16()
    {
        // Limits and position are set before the connections, so the signals of this setup are not
        // recorded.
        panneau.PrendsValeursLimites(16, kPhi, -1, 2);
        panneau.PrendsValeurGlissoir(33);
        // The lambdas capture this, so the object has to stay where it was built.
        QObject::connect(&panneau, &DGlissoirZoom::SignalValeurChangee,
                         [this](double v) { signaux.emplace_back('v', v); });
        QObject::connect(&panneau, &DGlissoirZoom::SignalFacteurMultiplicatifChangay,
                         [this](double f) { signaux.emplace_back('f', f); });
    }
    // Moves to a starting position and forgets the signals this caused, so that a test sees only
    // those of the action that follows.
    void Vers(int position)
    {
        panneau.PrendsValeurGlissoir(position);
        signaux.clear();
    }
};

TEST(GlissoirZoom, ANewPanelStandsAtTheBaseSize)
{
    Panneau16 p;
    EXPECT_EQ(p.panneau.DonneValeurGlissoir(), 33);
    EXPECT_EQ(p.panneau.DonneTaillePolice(), 16);
    EXPECT_EQ(p.panneau.DonneFacteurMultiplicatif(), 1.0);
    EXPECT_TRUE(p.panneau.EstALaTailleDeDefaut());
    EXPECT_FALSE(p.panneau.MinimumAtteint());
    EXPECT_FALSE(p.panneau.MaximumAtteint());
    EXPECT_EQ(p.panneau.DonnePositionGlissoirParDefaut(), 33);

    DGlissoirZoom const neuf;
    EXPECT_GT(neuf.DonneTaillePoliceDeBase(), 0) << "the application font at 12 points";
    EXPECT_EQ(neuf.DonneValeurGlissoir(), 33);
    EXPECT_EQ(neuf.DonneTaillePolice(), neuf.DonneTaillePoliceDeBase());
}

TEST(GlissoirZoom, ThePlusButtonClimbsToTheTopAndStops)
{
    Panneau16 p;
    std::vector<int> visites;
    // The cast is unchecked: it relies on the panel lending a QToolButton.
    auto *plus = static_cast<QToolButton *>(p.panneau.PreteBoutonPlus());
    // The loop ends only because the panel disables the button at the top.
    while (plus->isEnabled()) {
        plus->click();
        visites.push_back(p.panneau.DonneValeurGlissoir());
    }
    // Steps of ten from 33; the last would reach 103 and is held at 100.
    EXPECT_EQ(visites, (std::vector<int>{43, 53, 63, 73, 83, 93, 100}));
    EXPECT_TRUE(p.panneau.MaximumAtteint());
    EXPECT_EQ(p.panneau.DonneTaillePolice(), 42);
    ASSERT_GE(p.signaux.size(), 2u);
    EXPECT_EQ(p.signaux[0].first, 'v') << "the size, then the factor";
    EXPECT_EQ(p.signaux[1].first, 'f');
    // The factor comes from the rounded size: position 43 gives 18.4, shown as 18, hence 18/16 =
    // 1.125 and not 1.15.
    EXPECT_DOUBLE_EQ(p.signaux[1].second, 18.0 / 16);
    p.signaux.clear();
    // Calls the slot directly, since click() on a disabled button does nothing and would not test
    // the slot's own guard.
    p.panneau.PrisePlusCliquay();
    EXPECT_TRUE(p.signaux.empty()) << "at 100 the plus button does nothing";
}

TEST(GlissoirZoom, TheMinusButtonGoesDownToZeroAndStops)
{
    Panneau16 p;
    std::vector<int> visites;
    for (int i = 0; i < 4; ++i) {
        p.panneau.PriseMoinsCliquay();
        visites.push_back(p.panneau.DonneValeurGlissoir());
    }
    // The last step would go from 3 to -7 and is held at 0.
    EXPECT_EQ(visites, (std::vector<int>{23, 13, 3, 0}));
    EXPECT_TRUE(p.panneau.MinimumAtteint());
    EXPECT_FALSE(p.panneau.EstALaTailleDeDefaut());
    p.signaux.clear();
    p.panneau.PriseMoinsCliquay();
    EXPECT_TRUE(p.signaux.empty());
    EXPECT_EQ(p.panneau.DonneValeurGlissoir(), 0);
}

// One wheel movement: depart is the position before, arrivee the one expected after, and emet
// tells whether signals must be sent, which can happen without a change of position.
struct CasPas {
    char const *nom;
    int depart;
    int delta;   // wheel
    int arrivee;
    bool emet;
};

TEST(GlissoirZoom, TheWheelStepsTenPositionsANotch)
{
    // A notch is 120 units and the division truncates toward zero, so 60 and -119 both count as no
    // step. Inside the scale the unchanged position is still reapplied and signals go out; at 0 or
    // 100, pushing further stays silent.
    CasPas const cas[] = {
        {"unCran", 33, 120, 43, true},         {"demiCran", 33, 60, 33, true},
        {"deuxCransArriere", 33, -240, 13, true}, {"auDelaDuHaut", 95, 120, 100, true},
        {"enHaut", 100, 120, 100, false},      {"enBas", 0, -120, 0, false},
        {"demiCranNegatif", 50, -119, 50, true},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        Panneau16 p;
        p.Vers(c.depart);
        p.panneau.PriseIncrementeValeurGlissoirParLaRoulette(c.delta);
        EXPECT_EQ(p.panneau.DonneValeurGlissoir(), c.arrivee);
        EXPECT_EQ(!p.signaux.empty(), c.emet);
    }
}

// Same layout as CasPas, with a pinch factor in place of the wheel units.
struct CasPincement {
    char const *nom;
    int depart;
    double facteur;
    int arrivee;
    bool emet;
};

TEST(GlissoirZoom, PinchesScaleThePosition)
{
    double const inf = std::numeric_limits<double>::infinity();
    // The position is multiplied by the factor and held within 0 and 100: 50 * 1.2 = 60, and 50 *
    // -2 ends at 0. The low end is special. From 0 a product would never leave 0, so spreading
    // jumps to 5, and closing from 4 goes straight to 0 instead of 2. Factors that are not finite
    // are ignored without a signal.
    CasPincement const cas[] = {
        {"resserreEnBas", 4, 0.5, 0, true},
        {"ecarteDepuisZero", 0, 1.2, 5, true},
        {"ecarte", 50, 1.2, 60, true},
        {"resserre", 50, 0.9, 45, true},
        {"tresGrand", 50, 1e300, 100, true},
        {"negatif", 50, -2, 0, true},
        {"nan", 50, std::numeric_limits<double>::quiet_NaN(), 50, false},
        {"infini", 50, inf, 50, false},
        {"moinsInfini", 50, -inf, 50, false},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        Panneau16 p;
        p.Vers(c.depart);
        p.panneau.PriseZoomTactile(c.facteur);
        EXPECT_EQ(p.panneau.DonneValeurGlissoir(), c.arrivee);
        EXPECT_EQ(!p.signaux.empty(), c.emet);
    }
}

TEST(GlissoirZoom, ForcingTheSignalReappliesAPositionInside)
{
    Panneau16 p;
    // Sends the size and the factor again although nothing moved.
    p.panneau.ForceEnvoiSignal();
    EXPECT_EQ(p.signaux.size(), 2u);
    p.Vers(100);
    p.panneau.ForceEnvoiSignal();
    EXPECT_TRUE(p.signaux.empty()) << "a bound reached is sticky";
    // NaN is ignored and the position stays at its bound.
    p.panneau.ActualiseGlissoir(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(p.panneau.DonneValeurGlissoir(), 100);
}

TEST(GlissoirZoom, NewLimitsAtABoundWaitForTheNextPosition)
{
    Panneau16 p;
    p.Vers(100);
    // New limits reapply the current position, but at a bound that is silent: the base is already
    // 20 while the size is still the 42 computed from 16.
    p.panneau.PrendsValeursLimites(20, kPhi, -1, 2);
    EXPECT_EQ(p.panneau.DonneTaillePoliceDeBase(), 20);
    EXPECT_EQ(p.panneau.DonneTaillePolice(), 42) << "not recomputed";
    EXPECT_TRUE(p.signaux.empty());
    p.Vers(50);
    // Inside the scale the same call takes effect at once and sends both signals.
    p.panneau.PrendsValeursLimites(20, kPhi, -1, 2);
    // Position 50 has exponent -1 + 1.5 = 0.5, so 20 * 1.272 = 25.4, rounded to 25.
    EXPECT_EQ(p.panneau.DonneTaillePolice(), std::round(20 * std::pow(kPhi, 0.5)));
    EXPECT_EQ(p.signaux.size(), 2u);
}

TEST(GlissoirZoom, TheStandardZoomIsRestoredOnlyWhenEnabled)
{
    Panneau16 p;
    p.Vers(70);
    p.panneau.setEnabled(false);
    // Called directly on the disabled panel, where it must leave the position alone.
    p.panneau.RetablisZoomStandard();
    EXPECT_EQ(p.panneau.DonneValeurGlissoir(), 70);
    p.panneau.setEnabled(true);
    static_cast<QToolButton *>(p.panneau.PreteBoutonReinitialiser())->click();
    EXPECT_EQ(p.panneau.DonneValeurGlissoir(), 33);
    EXPECT_EQ(p.panneau.DonneTaillePolice(), 16);
    EXPECT_TRUE(p.panneau.EstALaTailleDeDefaut());
}

// A font sized in points once gave a base of -1 under which a position was
// still taken (with no size to show for it): the zoom now stays as it was.
TEST(GlissoirZoom, ABaseOfZeroOrLessLeavesTheZoomUnchanged)
{
    Panneau16 p;
    p.Vers(50);
    QFont points;
    // A QFont sized in points reports a pixel size of -1, and this is the value that becomes the
    // base.
    points.setPointSizeF(11);
    p.panneau.MetsTailleDeBase(points);
    EXPECT_EQ(p.panneau.DonneTaillePoliceDeBase(), -1);
    p.panneau.PrendsValeurGlissoir(70);
    p.panneau.PriseZoomTactile(1.5);
    p.panneau.PrisePlusCliquay();
    EXPECT_EQ(p.panneau.DonneValeurGlissoir(), 50);
    EXPECT_TRUE(p.signaux.empty());
    // A base of zero given through the limits must block the zoom just as the negative one did.
    p.panneau.PrendsValeursLimites(0, kPhi, -1, 2);
    p.panneau.PrendsValeurGlissoir(70);
    EXPECT_EQ(p.panneau.DonneValeurGlissoir(), 50);
    EXPECT_TRUE(p.signaux.empty());

    QFont pixels;
    pixels.setPixelSize(20);
    // A positive base makes the panel usable again. Setting it sends nothing by itself: the two
    // signals counted below come from the move to 70.
    p.panneau.MetsTailleDeBase(pixels);
    p.panneau.PrendsValeurGlissoir(70);
    EXPECT_EQ(p.panneau.DonneValeurGlissoir(), 70);
    EXPECT_EQ(p.signaux.size(), 2u);
}

// A panel built at a bound once kept the base size and a live minus button at
// position 0: the initial position is applied as given.
TEST(GlissoirZoom, APanelBuiltAtABoundShowsThatBound)
{
    // The second argument is the starting position; one outside the scale, like 250 below, is
    // brought back to the nearest bound.
    DGlissoirZoom bas(nullptr, 0);
    EXPECT_EQ(bas.DonneValeurGlissoir(), 0);
    EXPECT_TRUE(bas.MinimumAtteint());
    EXPECT_EQ(bas.DonneTaillePolice(), std::round(bas.DonneTaillePoliceDeBase() / kPhi));
    DGlissoirZoom haut(nullptr, 100);
    EXPECT_TRUE(haut.MaximumAtteint());
    EXPECT_EQ(haut.DonneTaillePolice(), std::round(haut.DonneTaillePoliceDeBase() * kPhi * kPhi));
    DGlissoirZoom horsBornes(nullptr, 250);
    EXPECT_EQ(horsBornes.DonneValeurGlissoir(), 100);
}

TEST(GlissoirZoom, ButtonsCarryTheirTextsIconsAndMonochromeLook)
{
    DGlissoirZoom panneau;
    // The expected texts follow the application's locale, which is fixed once for the whole test
    // process.
    bool const en = soutien_gui::EnAnglais();
    auto *moins = static_cast<QToolButton *>(panneau.PreteBoutonMoins());
    auto *plus = static_cast<QToolButton *>(panneau.PreteBoutonPlus());
    auto *defaut = static_cast<QToolButton *>(panneau.PreteBoutonReinitialiser());
    EXPECT_EQ(moins->accessibleDescription(),
              en ? QStringLiteral("Decrease the text size") : QStringLiteral("Diminuer la taille du texte"));
    EXPECT_EQ(plus->accessibleDescription(),
              en ? QStringLiteral("Increase the text size") : QStringLiteral("Augmenter la taille du texte"));
    EXPECT_TRUE(moins->toolTip().contains(moins->accessibleDescription()));
    // Starting with a tag makes Qt treat the tooltip as rich text.
    EXPECT_TRUE(moins->toolTip().startsWith(QStringLiteral("<span")));
    EXPECT_EQ(defaut->text(), en ? QStringLiteral("Default value") : QStringLiteral("Valeur de défaut"));
    for (QToolButton *b : {moins, plus, defaut}) {
        EXPECT_TRUE(b->autoRaise());
        EXPECT_TRUE(b->property(DStyleProxy::DonneNomAttributPourStyleMonochrome()).toBool());
    }
    EXPECT_FALSE(moins->icon().pixmap(20, 20).isNull()) << "the toolkit ships the image";
    EXPECT_FALSE(plus->icon().pixmap(20, 20).isNull());
    EXPECT_EQ(moins->iconSize(), QSize(20, 20));
}

// Records the presses that reach it.
class HoteZoom : public QWidget {
public:
    // Presses that got past the panel; the test expects none.
    int appuis = 0;

protected:
    // A mouse event that a child widget does not accept is passed on to its parent, which is how a
    // press on the panel could arrive here. QWidget's default double-click handler calls this
    // method too, so double clicks are counted as well.
    void mousePressEvent(QMouseEvent *evenement) override
    {
        ++appuis;
        QWidget::mousePressEvent(evenement);
    }
};

TEST(GlissoirZoom, ClicksOnTheBackgroundGoNoFurther)
{
    HoteZoom hote;
    auto *colonne = new QVBoxLayout(&hote);
    auto *panneau = new DGlissoirZoom();
    // The layout gives the panel to hote, which then deletes it.
    colonne->addWidget(panneau);
    hote.show();
    // The point, close to the corner, has to lie outside the buttons for the press to reach the
    // background.
    QTest::mouseClick(panneau, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseDClick(panneau, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(hote.appuis, 0);
    int const avant = panneau->DonneValeurGlissoir();
    QTest::mouseClick(static_cast<QToolButton *>(panneau->PreteBoutonPlus()), Qt::LeftButton);
    EXPECT_EQ(panneau->DonneValeurGlissoir(), avant + 10) << "the buttons still take their clicks";
}

TEST(BoutonZoom, ShowsAMagnifierThatPopsUpThePanel)
{
    // QPointer becomes null when the panel is destroyed, which allows the check after the inner
    // scope.
    QPointer<DGlissoirZoom> glissoir;
    {
        // The arguments are the parent, the icon size in pixels and the starting position of the
        // panel.
        DBoutonZoom bouton(nullptr, 16, 53);
        glissoir = bouton.PretePaletteZoom();
        ASSERT_NE(glissoir, nullptr);
        EXPECT_EQ(glissoir->DonneValeurGlissoir(), 53) << "before the menu ever opened";
        QToolButton *outil = bouton.PreteBouton();
        EXPECT_EQ(outil->iconSize(), QSize(16, 16));
        EXPECT_FALSE(outil->icon().isNull());
        EXPECT_EQ(outil->toolButtonStyle(), Qt::ToolButtonIconOnly);
        // A press opens the menu at once, so the arrow that Qt draws for a button with a menu is
        // hidden by the style sheet checked next.
        EXPECT_EQ(outil->popupMode(), QToolButton::InstantPopup);
        EXPECT_TRUE(outil->styleSheet().contains(QStringLiteral("menu-indicator {image: none;}")));
        EXPECT_TRUE(outil->property(DStyleProxy::DonneNomAttributPourStyleMonochrome()).toBool());
        // Not in the catalogues: the same text under every locale.
        EXPECT_EQ(outil->accessibleDescription(), QStringLiteral("Ouvrir le panneau de zoom"));
        EXPECT_EQ(outil->text(), QStringLiteral("Ouvrir le panneau de zoom"));
        EXPECT_TRUE(outil->toolTip().contains(QStringLiteral("Ouvrir le panneau de zoom")));
        QMenu *menu = outil->menu();
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 1);
        auto *action = qobject_cast<QWidgetAction *>(menu->actions().first());
        ASSERT_NE(action, nullptr);
        // The menu holds a single action whose widget is the lent panel itself, so what callers
        // set on it is what the menu shows.
        EXPECT_EQ(action->defaultWidget(), glissoir.data());
        // The menu being its parent, the panel is destroyed along with it.
        EXPECT_EQ(glissoir->parent(), menu);
    }
    EXPECT_TRUE(glissoir.isNull()) << "the panel goes with the button";
}

} // namespace
