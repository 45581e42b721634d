// The character table is checked against the sets and mappings it must hold, written out
// here independently of the generator: a table built from the platform's classes or from a
// newer Unicode version fails these tests.

#include "libcorekit/strings/UniCaractere.h"

#include <gtest/gtest.h>

#include <bitset>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Ensemble = std::bitset<65536>;

// "0000-001F, 007F, 2028-2029" -> the code units named.
Ensemble Plages(char const *texte)
{
    // Reads the list left to right, taking one code unit or one inclusive range at a time. "0009,
    // 000C-000E" sets four bits: 9, C, D and E. An empty string gives an empty set, which the
    // tests also get from a plain Ensemble().
    Ensemble e;
    std::string s(texte);
    std::size_t i = 0;
    while (i < s.size()) {
        // Commas and spaces are both plain separators, so the lists can be split over several
        // string literals and repeat or end with them freely.
        while (i < s.size() && (s[i] == ' ' || s[i] == ','))
            ++i;
        // Separators at the end of the text leave nothing to parse; without this exit std::stoul
        // would be given an empty string and throw.
        if (i >= s.size())
            break;
        std::size_t n = 0;
        // stoul stops at the first character that is not a hex digit and reports the length read
        // in n. For "0000-001F" it reads 0000, n is 4, and i then points at the '-'. Text that
        // does not begin with a number throws std::invalid_argument, which fails the test.
        unsigned long a = std::stoul(s.substr(i), &n, 16);
        i += n;
        // A lone value is handled as a range of one, so the loop below serves both forms.
        unsigned long b = a;
        if (i < s.size() && s[i] == '-') {
            ++i;
            b = std::stoul(s.substr(i), &n, 16);
            i += n;
        }
        // Both ends are included. A range written backwards sets nothing, and a value above FFFF
        // makes bitset::set throw std::out_of_range instead of being dropped.
        for (unsigned long c = a; c <= b; ++c)
            e.set(c);
    }
    return e;
}

// Turns one flag of the table into a set by testing that bit in the entry of each of the 65536
// code units. Having the class as a set lets the tests compare it with the written lists and
// combine classes with |, & and ~.
Ensemble AvecBit(UniCaractere::Bit b)
{
    Ensemble e;
    for (unsigned c = 0; c < 65536; ++c)
        if ((gInfoUniCaractere[c].drapeaux >> b) & 1)
            e.set(c);
    return e;
}

// Describes how two sets differ, for the failure messages: '+' marks a code unit that has the flag
// but should not, '-' one that should have it but does not. It is streamed after an EXPECT, so it
// runs only when the comparison fails.
std::string Difference(Ensemble const &obtenu, Ensemble const &attendu)
{
    std::string r;
    // Stops after twelve differences, so that a wholly wrong class still gives a readable message.
    int n = 0;
    for (unsigned c = 0; c < 65536 && n < 12; ++c) {
        if (obtenu[c] != attendu[c]) {
            // The longest text is a sign, four hex digits, a space and the final zero, 7 bytes in
            // all, since c stays below 65536.
            char b[16];
            std::snprintf(b, sizeof b, "%c%04X ", obtenu[c] ? '+' : '-', c);
            r += b;
            ++n;
        }
    }
    return r;
}

// Copies a returned list into a string in its own order, so comparing the result checks the order
// of the characters as well as their presence.
std::u16string VersTexte(UniCaractere::ListeCars const &l)
{
    std::u16string s;
    for (uint64_t i = 0; i < l.Taille(); ++i)
        s.push_back(l[i]);
    return s;
}

// The comparisons are strict on purpose: the two ends of each range carry flags in the table, and
// only what lies between them must be empty. 4E00 is thus outside this set and 4E01 inside it.
bool InterieurIdeogrammes(unsigned c)
{
    return (c > 0x3400 && c < 0x4DB5) || (c > 0x4E00 && c < 0x9FCB) || (c > 0xAC00 && c < 0xD7A3);
}

// One class with its full expected content, in the notation read by Plages.
struct CasListe {
    UniCaractere::Bit bit;
    char const *plages;
};

