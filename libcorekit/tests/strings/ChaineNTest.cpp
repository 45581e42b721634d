// Storage, copy on write and access of nbk::ChaineN.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/ChaineN.h"

using nbk::ChaineN;

namespace {

// Reaches the protected storage members of any ChaineN (through member pointers
// of a derived class, which may name them).
struct Sonde : ChaineN {
    // Naming the member through Sonde satisfies protected access, while the resulting pointer is
    // still typed on ChaineN, so it applies to any ChaineN object without a cast.
    static TypeStockage TypeDe(ChaineN const &c) { return (c.*(&Sonde::DonneTypeStockage))(); }
    static std::size_t CapaciteDe(ChaineN const &c) { return (c.*(&Sonde::Capacite))(); }
    static uint64_t References(ChaineN const &c) { return (c.*(&Sonde::NbReferences))(); }
    static void AssureDe(ChaineN &c, std::size_t n) { (c.*(&Sonde::Assure))(n); }
    static void ExclusifDe(ChaineN &c) { (c.*(&Sonde::AssureAccesExclusif))(); }
    static char16_t *CarsDe(ChaineN &c)
    {
        // The declared pointer type selects the non-const Cars that hands out writable units, even
        // if the name is overloaded.
        char16_t *(ChaineN::*cars)() = &Sonde::Cars;
        return (c.*cars)();
    }
    static void MetsUniCarDe(ChaineN &c, std::size_t i, char16_t u) { (c.*(&Sonde::MetsUniCar))(i, u); }
    static char16_t const *PtrDe(ChaineN const &c, std::size_t i) { return (c.*(&Sonde::DonneUniCarPtr))(i); }
    static void DebordementDe(ChaineN const &c, std::size_t i, std::size_t m)
    {
        (c.*(&Sonde::VerifieDebordement))(i, m);
    }
};

// Builds n consecutive letters that wrap after 26: with the default start, unit 0 is 'a', unit 19
// is 't' and unit 26 is 'a' again. Neighbouring units always differ, so a text shifted by one unit
// cannot pass for the right one.
std::u16string Unites(std::size_t n, char16_t premier = u'a')
{
    std::u16string s;
    for (std::size_t i = 0; i < n; ++i)
        s += static_cast<char16_t>(premier + i % 26);
    return s;
}

// Copies the text by its length rather than up to a zero, so it also works for borrowed text that
// has no terminator, and the result does not depend on the lifetime of c.
std::u16string Texte(ChaineN const &c)
{
    return std::u16string(c.Prete());
}

// Borrowed texts must outlive the strings that borrow them.
char16_t const kBorrowed5[] = u"abcde";
char16_t const kBorrowed3[] = u"xyz";

// Constants that borrow their text are made without code at load.
constinit ChaineN const kConstante(u"constante", TagStatique{});

} // namespace

TEST(ChaineNStockage, LocalUpToElevenUnitsThenExactEvenBlock)
{
    // Capacities count the terminator. Up to 11 units plus the zero fit the 12 local units; beyond
    // that the block is length + 1 rounded up to an even number: 12 gives 13, so 14; 13 gives 14;
    // 20 gives 21, so 22.
    struct Cas {
        std::size_t longueur;
        ChaineN::TypeStockage type;
        std::size_t capacite;
    };
    for (Cas cas : {Cas{0, ChaineN::kStockageLocal, 12}, Cas{1, ChaineN::kStockageLocal, 12},
                    Cas{11, ChaineN::kStockageLocal, 12}, Cas{12, ChaineN::kStockageDynamique, 14},
                    Cas{13, ChaineN::kStockageDynamique, 14}, Cas{20, ChaineN::kStockageDynamique, 22}}) {
        std::u16string const u = Unites(cas.longueur);
        ChaineN c(u.data(), u.size());
        SCOPED_TRACE(cas.longueur);
        EXPECT_EQ(Sonde::TypeDe(c), cas.type);
        EXPECT_EQ(Sonde::CapaciteDe(c), cas.capacite);
        EXPECT_EQ(Texte(c), u);
        EXPECT_EQ(c.PreteUniCString()[cas.longueur], 0) << "terminator";
    }
    ChaineN vue(std::u16string_view(u"bonjour"));
    EXPECT_EQ(Texte(vue), u"bonjour");
    // Without a length, construction stops at the first zero, so only "ab" is kept.
    ChaineN zeroTermine(u"ab\0cd");
    EXPECT_EQ(zeroTermine.Longueur(), 2u);
    ChaineN unCar(u'é');
    EXPECT_EQ(Texte(unCar), u"é");
}

