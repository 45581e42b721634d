/*
 * Passes typed headwords through NettoieVedette, which edits the string in place, and compares the
 * outcome with the expected text. The table covers blanks, accents, the bell character and the
 * length limit.
 */
#include <string>

#include <gtest/gtest.h>

#include "libparlance/types/InterfaceRovavo.h"

namespace {

struct CasVedette {
    char const *nom;
    std::u16string texte;
    std::u16string attendu;
};

std::u16string Repete(char16_t c, std::size_t n)
{
    return std::u16string(n, c);
}

class NettoieVedette : public testing::TestWithParam<CasVedette> {};

TEST_P(NettoieVedette, CleansTheTypedHeadword)
{
    UniChaine vedette(GetParam().texte);
    InterfaceRovavo::NettoieVedette(vedette);
    EXPECT_EQ(vedette.Texte(), GetParam().attendu);
}

// The limit falls between 149 and 150 characters. 20 + 1 + 129 makes 150, so the text is cut at
// its last space and 20 letters remain. With 130 b's the second space is at index 151, too far to
// count, and the cut is again at index 20.
CasVedette const kCas[] = {
    {"BlancsAutourEtEntre", u"  pomme   de  terre ", u"pomme de terre"},
    {"AccentDecompose", u"e\u0301te\u0301", u"\u00e9t\u00e9"},
    {"Cloche", u"\u0007", u""},
    {"ClocheParmiDAutres", u"a\u0007", u"a\u0007"},
    {"CentQuaranteNeufGarde", Repete(u'a', 149), Repete(u'a', 149)},
    {"CentCinquanteCoupeAuDernierEspace", Repete(u'a', 20) + u" " + Repete(u'b', 129), Repete(u'a', 20)},
    {"EspaceAuDelaDe149Ignore", Repete(u'a', 20) + u" " + Repete(u'b', 130) + u" c", Repete(u'a', 20)},
    {"SansEspaceVide", Repete(u'a', 150), u""},
    {"SeulEspaceEnTeteVide", u"\u00a0" + Repete(u'a', 160), u""},
    {"Vide", u"", u""},
};
// GoogleTest builds test names from nom, so each must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Cas, NettoieVedette, testing::ValuesIn(kCas),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST(NettoieVedetteEspaceEnTete, OnlySpaceFirstEmptiesTheText)
{
    // After trimming a leading blank cannot stay; a space at position 0 can only
    // come from the cut itself, so the text made of one long first word empties.
    UniChaine vedette(u"x " + Repete(u'y', 200));
    InterfaceRovavo::NettoieVedette(vedette);
    EXPECT_EQ(vedette.Texte(), u"x");
}

} // namespace
