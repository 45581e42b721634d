#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "libcorekit/strings/UniChaine.h"

namespace {

struct CasUTF8 {
    char const *nom;
    std::u16string texte;
    std::string octets;
};

CasUTF8 const kCas[] = {
    {"vide", u"", ""},
    {"ascii", u"abc", "abc"},
    {"latin_et_euro", u"é€", "\xC3\xA9\xE2\x82\xAC"},
    {"paire_de_substitution", u"\U0001D11E", "\xF0\x9D\x84\x9E"},
    {"zero_interieur_garde", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
    {"substitut_isole", std::u16string(1, char16_t(0xD800)) + u"x", "\xEF\xBF\xBDx"},
};

class ToStringUniChaine : public testing::TestWithParam<CasUTF8> {};

} // namespace

TEST_P(ToStringUniChaine, GivesTheUTF8FormOfTheWholeString)
{
    CasUTF8 const &c = GetParam();
    UniChaine const s{std::u16string_view(c.texte)};
    EXPECT_EQ(to_string(s), c.octets);
    EXPECT_EQ(to_string(s).size(), c.octets.size());
}

INSTANTIATE_TEST_SUITE_P(Cas, ToStringUniChaine, testing::ValuesIn(kCas), [](auto const &i) { return std::string(i.param.nom); });

TEST(ToStringUniChaineFlux, StreamOutputWritesTheSameBytes)
{
    UniChaine const s{std::u16string_view(u"Noël")};
    std::ostringstream o;
    o << s;
    EXPECT_EQ(o.str(), to_string(s));
}
