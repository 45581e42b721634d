// The linguistic string utilities: a table of texts for each, the awkward texts
// (empty, lone surrogates, 65,535 units, combining marks), and texts cut at
// every position in storage that ends with their last unit, so that a read past
// the end shows under the sanitizers.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "libcorekit/strings/TagStatique.h"
#include "libparlance/forms/UtilitairesChaineLing.h"

namespace {

using nbk::ChaineN;

// Gives degrees, minutes and seconds, in that order, as an array that compares in one expectation.
// A list of another size gives -2 three times, which no row expects, since -1 already stands for a
// missing value.
std::array<int64_t, 3> Valeurs(ChaineN const &texte)
{
    nbk::ListeT<int64_t> const l = chaineling::DonneValeursPosGeo(texte);
    EXPECT_EQ(l.Taille(), 3u);
    // EXPECT_EQ does not leave the function, so this guard is what keeps the indexing below inside
    // the list.
    if (l.Taille() != 3)
        return {-2, -2, -2};
    return {l[0], l[1], l[2]};
}

TEST(DonneValeursPosGeo, TableOfTexts)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        std::array<int64_t, 3> valeurs;
    };
    // The digits next to the sign count, three at most: 45.5 gives 5 and 1234 gives 234. One blank
    // may stand between digits and sign, not two. A later value replaces an earlier one of the
    // same unit, so 45°30'15' ends with 15 minutes. Two curly apostrophes mean seconds, while two
    // straight ones are read as minutes.
    Cas const cas[] = {
        {"primes", u"45\u00B030\u203215\u2033", {45, 30, 15}},
        {"spaced", u"45 \u00B0 30 ' 15 \u2033", {45, 30, 15}},
        {"curly", u"45\u00B030\u201915\u201D", {45, 30, 15}},
        {"curly_pair_seconds", u"45\u00B030\u2019\u2019", {45, -1, 30}},
        {"two_apostrophes", u"12''", {-1, 12, -1}},
        {"two_blanks", u"12  \u2032", {-1, -1, -1}},
        {"decimal", u"45.5\u00B0", {5, -1, -1}},
        {"four_digits", u"1234\u00B0", {234, -1, -1}},
        {"no_break_space", u"12\u00A0\u00B0", {12, -1, -1}},
        {"narrow_space", u"12\u202F\u2032", {-1, 12, -1}},
        {"tab_is_not_a_blank", u"12\t\u00B0", {-1, -1, -1}},
        {"later_replaces", u"10\u00B0 20\u00B0", {20, -1, -1}},
        {"seconds_as_minutes", u"45\u00B030'15'", {45, 15, -1}},
        {"hemisphere", u"N 45\u00B030'15\u2033 W", {45, 30, 15}},
        {"grave_and_acute", u"1`2\u00B4", {-1, 2, -1}},
        {"quotes", u"1\"2\u201C3\u201D", {-1, -1, 3}},
        {"single_curly_at_end", u"45\u00B030\u2019", {45, 30, -1}},
        {"emoji_before", u"\xD83D\xDE00 45\u00B0", {45, -1, -1}},
        {"no_digits", u"\u00B0'\"", {-1, -1, -1}},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(Valeurs(ChaineN(c.texte)), c.valeurs) << c.nom;
    // The empty text has its three values too, so callers may read them.
    EXPECT_EQ(Valeurs(ChaineN()), (std::array<int64_t, 3>{-1, -1, -1}));
}

