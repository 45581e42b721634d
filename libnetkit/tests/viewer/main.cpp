#include <gtest/gtest.h>

#include <QApplication>

#include "libnetkit/tests/soutien/DemarrageAfficheurs.h"

// The web engine starts with the first viewer's profile, after the schemes and
// the attribute the shared start-up sets before the one QApplication.
int main(int argc, char **argv)
{
    // A flag of the user's own, which the viewers must leave as it was.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-logging");
    soutien_afficheur::PrepareAvantApplication();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