// Classes that are given by list.
CasListe const kClassesParListe[] = {
    {UniCaractere::kEstCaractereDeControle, "0000-001F, 007F-009F, 2028-2029"},
    {UniCaractere::kEstInvisible, "0000-0004, 0006-0008, 000E-0010, 0012-001F, 007F-009F, 00AD, 200B-200D, 2060, FEFF, FFFC"},
    {UniCaractere::kEstTransparent,
     "0000-0020, 007F-00A0, 00AD, 1680, 180E, 2000-200D, 2028-2029, 202F, 205F-2060, 3000, FEFF, FFFC"},
    {UniCaractere::kEstVoyelle,
     "0041, 0045, 0049, 004F, 0055, 0059, 0061, 0065, 0069, 006F, 0075, 0079, 00C0-00C6, 00C8-00CF, 00D2-00D6, "
     "00D8-00DD, 00E0-00E6, 00E8-00EF, 00F2-00F6, 00F8-00FD, 00FF-0105, 0112-011B, 0128-0130, 0132-0133, "
     "014C-0153, 0168-0173, 0176-0178, 01A0-01A1, 01AF-01B0, 01CD-01D4, 01E2-01E3, 01EA-01EB, 01FC-01FD, "
     "0200-020F, 0214-0217, 0226-0229, 022E-022F, 0232-0233, 02B8, 1D2C-1D2D, 1D31, 1D35, 1D3C, 1D41, 1D43, "
     "1D49, 1D52, 1D58, 1D62, 1D64, 1E00-1E01, 1E18-1E1B, 1E2C-1E2D, 1E72-1E77, 1E8E-1E8F, 1E99-1E9A, "
     "1EA0-1EA3, 1EB8-1EBD, 1EC8-1ECF, 1EE4-1EE7, 1EF2-1EF9, 2071, 2090-2092, 2110-2111, 212F-2130, 2134, "
     "2139, 2147-2148, 2160-2163, 2170, 24B6, 24BA, 24BE, 24C4, 24CA, 24CE, 24D0, 24D4, 24D8, 24DE, 24E4, "
     "24E8, 32CD-32CE, 3373, 3375, 337A, 33C2, 33CC, 33DF, FF21, FF25, FF29, FF2F, FF35, FF39, FF41, FF45, "
     "FF49, FF4F, FF55, FF59"},
    {UniCaractere::kEstChiffre, "0030-0039"},
    {UniCaractere::kEstIntronOuvrant, "0028, 005B, 0060, 007B, 00AB, 2018, 201A, 201C, 201E, 2039, 2768, 276A, 2774, "
                                      "27EE, 3008, 300A, 300C, 300E, FD3E, FF08, FF3B, FF5B"},
    {UniCaractere::kEstIntronFermant, "0029, 005D, 007D, 00B4, 00BB, 2019, 201D, 203A, 2769, 276B, 2775, 27EF, 3009, "
                                      "300B, 300D, 300F, FD3F, FF09, FF3D, FF5D"},
    {UniCaractere::kEstIntronAmbigu, "0022, 0027, FF02"},
    {UniCaractere::kAAccent,
     "00C0-00C5, 00C7-00CF, 00D1-00D6, 00D9-00DD, 00E0-00E5, 00E7-00EF, 00F1-00F6, 00F9-00FD, 00FF-010F, "
     "0112-0125, 0128-0130, 0132-0137, 0139-0140, 0143-0149, 014C-0151, 0154-0165, 0168-017F, 01A0-01A1, "
     "01AF-01B0, 01C4-01DC, 01DE-01E3, 01E6-01F5, 01F8-021B, 021E-021F, 0226-0233, 1E00-1E9B, 1EA0-1EF9, 2071, 20BA"},
    {UniCaractere::kATrema,
     "00C4, 00CB, 00CF, 00D6, 00DC, 00E4, 00EB, 00EF, 00F6, 00FC, 00FF, 0178, 01D5-01DC, 01DE-01DF, 022A-022B, "
     "03D4, 04D2-04D3, 04DA-04DF, 04E4-04E7, 04EA-04ED, 04F0-04F1, 04F4-04F5, 04F8-04F9, 1E26-1E27, 1E2E-1E2F, "
     "1E72-1E73, 1E84-1E85, 1E8C-1E8D, 1E97"},
    {UniCaractere::kACedille, "00C7, 00E7, 0122-0123, 0136-0137, 013B-013C, 0145-0146, 0156-0157, 015E-015F, "
                              "0162-0163, 0228-0229, 1E08-1E09, 1E10-1E11, 1E1C-1E1D, 1E28-1E29"},
    {UniCaractere::kATilde, "00C3, 00D1, 00D5, 00E3, 00F1, 00F5"},
    {UniCaractere::kEstPonctuation,
     "0021-0022, 0027-0029, 002C, 002E, 003A-003B, 003F, 007B, 007D, 055A, 055C-055E, 0589, 060C, 061B, 06D4, "
     "0703-0709, 07F8-07F9, 0F3A-0F3D, 1362-1368, 166E, 169B-169C, 1801-1804, 1808-1809, 2013-2014, 2018-2019, "
     "201C-201D, 2026, 203C-203D, 2045-2049, 204F, 205D, 207D-207E, 208D-208E, 2329-232A, 2768-2775, 27C5-27C6, "
     "27E6-27EF, 2983-2998, 29D8-29DB, 29FC-29FD, 2CF9, 2CFE, 2E22-2E29, 2E32, 2E34-2E35, 2E3A-2E3B, 3001-3002, "
     "3008-3009, 3010-3011, 3014-301B, 301D-301F, A4FE-A4FF, A60D-A60E, A6F3-A6F7, FD3E-FD3F, FE10-FE18, "
     "FE35-FE44, FE47-FE48, FE50-FE52, FE54-FE57, FE59-FE5E, FE68, FF01, FF07-FF09, FF0C, FF0E, FF1A-FF1B, "
     "FF3B, FF3D, FF5B, FF5D, FF5F-FF64"},
    {UniCaractere::kEstBlanc, "0005, 0009-000D, 0011, 0020, 00A0, 1680, 180E, 2000-200A, 2028-2029, 202F, 205F, 3000"},
    {UniCaractere::kEstEspace, "0020, 00A0, 1680, 180E, 2000-200A, 202F, 205F, 3000"},
    {UniCaractere::kEstDelimiteur, "0009, 0021, 002E, 003F, 007C, 055C, 055E, 0589, 06D4, 07F9, 1362, 1367-1368, 166E, "
                                   "1801, 1803, 1809, 2026, 2CF9, 2CFE, 3002, A4FF, A60E, A6F3, A6F7, FE12, "
                                   "FE15-FE16, FE52, FE56-FE57, FF01, FF0E, FF61"},
    {UniCaractere::kEstReturn, "000A-000E, 0011, 2028-2029"},
    {UniCaractere::kEstTiret, "2012-2015, 2053, 2212, 301C, 3030, 30A0, FE31-FE32, FE58"},
    {UniCaractere::kEstTDU, "002D, 058A, 05BE, 1806, 2010-2011, 2013-2014, 2E17, 30FB, FE63, FF0D, FF65"},
    {UniCaractere::kEstSeparateurDeMots,
     "0009-000E, 0011, 0020-0022, 0026-002F, 003A-003F, 005B-005D, 0060, 007B, 007D, 00A0, 00AB, 00AE, 00B4, "
     "00BB, 055A, 055D, 0589-058A, 05BE, 060C, 061B, 06D4, 0703-0709, 07F8, 1362-1366, 166E, 1802-1804, 1806, "
     "1808-1809, 2009, 2010-2015, 2018-201A, 201C-201E, 2026, 2028-2029, 202F, 2039-203A, 204E-204F, 2051, "
     "2053, 205D, 207A-207C, 208A-208C, 2122, 214B, 2212-221A, 2768-276B, 2774-2775, 27EE-27EF, 29F5-29F9, "
     "2AFB, 2AFD, 2E17, 2E32, 2E34-2E35, 2E3A-2E3B, 3001, 3008-300F, 301C, 3030, 30A0, 30FB, A4FE, A60D, A673, "
     "A6F4-A6F6, FD3E-FD3F, FE13-FE14, FE31-FE32, FE50-FE51, FE54-FE55, FE58, FE60-FE66, FE68, FF02, "
     "FF06-FF0D, FF0F, FF1A-FF1B, FF3B-FF3D, FF5B, FF5D, FF64-FF65"},
    {UniCaractere::kEstSaut, "000C, 000E"},
    {UniCaractere::kEstApostrophe, "0027, 0060, 00B4, 02BC, 055A, 2018-2019, FF07"},
    {UniCaractere::kPeutEtreErreurDApostrophe, "002C, 0060, 201A"},
    {UniCaractere::kEstLettreFormantMotEliday,
     "0043-0044, 004A, 004C-004E, 0053-0054, 0063-0064, 006A, 006C-006E, 0073-0074"},
    {UniCaractere::kEstEspaceInsecable, "00A0, 2007"},
    {UniCaractere::kEstLigature, "00C6, 00E6, 0152, 0153"},
    {UniCaractere::kEstEspaceFine, "2006, 2008-200A, 202F"},
};

// Compares whole sets, so a character too many fails just as one too few does. To change such a
// class, the table and its list here have to change together, and the counts in the next test too
// if the class appears there.
TEST(UniCaractereTable, ClassesGivenByListHoldExactlyTheirCharacters)
{
    for (auto const &cas : kClassesParListe) {
        Ensemble attendu = Plages(cas.plages);
        Ensemble obtenu = AvecBit(cas.bit);
        EXPECT_EQ(obtenu, attendu) << "bit " << cas.bit << ": " << Difference(obtenu, attendu);
    }
}

// A second check by size. For classes that have no written list it is the main guard against
// characters slipping in or out; for those that have one it also catches a slip made in the list
// and the table alike.
TEST(UniCaractereTable, ClassesGivenByRuleHaveTheirCounts)
{
    // The counts agree with the lists and rules of the other tests. Introns: 22 opening, 20
    // closing and 3 ambiguous make 45. Dashes and hyphens: 12 and 13 with 2013 and 2014 in both
    // make 23. kEstPermisDansAdrElect is the URL class less six characters, 7536 - 6 = 7530.
    // kADiacritique adds 23 Cyrillic and Greek characters to the 518 of kAAccent, giving 541.
    struct Cas {
        UniCaractere::Bit bit;
        std::size_t nombre;
    } const cas[] = {
        {UniCaractere::kEstMajuscule, 950},       {UniCaractere::kEstMinuscule, 1222},
        {UniCaractere::kEstVoyelle, 271},         {UniCaractere::kEstLettre, 9714},
        {UniCaractere::kAAccent, 518},            {UniCaractere::kEstPonctuation, 227},
        {UniCaractere::kEstSeparateurDeMots, 184}, {UniCaractere::kEstIntron, 45},
        {UniCaractere::kEstSymbole, 3780},        {UniCaractere::kEstPermisDansFinURL, 7536},
        {UniCaractere::kEstPermisDansAdrElect, 7530}, {UniCaractere::kEstTiretOuTDU, 23},
        {UniCaractere::kADiacritique, 541},       {UniCaractere::kEstAccentuayNonBase, 1302},
        {UniCaractere::kEstDiacritique, 875},
    };
    for (auto const &c : cas)
        EXPECT_EQ(AvecBit(c.bit).count(), c.nombre) << "bit " << c.bit;
}

