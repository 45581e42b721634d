/*
 * Splits char16_t text at separators and joins it back, comparing each result with a written list.
 * One table of cases goes through the static splits and the token-by-token reading for both string
 * types, and a second template follows the position a tokenizer holds while tokens and the rest
 * are taken. Results are first copied into std::u16string lists, so both string types share the
 * same expected values. The later tests cover the free functions on UniChaine, where a backslash
 * lets a part contain the separator, and check that an escaped split undoes an escaped join.
 */
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "libcorekit/lexicon/Jetoniseur.h"

using nbk::ChaineN;
using nbk::JetoniseurChaineN;
using nbk::JetoniseurUniChaine;
using Textes = std::vector<std::u16string>;

namespace {

std::u16string Texte(ChaineN const &c)
{
    return std::u16string(c.Prete());
}

std::u16string Texte(UniChaine const &c)
{
    return c.Texte();
}

// The element type selects the Texte overload, so a vector or a list of either string type becomes
// the same comparable list.
template <typename Conteneur>
Textes Textes_(Conteneur const &c)
{
    Textes r;
    for (auto const &s : c)
        r.push_back(Texte(s));
    return r;
}

UniChaine U(std::u16string_view v)
{
    return UniChaine(v);
}

std::string U8(std::u16string_view v)
{
    // The bytes are copied into the std::string before the temporary UniChaine is destroyed at the
    // end of the expression.
    return std::string(UniChaine(v).PreteUTF8());
}

struct CasJetons {
    std::u16string_view texte;
    std::u16string_view separateurs;
    // When false, each character of separateurs separates by itself; when true, the whole text is
    // one separator, so "a--b-c" at "--" keeps "b-c" together.
    bool sequence;
    bool garderVides;
    Textes attendu;
};

// With empty tokens kept, a text gives one token more than it has separators: "," gives two empty
// ones and an empty text gives one. A sequence is matched from the left without overlap, so
// "a---b" at "--" leaves "-b".
CasJetons const kCasJetons[] = {
    {u"a,,b", u",", false, false, {u"a", u"b"}},
    {u"a,,b", u",", false, true, {u"a", u"", u"b"}},
    {u"a,b,", u",", false, true, {u"a", u"b", u""}},
    {u"a,b,", u",", false, false, {u"a", u"b"}},
    {u",", u",", false, true, {u"", u""}},
    {u"", u",", false, true, {u""}},
    {u"", u",", false, false, {}},
    {u"a;b,c", u",;", false, false, {u"a", u"b", u"c"}},
    {u"abc", u",", false, true, {u"abc"}},
    {u"a--b-c", u"--", true, false, {u"a", u"b-c"}},
    {u"--a----b--", u"--", true, true, {u"", u"a", u"", u"b", u""}},
    {u"--a----b--", u"--", true, false, {u"a", u"b"}},
    {u"a---b", u"--", true, true, {u"a", u"-b"}},
    {u"a-b", u"-", true, true, {u"a", u"b"}},
    // The sequence is one separator: its characters alone do not separate.
    {u"a;,b,;c", u";,", true, true, {u"a", u"b,;c"}},
    // Exact comparison: neither case nor accents are folded.
    {u"aAbéce", u"ae", false, true, {u"", u"Ab\u00e9c", u""}},
    {u"x\U0001F600y", u"\U0001F600", true, true, {u"x", u"y"}},
    // An empty set or sequence separates nothing.
    {u"a,b", u"", false, true, {u"a,b"}},
    {u"a,b", u"", true, false, {u"a,b"}},
    {u"", u"", true, false, {}},
};

template <typename Chaine, typename Jetoniseur>
void VerifieJetons()
{
    for (CasJetons const &c : kCasJetons) {
        SCOPED_TRACE("\"" + U8(c.texte) + "\" at \"" + U8(c.separateurs) + "\"" + (c.sequence ? " as a sequence" : "") +
                     (c.garderVides ? " keeping empty tokens" : ""));
        Chaine const texte(c.texte);
        Chaine const separateurs(c.separateurs);
        // The static functions take garderVides before sequence, while the constructor used below
        // takes only sequence: keeping empty tokens is decided at each ProchainJeton call.
        EXPECT_EQ(Textes_(Jetoniseur::Jetonise(texte, separateurs, c.garderVides, c.sequence)), c.attendu);
        EXPECT_EQ(Textes_(Jetoniseur::JetoniseListeT(texte, separateurs, c.garderVides, c.sequence)), c.attendu);
        // The overloads taking a single char16_t have no sequence argument, so only rows with a
        // set of exactly one character can be given to them.
        if (!c.sequence && c.separateurs.size() == 1) {
            EXPECT_EQ(Textes_(Jetoniseur::Jetonise(texte, c.separateurs[0], c.garderVides)), c.attendu);
            EXPECT_EQ(Textes_(Jetoniseur::JetoniseListeT(texte, c.separateurs[0], c.garderVides)), c.attendu);
        }

        // One by one: past the last token the tokenizer says so and gives empty strings.
        Jetoniseur j(texte, separateurs, c.sequence);
        Textes unParUn;
        // The bound of 100 turns a tokenizer that never reaches its end into a failed comparison
        // instead of an endless loop.
        for (int garde = 0; j.ResteDesJetons() && garde < 100; ++garde) {
            Chaine jeton = j.ProchainJeton(c.garderVides);
            // When empty tokens are skipped, the last call can still return an empty string: after
            // "b" in "a,b," a token remains, but only an empty one. That result means nothing was
            // found and must not be counted.
            if (c.garderVides || !jeton.EstVide())
                unParUn.push_back(Texte(jeton));
        }
        EXPECT_EQ(unParUn, c.attendu);
        EXPECT_FALSE(j.ResteDesJetons());
        EXPECT_TRUE(j.ProchainJeton(true).EstVide());
        EXPECT_TRUE(j.ToutLeReste().EstVide());
    }
}

} // namespace

