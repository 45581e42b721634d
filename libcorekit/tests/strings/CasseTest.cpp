// Case, accents and blanks of both string classes: the same cases through both
// wherever both have the operation, then what only one class has, the accent
// cache of UniChaine and the shared storage of nbk::ChaineN.

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/tests/strings/DeuxClasses.h"

using deux_classes::Borne;
using deux_classes::ExplicationDe;
using deux_classes::Fait;
using deux_classes::Montre;
using deux_classes::SurLesDeux;
using deux_classes::Texte;
using nbk::ChaineN;

namespace {

// Reaches the accent cache byte of a plain UniChaine. Naming the member through SondeU meets the
// access rule for derived classes, while the member pointer still applies to a UniChaine, so no
// cast is needed. The reference returned lets a test both set the byte and read it.
struct SondeU : UniChaine {
    static uint8_t &Accent(UniChaine &s) { return s.*(&SondeU::etatAccentNonBase); }
};

// Longer than the in-value buffer, so that copies share one block.
std::u16string const kLong = u"d\u00E9j\u00E0 vu, l\u2019\u00E9t\u00E9 dernier \u2014 d\u00E9j\u00E0 lu";

// Cases of an operation that only nbk::ChaineN has.
template <typename Operation>
void SurChaineN(std::initializer_list<deux_classes::Cas> cas, Operation operation)
{
    deux_classes::SurUne<ChaineN>(cas, operation);
}

} // namespace

// --- Same cases on both classes -----------------------------------------------------------

TEST(CasseDeuxClasses, WholeTextCase)
{
    // The mapping goes unit by unit and keeps the length: sharp s stays one unit instead of
    // becoming SS. The capital of U+00FF is U+0178, outside the Latin-1 range, so a fixed offset
    // between small and capital letters would not give it.
    SurLesDeux({{"accented", u"\u00E9l\u00E8ve", u"\u00C9L\u00C8VE"},
                {"y with diaeresis", u"\u00FF", u"\u0178"},
                // No case forms: each maps to itself.
                {"dotless i, micro sign, sharp s, florin", u"\u0131\u00B5\u00DF\u0192", u"\u0131\u00B5\u00DF\u0192"},
                {"ligature", u"\u0153uvre", u"\u0152UVRE"},
                {"empty", u"", u""},
                {"digits and punctuation", u"a1-b2!", u"A1-B2!"},
                // Each unit of a surrogate pair maps to itself.
                {"outside the basic plane", u"a\U0001D41A", u"A\U0001D41A"}},
               [](auto &s) { s.Majusculise(); });
    // Sharp s does not come back the way it went: the capital U+1E9E goes down to U+00DF, but the
    // cases above leave U+00DF alone when going up.
    SurLesDeux({{"accented", u"\u00C9L\u00C8VE", u"\u00E9l\u00E8ve"},
                {"capital sharp s", u"\u1E9E", u"\u00DF"},
                {"ligature", u"\u0152UVRE", u"\u0153uvre"},
                {"already small", u"abc", u"abc"}},
               [](auto &s) { s.Minusculise(); });
}

// Only the unit at index 0 is looked at; there is no search for the first letter. A space or a
// quotation mark in front therefore leaves the word behind it as it was.
TEST(CasseDeuxClasses, FirstLetterIsTheFirstUnitWhateverItIs)
{
    SurLesDeux({{"accented", u"\u00E9lan", u"\u00C9lan"},
                {"leading space", u" \u00E9lan", u" \u00E9lan"},
                {"leading quotation mark", u"\u00ABoui", u"\u00ABoui"},
                {"already capital", u"Abc", u"Abc"},
                {"one unit", u"a", u"A"},
                {"empty", u"", u""}},
               [](auto &s) { s.MajusculisePremiereLettre(); });
    SurLesDeux({{"capital", u"\u00C9LAN", u"\u00E9LAN"}, {"digit", u"1A", u"1A"}, {"empty", u"", u""}},
               [](auto &s) { s.MinusculisePremiereLettre(); });
}

