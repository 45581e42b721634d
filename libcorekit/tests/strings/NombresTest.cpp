// Numbers written into and read from both string classes: bases and filling,
// fixed notation, the readers on damaged and overlong text, and independence
// from the process locale.

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "libcorekit/tests/strings/DeuxClasses.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Localisation.h"

using namespace deux_classes;
using nbk::ChaineN;

namespace {

// Integer writing cases that both classes share (bases 2 to 16, capital or small digits).
struct CasEntier {
    int64_t valeur;
    int base;
    int largeur;
    bool zeros;
    bool aDroite;
    std::u16string attendu; // small digits; nbk::ChaineN writes them in capitals
};

std::vector<CasEntier> const kCasEntiers = {
    {255, 16, 0, false, false, u"ff"},
    {7, 10, 3, true, false, u"007"},
    {7, 10, 3, false, true, u"7  "},
    {7, 10, 3, true, true, u"700"},
    {7, 10, 3, false, false, u"  7"},
    {12345, 10, 3, true, false, u"12345"},
    {-5, 10, 4, true, false, u"00-5"},
    {-5, 10, 4, false, true, u"-5  "},
    {0, 10, 0, false, false, u"0"},
    {0, 2, 0, false, false, u"0"},
    {5, 2, 8, true, false, u"00000101"},
    {-2147483648LL, 10, 0, false, false, u"-2147483648"},
    {std::numeric_limits<int64_t>::min(), 10, 0, false, false, u"-9223372036854775808"},
    {std::numeric_limits<int64_t>::max(), 16, 0, false, false, u"7fffffffffffffff"},
    {-255, 16, 0, false, false, u"-ff"},
};

std::u16string Majuscules(std::u16string s)
{
    for (char16_t &c : s)
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
    return s;
}

TEST(Nombres, IntegersInBothClasses)
{
    for (auto const &c : kCasEntiers) {
        std::string const nom = std::to_string(c.valeur) + " base " + std::to_string(c.base) + " width " +
                                std::to_string(c.largeur);
        EXPECT_EQ(UniChaine::DepuisNombre(c.valeur, c.base, c.largeur, c.zeros, c.aDroite).Texte(), c.attendu) << nom;
        EXPECT_EQ(Texte(ChaineN::DepuisNombre(c.valeur, static_cast<std::size_t>(c.base),
                                              static_cast<std::size_t>(c.largeur), c.zeros, c.aDroite)),
                  Majuscules(c.attendu))
            << nom;
        // The narrower overloads agree where the value fits them.
        if (c.valeur >= std::numeric_limits<int>::min() && c.valeur <= std::numeric_limits<int>::max()) {
            int const v = static_cast<int>(c.valeur);
            EXPECT_EQ(UniChaine::DepuisNombre(v, c.base, c.largeur, c.zeros, c.aDroite).Texte(), c.attendu) << nom;
            EXPECT_EQ(Texte(ChaineN::DepuisNombre(v, static_cast<std::size_t>(c.base),
                                                  static_cast<std::size_t>(c.largeur), c.zeros, c.aDroite)),
                      Majuscules(c.attendu))
                << nom;
        }
    }
}

TEST(Nombres, UnsignedExtremesAndLargeBases)
{
    uint64_t const max = std::numeric_limits<uint64_t>::max();
    EXPECT_EQ(UniChaine::DepuisNombre(max, 10, 0, false, false).Texte(), u"18446744073709551615");
    EXPECT_EQ(UniChaine::DepuisNombre(max, 2, 0, false, false).Texte(), std::u16string(64, u'1'));
    EXPECT_EQ(Texte(ChaineN::DepuisNombre(max, 2, 0, false, false)), std::u16string(64, u'1'));
    EXPECT_EQ(UniChaine::DepuisNombre(4000000000u, 0, 0, false, false).Texte(), u"4000000000");
    EXPECT_EQ(Texte(ChaineN::DepuisNombre(4000000000u, 10, 0, false, false)), u"4000000000");
    // UniChaine goes on with small letters up to base 36; base 0 means 10.
    EXPECT_EQ(UniChaine::DepuisNombre(35, 36, 0, false, false).Texte(), u"z");
    EXPECT_EQ(UniChaine::DepuisNombre(36 * 36 - 1, 36, 0, false, false).Texte(), u"zz");
    EXPECT_EQ(UniChaine::DepuisNombre(-42, 0, 0, false, false).Texte(), u"-42");
    EXPECT_EQ(UniChaine::DepuisNombre(7, 10, -3, true, false).Texte(), u"7");
}

TEST(Nombres, BasesOutsideTheDigitTablesThrow)
{
    // Base 1 never reaches zero; bases past the table would read beyond it.
    for (int base : {1, -1, -10, 37, 100, std::numeric_limits<int>::max()}) {
        EXPECT_THROW(UniChaine::DepuisNombre(5, base, 0, false, false), nbk::exceptions::IndexHorsBorne) << base;
        EXPECT_THROW(UniChaine::DepuisNombre(uint64_t(5), base, 0, false, false), nbk::exceptions::IndexHorsBorne)
            << base;
    }
    for (std::size_t base : {std::size_t(0), std::size_t(1), std::size_t(17), std::size_t(36), SIZE_MAX}) {
        EXPECT_THROW(ChaineN::DepuisNombre(5, base, 0, false, false), nbk::exceptions::IndexHorsBorne) << base;
        EXPECT_THROW(ChaineN::DepuisNombre(uint64_t(5), base, 0, false, false), nbk::exceptions::IndexHorsBorne)
            << base;
    }
    EXPECT_EQ(ExplicationDe([] { ChaineN::DepuisNombre(5, 17, 0, false, false); }),
              ExplicationDe([] { nbk::exceptions::LanceIndexHorsBorne(17, 2, 16); }));
}

TEST(Nombres, FixedNotationOfUniChaine)
{
    struct Cas {
        double valeur;
        int decimales;
        std::u16string attendu;
    };
    double const inf = std::numeric_limits<double>::infinity();
    std::vector<Cas> const cas = {
        {1234.5, 2, u"1234.50"},
        {1234.5, 0, u"1234"},
        {-1.25, 1, u"-1.2"}, // ties go to even, as the C library writes them
        {0.5, 0, u"0"},
        {1.5, 10, u"1.5000000000"},
        {-0.0, 2, u"-0.00"},
        {1e20, 0, u"100000000000000000000"},
        {1.5, -3, u"2"},
        {inf, 2, u"inf"},
        {-inf, 2, u"-inf"},
        {std::nan(""), 2, u"nan"},
    };
    for (auto const &c : cas)
        EXPECT_EQ(UniChaine::DepuisNombre(c.valeur, c.decimales).Texte(), c.attendu) << c.valeur << " " << c.decimales;
    // Far more decimals than a double holds: exact digits, then zeros.
    std::u16string const long_ = UniChaine::DepuisNombre(0.5, 2000).Texte();
    EXPECT_EQ(long_.size(), 2002u);
    EXPECT_EQ(long_.substr(0, 3), u"0.5");
    EXPECT_EQ(long_.find_first_not_of(u'0', 3), std::u16string::npos);
}

TEST(Nombres, FixedNotationOfChaineN)
{
    struct Cas {
        double valeur;
        std::size_t decimales;
        std::size_t largeur;
        bool zeros;
        bool aDroite;
        std::u16string attendu;
    };
    double const inf = std::numeric_limits<double>::infinity();
    std::vector<Cas> const cas = {
        {1.005, 2, 0, false, false, u"1.00"}, // scaled, just below 100.5
        {0.125, 2, 0, false, false, u"0.13"}, // half away from zero
        {2.5, 0, 0, false, false, u"3"},
        {0.5, 0, 0, false, false, u"1"},
        {1234.5678, 2, 10, true, false, u"0001234.57"},
        {1.5, 2, 8, false, true, u"1.50    "},
        {-0.001, 2, 0, false, false, u"-0.00"},
        {-0.0, 2, 0, false, false, u"0.00"},
        {-1234.5678, 2, 10, true, false, u"-0001234.57"}, // the sign is outside the width
        {0.0, 3, 0, false, false, u"0.000"},
        {3.0, 100, 0, false, false, u"3." + std::u16string(100, u'0')},
        // Past 2^64 once scaled: written exactly instead of converted undefinedly.
        {1e19, 0, 0, false, false, u"10000000000000000000"},
        {18446744073709551616.0, 0, 0, false, false, u"18446744073709551616"},
        {1e22, 2, 0, false, false, u"1" + std::u16string(22, u'0') + u".00"},
        {-1e20, 1, 0, false, false, u"-100000000000000000000.0"},
        {1.5, 30, 0, false, false, u"1.5" + std::u16string(29, u'0')},
        {inf, 2, 6, true, false, u"   inf"},
        {-inf, 2, 0, false, false, u"-inf"},
        {std::nan(""), 2, 5, false, true, u"nan  "},
    };
    for (auto const &c : cas)
        EXPECT_EQ(Texte(ChaineN::DepuisNombre(c.valeur, c.decimales, c.largeur, c.zeros, c.aDroite)), c.attendu)
            << c.valeur << " " << c.decimales;
    // Many decimals no longer overflow a fixed buffer.
    std::u16string const beaucoup = Texte(ChaineN::DepuisNombre(0.25, 5000, 0, false, false));
    EXPECT_EQ(beaucoup.size(), 5002u);
    EXPECT_EQ(beaucoup.substr(0, 4), u"0.25");
    EXPECT_EQ(beaucoup.find_first_not_of(u'0', 4), std::u16string::npos);
    EXPECT_EQ(Texte(ChaineN::DepuisNombre(5e-324, 400, 0, false, false)).size(), 402u);
}

// The readers of both classes on the same texts, damaged ones included.
struct CasLecture {
    std::u16string texte;
    int entier;
    int hex;
    double reel;
};

std::vector<CasLecture> const kCasLectures = {
    {u" 42abc", 42, 0, 42.0},
    {u"abc", 0, 0xabc, 0.0},
    {u"", 0, 0, 0.0},
    {u"-", 0, 0, 0.0},
    {u"+7", 7, 0, 7.0},
    {u"\t\n -12.5e1x", -12, 0, -125.0},
    {u"99999999999", 2147483647, static_cast<int>(0x99999999u), 99999999999.0},
    {u"-99999999999999999999999", std::numeric_limits<int>::min(), 0, -99999999999999999999999.0},
    {u"2147483647", 2147483647, static_cast<int>(0x2147483647ull & 0xFFFFFFFFu), 2147483647.0},
    {u"-2147483648", std::numeric_limits<int>::min(), 0, -2147483648.0},
    {u"7fffffff", 7, 2147483647, 7.0},
    {u"ffffffff", 0, -1, 0.0},
    {u"1F", 1, 31, 1.0},
    {u"0x1F", 0, 0, 31.0},
    {u"g1", 0, 0, 0.0},
    {u"1.5", 1, 1, 1.5},
    {u"1,5", 1, 1, 1.0},
    {u".5", 0, 0, 0.5},
    {u"1e400", 1, 0x1e400, std::numeric_limits<double>::infinity()},
    {u"-inf", 0, 0, -std::numeric_limits<double>::infinity()},
    {u"Infinity", 0, 0, std::numeric_limits<double>::infinity()},
    {u"1e-400", 1, 0x1e, 0.0},
    // Non-ASCII units stop a number: a no-break space, a full-width digit, a lone surrogate.
    {u"\u00A012", 0, 0, 0.0},
    {u"1\uFF12", 1, 1, 1.0},
    {u"3\xD800" u"4", 3, 3, 3.0},
    {u"\xDC00" u"5", 0, 0, 0.0},
    {std::u16string(u"12\0" u"34", 5), 12, 0x12, 12.0},
    {u"--5", 0, 0, 0.0},
};

TEST(Nombres, ReadersOfBothClassesOnGoodAndDamagedText)
{
    PourLesDeux([](auto *type) {
        using S = std::remove_pointer_t<decltype(type)>;
        for (auto const &c : kCasLectures) {
            std::string const nom = Nom(type) + " '" + Montre(c.texte) + "'";
            S const s(c.texte);
            EXPECT_EQ(s.DonneEntier(), c.entier) << nom;
            EXPECT_EQ(s.DonneEntierHex(), c.hex) << nom;
            EXPECT_EQ(s.DonneDouble(), c.reel) << nom;
        }
        EXPECT_TRUE(std::isnan(S(std::u16string_view(u" nan")).DonneDouble()));
        EXPECT_EQ(S().DonneEntier(), 0);
        EXPECT_EQ(S().DonneDouble(), 0.0);
    });
}

TEST(Nombres, UnsignedReaderOfUniChaine)
{
    struct Cas {
        std::u16string texte;
        unsigned int attendu;
    };
    for (auto const &c : std::vector<Cas>{{u"42", 42},
                                          {u"  +42x", 42},
                                          {u"-1", 4294967295u},
                                          {u"4294967295", 4294967295u},
                                          {u"-4294967295", 1},
                                          {u"007", 7}})
        EXPECT_EQ(U(c.texte).DonneEntierss(), c.attendu) << Montre(c.texte);
    for (std::u16string const texte : {u"abc", u"", u"-", u" + 1", u"\u00A01", u"\xD800" u"1"}) {
        try {
            U(texte).DonneEntierss();
            ADD_FAILURE() << Montre(texte) << " read";
        } catch (std::invalid_argument const &e) {
            EXPECT_STREQ(e.what(), "invalid stoul argument");
        }
    }
    for (std::u16string const texte : {u"4294967296", u"-4294967296", u"99999999999999999999999999"}) {
        try {
            U(texte).DonneEntierss();
            ADD_FAILURE() << Montre(texte) << " read";
        } catch (std::out_of_range const &e) {
            EXPECT_STREQ(e.what(), "stoul argument out of range");
        }
    }
}

// A process locale with a comma for decimals must not change text meant for
// files and peers.
class LocaleDuProcessus : public ::testing::Test {
protected:
    void SetUp() override
    {
        ancienne = std::setlocale(LC_ALL, nullptr);
        for (char const *nom : {"fr_FR.UTF-8", "fr_CA.UTF-8", "fr_FR.utf8", "de_DE.UTF-8", "fr_FR"})
            if (std::setlocale(LC_ALL, nom) != nullptr)
                return;
        GTEST_SKIP() << "no locale with a decimal comma on this machine";
    }
    void TearDown() override { std::setlocale(LC_ALL, ancienne.c_str()); }

