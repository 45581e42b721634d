/*
 * Checks how a sentence is divided into a tree of segments, and how languages are then given to
 * those segments and to the tokens. Most tests walk a table: a described sentence goes through
 * ConstructeurPhrase, receives its marks, is built and segmented, and the text Arbre makes of its
 * tree is compared with an expected string. The language tests first set the controller's
 * identification function, then call Segmente before IdentifieLanguesSegments, since languages are
 * placed on a tree that must already exist. Two threads are used where one sentence waits for
 * another. The last test builds each sentence twice and compares the quick segmentation with the
 * full one.
 */
#include "libparlance/corrector/SegmenteurPhrase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "libparlance/tests/corrector/ArbreSegments.h"
#include "libparlance/tests/fixture/ConstructeurPhrase.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace {

using fixture::ConstructeurPhrase;
using fixture::ControleurPhraseFactice;

using arbresegments::Arbre;

// GoogleTest makes a new instance for each TEST_F, so what one test writes into ctrl
// (identification, analyseEnCours) does not reach the next.
class Segmentation : public ::testing::Test {
protected:
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    // Built from contexte, so it has to stay declared after it: members are constructed in
    // declaration order and destroyed in reverse.
    ControleurPhraseFactice ctrl{contexte};
};

// In an expected string, the number before the bracket is the segment's kind, the bracket is its
// half-open token range, "c" marks a coordinated segment, and braces hold the daughters.
// "0[0,5){2[2,3)}" is thus a root over five tokens with an intrusion holding only token 2.
TEST_F(Segmentation, SentencesAndTheirTrees)
{
    // In a description, a blank or a "|" ends a token, and only the blank is part of the
    // sentence's text. "a (|abcd|) b" gives the five tokens a, (, abcd, ) and b, with nothing
    // between the brackets and the word. The token numbers used by marques and attendu count these
    // pieces from 0.
    struct Cas {
        char const *nom;
        char16_t const *description;
        // Puts on the builder what the text alone does not say, such as paired delimiters or
        // styles. It runs before Construis.
        std::function<void(ConstructeurPhrase &)> marques;
        char const *attendu;
    };
    // A function that does nothing, not an empty std::function: the loop calls marques without
    // testing it, and calling an empty one throws std::bad_function_call.
    auto rien = [](ConstructeurPhrase &) {};
    // An intrusion's segment leaves out its delimiters: Intron(1, 3) on "a (|abcd|) b" gives
    // [2,3). The span is counted from one delimiter to the other: in that text they stand at
    // characters 2 and 7, so 5, while "abc" gives 4 and no segment. Semicolon parts keep the
    // semicolon on their left, so "il pleut ; il vente ." splits at 3. Colons, slashes and dashes
    // open a segment after the sign that runs to the end of its mother, which is why two dashes
    // nest as 8[3,7){8[5,7)}.
    Cas const cas[] = {
        // Intrusions.
        {"parentheses spanning 5 characters", u"a (|abcd|) b",
         [](ConstructeurPhrase &c) { c.Intron(1, 3, eTypeIntronParentheses); }, "0[0,5){2[2,3)}"},
        {"parentheses spanning 4 characters are kept", u"a (|abc|) b",
         [](ConstructeurPhrase &c) { c.Intron(1, 3, eTypeIntronParentheses); }, "0[0,5)"},
        {"[~ without a space", u"a [~|abcd|] b",
         [](ConstructeurPhrase &c) { c.Intron(1, 3, eTypeIntronParentheses); }, "0[0,5)"},
        {"[~ with a space", u"a [~|ab cd|] b",
         [](ConstructeurPhrase &c) { c.Intron(1, 4, eTypeIntronParentheses); }, "0[0,6){2[2,4)}"},
        {"type 8 ends before its last comma", u"x «|a , b ,|» y",
         [](ConstructeurPhrase &c) { c.Intron(1, 6, eTypeIntron8); }, "0[0,8){2[2,5)}"},
        {"a lone delimiter runs to the end", u"a b (|cdef g",
         [](ConstructeurPhrase &c) { c.IntronSeul(2, eTypeIntronParentheses); }, "0[0,5){3[3,5)}"},
        {"a delimiter whose twin is too far to be named opens nothing", u"a b (|cdef g",
         [](ConstructeurPhrase &c) { c.IntronJumeauSature(2, eTypeIntronParentheses); }, "0[0,5)"},
        {"a lone delimiter at the end is nothing", u"a b c (",
         [](ConstructeurPhrase &c) { c.IntronSeul(3, eTypeIntronParentheses); }, "0[0,4)"},
        {"closed here, opened earlier", u"abc def ) ghi",
         [](ConstructeurPhrase &c) { c.IntronOuvertAvant(2, eTypeIntronParentheses); }, "0[0,4){2[0,2)}"},
        {"closed 3 characters in, opened earlier, is nothing", u"ab ) cd e",
         [](ConstructeurPhrase &c) { c.IntronOuvertAvant(1, eTypeIntronParentheses); }, "0[0,4)"},
        {"closed here, opened earlier, the delimiter ignored", u"abc def ) ghi",
         [](ConstructeurPhrase &c) { c.IntronOuvertAvant(2, eTypeIntronParentheses).Style(2, 3, 16); },
         "0[0,4){6[2,3)}"},
        {"closed at the last token, opened earlier", u"abc def ghi )",
         [](ConstructeurPhrase &c) { c.IntronOuvertAvant(3, eTypeIntronParentheses); }, "0[0,4){2[0,3)}"},
        {"opened at the first token, closed later", u"(|abc def ghi",
         [](ConstructeurPhrase &c) { c.IntronFermeApres(0, eTypeIntronParentheses); }, "0[0,4){2[1,4)}"},
        {"opened here, closed later", u"abc (|def ghi",
         [](ConstructeurPhrase &c) { c.IntronFermeApres(1, eTypeIntronParentheses); }, "0[0,4){2[2,4)}"},
        {"nested intrusions", u"a (|b «|cc dd|» e|) f",
         [](ConstructeurPhrase &c) {
             // Delimiters at tokens 1 and 8 give [2,8), those at 3 and 6 give [4,6). The second
             // range lies inside the first, so it becomes its daughter and not its sister.
             c.Intron(1, 8, eTypeIntronParentheses).Intron(3, 6, eTypeIntronGuillemetsDoubles, 2);
         },
         "0[0,10){2[2,8){2[4,6)}}"},
        {"an ignored delimiter", u"a (|abcd|) b",
         [](ConstructeurPhrase &c) { c.Intron(1, 3, eTypeIntronParentheses).Style(1, 2, 16); }, "0[0,5){6[1,2)}"},
        // Italic and attributed passages.
        {"italic passage", u"il dit bonjour à tous", [](ConstructeurPhrase &c) { c.Style(2, 4, 1); },
         "0[0,5){5[2,4)}"},
        {"italic over the whole sentence", u"il dit bonjour", [](ConstructeurPhrase &c) { c.Style(0, 3, 1); },
         "0[0,3)"},
        {"italic from the middle of a word", u"il dit bonjour",
         [](ConstructeurPhrase &c) { c.AttributCaracteres(8, 6, 1); }, "0[0,3)"},
        {"italic without letters", u"il dit 42 !", [](ConstructeurPhrase &c) { c.Style(2, 3, 1); }, "0[0,4)"},
        {"italic over an intrusion and its delimiters", u"a (|bcde|) f",
         [](ConstructeurPhrase &c) { c.Intron(1, 3, eTypeIntronParentheses).Style(1, 4, 1); }, "0[0,5){2[2,3)}"},
        {"italic crossing an intrusion", u"a (|bcde fg|) h",
         [](ConstructeurPhrase &c) { c.Intron(1, 4, eTypeIntronParentheses).Style(0, 3, 1); }, "0[0,6){2[2,4)}"},
        {"italic inside an intrusion", u"a (|bcde fg hi|) j",
         [](ConstructeurPhrase &c) { c.Intron(1, 5, eTypeIntronParentheses).Style(3, 4, 1); },
         "0[0,7){2[2,5){5[3,4)}}"},
        {"left out of the analysis", u"a b c d", [](ConstructeurPhrase &c) { c.Style(1, 3, 16); },
         "0[0,4){6[1,3)}"},
        {"left out over an intrusion turns it", u"a (|bcde|) f",
         [](ConstructeurPhrase &c) { c.Intron(1, 3, eTypeIntronParentheses).Style(2, 3, 16); }, "0[0,5){6[2,3)}"},
        // Semicolons.
        {"semicolon followed by a blank", u"il pleut ; il vente .", rien, "0[0,6){4[0,3)c 4[3,6)c}"},
        {"two semicolons", u"a b ; c d ; e f", rien, "0[0,8){4[0,3)c 4[3,6)c 4[6,8)c}"},
        {"emoticon ;-D", u"il rit ;|-|D et part", rien, "0[0,7)"},
        {"emoticon ;*)", u"il rit ;|*|) et part", rien, "0[0,7)"},
        {"tl;dr", u"tl|;|dr le texte", rien, "0[0,5)"},
        {"I;ll then a space", u"I|;|ll go home", rien, "0[0,5)"},
        {"don;t", u"I don|;|t know", rien, "0[0,5)"},
        {"semicolon inside an intrusion", u"a (|b ; c|) d",
         [](ConstructeurPhrase &c) { c.Intron(1, 5, eTypeIntronParentheses); },
         "0[0,7){2[2,5){4[2,4)c 4[4,5)c}}"},
        {"semicolon around an intrusion", u"a (|bcde|) ; e f",
         [](ConstructeurPhrase &c) { c.Intron(1, 3, eTypeIntronParentheses); },
         "0[0,7){4[0,5)c{2[2,3)} 4[5,7)c}"},
        // Colons, slashes and dashes.
        {"colon between words", u"voici : la liste", rien, "0[0,4){8[2,4)}"},
        {"colon after http", u"va sur http|:|//x.fr ici", rien, "0[0,6)"},
        {"colon in a time", u"à 10|:|30 pile", rien, "0[0,5)"},
        {"slash in km/h", u"5 km|/|h sur la route", rien, "0[0,7)"},
        {"slash between digits", u"a 1|/|2 b", rien, "0[0,5)"},
        {"slash in et/ou", u"lui et|/|ou elle", rien, "0[0,5){8[3,5)}"},
        {"slash second to last", u"a b|/|c", rien, "0[0,4){8[3,4)}"},
        {"dashes around an aside", u"il vient - enfin - ce soir", rien, "0[0,7){8[3,7){8[5,7)}}"},
        {"hyphens inside a word", u"arc|-|en|-|ciel ici", rien, "0[0,6)"},
        {"colon inside a left-out passage", u"a b|:| c d", [](ConstructeurPhrase &c) { c.Style(1, 4, 16); },
         "0[0,5){6[1,4)}"},
    };
    // The case name is streamed into both expectations, because a failure in a table would
    // otherwise not tell which sentence it came from.
    for (Cas const &c : cas) {
        ConstructeurPhrase constructeur(c.description);
        c.marques(constructeur);
        auto p = constructeur.Construis();
        p->Segmente(false);
        // Both the ranges and the nesting are compared in one string, so a segment too many fails
        // the case just as a missing one does. "0[0,4)" therefore also asserts that the sentence
        // was left uncut.
        EXPECT_EQ(Arbre(p->DonneSegmentRacine()), c.attendu) << c.nom;
        // Segmenting again starts from a fresh tree.
        p->Segmente(true);
        // With true, Segmente leaves only a root over the whole sentence: "a (|abcd|) b", which
        // had a daughter a moment ago, now gives "0[0,5)". The last test relies on this bare root.
        EXPECT_EQ(Arbre(p->DonneSegmentRacine()), "0[0," + std::to_string(p->NbJetons()) + ")") << c.nom;
    }
}

