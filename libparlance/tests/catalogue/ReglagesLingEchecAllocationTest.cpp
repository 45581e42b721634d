// The catalogue's constructor when memory runs out: whichever allocation fails,
// the failure comes out of the constructor and every node and text built so far
// is released. This test program's allocations go through a counting operator
// new that can be told to fail the n-th allocation of the current thread; it
// counts the blocks still alive among those allocated while it was counting.

#include <atomic>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace {

// Before each block: whether it was allocated while counting.
struct alignas(std::max_align_t) EnTete {
    bool compte;
};

thread_local bool comptage = false;
thread_local long avantEchec = -1; // allocations left before the failing one; -1: none fails
std::atomic<long> vivants{0};      // counted blocks not yet released
std::atomic<long> allocations{0};  // counted allocations

void *Alloue(std::size_t taille)
{
    if (comptage) {
        if (avantEchec == 0)
            throw std::bad_alloc();
        if (avantEchec > 0)
            --avantEchec;
    }
    void *bloc = std::malloc(sizeof(EnTete) + taille);
    if (bloc == nullptr)
        throw std::bad_alloc();
    auto *tete = static_cast<EnTete *>(bloc);
    tete->compte = comptage;
    if (comptage) {
        ++vivants;
        ++allocations;
    }
    return tete + 1;
}

void Libere(void *p) noexcept
{
    if (p == nullptr)
        return;
    auto *tete = static_cast<EnTete *>(p) - 1;
    if (tete->compte)
        --vivants;
    std::free(tete);
}

} // namespace

void *operator new(std::size_t taille)
{
    return Alloue(taille);
}
void *operator new[](std::size_t taille)
{
    return Alloue(taille);
}
void operator delete(void *p) noexcept
{
    Libere(p);
}
void operator delete[](void *p) noexcept
{
    Libere(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    Libere(p);
}
void operator delete[](void *p, std::size_t) noexcept
{
    Libere(p);
}

namespace {

// Builds a catalogue with the n-th counted allocation failing (-1: none);
// answers whether the constructor threw.
bool Construit(ContextePerso const &contexte, long n)
{
    comptage = true;
    avantEchec = n;
    bool echec = false;
    try {
        ReglagesLing catalogue(contexte);
    } catch (std::bad_alloc const &) {
        echec = true;
    }
    comptage = false;
    avantEchec = -1;
    return echec;
}

TEST(ReglagesLingEchecAllocation, ChaqueEchecLibereCeQuiEtaitConstruit)
{
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    // One construction outside the count first: what is made once per process
    // on first use (lazily built tables) is not the catalogue's to release, and
    // the test must not depend on another test having made it already.
    { ReglagesLing echauffement(contexte); }
    allocations = 0;
    vivants = 0;
    ASSERT_FALSE(Construit(contexte, -1));
    long const total = allocations;
    EXPECT_EQ(vivants, 0);
    ASSERT_GT(total, 303);
    for (long n = 0; n < total; ++n) {
        vivants = 0;
        bool const echec = Construit(contexte, n);
        ASSERT_TRUE(echec) << "allocation " << n << " of " << total;
        ASSERT_EQ(vivants, 0) << "blocks left after failing allocation " << n;
    }
}

} // namespace
