/*
 * Checks how word identifiers are written as text fragments and read back, and how they compare. A
 * universal fragment is a language tag, a kind letter, a Base64 body and four check-sum digits;
 * the tests build identifiers, encode them, decode the result and compare fields, or feed in fixed
 * strings and damaged ones. Universal decoding reports failure through an empty optional, while
 * the external decoder returns a plain object whose fields show what was read. Most tests walk a
 * table of named cases, with SCOPED_TRACE putting the case name in any failure message.
 */
#include "libparlance/text/IdentificateurMotUniversel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/constants/ConstantesIdentificateurMot.h"

namespace {

UniChaine U(std::u16string_view v)
{
    return UniChaine(v);
}

nbk::ListeC<unsigned char> Flexions(std::initializer_list<unsigned char> l)
{
    nbk::ListeC<unsigned char> r;
    for (unsigned char f : l)
        r.Ajoute(f);
    return r;
}

// Copies the list into a standard vector, which GoogleTest can compare and print element by
// element; order counts in the comparison.
std::vector<unsigned char> V(nbk::ListeC<unsigned char> const &l)
{
    return std::vector<unsigned char>(l.begin(), l.end());
}

// Exposes the protected check-sum routines.
struct Somme : IdentificateurMotUniversel {
    using IdentificateurMotUniversel::EstValideCheckSum;
    using IdentificateurMotUniversel::RetireCheckSum;
    // Works in place: the digits are appended to the caller's text, so "abc" becomes "abc393f".
    void Ajoute(UniChaine &t) const { AjouteCheckSum(t); }
};

// Gives every field a non-default value, so a field lost on the way through a fragment shows up as
// a difference. The inflections 0, 3 and 255 take in both ends of the unsigned char range, and
// "cœur" holds a character above 0xFF.
IdentificateurMotUniversel Complet(eLangue langue)
{
    return IdentificateurMotUniversel(langue, nbk::ChaineN(std::u16string_view(u"FR-ext")), 123456, 77, U(u"nom f."),
                                      U(u"cœur"), U(u"pré"), U(u"suf"), U(u"avoir à cœur"), 2, 9,
                                      Flexions({0, 3, 255}));
}

// The order of kTiretsJoints matters as well as its content: hyphen then U+2060 (word joiner)
// comes first, joiner then hyphen second, the bare hyphen last.
TEST(ConstantesIdentificateurMot, Values)
{
    EXPECT_EQ(kEtiquetteLangueFR, U(u"FR"));
    EXPECT_EQ(kEtiquetteLangueEN, U(u"EN"));
    EXPECT_EQ(kEtiquetteSansLangue, U(u"**"));
    EXPECT_EQ(kEtiquetteLangueAM, U(u"AM"));
    EXPECT_EQ(kTypeFragmentUniversel, U(u"U"));
    EXPECT_EQ(kTypeFragmentExterne, U(u"E"));
    EXPECT_EQ(kTiretsJoints[0], U(u"-\u2060"));
    EXPECT_EQ(kTiretsJoints[1], U(u"\u2060-"));
    EXPECT_EQ(kTiretsJoints[2], U(u"-"));
}

// Follows one text through adding, validating and removing the sum. The closing comparison uses
// U+0161 and U+0061, which share the low byte 0x61: a sum fed with low bytes alone would give the
// same result for both.
TEST(IdentificateurMotUniversel, CheckSum)
{
    Somme s;
    UniChaine t = U(u"abc");
    s.Ajoute(t);
    EXPECT_EQ(t, U(u"abc393f"));
    EXPECT_TRUE(Somme::EstValideCheckSum(t));
    EXPECT_TRUE(Somme::EstValideCheckSum(U(u"abc393F"))); // either case
    EXPECT_FALSE(Somme::EstValideCheckSum(U(u"abd393f")));
    // Three characters cannot hold a four-digit sum, so the text is refused.
    EXPECT_FALSE(Somme::EstValideCheckSum(U(u"393")));
    EXPECT_TRUE(Somme::EstValideCheckSum(U(u"0000"))); // the empty text's sum
    Somme::RetireCheckSum(t);
    EXPECT_EQ(t, U(u"abc"));
    // A text of exactly four characters with no sum of its own comes back whole instead of being
    // emptied.
    UniChaine quatre = U(u"abcd");
    Somme::RetireCheckSum(quatre);
    EXPECT_EQ(quatre, U(u"abcd"));
    // A unit above 0xFF feeds both its bytes.
    EXPECT_NE(IdentificateurMotUniversel::SommeControle(U(u"\u0161")),
              IdentificateurMotUniversel::SommeControle(U(u"\u0061")));
}

TEST(IdentificateurMotUniversel, CheckSumTableBuiltOnceAcrossThreads)
{
    std::vector<std::thread> fils;
    // The threads only count their correct results here; the assertion is made once on the main
    // thread. The counter is atomic because the increments may run at the same time.
    std::atomic<int> justes{0};
    for (int i = 0; i < 4; ++i)
        fils.emplace_back([&] {
            if (IdentificateurMotUniversel::SommeControle(U(u"abc")) == 0x393f)
                ++justes;
        });
    // Joining comes before the count is read, so all four results are in. It is also required
    // before the vector goes away: destroying a std::thread that is still joinable ends the
    // program.
    for (auto &f : fils)
        f.join();
    EXPECT_EQ(justes.load(), 4);
}

// Tag and kind are judged separately. "frU" has an invalid tag yet still counts as universal, and
// "AMx" has a valid tag but is neither universal nor external. A valid tag does not imply a known
// language either: "**" and "AM" are accepted and give Invalide.
TEST(IdentificateurMotUniversel, LanguageTagsAndKinds)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        bool valide;
        eLangue langue;
        bool universel, externe;
    } const kCas[] = {
        {"french", u"FRU", true, eLangue::Francais, true, false},
        {"english", u"ENE", true, eLangue::Anglais, false, true},
        {"none", u"**U", true, eLangue::Invalide, true, false},
        {"am", u"AMx", true, eLangue::Invalide, false, false},
        {"lowercase", u"frU", false, eLangue::Invalide, true, false},
        {"short", u"F", false, eLangue::Invalide, false, false},
        {"tagOnly", u"EN", true, eLangue::Anglais, false, false},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Starts from a value that no row expects, so the check on l proves that DonneLangue
        // writes its output even when it returns false, as for "frU" and "F".
        eLangue l = eLangue::Autre;
        EXPECT_EQ(IdentificateurMotUniversel::DonneLangue(U(c.texte), l), c.valide);
        EXPECT_EQ(l, c.langue);
        EXPECT_EQ(IdentificateurMotUniversel::EstFragmentUniversel(U(c.texte)), c.universel);
        EXPECT_EQ(IdentificateurMotUniversel::EstFragmentExterne(U(c.texte)), c.externe);
    }
}

