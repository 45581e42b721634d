// Escapes of both string classes: HTML entities and tags, JSON string escapes,
// backslashes, percent-encoding and ROT13, with damaged escapes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libcorekit/tests/strings/DeuxClasses.h"

using namespace deux_classes;
using nbk::ChaineN;

namespace {

// Hides the three-field deux_classes::Cas that the using directive brings in. Outside this unnamed
// namespace the plain name Cas would be ambiguous.
struct Cas {
    std::u16string entree;
    std::u16string attendu;
};

// A text to percent-encode, the characters to keep and to escape, and the result.
struct CasP {
    std::u16string texte, garder, echapper, attendu;
};

// Runs operation on both classes for every case.
template <typename Operation>
void VerifieLesDeux(std::vector<Cas> const &cas, Operation operation)
{
    // The pointer is null and must not be dereferenced: its type selects the class S and the
    // overload of Nom.
    PourLesDeux([&](auto *type) {
        using S = std::remove_pointer_t<decltype(type)>;
        for (auto const &c : cas) {
            S s(c.entree);
            operation(s);
            EXPECT_EQ(Texte(s), c.attendu) << Nom(type) << " " << Montre(c.entree);
        }
    });
}

TEST(Echappements, HTMLInBothClasses)
{
    // The ampersands that encoding writes are not encoded again, but those already in the text
    // are, so "&lt;" becomes "&amp;lt;". This is what lets decoding restore the text.
    std::vector<Cas> const encodes = {
        {u"a<b & 'c'/d", u"a&lt;b &amp; &#x27;c&#x27;&#x2F;d"},
        {u"&lt;", u"&amp;lt;"},
        {u"\"\u00E9\"", u"&quot;\u00E9&quot;"},
        {u"", u""},
    };
    // Decoding makes one pass and does not rescan its output, so "&amp;lt;" stops at "&lt;".
    // Entities that encoding does not write (&nbsp;, &#233;), a missing semicolon and upper-case
    // names stay as they are.
    std::vector<Cas> const decodes = {
        {u"a&lt;b &amp; &#x27;c&#x27;&#x2F;d", u"a<b & 'c'/d"},
        // Decoding undoes one encoding: what was "&lt;" before comes back.
        {u"&amp;lt;", u"&lt;"},
        {u"&amp;amp;", u"&amp;"},
        {u"&nbsp;&#233;&", u"&nbsp;&#233;&"},
        {u"&lt", u"&lt"},
        {u"&quot;&QUOT;", u"\"&QUOT;"},
        // Without an ampersand there is nothing to decode.
        {u"a<b> \"c\" 'd'/\u00E9", u"a<b> \"c\" 'd'/\u00E9"},
    };
    VerifieLesDeux(encodes, [](auto &s) { s.EncodeCaracteresReservesHTML(); });
    VerifieLesDeux(decodes, [](auto &s) { s.DecodeCaracteresReservesHTML(); });
    // The const forms of nbk::ChaineN leave the original alone.
    ChaineN const original(std::u16string_view(u"<i>"));
    EXPECT_EQ(Texte(original.EncodeCaracteresReservesHTML()), u"&lt;i&gt;");
    EXPECT_EQ(Texte(original.EncodeCaracteresReservesHTML().DecodeCaracteresReservesHTML()), u"<i>");
    EXPECT_EQ(Texte(original), u"<i>");
    ChaineN const entite(std::u16string_view(u"x &lt; &amp; y"));
    EXPECT_EQ(Texte(entite.EncodeCaracteresReservesHTML().DecodeCaracteresReservesHTML()), u"x &lt; &amp; y");
}

TEST(Echappements, TagRemovalInBothClasses)
{
    // A tag runs from a "<" to the next ">", so in "x<a<b>y" the second "<" goes with the first. A
    // "<" with no ">" after it stays, as does a ">" with no "<" before it. Entities are not
    // decoded, so "&lt;b&gt;" is not taken for a tag.
    std::vector<Cas> const cas = {
        {u"x<a<b>y", u"xy"},
        {u"a>b<c", u"a>b<c"},
        {u"<b>bold</b>", u"bold"},
        {u"<", u"<"},
        {u"a<b>c<d", u"ac<d"},
        {u"<><>", u""},
        {u"&lt;b&gt; <br/>x", u"&lt;b&gt; x"},
        {u"", u""},
    };
    VerifieLesDeux(cas, [](auto &s) { s.NettoieHTML(); });
    ChaineN const n(std::u16string_view(u"a<i>b"));
    EXPECT_EQ(Texte(n.NettoieHTML()), u"ab");
    EXPECT_EQ(Texte(n), u"a<i>b");
}

TEST(Echappements, JSONOfChaineN)
{
    // Control units become four lower-case hex digits, even tab and newline, which have short
    // forms in JSON. The explicit length 4 keeps the text after the zero unit.
    std::vector<Cas> const encodes = {
        {u"\t\"\\", u"\\u0009\\\"\\\\"},
        {std::u16string(u"a\0b\x1F", 4), u"a\\u0000b\\u001f"},
        {u"/\u007F\u2028\u00E9", u"/\u007F\u2028\u00E9"},
        {u"\n", u"\\u000a"},
    };
    for (auto const &c : encodes) {
        ChaineN s(c.entree);
        EXPECT_EQ(Texte(s.EncodeCaracteresReservesJSON()), c.attendu) << Montre(c.entree);
        // Decoding the expected text must give the input back, so each row checks both directions.
        EXPECT_EQ(Texte(ChaineN(c.attendu).DecodeCaracteresReservesJSON()), c.entree) << Montre(c.attendu);
    }
    std::vector<Cas> const decodes = {
        {u"\\\\u0041", u"\\u0041"},
        {u"\\u00e9", u"\u00E9"},
        {u"\\u00E9", u"\u00E9"},
        {u"\\u00g9", u"\\u00g9"},
        {u"a\\", u"a\\"},
        {u"\\", u"\\"},
        {u"\\u00", u"\\u00"},
        {u"\\u004", u"\\u004"},
        {u"\\n\\t\\/", u"\\n\\t\\/"},
        {u"\\ud83d\\ude00", u"\U0001F600"},
        {u"\\udc00x", u"\xDC00x"},
        {u"\\u0000", std::u16string(1, u'\0')},
        {u"\\\"\\\\\\\"", u"\"\\\""},
    };
    for (auto const &c : decodes) {
        ChaineN s(c.entree);
        EXPECT_EQ(Texte(s.DecodeCaracteresReservesJSON()), c.attendu) << Montre(c.entree);
    }
}

TEST(Echappements, BackslashesOfUniChaine)
{
    // The argument is a set of characters to escape. The backslash is escaped as well without
    // being listed, otherwise decoding could not tell it from an escape.
    UniChaine const semi(U(u";"));
    EXPECT_EQ(U(u"a;b\\c").EncodeBackslash(semi).Texte(), u"a\\;b\\\\c");
    EXPECT_EQ(U(u"a\\;b\\\\c").DecodeBackslash(semi).Texte(), u"a;b\\c");
    // The list comes back with one backslash in front and its other characters in their order:
    // "a\b;a" gives "\ab;a", with the repeated a kept.
    EXPECT_EQ(U(u";\\").ListeCaracteresTraitementBackslashAvecCaracteresSupplementaires().Texte(), u"\\;");
    EXPECT_EQ(U(u"a\\b;a").ListeCaracteresTraitementBackslashAvecCaracteresSupplementaires().Texte(), u"\\ab;a");
    // Round trips, including backslashes next to escaped characters.
    UniChaine const ensemble(U(u";|"));
    // For example "\;" is encoded as "\\\;", a doubled backslash and then an escaped semicolon,
    // and decodes back to "\;".
    for (std::u16string_view t : {u"", u"\\", u"\\;", u";\\", u"\\\\;|", u"a|b;c\\", u";;||\\\\"}) {
        UniChaine s(t);
        s.EncodeBackslash(ensemble);
        EXPECT_EQ(s.DecodeBackslash(ensemble).Texte(), std::u16string(t)) << Montre(t);
    }
    // Decoding damaged text: a lone final backslash stays.
    EXPECT_EQ(U(u"a\\").DecodeBackslash(semi).Texte(), u"a\\");
    UniChaine const constante(U(u"x;"));
    EXPECT_EQ(constante.EncodeBackslash(semi).Texte(), u"x\\;");
    EXPECT_EQ(constante.Texte(), u"x;");
}

TEST(Echappements, PercentEncodingOfUniChaine)
{
    // The columns are the text, the characters to keep, the extra ones to escape, and the result.
    // In UTF-8 é is C3 A9 and è is C3 A8, so keeping é by its bytes would leave the C3 of è
    // unescaped. The keep set has to work on whole characters.
    std::vector<CasP> const cas = {
        {u"a b/\u00E8", u"", u"", u"a%20b/%C3%A8"},
        {u"a b/\u00E8", u"", u"/", u"a%20b%2F%C3%A8"},
        {u"a b/\u00E8", u" ", u"", u"a b/%C3%A8"},
        {u"x?y=1&z#", u"", u"", u"x%3Fy%3D1%26z%23"},
        {u"-._~:", u"", u"", u"-._~:"},
        {u"%", u"", u"", u"%25"},
        {u"\U0001F600", u"", u"", u"%F0%9F%98%80"},
        {u"\xD800", u"", u"", u"%EF%BF%BD"}, // a lone surrogate is sent as U+FFFD
        // A kept character stays whole; one sharing only some bytes with it is escaped whole.
        {u"\u00E9\u00E8", u"\u00E9", u"", u"\u00E9%C3%A8"},
        {u"", u"", u"", u""},
    };
    for (auto const &c : cas)
        EXPECT_EQ(U(c.texte).DonneChaineEchappayPourcent(U(c.garder), U(c.echapper)).Texte(), c.attendu)
            << Montre(c.texte);
}

TEST(Echappements, PercentDecodingOfUniChaineOnDamagedInput)
{
    // A percent sign needs two characters after it, so "50%2" stays. In "a%%20" both signs are
    // copied and the 20 after them is not decoded. In "%4g" the g adds nothing to the value, which
    // is 4.
    std::vector<Cas> const cas = {
        {u"a%20b", u"a b"},
        {u"50%", u"50%"},
        {u"50%2", u"50%2"},
        {u"a%%20", u"a%%20"},
        {u"%2%", u"%2%"},
        {u"%C3%A8", u"\u00E8"},
        {u"%4", u"%4"},
        {u"%4g", u"\u0004"}, // the three characters are taken
        {u"%zz!", u"?!"},
        {u"% 9", u"\u0009"},
        {u"%C3", u""},              // a cut UTF-8 sequence is dropped
        {u"%FF%FEok", u"ok"},       // bytes that are not UTF-8 are dropped
        {u"%00a", std::u16string(u"\0a", 2)},
        {u"+", u"+"},
        {u"", u""},
    };
    for (auto const &c : cas) {
        // The argument has no effect on the result, so both forms share the expected text.
        EXPECT_EQ(U(c.entree).DonneChaineDesechappeePourcent(U(u"ignored")).Texte(), c.attendu) << Montre(c.entree);
        EXPECT_EQ(U(c.entree).DonneChaineDesechappeePourcent().Texte(), c.attendu) << Montre(c.entree);
    }
}

TEST(Echappements, PercentOfChaineN)
{
    // Here ?, = and & stay unless the third column lists them, whereas UniChaine escapes them by
    // default. A lone surrogate is written as its own three bytes, ED B0 80 for U+DC00, not as
    // U+FFFD. The split literal keeps the "a" from being read as another hex digit.
    std::vector<CasP> const encodes = {
        {u"a b#\u00E8", u"", u"", u"a%20b%23%C3%A8"},
        {u"x?y=1&z", u"", u"", u"x?y=1&z"},
        {u"x?y=1&z", u"", u"?&", u"x%3Fy=1%26z"},
        {u"a#b", u"#", u"", u"a#b"},
        {u"\U0001F600", u"", u"", u"%F0%9F%98%80"},
        {u"\xDC00" u"a", u"", u"", u"%ED%B0%80a"},
    };
    for (auto const &c : encodes)
        EXPECT_EQ(Texte(ChaineN(c.texte).DonneChaineEchappayPourcent(ChaineN(c.garder), ChaineN(c.echapper))),
                  c.attendu)
            << Montre(c.texte);
    EXPECT_EQ(ChaineN().DonneChaineEchappayPourcent(ChaineN(), ChaineN()).Longueur(), 0u);

    // Unlike UniChaine, a percent sign can be taken as a digit worth zero: "%%41" uses "%%4" for
    // U+0004 and leaves "1". A cut or invalid UTF-8 sequence gives U+FFFD instead of being
    // dropped.
    std::vector<Cas> const decodes = {
        {u"a%20b%23%C3%A8", u"a b#\u00E8"},
        {u"50%", u"50%"},
        {u"5%2", u"5%2"},
        {u"%G1", u"\u0001"},
        {u"%%41", u"\u0004" u"1"},
        {u"%C3", u"\uFFFD"},
        {u"%F0%9F%98%80", u"\U0001F600"},
        {u"\u00E9%", u"\u00E9%"},
        {u"%FF", u"\uFFFD"},
    };
    for (auto const &c : decodes)
        EXPECT_EQ(Texte(ChaineN(c.entree).DonneChaineDesechappeePourcent()), c.attendu) << Montre(c.entree);
    EXPECT_EQ(ChaineN().DonneChaineDesechappeePourcent().Longueur(), 0u);
}

TEST(Echappements, Rot13OfUniChaine)
{
    // Letters move by 13 and digits by 5, so 129 becomes 674, with 9 wrapping to 4. These are half
    // of 26 and half of 10, which is why a second call restores the text. Other units, é included,
    // do not change.
    UniChaine s(U(u"Abc-129 xyz \u00E9"));
    s.CrypterRot13();
    EXPECT_EQ(s.Texte(), u"Nop-674 klm \u00E9");
    s.CrypterRot13();
    EXPECT_EQ(s.Texte(), u"Abc-129 xyz \u00E9");
    UniChaine vide;
    EXPECT_EQ(vide.CrypterRot13().Texte(), u"");
}

} // namespace
