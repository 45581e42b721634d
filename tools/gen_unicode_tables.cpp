// Generator of libcorekit's Unicode tables.
//
// Reads the Unicode character database through ICU (libicu-dev, ICU 72 = Unicode 15.0)
// and writes two sources that libcorekit includes:
//   libcorekit/tables/DonneesUniCaractere.inc   the character table (flags and the seven
//                                               mappings of every UTF-16 code unit) as runs,
//                                               the expansion table and its lists, and the
//                                               word-separator list;
//   libcorekit/tables/DonneesNormalisation.inc  the canonical combining classes, canonical
//                                               compositions, full canonical decompositions
//                                               and composition exclusions of the BMP.
//
// Regenerate (from the repository root):
//     tools/gen_unicode_tables.sh            rebuilds this program and rewrites both files
//     tools/gen_unicode_tables.sh --check    rebuilds it and fails if either file would change
// The output depends only on ICU's data and on this file: the same ICU gives the same bytes.
//
// The character classes are a fixed vocabulary of the whole system, frozen on the repertoire
// of Unicode 6.0 (mark classes on 5.2 and 13.0), with hand-made corrections. The rules below
// take a code point when it was assigned in the frozen version (its derived age) and read its
// current general category; the add and remove lists absorb what changed since. Every count
// of the resulting sets is checked below: a newer ICU whose categories move a character
// makes the generator stop instead of writing a different table.

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uversion.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kN = 0x10000;

[[noreturn]] void Echec(std::string const &message)
{
    std::cerr << "gen_unicode_tables: " << message << "\n";
    std::exit(1);
}

// "0000-001F, 007F, 2028-2029" -> the set of code units named.
std::vector<bool> Ensemble(char const *plages)
{
    std::vector<bool> e(kN, false);
    std::string s(plages);
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == ','))
            ++i;
        if (i >= s.size())
            break;
        std::size_t fin = 0;
        unsigned long a = std::stoul(s.substr(i), &fin, 16);
        i += fin;
        unsigned long b = a;
        if (i < s.size() && s[i] == '-') {
            ++i;
            b = std::stoul(s.substr(i), &fin, 16);
            i += fin;
        }
        if (b < a || b >= kN)
            Echec("bad range in list");
        for (unsigned long c = a; c <= b; ++c)
            e[c] = true;
    }
    return e;
}

int Compte(std::vector<bool> const &e)
{
    return static_cast<int>(std::count(e.begin(), e.end(), true));
}

bool AgeAuPlus(UChar32 c, int majeure, int mineure)
{
    UVersionInfo v;
    u_charAge(c, v);
    if (v[0] == 0 && v[1] == 0)
        return false; // unassigned
    return v[0] < majeure || (v[0] == majeure && v[1] <= mineure);
}

int8_t Categorie(UChar32 c)
{
    return u_charType(c);
}

bool EstL(int8_t t)
{
    return t == U_UPPERCASE_LETTER || t == U_LOWERCASE_LETTER || t == U_TITLECASE_LETTER ||
           t == U_MODIFIER_LETTER || t == U_OTHER_LETTER;
}
bool EstN(int8_t t)
{
    return t == U_DECIMAL_DIGIT_NUMBER || t == U_LETTER_NUMBER || t == U_OTHER_NUMBER;
}
bool EstS(int8_t t)
{
    return t == U_MATH_SYMBOL || t == U_CURRENCY_SYMBOL || t == U_MODIFIER_SYMBOL || t == U_OTHER_SYMBOL;
}
bool EstM(int8_t t)
{
    return t == U_NON_SPACING_MARK || t == U_COMBINING_SPACING_MARK || t == U_ENCLOSING_MARK;
}

bool InterieurIdeogrammes(UChar32 c)
{
    return (c > 0x3400 && c < 0x4DB5) || (c > 0x4E00 && c < 0x9FCB) || (c > 0xAC00 && c < 0xD7A3);
}
bool EstHangul(UChar32 c)
{
    return c >= 0xAC00 && c <= 0xD7A3;
}

std::u16string EnU16(icu::UnicodeString const &u)
{
    return std::u16string(reinterpret_cast<char16_t const *>(u.getBuffer()), static_cast<std::size_t>(u.length()));
}

struct Table {
    std::vector<uint64_t> drapeaux = std::vector<uint64_t>(kN, 0);
    // uppercase, lowercase, base, swapped case, blanks-and-punctuation, blanks, comparison form
    std::array<std::vector<uint16_t>, 7> champs;
};

void Mets(Table &t, int bit, std::vector<bool> const &e)
{
    for (int c = 0; c < kN; ++c)
        if (e[c])
            t.drapeaux[c] |= uint64_t(1) << bit;
}

bool Bit(Table const &t, int c, int bit)
{
    return (t.drapeaux[c] >> bit) & 1;
}

void Verifie(char const *nom, int obtenu, int attendu)
{
    if (obtenu != attendu)
        Echec(std::string(nom) + ": " + std::to_string(obtenu) + " characters, expected " + std::to_string(attendu));
}

