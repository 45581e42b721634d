// French syllabation (variants, the 27 rules, audio names with pronouns) and
// English syllabation (counts and stress groups read from the marks), with the
// file-name mapping they share.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "libcorekit/foundation/ListeT.h"
#include "libparlance/phonetics/Syllabation.h"

namespace {

using namespace dicophono;

// Copies the characters into standard strings, so that EXPECT_EQ compares a whole list, order and
// length included, in one go. The copies own their text, which matters because callers often pass
// a temporary list such as the result of ExplosePhonetique.
std::vector<std::u16string> Textes(nbk::ListeT<nbk::ChaineN> const &liste)
{
    std::vector<std::u16string> t;
    for (nbk::ChaineN const &c : liste)
        t.emplace_back(c.Prete());
    return t;
}

// Does for counts what Textes does for strings: one unsigned per variant, in the order the list
// holds them.
std::vector<unsigned> Comptes(nbk::ListeT<unsigned> const &liste)
{
    return {liste.begin(), liste.end()};
}

// Dereferences the shared instance without a check, so Commun() must not return null here. The
// tests hold no syllabifier of their own and call it through const methods only.
SyllabationFR const &FR()
{
    return *SyllabationFR::Commun();
}

SyllabationEN const &EN()
{
    return *SyllabationEN::Commun();
}

// ---- French: the rules ----

struct CasSyllabes {
    // Shown by SCOPED_TRACE when a row fails, which is the only way to tell which row it was.
    char const *nom;
    char16_t const *phonetique;
    // A hyphen marks a syllable boundary. The input rows contain no hyphen, so those seen here
    // come from the syllabation.
    char16_t const *syllabee;
    // In these rows it equals the hyphens of the syllabified form plus one, not the number of
    // vowels: "ek-spli-ké" has two hyphens and gives 3, while "a1pa" has two vowels but no cut and
    // gives 1.
    unsigned nbSyllabes;
};

// One example per rule, in the rules' order, then the words the rules were made for.
CasSyllabes const kCasRegles[] = {
    {"r01", u"ai", u"a-i", 2},           {"r02", u"apa", u"a-pa", 2},         {"r03", u"aspa", u"a-spa", 2},
    {"r04", u"apja", u"a-pja", 2},       {"r05", u"alja", u"a-lja", 2},       {"r06", u"atla", u"a-tla", 2},
    {"r07", u"apla", u"a-pla", 2},       {"r08", u"appa", u"ap-pa", 2},       {"r09", u"atrja", u"a-trja", 2},
    {"r10", u"avspa", u"av-spa", 2},     {"r11", u"apsSa", u"aps-Sa", 2},     {"r12", u"afppa", u"afp-pa", 2},
    {"r13", u"alfpa", u"al-fpa", 2},     {"r14", u"almla", u"alm-la", 2},     {"r15", u"alppa", u"alp-pa", 2},
    {"r16", u"aplpa", u"apl-pa", 2},     {"r17", u"apppa", u"ap-ppa", 2},     {"r18", u"astppa", u"ast-ppa", 2},
    {"r19", u"ajlppa", u"ajlp-pa", 2},   {"r20", u"aplppa", u"apl-ppa", 2},   {"r21", u"applpa", u"appl-pa", 2},
    {"r22", u"alplja", u"al-plja", 2},   {"r23", u"alspla", u"al-spla", 2},   {"r24", u"alpppa", u"alp-ppa", 2},
    {"r25", u"appppa", u"ap-pppa", 2},   {"r26", u"akspppa", u"aks-pppa", 2}, {"r27", u"apppppa", u"ap-ppppa", 2},
    {"bonjour", u"b\u00F4Zur", u"b\u00F4-Zur", 2},
    {"parti", u"parti", u"par-ti", 2},
    {"contre", u"kontra", u"kon-tra", 2},
    {"abstrait", u"abstr\u00E8", u"ab-str\u00E8", 2},
    {"expliquer", u"ekspli" u"k\u00E9", u"ek-spli-k\u00E9", 3},
    {"stand", u"st\u00E2", u"st\u00E2", 1},
    {"sansVoyelle", u"pst", u"pst", 1},
    {"troisVoyelles", u"aaa", u"a-a-a", 3},
    // A character of no class stops every rule: no syllable across it.
    {"chiffreArrete", u"a1pa", u"a1pa", 1},
};

// Checks the cut text and the count separately for the same input, since they come from two
// different calls that have to agree.
TEST(SyllabationFrancaiseRegles, ExamplesOfEveryRuleAndWords)
{
    for (CasSyllabes const &c : kCasRegles) {
        SCOPED_TRACE(c.nom);
        // A new list is needed in each round because PhonetiqueSyllabee appends; a shared one
        // would carry the earlier rows into the comparison.
        nbk::ListeT<nbk::ChaineN> syllabees;
        FR().PhonetiqueSyllabee(nbk::ChaineN(c.phonetique), syllabees);
        EXPECT_EQ(Textes(syllabees), (std::vector<std::u16string>{c.syllabee}));
        // The count comes back as a list with one entry per variant. No row of the table has an
        // optional part, so one entry is expected.
        EXPECT_EQ(Comptes(FR().NbSyllabes(nbk::ChaineN(c.phonetique))), (std::vector<unsigned>{c.nbSyllabes}));
    }
}

// An empty French transcription still counts as one variant, with zero syllables. English differs:
// there the list of counts is empty.
TEST(SyllabationFrancaiseRegles, EmptyTranscription)
{
    EXPECT_EQ(Comptes(FR().NbSyllabes(nbk::ChaineN())), (std::vector<unsigned>{0}));
    nbk::ListeT<InfoSyllabation> infos;
    // This stale entry makes replacing and appending distinguishable: appending would leave two
    // entries, and doing nothing would leave "x" with a count of 1.
    infos.Ajoute(InfoSyllabation(nbk::ChaineN(u"x"), 1));
    FR().DonneInfosSyllabations(nbk::ChaineN(), infos);
    ASSERT_EQ(infos.Taille(), 1u) << "the list is replaced";
    EXPECT_TRUE(infos[0].DonnePhonSyllabay().EstVide());
    EXPECT_EQ(infos[0].DonneNbSyllabes(), 0u);
    EXPECT_TRUE(FR().ConvertirPhonetiqueVersURL(nbk::ChaineN()).EstVide());
}

// ---- French: variants ----

TEST(SyllabationFrancaiseVariantes, OptionalPartsExpandFullVariantFirst)
{
    // The full variant comes first, then the first optional part toggles fastest: "a(b)c[d]e"
    // gives abcde, acde, abce, ace. A part that ends the text is dropped from every variant, so
    // "abc(d)" gives only "abc" and "(a)" gives an empty list. Without an optional part the text
    // comes back whole, blanks and hyphens included, even when garder is false.
    struct Cas {
        char const *nom;
        char16_t const *phonetique;
        // Whether blanks survive the expansion. With true, "a (b) c" loses only its b in the
        // second variant, and the blanks on both sides remain, hence the two in a row in "a  c".
        bool garder;
        std::vector<std::u16string> variantes;
    } const kCas[] = {
        {"milieu", u"abc(d)ef", false, {u"abcdef", u"abcef"}},
        {"crochets", u"pa[r]ti", false, {u"parti", u"pati"}},
        {"deuxParties", u"a(b)c[d]", false, {u"abc", u"ac"}},
        {"deuxPartiesMilieu", u"a(b)c[d]e", false, {u"abcde", u"acde", u"abce", u"ace"}},
        {"finAbandonnee", u"abc(d)", false, {u"abc"}},
        {"rienQueOptionnel", u"(a)", false, {}},
        {"ouvertureSeule", u"a(b", false, {u"a(b"}},
        {"sansParenthese", u"a b-c", false, {u"a b-c"}},
        {"separateursRetires", u"a (b) c", false, {u"abc", u"ac"}},
        {"separateursGardes", u"a (b) c", true, {u"a b c", u"a  c"}},
        {"fermetureAvantOuverture", u")a(b", false, {u"ab", u"a"}},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Textes(FR().ExplosePhonetique(nbk::ChaineN(c.phonetique), c.garder)), c.variantes);
    }
}

