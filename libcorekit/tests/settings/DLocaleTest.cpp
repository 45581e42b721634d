/*
 * Checks the three integers behind a locale (language, country and combined locale) as they come
 * from enumerations, parsed names and system settings, and the text forms derived from them. Most
 * tests walk a table of inputs and compare through AttendChamps, or convert strings with U and S.
 * Out-of-range enumeration values are cast in on purpose, to fix what unknown input gives. The
 * last tests cover language names and codes, and the way a language is written to a stream.
 */
#include <locale>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "libcorekit/settings/DLocale.h"

namespace {

// Names the encoding explicitly, because the tables hold UTF-8 bytes.
UniChaine U(char const *utf8)
{
    return UniChaine(utf8, UniChaine::kCodageUTF8);
}

// Returning std::string makes comparisons with the tables' char pointers compare content instead
// of addresses.
std::string S(UniChaine const &u)
{
    return std::string(u.PreteUTF8());
}

struct Champs {
    int langue, pays, locale;
};

// Casting to int lets values that no enumerator names, such as -7, be compared and printed.
Champs ChampsDe(DLocale const &l)
{
    return {static_cast<int>(l.Langue()), static_cast<int>(l.Pays()), static_cast<int>(l.DonneEnumLocale())};
}

// Non-fatal expectations report all three fields of a bad case, with its label, before the loop
// goes on.
void AttendChamps(DLocale const &l, Champs attendu, std::string const &cas)
{
    Champs const c = ChampsDe(l);
    EXPECT_EQ(c.langue, attendu.langue) << cas;
    EXPECT_EQ(c.pays, attendu.pays) << cas;
    EXPECT_EQ(c.locale, attendu.locale) << cas;
}

} // namespace

TEST(DLocale, ConstructorsFromTheTwoEnumerations)
{
    AttendChamps(DLocale(), {0, 0, 0}, "default");
    // Values 1 to 3 set language and country; any other value tried leaves both at 0 but is still
    // kept in the third field, as with 4 and -7.
    struct {
        int valeur;
        Champs attendu;
    } const disponibles[] = {{0, {0, 0, 0}}, {1, {1, 1, 1}}, {2, {2, 1, 2}}, {3, {2, 2, 3}}, {4, {0, 0, 4}}, {-7, {0, 0, -7}}};
    for (auto const &c : disponibles)
        AttendChamps(DLocale(static_cast<DLocale::eLocalesDisponibles>(c.valeur)), c.attendu,
                     "available " + std::to_string(c.valeur));

    // Preferences are one ahead of the locales: 2, 3 and 4 give locales 1, 2 and 3. Unlike above,
    // an unknown value such as 5 is not kept and gives three zeros. Preference 1 is absent because
    // its result depends on the machine; it is checked separately below.
    struct {
        int valeur;
        Champs attendu;
    } const preferences[] = {{0, {0, 0, 0}}, {2, {1, 1, 1}}, {3, {2, 1, 2}}, {4, {2, 2, 3}}, {5, {0, 0, 0}}, {-1, {0, 0, 0}}};
    for (auto const &c : preferences)
        AttendChamps(DLocale(static_cast<DLocale::eLocalePreferences>(c.valeur)), c.attendu,
                     "preference " + std::to_string(c.valeur));
    // Following the system always gives one of the three locales.
    EXPECT_TRUE(DLocale(DLocale::kPrefSelonSysteme).EstValide());
    EXPECT_NE(DLocale(DLocale::kPrefSelonSysteme).DonneEnumLocale(), DLocale::kAucune);

    // A nonzero third field is not enough to be valid: without a language and a country there is
    // no ISO form either.
    DLocale const quatre(static_cast<DLocale::eLocalesDisponibles>(4));
    EXPECT_FALSE(quatre.EstValide());
    EXPECT_EQ(S(quatre.DonneChaineFormatISO()), "");
}

TEST(DLocale, ParsingNames)
{
    // A name needs exactly one underscore, otherwise all fields are 0. The two halves are then
    // read independently: "de_CA" loses its language but keeps country 1. The ISO form needs both
    // halves to be known, while the XML form always yields something: "en_CA" for that locale,
    // "en" for other English ones and "fr" for the rest.
    struct {
        char const *nom;
        Champs attendu;
        char const *iso;
        char const *xml;
    } const cas[] = {
        {"fr_CA", {1, 1, 1}, "fr_CA", "fr"},
        {"en_CA", {2, 1, 2}, "en_CA", "en_CA"},
        {"en_US", {2, 2, 3}, "en_US", "en"},
        {"FR_CA", {1, 1, 1}, "fr_CA", "fr"},
        {"Fr_CA", {1, 1, 1}, "fr_CA", "fr"},
        {"fr_ca", {1, 0, 0}, "", "fr"},     // the country is case-sensitive
        {"fr_FR", {1, 0, 0}, "", "fr"},
        {"en_GB", {2, 0, 0}, "", "en"},
        {"de_CA", {0, 1, 0}, "", "fr"},
        {"?_US", {3, 2, 0}, "?_US", "fr"},
        {"fr", {0, 0, 0}, "", "fr"},        // no underscore
        {"fr_CA_x", {0, 0, 0}, "", "fr"},   // two underscores
        {"", {0, 0, 0}, "", "fr"},
        {"_", {0, 0, 0}, "", "fr"},
        {"fra_CA", {0, 1, 0}, "", "fr"},
    };
    for (auto const &c : cas) {
        DLocale const l(U(c.nom));
        AttendChamps(l, c.attendu, c.nom);
        EXPECT_EQ(S(l.DonneChaineFormatISO()), c.iso) << c.nom;
        EXPECT_EQ(S(l.DonneChaineFormatISOPourXML()), c.xml) << c.nom;
    }
}

