// The scanners of URLs, e-mail addresses, paths and postal codes, each through a
// table of texts: what each records (or that it records nothing).

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "libparlance/tests/forms/CasScanneur.h"

namespace {

using casscanneur::Cas;
using casscanneur::kAucune;
using casscanneur::L;
using casscanneur::Scanneur;
using casscanneur::Verifie;

// The scanner's own sub-type, before a row's flags.
constexpr std::optional<int> kPropre = std::nullopt;

TEST(ScanURL, TableOfAddresses)
{
    Cas const cas[] = {
        {"www_path_no_final_dot", u"www.site.test.", 0, L(u"www.site.test")},
        {"host", u"site.test", 0, L(u"site.test")},
        {"one_unit_label", u"a.test", 0, kAucune},
        {"ascii_host_path", u"a.test/ab", 0, L(u"a.test/ab")},
        {"path_too_short", u"site.test/a", 0, L(u"site.test")},
        {"host_path", u"site.test/ab", 0, L(u"site.test/ab")},
        {"weak_end", u"site.test/ab?", 0, L(u"site.test/ab")},
        {"delimiter", u"site.test/ab)", 0, L(u"site.test/ab")},
        {"space_after_segment", u"site.test/ab cd", 0, L(u"site.test/ab")},
        {"lone_slash_path", u"site.test//", 0, L(u"site.test")},
        {"three_slashes", u"site.test///", 0, L(u"site.test///")},
        {"query", u"http://site.test/?a=1&b=2#z", 0, L(u"http://site.test/?a=1&b=2#z")},
        {"colon_weak", u"http://site.test:", 0, L(u"http://site.test")},
        {"ipv4", u"192.0.2.1", 0, kAucune},
        {"ipv4_scheme", u"http://192.0.2.1", 0, L(u"http://192.0.2.1")},
        {"no_port", u"site.test:8080", 0, L(u"site.test")},
        {"www_port", u"www.site.test:80", 0, L(u"www.site.test:80")},
        {"four_letters", u"mon_site.abcde", 0, L(u"mon_site.abcd")},
        {"listed", u"mon_site.quebec", 0, L(u"mon_site.quebec")},
        {"listed_longer", u"mon_site.quebecois", 0, L(u"mon_site.quebec")},
        {"testing", u"site.testing", 0, L(u"site.test")},
        {"one_letter_final", u"site.t", 0, kAucune},
        {"underscore_no_path", u"mon_site.test/ab", 0, L(u"mon_site.test")},
        {"prefix", u"x=1/site.test", 0, L(u"x=1/site.test")},
        {"prefix_empty_word", u"/site.test", 0, L(u"/site.test")},
        {"prefix_double_slash", u"//site.test", 0, kAucune},
        {"delimiter_first", u"(site.test", 0, kAucune},
        {"dash_first", u"-site.test", 0, kAucune},
        {"apostrophe_after", u"site.test'", 0, kAucune},
        {"hyphen_after", u"site.test-", 0, kAucune},
        {"hyphen_after_word", u"mot.mot-x", 0, kAucune},
        {"two_dots_apostrophe", u"www.site.test'", 0, L(u"www.site.test")},
        {"capital_after_dot", u"mot.Mot", 0, kAucune},
        {"capital_final", u"site.Test", 0, kAucune},
        {"capital_first", u"Site.test", 0, L(u"Site.test")},
        {"two_words", u"mot.mot", 0, L(u"mot.mot")},
        {"one_unit_inner_label", u"ab.c.test", 0, kAucune},
        {"one_unit_inner_label_path", u"ab.c.test/xy", 0, L(u"ab.c.test/xy")},
        {"leading_dot", u".x.test/ab", 0, L(u".x.test/ab")},
        {"empty_label", u"site..test", 0, kAucune},
        {"colon_no_dot", u"ab:cde", 0, kAucune},
        {"mailto", u"mailto:abc", 0, L(u"mailto:abc")},
        {"mailto_short", u"mailto:ab", 0, kAucune},
        {"mailto_capital", u"Mailto:jean", 0, kAucune},
        {"ftp_empty", u"ftp://", 0, kAucune},
        {"three_dots", u"site.test/a...b", 0, kAucune},
        {"capital_scheme", u"HTTP://site.test", 0, L(u"HTTP://site.test")},
        {"spaced_scheme", u"http : //site.test", 0, L(u"http : //site.test")},
        {"spaced_unknown_scheme", u"ab : //site.test", 0, kAucune},
        {"www_digits", u"www2.site.test", 0, L(u"www2.site.test")},
        {"www_many_digits", u"www1234.site.test", 0, L(u"www1234.site.test")},
        {"space_before_slash", u"site.test /ab", 0, L(u"site.test /ab")},
        {"spaces_at_path_start", u"site.test / ab", 0, L(u"site.test")},
        {"last_word_dropped", u"site.test/x/ab / mot", 0, L(u"site.test/x/ab /")},
        {"last_word_digit", u"site.test/x/ab / mot2", 0, L(u"site.test/x/ab / mot2")},
        {"word_after_hyphen", u"site.test/x/ab - cd", 0, L(u"site.test/x/ab -")},
        {"hyphen_after_opening", u"site.test/ab - cd", 0, L(u"site.test/ab")},
        {"space_after_double_slash", u"http:// mot", 0, L(u"http:// mot")},
        {"space_after_slash", u"http://x/ mot", 0, L(u"http://x/")},
        {"angle_quote", u"site.test/\u00ABab\u00BB", 0, L(u"site.test/\u00ABab")},
        // In a sentence, at a later boundary; the caller's flag goes through.
        {"in_sentence", u"voir https://exemple.fr/page, merci", 5, L(u"https://exemple.fr/page"), kPropre, true, true},
        {"not_at_start", u"voir site.test", 4, kAucune},
        {"beyond_text", u"site.test", 10, kAucune},
        {"at_end", u"site.test", 9, kAucune},
    };
    // The scanner goes in as a pointer to member, so one check serves the four tables, and a new
    // row needs no code of its own. Members are filled by position: a row that sets the flags must
    // first fill the sub-type, which is why kPropre stands before them.
    for (Cas const &c : cas)
        Verifie(c, &DetecteurEssai::ScanURL, kCategFSURL, -1);
}

TEST(ScanCourriel, TableOfAddresses)
{
    Cas const cas[] = {
        {"comma_after", u"user@example.com, xy", 0, L(u"user@example.com")},
        {"final_dot", u"user@example.com.", 0, L(u"user@example.com")},
        {"short", u"a@b.c", 0, 5},
        {"digits", u"a@1.2", 0, 5},
        {"no_dot", u"a@b", 0, kAucune},
        {"dot_no_label", u"a@b.", 0, kAucune},
        {"hyphen_inside", u"x@y-z.u.v", 0, L(u"x@y-z.u.v")},
        {"hyphens_inside", u"x@y--z.u", 0, L(u"x@y--z.u")},
        {"hyphen_last", u"x@y.u-", 0, L(u"x@y.u")},
        {"hyphen_before_dot", u"x@y-.u", 0, kAucune},
        {"hyphen_first", u"x@-y.u", 0, kAucune},
        {"double_dot", u"a@b..cd", 0, kAucune},
        {"space_in_local", u"a user@example.com", 0, kAucune},
        {"underscore_domain", u"a@b.c_d", 0, L(u"a@b.c")},
        {"accent_domain", u"a@b.c\u00E9", 0, L(u"a@b.c")},
        {"accent_local", u"\u00E9@b.cd", 0, L(u"\u00E9@b.cd")},
        {"sharp_s", u"\u00DF@b.cd", 0, kAucune},
        {"oe", u"\u0152@b.cd", 0, kAucune},
        {"local_dots", u"jean.dupont+x@mail.example.org;", 0, L(u"jean.dupont+x@mail.example.org")},
        {"leading_dot", u".a@b.cd", 0, kAucune},
        {"dot_before_at", u"a.@b.cd", 0, kAucune},
        {"double_dot_local", u"a..b@c.de", 0, kAucune},
        {"in_sentence", u"\u00C9crivez \u00E0 marie@exemple.fr.", 10, L(u"marie@exemple.fr"), kPropre, true, true},
        {"empty", u"", 0, kAucune},
    };
    for (Cas const &c : cas)
        Verifie(c, &DetecteurEssai::ScanCourriel, kCategFSCourriel, -1);
}

// One scanner reads both drive paths and paths starting with a solidus or a tilde, and the two
// differ at the end. A final full stop belongs to the drive path (23 units for
// "C:\\dossier\\fichier.txt.") but not to the other kind, where "/etc/x.conf." gives 11 of its 12
// units.
TEST(ScanCheminWindows, TableOfPaths)
{
    // A space is kept when a later separator confirms it. In "C:\\a b\\c d" the first space is
    // followed by a backslash and stays, the second is not, so the path ends after "c" with 8
    // units. Each doubled backslash of the source counts as one unit.
    Cas const cas[] = {
        {"program_files", u"C:\\Program Files\\x.txt et", 0, 22},
        {"spaces_confirmed", u"c:\\a b\\c", 0, 8},
        {"last_component_cut", u"C:\\a\\b c", 0, 6},
        {"two_cuts", u"C:\\a b\\c d", 0, 8},
        {"drive_only", u"C:\\", 0, 3},
        {"drive_then_word", u"C:\\ x", 0, 3},
        {"trailing_separator", u"C:\\a\\", 0, 5},
        {"separator_then_space", u"C:\\a\\ b", 0, 5},
        {"double_separator", u"C:\\\\", 0, 3},
        {"double_separator_inside", u"C:\\a\\\\b", 0, 5},
        {"solidus", u"c:/x", 0, kAucune},
        {"accented_drive", u"\u00E9:\\a", 0, kAucune},
        {"question_mark", u"C:\\a b?", 0, 4},
        {"asterisk", u"C:\\a*b", 0, 4},
        {"final_full_stop", u"C:\\dossier\\fichier.txt.", 0, 23},
        {"in_sentence", u"ouvrir D:\\docs\\note.txt demain", 7, L(u"D:\\docs\\note.txt"), kPropre, true, true},
        {"no_separator", u"C:", 0, kAucune},
        // This system's paths.
        {"system_path", u"/usr/share/doc et", 0, 14},
        {"home_path", u"~/notes.txt", 0, 11},
        {"trailing_separator_kept", u"/usr/local/src/ ici", 0, 15},
        {"full_stop_is_the_sentences", u"/etc/x.conf.", 0, 11},
        {"colon_after", u"/usr/bin/env: python", 0, 12},
        {"one_short_component", u"/h", 0, kAucune},
        {"one_component", u"/etc", 0, 4},
        {"digit_first", u"/2 et", 0, kAucune},
        {"after_a_word", u"et/ou", 2, kAucune},
        {"after_a_digit", u"50/100", 2, kAucune},
        {"after_a_sign", u"50\u00A0\u20AC/mois", 4, kAucune},
        {"in_parentheses", u"(/usr/bin)", 1, 8},
        {"after_equals", u"PATH=/usr/bin", 5, 8},
        {"double_solidus", u"//x", 0, kAucune},
        {"lone_solidus", u"/ x", 0, kAucune},
        {"accented_component", u"/home/h\u00E9l\u00E8ne/", 0, 13},
        {"path_in_sentence", u"dans /var/log/syslog pendant", 5, L(u"/var/log/syslog"), kPropre, true, true},
    };
    // For paths starting with a solidus, the unit before the start matters, so their rows start
    // inside the text: after a letter, a digit or a currency sign ("et/ou", "50/100") nothing is
    // found, while after "(" or "=" the path is read.
    for (Cas const &c : cas)
        Verifie(c, &DetecteurEssai::ScanCheminWindows, kCategFSChemin, -1);
}

// Three shapes share this table. ZIP+4 passes on the flag it is given, false or true. The Canadian
// and British codes turn a false flag into true, hence the "false, true" at the end of their rows.
// Five digits alone are refused, since "12345" could be any number.
TEST(ScanCodePostal, TableOfCodes)
{
    // The space is optional in the Canadian shape ("K1A0B1" gives 6) and required in the British
    // one ("SW1A1AA" gives nothing). What follows the code is not examined: "12345-67890" still
    // gives 10 units and "W1A 0AXY" gives 7. A letter O may stand where a zero is expected, as in
    // "HOH OHO".
    Cas const cas[] = {
        {"zip4", u"12345-6789 et", 0, 10, kPropre, false, false},
        {"zip4_longer", u"12345-67890", 0, 10, kPropre, false, false},
        {"zip4_keeps_flag", u"12345-6789", 0, 10, kPropre, true, true},
        {"zip_alone", u"12345", 0, kAucune},
        {"canada", u"H2X 1Y4", 0, 7, kPropre, false, true},
        {"canada_small", u"h2x 1y4", 0, 7, kPropre, false, true},
        {"canada_v", u"V6B 4Y8", 0, 7, kPropre, false, true},
        {"canada_q", u"Q1A 1A1", 0, 7, kPropre, false, true},
        {"canada_o", u"HOH OHO", 0, 7, kPropre, false, true},
        {"small_inward", u"A1A 1a1", 0, 7, kPropre, false, true},
        {"no_space", u"K1A0B1", 0, 6, kPropre, false, true},
        {"no_space_2", u"H2X1Y4", 0, 6, kPropre, false, true},
        {"three_spaces", u"A9A   9A9", 0, 9, kPropre, false, true},
        {"uk_sw1a", u"SW1A 1AA", 0, 8, kPropre, false, true},
        {"uk_ec1a", u"EC1A 1BB", 0, 8, kPropre, false, true},
        {"uk_dn55", u"DN55 1PT", 0, 8, kPropre, false, true},
        {"uk_b33", u"B33 8TH", 0, 7, kPropre, false, true},
        {"uk_cr2", u"CR2 6XH", 0, 7, kPropre, false, true},
        {"uk_w1a", u"W1A 0AX", 0, 7, kPropre, false, true},
        {"uk_m1", u"M1 1AE", 0, 6, kPropre, false, true},
        {"uk_z1", u"Z1 1AA", 0, 6, kPropre, false, true},
        {"unit_after_not_read", u"W1A 0AXY", 0, 7, kPropre, false, true},
        {"not_inward_c", u"M1 1CA", 0, kAucune},
        {"no_space_m11ae", u"M11AE", 0, kAucune},
        {"no_space_b338th", u"B338TH", 0, kAucune},
        {"no_space_sw1a", u"SW1A1AA", 0, kAucune},
        {"inward_c", u"AB1 2CD", 0, kAucune},
        {"q_uk_shape", u"Q1 1AA", 0, kAucune},
        {"in_sentence", u"Ottawa ON K1A 0B1", 10, 7, kPropre, false, true},
    };
    // This table passes 7 where the three others pass -1, so its rows can leave the sub-type to
    // kPropre.
    for (Cas const &c : cas)
        Verifie(c, &DetecteurEssai::ScanCodePostal, kCategFSCodePostal, 7);
}

// Every scanner: a refusal by AjouteForme is the scanner's result, and without a
// form nothing is called and nothing changes.
TEST(ScanneursFormes, ResultOfAjouteFormeAndSilentRefusal)
{
    struct Scan {
        char const *nom;
        Scanneur scan;
        // Must hold a form at position 0, since the calls on d below scan from there.
        std::u16string avecForme;
    };
    // The four scanners have the same signature, which lets one loop drive them; a scanner added
    // here needs a text it accepts.
    Scan const scans[] = {
        {"url", &DetecteurEssai::ScanURL, u"site.test"},
        {"courriel", &DetecteurEssai::ScanCourriel, u"a@b.cd"},
        {"chemin", &DetecteurEssai::ScanCheminWindows, u"C:\\a"},
        {"postal", &DetecteurEssai::ScanCodePostal, u"H2X 1Y4"},
    };
    for (Scan const &s : scans) {
        SCOPED_TRACE(s.nom);
        DetecteurEssai d(s.avecForme);
        // The table and the index start with recognisable values, the pair 3, 4 and the index 2,
        // so that a scanner that clears, adds or advances anything is caught. Neither is reset
        // before the final checks, which therefore cover the two calls on d as well.
        DetecteurFormesSpeciales::TableScanneur table;
        table.Insere(3, 4);
        std::size_t index = 2;
        // The answer AjouteForme will give. The text and the position stay the same for both
        // calls, so a different result can come from this answer alone.
        d.reponse = false;
        EXPECT_FALSE((d.*s.scan)(d.A(0), 0, index, table, false));
        // The call is counted even when refused, and a refusal must not make the scanner try again
        // with a shorter form: one scan, one call.
        EXPECT_EQ(d.appels.size(), 1u);
        d.reponse = true;
        EXPECT_TRUE((d.*s.scan)(d.A(0), 0, index, table, false));
        EXPECT_EQ(d.appels.size(), 2u);

        // Spaces, a punctuation mark and plain words: no position in it starts a form for any of
        // the four scanners.
        DetecteurEssai vide(u"  ; rien ici");
        // The bound is inclusive, so the last turn starts at the end of the text, where no unit is
        // left to read. The pointer and p must name the same place, as the scanners receive both.
        for (std::size_t p = 0; p <= vide.Texte().Longueur(); ++p)
            EXPECT_FALSE((vide.*s.scan)(vide.A(p), p, index, table, true)) << p;
        EXPECT_TRUE(vide.appels.empty());
        // Still the starting values: index 2 and a single entry that maps 3 to 4.
        EXPECT_EQ(index, 2u);
        EXPECT_EQ(table.Taille(), 1u);
        EXPECT_EQ(table.ValeurPour(3), 4u);
        EXPECT_TRUE(vide.FormesTrouvees().EstVide());
    }
}

} // namespace