TEST(SyllabationFrancaiseVariantes, CountsAndSyllablesPerVariant)
{
    // The variants are "parti" and "pati", cut as par-ti and pa-ti. Equal counts are not merged:
    // the list keeps one entry per variant.
    EXPECT_EQ(Comptes(FR().NbSyllabes(nbk::ChaineN(u"pa(r)ti"))), (std::vector<unsigned>{2, 2}));
    EXPECT_EQ(Comptes(FR().NbSyllabes(nbk::ChaineN(u"p(\u0259)ti"))), (std::vector<unsigned>{1, 1}))
        << "a character of no class (schwa of another alphabet) is no vowel";
    nbk::ListeT<nbk::ChaineN> syllabees;
    // Put in beforehand to show that the call adds behind existing entries. "ap(l)a" then
    // contributes "apla" and "apa", each cut separately, full variant first.
    syllabees.Ajoute(nbk::ChaineN(u"avant"));
    FR().PhonetiqueSyllabee(nbk::ChaineN(u"ap(l)a"), syllabees);
    EXPECT_EQ(Textes(syllabees), (std::vector<std::u16string>{u"avant", u"a-pla", u"a-pa"})) << "appended";
}

TEST(SyllabationFrancaiseVariantes, WordSeparatorsKeptOrCrossed)
{
    nbk::ListeT<nbk::ChaineN> avec;
    // The two methods differ only in what happens to the blank. Here it stays and blocks the cut;
    // below it is removed first, which leaves "apa" and the ordinary cut between a vowel and a
    // consonant followed by a vowel.
    FR().PhonetiqueSyllabeeAvecSep(nbk::ChaineN(u"a pa"), avec);
    EXPECT_EQ(Textes(avec), (std::vector<std::u16string>{u"a pa"})) << "no rule crosses the space";
    nbk::ListeT<nbk::ChaineN> sans;
    FR().PhonetiqueSyllabee(nbk::ChaineN(u"a pa"), sans);
    EXPECT_EQ(Textes(sans), (std::vector<std::u16string>{u"a-pa"}));
}