TEST(DLocale, IsoFormsOfOddFields)
{
    // Language "other" is written "?"; a locale without country has no ISO form.
    EXPECT_EQ(S(DLocale(U("?_CA")).DonneChaineFormatISO()), "?_CA");
    EXPECT_EQ(S(DLocale(U("fr_XX")).DonneChaineFormatISO()), "");
    EXPECT_EQ(S(DLocale(U("?_US")).DonneChaineFormatISOPourXML()), "fr");
    EXPECT_EQ(S(DLocale().DonneChaineFormatISOPourXML()), "fr");
}

TEST(DLocale, ValueBehaviourAndOrder)
{
    DLocale const fr(DLocale::kFrancaisCanada), enCA(DLocale::kAnglaisCanada), enUS(DLocale::kAnglaisEtatsUnis);
    // Language is compared before country: {1, 1, 1} sorts before {2, 1, 2}, which sorts before
    // {2, 2, 3}.
    EXPECT_LT(fr, enCA);
    EXPECT_LT(enCA, enUS);
    // Differing only by the third field.
    DLocale const enCA3(U("en_CA"));
    DLocale const quatre(static_cast<DLocale::eLocalesDisponibles>(3));
    EXPECT_NE(enCA, quatre);
    EXPECT_EQ(enCA, enCA3);
    // The three fields are compared as signed integers.
    DLocale const negatif(static_cast<DLocale::eLocalesDisponibles>(-1));
    // Here {0, 0, -1} sorts before {0, 0, 0}; an unsigned comparison would put -1 last.
    EXPECT_LT(negatif, DLocale());
    // Differing only by country.
    EXPECT_LT(DLocale(U("en_CA")), DLocale(U("en_US")));
    EXPECT_GT(DLocale(U("fr_US")), DLocale(U("fr_CA")));

    DLocale copie = enUS;
    EXPECT_EQ(copie, enUS);
    copie = fr;
    EXPECT_EQ(copie, fr);
    EXPECT_EQ(DLocale::DonneNbLocaleDisponibles(), 5);
}

TEST(DLocale, DisplayLanguageOfAPreference)
{
    // Both English preferences, 3 and 4, collapse into one display language. Values outside 1 to 4
    // give Aucune, not the system language.
    struct {
        int preference;
        eLangueAffichage attendu;
    } const cas[] = {{1, eLangueAffichage::SelonSysteme}, {2, eLangueAffichage::Francais},
                     {3, eLangueAffichage::Anglais},      {4, eLangueAffichage::Anglais},
                     {0, eLangueAffichage::Aucune},       {9, eLangueAffichage::Aucune}};
    for (auto const &c : cas)
        EXPECT_EQ(DLocale::LangueAffichageSelonDLocaleAffichage(static_cast<DLocale::eLocalePreferences>(c.preference)),
                  c.attendu)
            << c.preference;
}

TEST(DLocale, InterfaceLocaleFromTheSystemName)
{
    // Hyphen and underscore are both accepted as separators. French gives French Canada even with
    // US; another language with US gives US English, so "es-US" does too. English with another
    // country gives Canadian English. The fallback is French Canada, which also catches "en" alone
    // and the empty name.
    struct {
        char const *nom;
        DLocale::eLocalesDisponibles attendu;
    } const cas[] = {
        {"en-GB", DLocale::kAnglaisCanada},  {"de-DE", DLocale::kFrancaisCanada},
        {"en-US", DLocale::kAnglaisEtatsUnis}, {"en_US", DLocale::kAnglaisEtatsUnis},
        {"fr-US", DLocale::kFrancaisCanada}, {"es-US", DLocale::kAnglaisEtatsUnis},
        {"fr-CA", DLocale::kFrancaisCanada}, {"en-CA", DLocale::kAnglaisCanada},
        {"en", DLocale::kFrancaisCanada},    {"", DLocale::kFrancaisCanada},
    };
    for (auto const &c : cas)
        EXPECT_EQ(DLocale::LocaleInterfaceSelonNom(U(c.nom)), DLocale(c.attendu)) << c.nom;
}

