#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/foundation/QorvLocale.h"
#include "libcorekit/foundation/RoutinesAssociation.h"
#include "libcorekit/strings/ChaineN.h"

namespace {

TEST(ChaineLocalisable, EqualityAndOrderByFieldThenBytes)
{
    ChaineLocalisable const sans("Ouvrir", "", "Noyau");
    ChaineLocalisable const avec("Ouvrir", "menu", "Noyau");
    EXPECT_FALSE(sans == avec);
    EXPECT_TRUE(sans < avec);
    EXPECT_TRUE(ChaineLocalisable::ChaineNonLocalisable("abc") < ChaineLocalisable("abc", "x", ""));
    EXPECT_TRUE(ChaineLocalisable("abc", "", "") == ChaineLocalisable::ChaineNonLocalisable("abc"));
    // Bytes compare unsigned: "é" (C3 A9) sorts after every ASCII letter.
    EXPECT_TRUE(ChaineLocalisable("z", "", "") < ChaineLocalisable("\xc3\xa9", "", ""));
    EXPECT_TRUE(ChaineLocalisable("ab", "", "") < ChaineLocalisable("abc", "", ""));
    EXPECT_EQ(ChaineLocalisable() <=> ChaineLocalisable(), std::strong_ordering::equal);
    ChaineLocalisable copie = avec;
    EXPECT_TRUE(copie == avec);
    EXPECT_EQ(copie.Contexte(), "menu");

    ChaineLocalisablePluriel const p1("fichier", "fichiers", "", "Noyau");
    ChaineLocalisablePluriel const p2("fichier", "fichiers", "x", "Noyau");
    EXPECT_TRUE(p1 < p2);
    EXPECT_TRUE(ChaineLocalisablePluriel::ChaineNonLocalisable("a", "b") == ChaineLocalisablePluriel("a", "b", "", ""));
    EXPECT_EQ(p2.Pluriel(), "fichiers");
}

TEST(QorvLocale, CopiesShareTheLocale)
{
    QorvLocale a;
    EXPECT_EQ(a.Locale(), std::locale());
    QorvLocale b(std::locale::classic());
    QorvLocale c = b;
    EXPECT_EQ(c.Locale(), std::locale::classic());
    a = c;
    EXPECT_EQ(a.Locale(), b.Locale());
    QorvLocale d(std::move(c));
    EXPECT_EQ(d.Locale(), std::locale::classic());
}

TEST(Associations, LookUps)
{
    std::vector<nbk::ChaineN> table{nbk::ChaineN(std::u16string_view(u"a")), nbk::ChaineN(std::u16string_view(u"b")),
                                    nbk::ChaineN(std::u16string_view(u"k")), nbk::ChaineN(std::u16string_view(u"c")),
                                    nbk::ChaineN(std::u16string_view(u"d")), nbk::ChaineN(std::u16string_view(u"k"))};
    nbk::ChaineN const cle(std::u16string_view(u"k"));
    EXPECT_EQ(ValAssoc(table.data(), 0, cle), -1);
    EXPECT_EQ(ValAssoc(table.data(), 6, cle), 2);
    EXPECT_EQ(ValAssoc(table.data(), 2, cle), -1);
    EXPECT_TRUE(ChnAssoc(table.data(), 3).Prete() == std::u16string_view(u"c"));

    std::vector<nbk::ChaineN> articles{nbk::ChaineN(std::u16string_view(u"le")), nbk::ChaineN(std::u16string_view(u"la")),
                                       nbk::ChaineN(std::u16string_view(u"les")), nbk::ChaineN()};
    nbk::ChaineN const texte(std::u16string_view(u"lesquels"));
    EXPECT_EQ(ValAssocLg(articles.data(), texte, 3), 2);
    EXPECT_EQ(ValAssocLg(articles.data(), texte, 4), -1);
    EXPECT_EQ(ValAssocLg(articles.data(), texte, 2), 0);
    EXPECT_EQ(ValAssocLg(articles.data(), nbk::ChaineN(std::u16string_view(u"la")), 2), 1);
    EXPECT_EQ(ValAssocLg(articles.data(), nbk::ChaineN(std::u16string_view(u"l")), 3), -1);
}

TEST(BitFields, CopyKeepsTheOtherDestinationBits)
{
    unsigned char const un[2] = {0x03, 0x80};
    unsigned char const zero[2] = {0x03, 0x00};
    unsigned char d = 0x00;
    CopieBitsDansMots(un, 6, &d, 0, 3);
    EXPECT_EQ(d, 0xE0);
    d = 0x00;
    CopieBitsDansMots(zero, 6, &d, 0, 3);
    EXPECT_EQ(d, 0xC0);
    d = 0xFF;
    CopieBitsDansMots(zero, 0, &d, 2, 4);
    EXPECT_EQ(d, 0xC3);
    d = 0x5A;
    CopieBitsDansMots(un, 0, &d, 0, 0);
    CopieBitsDansMots(un, 0, &d, 0, -3);
    EXPECT_EQ(d, 0x5A);
}

TEST(BitFields, ReadsFieldsWithinTheArrayOnly)
{
    // Exact-size heap arrays: any read before or after them is caught by the
    // address sanitizer.
    auto octets = std::make_unique<unsigned char[]>(5);
    unsigned char const valeurs[5] = {0x12, 0x34, 0x56, 0x78, 0x9A};
    std::copy(valeurs, valeurs + 5, octets.get());
    struct Cas {
        uint64_t position;
        unsigned n;
        uint32_t attendu;
    } const cas[] = {{4, 12, 0x234}, {28, 8, 0x89}, {0, 32, 0x12345678}, {8, 32, 0x3456789A}, {39, 1, 0}, {32, 8, 0x9A}, {1, 3, 1}};
    for (auto const &c : cas) {
        uint64_t p = c.position;
        EXPECT_EQ(DonneBitsDansMots(octets.get(), &p, c.n, true), c.attendu) << c.position;
        EXPECT_EQ(p, c.position + c.n);
    }
    // Unaligned start: the field is still read from the array's own bytes.
    auto decale = std::make_unique<unsigned char[]>(6);
    std::copy(valeurs, valeurs + 5, decale.get() + 1);
    uint64_t p = 8 + 28;
    EXPECT_EQ(DonneBitsDansMots(decale.get(), &p, 8, true), 0x89u);

    // Little-endian words: the word 0x12345678 stored as 78 56 34 12.
    auto mots = std::make_unique<unsigned char[]>(8);
    unsigned char const le[8] = {0x78, 0x56, 0x34, 0x12, 0xDE, 0xBC, 0x9A, 0xF0};
    std::copy(le, le + 8, mots.get());
    struct CasLE {
        uint64_t position;
        unsigned n;
        uint32_t attendu;
    } const casLE[] = {{4, 12, 0x234}, {0, 32, 0x12345678}, {28, 8, 0x8F}, {32, 32, 0xF09ABCDE}, {60, 4, 0xE}};
    for (auto const &c : casLE) {
        uint64_t q = c.position;
        EXPECT_EQ(DonneBitsDansMots(mots.get(), &q, c.n, false), c.attendu) << c.position;
        EXPECT_EQ(q, c.position + c.n);
    }
}

} // namespace