TEST(SyllabationFrancaiseVariantes, PronouncedForm)
{
    // Braces hold sounds that are pronounced and parentheses sounds that are not, so b stays, d
    // goes and both pairs of marks disappear. Square brackets are left as they are, content and
    // marks, as the next check shows.
    EXPECT_EQ(FR().DonnePrononciationCible(nbk::ChaineN(u"a{b}c(d)e")), nbk::ChaineN(u"abce"));
    EXPECT_EQ(FR().DonnePrononciationCible(nbk::ChaineN(u"a[b]c")), nbk::ChaineN(u"a[b]c"));
    EXPECT_EQ(FR().DonnePrononciationCible(nbk::ChaineN(u"ab(cd")), nbk::ChaineN(u"ab(cd")) << "no closing: no part";
}

// Tests the limit from both sides, because the number of variants doubles with each optional part.
// One part over the limit gives the text back unexpanded; exactly at the limit it is fully
// expanded.
TEST(SyllabationFrancaiseVariantes, TooManyOptionalPartsStayOneVariant)
{
    std::u16string t;
    // The "<=" is deliberate: it builds one part more than the limit allows.
    for (unsigned i = 0; i <= SyllabationFR::kMaxPartiesOptionnelles; ++i)
        t += u"a(b)";
    // The closing vowel keeps the last part from ending the text. A final part is dropped instead
    // of doubling the variants, which would spoil the power of two expected below.
    t += u"a";
    nbk::ListeT<nbk::ChaineN> const v = FR().ExplosePhonetique(nbk::ChaineN(t), false);
    ASSERT_EQ(v.Taille(), 1u);
    EXPECT_EQ(v[0], nbk::ChaineN(t));
    std::u16string u;
    for (unsigned i = 0; i < SyllabationFR::kMaxPartiesOptionnelles; ++i)
        u += u"a(b)";
    u += u"a";
    // Two choices per part, kept or dropped, give 2 to the power of the limit. Raising the
    // constant doubles the work of this check for each part added.
    EXPECT_EQ(FR().ExplosePhonetique(nbk::ChaineN(u), false).Taille(), 1u << SyllabationFR::kMaxPartiesOptionnelles);
}

