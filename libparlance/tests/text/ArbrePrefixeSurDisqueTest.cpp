/*
 * Checks a prefix tree read straight from bytes, first on a hand-written array and then on trees
 * produced by EcrivainArbrePrefixe. A test fills a buffer, pairs it with a descriptor (root link,
 * node area, list area, address width, key width) to build an Arbre, and moves copies of the diver
 * it hands out. Links carry their kind in the low bit: an odd link is a leaf whose remaining bits
 * are an offset in the list area, an even one is a node offset doubled. Later tests damage
 * descriptors and bytes and expect foundation exceptions, and the last one exercises the list
 * serialiser alone.
 */
#include "libparlance/text/ArbrePrefixeSurDisque.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <thread>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/types/SerialiseurListeNoAtomes.h"
#include "libparlance/text/EcrivainArbrePrefixe.h"

namespace {

using Arbre = nbk::ArbrePrefixeSurDisque<unsigned int, nbk::ListeC<unsigned int>, rdico::SerialiseurListeNoAtomes>;

// Copies into a standard vector so that EXPECT_EQ can compare the numbers in order and print both
// sides when they differ.
std::vector<unsigned int> V(nbk::ListeC<unsigned int> const &l)
{
    return std::vector<unsigned int>(l.begin(), l.end());
}

// A buffer owning a copy of the bytes.
nbk::TamponMemoire Tampon(std::vector<unsigned char> const &octets)
{
    // The extra byte keeps the requested capacity above zero when octets is empty.
    nbk::TamponMemoire t(octets.size() + 1);
    // data() of an empty vector may be null, so nothing is appended in that case.
    if (!octets.empty())
        t.Mets(octets.data(), octets.size());
    // Back to the start, because SerialiseurListeNoAtomes::Lis takes the buffer without an offset
    // and has to begin at the first byte.
    t.MetsPosition(0);
    return t;
}

// Written by hand. Value area at 0: [5, 7] at offset 0, [9] at offset 3.
// Node area at 5: a padding byte, then at offset 1 node X (explicit keys,
// terminal, value 3, children 2 -> leaf [5, 7], 5 -> leaf [9], 9 -> leaf [5, 7]),
// then at offset 9 the root (implicit keys, 2 children: 0 absent, 1 -> X).
std::vector<unsigned char> const kArbreMain = {
    0x82, 0x85, 0x87,                         // list at 0: 2 numbers, 5, 7
    0x81, 0x89,                               // list at 3: 1 number, 9
    0x00,                                     // node area, offset 0: padding
    0x8F, 0x83, 0x02, 0x01, 0x05, 0x07, 0x09, 0x01, // X: h = 3<<2|2|1, 3 children
    0x80, 0x82, 0xFF, 0x02,                   // root: h = 0, 2 children, absent, X at 2*1
};
// The root link 18 is 9 * 2, low bit clear, so the root is the node at offset 9 of the node area,
// which is byte 5 + 9 = 14 of the array. Addresses and keys both take one byte. Changing the
// length of anything before the root means recomputing this link.
nbk::DescripteurArbrePrefixe const kDescripteurMain{18, 5, 0, 1, 1};

TEST(ArbrePrefixeSurDisque, HandMadeTreeDescents)
{
    // The tree is given a pointer to t, so t is declared first and is destroyed after the tree and
    // its divers.
    nbk::TamponMemoire t = Tampon(kArbreMain);
    Arbre arbre(&t, kDescripteurMain);
    Arbre::Plongeur racine = arbre.DonnePlongeur();
    EXPECT_FALSE(racine.EstTerminal());
    EXPECT_EQ(racine.NbEnfants(), 2u);
    EXPECT_TRUE(V(racine.DonneValeurs()).empty());

    // With implicit keys the key is the index in the child table. Key 0 finds the 0xFF marker, key
    // 2 is the first index past the two children, and 77 is far past them.
    struct Cas {
        char const *nom;
        unsigned int cle;
        bool trouve;
    } const kCas[] = {{"implicitAbsent", 0, false}, {"implicitEqualCount", 2, false}, {"implicitBeyond", 77, false}};
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // A copy of the root diver for each case, so that no case depends on where an earlier
        // descent ended.
        Arbre::Plongeur p = racine;
        EXPECT_EQ(p.DescendVers(c.cle), c.trouve);
        EXPECT_EQ(p.NbEnfants(), 2u); // a failed descent leaves the diver on its node
    }

