#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/lexical/Introns.h"
#include "libparlance/text/UnitesASCII.h"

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

// ---- Pairing an edited text again ----

struct Appariement {
    std::vector<sIntron> introns;
    std::vector<sEmpanCitation> citations;
    sAppariementMemorise memo;
    bool apostrophe = false;
};

Appariement Frais(std::u16string const &texte)
{
    Appariement a;
    a.apostrophe = ApparieIntrons(nbk::ChaineN(texte), a.introns, a.citations, a.memo);
    return a;
}

Appariement Reapparie(std::u16string const &ancien, Appariement const &avant, std::u16string const &texte)
{
    Appariement a;
    a.apostrophe = ReapparieIntrons(nbk::ChaineN(ancien), avant.introns, avant.memo, nbk::ChaineN(texte),
                                    a.introns, a.citations, a.memo);
    return a;
}

void ExpectMemeAppariement(Appariement const &a, Appariement const &frais)
{
    ASSERT_EQ(a.introns.size(), frais.introns.size());
    for (std::size_t k = 0; k < a.introns.size(); ++k)
        ASSERT_EQ(a.introns[k], frais.introns[k]) << "intron " << k << ": " << Resume(a.introns[k]) << " for "
                                                  << Resume(frais.introns[k]);
    EXPECT_EQ(a.citations, frais.citations);
    EXPECT_EQ(a.apostrophe, frais.apostrophe);
    EXPECT_EQ(a.memo.libres, frais.memo.libres);
    EXPECT_EQ(a.memo.nbApostrophes, frais.memo.nbApostrophes);
}

// Chained random edits of long texts made of everything the role and
// pairing rules look at (every kind of mark, elisions, measures, colons,
// paragraph-start quotations, digits, tabs, long runs without a mark that
// cross the windows and the pair distance): each edit paired from the last
// one's pairing gives the pairing of the whole new text, and most edits read
// only a stretch around the change.
TEST(ReapparieIntrons, RandomEditsGiveAFreshPairing)
{
    std::mt19937 alea(26041);
    auto hasard = [&alea](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(alea); };
    std::vector<std::u16string> const morceaux = {
        u"Le chat dort. ", u"« Il dit oui. » ", u"(Le chat (dort).) ", u"„Ja“, sagte er. ", u"‚ja‘ ",
        u"“Oui” dit-il. ", u"‘one’ ", u"l'arbre ", u"5'10\" ", u"5' 10\" ", u": \"oui\" ", u"[note] ", u"{a} ",
        u"`b' ", u"`c´ ", u"\n", u"\n\n", u"\t", u"1234 ", u"it’s ", u"« Il dit :\n« oui.\n« Non. » "};
    // Lone marks and pieces left open, rarer: each keeps the marks after it
    // open until it is closed or given up.
    std::vector<std::u16string> const seuls = {
        u"»", u"«", u")", u"(", u"\"", u"'", u"“", u"”", u"„", u"‚", u"‘", u"’", u"‹", u"›", u"「", u"」", u"《",
        u"》", u"Il dit : « Oui. ", u"» Fin. ", u"\n« Suite. ", u"\n“Suite ", u"'' ", u"James' car ", u" ' ",
        u"\"Le \"chat\" dort\" ", u"’ "};
    // Texts 0 and 1 are dense with lone marks, 2 and 3 hold few.
    int texteNo = 0;
    auto morceau = [&] {
        if (hasard(40) == 0)
            return std::u16string(600 + hasard(11000), u'a');
        if (hasard(texteNo < 2 ? 30 : 400) == 0)
            return seuls[hasard(seuls.size())];
        return hasard(3) == 0 ? morceaux[hasard(morceaux.size())] : std::u16string(u"La voisine dort sur le tapis.\n");
    };
    int relectures = 0;
    int editions = 0;
    for (texteNo = 0; texteNo < 4; ++texteNo) {
        SCOPED_TRACE("text " + std::to_string(texteNo));
        std::u16string texte;
        while (texte.size() < 20000)
            texte += morceau();
        Appariement avant = Frais(texte);
        for (int edition = 0; edition < 120; ++edition) {
            SCOPED_TRACE("edit " + std::to_string(edition));
            std::u16string const ancien = texte;
            std::size_t const i = hasard(texte.size() + 1);
            switch (hasard(4)) {
            case 0: texte.erase(i, std::min<std::size_t>(texte.size() - i, 1 + hasard(hasard(10) == 0 ? 12000 : 40)));
                break;
            case 1:
                if (i < texte.size())
                    texte[i] = seuls[hasard(seuls.size())][0];
                break;
            default: texte.insert(i, morceau());
            }
            Appariement const apres = Reapparie(ancien, avant, texte);
            Appariement const frais = Frais(texte);
            ExpectMemeAppariement(apres, frais);
            if (::testing::Test::HasFailure())
                return;
            editions += texteNo < 2 ? 0 : 1;
            if (texteNo >= 2 && apres.memo.finRelu - apres.memo.debutRelu < static_cast<int32_t>(texte.size()) / 2)
                ++relectures;
            avant = apres;
        }
    }
    // The local path is taken: in the texts with few lone marks, most edits
    // read less than half the text.
    EXPECT_GT(relectures, editions / 2) << relectures << " of " << editions;
}

