// The scanners of telephone numbers, European and North American, each through a
// table of texts; the context test of North American numbers; and the properties
// every scanner of dates, times and numbers shares.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "libparlance/forms/LangagesNumeriques.h"
#include "libparlance/tests/forms/CasScanneur.h"

namespace {

using casscanneur::Cas;
using casscanneur::kAucune;
using casscanneur::L;
using casscanneur::Scanneur;
using casscanneur::Verifie;

// The longest shape that fits wins, and a longer one that breaks off falls back to a shorter one.
// "01 23 45 67 8" has no fifth pair, so the match is the four pairs "01 23 45 67", 11 units. What
// follows the match does not undo it: "01 23 45 67 89 10" still gives 14.
TEST(ScanTelNumerosEurope, TableOfNumbers)
{
    // A row holds the text, the unit where the scan starts and the expected length: "in_text"
    // starts at 7, after "Tel. : ", and takes 14 units, leaving the full stop. The separator after
    // the first group may differ from the later ones, which must agree, so "01 23-45-67-89"
    // matches while "01-23 45 67 89" does not. A capital O fits the four pairs but not the five,
    // hence 11 for "0O 23 45 67 89". "00800 12 34 56 78" is read as a five-digit area and two
    // pairs, 5+1+2+1+2 = 11, and not as the spaced "00 800" shape with its 18 units.
    Cas const cas[] = {
        // The shapes, one example or more each.
        {"pairs", u"12 34 56 78", 0, 11},
        {"pairs_dots", u"12.34.56.78", 0, 11},
        {"pairs_capital_o", u"0O 23 45 67", 0, 11},
        {"ten_digits", u"01 23 45 67 89", 0, 14},
        {"first_separator_differs", u"01 23-45-67-89", 0, 14},
        {"ten_digits_from_1", u"12 34 56 78 90", 0, 14},
        {"plus_space", u"+ 01.23.45.67.89", 0, 16},
        {"plus_11", u"+11 22 33 44 55", 0, 15},
        {"area_1", u"02 123 45 67", 0, 12},
        {"area_1_solidus", u"02/123.45.67", 0, 12},
        {"area_1_spaced_solidus", u"02 / 123 45 67", 0, 14},
        {"area_1_en_dash", u"02\u2013123\u201345\u201367", 0, 12},
        {"area_2_pairs", u"071 23 45 67", 0, 12},
        {"area_2_solidus", u"071/23 45 67", 0, 12},
        {"area_2_triple", u"022 345 67 89", 0, 13},
        {"dots_area_1", u"02.123.45.67.89", 0, 15},
        {"dots_area_2", u"022.345.67.89.10", 0, 16},
        {"four_digit_area", u"01234 56 78", 0, 11},
        {"five_digit_area", u"012345 67 89", 0, 12},
        {"0800_pairs", u"0800 12 34 56", 0, 13},
        {"0_800_pairs", u"0 800 12 34 56", 0, 14},
        {"0800_triples", u"0800 123 456", 0, 12},
        {"0800_pair_triple", u"0800 12 345", 0, 11},
        {"00_800", u"00 800 12 34 56 78", 0, 18},
        {"parenthesised_area_1", u"(02) 123 45 67", 0, 14},
        {"parenthesised_area_1_glued", u"(02)123-45-67", 0, 13},
        {"parenthesised_area_2_triple", u"(022) 345 67 89", 0, 15},
        {"parenthesised_area_2_pairs", u"(071) 23 45 67", 0, 14},
        {"parenthesised_digit", u"(1) 23 45 67 89", 0, 15},
        {"parenthesised_digit_glued", u"(1)23 45 67 89", 0, 14},
        {"france_parenthesised", u"(33) (1) 23 45 67 89", 0, 20},
        {"france_parenthesised_glued", u"(33)(1)23.45.67.89", 0, 18},
        {"belgium_trunk", u"+32 (0)2 123 45 67", 0, 18},
        {"belgium_bracket_trunk", u"+32 [0]2  123-45-67", 0, 19},
        {"belgium_trunk_spaced", u"+32 (0) 2 123 45 67", 0, 19},
        {"belgium_trunk_area_2", u"32(0)71 23 45 67", 0, 16},
        {"belgium_area_1", u"+32 2 123 45 67", 0, 15},
        {"belgium_area_2", u"+32 71 23 45 67", 0, 15},
        {"france_trunk", u"+33 (0)1 23 45 67 89", 0, 20},
        {"france_trunk_dots", u"+33(0)1.23.45.67.89", 0, 19},
        {"france_trunk_no_plus", u"33 (0)1 23 45 67 89", 0, 19},
        {"france_mobile", u"+33 6 12 34 56 78", 0, 17},
        {"france_mobile_hyphens", u"33 6 12-34-56-78", 0, 16},
        {"swiss_trunk", u"+41 (0)22 345 67 89", 0, 19},
        {"swiss", u"+41 22 345 67 89", 0, 16},
        {"swiss_glued", u"+4122-345-67-89", 0, 15},
        {"swiss_dots", u"+41 22.345.67.89", 0, 16},
        // Where the match ends.
        {"letter_after", u"01 23 45 67 89x", 0, 14},
        {"eleventh_pair", u"01 23 45 67 89 10", 0, 14},
        {"space_runs", u"01  23   45 67 89", 0, 17},
        {"falls_back_to_eight", u"01 23 45 67 8", 0, 11},
        {"capital_o_second", u"0O 23 45 67 89", 0, 11},
        {"capital_o_first", u"O1 23 45 67 89", 0, 11},
        {"solidus_space", u"02/ 123 45 67", 0, 13},
        {"space_solidus", u"02 /123-45-67", 0, 13},
        {"hyphen_solidus", u"02-/123-45-67", 0, kAucune},
        {"parenthesis_solidus", u"(02) / 123 45 67", 0, kAucune},
        {"0800_long", u"0800 123 4567", 0, 12},
        {"00800", u"00800 12 34 56 78", 0, 11},
        {"0_800_triples", u"0 800 123 456", 0, kAucune},
        {"dots_six_pairs", u"02.123.45.67.89.10", 0, 18},
        {"00_800_seven_pairs", u"00 800 01 23 45 67 89", 0, 18},
        {"0800_capital_o", u"0800 12O 456", 0, kAucune},
        {"00_800_quadruples", u"00 800 1234 5678", 0, kAucune},
        // No shape.
        {"belgium_zero", u"+32 02 123 45 67", 0, kAucune},
        {"trunk_alone", u"(0)1 23 45 67 89", 0, kAucune},
        {"trunk_spaced", u"(0) 23 45 67 89", 0, kAucune},
        {"plus_1", u"+1 23 45 67 89", 0, kAucune},
        {"0033", u"0033 1 23 45 67 89", 0, kAucune},
        {"plus_space_code", u"+ 33 1 23 45 67 89", 0, kAucune},
        {"france_glued_area", u"+336 12 34 56 78", 0, kAucune},
        {"france_mobile_hyphen_after_area", u"+33 6-12-34-56-78", 0, kAucune},
        {"second_separator_differs", u"01-23 45 67 89", 0, kAucune},
        {"last_separator_differs", u"01 23-45-67 89", 0, kAucune},
        {"non_breaking_hyphen", u"01\u201123\u201145\u201167", 0, kAucune},
        {"too_short", u"01 2", 0, kAucune},
        {"in_text", u"Tel. : 01 23 45 67 89.", 7, 14, std::nullopt, true},
        {"refused_by_ajouteforme", u"01 23 45 67 89", 0, 14, std::nullopt, false, std::nullopt, false},
    };
    // The last row finds its 14 units like "ten_digits", but there AjouteForme answers no, so a
    // match alone does not make the scanner succeed.
    for (Cas const &c : cas)
        Verifie(c, &DetecteurEssai::ScanTelNumerosEurope, kCategFSTelephone, -1);
}

// The detector turns every blank into a space; handed to the language as it is, a
// no-break space separates nothing.
TEST(ScanTelNumerosEurope, NoBreakSpaceIsNoSeparatorOfTheLanguage)
{
    // The text goes straight to the automaton here, without a detector in between, so the no-break
    // spaces reach it unchanged.
    std::u16string const t = u"01\u00A023\u00A045\u00A067";
    // The two pointers bound the text as a half-open range; the second points just past the last
    // unit.
    EXPECT_FALSE(formes::AutomateTelEurope().PlusLongue(t.data(), t.data() + t.size()).trouvee);
    // The same digits with plain spaces give 4*2+3 = 11 units, which shows that the refusal above
    // comes from the separator and not from the digits.
    std::u16string const espaces = u"01 23 45 67";
    EXPECT_EQ(formes::AutomateTelEurope().PlusLongue(espaces.data(), espaces.data() + espaces.size()).longueur, 11u);
}

// Separators may be mixed, and groups may be glued in some places only. "212555-1234" and
// "(212)5551234" match, while "2125551234" and "1212 555 1234" do not. Once a country code stands
// in front, the last seven digits can no longer be glued: "+1 (212) 5551234" is refused.
TEST(ScanNoTelAmerique, TableOfNumbers)
{
    // The set of dashes is not the European one: the non-breaking hyphen U+2011 separates here,
    // while U+2010, U+2012 and the solidus do not. The shape of four pairs needs the code 1 and a
    // space after it, so "1 12 34 56 78" gives 13 and "1-12 34 56 78" nothing. A fifth digit at
    // the end is left out without refusing the number: "212-555-12345" gives 12.
    Cas const cas[] = {
        {"hyphens", u"212-555-1234", 0, 12},
        {"spaces", u"212 555 1234", 0, 12},
        {"dots", u"212.555.1234", 0, 12},
        {"mixed", u"212\u2013555 1234", 0, 12},
        {"seven", u"555-1234", 0, 8},
        {"seven_space", u"555 1234", 0, 8},
        {"six_glued", u"212555-1234", 0, 11},
        {"space_runs", u"212  555  1234", 0, 14},
        {"parenthesised", u"(212) 555-1234", 0, 14},
        {"parenthesised_glued", u"(212)555-1234", 0, 13},
        {"parenthesised_hyphen", u"(212)-555-1234", 0, 14},
        {"parenthesised_en_dashes", u"(212)\u2013555\u20131234", 0, 14},
        {"parenthesised_seven", u"(212)5551234", 0, 12},
        {"parenthesised_space_seven", u"(212) 5551234", 0, 13},
        {"code_hyphens", u"1-212-555-1234", 0, 14},
        {"code_spaces", u"1 212 555 1234", 0, 14},
        {"plus_code", u"+1 212 555 1234", 0, 15},
        {"plus_code_hyphens", u"+1-212-555-1234", 0, 15},
        {"parenthesised_code", u"(1) 212 555 1234", 0, 16},
        {"parenthesised_plus_code", u"(+1)-212-555-1234", 0, 17},
        {"code_parenthesised_area", u"1 (212) 555-1234", 0, 16},
        {"code_hyphen_parenthesised_area", u"1-(212)-555-1234", 0, 16},
        {"code_pairs", u"1 12 34 56 78", 0, 13},
        {"plus_code_pairs", u"+1 12 34 56 78", 0, 14},
        {"plus_space_code_pairs", u"+ 1 12 34 56 78", 0, 15},
        {"fifth_digit_left_out", u"212-555-12345", 0, 12},
        {"non_breaking_hyphens", u"212\u2011555\u20111234", 0, 12},
        {"hyphen_2010", u"212\u2010555\u20101234", 0, kAucune},
        {"figure_dash", u"212\u2012555\u20121234", 0, kAucune},
        {"solidus", u"212/555/1234", 0, kAucune},
        {"ten_glued", u"2125551234", 0, kAucune},
        {"code_parenthesised_seven", u"+1 (212) 5551234", 0, kAucune},
        {"code_glued", u"1212 555 1234", 0, kAucune},
        {"plus_code_glued", u"+1212 555 1234", 0, kAucune},
        {"hyphen_before_pairs", u"1-12 34 56 78", 0, kAucune},
        {"flag_through", u"212-555-1234", 0, 12, std::nullopt, true},
        {"refused_by_ajouteforme", u"212-555-1234", 0, 12, std::nullopt, false, std::nullopt, false},
    };
    for (Cas const &c : cas)
        Verifie(c, &DetecteurEssai::ScanNoTelAmerique, kCategFSTelephone, -1);
}

// A dash and a digit after the match, or a digit and a dash before it, make the
// number a piece of a longer run. Two units after the match are enough to hold the
// dash and the digit: a number followed by "-5" at the end of the text is refused.
TEST(ScanNoTelAmerique, ContextBeforeAndAfterTheMatch)
{
    // Both halves of the context are needed for a refusal. A dash with nothing or a letter after
    // it, or a digit after a space, leaves the 12 units standing. Rows with a start of 1 or 2 make
    // the scanner look back in the text: in "5-212-555-1234" it starts on the 2 of 212 and must
    // still see "5-". In "-212-555-1234" the dash is the first unit, so there is no digit to find
    // before it, and the number is kept.
    Cas const cas[] = {
        {"dash_digit_then_more", u"212-555-1234-56", 0, kAucune},
        {"dash_digit_at_end", u"212-555-1234-5", 0, kAucune},
        {"en_dash_digit_at_end", u"212-555-1234\u20135", 0, kAucune},
        {"dash_at_end", u"212-555-1234-", 0, 12},
        {"dash_letter", u"212-555-1234-a", 0, 12},
        {"space_digit", u"212-555-1234 5", 0, 12},
        {"after_text_before", u"x 212-555-1234-56", 2, kAucune},
        {"digit_dash_before", u"5-212-555-1234", 2, kAucune},
        {"digit_en_dash_before", u"5\u2013212-555-1234", 2, kAucune},
        {"letter_dash_before", u"a-212-555-1234", 2, 12},
        {"dash_first_in_text", u"-212-555-1234", 1, 12},
        {"digit_space_before", u"5 212-555-1234", 2, 12},
    };
    for (Cas const &c : cas)
        Verifie(c, &DetecteurEssai::ScanNoTelAmerique, kCategFSTelephone, -1);
}

// Without a country code the shape is three digits, a single separator, three digits, a hyphen and
// four or five capitals: "800 555-HELPS" gives 3+1+3+1+5 = 13. Two spaces after the area code are
// refused there, whereas after the code 1 a run of spaces is accepted, as "1  800 CADEAUX" shows.
TEST(ScanNoTelFormatNordAmericain, TableOfNumbers)
{
    // After "1-800-", which takes 6 units, the local part mixes groups of digits and capitals.
    // "FLO-1-WER" adds 3+1+1+1+3 = 9, so 15 in all; "CADEA-1-UX" adds 10, so 16. Seven or eight
    // letters and digits make up the local part, and six letters are too few. At least one capital
    // is required, so "1-800-555-0199" is left to the other scanners. The separators on both sides
    // of the area code must agree: "1-800.CADEAUX" is refused.
    Cas const cas[] = {
        {"local_digits_letters", u"800-555-HELP", 0, 12},
        {"space_then_hyphen", u"800 555-HELPS", 0, 13},
        {"dot", u"800.555-HELP", 0, 12},
        {"en_dash", u"800\u2013555-HELP", 0, 12},
        {"two_spaces", u"800  555-HELP", 0, kAucune},
        {"three_letters", u"800-555-HEL", 0, kAucune},
        {"code_seven_letters", u"1-800-CADEAUX", 0, 13},
        {"code_dots", u"1.800.CADEAUX", 0, 13},
        {"code_spaces", u"1 800 CADEAUX", 0, 13},
        {"code_space_runs", u"1  800 CADEAUX", 0, 14},
        {"code_en_dashes", u"1\u2013800\u2013CADEAUX", 0, 13},
        {"code_eight_letters", u"1-800-CADEAUXX", 0, 14},
        {"code_mixed_local", u"1-800-GO-2-SAVE", 0, 15},
        {"code_digits_local", u"1-800-555-HELP", 0, 14},
        {"code_parenthesised", u"1 (800) CADEAUX", 0, 15},
        {"arrangement_1", u"1-800-5-CADEAU", 0, 14},
        {"arrangement_2", u"1-800-55-HELPS", 0, 14},
        {"arrangement_4", u"1-800-C-1-ADEAUX", 0, 16},
        {"arrangement_6", u"1-800-FLO-1-WER", 0, 15},
        {"arrangement_7", u"1-800-FLO-1234", 0, 14},
        {"arrangement_8", u"1-800-FLOW-1-ER", 0, 15},
        {"arrangement_9", u"1-800-FLOW-123", 0, 14},
        {"arrangement_10", u"1-800-CADEA-1-UX", 0, 16},
        {"arrangement_11", u"1-800-CADEA-12", 0, 14},
        {"arrangement_12", u"1-800-CADEAU-1", 0, 14},
        {"six_letters", u"1-800-CADEAU", 0, kAucune},
        {"two_separators", u"1-800.CADEAUX", 0, kAucune},
        {"parentheses_glued", u"1(800)CADEAUX", 0, kAucune},
        {"plus", u"+1-800-CADEAUX", 0, kAucune},
        {"small_letters", u"800-555-help", 0, kAucune},
        {"digits_only", u"1-800-555-0199", 0, kAucune},
        {"flag_through", u"1-800-CADEAUX", 0, 13, std::nullopt, true},
        {"refused_by_ajouteforme", u"1-800-CADEAUX", 0, 13, std::nullopt, false, std::nullopt, false},
    };
    for (Cas const &c : cas)
        Verifie(c, &DetecteurEssai::ScanNoTelFormatNordAmericain, kCategFSTelephone, -1);
}

// Three digits, a plain hyphen and four or five capitals. A sixth letter is left out and does not
// refuse the match: "555-HELPME" gives 3+1+5 = 9. A small letter ends the capitals, so "555-HELp"
// has three and fails.
TEST(ScanNoTelChiffreLettreRestrictif, TableOfNumbers)
{
    // The digit count is exact at the starting unit, so "5555-HELP" gives nothing from 0. The
    // space and the non-breaking hyphen, which other telephone scanners take as separators, are
    // refused here.
    Cas const cas[] = {
        {"four_letters", u"555-HELP", 0, 8},
        {"five_letters", u"555-HELPS", 0, 9},
        {"six_letters", u"555-HELPME", 0, 9},
        {"two_digits", u"55-HELP", 0, kAucune},
        {"four_digits", u"5555-HELP", 0, kAucune},
        {"three_letters", u"555-HEL", 0, kAucune},
        {"small_letter", u"555-HELp", 0, kAucune},
        {"space", u"555 HELP", 0, kAucune},
        {"non_breaking_hyphen", u"555\u2011HELP", 0, kAucune},
        {"in_text", u"call 555-HELP now", 5, 8, std::nullopt, true},
        {"refused_by_ajouteforme", u"555-HELP", 0, 8, std::nullopt, false, std::nullopt, false},
    };
    for (Cas const &c : cas)
        Verifie(c, &DetecteurEssai::ScanNoTelChiffreLettreRestrictif, kCategFSTelephone, -1);
}

// Every scanner of dates, times and telephone numbers: at a position where its form
// does not start, or past the text, it returns false, calls nothing and leaves the
// boundary index and the table as they were; found again, it returns what
// AjouteForme answers each time.
TEST(ScanneursNumeriques, SharedProperties)
{
    // A name for the failure trace, a pointer to the scanner's member function, and a text that is
    // one whole form of that scanner, from its first unit to its last.
    struct Scan {
        char const *nom;
        Scanneur scan;
        std::u16string avecForme;
    };
    // The texts must stay complete forms: the test compares the length passed to AjouteForme with
    // the size of the whole text. A trailing space, for example, would break that check.
    Scan const scans[] = {
        {"date", &DetecteurEssai::ScanDate, u"12/05/2020"},
        {"heure", &DetecteurEssai::ScanHeure, u"9 h 30"},
        {"hhmm", &DetecteurEssai::ScanHeureHHMM, u"9:30"},
        {"hhmmss", &DetecteurEssai::ScanHeureHHMMSS, u"9:30:15"},
        {"europe", &DetecteurEssai::ScanTelNumerosEurope, u"01 23 45 67 89"},
        {"amerique", &DetecteurEssai::ScanNoTelAmerique, u"212-555-1234"},
        {"lettres", &DetecteurEssai::ScanNoTelFormatNordAmericain, u"1-800-CADEAUX"},
        {"chiffre_lettre", &DetecteurEssai::ScanNoTelChiffreLettreRestrictif, u"555-HELP"},
    };
    // The table and the index are new for each scanner, so a change made by one cannot hide in the
    // checks of the next.
    for (Scan const &s : scans) {
        SCOPED_TRACE(s.nom);
        DetecteurEssai d(s.avecForme);
        DetecteurFormesSpeciales::TableScanneur table;
        // The entry and the index of 2 are arbitrary marks. With an empty table and an index of 0,
        // a scanner that cleared or reset them would go unnoticed.
        table.Insere(3, 4);
        std::size_t index = 2;
        // The test detector answers with this value when the scanner hands it a form. The form is
        // found in both calls below, so the two results differ by that answer alone.
        d.reponse = false;
        EXPECT_FALSE((d.*s.scan)(d.A(0), 0, index, table, false));
        d.reponse = true;
        EXPECT_TRUE((d.*s.scan)(d.A(0), 0, index, table, false));
        // Two calls are recorded, one for the refused form and one for the accepted one. This must
        // hold before the next line reads the first entry, hence the assertion that stops the
        // test.
        ASSERT_EQ(d.appels.size(), 2u);
        // This is the call that was answered no: the form had its full length even so.
        EXPECT_EQ(d.appels[0].forme.longueur, s.avecForme.size());
        // The index stays at 2 after a success too, not only after a failure.
        EXPECT_EQ(index, 2u);

        // Digits, separators and letters that start no form of any of them.
        DetecteurEssai vide(u"  ; 1-2 x 3 4/5 a. m 12 : 34, (0) +- rien");
        // The position runs to one past the end, so the end itself and a position outside the text
        // are both tried. The first argument is held at the end by the minimum, because only the
        // number may go beyond the text.
        for (std::size_t p = 0; p <= vide.Texte().Longueur() + 1; ++p)
            EXPECT_FALSE((vide.*s.scan)(vide.A(std::min(p, vide.Texte().Longueur())), p, index, table, true)) << p;
        EXPECT_TRUE(vide.appels.empty());
        EXPECT_EQ(index, 2u);
        // The size shows that nothing was added or removed, and the next line that the value under
        // 3 was not overwritten, which the size alone would not tell.
        EXPECT_EQ(table.Taille(), 1u);
        EXPECT_EQ(table.ValeurPour(3), 4u);
        EXPECT_TRUE(vide.FormesTrouvees().EstVide());
    }
}

// The languages of dates, times and telephone numbers: the deterministic run
// answers as the non-deterministic automaton does, at every position of texts
// that exercise them.
TEST(LangagesNumeriques, DeterministicRunAgreesWithTheAutomaton)
{
    // The texts hold whole forms, near misses such as "32/12/2020" and forms that continue into
    // others, such as "2020.12.31.23:59". Since the scan starts at every unit, the middles of
    // these forms are tried as well.
    std::u16string const textes[] = {
        u"le 31/12/2020/14:30, 12 05  2020   9:5, 2020.12.31.23:59 ou 1/12/00/8:49 et 12\u201305\u20132020 32/12/2020",
        u"9 h 30 a.m., 10 h 15 min 30 s pm, 10:15:30,25 a.m. 7mn. 24 sec. 9m.12s 9 : 30 am 9:05:07 se 12:345 2 heures",
        u"+33 (0)1 23 45 67 89, (33)(1)23.45.67.89, 02 / 123 45 67, 00 800 01 23 45 67 89 +32 [0]2  123-45-67 0O 1",
        u"(+1)-212-555-1234 1-(212)-555-1234 + 1 12 34 56 78 212\u2011555\u20111234 1-800-GO-2-SAVE 1 (800) CADEAUXX",
    };
    // The array keeps the addresses of the objects these functions return by reference; no
    // automaton is copied.
    formes::Automate const *automates[] = {
        &formes::AutomateDate(),      &formes::AutomateHeure(),       &formes::AutomateHeureHHMM(),
        &formes::AutomateHeureHHMMSS(), &formes::AutomateTelEurope(), &formes::AutomateTelAmerique(),
        &formes::AutomateTelLettres(), &formes::AutomateTelChiffreLettre(),
    };
    for (formes::Automate const *a : automates) {
        // The comparison below would mean little for an automaton without deterministic states, so
        // their presence is checked first.
        EXPECT_GT(a->NombreEtatsDeterministes(), 0u);
        for (std::u16string const &t : textes)
            for (std::size_t p = 0; p <= t.size(); ++p) {
                // Both runs get the same range, from p to the end. At p equal to the size the
                // range is empty, and they must agree on that too.
                formes::Correspondance const d = a->PlusLongue(t.data() + p, t.data() + t.size());
                formes::Correspondance const n = a->PlusLongueNonDeterministe(t.data() + p, t.data() + t.size());
                // Five fields are compared one by one. They are compared even when nothing is
                // found, so both runs must also leave the same length and label after a failure.
                EXPECT_EQ(d.longueur, n.longueur) << p;
                EXPECT_EQ(d.trouvee, n.trouvee) << p;
                EXPECT_EQ(d.etiquette.forme, n.etiquette.forme) << p;
                EXPECT_EQ(d.etiquette.sousType, n.etiquette.sousType) << p;
                EXPECT_EQ(d.etiquette.genre, n.etiquette.genre) << p;
            }
    }
}

} // namespace
