#include <gtest/gtest.h>

#include <QApplication>

#include "libnetkit/viewer/DAfficheurHtmlQWebKitGenerique.h"

// The schemes are registered and the attribute set before the one QApplication;
// the web engine then starts with the first viewer's profile.
int main(int argc, char **argv)
{
    // A flag of the user's own, which the viewers must leave as it was.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-logging");
    DAfficheurHtmlQWebKitGenerique::InstalleScheme();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
