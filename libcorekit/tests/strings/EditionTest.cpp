// Editing operations of both string classes: appending, prepending, substrings,
// removals, replacement by position, line ends; then what only one class has and
// where the two differ (range errors, clamping, the accent cache, shared storage).

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/tests/strings/DeuxClasses.h"

using deux_classes::Borne;
using deux_classes::ExplicationDe;
using deux_classes::Fait;
using deux_classes::SurLesDeux;
using deux_classes::Texte;
using nbk::ChaineN;
using nbk::exceptions::IndexHorsBorne;

namespace {

// Opens the protected members the tests look at.
struct SondeN : ChaineN {
    // A protected member may be named here only through SondeN, yet the resulting pointer has the
    // type of a ChaineN member. It therefore applies to any ChaineN, and the strings under test
    // need no cast.
    static void Padding(ChaineN &c, char16_t const *t, std::size_t n, std::size_t largeur, bool zeros, bool apres)
    {
        (c.*(&SondeN::AjoutePadding))(t, n, largeur, zeros, apres);
    }
    static void RemplaceBrut(ChaineN &c, std::size_t position, std::size_t nombre, char16_t const *t, std::size_t n)
    {
        // Remplace is overloaded, so the declared pointer type is what picks the form taking raw
        // units and a length.
        void (ChaineN::*remplace)(std::size_t, std::size_t, char16_t const *, std::size_t) = &SondeN::Remplace;
        (c.*remplace)(position, nombre, t, n);
    }
    // Number of strings that hold the block, used to see whether a temporary copy has let go of
    // it.
    static uint64_t References(ChaineN const &c) { return (c.*(&SondeN::NbReferences))(); }
};

struct SondeU : UniChaine {
    // Returns a reference so that a test can set the cache as well as read it. The values used are
    // 0 for no decomposed accent, 1 for at least one, and 255 for not known.
    static uint8_t &Accent(UniChaine &s) { return s.*(&SondeU::etatAccentNonBase); }
};

// Longer than the in-value buffer, so that the text lives in a shared block.
std::u16string const kLong = u"abcdefghijklmnopqrstuvwxyz";

} // namespace

// --- Same cases on both classes ----------------------------------------------------------

TEST(EditionDeuxClasses, AppendingAndPrepending)
{
    // The lambda runs once per class, and decay_t of its parameter names that class, so the
    // argument is of the same class as the string being edited.
    SurLesDeux({{"two texts", u"ab", u"abcd"}, {"to empty", u"", u"cd"}},
               [](auto &s) { s.AjouteFin(Fait<std::decay_t<decltype(s)>>(u"cd")); });
    SurLesDeux({{"empty argument", u"ab", u"ab"}}, [](auto &s) { s.AjouteFin(Fait<std::decay_t<decltype(s)>>(u"")); });
    SurLesDeux({{"one unit", u"ab", u"abc"}}, [](auto &s) { s.AjouteFin(u'c'); });
    // The count limits what is read: two units of "xyz" give "xy".
    SurLesDeux({{"counted wide text", u"ab", u"abxy"}}, [](auto &s) { s.AjouteFin(u"xyz", 2); });
    // A null pointer counts as an empty text. The cast is needed to choose the overload for wide
    // text.
    SurLesDeux({{"null wide text", u"ab", u"ab"}}, [](auto &s) { s.AjouteFin(static_cast<char16_t const *>(nullptr)); });
    SurLesDeux({{"UTF-8 bytes", u"ab", u"ab\u00E9t\u00E9"}},
               [](auto &s) { s.AjouteFin("\xC3\xA9t\xC3\xA9", std::decay_t<decltype(s)>::kCodageUTF8); });
    // The count is in bytes of the source, so the t after the é is left out.
    SurLesDeux({{"counted Latin bytes", u"ab", u"ab\u00E9"}},
               [](auto &s) { s.AjouteFin("\xE9t", std::decay_t<decltype(s)>::kCodageWinLatin1, 1); });
    SurLesDeux({{"null bytes", u"ab", u"ab"}},
               [](auto &s) { s.AjouteFin(static_cast<char const *>(nullptr), std::decay_t<decltype(s)>::kCodageUTF8); });

    SurLesDeux({{"text first", u"cd", u"abcd"}, {"to empty", u"", u"ab"}},
               [](auto &s) { s.AjouteDebut(Fait<std::decay_t<decltype(s)>>(u"ab")); });
    SurLesDeux({{"one unit first", u"bc", u"abc"}, {"one unit to empty", u"", u"a"}}, [](auto &s) { s.AjouteDebut(u'a'); });
    SurLesDeux({{"UTF-8 bytes first", u"t\u00E9", u"\u00E9t\u00E9"}},
               [](auto &s) { s.AjouteDebut("\xC3\xA9", std::decay_t<decltype(s)>::kCodageUTF8); });
    // The 26 units already there must move up by two before the decoded text is written in front
    // of them.
    SurLesDeux({{"Latin bytes first into a long text", kLong, u"\u00E9\u00E8" + kLong}},
               [](auto &s) { s.AjouteDebut("\xE9\xE8", std::decay_t<decltype(s)>::kCodageWinLatin1); });
    SurLesDeux({{"null bytes first", u"ab", u"ab"}},
               [](auto &s) { s.AjouteDebut(static_cast<char const *>(nullptr), std::decay_t<decltype(s)>::kCodageUTF8); });
}

