// The transcription steps of transcrit_espeak on made-up voices, espeak-ng
// itself on a few words, and the staged transcriptions of real words.

#include <espeak-ng/speak_lib.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/phonetique/LectureTranscriptions.h"
#include "tools/phonetique/TranscriptionEspeak.h"

namespace {

using phonetique_outils::Bilan;
using phonetique_outils::Langue;
using phonetique_outils::Ligne;
using phonetique_outils::Voix;

// The function under test edits its argument in place and returns whether it removed anything, so
// both are checked for each case. A mark is a code in small letters between parentheses, with a
// hyphen allowed as in "(en-us)". Empty parentheses, capitals and an unclosed parenthesis stay in
// the text and give false.
TEST(TranscriptionEspeak, LanguageSwitchMarks)
{
    struct Cas {
        char const *ipa;
        char const *attendu;
        bool retire;
    } const cas[] = {
        {"(en)wiːkˈɛnd(fr)", "wiːkˈɛnd", true},
        {"a (el)omˈeɣa(fr)", "a omˈeɣa", true},
        {"bˈad(en)wɜːtˈɛmbɜːɡ(fr)", "bˈadwɜːtˈɛmbɜːɡ", true},
        {"(en-us)ðɛɹ(fr)", "ðɛɹ", true},
        {"vˈɛʁ", "vˈɛʁ", false},
        {"()", "()", false},
        {"(EN)a", "(EN)a", false},
        {"(en", "(en", false},
        {"", "", false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.ipa);
        std::string ipa = c.ipa;
        EXPECT_EQ(phonetique_outils::RetireChangementsLangue(ipa), c.retire);
        EXPECT_EQ(ipa, c.attendu);
    }
}

// A voice that answers from a table, as espeak would.
Voix VoixDe(uint8_t region, std::map<std::string, std::string> table)
{
    // The table is captured by value because the returned Voix outlives the parameter. at() throws
    // std::out_of_range for a form the table lacks, so a missing entry fails the test instead of
    // passing as a silent form.
    return Voix{region, [table](std::string const &f) { return table.at(f); }};
}

TEST(TranscriptionEspeak, LinesSortedNumberedAndCounted)
{
    // "-" has a word number but no IPA, and "xyz" has IPA but no word number, so the two reasons
    // for dropping a form are counted apart.
    std::map<std::string, std::string> const ipa{
        {"vert", "vˈɛʁ"}, {"verre", "vˈɛʁ"}, {"weekend", "(en)wiːkˈɛnd(fr)"}, {"-", ""}, {"xyz", "ˈiks"}};
    auto numerote = [](std::string const &f) -> std::vector<std::pair<uint32_t, uint32_t>> {
        if (f == "vert")
            return {{12, 0}, {3, 2}, {12, 0}};
        if (f == "verre")
            return {{7, 0}};
        if (f == "weekend" || f == "-")
            return {{9, 1}};
        return {};
    };
    Bilan bilan;
    std::vector<Ligne> const lignes = phonetique_outils::Transcris(
        Langue::Francais, {"vert", "weekend", "verre", "vert", "-", "xyz"}, {VoixDe(1, ipa)}, numerote, bilan);
    // Lines are ordered by form before number: "verre" comes before "vert" although it is passed
    // later and its number 7 is above 3.
    std::vector<Ligne> const attendues{
        {"verre", 7, 0, 1, "vèr"}, {"vert", 3, 2, 1, "vèr"}, {"vert", 12, 0, 1, "vèr"}, {"weekend", 9, 1, 1, "wikènd"}};
    EXPECT_EQ(lignes, attendues);
    // The six forms passed hold "vert" twice, hence five. The lines are one for "verre", two for
    // "vert" and one for "weekend".
    EXPECT_EQ(bilan.formes, 5u);
    EXPECT_EQ(bilan.lignes, 4u);
    EXPECT_EQ(bilan.changementsLangue, 1u);
    EXPECT_EQ(bilan.vides, 1u);
    EXPECT_EQ(bilan.sansMot, 1u);
    // The writer puts "# " before the header and ends every line with a newline, the last one
    // included.
    EXPECT_EQ(phonetique_outils::TexteTSV("espeak-ng 1.51 fr", lignes),
              "# espeak-ng 1.51 fr\nverre\t7\t0\t1\tvèr\nvert\t3\t2\t1\tvèr\nvert\t12\t0\t1\tvèr\n"
              "weekend\t9\t1\t1\twikènd\n");
}

// One form with one word number gives a line for each voice, told apart by the region of its Voix.
// The stress mark moves from before the vowel to before the syllable: "təmˈeɪɾoʊ" becomes
// "təˈmeɪ_ɾoʊ", where "_" parts the two syllables that no stress mark parts.
TEST(TranscriptionEspeak, EnglishVoicesGiveTheirRegions)
{
    auto numerote = [](std::string const &) -> std::vector<std::pair<uint32_t, uint32_t>> { return {{5, 0}}; };
    Bilan bilan;
    std::vector<Ligne> const lignes = phonetique_outils::Transcris(
        Langue::Anglais, {"tomato"}, {VoixDe(1, {{"tomato", "təmˈeɪɾoʊ"}}), VoixDe(2, {{"tomato", "təmˈɑːtəʊ"}})},
        numerote, bilan);
    std::vector<Ligne> const attendues{{"tomato", 5, 0, 1, "təˈmeɪ_ɾoʊ"}, {"tomato", 5, 0, 2, "təˈmɑː_təʊ"}};
    EXPECT_EQ(lignes, attendues);
}

// "abc" can be transcribed in both languages, so the error has to name the second form and not
// merely the first one handled.
TEST(TranscriptionEspeak, UnknownSymbolStopsWithTheWord)
{
    auto numerote = [](std::string const &) -> std::vector<std::pair<uint32_t, uint32_t>> { return {{1, 0}}; };
    for (Langue langue : {Langue::Francais, Langue::Anglais}) {
        Bilan bilan;
        try {
            phonetique_outils::Transcris(langue, {"abc", "clic"}, {VoixDe(1, {{"abc", "ˈa"}, {"clic", "ǃa"}})},
                                         numerote, bilan);
            // Reached only if Transcris returns normally; without it a missing exception would let
            // the test pass.
            ADD_FAILURE() << "no error";
        } catch (phonetique_outils::ErreurSymbole const &e) {
            EXPECT_EQ(e.Forme(), "clic");
            EXPECT_EQ(e.Symbole(), u'ǃ');
            EXPECT_NE(std::string(e.what()).find("U+01C3"), std::string::npos) << e.what();
        }
    }
    // Ill-formed UTF-8 from a voice is an unknown symbol too, never a crash.
    Bilan bilan;
    EXPECT_THROW(phonetique_outils::Transcris(Langue::Francais, {"x"}, {VoixDe(1, {{"x", "a\xff"}})}, numerote, bilan),
                 phonetique_outils::ErreurSymbole);
}

// espeak-ng itself, through the calls transcrit_espeak makes.
class EspeakReel : public ::testing::Test {
protected:
    // Runs once for the suite, since espeak-ng keeps its state in the process. espeak_Initialize
    // returns a sample rate, or a negative value on error, and espeakINITIALIZE_DONT_EXIT keeps
    // missing data from ending the test program, so pret can report it.
    static void SetUpTestSuite()
    {
        pret = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT) > 0;
    }
    // The voice is global to espeak-ng, so it is set again on each call and tests may alternate
    // voices freely.
    static std::string Ipa(char const *voix, std::string const &mot)
    {
        EXPECT_EQ(espeak_SetVoiceByName(voix), EE_OK) << voix;
        void const *texte = mot.c_str();
        std::string r;
        // Each call transcribes one clause, moves texte forward within mot and sets it to null
        // after the last clause. The result belongs to the library, so it is copied into r before
        // the next call.
        while (texte != nullptr) {
            char const *c = espeak_TextToPhonemes(&texte, espeakCHARS_UTF8, espeakPHONEMES_IPA);
            if (c == nullptr)
                break;
            r += c;
        }
        return r;
    }
    static inline bool pret = false;
};

