// Replacing every occurrence and every whole word, on both classes; the one-pass
// strategies of nbk::ChaineN for shorter, longer and empty searched texts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libcorekit/tests/strings/DeuxClasses.h"

using namespace deux_classes;
using nbk::ChaineN;

namespace {

// Rows are filled by position, so the order of these fields matters. The exact cases and the
// whole-word cases both use this layout.
struct CasRemplace {
    std::u16string texte;
    std::u16string cherchee;
    std::u16string remplacement;
    std::u16string attendu;
};

// Exact replacement from the start: both classes give the same result.
std::vector<CasRemplace> const kCasExacts = {
    {u"aaaa", u"aa", u"a", u"aa"},
    {u"abab", u"ab", u"x", u"xx"},
    {u"aba", u"a", u"xyz", u"xyzbxyz"},
    {u"ababab", u"ab", u"cd", u"cdcdcd"},
    {u"abc", u"x", u"y", u"abc"},
    {u"ababab", u"ab", u"", u""},
    {u"xaby", u"ab", u"", u"xy"},
    // Text just inserted is never searched again.
    {u"aaa", u"a", u"aa", u"aaaaaa"},
    {u"ab", u"a", u"ba", u"bab"},
    {u"", u"a", u"b", u""},
    {u"abc", u"abc", u"", u""},
    {u"abc", u"abcd", u"x", u"abc"},
    // Long texts, kept in shared blocks, shrinking and growing.
    {u"le chat et le chien et le loup", u"le", u"L", u"L chat et L chien et L loup"},
    {u"le chat et le chien et le loup", u"le", u"les beaux", u"les beaux chat et les beaux chien et les beaux loup"},
    {u"le chat et le chien et le loup", u" et ", u"/", u"le chat/le chien/le loup"},
    {u"0123456789012345678901234567890123456789", u"9", u"nine", u"012345678nine012345678nine012345678nine012345678nine"},
    {u"\u00E9t\u00E9 \u00E9t\u00E9", u"\u00E9", u"e", u"ete ete"},
};

TEST(Remplace, EveryExactOccurrenceInBothClasses)
{
    // The lambda receives a pointer only for its type: S is the string class under test, and the
    // pointer is never dereferenced here.
    PourLesDeux([](auto *type) {
        using S = std::remove_pointer_t<decltype(type)>;
        for (auto const &c : kCasExacts) {
            std::string const nom = Nom(type) + " '" + Montre(c.texte) + "' '" + Montre(c.cherchee) + "' -> '" +
                                    Montre(c.remplacement) + "'";
            // s starts as a copy of original, so the in-place change below also tests that a copy
            // never passes its changes back to its source.
            S const original(c.texte);
            S s(original);
            S resultat;
            // The engine's string takes options and a start index, the other class just two texts.
            // S depends on the lambda's parameter, so the branch not taken is never compiled for
            // the wrong class.
            if constexpr (kEstMoteur<S>) {
                s.Remplace(S(c.cherchee), S(c.remplacement), ON(0), 0);
                // original is const, which selects the form that returns a new string. The same
                // call on s, which is not const, changes s in place.
                resultat = original.Remplace(S(c.cherchee), S(c.remplacement), ON(0), 0);
                // The unit just past the text must be zero. A replacement that shrinks or grows
                // the text moves that position, so the terminator has to be written again.
                EXPECT_EQ(s.PreteUniCString()[s.Longueur()], 0) << nom;
            } else {
                s.Remplace(S(c.cherchee), S(c.remplacement));
                resultat = original.Remplace(S(c.cherchee), S(c.remplacement));
            }
            EXPECT_EQ(Texte(s), c.attendu) << nom;
            EXPECT_EQ(Texte(resultat), c.attendu) << nom;
            EXPECT_EQ(Texte(original), c.texte) << nom << ": the original (or the copy sharing it) changed";
        }
    });
}

TEST(Remplace, EmptySearchedText)
{
    // UniChaine: nothing changes.
    UniChaine u(U(u"abc"));
    u.Remplace(UniChaine(), U(u"-"));
    EXPECT_EQ(u.Texte(), u"abc");
    // nbk::ChaineN: the replacement goes before each unit from the start and once at the end.
    struct Cas {
        std::u16string texte;
        std::u16string remplacement;
        std::size_t debut;
        std::u16string attendu;
    };
    // Units before the start are copied with nothing inserted. For "abc" from 1, a passes alone,
    // then -b, -c and the closing mark give "a-b-c-". In the last row six units follow the start,
    // so seven insertions of two units take 12 units to 26.
    std::vector<Cas> const cas = {
        {u"abc", u"-", 0, u"-a-b-c-"},
        {u"abc", u"-", 1, u"a-b-c-"},
        {u"abc", u"-", 3, u"abc-"},
        {u"", u"<>", 0, u"<>"},
        {u"abc", u"", 0, u"abc"},
        {u"abcdefghijkl", u"..", 6, u"abcdef..g..h..i..j..k..l.."},
    };
    for (auto const &c : cas) {
        ChaineN s(c.texte);
        s.Remplace(ChaineN(), ChaineN(c.remplacement), ON(0), c.debut);
        EXPECT_EQ(Texte(s), c.attendu) << Montre(c.texte) << " from " << c.debut;
        EXPECT_EQ(s.PreteUniCString()[s.Longueur()], 0);
    }
}

TEST(Remplace, EngineStringStartAndItsChecks)
{
    ChaineN s(u"abab");
    // Starting at 1 skips the match at 0. The units at 1 and 2 are "ba", so the first hit is at 2:
    // "ab" is kept and "x" follows.
    s.Remplace(ChaineN(u"ab"), ChaineN(u"x"), ON(0), 1);
    EXPECT_EQ(Texte(s), u"abx");
    s = ChaineN(u"abab");
    s.Remplace(ChaineN(u"ab"), ChaineN(u"xyz"), ON(0), 2);
    EXPECT_EQ(Texte(s), u"abxyz");
    s = ChaineN(u"abab");
    // A start equal to the length is valid: there is nothing left to search and the text stays as
    // it is.
    s.Remplace(ChaineN(u"ab"), ChaineN(u"ba"), ON(0), 4);
    EXPECT_EQ(Texte(s), u"abab");

    // A start past the length is refused before anything changes...
    s = ChaineN(u"abc");
    EXPECT_EQ(ExplicationDe([&] { s.Remplace(ChaineN(u"a"), ChaineN(u"b"), ON(0), 4); }), "index=4 min=0 max=3");
    // An empty searched text goes through the same bound check, with the length 3 as the highest
    // start accepted.
    EXPECT_EQ(ExplicationDe([&] { s.Remplace(ChaineN(), ChaineN(u"b"), ON(0), 4); }), "index=4 min=0 max=3");
    EXPECT_EQ(Texte(s), u"abc");
    // ...except when searched text and replacement are the same.
    EXPECT_EQ(ExplicationDe([&] { s.Remplace(ChaineN(u"a"), ChaineN(u"a"), ON(0), 99); }), "no exception");
    EXPECT_EQ(Texte(s), u"abc");
    // The character form does not check its start.
    s.Remplace(u'a', u'b', ON(0), 99);
    EXPECT_EQ(Texte(s), u"abc");
}

TEST(Remplace, UnderOptions)
{
    struct Cas {
        std::u16string texte;
        std::u16string cherchee;
        std::u16string remplacement;
        uint32_t options;
        std::u16string attendu;
    };
    std::vector<Cas> const cas = {
        {u"Le LE le", u"le", u"la", kCas, u"la la la"},
        {u"Le LE le", u"le", u"l", kCas, u"l l l"},
        {u"Le LE le", u"le", u"les", kCas, u"les les les"},
        {u"\u00C9t\u00E9 et \u00E9t\u00E9", u"ete", u"hiver", kCas | kAcc, u"hiver et hiver"},
        {u"porte-monnaie", u"porte monnaie", u"bourse", kTDU, u"bourse"},
        // A match may cover fewer or more units than the searched text: each one is
        // replaced over the span it covers.
        {u"c\u0153ur et coeur", u"oe", u"x", kLig, u"cxur et cxur"},
        {u"c\u0153ur et coeur", u"oe", u"\u0153", kLig, u"c\u0153ur et c\u0153ur"},
        {u"c\u0153ur et coeur", u"\u0153", u"OE", kLig, u"cOEur et cOEur"},
        {u"\u0153\u0153", u"oeoe", u"abc", kLig, u"abc"},
        {u"x\u0153\u0153y", u"oeoe", u"ab", kLig, u"xaby"},
        {u"a   b a b", u"a b", u"X", kMul, u"X X"},
        {u"a b", u"a   b", u"XYZW", kMul, u"XYZW"},
        {u"COEUR coeur", u"\u0153", u"o", kLig | kCas, u"CoUR cour"},
    };
    for (auto const &c : cas) {
        ChaineN s(c.texte);
        s.Remplace(ChaineN(c.cherchee), ChaineN(c.remplacement), ON(c.options), 0);
        EXPECT_EQ(Texte(s), c.attendu) << Montre(c.texte) << " / " << Montre(c.cherchee) << " options " << c.options;
        EXPECT_EQ(s.PreteUniCString()[s.Longueur()], 0);
    }
}

TEST(Remplace, Characters)
{
    ChaineN const aba(u"AbA");
    EXPECT_EQ(Texte(aba.Remplace(u'a', u'x', ON(0), 1)), u"AbA");
    // The start still counts under kCas: the capital at 0 lies before it and stays, while the one
    // at 2 is replaced.
    EXPECT_EQ(Texte(aba.Remplace(u'a', u'x', ON(kCas), 1)), u"Abx");
    EXPECT_EQ(Texte(aba.Remplace(u'a', u'x', ON(kCas), 0)), u"xbx");
    EXPECT_EQ(Texte(aba), u"AbA");
    ChaineN s(u"\u00E9l\u00E8ve \u00E9lev\u00E9e");
    // This copy is taken before the change and must keep its accents. In s, kAcc lets the plain e
    // match all seven accented or plain forms.
    ChaineN const partage(s);
    s.Remplace(u'e', u'_', ON(kAcc), 0);
    EXPECT_EQ(Texte(s), u"_l_v_ _l_v__");
    EXPECT_EQ(Texte(partage), u"\u00E9l\u00E8ve \u00E9lev\u00E9e");
    // A borrowed text is copied before it is written.
    static constexpr char16_t kLitteral[] = u"abcabc";
    ChaineN emprunte(kLitteral, TagStatique());
    emprunte.Remplace(u'b', u'-', ON(0), 0);
    EXPECT_EQ(Texte(emprunte), u"a-ca-c");
    EXPECT_EQ(std::u16string(kLitteral), u"abcabc");

    UniChaine u(U(u"a.b.c"));
    // The cast selects the const form, which returns a new string. u must still hold its dots
    // afterwards, otherwise the in-place call below would find none to replace.
    EXPECT_EQ(static_cast<UniChaine const &>(u).Remplace(u'.', u'/').Texte(), u"a/b/c");
    u.Remplace(u'.', u'-');
    EXPECT_EQ(u.Texte(), u"a-b-c");
}

TEST(Remplace, BorrowedAndSharedTextsStayIntact)
{
    static constexpr char16_t kLitteral[] = u"le chat et le chien";
    // Against the two units of "le", these replacements are empty, shorter, equal and longer, so
    // each length relation is run on a borrowed text.
    for (std::u16string const remplacement : {u"", u"L", u"LE", u"les"}) {
        ChaineN s(kLitteral, TagStatique());
        ChaineN const copie(s);
        s.Remplace(ChaineN(u"le"), ChaineN(remplacement), ON(0), 0);
        std::u16string attendu = u"le chat et le chien";
        // Moving p past the inserted text keeps it from being searched again. With "les", the hit
        // at 0 moves p to 3 and the next hit is at 12; without that step "les" would match its own
        // "le" forever.
        for (std::size_t p = 0; (p = attendu.find(u"le", p)) != std::u16string::npos; p += remplacement.size())
            attendu.replace(p, 2, remplacement);
        EXPECT_EQ(Texte(s), attendu) << Montre(remplacement);
        EXPECT_EQ(Texte(copie), u"le chat et le chien");
        EXPECT_EQ(std::u16string(kLitteral), u"le chat et le chien");
    }
}

TEST(Remplace, AStringReplacingWithItself)
{
    ChaineN s(u"ab");
    // The replacement is the very string being changed, so it must count as it was before the
    // call: a followed by the old "ab" gives "aab".
    s.Remplace(ChaineN(u"b"), s, ON(0), 0);
    EXPECT_EQ(Texte(s), u"aab");
    s = ChaineN(u"ab");
    // Here the searched text is the string itself. It matches once over its whole length, and must
    // stay readable while the result is built.
    s.Remplace(s, ChaineN(u"x"), ON(0), 0);
    EXPECT_EQ(Texte(s), u"x");
    UniChaine u(U(u"ab"));
    u.Remplace(U(u"b"), u);
    EXPECT_EQ(u.Texte(), u"aab");
    u = U(u"ab");
    u.Remplace(u, U(u"x"));
    EXPECT_EQ(u.Texte(), u"x");
}

TEST(Remplace, AccentCacheOfUniChaine)
{
    // Known to hold no combining accent: now holds what the replacement holds.
    UniChaine s(U(u"eau"));
    // Asking first puts the answer in the cache, so the replacement starts from a known state.
    // Without this question, the later check could pass by a fresh scan and prove nothing about
    // the update.
    ASSERT_FALSE(s.ContientUnCaractereAccentuayNonBaseUniCode());
    s.Remplace(U(u"e"), U(u"e\u0301"));
    EXPECT_TRUE(s.ContientUnCaractereAccentuayNonBaseUniCode());
    // Known to hold one: unknown again, and found missing when asked.
    s.Remplace(U(u"\u0301"), UniChaine());
    EXPECT_FALSE(s.ContientUnCaractereAccentuayNonBaseUniCode());
    // Nothing found: a known "no" takes the replacement's answer.
    UniChaine t(U(u"abc"));
    ASSERT_FALSE(t.ContientUnCaractereAccentuayNonBaseUniCode());
    t.Remplace(U(u"x"), U(u"y"));
    EXPECT_FALSE(t.ContientUnCaractereAccentuayNonBaseUniCode());
}

TEST(Remplace, WholeWordsInBothClasses)
{
    // A match counts only when no letter touches it: "le" inside "lecteur" stays, as does
    // "hommes", while an apostrophe, comma or semicolon ends a word. Case matters, inserted text
    // is not searched again, and an empty searched text changes nothing in either class.
    std::vector<CasRemplace> const cas = {
        {u"le lecteur le", u"le", u"la", u"la lecteur la"},
        {u"le lecteur le", u"", u"la", u"le lecteur le"},
        {u"le x", u"le", u"le le", u"le le x"},
        {u"a aa a", u"a", u"", u" aa "},
        {u"l'homme, homme; hommes", u"homme", u"femme", u"l'femme, femme; hommes"},
        {u"abc", u"abc", u"x", u"x"},
        {u"Le le", u"le", u"la", u"Le la"},
        {u"", u"le", u"la", u""},
    };
    PourLesDeux([&](auto *type) {
        using S = std::remove_pointer_t<decltype(type)>;
        for (auto const &c : cas) {
            std::string const nom = Nom(type) + " '" + Montre(c.texte) + "' '" + Montre(c.cherchee) + "'";
            S const original(c.texte);
            EXPECT_EQ(Texte(original.RemplaceMotEntier(S(c.cherchee), S(c.remplacement))), c.attendu) << nom;
            // The in-place form runs on a string built separately from the row, so its result does
            // not depend on the const call above.
            S s(c.texte);
            s.RemplaceMotEntier(S(c.cherchee), S(c.remplacement));
            EXPECT_EQ(Texte(s), c.attendu) << nom;
            EXPECT_EQ(Texte(original), c.texte) << nom;
        }
    });
}

// The strategies are protected: a derived class reaches them to check that each
// declines the lengths it does not handle without touching the string.
class ChaineNOuverte : public ChaineN {
public:
    using ChaineN::ChaineN;
    using ChaineN::RemplaceEnLotChaineVide;
    using ChaineN::RemplaceEnLotChainePlusCourte;
    using ChaineN::RemplaceEnLotChainePlusLongue;
};

TEST(Remplace, EachStrategyDeclinesWhatItDoesNotHandle)
{
    ChaineNOuverte s(u"abab");
    // Equal lengths are neither shorter nor longer, so this strategy must return false. Two empty
    // texts, on the next line, are refused for the same reason.
    EXPECT_FALSE(s.RemplaceEnLotChainePlusCourte(ChaineN(u"ab"), ChaineN(u"xy"), ON(0), 0));
    EXPECT_FALSE(s.RemplaceEnLotChainePlusCourte(ChaineN(), ChaineN(), ON(0), 0));
    EXPECT_FALSE(s.RemplaceEnLotChainePlusLongue(ChaineN(u"ab"), ChaineN(u"x"), ON(0), 0));
    // "x" is longer than an empty text, yet this strategy must still decline, because a search for
    // nothing belongs to RemplaceEnLotChaineVide.
    EXPECT_FALSE(s.RemplaceEnLotChainePlusLongue(ChaineN(), ChaineN(u"x"), ON(0), 0));
    EXPECT_FALSE(s.RemplaceEnLotChaineVide(ChaineN(u"a"), ChaineN(u"x"), ON(0), 0));
    // One string serves for all five refusals, so this single check shows that none of them wrote
    // to it.
    EXPECT_EQ(Texte(s), u"abab");
    // Applied with nothing found: true, and the string is untouched.
    EXPECT_TRUE(s.RemplaceEnLotChainePlusCourte(ChaineN(u"zz"), ChaineN(u"z"), ON(0), 0));
    // True means that the strategy accepted the lengths, not that it replaced something. A caller
    // must not read it as a sign of change.
    EXPECT_TRUE(s.RemplaceEnLotChainePlusLongue(ChaineN(u"z"), ChaineN(u"zz"), ON(0), 0));
    EXPECT_EQ(Texte(s), u"abab");
    // The start is honoured here as well: the match at 0 is passed over and only the one at 2
    // becomes "x".
    EXPECT_TRUE(s.RemplaceEnLotChainePlusCourte(ChaineN(u"ab"), ChaineN(u"x"), ON(0), 1));
    EXPECT_EQ(Texte(s), u"abx");
}

} // namespace
