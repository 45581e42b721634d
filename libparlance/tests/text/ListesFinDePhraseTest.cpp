/*
 * Checks the word lists of ListesFinDePhrase.h against a table of expected sizes and against
 * hand-picked lookups. One test walks the table and verifies each list's own bookkeeping: entry
 * count, longest entry, counts per length, order and self-lookup. The tests after it try single
 * words, where a list marked as lower-cased forgives case and the others match exactly, then pin
 * counts per length, the interjection test and a few separate string constants. The tests share
 * only constant data, so they can run in any order.
 */
#include "libparlance/text/ListesFinDePhrase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace finphrase;

struct Liste {
    char const *nom;
    ListeMotsFinDePhrase const &liste;
    std::size_t nbEntrees;
    // Counted in UTF-16 units, not bytes: "sub-paragraphs" is 3 + 1 + 10 = 14, the figure given
    // for the numbering nouns.
    std::size_t longueurMax;
    // True when lookups ignore case: "DR" is found among the titles (true), while "JR" is not
    // found among the name suffixes (false), which hold "Jr".
    bool minuscules;
};

// The figures are exact, so adding or removing a list entry fails the first test until its row is
// updated. A new sentence-start word or reference abbreviation may also change the per-length
// counts checked further down.
Liste const kToutes[] = {
    {"final-period words", kAbreviationsPointFinal, 4, 4, false},
    {"titles", kTitresEtAbreviations, 60, 6, true},
    {"branch office", kAbreviationSuccursale, 1, 4, true},
    {"name suffixes", kSuffixesNomsEtSocietes, 6, 4, false},
    {"vs", kAbreviationVs, 1, 2, false},
    {"etc", kEtCetera, 2, 4, true},
    {"abbreviations before a number", kAbreviationsSuiviesDUnNombre, 30, 4, true},
    {"reference abbreviations", kAbreviationsReferences, 25, 5, true},
    {"symbols, days, months", kSymbolesJoursEtMois, 35, 9, true},
    {"numbering nouns", kNomsNumerotation, 100, 14, true},
    {"heading nouns", kNomsIntertitres, 22, 13, true},
    {"sentence-start words", kMotsDebutPhrase, 31, 6, false},
    {"function words", kMotsFonction, 44, 5, true},
    {"conjunctions", kConjonctions, 10, 5, true},
    {"French function words", kMotsFonctionEtConjonctionsFrancais, 38, 5, true},
    {"interjections", kInterjections, 62, 5, true},
    {"object pronouns", kPronomsComplements, 6, 4, false},
    {"subject pronouns", kPronomsSujets, 16, 5, false},
    {"domains", kDomainesInternet, 13, 3, true},
    {"header fields", kChampsEnTete, 78, 14, true},
    {"subject prefixes", kPrefixesObjetCourriel, 7, 5, true},
    {"honorifics", kNomsHonorifiques, 8, 10, false},
    {"contractions", kFinsContractionsAnglaises, 5, 2, true},
    {"era markers", kMarqueursEre, 5, 5, true},
};

TEST(ListesFinDePhrase, EveryListHoldsItsEntriesByLengthAndFindsEachOfThem)
{
    for (Liste const &l : kToutes) {
        EXPECT_EQ(l.liste.NbEntrees(), l.nbEntrees) << l.nom;
        EXPECT_EQ(l.liste.LongueurMaxEntrees(), l.longueurMax) << l.nom;
        EXPECT_EQ(l.liste.EstEnMinuscules(), l.minuscules) << l.nom;
        std::size_t total = 0;
        // The sum covers lengths from 1 to kLongueurMax, so an entry filed under no length, or
        // under two, makes the total differ from the entry count.
        for (std::size_t n = 1; n <= ListeMotsFinDePhrase::kLongueurMax; ++n)
            total += l.liste.NbEntreesDeLongueur(n);
        EXPECT_EQ(total, l.nbEntrees) << l.nom;
        for (std::size_t i = 0; i < l.liste.NbEntrees(); ++i) {
            std::u16string_view e = l.liste.Entree(i);
            EXPECT_TRUE(l.liste.Contient(e)) << l.nom << " " << i;
            // Lengths may repeat but never decrease, hence the "less or equal". The first entry
            // has no predecessor, and i - 1 would wrap around on an unsigned zero.
            if (i > 0) {
                EXPECT_LE(l.liste.Entree(i - 1).size(), e.size()) << l.nom << " " << i;
            }
        }
        // A zero length must give false whatever the pointer is; with nullptr there is nothing
        // that could be read.
        EXPECT_FALSE(l.liste.Contient(u"", 0)) << l.nom;
        EXPECT_FALSE(l.liste.Contient(nullptr, 0)) << l.nom;
    }
}