TEST(ChaineNStockage, NullAndConstantEmptyString)
{
    // Null is a storage type of its own, distinct from an empty local string. It still gives a
    // readable zero through PreteUniCString, and the first and last unit read as 0 instead of
    // throwing.
    ChaineN c;
    EXPECT_EQ(Sonde::TypeDe(c), ChaineN::kStockageNul);
    EXPECT_TRUE(c.empty());
    EXPECT_EQ(c.PreteUniCString()[0], 0);
    EXPECT_EQ(Sonde::TypeDe(nbk::kChaineNNulle), ChaineN::kStockageNul);
    EXPECT_EQ(nbk::kChaineNNulle.Longueur(), 0u);
    EXPECT_EQ(c.PremierCar(), 0);
    EXPECT_EQ(c.DernierCar(), 0);
}

TEST(ChaineNStockage, BorrowedTextIsNotCopied)
{
    ChaineN c(kBorrowed5, TagStatique());
    EXPECT_EQ(Sonde::TypeDe(c), ChaineN::kStockageStatique);
    // Comparing addresses, not text, is what proves that nothing was copied.
    EXPECT_EQ(c.PreteUniCString(), kBorrowed5);
    ChaineN copie(c);
    EXPECT_EQ(copie.PreteUniCString(), kBorrowed5) << "a copy of a borrowed string stays borrowed";
    EXPECT_EQ(Sonde::TypeDe(kConstante), ChaineN::kStockageStatique);
    EXPECT_EQ(Texte(kConstante), u"constante");
    // Borrowing 3 units of "abcde" leaves 'd' right after the text, so there is no terminator. The
    // capacity is therefore exactly the length, unlike owned storage, which reserves one more
    // unit.
    ChaineN partiel(kBorrowed5, 3, TagStatique());
    EXPECT_EQ(Texte(partiel), u"abc");
    EXPECT_EQ(Sonde::CapaciteDe(partiel), 3u);
}

TEST(ChaineNStockage, CopySharesUntilAUnitReallyChanges)
{
    // 20 units are past the local limit, so the text lives in a counted block that copies can
    // share.
    std::u16string const u = Unites(20);
    ChaineN a(u.data(), u.size());
    ChaineN b(a);
    EXPECT_EQ(a.PreteUniCString(), b.PreteUniCString());
    EXPECT_EQ(Sonde::References(a), 2u);

    b.MetsCarAIndex(u'a', 0); // same unit: nothing to unshare
    EXPECT_EQ(a.PreteUniCString(), b.PreteUniCString());
    EXPECT_EQ(Sonde::References(a), 2u);

    // Unit 0 is 'a', so this write changes the text: b must leave the shared block first, or a
    // would change too. Each string then holds the only reference to its own block.
    b.MetsCarAIndex(u'Z', 0);
    EXPECT_NE(a.PreteUniCString(), b.PreteUniCString());
    EXPECT_EQ(Sonde::References(a), 1u);
    EXPECT_EQ(Sonde::References(b), 1u);
    // The private copy takes over the capacity of the block it leaves, 22 here.
    EXPECT_EQ(Sonde::CapaciteDe(b), Sonde::CapaciteDe(a));
    EXPECT_EQ(Texte(a), u);
    EXPECT_EQ(b.PremierCar(), u'Z');
    EXPECT_EQ(Texte(b).substr(1), u.substr(1));
}