TEST(IdentificateurMotUniversel, RoundTrips)
{
    struct Cas {
        char const *nom;
        IdentificateurMotUniversel id;
        // Expected first three characters: the two-character language tag followed by the kind
        // letter U.
        std::u16string debut;
    } const kCas[] = {
        {"french", Complet(eLangue::Francais), u"FRU"},
        {"english", Complet(eLangue::Anglais), u"ENU"},
        {"noLanguage", Complet(eLangue::Invalide), u"**U"},
        {"short", IdentificateurMotUniversel(eLangue::Francais, nbk::ChaineN(), U(u"été"), U(u"")), u"FRU"},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        UniChaine const f = c.id.FragmentEncoday();
        EXPECT_EQ(f.SousChaine(0, 3), U(c.debut));
        std::optional<IdentificateurMotUniversel> const lu = IdentificateurMotUniversel::DecodeFragment(f);
        // Must be an ASSERT, since the lines below dereference the optional.
        ASSERT_TRUE(lu.has_value());
        // Equality leaves out the dictionary identity and the inflections (see EqualityAndOrder),
        // so both are compared on their own below. Without those checks, a fragment that dropped
        // them would still pass.
        EXPECT_TRUE(*lu == c.id);
        EXPECT_EQ(std::u16string(lu->IdentDico().Prete()), std::u16string(c.id.IdentDico().Prete()));
        EXPECT_EQ(V(lu->NosFlexions()), V(c.id.NosFlexions()));
        EXPECT_EQ(lu->NoMotParent(), c.id.NoMotParent());
        EXPECT_EQ(lu->ChaineLocution(), c.id.ChaineLocution());
    }
    // Another language has no tag: its fragment does not decode.
    EXPECT_FALSE(IdentificateurMotUniversel::DecodeFragment(Complet(eLangue::Autre).FragmentEncoday()).has_value());
}

