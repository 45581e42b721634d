// The scanners of hashtags, underscore runs, repeated symbols and emoticons, each
// through a table of texts.

#include <gtest/gtest.h>

#include <string>

#include "libparlance/tests/forms/CasScanneurs.h"

namespace {

using namespace casformes;

// The rows fix where a hashtag stops. At least two units must follow the sign, so "#a" is refused
// and "#ab" gives 3. An underscore run counts when something follows it: "#a__b" gives 5, but
// "#ab__" gives 3, and "#a_" falls back to one letter and is refused. A second run ends the match,
// so "#a_b_c" gives 4.
TEST(ScanHashtag, TableOfHashtags)
{
    Cas const cas[] = {
        {"word", u"#abc def", 4},
        {"two", u"#ab", 3},
        {"one", u"#a", kAucune},
        {"accented", u"#\u00E9t\u00E9", 4},
        {"letter_digit", u"#a1", 3},
        {"digits", u"#123", kAucune},
        {"digits_underscore", u"#1_2", 4},
        {"digits_open_underscore", u"#12_", kAucune},
        {"open_underscore", u"#1a_", 3},
        {"underscore", u"#a_b", 4},
        {"two_underscores", u"#a__b", 5},
        {"one_then_underscore", u"#a_", kAucune},
        {"underscore_first", u"#_a", kAucune},
        {"trailing_underscores", u"#ab__", 3},
        {"second_run", u"#a_b_c", 4},
        {"o_stroke_after", u"#abc\u00D8", 4},
        {"o_stroke_inside", u"#a\u00D8b", kAucune},
        {"y_diaeresis", u"#\u0178a", 3},
        {"oe_ligature", u"#a\u0152", kAucune},
        {"two_hashes", u"##", kAucune},
        {"space", u"# a", kAucune},
        {"inside", u"x#ab", 3, -1, false, 1},
    };
    for (Cas const &c : cas)
        Verifie(c, &DetecteurEssai::ScanHashtag, kCategFSHashtag, true);
}

// Two underscores are the shortest run, and the match takes the run to its end: "___a" gives 3. A
// space breaks it, so "_ _" holds two runs of one.
TEST(ScanSuiteDeSoulignes, TableOfRuns)
{
    Cas const cas[] = {
        {"two", u"__", 2},
        {"three_then_letter", u"___a", 3},
        {"one", u"_", kAucune},
        {"spaced", u"_ _", kAucune},
        {"inside", u"a____", 4, -1, false, 1},
    };
    for (Cas const &c : cas)
        Verifie(c, &DetecteurEssai::ScanSuiteDeSoulignes, kCategFSSymbole, true);
}

TEST(ScanSymbole, TableOfRuns)
{
    // The minimum depends on the symbol: three for the hyphen and the en dash, four for the equals
    // sign and the others here, letters, digits and spaces included. The last row starts at unit 2
    // of a text of two units, which is its end, and must find nothing.
    Cas const cas[] = {
        {"four_hyphens", u"----", 4},
        {"three_hyphens", u"---", 3},
        {"two_hyphens", u"--", kAucune},
        {"three_en_dashes", u"\u2013\u2013\u2013", 3},
        {"three_equals", u"===", kAucune},
        {"four_equals", u"====", 4},
        {"letters", u"aaaa", 4},
        {"digits", u"1111", 4},
        {"spaces", u"    ", 4},
        {"ellipses", u"\u2026\u2026\u2026\u2026", 4},
        {"long_run", u"**********x", 10},
        {"inside", u"ab----x", 4, -1, false, 2},
        {"at_the_end", u"ab", kAucune, -1, false, 2},
    };
    for (Cas const &c : cas)
        Verifie(c, &DetecteurEssai::ScanSymbole, kCategFSSymbole, true);
}

TEST(ScanEmoticones, TableOfEmoticons)
{
    // Some mouths need a nose: ":-D" gives 3 and ":D" nothing. Parentheses and the like may run
    // on, as in ":-)))" with 5, while a letter mouth has a fixed length, so ":-D)" stays at 3. The
    // em dash serves as a nose, the en dash does not. The last rows start at unit 1, so that the
    // unit before the emoticon decides: a letter, a full stop or a parenthesis refuses it, a
    // space, a soft hyphen or a byte order mark does not.
    Cas const cas[] = {
        {"smile", u":)", 2},
        {"wink_nose", u";-)", 3},
        {"long_run", u":-)))", 5},
        {"letters_after", u":)abc", 2},
        {"mixed_run", u":)(", 3},
        {"run_with_bracket", u":)]/", 4},
        {"backslash", u":\\", 2},
        {"grin", u":-D", 3},
        {"em_dash_nose", u":\u2014D", 3},
        {"tongue", u";-P", 3},
        {"brow", u">:-)", 4},
        {"brace_brow", u"{;-D", 4},
        {"bracket_brow", u"[:]", 3},
        {"equals_brow", u"=:)", 3},
        {"brow_two_units_mouth", u"<:o)", 4},
        {"clown", u":o)", 3},
        {"kiss", u":*)", 3},
        {"caret", u";^)", 3},
        {"fixed_length", u":-D)", 3},
        {"reversed", u"(-:", 3},
        {"percent", u"%-)", 3},
        {"glasses", u"8-)", 3},
        {"b_glasses", u"B-)", 3},
        {"bar", u"|-)", 3},
        {"bar_grin", u"|-D", 3},
        {"equals", u"=)", 2},
        {"equals_fixed", u"=))", 2},
        {"d_without_nose", u":D", kAucune},
        {"p_without_nose", u":P", kAucune},
        {"big_o", u":O", kAucune},
        {"small_o", u":o", kAucune},
        {"wink_p", u";P", kAucune},
        {"bracket", u":[", kAucune},
        {"nose_bracket", u":-[", kAucune},
        {"en_dash_nose", u":\u2013D", kAucune},
        {"equals_paren", u"=(", kAucune},
        {"b_paren", u"B)", kAucune},
        {"eight_paren", u"8)", kAucune},
        {"xd", u"XD", kAucune},
        {"colon", u":", kAucune},
        {"colon_hyphen", u":-", kAucune},
        {"unfinished_nose", u":-x", kAucune},
        {"unfinished_mouth", u":*x", kAucune},
        // The unit before it.
        {"after_letter", u"a:)", kAucune, -1, false, 1},
        {"after_full_stop", u".:)", kAucune, -1, false, 1},
        {"after_paren", u"(:)", kAucune, -1, false, 1},
        {"after_space", u" :)", 2, -1, false, 1},
        {"after_soft_hyphen", u"\u00AD:)", 2, -1, false, 1},
        {"after_bom", u"\uFEFF:)", 2, -1, false, 1},
    };
    for (Cas const &c : cas)
        Verifie(c, &DetecteurEssai::ScanEmoticones, kCategFSEmoticone, false);
}

} // namespace