// Minimise writes the shortened text to its argument and returns whether a real repetition was
// found; the two are independent. "pa-po" loses its shared p and becomes "pao", yet returns false,
// as one common sound is too few. "pst-pst" shrinks to "pst" but has no vowel, so it returns false
// as well.
TEST(InfoSyllabationMinimise, RepeatedSyllablesWithoutTheirCommonPrefix)
{
    struct Cas {
        char const *nom;
        char16_t const *syllabee;
        char16_t const *minimisee;
        bool repetition;
    } const kCas[] = {
        {"dernierSonChange", u"Sa-Sa", u"Sa", true},          // "Sa" then "" (all shared)
        {"prefixeDeDeux", u"pap-pak", u"papk", true},         // 2 shared of 3
        {"unSeulCommun", u"pa-po", u"pao", false},            // 1 shared: not enough
        {"rien", u"a-b\u00F4", u"ab\u00F4", false},
        {"sansVoyelle", u"pst-pst", u"pst", false},
        {"vide", u"", u"", false},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        nbk::ChaineN sortie;
        // The count of 2 is the same for all rows, even those it does not fit, since only the text
        // is under test here.
        EXPECT_EQ(InfoSyllabation(nbk::ChaineN(c.syllabee), 2).Minimise(sortie), c.repetition);
        EXPECT_EQ(sortie, nbk::ChaineN(c.minimisee));
    }
    // An empty text forces the count to zero, whatever number the constructor is given.
    EXPECT_EQ(InfoSyllabation(nbk::ChaineN(), 4).DonneNbSyllabes(), 0u);
}

// ---- French: audio names ----

TEST(SyllabationFrancaiseAudio, SyllableStringsAndFileNames)
{
    // In the url each syllable stands in parentheses with a digit, 1 for the last and 0 for those
    // before it, and a hyphen separates words. Syllables are cut across words: "il a" becomes
    // i-la, so the hyphen moves to the syllable boundary before l. In the file name parentheses
    // become underscores and accented vowels become one ASCII character, such as ô to 9.
    struct Cas {
        char const *nom;
        char16_t const *phonetique;
        char16_t const *url;
        char16_t const *fichier;
    } const kCas[] = {
        {"bonjour", u"b\u00F4Zur", u"(b\u00F40)(Zur1)", u"b9/_b90__Zur1_"},
        {"deuxMots", u"la fij", u"(la0)-(fij1)", u"la/_la0_-_fij1_"},
        {"motCoupeDansUneSyllabe", u"il a", u"(i0)-(la1)", u"i0/_i0_-_la1_"},
        {"jEtA", u"j a mâZe", u"(ja0)-(m\u00E20)(Ze1)", u"ja/_ja0_-_mC0__Ze1_"},
        {"uneSyllabe", u"pst", u"(pst1)", u"ps/_pst1_"},
        {"parentheseNonPrononcee", u"pa(r)ti", u"(pa0)(ti1)", u"pa/_pa0__ti1_"},
        {"accoladesPrononcees", u"a{b}pa", u"(ab0)(pa1)", u"ab/_ab0__pa1_"},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        nbk::ListeT<InfoSyllabation> infos;
        nbk::ChaineN const url = FR().ConvertirPhonetiqueVersURL(nbk::ChaineN(c.phonetique), &infos);
        EXPECT_EQ(url, nbk::ChaineN(c.url));
        EXPECT_FALSE(infos.EstVide());
        // With true, a folder made of the second and third characters of the name is put in front.
        // The first is skipped because it is the opening parenthesis: "_b90__Zur1_" goes into
        // "b9".
        EXPECT_EQ(FR().ConvertirURLVersFichier(url, nbk::ChaineN(), true), nbk::ChaineN(c.fichier));
    }
}

