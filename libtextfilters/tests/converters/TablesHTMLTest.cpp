// The HTML converter's constant tables: their sizes and a few rows each.

#include <gtest/gtest.h>

#include "SoutienFiltres.h"
#include "libtextfilters/converters/TablesHTML_p.h"

using namespace soutien;

TEST(TablesHTML, HoldTheirRows)
{
    TablesHTML const &t = DonneTablesHTML();
    EXPECT_EQ(t.balisesContenuBrut.size(), 4u);
    EXPECT_EQ(U(t.balisesContenuBrut[0]), u"code");
    EXPECT_EQ(t.stylesBalises.size(), 12u);
    EXPECT_EQ(t.stylesBalises.at(N(u"em")), 1u);
    EXPECT_EQ(t.stylesBalises.at(N(u"h6")), 2u);
    EXPECT_EQ(t.stylesBalises.at(N(u"sub")), 8u);
    EXPECT_EQ(t.stylesBalises.at(N(u"del")), 32u);
    // These three have no row, which is tested with contains because at would throw on a missing
    // key.
    for (char16_t const *sansStyle : {u"b", u"u", u"s"})
        EXPECT_FALSE(t.stylesBalises.contains(N(sansStyle))) << Lisible(sansStyle);

    EXPECT_EQ(t.fermeturesImplicites.size(), 13u);
    // The names form an ordered list: the size, the first name and the last name are fixed here.
    EXPECT_EQ(t.fermeturesImplicites.at(N(u"p")).size(), 25u);
    EXPECT_EQ(U(t.fermeturesImplicites.at(N(u"p")).front()), u"address");
    EXPECT_EQ(U(t.fermeturesImplicites.at(N(u"p")).back()), u"p");
    // Since at throws on a missing key, this shows both that tfoot has a row and that the row is
    // empty.
    EXPECT_TRUE(t.fermeturesImplicites.at(N(u"tfoot")).empty()) << "a key with no names";
    EXPECT_EQ(t.fermeturesImplicites.at(N(u"option")).size(), 2u);

    EXPECT_EQ(t.elementsVides.size(), 18u);
    EXPECT_TRUE(t.elementsVides.contains(N(u"wbr")));
    EXPECT_TRUE(t.elementsVides.contains(N(u"isindex")));
    // Names stand here without the slash of a self-closing tag.
    EXPECT_FALSE(t.elementsVides.contains(N(u"br/")));
    EXPECT_EQ(t.balisesSautAvant.size(), 10u);
    EXPECT_TRUE(t.balisesSautAvant.contains(N(u"dd")));
    EXPECT_EQ(t.balisesSautApres.size(), 8u);
    EXPECT_FALSE(t.balisesSautApres.contains(N(u"dt")));
    EXPECT_EQ(t.balisesSeparateur.size(), 2u);
    EXPECT_EQ(t.balisesTabulation.size(), 1u);
    EXPECT_FALSE(t.balisesTabulation.contains(N(u"th")));

    ASSERT_EQ(t.entitesHTML.size(), 77u);
    EXPECT_EQ(U(t.entitesHTML[0].first), u"amp;");
    EXPECT_EQ(t.entitesHTML[1].second, u'/') << "frasl; is the solidus";
    EXPECT_EQ(U(t.entitesHTML[29].first), u"Eacute;");
    EXPECT_EQ(t.entitesHTML[29].second, u'\u00C9');
    EXPECT_EQ(U(t.entitesHTML[74].first), u"nbsp;");
    EXPECT_EQ(t.entitesHTML[74].second, u'\u202F') << "nbsp; is the narrow no-break space";
    EXPECT_EQ(t.entitesHTML[76].second, u'\u2713');
    // Both maps have as many keys as the list has rows. A map holds a key once, so two names
    // sharing a character would leave the map by character short.
    EXPECT_EQ(t.caracteresParEntite.size(), 77u);
    EXPECT_EQ(t.entitesParCaractere.size(), 77u);
    EXPECT_EQ(t.caracteresParEntite.at(N(u"quot;")), u'"');
    EXPECT_FALSE(t.caracteresParEntite.contains(N(u"EACUTE;"))) << "names are compared case for case";
    EXPECT_EQ(U(t.entitesParCaractere.at(u'\u202F')), u"nbsp;");
    // The name nbsp; belongs to U+202F in both directions, so the ordinary no-break space U+00A0
    // has no name in this table.
    EXPECT_FALSE(t.entitesParCaractere.contains(u'\u00A0'));
}