// Fragments written by hand (Base64 and CRC-16/ARC computed apart from this code).
TEST(IdentificateurMotUniversel, HandMadeFragmentsAndOlderVersions)
{
    // Version 3: type 0, "FR", word 42, parent 7, category 5, "nom", "été", inflections 1 and 4.
    auto v3 = IdentificateurMotUniversel::DecodeFragment(U(u"FRUAwAAAABGUgAqAAAABwAAAAUAAACDbm9thcOpdMOpgICAggEEde91"));
    // Stops the test here on failure, because v3 is dereferenced from the next line on.
    ASSERT_TRUE(v3.has_value());
    EXPECT_EQ(v3->Langue(), eLangue::Francais);
    EXPECT_EQ(std::u16string(v3->IdentDico().Prete()), u"FR");
    EXPECT_EQ(v3->NoMot(), 42u);
    EXPECT_EQ(v3->NoMotParent(), 7u);
    EXPECT_EQ(v3->NoCateg(), 5u);
    EXPECT_EQ(v3->CategExterne(), U(u"nom"));
    EXPECT_EQ(v3->Graphie(), U(u"été"));
    EXPECT_EQ(V(v3->NosFlexions()), (std::vector<unsigned char>{1, 4}));

    // Version 1: empty identity with code byte 255 reads as "FR"; no inflections.
    auto v1 = IdentificateurMotUniversel::DecodeFragment(U(u"FRUAQAAAAAA/yoAAAAHAAAABQAAAINub22Fw6l0w6mAgIA=ce2a"));
    ASSERT_TRUE(v1.has_value());
    EXPECT_EQ(std::u16string(v1->IdentDico().Prete()), u"FR");
    EXPECT_EQ(v1->NoMot(), 42u);
    EXPECT_EQ(v1->Graphie(), U(u"été"));
    EXPECT_TRUE(v1->NosFlexions().EstVide());

    // Version 2 under the tag "AM": language 0, no code byte, no inflections.
    auto v2 = IdentificateurMotUniversel::DecodeFragment(
        U(u"AMUAgIAAABFTgAJAAAAAAAAAAMAAACAjnBvbW1lIGRlIHRlcnJlhHByw6mAg2xvYw==c933"));
    ASSERT_TRUE(v2.has_value());
    EXPECT_EQ(v2->Langue(), eLangue::Invalide);
    EXPECT_EQ(v2->Type(), 2u);
    // The dictionary identity is read from the body and does not follow the tag: the tag "AM" gave
    // Invalide as the language, while the identity is "EN".
    EXPECT_EQ(std::u16string(v2->IdentDico().Prete()), u"EN");
    EXPECT_EQ(v2->NoMot(), 9u);
    EXPECT_EQ(v2->NoCateg(), 3u);
    EXPECT_EQ(v2->Graphie(), U(u"pomme de terre"));
    EXPECT_EQ(v2->Prefixe(), U(u"pré"));
    EXPECT_EQ(v2->ChaineLocution(), U(u"loc"));
    // Written again, an identifier of language 0 carries "**".
    EXPECT_EQ(v2->FragmentEncoday().SousChaine(0, 3), U(u"**U"));
}

