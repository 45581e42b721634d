/*
 * Checks three kinds of value that own storage: tokens with their correction classes, ordered text
 * replacements, and the table of a sentence's token records. The first two are tested for
 * ordering, deep copies and what a move leaves behind. The table tests use shared helpers that
 * number records, compare them and check the layout of the block. They follow the block through
 * growth, reuse and the time its head is held, when it must not move.
 */
#include "libparlance/models/Interpreteurs.h"
#include "libparlance/types/Anonymisation.h"
#include "libparlance/types/JetonNeuronal.h"
#include "libparlance/types/JetonsPhrase.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

using AnalyseNeuronale::ClasseEtScore;
using AnalyseNeuronale::Jeton;

TEST(Jeton, DefaultsAndOrderByStartOnly)
{
    Jeton const d;
    EXPECT_EQ(d.Score(), 0.0f);
    EXPECT_EQ(d.DistanceErreur(), 0.0f);
    EXPECT_TRUE(d.ClassesCorrection().EstVide());
    EXPECT_EQ(d.Rang(), 0);
    // a and b start at 3 and end at 5 and 9, so neither sorts before the other: under this order
    // they are equivalent though they differ.
    Jeton const a(3, 5, 0, u"a"), b(3, 9, 1, u"b"), c(4, 4, 0, u"c");
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_LT(a, c);
    EXPECT_LT(Jeton(-1, 0, 0, u""), a);
}

TEST(Jeton, CopyDeepMoveTakesTheClasses)
{
    Jeton j(1, 4, 2, u"mot");
    j.MetsClassesCorrection(Jeton::Classes{ClasseEtScore{7, 0.5f}, ClasseEtScore{8, 0.25f}});
    j.MetsScore(0.9f);
    j.MetsClasseCorrectionHomophone(AnalyseNeuronale::TypeHomophone(2), 3, 0.75f);
    Jeton copie = j;
    // Emptying the copy must leave the two classes of j alone, which shows the list is not shared.
    copie.MetsClassesCorrection(Jeton::Classes{});
    EXPECT_EQ(j.ClassesCorrection().Taille(), 2u);
    // Assigning through a reference to the same object must not free or empty the list before it
    // is read.
    Jeton &alias = j;
    j = alias;
    EXPECT_EQ(j.ClassesCorrection().Taille(), 2u);

    Jeton const deplace = std::move(j);
    // The moved-from token gives up its class list, storage included, as the zero capacity shows.
    // Its plain values stay readable.
    EXPECT_TRUE(j.ClassesCorrection().EstVide());
    EXPECT_EQ(j.ClassesCorrection().Capacite(), 0u);
    EXPECT_EQ(j.Score(), 0.9f);
    EXPECT_EQ(j.Fin(), 4);
    EXPECT_EQ(j.ClasseCorrectionHomophone().classe, 3);
    EXPECT_EQ(deplace.ClassesCorrection().Taille(), 2u);
    EXPECT_EQ(AnalyseNeuronale::InterpreteurREST().TailleBatch(), 1);
    EXPECT_EQ(ValNgram(), (ValNgram{0, 0}));
}

// Copies the replacements into tuples, which compare and print as a whole. The fourth value given
// to a replacement is left out.
std::vector<std::tuple<int, int, std::u16string>> Contenu(Anonymisation const &a)
{
    std::vector<std::tuple<int, int, std::u16string>> v;
    for (Anonymisation::Remplacement const &r : a.PreteRemplacements())
        v.emplace_back(r.debut, r.second, std::u16string(r.substitut.Prete()));
    return v;
}

TEST(Anonymisation, ReplacementsOrderedFirstWins)
{
    using V = std::vector<std::tuple<int, int, std::u16string>>;
    // Replacements sort by start, then by end: 2-3 comes before 2-5 although it was added later.
    Anonymisation a;
    EXPECT_FALSE(a.AEteAnonymise());
    a.AjouteRemplacement({10, 12, u"A", 0});
    a.AjouteRemplacement({2, 5, u"B", 0});
    a.AjouteRemplacement({2, 3, u"C", 0});
    a.AjouteRemplacement({-1, 0, u"D", 0});
    EXPECT_EQ(Contenu(a), (V{{-1, 0, u"D"}, {2, 3, u"C"}, {2, 5, u"B"}, {10, 12, u"A"}}));
    Anonymisation b;
    // The same range added twice keeps the first text. X sorts before Y and still loses, so text
    // plays no part in the order.
    b.AjouteRemplacement({4, 9, u"Y", 0});
    b.AjouteRemplacement({4, 9, u"X", 1});
    EXPECT_EQ(Contenu(b), (V{{4, 9, u"Y"}}));
}