// Here the expected sets are computed from other flags of the same table, so this test proves the
// relations between classes, not the content of the parts. Those are pinned by the lists and
// counts above. Changing one part therefore means regenerating the classes derived from it, or
// this test fails.
TEST(UniCaractereTable, CombinedClassesFollowTheirParts)
{
    using U = UniCaractere;
    auto const e = [](U::Bit b) { return AvecBit(b); };
    // The complement over the 65536 code units works as a mask: and-ing it with a class removes
    // just the tab and the vertical bar and leaves the rest of the class alone.
    Ensemble const sansTabEtBarre = ~Plages("0009, 007C");
    // 00B4 is a closing intron and an apostrophe, but it must not count as a closing sign, so it
    // is masked out before the ambiguous quotes are added.
    Ensemble const fermantSaufAigu = ~Plages("00B4");
    // The sets are built while the array is initialised. Rows may lean on classes that are
    // themselves derived, such as kEstLettreSansAccentOuChiffre on kEstLettreSansAccent; since
    // each class has its own row, an error in one shows at its own line as well as in those that
    // use it.
    struct Cas {
        U::Bit bit;
        Ensemble attendu;
    } const cas[] = {
        {U::kEstTransparent, e(U::kEstInvisible) | e(U::kEstBlanc)},
        {U::kEstConsonne, e(U::kEstLettre) & ~e(U::kEstVoyelle)},
        {U::kEstLettreSansAccent, e(U::kEstLettre) & ~e(U::kADiacritique)},
        {U::kEstPonctuationOuBlanc, e(U::kEstPonctuation) | e(U::kEstBlanc)},
        {U::kEstDelimiteurOuReturn, e(U::kEstDelimiteur) | e(U::kEstReturn)},
        {U::kEstPonctuationOuEspace, e(U::kEstPonctuation) | e(U::kEstEspace)},
        {U::kEstEspaceOuTDU, e(U::kEstEspace) | e(U::kEstTDU)},
        {U::kEstDelimiteurStrict, e(U::kEstDelimiteur) & sansTabEtBarre},
        {U::kEstFermant, (e(U::kEstIntronFermant) & fermantSaufAigu) | e(U::kEstIntronAmbigu)},
        {U::kEstIntron, e(U::kEstIntronOuvrant) | e(U::kEstIntronFermant) | e(U::kEstIntronAmbigu)},
        {U::kEstPermisDansAdrElect, e(U::kEstPermisDansFinURL) & ~Plages("0023, 0026, 002B, 003D, 003F, 007E")},
        {U::kEstTiretOuTDU, e(U::kEstTiret) | e(U::kEstTDU)},
        {U::kEstAlphaNumerique, e(U::kEstLettre) | e(U::kEstChiffre)},
        {U::kEstLettreSansAccentOuChiffre, e(U::kEstLettreSansAccent) | e(U::kEstChiffre)},
        {U::kEstVoyelleOuH,
         e(U::kEstVoyelle) | Plages("0048, 0068, 0124-0125, 021E-021F, 02B0, 1D34, 1E22-1E2B, 1E96, 2095, 210B-210E, "
                                    "24BD, 24D7, 32CC, 3371, 3390, 33CA-33CB, FF28, FF48")},
        {U::kEstVoyelleSaufY,
         e(U::kEstVoyelle) & ~Plages("0059, 0079, 00C6, 00D8, 00DD, 00E6, 00F8, 00FD, 00FF, 0152-0153, 0176-0178, "
                                     "01E2-01E3, 01FC-01FD, 0232-0233, 02B8, 1D2D, 1E8E-1E8F, 1E99, 1EF2-1EF9, "
                                     "24CE, 24E8, FF39, FF59")},
        {U::kADiacritique, e(U::kAAccent) | Plages("03D4, 04D2-04D3, 04DA-04DF, 04E4-04E7, 04EA-04ED, 04F0-04F1, "
                                                   "04F4-04F5, 04F8-04F9")},
        {U::kEstVoyelleMinus, e(U::kEstVoyelle) & e(U::kEstMinuscule)},
        {U::kEstConsonneMinus, e(U::kEstConsonne) & e(U::kEstMinuscule)},
        {U::kEstMajusculeAccentuee, e(U::kEstMajuscule) & e(U::kAAccent)},
    };
    for (auto const &c : cas)
        EXPECT_EQ(e(c.bit), c.attendu) << "bit " << c.bit << ": " << Difference(e(c.bit), c.attendu);
}

// Checks what the table must leave blank, then samples the borders of the blank areas from both
// sides. The ASSERT forms in the big loop end the test at the first bad code unit, where EXPECT
// could print tens of thousands of messages.
TEST(UniCaractereTable, UnusedBitsAndIdeographInteriorsAreEmpty)
{
    for (unsigned c = 0; c < 65536; ++c) {
        InfoUniCaractere const &r = gInfoUniCaractere[c];
        // Flags occupy bits 0 to 52. A class added at bit 53 or above has to move this limit, or
        // the test fails on the first character that carries it.
        ASSERT_EQ(r.drapeaux >> 53, 0u) << std::hex << c;
        // Inside the ideograph and Hangul ranges an entry has no flag and each of its seven
        // mappings returns the character itself, so lookups there are harmless but classify
        // nothing.
        if (InterieurIdeogrammes(c)) {
            ASSERT_EQ(r.drapeaux, 0u) << std::hex << c;
            for (char16_t v : {r.majuscule, r.minuscule, r.sansAccent, r.substitut, r.normaliseBlancsEtPonct,
                               r.normaliseBlancs, r.normaliseVariante})
                ASSERT_EQ(v, c) << std::hex << c;
        }
    }
    // The first and last character of each range do carry the letter flag, which is why
    // InterieurIdeogrammes leaves them out.
    for (char16_t c : {0x3400, 0x4DB5, 0x4E00, 0x9FCB, 0xAC00, 0xD7A3})
        EXPECT_TRUE(UniCaractere::EstLettre(c)) << std::hex << int(c);
    // Neighbours of those ends, one step inside the ranges: real ideographs and syllables that
    // EstLettre nevertheless refuses. Code that needs to recognise such text cannot rely on this
    // flag alone.
    for (char16_t c : {0x3401, 0x4E01, 0x9FCA, 0xAC01})
        EXPECT_FALSE(UniCaractere::EstLettre(c)) << std::hex << int(c);
    // Assigned after the frozen repertoire: no class.
    for (char16_t c : {0x9FCC, 0x4DB6, 0x0870, 0xA7C0})
        EXPECT_EQ(gInfoUniCaractere[c].drapeaux, 0u) << std::hex << int(c);
    // Surrogates and the sampled private use characters have no class, so a half of a surrogate
    // pair looked up on its own matches nothing.
    for (unsigned c : {0xD800u, 0xDFFFu, 0xE000u, 0xF8FEu, 0xFFFFu})
        EXPECT_EQ(gInfoUniCaractere[c].drapeaux, 0u) << std::hex << c;
    // The one private use character expected to have a class; its neighbour F8FE, checked just
    // above, has none.
    EXPECT_TRUE(UniCaractere::EstSymbole(0xF8FF));
}

