#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QTimer>

#include "SoutienAlertes.h"

#include "libguikit/composites/DAlerteEphemere.h"

namespace {

class AlerteEphemere : public ::testing::Test {
protected:
    void SetUp() override
    {
        DAlerteEphemere::MetsHorloge([this] { return maintenant; });
    }
    void TearDown() override
    {
        delete DAlerteEphemere::Courante();
        DAlerteEphemere::MetsHorloge(nullptr);
    }
    int64_t maintenant = 50000;
};

DAlerteInfo Alerte(float duree, char16_t const *explication = u"")
{
    DAlerteInfo alerte(DAlerteInfo::kAutre, u"Introuvable", duree, false);
    if (explication[0] != 0)
        alerte = DAlerteInfo(DAlerteInfo::kAutre, u"Introuvable", UniChaine(explication), u"");
    return alerte;
}

TEST_F(AlerteEphemere, DisplayDurations)
{
    struct Cas {
        float secondes;
        int ms;
    };
    for (Cas const c : {Cas{-1.0f, 1100}, Cas{2.5f, 2500}, Cas{0.0f, 0}, Cas{0.0015f, 1}, Cas{-3.0f, 1100},
                        Cas{1e9f, 1100}}) {
        SCOPED_TRACE(c.secondes);
        EXPECT_EQ(DAlerteEphemere::DureeAffichageMs(DAlerteInfo(DAlerteInfo::kAutre, u"m", c.secondes, false)), c.ms);
    }
    DAlerteEphemere::Affiche(nullptr, Alerte(2.5f), QPixmap());
    ASSERT_NE(DAlerteEphemere::Courante(), nullptr);
    EXPECT_EQ(DAlerteEphemere::Courante()->PreteMinuterieAffichage()->interval(), 2500);
    EXPECT_TRUE(DAlerteEphemere::Courante()->PreteMinuterieAffichage()->isActive());
    EXPECT_FALSE(DAlerteEphemere::Courante()->PreteMinuterieFondu()->isActive());
}

TEST_F(AlerteEphemere, TextWithAndWithoutExplanation)
{
    DAlerteEphemere::Affiche(nullptr, Alerte(-1.0f), QPixmap());
    EXPECT_EQ(DAlerteEphemere::Courante()->PreteTexte()->text(),
              QStringLiteral("<html><font size=+1><b>Introuvable</b></font></html>"));
    DAlerteEphemere::Affiche(nullptr, Alerte(-1.0f, u"Cherchez ailleurs"), QPixmap());
    EXPECT_EQ(DAlerteEphemere::Courante()->PreteTexte()->text(),
              QStringLiteral("<html><font size=+1><b>Introuvable</b></font><br><br><font size=+1>Cherchez "
                             "ailleurs</font></html>"));
}

TEST_F(AlerteEphemere, ANewOneReplacesThePrevious)
{
    DAlerteEphemere::Affiche(nullptr, Alerte(-1.0f), QPixmap());
    QPointer<DAlerteEphemere> premiere = DAlerteEphemere::Courante();
    DAlerteEphemere::Affiche(nullptr, Alerte(-1.0f), QPixmap());
    EXPECT_TRUE(premiere.isNull());
    ASSERT_NE(DAlerteEphemere::Courante(), nullptr);
    EXPECT_TRUE(DAlerteEphemere::Courante()->isVisible());
    // It goes with its parent.
    auto *parent = new QWidget;
    DAlerteEphemere::Affiche(parent, Alerte(-1.0f), QPixmap());
    EXPECT_NE(DAlerteEphemere::Courante(), nullptr);
    delete parent;
    EXPECT_EQ(DAlerteEphemere::Courante(), nullptr);
}

TEST_F(AlerteEphemere, FloatsTranslucentAndRounded)
{
    QPixmap fiole(QStringLiteral(":/Images/fiole_32"));
    ASSERT_FALSE(fiole.isNull());
    DAlerteEphemere::Affiche(nullptr, Alerte(-1.0f), fiole);
    DAlerteEphemere *e = DAlerteEphemere::Courante();
    EXPECT_TRUE(e->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(e->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(e->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(e->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ((e->windowFlags() & Qt::WindowType_Mask), Qt::ToolTip);
    EXPECT_NEAR(e->windowOpacity(), 0.9, 0.005);
    QImage const image = e->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(image.isNull());
    // The corner is cut by the rounding; the middle of the edge is the panel's grey.
    EXPECT_LT(qAlpha(image.pixel(0, 0)), 255);
    QColor const bord = image.pixelColor(image.width() / 2, 1);
    EXPECT_EQ(bord.alpha(), 255);
    EXPECT_NEAR(bord.red(), 235, 2);
    // The bold message draws dark pixels right of the image.
    QRect const texte = e->PreteTexte()->geometry();
    int sombres = 0;
    for (int y = texte.top(); y <= texte.bottom(); ++y)
        for (int x = texte.left(); x <= texte.right(); ++x)
            sombres += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(sombres, 30);
    EXPECT_GT(texte.left(), 32);
}

TEST_F(AlerteEphemere, FadesOnTheMonotonicClockThenGoes)
{
    DAlerteEphemere::Affiche(nullptr, Alerte(-1.0f), QPixmap());
    QPointer<DAlerteEphemere> e = DAlerteEphemere::Courante();
    e->PriseFinAffichageOpaque();
    EXPECT_TRUE(e->PreteMinuterieFondu()->isActive());
    EXPECT_EQ(e->PreteMinuterieFondu()->interval(), 50);
    maintenant += 200;
    e->PriseAnimationFade();
    EXPECT_NEAR(e->windowOpacity(), 0.9 - 0.25 * 0.9, 0.01);
    maintenant += 400;
    e->PriseAnimationFade();
    EXPECT_NEAR(e->windowOpacity(), 0.9 - 0.75 * 0.9, 0.01);
    maintenant += 200;
    e->PriseAnimationFade();
    EXPECT_NEAR(e->windowOpacity(), 0.0, 0.01);
    EXPECT_TRUE(e->isVisible());
    maintenant += 1;
    e->PriseAnimationFade();
    EXPECT_FALSE(e->isVisible());
    soutien_alertes::SupprimeDiffere();
    EXPECT_TRUE(e.isNull());
    EXPECT_EQ(DAlerteEphemere::Courante(), nullptr);
}

TEST_F(AlerteEphemere, RunsByItselfOnTheRealTimers)
{
    DAlerteEphemere::MetsHorloge(nullptr);
    DAlerteEphemere::Affiche(nullptr, DAlerteInfo(DAlerteInfo::kAutre, u"Bref", 0.05f, false), QPixmap());
    QPointer<DAlerteEphemere> e = DAlerteEphemere::Courante();
    EXPECT_TRUE(soutien_alertes::Attends([&] { return e.isNull(); }, 3000));
}

} // namespace
