// The gauge's bar: its fill from the bottom in the colour of its fraction,
// and fractions out of range kept within the bar.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <QImage>

#include "Quorvel/prism-panels/PanneauPerformance.h"

TEST(Jauge, RemplieDepuisLeBasSelonSaFraction)
{
    struct Cas {
        char const *nom;
        double fraction;
        double attendue;
    };
    // NaN and infinity count as empty, unlike 7.0, which is finite and is brought down to 1. A
    // plain clamp would turn infinity into a full bar, and comparisons with NaN are all false.
    std::vector<Cas> const cas{{"empty", 0.0, 0.0},       {"half", 0.5, 0.5},
                               {"full", 1.0, 1.0},        {"below range", -3.0, 0.0},
                               {"above range", 7.0, 1.0}, {"not a number", std::nan(""), 0.0},
                               {"infinite", std::numeric_limits<double>::infinity(), 0.0}};
    for (Cas const &c : cas) {
        Jauge jauge;
        jauge.resize(30, 200);
        jauge.MetsRemplissage(c.fraction);
        EXPECT_DOUBLE_EQ(jauge.DonneRemplissage(), c.attendue) << c.nom;
        QImage const image = jauge.grab().toImage();
        QColor const remplie = Jauge::CouleurRemplissage(c.attendue);
        int hauteurRemplie = 0;
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(15, y).rgb() == remplie.rgb())
                ++hauteurRemplie;
        // Of the 200 rows, 198 can be filled, so one half gives 99, give or take 2. Column 15 is
        // the middle of the 30 pixel width, and rows match widget pixels at a device pixel ratio
        // of 1.
        EXPECT_NEAR(hauteurRemplie, c.attendue * 198, 2) << c.nom;
        if (c.attendue > 0) {
            EXPECT_EQ(image.pixelColor(15, 197).rgb(), remplie.rgb()) << c.nom << ": not filled from the bottom";
        }
        if (c.attendue < 1) {
            EXPECT_EQ(image.pixelColor(15, 2).rgb(), QColor(Qt::white).rgb()) << c.nom;
        }
    }
}

TEST(Jauge, LaCouleurVaDuRougeAuVert)
{
    QColor const faible = Jauge::CouleurRemplissage(0.0);
    QColor const forte = Jauge::CouleurRemplissage(1.0);
    // Only the order of the channels is compared, so the exact shades can change freely.
    EXPECT_GT(faible.red(), faible.green());
    EXPECT_GT(forte.green(), forte.red());
}
