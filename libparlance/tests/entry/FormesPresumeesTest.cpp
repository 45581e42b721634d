/*
 * Tests a registry that numbers strings from 1000001 in the order they are first asked for and
 * gives the same number back for an equal string. Emptying it restarts the numbering. Some tests
 * use a registry of their own, others the shared instance, which must be emptied before exact
 * numbers can be expected from it. The last tests call it from several threads at once.
 */
#include "libparlance/engine/FormesPresumees.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

nbk::ChaineN C(std::u16string const &s)
{
    return nbk::ChaineN(s);
}

// Widening char by char is right here because the text is pure ASCII; Forme(7) is u"forme7".
std::u16string Forme(int i)
{
    std::string const a = "forme" + std::to_string(i);
    return std::u16string(a.begin(), a.end());
}

TEST(FormesPresumees, IdentifiersFromCreationAndAfterEmptying)
{
    FormesPresumees formes;
    EXPECT_EQ(formes.DonneIdentPourChaine(C(u"xyz")), 1000001);
    EXPECT_EQ(formes.DonneIdentPourChaine(C(u"abc")), 1000002);
    EXPECT_EQ(formes.DonneIdentPourChaine(C(u"xyz")), 1000001);
    EXPECT_EQ(formes.DonneIdentPourChaine(C(u"Xyz")), 1000003); // case counts
    // The empty string is a string like the others and takes a number; the next line shows that a
    // trailing space isn't trimmed.
    EXPECT_EQ(formes.DonneIdentPourChaine(C(u"")), 1000004);
    EXPECT_EQ(formes.DonneIdentPourChaine(C(u"xyz ")), 1000005);
    EXPECT_EQ(formes.Nombre(), 5u);
    formes.Vide();
    EXPECT_EQ(formes.Nombre(), 0u);
    // The order of asking decides, not the earlier number: "abc" had 1000002 before the emptying.
    EXPECT_EQ(formes.DonneIdentPourChaine(C(u"abc")), 1000001);
    EXPECT_EQ(formes.DonneIdentPourChaine(C(u"xyz")), 1000002);
}

// Past 0.8 × 113 strings the table grows; identifiers already given stay.
TEST(FormesPresumees, GrowthKeepsIdentifiers)
{
    FormesPresumees formes;
    // 0.8 × 113 is 90.4, so 2000 strings go far beyond the first growth.
    constexpr int kNombre = 2000;
    for (int i = 0; i < kNombre; ++i)
        ASSERT_EQ(formes.DonneIdentPourChaine(C(Forme(i))), 1000001 + i) << i;
    // Asks again in reverse once all growth is done; the count checked below shows that this pass
    // added nothing.
    for (int i = kNombre - 1; i >= 0; --i)
        ASSERT_EQ(formes.DonneIdentPourChaine(C(Forme(i))), 1000001 + i) << i;
    EXPECT_EQ(formes.Nombre(), static_cast<uint64_t>(kNombre));
}

TEST(FormesPresumees, SharedInstanceIsCreatedOnce)
{
    std::vector<FormesPresumees *> vues(8, nullptr);
    std::vector<std::thread> fils;
    for (std::size_t f = 0; f < vues.size(); ++f)
        fils.emplace_back([&vues, f] { vues[f] = FormesPresumees::Instance(); });
    for (std::thread &t : fils)
        t.join();
    // Without this check, eight null pointers would pass as equal.
    ASSERT_NE(vues[0], nullptr);
    for (FormesPresumees *v : vues)
        EXPECT_EQ(v, vues[0]);
    EXPECT_EQ(FormesPresumees::Instance(), vues[0]);
}

