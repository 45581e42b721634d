/*
 * Checks scanners that measure numbers, intervals, telephone numbers, Roman numerals, punctuation
 * runs and time units at the start of UTF-16 text, then the conversions from digits to integers. A
 * scanner returns the units it takes, 0 for no match, and some also write results through pointers
 * or references. Most calls pass through Scanne, where a lambda binds the extra arguments so that
 * every scanner looks like a function of a start and an end. Outputs are given a starting value
 * before the call, often one that no row expects, so that a result left unwritten shows up.
 */
#include "libparlance/text/ScanneursNombres.h"

#include <gtest/gtest.h>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/tests/text/TroisFormes.h"

using namespace trois_formes;

namespace {

// Runs a scanner on an exact-size buffer, so that reading past the range is caught.
template <typename F>
int64_t Scanne(std::u16string const &texte, F f)
{
    // The buffer lives only for this call, so f must return a count and not a pointer into the
    // text.
    Tampon t(texte);
    return f(t.debut(), t.fin());
}

// Groups after the first have exactly three digits: "1 23" and "1,2345" give 0, and so does "12345
// 678" with five digits in front. The length stops before the decimal part: "12 345,67" gives 6,
// with a space as separator and a comma as decimal mark.
TEST(ScanneursNombres, GroupedIntegers)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        // With u'?' the scanner takes the separator it finds and writes it back; a refusal leaves
        // u'?' in place. With a separator already set, another one is refused: "1 234" after u','
        // gives 0 and keeps u','.
        char16_t separateurAvant;
        // When true, a group that ends the range is refused: "1,234" gives 0, against 5 when
        // false.
        bool refuseFin;
        int64_t longueur;
        char16_t separateur, decimal;
    } const kCas[] = {
        {"espaceEtVirgule", u"12 345,67", u'?', false, 6, u' ', u','},
        {"virguleSuivieDUnQuatriemeChiffre", u"1,2345", u'?', false, 0, u'?', 0},
        {"zeroInitial", u"012 345", u'?', false, 0, u'?', 0},
        {"plusieursGroupes", u"1 234 567", u'?', false, 9, u' ', 0},
        {"pointsEtDecimaleVirgule", u"1.234.567,5", u'?', false, 9, u'.', u','},
        {"apostrophe", u"12'345", u'?', false, 6, u'\'', 0},
        {"virguleQuiFinitLaPlage", u"1,234", u'?', true, 0, u'?', 0},
        {"virguleAcceptee", u"1,234", u'?', false, 5, u',', 0},
        {"separateurConnuDifferent", u"1 234", u',', false, 0, u',', 0},
        {"tropDeChiffresEnTete", u"12345 678", u'?', false, 0, u'?', 0},
        {"groupeIncomplet", u"1 23", u'?', false, 0, u'?', 0},
        {"vide", u"", u'?', false, 0, u'?', 0},
        {"unChiffre", u"7", u'?', false, 0, u'?', 0},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // No row expects u'#', so the scanner has to write decimal on each call, with 0 when it
        // finds no decimal mark, even on empty text.
        char16_t separateur = c.separateurAvant, decimal = u'#';
        EXPECT_EQ(Scanne(c.texte, [&](char16_t *d, char16_t *f) {
                      return BouffeGrandEntier(d, f, &separateur, &decimal, c.refuseFin);
                  }),
                  c.longueur);
        EXPECT_EQ(separateur, c.separateur);
        EXPECT_EQ(decimal, c.decimal);
    }
}

// Groups of three are followed by a shorter last one: "123 456 78" gives 3+1+3+1+2 = 10. After a
// single group that ending is required, so "123 " gives 0, while "123 456 x" stops at 7. A short
// group followed by a space and another digit refuses the whole, as in "123 12 3".
TEST(ScanneursNombres, GroupedDecimals)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        // Whether a comma may separate the groups: "123,45" gives 6 with it and 0 without.
        bool virgule;
        int64_t longueur;
        char16_t separateur;
    } const kCas[] = {
        {"deuxGroupesEtFin", u"123 456 78", false, 10, u' '},
        {"unGroupeEtFin", u"123 4", false, 5, u' '},
        {"unGroupeSeul", u"123 ", false, 0, 0},
        {"deuxGroupesSansFin", u"123 456 x", false, 7, u' '},
        {"virgulePermise", u"123,45", true, 6, u','},
        {"virguleRefusee", u"123,45", false, 0, 0},
        {"finTropLongue", u"123 45678", false, 0, 0},
        {"courtSuiviDUnChiffre", u"123 12 3", false, 0, 0},
        {"tropCourt", u"123", false, 0, 0},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        char16_t separateur = 0;
        EXPECT_EQ(Scanne(c.texte, [&](char16_t *d, char16_t *f) { return BouffeGrandeDecimale(d, f, separateur, c.virgule); }),
                  c.longueur);
        EXPECT_EQ(separateur, c.separateur);
    }
}

