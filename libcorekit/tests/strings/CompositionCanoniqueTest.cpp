/*
 * Runs tables of texts through canonical composition and compares the results unit by unit, once
 * for the NormaliseNFC members of ChaineN and once for DonneCompositionCanonique of UniChaine.
 * Both tests also check that the source keeps its text. The two classes differ on Hangul jamo,
 * which ChaineN leaves alone and UniChaine composes when the text also holds a combining accent.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

using nbk::ChaineN;

namespace {

struct Cas {
    char const *nom;
    std::u16string texte;
    std::u16string attendu;
};

} // namespace

TEST(CompositionCanonique, ChaineNMembersInPlaceAndAsCopy)
{
    // In the row with marks out of order, the cedilla (U+0327) has to move before the acute
    // (U+0301) for U+1E08 to form. The row with a zero unit passes explicit lengths, because a
    // plain literal would stop after a.
    std::vector<Cas> const cas = {
        {"empty", u"", u""},
        {"ascii", u"plain text", u"plain text"},
        {"mark composes", u"e\u0301", u"\u00E9"},
        {"two marks out of order", u"C\u0301\u0327", u"\u1E08"},
        {"singleton", u"\u212B", u"\u00C5"},
        {"exclusion stays decomposed", u"\u0958", u"\u0915\u093C"},
        {"mark at the start", u"\u0301e", u"\u0301e"},
        {"hangul jamo left alone", u"\u1100\u1161", u"\u1100\u1161"},
        {"surrogate pair and zero unit", std::u16string(u"a\0e\u0301\U0001F600", 6), std::u16string(u"a\0\u00E9\U0001F600", 5)},
        {"long text in a shared block", u"Le cafe\u0301 de la gare, pre\u0300s du quai",
         u"Le caf\u00E9 de la gare, pr\u00E8s du quai"},
    };
    for (Cas const &c : cas) {
        ChaineN const source{std::u16string_view(c.texte)};
        ChaineN const copie = source.NormaliseNFC();
        EXPECT_EQ(std::u16string(copie.Prete()), c.attendu) << c.nom;
        EXPECT_EQ(std::u16string(source.Prete()), c.texte) << c.nom << ": the const form leaves the source alone";

        // Copied from source and then changed in place: writing through storage common to both
        // would alter source, which the last check would show.
        ChaineN enPlace = source;
        EXPECT_EQ(&enPlace.NormaliseNFC(), &enPlace) << c.nom;
        EXPECT_EQ(enPlace, copie) << c.nom;
        EXPECT_EQ(std::u16string(source.Prete()), c.texte) << c.nom << ": the shared source is not written";
    }
}

TEST(CompositionCanonique, UniChaineThroughThePlatform)
{
    std::vector<Cas> const cas = {
        {"empty", u"", u""},
        {"no combining accent: a plain copy", u"d\u00E9j\u00E0 vu", u"d\u00E9j\u00E0 vu"},
        {"mark composes", u"cafe\u0301", u"caf\u00E9"},
        {"reordered then composed", u"C\u0327\u0301", u"\u1E08"},
        // The platform composes Hangul, unlike the engine's own tables.
        {"hangul jamo composed with the accent", u"e\u0301\u1100\u1161", u"\u00E9\uAC00"},
        {"zero unit survives", std::u16string(u"a\0e\u0301", 4), std::u16string(u"a\0\u00E9", 3)},
    };
    for (Cas const &c : cas) {
        UniChaine const source{std::u16string_view(c.texte)};
        UniChaine const compose = source.DonneCompositionCanonique();
        EXPECT_EQ(compose.Texte(), c.attendu) << c.nom;
        EXPECT_EQ(source.Texte(), c.texte) << c.nom;
    }
    // Without a combining accent nothing is composed, not even Hangul jamo.
    UniChaine const jamo{std::u16string_view(u"\u1100\u1161")};
    EXPECT_EQ(jamo.DonneCompositionCanonique().Texte(), u"\u1100\u1161");
}
