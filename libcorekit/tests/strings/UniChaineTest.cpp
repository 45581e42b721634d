#include <gtest/gtest.h>

#include <QHash>
#include <QString>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

using nbk::exceptions::IndexHorsBorne;

namespace {

// Opens up the cache fields so the tests can see the lending buffer and the
// accent cache byte that the public interface only uses indirectly.
struct Sonde : UniChaine {
    using UniChaine::UniChaine;
    explicit Sonde(UniChaine const &s) : UniChaine(s) {}
    explicit Sonde(UniChaine &&s) : UniChaine(std::move(s)) {}
    char const *Tampon() const { return DernierPret(); }
    int32_t Taille() const { return static_cast<int32_t>(TailleDernierPret()); }
    uint8_t &Accent() { return etatAccentNonBase; }
};

UniChaine U(std::u16string_view v)
{
    return UniChaine(v);
}

} // namespace

TEST(UniChaineConstruction, LengthsFollowTheSourceKind)
{
    char16_t const cinq[] = {u'a', u'b', 0, u'c', u'd'};
    EXPECT_EQ(UniChaine(u"abc", -1).Longueur(), 3);
    EXPECT_EQ(UniChaine(u"abc", -7).Longueur(), 3);
    EXPECT_EQ(UniChaine(cinq, 5).Longueur(), 5);
    EXPECT_EQ(UniChaine(cinq, 5)[2u], 0);
    EXPECT_EQ(UniChaine(cinq, 5)[4u], u'd');
    EXPECT_EQ(UniChaine(std::u16string(cinq, 5)).Longueur(), 2);
    EXPECT_EQ(UniChaine(std::u16string_view(cinq, 5)).Longueur(), 5);
    EXPECT_EQ(UniChaine(cinq, 0).Longueur(), 0);
    EXPECT_EQ(UniChaine(char16_t(0)).Longueur(), 1);
    EXPECT_EQ(UniChaine(static_cast<char16_t const *>(nullptr), -1).Longueur(), 0);
    EXPECT_EQ(UniChaine(static_cast<char16_t const *>(nullptr), 3).Longueur(), 0);
    EXPECT_EQ(UniChaine(static_cast<char16_t *>(nullptr)).Longueur(), 0);
    char16_t modifiable[] = u"xy";
    EXPECT_EQ(UniChaine(modifiable).Texte(), u"xy");
    EXPECT_TRUE(kUniChaineNulle.EstVide());
}

TEST(UniChaineConstruction, ConstantPointerAndLiteralCopyUpToTheFirstZero)
{
    // Implicit conversion, as callers passing a literal where a string is
    // expected rely on.
    UniChaine const litteral = u"\u00e9t\u00e9";
    EXPECT_EQ(litteral.Texte(), u"\u00e9t\u00e9");

    char16_t tampon[] = u"ab\0cd";
    char16_t const *constant = tampon;
    UniChaine const copie(constant);
    EXPECT_EQ(copie.Texte(), u"ab");
    EXPECT_NE(copie.Donnees(), constant);
    tampon[0] = u'z';
    EXPECT_EQ(copie.Texte(), u"ab");

    EXPECT_TRUE(UniChaine(static_cast<char16_t const *>(nullptr)).EstVide());
    EXPECT_EQ(UniChaine(u"").Longueur(), 0);
}

TEST(UniChaineConstruction, NullEightBitPointerGivesEmptyStringInEveryCode)
{
    for (int c : {0, 1, 2, 3, 4, 9, -1}) {
        auto codage = static_cast<UniChaine::Codage>(c);
        EXPECT_TRUE(UniChaine(static_cast<char const *>(nullptr), codage, -1).EstVide()) << c;
        EXPECT_TRUE(UniChaine(static_cast<char const *>(nullptr), codage, 5).EstVide()) << c;
        UniChaine s(u"garde", -1);
        s.Mets(static_cast<char const *>(nullptr), codage, -1);
        EXPECT_TRUE(s.EstVide()) << c;
    }
}