// Both scanners run on each row, so a fraction must also fail as a reference and the reverse. A
// fraction needs a numerator below its denominator in these rows, no leading zero, and no letter
// right after it. A reference needs one separator between digits or a leading zero: "0123" gives
// 4, "123" gives 0.
TEST(ScanneursNombres, FractionsIntervalsAndReferences)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        int64_t fraction, numero;
    } const kCas[] = {
        {"fraction", u"3/4", 3, 0},
        {"fractionInverse", u"5/3", 0, 0},
        {"numerateurZero", u"03/4", 0, 0},
        {"denominateurZero", u"3/04", 0, 0},
        {"fractionSuivieDUneLettre", u"3/4a", 0, 0},
        {"fractionSuivieDUnEspace", u"1/2 litre", 3, 0},
        {"numeroTiret", u"12-34", 0, 5},
        {"numeroZeroInitial", u"0123", 0, 4},
        {"numeroSansSeparateur", u"123", 0, 0},
        {"numeroPointFinal", u"12.34.", 0, 5},
        {"numeroPointsDeSuspension", u"12.34...", 0, 5},
        {"numeroDeuxSeparateurs", u"12--3", 0, 0},
        {"vide", u"", 0, 0},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Scanne(c.texte, ChaineAFraction), c.fraction);
        EXPECT_EQ(Scanne(c.texte, ChaineANumero), c.numero);
    }

    // Two-digit years pass here only as 14-18 and 39-45; "15-20" is refused although it increases.
    // Four-digit years must increase too, yet "2000-2200" still gives 0.
    struct Annees {
        char const *nom;
        std::u16string texte;
        int64_t longueur;
    } const kAnnees[] = {
        {"guerre", u"14-18", 5},        {"guerreLongue", u"1914-1918", 9}, {"deuxChiffres", u"15-20", 0},
        {"decroissant", u"1990-1980", 0}, {"futur", u"2000-2200", 0},    {"trois", u"14-", 0},
        {"secondeGuerre", u"39-45 et", 5},
    };
    for (Annees const &c : kAnnees) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(ChaineAIntervalleAnnee(nbk::ChaineN(c.texte)), c.longueur);
    }

    // Neither bound can be -1 in the accepted case, so the checks for 3 and 12 prove that both
    // were written. The refused calls after it check the length alone: a decreasing pair, a
    // leading zero, a letter stuck to the end.
    int64_t a = -1, b = -1;
    EXPECT_EQ(Scanne(u"3-12", [&](char16_t *d, char16_t *f) { return ChaineAIntervalleNombres(d, f, &a, &b); }), 4);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 12);
    EXPECT_EQ(Scanne(u"12-3", [&](char16_t *d, char16_t *f) { return ChaineAIntervalleNombres(d, f, &a, &b); }), 0);
    EXPECT_EQ(Scanne(u"01-3", [&](char16_t *d, char16_t *f) { return ChaineAIntervalleNombres(d, f, &a, &b); }), 0);
    EXPECT_EQ(Scanne(u"1-3x", [&](char16_t *d, char16_t *f) { return ChaineAIntervalleNombres(d, f, &a, &b); }), 0);
}

TEST(ScanneursNombres, TelephoneNumbersWithLetters)
{
    // Hyphens count in the length: "80-FLOWE" is seven digits and letters plus one hyphen, so 8,
    // and "CAL-1-ABCD" is eight plus two, so 10. The flag changes the verdict on the same text:
    // "80-FLOWE" and "FLOWERS" pass with false and give 0 with true.
    auto tel = [](std::u16string const &t, bool trois) {
        return Scanne(t, [&](char16_t *d, char16_t *f) { return ChaineANoTelAvecLettres(d, f, trois); });
    };
    EXPECT_EQ(tel(u"800-FLOWER", false), 0);
    EXPECT_EQ(tel(u"800-FLOWE", true), 9);
    EXPECT_EQ(tel(u"80-FLOWE", false), 8);
    EXPECT_EQ(tel(u"80-FLOWE", true), 0);
    EXPECT_EQ(tel(u"FLOWERS", false), 7);
    EXPECT_EQ(tel(u"FLOWERS", true), 0);
    EXPECT_EQ(tel(u"CALL-123", false), 8);
    EXPECT_EQ(tel(u"CAL-1-ABCD", false), 10);
    EXPECT_EQ(tel(u"", false), 0);
}

// "cm" is not read as 900: "mcmxc" stops after "mc", with length 2 and value 1000+100 = 1100. The
// other subtractive pairs add up as usual, "cdxliv" being 400+40+4. In "xivab" the typed form
// turns from capitals to small letters after "XIV", and the numeral ends there.
TEST(ScanneursNombres, RomanNumerals)
{
    struct Cas {
        char const *nom;
        std::u16string texte, typay;
        int64_t longueur, valeur;
    } const kCas[] = {
        {"quatorze", u"xiv", u"xiv", 3, 14},
        {"cmNonLu", u"mcmxc", u"mcmxc", 2, 1100},
        {"neuf", u"ix", u"ix", 2, 9},
        {"quatreCents", u"cdxliv", u"cdxliv", 6, 444},
        {"quatreVingtDixNeuf", u"xcix", u"xcix", 4, 99},
        {"huit", u"viii", u"viii", 4, 8},
        {"capitalesCoupees", u"xivab", u"XIVab", 3, 14},
        {"rien", u"abc", u"abc", 0, 0},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        Tampon t(c.texte), typay(c.typay);
        // The row without a numeral expects 0, so valeur must be written even when nothing
        // matches.
        int64_t valeur = -1;
        EXPECT_EQ(ChaineANombreRomain(t.debut(), t.fin(), typay.debut(), valeur), c.longueur);
        EXPECT_EQ(valeur, c.valeur);
    }
}

