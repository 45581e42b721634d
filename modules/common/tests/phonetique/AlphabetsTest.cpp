// The phonetic alphabets of the two languages on real words, as espeak-ng 1.51
// transcribes them: the French table in both directions, the English
// syllabifier by maximal onset, the respelling and the homophone key.

#include <gtest/gtest.h>

#include <string>

#include "modules/en/AlphabetEN.h"
#include "modules/fr/AlphabetFR.h"

namespace {

struct CasFR {
    char const *mot;
    std::u16string_view espeak;
    std::u16string_view maison;
};

// espeak's IPA of real words → the house notation.
constexpr CasFR kMotsFR[] = {
    {"vert", u"vˈɛʁ", u"vèr"},
    {"maison", u"mɛzˈɔ̃", u"mèzô"},
    {"bonjour", u"bɔ̃ʒˈuʁ", u"bôZur"},
    {"expliqué", u"ɛksplikˈe", u"èkspliké"},
    {"fille", u"fˈij", u"fij"},
    {"brun", u"bʁˈœ̃", u"brû"},
    {"lundi", u"lœ̃dˈi", u"lûdi"},
    {"Allemagne", u"almˈaɲ", u"almaG"},
    {"chanteuse", u"ʃɑ̃tˈøz", u"Sâtöz"},
    {"œuvre", u"ˈœvʁ", u"ëvr"},
    {"agneau", u"anjˈo", u"anjo"},
    {"champignon", u"ʃɑ̃pinjˈɔ̃", u"Sâpinjô"},
    {"parfum", u"paʁfˈœ̃", u"parfû"},
    {"pain", u"pˈɛ̃", u"pê"},
    {"gant", u"ɡˈɑ̃", u"gâ"},
    {"pâte", u"pˈaːt", u"pat"},
    {"peu", u"pˈø", u"pö"},
    {"pomme", u"pˈɔm", u"pòm"},
    {"le", u"lˈə-", u"le"},
    {"parking", u"pˈɑːkɪŋ", u"pàkIN"},
    // espeak writes ɥ as y before a vowel.
    {"huit", u"yˈit", u"ÿit"},
    {"nuit", u"nyˈi", u"nÿi"},
    {"juin", u"ʒyˈɛ̃", u"Zÿê"},
    {"rue", u"ʁˈy", u"ry"},
    // An expression: one space between words, espeak's clitic hyphen dropped.
    {"pomme de terre", u"pˈɔm də- tˈɛʁ", u"pòm de tèr"},
    // English sounds inside a French form become the nearest French ones.
    {"weekend", u"wiːkˈɛnd", u"wikènd"},
    {"Agatha", u"ˈaɡɐθə", u"agase"},
    {"ActivityPub", u"aktˈɪvɪti pˈœb", u"aktIvIti pëb"},
    {"Barlow", u"bˈɑːləʊ", u"bàleU"},
};

TEST(AlphabetFR, EspeakToHouseOnRealWords)
{
    for (CasFR const &c : kMotsFR) {
        SCOPED_TRACE(c.mot);
        alphabet_fr::ConversionMaison const r = alphabet_fr::IpaVersMaison(c.espeak);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.texte, c.maison);
    }
}

TEST(AlphabetFR, HouseToIpaGivesBackTheSoundsOfRealWords)
{
    // The words whose IPA holds only sounds of the notation come back whole,
    // without the stress marks the house notation does not store.
    for (CasFR const &c : kMotsFR) {
        std::u16string attendu;
        bool propre = true;
        for (char16_t ch : c.espeak) {
            if (ch == u'ˈ' || ch == u'-') {
                continue;
            }
            propre = propre && std::u16string_view(u"ɐθɪːʊŋ").find(ch) == std::u16string_view::npos;
            attendu.push_back(ch);
        }
        if (!propre || c.maison.find(u'ÿ') != std::u16string_view::npos) {
            continue;
        }
        SCOPED_TRACE(c.mot);
        EXPECT_EQ(alphabet_fr::MaisonVersIpa(c.maison), attendu);
    }
    EXPECT_EQ(alphabet_fr::MaisonVersIpa(u"nÿi"), u"nɥi");
}