TEST(EditionDeuxClasses, SubstringsAndRemovalsInsideTheText)
{
    // The arguments are a position and a count, not two positions: (1, 3) takes b, c and d. The
    // cases here stay inside the text because beyond it ChaineN throws while UniChaine clamps.
    SurLesDeux({{"middle", u"abcdef", u"bcd"}},
               [](auto &s) { s = s.SousChaine(1, 3); });
    SurLesDeux({{"start", u"abcdef", u"cdef"}}, [](auto &s) { s.EnleveDebut(2); });
    SurLesDeux({{"end", u"abcdef", u"abcd"}, {"all", u"ab", u""}}, [](auto &s) { s.EnleveFin(2); });
    // Two units go from position 1, so b and c disappear and the long text resumes at index 3.
    SurLesDeux({{"range", u"abcdef", u"adef"}, {"long text", kLong, u"a" + kLong.substr(3)}},
               [](auto &s) { s.EnleveIntervalle(1, 2); });
    SurLesDeux({{"piece of another", u"ab", u"abxy"}},
               [](auto &s) { s.AjouteSousChaine(Fait<std::decay_t<decltype(s)>>(u"wxyz"), 1, 2); });
    // Without a count the piece runs to the end of the other text.
    SurLesDeux({{"rest of another", u"ab", u"abyz"}},
               [](auto &s) { s.AjouteSousChaine(Fait<std::decay_t<decltype(s)>>(u"wxyz"), 2); });
}

TEST(EditionDeuxClasses, ReplacingByPosition)
{
    // The new text is one unit longer than what it replaces, so the tail has to move up before it
    // is overwritten. The next cases move it the other way.
    SurLesDeux({{"longer", u"abc", u"aXYc"}, {"long text grows", kLong, u"aXY" + kLong.substr(2)}},
               [](auto &s) { s.Remplace(1, 1, Fait<std::decay_t<decltype(s)>>(u"XY")); });
    SurLesDeux({{"shorter", u"abcd", u"aZd"}, {"long text shrinks", kLong, u"aZ" + kLong.substr(3)}},
               [](auto &s) { s.Remplace(1, 2, Fait<std::decay_t<decltype(s)>>(u"Z")); });
    // The position may equal the length when nothing is replaced, which makes the call an append.
    SurLesDeux({{"at the end", u"abc", u"abcd"}}, [](auto &s) { s.Remplace(3, 0, Fait<std::decay_t<decltype(s)>>(u"d")); });
    SurLesDeux({{"everything by nothing", u"abc", u""}},
               [](auto &s) { s.Remplace(0, 3, Fait<std::decay_t<decltype(s)>>(u"")); });
}

TEST(EditionDeuxClasses, LineEndsBecomeSpacesOneForOne)
{
    // The length must not change, so CR LF gives two spaces. The second case has eight units,
    // among them U+000E and U+0011, and gives eight spaces. A tab is not a line end.
    SurLesDeux({{"CR LF", u"a\r\nb", u"a  b"},
                {"every kind", u"\n\v\f\r\u000E\u0011\u2028\u2029", u"        "},
                {"none", u"a\tb", u"a\tb"},
                {"empty", u"", u""}},
               [](auto &s) { s.RemplaceRCParBlancs(); });
}

// A text taken from the string itself must survive the storage being moved or grown.
TEST(EditionDeuxClasses, AStringEditedWithItself)
{
    // The argument is the target itself, so its length and units must be taken as they were before
    // the edit. Reading them after the text has grown would give a wrong result.
    SurLesDeux({{"append itself", kLong, kLong + kLong}, {"short", u"ab", u"abab"}}, [](auto &s) { s.AjouteFin(s); });
    SurLesDeux({{"prepend itself", kLong, kLong + kLong}, {"short", u"ab", u"abab"}}, [](auto &s) { s.AjouteDebut(s); });
    // Unit 1 is replaced by all 26 letters, giving 1 + 26 + 24 = 51 units. The inserted text is
    // the string as it was before the call.
    SurLesDeux({{"replace a unit by itself", kLong, u"a" + kLong + kLong.substr(2)}},
               [](auto &s) { s.Remplace(1, 1, s); });
    SurLesDeux({{"append its own piece", kLong, kLong + u"bcd"}}, [](auto &s) { s.AjouteSousChaine(s, 1, 3); });
}

