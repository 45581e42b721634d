// The committed tables must be exactly what the generator writes from this machine's ICU.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

TEST(GenerateurTables, CommittedTablesMatchAFreshGeneration)
{
    if (std::system("command -v g++ >/dev/null 2>&1 && pkg-config --exists icu-uc") != 0)
        GTEST_SKIP() << "g++ or ICU's development files are missing";
    std::filesystem::path racine = QUORVEL_SOURCE_DIR;
    std::filesystem::path script = racine / "tools" / "gen_unicode_tables.sh";
    ASSERT_TRUE(std::filesystem::exists(script)) << script;
    // The sanitizers of this program must not reach the compiler and the generator.
    std::string commande = "env -u LD_PRELOAD -u ASAN_OPTIONS -u UBSAN_OPTIONS bash '" + script.string() +
                           "' --check";
    EXPECT_EQ(std::system(commande.c_str()), 0);
}

} // namespace
