/*
 * Checks the helpers that read, rewrite and measure written numbers, and those that write times
 * and angles. DetermineFormatNombre reports the style of a number through output parameters, and
 * FormateNombre takes such a style, with new digits, to write another number in the same manner.
 * DecaleNombre and the small predicates work on plain digit strings around these two. Times and
 * angles are written from three values, given either as an array or as a list, and both forms must
 * agree.
 */
#include "libparlance/text/FormatNombres.h"

#include <gtest/gtest.h>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"

namespace {

nbk::ChaineN C(std::u16string_view v)
{
    return nbk::ChaineN(v);
}

// Gives an owned standard string, so that gtest compares and prints the characters rather than the
// library's own string type.
std::u16string T(nbk::ChaineN const &s)
{
    return std::u16string(s.Prete());
}

TEST(FormatNombres, WrittenFormOfANumber)
{
    // The fields after refuseFin are the expected outputs. A separator of 0 means that none was
    // found, and u'?' stands in milliers for the texts without digits.
    struct Cas {
        char const *nom;
        std::u16string texte;
        bool refuseFin;
        bool groupe;
        char16_t milliers, decimal;
        // In "1 234,5 km" the suffix begins at index 8, on the k: the blank before the unit is not
        // part of it.
        int suffixe; // index of the suffix, -1 for none
        bool chiffres;
        char16_t decimales;
    } const kCas[] = {
        {"groupeAvecSuffixe", u"1 234,5 km", false, true, u' ', u',', 8, true, 0},
        {"virguleEnFin", u"1,234", true, false, 0, u',', -1, true, 0},
        {"groupeParVirgules", u"1,234,567", false, true, u',', u'.', -1, true, 0},
        {"decimalesGroupees", u"0,123 456 7", false, false, u' ', u',', -1, true, u' '},
        {"virguleCommeMilliers", u"3,141 592", false, true, u',', u'.', -1, true, 0},
        {"sansChiffre", u"abc", false, false, u'?', u',', -1, false, 0},
        {"vide", u"", false, false, u'?', u',', -1, false, 0},
        {"simple", u"42", false, false, 0, u',', -1, true, 0},
        {"signeEtPoint", u"-3.5", false, false, 0, u'.', -1, true, 0},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Must stay alive until the last check of the loop, since the suffix comes back as a
        // pointer into this string and not as a copy.
        nbk::ChaineN const texte(c.texte);
        // The outputs start at values the row does not expect: the flags are inverted, the
        // characters are u'#' and the suffix is not null. A function that forgot to write one of
        // them would fail the check.
        bool groupe = !c.groupe, chiffres = !c.chiffres;
        char16_t milliers = u'#', decimal = u'#', decimales = u'#';
        char16_t const *suffixe = u"#";
        DetermineFormatNombre(texte, groupe, milliers, decimal, suffixe, chiffres, decimales, false, c.refuseFin);
        EXPECT_EQ(groupe, c.groupe);
        EXPECT_EQ(milliers, c.milliers);
        EXPECT_EQ(decimal, c.decimal);
        EXPECT_EQ(chiffres, c.chiffres);
        EXPECT_EQ(decimales, c.decimales);
        // Compares addresses, not characters: the suffix must be the very place inside texte, or
        // null when there is none.
        if (c.suffixe < 0)
            EXPECT_EQ(suffixe, nullptr);
        else
            EXPECT_EQ(suffixe, texte.PreteUniCString() + c.suffixe);
    }
}

TEST(FormatNombres, RebuildingANumber)
{
    char16_t const *aucun = nullptr;
    // The first argument is the old written number, and its minus sign is carried over to the new
    // digits 1234567, which are then grouped from the right.
    EXPECT_EQ(T(FormateNombre(C(u"-1 234"), C(u"1234567"), C(u""), u' ', u',', aucun, true, 0, true, false)),
              u"-1 234 567");
    char16_t const *km = u" km";
    // Decimals are grouped from the left, so 1234567 gives 123 456 7, and the empty integer part
    // is written as 0. The suffix brings its own blank.
    EXPECT_EQ(T(FormateNombre(C(u"12"), C(u""), C(u"1234567"), u' ', u',', km, true, u' ', false, true)),
              u"0,123 456 7 km");
    // Here the empty integer part stays empty, and the number begins with the decimal sign.
    EXPECT_EQ(T(FormateNombre(C(u"12"), C(u""), C(u"5"), u' ', u',', aucun, false, 0, true, true)), u",5");
    // A thousands separator of 0 leaves the four digits together. In the next call a separator is
    // given, but three digits are too few to need it.
    EXPECT_EQ(T(FormateNombre(C(u""), C(u"1234"), C(u""), 0, u',', aucun, true, 0, true, true)), u"1234");
    EXPECT_EQ(T(FormateNombre(C(u""), C(u"123"), C(u""), u' ', u',', aucun, true, 0, true, true)), u"123");
}

TEST(FormatNombres, ShiftsAndDecimals)
{
    struct Cas {
        char const *nom;
        std::u16string entier;
        // Counts groups of three digits. A shift of 2 cuts six digits from 1500000, leaving 1 and
        // 500000, whose trailing zeros are dropped to give 5. With 12 and a shift of 1 the missing
        // digit is filled with a zero, giving 012.
        int n;
        std::u16string reste, decimales;
    } const kCas[] = {
        {"million", u"1500000", 2, u"1", u"5"},
        {"court", u"12", 1, u"", u"012"},
        {"zeros", u"3000", 1, u"3", u""},
        {"vide", u"", 1, u"", u""},
        {"aucunDecalage", u"42", 0, u"42", u""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // The old content of decimales must disappear in every row, even when nothing is shifted.
        nbk::ChaineN entier(c.entier), decimales(u"ancien");
        DecaleNombre(entier, decimales, c.n);
        EXPECT_EQ(T(entier), c.reste);
        EXPECT_EQ(T(decimales), c.decimales);
    }
    // Trailing zeros do not change a decimal part, so 5 equals 500 and an empty part equals 000.
    // Leading zeros do: 05 differs from 5.
    EXPECT_TRUE(DecimalesEgales(C(u"5"), C(u"500")));
    EXPECT_FALSE(DecimalesEgales(C(u"05"), C(u"5")));
    EXPECT_TRUE(DecimalesEgales(C(u""), C(u"000")));
    EXPECT_EQ(DonneLgSansZerosFinaux(C(u"1200")), 2u);
    EXPECT_EQ(DonneLgSansZerosFinaux(C(u"000")), 0u);

    // At least one separator is needed, with exactly three zeros after each. Commas may repeat but
    // points may not: 1,000,000 passes and 1.000.000 does not.
    struct Zeros {
        std::u16string texte;
        bool attendu;
    } const kZeros[] = {{u"1,000", true},   {u"1,000,000", true}, {u"2.000", true}, {u"1,00", false},
                        {u"1.000.000", false}, {u"1000", false},   {u"1,0000", false}, {u"", false}};
    for (Zeros const &z : kZeros)
        EXPECT_EQ(ChaineASlmtTroisZerosApresChqVirguleOuPoint(C(z.texte)), z.attendu) << std::string(z.texte.begin(), z.texte.end());
    // Digits are required before the point, and exactly two after it.
    EXPECT_TRUE(ChaineTermineParPointEtDeuxChiffres(C(u"12.50")));
    EXPECT_FALSE(ChaineTermineParPointEtDeuxChiffres(C(u".50")));
    EXPECT_FALSE(ChaineTermineParPointEtDeuxChiffres(C(u"12.5")));
}

TEST(FormatNombres, DigitCountsAreExact)
{
    // Zero counts as no digit at all. The values on both sides of a power of ten catch an estimate
    // by logarithm: sixteen nines round to ten to the sixteenth as a double, which would give 17.
    struct Cas {
        int64_t valeur;
        int chiffres;
    } const kCas[] = {{0, 0},
                      {9, 1},
                      {10, 2},
                      {99, 2},
                      {100, 3},
                      {999999999, 9},
                      {1000000000, 10},
                      {16777217, 8},
                      {9999999999999999, 16},
                      {INT64_MAX, 19}};
    for (Cas const &c : kCas)
        EXPECT_EQ(DonneNbCarsPourEcrireChiffre(c.valeur), c.chiffres) << c.valeur;
}

TEST(FormatNombres, SmallEdits)
{
    nbk::ChaineN s(u"a:b:");
    InsereUnCarAvantTousCar(s, u' ', u':');
    EXPECT_EQ(T(s), u"a :b :");
    nbk::ChaineN sortie(u"x");
    // Only the first four characters, "1a2b", are looked at, so the 3 is left out. The digits are
    // appended to what sortie already holds.
    CopieChiffres(u"1a2b3", 4, sortie);
    EXPECT_EQ(T(sortie), u"x12");
    EXPECT_EQ(T(chaineling::SupprimeZerosInitiaux(C(u"00120"))), u"120");
    EXPECT_EQ(T(chaineling::SupprimeZerosInitiaux(C(u"000"))), u"");
    // The decimal comma goes too, so the decimals run on from the integer part.
    EXPECT_EQ(T(chaineling::SupprimeNonNumeriques(C(u"1 234,5 €"))), u"12345");
}

TEST(FormatNombres, TimesAndAngles)
{
    struct Cas {
        char const *nom;
        // Hours, minutes and seconds, in that order. A negative hour is left out, as in the row
        // that gives "7 min".
        int64_t valeurs[3];
        // In these rows zero minutes are written as 00 when minutes2 is true and left out when it
        // is false. Without uniteMinutes the minutes stand bare, as in 12h05.
        bool uniteMinutes, heures2, minutes2;
        typEspaces espaces;
        std::u16string attendu;
    } const kCas[] = {
        {"espaces", {12, 5, 0}, true, false, true, kEspacesSimples, u"12 h 05 min"},
        {"compact", {12, 5, 0}, false, false, true, kEspacesAucun, u"12h05"},
        {"insecables", {9, 0, 30}, true, true, false, kEspacesInsecables, u"09\u00A0h\u00A030\u00A0s"},
        {"heureNegative", {-1, 7, 0}, true, false, false, kEspacesSimples, u"7 min"},
        {"minutesZero", {3, 0, 0}, true, false, true, kEspacesAucun, u"3h00min"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // The text already there must survive, since FormateHeure appends to it.
        nbk::ChaineN texte(u"à ");
        FormateHeure(texte, 0, c.valeurs, c.uniteMinutes, c.heures2, c.minutes2, c.espaces);
        EXPECT_EQ(T(texte), u"à " + c.attendu);
        ListeValeursTemps liste{c.valeurs[0], c.valeurs[1], c.valeurs[2]};
        nbk::ChaineN parListe(u"à ");
        FormateHeure(parListe, 0, liste, c.uniteMinutes, c.heures2, c.minutes2, c.espaces);
        // The list form is compared with the array form's result, so the two cannot drift apart.
        EXPECT_EQ(T(parListe), T(texte));
    }
    // Unlike the times, an angle replaces the old content. Zero seconds are left out, and 15 are
    // written.
    nbk::ChaineN angle(u"ancien");
    int64_t const a[3] = {45, 30, 0};
    FormateDegre(angle, a);
    EXPECT_EQ(T(angle), u"45° 30'");
    ListeValeursTemps const b{45, 30, 15};
    FormateDegre(angle, b);
    EXPECT_EQ(T(angle), u"45° 30' 15\"");
    // A list with two values has no seconds to read, and both list forms must throw rather than
    // take a missing value as zero.
    ListeValeursTemps const courte{45, 30};
    EXPECT_THROW(FormateDegre(angle, courte), nbk::exceptions::IndexHorsBorne);
    EXPECT_THROW(FormateHeure(angle, 0, courte, true, true, true, kEspacesAucun), nbk::exceptions::IndexHorsBorne);
}

} // namespace