// The target is the caller's choice, so the same call serves to flatten text to the plain
// apostrophe or to move it to the typographic one.
TEST(CasseDeuxClasses, ApostrophesBecomeTheTarget)
{
    // The second case holds eight different marks after the a, among them the grave and acute
    // accents used as apostrophes, and expects eight plain ones: the replacement is one for one
    // and runs are not shortened.
    SurLesDeux({{"right single quotation mark", u"l\u2019homme", u"l'homme"},
                {"every kind", u"a'`\u00B4\u02BC\u055A\u2018\u2019\uFF07", u"a''''''''"},
                {"none", u"ab", u"ab"},
                {"empty", u"", u""}},
               [](auto &s) { s.NormaliseApostrophe(u'\''); });
    // The plain apostrophe counts as a source too when it is not the target.
    SurLesDeux({{"to the typographic form", u"l'a", u"l\u2019a"}}, [](auto &s) { s.NormaliseApostrophe(u'\u2019'); });
}

// A lone apostrophe: UniChaine (the filters' text) normalises it too; the
// engine string leaves it, as the language identification reads it.
TEST(CasseDeuxClasses, LoneApostrophe)
{
    deux_classes::SurUne<UniChaine>(
        {{"one unit", u"\u2019", u"'"}, {"one plain unit", u"'", u"'"}, {"one letter", u"a", u"a"}},
        [](auto &s) { s.NormaliseApostrophe(u'\''); });
    // A text of one unit comes back untouched here, as it does from NormaliseBlanc and
    // NormaliseEspaces in the tests further down.
    SurChaineN({{"one unit", u"\u2019", u"\u2019"}}, [](auto &s) { s.NormaliseApostrophe(u'\''); });
}

// UniChaine's consolidation is the engine string's with the first blank not kept.
TEST(CasseDeuxClasses, RunsOfBlanksBecomeOneSpace)
{
    // The generic lambda picks the call at compile time, because the two classes are called with
    // different arguments. Inside it decltype(s) is a reference; without decay_t the comparison
    // would be false for both classes.
    auto consolide = [](auto &s) {
        if constexpr (std::is_same_v<std::decay_t<decltype(s)>, UniChaine>)
            s.ConsolideBlancs();
        else
            s.ConsolideBlancs(false);
    };
    // A single tab or no-break space is replaced as well, not only runs, so the result holds no
    // blank but the plain space. Runs at the ends shrink to one space and are not trimmed: "\t\t a
    // \n" gives " a ". One unit is no exception here: "\t" gives " ".
    SurLesDeux({{"mixed run", u"a \t b", u"a b"},
                {"single tab", u"a\tb", u"a b"},
                {"single no-break space", u"a\u00A0b", u"a b"},
                {"single space", u"a b", u"a b"},
                {"runs at both ends", u"\t\t a  \n", u" a "},
                {"line ends are blanks", u"a\r\nb", u"a b"},
                {"one unit blank", u"\t", u" "},
                {"only spaces", u"    ", u" "},
                {"nothing to do", u"abc", u"abc"},
                {"empty", u"", u""}},
               consolide);
}

// Only the ends are cut. The blanks include the line separator U+2028, the ideographic space
// U+3000 and the narrow no-break space U+202F, and a text made of blanks alone must end up empty.
TEST(CasseDeuxClasses, TrimmingBlanksAtBothEnds)
{
    SurLesDeux({{"both ends", u" a b ", u"a b"},
                {"all blanks", u"   ", u""},
                {"nothing to do", u"ab", u"ab"},
                {"every kind of blank", u"\t\u00A0\u2028a\u3000\u202F\n", u"a"},
                {"inner blanks stay", u"\u2003a\t\tb", u"a\t\tb"},
                {"empty", u"", u""}},
               [](auto &s) { s.NettoieBlancs(); });
}

// --- nbk::ChaineN only -----------------------------------------------------------------------

