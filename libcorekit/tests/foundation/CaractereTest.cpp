/*
 * Checks the conversions and class tests of Caractere on single-byte codes, which above 0x7F are
 * those of Mac OS Roman, then a copy of ChaineSemantique. Tables of chosen codes pin down the
 * special cases, while a loop over all 256 codes checks rules that must hold between functions.
 * The functions keep no state between calls here, so the rows can be read in any order.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "libcorekit/foundation/Caractere.h"
#include "libcorekit/foundation/ChaineSemantique.h"

namespace {

// Lets the tables write codes as plain numbers. Where char is signed, 0xD8 becomes -40, so the
// functions under test must also cope with negative values.
char C(unsigned code)
{
    return static_cast<char>(code);
}

TEST(Caractere, CaseAndAccentConversions)
{
    // Each row gives a code, then its capital, its small letter and its small letter without
    // accent. The last conversion does both steps at once: 0xE5, Â, gives 'a'. Ligatures are only
    // lowered, not split: Œ gives œ. A character without a counterpart, such as π, comes back
    // unchanged.
    struct Cas {
        unsigned code;
        unsigned majuscule;
        unsigned minuscule;
        unsigned sansAccent;
    } const cas[] = {
        {0xA7, 0xA7, 0xA7, 0xA7}, // ß stays
        {0xD8, 0xD9, 0xD8, 'y'},  // ÿ → Ÿ
        {0xCE, 0xCE, 0xCF, 0xCF}, // Œ → œ
        {0x83, 0x83, 0x8E, 'e'},  // É
        {0xAE, 0xAE, 0xBE, 0xBE}, // Æ → æ
        {0x8D, 0x82, 0x8D, 'c'},  // ç
        {'7', '7', '7', '7'},     {'a', 'A', 'a', 'a'}, {'Q', 'Q', 'q', 'q'},
        {0xB9, 0xB9, 0xB9, 0xB9}, // π
        {0xE5, 0xE5, 0x89, 'a'},  // Â
    };
    for (auto const &c : cas) {
        EXPECT_EQ(Caractere::DonneMajuscule(C(c.code)), C(c.majuscule)) << std::hex << c.code;
        EXPECT_EQ(Caractere::DonneMinuscule(C(c.code)), C(c.minuscule)) << std::hex << c.code;
        EXPECT_EQ(Caractere::DonneMinSansAccent(C(c.code)), C(c.sansAccent)) << std::hex << c.code;
    }
    EXPECT_EQ(Caractere::DonneSubstitut(C(0x09)), ' ');
    EXPECT_EQ(Caractere::DonneSubstitut(C(0x00)), ' ');
}

TEST(Caractere, EveryLetterPairMapsBothWays)
{
    // The round trip starts from capitals: 0x83 gives 0x8E, which must give 0x83 again. Starting
    // from small letters would fail on one that has no capital.
    for (unsigned code = 0; code < 256; ++code) {
        char const c = C(code);
        if (Caractere::EstMajuscule(c)) {
            char const m = Caractere::DonneMinuscule(c);
            EXPECT_TRUE(Caractere::EstMinuscule(m)) << std::hex << code;
            EXPECT_EQ(Caractere::DonneMajuscule(m), c) << std::hex << code;
            // Changing case must neither add nor lose a diacritic.
            EXPECT_EQ(Caractere::ADiacritique(m), Caractere::ADiacritique(c)) << std::hex << code;
        }
        // Every code has exactly one of the listed classes.
        unsigned char const k = Caractere::DonneClasse(c);
        EXPECT_TRUE(k == 0 || k == 1 || k == 3 || k == 4 || k == 6 || k == 8 || k == 9 || k == 12 || k == 16 ||
                    k == 17)
            << std::hex << code;
        // The two tests are exact opposites: for each code one is true and the other false, so a
        // change to one must be matched in the other.
        EXPECT_NE(Caractere::EstSeparateurDeMots(c), Caractere::FaitPartieDUnMot(c));
    }
}

TEST(Caractere, NormalisationAndLigatures)
{
    EXPECT_EQ(Caractere::NormaliseBlancsEtPonct('\t'), ' ');
    EXPECT_EQ(Caractere::NormaliseBlancsEtPonct(C(0xD5)), '\'');
    // The opening double quote stays as it is, while the closing single quote, the long dash and
    // the no-break space become their plain forms.
    EXPECT_EQ(Caractere::NormaliseBlancsEtPonct(C(0xD2)), C(0xD2));
    EXPECT_EQ(Caractere::NormaliseBlancsEtPonct(C(0xD1)), '-');
    EXPECT_EQ(Caractere::NormaliseBlancsEtPonct(C(0xCA)), ' ');

    // The x's show how far the function writes: with a size of 3, the fourth must still be there.
    char d[4] = {'x', 'x', 'x', 'x'};
    EXPECT_TRUE(Caractere::DecompositionLigature(C(0xCF), d, 3));
    // memcmp rather than a string comparison, to look past the terminating zero at the byte after
    // it.
    EXPECT_EQ(std::memcmp(d, "oe\0x", 4), 0);
    char e[3] = {'x', 'x', 'x'};
    // A size of 2 has room for the letters but not for the zero. The call still succeeds, so the
    // caller must not read the result as a C string.
    EXPECT_TRUE(Caractere::DecompositionLigature(C(0xCF), e, 2));
    EXPECT_EQ(std::memcmp(e, "oex", 3), 0);
    EXPECT_FALSE(Caractere::DecompositionLigature('a', e, 3));
    // For a character that is not a ligature, the buffer keeps what the previous call left in it.
    EXPECT_EQ(std::memcmp(e, "oex", 3), 0);
    EXPECT_TRUE(Caractere::DecompositionLigature(Caractere::kAELig, d, 3));
    // The case is kept: Æ gives two capitals. The size of 3 leaves room for the zero that this
    // comparison needs.
    EXPECT_STREQ(d, "AE");
}

TEST(Caractere, ClassTests)
{
    // Holding the functions as pointers lets one loop check them all. Classes may overlap: 0xB9,
    // π, is both a symbol and a letter. Æ is not an accented capital, and ø, 0xBF, has no
    // diacritic.
    struct Cas {
        bool (*test)(char);
        unsigned code;
        bool attendu;
    } const cas[] = {
        {Caractere::EstSymbole, 0xB9, true},        {Caractere::EstLettre, 0xB9, true},
        {Caractere::EstLettre, 0xCA, false},        {Caractere::EstBlanc, 0xCA, true},
        {Caractere::EstBlanc, 0x05, true},          {Caractere::FaitPartieDUnMot, '@', true},
        {Caractere::FaitPartieDUnMot, '|', true},   {Caractere::FaitPartieDUnMot, '\'', false},
        {Caractere::EstPermisDansAdrElect, 0x8E, false}, {Caractere::EstPermisDansAdrElect, '_', true},
        {Caractere::EstMajusculeAccentuee, 0x83, true},  {Caractere::EstMajusculeAccentuee, 'E', false},
        {Caractere::EstMajusculeAccentuee, 0xAE, false}, {Caractere::EstIntronOuvrant, 0xC7, true},
        {Caractere::EstIntronFermant, 0xD5, true},  {Caractere::EstIntronAmbigu, '"', true},
        {Caractere::EstFermant, 0xC8, true},        {Caractere::EstFermant, '(', false},
        {Caractere::EstApostrophe, '`', true},      {Caractere::PeutEtreErreurDApostrophe, 0xE2, true},
        {Caractere::EstVoyelleOuH, 'h', true},      {Caractere::EstVoyelle, 0xD9, true},
        {Caractere::EstConsonne, 0x84, true},       {Caractere::AAccent, 0x81, true},
        {Caractere::ATrema, 0xD8, true},            {Caractere::ACedille, 0x82, true},
        {Caractere::ATilde, 0xCD, true},            {Caractere::ADiacritique, 0xBF, false},
        {Caractere::EstLigature, 0xCF, true},       {Caractere::EstLettreFormantMotEliday, 'j', true},
        {Caractere::EstLettreFormantMotEliday, 'a', false}, {Caractere::EstInvisible, 0x7F, true},
        {Caractere::EstTransparent, 0x00, true},    {Caractere::EstReturn, 0x11, true},
        {Caractere::EstSaut, 0x0E, true},           {Caractere::EstDelimiteur, '|', true},
        {Caractere::EstDelimiteurOuReturn, 0x0D, true}, {Caractere::EstPonctuation, 0xC9, true},
        {Caractere::EstPonctuationOuEspace, ' ', true}, {Caractere::EstPonctuationOuBlanc, 0xCA, true},
        {Caractere::EstPermisDansFinURL, '~', true}, {Caractere::EstPermisDansFinURL, '/', false},
        {Caractere::EstTiretOuTDU, 0xD0, true},     {Caractere::EstSymbole, 0xAF, true},
        {Caractere::EstLettreSansAccent, 0x8E, false}, {Caractere::EstLettreSansAccentOuChiffre, '5', true},
        {Caractere::EstMinusOuNum, '5', true},      {Caractere::EstSeparateurDeMots, 0xE3, true},
        {Caractere::EstSeparateurDeMots, 0xE4, false}, {Caractere::EstChiffre, 'a', false},
    };
    for (auto const &c : cas)
        EXPECT_EQ(c.test(C(c.code)), c.attendu) << std::hex << c.code;
    // Written as byte escapes, so the comparison does not depend on the encoding of the source.
    EXPECT_STREQ(Caractere::FlecheEnBasArialUTF8, "\xE2\x96\xBC");
    EXPECT_STREQ(Caractere::SigneFlecheDoubleHautSymbolUTF8, "\xC3\x9F");
}

TEST(ChaineSemantique, HoldsItsText)
{
    ChaineSemantique a(UniChaine(std::u16string_view(u"<b>x</b>")));
    // Built empty and assigned afterwards, so that assignment is tested and not copy construction.
    ChaineSemantique b;
    b = a;
    // Compared as UniChaine, tags included: the markup is kept as plain text.
    EXPECT_EQ(static_cast<UniChaine const &>(b), UniChaine(std::u16string_view(u"<b>x</b>")));
}

} // namespace
