// Writing straight into a string's units: the string then answers as if the
// text had been appended through its own operations, and the one-pass filling
// of the pages' fixed patterns gives what the string's formatting gives.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/articles/EcritureUnites.h"

namespace {

TEST(EcritureUnites, TheStringReadsWhatWasWrittenIntoIt)
{
    struct Cas {
        char const *nom;
        std::u16string debut;
        std::u16string ajout;
    } const kCas[] = {
        {"vide", u"", u""},
        {"videPuisTexte", u"", u"demeure"},
        {"texteRienAjoute", u"<syn>", u""},
        {"echappements", u"a", u"&amp; &lt;\"x\"&#34;\u0007"},
        {"pairesDeSubstitution", u"\U0001F600", u"x\U0001F4D6\U0001F600"},
        {"substitutionSeule", u"", u"\xD83D"},
        {"zeroInterieur", u"a", std::u16string(u"b\0c", 3)},
        {"tresLong", u"<contenant>", std::u16string(1u << 20, u'\u00E9')},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Built from a view, which carries its length, so the unit 0 inside "b\0c" does not cut
        // the text: that case adds three units, not one.
        UniChaine s{std::u16string_view(c.debut)};
        // This copy is taken before the direct writing and grows through the string's own
        // operator, which makes it the reference.
        UniChaine attendu = s;
        attendu += UniChaine(std::u16string_view(c.ajout));
        EcritureUnites::Unites(s) += c.ajout;
        EXPECT_EQ(s, attendu);
        // The length counts UTF-16 units, so a character outside the basic plane such as U+1F600
        // counts for two.
        EXPECT_EQ(s.Longueur(), static_cast<int>(c.debut.size() + c.ajout.size()));
        EXPECT_EQ(to_string(s), to_string(attendu));
    }
}

TEST(EcritureUnites, AnAccentWrittenInPlaceIsSeenByTheString)
{
    // The string keeps whether it holds a decomposed accent: the answer given
    // before the writing must not survive it, either way.
    UniChaine s(u"maison");
    // Asking here makes the string keep the answer "no"; without this question the next
    // expectation would not show that a kept answer is dropped.
    ASSERT_FALSE(s.ContientUnCaractereAccentuayNonBaseUniCode());
    // A plain e followed by the combining acute accent U+0301: two units, taking the length from 6
    // to 8.
    EcritureUnites::Unites(s) += u"e\u0301";
    EXPECT_TRUE(s.ContientUnCaractereAccentuayNonBaseUniCode());

    std::u16string &unites = EcritureUnites::Unites(s);
    // Cuts back to the six units of "maison", which removes the accent. The change goes through a
    // reference already held, so Modifie has to follow it to make the string drop the "yes" it
    // gave.
    unites.resize(6);
    EcritureUnites::Modifie(s);
    EXPECT_FALSE(s.ContientUnCaractereAccentuayNonBaseUniCode());
}

TEST(EcritureUnites, TheUnitsAreHandedOverWithoutACopy)
{
    // The text is far too long for the buffer inside a string object. A short one would be copied
    // even by a move, and its address would change.
    std::u16string unites(100000, u'a');
    unites += u"\U0001F600";
    char16_t const *const donnees = unites.data();
    UniChaine const s = EcritureUnites::Prends(std::move(unites));
    EXPECT_EQ(s.Texte().data(), donnees);
    EXPECT_EQ(s.Longueur(), 100002);
    EXPECT_EQ(EcritureUnites::Prends(std::u16string()), UniChaine());
}

TEST(EcritureUnites, APatternIsFilledAsTheStringFormatsIt)
{
    UniChaine const mot(u"demeure");
    UniChaine const vide;
    // Values that look like marks or escapes: the filling must treat them as the string's
    // formatting does.
    UniChaine const pourcent(u"%s%d%%");
    UniChaine const echappe(u"&#34;a&amp;");
    auto formate = [](UniChaine const &g, UniChaine const *a, UniChaine const *b, UniChaine const *c) {
        UniChaine sortie;
        sortie.Format(g, a, b, c);
        return sortie;
    };
    // The output starts with seven units of other text, removed before comparing, so a filling
    // that overwrote its target instead of appending would be caught.
    auto rempli = [](std::u16string_view g, UniChaine const *a, UniChaine const *b, UniChaine const *c) {
        std::u16string sortie(u"<avant>");
        EcritureUnites::AjouteGabarit(sortie, g, {a->Texte(), b->Texte(), c->Texte()});
        return sortie.substr(7);
    };
    // The marks range from none to five for three values, so both leftover values and missing ones
    // must give the same result on the two sides.
    char16_t const *const kGabarits[] = {
        u"",
        u"sans marque",
        u"<contexteFenetre fragment=\"%s\" option_tri=\"%s\" option_intensite=\"%s\"/>",
        u"%s%s%s",
        u"%s",
        u"%s%s%s%s%s",
        u"100%% de %s",
        u"%%%%",
        u"\U0001F600%s\U0001F4D6",
    };
    UniChaine const *const kValeurs[][3] = {
        {&mot, &vide, &pourcent},
        {&pourcent, &echappe, &mot},
        {&vide, &vide, &vide},
    };
    for (char16_t const *gabarit : kGabarits)
        for (auto const &valeurs : kValeurs) {
            SCOPED_TRACE(to_string(UniChaine(gabarit)));
            EXPECT_EQ(rempli(gabarit, valeurs[0], valeurs[1], valeurs[2]),
                      formate(UniChaine(gabarit), valeurs[0], valeurs[1], valeurs[2]).Texte());
        }
}

TEST(EcritureUnites, APatternCutAfterItsMarkKeepsWhatCameBefore)
{
    // The string's formatting throws there; the fixed patterns never end so.
    std::u16string sortie;
    // The final lone "%" writes nothing and the second value stays unused.
    EcritureUnites::AjouteGabarit(sortie, u"%s et %", {u"a", u"b"});
    EXPECT_EQ(sortie, u"a et ");
    sortie.clear();
    EcritureUnites::AjouteGabarit(sortie, u"%", {});
    EXPECT_EQ(sortie, u"");
}

TEST(EcritureUnites, NumbersAreWrittenAsTheStringFormatsThem)
{
    // INT64_MIN has no positive counterpart in 64 bits, so code that negates before writing the
    // digits fails on it.
    for (int64_t const n : {int64_t(0), int64_t(7), int64_t(-1), int64_t(100), int64_t(INT32_MAX), int64_t(INT32_MIN),
                            int64_t(INT64_MAX), int64_t(INT64_MIN)}) {
        SCOPED_TRACE(n);
        UniChaine const rien;
        UniChaine attendu;
        attendu.Format(UniChaine(u"<a nb=\"%d\" b=\"%s\"/>"), n, &rien);
        std::u16string sortie;
        EcritureUnites::AjouteGabarit(sortie, u"<a nb=\"%d\" b=\"%s\"/>", {EcritureUnites::Nombre(n), u""});
        EXPECT_EQ(sortie, attendu.Texte());
        std::u16string entier;
        EcritureUnites::AjouteEntier(entier, n);
        EXPECT_EQ(entier, std::u16string(EcritureUnites::Nombre(n)));
    }
}

} // namespace