TEST(AlphabetFR, EverySoundOfTheNotationGoesBothWays)
{
    std::u16string_view const sons = u"IUaeiouyÈÉàâèéêëòôöûGNSZbdfghjklmnprstvwxzÿ";
    for (char16_t s : sons) {
        SCOPED_TRACE(static_cast<int>(s));
        ASSERT_TRUE(alphabet_fr::EstSonMaison(s));
        std::u16string_view const ipa = alphabet_fr::IpaDuSon(s);
        ASSERT_FALSE(ipa.empty());
        alphabet_fr::ConversionMaison const r = alphabet_fr::IpaVersMaison(ipa);
        ASSERT_TRUE(r.ok);
        // ɥ alone (no vowel after it) and y are distinct sounds.
        EXPECT_EQ(r.texte, std::u16string(1, s));
    }
    EXPECT_EQ(alphabet_fr::MaisonVersIpa(u"bô_Zur [e] la-fij"), u"bɔ̃_ʒuʁ [ə] la-fij");
    EXPECT_FALSE(alphabet_fr::EstSonMaison(u'_'));
    EXPECT_TRUE(alphabet_fr::IpaDuSon(u'q').empty());
}

TEST(AlphabetFR, UnknownSymbolIsReportedNotGuessed)
{
    for (std::u16string_view ipa : {std::u16string_view(u"bɔ̃ʒuʁ\u0298"), std::u16string_view(u"q"),
                                    std::u16string_view(u"a\u0300"), std::u16string_view(u"\xD800")}) {
        alphabet_fr::ConversionMaison const r = alphabet_fr::IpaVersMaison(ipa);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.texte.empty());
        EXPECT_NE(r.inconnu, 0);
    }
    EXPECT_EQ(alphabet_fr::IpaVersMaison(u"bɔ̃ʒuʁ\u0298").inconnu, u'\u0298');
    // Nothing but marks gives an empty transcription, not an error.
    alphabet_fr::ConversionMaison const vide = alphabet_fr::IpaVersMaison(u" ˈ - ");
    EXPECT_TRUE(vide.ok);
    EXPECT_TRUE(vide.texte.empty());
}

struct CasEN {
    char const *mot;
    std::u16string_view espeak;
    std::u16string_view notation;
};

// espeak's US (en-us) and British (en) IPA of real words → the data's notation.
constexpr CasEN kMotsEN[] = {
    {"tomato us", u"təmˈeɪɾoʊ", u"təˈmeɪ_ɾoʊ"},
    {"tomato uk", u"təmˈɑːtəʊ", u"təˈmɑː_təʊ"},
    {"butter us", u"bˈʌɾɚ", u"ˈbʌ_ɾɚ"},
    {"butter uk", u"bˈʌtə", u"ˈbʌ_tə"},
    {"about", u"ɐbˈaʊt", u"əˈbaʊt"},
    {"absolute", u"ˈæbsəlˌuːt", u"ˈæb_səˌluːt"},
    {"extra", u"ˈɛkstɹə", u"ˈɛk_stɹə"},
    {"strong", u"stɹˈɔŋ", u"ˈstɹɔŋ"},
    {"children", u"tʃˈɪldɹən", u"ˈtʃɪl_dɹən"},
    {"schedule us", u"skˈɛdʒuːl", u"ˈskɛ_dʒuːl"},
    {"schedule uk", u"ʃˈɛdjuːl", u"ˈʃɛ_djuːl"},
    {"water us", u"wˈɔːɾɚ", u"ˈwɔː_ɾɚ"},
    {"button us", u"bˈʌʔn̩", u"ˈbʌ_ʔn̩"},
    {"wasn't", u"wˈʌzn̩t", u"ˈwʌ_zn̩t"},
    {"their us", u"ðɛɹ", u"ðɛɹ"},
    {"there us", u"ðˈɛɹ", u"ˈðɛɹ"},
    {"AIDS-related", u"ˈeɪdzɹᵻlˈeɪɾᵻd", u"ˈeɪdz_ɹɪˈleɪ_ɾɪd"},
    {"1080i", u"wˈʌn θˈaʊzənd ˈeɪɾi ˈaɪ", u"ˈwʌn ˈθaʊ_zənd ˈeɪ_ɾi ˈaɪ"},
    {"Argyll", u"ˈɑːɹɡʲaɪl", u"ˈɑːɹ_ɡʲaɪl"},
    {"chaos", u"kˈeɪɒs", u"ˈkeɪ_ɒs"},
    {"singer", u"sˈɪŋɚ", u"ˈsɪŋ_ɚ"},
};