    Arbre::Plongeur x = racine;
    ASSERT_TRUE(x.DescendVers(1));
    EXPECT_TRUE(x.EstTerminal());
    EXPECT_TRUE(x.ClesExplicites());
    // X stores value 3, the offset in the list area where [9] begins.
    EXPECT_EQ(V(x.DonneValeurs()), (std::vector<unsigned int>{9}));
    // The copy moved; the root did not.
    EXPECT_EQ(racine.NbEnfants(), 2u);
    EXPECT_FALSE(racine.EstTerminal());

    // X has the explicit keys 2, 5 and 9. The misses fall before, between and after them, so a
    // search that stops on the nearest key instead of an equal one fails here. Keys 2 and 9 share
    // link 0x01, leaf with value 0, hence the same list [5, 7]; key 5 has 0x07, leaf with value 3.
    struct CasExplicite {
        char const *nom;
        unsigned int cle;
        bool trouve;
        std::vector<unsigned int> valeurs;
    } const kExplicites[] = {
        {"smallerThanAll", 1, false, {}}, {"first", 2, true, {5, 7}}, {"middle", 5, true, {9}},
        {"between", 6, false, {}},        {"last", 9, true, {5, 7}},  {"greaterThanAll", 10, false, {}},
    };
    for (auto const &c : kExplicites) {
        SCOPED_TRACE(c.nom);
        Arbre::Plongeur p = x;
        ASSERT_EQ(p.DescendVers(c.cle), c.trouve);
        if (!c.trouve) {
            EXPECT_TRUE(p.ClesExplicites());
            continue;
        }
        // An inline leaf: terminal, cannot be descended from.
        EXPECT_TRUE(p.EstTerminal());
        EXPECT_FALSE(p.PeutDescendre());
        EXPECT_EQ(V(p.DonneValeurs()), c.valeurs);
        // On a leaf a descent answers false instead of throwing, even for the key that led to it.
        EXPECT_FALSE(p.DescendVers(0));
        EXPECT_FALSE(p.DescendVers(c.cle));
    }
    std::vector<uint64_t> cles;
    // Keys are handed over as 64-bit numbers, whatever the key type of the tree, and in the
    // ascending order in which X stores them.
    x.PourChaqueEnfant([&](uint64_t k) { cles.push_back(k); });
    EXPECT_EQ(cles, (std::vector<uint64_t>{2, 5, 9}));
}

// A root link may itself be a leaf: (3 << 1) | 1 = 7 is odd, so no node is read and the remaining
// bits, 3, lead to the list [9].
TEST(ArbrePrefixeSurDisque, OddRootIsATerminalLeaf)
{
    nbk::TamponMemoire t = Tampon(kArbreMain);
    Arbre arbre(&t, {(3 << 1) | 1, 5, 0, 1, 1});
    Arbre::Plongeur p = arbre.DonnePlongeur();
    EXPECT_TRUE(p.EstTerminal());
    EXPECT_FALSE(p.DescendVers(0));
    EXPECT_EQ(V(p.DonneValeurs()), (std::vector<unsigned int>{9}));
}