TEST(CasseChaineN, SecondLetterAccentsAndTheVariantForm)
{
    // Only index 1 changes: "ABC" gives "AbC", and a text too short to have a second unit stays as
    // it is.
    SurChaineN({{"two capitals", u"LE", u"Le"}, {"one unit", u"L", u"L"}, {"empty", u"", u""}, {"rest kept", u"ABC", u"AbC"}},
               [](ChaineN &s) { s.MinusculiseDeuxiemeLettre(); });
    // The ligature is a letter of its own and is not split into two, so this step also keeps the
    // number of units.
    SurChaineN({{"accents", u"\u00C9l\u00E8ve", u"Eleve"}, {"ligature is not an accent", u"\u0152uvre", u"\u0152uvre"},
                {"cedilla and diaeresis", u"\u00E7a no\u00EBl", u"ca noel"}},
               [](ChaineN &s) { s.Desaccentue(); });
    SurChaineN({{"accents and case", u"\u00C9l\u00E8ve", u"eleve"}}, [](ChaineN &s) { s.MinusculiseSansAccent(); });
    SurChaineN({{"apostrophe, dash and accents", u"L\u2019\u00C9t\u00E9\u2013No\u00EBl", u"l'ete-noel"},
                {"spaces", u"a\u00A0b\u202Fc", u"a b c"},
                {"grave accent and hyphen", u"`\u2010\u2014", u"'--"}},
               [](ChaineN &s) { s.NormaliseVarianteMinusculiseSansAccent(); });
}

// The two operations differ in what they take: NormaliseBlanc replaces tabs and line ends too,
// while NormaliseEspaces replaces spaces of various widths and leaves a tab in place.
TEST(CasseChaineN, BlanksAndSpacesBecomeTheTarget)
{
    SurChaineN({{"tab", u"a\tb", u"a b"}, {"line end", u"a\nb", u"a b"}, {"one unit", u"\t", u"\t"}},
               [](ChaineN &s) { s.NormaliseBlanc(u' '); });
    SurChaineN({{"tab stays", u"a\tb", u"a\tb"},
                {"no-break spaces", u"a\u00A0b\u202Fc", u"a b c"},
                {"ideographic space", u"a\u3000b", u"a b"},
                {"one unit", u"\u00A0", u"\u00A0"}},
               [](ChaineN &s) { s.NormaliseEspaces(u' '); });
    // With another target the plain space is itself replaced, and the tab is still kept.
    SurChaineN({{"to a no-break space", u"a b\tc", u"a\u00A0b\tc"}}, [](ChaineN &s) { s.NormaliseEspaces(u'\u00A0'); });
}

// With true, a run is cut down to its first blank, whichever it is: "a\t  b" gives "a\tb", where
// false would give "a b". A lone blank is therefore left alone.
TEST(CasseChaineN, ConsolidatingRunsKeepingTheFirstBlank)
{
    SurChaineN({{"single tab stays", u"a\tb", u"a\tb"},
                {"run shrinks to its first unit", u"a\t  b", u"a\tb"},
                {"run at the end", u"a\u00A0 ", u"a\u00A0"},
                {"single no-break space stays", u"a\u00A0b", u"a\u00A0b"}},
               [](ChaineN &s) { s.ConsolideBlancs(true); });
    // Here only equal neighbours merge. Two spaces, two tabs and two spaces are three runs, so "a
    // \t\t  b" gives "a \t b", and "a \tb" has nothing to merge. Doubled letters are outside its
    // reach.
    SurChaineN({{"runs of the same blank", u"a  \t\tb", u"a \tb"},
                {"alternating blanks", u"a  \t\t  b", u"a \t b"},
                {"different blanks kept", u"a \tb", u"a \tb"},
                {"letters are not shrunk", u"aabb", u"aabb"},
                {"long run at the start", u"\n\n\n\nx", u"\nx"}},
               [](ChaineN &s) { s.ConsolideBlancsMemeTypes(); });
}

