#include <QCoreApplication>

#include <gtest/gtest.h>

#include "LibQuorvel/tests/soutien/JournalGlog.h"
#include "modules/tests/MoteurBoutEnBout.h"

// The engine on the staged modules, started once for the real sessions' tests;
// the other tests of the program do not use it.
int main(int argc, char **argv)
{
    soutienquorvel::DemarreGlog(argv[0]);
    // The host's removals and idle check run on this thread's event loop.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new boutenbout::Moteur);
    int const code = RUN_ALL_TESTS();
    google::RemoveLogSink(&soutienquorvel::JournalGlog::Instance());
    google::ShutdownGoogleLogging();
    return code;
}