TEST(SyllabationFrancaiseAudio, NamesNeverLeaveTheAudioFolder)
{
    // Data characters that would climb out of the folder, or that no table maps.
    int n = 0;
    std::u16string const seule{u'\u2028', u'x', char16_t(0xD800), u'y'};
    for (std::u16string const &t : {std::u16string(u"../../etc"), std::u16string(u"a/b\\c"), seule,
                                   std::u16string(u"a..\u00E9")}) {
        SCOPED_TRACE(n++);
        // No folder is requested, so a slash found in the result could only come from the
        // transcription itself.
        nbk::ChaineN const nom = FR().ConvertirURLVersFichier(FR().ConvertirPhonetiqueVersURL(nbk::ChaineN(t)),
                                                              nbk::ChaineN(), false);
        // From here n is the name and hides the row counter of the outer scope. It is a view,
        // valid only while nom lives.
        std::u16string_view const n = nom.Prete();
        EXPECT_EQ(n.find(u'/'), std::u16string_view::npos);
        EXPECT_EQ(n.find(u'\\'), std::u16string_view::npos);
        EXPECT_EQ(n.find(u".."), std::u16string_view::npos);
    }
    EXPECT_EQ(FR().ConvertirURLVersFichier(nbk::ChaineN(u"ab"), nbk::ChaineN(), true), nbk::ChaineN(u"ab"))
        << "two characters: no folder";
    EXPECT_EQ(FR().ConvertirURLVersFichier(nbk::ChaineN(u"abcd"), nbk::ChaineN(), false), nbk::ChaineN(u"abcd"));
    // The second argument is added behind the name between question marks and is mapped too: the
    // dot becomes a hyphen, the ampersand two question marks and the slash an underscore. The only
    // slash left is that of the folder.
    EXPECT_EQ(FR().ConvertirURLVersFichier(nbk::ChaineN(u"abc"), nbk::ChaineN(u"v.1&x/y"), true),
              nbk::ChaineN(u"bc/abc?v-1??x_y?"));
}