TEST(Anonymisation, CopyAndMove)
{
    Anonymisation a;
    a.AjouteRemplacement({1, 2, u"Z", 0});
    a.MetsAEteAnonymise();
    Anonymisation copie = a;
    copie.AjouteRemplacement({5, 6, u"W", 0});
    EXPECT_EQ(a.PreteRemplacements().size(), 1u);
    Anonymisation const deplace = std::move(a);
    // A move takes the replacements away but leaves the flag set in the source as well as in the
    // target.
    EXPECT_TRUE(a.PreteRemplacements().empty());
    EXPECT_TRUE(a.AEteAnonymise());
    EXPECT_TRUE(deplace.AEteAnonymise());
    Anonymisation cible;
    cible = std::move(copie);
    EXPECT_TRUE(copie.PreteRemplacements().empty());
    EXPECT_EQ(cible.PreteRemplacements().size(), 2u);
    Anonymisation &alias = cible;
    cible = alias;
    EXPECT_EQ(cible.PreteRemplacements().size(), 2u);
}

// ---- A sentence's token table: one block, with a head for its owner ----

// Records told apart by every field.
std::vector<JetonPhrase> RecordsNumerotes(std::size_t n, uint32_t graine)
{
    std::vector<JetonPhrase> r(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Each record derives from one number, its index plus the seed. With v = 7 the last three
        // fields are 21, 49 and 0x5552, so fields swapped or records shifted by one do not compare
        // equal.
        auto const v = static_cast<uint32_t>(i) + graine;
        r[i] = JetonPhrase{v, ~v, static_cast<uint16_t>(v), static_cast<uint16_t>(v * 3),
                           static_cast<uint16_t>(v * 7), static_cast<uint16_t>(v ^ 0x5555)};
    }
    return r;
}

bool MemesRecords(TableJetons const &t, std::vector<JetonPhrase> const &attendus)
{
    // Sizes are compared first, which keeps t[i] within the table in the loop.
    if (t.size() != attendus.size())
        return false;
    for (std::size_t i = 0; i < attendus.size(); ++i) {
        JetonPhrase const &a = t[i];
        JetonPhrase const &b = attendus[i];
        if (a.attributs != b.attributs || a.jumeau != b.jumeau || a.posDansTexteOrig != b.posDansTexteOrig ||
            a.lgDansTexteOrig != b.lgDansTexteOrig || a.posDansTexteAffiche != b.posDansTexteAffiche ||
            a.reserve != b.reserve)
            return false;
    }
    return true;
}

void Affecte(TableJetons &t, std::vector<JetonPhrase> const &records)
{
    t.assign(records.data(), records.data() + records.size());
}

// The head, when there is one, lies just before the records, aligned, and the
// block's bounds hold both.
void VerifieDisposition(TableJetons &t, std::size_t enTete)
{
    // No block means nothing has been stored yet, so there can be no head either.
    auto const *debut = static_cast<std::byte const *>(t.DebutBloc());
    if (debut == nullptr) {
        EXPECT_EQ(t.EnTete(), nullptr);
        return;
    }
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(t.data()) % alignof(std::max_align_t), 0u);
    // At least the head's size, not exactly: the records must start on an aligned address, so
    // padding may follow the head. With an alignment of 16, a head of 230 bytes puts them 240
    // bytes in.
    EXPECT_GE(reinterpret_cast<std::byte const *>(t.data()) - debut, std::ptrdiff_t(enTete));
    EXPECT_EQ(static_cast<std::byte const *>(t.FinBloc()),
              reinterpret_cast<std::byte const *>(t.data() + t.capacity()));
    // A head of size zero is reported as null even when a block exists.
    if (enTete == 0) {
        EXPECT_EQ(t.EnTete(), nullptr);
    } else {
        EXPECT_EQ(t.EnTete(), t.DebutBloc());
    }
}