TEST(ChaineNStockage, MutableIteratorsUnshare)
{
    std::u16string const u = Unites(15);
    ChaineN a(u.data(), u.size());
    // Being const, b can only be read through, so the unsharing has to come from the mutable
    // begin() of a.
    ChaineN const b(a);
    *a.begin() = u'!';
    EXPECT_EQ(b.PremierCar(), u'a');
    EXPECT_EQ(a.PremierCar(), u'!');
    EXPECT_EQ(a.end() - a.begin(), 15);
    ChaineN nul;
    // Asking a null string for a mutable iterator gives it real local storage. The two calls may
    // run in either order, so whichever comes second must not move the storage again.
    EXPECT_EQ(nul.begin(), nul.end());
    EXPECT_EQ(Sonde::TypeDe(nul), ChaineN::kStockageLocal);
}

TEST(ChaineNStockage, MoveLeavesSourceNullAndPassesTheReference)
{
    std::u16string const u = Unites(30);
    ChaineN a(u.data(), u.size());
    // Remembered before the move, to show that the block itself changes hands instead of being
    // copied.
    char16_t const *bloc = a.PreteUniCString();
    ChaineN b(std::move(a));
    EXPECT_EQ(a.Longueur(), 0u); // NOLINT(bugprone-use-after-move)
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(a.PreteUniCString()[0], 0);
    EXPECT_EQ(Sonde::TypeDe(a), ChaineN::kStockageNul);
    EXPECT_EQ(b.PreteUniCString(), bloc);
    // The reference is transferred, not added: a count of 2 would mean that the emptied source
    // still held the block.
    EXPECT_EQ(Sonde::References(b), 1u);

    ChaineN c;
    c = std::move(b);
    EXPECT_EQ(c.PreteUniCString(), bloc);
    EXPECT_TRUE(b.empty()); // NOLINT(bugprone-use-after-move)
    // Releasing the target before taking from the source would destroy the text here, since both
    // are the same object.
    c = std::move(c);
    EXPECT_EQ(Texte(c), u) << "self-move keeps the text";
}

TEST(ChaineNStockage, AssignmentReleasesAndShares)
{
    std::u16string const u = Unites(16);
    ChaineN a(u.data(), u.size());
    ChaineN b(u"court");
    b = a;
    EXPECT_EQ(Sonde::References(a), 2u);
    // Self-assignment must leave the count balanced; dropping the old reference before adding the
    // new one would be dangerous if it were the last.
    b = b;
    EXPECT_EQ(Sonde::References(a), 2u);
    // The two strings already share the block, so Mets has to end on the same count of 2.
    b.Mets(a);
    EXPECT_EQ(Sonde::References(a), 2u);
    // Replacing the text gives up b's share, which leaves a as the sole owner.
    b = ChaineN(u"x");
    EXPECT_EQ(Sonde::References(a), 1u);
    b.Vide();
    EXPECT_EQ(Sonde::TypeDe(b), ChaineN::kStockageNul);

    b.Mets(u"abc");
    EXPECT_EQ(Texte(b), u"abc");
    // The cast gives the null argument the type of a text pointer, so the overload is not in
    // doubt. A null pointer leads to null storage, not to an empty local string.
    b.Mets(static_cast<char16_t const *>(nullptr));
    EXPECT_EQ(Sonde::TypeDe(b), ChaineN::kStockageNul);
    b.Mets(u"abcdef", 2);
    EXPECT_EQ(Texte(b), u"ab");
}

TEST(ChaineNStockage, MetsWithItsOwnTextKeepsIt)
{
    std::u16string const u = Unites(40);
    ChaineN a(u.data(), u.size());
    // The source points into the block being replaced. Freeing or overwriting that block before
    // the 20 units from index 5 are read would lose them.
    a.Mets(a.PreteUniCString() + 5, 20);
    EXPECT_EQ(Texte(a), u.substr(5, 20));
    ChaineN local(u"bonjour");
    // Source and destination overlap inside the same storage: "jour" starts at unit 3 and must end
    // up at unit 0.
    local.Mets(local.PreteUniCString() + 3);
    EXPECT_EQ(Texte(local), u"jour");
}