TEST(UniChaineConstruction, StaticTagLendsUtf8FromConstruction)
{
    Sonde s(u"\u00e9t\u00e9", -1, TagStatique{});
    ASSERT_NE(s.Tampon(), nullptr);
    EXPECT_STREQ(s.Tampon(), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(s.Taille(), 6);
    char const *avant = s.Tampon();
    EXPECT_EQ(s.PreteUTF8(), avant);

    Sonde v(std::u16string_view(u"ab"), TagStatique{});
    EXPECT_STREQ(v.Tampon(), "ab");
    Sonde ordinaire(u"ab", -1);
    EXPECT_EQ(ordinaire.Tampon(), nullptr);
    EXPECT_EQ(ordinaire.Taille(), 0);
    EXPECT_EQ(ordinaire.Accent(), 255);
}

TEST(UniChaineConstruction, MoveTakesTheLendingBufferAndLeavesSourceBare)
{
    Sonde source(u"d\u00e9j\u00e0", -1);
    source.Accent() = 1;
    char const *prete = source.PreteUTF8();
    Sonde cible(std::move(static_cast<UniChaine &>(source)));
    EXPECT_TRUE(source.EstVide());
    EXPECT_EQ(source.Tampon(), nullptr);
    EXPECT_EQ(source.Taille(), 0);
    EXPECT_EQ(source.Accent(), 255);
    EXPECT_EQ(cible.Tampon(), prete);
    EXPECT_EQ(cible.Accent(), 1);
    // Still readable: the pointer now belongs to the new string.
    EXPECT_STREQ(prete, "d\xC3\xA9j\xC3\xA0");
    source.Mets(u"reprise", -1);
    EXPECT_STREQ(source.PreteUTF8(), "reprise");
}

TEST(UniChaineConstruction, CopyAndAssignmentNeverShareTheLendingBuffer)
{
    UniChaine original(u"abc", -1);
    char const *pretOriginal = original.PreteUTF8();
    UniChaine copie(original);
    copie.MetsCarAIndex(u'z', 0);
    char const *pretCopie = copie.PreteUTF8();
    EXPECT_NE(pretCopie, pretOriginal);
    EXPECT_STREQ(pretOriginal, "abc");
    EXPECT_STREQ(pretCopie, "zbc");

    // Copy assignment keeps the destination's own (now stale) buffer.
    UniChaine cible(u"xy", -1);
    char const *pretCible = cible.PreteUTF8();
    cible = original;
    EXPECT_EQ(cible.Texte(), u"abc");
    EXPECT_STREQ(pretCible, "xy");
    EXPECT_STREQ(pretOriginal, "abc");

    // Move assignment: each string keeps its own lending buffer.
    UniChaine source(u"long texte", -1);
    char const *pretSource = source.PreteUTF8();
    UniChaine dest(u"court", -1);
    char const *pretDest = dest.PreteUTF8();
    dest = std::move(source);
    EXPECT_EQ(dest.Texte(), u"long texte");
    EXPECT_TRUE(source.EstVide());
    EXPECT_STREQ(pretSource, "long texte");
    EXPECT_STREQ(pretDest, "court");
    EXPECT_STREQ(source.PreteUTF8(), "");
    EXPECT_STREQ(pretSource, "long texte"); // a lent form is never rewritten
}

TEST(UniChaineConstruction, SelfAssignmentChangesNothing)
{
    UniChaine s(u"m\u00eame", -1);
    UniChaine &ref = s;
    s = ref;
    EXPECT_EQ(s.Texte(), u"m\u00eame");
    s = std::move(ref);
    EXPECT_EQ(s.Texte(), u"m\u00eame");
}

TEST(UniChaineConstruction, AccentCacheByteFollowsTheText)
{
    Sonde base(u"e\u0301", -1);
    base.Accent() = 1;
    Sonde copie(static_cast<UniChaine const &>(base));
    EXPECT_EQ(copie.Accent(), 1);

    // A text without decomposed accents given by copy, move or Qt assignment
    // never keeps the earlier yes.
    UniChaine neutre(u"abc", -1);
    struct Cas {
        char const *nom;
        void (*donne)(UniChaine &, UniChaine &);
    } cas[] = {
        {"copy", [](UniChaine &c, UniChaine &n) { c = n; }},
        {"move", [](UniChaine &c, UniChaine &n) { UniChaine t(n); c = std::move(t); }},
        {"Qt", [](UniChaine &c, UniChaine &) { c = QString("abc"); }},
        {"Mets units", [](UniChaine &c, UniChaine &) { c.Mets(u"abc", -1); }},
        {"Mets bytes", [](UniChaine &c, UniChaine &) { c.Mets("abc", UniChaine::kCodageUTF8, -1); }},
        {"Vide", [](UniChaine &c, UniChaine &) { c.Vide(); }},
        {"MetsCarAIndex", [](UniChaine &c, UniChaine &) { c.MetsCarAIndex(u'a', 0); }},
    };
    for (auto const &k : cas) {
        Sonde s(static_cast<UniChaine const &>(base));
        s.Accent() = 1;
        k.donne(s, neutre);
        EXPECT_EQ(s.Accent(), 255) << k.nom;
    }
}

TEST(UniChaineConstruction, MetsAcceptsItsOwnUnitsAndLentBytes)
{
    UniChaine s(u"abcd", -1);
    s.Mets(s.Donnees() + 1, -1);
    EXPECT_EQ(s.Texte(), u"bcd");
    s.Mets(s.Donnees(), 2);
    EXPECT_EQ(s.Texte(), u"bc");

    UniChaine t(u"\u00e9t\u00e9", -1);
    t.Mets(t.PreteUTF8(), UniChaine::kCodageUTF8, -1);
    EXPECT_EQ(t.Texte(), u"\u00e9t\u00e9");
}

TEST(UniChaineAccess, IndexingThrowsPastTheEndAndAnswersZeroBelowZero)
{
    UniChaine const s(u"abc", -1);
    EXPECT_EQ(s[2u], u'c');
    EXPECT_THROW(s[3u], IndexHorsBorne);
    EXPECT_THROW(s[0x80000000u], IndexHorsBorne);
    EXPECT_THROW(s[0xFFFFFFFFu], IndexHorsBorne);
    EXPECT_EQ(s[-1], 0);
    EXPECT_EQ(s[1], u'b');
    EXPECT_THROW(s[3], IndexHorsBorne);
    EXPECT_EQ(s[int64_t{-1}], 0);
    EXPECT_EQ(s[int64_t{0}], u'a');
    EXPECT_THROW(s[int64_t{1} << 32], IndexHorsBorne);
    EXPECT_THROW(UniChaine()[0u], IndexHorsBorne);
}

TEST(UniChaineAccess, CarDepuisFinCountsTheLastUnitAsOne)
{
    UniChaine const s(u"abc", -1);
    struct Cas {
        int k;
        char16_t attendu;
    } cas[] = {{1, u'c'}, {2, u'b'}, {3, u'a'}, {4, 0}, {1000, 0}};
    for (auto const &c : cas)
        EXPECT_EQ(s.CarDepuisFin(c.k), c.attendu) << c.k;
    EXPECT_THROW(s.CarDepuisFin(0), IndexHorsBorne);
    EXPECT_THROW(s.CarDepuisFin(-1), IndexHorsBorne);
    EXPECT_THROW(s.CarDepuisFin(INT32_MIN), IndexHorsBorne);
}

TEST(UniChaineAccess, FirstAndLastUnits)
{
    EXPECT_EQ(UniChaine().PremierCar(), 0);
    EXPECT_EQ(UniChaine().DernierCar(), 0);
    EXPECT_EQ(U(u"xyz").PremierCar(), u'x');
    EXPECT_EQ(U(u"xyz").DernierCar(), u'z');
}

TEST(UniChaineAccess, MetsCarAIndexWritesBelowTheLengthAndThrowsAtIt)
{
    UniChaine s(u"abc", -1);
    s.MetsCarAIndex(u'X', 2);
    EXPECT_EQ(s.Texte(), u"abX");
    EXPECT_THROW(s.MetsCarAIndex(u'Y', 3), IndexHorsBorne);
    EXPECT_THROW(s.MetsCarAIndex(u'Y', 0xFFFFFFFFu), IndexHorsBorne);
    EXPECT_EQ(s.Texte(), u"abX");
    UniChaine vide;
    EXPECT_THROW(vide.MetsCarAIndex(u'Y', 0), IndexHorsBorne);
    EXPECT_TRUE(vide.EstVide());
}

TEST(UniChaineAccess, DonneFinDuCaractereSpansPairsSelectorsAndSkinTones)
{
    struct Cas {
        std::u16string texte;
        int i;
        int attendu;
    } cas[] = {
        {u"a", 0, 1},
        {u"\U0001F600\uFE0F", 0, 3},
        {u"\U0001F44D\U0001F3FD", 0, 4},
        {u"\xD83D" u"b", 0, 1},
        {u"ab", 2, 2},
        {u"", 0, 0},
        {u"a\uFE0F", 0, 2},
        {u"a\uFE0F\uFE0F", 0, 2},
        // One selector is absorbed, and no skin tone after it.
        {u"\U0001F44D\uFE0F\U0001F3FD", 0, 3},
        {u"a\U0001F3FB", 0, 3},
        {u"\U0001F3FB", 0, 2},
        {u"\uFE0Fx", -1, 1},
        {u"xy", -1, 0},
        {u"a\xD83C", 0, 1},
    };
    for (auto const &c : cas)
        EXPECT_EQ(UniChaine(c.texte).DonneFinDuCaractere(c.i), c.attendu)
            << "at " << c.i << " in a text of " << c.texte.size() << " units";
}

TEST(UniChaineAccess, HashDependsOnUnitsOnly)
{
    UniChaine a(u"clef", -1);
    UniChaine b(u"clef", -1, TagStatique{});
    a.PreteUniCString(0, nullptr, nullptr, false);
    EXPECT_EQ(a.hash(), b.hash());
    EXPECT_NE(a.hash(), U(u"cle").hash());
    EXPECT_EQ(a.hash(), qHash(QStringView(u"clef"), 0));
    nbk::Objet const &o = a;
    EXPECT_EQ(o.hash(), b.hash());
}

TEST(UniChaineLending, EachFormIsLentOnceAndNeverRewritten)
{
    Sonde s(u"abcdef", -1);
    char16_t const *large = s.PreteUniCString(0, nullptr, nullptr, false);
    EXPECT_EQ(s.Taille(), 14);
    char const *court = s.PreteUTF8();
    EXPECT_EQ(s.Taille(), 7);
    EXPECT_EQ(s.PreteUTF8(), court);
    EXPECT_EQ(s.PreteUniCString(0, nullptr, nullptr, false), large);
    EXPECT_EQ(std::u16string(large), u"abcdef");
    // A changed text is a new form; the old one stays as it was lent.
    s.Mets(u"ab", -1);
    char const *apres = s.PreteUTF8();
    EXPECT_STREQ(apres, "ab");
    EXPECT_STREQ(court, "abcdef");
    // Forms past the kept number go, the latest ones stay.
    for (int i = 0; i < 20; ++i) {
        s.Mets(std::u16string(static_cast<std::size_t>(i + 1), u'x'));
        EXPECT_EQ(std::string(s.PreteUTF8()), std::string(static_cast<std::size_t>(i + 1), 'x'));
    }
    EXPECT_STREQ(s.PreteUTF8(), "xxxxxxxxxxxxxxxxxxxx");
}

TEST(UniChaineLending, ValueConversionLeavesTheLendingBufferAlone)
{
    // The conversion needs more room than the two bytes lent: through the
    // lending buffer it would move it and leave the lent bytes dangling.
    char16_t const unites[] = {u'd', u'\u00e9', u'j', u'\u00e0', 0, u'x'};
    Sonde s(u"a", -1);
    char const *lue = s.PreteUTF8();
    char const *tampon = s.Tampon();
    s.Mets(unites, 6);
    std::u16string const copie = s;
    EXPECT_EQ(copie, u"d\u00e9j\u00e0"); // up to the first zero unit
    EXPECT_EQ(s.Tampon(), tampon);
    EXPECT_STREQ(lue, "a");

    // Many threads converting one string at once.
    UniChaine const partagee(std::u16string(300, u'\u00e9'));
    std::vector<std::thread> fils;
    std::atomic<int> justes{0};
    for (int f = 0; f < 4; ++f)
        fils.emplace_back([&] {
            for (int i = 0; i < 200; ++i)
                if (static_cast<std::u16string>(partagee).size() == 300)
                    ++justes;
        });
    for (std::thread &f : fils)
        f.join();
    EXPECT_EQ(justes.load(), 800);
}

TEST(UniChaineConstruction, FromEngineStringKeepsEveryUnit)
{
    char16_t const unites[] = {u'a', 0, u'\u00e9'};
    nbk::ChaineN const n(std::u16string_view(unites, 3));
    UniChaine const s(n);
    EXPECT_EQ(s.Texte(), std::u16string(unites, 3));
    EXPECT_TRUE(UniChaine(nbk::ChaineN()).EstVide());
}