TEST(SyllabationFrancaiseAudio, ConjugatedFormsWithTheirPronouns)
{
    // The order is subject, pronouns, subordinating word, verb as written. All four have the same
    // type, so swapped arguments would still compile.
    auto info = [](char16_t const *sujet, char16_t const *pronoms, char16_t const *subordonnant,
                   char16_t const *verbe) {
        return typInfoPronomConjug{UniChaine(sujet), UniChaine(pronoms), UniChaine(subordonnant), UniChaine(verbe)};
    };
    // A pronoun that starts with a hyphen is pronounced after the verb ("-toi" gives lèvtwa), the
    // others before it. The subordinating word comes first: "que " with "il" gives keil. The blank
    // in "que " counts, as "que" without it adds nothing, and neither does an unknown subject.
    struct Cas {
        char const *nom;
        char16_t const *phonetiqueVerbe;
        typInfoPronomConjug info;
        bool liaison;
        char16_t const *attendu; // the name of the pronounced form
    } const kCas[] = {
        // nuzèmô, nu-è-mô without liaison (the hyphen then ends a word).
        {"nousLiaison", u"\u00E8m\u00F4", info(u"nous", u"", u"", u"aimons"), true, u"nuzèmô"},
        {"nousSansLiaison", u"\u00E8m\u00F4", info(u"nous", u"", u"", u"aimons"), false, u"nu-èmô"},
        {"nousDevantConsonne", u"parl\u00F4", info(u"nous", u"", u"", u"parlons"), false, u"nuparlô"},
        {"jeDevantH", u"abit", info(u"je/j\u2019", u"", u"", u"habite"), false, u"Ze-abit"},
        {"sujetInconnu", u"va", info(u"on dit", u"", u"", u"va"), false, u"va"},
        // "m’en " with the typographic apostrophe is row 1, not row 6 ("m'").
        {"menTypographique", u"al\u00F4", info(u"nous", u"m\u2019en ", u"", u"allons"), false, u"numâ-alô"},
        {"menLiaison", u"al\u00F4", info(u"", u"m'en ", u"", u"allons"), true, u"mânalô"},
        {"meDevantConsonne", u"lav", info(u"je", u"me ", u"", u"lave"), false, u"Zemelav"},
        {"toiDerriere", u"l\u00E8v", info(u"", u"-toi", u"", u"lève"), false, u"lèvtwa"},
        {"tenDerriere", u"va", info(u"", u"-t\u2019en", u"", u"va"), false, u"vatâ"},
        {"que", u"s\u00E2t", info(u"il", u"", u"que ", u"sente"), false, u"keilsât"},
        {"quTypographique", u"\u00E8m", info(u"il", u"", u"qu\u2019", u"aime"), true, u"kilèm"},
        {"queSansBlanc", u"va", info(u"", u"", u"que", u"va"), false, u"va"},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // The expected name passes through the same conversions as the result, so the rows can be
        // written as plain pronunciations. An error in the mapping itself would hit both sides
        // alike, which is why literal names are checked after the loop.
        nbk::ChaineN const attendu = FR().ConvertirURLVersFichier(
            FR().ConvertirPhonetiqueVersURL(nbk::ChaineN(c.attendu)), nbk::ChaineN(), true);
        EXPECT_EQ(FR().DonneNomFichierAvecPronom(nbk::ChaineN(c.phonetiqueVerbe), c.info, c.liaison), attendu);
    }
    // The names themselves, for the two forms of "nous".
    EXPECT_EQ(FR().DonneNomFichierAvecPronom(nbk::ChaineN(u"\u00E8m\u00F4"), info(u"nous", u"", u"", u"aimons"), true),
              nbk::ChaineN(u"nu/_nu0__zB0__m91_"));
    // Without liaison there is no z, and the hyphen after nu makes a word boundary:
    // (nu0)-(è0)(mô1), where è maps to B and ô to 9.
    EXPECT_EQ(FR().DonneNomFichierAvecPronom(nbk::ChaineN(u"\u00E8m\u00F4"), info(u"nous", u"", u"", u"aimons"), false),
              nbk::ChaineN(u"nu/_nu0_-_B0__m91_"));
}

// ---- English ----

TEST(SyllabationAnglaise, CountsFromTheMarks)
{
    // The count is one plus the marks found after the first character. A final underscore adds
    // nothing, and an underscore directly before a stress mark counts once with it. In
    // "ˌæb.səˈluːt" the leading mark is skipped, the dot and the second stress add one each,
    // giving 3. Empty text gives no entry at all.
    struct Cas {
        char const *nom;
        char16_t const *phonetique;
        std::vector<unsigned> comptes;
    } const kCas[] = {
        {"deux", u"\u02C8b\u028C_t\u0259", {2}},
        {"une", u"\u02C8b\u028C", {1}},
        {"soulignementFinal", u"b\u028C_", {1}},
        {"soulignementAvantAccent", u"\u0259_\u02C8ba\u028At", {2}},
        {"points", u"\u02CC\u00E6b.s\u0259\u02C8lu\u02D0t", {3}},
        {"premierCaractereNeComptePas", u".ab", {1}},
        {"vide", u"", {}},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Comptes(EN().NbSyllabes(nbk::ChaineN(c.phonetique))), c.comptes);
    }
}

