/*
 * Checks the lookup3 hash functions against fixed results and against each other, then several
 * text routines: edit distance, Roman numerals, space replacement for display, and UUID text. The
 * hash tests take the word form as reference and feed the byte forms the same words laid out in
 * little-endian or big-endian order. The text tests build most of their strings through the U
 * helper and compare whole results.
 */
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "libcorekit/foundation/HashLookup3.h"
#include "libcorekit/foundation/RoutinesChaines.h"
#include "libcorekit/foundation/UUID.h"

namespace {

UniChaine U(std::u16string_view v)
{
    return UniChaine(v);
}

TEST(Lookup3, PublishedCheckValues)
{
    // c and b carry the two seeds in and the two hashes out, so they are set again before each
    // call. On empty input no mixing takes place: c returns 0xdeadbeef plus both seeds, b returns
    // 0xdeadbeef plus the c seed, modulo 2^32. With both seeds at 0xdeadbeef that gives 0x9c093ccd
    // and 0xbd5b7dde.
    uint32_t c = 0, b = 0;
    hashlittle2("", 0, &c, &b);
    EXPECT_EQ(c, 0xdeadbeefu);
    EXPECT_EQ(b, 0xdeadbeefu);
    c = 0;
    b = 0xdeadbeef;
    hashlittle2("", 0, &c, &b);
    EXPECT_EQ(c, 0xbd5b7ddeu);
    EXPECT_EQ(b, 0xdeadbeefu);
    c = 0xdeadbeef;
    b = 0xdeadbeef;
    hashlittle2("", 0, &c, &b);
    EXPECT_EQ(c, 0x9c093ccdu);
    EXPECT_EQ(b, 0xbd5b7ddeu);

    char const *const phrase = "Four score and seven years ago";
    struct Cas {
        uint32_t c, b, attenduC, attenduB;
    } const cas[] = {{0, 0, 0x17770551u, 0xce7226e6u}, {0, 1, 0xe3607caeu, 0xbd371de4u}, {1, 0, 0xcd628161u, 0x6cbea4b3u}};
    for (auto const &k : cas) {
        c = k.c;
        b = k.b;
        hashlittle2(phrase, 30, &c, &b);
        EXPECT_EQ(c, k.attenduC);
        EXPECT_EQ(b, k.attenduB);
    }
    // hashlittle returns what hashlittle2 leaves in c when the b seed is 0, hence the values of
    // the {0, 0} and {1, 0} rows.
    EXPECT_EQ(hashlittle(phrase, 30, 0), 0x17770551u);
    EXPECT_EQ(hashlittle(phrase, 30, 1), 0xcd628161u);
    EXPECT_EQ(hashword(nullptr, 0, 5), 0xdeadbeefu + 5);
    EXPECT_EQ(hashbig("", 0, 0), 0xdeadbeefu);
}

TEST(Lookup3, WordAndByteFormsAgreeAndIgnoreAlignment)
{
    std::vector<uint32_t> mots;
    for (uint32_t i = 0; i < 40; ++i)
        mots.push_back(i * 0x9e3779b9u + 7);
    for (std::size_t n = 0; n <= mots.size(); ++n) {
        std::vector<unsigned char> petit, grand;
        for (std::size_t i = 0; i < n; ++i)
            for (int o = 0; o < 4; ++o) {
                // Word 0x01020304 becomes 04 03 02 01 in petit and 01 02 03 04 in grand, whatever
                // the byte order of the host.
                petit.push_back(static_cast<unsigned char>(mots[i] >> (8 * o)));
                grand.push_back(static_cast<unsigned char>(mots[i] >> (8 * (3 - o))));
            }
        uint32_t const h = hashword(mots.data(), n, 13);
        EXPECT_EQ(hashlittle(petit.data(), petit.size(), 13), h) << n;
        EXPECT_EQ(hashbig(grand.data(), grand.size(), 13), h) << n;
        uint32_t c1 = 3, b1 = 4, c2 = 3, b2 = 4;
        hashword2(mots.data(), n, &c1, &b1);
        hashlittle2(petit.data(), petit.size(), &c2, &b2);
        EXPECT_EQ(c1, c2);
        EXPECT_EQ(b1, b2);
    }
    // Every tail length, at every misalignment.
    unsigned char tampon[64];
    char const *const texte = "abcdefghijklmnopqrstuvwxyz0123456789";
    // lookup3 consumes 12-byte blocks, so lengths 0 to 25 meet each tail size from 1 to 12 at
    // least twice; the largest copy ends at byte 28 of the buffer.
    for (std::size_t n = 0; n <= 25; ++n) {
        uint32_t const reference = hashlittle(texte, n, 0);
        for (std::size_t decalage = 1; decalage < 4; ++decalage) {
            std::memcpy(tampon + decalage, texte, n);
            EXPECT_EQ(hashlittle(tampon + decalage, n, 0), reference);
        }
    }
}

TEST(DistanceL, EditDistances)
{
    struct Cas {
        char16_t const *a;
        char16_t const *b;
        int distance;
    } const cas[] = {{u"chat", u"chats", 1}, {u"chemin", u"chemise", 2}, {u"", u"abc", 3}, {u"abc", u"", 3},
                     {u"Abc", u"abc", 1},    {u"kitten", u"sitting", 3}, {u"é", u"e", 1},   {u"", u"", 0},
                     {u"flaw", u"lawn", 2},  {u"abc", u"abc", 0}};
    for (auto const &c : cas) {
        // Both argument orders are tried because the distance must be symmetric. Case and accents
        // count: "Abc" to "abc" costs 1, as does "é" to "e".
        EXPECT_EQ(nbk::DistanceL(U(c.a), U(c.b)), c.distance);
        EXPECT_EQ(nbk::DistanceL(U(c.b), U(c.a)), c.distance);
    }
    // Long strings stay cheap: two rows, not a matrix.
    std::u16string const longue(3000, u'a');
    std::u16string autre = longue;
    autre[1500] = u'b';
    EXPECT_EQ(nbk::DistanceL(U(longue), U(autre)), 1);
}

TEST(ChaineChiffreRomain, Numerals)
{
    // 4000 is written with a fourth M, and 0 and -5 give an empty string rather than an error.
    struct Cas {
        int n;
        char16_t const *texte;
    } const cas[] = {{1994, u"MCMXCIV"}, {4, u"IV"}, {3999, u"MMMCMXCIX"}, {4000, u"MMMM"}, {0, u""}, {-5, u""}, {1, u"I"}};
    for (auto const &c : cas)
        EXPECT_EQ(nbk::ChaineChiffreRomain(c.n), U(c.texte)) << c.n;
}

TEST(AjusteChainePourInterface, ThinSpacesBecomeNoBreakSpaces)
{
    UniChaine u = U(u"10\u2009000 et 2\u2009000");
    nbk::AjusteChainePourInterface(u);
    EXPECT_EQ(u, U(u"10\u00A0000 et 2\u00A0000"));
    UniChaine sans = U(u"rien");
    nbk::AjusteChainePourInterface(sans);
    EXPECT_EQ(sans, U(u"rien"));
    nbk::ChaineN n(std::u16string_view(u"10\u2009000"));
    // Adjusting n must leave a copy taken earlier with its thin space.
    nbk::ChaineN const copie = n;
    nbk::AjusteChainePourInterface(n);
    EXPECT_TRUE(n.Prete() == std::u16string_view(u"10\u00A0000"));
    EXPECT_TRUE(copie.Prete() == std::u16string_view(u"10\u2009000"));
}

TEST(UUID, RandomLowercaseTextForm)
{
    nbk::UUID const a = nbk::UUID::UUID1();
    nbk::UUID const b = nbk::UUID::UUID1();
    EXPECT_FALSE(a.Chaine().Prete() == b.Chaine().Prete());
    for (nbk::UUID const *u : {&a, &b}) {
        std::u16string_view const t = u->Chaine().Prete();
        ASSERT_EQ(t.size(), 36u);
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (i == 8 || i == 13 || i == 18 || i == 23)
                EXPECT_EQ(t[i], u'-');
            else
                EXPECT_TRUE((t[i] >= u'0' && t[i] <= u'9') || (t[i] >= u'a' && t[i] <= u'f')) << i;
        }
        // Index 14 opens the third group and holds the version digit; 4 marks a random UUID,
        // whatever the name UUID1 suggests.
        EXPECT_EQ(t[14], u'4');
    }
    // Construction from text keeps the text as given, without checking its form.
    nbk::UUID c(nbk::ChaineN(std::u16string_view(u"pas un uuid")));
    nbk::UUID d = c;
    EXPECT_TRUE(d.Chaine().Prete() == std::u16string_view(u"pas un uuid"));
}

} // namespace