// With 4-byte addresses the absence marker is 0.
TEST(ArbrePrefixeSurDisque, FourByteAbsenceMarkerIsZero)
{
    // A zero marker can't be mistaken for a leaf, since leaf links are odd. An inner node at
    // offset 0 would have link 0, though, which is why a padding byte opens the node area. Child 1
    // is stored low byte first and reads as 1: leaf, value 0, list [4].
    std::vector<unsigned char> const octets = {
        0x81, 0x84,                               // list at 0: [4]
        0x00,                                     // node area at 2: padding
        0x80, 0x83,                               // root at offset 1: implicit, 3 children
        0x00, 0x00, 0x00, 0x00,                   // child 0: absent
        0x01, 0x00, 0x00, 0x00,                   // child 1: leaf, value 0
        0x00, 0x00, 0x00, 0x00,                   // child 2: absent
    };
    nbk::TamponMemoire t = Tampon(octets);
    Arbre arbre(&t, {2, 2, 0, 4, 4});
    EXPECT_EQ(nbk::ArbrePrefixeSurDisqueBase::MarqueAbsence(4), 0u);
    // Below four bytes the marker has every bit set instead, as with the 0xFF in kArbreMain.
    EXPECT_EQ(nbk::ArbrePrefixeSurDisqueBase::MarqueAbsence(3), 0xFFFFFFu);
    Arbre::Plongeur p = arbre.DonnePlongeur();
    EXPECT_FALSE(arbre.DonnePlongeur().DescendVers(0));
    EXPECT_FALSE(arbre.DonnePlongeur().DescendVers(2));
    ASSERT_TRUE(p.DescendVers(1));
    EXPECT_EQ(V(p.DonneValeurs()), (std::vector<unsigned int>{4}));
}

// The sequences of a writer's tree, read back by walking every path.
using Sequences = std::map<std::vector<uint32_t>, std::vector<unsigned int>>;

// Depth-first walk that records the list of each terminal node under the keys leading to it.
// chemin is shared by the whole recursion: a key is pushed just before the call and popped just
// after, so it is back to its earlier state when a call returns. A node may be terminal and still
// have children, so both are looked at.
void Parcours(Arbre::Plongeur p, std::vector<uint32_t> &chemin, Sequences &lues, int profondeur = 0)
{
    // Ends the descent if links ever loop. An ASSERT returns from the current call alone, so the
    // callers go on and still pop their keys.
    ASSERT_LT(profondeur, 64);
    if (p.EstTerminal())
        lues[chemin] = V(p.DonneValeurs());
    // The keys are gathered first, then each child is reached from a fresh copy of p, which stays
    // on its node.
    std::vector<uint64_t> cles;
    if (p.PeutDescendre())
        p.PourChaqueEnfant([&](uint64_t k) { cles.push_back(k); });
    for (uint64_t k : cles) {
        Arbre::Plongeur enfant = p;
        ASSERT_TRUE(enfant.DescendVers(static_cast<unsigned int>(k)));
        chemin.push_back(static_cast<uint32_t>(k));
        Parcours(enfant, chemin, lues, profondeur + 1);
        chemin.pop_back();
    }
}

// Builds the expected content from a fixed seed, so a failing run can be repeated. Sequences have
// 1 to 5 keys, each from 0 to plusGrandeCle included; that bound must stay below the largest
// uint32_t, or adding 1 gives a modulus of 0. The map can hold fewer than nb sequences, because a
// sequence drawn twice gathers its numbers in one list.
Sequences Aleatoires(unsigned graine, int nb, uint32_t plusGrandeCle)
{
    std::mt19937 gen(graine);
    Sequences s;
    for (int i = 0; i < nb; ++i) {
        std::vector<uint32_t> seq(1 + gen() % 5);
        for (auto &k : seq)
            k = gen() % (plusGrandeCle + 1);
        auto &entrees = s[seq];
        unsigned int const no = gen() % 100000;
        // A number is kept once per sequence, in the order drawn, and the tests compare lists in
        // that order.
        if (std::find(entrees.begin(), entrees.end(), no) == entrees.end())
            entrees.push_back(no);
    }
    return s;
}