Table ConstruisTable()
{
    UErrorCode err = U_ZERO_ERROR;
    icu::Normalizer2 const *nfkc = icu::Normalizer2::getNFKCInstance(err);
    if (U_FAILURE(err))
        Echec("no NFKC data");

    Table t;
    auto par = [](auto &&regle) {
        std::vector<bool> e(kN, false);
        for (int c = 0; c < kN; ++c)
            e[c] = !InterieurIdeogrammes(c) && regle(c);
        return e;
    };
    auto ajoute = [](std::vector<bool> &e, char const *plages) {
        auto a = Ensemble(plages);
        for (int c = 0; c < kN; ++c)
            if (a[c])
                e[c] = true;
    };
    auto retire = [](std::vector<bool> &e, char const *plages) {
        auto a = Ensemble(plages);
        for (int c = 0; c < kN; ++c)
            if (a[c])
                e[c] = false;
    };
    auto a60 = [](int c) { return AgeAuPlus(c, 6, 0); };
    auto aDecomposition = [&](int c) {
        icu::UnicodeString d;
        return nfkc->getRawDecomposition(c, d) != 0;
    };

    // Sets defined by rules over the database.
    auto majuscules = par([&](int c) { return a60(c) && Categorie(c) == U_UPPERCASE_LETTER; });
    retire(majuscules, "03A9, 13A0-13F4, 2183");
    auto minuscules = par([&](int c) { return a60(c) && Categorie(c) == U_LOWERCASE_LETTER; });
    ajoute(minuscules, "1D62-1D6A, 2C7C");
    retire(minuscules, "00B5, 0131, 0192, 10D0-10FA");

    auto voyelles = Ensemble(
        "0041, 0045, 0049, 004F, 0055, 0059, 0061, 0065, 0069, 006F, 0075, 0079, 00C0-00C6, 00C8-00CF, "
        "00D2-00D6, 00D8-00DD, 00E0-00E6, 00E8-00EF, 00F2-00F6, 00F8-00FD, 00FF-0105, 0112-011B, 0128-0130, "
        "0132-0133, 014C-0153, 0168-0173, 0176-0178, 01A0-01A1, 01AF-01B0, 01CD-01D4, 01E2-01E3, 01EA-01EB, "
        "01FC-01FD, 0200-020F, 0214-0217, 0226-0229, 022E-022F, 0232-0233, 02B8, 1D2C-1D2D, 1D31, 1D35, 1D3C, "
        "1D41, 1D43, 1D49, 1D52, 1D58, 1D62, 1D64, 1E00-1E01, 1E18-1E1B, 1E2C-1E2D, 1E72-1E77, 1E8E-1E8F, "
        "1E99-1E9A, 1EA0-1EA3, 1EB8-1EBD, 1EC8-1ECF, 1EE4-1EE7, 1EF2-1EF9, 2071, 2090-2092, 2110-2111, "
        "212F-2130, 2134, 2139, 2147-2148, 2160-2163, 2170, 24B6, 24BA, 24BE, 24C4, 24CA, 24CE, 24D0, 24D4, "
        "24D8, 24DE, 24E4, 24E8, 32CD-32CE, 3373, 3375, 337A, 33C2, 33CC, 33DF, FF21, FF25, FF29, FF2F, FF35, "
        "FF39, FF41, FF45, FF49, FF4F, FF55, FF59");

    auto lettres = par([&](int c) { return a60(c) && EstL(Categorie(c)); });
    ajoute(lettres, "1885-1886, 2160-2163, 2170, 24B6, 24BA, 24BE, 24C4, 24CA, 24CE, 24D0, 24D4, 24D8, 24DE, "
                    "24E4, 24E8, 32CD-32CE, 3373, 3375, 337A, 33C2, 33CC, 33DF");
    retire(lettres, "00AA, 00B5, 00BA, 0131, 0192, 02B9-02C1, 02C6-02D1, 02EC, 02EE, 03A9, 19B0-19C0, "
                    "19C8-19C9, 1CF2, 2183");

    auto ponctuation = Ensemble(
        "0021-0022, 0027-0029, 002C, 002E, 003A-003B, 003F, 007B, 007D, 055A, 055C-055E, 0589, 060C, 061B, "
        "06D4, 0703-0709, 07F8-07F9, 0F3A-0F3D, 1362-1368, 166E, 169B-169C, 1801-1804, 1808-1809, 2013-2014, "
        "2018-2019, 201C-201D, 2026, 203C-203D, 2045-2049, 204F, 205D, 207D-207E, 208D-208E, 2329-232A, "
        "2768-2775, 27C5-27C6, 27E6-27EF, 2983-2998, 29D8-29DB, 29FC-29FD, 2CF9, 2CFE, 2E22-2E29, 2E32, "
        "2E34-2E35, 2E3A-2E3B, 3001-3002, 3008-3009, 3010-3011, 3014-301B, 301D-301F, A4FE-A4FF, A60D-A60E, "
        "A6F3-A6F7, FD3E-FD3F, FE10-FE18, FE35-FE44, FE47-FE48, FE50-FE52, FE54-FE57, FE59-FE5E, FE68, FF01, "
        "FF07-FF09, FF0C, FF0E, FF1A-FF1B, FF3B, FF3D, FF5B, FF5D, FF5F-FF64");

    auto separateurs = Ensemble(
        "0009-000E, 0011, 0020-0022, 0026-002F, 003A-003F, 005B-005D, 0060, 007B, 007D, 00A0, 00AB, 00AE, "
        "00B4, 00BB, 055A, 055D, 0589-058A, 05BE, 060C, 061B, 06D4, 0703-0709, 07F8, 1362-1366, 166E, "
        "1802-1804, 1806, 1808-1809, 2009, 2010-2015, 2018-201A, 201C-201E, 2026, 2028-2029, 202F, "
        "2039-203A, 204E-204F, 2051, 2053, 205D, 207A-207C, 208A-208C, 2122, 214B, 2212-221A, 2768-276B, "
        "2774-2775, 27EE-27EF, 29F5-29F9, 2AFB, 2AFD, 2E17, 2E32, 2E34-2E35, 2E3A-2E3B, 3001, 3008-300F, "
        "301C, 3030, 30A0, 30FB, A4FE, A60D, A673, A6F4-A6F6, FD3E-FD3F, FE13-FE14, FE31-FE32, FE50-FE51, "
        "FE54-FE55, FE58, FE60-FE66, FE68, FF02, FF06-FF0D, FF0F, FF1A-FF1B, FF3B-FF3D, FF5B, FF5D, FF64-FF65");

    auto symboles = par([&](int c) { return a60(c) && EstS(Categorie(c)); });
    retire(symboles, "166D, FFFC");
    ajoute(symboles,
           "0023, 0025-0026, 002A, 002D, 002F, 0040, 005B-005D, 005F, 00A1, 00A7, 00AA-00AB, 00B2-00B3, "
           "00B5-00B7, 00B9-00BB, 00BF, 00D8, 00F8, 0131, 0192, 02B9-02C1, 02C6-02D1, 02EC, 02EE, 037E, 03A9, "
           "03C0, 0F14, 1360, 201A, 201E, 2020-2022, 2030, 2033-2034, 2036-2037, 2039-203A, 204E, 2051, 2057, "
           "2150-215F, 2164-216F, 2171-2183, 2185-2186, 2188-2189, 2308-230B, 27CB, 27CD, 2E33, 2E36-2E39, "
           "300A-300F, 3248-324F, A673, F8FF, FE5F-FE61, FE6A-FE6B, FF02-FF03, FF05-FF06, FF0A, FF0F, FF3C");

    auto finUrl = par([&](int c) {
        int8_t k = Categorie(c);
        return a60(c) && (EstL(k) || EstN(k)) && !aDecomposition(c) && !symboles[c];
    });
    ajoute(finUrl, "0023, 0025, 0026, 002B, 002D, 002E, 003D, 003F, 005F, 007E, 1885-1886, AC00, D7A3");
    retire(finUrl, "1369-137C, 19B0-19C0, 19C8-19C9, 1CF2, 24EB-24FF");
    auto adrElect = finUrl;
    retire(adrElect, "0023, 0026, 002B, 003D, 003F, 007E");

    auto marques = par([&](int c) { return AgeAuPlus(c, 13, 0) && EstM(Categorie(c)); });
    ajoute(marques, "0A8E-0A8F");
    retire(marques, "2DE5");
    auto diacritiques = par([&](int c) { return AgeAuPlus(c, 5, 2) && Categorie(c) == U_NON_SPACING_MARK; });
    ajoute(diacritiques, "1734, 302E-302F");
    retire(diacritiques, "17B4-17B5, 1885-1886, 1A1B, A9BD");

    auto accent = Ensemble(
        "00C0-00C5, 00C7-00CF, 00D1-00D6, 00D9-00DD, 00E0-00E5, 00E7-00EF, 00F1-00F6, 00F9-00FD, 00FF-010F, "
        "0112-0125, 0128-0130, 0132-0137, 0139-0140, 0143-0149, 014C-0151, 0154-0165, 0168-017F, 01A0-01A1, "
        "01AF-01B0, 01C4-01DC, 01DE-01E3, 01E6-01F5, 01F8-021B, 021E-021F, 0226-0233, 1E00-1E9B, 1EA0-1EF9, "
        "2071, 20BA");
    auto diacritique = accent;
    ajoute(diacritique, "03D4, 04D2-04D3, 04DA-04DF, 04E4-04E7, 04EA-04ED, 04F0-04F1, 04F4-04F5, 04F8-04F9");

    Verifie("uppercase", Compte(majuscules), 950);
    Verifie("lowercase", Compte(minuscules), 1222);
    Verifie("vowels", Compte(voyelles), 271);
    Verifie("letters", Compte(lettres), 9714);
    Verifie("punctuation", Compte(ponctuation), 227);
    Verifie("word separators", Compte(separateurs), 184);
    Verifie("symbols", Compte(symboles), 3780);
    Verifie("end of URL", Compte(finUrl), 7536);
    Verifie("e-mail address", Compte(adrElect), 7530);
    Verifie("combining marks", Compte(marques), 1302);
    Verifie("non-spacing marks", Compte(diacritiques), 875);
    Verifie("accented", Compte(accent), 518);
    Verifie("diacritic", Compte(diacritique), 541);
    for (int c = 0; c < kN; ++c)
        if (voyelles[c] && !lettres[c])
            Echec("a vowel is not a letter");

    // Flags given by lists.
    Mets(t, 0, Ensemble("0000-001F, 007F-009F, 2028-2029"));
    Mets(t, 1, Ensemble("0000-0004, 0006-0008, 000E-0010, 0012-001F, 007F-009F, 00AD, 200B-200D, 2060, FEFF, FFFC"));
    Mets(t, 3, majuscules);
    Mets(t, 4, minuscules);
    Mets(t, 6, voyelles);
    Mets(t, 7, Ensemble("0030-0039"));
    Mets(t, 8, lettres);
    Mets(t, 9, Ensemble("0028, 005B, 0060, 007B, 00AB, 2018, 201A, 201C, 201E, 2039, 2768, 276A, 2774, 27EE, "
                        "3008, 300A, 300C, 300E, FD3E, FF08, FF3B, FF5B"));
    Mets(t, 10, Ensemble("0029, 005D, 007D, 00B4, 00BB, 2019, 201D, 203A, 2769, 276B, 2775, 27EF, 3009, 300B, "
                         "300D, 300F, FD3F, FF09, FF3D, FF5D"));
    Mets(t, 11, Ensemble("0022, 0027, FF02"));
    Mets(t, 12, accent);
    Mets(t, 13, Ensemble("00C4, 00CB, 00CF, 00D6, 00DC, 00E4, 00EB, 00EF, 00F6, 00FC, 00FF, 0178, 01D5-01DC, "
                         "01DE-01DF, 022A-022B, 03D4, 04D2-04D3, 04DA-04DF, 04E4-04E7, 04EA-04ED, 04F0-04F1, "
                         "04F4-04F5, 04F8-04F9, 1E26-1E27, 1E2E-1E2F, 1E72-1E73, 1E84-1E85, 1E8C-1E8D, 1E97"));
    Mets(t, 14, Ensemble("00C7, 00E7, 0122-0123, 0136-0137, 013B-013C, 0145-0146, 0156-0157, 015E-015F, "
                         "0162-0163, 0228-0229, 1E08-1E09, 1E10-1E11, 1E1C-1E1D, 1E28-1E29"));
    Mets(t, 15, Ensemble("00C3, 00D1, 00D5, 00E3, 00F1, 00F5"));
    Mets(t, 16, ponctuation);
    Mets(t, 17, Ensemble("0005, 0009-000D, 0011, 0020, 00A0, 1680, 180E, 2000-200A, 2028-2029, 202F, 205F, 3000"));
    Mets(t, 18, Ensemble("0020, 00A0, 1680, 180E, 2000-200A, 202F, 205F, 3000"));
    Mets(t, 19, Ensemble("0009, 0021, 002E, 003F, 007C, 055C, 055E, 0589, 06D4, 07F9, 1362, 1367-1368, 166E, "
                         "1801, 1803, 1809, 2026, 2CF9, 2CFE, 3002, A4FF, A60E, A6F3, A6F7, FE12, FE15-FE16, "
                         "FE52, FE56-FE57, FF01, FF0E, FF61"));
    Mets(t, 20, Ensemble("000A-000E, 0011, 2028-2029"));
    Mets(t, 22, Ensemble("2012-2015, 2053, 2212, 301C, 3030, 30A0, FE31-FE32, FE58"));
    Mets(t, 23, Ensemble("002D, 058A, 05BE, 1806, 2010-2011, 2013-2014, 2E17, 30FB, FE63, FF0D, FF65"));
    Mets(t, 25, separateurs);
    Mets(t, 27, Ensemble("000C, 000E"));
    Mets(t, 33, symboles);
    Mets(t, 34, finUrl);
    Mets(t, 35, adrElect);
    Mets(t, 36, Ensemble("0027, 0060, 00B4, 02BC, 055A, 2018-2019, FF07"));
    Mets(t, 37, Ensemble("002C, 0060, 201A"));
    Mets(t, 43, diacritique);
    Mets(t, 44, Ensemble("0043-0044, 004A, 004C-004E, 0053-0054, 0063-0064, 006A, 006C-006E, 0073-0074"));
    Mets(t, 47, Ensemble("00A0, 2007"));
    Mets(t, 49, Ensemble("00C6, 00E6, 0152, 0153"));
    Mets(t, 50, marques);
    Mets(t, 51, diacritiques);
    Mets(t, 52, Ensemble("2006, 2008-200A, 202F"));

    auto vOuH = Ensemble("0048, 0068, 0124-0125, 021E-021F, 02B0, 1D34, 1E22-1E2B, 1E96, 2095, 210B-210E, 24BD, "
                         "24D7, 32CC, 3371, 3390, 33CA-33CB, FF28, FF48");
    auto sansY = Ensemble("0059, 0079, 00C6, 00D8, 00DD, 00E6, 00F8, 00FD, 00FF, 0152-0153, 0176-0178, "
                          "01E2-01E3, 01FC-01FD, 0232-0233, 02B8, 1D2D, 1E8E-1E8F, 1E99, 1EF2-1EF9, 24CE, 24E8, "
                          "FF39, FF59");

    // Flags derived from others.
    for (int c = 0; c < kN; ++c) {
        auto b = [&](int bit) { return Bit(t, c, bit); };
        uint64_t f = t.drapeaux[c];
        auto m = [&](int bit, bool v) {
            if (v)
                f |= uint64_t(1) << bit;
        };
        m(2, b(1) || b(17));
        m(5, b(8) && !b(6));
        m(21, b(8) && !b(43));
        m(24, b(16) || b(17));
        m(26, b(19) || b(20));
        m(28, b(16) || b(18));
        m(29, b(18) || b(23));
        m(30, b(19) && c != 0x0009 && c != 0x007C);
        m(31, (b(10) && c != 0x00B4) || b(11));
        m(32, b(9) || b(10) || b(11));
        m(38, b(22) || b(23));
        m(39, b(8) || b(7));
        m(40, (b(8) && !b(43)) || b(7));
        m(41, b(6) || vOuH[c]);
        m(42, b(6) && !sansY[c]);
        m(45, b(6) && b(4));
        m(46, b(8) && !b(6) && b(4));
        m(48, b(3) && b(12));
        t.drapeaux[c] = f;
    }

    // Mappings.
    for (auto &ch : t.champs) {
        ch.resize(kN);
        for (int c = 0; c < kN; ++c)
            ch[c] = static_cast<uint16_t>(c);
    }
    auto &maj = t.champs[0];
    auto &min = t.champs[1];
    auto &base = t.champs[2];
    auto &subst = t.champs[3];
    auto &blancsPonct = t.champs[4];
    auto &blancs = t.champs[5];
    auto &comparaison = t.champs[6];

    // Case pairs of the frozen version: both ends assigned then.
    for (int c = 0; c < kN; ++c) {
        if (!a60(c))
            continue;
        UChar32 u = u_toupper(c);
        UChar32 l = u_tolower(c);
        if (u < kN && a60(u))
            maj[c] = static_cast<uint16_t>(u);
        if (l < kN && a60(l))
            min[c] = static_cast<uint16_t>(l);
    }
    for (int c : {0x00B5, 0x0131, 0x0192})
        maj[c] = static_cast<uint16_t>(c);
    min[0x03A9] = 0x03A9;

    auto sansBase = Ensemble(
        "AC00-D7A3, FA6C, FACF-FAD1, FAD5-FAD7, 00A0, 00A8, 00AA, 00AF, 00B2-00B5, 00B8-00BA, 02D8-02DD, "
        "037A, 0384, 1D62-1D6A, 1FBD, 1FBF-1FC0, 1FFE, 2000-200A, 2017, 2026, 202F, 203E, 205F, 2070-2071, "
        "2074-208E, 2090-209C, 2122, 2260, 2C7C, 3000, 309B-309C, FB01-FB02, FC5E-FC63, FE70, FE72, FE74, "
        "FE76, FE78, FE7A, FE7C, FE7E");
    for (int c = 0; c < kN; ++c) {
        if (!a60(c) || sansBase[c])
            continue;
        icu::UnicodeString d;
        if (!nfkc->getRawDecomposition(c, d))
            continue;
        UChar32 premier = d.char32At(0);
        if (premier >= kN)
            Echec("a decomposition begins outside the BMP");
        base[c] = static_cast<uint16_t>(premier);
    }

    for (int c = 0; c < kN; ++c) {
        int8_t k = Categorie(c);
        if (c <= 0x1F || c == 0x7F || c == 0xA0)
            subst[c] = 0x20;
        else if (k == U_UPPERCASE_LETTER || k == U_LOWERCASE_LETTER)
            subst[c] = min[c] != c ? min[c] : maj[c];
    }

    auto vers20 = Ensemble("0005, 0009-000D, 0011, 00A0, 1680, 180E, 2000-200A, 202F, 205F, 3000");
    auto vers27 = Ensemble("0060, 00B4, 2018, 2019");
    auto vers2D = Ensemble("058A, 05BE, 1806, 2010-2015, 2053, 2212, 2E17, 301C, 3030, 30A0, 30FB, FE31, FE32, "
                           "FE58, FE63, FF0D, FF65");
    Verifie("blanks form", Compte(vers20), 24);
    Verifie("blanks-and-punctuation form", Compte(vers20) + Compte(vers27) + Compte(vers2D), 50);
    for (int c = 0; c < kN; ++c) {
        if (vers20[c])
            blancs[c] = blancsPonct[c] = 0x20;
        if (vers27[c])
            blancsPonct[c] = 0x27;
        if (vers2D[c])
            blancsPonct[c] = 0x2D;
    }
    for (int c = 0; c < kN; ++c)
        comparaison[c] = blancsPonct[base[min[c]]];

    // Inside the ideograph ranges: no flag, identity everywhere.
    for (int c = 0; c < kN; ++c) {
        if (!InterieurIdeogrammes(c))
            continue;
        t.drapeaux[c] = 0;
        for (auto &ch : t.champs)
            ch[c] = static_cast<uint16_t>(c);
    }
    return t;
}