// Covers two layers of refusal. Changing a character of a finished fragment exercises the check
// sum; signing a bad body afresh gets past the sum and exercises the reading of the body, tag and
// kind.
TEST(IdentificateurMotUniversel, DamagedFragmentsGiveNoValue)
{
    UniChaine const bon = Complet(eLangue::Francais).FragmentEncoday();
    std::u16string const t = bon.Texte();
    // Every single character changed: the check sum fails (or, for its own digits,
    // no longer matches), and nothing is thrown.
    for (std::size_t i = 0; i < t.size(); ++i) {
        std::u16string m = t;
        // Guarantees a real change at each position: an 'A' becomes 'B', and anything else becomes
        // 'A'.
        m[i] = m[i] == u'A' ? u'B' : u'A';
        // Spots a change of letter case alone within the last four characters. If the digit was
        // 'a', it became 'A', and both give 0x61 once 0x20 is set; the fragment is then still
        // valid and must not be expected to fail. A digit 'b' turned into 'A' gives 0x62 against
        // 0x61, so it is checked.
        bool const seulCasse = i >= t.size() - 4 && (m[i] | 0x20) == (t[i] | 0x20);
        if (!seulCasse) {
            EXPECT_FALSE(IdentificateurMotUniversel::DecodeFragment(U(m)).has_value()) << i;
        }
    }
    // Upper-case check-sum digits are accepted.
    std::u16string majuscules = t;
    // Touches the last four characters only, as the Base64 body is case-sensitive. Subtracting
    // 0x20 turns 'f' (0x66) into 'F' (0x46); decimal digits pass through unchanged.
    std::transform(majuscules.end() - 4, majuscules.end(), majuscules.end() - 4,
                   [](char16_t c) { return c >= u'a' && c <= u'f' ? char16_t(c - 0x20) : c; });
    EXPECT_TRUE(IdentificateurMotUniversel::DecodeFragment(U(majuscules)).has_value());

    // Bodies that cannot be read, with a valid check sum: truncated Base64, not
    // Base64, an inflection count beyond the data, an empty body.
    Somme s;
    // Takes a text without digits and returns it with a matching sum, so that a refusal in the
    // cases below must come from something other than the check sum.
    auto signe = [&](std::u16string texte) {
        UniChaine u = U(texte);
        s.Ajoute(u);
        return u;
    };
    // The good fragment without its four digits, ready to be cut and signed again. The last loop
    // of this test signs each shorter prefix, starting with the empty text, which becomes "0000".
    // It ignores the decoded values and only requires that no call throws.
    std::u16string const corps = t.substr(0, t.size() - 4);
    // "wrongKind" and "badTag" carry the body of the readable version 3 fixture and change only
    // the first three characters, so the tag and kind alone cause the refusal. "empty" is the one
    // case passed without a sum.
    struct Cas {
        char const *nom;
        UniChaine fragment;
    } const kCas[] = {
        {"truncatedBody", signe(corps.substr(0, corps.size() / 2))},
        {"notBase64", signe(u"FRU#$%")},
        {"emptyBody", signe(u"FRU")},
        {"nonAscii", signe(u"FRUAwé")},
        // The version-3 fixture with its inflection count raised to 127 (0xFF).
        {"countBeyondData", signe(u"FRUAwAAAABGUgAqAAAABwAAAAUAAACDbm9thcOpdMOpgICA/wEE")},
        {"wrongKind", signe(u"FREAwAAAABGUgAqAAAABwAAAAUAAACDbm9thcOpdMOpgICAggEE")},
        {"badTag", signe(u"XXUAwAAAABGUgAqAAAABwAAAAUAAACDbm9thcOpdMOpgICAggEE")},
        {"empty", U(u"")},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_FALSE(IdentificateurMotUniversel::DecodeFragment(c.fragment).has_value());
    }
    // Every truncation of a good fragment, re-signed.
    for (std::size_t n = 0; n < corps.size(); ++n)
        IdentificateurMotUniversel::DecodeFragment(signe(corps.substr(0, n)));
}