TEST(Jetoniseur, CasesOnChaineN)
{
    VerifieJetons<ChaineN, JetoniseurChaineN>();
}

TEST(Jetoniseur, CasesOnUniChaine)
{
    VerifieJetons<UniChaine, JetoniseurUniChaine>();
}

template <typename Chaine, typename Jetoniseur>
void VerifieReste()
{
    Chaine const texte(std::u16string_view(u"a,b,c"));
    // The view is built explicitly so that the same line compiles for both string types.
    Chaine const virgule(std::u16string_view(u","));

    Jetoniseur j(texte, virgule);
    EXPECT_EQ(Texte(j.ProchainJeton(true)), u"a");
    EXPECT_EQ(Texte(j.ToutLeResteSansAvancer()), u"b,c");
    EXPECT_TRUE(j.ResteDesJetons());
    EXPECT_EQ(Texte(j.ProchainJeton(true)), u"b");

    // A copy carries the position and goes on by itself.
    Jetoniseur copie = j;
    // Taking the rest moves j to its end, while copie, made before this call, still has "c" to
    // give.
    EXPECT_EQ(Texte(j.ToutLeReste()), u"c");
    EXPECT_FALSE(j.ResteDesJetons());
    EXPECT_TRUE(j.ToutLeResteSansAvancer().EstVide());
    EXPECT_EQ(Texte(copie.ProchainJeton(true)), u"c");
    EXPECT_FALSE(copie.ResteDesJetons());

    // After a separator at the very end, the rest is empty but one empty token remains.
    Jetoniseur fin(Chaine(std::u16string_view(u"a,")), virgule);
    EXPECT_EQ(Texte(fin.ProchainJeton(true)), u"a");
    // ResteDesJetons tells whether a token remains, not whether characters do, so a loop that
    // tested for an empty rest would lose the final empty token of "a,".
    EXPECT_TRUE(fin.ResteDesJetons());
    EXPECT_TRUE(fin.ToutLeResteSansAvancer().EstVide());
    EXPECT_TRUE(fin.ProchainJeton(true).EstVide());
    EXPECT_FALSE(fin.ResteDesJetons());

    // Skipping empty tokens runs over any number of separators in one call.
    Jetoniseur saut(Chaine(std::u16string_view(u",,,a,,,")), virgule);
    EXPECT_EQ(Texte(saut.ProchainJeton(false)), u"a");
    // Only separators are left after "a", so this call consumes them all and returns an empty
    // string, which is how a caller that skips empty tokens learns that there was no other.
    EXPECT_TRUE(saut.ProchainJeton(false).EstVide());
    EXPECT_FALSE(saut.ResteDesJetons());

    // The tokenizer keeps its own copies.
    Chaine source(std::u16string_view(u"x;y"));
    Jetoniseur propre(source, Chaine(std::u16string_view(u";")));
    source = Chaine(std::u16string_view(u"changed"));
    EXPECT_EQ(Texte(propre.ToutLeReste()), u"x;y");
}

TEST(Jetoniseur, RestOfTheTextOnChaineN)
{
    VerifieReste<ChaineN, JetoniseurChaineN>();
}

TEST(Jetoniseur, RestOfTheTextOnUniChaine)
{
    VerifieReste<UniChaine, JetoniseurUniChaine>();
}

