#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/lexical/Introns.h"

namespace {

// One intron as "position role partner depth [c]": role o (opening) or f
// (closing), the partner's position or "-", "c" for a continuation.
std::string Resume(sIntron const &r)
{
    std::string s = std::to_string(r.position) + (r.role == sIntron::kOuvrant ? "o" : "f");
    s += r.partenaire >= 0 ? std::to_string(r.positionPartenaire) : std::string("-");
    s += "d" + std::to_string(r.profondeur);
    if (r.EstContinuation())
        s += "c";
    return s;
}

struct Resultat {
    std::string introns;
    std::string citations;
    bool apostropheCourbe = false;
};

Resultat Analyse(std::u16string const &texte, std::vector<sIntron> *sortie = nullptr)
{
    std::vector<sIntron> introns;
    std::vector<sEmpanCitation> citations;
    Resultat r;
    r.apostropheCourbe = ApparieIntrons(nbk::ChaineN(texte), introns, citations);
    for (sIntron const &i : introns)
        r.introns += (r.introns.empty() ? "" : " ") + Resume(i);
    for (sEmpanCitation const &c : citations)
        r.citations += (r.citations.empty() ? "" : " ") + std::to_string(c.debut) + "-" + std::to_string(c.fin);
    if (sortie)
        *sortie = introns;
    return r;
}

struct Cas {
    char const *nom;
    std::u16string texte;
    char const *introns;
    char const *citations;
};

void Verifie(Cas const &c)
{
    SCOPED_TRACE(c.nom);
    Resultat const r = Analyse(c.texte);
    EXPECT_EQ(r.introns, c.introns);
    EXPECT_EQ(r.citations, c.citations);
}

// ---- Apostrophes, elision, measures ----

TEST(ApparieIntrons, ApostrophesThatAreNoQuotationMarks)
{
    Cas const cas[] = {
        {"elision", u"l'avion", "", ""},
        {"elision followed by a space", u"l' avion", "", ""},
        {"typographic elision followed by a space", u"j\u2019 habite", "", ""},
        {"qu followed by a space", u"lorsqu' il vient", "", ""},
        {"inside a word", u"aujourd'hui, rock'n'roll", "", ""},
        {"English possessive with nothing open", u"the students' books", "", ""},
        {"after a digit", u"les années 80' et 90'", "", ""},
        {"lone mark between blanks", u"a ' b", "", ""},
        {"feet and inches", u"5'10\"", "", ""},
        {"feet and inches, blank before the inch mark", u"He is 5' 10 \" tall", "", ""},
        {"feet and inches, curly inch mark", u"5'11\u201D", "", ""},
        {"grave accent after a letter", u"e` et", "", ""},
        {"doubled mark: the second is no intron", u"''", "0o-d0", ""},
    };
    for (Cas const &c : cas)
        Verifie(c);
}

TEST(ApparieIntrons, QuotationMarksInFrenchAndEnglishTypography)
{
    Cas const cas[] = {
        {"nested guillemets", u"« A « B » C »", "0o12d0 4o8d1 8f4d1 12f0d0", "0-12"},
        {"English double then single", u"He said \"yes\" and 'no'.", "8o12d0 12f8d0 18o21d0 21f18d0", "8-12 18-21"},
        {"curly marks nested", u"\u201CHe said \u2018hi\u2019 to me\u201D", "0o19d0 9o12d1 12f9d1 19f0d0", "0-19"},
        {"low German mark closed by U+201C", u"„Text“", "0o5d0 5f0d0", "0-5"},
        {"low single mark closed by U+2018", u"‚Text‘", "0o5d0 5f0d0", "0-5"},
        {"grave opener closed by an apostrophe", u"`quoted'.", "0o7d0 7f0d0", "0-7"},
        {"after a colon and a space", u"Il dit : \"oui\".", "9o13d0 13f9d0", "9-13"},
        {"doubled single marks count as one quotation", u"''quoted''", "0o8d0 8f0d0", "0-8"},
        {"single guillemets", u"‹ oui ›", "0o6d0 6f0d0", "0-6"},
        {"only the outermost quotation is a span", u"« a » « b “c” »", "0o4d0 4f0d0 6o14d0 10o12d1 12f10d1 14f6d0",
         "0-4 6-14"},
    };
    for (Cas const &c : cas)
        Verifie(c);
}

TEST(ApparieIntrons, BracketsAndTheirDepths)
{
    Cas const cas[] = {
        {"parentheses count parentheses", u"(a (b) c)", "0o8d0 3o5d1 5f3d1 8f0d0", ""},
        {"a bracket inside a parenthesis", u"(a [b] c)", "0o8d0 3o5d1 5f3d1 8f0d0", ""},
        {"braces count nothing and are not counted", u"{a (b) c}", "0o8d0 3o5d0 5f3d0 8f0d0", ""},
        {"an unclosed parenthesis lowers what it holds", u"(a [b] c", "0o-d0 3o5d0 5f3d0", ""},
        {"quotation marks do not count parentheses", u"(« a »)", "0o6d0 1o5d0 5f1d0 6f0d0", "1-5"},
        {"closers without opener", u"a) b) c)", "1f-d0 4f-d0 7f-d0", ""},
        {"empty text", u"", "", ""},
    };
    for (Cas const &c : cas)
        Verifie(c);
}

// A closer whose opener lies under other open introns pairs only when none of
// those will be closed just after it.
TEST(ApparieIntrons, CloserOfADeeperOpener)
{
    Cas const cas[] = {
        {"a later mark closes the inner intron", u"« a ( b » c ) d", "0o-d0 4o12d0 8f-d0 12f4d0", ""},
        {"nothing closes the inner intron", u"« a ( b » c d", "0o8d0 4o-d0 8f0d0", "0-8"},
    };
    for (Cas const &c : cas)
        Verifie(c);
}

TEST(ApparieIntrons, QuotationOverSeveralParagraphs)
{
    Cas const cas[] = {
        {"each paragraph reopens the quotation", u"«Un\n«Deux\n«Trois»", "0o16d0 4o-d0c 10o-d0c 16f0d0", "0-16"},
        {"the quotation starts inside its paragraph", u"Il dit : «Un\n\n  «Deux»", "9o21d0 16o-d0c 21f9d0", "9-21"},
        {"a paragraph without the mark breaks the chain", u"«Un\nDeux\n«Trois»", "0o-d0 9o15d0 15f9d0", "9-15"},
    };
    for (Cas const &c : cas)
        Verifie(c);
}

TEST(ApparieIntrons, DistanceLimits)
{
    std::u16string const loin(10000, u'x');
    Cas const cas[] = {
        {"a closer at 10,000 units pairs", u"«" + std::u16string(9999, u'x') + u"»", "0o10000d0 10000f0d0", "0-10000"},
        {"a closer beyond 10,000 units stays unpaired", u"«" + loin + u"»", "0o-d0 10001f-d0", ""},
        // The opener given up is no longer open: the later « and » pair, and the
        // first one no longer counts for their depth.
        {"a stale opener is given up", u"«" + loin + u"« a »", "0o-d0 10001o10005d0 10005f10001d0", "10001-10005"},
    };
    for (Cas const &c : cas)
        Verifie(c);
}

TEST(ApparieIntrons, TypographicApostropheFlag)
{
    EXPECT_TRUE(Analyse(u"l\u2019avion").apostropheCourbe);
    EXPECT_TRUE(Analyse(u"\u2018a\u2019").apostropheCourbe);
    EXPECT_FALSE(Analyse(u"l'avion « a »").apostropheCourbe);
    EXPECT_FALSE(Analyse(u"").apostropheCourbe);
}

TEST(ApparieIntrons, FlagsOfTheQuotationKinds)
{
    std::vector<sIntron> introns;
    Analyse(u"« a » 'b' (c) ''d''", &introns);
    ASSERT_EQ(introns.size(), 8u);
    EXPECT_EQ(introns[0].drapeaux, sIntron::kGuillemetDouble);
    EXPECT_EQ(introns[2].drapeaux, sIntron::kGuillemetSimple);
    EXPECT_EQ(introns[4].drapeaux, 0);
    EXPECT_EQ(introns[6].drapeaux, sIntron::kGuillemetSimpleDouble);
    EXPECT_EQ(introns[0].type, eTypeIntronChevrons);
    EXPECT_EQ(introns[2].type, eTypeIntronGuillemetsSimples);
    EXPECT_EQ(introns[4].type, eTypeIntronParentheses);
}

TEST(TypeIntron, KindsOfTheCharacters)
{
    struct Ligne {
        char16_t c;
        eTypeIntron type;
        bool double_;
        bool simple;
    } const lignes[] = {
        {u'\'', eTypeIntronGuillemetsSimples, false, true}, {u'"', eTypeIntronGuillemetsDoubles, true, false},
        {0xFF02, eTypeIntronGuillemetsDoubles, true, false}, {u'»', eTypeIntronChevrons, true, false},
        {0x203A, eTypeIntronChevronsSimples, false, true},   {0xFF09, eTypeIntronParentheses, false, false},
        {0x2775, eTypeIntronAccolades, false, false},        {0x3008, eTypeIntronCrochets, false, false},
        {0x201D, eTypeIntronGuillemetsAnglais, true, false}, {0x2018, eTypeIntronGuillemetsAnglaisSimples, false, true},
        {0x300E, eTypeIntronGuillemetsCJK, true, false},     {0x300D, eTypeIntronGuillemetsCJKSimples, false, true},
        {0x201E, eTypeIntronGuillemetBas, true, false},      {0x201A, eTypeIntronGuillemetBasSimple, false, true},
        {u'`', eTypeIntronAccentGrave, false, true},         {0x00B4, eTypeIntronAccentAigu, false, true},
        {u'a', eTypeIntronAucun, false, false},              {0x2020, eTypeIntronAucun, false, false},
    };
    for (Ligne const &l : lignes) {
        SCOPED_TRACE(static_cast<int>(l.c));
        EXPECT_EQ(DonneTypeIntron(l.c), l.type);
        EXPECT_EQ(EstTypeGuillemetDouble(l.type), l.double_);
        EXPECT_EQ(EstTypeGuillemetSimple(l.type), l.simple);
    }
    EXPECT_FALSE(EstTypeGuillemetDouble(eTypeIntronTirets));
    EXPECT_FALSE(EstTypeGuillemetSimple(eTypeIntronTirets));
}

// A few megabytes of prose with thousands of nested marks, thousands left
// unclosed and stray closers: every pair and depth is the one the structure
// of the text implies, and the scan keeps no stack of the nesting (a deep
// recursion would overflow here).
TEST(ApparieIntrons, LongTextWithDeepAndUnbalancedNesting)
{
    std::u16string const phrase = u"Le chat dort et the dog barks, ";
    std::u16string texte;
    constexpr int kProfondeur = 2000;
    constexpr int kBlocs = 12;
    for (int b = 0; b < kBlocs; ++b) {
        // kProfondeur nested parentheses around a sentence, all closed.
        texte += std::u16string(kProfondeur, u'(') + phrase + std::u16string(kProfondeur, u')');
        // kProfondeur parentheses never closed, holding bracketed words.
        for (int i = 0; i < kProfondeur; ++i)
            texte += u"(x [y] ";
        // Closers without opener, then prose long enough to give the open
        // parentheses up.
        texte += u"] ] } ";
        for (int i = 0; i < 8000; ++i)
            texte += phrase;
        texte += u"\n";
    }
    ASSERT_GT(texte.size(), 2'000'000u);

    std::vector<sIntron> introns;
    std::vector<sEmpanCitation> citations;
    ApparieIntrons(nbk::ChaineN(texte), introns, citations);
    EXPECT_TRUE(citations.empty());

    std::size_t k = 0;
    for (int b = 0; b < kBlocs; ++b) {
        SCOPED_TRACE(b);
        std::size_t const debut = k;
        for (int i = 0; i < kProfondeur; ++i, ++k) {
            ASSERT_EQ(introns[k].role, sIntron::kOuvrant);
            ASSERT_EQ(introns[k].profondeur, i);
            ASSERT_EQ(introns[k].partenaire, static_cast<int32_t>(debut + 2 * kProfondeur - 1 - i));
        }
        for (int i = 0; i < kProfondeur; ++i, ++k) {
            ASSERT_EQ(introns[k].role, sIntron::kFermant);
            ASSERT_EQ(introns[k].profondeur, kProfondeur - 1 - i);
        }
        for (int i = 0; i < kProfondeur; ++i, k += 3) {
            // The parenthesis is never closed, so the bracket it holds is at depth 0.
            ASSERT_EQ(introns[k].type, eTypeIntronParentheses);
            ASSERT_EQ(introns[k].partenaire, -1);
            ASSERT_EQ(introns[k + 1].partenaire, static_cast<int32_t>(k + 2));
            ASSERT_EQ(introns[k + 1].profondeur, 0);
            ASSERT_EQ(introns[k + 2].profondeur, 0);
        }
        for (int i = 0; i < 3; ++i, ++k) {
            ASSERT_EQ(introns[k].role, sIntron::kFermant);
            ASSERT_EQ(introns[k].partenaire, -1);
        }
    }
    EXPECT_EQ(k, introns.size());
}

// ---- Word runs ----

std::vector<uint64_t> Positions(std::u16string const &texte)
{
    nbk::ChaineN const chaine(texte);
    std::vector<uint64_t> positions;
    CurseurSeriesMots c(chaine);
    EXPECT_EQ(c.Position(), CurseurSeriesMots::Debut());
    EXPECT_EQ(c.Fin(), texte.size());
    while (!c.EstALaFin()) {
        positions.push_back(c.Position());
        c.Avance();
    }
    EXPECT_EQ(c.Position(), c.Fin());
    c.Avance();
    EXPECT_EQ(c.Position(), c.Fin());
    return positions;
}

TEST(CurseurSeriesMots, VisitsTheStartOfEveryRun)
{
    struct Ligne {
        char const *nom;
        std::u16string texte;
        std::vector<uint64_t> debuts;
    } const lignes[] = {
        {"two words", u"chat noir", {0, 4, 5}},
        {"leading and trailing separators", u"  l'avion, ", {0, 2, 3, 4, 9}},
        {"one word", u"chat", {0}},
        {"separators only", u" ,; ", {0}},
        {"empty", u"", {}},
    };
    for (Ligne const &l : lignes) {
        SCOPED_TRACE(l.nom);
        EXPECT_EQ(Positions(l.texte), l.debuts);
    }
}

TEST(CurseurSeriesMots, RunKindAndOrder)
{
    nbk::ChaineN const chaine(u"ab, cd");
    CurseurSeriesMots a(chaine);
    CurseurSeriesMots b(chaine);
    EXPECT_FALSE(a.EstSerieSeparateurs());
    b.Avance();
    EXPECT_TRUE(b.EstSerieSeparateurs());
    EXPECT_LT(a, b);
    a.Avance();
    EXPECT_EQ(a, b);
    b.Avance();
    b.Avance();
    EXPECT_TRUE(b.EstALaFin());
    EXPECT_FALSE(b.EstSerieSeparateurs());
    EXPECT_GT(b, a);
}

} // namespace