// A joiner is dropped only as part of a joined hyphen, and only one joined hyphen is replaced: in
// "both" the leading one becomes "-" while the trailing one keeps its U+2060. A joiner with no
// hyphen beside it stays.
TEST(IdentificateurMotUniversel, SpellingNormalisation)
{
    struct Cas {
        char const *nom;
        std::u16string graphie, attendue;
    } const kCas[] = {
        {"joinedHyphenFirst", u"-\u2060ment", u"-ment"},
        {"joinedHyphenLast", u"anti\u2060-", u"anti-"},
        {"both", u"-\u2060x\u2060-", u"-x\u2060-"},
        {"plain", u"porte-monnaie", u"porte-monnaie"},
        {"joinerAlone", u"\u2060", u"\u2060"},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // The short and the full constructor are both tried, since each has to normalise the
        // spelling it receives.
        IdentificateurMotUniversel const a(eLangue::Francais, nbk::ChaineN(), U(c.graphie), U(u""));
        EXPECT_EQ(a.Graphie(), U(c.attendue));
        IdentificateurMotUniversel const b(eLangue::Francais, nbk::ChaineN(), 1, 2, U(u""), U(c.graphie), U(u""),
                                           U(u""), U(u""), 0, 0, {});
        EXPECT_EQ(b.Graphie(), U(c.attendue));
    }
}

TEST(IdentificateurMotUniversel, EqualityAndOrder)
{
    IdentificateurMotUniversel const a = Complet(eLangue::Francais);
    IdentificateurMotUniversel const autreDico(eLangue::Francais, nbk::ChaineN(std::u16string_view(u"XX")), 123456,
                                               77, U(u"nom f."), U(u"cœur"), U(u"pré"), U(u"suf"),
                                               U(u"avoir à cœur"), 2, 9, Flexions({1}));
    EXPECT_TRUE(a == autreDico); // identity and inflections do not take part
    IdentificateurMotUniversel const autreParent(eLangue::Francais, nbk::ChaineN(), 123456, 77, U(u"nom f."),
                                                 U(u"cœur"), U(u"pré"), U(u"suf"), U(u"avoir à cœur"), 2, 10, {});
    // Identity and inflections differ here too, but they are ignored, so the result rests on the
    // one other changed argument, 10 in place of 9.
    EXPECT_FALSE(a == autreParent);

    // The lambda takes the category before the word number, the order in which they are compared,
    // while the constructor wants the number first. The two are therefore swapped in the call.
    auto mot = [](eLangue l, std::u16string g, unsigned categ, unsigned no) {
        return IdentificateurMotUniversel(l, nbk::ChaineN(), no, categ, U(u""), U(g), U(u""), U(u""), U(u""), 0, 0,
                                          {});
    };
    // Each row decides on one criterion while a later one points the other way where possible. In
    // "thenCategory", category 1 precedes 2 although word 9 is greater than word 1. In
    // "collationNotCodeUnits", é (0xE9) would follow e (0x65) by code units, yet "été" must come
    // first; in "caseByCollation", 'a' (0x61) would likewise follow 'A' (0x41).
    struct Cas {
        char const *nom;
        IdentificateurMotUniversel a, b;
        bool avant;
    } const kCas[] = {
        {"languageFirst", mot(eLangue::Francais, u"z", 0, 0), mot(eLangue::Anglais, u"a", 0, 0), true},
        {"collationNotCodeUnits", mot(eLangue::Francais, u"été", 0, 0), mot(eLangue::Francais, u"ezz", 0, 0), true},
        {"caseByCollation", mot(eLangue::Francais, u"abc", 0, 0), mot(eLangue::Francais, u"Abd", 0, 0), true},
        {"thenCategory", mot(eLangue::Francais, u"a", 1, 9), mot(eLangue::Francais, u"a", 2, 1), true},
        {"thenWord", mot(eLangue::Francais, u"a", 1, 1), mot(eLangue::Francais, u"a", 1, 2), true},
        {"equal", mot(eLangue::Francais, u"a", 1, 1), mot(eLangue::Francais, u"a", 1, 1), false},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.a < c.b, c.avant);
        // The reverse comparison must be false whenever the first is true, or the order could not
        // be used for sorting. The "equal" row needs no reverse check, as its two sides are built
        // alike.
        if (c.avant) {
            EXPECT_FALSE(c.b < c.a);
        }
    }
}