TEST_F(EspeakReel, HomophonesAndRegions)
{
    ASSERT_TRUE(pret);
    // Equal transcriptions collapse in the set, so comparing it with a set of one element checks
    // both that the four words agree and what they agree on.
    std::set<std::string> vert;
    for (char const *mot : {"vert", "verre", "vers", "ver"}) {
        vert.insert(phonetique_outils::VersNotation(Langue::Francais, mot, Ipa("fr", mot)));
    }
    EXPECT_EQ(vert, std::set<std::string>{"vèr"});
    EXPECT_EQ(phonetique_outils::VersNotation(Langue::Francais, "maison", Ipa("fr", "maison")), "mèzô");
    std::string const us = phonetique_outils::VersNotation(Langue::Anglais, "tomato", Ipa("en-us", "tomato"));
    std::string const uk = phonetique_outils::VersNotation(Langue::Anglais, "tomato", Ipa("en", "tomato"));
    EXPECT_EQ(us, "təˈmeɪ_ɾoʊ");
    EXPECT_EQ(uk, "təˈmɑː_təʊ");
}

// The staged transcriptions, when the build made them.
std::vector<std::vector<std::string>> LignesStagees(char const *langue, std::string &entete)
{
    // An unset variable and a file that cannot be opened both end in an empty result, which the
    // caller takes as a reason to skip.
    char const *dossier = std::getenv("QUORVEL_PHONETIQUE_DIR");
    std::vector<std::vector<std::string>> lignes;
    if (dossier == nullptr)
        return lignes;
    std::ifstream f(std::string(dossier) + "/phonetique_" + langue + ".tsv");
    std::string ligne;
    std::getline(f, entete);
    while (std::getline(f, ligne)) {
        std::vector<std::string> champs;
        std::istringstream flux(ligne);
        std::string champ;
        // A field left empty at the end of a line is not returned by getline: "vert\t12\t0\t1\t"
        // gives four fields, so the caller's check for five also catches an empty transcription.
        while (std::getline(flux, champ, '\t'))
            champs.push_back(champ);
        lignes.push_back(std::move(champs));
    }
    return lignes;
}

