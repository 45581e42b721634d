#include <gtest/gtest.h>

#include "LibQuorvel/tests/soutien/JournalGlog.h"

int main(int argc, char **argv)
{
    soutienquorvel::DemarreGlog(argv[0]);
    ::testing::InitGoogleTest(&argc, argv);
    int const code = RUN_ALL_TESTS();
    google::RemoveLogSink(&soutienquorvel::JournalGlog::Instance());
    google::ShutdownGoogleLogging();
    return code;
}
