#include <gtest/gtest.h>

#include <QApplication>

#include "libnetkit/viewer/DAfficheurHtmlQWebKitGenerique.h"

// The schemes are registered and the attribute set before the one QApplication;
// the web engine then starts with the first viewer's profile.
int main(int argc, char **argv)
{
    DAfficheurHtmlQWebKitGenerique::InstalleScheme();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