TEST(CasseChaineN, RemovingClassesOfCharacters)
{
    SurChaineN({{"blanks", u" a b ", u"ab"}, {"every blank", u"\t\u00A0\n", u""}, {"none", u"ab", u"ab"}},
               [](ChaineN &s) { s.EnleveBlancs(); });
    SurChaineN({{"hyphen", u"porte-cl\u00E9", u"portecl\u00E9"},
                {"en and em dashes", u"a\u2013b\u2014c", u"abc"},
                {"none", u"ab", u"ab"}},
               [](ChaineN &s) { s.EnleveTDU(); });
    // Accented letters count as letters and stay; the apostrophe, the space and the four digits
    // go.
    SurChaineN({{"digits, blanks, apostrophes", u"l\u2019\u00E9t\u00E9 2024", u"l\u00E9t\u00E9"},
                {"only letters", u"abc", u"abc"},
                {"no letters", u"12-3", u""},
                {"empty", u"", u""}},
               [](ChaineN &s) { s.EnleveCarNonAlpha(); });
    // The arguments are a count, then a start. Two units from index 2 of "a1b2c3" are "b2", so
    // only that 2 goes, and the digits at indexes 1 and 5 stay.
    SurChaineN({{"inside a range", u"a1b2c3", u"a1bc3"}}, [](ChaineN &s) { s.EnleveCarNonAlpha(2, 2); });
    // A count of zero does nothing, even with a start of 9 in a text of two units: no exception is
    // expected.
    SurChaineN({{"count 0", u"1a", u"1a"}}, [](ChaineN &s) { s.EnleveCarNonAlpha(0, 9); });
    // SIZE_MAX + 2 wraps round to 1; the text is expected to stay as it was.
    SurChaineN({{"sum that overflows", u"1a", u"1a"}}, [](ChaineN &s) { s.EnleveCarNonAlpha(SIZE_MAX, 2); });

    ChaineN c(u"a1b");
    // Both calls reach 3 + 1 = 4 in a text of three units, and the exception reports that end, not
    // the start. The text is compared afterwards to show that nothing was removed before the
    // check.
    EXPECT_EQ(ExplicationDe([&] { c.EnleveCarNonAlpha(3, 1); }), Borne(4, 3));
    EXPECT_EQ(ExplicationDe([&] { c.EnleveCarNonAlpha(1, 3); }), Borne(4, 3));
    EXPECT_EQ(Texte(c), u"a1b");
}

TEST(CasseChaineN, RemovingTheCharactersOfASet)
{
    // The same set of small vowels serves the three comparisons, so that only the flag decides
    // what goes. Compared exactly, "bOnjour" keeps its capital O and loses the small o and u.
    ChaineN const voyelles(u"aeiou");
    SurChaineN({{"exact", u"bOnjour", u"bOnjr"}, {"empty text", u"", u""}},
               [&](ChaineN &s) { s.EnleveLesCarsDe(voyelles, ChaineN::kMalgrayRien); });
    SurChaineN({{"case ignored", u"BONJOUR", u"BNJR"}},
               [&](ChaineN &s) { s.EnleveLesCarsDe(voyelles, ChaineN::kMalgrayCasse); });
    // Both the accented e and the accented a match their plain vowels, and the space stays: "t "
    // is left.
    SurChaineN({{"accents ignored", u"\u00E9t\u00E9 \u00E0", u"t "}},
               [&](ChaineN &s) { s.EnleveLesCarsDe(voyelles, ChaineN::kMalgrayAccent); });
    SurChaineN({{"empty set", u"abc", u"abc"}},
               [](ChaineN &s) { s.EnleveLesCarsDe(ChaineN(), ChaineN::kMalgrayCasse); });
    // The set is the very object being shortened. Were its units read back while the text is
    // rewritten, some could be missed; the expected result is an empty string.
    ChaineN soi(u"abc");
    soi.EnleveLesCarsDe(soi, ChaineN::kMalgrayRien);
    EXPECT_TRUE(soi.EstVide()) << "the set may be the string itself";
}