// A sentence with too many tokens to be analysed whole is cut into
// coordinated pieces of fewer, at blanks, after a comma when one falls in the
// second half of a piece, at a token's edge when there is no blank; a passage
// stays whole inside its piece, and a shorter sentence is not cut.
TEST_F(Segmentation, ALongSentenceIsCutIntoPiecesAtBlanks)
{
    // n words "w" with a blank between each, or glued tokens without.
    auto const mots = [](int32_t n, std::u16string_view separateur) {
        // The comma exists only when n is above 1500, at word 1500. It is a token of its own, so
        // the 1500 words before it and the "x" put it at token 1501, and 5000 words make 5001
        // tokens.
        std::u16string d;
        for (int32_t i = 0; i < n; ++i) {
            if (i > 0)
                d += separateur;
            // "x|," instead of "w" makes the place easy to find again, since "x" occurs nowhere
            // else in the text.
            d += i == 1500 ? u"x|," : u"w";
        }
        return d;
    };
    // The same text with the comma taken out, so that cuts fall by count alone. It needs n above
    // 1500: otherwise find returns npos and replace throws std::out_of_range.
    auto const sansVirgule = [&mots](int32_t n) {
        std::u16string d = mots(n, u" ");
        // Three characters become one, so the text is again n words of one letter, and with a
        // blank as separator word i starts at character 2 * i.
        d.replace(d.find(u"x|,"), 3, u"w");
        return d;
    };
    struct Cas {
        char const *nom;
        // An owning string, unlike the pointer in the previous test's table, because these texts
        // are computed and the temporaries that hold them end with the initialiser.
        std::u16string description;
        std::function<void(ConstructeurPhrase &)> marques;
        char const *attendu;
    };
    auto rien = [](ConstructeurPhrase &) {};
    // A sentence of 2048 tokens is cut, one of 2047 is not, and a piece holds up to 2047. So 5000
    // words give 2047, 2047 and 906. With the comma at token 1501 the first piece ends at 1502,
    // and the next at 1502 + 2047 = 3549. In the passage case the first piece reaches 2062: the
    // daughter's 15 tokens are not counted, which leaves 2047. In the last case the semicolon
    // replaces word 100, the part after it has 2899 tokens, and its pieces stand beside 4[0,101)
    // instead of under a part of kind 4.
    Cas const cas[] = {
        {"just short of the limit", sansVirgule(2047), rien, "0[0,2047)"},
        {"at the limit", sansVirgule(2048), rien, "0[0,2048){9[0,2047)c 9[2047,2048)c}"},
        {"5,000 words", sansVirgule(5000), rien, "0[0,5000){9[0,2047)c 9[2047,4094)c 9[4094,5000)c}"},
        // "x," is two tokens: the comma is token 1501.
        {"after a comma in the second half", mots(5000, u" "), rien,
         "0[0,5001){9[0,1502)c 9[1502,3549)c 9[3549,5001)c}"},
        {"glued tokens", [] {
             // Tokens glued with "|" leave no blank to cut at, so the piece ends at a plain token
             // edge, after 2047 tokens.
             std::u16string d;
             for (int i = 0; i < 3000; ++i)
                 d += i == 0 ? u"w" : u"|w";
             return d;
         }(), rien, "0[0,3000){9[0,2047)c 9[2047,3000)c}"},
        {"a passage stays whole", sansVirgule(2100),
         [](ConstructeurPhrase &c) { c.Intron(2030, 2046, eTypeIntronParentheses); },
         "0[0,2100){9[0,2062)c{2[2031,2046)} 9[2062,2100)c}"},
        {"the parts of a clause split are cut in their place", sansVirgule(3000).replace(2 * 100, 1, u";"), rien,
         "0[0,3000){4[0,101)c 9[101,2148)c 9[2148,3000)c}"},
    };
    for (Cas const &c : cas) {
        ConstructeurPhrase constructeur(c.description);
        c.marques(constructeur);
        auto p = constructeur.Construis();
        p->Segmente(false);
        EXPECT_EQ(Arbre(p->DonneSegmentRacine()), c.attendu) << c.nom;
    }
}

