#include <gtest/gtest.h>

#include <QCoreApplication>

#include "libcorekit/foundation/FileOperations.h"

// The queues' main thread is the thread of the Qt application: the tests run on
// it and turn its event loop where they need it.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    int const r = RUN_ALL_TESTS();
    nbk::FileOperations::LibereTout();
    return r;
}
