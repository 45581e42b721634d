// The personal dictionary store's reader-writer lock: readers counted in
// slots of their own threads, writers announced and waiting for the slots to
// empty. Readers beside writers must never see half a write, writers must
// exclude each other, and a reader that finds a writer in must wait for it.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "libparlance/persodicts/DicoPerso_p.h"

namespace {

using rdico::VerrouDicoPerso;

// Two words a writer changes one after the other, yielding between them, so
// that a reader let in during the write sees them differ.
struct Donnees {
    uint64_t a = 0;
    uint64_t b = 0;
    uint64_t ecritures = 0;
};

struct Cas {
    int lecteurs;
    int ecrivains;
};

class LecteursEtEcrivains : public ::testing::TestWithParam<Cas> {};

TEST_P(LecteursEtEcrivains, NiEcritureAMoitieNiEcrituresMelees)
{
    Cas const cas = GetParam();
    VerrouDicoPerso verrou;
    Donnees d;
    std::atomic<bool> fin{false};
    std::atomic<int64_t> dechirees{0};
    std::atomic<int64_t> lectures{0};
    std::atomic<int64_t> reculs{0};
    // The writers start once every reader has read once, so that on a loaded
    // machine the writes do not all end before a reader thread is scheduled.
    std::atomic<int> lecteursPrets{0};
    constexpr int kEcrituresParFil = 300;

    std::vector<std::thread> fils;
    for (int i = 0; i < cas.lecteurs; ++i)
        fils.emplace_back([&] {
            uint64_t vu = 0;
            bool premiere = false;
            while (!fin.load(std::memory_order_relaxed)) {
                VerrouDicoPerso::eLecture const l = verrou.lock_shared();
                uint64_t const a = d.a;
                std::this_thread::yield();
                uint64_t const b = d.b;
                verrou.unlock_shared(l);
                if (a != b)
                    dechirees.fetch_add(1);
                // The writes are numbered in order: a reader never goes back.
                if (a < vu)
                    reculs.fetch_add(1);
                vu = a;
                lectures.fetch_add(1, std::memory_order_relaxed);
                if (!premiere) {
                    premiere = true;
                    lecteursPrets.fetch_add(1);
                }
            }
        });
    std::vector<std::thread> ecrivains;
    for (int i = 0; i < cas.ecrivains; ++i)
        ecrivains.emplace_back([&] {
            while (lecteursPrets.load() < cas.lecteurs)
                std::this_thread::yield();
            for (int k = 0; k < kEcrituresParFil; ++k) {
                verrou.lock();
                uint64_t const v = ++d.ecritures;
                d.a = v;
                std::this_thread::yield();
                d.b = v;
                verrou.unlock();
                if (k % 16 == 0)
                    std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
        });
    for (auto &t : ecrivains)
        t.join();
    fin = true;
    for (auto &t : fils)
        t.join();
    EXPECT_EQ(dechirees.load(), 0);
    EXPECT_EQ(reculs.load(), 0);
    EXPECT_EQ(d.ecritures, static_cast<uint64_t>(cas.ecrivains) * kEcrituresParFil);
    EXPECT_EQ(d.a, d.ecritures);
    EXPECT_EQ(d.b, d.ecritures);
    if (cas.lecteurs > 0) {
        EXPECT_GT(lectures.load(), 0);
    }
}

// More readers than slots put several threads on one slot.
INSTANTIATE_TEST_SUITE_P(VerrouDicoPerso, LecteursEtEcrivains,
                         ::testing::Values(Cas{0, 3}, Cas{1, 1}, Cas{6, 1}, Cas{6, 2},
                                           Cas{static_cast<int>(VerrouDicoPerso::kCases) + 4, 2}));

TEST(VerrouDicoPerso, UnEcrivainAttendLeLecteurEntreEtLeLecteurSuivantAttendLEcrivain)
{
    VerrouDicoPerso verrou;
    VerrouDicoPerso::eLecture const l = verrou.lock_shared();
    EXPECT_EQ(l, VerrouDicoPerso::eLecture::Directe);
    std::atomic<int> etape{0};
    std::thread ecrivain([&] {
        verrou.lock();
        etape = 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        etape = 2;
        verrou.unlock();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // The writer cannot be in while this reader is.
    EXPECT_EQ(etape.load(), 0);
    verrou.unlock_shared(l);
    while (etape.load() == 0)
        std::this_thread::yield();
    // A reader arriving while the writer is in waits for its end.
    VerrouDicoPerso::eLecture const l2 = verrou.lock_shared();
    EXPECT_EQ(etape.load(), 2);
    verrou.unlock_shared(l2);
    ecrivain.join();
    // With no writer left, a reader goes in directly again.
    VerrouDicoPerso::eLecture const l3 = verrou.lock_shared();
    EXPECT_EQ(l3, VerrouDicoPerso::eLecture::Directe);
    verrou.unlock_shared(l3);
}

} // namespace