TEST_F(Segmentation, OtherScriptsAndForcedLanguages)
{
    struct Cas {
        char const *nom;
        char16_t const *description;
        // Also receives the controller, because a zone's language is set there and not on the
        // sentence. It may be null, unlike in the other tables.
        std::function<void(ConstructeurPhrase &, ControleurPhraseFactice &)> marques;
        char const *attendu;
        // Compared with DonneLangue cast to int: 1 is French and 2 English, and 0 is what a
        // segment shows here when nothing forces its language. langueFille is read only when the
        // root has daughters, so its value in the uncut cases has no effect.
        int langueRacine;
        int langueFille;
    };
    // LangueForcee takes a half-open range of characters and a mask with one bit per language
    // number, so 1u << 2 is English. In "le chat the cat dort", characters 8 to 15 are "the cat",
    // tokens 2 and 3. Ending at 13 stops inside "cat", and the range is widened to the same two
    // tokens. A range over the whole sentence makes no daughter: the root itself takes the
    // language.
    Cas const cas[] = {
        {"Latin run in a Cyrillic sentence", u"Привет мой друг hello .", nullptr, "0[0,5){7[3,5)}", 0, 0},
        {"one Latin letter is no run", u"Привет мой друг x", nullptr, "0[0,4)", 0, 0},
        {"Cyrillic run in a Latin sentence", u"il a dit Привет друг à tous", nullptr, "0[0,7){7[3,5)}", 0, 0},
        {"forced English passage", u"le chat the cat dort",
         [](ConstructeurPhrase &c, ControleurPhraseFactice &) { c.LangueForcee(8, 15, 1u << 2); }, "0[0,5){1[2,4)}",
         0, 2},
        {"forced range ending inside a token", u"le chat the cat dort",
         [](ConstructeurPhrase &c, ControleurPhraseFactice &) { c.LangueForcee(8, 13, 1u << 2); }, "0[0,5){1[2,4)}",
         0, 2},
        {"forced over the whole sentence", u"the cat sleeps",
         [](ConstructeurPhrase &c, ControleurPhraseFactice &) { c.LangueForcee(0, 14, 1u << 2); }, "0[0,3)", 2, 0},
        {"forced language of the zone", u"a b (|cdef|) g",
         [](ConstructeurPhrase &c, ControleurPhraseFactice &k) {
             // The zone's language reaches the root and the intrusion alike, without adding a
             // segment of kind 1 to the tree.
             c.Intron(2, 4, eTypeIntronParentheses).Zone(3);
             k.languesZones[3] = eLangue::Anglais;
         },
         "0[0,6){2[3,4)}", 2, 2},
        {"a forced range widened over a daughter", u"a b (|cdef gh|) i",
         [](ConstructeurPhrase &c, ControleurPhraseFactice &) {
             // Characters 2 to 9 cover "b (cdef", tokens 1 to 3, which would cut the intrusion
             // [3,5) in two. The outer segment is widened to [1,5) to hold it whole, and inside it
             // only token 3, the part really covered, gets a forced segment.
             c.Intron(2, 5, eTypeIntronParentheses).LangueForcee(2, 9, 1u << 2);
         },
         "0[0,7){1[1,5){2[3,5){1[3,4)}}}", 0, 2},
    };
    for (Cas const &c : cas) {
        // One controller per case, so that a zone language set for one sentence cannot reach the
        // next. It is declared before the sentence and so outlives it.
        ControleurPhraseFactice k(contexte);
        ConstructeurPhrase constructeur(c.description);
        constructeur.Controleur(&k);
        if (c.marques)
            c.marques(constructeur, k);
        auto p = constructeur.Construis();
        p->Segmente(false);
        Segment const *racine = p->DonneSegmentRacine();
        EXPECT_EQ(Arbre(racine), c.attendu) << c.nom;
        EXPECT_EQ(static_cast<int>(racine->DonneLangue()), c.langueRacine) << c.nom;
        // DonneFilles is null for a segment without daughters, so it must be tested before Premier
        // is reached.
        if (racine->DonneFilles() != nullptr) {
            EXPECT_EQ(static_cast<int>(racine->DonneFilles()->Premier()->DonneLangue()), c.langueFille) << c.nom;
        }
    }
}