// Edits whose effect crosses the changed stretch: a decision before the
// change that reads ahead into it, and one after the change that reads back
// into it. Each edit changes the pairing (checked), and the pairing from the
// old one is the fresh one.
TEST(ReapparieIntrons, DecisionsThatReadAcrossTheChange)
{
    std::u16string remplissage;
    while (remplissage.size() < 3000)
        remplissage += u"La voisine dort sur le tapis.\n";
    std::u16string const loin(120, u'b');
    struct Cas {
        char const *nom;
        std::u16string ancien;
        std::u16string texte;
        // The mark whose decision the edit changes (its first occurrence).
        char16_t signe;
    };
    std::vector<Cas> const cas = {
        // After "s ", a straight apostrophe before a capital counts only when
        // another one comes before the sentence's end, far ahead.
        {"an apostrophe typed far after a possessive one", u"Les boys ' Alpha " + loin + u" fin ",
         u"Les boys ' Alpha " + loin + u" ' fin ", u'\''},
        {"that apostrophe removed", u"Les boys ' Alpha " + loin + u" ' fin ", u"Les boys ' Alpha " + loin + u" fin ",
         u'\''},
        // The double mark after the digits of 5'10" reads back to the
        // apostrophe before them.
        {"the apostrophe of a measure replaced", u"Il fait 5'10\" ici ", u"Il fait 5x10\" ici ", u'"'},
        {"the apostrophe of a measure typed", u"Il fait 5x10\" ici ", u"Il fait 5'10\" ici ", u'"'},
        {"digits typed before the double mark", u"Il fait 5'\" ici ", u"Il fait 5'10\" ici ", u'"'},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::u16string const ancien = remplissage + c.ancien + remplissage;
        std::u16string const texte = remplissage + c.texte + remplissage;
        Appariement const avant = Frais(ancien);
        Appariement const frais = Frais(texte);
        ExpectMemeAppariement(Reapparie(ancien, avant, texte), frais);
        auto const marque = [&](std::u16string const &t, Appariement const &a) {
            auto const position = static_cast<int32_t>(t.find(c.signe));
            return std::any_of(a.introns.begin(), a.introns.end(),
                               [position](sIntron const &r) { return r.position == position; });
        };
        EXPECT_NE(marque(ancien, avant), marque(texte, frais));
    }
}