// Text already in the target form is neither written nor unshared.
TEST(CasseChaineN, NothingToChangeKeepsTheStorageShared)
{
    // The operation is a plain function pointer, which lambdas without captures convert to. Its
    // parameter is not const, so each call takes the form that works in place.
    struct Cas {
        char const *nom;
        std::u16string texte;
        void (*operation)(ChaineN &);
    };
    // Each text must already be in the form its operation aims at, and be too long for the
    // in-value buffer, or the copy would have its own address from the start. kLong has small
    // letters, typographic apostrophes and single plain spaces, but also spaces and a dash, so the
    // operations that raise case or remove such units get an alphabet instead.
    Cas const cas[] = {
        {"Majusculise", u"ABCDEFGHIJKLMNOPQRSTUVWXYZ", [](ChaineN &s) { s.Majusculise(); }},
        {"Minusculise", kLong, [](ChaineN &s) { s.Minusculise(); }},
        {"MinusculiseDeuxiemeLettre", kLong, [](ChaineN &s) { s.MinusculiseDeuxiemeLettre(); }},
        {"NormaliseApostrophe", kLong, [](ChaineN &s) { s.NormaliseApostrophe(u'\u2019'); }},
        {"NormaliseEspaces", kLong, [](ChaineN &s) { s.NormaliseEspaces(u' '); }},
        {"ConsolideBlancs", kLong, [](ChaineN &s) { s.ConsolideBlancs(false); }},
        {"ConsolideBlancs keeping the first", kLong, [](ChaineN &s) { s.ConsolideBlancs(true); }},
        {"ConsolideBlancsMemeTypes", kLong, [](ChaineN &s) { s.ConsolideBlancsMemeTypes(); }},
        {"NettoieBlancs", kLong, [](ChaineN &s) { s.NettoieBlancs(); }},
        {"EnleveTDU", u"abcdefghijklmnopqrstuvwxyz", [](ChaineN &s) { s.EnleveTDU(); }},
        {"EnleveCarNonAlpha", u"abcdefghijklmnopqrstuvwxyz", [](ChaineN &s) { s.EnleveCarNonAlpha(); }},
        {"EnleveLesCarsDe", kLong, [](ChaineN &s) { s.EnleveLesCarsDe(ChaineN(u"xyz"), ChaineN::kMalgrayCasse); }},
        {"RemplaceRCParBlancs", kLong, [](ChaineN &s) { s.RemplaceRCParBlancs(); }},
    };
    for (Cas const &c : cas) {
        ChaineN const original(c.texte);
        ChaineN copie(original);
        c.operation(copie);
        // EXPECT_EQ on these pointers compares addresses, not text: equal means that the copy
        // still uses the original's block. The next check shows that the text is right as well.
        EXPECT_EQ(copie.PreteUniCString(), original.PreteUniCString()) << c.nom;
        EXPECT_EQ(Texte(copie), c.texte) << c.nom;
    }
    // A change gives the copy its own text and leaves the original alone.
    ChaineN const original(kLong);
    // The copy is not const, so the call below changes it in place. On the const original, the
    // same name would return a new string and change nothing.
    ChaineN copie(original);
    copie.Majusculise();
    EXPECT_NE(copie.PreteUniCString(), original.PreteUniCString());
    EXPECT_EQ(Texte(original), kLong);
}