TEST_F(Segmentation, CharacterRangesToTokenRanges)
{
    // The tokens lie at characters [0,2), [3,5) and [7,9). The double blank leaves room for a
    // range that touches no token.
    auto p = ConstructeurPhrase(u"ab cd  ef").Construis();
    SegmenteurPhrase s(p.get());
    // ConvertisPlages is called directly here, not through Segmente, so the test builds the
    // character table itself beforehand.
    s.ConstruisTableCaracteres();
    struct Cas {
        char const *nom;
        int32_t debut, fin;
        bool strict;
        char const *attendu;
    };
    // A strict range that cuts through a token is dropped whole, not trimmed: [1,5) covers all of
    // "cd" and still gives nothing. An extended one grows to the token's edge, so [0,4) takes in
    // "cd". An end that falls on a blank cuts no token, so [2,9) passes as strict and gives tokens
    // 1 and 2.
    Cas const cas[] = {
        {"on token bounds", 0, 5, true, "[0,2)"},
        {"starting inside a token, strict", 1, 5, true, ""},
        {"ending inside a token, strict", 0, 4, true, ""},
        {"ending inside a token, extended", 0, 4, false, "[0,2)"},
        {"ending inside the last token, extended", 3, 8, false, "[1,3)"},
        {"from a blank to the end", 2, 9, true, "[1,3)"},
        {"inside one blank run", 5, 7, true, ""},
    };
    for (Cas const &c : cas) {
        SegmenteurPhrase::PlagesCaracteres plages;
        // The value 4u is the same mask as 1u << 2. Only the ranges are compared below, not the
        // values they carry.
        plages += std::make_pair(boost::icl::discrete_interval<int32_t>::right_open(c.debut, c.fin), 4u);
        std::string r;
        for (auto const &[i, v] : s.ConvertisPlages(plages, c.strict))
            r += "[" + std::to_string(boost::icl::first(i)) + "," + std::to_string(boost::icl::last(i) + 1) + ")";
        // An empty string means that no range came out. Two ranges where one is expected would
        // show as two brackets in a row.
        EXPECT_EQ(r, c.attendu) << c.nom;
    }
}