TEST(EditionDeuxClasses, SettingAUnitPastTheTextThrowsAndChangesNothing)
{
    auto une = [](auto *type, std::u16string const &texte) {
        using S = std::remove_pointer_t<decltype(type)>;
        S s = Fait<S>(texte);
        std::size_t const n = texte.size();
        // n is one past the last unit. The maximum in the message is the length, not the last
        // valid index, so "abc" gives "index=3 min=0 max=3".
        EXPECT_EQ(ExplicationDe([&] { s.MetsCarAIndex(u'x', n); }), Borne(n, n)) << deux_classes::Nom(type);
        // The zero that reads at the terminator is no licence to write there.
        EXPECT_EQ(ExplicationDe([&] { s.MetsCarAIndex(0, n); }), Borne(n, n)) << deux_classes::Nom(type);
        EXPECT_EQ(ExplicationDe([&] { s.MetsCarAIndex(0, n + 1); }), Borne(n + 1, n)) << deux_classes::Nom(type);
        EXPECT_EQ(Texte(s), texte);
        // An empty text has no valid index, and n - 1 would wrap around.
        if (n > 0) {
            s.MetsCarAIndex(u'Z', n - 1);
            EXPECT_EQ(Texte(s), texte.substr(0, n - 1) + u"Z");
        }
    };
    // Covers an empty text, a short one, and one long enough to live in a shared block.
    for (std::u16string const &texte : {std::u16string(), std::u16string(u"abc"), kLong}) {
        une(static_cast<UniChaine *>(nullptr), texte);
        une(static_cast<ChaineN *>(nullptr), texte);
    }
}

// --- nbk::ChaineN: checked positions -------------------------------------------------------

TEST(EditionChaineN, SubstringsCheckTheirRange)
{
    ChaineN const abc(u"abc");
    // The end of the text is a valid start as long as no unit is asked for.
    EXPECT_TRUE(abc.SousChaine(3, 0).EstVide());
    // The number reported depends on which end is wrong. With (3, 1) the start has no unit, so 3
    // is reported. With (1, 5) the start is good and the end 1 + 5 = 6 is reported.
    EXPECT_EQ(ExplicationDe([&] { (void)abc.SousChaine(3, 1); }), Borne(3, 3));
    EXPECT_EQ(ExplicationDe([&] { (void)abc.SousChaine(1, 5); }), Borne(6, 3));
    EXPECT_EQ(ExplicationDe([&] { (void)abc.SousChaine(4); }), Borne(4, 3));
    EXPECT_TRUE(abc.SousChaine(3).EstVide());
    EXPECT_EQ(Texte(abc.SousChaine(1)), u"bc");

    ChaineN const longue(kLong);
    // Asking for the whole text needs no copy, which comparing the pointers shows. A short text
    // could not show it, being stored in the string itself.
    ChaineN const tout = longue.SousChaine(0, kLong.size());
    EXPECT_EQ(tout.PreteUniCString(), longue.PreteUniCString()) << "the whole text shares the block";
    ChaineN const zero(std::u16string_view(u"a\0b", 3));
    EXPECT_EQ(zero.SousChaine(0, 3).Longueur(), 3u) << "zero units are kept";

    ChaineN c(u"ab");
    EXPECT_EQ(ExplicationDe([&] { c.AjouteSousChaine(abc, 4, 0); }), Borne(4, 3));
    EXPECT_EQ(ExplicationDe([&] { c.AjouteSousChaine(abc, 2, 2); }), Borne(4, 3));
    EXPECT_EQ(ExplicationDe([&] { c.AjouteSousChaine(abc, 4); }), Borne(4, 3));
    // Start 3 with count 0 is the limit of what is allowed: it adds nothing and does not throw.
    c.AjouteSousChaine(abc, 3, 0);
    EXPECT_EQ(Texte(c), u"ab");
}

