/*
 * Checks the lookup that turns a kind of tag into its row of opening and closing text. One test
 * compares chosen kinds with literal tags, and the other walks the kinds from 0 up to the table's
 * size and looks for gaps and duplicates.
 */
#include <gtest/gtest.h>

#include "libparlance/models/oSTstream.h"

namespace {

TEST(TableBalises, KindsFoundByScanningTheRows)
{
    struct Cas {
        char const *nom;
        // A plain int, so that 16 and -1 can be listed too: both expect the same bold tags as kind
        // 0.
        int sorte;
        char16_t const *ouverture;
        char16_t const *fermeture;
    } const kCas[] = {
        {"gras", 0, u"<b>", u"</b>"},
        {"voirGuideRangOnze", 15, u" <voir_guide>", u"</voir_guide>"},
        {"notesSeulement", 11, u"<pour_notes_slmt/>", u""},
        {"lienConjugaison", 12, u"<lien_conjugaison_focus/>", u""},
        {"treizeVide", 13, u"", u""},
        {"attention", 8, u"<article type=\"attention\">", u"</article>"},
        {"horsTable", 16, u"<b>", u"</b>"},
        {"negatif", -1, u"<b>", u"</b>"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        oSTstream::typInfoBalise const &info =
            oSTstream::InfoBalisePourType(static_cast<oSTstream::eSorteBalise>(c.sorte));
        EXPECT_EQ(info.ouverture.Prete(), std::u16string_view(c.ouverture));
        EXPECT_EQ(info.fermeture.Prete(), std::u16string_view(c.fermeture));
    }
}

TEST(TableBalises, EveryKindHasOneRow)
{
    for (int sorte = 0; sorte < oSTstream::kNbInfosBalises; ++sorte) {
        // A missing kind counts 0 and a duplicated one 2, and both fail.
        int rangs = 0;
        for (oSTstream::typInfoBalise const &info : oSTstream::gInfosBalises)
            rangs += info.sorte == sorte;
        EXPECT_EQ(rangs, 1) << sorte;
        // A fallback to the row of kind 0 would fail here for every other kind.
        EXPECT_EQ(oSTstream::InfoBalisePourType(static_cast<oSTstream::eSorteBalise>(sorte)).sorte, sorte);
    }
    EXPECT_EQ(oSTstream::InfoBalisePourType(oSTstream::kPourNotesSlmt).ouverture, kChBalisePourNoteSlmt);
}

} // namespace