TEST(SyllabationAnglaise, StressGroupsAndFileNames)
{
    // The digit closing a group is its stress: 1 primary, 2 secondary, 0 none. An underscore does
    // not end the group but turns into a hyphen, as in (bʌ-tə1), while the dot in "ˌæb.səˈluːt"
    // starts an unstressed group. Empty text gives "0)", where French gives an empty string; at
    // two characters it gets no folder.
    struct Cas {
        char const *nom;
        char16_t const *phonetique;
        char16_t const *url;
        char16_t const *fichier;
    } const kCas[] = {
        {"primaire", u"\u02C8b\u028C_t\u0259", u"(b\u028C-t\u02591)", u"bB/_bB-tQ1_"},
        {"troisGroupes", u"\u02CC\u00E6b.s\u0259\u02C8lu\u02D0t", u"(\u00E6b2)(s\u02590)(lu\u02D0t1)",
         u"5b/_5b2__sQ0__lu_t1_"},
        {"sansMarque", u"kat", u"(kat0)", u"ka/_kat0_"},
        {"secondaireEnTete", u"\u02CCk\u028Cm", u"(k\u028Cm2)", u"kB/_kBm2_"},
        {"vide", u"", u"0)", u"0_"},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        nbk::ChaineN const url = EN().ConvertirPhonetiqueVersURL(nbk::ChaineN(c.phonetique));
        EXPECT_EQ(url, nbk::ChaineN(c.url));
        EXPECT_EQ(url.Prete().find(u"()"), std::u16string_view::npos) << "no empty group before a leading stress";
        EXPECT_EQ(EN().ConvertirURLVersFichier(url, nbk::ChaineN(), true), nbk::ChaineN(c.fichier));
    }
}

TEST(SyllabationAnglaise, EntriesVariantsAndPronouns)
{
    nbk::ListeT<InfoSyllabation> infos;
    EN().ConvertirPhonetiqueVersURL(nbk::ChaineN(u"\u02C8b\u028C_t\u0259"), &infos);
    // The second call has an empty transcription, yet still adds an entry, with empty text and
    // zero syllables. A caller therefore gets one entry per call here.
    EN().ConvertirPhonetiqueVersURL(nbk::ChaineN(), &infos);
    ASSERT_EQ(infos.Taille(), 2u) << "appended";
    // The stored form keeps the stress mark but writes the syllable boundary as a dot, unlike the
    // url, where the same underscore becomes a hyphen.
    EXPECT_EQ(infos[0].DonnePhonSyllabay(), nbk::ChaineN(u"\u02C8b\u028C.t\u0259"));
    EXPECT_EQ(infos[0].DonneNbSyllabes(), 2u);
    EXPECT_TRUE(infos[1].DonnePhonSyllabay().EstVide());
    EXPECT_EQ(infos[1].DonneNbSyllabes(), 0u);

    // Brackets and parentheses have no special meaning in English. The same text is passed to each
    // method that would expand or strip it in French, and must come back unchanged.
    nbk::ChaineN const crochets(u"p[\u0259]t (a)");
    EXPECT_EQ(Textes(EN().ExplosePhonetique(crochets, false)), (std::vector<std::u16string>{std::u16string(crochets.Prete())}));
    nbk::ListeT<nbk::ChaineN> syllabees;
    EN().PhonetiqueSyllabee(crochets, syllabees);
    EN().PhonetiqueSyllabeeAvecSep(crochets, syllabees);
    // Both calls append to the same list, hence two identical copies. The round parentheses select
    // the constructor taking a count and a value.
    EXPECT_EQ(Textes(syllabees), (std::vector<std::u16string>(2, std::u16string(crochets.Prete()))));
    EXPECT_EQ(EN().DonnePrononciationCible(crochets), crochets);
    // English builds no names with pronouns: the result is empty even with a subject, a pronoun
    // and a liaison that French would use.
    EXPECT_TRUE(EN().DonneNomFichierAvecPronom(nbk::ChaineN(u"ran"),
                                               typInfoPronomConjug{UniChaine(u"we"), UniChaine(u"-toi"),
                                                                   UniChaine(u"que "), UniChaine(u"ran")},
                                               true)
                    .EstVide());
}

// Feeds urls directly to the file-name step, so a failure here points to the character table and
// not to the grouping by stress.
TEST(SyllabationAnglaise, FileNamesThroughItsTable)
{
    struct Cas {
        char16_t const *url;
        char16_t const *fichier;
    } const kCas[] = {
        {u"(b\u028C-t\u02591)", u"bB/_bB-tQ1_"},
        {u"(\u00E6b2)(s\u02590)(lu\u02D0t1)", u"5b/_5b2__sQ0__lu_t1_"},
        {u"(\u03B8\u00F0\u026C0)", u"qc/_qcL0_"},
        {u"ab", u"ab"},
    };
    for (auto const &c : kCas)
        EXPECT_EQ(EN().ConvertirURLVersFichier(nbk::ChaineN(c.url), nbk::ChaineN(), true), nbk::ChaineN(c.fichier));
}