// ---- Language identification of the tree ----

TEST_F(Segmentation, LanguagesOfTheSegmentsAndOfTheTokens)
{
    ctrl.identification = fixture::IdentificationSelonMarques;
    auto p = ConstructeurPhrase(u"fr: le texte (|en: inside|) fin").Intron(3, 6, eTypeIntronParentheses).Controleur(&ctrl).Construis();
    p->Segmente(false);
    p->IdentifieLanguesSegments();
    Segment *racine = p->DonneSegmentRacine();
    ASSERT_EQ(Arbre(racine), "0[0,8){2[4,6)}");
    EXPECT_EQ(racine->DonneLangue(), eLangue::Francais);
    EXPECT_TRUE(racine->LangueEstFixee());
    EXPECT_EQ(racine->DonneFilles()->Premier()->DonneLangue(), eLangue::Anglais);
    // Token 3 is the opening bracket. It lies outside the intrusion [4,6), so it takes the root's
    // French, while token 4 is the first to be English.
    EXPECT_EQ(p->DonneLangueJeton(3), eLangue::Francais);
    EXPECT_EQ(p->DonneLangueJeton(4), eLangue::Anglais);
    EXPECT_EQ(p->DonneLangueJeton(7), eLangue::Francais);
    // One bit per language number, French 1 and English 2, so a daughter's language counts for the
    // sentence too.
    EXPECT_EQ(p->DonneLangues(), (1u << 1) | (1u << 2));
}

// Each token takes the language of the innermost segment that holds it: the
// tokens are written by runs, between and around the daughters, which may
// open and close the sentence and nest.
TEST_F(Segmentation, EveryTokenTakesTheLanguageOfItsInnermostSegment)
{
    struct Cas {
        char const *nom;
        char16_t const *description;
        std::function<void(ConstructeurPhrase &)> marques;
        // Null when the exact tree is not the point: the loop then only demands that there are
        // daughters.
        char const *arbre;
    };
    std::vector<Cas> const cas = {
        {"no daughter", u"en: a b c", [](ConstructeurPhrase &) {}, "0[0,4)"},
        {"daughters first, nested, last",
         u"(|en: a|) fr: b (|en: c (|fr: d|) e|) f (|en: g|)",
         [](ConstructeurPhrase &c) {
             // The ranges inside the delimiters are [1,3), [7,14), [10,12) and [17,19). The first
             // and last pairs sit on the sentence's first and last tokens, so runs of the root's
             // own tokens before or after a daughter shrink to a single bracket.
             c.Intron(0, 3, eTypeIntronParentheses)
                 .Intron(6, 14, eTypeIntronParentheses)
                 .Intron(9, 12, eTypeIntronParentheses, 2)
                 .Intron(16, 19, eTypeIntronParentheses);
         },
         nullptr},
        {"two daughters side by side", u"fr: a (|en: b|) (|en: c|) d",
         [](ConstructeurPhrase &c) { c.Intron(2, 5, eTypeIntronParentheses).Intron(6, 9, eTypeIntronParentheses); },
         nullptr},
    };
    // The innermost segment holding each token, walked down the tree.
    std::function<void(Segment const *, std::vector<eLangue> &)> attendues = [&](Segment const *s,
                                                                               std::vector<eLangue> &langues) {
        // A segment writes its whole range first and its daughters then overwrite their parts, so
        // the innermost one wins. Doing this after the recursion would erase the daughters. The
        // bounds are held within the vector.
        for (int32_t i = std::max(s->JetonDebut(), 0); i < s->JetonFin() && i < static_cast<int32_t>(langues.size()); ++i)
            langues[static_cast<std::size_t>(i)] = s->DonneLangue();
        if (s->DonneFilles() != nullptr)
            for (Segment const *f : *s->DonneFilles())
                attendues(f, langues);
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ctrl.identification = fixture::IdentificationSelonMarques;
        ConstructeurPhrase constructeur(c.description);
        // Fills the tokens with a language that no mark in these texts gives, so a token that
        // IdentifieLanguesSegments leaves unwritten shows up as a mismatch.
        constructeur.LangueJetons(eLangue::Autre);
        c.marques(constructeur);
        auto p = constructeur.Controleur(&ctrl).Construis();
        p->Segmente(false);
        p->IdentifieLanguesSegments();
        Segment const *racine = p->DonneSegmentRacine();
        // ASSERT and not EXPECT, because the lines below dereference the root.
        ASSERT_NE(racine, nullptr);
        if (c.arbre != nullptr)
            EXPECT_EQ(Arbre(racine), c.arbre);
        else
            EXPECT_NE(racine->DonneFilles(), nullptr);
        std::vector<eLangue> langues(static_cast<std::size_t>(p->NbJetons()), eLangue::Autre);
        attendues(racine, langues);
        for (int32_t i = 0; i < p->NbJetons(); ++i)
            EXPECT_EQ(p->DonneLangueJeton(i), langues[static_cast<std::size_t>(i)]) << "token " << i << " in " << Arbre(racine);
    }
}