TEST(ScanneursNombres, PunctuationRunsAndTimeUnits)
{
    // The ellipsis character is one unit, so the run counts 3.
    EXPECT_EQ(Scanne(u"?!…x", ChaineAPoints), 3);
    EXPECT_EQ(Scanne(u"x", ChaineAPoints), 0);
    EXPECT_EQ(Scanne(u"---a", ChaineACaracteresConsecutifs), 3);
    // Three equal units do not suffice: "---" before a letter gives 3, but "..." alone gives 0.
    EXPECT_EQ(Scanne(u"...", ChaineACaracteresConsecutifs), 0);
    EXPECT_EQ(Scanne(u"", ChaineACaracteresConsecutifs), 0);
    EXPECT_EQ(Scanne(u"2024a", DonneNbChiffres), 4);
    // Arabic-Indic digits are not counted as digits.
    EXPECT_EQ(Scanne(u"\u0661\u0662", DonneNbChiffres), 0);

    // The dot of an abbreviation is counted only when more text follows: "m." gives 1, "m. et"
    // gives 2. A letter after the mark refuses "mine" and "sa", but "hrex" still gives 3 for
    // "hre".
    struct Cas {
        char const *nom;
        std::u16string texte;
        char16_t initiale;
        int64_t longueur;
        bool abreviation;
    } const kCas[] = {
        {"minutes", u"minutes", u'm', 7, false},
        {"minSeul", u"min", u'm', 3, true},
        {"mine", u"mine", u'm', 0, true},
        {"mPointEnFin", u"m.", u'm', 1, true},
        {"mPointSuivi", u"m. et", u'm', 2, true},
        {"heure", u"heure", u'h', 5, false},
        {"hre", u"hrex", u'h', 3, true},
        {"hSeul", u"h", u'h', 1, true},
        {"secondes", u"secondes", u's', 8, false},
        {"sSuiviDUneLettre", u"sa", u's', 0, true},
        {"autreInitiale", u"jours", u'j', 0, true},
        {"vide", u"", u'h', 0, true},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Rows with no match, the empty one included, expect true, so the flag means something
        // only when the length is not 0.
        bool abreviation = false;
        EXPECT_EQ(Scanne(c.texte, [&](char16_t *d, char16_t *f) { return DonneMarqueTemps(d, f, c.initiale, &abreviation); }),
                  c.longueur);
        EXPECT_EQ(abreviation, c.abreviation);
    }
}

// Overflow is decided by the number of digits and not by the value: 18 decimal digits convert,
// while 1234567890123456789 gives kEntierDebordement although it would fit in an int64_t.
// Hexadecimal input stops likewise at 15 digits. Units that are not digits are passed over, so "1
// 000" gives 1000 and "x3e" gives 0x3E.
TEST(ScanneursNombres, IntegerConversionsCountDigits)
{
    std::u16string const dixSept = u"  12345678901234567";
    EXPECT_EQ(ChaineAEntier(nbk::ChaineN(dixSept)), 12345678901234567);
    Tampon t(dixSept);
    EXPECT_EQ(ChaineAEntier(t.debut(), t.n()), 12345678901234567);
    std::u16string const dixHuit = u"  a123456789012345678";
    EXPECT_EQ(ChaineAEntier(nbk::ChaineN(dixHuit)), 123456789012345678);
    std::u16string const dixNeuf = u"1234567890123456789";
    EXPECT_EQ(ChaineAEntier(nbk::ChaineN(dixNeuf)), kEntierDebordement);
    Tampon u(dixNeuf);
    EXPECT_EQ(ChaineAEntier(u.debut(), u.n()), kEntierDebordement);
    EXPECT_EQ(ChaineAEntier(nbk::ChaineN(u"1 000")), 1000);
    EXPECT_EQ(ChaineAEntier(nbk::ChaineN(u"")), 0);
    // A null pointer gives 0 whatever the length, the same result as empty text, so a caller
    // cannot tell either from a real zero.
    EXPECT_EQ(ChaineAEntier(nullptr, 3), 0);
    EXPECT_EQ(ChaineHexadecimaleAEntier(nbk::ChaineN(u"E9")), 0xE9);
    EXPECT_EQ(ChaineHexadecimaleAEntier(nbk::ChaineN(u"x3e")), 0x3E);
    EXPECT_EQ(ChaineHexadecimaleAEntier(nbk::ChaineN(u"123456789abcdef")), 0x123456789abcdef);
    EXPECT_EQ(ChaineHexadecimaleAEntier(nbk::ChaineN(u"123456789abcdef0")), kEntierDebordement);
}

} // namespace