// Writes random sequences under several key modes and widths, then walks the result and compares
// whole maps, so a lost sequence, an extra one or a reordered list each make it fail.
TEST(ArbrePrefixeSurDisque, WriterRoundTrips)
{
    struct Cas {
        char const *nom;
        EcrivainArbrePrefixe::Cles cles;
        uint8_t largeurMin;
        uint32_t plusGrandeCle;
        int nb;
    } const kCas[] = {
        {"automaticSmall", EcrivainArbrePrefixe::Cles::Automatiques, 1, 6, 40},
        {"explicitWideKeys", EcrivainArbrePrefixe::Cles::Explicites, 1, 70000, 300},
        {"implicitOneByte", EcrivainArbrePrefixe::Cles::Implicites, 1, 3, 10},
        {"implicitFourBytes", EcrivainArbrePrefixe::Cles::Implicites, 4, 8, 200},
        {"automaticFourBytes", EcrivainArbrePrefixe::Cles::Automatiques, 4, 300, 500},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        Sequences const attendues = Aleatoires(7, c.nb, c.plusGrandeCle);
        EcrivainArbrePrefixe ecrivain;
        for (auto const &[seq, nos] : attendues)
            for (unsigned int no : nos)
                ecrivain.Ajoute(seq, no);
        nbk::TamponMemoire t;
        t.Mets(static_cast<unsigned char>(0xEE)); // the tree need not start the stream
        nbk::DescripteurArbrePrefixe const d = ecrivain.Ecris(t, c.cles, c.largeurMin);
        // The requested width is a minimum: the writer may choose wider addresses, so the tree is
        // opened with the descriptor it returned.
        EXPECT_GE(d.largeurAdresse, c.largeurMin);
        Arbre arbre(&t, d);
        Sequences lues;
        std::vector<uint32_t> chemin;
        Parcours(arbre.DonnePlongeur(), chemin, lues);
        EXPECT_EQ(lues, attendues);
    }
}

// Each diver reads through its own buffer: divers of one tree walk at once.
TEST(ArbrePrefixeSurDisque, DiversOnSeveralThreads)
{
    Sequences const attendues = Aleatoires(11, 400, 50);
    EcrivainArbrePrefixe ecrivain;
    for (auto const &[seq, nos] : attendues)
        for (unsigned int no : nos)
            ecrivain.Ajoute(seq, no);
    nbk::TamponMemoire t;
    // Ecris fills t while the arguments are evaluated, so the bytes are in place before the
    // constructor runs.
    Arbre const arbre(&t, ecrivain.Ecris(t));
    std::vector<std::thread> fils;
    // One int per thread: distinct elements can be written at the same time, whereas
    // std::vector<bool> may pack its flags into shared words.
    std::vector<int> justes(4, 0);
    // i is captured by value because the loop changes it while threads are running; the rest is
    // captured by reference and outlives them thanks to the joins below.
    for (int i = 0; i < 4; ++i)
        fils.emplace_back([&, i] {
            Sequences lues;
            std::vector<uint32_t> chemin;
            Parcours(arbre.DonnePlongeur(), chemin, lues);
            justes[i] = lues == attendues;
        });
    for (auto &f : fils)
        f.join();
    EXPECT_EQ(justes, (std::vector<int>{1, 1, 1, 1}));
}

// A one-child sequence under 4-byte implicit tables: the first node written sits
// after the padding byte, never at offset 0, so its address is never the marker.
TEST(ArbrePrefixeSurDisque, WriterNeverPlacesAChildAtOffsetZero)
{
    EcrivainArbrePrefixe ecrivain;
    // {0, 0} is a prefix of {0, 0, 0}, so its node holds the number 12 and also has a child. The
    // nodes below the root are reached through links stored in their parents' tables, where a link
    // of 0 would read as absent.
    ecrivain.Ajoute({0, 0, 0}, 11);
    ecrivain.Ajoute({0, 0}, 12);
    nbk::TamponMemoire t;
    nbk::DescripteurArbrePrefixe const d = ecrivain.Ecris(t, EcrivainArbrePrefixe::Cles::Implicites, 4);
    // The case depends on this width, since the marker is 0 with four bytes and all ones with one
    // or three.
    ASSERT_EQ(d.largeurAdresse, 4);
    Arbre arbre(&t, d);
    Arbre::Plongeur p = arbre.DonnePlongeur();
    ASSERT_TRUE(p.DescendVers(0));
    ASSERT_TRUE(p.DescendVers(0));
    EXPECT_EQ(V(p.DonneValeurs()), (std::vector<unsigned int>{12}));
    ASSERT_TRUE(p.DescendVers(0));
    EXPECT_EQ(V(p.DonneValeurs()), (std::vector<unsigned int>{11}));
}

