#include <malloc.h>

#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "libcorekit/platform/PolitiqueMemoire.h"
#include "libcorekit/tests/soutien/VariableTemporaire.h"

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kAllocateurDeGlibc = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kAllocateurDeGlibc = false;
#else
constexpr bool kAllocateurDeGlibc = true;
#endif
#else
constexpr bool kAllocateurDeGlibc = true;
#endif

TEST(PolitiqueMemoireTest, OnlyAnExactMxfastAssignmentIsTheUsersChoice)
{
    struct Cas {
        char const *tunables;
        bool fixe;
    };
    Cas const cas[] = {
        {nullptr, false},
        {"", false},
        {"glibc.malloc.mxfast=0", true},
        {"glibc.malloc.mxfast=128", true},
        {"glibc.malloc.mxfast=", true},
        {"glibc.malloc.tcache_count=0:glibc.malloc.mxfast=64", true},
        {"glibc.malloc.mxfast=64:glibc.malloc.tcache_count=0", true},
        {"glibc.malloc.tcache_count=0", false},
        {"glibc.malloc.mxfast", false},
        {"glibc.malloc.mxfastx=1", false},
        {"xglibc.malloc.mxfast=1", false},
        {"glibc.malloc.tcache_count=glibc.malloc.mxfast", false},
        {":", false},
        {"::glibc.malloc.mxfast=1:", true},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(TunablesFixentMxfast(c.tunables), c.fixe) << (c.tunables != nullptr ? c.tunables : "(unset)");
}

// The number of small freed blocks that come to wait in a fastbin when many
// blocks of one small size are freed (beyond what the per-thread cache keeps).
// Counted as a difference: the arenas of threads that earlier tests ran keep
// fastbin blocks of their own, which the policy, set now, does not empty.
size_t BlocsEnAttenteApresLiberations()
{
    size_t const avant = mallinfo2().smblks;
    std::vector<void *> blocs;
    for (int i = 0; i < 256; ++i)
        blocs.push_back(std::malloc(40));
    for (void *b : blocs)
        std::free(b);
    size_t const apres = mallinfo2().smblks;
    return apres > avant ? apres - avant : 0;
}

TEST(PolitiqueMemoireTest, SmallFreedBlocksNoLongerWaitInFastbins)
{
    if (!kAllocateurDeGlibc)
        GTEST_SKIP() << "a sanitizer's allocator replaces glibc's here";
    // glibc's default first, to show that the count sees the fastbins at all.
    ASSERT_EQ(mallopt(M_MXFAST, 64 * sizeof(size_t) / 4), 1);
    EXPECT_GT(BlocsEnAttenteApresLiberations(), 0u);
    {
        soutien::VariableTemporaire const sansReglage("GLIBC_TUNABLES");
        EXPECT_TRUE(AppliquePolitiqueMemoire());
    }
    EXPECT_EQ(BlocsEnAttenteApresLiberations(), 0u);
}

TEST(PolitiqueMemoireTest, TheUsersOwnMxfastIsKept)
{
    if (!kAllocateurDeGlibc)
        GTEST_SKIP() << "a sanitizer's allocator replaces glibc's here";
    ASSERT_EQ(mallopt(M_MXFAST, 64 * sizeof(size_t) / 4), 1);
    {
        soutien::VariableTemporaire const reglage("GLIBC_TUNABLES", "glibc.malloc.mxfast=128");
        EXPECT_FALSE(AppliquePolitiqueMemoire());
    }
    EXPECT_GT(BlocsEnAttenteApresLiberations(), 0u);
}

} // namespace
