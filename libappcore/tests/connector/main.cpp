#include <gtest/gtest.h>

#include <QCoreApplication>

#include "libcorekit/strings/LanguesEtLocales.h"

// One application object for every test. QUORVEL_TEST_LANGUE ("en" or "fr",
// French by default) fixes the application's locale, once per process, so that
// the links' texts are checked in both languages by two runs.
int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QByteArray const langue = qgetenv("QUORVEL_TEST_LANGUE");
    Traductions::InitLocalePourApplicationCourante(
        DLocale(langue == "en" ? DLocale::kAnglaisEtatsUnis : DLocale::kFrancaisCanada));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