TEST(ArbrePrefixeSurDisque, BadDescriptorsAreRefused)
{
    nbk::TamponMemoire t = Tampon(kArbreMain);
    // Each case spoils one field of kDescripteurMain. The data is 18 bytes long, so areas at 99
    // and a root at offset 2000 / 2 = 1000 lie outside it. ~uint64_t(1) is even, hence a node
    // link, with offset 2^63 - 1.
    struct Cas {
        char const *nom;
        nbk::DescripteurArbrePrefixe d;
    } const kCas[] = {
        {"addressWidthZero", {18, 5, 0, 0, 1}},  {"addressWidthNine", {18, 5, 0, 9, 1}},
        {"keyWidthZero", {18, 5, 0, 1, 0}},      {"nodeAreaPastEnd", {18, 99, 0, 1, 1}},
        {"listAreaPastEnd", {18, 5, 99, 1, 1}},  {"rootPastEnd", {2000, 5, 0, 1, 1}},
        {"hugeRoot", {~uint64_t(1), 5, 0, 1, 1}},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Opening the tree and asking for a diver are in one block: the refusal may come from
        // either step.
        EXPECT_THROW(
            {
                Arbre arbre(&t, c.d);
                arbre.DonnePlongeur();
            },
            nbk::exceptions::TableNonValide);
    }
}

TEST(ArbrePrefixeSurDisque, DamagedCountsAndValuesThrow)
{
    // octet is an index in kArbreMain: 15 is the root's child count, 3 the count of list [9], 17
    // the link to X, 11 the link of key 5 in X. 0x7E is even, so it means node offset 63; 0x7F is
    // odd, so it means leaf value 63. These indexes must follow any change to the array. descendre
    // is false where reading the root alone has to throw.
    struct Cas {
        char const *nom;
        std::size_t octet;
        unsigned char valeur;
        bool descendre;
    } const kCas[] = {
        {"hugeChildCount", 15, 0x40, false},  // root count becomes a two-byte number
        {"listCountTooLarge", 3, 0xBF, true}, // [9] claims 63 numbers
        {"childPastEnd", 17, 0x7E, true},     // X's address points past the data
        {"leafValuePastEnd", 11, 0x7F, true}, // leaf of key 5 has value 63
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        std::vector<unsigned char> octets = kArbreMain;
        octets[c.octet] = c.valeur;
        nbk::TamponMemoire t = Tampon(octets);
        Arbre arbre(&t, kDescripteurMain);
        EXPECT_THROW(
            {
                Arbre::Plongeur p = arbre.DonnePlongeur();
                if (c.descendre && p.DescendVers(1)) {
                    p.DonneValeurs();
                    if (p.DescendVers(5))
                        p.DonneValeurs();
                }
            },
            nbk::exceptions::Exception);
    }
}