TEST(UniCaractereTable, LettersAndSymbolsFollowTheirCorrections)
{
    Ensemble const lettres = AvecBit(UniCaractere::kEstLettre);
    Ensemble const voyelles = AvecBit(UniCaractere::kEstVoyelle);
    // And-ing with the complement leaves the vowels that are not letters, so an empty result means
    // inclusion. The consonant rule, letters minus vowels, depends on it.
    EXPECT_EQ(voyelles & ~lettres, Ensemble()) << "every vowel is a letter";
    // Taken out of the letters and made symbols.
    Ensemble const symbolesPlutot = Plages("00AA, 00B5, 00BA, 0131, 0192, 02B9-02C1, 02C6-02D1, 02EC, 02EE, 03A9, 2183");
    // These two lines go together: the first says none of the listed characters is a letter, the
    // second that none of them lacks the symbol flag.
    EXPECT_EQ(symbolesPlutot & lettres, Ensemble());
    EXPECT_EQ(symbolesPlutot & ~AvecBit(UniCaractere::kEstSymbole), Ensemble());
    EXPECT_EQ(Plages("19B0-19C0, 19C8-19C9, 1CF2") & lettres, Ensemble());
    EXPECT_EQ(Plages("1885-1886") & ~lettres, Ensemble());
    // Letters that are symbols too, and symbols that are punctuation too.
    EXPECT_TRUE(UniCaractere::EstLettre(0x24B6) && UniCaractere::EstSymbole(0x24B6));
    // The single guillemets are symbols and introns; the punctuation list leaves them out.
    EXPECT_TRUE(UniCaractere::EstSymbole(0x2039) && UniCaractere::EstIntronOuvrant(0x2039));
    EXPECT_FALSE(UniCaractere::EstPonctuation(0x2039));
    // Common signs that one might expect to be punctuation but that are symbols here. Adding one
    // to the punctuation class would also change the classes built on it, such as
    // kEstPonctuationOuBlanc.
    for (char16_t c : {u'-', u'/', u'#', u'@', u'&', u'*', u'_'}) {
        EXPECT_FALSE(UniCaractere::EstPonctuation(c)) << char(c);
        EXPECT_TRUE(UniCaractere::EstSymbole(c)) << char(c);
    }
    EXPECT_FALSE(UniCaractere::EstSymbole(0x166D));
    EXPECT_FALSE(UniCaractere::EstSymbole(0xFFFC));
    // Case classes frozen before later changes of the Georgian and Cherokee scripts.
    EXPECT_FALSE(UniCaractere::EstMinuscule(0x10D0));
    EXPECT_FALSE(UniCaractere::EstMajuscule(0x13A0));
    EXPECT_TRUE(UniCaractere::EstMinuscule(0x1D62));
    EXPECT_TRUE(UniCaractere::EstMinuscule(0x2C7C));
    // A consonant is any letter that is not in the vowel list, and that list holds Latin forms.
    // Greek omega and Cyrillic letters therefore count as consonants, whatever their sound.
    EXPECT_TRUE(UniCaractere::EstConsonne(0x03C9) && UniCaractere::EstMinuscule(0x03C9));
    EXPECT_TRUE(UniCaractere::EstConsonne(0x0416)); // a Cyrillic letter
    // Y and the ligature 0152 are vowels in the general class, while kEstVoyelleSaufY takes both
    // cases of Y out again.
    EXPECT_TRUE(UniCaractere::EstVoyelle(u'Y') && UniCaractere::EstVoyelle(0x0152));
    EXPECT_FALSE(UniCaractere::EstVoyelleSaufY(u'y'));
}

TEST(UniCaractereTable, UrlAndMarkClassesFollowTheirRules)
{
    using U = UniCaractere;
    for (char16_t c : {u'#', u'%', u'&', u'+', u'-', u'.', u'=', u'?', u'_', u'~', u'a', u'Z', u'0'})
        EXPECT_TRUE(U::EstPermisDansFinURL(c)) << char(c);
    // Decomposable characters, symbols, and the listed numbers are not part of a URL end.
    for (char16_t c : std::initializer_list<char16_t>{0x00E9, 0xFF21, 0xFB00, 0x00B2, 0x00AA, 0x1369, 0x24EB, 0x19B0, u'/', u'@', 0x4E01})
        EXPECT_FALSE(U::EstPermisDansFinURL(c)) << std::hex << int(c);
    // Exceptions to the rule above: the end syllables AC00 and D7A3 are allowed although they
    // decompose. 4E00 is allowed as the flagged end of its range, while 4E01, refused above, lies
    // in the interior with no flags.
    for (char16_t c : {0x1885, 0xAC00, 0xD7A3, 0x4E00})
        EXPECT_TRUE(U::EstPermisDansFinURL(c)) << std::hex << int(c);
    // The same six characters that the combined test subtracts from the URL class. They serve in
    // the query or fragment of a URL, and the four checked next stay allowed in both classes.
    for (char16_t c : {u'#', u'&', u'+', u'=', u'?', u'~'})
        EXPECT_FALSE(U::EstPermisDansAdrElect(c)) << char(c);
    for (char16_t c : {u'%', u'-', u'.', u'_'})
        EXPECT_TRUE(U::EstPermisDansAdrElect(c)) << char(c);

    EXPECT_TRUE(U::EstAccentuayNonBase(0x0301));
    EXPECT_TRUE(U::EstAccentuayNonBase(0x0A8E) && U::EstAccentuayNonBase(0x0A8F));
    EXPECT_FALSE(U::EstAccentuayNonBase(0x2DE5));
    EXPECT_TRUE(U::EstAccentuayNonBase(0x0D81)); // a mark of Unicode 13.0 is in
    EXPECT_FALSE(U::EstAccentuayNonBase(0x0CF3)); // one of Unicode 15.0 is not
    EXPECT_TRUE(U::EstDiacritique(0x0301));
    EXPECT_TRUE(U::EstDiacritique(0x1734) && U::EstDiacritique(0x302E));
    // A mixed list checked against one expected truth value: 0900 is the only entry that must be a
    // diacritic, the other five must not be.
    for (char16_t c : {0x17B4, 0x1885, 0x1A1B, 0xA9BD, 0x0903 /* spacing */, 0x0900 /* Unicode 5.2 */})
        EXPECT_EQ(U::EstDiacritique(c), c == 0x0900) << std::hex << int(c);
    EXPECT_FALSE(U::EstDiacritique(0x1DFC)); // Unicode 6.0: too late for this class
    // This class joins letters and diacritics only; digits stay out.
    EXPECT_TRUE(U::EstLettreOuDiacritique(0x0301));
    EXPECT_TRUE(U::EstLettreOuDiacritique(u'a'));
    EXPECT_FALSE(U::EstLettreOuDiacritique(u'1'));
}

