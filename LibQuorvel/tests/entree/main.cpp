#include <gtest/gtest.h>

#include "LibQuorvel/tests/soutien/JournalGlog.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"

int main(int argc, char **argv)
{
    soutienquorvel::DemarreGlog(argv[0]);
    ::testing::InitGoogleTest(&argc, argv);
    int const code = RUN_ALL_TESTS();
    // The modules the library's starts loaded stay until the registry goes.
    libparlance::DechargeLib();
    google::RemoveLogSink(&soutienquorvel::JournalGlog::Instance());
    google::ShutdownGoogleLogging();
    return code;
}