TEST(EditionChaineN, RemovalsCheckTheirRangeBeforeChangingAnything)
{
    struct CasErreur {
        char const *nom;
        std::function<void(ChaineN &)> operation;
        std::string explication;
    };
    // Removing 5 units from 3 computes 3 - 5, which wraps around in size_t. Borne shows its low 32
    // bits as -2, and enorme + 1, for 3 - 4, as -1.
    uint64_t const enorme = static_cast<uint64_t>(std::size_t(3) - 5);
    // EnleveIntervalle(3, 1) reports its start, 3, while EnleveCarNonAlpha(3, 1) reports its end,
    // 4. Code that reads the message must not expect one rule for both.
    std::vector<CasErreur> const cas = {
        {"range from past the end", [](ChaineN &c) { c.EnleveIntervalle(4, 0); }, Borne(4, 3)},
        {"range ends past the end", [](ChaineN &c) { c.EnleveIntervalle(1, 3); }, Borne(4, 3)},
        {"range at the end", [](ChaineN &c) { c.EnleveIntervalle(3, 1); }, Borne(3, 3)},
        {"end longer than text", [](ChaineN &c) { c.EnleveFin(5); }, Borne(enorme, 3)},
        {"start longer than text", [](ChaineN &c) { c.EnleveDebut(4); }, Borne(4, 3)},
        {"back from before the start", [](ChaineN &c) { c.EnleveDepuisFin(4, 1); }, Borne(enorme + 1, 3)},
        {"replace from past the end", [](ChaineN &c) { c.Remplace(4, 0, u'x'); }, Borne(4, 3)},
        {"replace past the end", [](ChaineN &c) { c.Remplace(2, 2, ChaineN(u"xy")); }, Borne(4, 3)},
        {"replace the end, too many", [](ChaineN &c) { c.RemplaceFin(4, u'x'); }, Borne(enorme + 1, 3)},
        {"non-letters past the end", [](ChaineN &c) { c.EnleveCarNonAlpha(3, 1); }, Borne(4, 3)},
    };
    for (CasErreur const &e : cas) {
        ChaineN c(u"abc");
        EXPECT_EQ(ExplicationDe([&] { e.operation(c); }), e.explication) << e.nom;
        // The text must be intact after the exception, so the range has to be checked before the
        // first unit moves.
        EXPECT_EQ(Texte(c), u"abc") << e.nom;
    }
    ChaineN c(u"abc");
    c.EnleveIntervalle(3, 0);
    EXPECT_EQ(Texte(c), u"abc");
    ChaineN f(u"abcdef");
    // The first argument counts back from the end: 6 - 3 = 3, so two units go from index 3 and f
    // stays.
    f.EnleveDepuisFin(3, 2);
    EXPECT_EQ(Texte(f), u"abcf");
    ChaineN r(u"abcdef");
    r.RemplaceDepuisFin(3, 2, ChaineN(u"XYZ"));
    EXPECT_EQ(Texte(r), u"abcXYZf");
    r.RemplaceFin(1, u'!');
    EXPECT_EQ(Texte(r), u"abcXYZ!");
    // The text has 7 units by now, so 7 back from the end is the first one, the furthest position
    // allowed.
    r.RemplaceDepuisFin(7, 1, u'A');
    EXPECT_EQ(Texte(r), u"AbcXYZ!");
    // Replacing the last 0 units is an append.
    r.RemplaceFin(0, ChaineN(u"."));
    EXPECT_EQ(Texte(r), u"AbcXYZ!.");
}

TEST(EditionChaineN, AppendingSharesAndCopiesAsTheStorageRulesSay)
{
    ChaineN const s(kLong);
    ChaineN vide;
    // With nothing to keep, the target can hold the argument's block instead of copying 26 units.
    // The pointers are equal only in that case.
    vide.AjouteFin(s);
    EXPECT_EQ(vide.PreteUniCString(), s.PreteUniCString()) << "an empty target takes the argument's block";
    ChaineN devant;
    devant.AjouteDebut(s);
    EXPECT_EQ(devant.PreteUniCString(), s.PreteUniCString());

    ChaineN ab(u"ab");
    // The number after a single unit is a repeat count, unlike the length that follows a text
    // pointer. Zero repeats add nothing.
    ab.AjouteFin(u'x', 3);
    EXPECT_EQ(Texte(ab), u"abxxx");
    ab.AjouteFin(u'y', 0);
    EXPECT_EQ(Texte(ab), u"abxxx");
    ab.AjouteFin(std::u16string_view(u"vw"));
    // The later a prepend, the further left it lands, so "<", one unit of "[[" and then "{" read
    // "{[<".
    ab.AjouteDebut(std::u16string_view(u"<"));
    ab.AjouteDebut(u"[[", 1);
    ab.AjouteDebut(u"{");
    EXPECT_EQ(Texte(ab), u"{[<abxxxvw");

    // Five bytes of UTF-16 are two units: the odd byte is left.
    ChaineN u(u"a");
    u.AjouteFin("b\0c\0d", ChaineN::kCodageUTF16LE, 5);
    EXPECT_EQ(Texte(u), u"abc");
    // Without a count, UTF-16 bytes run to a zero unit, that is, two zero bytes at an even offset.
    // The single zeros after e and f are the high halves of those units and do not end the text.
    u.AjouteFin("e\0f\0\0\0", ChaineN::kCodageUTF16LE);
    EXPECT_EQ(Texte(u), u"abcef");
    // Three bytes hold one whole unit, so z is added and y is left out.
    u.AjouteDebut("z\0y\0", ChaineN::kCodageUTF16LE, 3);
    EXPECT_EQ(Texte(u), u"zabcef");
    u.AjouteDebut("q\0\0\0", ChaineN::kCodageUTF16LE);
    EXPECT_EQ(Texte(u), u"qzabcef");

    ChaineN plus = ChaineN(u"ab") + ChaineN(u"cd");
    EXPECT_EQ(Texte(plus), u"abcd");
    plus += ChaineN(u"e");
    EXPECT_EQ(Texte(plus), u"abcde");
}

