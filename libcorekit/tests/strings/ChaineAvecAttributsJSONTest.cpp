// Attributed strings: the marked-up text, the JSON form exchanged with the other
// programs (byte for byte), and its reading of damaged and hostile input.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "libcorekit/tests/strings/AttributsFixtures.h"

using attributs::Fabrique;
using attributs::Segment;
using attributs::Segments;
using attributs::SegmentsDe;
using attributs::Texte;
using attributs::UnitesDe;
using nbk::ChaineNAvecAttributs;
using nbk::UniChaineAvecAttributs;
using Json = nlohmann::json;

namespace {

// The fixture holds no state. It only carries the type parameter, so that each TYPED_TEST below is
// compiled and run once for either class listed in Instances.
template <typename C>
class FormesDeuxInstances : public ::testing::Test {};

using Instances = ::testing::Types<ChaineNAvecAttributs, UniChaineAvecAttributs>;
TYPED_TEST_SUITE(FormesDeuxInstances, Instances);

// Names only bits 1 and 2. A text that carries another bit still gets tags, but with an empty
// name: with this table, bit 4 over the "b" of "abc" gives "a<>b</>c".
template <typename C>
typename C::Correspondance TableIB()
{
    typename C::Correspondance table;
    table.Insere(1, Texte<C>(u"i"));
    table.Insere(2, Texte<C>(u"b"));
    return table;
}

// The parameter takes whatever type Chaine() returns for C, so C cannot be deduced from the
// argument and callers must write EnUnites<C>. The text is wrapped in a C without attributes
// because UnitesDe is used here on attributed strings.
template <typename C>
std::u16string EnUnites(decltype(std::declval<C>().Chaine()) texte)
{
    return UnitesDe(C(texte));
}

template <typename T>
std::string UTF8De(T const &texte)
{
    // The two text types hand out their units through different members. The branch must be chosen
    // at compile time, since the one not taken would not compile for the other type.
    if constexpr (std::is_same_v<T, nbk::ChaineN>)
        return UniChaine::ConvertisseurUTF8DuFil().to_bytes(texte.Prete());
    else
        return UniChaine::ConvertisseurUTF8DuFil().to_bytes(texte.Texte());
}

// Every segment lies inside the text: what a reader of outside data must keep.
template <typename C>
void VerifieSegmentsDansLeTexte(C const &c)
{
    for (Segment const &s : SegmentsDe(c)) {
        EXPECT_GE(s.debut, 0);
        // Strictly less: an empty segment is as wrong as a reversed one. The end is exclusive, so
        // on the next line it may equal the length.
        EXPECT_LT(s.debut, s.fin);
        EXPECT_LE(s.fin, static_cast<int64_t>(c.Longueur()));
        // A position without attributes is a gap in the map, not a segment whose set is 0.
        EXPECT_NE(s.ensemble, 0u);
    }
}

// ---- Markup ----

TYPED_TEST(FormesDeuxInstances, MarkupNestsByRunLengthAndPosition)
{
    using C = TypeParam;
    struct Cas {
        std::u16string_view texte;
        Segments segments;
        std::u16string_view attendu;
    };
    // Tags follow the run of each bit, not the segments: {0,2,1} then {2,4,3} holds bit 1 over
    // [0,4), so a single <i> spans both. Of two runs opening together the longer opens first, as
    // <b> over [0,6) does before <i> over [0,2). Runs that merely overlap are closed where they
    // end, giving "<i>ab<b>cd</i>ef</b>", and equal runs open and close in bit order. The text
    // itself is not escaped: "<" and "&" pass through as they are.
    std::vector<Cas> const cas = {
        {u"abcdef", {{0, 6, 1}, {2, 4, 2}}, u"<i>ab<b>cd</b>ef</i>"},
        {u"abcdef", {{0, 2, 1}, {0, 6, 2}}, u"<b><i>ab</i>cdef</b>"},
        {u"abcdef", {{0, 6, 1}, {4, 6, 2}}, u"<i>abcd<b>ef</b></i>"},
        {u"abcdef", {{0, 4, 1}, {2, 6, 2}}, u"<i>ab<b>cd</i>ef</b>"},
        {u"abcdef", {{0, 2, 1}, {2, 4, 2}}, u"<i>ab</i><b>cd</b>ef"},
        {u"abcdef", {{0, 2, 1}, {2, 4, 3}}, u"<i>ab<b>cd</b></i>ef"},
        {u"ab", {{0, 2, 3}}, u"<i><b>ab</i></b>"},
        {u"abc", {{1, 2, 4}}, u"a<>b</>c"},
        {u"abc", {}, u"abc"},
        {u"a<b&", {{0, 1, 1}}, u"<i>a</i><b&"},
        {u"", {}, u""},
    };
    auto const table = TableIB<C>();
    for (Cas const &c : cas) {
        C s = Fabrique<C>(c.texte, c.segments);
        EXPECT_EQ(EnUnites<C>(s.ChaineBalisee(table)), c.attendu);
    }
}

TYPED_TEST(FormesDeuxInstances, MarkupOfManyEventsGoesThroughTheQuicksort)
{
    using C = TypeParam;
    // Ten separate runs of one bit: twenty events.
    C s = Fabrique<C>(u"abcdefghijklmnopqrst");
    // Only the even positions 0 to 18 get the bit. The uncovered character between two of them
    // keeps the runs apart; touching runs would join into one and leave two events.
    for (int k = 0; k < 10; ++k)
        s.MetsAttribut(static_cast<typename C::P>(2 * k), 1, 1);
    EXPECT_EQ(EnUnites<C>(s.ChaineBalisee(TableIB<C>())),
              u"<i>a</i>b<i>c</i>d<i>e</i>f<i>g</i>h<i>i</i>j<i>k</i>l<i>m</i>n<i>o</i>p<i>q</i>r<i>s</i>t");

    // Sixteen bits nested one inside the other: the outer opens first and
    // closes last.
    std::u16string const texte = u"abcdefghijklmnopqrstuvwxyzABCDEF";
    typename C::Correspondance table;
    C n = Fabrique<C>(texte);
    // Bit b covers [b, 32 - b): bit 0 takes the whole text and bit 15 only [15,17). All 32 events
    // therefore fall at different depths, named "ta" to "tp" from the outside in.
    for (int b = 0; b < 16; ++b) {
        std::u16string nom = u"t";
        nom += char16_t(u'a' + b);
        table.Insere(1u << b, Texte<C>(nom));
        n.MetsAttribut(static_cast<typename C::P>(b), static_cast<typename C::P>(32 - 2 * b), 1u << b);
    }
    std::u16string attendu;
    for (int i = 0; i < 32; ++i) {
        // Characters 0 to 15 each have one run starting just before them, so the opening tags come
        // out in bit order.
        if (i < 16)
            attendu += std::u16string(u"<t") + char16_t(u'a' + i) + u">";
        attendu += texte[static_cast<std::size_t>(i)];
        // Run b ends after character 31 - b. After character 16 the innermost run, bit 15, closes
        // with "tp", and after character 31 bit 0 closes with "ta".
        if (i >= 16)
            attendu += std::u16string(u"</t") + char16_t(u'a' + (31 - i)) + u">";
    }
    EXPECT_EQ(EnUnites<C>(n.ChaineBalisee(table)), attendu);
}

// ---- JSON text, byte for byte ----

TYPED_TEST(FormesDeuxInstances, SerialisedTextIsExact)
{
    using C = TypeParam;
    struct Cas {
        std::u16string_view texte;
        Segments segments;
        std::u16string_view attendu;
    };
    // Members come out in byte order of their names, so "Style" precedes "_dib49" because "S"
    // sorts before "_". The runs member is absent when there are no segments. Positions count
    // UTF-16 units: the emoji fills units 1 and 2, hence the run from 1 to 3. The set is written
    // unsigned, up to 4294967295. Control characters, quotes and backslashes are escaped, while
    // "/" and non-ASCII characters are not.
    std::vector<Cas> const cas = {
        {u"ab", {{0, 1, 2}}, u"{\"_dib30\":\"ab\",\"_dib97\":[{\"Style\":2,\"_dib49\":0,\"_dib50\":1}]}"},
        {u"", {}, u"{\"_dib30\":\"\"}"},
        {u"\u00E9\"\\\n\u0001/", {}, u"{\"_dib30\":\"\u00E9\\\"\\\\\\n\\u0001/\"}"},
        {u"x\U0001F600y",
         {{0, 1, 4294967295u}, {1, 3, 1}},
         u"{\"_dib30\":\"x\U0001F600y\",\"_dib97\":[{\"Style\":4294967295,\"_dib49\":0,\"_dib50\":1},"
         u"{\"Style\":1,\"_dib49\":1,\"_dib50\":3}]}"},
    };
    for (Cas const &c : cas) {
        C s = Fabrique<C>(c.texte, c.segments);
        EXPECT_EQ(EnUnites<C>(s.SerialiseEnJSON()), c.attendu);
    }
}

TYPED_TEST(FormesDeuxInstances, EncodingIntoAnExistingValue)
{
    using C = TypeParam;
    Json cible = Json::parse(R"({"autre":[1,2],"_dib97":"ancien"})");
    // Without segments only the text member is written. Other members stay, and so does a "_dib97"
    // already in the target: a caller who reuses a value keeps its old runs.
    Fabrique<C>(u"ab").EncodeEnJSON(cible, false);
    EXPECT_EQ(cible.dump(), R"({"_dib30":"ab","_dib97":"ancien","autre":[1,2]})");
    // With segments the old "_dib97" is replaced whole, here a string by an array, while "autre"
    // is still untouched.
    Fabrique<C>(u"ab", {{1, 2, 8}}).EncodeEnJSON(cible, false);
    EXPECT_EQ(cible.dump(), R"({"_dib30":"ab","_dib97":[{"Style":8,"_dib49":1,"_dib50":2}],"autre":[1,2]})");

    // A null value becomes an object on its first write by name. The two bytes of "ab" make three
    // base64 digits and one "=" of padding.
    Json nul;
    Fabrique<C>(u"ab").EncodeEnJSON(nul, true);
    EXPECT_EQ(nul.dump(), R"({"_dib30":"YWI="})");

    // An array cannot be indexed by a member name, so the library's type_error reaches the caller.
    Json tableau = Json::array();
    EXPECT_THROW(Fabrique<C>(u"ab").EncodeEnJSON(tableau, false), Json::type_error);
}

TYPED_TEST(FormesDeuxInstances, Base64TextRoundTrips)
{
    using C = TypeParam;
    // The short texts give 0 to 4 bytes, covering each length of last group; the final one adds
    // characters of two, three and four UTF-8 bytes.
    std::vector<std::u16string> textes = {u"", u"a", u"ab", u"abc", u"abcd", u"h\u00E9 \u20AC\U0001F600"};
    // Long texts, whose whole groups take the decoder's fast path, each ending
    // on a different last group.
    std::u16string longue;
    // The steps stay below the surrogates and skip the zero unit, so each unit is a character of
    // its own that UTF-8 can carry unchanged.
    for (char16_t c = 0x20; c < 0x3000; c += 7)
        longue += c;
    // The characters cut off, 0x20 and 0x27, take one byte each in UTF-8. Every cut thus shortens
    // the bytes by exactly one, which gives the three remainders modulo 3.
    for (std::size_t coupe : {0u, 1u, 2u})
        textes.push_back(longue.substr(coupe));
    for (std::u16string const &t : textes) {
        C s = Fabrique<C>(t);
        // An empty text has no position 0 to cover; the range [0,1) would lie past its end and
        // throw.
        if (!t.empty())
            s.MetsAttribut(0, 1, 3);
        Json j;
        s.EncodeEnJSON(j, true);
        ASSERT_TRUE(j["_dib30"].is_string());
        EXPECT_EQ(j["_dib30"].get<std::string>().size() % 4, 0u);
        C relu = C::DecodeDeJSON(j, true);
        EXPECT_EQ(UnitesDe(relu), t);
        EXPECT_EQ(SegmentsDe(relu), SegmentsDe(s));
    }
}

TYPED_TEST(FormesDeuxInstances, DamagedBase64NeverFails)
{
    using C = TypeParam;
    struct Cas {
        char const *base64;
        std::optional<std::u16string_view> attendu; // none: bytes that are not UTF-8
    };
    // Missing padding is accepted, and digits that do not fill a byte are dropped: "YWI" holds 18
    // bits and gives two bytes, "YW" 12 bits and one byte, "Y" 6 bits and none. Decoding ends at
    // the first "=", so "YW=I" gives only "a".
    std::vector<Cas> const cas = {
        {"YWI=", u"ab"}, {"YWI", u"ab"},          {"YW", u"a"},  {"Y", u""},           {"YW=I", u"a"},
        {"", u""},       {"YWJjZA", u"abcd"},     {"!!!!", {}},  {"YWJj====", {}},      {"\xC3\xA9", {}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.base64);
        // Every case also asks for a run over [0,1). Where the decoded text is empty, as for "Y",
        // that run no longer fits and must not survive; the check at the end of the loop sees to
        // it.
        Json j = {{"_dib30", c.base64}, {"_dib97", {{{"_dib49", 0}, {"_dib50", 1}, {"Style", 1}}}}};
        C relu = C::DecodeDeJSON(j, true);
        // Where no text is given, the case still requires that decoding does not throw and that
        // the segments fit whatever text came out.
        if (c.attendu) {
            EXPECT_EQ(UnitesDe(relu), *c.attendu);
        }
        VerifieSegmentsDansLeTexte(relu);
    }
}

TEST(FormesChaineN, TextWithAZeroUnit)
{
    // The length 3 is passed explicitly, because a view built from the literal alone would stop at
    // the zero unit.
    auto s = Fabrique<ChaineNAvecAttributs>(std::u16string_view(u"a\0b", 3));
    Json j;
    s.EncodeEnJSON(j, false);
    // As plain JSON text this instance stops at the zero unit and writes only "a". The base64 form
    // below carries all three bytes, 61 00 62, and so reads back whole.
    EXPECT_EQ(j.dump(), R"({"_dib30":"a"})");
    s.EncodeEnJSON(j, true);
    EXPECT_EQ(j.dump(), R"({"_dib30":"YQBi"})");
    EXPECT_EQ(UnitesDe(ChaineNAvecAttributs::DecodeDeJSON(j, true)), std::u16string(u"a\0b", 3));
}

TEST(FormesUniChaine, TextWithAZeroUnitAndALoneSurrogate)
{
    auto s = Fabrique<UniChaineAvecAttributs>(std::u16string_view(u"a\0b\xD800", 4));
    Json j;
    s.EncodeEnJSON(j, false);
    EXPECT_EQ(j.dump(), "{\"_dib30\":\"a\\u0000b\xEF\xBF\xBD\"}");
}

// ---- Reading the JSON of other programs ----

struct CasLecture {
    char const *nom;
    char const *json;
    std::u16string_view texte;
    // Two columns, because the instances part ways on a run that ends below its start: given such
    // a run followed by [0,1) with set 4, the ChaineN instance drops both and the UniChaine one
    // keeps the second.
    Segments chaineN;
    Segments uniChaine;
};

// One run of the wrong kind costs the valid ones too: [0,1) followed by the element 7 leaves
// nothing. Missing members count as 0, so a run without "Style" adds nothing. Whole floats such as
// 1.0 are accepted as positions, strings and booleans are not. A style of -1 is read as
// 4294967295, while 8589934592, which is 2 to the 33rd, is refused.
std::vector<CasLecture> const kCasLecture = {
    {"array", R"([1,2])", u"", {}, {}},
    {"number", R"(3)", u"", {}, {}},
    {"empty object", R"({})", u"", {}, {}},
    {"end past the text", R"({"_dib30":"ab","_dib97":[{"_dib49":0,"_dib50":5,"Style":1}]})", u"ab", {}, {}},
    {"valid run", R"({"_dib30":"ab","_dib97":[{"_dib49":0,"_dib50":2,"Style":1}]})", u"ab", {{0, 2, 1}}, {{0, 2, 1}}},
    {"end below the start", R"({"_dib30":"abc","_dib97":[{"_dib49":2,"_dib50":1,"Style":1}]})", u"abc", {}, {}},
    {"end below the start, then a valid run",
     R"({"_dib30":"abc","_dib97":[{"_dib49":2,"_dib50":1,"Style":1},{"_dib49":0,"_dib50":1,"Style":4}]})", u"abc",
     {}, {{0, 1, 4}}},
    {"runs as an object", R"({"_dib30":"ab","_dib97":{"_dib49":0,"_dib50":1,"Style":1}})", u"ab", {}, {}},
    {"runs as a string", R"({"_dib30":"ab","_dib97":"x"})", u"ab", {}, {}},
    {"runs as null", R"({"_dib30":"ab","_dib97":null})", u"ab", {}, {}},
    {"style 0 and unknown members",
     R"({"_dib30":"ab","x":1,"_dib97":[{"_dib49":0,"_dib50":1,"Style":0},{"_dib49":1,"_dib50":2,"Style":64,"y":[]}]})",
     u"ab", {{1, 2, 64}}, {{1, 2, 64}}},
    {"missing members count as 0", R"({"_dib30":"ab","_dib97":[{"_dib50":1,"Style":2},{"_dib49":1,"_dib50":2}]})", u"ab",
     {{0, 1, 2}}, {{0, 1, 2}}},
    {"overlapping runs combine their sets",
     R"({"_dib30":"abc","_dib97":[{"_dib49":0,"_dib50":2,"Style":1},{"_dib49":1,"_dib50":3,"Style":2}]})", u"abc",
     {{0, 1, 1}, {1, 2, 3}, {2, 3, 2}}, {{0, 1, 1}, {1, 2, 3}, {2, 3, 2}}},
    {"runs out of order", R"({"_dib30":"abc","_dib97":[{"_dib49":2,"_dib50":3,"Style":1},{"_dib49":0,"_dib50":1,"Style":1}]})",
     u"abc", {{0, 1, 1}, {2, 3, 1}}, {{0, 1, 1}, {2, 3, 1}}},
    {"missing text", R"({"_dib97":[{"_dib49":0,"_dib50":1,"Style":1}]})", u"", {}, {}},
    {"text not UTF-8 cleanly", "{\"_dib30\":\"a\\ud800b\"}", u"ab", {}, {}},
    // Positions a peer may send that do not fit the text: every run is dropped.
    {"negative start", R"({"_dib30":"abc","_dib97":[{"_dib49":-1,"_dib50":2,"Style":1},{"_dib49":0,"_dib50":1,"Style":4}]})",
     u"abc", {}, {}},
    {"negative start and end", R"({"_dib30":"abc","_dib97":[{"_dib49":-5,"_dib50":-2,"Style":1},{"_dib49":0,"_dib50":1,"Style":4}]})",
     u"abc", {}, {}},
    {"negative end", R"({"_dib30":"abc","_dib97":[{"_dib49":1,"_dib50":-1,"Style":1},{"_dib49":0,"_dib50":1,"Style":4}]})",
     u"abc", {}, {}},
    {"start of all ones", R"({"_dib30":"abc","_dib97":[{"_dib49":4294967295,"_dib50":1,"Style":1}]})", u"abc", {}, {}},
    {"positions past 32 bits", R"({"_dib30":"abc","_dib97":[{"_dib49":4294967296,"_dib50":4294967297,"Style":1}]})",
     u"abc", {}, {}},
    {"huge negative", R"({"_dib30":"abc","_dib97":[{"_dib49":-9223372036854775808,"_dib50":1,"Style":1}]})", u"abc",
     {}, {}},
    {"huge float", R"({"_dib30":"abc","_dib97":[{"_dib49":1e300,"_dib50":1,"Style":1}]})", u"abc", {}, {}},
    {"whole float", R"({"_dib30":"abc","_dib97":[{"_dib49":1.0,"_dib50":2.0,"Style":1}]})", u"abc", {{1, 2, 1}},
     {{1, 2, 1}}},
    {"style past 32 bits", R"({"_dib30":"abc","_dib97":[{"_dib49":0,"_dib50":1,"Style":8589934592}]})", u"abc", {}, {}},
    {"negative style as its 32 bits", R"({"_dib30":"abc","_dib97":[{"_dib49":0,"_dib50":1,"Style":-1}]})", u"abc",
     {{0, 1, 4294967295u}}, {{0, 1, 4294967295u}}},
    {"style as a string", R"({"_dib30":"abc","_dib97":[{"_dib49":0,"_dib50":1,"Style":"1"}]})", u"abc", {}, {}},
    {"position as a boolean", R"({"_dib30":"abc","_dib97":[{"_dib49":true,"_dib50":2,"Style":1}]})", u"abc", {}, {}},
    {"element not an object", R"({"_dib30":"abc","_dib97":[{"_dib49":0,"_dib50":1,"Style":1},7]})", u"abc", {}, {}},
    {"element null", R"({"_dib30":"abc","_dib97":[null]})", u"abc", {}, {}},
};

TYPED_TEST(FormesDeuxInstances, DecodingOtherProgramsJSON)
{
    using C = TypeParam;
    for (CasLecture const &c : kCasLecture) {
        SCOPED_TRACE(c.nom);
        Json j;
        // Only the parsing is guarded. An exception thrown by DecodeDeJSON itself must still fail
        // the test.
        try {
            j = Json::parse(c.json);
        } catch (Json::parse_error const &) {
            // A lone surrogate escape is refused by the parser itself.
            EXPECT_STREQ(c.nom, "text not UTF-8 cleanly");
            continue;
        }
        C relu = C::DecodeDeJSON(j, false);
        EXPECT_EQ(UnitesDe(relu), c.texte);
        if constexpr (std::is_same_v<C, ChaineNAvecAttributs>)
            EXPECT_EQ(SegmentsDe(relu), c.chaineN);
        else
            EXPECT_EQ(SegmentsDe(relu), c.uniChaine);
        VerifieSegmentsDansLeTexte(relu);
    }
}

TYPED_TEST(FormesDeuxInstances, NonStringTextIsATypeError)
{
    using C = TypeParam;
    // A text member that is present but not a string throws, unlike a missing one, which reads as
    // an empty text in the table above.
    for (char const *json : {R"({"_dib30":5})", R"({"_dib30":null})", R"({"_dib30":["a"]})"}) {
        SCOPED_TRACE(json);
        EXPECT_THROW(C::DecodeDeJSON(Json::parse(json), false), Json::type_error);
    }
}

TYPED_TEST(FormesDeuxInstances, DeserialisingText)
{
    using C = TypeParam;
    // An empty input counts as an empty string and does not reach the caller as a syntax error.
    // Any other text must be complete JSON, with no comment after it.
    EXPECT_TRUE(C::DeserialiseDeJSON(Texte<C>(u"")).EstVide());
    EXPECT_THROW(C::DeserialiseDeJSON(Texte<C>(u"not json")), Json::parse_error);
    EXPECT_THROW(C::DeserialiseDeJSON(Texte<C>(u"{\"_dib30\":\"a\"} // c")), Json::parse_error);
    // Read up to the first zero unit.
    C relu = C::DeserialiseDeJSON(Texte<C>(std::u16string_view(u"{\"_dib30\":\"a\"}\0garbage", 22)));
    // The 22 units are 14 of JSON, the zero unit, and 7 more that would be a syntax error if they
    // were read.
    EXPECT_EQ(UnitesDe(relu), u"a");
}

TYPED_TEST(FormesDeuxInstances, RoundTripOfRandomStrings)
{
    using C = TypeParam;
    // The seed is fixed and the standard defines this generator's output, so a failing round shows
    // up again on the next run.
    std::mt19937 alea(20240611);
    for (int essai = 0; essai < 200; ++essai) {
        std::u16string texte;
        std::size_t const n = alea() % 12;
        for (std::size_t i = 0; i < n; ++i) {
            char16_t u;
            // The four ranges are printable ASCII, control characters from 1, 0xA0 to 0x59F, and
            // 0xE000 to 0xFFFD. They leave out the zero unit, which cuts the text in one instance,
            // and the surrogates, which may not come back unchanged.
            switch (alea() % 4) {
            case 0: u = char16_t(0x20 + alea() % 0x5F); break;
            case 1: u = char16_t(1 + alea() % 0x1F); break;
            case 2: u = char16_t(0xA0 + alea() % 0x500); break;
            default: u = char16_t(0xE000 + alea() % 0x1FFE); break;
            }
            texte += u;
        }
        C s = Fabrique<C>(texte);
        // The test on n also keeps the modulo below from dividing by zero.
        for (int k = 0; k < 4 && n > 0; ++k) {
            auto const debut = alea() % n;
            // Runs from 0 to n - debut inclusive, so the range can be empty or reach exactly the
            // end of the text, but not pass it.
            auto const nombre = alea() % (n - debut + 1);
            s.MetsAttribut(static_cast<typename C::P>(debut), static_cast<typename C::P>(nombre), alea());
        }
        C relu = C::DeserialiseDeJSON(s.SerialiseEnJSON());
        ASSERT_EQ(UnitesDe(relu), texte);
        ASSERT_EQ(SegmentsDe(relu), SegmentsDe(s));
    }
}

TYPED_TEST(FormesDeuxInstances, TruncatedAndDamagedTextNeverYieldsBadRuns)
{
    using C = TypeParam;
    // The two-byte character makes some cuts and replacements fall inside a UTF-8 sequence. The
    // overlapping runs give several sets and positions to damage.
    C s = Fabrique<C>(u"h\u00E9llo w", {{0, 2, 1}, {1, 4, 6}, {5, 7, 9}});
    std::string const complet = UTF8De(s.SerialiseEnJSON());
    // Succeeding with segments that fit and failing with a library exception are both accepted. An
    // exception of another type leaves the lambda and fails the test.
    auto lis = [](std::string const &texte) {
        try {
            C relu = C::DeserialiseDeJSON(Texte<C>(UniChaine(texte, UniChaine::kCodageUTF8).Texte()));
            VerifieSegmentsDansLeTexte(relu);
        } catch (Json::exception const &) {
            // Syntax errors and a text of the wrong kind are the library's errors.
        }
    };
    // Starts with the empty text and stops one byte short of the complete one.
    for (std::size_t k = 0; k < complet.size(); ++k)
        lis(complet.substr(0, k));
    // Structural characters break the syntax. A sign, digit, point or "e" written over a number
    // can instead leave valid JSON with a negative, fractional or huge position, which is what the
    // segment check is after.
    std::string const remplacements = "{}[]\":,-09e.ax \\";
    for (std::size_t k = 0; k < complet.size(); ++k)
        for (char r : remplacements) {
            std::string abime = complet;
            abime[k] = r;
            lis(abime);
        }
}

TYPED_TEST(FormesDeuxInstances, DeeplyNestedInputIsRefusedQuietly)
{
    using C = TypeParam;
    // This is well-formed JSON, only very deep. It must end as an empty string, like the plain
    // array in the reading table, without exhausting the stack.
    std::u16string profond(100000, u'[');
    profond.append(100000, u']');
    EXPECT_TRUE(C::DeserialiseDeJSON(Texte<C>(profond)).EstVide());
    // Here the depth sits inside the runs member. Its one element is an array and not an object,
    // so the runs are dropped while the text "x" is kept.
    std::u16string runs = u"{\"_dib30\":\"x\",\"_dib97\":[" + std::u16string(50000, u'[') +
                          std::u16string(50000, u']') + u"]}";
    C relu = C::DeserialiseDeJSON(Texte<C>(runs));
    EXPECT_EQ(UnitesDe(relu), u"x");
    EXPECT_TRUE(relu.Attributs().empty());
}

} // namespace