// Each text cut at every length, in storage that ends with its last unit.
TEST(DonneValeursPosGeo, CutTexts)
{
    std::u16string const textes[] = {u"45\u00B030'15\u2019\u2019", u"1234 \u2032", u"N 12 \u00B0 3\u2019"};
    for (std::u16string const &t : textes)
        for (std::size_t k = 0; k <= t.size(); ++k) {
            // A new block for each length, sized for the k units and the terminator. Reusing one
            // large buffer would leave valid memory after the cut, and a read too far would go
            // unnoticed.
            std::unique_ptr<char16_t[]> tampon(new char16_t[k + 1]);
            std::memcpy(tampon.get(), t.data(), k * sizeof(char16_t));
            tampon[k] = u'\0';
            // The length is passed along with the pointer, so the text has k units whatever
            // follows them. At k = 0 the list must still have its three entries.
            nbk::ListeT<int64_t> const l = chaineling::DonneValeursPosGeo(ChaineN(tampon.get(), k, TagStatique()));
            EXPECT_EQ(l.Taille(), 3u);
        }
    // The pair at the very end, cut after its first unit: minutes.
    EXPECT_EQ(Valeurs(ChaineN(u"45\u00B030'15\u2019")), (std::array<int64_t, 3>{45, 15, -1}));
}


// The text cut to k units, in storage that holds nothing past them but the
// terminating U+0000 (which the pointer readers stop at).
struct Coupe {
    // Declared before chaine so that it is destroyed after it: the string is made from this
    // buffer's address.
    std::unique_ptr<char16_t[]> tampon;
    ChaineN chaine;
    // k must not exceed t.size(), because k units are copied from t. The string is assigned in the
    // body, once the buffer holds its text and its terminator.
    Coupe(std::u16string const &t, std::size_t k) : tampon(new char16_t[k + 1])
    {
        std::memcpy(tampon.get(), t.data(), k * sizeof(char16_t));
        tampon[k] = u'\0';
        chaine = ChaineN(tampon.get(), k, TagStatique());
    }
};

// Gives a standard string, which the tables can compare by value with their expected texts.
std::u16string U(ChaineN const &c)
{
    return std::u16string(c.Prete());
}

// Runs the number reader and gives back its three results: the numbers as the return value, the
// leading-zero flags through zeros and the advanced index through indiceFinal. indice is taken by
// value, so the caller's starting index does not change; the last two pointers may be null.
std::vector<int64_t> Nombres(std::u16string const &texte, uint32_t indice, bool marque, std::vector<bool> *zeros = nullptr,
                             uint32_t *indiceFinal = nullptr)
{
    nbk::ListeT<bool> z;
    nbk::ListeT<int64_t> const l = chaineling::DonneTabNombresDansChaine(ChaineN(texte), z, indice, marque);
    if (zeros != nullptr)
        zeros->assign(z.begin(), z.end());
    if (indiceFinal != nullptr)
        *indiceFinal = indice;
    return std::vector<int64_t>(l.begin(), l.end());
}