TEST(EditionChaineN, ConstFormsLeaveTheStringAndItsStorageAlone)
{
    // Being const, s selects the forms that return an edited copy. The text is long, so that a
    // copy starts by sharing the block, and a write that failed to separate first would show in s.
    ChaineN const s(kLong);
    char16_t const *avant = s.PreteUniCString();
    EXPECT_EQ(Texte(s.AjouteFin(u'!')), kLong + u"!");
    EXPECT_EQ(Texte(s.AjouteDebut(u'!')), u"!" + kLong);
    EXPECT_EQ(Texte(s.EnleveDebut(1)), kLong.substr(1));
    EXPECT_EQ(Texte(s.EnleveFin(1)), kLong.substr(0, kLong.size() - 1));
    // Of 26 letters, 24 go from index 1, leaving the first and the last.
    EXPECT_EQ(Texte(s.EnleveIntervalle(1, 24)), u"az");
    EXPECT_EQ(Texte(s.Remplace(0, 25, u'-')), u"-z");
    EXPECT_EQ(Texte(s.RemplaceFin(25, ChaineN(u"A"))), u"aA");
    EXPECT_EQ(Texte(s.Inverse()).front(), u'z');
    // The form that throws must give up its copy too, or the reference count checked below would
    // stay above 1.
    EXPECT_THROW((void)s.EnleveFin(100), IndexHorsBorne);
    EXPECT_EQ(Texte(s), kLong);
    EXPECT_EQ(s.PreteUniCString(), avant);
    EXPECT_EQ(SondeN::References(s), 1u) << "every copy made by a const form was released";
}

TEST(EditionChaineN, ReverseWritesOnlyWhenAUnitChanges)
{
    ChaineN abc(u"abc");
    abc.Inverse();
    EXPECT_EQ(Texte(abc), u"cba");
    // These 24 units read the same backwards, so reversing changes none of them and the copy has
    // no reason to leave the shared block.
    std::u16string const palindrome = u"abcdefghijkllkjihgfedcba";
    ChaineN const original(palindrome);
    ChaineN copie(original);
    copie.Inverse();
    EXPECT_EQ(copie.PreteUniCString(), original.PreteUniCString()) << "a palindrome stays shared";
    ChaineN paire(u"a\xD83D\xDE00");
    paire.Inverse();
    EXPECT_EQ(Texte(paire), u"\xDE00\xD83D" u"a") << "unit by unit: the pair comes out swapped";
    ChaineN vide;
    vide.Inverse();
    EXPECT_TRUE(vide.EstVide());
}

TEST(EditionChaineN, JoiningWithThisStringAsSeparator)
{
    // The string the method is called on is the separator, and the argument holds the pieces. It
    // is written between pieces, so one piece gives no separator and an empty list gives an empty
    // text.
    ChaineN const separateur(u", ");
    std::vector<ChaineN> const v = {ChaineN(u"a"), ChaineN(u"b"), ChaineN(u"c")};
    nbk::ListeC<ChaineN> liste;
    nbk::ListeT<ChaineN, 2, 1, std::size_t> tableau;
    for (ChaineN const &e : v) {
        liste.Ajoute(e);
        tableau.Ajoute(e);
    }
    EXPECT_EQ(Texte(separateur.Joindre(v)), u"a, b, c");
    EXPECT_EQ(Texte(separateur.Joindre(liste)), u"a, b, c");
    EXPECT_EQ(Texte(separateur.Joindre(tableau)), u"a, b, c");
    EXPECT_TRUE(separateur.Joindre(std::vector<ChaineN>()).EstVide());
    EXPECT_TRUE(separateur.Joindre(nbk::ListeC<ChaineN>()).EstVide());
    EXPECT_EQ(Texte(separateur.Joindre(std::vector<ChaineN>{ChaineN(u"seul")})), u"seul");
    EXPECT_EQ(Texte(ChaineN().Joindre(v)), u"abc");
}