TEST(AlphabetEN, SyllablesByMaximalOnsetOnRealWords)
{
    for (CasEN const &c : kMotsEN) {
        SCOPED_TRACE(c.mot);
        alphabet_en::Conversion const r = alphabet_en::SyllabeIpa(c.espeak);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.texte, c.notation);
    }
}

TEST(AlphabetEN, OnsetTable)
{
    for (std::u16string_view a : {u"", u"p", u"tʃ", u"stɹ", u"spl", u"kw", u"dʒ", u"ɹ", u"θɹ", u"skw"}) {
        EXPECT_TRUE(alphabet_en::EstAttaqueAnglaise(a));
    }
    for (std::u16string_view a : {u"ŋ", u"ld", u"ldɹ", u"kst", u"bs", u"tl", u"ŋk", u"a"}) {
        EXPECT_FALSE(alphabet_en::EstAttaqueAnglaise(a));
    }
}

TEST(AlphabetEN, UnknownSymbolAndEdges)
{
    alphabet_en::Conversion const r = alphabet_en::SyllabeIpa(u"bˈʌ\u0298ɚ");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.inconnu, u'\u0298');
    EXPECT_TRUE(r.texte.empty());
    EXPECT_FALSE(alphabet_en::SyllabeIpa(u"\xDC00").ok);
    // No vowel: one syllable; marks only: nothing.
    EXPECT_EQ(alphabet_en::SyllabeIpa(u"ʃ").texte, u"ʃ");
    EXPECT_EQ(alphabet_en::SyllabeIpa(u" ˈ ").texte, u"");
    EXPECT_TRUE(alphabet_en::SyllabeIpa(u"").ok);
}

TEST(AlphabetEN, HomophoneKeyIgnoresStressAndSyllables)
{
    auto cle = [](std::u16string_view espeak) {
        return alphabet_en::ClefSonore(alphabet_en::SyllabeIpa(espeak).texte);
    };
    EXPECT_EQ(cle(u"ðɛɹ"), cle(u"ðˈɛɹ"));    // their, there (US)
    EXPECT_EQ(cle(u"ðeə"), cle(u"ðˈeə"));    // their, there (UK)
    EXPECT_EQ(cle(u"sˈaɪt"), u"saɪt");       // site, sight, cite
    EXPECT_NE(cle(u"lˈaɪt"), cle(u"sˈaɪt"));
}

TEST(AlphabetEN, Respelling)
{
    EXPECT_EQ(alphabet_en::IpaVersRespelling(u"təˈmeɪ_ɾoʊ"), u"tuh-MAY-toh");
    EXPECT_EQ(alphabet_en::IpaVersRespelling(u"ˈæb_səˌluːt"), u"AB-suh-<syllabe_sec>loot</syllabe_sec>");
    EXPECT_EQ(alphabet_en::IpaVersRespelling(u"ˈtʃɪl_dɹən"), u"CHIL-druhn");
    EXPECT_EQ(alphabet_en::IpaVersRespelling(u"ˈwʌn ˈθaʊ_zənd"), u"WUN THOW-zuhnd");
    EXPECT_EQ(alphabet_en::IpaVersRespelling(u""), u"");
}

} // namespace
