#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "libcorekit/strings/LanguesEtLocales.h"

// One offscreen application for every test, in folders of its own: the
// configuration program the tests start inherits them.
int main(int argc, char **argv)
{
    QTemporaryDir racine;
    if (!racine.isValid())
        return 2;
    for (char const *variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
        qputenv(variable, QFile::encodeName(racine.filePath(QString::fromLatin1(variable))));
    qputenv("HOME", QFile::encodeName(racine.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    QApplication app(argc, argv);
    // QUORVEL_TEST_LANGUE ("en" or "fr", French by default) fixes the
    // application's locale once per process: the texts are checked by two runs.
    Traductions::InitLocalePourApplicationCourante(DLocale(
        qgetenv("QUORVEL_TEST_LANGUE") == "en" ? DLocale::kAnglaisEtatsUnis : DLocale::kFrancaisCanada));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