TEST(EditionChaineN, LengtheningAndPadding)
{
    // The argument is the length wanted, not the number of units to add: 2 cuts "abcd" to "ab", 6
    // then adds four units, and 20 adds fourteen more.
    ChaineN c(u"abcd");
    c.Agrandis(2, u'*');
    EXPECT_EQ(Texte(c), u"ab");
    c.Agrandis(6, u'*');
    EXPECT_EQ(Texte(c), u"ab****");
    c.Agrandis(20, u'-');
    EXPECT_EQ(Texte(c), u"ab****--------------");
    EXPECT_TRUE(deux_classes::TermineParZero(c));
    c.Agrandis(0, u'-');
    EXPECT_TRUE(c.EstVide());

    struct CasPadding {
        std::size_t largeur;
        bool zeros;
        bool apres;
        std::u16string attendu;
    };
    // The width is a minimum: 1 does not cut "42", and 14 puts twelve blanks in front of it.
    for (CasPadding const &p : {CasPadding{5, true, false, u"00042"}, CasPadding{5, false, true, u"42   "},
                                CasPadding{1, true, false, u"42"}, CasPadding{14, false, false, u"            42"}}) {
        // The old text is longer than any result, so units left over from it would show up in the
        // comparison.
        ChaineN s(u"ancien texte plus long que tout");
        SondeN::Padding(s, u"42", 2, p.largeur, p.zeros, p.apres);
        EXPECT_EQ(Texte(s), p.attendu) << p.largeur;
        EXPECT_TRUE(deux_classes::TermineParZero(s));
    }
    // The text may be the string's own.
    ChaineN soi(u"7");
    // The source is the buffer being written: the 7 at index 0 has to reach index 2 before a zero
    // takes its place.
    SondeN::Padding(soi, soi.PreteUniCString(), 1, 3, true, false);
    EXPECT_EQ(Texte(soi), u"007");
}

TEST(EditionChaineN, ProtectedReplaceOnBorrowedAndSharedText)
{
    // The array is static and so outlives the string that borrows it. An edit must copy it first:
    // "const" is replaced by "K" in the copy.
    static char16_t const emprunte[] = u"constante";
    ChaineN c(emprunte, TagStatique());
    SondeN::RemplaceBrut(c, 0, 5, u"K", 1);
    EXPECT_EQ(Texte(c), u"Kante");
    EXPECT_EQ(std::u16string(emprunte), u"constante") << "a borrowed text is never written";

    ChaineN const a(kLong);
    ChaineN b(a);
    // b shares the block of a, so it must separate before writing. Replacing the last unit by two
    // also makes the text one unit longer.
    SondeN::RemplaceBrut(b, 25, 1, u"Z!", 2);
    EXPECT_EQ(Texte(a), kLong);
    EXPECT_EQ(Texte(b), kLong.substr(0, 25) + u"Z!");
}

// --- UniChaine: clamped positions and the accent cache ----------------------------------------

TEST(EditionUniChaine, SubstringsAndRemovalsClamp)
{
    UniChaine const abc(u"abc", -1);
    // A negative count means up to the end. A negative position is read as 0 with the count
    // unchanged, so (-2, 2) gives "ab" and not an empty text.
    EXPECT_EQ(abc.SousChaine(1, -5).Texte(), u"bc");
    EXPECT_EQ(abc.SousChaine(-2, 2).Texte(), u"ab");
    EXPECT_TRUE(abc.SousChaine(4, 1).EstVide());
    EXPECT_TRUE(abc.SousChaine(1, 0).EstVide());
    EXPECT_TRUE(abc.SousChaine(3, -1).EstVide());
    EXPECT_EQ(abc.SousChaine(1, 100).Texte(), u"bc");
    // 1 + 0x7FFFFFFF does not fit in a 32-bit int, so the count has to be limited without forming
    // that sum.
    EXPECT_EQ(abc.SousChaine(1, 0x7FFFFFFF).Texte(), u"bc");
    char16_t const avecZero[] = {u'a', 0, u'b'};
    // The piece stops at the zero unit, where ChaineN would keep it. The string still holds all
    // three units, as the next line shows by reaching b.
    EXPECT_EQ(UniChaine(avecZero, 3).SousChaine(0, 3).Texte(), u"a");
    EXPECT_EQ(UniChaine(avecZero, 3).SousChaine(2, 1).Texte(), u"b");

    UniChaine s(u"abc", -1);
    s.EnleveFin(5);
    EXPECT_TRUE(s.EstVide());
    s = abc;
    // A start past the end removes nothing, and a count that is too large stops at the end.
    // ChaineN throws in both cases.
    s.EnleveIntervalle(5, 1);
    EXPECT_EQ(s.Texte(), u"abc");
    s.EnleveIntervalle(1, 100);
    EXPECT_EQ(s.Texte(), u"a");
    s = abc;
    s.EnleveDebut(7);
    EXPECT_TRUE(s.EstVide());

    UniChaine a(u"ab", -1);
    // The three calls add "bc", then "a" because -3 is read as 0, then nothing because 9 is past
    // the end.
    a.AjouteSousChaine(abc, 1);
    a.AjouteSousChaine(abc, -3, 1);
    a.AjouteSousChaine(abc, 9);
    EXPECT_EQ(a.Texte(), u"abbca");
}