// Threads ask for shared strings in different orders and for strings of their own:
// each string gets one identifier, seen alike by every thread, and the identifiers
// are exactly 1000001 to 1000000 + the number of strings, with no gap or double.
TEST(FormesPresumees, ConcurrentCallers)
{
    FormesPresumees *formes = FormesPresumees::Instance();
    // Strings left by another user of the shared instance would shift the numbers, so the test
    // starts from an empty registry.
    formes->Vide();
    constexpr int kFils = 8;
    constexpr int kCommunes = 500;
    constexpr int kPropres = 100;
    // One map per thread, written by that thread alone, so the maps need no lock; they are read
    // after the joins.
    std::vector<std::map<std::u16string, int32_t>> vus(kFils);
    std::vector<std::thread> fils;
    for (int f = 0; f < kFils; ++f)
        fils.emplace_back([&, f] {
            std::vector<std::u16string> formesDuFil;
            for (int i = 0; i < kCommunes; ++i)
                formesDuFil.push_back(Forme(i));
            // The ranges don't overlap: thread 3 takes numbers 300 to 399. The "fil" prefix keeps
            // them apart from the common strings.
            for (int i = 0; i < kPropres; ++i)
                formesDuFil.push_back(u"fil" + Forme(f * kPropres + i));
            // Seeding with the thread number gives each thread its own order, the same from run to
            // run.
            std::mt19937 aleas(static_cast<unsigned>(f));
            std::shuffle(formesDuFil.begin(), formesDuFil.end(), aleas);
            // The second round meets strings already in the map; emplace then keeps the first
            // identifier, which is compared with the new one.
            for (int tour = 0; tour < 2; ++tour)
                for (std::u16string const &s : formesDuFil) {
                    int32_t const id = formes->DonneIdentPourChaine(C(s));
                    auto const [it, nouveau] = vus[f].emplace(s, id);
                    if (!nouveau && it->second != id)
                        ADD_FAILURE() << "identifier changed";
                }
        });
    for (std::thread &t : fils)
        t.join();

    std::map<std::u16string, int32_t> tous;
    for (auto const &v : vus)
        for (auto const &[s, id] : v) {
            auto const [it, nouveau] = tous.emplace(s, id);
            EXPECT_EQ(it->second, id);
        }
    // 500 + 8 × 100 = 1300. With 1300 distinct identifiers, a lowest of 1000001 and a highest of
    // 1001300 leave no room for a gap.
    int const total = kCommunes + kFils * kPropres;
    ASSERT_EQ(tous.size(), static_cast<std::size_t>(total));
    std::set<int32_t> idents;
    for (auto const &[s, id] : tous)
        idents.insert(id);
    ASSERT_EQ(idents.size(), static_cast<std::size_t>(total));
    EXPECT_EQ(*idents.begin(), 1000001);
    EXPECT_EQ(*idents.rbegin(), 1000000 + total);
    EXPECT_EQ(formes->Nombre(), static_cast<uint64_t>(total));
    formes->Vide();
}

// Emptying while others ask: every answer is an identifier of the registry's range,
// and the registry is sound afterwards.
TEST(FormesPresumees, EmptyingWhileCallersAsk)
{
    FormesPresumees formes;
    std::atomic<bool> fin{false};
    std::vector<std::thread> fils;
    for (int f = 0; f < 4; ++f)
        fils.emplace_back([&, f] {
            for (int i = 0; i < 3000; ++i) {
                // 7 and 300 share no factor, so 300 successive values of i reach all 300 strings;
                // 3000 turns go round ten times.
                int32_t const id = formes.DonneIdentPourChaine(C(Forme((i * 7 + f) % 300)));
                if (id <= 1000000 || id > 1000300) // at most 300 strings between two emptyings
                    ADD_FAILURE() << id;
            }
        });
    std::thread videur([&] {
        while (!fin.load())
            formes.Vide();
    });
    for (std::thread &t : fils)
        t.join();
    // Set after the asking threads have ended, so emptying goes on during their whole run; without
    // it the join below would wait forever.
    fin = true;
    videur.join();
    // Strings may have been added after the other thread's last emptying, so one more is needed
    // before expecting 1000001.
    formes.Vide();
    EXPECT_EQ(formes.DonneIdentPourChaine(C(u"après")), 1000001);
}

} // namespace