// Since s is const, each call picks the form that returns a new string. Without the const, the
// first line would change s itself and the ones after it would start from the wrong text.
TEST(CasseChaineN, ConstFormsReturnAChangedCopy)
{
    ChaineN const s(u" L\u2019\u00C9t\u00E9  ");
    EXPECT_EQ(Texte(s.Majusculise()), u" L\u2019\u00C9T\u00C9  ");
    EXPECT_EQ(Texte(s.Minusculise()), u" l\u2019\u00E9t\u00E9  ");
    // The first unit is a space, so neither form has a letter to change; the second unit, on the
    // next line but one, is the capital L.
    EXPECT_EQ(Texte(s.MajusculisePremiereLettre()), Texte(s));
    EXPECT_EQ(Texte(s.MinusculisePremiereLettre()), Texte(s));
    EXPECT_EQ(Texte(s.MinusculiseDeuxiemeLettre()), u" l\u2019\u00C9t\u00E9  ");
    EXPECT_EQ(Texte(s.Desaccentue()), u" L\u2019Ete  ");
    EXPECT_EQ(Texte(s.MinusculiseSansAccent()), u" l\u2019ete  ");
    EXPECT_EQ(Texte(s.NormaliseVarianteMinusculiseSansAccent()), u" l'ete  ");
    EXPECT_EQ(Texte(s.NormaliseApostrophe(u'\'')), u" L'\u00C9t\u00E9  ");
    // With no tab or line end in the text, NormaliseBlanc and NormaliseEspaces agree: the space in
    // front and the two behind each become an underscore.
    EXPECT_EQ(Texte(s.NormaliseBlanc(u'_')), u"_L\u2019\u00C9t\u00E9__");
    EXPECT_EQ(Texte(s.NormaliseEspaces(u'_')), u"_L\u2019\u00C9t\u00E9__");
    // The three consolidations agree as well, because the only run is the two equal spaces at the
    // end.
    EXPECT_EQ(Texte(s.ConsolideBlancs(false)), u" L\u2019\u00C9t\u00E9 ");
    EXPECT_EQ(Texte(s.ConsolideBlancs(true)), u" L\u2019\u00C9t\u00E9 ");
    EXPECT_EQ(Texte(s.ConsolideBlancsMemeTypes()), u" L\u2019\u00C9t\u00E9 ");
    EXPECT_EQ(Texte(s.NettoieBlancs()), u"L\u2019\u00C9t\u00E9");
    EXPECT_EQ(Texte(s.EnleveBlancs()), u"L\u2019\u00C9t\u00E9");
    EXPECT_EQ(Texte(s.EnleveTDU()), Texte(s));
    EXPECT_EQ(Texte(s.EnleveCarNonAlpha()), u"L\u00C9t\u00E9");
    // Flags combine with a bitwise or: the set holds only a small plain e, yet both the capital
    // and the small accented ones go.
    EXPECT_EQ(Texte(s.EnleveLesCarsDe(ChaineN(u"e"), ChaineN::kMalgrayAccent | ChaineN::kMalgrayCasse)), u" L\u2019t  ");
    EXPECT_EQ(Texte(s), u" L\u2019\u00C9t\u00E9  ");
}

// --- UniChaine only -----------------------------------------------------------------------------

TEST(CasseUniChaine, CopiesWithoutAccentsOrWithAFirstCapital)
{
    // The ligature comes through the removal of accents whole, and only the form that also lowers
    // case changes it, to the small ligature. The text of s is read again after these calls to
    // show that they worked on copies.
    UniChaine const s(std::u16string_view(u"\u00C9l\u00E8ve \u0152uvre"));
    EXPECT_EQ(s.DonneChaineSansAccents().Texte(), u"Eleve \u0152uvre");
    EXPECT_EQ(s.DonneChaineMinusculiseSansAccents().Texte(), u"eleve \u0153uvre");
    EXPECT_EQ(UniChaine(std::u16string_view(u"\u00E9t\u00E9")).DonneChaineMajusculiseePremiereLettre().Texte(),
              u"\u00C9t\u00E9");
    EXPECT_TRUE(UniChaine().DonneChaineSansAccents().EstVide());
    EXPECT_EQ(s.Texte(), u"\u00C9l\u00E8ve \u0152uvre");
    EXPECT_EQ(s.Majusculise().Texte(), u"\u00C9L\u00C8VE \u0152UVRE");
    EXPECT_EQ(s.Minusculise().Texte(), u"\u00E9l\u00E8ve \u0153uvre");
    EXPECT_EQ(UniChaine(std::u16string_view(u" a  b ")).ConsolideBlancs().Texte(), u" a b ");
    EXPECT_EQ(UniChaine(std::u16string_view(u" a  b ")).NettoieBlancs().Texte(), u"a  b");
}