// Every truncation and every byte changed to a few values: each walk either
// answers or throws a foundation exception; under the sanitizers, nothing is read
// out of bounds.
TEST(ArbrePrefixeSurDisque, TruncatedAndDamagedDataNeverReadPast)
{
    // Walks the bytes with the intact descriptor, so the areas and root it names may no longer
    // match the data. The first exception ends the walk, and other exception types escape and fail
    // the test.
    auto marche = [](std::vector<unsigned char> const &octets) {
        // An exact-size copy, so that a read past the end is caught by the sanitizer.
        auto tas = std::make_unique<unsigned char[]>(octets.size() + (octets.empty() ? 1 : 0));
        std::copy(octets.begin(), octets.end(), tas.get());
        // tas is declared before t, so the bytes outlive the buffer and the divers that read them.
        nbk::TamponMemoire t(reinterpret_cast<char *>(tas.get()), octets.size(), false);
        try {
            Arbre arbre(&t, kDescripteurMain);
            Arbre::Plongeur p = arbre.DonnePlongeur();
            for (unsigned int k : {1u, 5u, 2u, 9u, 0u}) {
                Arbre::Plongeur q = p;
                if (q.DescendVers(k))
                    q.DonneValeurs();
                // Unlike in Parcours, PeutDescendre isn't asked first, so the call also reaches
                // leaves: byte 17 set to 0x01 turns the root's child 1 into one.
                q.PourChaqueEnfant([](uint64_t) {});
            }
            if (p.DescendVers(1)) {
                for (unsigned int k : {2u, 5u, 9u})
                    if (Arbre::Plongeur q = p; q.DescendVers(k))
                        q.DonneValeurs();
            }
        } catch (nbk::exceptions::Exception const &) {
        }
    };
    // n stops one short of the full size, so each of these arrays lacks at least its last byte.
    for (std::size_t n = 0; n < kArbreMain.size(); ++n)
        marche(std::vector<unsigned char>(kArbreMain.begin(), kArbreMain.begin() + static_cast<std::ptrdiff_t>(n)));
    for (std::size_t i = 0; i < kArbreMain.size(); ++i)
        for (unsigned char v : {0x00, 0x01, 0x3F, 0x40, 0x7F, 0x80, 0xC0, 0xFE, 0xFF}) {
            std::vector<unsigned char> octets = kArbreMain;
            octets[i] = v;
            marche(octets);
        }
}

TEST(SerialiseurListeNoAtomes, HandMadeBytesAndDamage)
{
    // 0x83 announces three numbers: 0x80 is 0, the pair 0x40 0x00 is 128, the first value too
    // large for one byte, and 0x81 is 1. The last 0xFF lies beyond the announced count and must
    // stay unread.
    nbk::TamponMemoire t = Tampon({0x83, 0x80, 0x40, 0x00, 0x81, 0xFF});
    nbk::ListeC<unsigned int> l;
    l.Ajoute(42); // emptied first
    rdico::SerialiseurListeNoAtomes::Lis(t, &l);
    EXPECT_EQ(V(l), (std::vector<unsigned int>{0, 128, 1}));

    nbk::TamponMemoire ecrit;
    rdico::SerialiseurListeNoAtomes::Ecris(ecrit, l);
    // The length 5 is given explicitly because the bytes include a zero, which would otherwise end
    // the literal early.
    EXPECT_EQ(ecrit.ConvertisEnString(), std::string("\x83\x80\x40\x00\x81", 5));

    // Announces 127 numbers with one byte left.
    nbk::TamponMemoire trop = Tampon({0xFF, 0x81});
    EXPECT_THROW(rdico::SerialiseurListeNoAtomes::Lis(trop, &l), nbk::exceptions::TableNonValide);
    // Two numbers are announced and two bytes remain, so the count alone looks plausible; the
    // failure comes from 0x40, which needs a second byte.
    nbk::TamponMemoire court = Tampon({0x82, 0x81, 0x40});
    EXPECT_THROW(rdico::SerialiseurListeNoAtomes::Lis(court, &l), nbk::exceptions::Exception);
    // 2^32 does not fit an entry number.
    nbk::TamponMemoire grand = Tampon({0x81, 0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_THROW(rdico::SerialiseurListeNoAtomes::Lis(grand, &l), nbk::exceptions::Exception);
}

} // namespace