TEST_F(Segmentation, AnUndecidedMotherWaitsForAFrenchOrEnglishDaughter)
{
    ctrl.identification = fixture::IdentificationSelonMarques;
    // The root cannot decide; its first daughter is left out of the analysis
    // (language 3), so the English one settles it.
    auto p = ConstructeurPhrase(u"?? a b (|en: yes|) c")
                 .Style(2, 3, 16)
                 .Intron(3, 6, eTypeIntronParentheses)
                 .Controleur(&ctrl)
                 .Construis();
    p->Segmente(false);
    p->IdentifieLanguesSegments();
    Segment *racine = p->DonneSegmentRacine();
    ASSERT_EQ(Arbre(racine), "0[0,8){6[2,3) 2[4,6)}");
    // The left-out token [2,3) comes first among the daughters. Its language is neither French nor
    // English, so the mother must pass over it and go on to the next.
    EXPECT_EQ(racine->DonneFilles()->Premier()->DonneLangue(), eLangue::Autre);
    EXPECT_EQ(racine->DonneLangue(), eLangue::Anglais);
    // The language borrowed from the daughter is final: the root is marked as fixed and no longer
    // provisional.
    EXPECT_TRUE(racine->LangueEstFixee());
    EXPECT_FALSE(racine->EstLangueProvisoire());
}

TEST_F(Segmentation, FallbacksOfASegmentWithoutTextOfItsOwn)
{
    ctrl.identification = fixture::IdentificationSelonMarques;

    // A paragraph made of one parenthesis: the daughter settles it.
    auto seule = ConstructeurPhrase(u"(|en: hello there|)")
                     .Intron(0, 4, eTypeIntronParentheses)
                     .Paragraphe(true, 2, false)
                     .Controleur(&ctrl)
                     .Construis();
    seule->Segmente(false);
    seule->IdentifieLanguesSegments();
    EXPECT_EQ(seule->DonneSegmentRacine()->DonneLangue(), eLangue::Anglais);

    // In the middle of a paragraph: the previous sentence's last token. No
    // analysis runs, so the wait for it ends at once on this single thread.
    auto avant = ConstructeurPhrase(u"the end").LangueJetons(eLangue::Anglais).Controleur(&ctrl).Construis();
    // The root's own tokens are just the two brackets. The previous sentence is English and the
    // daughter French, so the two possible sources disagree and the result shows which comes
    // first: the previous sentence.
    auto milieu = ConstructeurPhrase(u"(|fr: bonjour à tous|)")
                      .Intron(0, 5, eTypeIntronParentheses)
                      .Controleur(&ctrl)
                      .Apres(avant.get())
                      .Construis();
    milieu->Segmente(false);
    milieu->IdentifieLanguesSegments();
    EXPECT_EQ(milieu->DonneSegmentRacine()->DonneLangue(), eLangue::Anglais);
    EXPECT_EQ(milieu->DonneSegmentRacine()->DonneFilles()->Premier()->DonneLangue(), eLangue::Francais);

    // A closing delimiter whose intrusion opened in an earlier sentence: the
    // language of the opening token there.
    auto ouverture = ConstructeurPhrase(u"he said (|so").LangueJetons(eLangue::Anglais).Controleur(&ctrl).Construis();
    // Marks language detection as done for the sentence that holds the opening bracket, whose
    // token languages were set by hand.
    ouverture->MetsTacheEstCompletee(eTacheDetectionLangue);
    // A separate controller, since ouverture and posOuverture describe the opening for the closing
    // sentence alone.
    ControleurPhraseFactice k(contexte);
    k.identification = fixture::IdentificationSelonMarques;
    k.ouverture = ouverture.get();
    // A character position, not a token number: in "he said (so" the bracket is character 8 but
    // token 2.
    k.posOuverture = 8;
    auto fermeture = ConstructeurPhrase(u")").IntronOuvertAvant(0, eTypeIntronParentheses).Controleur(&k).Construis();
    fermeture->Segmente(false);
    fermeture->IdentifieLanguesSegments();
    EXPECT_EQ(fermeture->DonneSegmentRacine()->DonneLangue(), eLangue::Anglais);

    // Coordinated parts: one without text takes its sister's language.
    auto coord = ConstructeurPhrase(u"en: one two ; ( )").Controleur(&ctrl).Construis();
    coord->Segmente(false);
    coord->IdentifieLanguesSegments();
    Segment *racine = coord->DonneSegmentRacine();
    ASSERT_EQ(Arbre(racine), "0[0,6){4[0,4)c 4[4,6)c}");
    EXPECT_EQ(racine->DonneFilles()->Dernier()->DonneLangue(), eLangue::Anglais);
    EXPECT_EQ(racine->DonneLangue(), eLangue::Anglais);
}