TEST(UniChaineJetonise, SplitWithAndWithoutEscapes)
{
    // With escapes on, a backslash pair gives one backslash and a backslash before the separator
    // gives the separator. Thus a\\,b splits after "a\", while a\\\,b is the single part "a\,b". A
    // lone backslash before another character, or at the end, stays as it is.
    struct {
        std::u16string_view texte;
        bool garderVides;
        bool echappements;
        Textes attendu;
    } const cas[] = {
        {u"a,b,c", true, false, {u"a", u"b", u"c"}},
        {u"a,,b,", true, false, {u"a", u"", u"b", u""}},
        {u"a,,b,", false, false, {u"a", u"b"}},
        {u"", true, false, {u""}},
        {u"", false, false, {}},
        {u"", true, true, {u""}},
        {u",", true, true, {u"", u""}},
        {u"a\\,b,c", true, false, {u"a\\", u"b", u"c"}},
        {u"a\\,b,c", true, true, {u"a,b", u"c"}},
        {u"a\\\\,b,c", true, true, {u"a\\", u"b", u"c"}},
        {u"a\\\\\\,b,c", true, true, {u"a\\,b", u"c"}},
        {u"\\,\\,\\,", true, true, {u",,,"}},
        {u"a\\", true, true, {u"a\\"}},
        {u"a\\,", true, true, {u"a,"}},
        // Other escapes are not this function's business.
        {u"a\\nb\\\\n", true, true, {u"a\\nb\\n"}},
        // An escaped separator at the end of a part stays with it, and the separator
        // after it still separates, empty parts dropped or not.
        {u"a\\,,b", true, true, {u"a,", u"b"}},
        {u"a\\,,,b", true, true, {u"a,", u"", u"b"}},
        {u"a\\,,b", false, true, {u"a,", u"b"}},
        {u"a\\,,,b", false, true, {u"a,", u"b"}},
        // A unit that Qt's text conversions would not carry is kept.
        {std::u16string_view(u"\xD800,b", 3), true, false, {std::u16string(1, char16_t(0xD800)), u"b"}},
        {std::u16string_view(u"a\0,b", 4), true, false, {std::u16string(u"a\0", 2), u"b"}},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE("\"" + U8(c.texte) + "\"" + (c.garderVides ? " keeping empty parts" : "") +
                     (c.echappements ? " with escapes" : ""));
        EXPECT_EQ(Textes_(UniChaineJetonise(U(c.texte), u',', c.garderVides, c.echappements)), c.attendu);
        // The list variant is called without an escape argument, so only the rows that treat a
        // backslash as ordinary text apply to it.
        if (!c.echappements) {
            EXPECT_EQ(Textes_(UniChaineJetoniseEnListe(U(c.texte), u',', c.garderVides)), c.attendu);
        }
    }
}

TEST(UniChaineJoindre, JoinsAndEscapesWithAOneCharacterSeparator)
{
    // Escaping acts only with a separator of one character: joined by ", " the parts "a,b" and
    // "c\" go through unchanged. Backslashes are escaped as well as separators, since "a\" and "b"
    // would otherwise join to a\,b and read back as the one part "a,b".
    struct {
        std::u16string_view separateur;
        Textes parties;
        bool echapper;
        std::u16string_view attendu;
    } const cas[] = {
        {u",", {u"a,b", u"c"}, true, u"a\\,b,c"},
        {u",", {u"a,b", u"c"}, false, u"a,b,c"},
        {u",", {u"a\\", u"b"}, true, u"a\\\\,b"},
        {u", ", {u"a,b", u"c\\"}, true, u"a,b, c\\"},
        {u",", {}, true, u""},
        {u",", {u""}, true, u""},
        {u",", {u"", u""}, true, u","},
        {u"", {u"a", u"b"}, true, u"ab"},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE("joined by \"" + U8(c.separateur) + "\"" + (c.echapper ? " with escapes" : ""));
        std::vector<UniChaine> parties;
        for (auto const &p : c.parties)
            parties.push_back(U(p));
        EXPECT_EQ(UniChaineJoindre(U(c.separateur), parties, c.echapper).Texte(), c.attendu);
    }
}

TEST(UniChaineJoindre, EscapedJoinAndSplitGiveThePartsBack)
{
    // An empty list could not come back: it joins to the same empty text as a list of one empty
    // part, and that text splits into one empty part.
    Textes const listes[] = {
        {u"a,b", u"c"},
        {u"a\\", u"b"},
        {u"\\", u",", u"\\,", u",\\"},
        {u"", u"x", u""},
        {u"a,", u"", u"b"},
        {u"\\\\\\", u"end\\"},
        {u"no separator at all"},
    };
    for (Textes const &liste : listes) {
        std::vector<UniChaine> parties;
        for (auto const &p : liste)
            parties.push_back(U(p));
        // For example "a,", "" and "b" join to a\,,,b, where only the second and third commas
        // separate.
        UniChaine const joint = UniChaineJoindre(U(u","), parties, true);
        SCOPED_TRACE(std::string(joint.PreteUTF8()));
        EXPECT_EQ(Textes_(UniChaineJetonise(joint, u',', true, true)), liste);

        // Dropping empty parts during the split must equal removing them from the original list,
        // so an escaped separator at the end of a part must not hide the real one after it.
        Textes nonVides;
        for (auto const &p : liste)
            if (!p.empty())
                nonVides.push_back(p);
        EXPECT_EQ(Textes_(UniChaineJetonise(joint, u',', false, true)), nonVides);
    }
}
