/*
 * Checks the HTML and the plain text that a UniChaineFormatee keeps side by side, and the
 * comparisons that DiffGraphie writes into such objects. Html and Plain read the two texts back,
 * while Piece and Runs build the expected markup from a list of coloured runs. The colour
 * constants and attribute sets go in pairs: a run written with kCommuns must come back in kGris,
 * one with kPremiere in kRouge and one with kSeconde in kVert. The tests share nothing but these
 * constants, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "libcorekit/strings/DiffGraphie.h"
#include "libcorekit/strings/UniChaineFormatee.h"

namespace {

using F = UniChaineFormatee;
using Attributs = F::Attributs;

UniChaine U(std::u16string_view v)
{
    return UniChaine(v);
}

std::u16string Plain(F const &f)
{
    return f.DonneChaineNonFormatee().Texte();
}

std::u16string Html(F const &f)
{
    return f.DonneChaineFormatee().Texte();
}

std::u16string_view const kRouge = u"<span style=\"color: #EE0000;\">";
std::u16string_view const kVert = u"<span style=\"color: #007800;\">";
std::u16string_view const kGris = u"<span style=\"color: #808080;\">";

Attributs const kCommuns{F::kCouleurGris, F::kStyleAucun, F::kTailleNormale};
Attributs const kPremiere{F::kCouleurRouge, F::kStyleAucun, F::kTailleNormale};
Attributs const kSeconde{F::kCouleurVert, F::kStyleAucun, F::kTailleNormale};

// The markup expected of a run: the text in the colour of its attributes (or bare).
std::u16string Piece(std::u16string_view texte, std::u16string_view couleur)
{
    // An empty colour means no span at all, as for the common words of a merged text. The text is
    // not escaped here, so special characters must be passed already escaped.
    if (couleur.empty())
        return std::u16string(texte);
    return std::u16string(couleur) + std::u16string(texte) + u"</span>";
}

struct Morceau {
    std::u16string_view texte;
    std::u16string_view couleur;
};

// Gives each run its own span, so the comparison also checks where coloured runs begin and end: ab
// in one grey run differs from a and b in two. Between bare runs no boundary shows.
std::u16string Runs(std::vector<Morceau> const &runs)
{
    std::u16string r;
    for (auto const &run : runs)
        r += Piece(run.texte, run.couleur);
    return r;
}

std::u16string Textes(std::vector<Morceau> const &runs)
{
    std::u16string r;
    for (auto const &run : runs)
        r += run.texte;
    return r;
}

} // namespace

// ---- Formatted pieces ----

TEST(ChaineFormatee, EscapesAndMarkup)
{
    // Colour and style are plain integers so that the table can hold out-of-range numbers such as
    // 19 or -3; the loop casts them. When both apply, the colour span goes outside and the style
    // tag inside.
    struct Cas {
        std::u16string_view texte;
        int couleur;
        int style;
        std::u16string attendu;
    } const cas[] = {
        {u"R&D \"x\"", 0, 0, u"R&amp;D &quot;x&quot;"},
        {u"ok", 3, 1, u"<span style=\"color: #EE0000;\"><i>ok</i></span>"},
        {u"a<b", 3, 2, u"<span style=\"color: #EE0000;\"><b>a&lt;b</b></span>"},
        // The apostrophe and other characters are copied.
        {u"l'a>b \u00E9", 0, 3, u"<u>l'a&gt;b \u00E9</u>"},
        {u"", 5, 0, u"<span style=\"color: #3333FF;\"></span>"},
        {u"", 0, 2, u"<b></b>"},
        // Values outside the tables add no markup instead of reading past them.
        {u"x", 19, 0, u"x"},
        {u"x", -1, 4, u"x"},
        {u"x", 1000, -3, u"x"},
    };
    for (auto const &c : cas) {
        F const f(U(c.texte), static_cast<F::eCouleur>(c.couleur), static_cast<F::eStyle>(c.style),
                  F::kTailleNormale);
        EXPECT_EQ(Html(f), c.attendu) << c.couleur << "/" << c.style;
        EXPECT_EQ(Plain(f), c.texte);
        EXPECT_EQ(f.Longueur(), static_cast<int>(c.texte.size()));
    }
    // Seven plain units: R, &, D, a space, a quote, x and a quote. The escaped form would count
    // 21.
    EXPECT_EQ(F(U(u"R&D \"x\""), Attributs{}).Longueur(), 7);
}

TEST(ChaineFormatee, EveryColourTag)
{
    // Entry 0 belongs to colour 1, since colour 0 adds no markup. Colours 1 and 17, 9 and 13, and
    // 10 and 14 share a code, so the HTML alone does not tell them apart. A new colour at the end
    // needs an entry here and a higher loop bound.
    std::u16string_view const codes[] = {u"808080", u"606060", u"EE0000", u"007800", u"3333FF", u"424B70",
                                         u"FFFFFF", u"F0F0F0", u"000000", u"006600", u"000066", u"660000",
                                         u"000000", u"006600", u"000088", u"D98C00", u"808080", u"B41DD8"};
    for (int couleur = 1; couleur <= 18; ++couleur) {
        F const f(U(u"t"), Attributs{static_cast<F::eCouleur>(couleur), F::kStyleAucun, F::kTailleNormale});
        EXPECT_EQ(Html(f), u"<span style=\"color: #" + std::u16string(codes[couleur - 1]) + u";\">t</span>")
            << couleur;
    }
}

TEST(ChaineFormatee, SizeChangesNothing)
{
    F const a(U(u"a<b"), F::kCouleurBleu, F::kStyleGras, F::kTailleNormale);
    F const b(U(u"a<b"), F::kCouleurBleu, F::kStyleGras, static_cast<F::eTaille>(2));
    EXPECT_EQ(Html(a), Html(b));
    EXPECT_EQ(Plain(a), Plain(b));
}

TEST(ChaineFormatee, BytesInACode)
{
    // A length of -1 reads up to the terminating zero byte.
    F const tout("caf\xE9 & co", UniChaine::kCodageWinLatin1, -1, F::kCouleurAucune, F::kStyleItalique,
                 F::kTailleNormale);
    EXPECT_EQ(Plain(tout), u"caf\u00E9 & co");
    EXPECT_EQ(Html(tout), u"<i>caf\u00E9 &amp; co</i>");
    F const debut("caf\xE9", UniChaine::kCodageWinLatin1, 3, F::kCouleurAucune, F::kStyleAucun, F::kTailleNormale);
    EXPECT_EQ(Plain(debut), u"caf");
    // Damaged UTF-8 loses its bad bytes and nothing else.
    F const abime("a\xC3(b\xE2\x82", UniChaine::kCodageUTF8, -1, F::kCouleurAucune, F::kStyleAucun,
                  F::kTailleNormale);
    // C3 announces a second byte but the parenthesis cannot be one, so C3 goes and the parenthesis
    // stays; E2 82 lacks its third byte and both go. No replacement character takes their place.
    EXPECT_EQ(Plain(abime), u"a(b");
    // A null pointer with length -1 counts as an empty text.
    F const nul(nullptr, UniChaine::kCodageUTF8, -1, F::kCouleurRouge, F::kStyleAucun, F::kTailleNormale);
    EXPECT_EQ(Plain(nul), u"");
}

TEST(ChaineFormatee, ReplacementTouchesThePlainTextOnly)
{
    F f(U(u"a&a"), Attributs{F::kCouleurRouge, F::kStyleAucun, F::kTailleNormale});
    // Both letters are replaced in the plain text, giving 2 + 1 + 2 = 5 units, while the HTML
    // still shows the text given at construction. After such a call the two texts no longer match.
    f.Remplace(U(u"a"), U(u"bb"));
    EXPECT_EQ(Plain(f), u"bb&bb");
    EXPECT_EQ(f.Longueur(), 5);
    EXPECT_EQ(Html(f), Piece(u"a&amp;a", kRouge));
    f.Remplace(U(u""), U(u"z"));
    EXPECT_EQ(Plain(f), u"bb&bb");
}

TEST(ChaineFormatee, JoiningAndCopies)
{
    F const a(U(u"x<"), Attributs{F::kCouleurRouge, F::kStyleAucun, F::kTailleNormale});
    F const b(U(u"&y"), Attributs{});
    // Each operand brings its own markup: the red span closes before the text of b, which has no
    // colour but is still escaped.
    F const somme = a + b;
    EXPECT_EQ(Plain(somme), u"x<&y");
    EXPECT_EQ(Html(somme), Piece(u"x&lt;", kRouge) + u"&amp;y");
    EXPECT_EQ(Plain(a), u"x<") << "the sum leaves its operands alone";

    F c = a;
    F &r = (c += b);
    EXPECT_EQ(&r, &c);
    EXPECT_EQ(Html(c), Html(somme));
    EXPECT_EQ(Html(a), Piece(u"x&lt;", kRouge)) << "a copy is independent";

    F vide;
    EXPECT_EQ(vide.Longueur(), 0);
    vide += vide;
    EXPECT_EQ(Html(vide), u"");

    // A zero unit is text like any other.
    F const zero(U(std::u16string_view(u"a\0b", 3)), Attributs{});
    // The explicit count of 3 above is needed: a view built from the literal alone would stop at
    // the zero and hold one unit.
    EXPECT_EQ(zero.Longueur(), 3);
    EXPECT_EQ(Html(zero), std::u16string(u"a\0b", 3));
}

// ---- Word split ----

TEST(DiffGraphie, WordSplit)
{
    // Spaces and commas are elements of their own, while letters, accented ones included, and
    // digits gather into words. In the last case the literal is cut in two because the b would
    // otherwise be read as one more hex digit of the escape.
    struct Cas {
        std::u16string_view texte;
        std::vector<std::u16string> attendu;
    } const cas[] = {
        {u"le chat, noir", {u"le", u" ", u"chat", u",", u" ", u"noir"}},
        {u"", {}},
        {u"  ", {u" ", u" "}},
        {u"\u00E9t\u00E9 42", {u"\u00E9t\u00E9", u" ", u"42"}},
        // A character with the units that belong to it is one element.
        {u"a\U0001F600b", {u"a", u"\U0001F600", u"b"}},
        {u"x\u2764\uFE0Fy", {u"x", u"\u2764\uFE0F", u"y"}},
        // Damaged UTF-16: an unpaired surrogate stands alone.
        {u"a\xD800", {u"a", u"\xD800"}},
        {u"\xDC00" u"b", {u"\xDC00", u"b"}},
    };
    for (auto const &c : cas) {
        nbk::ListeT<UniChaine> const elements = DiffGraphie::DecoupeEnMotsPourDiff(U(c.texte));
        std::vector<std::u16string> obtenu;
        std::u16string joint;
        for (uint64_t i = 0; i < elements.Taille(); ++i) {
            obtenu.push_back(elements[i].Texte());
            joint += elements[i].Texte();
        }
        EXPECT_EQ(obtenu, c.attendu);
        EXPECT_EQ(joint, c.texte) << "joining the elements gives the text back";
    }
}

// ---- Differences ----

TEST(DiffGraphie, ByCharacters)
{
    // An inserted character shows only in sortie2 and a deleted one only in sortie1. For axb
    // against ab, the x splits the grey in sortie1, but in sortie2 a and b touch and must form one
    // grey run.
    struct Cas {
        std::u16string_view premiere;
        std::u16string_view seconde;
        std::vector<Morceau> sortie1;
        std::vector<Morceau> sortie2;
    } const cas[] = {
        {u"chat", u"chats", {{u"chat", kGris}}, {{u"chat", kGris}, {u"s", kVert}}},
        {u"abc", u"", {{u"abc", kRouge}}, {}},
        {u"", u"abc", {}, {{u"abc", kVert}}},
        {u"", u"", {}, {}},
        {u"m\u00EAme", u"m\u00EAme", {{u"m\u00EAme", kGris}}, {{u"m\u00EAme", kGris}}},
        {u"axb", u"ab", {{u"a", kGris}, {u"x", kRouge}, {u"b", kGris}}, {{u"ab", kGris}}},
        {u"ab", u"xab", {{u"ab", kGris}}, {{u"x", kVert}, {u"ab", kGris}}},
    };
    for (auto const &c : cas) {
        // Fresh objects for each case, because the call adds to what its outputs already hold.
        F sortie1, sortie2;
        DiffGraphie::MetsCouleurSelonDiffCars(U(c.premiere), U(c.seconde), kCommuns, kPremiere, kSeconde, sortie1,
                                              sortie2);
        EXPECT_EQ(Html(sortie1), Runs(c.sortie1));
        EXPECT_EQ(Html(sortie2), Runs(c.sortie2));
        EXPECT_EQ(Plain(sortie1), Textes(c.sortie1));
        EXPECT_EQ(Plain(sortie2), Textes(c.sortie2));
    }
    // Each run is escaped on its own.
    F sortie1, sortie2;
    DiffGraphie::MetsCouleurSelonDiffCars(U(u"a<b"), U(u"a<"), kCommuns, kPremiere, kSeconde, sortie1, sortie2);
    EXPECT_EQ(Html(sortie1), Piece(u"a&lt;", kGris) + Piece(u"b", kRouge));
    EXPECT_EQ(Html(sortie2), Piece(u"a&lt;", kGris));
}

TEST(DiffGraphie, OutputsAreAppendedTo)
{
    F sortie1(U(u"1:"), Attributs{}), sortie2(U(u"2:"), Attributs{});
    DiffGraphie::MetsCouleurSelonDiffCars(U(u"chat"), U(u"chats"), kCommuns, kPremiere, kSeconde, sortie1, sortie2);
    EXPECT_EQ(Html(sortie1), u"1:" + Piece(u"chat", kGris));
    EXPECT_EQ(Html(sortie2), u"2:" + Piece(u"chat", kGris) + Piece(u"s", kVert));
}

TEST(DiffGraphie, ByWordsWithMergedText)
{
    // In fusion the common elements are bare, whereas deleted or inserted neighbours share a span:
    // x and its space make one red run. Words are compared whole, so chat against chien gives no
    // grey ch, and the deleted word stands before the inserted one.
    struct Cas {
        std::u16string_view premiere;
        std::u16string_view seconde;
        std::vector<Morceau> sortie1;
        std::vector<Morceau> sortie2;
        std::vector<Morceau> fusion;
    } const cas[] = {
        {u"le chat noir",
         u"le chien noir",
         {{u"le ", kGris}, {u"chat", kRouge}, {u" noir", kGris}},
         {{u"le ", kGris}, {u"chien", kVert}, {u" noir", kGris}},
         {{u"le", u""}, {u" ", u""}, {u"chat", kRouge}, {u"chien", kVert}, {u" ", u""}, {u"noir", u""}}},
        // A word replaced at the end: deleted, then inserted.
        {u"un", u"deux", {{u"un", kRouge}}, {{u"deux", kVert}}, {{u"un", kRouge}, {u"deux", kVert}}},
        {u"a b", u"a b c", {{u"a b", kGris}}, {{u"a b", kGris}, {u" c", kVert}},
         {{u"a", u""}, {u" ", u""}, {u"b", u""}, {u" c", kVert}}},
        {u"x y", u"y", {{u"x ", kRouge}, {u"y", kGris}}, {{u"y", kGris}}, {{u"x ", kRouge}, {u"y", u""}}},
        {u"", u"", {}, {}, {}},
    };
    for (auto const &c : cas) {
        F sortie1, sortie2, fusion;
        DiffGraphie::MetsCouleurSelonDiffMots(U(c.premiere), U(c.seconde), kCommuns, kPremiere, kSeconde, sortie1,
                                              sortie2, fusion);
        // The message narrows each unit to a char, which stays readable only while the first texts
        // are ASCII.
        EXPECT_EQ(Html(sortie1), Runs(c.sortie1)) << std::string(c.premiere.begin(), c.premiere.end());
        EXPECT_EQ(Html(sortie2), Runs(c.sortie2));
        EXPECT_EQ(Html(fusion), Runs(c.fusion));
        EXPECT_EQ(Plain(sortie1), c.premiere);
        EXPECT_EQ(Plain(sortie2), c.seconde);

        // The form with two outputs gives the same two outputs.
        F deux1, deux2;
        DiffGraphie::MetsCouleurSelonDiffMots(U(c.premiere), U(c.seconde), kCommuns, kPremiere, kSeconde, deux1,
                                              deux2);
        EXPECT_EQ(Html(deux1), Html(sortie1));
        EXPECT_EQ(Html(deux2), Html(sortie2));
    }
}