TEST(ListesFinDePhrase, LookUpsByLengthAndCase)
{
    struct Cas {
        char const *nom;
        ListeMotsFinDePhrase const &liste;
        std::u16string mot;
        bool trouve;
    };
    // Besides case, the rows probe the edges of matching. "m" shows that the start of an entry is
    // not enough. "Free of Charge" has 14 units, the longest length in its list, and "free of
    // charges" has 15, one past it. The non-breaking hyphen and the hyphen-minus are both found,
    // but the en dash is not, so dashes are not interchangeable.
    Cas const cas[] = {
        {"dr", kTitresEtAbreviations, u"dr", true},
        {"Dr: lower-cased list", kTitresEtAbreviations, u"Dr", true},
        {"DR", kTitresEtAbreviations, u"DR", true},
        {"accented capital lowered", kTitresEtAbreviations, u"ÉQ", true},
        {"C.-À-D", kTitresEtAbreviations, u"C.-À-D", true},
        {"prefix of an entry", kTitresEtAbreviations, u"m", false},
        {"Jr", kSuffixesNomsEtSocietes, u"Jr", true},
        {"JR: exact list", kSuffixesNomsEtSocietes, u"JR", false},
        {"jr: exact list", kSuffixesNomsEtSocietes, u"jr", false},
        {"É.-U exact", kAbreviationsPointFinal, u"É.-U", true},
        {"é.-u exact", kAbreviationsPointFinal, u"é.-u", false},
        {"free of charge", kChampsEnTete, u"Free of Charge", true},
        {"15 characters", kChampsEnTete, u"free of charges", false},
        {"non-breaking hyphen", kSymbolesJoursEtMois, u"\u2011", true},
        {"hyphen-minus", kSymbolesJoursEtMois, u"-", true},
        {"en dash", kSymbolesJoursEtMois, u"\u2013", false},
        {"Merci", kMotsDebutPhrase, u"Merci", true},
        {"merci: exact list", kMotsDebutPhrase, u"merci", false},
        {"P.c.c.", kMotsDebutPhrase, u"P.c.c.", true},
        {"vous object pronoun", kPronomsComplements, u"vous", true},
        {"Vous: exact list", kPronomsComplements, u"Vous", false},
        {"etc.", kEtCetera, u"ETC.", true},
        {"SOUS-ALINÉAS", kNomsNumerotation, u"SOUS-ALINÉAS", true},
        {"sub-paragraphs", kNomsNumerotation, u"sub-paragraphs", true},
        {"COM domain", kDomainesInternet, u"COM", true},
        {"Réexp", kPrefixesObjetCourriel, u"Réexp", true},
        {"Après era", kMarqueursEre, u"Après", true},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(c.liste.Contient(c.mot), c.trouve) << c.nom;
}

TEST(ListesFinDePhrase, SentenceStartWordsCountedByLength)
{
    // "Merci" and "P.c.c." are two entries of two lengths.
    EXPECT_EQ(kMotsDebutPhrase.NbEntreesDeLongueur(5), 7u);
    EXPECT_EQ(kMotsDebutPhrase.NbEntreesDeLongueur(6), 5u);
    // Seven is one past this list's longest entry, so the count is zero rather than an error.
    EXPECT_EQ(kMotsDebutPhrase.NbEntreesDeLongueur(7), 0u);
    // The five counts add up to the whole list: 1 + 7 + 10 + 6 + 1 = 25, the size given in the
    // table.
    EXPECT_EQ(kAbreviationsReferences.NbEntreesDeLongueur(1), 1u);
    EXPECT_EQ(kAbreviationsReferences.NbEntreesDeLongueur(2), 7u);
    EXPECT_EQ(kAbreviationsReferences.NbEntreesDeLongueur(3), 10u);
    EXPECT_EQ(kAbreviationsReferences.NbEntreesDeLongueur(4), 6u);
    EXPECT_EQ(kAbreviationsReferences.NbEntreesDeLongueur(5), 1u);
}

TEST(ListesFinDePhrase, InterjectionTestTakesACapitalInitialWithoutTheList)
{
    struct Cas {
        std::u16string mot;
        bool interjection;
    };
    // "Zorglub" passes on its capital alone, and "Ôh" shows that the capital need not be ASCII.
    // "HÉLAS" would pass the same way, so it says nothing about case folding in the list.
    // Lower-case words have to be listed: "ô" is, "zorglub" and "ok" are not. The empty text has
    // no initial to look at and must give false.
    Cas const cas[] = {
        {u"hélas", true}, {u"Zorglub", true}, {u"HÉLAS", true}, {u"Ôh", true},
        {u"ô", true},     {u"zorglub", false}, {u"", false},    {u"ok", false},
    };
    for (std::size_t i = 0; i < std::size(cas); ++i)
        EXPECT_EQ(EstInterjection(cas[i].mot.data(), cas[i].mot.size()), cas[i].interjection) << i;
}

TEST(ListesFinDePhrase, SingleStringsOfTheDetector)
{
    // The size is checked before units 1 and 6 are read, 6 being the last index of a seven-unit
    // string.
    EXPECT_EQ(kArretsVerbeInverse.size(), 7u);
    EXPECT_EQ(kArretsVerbeInverse[1], u'\u2011');
    EXPECT_EQ(kArretsVerbeInverse[6], u'\u2026');
    EXPECT_EQ(kPhD, u"Ph. D.");
    EXPECT_EQ(kJesusChrist.size(), 5u);
}

} // namespace