TEST(EditionUniChaine, ReplaceAndInsertThrowTheStandardErrorPastTheEnd)
{
    UniChaine const abc(u"abc", -1);
    UniChaine const x(u"X", -1);
    // The count may be too large or negative and then reaches the end, but the position must lie
    // between 0 and the length. The last value is allowed and lets Insere append.
    EXPECT_EQ(abc.Remplace(1, 100, x).Texte(), u"aX");
    EXPECT_EQ(abc.Remplace(1, -1, x).Texte(), u"aX");
    EXPECT_EQ(abc.Insere(1, x).Texte(), u"aXbc");
    EXPECT_EQ(abc.Insere(3, x).Texte(), u"abcX");
    UniChaine s(abc);
    EXPECT_THROW(s.Remplace(4, 0, x), std::out_of_range);
    // A negative position throws here, although SousChaine reads it as 0. The type is
    // std::out_of_range, so a handler for IndexHorsBorne is not the one to rely on.
    EXPECT_THROW(s.Remplace(-1, 0, x), std::out_of_range);
    EXPECT_THROW(s.Insere(4, x), std::out_of_range);
    EXPECT_EQ(s.Texte(), u"abc");
}

TEST(EditionUniChaine, CuttingAtLineEnds)
{
    UniChaine const lignes(u"l1\nl2\nl3", -1);
    // The cuts edit in place, so they work on temporary copies. The first keeps what follows the
    // last line end and the second what precedes the first one. The line end itself goes, which
    // leaves nothing when it is at that edge of the text.
    EXPECT_EQ(UniChaine(lignes).CoupeAuDernierRC().Texte(), u"l3");
    EXPECT_EQ(UniChaine(lignes).CoupeAuPremierRC().Texte(), u"l1");
    EXPECT_EQ(UniChaine(u"a\u2029", -1).CoupeAuDernierRC().Texte(), u"");
    EXPECT_EQ(UniChaine(u"\rb", -1).CoupeAuPremierRC().Texte(), u"");
    UniChaine abc(u"abc", -1);
    // The cache starts at a known answer, because from 255 a reset could not be told from no
    // change.
    SondeU::Accent(abc) = 0;
    abc.CoupeAuDernierRC();
    abc.CoupeAuPremierRC();
    EXPECT_EQ(abc.Texte(), u"abc");
    EXPECT_EQ(SondeU::Accent(abc), 0) << "no cut, no change to the cache";
    UniChaine coupe(u"a\nb", -1);
    SondeU::Accent(coupe) = 0;
    coupe.CoupeAuPremierRC();
    EXPECT_EQ(SondeU::Accent(coupe), 255);
}

// The cache byte answers whether the text holds a decomposed accent: after an edit
// it must never claim an answer the new text does not have.
TEST(EditionUniChaine, AccentCacheIsResetOrDerived)
{
    // An e followed by the combining acute U+0301 is the decomposed form, which is what the cache
    // byte reports.
    UniChaine const combinant(u"e\u0301", -1);
    UniChaine const simple(u"xy", -1);
    struct CasDerive {
        uint8_t avant;
        UniChaine const *insere;
        uint8_t etatInsere;
        uint8_t apres;
    };
    // From 0, the result is the inserted text's answer, worked out if it was 255. The third case
    // shows that a stored answer is used without a scan, since "xy" is marked 1 and gives 1. From
    // 1 the replaced unit may have held the accent, and from 255 nothing was known, so both end at
    // 255.
    for (CasDerive const &c : {CasDerive{0, &combinant, 255, 1}, CasDerive{0, &simple, 255, 0},
                               CasDerive{0, &simple, 1, 1}, CasDerive{1, &simple, 0, 255},
                               CasDerive{255, &simple, 0, 255}}) {
        UniChaine s(u"abc", -1);
        SondeU::Accent(s) = c.avant;
        UniChaine insere(*c.insere);
        SondeU::Accent(insere) = c.etatInsere;
        s.Remplace(1, 1, insere);
        EXPECT_EQ(SondeU::Accent(s), c.apres) << int(c.avant) << " " << int(c.etatInsere);
        if (c.etatInsere == 255) {
            EXPECT_NE(SondeU::Accent(insere), 255) << "the inserted text's own answer is kept";
        }
    }

    UniChaine s(u"a\nb", -1);
    SondeU::Accent(s) = 1;
    s.RemplaceRCParBlancs();
    EXPECT_EQ(SondeU::Accent(s), 255);
    SondeU::Accent(s) = 0;
    // A plain e cannot form a decomposed accent here, yet the cache is reset: appending does not
    // look at what was added.
    s.AjouteFin(u'e');
    EXPECT_EQ(SondeU::Accent(s), 255);
    SondeU::Accent(s) = 0;
    s.AjouteDebut(u'e');
    EXPECT_EQ(SondeU::Accent(s), 255);
    SondeU::Accent(s) = 0;
    s.EnleveIntervalle(50, 1);
    EXPECT_EQ(SondeU::Accent(s), 255) << "reset even when nothing was removed";

    UniChaine source(u"abc", -1);
    SondeU::Accent(source) = 0;
    // A piece of a text without decomposed accents has none either, so 0 carries over. From 1 the
    // accent may lie outside the piece, so the answer becomes 255.
    UniChaine morceau = source.SousChaine(0, 2);
    EXPECT_EQ(SondeU::Accent(morceau), 0);
    SondeU::Accent(source) = 1;
    morceau = source.SousChaine(0, 2);
    EXPECT_EQ(SondeU::Accent(morceau), 255);
}

