/*
 * Checks how DetecteurFormesSpeciales names categories, normalises blanks, reads grouped numbers
 * and accepts fractions or intervals. Inputs go through DetecteurEssai, which makes the needed
 * checks callable and derives word boundaries from a plain text. The larger tests walk a table of
 * cases and print the case's input on failure, so a new rule is usually one more row.
 */
#include "libparlance/forms/DetecteurDeFormes.h"

#include <gtest/gtest.h>

#include <string>

#include "libparlance/tests/forms/DetecteurEssai.h"

namespace {

using nbk::ChaineN;

TEST(DetecteurFormesSpeciales, CategoryNames)
{
    struct Cas {
        int32_t categ;
        char16_t const *nom;
    };
    // Several numbers share a name (10 and 24, 21 and 25). Values outside the named range, here
    // 29, -1 and INT32_MIN, must fall back to "Nul", the name of 0.
    Cas const cas[] = {
        {0, u"Nul"},          {1, u"ArabicNumCard"},  {3, u"Date"},         {10, u"Initial"},
        {12, u"Number"},      {19, u"Sigle"},         {21, u"Symbol"},      {23, u"URL"},
        {24, u"Initial"},     {25, u"Symbol"},        {26, u"Interpellation"}, {27, u"DimensionImp"},
        {28, u"JoursCoord"},  {29, u"Nul"},           {-1, u"Nul"},         {INT32_MIN, u"Nul"},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(DetecteurFormesSpeciales::IdentCateg(static_cast<CategFS>(c.categ)), ChaineN(c.nom)) << c.categ;
}

TEST(DetecteurFormesSpeciales, SeparatorsOfFractionsAndIntervals)
{
    EXPECT_EQ(DetecteurFormesSpeciales::kSeparateursFractionIntervalle, ChaineN(u"-\u2013\u2014\u2011/"));
}

TEST(DetecteurFormesSpeciales, BlanksOfTheTextBecomeSpaces)
{
    EXPECT_EQ(DetecteurEssai(u"a\u00A0b").Texte(), ChaineN(u"a b"));
    // Blanks are replaced one for one, not merged: the final newline and ideographic space give
    // two spaces, so offsets into the text keep their meaning.
    EXPECT_EQ(DetecteurEssai(u"a\tb\n\u3000").Texte(), ChaineN(u"a b  "));
    // The exception: a text made of a lone no-break space stays as it is.
    EXPECT_EQ(DetecteurEssai(u"\u00A0").Texte(), ChaineN(u"\u00A0"));
}

TEST(DetecteurFormesSpeciales, BigNumbersOverTheirWholeLength)
{
    struct Cas {
        std::u16string nombre;
        bool resultat;
        // A refused number must also come back unchanged, so those rows leave this empty too.
        std::u16string apres; // empty: unchanged
    };
    // Commas and points that group digits are removed, while spaces and apostrophes stay:
    // "1,234,567" becomes "1234567" but "1'234'567" is kept. One closing comma or point is
    // dropped, as in "1 234," giving "1 234". Mixed marks with a decimal part, such as "1,234.5",
    // are refused.
    Cas const cas[] = {
        {u"1 234 567", true, u""}, {u"12 345", true, u""},        {u"123 4", true, u""},
        {u"123 4567", true, u""},  {u"123 456 7", true, u""},     {u"0123", true, u""},
        {u"012 3", true, u""},     {u"1'234'567", true, u""},     {u"1\u2019234", true, u""},
        {u"1,234,567", true, u"1234567"}, {u"1234,567", true, u"1234567"}, {u"1,234.", true, u"1234"},
        {u"1.234.567,", true, u"1234567"}, {u"1 234,", true, u"1 234"},    {u"123 456,", true, u"123 456"},
        {u"1'234.", true, u"1'234"},       {u"7", true, u""},              {u"0", true, u""},
        {u"1 23", false, u""},     {u"123 45678", false, u""},    {u"1234 567", false, u""},
        {u"1,234.5", false, u""},  {u"1.234,5", false, u""},      {u"1 234,5", false, u""},
        {u"1 234 ", false, u""},   {u"0,5", false, u""},          {u"12345,678", false, u""},
        {u"x12", false, u""},      {u"", false, u""},             {u"1\u2018234", false, u""},
    };
    for (Cas const &c : cas) {
        // A fresh string for each case, because EstGrandNombre may rewrite its argument.
        ChaineN n(c.nombre);
        std::string const nom(c.nombre.begin(), c.nombre.end());
        EXPECT_EQ(DetecteurEssai::EstGrandNombre(n, n.Longueur()), c.resultat) << nom;
        EXPECT_EQ(n, ChaineN(c.apres.empty() ? c.nombre : c.apres)) << nom;
    }
}

TEST(DetecteurFormesSpeciales, BigNumberRecognisedOverAShorterLength)
{
    ChaineN n(u"12 34");
    // The length limits what is judged: the first two characters read "12", whereas all five end
    // in a group of two digits and fail.
    EXPECT_TRUE(DetecteurEssai::EstGrandNombre(n, 2));
    EXPECT_FALSE(DetecteurEssai::EstGrandNombre(n, 5));
    // A borrowed piece of a longer text is read up to its own end only.
    static char16_t const texte[] = u"1,2345";
    // The piece covers "1,234"; the array's last 5 lies just behind it and must not appear in the
    // result.
    ChaineN morceau(texte, 5, TagStatique());
    EXPECT_TRUE(DetecteurEssai::EstGrandNombre(morceau, 5));
    EXPECT_EQ(morceau, ChaineN(u"1234"));
}

TEST(DetecteurFormesSpeciales, FractionsAndIntervals)
{
    struct Cas {
        std::u16string forme;
        // Where the form starts in the detector's text, which lets the check look at the
        // characters before it.
        std::size_t position;
        std::u16string texte;
        bool valide;
    };
    // The left part must be strictly smaller than the right: 3/4 passes, 3/3 and 4/3 do not.
    // Grouping counts, so 9,000-10 compares 9000 with 10 and fails. 2147483647-2147483648 would
    // turn round if the parts were cut to signed 32 bits. At position 2 of "1.5/6" the 5 is the
    // tail of a decimal number, hence refused; in "a.5/6" no digit precedes the point.
    Cas const cas[] = {
        {u"3/4", 0, u"", true},
        {u"4/3", 0, u"", false},
        {u"3/3", 0, u"", false},
        {u"12/5", 0, u"", false},
        {u"1990-2000", 0, u"", true},
        {u"2000-1990", 0, u"", false},
        {u"1,000-2,000", 0, u"", true},
        {u"9,000-10", 0, u"", false},
        {u"9,00-10", 0, u"", true},
        {u"1 000-2 000", 0, u"", true},
        {u"2 000-1 500", 0, u"", false},
        {u"5,000-40", 0, u"", false},
        {u"5-5", 0, u"", false},
        {u"3\u20134", 0, u"", true},
        {u"3\u20144", 0, u"", true},
        {u"3\u20114", 0, u"", true},
        {u"7/3", 0, u"", false},
        {u"3/4-2", 0, u"", true},
        {u"-5", 0, u"", true},
        // Compared as signed values: -3 is smaller than 5.
        {u"5--3", 0, u"", false},
        {u"-5--3", 0, u"", true},
        {u"+2-+3", 0, u"", true},
        // Parts past 32 bits compare as what they are; past 64 bits the form is refused.
        {u"3000000000-4000000000", 0, u"", true},
        {u"4000000000-3000000000", 0, u"", false},
        {u"2147483647-2147483648", 0, u"", true},
        {u"9223372036854775806-9223372036854775807", 0, u"", true},
        {u"1-9223372036854775808", 0, u"", false},
        {u"1-99999999999999999999", 0, u"", false},
        {u"99999999999999999999/1", 0, u"", false},
        {u"5/6", 2, u"1.5/6", false},
        {u"5/6", 2, u"1,5/6", false},
        {u"5/6", 2, u"a.5/6", true},
        {u"5", 4, u"x 1.5", false},
        {u"1.5", 0, u"1.5", true},
        {u"5", 1, u".5", true},
        // The position must lie in the text; at its very end it still does.
        {u"3/4", 3, u"1.2", true},
        {u"3/4", 4, u"1.2", false},
        {u"3/4", SIZE_MAX, u"1.2", false},
        {u"3/4", 1, u"", false},
    };
    for (Cas const &c : cas) {
        DetecteurEssai d(c.texte);
        ChaineN const forme(c.forme);
        EXPECT_EQ(d.FractionOuIntervalleEstValide(forme, c.position), c.valide)
            << std::string(c.forme.begin(), c.forme.end()) << " at " << c.position;
        // The check must leave the caller's form intact, even when its parts contain grouping
        // commas.
        EXPECT_EQ(forme, ChaineN(c.forme));
    }
}

} // namespace
