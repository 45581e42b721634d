#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libguikit/core/ModulateurFont.h"
#include "libguikit/core/ThemesQt.h"

// One application for every test, offscreen, with a fixed font in pixels so that
// text measures do not depend on the machine. QUORVEL_TEST_LANGUE ("en" or "fr",
// French by default) fixes the application's locale, once per process.
int main(int argc, char **argv)
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication app(argc, argv);
    QFont police(QStringLiteral("DejaVu Sans"));
    police.setPixelSize(13);
    QApplication::setFont(police);
    QByteArray const langue = qgetenv("QUORVEL_TEST_LANGUE");
    Traductions::InitLocalePourApplicationCourante(
        DLocale(langue == "en" ? DLocale::kAnglaisEtatsUnis : DLocale::kFrancaisCanada));
    ::testing::InitGoogleTest(&argc, argv);
    int const r = RUN_ALL_TESTS();
    RoutinesGeneralesQt::ModulateurFont::LibereInstance();
    ThemesQt::DetruisToi();
    nbk::FileOperations::LibereTout();
    return r;
}