TEST(UtilitairesChaineLing, Classes)
{
    struct Cas {
        std::u16string texte;
        // One expected answer for each predicate, in the order of the checks in the loop. The
        // underscore in union_ is there because union is a keyword.
        bool blanc, special, lettres, tiretBlanc, milliers, union_, url, romain;
    };
    // The empty text answers false everywhere, even to "just letters". Thousands need groups of
    // exactly three digits, so 1.2345.678 and 1.234.56 fail. For AB cd the second word may begin
    // with a capital but not end with one, a single blank parts the words and each has at least
    // two letters. Roman numerals keep one case, so Iv fails, and allow four M but not five.
    Cas const cas[] = {
        //  text                 blank  spec   lett   -_     1.000  AB cd  url    roman
        {u"", false, false, false, false, false, false, false, false},
        {u"Éléphant", false, false, true, false, false, false, false, false},
        {u"Œuvre\u0178", false, false, true, false, false, false, false, false},
        // U+00D7, U+00DF, U+00F8 are no letters; nor is a combining mark.
        {u"stra\u00DFe", false, true, false, false, false, false, false, false},
        {u"e\u0301", false, true, false, false, false, false, false, false},
        {u"a b", true, true, false, false, false, false, false, false},
        {u"a\u202Fb", true, true, false, false, false, false, false, false},
        {u"a\tb", false, true, false, false, false, false, false, false},
        {u"- suite", true, true, false, true, false, false, false, false},
        {u"\u2014\u00A0suite", true, true, false, true, false, false, false, false},
        {u"\u2010 suite", true, true, false, false, false, false, false, false},
        {u"1.234.567", false, true, false, false, true, false, false, false},
        {u"x 12.345.678 y", true, true, false, false, true, false, false, false},
        {u"1,234,567", false, true, false, false, false, false, false, false},
        {u"1.2345.678", false, true, false, false, false, false, false, false},
        {u"1.234.56", false, true, false, false, false, false, false, false},
        {u"AB cd", true, true, false, false, false, true, false, false},
        {u"AB Cd", true, true, false, false, false, true, false, false},
        {u"AB cD", true, true, false, false, false, false, false, false},
        {u"A bc", true, true, false, false, false, false, false, false},
        {u"ABC  def", true, true, false, false, false, false, false, false},
        {u"AB c", true, true, false, false, false, false, false, false},
        {u"Note:voir", false, true, false, false, false, false, true, false},
        {u"abc12 :def", true, true, false, false, false, false, true, false},
        {u"abc:l'avion", false, true, false, false, false, false, true, false},
        {u"abc: def", true, true, false, false, false, false, false, false},
        {u"abc:def.", false, true, false, false, false, false, false, false},
        {u"12:30", false, true, false, false, false, false, false, false},
        {u"http://x", false, true, false, false, false, false, false, false},
        {u"abc:l'", false, true, false, false, false, false, false, false},
        {u"MMMMDCCCLXXXVIII", false, false, true, false, false, false, false, true},
        {u"iv", false, false, true, false, false, false, false, true},
        {u"MCMXCIV", false, false, true, false, false, false, false, true},
        {u"MMMMM", false, false, true, false, false, false, false, false},
        {u"IIII", false, false, true, false, false, false, false, false},
        {u"VV", false, false, true, false, false, false, false, false},
        {u"Iv", false, false, true, false, false, false, false, false},
        {u"IXI", false, false, true, false, false, false, false, false},
        {u"\xD83D\xDE00", false, true, false, false, false, false, false, false},
        {u"\xD800", false, true, false, false, false, false, false, false},
    };
    for (Cas const &c : cas) {
        ChaineN const t(c.texte);
        // Each unit is narrowed to one char, so accented letters and surrogates show as odd bytes
        // in the trace. It is a label and takes no part in the checks.
        SCOPED_TRACE(std::string(c.texte.begin(), c.texte.end()));
        EXPECT_EQ(chaineling::ContientBlanc(t), c.blanc);
        EXPECT_EQ(chaineling::ContientCaractereSpecial(t), c.special);
        EXPECT_EQ(chaineling::ContientJusteDesLettres(t), c.lettres);
        EXPECT_EQ(chaineling::CommenceParTiretTduPuisBlanc(t), c.tiretBlanc);
        EXPECT_EQ(chaineling::ContientPlusQ1VirgOuPoint(t), c.milliers);
        EXPECT_EQ(chaineling::UnionMotToutMajAvecMotToutMin(t), c.union_);
        EXPECT_EQ(chaineling::UrlInvalide(t), c.url);
        EXPECT_EQ(chaineling::PeutEtreChiffreRomain(t), c.romain);
    }
}

TEST(UtilitairesChaineLing, HourUnit)
{
    struct Cas {
        std::u16string texte, unite;
    };
    // The unit must follow a number: in "chez 10 h" the h of chez is passed over. What follows a
    // known unit is ignored, so "10 hx" gives h and "10 hrx" gives hr.
    Cas const cas[] = {
        {u"10 h 30", u"h"},      {u"10H30", u"H"},     {u"3 hrs", u"hrs"},  {u"3 hres", u"hres"},
        {u"3 hre", u"hre"},      {u"3 hr", u"hr"},     {u"chez 10 h", u"h"}, {u"10 hx", u"h"},
        {u"sans unité", u"avant"}, {u"", u"avant"}, {u"10 hrx", u"hr"},
    };
    for (Cas const &c : cas) {
        // Filled beforehand to show that a text without an hour leaves the caller's string
        // untouched.
        ChaineN unite(u"avant");
        chaineling::ChaineHeureUtilisay(ChaineN(c.texte), unite);
        EXPECT_EQ(U(unite), c.unite) << std::string(c.texte.begin(), c.texte.end());
    }
}