// A record that does not fit its pairing, or none, gives the full pairing;
// so do edits at the very start and end, and texts emptied or filled.
TEST(ReapparieIntrons, DamagedRecordsAndEdgeEdits)
{
    std::u16string const base = u"Il dit : « Oui (et non). » Puis \"un\" ‚mot‘ l'arbre.\n« Suite » fin’.";
    Appariement const bon = Frais(base);
    struct Cas {
        char const *nom;
        std::u16string ancien;
        std::u16string texte;
        std::function<void(Appariement &)> abime;
    };
    std::vector<Cas> const cas = {
        {"no record", base, base + u" (x)", [](Appariement &a) { a.memo = sAppariementMemorise{}; }},
        {"a record shorter than its introns", base, base + u" (x)", [](Appariement &a) { a.memo.libres.pop_back(); }},
        {"a record longer than its introns", base, u"« " + base, [](Appariement &a) { a.memo.libres.push_back(1); }},
        {"an edit at the start", base, u"« " + base, [](Appariement &) {}},
        {"an edit at the end", base, base + u" »", [](Appariement &) {}},
        {"the same text", base, base, [](Appariement &) {}},
        {"everything deleted", base, u"", [](Appariement &) {}},
        {"from nothing", u"", base, [](Appariement &) {}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Appariement avant = Frais(c.ancien);
        c.abime(avant);
        ExpectMemeAppariement(Reapparie(c.ancien, avant, c.texte), Frais(c.texte));
    }
    EXPECT_TRUE(bon.memo.valide);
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

// A fresh pairing passes over ASCII letters, digits and spaces sixteen units
// at a time (eight near the end): texts of every kind of mark, each placed
// after plain words of every length (so at every offset of a sixteen-unit
// block, and at the text's end), and random texts of marks and long plain runs, are paired as reading
// every unit pairs them, typographic apostrophes counted alike.
TEST(ApparieIntrons, PassingOverPlainUnitsPairsAsReadingEveryUnit)
{
    std::vector<std::u16string> const marques = {
        u"«", u"»", u"(", u")", u"\"", u"'", u"“", u"”", u"„", u"‚", u"‘", u"’", u"‹", u"›", u"「", u"」", u"《",
        u"》", u"[", u"]", u"{", u"}", u"{{", u"}}", u"`", u"´", u"\n", u"\t", u".", u":", u"!", u"?", u"\u2026",
        u"\u00A0", u"-", u"_", u"*", u"é", u"\u2019s", u"l'", u"5'10\"", u": \""};
    auto const pareils = [](std::u16string const &texte) {
        Appariement const rapide = Frais(texte);
        Appariement simple;
        {
            unites_ascii::UnParUnSurCeFil const unParUn;
            simple = Frais(texte);
        }
        ExpectMemeAppariement(rapide, simple);
        EXPECT_EQ(rapide.memo.valide, simple.memo.valide);
        EXPECT_EQ(rapide.memo.debutRelu, simple.memo.debutRelu);
        EXPECT_EQ(rapide.memo.finRelu, simple.memo.finRelu);
    };
    std::u16string const plain = u"Ab1 cd EFGH 23 ijklmnopq rs tu Vw 4 xyz";
    for (std::u16string const &m : marques)
        for (std::size_t n = 0; n <= 33; ++n) {
            SCOPED_TRACE(std::string("mark ") + to_string(nbk::ChaineN(m)) + " after " + std::to_string(n));
            std::u16string const avant = plain.substr(0, n);
            pareils(avant + m);
            pareils(avant + m + plain + m + avant);
            pareils(m + avant + m + u" " + plain.substr(n) + m);
        }
    std::mt19937 alea(4519);
    auto hasard = [&alea](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(alea); };
    for (int t = 0; t < 40; ++t) {
        std::u16string texte;
        while (texte.size() < 3000) {
            if (hasard(3) == 0)
                texte += marques[hasard(marques.size())];
            else
                texte += plain.substr(hasard(plain.size()), hasard(40));
        }
        pareils(texte);
    }
}
