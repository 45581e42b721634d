/*
 * Checks how a shared modulator changes font sizes: points become pixels divided by it, and the
 * size without modulator is found by multiplying back. Expected pixel sizes come from Qt's own
 * conversion, so they follow the resolution of the run. The modulator sits in a static instance
 * that the fixture releases before and after a test. Values that cannot divide a size are refused,
 * while -1 defers to a value worked out from the screen.
 */
#include "libguikit/core/ModulateurFont.h"

#include <cmath>
#include <limits>

#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

using RoutinesGeneralesQt::ModulateurFont;

// Each test starts from a fresh instance at 1.0.
class Modulateur : public testing::Test {
protected:
    void SetUp() override { ModulateurFont::LibereInstance(); }
    void TearDown() override { ModulateurFont::LibereInstance(); }

    static QFont Police()
    {
        return QFont(QStringLiteral("DejaVu Sans"));
    }
    // The reference for the tests: QFontInfo resolves the points against the screen's resolution
    // and rounds to whole pixels. At 96 dots per inch 10 points are 13.33 pixels, so 13.
    static int PixelsQt(double points)
    {
        QFont f = Police();
        f.setPointSizeF(points);
        return QFontInfo(f).pixelSize();
    }
};

TEST_F(Modulateur, AtOneTheConversionsAreQtsOwn)
{
    ModulateurFont const *m = ModulateurFont::Instance();
    EXPECT_EQ(m->DonneModulateurEffectif(), 1.0);
    // 12.5 would expose a loss of the fraction: at 96 dots per inch it gives 17 pixels, where 12
    // points give 16.
    for (double points : {7.0, 10.0, 12.5, 26.0}) {
        SCOPED_TRACE(points);
        QFont const f = m->DonneFontPointVersPixels(points, Police());
        EXPECT_EQ(f.pixelSize(), PixelsQt(points));
        EXPECT_EQ(m->DonnePixelSizeDeFontSansMod(f), PixelsQt(points));
        EXPECT_EQ(m->DonneFontPointVersPixels(points, QStringLiteral("DejaVu Sans")).pixelSize(), PixelsQt(points));
    }
}


class ModulateurValeurs : public Modulateur, public testing::WithParamInterface<double> {};

TEST_P(ModulateurValeurs, PixelSizesAreDividedAndGivenBack)
{
    double const m = GetParam();
    ModulateurFont *mod = ModulateurFont::Instance();
    ASSERT_TRUE(mod->PrendsModulateur(m));
    QFont const f = mod->DonneFontPointVersPixels(10, Police());
    EXPECT_EQ(f.pixelSize(), std::lround(PixelsQt(10) / m));
    // Rounding to whole pixels loses up to half a pixel, which multiplying back scales by m, hence
    // the tolerance. With 13 pixels and 1.5: 8.67 becomes 9, and 9 * 1.5 = 13.5.
    EXPECT_NEAR(mod->DonnePixelSizeDeFontSansMod(f), PixelsQt(10), m);
    EXPECT_EQ(mod->DonnePixelSizeDeFont(f, true), f.pixelSize()) << "a pixel size is returned as it is";
    EXPECT_DOUBLE_EQ(mod->DonneValeurDeZoom(3.0), 3.0 / m);
    // A font in points: Qt's pixel size times the modulator when asked.
    QFont points = Police();
    points.setPointSize(10);
    // The product starts from the already rounded pixel size: 13 * 1.25 = 16.25 gives 16, where
    // the unrounded 13.33 would give 17.
    EXPECT_EQ(mod->DonnePixelSizeDeFont(points, true), std::lround(PixelsQt(10) * m));
    EXPECT_EQ(mod->DonnePixelSizeDeFont(points, false), PixelsQt(10));
}

INSTANTIATE_TEST_SUITE_P(Modulateurs, ModulateurValeurs, testing::Values(0.5, 1.25, 1.5, 2.0),
                         [](testing::TestParamInfo<double> const &i) {
                             // Test names take no dot, so the modulator is written in hundredths:
                             // 1.25 becomes m125.
                             return "m" + std::to_string(static_cast<int>(i.param * 100));
                         });

TEST_F(Modulateur, PointSizeIsTheIntegerOneWhenTheFontHasIt)
{
    ModulateurFont const *m = ModulateurFont::Instance();
    QFont f = Police();
    f.setPointSizeF(10.5);
    // QFont::pointSize rounds 10.5 to 11, and that integer wins over the exact size. A font set in
    // pixels has -1 there, so its points must come from QFontInfo.
    EXPECT_EQ(m->DonnePointSizeFDeFont(f, true), static_cast<double>(f.pointSize()));
    EXPECT_EQ(m->DonnePointSizeFDeFont(f, true), 11.0);
    QFont px = Police();
    px.setPixelSize(20);
    EXPECT_NEAR(m->DonnePointSizeFDeFont(px, true), QFontInfo(px).pointSizeF(), 1e-9);
}

