// The scanners of list markers, initials and interpellations, each through a
// table of texts, and what only the list-marker scanner does: its flag, its
// refusals at the head of the text and the boundary index it moves.

#include <gtest/gtest.h>

#include <string>

#include "libparlance/forms/LangagesFormesEnumerationsSymboles.h"
#include "libparlance/tests/forms/CasScanneurs.h"

namespace {

using namespace casformes;

// The flag expected for a marker that could be a decimal number. "1.5 x" and "10.25 x" put true in
// the column before it and expect false, while "1.5) x" and "1.2.3 x" carry no such expectation.
// An optional that holds false still counts as set, unlike an empty one.
constexpr std::optional<bool> kDecimal = false;

// Lengths leave out the spaces after the marker, though the match reads them: "1.   x" gives 2.
// What follows can still cancel the marker, as a currency sign does after 1.5, or a letter glued
// to "M.".
TEST(ScanEnumerateurTermineAvecBlancs, TableOfMarkers)
{
    // Neighbouring rows mark the limits. A run of # may have four signs but not five, while
    // hyphens do not repeat. "12 x" is no marker, yet "MCM x" is, because a Roman numeral needs no
    // punctuation. The longest valid numeral is taken: IVI gives 2, IIII gives 3 and MMMMM gives
    // 4. "A. B. Dupont" is refused as initials, but two spaces after "A." or small letters make it
    // a marker of length 2.
    Cas const cas[] = {
        // Bullets and runs of one sign.
        {"hyphen", u"- Bonjour", 1},
        {"hash_run", u"## Titre", 2},
        {"star_run_of_four", u"**** x", 4},
        {"bullet", u"\u2022 x", 1},
        {"hyphen_bullet", u"\u2043 x", 1},
        {"en_dash", u"\u2013 x", 1},
        {"em_dash_run", u"\u2014\u2014\u2014 x", 3},
        {"five_signs", u"##### x", kAucune},
        {"four_signs", u"#### x", 4},
        {"two_hyphens", u"-- x", kAucune},
        {"three_hyphens", u"--- x", kAucune},
        {"sign_without_space", u"#projet", kAucune},
        // Numbers and their marks.
        {"number_dot", u"1. x", 2},
        {"number_paren", u"2) x", 2},
        {"number_slash", u"3/ x", 2},
        {"number_hyphen", u"4- x", 2},
        {"number_en_dash", u"5\u2013 x", 2},
        {"spaced_dot", u"1 . x", 3},
        {"spaced_paren", u"1 ) x", 3},
        {"spaced_hyphen", u"12 - x", 4},
        {"dotted", u"1.2.3 x", 5},
        {"dotted_final_dot", u"1.2. x", 4},
        {"dot_dot_paren", u"1..) x", 4},
        {"dot_paren_hyphen", u"1.)- x", 4},
        {"range", u"3-4 x", 3},
        {"spaced_range", u"3 - 4 x", 5},
        {"range_paren", u"3-4) x", 4},
        {"letter_after_number", u"1) a) x", 5},
        {"letter_after_dot", u"1.a- x", 4},
        {"letter_after_hyphen", u"2- b. x", 5},
        {"bullet_after_number", u"12 # x", 4},
        {"run_after_number", u"1. ## x", 5},
        {"hyphen_after_number", u"1. - x", 4},
        {"many_spaces", u"1.   x", 2},
        {"number_alone", u"12 x", kAucune},
        {"letter_after_spaced_number", u"1 a) x", kAucune},
        // A currency sign after the match: an amount, not a marker.
        {"currency_after_decimal", u"1.5 $", kAucune},
        {"currency_after_range", u"3-4 \u20AC", kAucune},
        {"currency_after_paren", u"1.2)  \u00A3", kAucune},
        {"currency_after_decimal_euro", u"1.5 \u20AC", kAucune},
        {"currency_two_spaces", u"1.5  $", kAucune},
        {"currency_after_marker", u"1. $", 2},
        // Letter items.
        {"letter_paren", u"a) x", 2},
        {"letter_dot", u"B. x", 2},
        {"letter_en_dash", u"z\u2013 x", 2},
        {"numeral_letter_paren", u"C) x", 2},
        {"numeral_letter_dot", u"v. x", 2},
        {"initials", u"A. B. Dupont", kAucune},
        {"initials_two_spaces", u"A.  B. Dupont", 2},
        {"small_initials", u"a. b. c", 2},
        {"abbreviation", u"M. Dupont", 2},
        // Roman numerals.
        {"roman_dot", u"IV. x", 3},
        {"roman_paren", u"xii) x", 4},
        {"roman_space", u"MCM x", 3},
        {"roman_then_number", u"IV. 1. x", 6},
        {"roman_then_range", u"C - 1-2 x", 7},
        {"roman_glued", u"Mardi", 1},
        {"roman_glued_c", u"Ceci", 1},
        {"roman_longest", u"IVI", 2},
        {"roman_four_i", u"IIII x", 3},
        {"roman_mixed_case", u"Mi", 1},
        {"roman_longest_numeral", u"MMMMDCCCLXXXVIII x", 16},
        {"roman_five_m", u"MMMMM x", 4},
        {"roman_vx", u"VX", 1},
        {"roman_small", u"mcmxciv x", 7},
        {"roman_cd", u"cd x", 2},
        {"roman_mix", u"mix", 3},
        {"roman_mi_space", u"mi x", 2},
        {"abbreviation_alone", u"C.", 2},
        {"m_alone", u"M", 1},
        {"m_dot_alone", u"M.", 2},
        // Checks of the Roman kind.
        {"abbreviation_glued", u"M.Dupont", kAucune},
        {"abbreviation_glued_small", u"C.a", kAucune},
        {"m_dot_x", u"M.x", kAucune},
        {"compound", u"x-ray", kAucune},
        {"compound_en_dash", u"I\u2013a", kAucune},
        {"compound_at_end", u"x-", 2},
        {"prefix_mi", u"mi-temps", kAucune},
        {"prefix_mi_capitals", u"MI\u2013x", kAucune},
        {"leading_space", u" 1. x", kAucune},
        {"hyphen_then_number", u"- 1. x", kAucune},
        {"paren", u") x", kAucune},
        // The flag of decimal-looking markers.
        {"decimal", u"1.5 x", 3, -1, false, 0, true, kDecimal},
        {"decimal_long", u"10.25 x", 5, -1, false, 0, true, kDecimal},
        {"decimal_paren", u"1.5) x", 4},
        {"dotted_keeps_flag", u"1.2.3 x", 5, -1, false, 0, false},
    };
    // Taken by copy because the loop writes into the row, and the table is const.
    for (Cas c : cas) {
        // Rows that expect a form get sub-type 8 here instead of repeating it. This also replaces
        // the -1 that the decimal rows spell out merely to reach their later columns.
        if (c.longueur)
            c.sousType = 8;
        Verifie(c, &DetecteurEssai::ScanEnumerateurTermineAvecBlancs, kCategFSEnumerateur, true);
    }
}

// The kind each accepting state carries decides the checks: the automaton alone,
// spaces included in the match.
TEST(ScanEnumerateurTermineAvecBlancs, KindsOfAcceptance)
{
    // rejet defaults to false, so a row has to ask for a rejecting state explicitly.
    struct Ligne {
        char const *nom;
        std::u16string texte;
        std::size_t longueur;
        uint8_t genre;
        bool rejet = false;
    };
    // The lengths here exceed those of the scanner's table by the spaces read: "1. x" gives 3 here
    // and 2 there. "C) x" is of the letter kind although C is also a numeral. "- 1. x" is matched
    // with length 5, yet the scanner's table expects no form for it, so that refusal comes after
    // the match.
    Ligne const lignes[] = {
        {"plain_number", u"1. x", 3, formes::kEnumerationSimple},
        {"plain_bullet_run", u"## x", 3, formes::kEnumerationSimple},
        {"letter_item", u"a)  x", 4, formes::kEnumerationLettre},
        {"one_letter_numeral_item", u"C) x", 3, formes::kEnumerationLettre},
        {"roman", u"IV. x", 4, formes::kEnumerationRomaine},
        {"roman_glued", u"Mardi", 1, formes::kEnumerationRomaine},
        {"hyphen_then_number", u"- 1. x", 5, formes::kEnumerationRomaine},
        {"reject", u"1.2)  \u00A3 x", 7, 0, true},
    };
    for (Ligne const &l : lignes) {
        // Asking the automaton directly keeps the scanner's later checks and its trimming of
        // spaces out of the result.
        formes::Correspondance const c =
            formes::AutomateEnumeration().PlusLongue(l.texte.data(), l.texte.data() + l.texte.size());
        // This holds for the reject row too. A rejection is an accepting state that wins by being
        // longest: in "1.2)  £ x" it covers the 4 units of the marker, two spaces and the sign, 7
        // in all, and so beats the shorter marker, which would otherwise be recorded.
        EXPECT_TRUE(c.trouvee) << l.nom;
        EXPECT_EQ(c.longueur, l.longueur) << l.nom;
        EXPECT_EQ(c.etiquette.genre, l.genre) << l.nom;
        EXPECT_EQ(c.etiquette.rejet, l.rejet) << l.nom;
    }
}

// Only at the head of the text, and only when the detector accepts forms there.
TEST(ScanEnumerateurTermineAvecBlancs, HeadOfTextOnly)
{
    // With false, even the marker at position 0 is refused; with true, it is taken and the one at
    // position 5 is still refused. Both conditions are thus needed for a form.
    for (bool enTete : {false, true}) {
        DetecteurEssai d(u"1. x 1. y", enTete);
        DetecteurFormesSpeciales::TableScanneur table;
        std::size_t index = 0;
        EXPECT_EQ(d.ScanEnumerateurTermineAvecBlancs(d.A(0), 0, index, table, true), enTete);
        // Set by hand, since the first call may have moved the index; the check below can then
        // show that a refused call leaves it at 4.
        index = 4;
        EXPECT_FALSE(d.ScanEnumerateurTermineAvecBlancs(d.A(5), 5, index, table, true));
        EXPECT_EQ(index, 4u);
        // Counts the calls over both scans: a refusal for position or for the detector's setting
        // happens before AjouteForme is reached.
        EXPECT_EQ(d.appels.size(), enTete ? 1u : 0u);
    }
}

// After a form taken the index stands before the boundary after the spaces; after
// a form refused by AjouteForme it does not move.
TEST(ScanEnumerateurTermineAvecBlancs, BoundaryIndexAfterTheSpaces)
{
    // longueur is the recorded form without its spaces, and apresEspaces the text position after
    // them.
    struct Ligne {
        char const *nom;
        std::u16string texte;
        std::size_t longueur;
        std::size_t apresEspaces;
    };
    // For "1.   x" the form has 2 units and the spaces end at 5. "C." has nothing after it, so
    // both numbers are 2 and the boundary is the end of the text.
    Ligne const lignes[] = {
        {"one_space", u"1. x", 2, 3},
        {"three_spaces", u"1.   x", 2, 5},
        {"roman", u"MCM  x", 3, 5},
        {"whole_text", u"C.", 2, 2},
    };
    for (Ligne const &l : lignes) {
        SCOPED_TRACE(l.nom);
        for (bool pris : {true, false}) {
            DetecteurEssai d(l.texte, true);
            // The answer AjouteForme is to give, which must be set before the scan; the scanner's
            // own return value has to follow it.
            d.reponse = pris;
            DetecteurFormesSpeciales::TableScanneur table;
            std::size_t index = 0;
            EXPECT_EQ(d.ScanEnumerateurTermineAvecBlancs(d.A(0), 0, index, table, true), pris);
            // A form that is refused has still been offered once. This must be an ASSERT, because
            // the next line reads appels[0], which does not exist if no call was made.
            ASSERT_EQ(d.appels.size(), 1u);
            EXPECT_EQ(d.appels[0].forme.longueur, l.longueur);
            // The index is left one before the boundary it stands for, hence the + 1. For "MCM  x"
            // that boundary is 5, the 3 letters and 2 spaces. Without a form the index must stay
            // at 0, or the text after it would be passed over.
            if (pris)
                EXPECT_EQ(d.Frontieres()[index + 1], l.apresEspaces);
            else
                EXPECT_EQ(index, 0u);
        }
    }
}

// The whole text must be the initials: two or three groups of two or three letters, joined by
// single slashes.
TEST(ScanInitiales, TableOfWholeTexts)
{
    // Nothing is shortened to fit: AB/CDE/F gives no form although AB/CDE alone would be one, and
    // a single space after AB/CD is enough to refuse it.
    Cas const cas[] = {
        {"two_and_two", u"AB/CD", 5},
        {"three_and_two", u"ABC/DE", 6},
        {"three_groups", u"AB/CD/EF", 8},
        {"three_threes", u"ABC/DEF/GHI", 11},
        {"small", u"ab/cd", 5},
        {"accented", u"\u00C9T/ml", 5},
        {"one_letter_first", u"A/CD", kAucune},
        {"one_letter_last", u"AB/C", kAucune},
        {"four_letters", u"ABCD/EF", kAucune},
        {"short_third", u"AB/CDE/F", kAucune},
        {"short_third_e", u"AB/CD/E", kAucune},
        {"space_after", u"AB/CD ", kAucune},
        {"slash_after", u"AB/CD/", kAucune},
        {"double_slash", u"AB//CD", kAucune},
        {"four_groups", u"AB/CD/EFG/HI", kAucune},
        {"hyphen", u"AB-CD", kAucune},
        {"digit", u"AB/C1", kAucune},
        {"not_at_head", u" AB/CD", kAucune, -1, false, 1},
    };
    for (Cas const &c : cas)
        Verifie(c, &DetecteurEssai::ScanInitiales, kCategFSInitiales, false);

    // The text of the first row again, at position 0, in a detector that does not accept forms at
    // the head. The empty call list shows that the refusal comes before AjouteForme, not from its
    // answer.
    DetecteurEssai d(u"AB/CD", false);
    DetecteurFormesSpeciales::TableScanneur table;
    std::size_t index = 0;
    EXPECT_FALSE(d.ScanInitiales(d.A(0), 0, index, table, true));
    EXPECT_TRUE(d.appels.empty());
}

// Unlike the scanner of dates, this one looks at the unit before the start: J.P. is refused after
// a letter or a digit and taken after a space, a hyphen or an apostrophe.
TEST(ScanInitialesPossiblesPourNP, TableOfInitials)
{
    // Both letters have a dot or neither does: "J.-P." and "J-P" pass, "J.-P" and "A.B" do not.
    // The unit after the match counts as well. A comma, a space or a hyphen may follow, but not a
    // letter, a digit or an apostrophe, so A.B.C. gives nothing rather than its first 4 units.
    Cas const cas[] = {
        {"dotted_hyphen", u"J.-P.", 5},
        {"dotted_en_dash", u"J.\u2013P.", 5},
        {"dotted_em_dash", u"J.\u2014P.", 5},
        {"dotted", u"J.P.", 4},
        {"spaced", u"J. P.", 5},
        {"two_spaces", u"J.  P.", 6},
        {"hyphen", u"J-P", 3},
        {"en_dash", u"J\u2013P", 3},
        {"em_dash", u"J\u2014P", 3},
        {"comma_after", u"J.P.,", 4},
        {"before_a_name", u"J.-P. Sartre", 5},
        {"hyphen_after", u"J.P.-", 4},
        {"small", u"a.b.", kAucune},
        {"accented", u"\u00C9.P.", kAucune},
        {"space_before_dot", u"J . P.", kAucune},
        {"no_final_dot", u"J.-P", kAucune},
        {"no_final_dot_plain", u"A.B", kAucune},
        {"space_after_dash", u"J.- P.", kAucune},
        {"non_breaking_hyphen", u"J\u2011P", kAucune},
        {"letter_after", u"A.B.C.", kAucune},
        {"apostrophe_after", u"J.-P.'", kAucune},
        {"curly_apostrophe_after", u"J.P.\u2019", kAucune},
        {"digit_after", u"J.-P.1", kAucune},
        {"capital_after", u"J-PA", kAucune},
        {"after_letter", u"xJ.P.", kAucune, -1, false, 1},
        {"after_digit", u"1J.P.", kAucune, -1, false, 1},
        {"after_hyphen", u"-J.P.", 4, -1, false, 1},
        {"after_space", u" J.P.", 4, -1, false, 1},
        {"after_apostrophe", u"'J.P.", 4, -1, false, 1},
    };
    for (Cas const &c : cas)
        Verifie(c, &DetecteurEssai::ScanInitialesPossiblesPourNP, kCategFSInitialesPossiblesNomPropre, false);
}

// After @ the longest beginning that forms a name is kept, whereas the bracketed form needs its
// closing bracket and so has no shorter reading: "@ab.cd.ef" gives 6, "[~ab.cd.ef]" nothing.
TEST(ScanInterpellation, TableOfNames)
{
    // A name cannot end in a dot or an underscore, so "@alpha." and "@alpha_" both give 6. In
    // "@a_b_c" the match stops after "@a_b", at 4. With + a letter is needed somewhere: +33 is
    // refused, while +1_2a passes with 5 thanks to its last unit.
    Cas const cas[] = {
        {"at_name", u"@alpha", 6},
        {"at_two", u"@ab", 3},
        {"at_one", u"@j", kAucune},
        {"sixty_letters", u"@" + std::u16string(60, u'a'), 61},
        {"accented", u"@\u00E9t\u00E9", 4},
        {"accented_capital", u"@\u00C9t\u00E9", 4},
        {"bracket", u"[~alpha]", 8},
        {"bracket_open", u"[~alpha", kAucune},
        {"bracket_then_text", u"[~ab] x", 5},
        {"bracket_dotted", u"[~alpha.beta.gamma]", 19},
        {"plus", u"+alpha", 6},
        {"second_at", u"@ab@cd", 3},
        {"space", u"@ab cd", 3},
        // Longest prefix that is a name.
        {"final_dot", u"@alpha.", 6},
        {"final_underscore", u"@alpha_", 6},
        {"hyphen", u"@alpha-beta", 6},
        {"short_run_before_underscore", u"@a_b_c", 4},
        {"short_run_after_dot", u"@ab.c_d", 5},
        {"short_middle_part", u"@ab.cd.ef", 6},
        {"dotted", u"@alpha.beta.gamma", 17},
        {"one_after_dot", u"@alpha.b", 8},
        {"underscore_in_last", u"@aa.aa_a", 8},
        {"double_underscore", u"@alpha__x", 9},
        {"leading_underscore", u"@_alpha", kAucune},
        {"one_letter_first_part", u"@a.b.c", kAucune},
        {"not_a_name_unit", u"@\u00D8x", kAucune},
        {"bracket_short_middle", u"[~ab.cd.ef]", kAucune},
        {"bracket_one_letter", u"[~a.b]", kAucune},
        {"bracket_underscore", u"[~_a]", kAucune},
        {"bracket_j", u"[~j]", kAucune},
        {"bracket_empty", u"[~]", kAucune},
        // Digits: the "+" forms need a letter.
        {"at_digits", u"@42", 3},
        {"bracket_digits", u"[~12]", 5},
        {"plus_digits", u"+33", kAucune},
        {"plus_digits_underscore", u"+12_34", kAucune},
        {"plus_digit_letter", u"+3a", 3},
        {"plus_underscore_letter", u"+1_2a", 5},
        {"inside", u"x @ab", 3, -1, false, 2},
    };
    for (Cas const &c : cas)
        Verifie(c, &DetecteurEssai::ScanInterpellation, kCategFSInterpellation, true);
}

} // namespace
