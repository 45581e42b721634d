// The pieces of the rhymes builder that read no data: keys cut into sounds
// (English diphthongs, long vowels and syllabic consonants as one sound, French
// vowels one each), the last nucleus, the feminine endings and the frequency
// scale the filter compares.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/common/lexical/RimesLexique.h"

namespace modules {
namespace {

ClassesRimes Francais()
{
    ClassesRimes c;
    c.voyelles = u"IUaeiouyÈÉàâèéêëòôöû";
    c.consonnes = u"GNSZbdfghjklmnprstvwxzÿ";
    return c;
}

ClassesRimes Anglais()
{
    ClassesRimes c;
    c.voyelles = u"aeiouyæɐɑɒɔəɚɛɜɝɪʊʌ";
    c.consonnes = u"bdfhjklmnpstvwxzçðŋɡɬɹɾʃʒʔθ";
    c.signes = u"ːʲ\u0303\u0329";
    c.diphtongues = true;
    return c;
}

TEST(RimesLexique, KeysAreCutIntoSoundsAndEndWithANucleus)
{
    struct Cas {
        bool anglais;
        std::u16string cle;
        std::vector<std::u16string> sons;
        std::size_t noyau;
    } const cas[] = {
        {false, u"mèzô", {u"m", u"è", u"z", u"ô"}, 3},
        {false, u"réèl", {u"r", u"é", u"è", u"l"}, 2},
        {false, u"pst", {u"p", u"s", u"t"}, 3},
        {false, u"", {}, 0},
        {true, u"laɪt", {u"l", u"aɪ", u"t"}, 1},
        {true, u"stɑːt", {u"s", u"t", u"ɑː", u"t"}, 2},
        // A syllabic consonant is the last nucleus of "button".
        {true, u"bʌʔn\u0329", {u"b", u"ʌ", u"ʔ", u"n\u0329"}, 3},
        // A sign with nothing before it is a sound of its own, and no nucleus.
        {true, u"ːt", {u"ː", u"t"}, 2},
    };
    for (Cas const &c : cas) {
        ClassesRimes const classes = c.anglais ? Anglais() : Francais();
        std::vector<std::u16string> const sons = SonsDeCle(c.cle, classes);
        EXPECT_EQ(sons, c.sons) << static_cast<int>(&c - cas);
        EXPECT_EQ(DernierNoyau(sons, classes), c.noyau) << static_cast<int>(&c - cas);
    }
}

// The shared ending read from the end of a key must count what cutting the
// whole key counts, whatever comes before: every key of up to four characters
// over vowels, consonants and signs of each language, against the sounds of
// every key of up to three.
TEST(RimesLexique, SharedEndingsCountTheSoundsOfTheWholeKey)
{
    for (bool const anglais : {false, true}) {
        ClassesRimes const classes = anglais ? Anglais() : Francais();
        std::u16string const alphabet = anglais ? u"aɪtːn\u0329" : u"aèrt";
        std::vector<std::u16string> cles{u""};
        for (std::size_t debut = 0, longueur = 1; longueur <= 4; ++longueur) {
            std::size_t const fin = cles.size();
            for (std::size_t i = debut; i < fin; ++i)
                for (char16_t c : alphabet)
                    cles.push_back(cles[i] + c);
            debut = fin;
        }
        for (std::u16string const &vedette : cles) {
            if (vedette.size() > 3)
                continue;
            std::vector<std::u16string> const sonsVedette = SonsDeCle(vedette, classes);
            for (std::u16string const &cle : cles) {
                std::vector<std::u16string> const sons = SonsDeCle(cle, classes);
                std::size_t n = 0;
                while (n < sons.size() && n < sonsVedette.size()
                       && sons[sons.size() - 1 - n] == sonsVedette[sonsVedette.size() - 1 - n])
                    ++n;
                ASSERT_EQ(SonsCommunsEnFin(cle, sonsVedette, classes), n)
                    << anglais << ' ' << std::string(cle.begin(), cle.end()) << " / "
                    << std::string(vedette.begin(), vedette.end());
            }
        }
    }
}

TEST(RimesLexique, FeminineEndings)
{
    struct Cas {
        eLangue langue;
        std::u16string ecrit;
        std::u16string transcription;
        bool verbe;
        bool feminine;
    } const cas[] = {
        {eLangue::Francais, u"porte", u"pòrt", false, true},
        {eLangue::Francais, u"Portes", u"pòrt", false, true},
        {eLangue::Francais, u"portent", u"pòrt", true, true},
        // "-ent" of a noun is sounded: a masculine ending.
        {eLangue::Francais, u"moment", u"mòmâ", false, false},
        {eLangue::Francais, u"maison", u"mè_zô", false, false},
        // Capitals, accented or not, and words shorter than the endings.
        {eLangue::Francais, u"CHANTENT", u"Sât", true, true},
        {eLangue::Francais, u"ÉPÉE", u"épé", false, true},
        {eLangue::Francais, u"ÉTÉ", u"été", false, false},
        {eLangue::Francais, u"ES", u"è", false, true},
        {eLangue::Francais, u"e", u"e", false, true},
        {eLangue::Francais, u"nt", u"", true, false},
        {eLangue::Francais, u"", u"", false, false},
        {eLangue::Anglais, u"butter", u"ˈbʌ_ɾɚ", false, true},
        {eLangue::Anglais, u"delight", u"dɪˈlaɪt", false, false},
        {eLangue::Anglais, u"light", u"ˈlaɪt", false, false},
        {eLangue::Anglais, u"the", u"ðə", false, false},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(EstFinaleFeminine(c.langue, c.ecrit, c.transcription, c.verbe), c.feminine)
            << static_cast<int>(&c - cas);
}

TEST(RimesLexique, FrequencyClassesSpanTheFilterScale)
{
    EXPECT_EQ(FrequenceRimeDeClasse(0), 0);
    EXPECT_EQ(FrequenceRimeDeClasse(15), 100);
    EXPECT_EQ(FrequenceRimeDeClasse(200), 100);
    // A word met at least once passes the French default (30) and the English
    // one (6); the menu's 46 and 70 keep the more frequent classes.
    EXPECT_EQ(FrequenceRimeDeClasse(1), 30);
    EXPECT_LT(FrequenceRimeDeClasse(4), 46);
    EXPECT_GE(FrequenceRimeDeClasse(5), 46);
    EXPECT_LT(FrequenceRimeDeClasse(8), 70);
    EXPECT_GE(FrequenceRimeDeClasse(9), 70);
}

} // namespace
} // namespace modules