TEST(ChaineNStockage, AssureGrowsByDoublingAndNeverUnsharesBelowCapacity)
{
    struct Cas {
        std::size_t n;
        std::size_t capacite;
    };
    // The argument excludes the terminator, so a block of 14 holds up to 13 units. 14 needs 15 and
    // doubles to 28, 27 still fits in 28, and 28 or 30 double twice, to 56.
    for (Cas cas : {Cas{13, 14}, Cas{14, 28}, Cas{27, 28}, Cas{28, 56}, Cas{30, 56}}) {
        std::u16string const u = Unites(12);
        ChaineN a(u.data(), u.size());
        ASSERT_EQ(Sonde::CapaciteDe(a), 14u);
        Sonde::AssureDe(a, cas.n);
        SCOPED_TRACE(cas.n);
        EXPECT_EQ(Sonde::CapaciteDe(a), cas.capacite);
        EXPECT_EQ(Texte(a), u);
        EXPECT_EQ(a.PreteUniCString()[12], 0);
    }

    std::u16string const u = Unites(12);
    ChaineN a(u.data(), u.size());
    ChaineN b(a);
    // Success of Assure says nothing about ownership: when the room is already there, the block
    // may still be shared and must not be written.
    Sonde::AssureDe(b, 13);
    EXPECT_EQ(Sonde::References(a), 2u) << "room enough: the shared block stays shared";
    // Growing moves b to a block of its own and returns its reference, while a keeps the old block
    // of 14.
    Sonde::AssureDe(b, 14);
    EXPECT_EQ(Sonde::References(a), 1u);
    EXPECT_EQ(Sonde::CapaciteDe(b), 28u);
    EXPECT_EQ(Sonde::CapaciteDe(a), 14u);
    EXPECT_EQ(Texte(b), u);
}

TEST(ChaineNStockage, AssureFromNullBorrowedAndLocal)
{
    ChaineN emprunt(kBorrowed5, TagStatique());
    emprunt.Reserve(5);
    EXPECT_EQ(Sonde::TypeDe(emprunt), ChaineN::kStockageStatique) << "Reserve(length) does nothing";
    // One unit more than the length forces a copy out of the borrowed text, and 6 units fit in
    // local storage.
    emprunt.Reserve(6);
    EXPECT_EQ(Sonde::TypeDe(emprunt), ChaineN::kStockageLocal);
    EXPECT_EQ(Texte(emprunt), u"abcde");

    ChaineN local(u"abc");
    Sonde::AssureDe(local, 11);
    EXPECT_EQ(Sonde::TypeDe(local), ChaineN::kStockageLocal);
    // 11 units plus the terminator fill the 12 local units exactly; 12 need 13, which becomes a
    // block of 14.
    Sonde::AssureDe(local, 12);
    EXPECT_EQ(Sonde::TypeDe(local), ChaineN::kStockageDynamique);
    EXPECT_EQ(Sonde::CapaciteDe(local), 14u);
    EXPECT_EQ(Texte(local), u"abc");

    ChaineN nul;
    // Asking for no room leaves the string null; the next request, for 3, is what gives it storage
    // and a terminator.
    Sonde::AssureDe(nul, 0);
    EXPECT_EQ(Sonde::TypeDe(nul), ChaineN::kStockageNul);
    Sonde::AssureDe(nul, 3);
    EXPECT_EQ(Sonde::TypeDe(nul), ChaineN::kStockageLocal);
    EXPECT_EQ(nul.PreteUniCString()[0], 0);

    std::u16string const long20 = Unites(20);
    ChaineN longEmprunt(long20.data(), long20.size(), TagStatique());
    // Assure leaves borrowed storage even for a request below the length. The new storage is sized
    // for the 20 units already there, hence 22, so the text is not cut to 3.
    Sonde::AssureDe(longEmprunt, 3);
    EXPECT_EQ(Sonde::TypeDe(longEmprunt), ChaineN::kStockageDynamique);
    EXPECT_EQ(Sonde::CapaciteDe(longEmprunt), 22u);
    EXPECT_EQ(Texte(longEmprunt), long20);
}