// Expansion table: for each key, the letters whose base is the key (accent list) and the
// letters whose lowercase is the key (case list).
struct Expansion {
    std::vector<std::array<uint16_t, 3>> enregistrements;
    std::vector<uint16_t> listes;
};

Expansion ConstruisExpansion(Table const &t)
{
    std::map<int, std::vector<uint16_t>> accents, casses;
    for (int x = 0; x < kN; ++x) {
        if (!Bit(t, x, 8))
            continue;
        if (t.champs[2][x] != x)
            accents[t.champs[2][x]].push_back(static_cast<uint16_t>(x));
        if (t.champs[1][x] != x)
            casses[t.champs[1][x]].push_back(static_cast<uint16_t>(x));
    }
    std::set<int> cles;
    for (auto const &[k, v] : accents)
        cles.insert(k);
    for (auto const &[k, v] : casses)
        cles.insert(k);
    Expansion e;
    e.listes.push_back(0);
    auto place = [&](std::map<int, std::vector<uint16_t>> const &m, int k) -> uint16_t {
        auto it = m.find(k);
        if (it == m.end())
            return 0;
        std::size_t debut = e.listes.size();
        e.listes.insert(e.listes.end(), it->second.begin(), it->second.end());
        e.listes.push_back(0);
        if (debut > 0xFFFF)
            Echec("expansion lists too long");
        return static_cast<uint16_t>(debut);
    };
    for (int k : cles) {
        uint16_t a = place(accents, k);
        uint16_t c = place(casses, k);
        e.enregistrements.push_back({static_cast<uint16_t>(k), a, c});
    }
    Verifie("expansion records", static_cast<int>(e.enregistrements.size()), 1914);
    return e;
}