TEST(UniCaractereTable, NamedEdgeCases)
{
    using U = UniCaractere;
    EXPECT_TRUE(U::EstCaractereDeControle(0) && U::EstInvisible(0) && U::EstTransparent(0));
    // NUL becomes a space, so text passed through Substitut does not gain an early end from a
    // stray zero.
    EXPECT_EQ(U::Substitut(0), 0x20);
    // The last entry of the table. Since it exists and maps to itself, a char16_t of any value can
    // index the table without a range check.
    InfoUniCaractere const &ffff = gInfoUniCaractere[0xFFFF];
    EXPECT_EQ(ffff.drapeaux, 0u);
    for (char16_t v : {ffff.majuscule, ffff.minuscule, ffff.sansAccent, ffff.substitut, ffff.normaliseBlancsEtPonct,
                       ffff.normaliseBlancs, ffff.normaliseVariante})
        EXPECT_EQ(v, 0xFFFF);
    // The line and paragraph separators are blanks and returns at once, yet NormaliseBlancs keeps
    // them, unlike CR and LF, which become a space.
    for (char16_t c : {0x2028, 0x2029}) {
        EXPECT_TRUE(U::EstCaractereDeControle(c) && U::EstBlanc(c) && U::EstReturn(c) && U::EstSeparateurDeMots(c));
        EXPECT_EQ(U::NormaliseBlancs(c), c);
    }
    EXPECT_TRUE(U::EstApostrophe(0x0060) && U::EstIntronOuvrant(0x0060));
    EXPECT_TRUE(U::EstApostrophe(0x00B4) && U::EstIntronFermant(0x00B4));
    // Being a closing intron does not imply EstFermant: the acute accent is the exception. The
    // straight quotes below are the reverse case, ambiguous introns that do count as closing.
    EXPECT_FALSE(U::EstFermant(0x00B4));
    EXPECT_TRUE(U::EstIntronAmbigu(0x27) && U::EstFermant(0x27) && U::EstApostrophe(0x27));
    EXPECT_TRUE(U::EstIntronAmbigu(0x22) && U::EstFermant(0x22));
    for (char16_t c : {0x2013, 0x2014})
        EXPECT_TRUE(U::EstTiret(c) && U::EstTDU(c));
    // The dash and hyphen classes overlap without being equal: 2013 and 2014 are in both, 2012 is
    // a dash only, and '-' is a hyphen and a symbol but neither a dash nor punctuation.
    EXPECT_TRUE(U::EstTiret(0x2012) && !U::EstTDU(0x2012));
    EXPECT_TRUE(U::EstTDU(u'-') && U::EstSymbole(u'-') && !U::EstPonctuation(u'-'));
    EXPECT_TRUE(U::EstSymbole(0x03A9) && !U::EstLettre(0x03A9));
    // The capital omega is treated as a symbol, so its mappings leave it alone, yet 03C9 still
    // maps up to it. Going up and then down from 03C9 thus ends at 03A9 and does not return to the
    // start.
    EXPECT_EQ(U::Majuscule(0x03A9), 0x03A9);
    EXPECT_EQ(U::Minuscule(0x03A9), 0x03A9);
    EXPECT_EQ(U::Substitut(0x03A9), 0x03A9);
    EXPECT_EQ(U::Majuscule(0x03C9), 0x03A9);
    // Of the spaces, only these separate words.
    Ensemble const espaces = AvecBit(U::kEstEspace);
    // The intersection shows that most spaces, 2003 or 3000 for instance, are blanks without being
    // word separators. Code that splits words on the separator class alone will not split on them.
    EXPECT_EQ(espaces & AvecBit(U::kEstSeparateurDeMots), Plages("0020, 00A0, 2009, 202F"));
    EXPECT_TRUE(U::FaitPartieDUnMot(u'a'));
    EXPECT_FALSE(U::FaitPartieDUnMot(u' '));
}

TEST(UniCaractereCorrespondances, CaseFollowsTheFrozenMappings)
{
    using U = UniCaractere;
    // Each row gives a character, its capital and its small letter. The mapping is not always
    // reversible: 2126 goes down to 03C9, whose capital is 03A9, and 0130 goes down to plain i.
    // The titlecase 01C5 differs from both its forms, 01C4 and 01C6.
    struct Cas {
        char16_t c, majuscule, minuscule;
    } const cas[] = {
        {u'a', u'A', u'a'},     {u'A', u'A', u'a'},     {0x00E9, 0x00C9, 0x00E9}, {0x01C5, 0x01C4, 0x01C6},
        {0x1F80, 0x1F88, 0x1F80}, {0x0130, 0x0130, 0x0069}, {0x00B5, 0x00B5, 0x00B5}, {0x0131, 0x0131, 0x0131},
        {0x0192, 0x0192, 0x0192}, {0x2126, 0x2126, 0x03C9}, {0x212A, 0x212A, 0x006B}, {0x00FF, 0x0178, 0x00FF},
        {0x0265, 0xA78D, 0x0265}, // a pair of Unicode 6.0
        {0x0266, 0x0266, 0x0266}, // its capital came later
        {0x10D0, 0x10D0, 0x10D0}, // Georgian capitals came later
        {0x13A0, 0x13A0, 0x13A0}, // Cherokee small letters came later
        {0x10A0, 0x10A0, 0x2D00}, {0x1E9E, 0x1E9E, 0x00DF}, {0x2160, 0x2160, 0x2170}, {0x24B6, 0x24B6, 0x24D0},
        {0xFF21, 0xFF21, 0xFF41},
    };
    for (auto const &k : cas) {
        EXPECT_EQ(U::Majuscule(k.c), k.majuscule) << std::hex << int(k.c);
        EXPECT_EQ(U::Minuscule(k.c), k.minuscule) << std::hex << int(k.c);
    }
}

TEST(UniCaractereCorrespondances, SansAccentRemovesOneLevel)
{
    using U = UniCaractere;
    // The base is the first character of a single decomposition step, and that step is not
    // repeated: 1E08 gives 00C7, and only a second call gives 0043. Compatibility forms count too,
    // so the fraction 00BC gives the digit 1 and FB00 gives f. 00C6 has no decomposition and stays
    // itself.
    struct Cas {
        char16_t c, base;
    } const cas[] = {
        {0x00E9, 0x0065}, {0x01D5, 0x00DC}, {0x00BC, 0x0031}, {0x0149, 0x02BC}, {0x2160, 0x0049},
        {0xFB00, 0x0066}, {0xFF21, 0x0041}, {0x1D2C, 0x0041}, {0x1E08, 0x00C7}, {0x00C7, 0x0043},
        {0x212B, 0x00C5}, {0x2126, 0x03A9}, {0x24B6, 0x0041}, {0x00C6, 0x00C6}, {u'a', u'a'},
    };
    for (auto const &k : cas)
        EXPECT_EQ(U::SansAccent(k.c), k.base) << std::hex << int(k.c);
    // Decomposable characters that keep themselves.
    Ensemble const gardes = Plages(
        "AC00-D7A3, FA6C, FACF-FAD1, FAD5-FAD7, 00A0, 00A8, 00AA, 00AF, 00B2-00B5, 00B8-00BA, 02D8-02DD, 037A, 0384, "
        "1D62-1D6A, 1FBD, 1FBF-1FC0, 1FFE, 2000-200A, 2017, 2026, 202F, 203E, 205F, 2070-2071, 2074-208E, 2090-209C, "
        "2122, 2260, 2C7C, 3000, 309B-309C, FB01-FB02, FC5E-FC63, FE70, FE72, FE74, FE76, FE78, FE7A, FE7C, FE7E");
    // Walks the kept characters and asserts that each maps to itself. They include the spaces,
    // which SansAccent leaves for NormaliseBlancs to handle, and the Hangul syllables, which would
    // otherwise be reduced to their first part.
    for (unsigned c = 0; c < 65536; ++c) {
        if (gardes[c]) {
            ASSERT_EQ(U::SansAccent(static_cast<char16_t>(c)), c) << std::hex << c;
        }
    }
    // Decompositions added after Unicode 6.0 are not used.
    EXPECT_EQ(U::SansAccent(0xA7F2), 0xA7F2);
}

