/*
 * Runs ChoisisGraphiesSelonRegion over short marked-up strings and compares the text it gives
 * back. The first test goes through a table: in a graphie_region block the child named after the
 * region is kept, or the first child when the region is empty, or the child flagged est_orig when
 * the choice is by origin. The second test feeds broken markup, where getting through the loop is
 * itself the check.
 */
#include "libparlance/definitions/BalisesRegions.h"

#include <gtest/gtest.h>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

namespace {

TEST(BalisesRegions, ChoiceOfTheRegionalForm)
{
    char16_t const *const oignon = u"a<graphie_region><trad>oignon</trad><rect>ognon</rect></graphie_region>b";
    char16_t const *const origine =
        u"<graphie_region><usa>color</usa><uk est_orig=\"1\">colour</uk></graphie_region>";
    struct Cas {
        char const *nom;
        char16_t const *texte;
        // Empty means no preference: premierDeChaqueBloc gives "ac", from uk in one block and usa
        // in the next. A name that no child bears removes the whole block, so "usa" on oignon
        // leaves "ab".
        char16_t const *region;
        bool parOrigine;
        char16_t const *attendu;
    } const kCas[] = {
        {"rect", oignon, u"rect", false, u"aognonb"},
        {"trad", oignon, u"trad", false, u"aoignonb"},
        {"regionVide", oignon, u"", false, u"aoignonb"},
        {"aucuneNeConvient", oignon, u"usa", false, u"ab"},
        {"parOrigine", origine, u"usa", true, u"colour"},
        {"parOrigineSansRegion", origine, u"", true, u"colour"},
        // By origin, the region named does not count.
        {"parOrigineAutreRegion",
         u"<graphie_region><usa est_orig=\"1\">color</usa><uk>colour</uk></graphie_region>", u"uk", true,
         u"color"},
        {"deuxBlocs", u"<graphie_region><trad>a</trad><rect>b</rect></graphie_region>-"
                      u"<graphie_region><trad>c</trad><rect>d</rect></graphie_region>",
         u"rect", false, u"b-d"},
        {"premierDeChaqueBloc", u"<graphie_region><uk>a</uk><usa>b</usa></graphie_region>"
                                u"<graphie_region><usa>c</usa><uk>d</uk></graphie_region>",
         u"", false, u"ac"},
        {"sansBloc", u"<i>un</i> mot", u"rect", false, u"<i>un</i> mot"},
        {"baliseDansVariante", u"<graphie_region><usa><i>a</i></usa><uk>b</uk></graphie_region>", u"uk", false,
         u"<i></i>b"},
        {"regionHorsBloc", u"<uk>x</uk>", u"usa", false, u"<uk>x</uk>"},
        {"superieurEchappe", u"<graphie_region><trad>a\\>b</trad><rect>c</rect></graphie_region>", u"trad", false,
         u"a&gt;b"},
        {"inferieurEchappe", u"x\\<y", u"", false, u"x&lt;y"},
        {"espaceFine", u"a\u2009b", u"", false, u"a<nnbsp/>b"},
        {"blocNonFerme", u"a<graphie_region><trad>t</trad><rect>r", u"rect", false, u"ar"},
        {"vide", u"", u"trad", false, u""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Text outside the blocks is normalised too: "x\<y" comes back as "x&lt;y" although it
        // holds no block.
        EXPECT_EQ(balisesRegions::ChoisisGraphiesSelonRegion(UniChaine(c.texte), nbk::ChaineN(c.region), c.parOrigine)
                      .Texte(),
                  c.attendu);
    }
}

TEST(BalisesRegions, DamagedMarkupNeverFails)
{
    // The result is discarded because no particular output is required here; a crash or an
    // exception would fail the test.
    for (char16_t const *abime : {u"<", u"<graphie_region", u"a<b", u"<graphie_region><trad>", u"</graphie_region>x",
                                  u"<!-- x", u"<<>>", u"\\"}) {
        UniChaine const r = balisesRegions::ChoisisGraphiesSelonRegion(UniChaine(abime), nbk::ChaineN(u"trad"), false);
        (void)r;
    }
    // The stray closing tag is dropped and the text after it kept.
    EXPECT_EQ(balisesRegions::ChoisisGraphiesSelonRegion(UniChaine(u"</graphie_region>x"), nbk::ChaineN(u"trad"), false)
                  .Texte(),
              u"x");
}

} // namespace