    std::string ancienne;
};

TEST_F(LocaleDuProcessus, NumbersIgnoreIt)
{
    EXPECT_EQ(UniChaine::DepuisNombre(1234.5, 2).Texte(), u"1234.50");
    EXPECT_EQ(Texte(ChaineN::DepuisNombre(1234.5, 2, 0, false, false)), u"1234.50");
    EXPECT_EQ(U(u"1.5").DonneDouble(), 1.5);
    EXPECT_EQ(Texte(ChaineN(std::u16string_view(u"2.25"))), u"2.25");
    EXPECT_EQ(ChaineN(std::u16string_view(u"2.25")).DonneDouble(), 2.25);
    UniChaine s;
    s.Format(U(u"%2f"), 1.5);
    EXPECT_EQ(s.Texte(), u"1.50");
    s.sprintf("%.1f", 2.5);
    EXPECT_EQ(s.Texte(), u"2.5");
}

} // namespace

namespace {

TEST(NombresFormatay, SeparatorsGroupingAndStripping)
{
    DLocale const us(DLocale::kAnglaisEtatsUnis);
    DLocale const fr(DLocale::kFrancaisCanada);
    EXPECT_EQ(UniChaine::DonneNombreFormatay(us, 1234.5, 2, false).Texte(), u"1,234.50");
    EXPECT_EQ(UniChaine::DonneNombreFormatay(us, 1234.5, 2, true).Texte(), u"1,234.5");
    EXPECT_EQ(UniChaine::DonneNombreFormatay(us, 1234.0, 2, true).Texte(), u"1,234");
    EXPECT_EQ(UniChaine::DonneNombreFormatay(us, 1234.0, 2, false).Texte(), u"1,234.00");
    EXPECT_EQ(UniChaine::DonneNombreFormatay(us, 4000000000u).Texte(), u"4,000,000,000");
    EXPECT_EQ(UniChaine::DonneNombreFormatay(us, -12).Texte(), u"-12");
    // French: a comma for decimals, grouping that never breaks (no plain space).
    std::u16string const francais = UniChaine::DonneNombreFormatay(fr, 1234.5, 2, true).Texte();
    EXPECT_EQ(francais.substr(francais.size() - 2), u",5");
    EXPECT_EQ(francais.find(u' '), std::u16string::npos);
    EXPECT_EQ(francais.front(), u'1');
    // A locale outside the table uses the default entry.
    EXPECT_FALSE(UniChaine::DonneNombreFormatay(DLocale(static_cast<DLocale::eLocalesDisponibles>(42)), 7).EstVide());
}

TEST(NombresFormatay, PercentageOfOneHasNoDecimals)
{
    ContexteLocalisation contexte;
    for (DLocale const locale : {DLocale(DLocale::kAnglaisEtatsUnis), DLocale(DLocale::kFrancaisCanada)}) {
        std::u16string const cent = UniChaine::DonnePourcentageFormatay(contexte, locale, 1.0, 2, false).Texte();
        EXPECT_EQ(cent.substr(0, 3), u"100") << Montre(cent);
        EXPECT_EQ(cent.back(), u'%') << Montre(cent);
        EXPECT_EQ(cent.find_first_of(u".,"), std::u16string::npos) << Montre(cent);
        std::u16string const moitie = UniChaine::DonnePourcentageFormatay(contexte, locale, 0.125, 1, false).Texte();
        EXPECT_EQ(moitie.substr(0, 2), u"12") << Montre(moitie);
    }
}

} // namespace