TEST(ChaineNStockage, AssureAccesExclusif)
{
    ChaineN emprunt(kBorrowed3, TagStatique());
    // Exclusive access copies borrowed text to a block even when it would fit locally: 3 units
    // plus the terminator give 4. A null string goes to local storage instead.
    Sonde::ExclusifDe(emprunt);
    EXPECT_EQ(Sonde::TypeDe(emprunt), ChaineN::kStockageDynamique);
    EXPECT_EQ(Sonde::CapaciteDe(emprunt), 4u);
    EXPECT_NE(emprunt.PreteUniCString(), kBorrowed3);
    EXPECT_EQ(Texte(emprunt), u"xyz");

    ChaineN nul;
    Sonde::ExclusifDe(nul);
    EXPECT_EQ(Sonde::TypeDe(nul), ChaineN::kStockageLocal);
    EXPECT_EQ(nul.Longueur(), 0u);
}

TEST(ChaineNStockage, WritableUnitsOfNullOrBorrowedIsAnInternalError)
{
    ChaineN nul;
    ChaineN emprunt(kBorrowed3, TagStatique());
    // The thrown value is a plain int, so a handler for std::exception does not catch it.
    EXPECT_THROW(Sonde::CarsDe(nul), int);
    EXPECT_THROW(Sonde::CarsDe(emprunt), int);
}

TEST(ChaineNAcces, IndexChecksFollowTheCapacity)
{
    std::u16string const u = Unites(20);
    ChaineN local(u"abc");
    ChaineN bloc(u.data(), u.size());
    ChaineN emprunt(kBorrowed3, TagStatique());
    ChaineN nul;

    // The index operator is bounded by capacity, not length, so the terminator can be read: index
    // 3 of "abc" passes and index 12 fails. Borrowed text has capacity 3, which already excludes
    // index 3, and a null string has no valid index.
    EXPECT_EQ(local[3], 0);
    EXPECT_EQ(bloc[20], 0);
    EXPECT_EQ(local[2], u'c');
    EXPECT_EQ(emprunt[2], u'z');
    EXPECT_THROW(emprunt[3], nbk::exceptions::IndexHorsBorne);
    EXPECT_THROW(nul[0], nbk::exceptions::IndexHorsBorne);
    EXPECT_THROW(local[12], nbk::exceptions::IndexHorsBorne);
    EXPECT_THROW(bloc[22], nbk::exceptions::IndexHorsBorne);

    EXPECT_EQ(*Sonde::PtrDe(local, 1), u'b');
    // The pointer accessor is stricter than the index operator: here the length itself is out of
    // range.
    EXPECT_THROW(Sonde::PtrDe(local, 3), nbk::exceptions::IndexHorsBorne);
    // With a length of 3 and a margin of 1, index 3 is the last one accepted.
    EXPECT_NO_THROW(Sonde::DebordementDe(local, 3, 1));
    EXPECT_THROW(Sonde::DebordementDe(local, 4, 1), nbk::exceptions::IndexHorsBorne);

    EXPECT_EQ(local.PremierCar(), u'a');
    EXPECT_EQ(local.DernierCar(), u'c');
    // Counting from the end starts at 1 for the last unit, so 0 designates the terminator.
    EXPECT_EQ(local.CarDepuisFin(1), u'c');
    EXPECT_EQ(local.CarDepuisFin(0), 0);
}