// The cache byte says whether the text holds a decomposed accent: operations that
// write through MetsCarAIndex forget it; case and blanks never change the answer.
TEST(CasseUniChaine, AccentCache)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        void (*operation)(UniChaine &);
        uint8_t apres; // with the byte set to 0 before
    };
    // Some operations appear twice, on a text they change and on one already right.
    // MajusculisePremiereLettre writes a unit in "abc" and the byte goes to 255; in "Abc" it
    // writes nothing and the byte stays 0. The last case assigns a new string to s, whose byte is
    // 255 although the letters are the same.
    Cas const cas[] = {
        {"Majusculise", u"abc", [](UniChaine &s) { s.Majusculise(); }, 0},
        {"Minusculise", u"ABC", [](UniChaine &s) { s.Minusculise(); }, 0},
        {"ConsolideBlancs", u"a  b", [](UniChaine &s) { s.ConsolideBlancs(); }, 0},
        {"NettoieBlancs", u" a ", [](UniChaine &s) { s.NettoieBlancs(); }, 0},
        {"MajusculisePremiereLettre", u"abc", [](UniChaine &s) { s.MajusculisePremiereLettre(); }, 255},
        {"MajusculisePremiereLettre, already capital", u"Abc", [](UniChaine &s) { s.MajusculisePremiereLettre(); }, 0},
        {"MinusculisePremiereLettre", u"Abc", [](UniChaine &s) { s.MinusculisePremiereLettre(); }, 255},
        {"NormaliseApostrophe", u"l\u2019a", [](UniChaine &s) { s.NormaliseApostrophe(u'\''); }, 255},
        {"NormaliseApostrophe, none", u"la", [](UniChaine &s) { s.NormaliseApostrophe(u'\''); }, 0},
        {"DonneChaineSansAccents", u"abc", [](UniChaine &s) { s = s.DonneChaineSansAccents(); }, 255},
    };
    for (Cas const &c : cas) {
        UniChaine s(std::u16string_view(c.texte));
        // Set by hand to a known answer, so that a 0 afterwards means the operation kept it and a
        // 255 that it was forgotten.
        SondeU::Accent(s) = 0;
        c.operation(s);
        EXPECT_EQ(SondeU::Accent(s), c.apres) << c.nom;
    }
}

// --- Reading and writing single units --------------------------------------------------------

// Units left behind in the storage by a shorter text are never read back.
TEST(CasseChaineN, ReadingPastTheTextAnswersZero)
{
    // One text is short and the other outgrows the in-value buffer, so that both kinds of storage
    // are read.
    for (std::u16string const &texte : {std::u16string(u"abcdef"), kLong}) {
        ChaineN c(texte);
        // Cutting three units from "abcdef" leaves n = 3. The old e and f stood at indexes 4 and
        // 5, which are n + 1 and n + 2, and must read as 0.
        c.EnleveFin(3);
        std::size_t const n = c.Longueur();
        EXPECT_EQ(c[n], 0);
        EXPECT_EQ(c[n + 1], 0) << "a stale unit of the longer text";
        EXPECT_EQ(c[n + 2], 0);
        // Writing is stricter than reading: index n answers 0 when read but raises the exception
        // when written.
        EXPECT_EQ(ExplicationDe([&] { c.MetsCarAIndex(u'x', n); }), Borne(n, n));
        // The tolerance for reading has an end too: an index as far off as 1000 raises the
        // exception, with the current length as the bound, not that of the text before the cut.
        EXPECT_EQ(ExplicationDe([&] { (void)c[1000]; }), Borne(1000, n));
    }
}