// Damaged 8-bit text appended or prepended: the engine string gives U+FFFD for each
// ill-formed part, UniChaine drops it; prepending must make exactly the room the
// decoding fills, also on a text that lives in a shared block.
TEST(EditionDeuxClasses, DamagedUTF8AppendedAndPrepended)
{
    struct CasOctets {
        char const *nom;
        std::string octets;
        std::u16string chaineN;
        std::u16string uniChaine;
    };
    // A sequence that starts well and is cut short gives one U+FFFD, as E2 82 does. Bytes that
    // cannot begin or continue a sequence count one by one: ED may not be followed by A0, so ED A0
    // 80 gives three. The byte that breaks a sequence is read again, which keeps the "(" after C3.
    CasOctets const cas[] = {
        {"truncated two-byte sequence", "a\xC3", u"a\uFFFD", u"a"},
        {"truncated three-byte sequence", "\xE2\x82", u"\uFFFD", u""},
        {"lone continuation bytes", "\x80\xBFz", u"\uFFFD\uFFFDz", u"z"},
        {"overlong form", "\xC0\x80", u"\uFFFD\uFFFD", u""},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", u""},
        {"byte after a broken start is kept", "\xC3(", u"\uFFFD(", u"("},
        {"four bytes cut short", "\xF0\x9F\x98", u"\uFFFD", u""},
        {"whole four bytes", "\xF0\x9F\x98\x80", u"\U0001F600", u"\U0001F600"},
    };
    for (CasOctets const &c : cas) {
        for (std::u16string const &texte : {std::u16string(u"xy"), kLong}) {
            ChaineN n(texte);
            // Holding the same text in a second string means that the prepend must not write into
            // storage they share. It is compared again after the edit.
            ChaineN const partage(n);
            n.AjouteDebut(c.octets.data(), ChaineN::kCodageUTF8, c.octets.size());
            EXPECT_EQ(Texte(n), c.chaineN + texte) << c.nom;
            EXPECT_TRUE(deux_classes::TermineParZero(n)) << c.nom;
            EXPECT_EQ(Texte(partage), texte) << c.nom;
            n = ChaineN(texte);
            n.AjouteFin(c.octets.data(), ChaineN::kCodageUTF8, c.octets.size());
            EXPECT_EQ(Texte(n), texte + c.chaineN) << c.nom;
            // Without a count the bytes run to the first zero byte.
            n = ChaineN(texte);
            // No case contains a zero byte, so reading up to the terminator must give the same
            // text as the counted call.
            n.AjouteDebut(c.octets.c_str(), ChaineN::kCodageUTF8);
            EXPECT_EQ(Texte(n), c.chaineN + texte) << c.nom;

            UniChaine u{std::u16string_view(texte)};
            // UniChaine takes the byte count as an int, hence the cast.
            u.AjouteDebut(c.octets.data(), UniChaine::kCodageUTF8, static_cast<int>(c.octets.size()));
            EXPECT_EQ(u.Texte(), c.uniChaine + texte) << c.nom;
            u = UniChaine(std::u16string_view(texte));
            u.AjouteFin(c.octets.c_str(), UniChaine::kCodageUTF8);
            EXPECT_EQ(u.Texte(), texte + c.uniChaine) << c.nom;
        }
    }
}