// A run of a mapping field: for i < nombre, field[debut + i * pas] is valeur (constante) or
// debut + i * pas + valeur modulo 2^16 (delta).
struct Plage {
    int debut, nombre, pas, constante, valeur;
};

std::vector<Plage> Plages(std::vector<uint16_t> const &champ)
{
    std::vector<bool> reste(kN);
    for (int c = 0; c < kN; ++c)
        reste[c] = champ[c] != c;
    std::vector<Plage> r;
    for (int c0 = 0; c0 < kN; ++c0) {
        if (!reste[c0])
            continue;
        int delta = (champ[c0] - c0) & 0xFFFF;
        int valeur = champ[c0];
        Plage meilleure{c0, 1, 1, 0, delta};
        for (int constante = 0; constante <= 1; ++constante) {
            for (int pas = 1; pas <= 2; ++pas) {
                int n = 1;
                for (int c = c0 + pas; c < kN && reste[c]; c += pas, ++n)
                    if (constante ? champ[c] != valeur : ((champ[c] - c) & 0xFFFF) != delta)
                        break;
                if (n > meilleure.nombre)
                    meilleure = Plage{c0, n, pas, constante, constante ? valeur : delta};
            }
        }
        for (int i = 0; i < meilleure.nombre; ++i)
            reste[c0 + i * meilleure.pas] = false;
        r.push_back(meilleure);
    }
    return r;
}