TEST(UniCaractereCorrespondances, SubstitutSwapsLettersAndBlanksControls)
{
    using U = UniCaractere;
    // The counter is wider than char16_t and cast at each call, so a failure prints it as a
    // number.
    for (unsigned c = 0; c <= 0x1F; ++c)
        EXPECT_EQ(U::Substitut(static_cast<char16_t>(c)), 0x20) << c;
    EXPECT_EQ(U::Substitut(0x7F), 0x20);
    EXPECT_EQ(U::Substitut(0xA0), 0x20);
    // Only part of the control class is blanked: 0080 is a control character too, but it is left
    // as it is.
    EXPECT_EQ(U::Substitut(0x80), 0x80);
    // Substitut changes the case of a letter in either direction. Characters that keep themselves
    // include the titlecase 01C5, 00DF with no single capital, and 2160 and 24B6, although
    // Minuscule does change those two.
    struct Cas {
        char16_t c, substitut;
    } const cas[] = {
        {u'a', u'A'},     {u'A', u'a'},     {0x00E9, 0x00C9}, {0x01C5, 0x01C5}, {0x01C4, 0x01C6},
        {0x2160, 0x2160}, {0x24B6, 0x24B6}, {0x0130, 0x0069}, {0x00DF, 0x00DF}, {u'1', u'1'},
    };
    for (auto const &k : cas)
        EXPECT_EQ(U::Substitut(k.c), k.substitut) << std::hex << int(k.c);
}

TEST(UniCaractereCorrespondances, BlankAndPunctuationFormsChangeOnlyTheirCharacters)
{
    using U = UniCaractere;
    // These are the blanks of kEstBlanc less three: 0020, already the target, and 2028 and 2029,
    // which must be kept. That gives 27 - 3 = 24.
    Ensemble const blancs = Plages("0005, 0009-000D, 0011, 00A0, 1680, 180E, 2000-200A, 202F, 205F, 3000");
    Ensemble const apostrophes = Plages("0060, 00B4, 2018, 2019");
    Ensemble const tirets = Plages("058A, 05BE, 1806, 2010-2015, 2053, 2212, 2E17, 301C, 3030, 30A0, 30FB, FE31, "
                                   "FE32, FE58, FE63, FF0D, FF65");
    // Guards the lists of this test before they are used: 24 blanks, 4 apostrophes and 22 dashes
    // or hyphens make 50 characters that change. The 22 are the 23 of kEstTiretOuTDU without '-'
    // itself.
    ASSERT_EQ(blancs.count(), 24u);
    ASSERT_EQ(blancs.count() + apostrophes.count() + tirets.count(), 50u);
    for (unsigned c = 0; c < 65536; ++c) {
        char16_t const u = static_cast<char16_t>(c);
        char16_t const attenduB = blancs[c] ? 0x20 : u;
        // Blanks become a space, apostrophe forms become ', dashes and hyphens become '-', and
        // anything else must come back unchanged. The loop covers the whole table, so an unwanted
        // change elsewhere fails too.
        char16_t const attenduBP = blancs[c] ? 0x20 : apostrophes[c] ? 0x27 : tirets[c] ? 0x2D : u;
        ASSERT_EQ(U::NormaliseBlancs(u), attenduB) << std::hex << c;
        ASSERT_EQ(U::NormaliseBlancsEtPonct(u), attenduBP) << std::hex << c;
        // The stored variant must equal the three steps applied in this order: small letter, base,
        // then blanks and punctuation. 00C9 goes to 00E9, then to e, which the last step leaves
        // alone. A change to one of the three mappings means this column must be rebuilt as well.
        ASSERT_EQ(U::NormaliseVarianteMinusculiseSansAccent(u),
                  U::NormaliseBlancsEtPonct(U::SansAccent(U::Minuscule(u))))
            << std::hex << c;
    }
    EXPECT_EQ(U::NormaliseVarianteMinusculiseSansAccent(0x00C9), u'e');
    EXPECT_EQ(U::NormaliseVarianteMinusculiseSansAccent(0x2019), u'\'');
}

TEST(UniCaractereCorrespondances, UnificationIgnoresCaseAndAccent)
{
    using U = UniCaractere;
    EXPECT_EQ(U::DonneMinSansAccent(0x00C9), u'e');
    EXPECT_TRUE(U::CarsUnifient(0x00C9, u'e'));
    EXPECT_FALSE(U::CarsUnifient(u'e', u'a'));
    // Besides equal letters, this form lets a space match a hyphen. Membership of the kEstEspace
    // and kEstTDU classes decides: 00A0 and 2011 match, whereas 2012 is a dash outside kEstTDU and
    // does not.
    EXPECT_TRUE(U::CarsUnifientOUEspaceTDU(u' ', u'-'));
    EXPECT_TRUE(U::CarsUnifientOUEspaceTDU(0x00A0, 0x2011));
    EXPECT_FALSE(U::CarsUnifientOUEspaceTDU(u' ', 0x2012));
}

// Reaches the protected search.
struct UniCaractereOuvert : UniCaractere {
    using UniCaractere::_TrouveInfoExpansion;
};

// Rebuilds the expansion data from the character table and compares it with the stored records.
// For each key it gathers the letters whose SansAccent or Minuscule is that key, then expects one
// record per key with a non-empty list. If the letter class or one of these mappings changes, the
// records must be regenerated.
TEST(UniCaractereExpansion, RecordsMatchTheLettersOfTheTable)
{
    using U = UniCaractere;
    std::vector<std::u16string> accents(65536), casses(65536);
    // Going up through the code units makes the gathered lists ascending, and the stored lists
    // must be in that same order.
    for (unsigned x = 0; x < 65536; ++x) {
        char16_t const u = static_cast<char16_t>(x);
        if (!U::EstLettre(u))
            continue;
        // A character that is its own base, or its own small letter, is not entered in its own
        // list, so the lists hold only other forms of the key.
        if (U::SansAccent(u) != u)
            accents[U::SansAccent(u)].push_back(u);
        if (U::Minuscule(u) != u)
            casses[U::Minuscule(u)].push_back(u);
    }
    // The shared text pool begins with a zero, so offset 0 is an empty string. A record uses it to
    // say it has no list, and reading from it is still valid.
    EXPECT_EQ(gListesCaracteresInfoExpansion[0], 0);
    int nombre = 0;
    for (unsigned k = 0; k < 65536; ++k) {
        // A key with neither list must have no record at all, and the search has to answer -1.
        if (accents[k].empty() && casses[k].empty()) {
            ASSERT_EQ(UniCaractereOuvert::_TrouveInfoExpansion(static_cast<char16_t>(k)), -1) << std::hex << k;
            continue;
        }
        int const i = UniCaractereOuvert::_TrouveInfoExpansion(static_cast<char16_t>(k));
        // The records must be sorted by key with no gap, so the index found equals the number of
        // keys already seen. This also stops the test before a -1 could be used as an index.
        ASSERT_EQ(i, nombre) << std::hex << k;
        InfoExpansionUniCaractere const &r = gInfoExpansionUniCaractere[i];
        ASSERT_EQ(r.cle, k);
        ASSERT_EQ(r.debutAccents == 0, accents[k].empty()) << std::hex << k;
        ASSERT_EQ(r.debutCasses == 0, casses[k].empty()) << std::hex << k;
        // Each list in the pool ends with a zero, since the string is built from the start offset
        // alone. A record with offset 0 yields the empty string, matching an empty gathered list.
        ASSERT_EQ(std::u16string(gListesCaracteresInfoExpansion + r.debutAccents), accents[k]) << std::hex << k;
        ASSERT_EQ(std::u16string(gListesCaracteresInfoExpansion + r.debutCasses), casses[k]) << std::hex << k;
        ++nombre;
    }
    EXPECT_EQ(nombre, kNbInfoExpansionUniCaractere);
    EXPECT_EQ(kNbInfoExpansionUniCaractere, 1914);
}