// External fragments have no check-sum digits, so damage is noticed only while reading the body.
// How much survives depends on where reading stops: "notExternal" keeps the language of its tag,
// whereas a damaged body loses even that and gives Invalide.
TEST(IdentificateurMotExterne, Fragments)
{
    struct Cas {
        char const *nom;
        std::u16string fragment;
        eLangue langue;
        // In the version 2 and 3 rows a space or an inner hyphen goes with type 2. The version 4
        // row holds 1 although "ice cream" contains a space, so a type recomputed from the
        // spelling would fail there.
        unsigned int noMot, type;
        std::u16string graphie, prefixe;
    } const kCas[] = {
        // Version 2 with a space between two words: a locution.
        {"v2Locution", u"FREAgAAAABGUgAMAAAAgm5jjnBvbW1lIGRlIHRlcnJl", eLangue::Francais, 12, 2, u"pomme de terre", u""},
        // Version 1: no type field.
        {"v1", u"FREAUZSAAwAAACCbmOEY2hhdA==", eLangue::Francais, 12, 0, u"chat", u""},
        // Version 3: prefix and suffix; a hyphen is a separator in the middle.
        {"v3", u"FREAwEAAABFTgANAAAAgIp3ZWxsLWJlaW5ng3ByZYNzdWY=", eLangue::Francais, 13, 2, u"well-being", u"pre"},
        // Version 4: the type is kept as stored.
        {"v4", u"FREBAEAAABFTgANAAAAgIlpY2UgY3JlYW2AgA==", eLangue::Francais, 13, 1, u"ice cream", u""},
        {"notExternal", u"ENUAwAAAA", eLangue::Anglais, 0, 0, u"", u""},
        {"badTag", u"XXEAwAAAA", eLangue::Invalide, 0, 0, u"", u""},
        // Damaged bodies give the default object.
        {"truncated", u"FREAgAAAABGUgAMAAAAgm5jjnBv", eLangue::Invalide, 0, 0, u"", u""},
        {"notBase64", u"FRE!!", eLangue::Invalide, 0, 0, u"", u""},
        {"emptyBody", u"FRE", eLangue::Invalide, 0, 0, u"", u""},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        IdentificateurMotExterne const e = IdentificateurMotExterne::DecodeFragment(U(c.fragment));
        EXPECT_EQ(e.Langue(), c.langue);
        EXPECT_EQ(e.NoMot(), c.noMot);
        EXPECT_EQ(e.Type(), c.type);
        EXPECT_EQ(e.Graphie(), U(c.graphie));
        EXPECT_EQ(e.Prefixe(), U(c.prefixe));
    }
    // A version of 16 or more carries nothing more.
    IdentificateurMotExterne const v16 = IdentificateurMotExterne::DecodeFragment(U(u"ENEEA=="));
    // The language comes from the tag and is kept, even though nothing is taken from the body.
    EXPECT_EQ(v16.Langue(), eLangue::Anglais);
    EXPECT_EQ(v16.NoMot(), 0u);
}

TEST(ReferenceIdentificateurPhrase, ComparesItsBytes)
{
    // The braces zero all sixteen bytes, so only the bytes set below differ from zero.
    boost::uuids::uuid u1{}, u2{};
    u1.data[0] = 1;
    u2.data[0] = 1;
    // Differs from u1 in the last byte only, so the comparison has to reach the end. The value
    // 0x80 also requires unsigned bytes: read as signed it would be -128, and b would sort before
    // a.
    u2.data[15] = 0x80;
    ReferenceIdentificateurPhrase const zero, a(u1), b(u2);
    EXPECT_TRUE(zero < a);
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_TRUE(a != b);
    // Built a second time from the same bytes, so equality depends on content and not on being the
    // same object.
    EXPECT_TRUE(a == ReferenceIdentificateurPhrase(u1));
}

} // namespace