std::string Hex4(int v)
{
    char b[8];
    std::snprintf(b, sizeof b, "0x%04X", v);
    return b;
}

void EcrisListe(std::ostream &o, std::vector<std::string> const &elements, int parLigne)
{
    for (std::size_t i = 0; i < elements.size(); ++i) {
        o << (i % static_cast<std::size_t>(parLigne) == 0 ? "    " : " ") << elements[i] << ",";
        if (i % static_cast<std::size_t>(parLigne) == static_cast<std::size_t>(parLigne) - 1 || i + 1 == elements.size())
            o << "\n";
    }
}

constexpr char const *kEntete =
    "// Generated by tools/gen_unicode_tables.cpp from ICU's Unicode data. Do not edit:\n"
    "// run tools/gen_unicode_tables.sh to regenerate.\n";

std::string EcrisCaracteres(Table const &t, Expansion const &e)
{
    std::ostringstream o;
    o << kEntete << "// ICU " << U_ICU_VERSION << ", Unicode " << U_UNICODE_VERSION << "\n\n";

    // Flags: a palette of distinct values, then runs of (length - 1, palette index).
    std::vector<uint64_t> palette;
    std::map<uint64_t, int> indices;
    std::vector<std::pair<int, int>> suites;
    for (int c = 0; c < kN;) {
        int d = c;
        while (d < kN && t.drapeaux[d] == t.drapeaux[c])
            ++d;
        auto [it, nouveau] = indices.emplace(t.drapeaux[c], static_cast<int>(palette.size()));
        if (nouveau)
            palette.push_back(t.drapeaux[c]);
        suites.emplace_back(d - c - 1, it->second);
        c = d;
    }
    o << "// Distinct flag words, in order of first use.\n";
    o << "constexpr uint64_t kPaletteDrapeaux[" << palette.size() << "] = {\n";
    std::vector<std::string> el;
    for (uint64_t v : palette) {
        char b[24];
        std::snprintf(b, sizeof b, "0x%llXull", static_cast<unsigned long long>(v));
        el.push_back(b);
    }
    EcrisListe(o, el, 6);
    o << "};\n\n";
    o << "// Runs covering U+0000 to U+FFFF in order: {length - 1, index into kPaletteDrapeaux}.\n";
    o << "constexpr SuiteDrapeaux kSuitesDrapeaux[" << suites.size() << "] = {\n";
    el.clear();
    for (auto [n, i] : suites)
        el.push_back("{" + std::to_string(n) + "," + std::to_string(i) + "}");
    EcrisListe(o, el, 12);
    o << "};\n\n";

    // The comparison form is the composition of three other fields: it is rebuilt at load.
    char const *noms[6] = {"majuscule", "minuscule", "sansAccent", "substitut", "normaliseBlancsEtPonct",
                           "normaliseBlancs"};
    o << "// Mapping runs, field by field: {first unit, count, step, constant, value}; a code unit\n"
         "// that no run names maps to itself.\n";
    for (int f = 0; f < 6; ++f) {
        auto p = Plages(t.champs[f]);
        o << "constexpr PlageCorrespondance kPlages_" << noms[f] << "[" << p.size() << "] = {\n";
        el.clear();
        for (auto const &x : p)
            el.push_back("{" + Hex4(x.debut) + "," + std::to_string(x.nombre) + "," + std::to_string(x.pas) + "," +
                         std::to_string(x.constante) + "," + Hex4(x.valeur) + "}");
        EcrisListe(o, el, 6);
        o << "};\n\n";
    }

    o << "// Expansion records {key, start of accent list, start of case list}, by key.\n";
    o << "InfoExpansionUniCaractere const gInfoExpansionUniCaractere[" << e.enregistrements.size() << "] = {\n";
    el.clear();
    for (auto const &r : e.enregistrements)
        el.push_back("{" + Hex4(r[0]) + "," + std::to_string(r[1]) + "," + std::to_string(r[2]) + "}");
    EcrisListe(o, el, 6);
    o << "};\n\n";
    o << "// The lists of the expansion records, each ended by 0; element 0 is the empty list.\n";
    o << "char16_t const gListesCaracteresInfoExpansion[" << e.listes.size() << "] = {\n";
    el.clear();
    for (uint16_t v : e.listes)
        el.push_back(Hex4(v));
    EcrisListe(o, el, 10);
    o << "};\n\n";

    o << "// Word separators in ascending order, then 0.\n";
    el.clear();
    for (int c = 0; c < kN; ++c)
        if (Bit(t, c, 25))
            el.push_back(Hex4(c));
    el.push_back(Hex4(0));
    o << "char16_t const gListeSeparateurMots[" << el.size() << "] = {\n";
    EcrisListe(o, el, 10);
    o << "};\n";
    return o.str();
}

