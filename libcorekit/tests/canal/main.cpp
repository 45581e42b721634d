#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

// The channel's tests and the programs they start share one temporary runtime
// folder; the tests run on the application's thread and turn its event loop
// where they need it.
int main(int argc, char **argv)
{
    QTemporaryDir execution(QStringLiteral("/tmp/qcanal-XXXXXX"));
    if (!execution.isValid())
        return 2;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(execution.path()));
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