TEST_F(Modulateur, WidgetFontRoutines)
{
    QLabel label;
    QFont f = Police();
    f.setPointSize(10);
    label.setFont(f);
    RoutinesGeneralesQt::AjusteTaillePoliceWidget(&label, 2);
    EXPECT_EQ(label.font().pixelSize(), PixelsQt(12));
    // A difference that brings the size to 1 point or below uses 1 point.
    label.setFont(f);
    // 10 - 20 = -10, which is replaced by 1 point.
    RoutinesGeneralesQt::AjusteTaillePoliceWidget(&label, -20);
    EXPECT_EQ(label.font().pixelSize(), std::max(1, PixelsQt(1)));
    RoutinesGeneralesQt::MetsTaillePoliceWidget(&label, 14);
    EXPECT_EQ(label.font().pixelSize(), PixelsQt(14));
    // Nothing for a null widget.
    RoutinesGeneralesQt::AjusteTaillePoliceWidget(nullptr, 2);
    RoutinesGeneralesQt::MetsTaillePoliceWidget(nullptr, 2);
    EXPECT_DOUBLE_EQ(RoutinesGeneralesQt::ptToPx(10, 1.5), 15.0);
    EXPECT_DOUBLE_EQ(RoutinesGeneralesQt::pxToPt(15, 1.5), 10.0);
}

// A modulator of 0, negative or not finite would divide sizes into nonsense: it
// is refused and the modulator kept.
TEST_F(Modulateur, NonsenseModulatorsAreRefused)
{
    struct Cas {
        char const *nom;
        double valeur;
    };
    static Cas const kCas[] = {
        {"zero", 0.0},
        {"negatif", -2.0},
        {"presque -1", -1.0000001},
        {"infini", std::numeric_limits<double>::infinity()},
        {"NaN", std::numeric_limits<double>::quiet_NaN()},
    };
    ModulateurFont *m = ModulateurFont::Instance();
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // -1.0000001 must fail although -1 is accepted: the request value is matched closely, not
        // as "any negative near it". The constructor falls back to 1.0 for the same values.
        EXPECT_FALSE(m->PrendsModulateur(c.valeur));
        EXPECT_EQ(ModulateurFont::Instance()->DonneModulateurEffectif(), 1.0);
        EXPECT_EQ(m->DonneFontPointVersPixels(10, Police()).pixelSize(), PixelsQt(10));
        EXPECT_EQ(ModulateurFont(c.valeur).DonneModulateurEffectif(), 1.0);
    }
    ASSERT_TRUE(m->PrendsModulateur(1.25));
    // The refusal keeps the last accepted modulator, 1.25, and does not go back to 1.0.
    EXPECT_FALSE(m->PrendsModulateur(0.0));
    EXPECT_EQ(m->DonneModulateurEffectif(), 1.25);
}

// -1 asks for the computed value at the next Instance call: the primary screen's
// logical dots per inch over 96 (1.5 in the run at 144 dots per inch).
TEST_F(Modulateur, MinusOneRequestsTheComputedModulator)
{
    ModulateurFont *m = ModulateurFont::Instance();
    ASSERT_TRUE(m->PrendsModulateur(-1));
    // Read through the pointer already held, the request is still the raw -1; the next line but
    // one calls Instance again, which replaces it.
    EXPECT_EQ(m->DonneModulateurEffectif(), -1.0);
    double const attendu = QGuiApplication::primaryScreen()->logicalDotsPerInchX() / 96.0;
    EXPECT_EQ(ModulateurFont::Instance()->DonneModulateurEffectif(), attendu);
    EXPECT_EQ(ModulateurFont::DonneModulateurCalculee(), attendu);
    // A run at another resolution announces it in this variable; without it the screen must report
    // 96 dots per inch.
    QByteArray const dpi = qgetenv("QUORVEL_TEST_DPI");
    if (!dpi.isEmpty())
        EXPECT_DOUBLE_EQ(attendu, dpi.toDouble() / 96.0);
    else
        EXPECT_DOUBLE_EQ(attendu, 1.0);
}

TEST_F(Modulateur, CopiesAndAFreshInstanceAfterRelease)
{
    ModulateurFont a(2.0);
    ModulateurFont b;
    b = a;
    EXPECT_EQ(b.DonneModulateurEffectif(), 2.0);
    ModulateurFont::Instance()->PrendsModulateur(1.5);
    ModulateurFont::LibereInstance();
    EXPECT_EQ(ModulateurFont::Instance()->DonneModulateurEffectif(), 1.0);
}

} // namespace