TEST(ChaineNAcces, MetsUniCarAndMetsCarAIndex)
{
    ChaineN c(u"abc");
    // The terminator's position accepts only a zero, which keeps the text terminated; index 4 is
    // refused even for a zero.
    EXPECT_NO_THROW(Sonde::MetsUniCarDe(c, 3, 0));
    EXPECT_THROW(Sonde::MetsUniCarDe(c, 3, u'x'), nbk::exceptions::IndexHorsBorne);
    EXPECT_THROW(Sonde::MetsUniCarDe(c, 4, 0), nbk::exceptions::IndexHorsBorne);
    Sonde::MetsUniCarDe(c, 1, u'B');
    EXPECT_EQ(Texte(c), u"aBc");

    ChaineN emprunt(kBorrowed3, TagStatique());
    // On borrowed text MetsUniCar neither throws nor writes. MetsCarAIndex, below, first gives the
    // string its own copy and then changes it.
    EXPECT_NO_THROW(Sonde::MetsUniCarDe(emprunt, 0, u'q'));
    EXPECT_EQ(Texte(emprunt), u"xyz");
    EXPECT_EQ(emprunt.PreteUniCString(), kBorrowed3);

    emprunt.MetsCarAIndex(u'X', 0);
    EXPECT_EQ(Texte(emprunt), u"Xyz");
    EXPECT_EQ(kBorrowed3[0], u'x') << "the borrowed text is never written";
    // Unlike MetsUniCar with a zero, MetsCarAIndex is tested here at the length itself, and the
    // refusal leaves the text intact.
    EXPECT_THROW(c.MetsCarAIndex(u'x', 3), nbk::exceptions::IndexHorsBorne);
    EXPECT_EQ(Texte(c), u"aBc");
}

TEST(ChaineNAcces, HashAndCopies)
{
    struct Cas {
        char16_t const *texte;
        std::size_t hash;
    };
    // Fixed values pin the algorithm, so a change that still hashes consistently is detected too.
    for (Cas cas : {Cas{u"", 0}, Cas{u"a", 113}, Cas{u"ab", 1138}, Cas{u"abc", 22339}})
        EXPECT_EQ(ChaineN(cas.texte).hash(), cas.hash) << std::string(cas.texte, cas.texte + 0);
    std::u16string const u = Unites(40);
    // The hash depends on the text alone: an owned and a borrowed copy must agree, or equal
    // strings would land in different buckets.
    EXPECT_EQ(ChaineN(u.data(), u.size()).hash(), ChaineN(u.data(), u.size(), TagStatique()).hash());

    char16_t const avecZero[] = {u'a', 0, u'b'};
    // With an explicit length an embedded zero is ordinary text, so all three units survive.
    ChaineN z(avecZero, 3);
    EXPECT_EQ(z.DonneWCString(), std::u16string(avecZero, 3));
    EXPECT_EQ(z.Prete().size(), 3u);
}

TEST(ChaineNConcurrence, SharedBlockCopiedAndWrittenOnManyThreads)
{
    std::u16string const u = Unites(64);
    ChaineN const source(u.data(), u.size());
    std::vector<std::thread> fils;
    for (int f = 0; f < 8; ++f) {
        // f is captured by value because the loop changes it while earlier threads are still
        // running.
        fils.emplace_back([&source, &u, f] {
            for (int i = 0; i < 2000; ++i) {
                ChaineN copie(source);
                ChaineN autre;
                autre = copie;
                // On these turns copie writes an uppercase letter from 'A' to 'H' over lowercase
                // text, so the unit always differs and the shared block has to be copied while
                // other threads are using it.
                if (i % 3 == 0)
                    copie.MetsCarAIndex(static_cast<char16_t>(u'A' + f), static_cast<std::size_t>(i % 64));
                if (autre.Longueur() != u.size())
                    std::abort();
            }
        });
    }
    // The count is meaningful only once every thread has ended and its copies are destroyed. A
    // final count of 1 then shows that no increment or decrement was lost.
    for (std::thread &t : fils)
        t.join();
    EXPECT_EQ(Sonde::References(source), 1u);
    EXPECT_EQ(Texte(source), u);
}