TEST(UniCaractereExpansion, ListsOfTheNamedKeys)
{
    int const a = UniCaractereOuvert::_TrouveInfoExpansion(u'A');
    // Ends the test if the key is not found, since the next line uses the result as an index.
    ASSERT_GE(a, 0);
    EXPECT_EQ(std::u16string(gListesCaracteresInfoExpansion + gInfoExpansionUniCaractere[a].debutAccents),
              u"\u00C0\u00C1\u00C2\u00C3\u00C4\u00C5\u0100\u0102\u0104\u01CD\u0200\u0202\u0226\u1D2C\u1E00\u1EA0"
              u"\u1EA2\u24B6\u3373\u33DF\uFF21");
    int const k = UniCaractereOuvert::_TrouveInfoExpansion(u'k');
    ASSERT_GE(k, 0);
    EXPECT_EQ(std::u16string(gListesCaracteresInfoExpansion + gInfoExpansionUniCaractere[k].debutCasses),
              u"K\u212A");
    // The search is tried at both ends of the table, index 0 and index 1913 of 1914 records, then
    // with two values that are not keys, at the extremes of char16_t.
    EXPECT_EQ(UniCaractereOuvert::_TrouveInfoExpansion(gInfoExpansionUniCaractere[0].cle), 0);
    EXPECT_EQ(UniCaractereOuvert::_TrouveInfoExpansion(gInfoExpansionUniCaractere[1913].cle), 1913);
    EXPECT_EQ(UniCaractereOuvert::_TrouveInfoExpansion(0xFFFF), -1);
    EXPECT_EQ(UniCaractereOuvert::_TrouveInfoExpansion(0), -1);
}

TEST(UniCaractereExpansion, EquivalentCharacters)
{
    using U = UniCaractere;
    struct Cas {
        char16_t c;
        bool accents;
        std::u16string attendu;
    } const cas[] = {
        {0x00E9, true, u"\u00E8\u00EA\u00EB\u0113\u0115\u0117\u0119\u011B\u0205\u0207\u0229\u1D49\u1E19\u1E1B\u1EB9"
                       u"\u1EBB\u1EBD\u212F\u2147\u24D4\u32CD\u32CE\uFF45e"},
        {0xA76F, true, u"\uA770"},
        {0x1E08, true, u"\u00C7"}, // its base has no record: the base alone
        {u'1', true, u""},
        {u'K', false, u"k\u212A"},
        {u'k', false, u"K\u212A"},
        {0x212A, false, u"kK"},
        {0xFF5A, false, u"\uFF3A"},
        {u'1', false, u""},
        {0x03C9, false, u"\u2126"}, // 03A9 is not a letter
    };
    // Each result leaves out the character asked about. With accents the base comes last: 00E9
    // gives the other forms of e, then e. With case the small letter comes first: K gives k and
    // the Kelvin sign 212A, and 212A gives k then K.
    for (auto const &k : cas) {
        auto l = k.accents ? U::DonneCarsAccentsEquivalents(k.c) : U::DonneCarsCassesEquivalentes(k.c);
        EXPECT_EQ(VersTexte(*l), k.attendu) << std::hex << int(k.c) << (k.accents ? " accents" : " case");
    }
    // Asking with the base itself gives its accented forms without the base.
    auto e = U::DonneCarsAccentsEquivalents(u'e');
    std::u16string const se = VersTexte(*e);
    EXPECT_EQ(se.find(u'e'), std::u16string::npos);
    EXPECT_NE(se.find(0x00E9), std::u16string::npos);
}

TEST(UniCaractereLigatures, TableAndDecomposition)
{
    using U = UniCaractere;
    // Ends the test if the table size differs, because the loop below reads four entries.
    ASSERT_EQ(U::gNbInfosLigature, 4);
    struct Cas {
        char16_t ligature;
        char16_t const *lettres;
    } const attendues[] = {{0x0152, u"OE"}, {0x0153, u"oe"}, {0x00C6, u"AE"}, {0x00E6, u"ae"}};
    // The order of the table is checked too, as is its agreement with the kEstLigature flag.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(U::gInfosLigature[i].ligature, attendues[i].ligature);
        EXPECT_EQ(std::u16string(U::gInfosLigature[i].decomposition), attendues[i].lettres);
        EXPECT_TRUE(U::EstLigature(attendues[i].ligature));
    }

    // The cases show the contract: the count is the number of letters written, without the zero,
    // and the zero is added only if room remains. For 0153, capacity 1 gives "o", 2 gives "oe"
    // with no zero, and 3 gives "oe" and the zero, still with a count of 2. Capacity 0 succeeds
    // and writes nothing.
    struct CasDecomposition {
        char16_t c;
        unsigned capacite;
        bool resultat;
        unsigned nombre;
        std::u16string ecrit; // the units written, the 0 included
    } const cas[] = {
        {0x0153, 1, true, 1, u"o"},
        {0x0153, 2, true, 2, u"oe"},
        {0x0153, 3, true, 2, std::u16string(u"oe\0", 3)},
        {0x00C6, 10, true, 2, std::u16string(u"AE\0", 3)},
        {0x0153, 0, true, 0, u""},
        {u'A', 10, false, 99, u""},
    };
    for (auto const &k : cas) {
        char16_t tampon[12];
        // Filled with a marker before each case, so that a unit written beyond the expected ones
        // shows up as a changed '#'. The buffer is larger than the greatest capacity tried, which
        // keeps the checked position inside it.
        std::fill(std::begin(tampon), std::end(tampon), u'#');
        // For a character that is not a ligature the call returns false and must leave this 99
        // untouched, so callers cannot read the count after a failure.
        unsigned nombre = 99;
        EXPECT_EQ(U::DecompositionLigature(k.c, tampon, k.capacite, &nombre), k.resultat);
        EXPECT_EQ(nombre, k.nombre) << std::hex << int(k.c) << " " << k.capacite;
        EXPECT_EQ(std::u16string(tampon, k.ecrit.size()), k.ecrit);
        EXPECT_EQ(tampon[k.ecrit.size()], u'#') << "wrote past the letters";
    }
    // The count argument can be omitted. With room for two letters and the zero, the buffer can
    // then be read as a terminated string; with a capacity of 2 it could not.
    char16_t tampon[4];
    EXPECT_TRUE(U::DecompositionLigature(0x00E6, tampon, 4));
    EXPECT_EQ(std::u16string(tampon), u"ae");
}