TEST(DLocale, PreferenceFromTheSystemCountry)
{
    EXPECT_EQ(DLocale::LocalePreferencesSelonPays(eLangue::Francais, U("US")), DLocale::kPrefFrancaisCanada);
    EXPECT_EQ(DLocale::LocalePreferencesSelonPays(eLangue::Anglais, U("US")), DLocale::kPrefAnglaisEtatsUnis);
    EXPECT_EQ(DLocale::LocalePreferencesSelonPays(eLangue::Anglais, U("GB")), DLocale::kPrefAnglaisCanada);
    // The fallback differs from the interface locale above: an invalid language with no country
    // gives Canadian English, not French.
    EXPECT_EQ(DLocale::LocalePreferencesSelonPays(eLangue::Invalide, U("")), DLocale::kPrefAnglaisCanada);
    // French is the language to test here because it wins even for "US" above, so the result
    // should not vary with the machine's country.
    EXPECT_EQ(DLocale::LocalePreferencesSelonPaysSysteme(eLangue::Francais), DLocale::kPrefFrancaisCanada);
}

TEST(NomLangue, CodesNamesAndParsing)
{
    // Invalide has an enumerator name but no code or label, whereas 4 and -1 have nothing at all.
    // The literals are split after the accented bytes because the following "a" or "A" is a
    // hexadecimal digit and would be absorbed into the escape.
    struct {
        int langue;
        char const *iso, *isoMaj, *longue, *longueMaj, *toutMaj, *nomEnum;
    } const cas[] = {
        {1, "fr", "FR", "fran\xC3\xA7" "ais", "Fran\xC3\xA7" "ais", "FRAN\xC3\x87" "AIS", "eLangue::Francais"},
        {2, "en", "EN", "anglais", "Anglais", "ANGLAIS", "eLangue::Anglais"},
        {3, "?", "?", "autre", "Autre", "AUTRE", "eLangue::Autre"},
        {0, "", "", "", "", "", "eLangue::Invalide"},
        {4, "", "", "", "", "", ""},
        {-1, "", "", "", "", "", ""},
    };
    for (auto const &c : cas) {
        auto const l = static_cast<eLangue>(c.langue);
        EXPECT_EQ(S(NomLangue::CodeISO(l)), c.iso) << c.langue;
        EXPECT_EQ(S(NomLangue::CodeISOMaj(l)), c.isoMaj) << c.langue;
        EXPECT_EQ(NomLangue::ChaineLongue(l).Chaine(), c.longue) << c.langue;
        EXPECT_EQ(NomLangue::ChaineLongueMaj(l).Chaine(), c.longueMaj) << c.langue;
        EXPECT_EQ(NomLangue::ChaineLongueToutMaj(l).Chaine(), c.toutMaj) << c.langue;
        EXPECT_EQ(S(NomLangue::NomEnum(l)), c.nomEnum) << c.langue;
        // A label carries the domain "Noyau" only when it has text; an empty one has an empty
        // domain as well.
        bool const vide = *c.longue == '\0';
        EXPECT_EQ(NomLangue::ChaineLongue(l).Domaine(), vide ? "" : "Noyau") << c.langue;
        EXPECT_TRUE(NomLangue::ChaineLongue(l).Contexte().empty());
    }
    // The codes are references to shared constants.
    EXPECT_EQ(&NomLangue::CodeISO(eLangue::Francais), &NomLangue::CodeISO(eLangue::Francais));

    // Either letter may be in either case, but the whole string must match: "fra" and "fr_CA" are
    // rejected although they begin with a known code.
    struct {
        char const *code;
        eLangue attendu;
    } const codes[] = {{"fr", eLangue::Francais}, {"FR", eLangue::Francais}, {"fR", eLangue::Francais},
                       {"Fr", eLangue::Francais}, {"en", eLangue::Anglais},  {"EN", eLangue::Anglais},
                       {"eN", eLangue::Anglais},  {"?", eLangue::Autre},     {"fra", eLangue::Invalide},
                       {"", eLangue::Invalide},   {"f", eLangue::Invalide},  {"de", eLangue::Invalide},
                       {"fr_CA", eLangue::Invalide}};
    for (auto const &c : codes)
        EXPECT_EQ(NomLangue::LanguePourCodeISO(U(c.code)), c.attendu) << c.code;
}

// A language on a narrow stream is its number in decimal, whatever the stream's
// locale would do with grouping.
TEST(DLocale, ALanguageOnAStreamIsItsNumber)
{
    // Groups digits one by one with a dot, so a plain int 12 on this stream would come out as
    // "1.2".
    struct Milliers : std::numpunct<char> {
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\1"; }
    };
    std::ostringstream flux;
    flux << eLangue::Invalide << ' ' << eLangue::Francais << ' ' << eLangue::Anglais << ' ' << eLangue::Autre << ' '
         << static_cast<eLangue>(-7);
    EXPECT_EQ(flux.str(), "0 1 2 3 -7");
    std::ostringstream groupe;
    // The locale takes ownership of the facet and deletes it, hence the bare new.
    groupe.imbue(std::locale(std::locale::classic(), new Milliers));
    // 12 has no enumerator; two digits are needed for grouping to have a visible effect.
    groupe << static_cast<eLangue>(12);
    EXPECT_EQ(groupe.str(), "12");
}