TEST(PhonetiqueStagee, RealWordsOfBothLanguages)
{
    struct Cas {
        char const *langue;
        char const *forme;
        char const *region;
        char const *transcription;
    } const cas[] = {
        {"fr", "vert", "1", "vèr"},       {"fr", "verre", "1", "vèr"},       {"fr", "maison", "1", "mèzô"},
        {"fr", "saison", "1", "sèzô"},    {"fr", "weekend", "1", "wikènd"},  {"en", "tomato", "1", "təˈmeɪ_ɾoʊ"},
        {"en", "tomato", "2", "təˈmɑː_təʊ"}, {"en", "light", "1", "ˈlaɪt"},  {"en", "their", "1", "ðɛɹ"},
        {"en", "there", "1", "ˈðɛɹ"},
    };
    for (char const *langue : {"fr", "en"}) {
        std::string entete;
        std::vector<std::vector<std::string>> const lignes = LignesStagees(langue, entete);
        // GTEST_SKIP returns from the whole test, so the languages not yet reached are skipped
        // too.
        if (lignes.empty())
            GTEST_SKIP() << "no staged transcriptions";
        // rfind with position 0 can only match at the start, which makes this a prefix test.
        EXPECT_EQ(entete.rfind("# espeak-ng ", 0), 0u) << entete;
        Ligne precedente;
        for (std::vector<std::string> const &l : lignes) {
            // An ASSERT, because the lines below index up to l[4] and must not run on a shorter
            // line.
            ASSERT_EQ(l.size(), 5u);
            Ligne const lue{l[0], static_cast<uint32_t>(std::stoul(l[1])), static_cast<uint32_t>(std::stoul(l[2])),
                            static_cast<uint8_t>(std::stoul(l[3])), l[4]};
            EXPECT_NE(lue.noMot, 0u);
            EXPECT_EQ(l[4].find('('), std::string::npos) << l[0];
            // The comparison is strict, so a repeated line fails as well as one out of order.
            EXPECT_LT(precedente, lue) << l[0];
            precedente = lue;
        }
        for (Cas const &c : cas) {
            if (std::string(c.langue) != langue)
                continue;
            SCOPED_TRACE(c.forme);
            bool trouve = false;
            for (std::vector<std::string> const &l : lignes) {
                // A form may have several lines, one for each word number and region, so one
                // matching line is enough.
                trouve = trouve || (l[0] == c.forme && l[3] == c.region && l[4] == c.transcription);
            }
            EXPECT_TRUE(trouve);
        }
    }
}

} // namespace

