#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

namespace {

struct Cas {
    char const *nom;
    std::u16string_view version;
    std::u16string_view base;
    std::u16string_view autre;
    bool fusionne;
    std::u16string_view attendu; // the string afterwards (unchanged on a conflict)
};

// Each case runs on both string classes.
Cas const kCas[] = {
    {"only the other changed", u"abc", u"abc", u"abd", true, u"abd"},
    {"only this one changed", u"abX", u"abc", u"abc", true, u"abX"},
    {"edits at different places", u"abXc", u"abc", u"abcY", true, u"abXcY"},
    {"same replacement on both sides", u"aXc", u"abc", u"aXc", true, u"aXc"},
    {"deletion here, insertion elsewhere", u"ac", u"abc", u"abcZ", true, u"acZ"},
    {"different replacements of one unit", u"aXc", u"abc", u"aYc", false, u"aXc"},
    // A replacement is a deletion and an insertion: both sides delete the same
    // unit and only one inserts, so the edits agree unit by unit.
    {"deletion against replacement", u"ac", u"abc", u"aYc", true, u"aYc"},
    {"different insertions at one place", u"X", u"", u"Y", false, u"X"},
    {"three empty strings", u"", u"", u"", true, u""},
    {"everything deleted here", u"", u"abc", u"abc", true, u""},
    {"insertion into an empty base", u"", u"", u"new", true, u"new"},
    // Long enough for the engine string's shared blocks, with edits far apart.
    {"long texts", u"The quick brown fox jumps over the lazy dog.", u"The quick brown fox jumps over the lazy dog",
     u"A quick brown fox jumps over the lazy dog", true, u"A quick brown fox jumps over the lazy dog."},
    // Surrogate pairs are units like any other.
    {"characters outside the basic plane", u"a\U0001F600b", u"ab", u"abc", true, u"a\U0001F600bc"},
    {"zero units", std::u16string_view(u"a\0b", 3), std::u16string_view(u"a\0", 2),
     std::u16string_view(u"Za\0", 3), true, std::u16string_view(u"Za\0b", 4)},
    {"case matters", u"ABC", u"abc", u"abd", false, u"ABC"},
    // Edits that touch without overlapping: a capital carried onto a correction
    // next to it, either way round.
    {"adjacent edits", u"Coeur", u"coeur", u"c\u0153ur", true, u"C\u0153ur"},
    {"adjacent edits the other way", u"c\u0153ur", u"coeur", u"Coeur", true, u"C\u0153ur"},
    {"adjacent replacements", u"Xbc", u"abc", u"aYc", true, u"XYc"},
    {"insertion before a replaced span", u"aXbc", u"abc", u"aYc", true, u"aXYc"},
    {"insertion after a replaced span", u"abXc", u"abc", u"aYc", true, u"aYXc"},
    {"deletion next to a replacement", u"bcd", u"abcd", u"aXcd", true, u"Xcd"},
    {"insertion inside a replaced span", u"abXcd", u"abcd", u"aYd", false, u"abXcd"},
    {"overlapping replacements", u"aXYd", u"abcd", u"abZW", false, u"aXYd"},
};

std::u16string Texte(nbk::ChaineN const &c)
{
    return std::u16string(c.Prete());
}

// Opens the accent cache byte, which every text change must reset.
struct Sonde : UniChaine {
    using UniChaine::UniChaine;
    uint8_t &Accent() { return etatAccentNonBase; }
};

} // namespace

TEST(Fusion3, UniChaine)
{
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        UniChaine s(c.version);
        EXPECT_EQ(s.AppliqueDiff3(UniChaine(c.base), UniChaine(c.autre)), c.fusionne);
        EXPECT_EQ(s.Texte(), c.attendu);
    }
}

TEST(Fusion3, ChaineN)
{
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        nbk::ChaineN s(c.version);
        EXPECT_EQ(s.AppliqueDiff3(nbk::ChaineN(c.base), nbk::ChaineN(c.autre)), c.fusionne);
        EXPECT_EQ(Texte(s), c.attendu);
    }
}

TEST(Fusion3, ChaineNStorageKinds)
{
    // A borrowed constant and a shared block both become owned text of their own.
    static char16_t const constante[] = u"abc";
    nbk::ChaineN empruntee(constante, TagStatique{});
    EXPECT_TRUE(empruntee.AppliqueDiff3(nbk::ChaineN(u"abc"), nbk::ChaineN(u"abcd")));
    EXPECT_EQ(Texte(empruntee), u"abcd");
    EXPECT_EQ(std::u16string(constante), u"abc");

    nbk::ChaineN const longue(u"a text long enough to live in a shared block");
    nbk::ChaineN partagee = longue;
    EXPECT_TRUE(partagee.AppliqueDiff3(longue, nbk::ChaineN(u"a text long enough to live in a shared block!")));
    EXPECT_EQ(Texte(partagee), u"a text long enough to live in a shared block!");
    EXPECT_EQ(Texte(longue), u"a text long enough to live in a shared block");
}

TEST(Fusion3, TheStringMayBeOneOfItsOwnArguments)
{
    UniChaine u(std::u16string_view(u"abc"));
    EXPECT_TRUE(u.AppliqueDiff3(u, UniChaine(std::u16string_view(u"abd"))));
    EXPECT_EQ(u.Texte(), u"abd");
    EXPECT_TRUE(u.AppliqueDiff3(UniChaine(std::u16string_view(u"abc")), u));
    EXPECT_EQ(u.Texte(), u"abd");

    nbk::ChaineN n(u"abc");
    EXPECT_TRUE(n.AppliqueDiff3(n, nbk::ChaineN(u"xbc")));
    EXPECT_EQ(Texte(n), u"xbc");
}

TEST(Fusion3, AMergeResetsTheAccentCacheAndAConflictKeepsIt)
{
    Sonde s(std::u16string_view(u"abc"));
    s.Accent() = 0;
    EXPECT_TRUE(s.AppliqueDiff3(UniChaine(std::u16string_view(u"abc")), UniChaine(std::u16string_view(u"abe\u0301"))));
    EXPECT_EQ(s.Accent(), 255);

    s.Accent() = 1;
    EXPECT_FALSE(s.AppliqueDiff3(UniChaine(std::u16string_view(u"abx")), UniChaine(std::u16string_view(u"aby"))));
    EXPECT_EQ(s.Accent(), 1);
}