// ---- Any text ----

TEST(SyllabationTexteQuelconque, DamagedAndClasslessTextsGiveAResult)
{
    // The strings with null characters and lone surrogates are built from character lists; a null
    // inside a plain literal would end the string there. Little is asserted about the results: the
    // calls mainly have to return.
    std::vector<std::u16string> const textes = {
        u"", u"(((a)))", u"[a(b]c)", u")(", u"a(b(c)d)e",
        std::u16string{char16_t(0xD800), char16_t(0xDC00), char16_t(0xDFFF), char16_t(0xD800)},
        std::u16string{char16_t(0), u'a', char16_t(0)}, u"#$%&*+", u"- - -", u"j a j a", u"j", u"(",
    };
    for (std::u16string const &t : textes) {
        nbk::ChaineN const c(t);
        // Both objects are cast to the base class because a braced list in a range-for needs a
        // single element type; the two derived pointer types would not compile together.
        for (Syllabation const *s : {static_cast<Syllabation const *>(&FR()), static_cast<Syllabation const *>(&EN())}) {
            nbk::ListeT<nbk::ChaineN> l;
            s->PhonetiqueSyllabee(c, l);
            s->PhonetiqueSyllabeeAvecSep(c, l);
            (void)s->NbSyllabes(c);
            nbk::ListeT<InfoSyllabation> infos;
            nbk::ChaineN const nom = s->ConvertirURLVersFichier(s->ConvertirPhonetiqueVersURL(c, &infos), nbk::ChaineN(), true);
            // At most one slash, the one after the folder, whatever the text contains. The two
            // iterators come from separate Prete() calls, so both calls must refer to the same
            // storage.
            EXPECT_LE(std::count(nom.Prete().begin(), nom.Prete().end(), u'/'), 1);
            (void)s->DonneNomFichierAvecPronom(c, typInfoPronomConjug{UniChaine(u"nous"), UniChaine(t), {}, UniChaine(t)},
                                               true);
        }
        (void)NettoiePhonetique(c, false);
    }
}

// No time is measured. A pass that searched the rest of the text again at each of 65535 openings
// would need about two billion steps, and would show up as a very long run.
TEST(SyllabationTexteQuelconque, LongestTextsInLinearTime)
{
    std::u16string melange;
    // The tests are made in order, so i = 0 and i = 77 give an opening parenthesis although both
    // are multiples of 11. Openings at 0, 7, 14 are closed at 3, 10, 17, with words and lone
    // surrogates mixed in.
    for (int i = 0; melange.size() < 65535; ++i)
        melange += (i % 7 == 0)    ? std::u16string(u"(")
                   : (i % 7 == 3)  ? std::u16string(u")")
                   : (i % 11 == 0) ? std::u16string(1, char16_t(0xDC01))
                                   : std::u16string(u"apstr\u00E8 ");
    // The last piece can overshoot by up to six characters, since a word with its blank is seven
    // long; this cuts the text back to the exact length.
    melange.resize(65535);
    // Openings without closings: each pass over them stays linear.
    for (std::u16string const &t : {melange, std::u16string(65535, u'('),
                                    std::u16string(32767, u'[') + std::u16string(32768, u'{')}) {
        nbk::ChaineN const c(t);
        EXPECT_FALSE(FR().ConvertirPhonetiqueVersURL(c).EstVide());
        EXPECT_FALSE(EN().ConvertirPhonetiqueVersURL(c).EstVide());
        (void)NettoiePhonetique(c, false);
        (void)FR().DonnePrononciationCible(c);
    }
    // A long run of vowels: every pair split.
    EXPECT_EQ(Comptes(FR().NbSyllabes(nbk::ChaineN(std::u16string(65535, u'a')))),
              (std::vector<unsigned>{65535}));
}

} // namespace