TEST(TableJetons, RecordsAfterTheOwnersHeadThroughGrowthAndShrinking)
{
    // No head, two sizes that are no multiple of the usual alignments (1 and 230), and one that is
    // a multiple of 16 (224).
    for (std::size_t enTete : {std::size_t(0), std::size_t(1), std::size_t(224), std::size_t(230)}) {
        SCOPED_TRACE(enTete);
        TableJetons t;
        t.ReserveEnTete(enTete);
        // Reserving the head takes no block; that waits for the first records.
        EXPECT_EQ(t.EnTete(), nullptr);
        // Each step replaces every record; the block, once taken, is kept
        // while it is large enough, as a vector's.
        void const *bloc = nullptr;
        uint32_t graine = 1;
        // The sizes go up, down and up again: 2 and the second 40 fit in the block taken for 40,
        // 300 comes after 41, and the final 0 must still keep the block.
        for (std::size_t n : {std::size_t(0), std::size_t(1), std::size_t(40), std::size_t(2), std::size_t(40),
                              std::size_t(41), std::size_t(300), std::size_t(0)}) {
            SCOPED_TRACE(n);
            // A new seed at each step makes records left over from the previous step show up as
            // wrong.
            auto const records = RecordsNumerotes(n, graine += 100);
            std::size_t const capaciteAvant = t.capacity();
            Affecte(t, records);
            EXPECT_TRUE(MemesRecords(t, records));
            EXPECT_GE(t.capacity(), n);
            if (bloc != nullptr && n <= capaciteAvant) {
                EXPECT_EQ(t.DebutBloc(), bloc);
            }
            bloc = t.DebutBloc();
            VerifieDisposition(t, enTete);
        }
        t.clear();
        EXPECT_TRUE(t.empty());
        EXPECT_EQ(t.DebutBloc(), bloc);
    }
}

TEST(TableJetons, AppendingCarriesTheRecordsOverEvenItsOwnLast)
{
    TableJetons t;
    t.ReserveEnTete(224);
    auto const records = RecordsNumerotes(70, 7);
    std::vector<JetonPhrase> attendus;
    for (JetonPhrase const &r : records) {
        // The whole table is compared after each append, so a growth that loses or shifts earlier
        // records is caught at once.
        t.push_back(r);
        attendus.push_back(r);
        ASSERT_TRUE(MemesRecords(t, attendus));
    }
    VerifieDisposition(t, 224);
    // Its own last record, appended when the table is full, is read before the
    // records move.
    while (t.size() < t.capacity())
        t.push_back(t.back());
    // The loop above repeated the last record up to the capacity, so the expected list is padded
    // with that record to the same size.
    attendus.resize(t.size(), attendus.back());
    t.push_back(t.back());
    attendus.push_back(attendus.back());
    EXPECT_TRUE(MemesRecords(t, attendus));
    // Copies of one record, and checked reads.
    JetonPhrase const un{5, 6, 7, 8, 9, 10};
    t.assign(3, un);
    EXPECT_TRUE(MemesRecords(t, std::vector<JetonPhrase>(3, un)));
    // Index 3 is the first one past the three records.
    EXPECT_THROW(t.at(3), std::out_of_range);
}

TEST(TableJetons, AHeldHeadKeepsTheBlockWhereItIs)
{
    TableJetons t;
    t.ReserveEnTete(64);
    // Without a block there is no head to hold.
    t.OccupeEnTete(true);
    // Asking to hold a head that does not exist leaves the table unheld.
    EXPECT_FALSE(t.EnTeteOccupe());
    Affecte(t, RecordsNumerotes(10, 1));
    void *const tete = t.EnTete();
    ASSERT_NE(tete, nullptr);
    t.OccupeEnTete(true);
    EXPECT_TRUE(t.EnTeteOccupe());
    // Within the block, the records change in place.
    auto const six = RecordsNumerotes(6, 50);
    Affecte(t, six);
    EXPECT_EQ(t.EnTete(), tete);
    EXPECT_TRUE(MemesRecords(t, six));
    // A growth would move the head from under its object: refused, with the
    // table as it was.
    auto const longs = RecordsNumerotes(t.capacity() + 1, 90);
    EXPECT_THROW(Affecte(t, longs), std::logic_error);
    EXPECT_EQ(t.EnTete(), tete);
    EXPECT_TRUE(MemesRecords(t, six));
    // Appending is still allowed while the head is held, up to the capacity; the next record would
    // need a new block and is refused.
    while (t.size() < t.capacity())
        t.push_back(six.front());
    EXPECT_THROW(t.push_back(six.front()), std::logic_error);
    EXPECT_EQ(t.EnTete(), tete);
    // Let go, it grows again; a head reserved after the first block changes
    // nothing.
    t.OccupeEnTete(false);
    t.ReserveEnTete(512);
    // The same records that were refused above now go in, since the head is no longer held.
    Affecte(t, longs);
    EXPECT_TRUE(MemesRecords(t, longs));
    VerifieDisposition(t, 64);
}

} // namespace
