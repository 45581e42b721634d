// The scanners of feet and inches, sums of money and geographic positions, each
// through a table of texts.

#include <gtest/gtest.h>

#include <string>

#include "libparlance/tests/forms/CasScanneurs.h"

namespace {

using namespace casformes;

// Rows here give the length right after the text, then optionally the sub-type, a flag and the
// start. A row that starts later than 0 must write out the two members between, as "after_letter"
// does to start at 2.
TEST(ScanDimensionImp, TableOfLengths)
{
    Cas const cas[] = {
        {"quote", u"6'2\"", 4},
        {"primes", u"5\u2032 11\u2033", 6},
        {"written_fraction", u"5' 10 1/2\u2033", 10},
        {"fraction_character", u"5'10\u00BD\u2033", 6},
        {"dash_and_spaces", u"5' \u2013 6 \u00BD \u2033", 10},
        {"curly_apostrophes", u"5\u2019 6\u2019\u2019", 6},
        {"spaces_everywhere", u"6 ' 2 \u2033", 7},
        {"fraction_shares_digits", u"5'101/2\u2033", 8},
        {"fraction_after_one_digit", u"5'11/2\u2033", 7},
        {"zero_numerator", u"5'10/2\u2033", kAucune},
        {"text_after", u"5'10\u2033x", 5},
        {"four_digit_feet", u"1234'6\u2033", 7},
        {"five_digit_feet", u"12345'6\u2033", kAucune},
        {"fraction_without_inches", u"5'1/2\u2033", kAucune},
        {"three_digit_inches", u"5'100\u2033", kAucune},
        {"zero_denominator", u"5'1 1/0\u2033", kAucune},
        {"single_curly_apostrophe", u"5'6\u2019", kAucune},
        {"second_foot_mark", u"5''6\u2033", kAucune},
        {"no_mark", u"2x4", kAucune},
        {"after_letter", u"x 30'15\u2033", 6, -1, false, 2},
        // After a degree sign: minutes and seconds.
        {"after_degree", u"45\u00B030'15\u2033", kAucune, -1, false, 3},
        {"after_degree_space", u"45\u00B0 30'15\u2033", kAucune, -1, false, 4},
        {"after_degree_two_spaces", u"45\u00B0  30'15\u2033", 6, -1, false, 5},
    };
    for (Cas const &c : cas)
        Verifie(c, &DetecteurEssai::ScanDimensionImp, kCategFSDimensionImperiale, true);
}

// The dash after the full stop decides: hyphen, en dash and em dash are accepted, the figure dash,
// the horizontal bar and the non-breaking hyphen are not. Reading stops after one dash, so "12.--"
// gives 4.
TEST(ScanMontantArgent, TableOfSums)
{
    // The twenty-digit row exceeds a signed 64-bit integer, so the scanner must not depend on the
    // sum fitting in one.
    Cas const cas[] = {
        {"hyphen", u"12.-", 4},
        {"en_dash", u"12.\u2013", 4},
        {"em_dash", u"12.\u2014", 4},
        {"zero", u"0.-", 3},
        {"twenty_digits", u"12345678901234567890.-", 22},
        {"letter_after", u"12.-x", 4},
        {"two_hyphens", u"12.--", 4},
        {"decimal", u"12.5", kAucune},
        {"comma", u"12,-", kAucune},
        {"space", u"12. -", kAucune},
        {"no_digit", u".-", kAucune},
        {"figure_dash", u"12.\u2012", kAucune},
        {"horizontal_bar", u"12.\u2015", kAucune},
        {"non_breaking_hyphen", u"12.\u2011", kAucune},
        {"inside", u"Fr. 250.-", 5, -1, false, 4},
    };
    for (Cas const &c : cas)
        Verifie(c, &DetecteurEssai::ScanMontantArgent, kCategFSMontant, true);
}

// The fourth member follows the parts found: 15 for degrees alone, 19 with minutes, 14 with
// seconds too, 16 and 17 for minutes or seconds alone, 18 for both, and 20 once a hemisphere
// letter is taken. The fifth turns true when a value passes its limit: 360 degrees gives false and
// 361 true, 59 minutes false and 60 true.
TEST(ScanPositionGeo, TableOfPositions)
{
    // Degrees alone are expected with false although the caller passes true. The optional keeps
    // this false distinct from a row that leaves the member empty.
    constexpr std::optional<bool> kDegresSeuls = false;
    Cas const cas[] = {
        {"full_north", u"45\u00B030'15\u2033N", 10, 20},
        {"full_spaced_north", u"45\u00B030'15\u2033 N", 11, 20},
        {"primes", u"45\u00B030\u203215\u2033", 9, 14},
        {"one_digit_each", u"1\u00B02'3\u2033", 6, 14},
        {"degrees", u"45\u00B0", 3, 15, false, 0, true, kDegresSeuls},
        {"degrees_spaced", u"45 \u00B0", 4, 15, false, 0, true, kDegresSeuls},
        {"degrees_360", u"360\u00B0", 4, 15, false, 0, true, kDegresSeuls},
        {"degrees_361", u"361\u00B0", 4, 15, true, 0, true, kDegresSeuls},
        {"degrees_400", u"400\u00B0", 4, 15, true, 0, true, kDegresSeuls},
        {"degrees_two_spaces", u"400  \u00B0", 6, 15, false, 0, true, kDegresSeuls},
        {"minutes_60", u"45\u00B060'", 6, 19, true},
        {"minutes_59", u"45\u00B059'", 6, 19},
        {"seconds_60", u"45\u00B030'60\u2033", 9, 14, true},
        {"degrees_space_minutes", u"45\u00B0 30'", 7, 19},
        {"minutes", u"12'", 3, 16},
        {"seconds", u"12\u2033", 3, 17},
        {"seconds_pair", u"12\u2019\u2019", 4, 17},
        {"two_apostrophes", u"12''", 3, 16},
        {"minutes_seconds", u"12' 30\u2033", 7, 18},
        {"north_before", u"N 45\u00B0", 5, 20},
        {"north_glued", u"N45\u00B030'", 7, 20},
        {"south_minutes_seconds", u"S 12'30\u2033", 8, 20},
        {"ouest", u"O45\u00B0", 4, 20},
        {"east_after", u"45\u00B0E", 4, 20},
        {"west_spaced", u"45\u00B0 W", 5, 20},
        {"one_letter_only", u"N 45\u00B0 N", 5, 20},
        {"number_after", u"N 45\u00B0 12", 5, 20},
        {"seconds_as_minutes", u"45\u00B030'15'", 9, -1},
        {"seconds_as_minutes_letter", u"45\u00B030'15' N", 9, -1},
        {"two_spaces_letter", u"N  12\u00B0", 6, 20},
        {"seconds_curly_pair", u"45\u00B030'15\u2019\u2019", 10, 14},
        {"pair_after_degrees", u"12\u00B03\u2019\u2019", 5, 19},
        {"space_letter", u"45\u00B0 x", 3, 15, false, 0, true, kDegresSeuls},
        {"full_stop", u"45\u00B0.", 3, 15, false, 0, true, kDegresSeuls},
        {"small_n", u"45\u00B0 n", 3, 15, false, 0, true, kDegresSeuls},
        {"letter_after", u"45\u00B0x", kAucune},
        {"accented_after", u"45\u00B0\u00E9", kAucune},
        {"digit_after", u"45\u00B05", kAucune},
        {"seconds_without_minutes", u"12\u00B03\u2033", kAucune},
        {"letter_after_minute_seconds", u"45\u00B030'15'N", kAucune},
        {"north_seconds_as_minutes", u"N45\u00B030'15'", kAucune},
        {"decimal", u"45.5\u00B0", kAucune},
        {"four_digits", u"1234\u00B0", kAucune},
        {"small_letter_before", u"n 45\u00B0", kAucune},
        {"no_mark", u"N 12", kAucune},
        {"no_mark_letter_after", u"45 N", kAucune},
        {"zero_minutes", u"05'", kAucune},
        {"zero_minutes_spaced", u"0 '", kAucune},
        {"three_digit_minutes", u"005'", 4, 16},
        {"zero_seconds", u"05\u2033", 3, 17},
        {"zero_minutes_after_space", u"05 '", 4, 16},
        // An elided word after a hemisphere consonant.
        {"n_importe", u"12\u00B0 N'importe", kAucune},
        {"s_il", u"12\u00B0 S\u2019il", kAucune},
        {"n_a_at_the_end", u"12\u00B0 N'a", kAucune},
        {"apostrophe_at_the_end", u"12\u00B0 N'", 5, 20},
        {"e_is_a_vowel", u"12\u00B0 E'il", 5, 20},
        {"keeps_caller_flag", u"45\u00B030'", 6, 19, false, 0, false},
    };
    for (Cas const &c : cas)
        Verifie(c, &DetecteurEssai::ScanPositionGeo, kCategFSPosition, true);
}

} // namespace