namespace {

// Writes with TexteTSV and reads back, so the two must change together. The header comes back
// without its "# ".
TEST(LectureTranscriptions, ReadsWhatTheTranscriberWrites)
{
    std::vector<Ligne> const lignes{{"verre", 7, 0, 1, "vèr"}, {"vert", 12, 3, 0, "vèr"}};
    phonetique_outils::Transcriptions const t =
        phonetique_outils::LisTranscriptions(phonetique_outils::TexteTSV("espeak-ng 1.51 fr", lignes), "x.tsv");
    EXPECT_EQ(t.entete, "espeak-ng 1.51 fr");
    EXPECT_EQ(t.lignes, lignes);
}

// The numbers sit just past each limit: 4194304 is 2^22, the first value that needs 23 bits, and
// 256 is the first that needs 9. 99999999999 does not fit in 32 bits.
TEST(LectureTranscriptions, DamagedAndTruncatedLinesStopTheReading)
{
    std::string const bon = "# espeak-ng 1.51 fr\nvert\t12\t0\t1\tvèr\n";
    for (char const *texte : {
             "",                                       // no header
             "vert\t12\t0\t1\tvèr\n",                  // no header either
             "# h\nvert\t12\t0\t1\n",                  // four fields
             "# h\nvert\t12\t0\t1\tvèr\tx\n",          // six
             "# h\nvert\t0\t0\t1\tvèr\n",              // word 0
             "# h\nvert\t4194304\t0\t1\tvèr\n",        // 23 bits
             "# h\nvert\t12\t256\t1\tvèr\n",           // 9-bit index
             "# h\nvert\t12\t0\t4\tvèr\n",             // region
             "# h\nvert\t-1\t0\t1\tvèr\n",             // not a number
             "# h\nvert\t12\t0\t1\t\n",                // empty transcription
             "# h\n\t12\t0\t1\tvèr\n",                 // empty form
             "# h\nvert\t12\t0\t1\tv\xc3\n",           // ill-formed UTF-8
             "# h\nvert\t12\t0\t1\tvèr\r\n",           // CR
             "# h\nvert\t99999999999\t0\t1\tvèr\n",    // overflow
         }) {
        SCOPED_TRACE(texte);
        EXPECT_THROW(phonetique_outils::LisTranscriptions(texte, "x.tsv"), phonetique_outils::ErreurTranscriptions);
    }
    // Every cut of a good text either reads whole lines or stops with an error.
    for (size_t n = 0; n <= bon.size(); ++n) {
        // The cuts also fall between the two bytes of "è". Either outcome passes; an empty
        // transcription or an exception of another type fails.
        try {
            phonetique_outils::Transcriptions const t = phonetique_outils::LisTranscriptions(bon.substr(0, n), "x");
            for (Ligne const &l : t.lignes)
                EXPECT_FALSE(l.transcription.empty());
        } catch (phonetique_outils::ErreurTranscriptions const &) {
        }
    }
    try {
        // The index 300 is on the third line of the text: the number in the message starts at 1
        // and counts the header.
        phonetique_outils::LisTranscriptions("# h\nvert\t12\t0\t1\tvèr\nvert\t12\t300\t1\tvèr\n", "f.tsv");
        ADD_FAILURE();
    } catch (phonetique_outils::ErreurTranscriptions const &e) {
        EXPECT_NE(std::string(e.what()).find("f.tsv:3"), std::string::npos) << e.what();
    }
}

} // namespace
