/*
 * Checks the program's embedded images and the identity it gives to the process. The image cases
 * load each resource and look at its size and transparency. The identity cases run the set-up
 * functions, then read names, icon, settings path and style back from Qt's global state, which the
 * fixture saves before and resets after each case. A QApplication must already exist, since icon
 * and style belong to it.
 */
#include <gtest/gtest.h>

#include <string>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>

#include "Quorvel/application-core/processus/IdentiteApplication.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libguikit/style/DStyleProxy.h"

namespace {

struct CasImage {
    char const *nom;
    char const *chemin;
    // Width and height in pixels as stored, so the doubled drawing of 32 has 64 here.
    int cote;
};

class ImagesDuProgramme : public ::testing::TestWithParam<CasImage> {};

// Each drawing is rendered at its size: transparent around the figure, opaque
// in its middle.
TEST_P(ImagesDuProgramme, RenduesALeurTaille)
{
    CasImage const &c = GetParam();
    QImage const image(QString::fromLatin1(c.chemin));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(c.cote, c.cote));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    // Looks at the middle of the width but three quarters down: for a side of 16 that is pixel (8,
    // 12).
    EXPECT_EQ(qAlpha(image.pixel(c.cote / 2, c.cote * 3 / 4)), 255);
    int opaques = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            opaques += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
    // More than a quarter of the area must be mostly opaque, at least 65 of 256 pixels for a side
    // of 16, so a nearly empty drawing fails.
    EXPECT_GT(opaques, c.cote * c.cote / 4);
}

CasImage const kCasImages[] = {
    {"fiole16", ":/Images/Fiole16.png", 16},
    {"fiole32", ":/Images/Fiole32.png", 32},
    {"fiole32Doublee", ":/Images/Fiole32PixelsDoublay.png", 64},
    {"fiole128", ":/Images/Fiole128.png", 128},
    {"moduleFrancais", ":/Images/ModuleFrancais.png", 64},
    {"moduleAnglais", ":/Images/ModuleAnglais.png", 64},
};

INSTANTIATE_TEST_SUITE_P(Images, ImagesDuProgramme, ::testing::ValuesIn(kCasImages),
                         [](auto const &i) { return std::string(i.param.nom); });

// The identity is process-wide: what each case changes goes back at its end.
class IdentiteProcessus : public ::testing::Test {
protected:
    void SetUp() override
    {
        organisation = QCoreApplication::organizationName();
        domaine = QCoreApplication::organizationDomain();
        nom = QCoreApplication::applicationName();
        icone = QApplication::windowIcon();
        format = QSettings::defaultFormat();
    }
    void TearDown() override
    {
        QCoreApplication::setOrganizationName(organisation);
        QCoreApplication::setOrganizationDomain(domaine);
        QCoreApplication::setApplicationName(nom);
        QApplication::setWindowIcon(icone);
        QSettings::setDefaultFormat(format);
        // The style is not saved like the rest: QApplication owns its style and may delete it on
        // replacement, so a kept pointer could dangle. A new Fusion style is set instead,
        // whichever one was there before.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }

    QString organisation;
    QString domaine;
    QString nom;
    QIcon icone;
    QSettings::Format format = QSettings::NativeFormat;
};

TEST_F(IdentiteProcessus, NomsIconesEtReglages)
{
    AppliqueIdentiteApplication();
    EXPECT_EQ(QCoreApplication::organizationName(), QStringLiteral("Brenmar"));
    EXPECT_EQ(QCoreApplication::organizationDomain(), QStringLiteral("brenmar.com"));
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Quorvel 12"));
    QList<QSize> const tailles = QApplication::windowIcon().availableSizes();
    for (int cote : {16, 32, 64, 128})
        EXPECT_TRUE(tailles.contains(QSize(cote, cote))) << cote;
    QString const itinerant =
        static_cast<QString>(RoutinesRepertoire::DonneDossierDonneesApplicationUtilisateurItinerantQuorvel());
    // A default QSettings takes its path from the organisation, application name and default
    // format, so it can only be built after the identity is applied.
    EXPECT_TRUE(QSettings().fileName().startsWith(itinerant)) << QSettings().fileName().toStdString();
}

// The main program's set-up wraps the style once, however often it runs.
TEST_F(IdentiteProcessus, ProxyDeStyleUneFois)
{
    InitialiseIdentiteApplication();
    auto *proxy = qobject_cast<DStyleProxy *>(QApplication::style());
    ASSERT_NE(proxy, nullptr);
    InitialiseIdentiteApplication();
    // The same pointer shows that the second run neither replaced the proxy nor wrapped it in
    // another.
    EXPECT_EQ(QApplication::style(), proxy);
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Quorvel 12"));
}

} // namespace