TEST_F(Segmentation, AWaitForAnotherSentenceEndsWhenItsTaskIsDoneOrTheAnalysisStops)
{
    ctrl.identification = fixture::IdentificationSelonMarques;
    // With an analysis running, the wait for the previous sentence no longer ends at once, as it
    // did in the test above: it lasts until that sentence's task is completed.
    ctrl.analyseEnCours = true;
    auto avant = ConstructeurPhrase(u"the end").LangueJetons(eLangue::Anglais).Controleur(&ctrl).Construis();
    auto apres = ConstructeurPhrase(u"(|fr: bonjour à tous|)")
                     .Intron(0, 5, eTypeIntronParentheses)
                     .Controleur(&ctrl)
                     .Apres(avant.get())
                     .Construis();
    // The delay gives the main thread time to reach its wait inside IdentifieLanguesSegments
    // before the task is marked done. If the wait never ended, the test would hang here, not fail.
    std::thread autre([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        avant->MetsTacheEstCompletee(eTacheDetectionLangue);
    });
    apres->Segmente(false);
    apres->IdentifieLanguesSegments();
    autre.join();
    EXPECT_EQ(apres->DonneSegmentRacine()->DonneLangue(), eLangue::Anglais);
    EXPECT_TRUE(avant->TacheEstCompletee(eTacheDetectionLangue));

    // The analysis stops before the task is done: the waiter is woken.
    auto avant2 = ConstructeurPhrase(u"the end").LangueJetons(eLangue::Anglais).Controleur(&ctrl).Construis();
    // Atomic because the main thread reads it while the waiting thread may be writing it.
    std::atomic<bool> fini{false};
    std::thread attente([&] {
        avant2->AttendsAnalyseFinie(eTacheDetectionLangue);
        fini = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Nothing has completed the task and the analysis still runs, so a wait that returned by now
    // would be wrong.
    EXPECT_FALSE(fini.load());
    // Must come before the wake-up: a waiter woken while the analysis still seems to run would
    // find no reason to leave its wait.
    ctrl.analyseEnCours = false;
    avant2->ReveillePhrasesEnAttente();
    attente.join();
    EXPECT_TRUE(fini.load());
    // The waiter left because the analysis stopped, not because the task was done. A caller cannot
    // take the return of AttendsAnalyseFinie as proof that the language was detected.
    EXPECT_FALSE(avant2->TacheEstCompletee(eTacheDetectionLangue));
}

} // namespace

// The first look over the tokens skips the walks that would find nothing: on
// every kind of sentence the tree must be the one all the walks make.
TEST_F(Segmentation, SkippingTheWalksLeavesTheSameTree)
{
    // The tree with what Arbre leaves out: each segment's level, intrusion
    // kind and forced language.
    std::function<std::string(Segment const *)> complet = [&complet](Segment const *s) {
        // Arbre already prints the whole subtree, and the three values of the segment itself
        // follow it. A root with one daughter reads "0[0,5){2[2,3)}/n,t,l <2[2,3)/n,t,l>", so a
        // difference at any depth changes the string.
        std::string r = arbresegments::Arbre(s) + "/" + std::to_string(static_cast<int>(s->DonneNiveau())) + "," +
                        std::to_string(static_cast<int>(s->DonneTypeIntron())) + "," +
                        std::to_string(static_cast<int>(s->DonneLangue()));
        if (Segment::Filles const *f = s->DonneFilles())
            for (Segment const *d : *f)
                r += " <" + complet(d) + ">";
        return r;
    };
    struct Cas {
        char const *nom;
        char16_t const *description;
        std::function<void(ConstructeurPhrase &, ControleurPhraseFactice &)> marques;
    };
    auto rien = [](ConstructeurPhrase &, ControleurPhraseFactice &) {};
    // Signs that cut and signs that do not stand side by side, such as the semicolon of a clause
    // and that of an emoticon, or a colon and a time. The quick look may find a sign and still
    // have to leave the tree whole. No expected tree is written: the full segmentation is the
    // reference.
    Cas const cas[] = {
        {"plain English", u"the cat sleeps on the mat .", rien},
        {"plain French", u"le chat dort sur le tapis .", rien},
        {"a comma only", u"well , the cat sleeps .", rien},
        {"one token", u"hello", rien},
        {"double quotation", u"he said «|come here|» .",
         [](ConstructeurPhrase &c, ControleurPhraseFactice &) { c.Intron(2, 5, eTypeIntronGuillemetsDoubles); }},
        {"quotation of type 8 with its last comma", u"x «|a , b ,|» y",
         [](ConstructeurPhrase &c, ControleurPhraseFactice &) { c.Intron(1, 6, eTypeIntron8); }},
        {"brackets", u"a (|abcd|) b",
         [](ConstructeurPhrase &c, ControleurPhraseFactice &) { c.Intron(1, 3, eTypeIntronParentheses); }},
        {"daughters in daughters", u"a (|b «|cc dd|» e|) f",
         [](ConstructeurPhrase &c, ControleurPhraseFactice &) {
             c.Intron(1, 8, eTypeIntronParentheses).Intron(3, 6, eTypeIntronGuillemetsDoubles, 2);
         }},
        {"opened in an earlier sentence", u"abc def ) ghi",
         [](ConstructeurPhrase &c, ControleurPhraseFactice &) { c.IntronOuvertAvant(2, eTypeIntronParentheses); }},
        {"opened at the first token, closed in a later sentence", u"(|abc def ghi",
         [](ConstructeurPhrase &c, ControleurPhraseFactice &) { c.IntronFermeApres(0, eTypeIntronParentheses); }},
        {"closed at the last token, opened in an earlier sentence", u"abc def ghi )",
         [](ConstructeurPhrase &c, ControleurPhraseFactice &) { c.IntronOuvertAvant(3, eTypeIntronParentheses); }},
        {"closed in a later sentence", u"abc (|def ghi",
         [](ConstructeurPhrase &c, ControleurPhraseFactice &) { c.IntronFermeApres(1, eTypeIntronParentheses); }},
        {"a lone delimiter", u"a b (|cdef g",
         [](ConstructeurPhrase &c, ControleurPhraseFactice &) { c.IntronSeul(2, eTypeIntronParentheses); }},
        {"dialogue, French", u"— Il vient , dit|-|il .", rien},
        {"dialogue, English", u"— Come here , she said .", rien},
        {"an aside between dashes", u"il vient - enfin - ce soir", rien},
        {"an aside between dashes inside brackets", u"a (|b - cc - d|) e",
         [](ConstructeurPhrase &c, ControleurPhraseFactice &) { c.Intron(1, 7, eTypeIntronParentheses); }},
        {"hyphens only", u"arc|-|en|-|ciel ici", rien},
        {"semicolon", u"it rains ; it blows .", rien},
        {"semicolon inside a quotation", u"a «|b ; c|» d",
         [](ConstructeurPhrase &c, ControleurPhraseFactice &) { c.Intron(1, 5, eTypeIntronGuillemetsDoubles); }},
        {"semicolon of an emoticon", u"il rit ;|-|D et part", rien},
        {"colon", u"here : the list", rien},
        {"colon of a time", u"at 10|:|30 sharp", rien},
        {"slash", u"lui et|/|ou elle", rien},
        {"slash second to last", u"a b|/|c", rien},
        {"slash of km/h", u"5 km|/|h on the road", rien},
        {"italic passage", u"he said hello to all",
         [](ConstructeurPhrase &c, ControleurPhraseFactice &) { c.Style(2, 4, 1); }},
        {"left out of the analysis with a colon", u"a b|:| c d",
         [](ConstructeurPhrase &c, ControleurPhraseFactice &) { c.Style(1, 4, 16); }},
        {"Latin run in a Cyrillic sentence", u"Привет мой друг hello .", rien},
        {"Cyrillic run after a colon", u"il dit : Привет друг à tous", rien},
        {"forced English passage", u"le chat the cat dort",
         [](ConstructeurPhrase &c, ControleurPhraseFactice &) { c.LangueForcee(8, 15, 1u << 2); }},
        {"forced language of the zone", u"a b (|cdef|) g",
         [](ConstructeurPhrase &c, ControleurPhraseFactice &k) {
             c.Intron(2, 4, eTypeIntronParentheses).Zone(3);
             k.languesZones[3] = eLangue::Anglais;
         }},
        {"forced language of the zone, no cut", u"the cat sleeps",
         [](ConstructeurPhrase &c, ControleurPhraseFactice &k) {
             // No segment is added here, only the root's language changes. Arbre alone would print
             // the same text with or without it, so this case depends on the values complet
             // appends.
             c.Zone(4);
             k.languesZones[4] = eLangue::Anglais;
         }},
    };
    for (Cas const &c : cas) {
        // Makes the sentence afresh on each call, because segmenting changes it and the two ways
        // must start from the same state. The marks are applied to the controller passed in, so k1
        // and k2 receive the same zone languages.
        auto construis = [&](ControleurPhraseFactice &k) {
            ConstructeurPhrase constructeur(c.description);
            constructeur.Controleur(&k);
            c.marques(constructeur, k);
            return constructeur.Construis();
        };
        ControleurPhraseFactice k1(contexte);
        ControleurPhraseFactice k2(contexte);
        auto rapide = construis(k1);
        auto entier = construis(k2);
        rapide->Segmente(false);
        // Only resets the sentence to a bare root. The cutting is done by the next call, which
        // runs the walks on that root without the first look that may skip some.
        entier->Segmente(true);
        SegmenteurPhrase(entier.get()).SegmenteEnEntier(entier->DonneSegmentRacine());
        EXPECT_EQ(complet(rapide->DonneSegmentRacine()), complet(entier->DonneSegmentRacine())) << c.nom;
    }
}
