#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libguikit/core/ModulateurFont.h"
#include "libguikit/core/ThemesQt.h"
#include "libguikit/style/DStyleProxy.h"

// One application for every test, offscreen, with a fixed font in pixels and the
// application style over Fusion, as the programs install it.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QFont police(QStringLiteral("DejaVu Sans"));
    police.setPixelSize(13);
    QApplication::setFont(police);
    QApplication::setStyle(new DStyleProxy(QStyleFactory::create(QStringLiteral("Fusion"))));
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
