// The description sentence of a criterion: its three parts, the emphasis, the word
// link, and texts that carry markup of their own.

#include "libparlance/search/DescriptionCritereRA.h"

#include <gtest/gtest.h>

#include <string>

namespace {

FormeLongueCritereRA Forme(char16_t const *a, char16_t const *b, char16_t const *c, bool ea = false,
                           bool eb = false, bool ec = false)
{
    FormeLongueCritereRA f;
    f.textes[0] = UniChaine(a);
    f.textes[1] = UniChaine(b);
    f.textes[2] = UniChaine(c);
    f.emphases[0] = ea;
    f.emphases[1] = eb;
    f.emphases[2] = ec;
    return f;
}

std::u16string Phrase(FormeLongueCritereRA const &f, unsigned int critere = 1, LienFragmentMotRA const *lien = nullptr)
{
    return std::u16string(ComposeDescriptionCritereRA(f, critere, lien));
}

TEST(DescriptionCritereRA, Parties)
{
    struct {
        FormeLongueCritereRA forme;
        unsigned int critere;
        std::u16string attendu;
    } const cas[] = {
        {Forme(u"Mots", u"qui riment avec", u"chat"), 9, u"Mots qui riment avec chat"},
        {Forme(u"Mots", u"qui riment avec", u"chat", false, true, true), 9,
         u"Mots <su>qui riment avec <su>chat</su></su>"},
        {Forme(u"Mots", u"", u"chat", true), 1, u"<su>Mots </su>chat"},
        // No space after a closing apostrophe.
        {Forme(u"", u"d’", u"origine"), 1, u"d’origine"},
        // The place of the value already given.
        {Forme(u"", u"{1} en fin", u"x"), 1, u"x en fin "},
        {Forme(u"Mots", u"de", u""), 1, u"Mots de "},
        // Greek as language of origin takes the feminine.
        {Forme(u"", u"d’origine", u"grec"), 19, u"d’origine grecque"},
        {Forme(u"", u"de", u"grec"), 4, u"de grec"},
        {Forme(u"", u"", u""), 1, u""},
    };
    for (auto const &k : cas)
        EXPECT_EQ(Phrase(k.forme, k.critere), k.attendu);
}

TEST(DescriptionCritereRA, LienDuMot)
{
    LienFragmentMotRA lien{UniChaine(u"FR-12"), UniChaine(u"FR-12-chats"), UniChaine(u"a\"b")};
    EXPECT_EQ(Phrase(Forme(u"", u"avec", u"chat", false, false, true), 9, &lien),
              u"avec <su><fragment_mot idMot=\"FR-12\" idMotFlexion=\"FR-12-chats\" fragment=\"a&quot;b\">chat"
              u"</fragment_mot></su>");
}

TEST(DescriptionCritereRA, BalisesDesTextesNeSontPasActives)
{
    // Texts from a crafted query: their angle brackets and ampersands become text,
    // and a "{1}" in the value is not filled again.
    std::u16string const phrase =
        Phrase(Forme(u"<b>Mots</b>", u"<su>qui</su> &", u"<script>alert(1)</script>{1}", false, false, true));
    EXPECT_EQ(phrase.find(u"<b>"), std::u16string::npos);
    EXPECT_EQ(phrase.find(u"<script>"), std::u16string::npos);
    EXPECT_EQ(phrase.find(u"<su>qui"), std::u16string::npos);
    EXPECT_NE(phrase.find(u"&lt;script&gt;"), std::u16string::npos);
    EXPECT_NE(phrase.find(u"&amp;"), std::u16string::npos);
    EXPECT_NE(phrase.find(u"{1}"), std::u16string::npos);
    // The only live markup is the emphasis written here.
    EXPECT_EQ(phrase.find(u"<su>"), phrase.rfind(u"<su>"));
}

} // namespace