std::string EcrisNormalisation()
{
    UErrorCode err = U_ZERO_ERROR;
    icu::Normalizer2 const *nfc = icu::Normalizer2::getNFCInstance(err);
    icu::Normalizer2 const *nfd = icu::Normalizer2::getNFDInstance(err);
    if (U_FAILURE(err))
        Echec("no NFC/NFD data");

    std::ostringstream o;
    o << kEntete << "// ICU " << U_ICU_VERSION << ", Unicode " << U_UNICODE_VERSION << "\n\n";

    // Canonical combining classes: every BMP unit of non-zero class. U+0897 is left out so that
    // it reads class 0 whatever the data version.
    std::vector<std::string> el;
    int n230 = 0, n220 = 0;
    for (int c = 0; c < kN; ++c) {
        int k = u_getCombiningClass(c);
        if (k == 0 || c == 0x0897)
            continue;
        n230 += k == 230;
        n220 += k == 220;
        el.push_back("{" + Hex4(c) + "," + std::to_string(k) + "}");
    }
    Verifie("combining classes", static_cast<int>(el.size()), 707);
    Verifie("class 230", n230, 397);
    Verifie("class 220", n220, 146);
    o << "// {code unit, canonical combining class}, by code unit.\n";
    o << "constexpr EntreeClasse kListeClasses[" << el.size() << "] = {\n";
    EcrisListe(o, el, 8);
    o << "};\n\n";

    // Canonical compositions: each two-unit canonical mapping, by composite.
    el.clear();
    std::vector<int> excluesTrouvees;
    for (int c = 0; c < kN; ++c) {
        if (EstHangul(c))
            continue;
        icu::UnicodeString d;
        if (!nfc->getRawDecomposition(c, d))
            continue;
        std::u16string s = EnU16(d);
        if (s.size() != 2 || d.countChar32() != 2)
            continue;
        el.push_back("{" + Hex4(s[0]) + "," + Hex4(s[1]) + "," + Hex4(c) + "}");
        if (u_hasBinaryProperty(c, UCHAR_FULL_COMPOSITION_EXCLUSION))
            excluesTrouvees.push_back(c);
    }
    Verifie("canonical compositions", static_cast<int>(el.size()), 1000);
    o << "// {first, second, composite}, by composite.\n";
    o << "constexpr EntreeComposition kListeCompositions[" << el.size() << "] = {\n";
    EcrisListe(o, el, 5);
    o << "};\n\n";

    // Full canonical decompositions, flattened as {unit, length, units...}.
    el.clear();
    int nombre = 0;
    int parLongueur[5] = {0, 0, 0, 0, 0};
    for (int c = 0; c < kN; ++c) {
        if (EstHangul(c))
            continue;
        icu::UnicodeString d;
        if (!nfd->getDecomposition(c, d))
            continue;
        std::u16string s = EnU16(d);
        if (d.countChar32() != static_cast<int32_t>(s.size())) {
            if (c == 0xFA6C || (c >= 0xFACF && c <= 0xFAD1) || (c >= 0xFAD5 && c <= 0xFAD7))
                continue;
            Echec("unexpected decomposition outside the BMP at " + Hex4(c));
        }
        if (s.empty() || s.size() > 4)
            Echec("decomposition length out of range");
        ++nombre;
        ++parLongueur[s.size()];
        std::string ligne = Hex4(c) + "," + std::to_string(s.size());
        for (char16_t u : s)
            ligne += "," + Hex4(u);
        el.push_back(ligne);
    }
    Verifie("canonical decompositions", nombre, 1486);
    Verifie("decompositions of 1", parLongueur[1], 468);
    Verifie("decompositions of 2", parLongueur[2], 762);
    Verifie("decompositions of 3", parLongueur[3], 220);
    Verifie("decompositions of 4", parLongueur[4], 36);
    o << "// Flattened: code unit, length, then that many units, by code unit.\n";
    std::size_t total = 0;
    for (int l = 1; l <= 4; ++l)
        total += static_cast<std::size_t>(parLongueur[l]) * static_cast<std::size_t>(l + 2);
    o << "constexpr char16_t kListeDecompositions[" << total << "] = {\n";
    for (auto const &l : el)
        o << "    " << l << ",\n";
    o << "};\n\n";

    // Composition exclusions: the two-unit composites that composition never produces, in the
    // order of the Unicode exclusion file followed by the non-starter decompositions.
    static constexpr int kExclusions[] = {
        0x0958, 0x0959, 0x095A, 0x095B, 0x095C, 0x095D, 0x095E, 0x095F, 0x09DC, 0x09DD, 0x09DF, 0x0A33,
        0x0A36, 0x0A59, 0x0A5A, 0x0A5B, 0x0A5E, 0x0B5C, 0x0B5D, 0x0F43, 0x0F4D, 0x0F52, 0x0F57, 0x0F5C,
        0x0F69, 0x0F76, 0x0F78, 0x0F93, 0x0F9D, 0x0FA2, 0x0FA7, 0x0FAC, 0x0FB9, 0xFB1D, 0xFB1F, 0xFB2A,
        0xFB2B, 0xFB2C, 0xFB2D, 0xFB2E, 0xFB2F, 0xFB30, 0xFB31, 0xFB32, 0xFB33, 0xFB34, 0xFB35, 0xFB36,
        0xFB38, 0xFB39, 0xFB3A, 0xFB3B, 0xFB3C, 0xFB3E, 0xFB40, 0xFB41, 0xFB43, 0xFB44, 0xFB46, 0xFB47,
        0xFB48, 0xFB49, 0xFB4A, 0xFB4B, 0xFB4C, 0xFB4D, 0xFB4E, 0x2ADC, 0x0344, 0x0F73, 0x0F75, 0x0F81};
    std::vector<int> attendues(std::begin(kExclusions), std::end(kExclusions));
    std::sort(attendues.begin(), attendues.end());
    if (attendues != excluesTrouvees)
        Echec("the composition exclusions of the data differ from the list");
    el.clear();
    for (int c : kExclusions)
        el.push_back(Hex4(c));
    o << "// Composites that canonical composition never produces.\n";
    o << "constexpr char16_t kListeExclusions[" << el.size() << "] = {\n";
    EcrisListe(o, el, 12);
    o << "};\n";
    return o.str();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: gen_unicode_tables <DonneesUniCaractere.inc> <DonneesNormalisation.inc>\n";
        return 2;
    }
    Table t = ConstruisTable();
    Expansion e = ConstruisExpansion(t);
    std::string caracteres = EcrisCaracteres(t, e);
    std::string normalisation = EcrisNormalisation();
    std::ofstream(argv[1], std::ios::binary) << caracteres;
    std::ofstream(argv[2], std::ios::binary) << normalisation;
    return 0;
}