TEST(UtilitairesChaineLing, CompoundWords)
{
    struct Cas {
        std::u16string texte;
        bool blancs;
        // The result and the parts are checked apart, because a refusal may still fill the parts:
        // "ab-cd" without blanks returns false and yet gives ab and cd.
        bool resultat;
        std::u16string premier, second; // empty: left as they were
        bool separateurBlanc;
    };
    // With blanks refused, the parts need three letters; with blanks allowed, two are enough. A
    // run of blanks is one separator, but a hyphen with blanks around it is refused. Two hyphens
    // are refused as well, while "pomme de terre" gives its first two words. A final point stays
    // out of the second part.
    Cas const cas[] = {
        {u"abc-def", false, true, u"abc", u"def", false},
        {u"abc-def", true, true, u"abc", u"def", false},
        {u"ab-cd", false, false, u"ab", u"cd", false},
        {u"ab-cd", true, true, u"ab", u"cd", false},
        {u"porte monnaie", false, false, u"", u"", false},
        {u"porte monnaie", true, true, u"porte", u"monnaie", true},
        {u"porte\u00A0\u00A0monnaie", true, true, u"porte", u"monnaie", true},
        {u"abc-def-ghi", false, false, u"", u"", false},
        {u"abc-def-ghi", true, false, u"", u"", false},
        {u"abc - def", false, false, u"", u"", false},
        {u"abc - def", true, false, u"", u"", false},
        {u"pomme de terre", true, true, u"pomme", u"de", true},
        {u"abc--def", false, false, u"", u"", false},
        {u"abc\u2013déf.", false, true, u"abc", u"déf", false},
        {u"abc,def", true, false, u"", u"", false},
        {u"-abc", true, false, u"", u"", false},
        {u"abc-", true, false, u"", u"", false},
        {u"abc", true, false, u"", u"", false},
        {u"", true, false, u"", u"", false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(std::string(c.texte.begin(), c.texte.end()) + (c.blancs ? " (blanks)" : ""));
        ChaineN premier(u""), second(u"");
        bool blanc = false;
        // This function takes a zero-terminated pointer and not a ChaineN, hence c_str(). The last
        // argument says whether a blank may part the words.
        EXPECT_EQ(chaineling::DonneDeuxPartiesMotComposay(premier, second, c.texte.c_str(), &blanc, c.blancs),
                  c.resultat);
        EXPECT_EQ(U(premier), c.premier);
        EXPECT_EQ(U(second), c.second);
        EXPECT_EQ(blanc, c.separateurBlanc);
    }
    // A null text is refused and not read, and a null pointer for the separator flag is accepted
    // when the caller does not need it.
    ChaineN premier, second;
    EXPECT_FALSE(chaineling::DonneDeuxPartiesMotComposay(premier, second, nullptr, nullptr, true));
    EXPECT_TRUE(chaineling::DonneDeuxPartiesMotComposay(premier, second, u"abc-def", nullptr, false));
}

TEST(UtilitairesChaineLing, WordsPartedByAnApostropheOrAQuote)
{
    struct Cas {
        std::u16string texte;
        bool resultat;
        std::u16string premier, second;
        // avant is the offset of the second word in the text, and lgSecond its length without the
        // punctuation after it.
        uint64_t avant, lgSecond;
    };
    // In "aujourd' hui" seven letters, the apostrophe and a blank put hui at 9; a second blank
    // moves it to 10. An apostrophe needs a blank after it, so "aujourd'hui" is refused, whereas a
    // quote may touch both words. A first word of two letters, as in "qu' il", is refused, and so
    // is a doubled apostrophe.
    Cas const cas[] = {
        {u"aujourd' hui", true, u"aujourd", u"hui", 9, 3},
        {u"aujourd\u2019  hui.", true, u"aujourd", u"hui", 10, 3},
        {u"abc ' def", true, u"abc", u"def", 6, 3},
        {u"abc '  d", true, u"abc", u"d", 7, 1},
        {u"abc\"def", true, u"abc", u"def", 4, 3},
        {u"abc\"de", false, u"", u"", 0, 0},
        {u"aujourd'hui", false, u"", u"", 0, 0},
        {u"qu' il", false, u"", u"", 0, 0},
        {u"abc'' def", false, u"", u"", 0, 0},
        {u"abc '' def", false, u"", u"", 0, 0},
        {u"abc ' ", false, u"", u"", 0, 0},
        {u"abc def", false, u"", u"", 0, 0},
        {u"", false, u"", u"", 0, 0},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(std::string(c.texte.begin(), c.texte.end()));
        ChaineN premier(u""), second(u"");
        // Set to zero for each case, since the refused rows expect both values to be zero still.
        uint64_t avant = 0, lg = 0;
        EXPECT_EQ(chaineling::DonneDeuxPartiesMotSeparaysAposOuGuill(premier, second, c.texte.c_str(), avant, lg),
                  c.resultat);
        EXPECT_EQ(U(premier), c.premier);
        EXPECT_EQ(U(second), c.second);
        EXPECT_EQ(avant, c.avant);
        EXPECT_EQ(lg, c.lgSecond);
    }
}

TEST(UtilitairesChaineLing, NumbersInAText)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        // When true, a comma or a point may be a decimal mark: "1.234,567" gives 1234 and 567,
        // where false reads it as 1234567.
        bool marque;
        std::vector<int64_t> nombres;
    };
    // The list has at least five entries, and the unused ones hold -1. A group takes three digits,
    // so "1 2345" gives 1234 and then 5. A leading zero takes no group: "0 123" stays two numbers.
    // Values are 64 bits wide, and a longer run of digits stops at INT64_MAX instead of wrapping.
    Cas const cas[] = {
        {"hour", u"Il est 12 h 30", false, {12, 30, -1, -1, -1}},
        {"groups", u"1 234 567", false, {1234567, -1, -1, -1, -1}},
        {"mixed_groups", u"1.234,567", false, {1234567, -1, -1, -1, -1}},
        {"decimal_mark", u"1.234,567", true, {1234, 567, -1, -1, -1}},
        {"decimal_comma", u"12,345", true, {12, 345, -1, -1, -1}},
        {"commas_are_the_mark", u"1,234,567", true, {1, 234, 567, -1, -1}},
        {"date", u"2024-05-06", false, {2024, 5, 6, -1, -1}},
        {"short_decimal", u"12,5", false, {12, 5, -1, -1, -1}},
        {"zero_takes_no_group", u"0 123", false, {0, 123, -1, -1, -1}},
        {"fourth_digit", u"1 2345", false, {1234, 5, -1, -1, -1}},
        {"blank_run", u"1  234", false, {1234, -1, -1, -1, -1}},
        {"two_separators", u"1.,234", false, {1, 234, -1, -1, -1}},
        {"emoji_before", u"\xD83D\xDE00 12 h 30", false, {12, 30, -1, -1, -1}},
        {"lone_surrogate", u"\xD800" u"7\xDC00" u"8", false, {7, 8, -1, -1, -1}},
        {"arabic_digits_are_no_digits", u"\u0661\u0662", false, {-1, -1, -1, -1, -1}},
        {"saturates", u"99999999999999999999999", false, {INT64_MAX, -1, -1, -1, -1}},
        {"past_32_bits", u"4294967296", false, {4294967296, -1, -1, -1, -1}},
        {"empty", u"", false, {-1, -1, -1, -1, -1}},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(Nombres(c.texte, 0, c.marque), c.nombres) << c.nom;

    std::vector<bool> zeros;
    uint32_t indice = 0;
    EXPECT_EQ(Nombres(u"2024-05-06", 0, false, &zeros), (std::vector<int64_t>{2024, 5, 6, -1, -1}));
    // The 05 and the 06 have a leading zero, so the second and third flags are set. The flags line
    // up with the numbers, unused entries included.
    EXPECT_EQ(zeros, (std::vector<bool>{false, true, true, false, false}));
    // The list grows past its first five entries, the index with it.
    EXPECT_EQ(Nombres(u"1 2 3 4 5 6 7", 0, false, &zeros, &indice), (std::vector<int64_t>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(indice, 7u);
    // The index says where the first number goes: from 3, the 5 lands in entry 3 and the 6 in
    // entry 4, and the index ends at 5. The entries before it keep their -1.
    EXPECT_EQ(Nombres(u"5 et 6", 3, false, nullptr, &indice), (std::vector<int64_t>{-1, -1, -1, 5, 6}));
    EXPECT_EQ(indice, 5u);
    // Starting at 4, the 8 takes the last of the five entries and the 9 makes both lists grow by
    // one.
    EXPECT_EQ(Nombres(u"08 et 09", 4, false, &zeros, &indice), (std::vector<int64_t>{-1, -1, -1, -1, 8, 9}));
    EXPECT_EQ(zeros, (std::vector<bool>{false, false, false, false, true, true}));
    // An index far past the end appends.
    EXPECT_EQ(Nombres(u"5", 100, false, nullptr, &indice), (std::vector<int64_t>{-1, -1, -1, -1, -1, 5}));
    // The index counts on from the value given, 100 + 1, and not from the place where the number
    // was appended, entry 5. After such a call it is no position in the list.
    EXPECT_EQ(indice, 101u);
}

TEST(UtilitairesChaineLing, QuestionAndExclamationBeforeAnEllipsis)
{
    struct Cas {
        std::u16string texte;
        std::vector<uint64_t> positions;
    };
    // In "Oh!… Ah?..." the marks stand at 2 and 7. A run of marks gives one position, that of its
    // first mark, so "?!?…" gives 0. Three points must follow without blanks; a fourth does no
    // harm.
    Cas const cas[] = {
        {u"Oh!\u2026 Ah?...", {2, 7}},
        {u"Quoi ?\u2026", {5}},
        {u"a?....", {1}},
        {u"Quoi?..", {}},
        {u"Quoi?. . .", {}},
        {u"?!?\u2026", {0}},
        // A surrogate pair counts as one character.
        {u"\xD83D\xDE00!\u2026", {1}},
        {u"!", {}},
        {u"", {}},
    };
    for (Cas const &c : cas) {
        // A new list for each case, so that positions from the row before cannot mix with these.
        nbk::ListeT<uint64_t> p;
        chaineling::InterroExclamSuiviEllipseOu3pts(ChaineN(c.texte), p);
        EXPECT_EQ(std::vector<uint64_t>(p.begin(), p.end()), c.positions) << std::string(c.texte.begin(), c.texte.end());
    }
}

TEST(UtilitairesChaineLing, LoneAccentMarks)
{
    struct Cas {
        std::u16string texte;
        bool resultat;
        int longueur;
        std::vector<std::u16string> candidats;
    };
    // The lone mark is replaced by each vowel that can carry it, and the letter before it stays:
    // "a`" gives "aè", not "à". The length covers the word that holds the mark, so "f^te de" gives
    // 4, and a second mark ends it too: "pr`s`s" also gives 4. A mark with no letter before it is
    // refused.
    Cas const cas[] = {
        {u"pr`s", true, 4, {u"près", u"pràs", u"prìs", u"prùs"}},
        {u"a`", true, 2, {u"aè", u"aà", u"aì", u"aù"}},
        {u"f^te de", true, 4, {u"fête", u"fâte", u"fîte", u"fûte", u"fôte"}},
        {u"f\u02C6te", true, 4, {u"fête", u"fâte", u"fîte", u"fûte", u"fôte"}},
        {u"na\u00A8f", true, 4, {u"naëf", u"naäf", u"naïf", u"naüf"}},
        {u"pr`s`s", true, 4, {u"près", u"pràs", u"prìs", u"prùs"}},
        {u"`s", false, -1, {}},
        {u"pres", false, -1, {}},
        {u"", false, -1, {}},
    };
    for (Cas const &c : cas) {
        nbk::ListeT<ChaineN> l;
        // Starts at -1, which the refused rows expect to find again: the length is written on
        // success alone.
        int longueur = -1;
        EXPECT_EQ(chaineling::TrouveAccentSansLettre(c.texte.c_str(), longueur, l), c.resultat);
        EXPECT_EQ(longueur, c.longueur);
        std::vector<std::u16string> v;
        for (ChaineN const &x : l)
            v.push_back(U(x));
        // Compares the order as well as the contents, so a reordered list of candidates fails
        // here.
        EXPECT_EQ(v, c.candidats);
    }
}

TEST(UtilitairesChaineLing, PhrasesOpenedByA)
{
    struct Cas {
        std::u16string texte;
        std::u16string locution; // empty: false
    };
    // The case of the A is kept, and so are the blanks: "a  priori" comes back with both of them.
    // The phrase stops at its last word, without the "de" of "A propos de". "Au revoir" fails
    // because no blank follows the first letter.
    Cas const cas[] = {
        {u"A propos de", u"À propos"},
        {u"a  priori", u"à  priori"},
        {u"A la", u""},
        {u"Au revoir", u""},
        {u"A", u""},
        {u"", u""},
    };
    for (Cas const &c : cas) {
        // Filled beforehand, as a refusal must leave the caller's string as it was.
        ChaineN l(u"avant");
        EXPECT_EQ(chaineling::TrouveLocutionCommenceParAMajPuisBlanc(c.texte.c_str(), l), !c.locution.empty());
        EXPECT_EQ(U(l), c.locution.empty() ? u"avant" : c.locution);
    }
}

TEST(UtilitairesChaineLing, GenderAndNumberSuffixes)
{
    struct Cas {
        std::u16string texte;
        std::u16string suffixe, trouve; // empty: false
        // The number of signs in the text found: "(e)s" has two parentheses, "(-e)" a hyphen
        // besides, which makes 3, and "-euse" has one hyphen.
        uint64_t marques;
    };
    // The suffix is the text found without its signs, so "-e-s" gives "es", except that a hyphen
    // inside parentheses stays: "(-e)" gives "-e". The suffix must end where the word ends, so
    // "(e)sa" and "-e-sa" are refused, while a final point is accepted and left out.
    Cas const cas[] = {
        {u"(e)s", u"es", u"(e)s", 2},
        {u"(e)", u"e", u"(e)", 2},
        {u"[e)s rouge", u"es", u"[e)s", 2},
        {u"(-e)", u"-e", u"(-e)", 3},
        {u"(-)", u"", u"", 0},
        {u"(e.)", u"", u"", 0},
        {u"(e", u"", u"", 0},
        {u"(e)sa", u"", u"", 0},
        {u"-e-s", u"es", u"-e-s", 2},
        {u"-e-s.", u"es", u"-e-s", 2},
        {u"-euse", u"euse", u"-euse", 1},
        {u"\u2022euse", u"euse", u"\u2022euse", 1},
        {u"-e-", u"", u"", 0},
        {u"-e-sa", u"", u"", 0},
        {u"-e'", u"", u"", 0},
        {u"\u00B7e\u00B7s", u"es", u"\u00B7e\u00B7s", 2},
        {u"\u00B7e\u00B7", u"", u"", 0},
        {u"\u00B7e\u00B7y", u"", u"", 0},
        {u"\u00B7e'", u"", u"", 0},
        {u"\u00B7e\u00B7s\u00B7", u"", u"", 0},
        {u"\u00B7euse", u"euse", u"\u00B7euse", 1},
        {u"e", u"", u"", 0},
        {u"", u"", u"", 0},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(std::string(c.texte.begin(), c.texte.end()));
        ChaineN suffixe(u""), trouve(u"");
        uint64_t marques = 0;
        bool const r = chaineling::TrouveSuffixePourGenreEtNombre(ChaineN(c.texte), suffixe, trouve, 0, marques);
        EXPECT_EQ(r, !c.trouve.empty());
        EXPECT_EQ(U(suffixe), c.suffixe);
        EXPECT_EQ(U(trouve), c.trouve);
        // The count is compared on success alone; the zeros in the refused rows are placeholders.
        if (r) {
            EXPECT_EQ(marques, c.marques);
        }
    }
}

// Every utility on awkward texts and on texts cut at every length: no read
// outside the text (the sanitizers watch), and the same numbers with an emoji
// before them.
TEST(UtilitairesChaineLing, AwkwardAndCutTexts)
{
    // The first text has something for most of the utilities to find, so the cuts fall inside
    // their patterns. The second has a valid surrogate pair, which a cut after one unit splits,
    // and lone surrogates. The two long ones are a single run of digits and a single run of
    // letters, and the last has combining marks with no letter before them.
    std::u16string const textes[] = {
        u"aujourd' hui (e)s -e-s \u00B7e\u00B7s pr`s A propos 1.234.567 12 h 30 Oh!\u2026 abc:def MCMXCIV",
        u"\xD800\xDC00\xDBFF abc-def \xDC00",
        std::u16string(65535, u'9'),
        std::u16string(65535, u'a'),
        u"e\u0301\u0301\u0301-\u0301",
    };
    for (std::u16string const &t : textes)
        for (std::size_t k = 0; k <= t.size(); k += t.size() > 1000 ? 997 : 1) {
            // Lives until the end of the pass, so its buffer outlasts all the calls that read it.
            Coupe const c(t, k);
            ChaineN a, b, u;
            bool blanc = false;
            uint64_t x = 0, y = 0;
            int lg = 0;
            nbk::ListeT<ChaineN> candidats;
            nbk::ListeT<bool> zeros;
            nbk::ListeT<uint64_t> positions;
            uint32_t indice = 0;
            // The results are ignored from here on: what counts is that each call returns without
            // reading outside its text.
            chaineling::ChaineHeureUtilisay(c.chaine, u);
            chaineling::ContientBlanc(c.chaine);
            chaineling::ContientCaractereSpecial(c.chaine);
            chaineling::ContientJusteDesLettres(c.chaine);
            chaineling::ContientPlusQ1VirgOuPoint(c.chaine);
            chaineling::CommenceParTiretTduPuisBlanc(c.chaine);
            // The functions that take a pointer get the buffer itself and stop at its terminator;
            // the others get the string with its length.
            chaineling::DonneDeuxPartiesMotComposay(a, b, c.tampon.get(), &blanc, true);
            chaineling::DonneDeuxPartiesMotSeparaysAposOuGuill(a, b, c.tampon.get(), x, y);
            chaineling::DonneTabNombresDansChaine(c.chaine, zeros, indice, true);
            chaineling::DonneValeursPosGeo(c.chaine);
            chaineling::InterroExclamSuiviEllipseOu3pts(c.chaine, positions);
            chaineling::PeutEtreChiffreRomain(c.chaine);
            chaineling::TrouveAccentSansLettre(c.tampon.get(), lg, candidats);
            chaineling::TrouveLocutionCommenceParAMajPuisBlanc(c.tampon.get(), u);
            chaineling::TrouveSuffixePourGenreEtNombre(c.chaine, a, b, 0, x);
            chaineling::UnionMotToutMajAvecMotToutMin(c.chaine);
            chaineling::UrlInvalide(c.chaine);
        }
    // The emoji takes two units, which must shift the reading without changing it: both sides give
    // 1234 and 5.
    EXPECT_EQ(Nombres(u"\xD83D\xDE00 1 234 et 05", 0, false), Nombres(u"1 234 et 05", 0, false));
}

} // namespace