TEST(UniCaractereListes, SeparatorsAndSpecialArrays)
{
    using U = UniCaractere;
    // The list is rebuilt from the flag in ascending order, so the stored array must hold the same
    // characters sorted.
    std::u16string attendu;
    for (unsigned c = 0; c < 65536; ++c)
        if (U::EstSeparateurDeMots(static_cast<char16_t>(c)))
            attendu.push_back(static_cast<char16_t>(c));
    EXPECT_EQ(std::u16string(U::DonneCarsSeparateurMots()), attendu);
    EXPECT_EQ(attendu.size(), 184u);
    // The array ends with a zero after its 184 separators, which is what allows it to be read
    // without a length.
    EXPECT_EQ(gListeSeparateurMots[184], 0);

    // Takes an explicit length because the arrays below are described by a pointer and a count.
    auto texte = [](char16_t const *p, int n) { return std::u16string(p, static_cast<std::size_t>(n)); };
    EXPECT_EQ(texte(U::sFinsDeLigne, 3), u"\u0085\u2028\u2029");
    EXPECT_EQ(texte(U::sEspaces, 13),
              u"\u1680\u180E\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2008\u200A\u205F\u3000");
    // This array and the kEstEspaceInsecable class differ: the class holds 00A0 and 2007. The
    // three spaces here are left out of sEspaces, so a space belongs to one group only.
    EXPECT_EQ(texte(U::sEspacesInsecables, 3), u"\u2007\u2009\u202F");
    // The ten hyphens are the 13 of kEstTDU without '-', 2013 and 2014; those last two are in the
    // dash arrays that follow.
    EXPECT_EQ(texte(U::sTraitsDUnion, 10), u"\u2010\u2011\u058A\u05BE\u1806\u2E17\u30FB\uFE63\uFF0D\uFF65");
    // The long and short arrays share out the 12 characters of kEstTiret, 8 and 4, with none in
    // both.
    EXPECT_EQ(texte(U::sTiretsLongs, 8), u"\u2014\u2015\u2053\u301C\u3030\u30A0\uFE31\uFE58");
    EXPECT_EQ(texte(U::sTiretsCourts, 4), u"\u2012\u2013\u2212\uFE32");
    EXPECT_EQ(texte(U::sSymbolesLatin1NonMac, U::sNbSymbolesLatin1NonMac), u"\u00B2\u00B3\u00B9\u00BC\u00BD\u00BE\u00D7");
    // Comparing these pointers tests for the same array, not for equal text. The two local arrays
    // run in parallel with the group tables, so adding a group means extending both of them in the
    // same order.
    char16_t const *const groupes[] = {U::sFinsDeLigne, U::sEspaces, U::sEspacesInsecables,
                                       U::sTraitsDUnion, U::sTiretsLongs, U::sTiretsCourts};
    int const longueurs[] = {3, 13, 3, 10, 8, 4};
    for (int i = 0; i < U::kNbGroupesARemplacer; ++i) {
        EXPECT_EQ(U::sCarsARemplacer[i], groupes[i]);
        EXPECT_EQ(U::sNbCarsARemplacer[i], longueurs[i]);
    }
    // The two predicates must agree with the arrays over the whole range, so a dash moved from one
    // array to the other must move in its predicate too.
    for (unsigned c = 0; c < 65536; ++c) {
        char16_t const u = static_cast<char16_t>(c);
        ASSERT_EQ(U::EstTiretCourt(u), texte(U::sTiretsCourts, 4).find(u) != std::u16string::npos) << std::hex << c;
        ASSERT_EQ(U::EstTiretLong(u), texte(U::sTiretsLongs, 8).find(u) != std::u16string::npos) << std::hex << c;
    }
}

TEST(UniCaractereIntervalles, RangePredicates)
{
    using U = UniCaractere;
    struct Cas {
        char const *nom;
        // A plain function pointer lets one loop test the predicates. EstVariationSelector has a
        // second form taking a surrogate pair, hence the cast in its row to pick the one with a
        // single argument.
        bool (*predicat)(char16_t);
        char const *plages;
    } const cas[] = {
        {"EstHexadecimale", U::EstHexadecimale, "0030-0039, 0041-0046, 0061-0066"},
        {"EstHighSurrogate", U::EstHighSurrogate, "D800-DBFF"},
        {"EstLowSurrogate", U::EstLowSurrogate, "DC00-DFFF"},
        {"EstPrive", U::EstPrive, "E000-F8FF"},
        {"EstVariationSelector", static_cast<bool (*)(char16_t)>(U::EstVariationSelector), "FE00-FE0F"},
    };
    for (auto const &k : cas) {
        Ensemble const attendu = Plages(k.plages);
        for (unsigned c = 0; c < 65536; ++c)
            ASSERT_EQ(k.predicat(static_cast<char16_t>(c)), attendu[c]) << k.nom << " " << std::hex << c;
    }
    // The pair form accepts D83C followed by DFFB to DFFF, that is U+1F3FB to U+1F3FF, the emoji
    // skin tone modifiers. Both halves matter: the same low half after D83D is refused.
    EXPECT_TRUE(U::EstVariationSelector(0xD83C, 0xDFFB));
    EXPECT_TRUE(U::EstVariationSelector(0xD83C, 0xDFFF));
    EXPECT_FALSE(U::EstVariationSelector(0xD83C, 0xDFFA));
    EXPECT_FALSE(U::EstVariationSelector(0xD83D, 0xDFFB));
    // The accepted range runs from U+1F300 to U+1FBFF and is tested on each side of both ends.
    // D83C DF00 is 10000 + 3C * 400 + 300 in hex, which gives 1F300.
    EXPECT_TRUE(U::EstCaractereLatinDansSupplementaryPlanes(0xD83C, 0xDF00));  // U+1F300
    EXPECT_FALSE(U::EstCaractereLatinDansSupplementaryPlanes(0xD83C, 0xDEFF)); // U+1F2FF
    EXPECT_TRUE(U::EstCaractereLatinDansSupplementaryPlanes(0xD83E, 0xDFFF));  // U+1FBFF
    EXPECT_TRUE(U::EstCaractereLatinDansSupplementaryPlanes(0xD83D, 0xDC00));
    EXPECT_FALSE(U::EstCaractereLatinDansSupplementaryPlanes(0xD83F, 0xDC00)); // U+1FC00
}

TEST(UniCaractereIntervalles, EstCaractereLatin)
{
    using U = UniCaractere;
    // Rows sit on the borders of the accepted ranges. The extended form adds letters such as 0141
    // and the samples from 1D00 to 1DBF and 1E00 to 1EFF; what the simple form accepts here, the
    // extended one accepts too. Controls are refused by both, but 007F is accepted, and so are
    // 0589 and 3002, which are not Latin letters.
    struct Cas {
        char16_t c;
        bool simple, etendu;
    } const cas[] = {
        {0x0020, true, true},  {0x007F, true, true},  {0x0080, false, false}, {0x00A0, true, true},
        {0x00FF, true, true},  {0x0141, false, true}, {0x036F, false, true},  {0x0370, false, false},
        {0x1D00, false, true}, {0x1DBF, false, true}, {0x1DC0, false, false}, {0x1E00, false, true},
        {0x1EFF, false, true}, {0x2000, true, true},  {0x27FF, true, true},   {0x2800, false, false},
        {0x2900, true, true},  {0x2BFF, true, true},  {0x2C00, false, false}, {0x3002, true, true},
        {0x0589, true, true},  {0x001F, false, false}, {0x4E00, false, false},
    };
    for (auto const &k : cas) {
        EXPECT_EQ(U::EstCaractereLatin(k.c, false), k.simple) << std::hex << int(k.c);
        EXPECT_EQ(U::EstCaractereLatin(k.c, true), k.etendu) << std::hex << int(k.c);
    }
}

} // namespace
