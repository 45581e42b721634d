#include "tools/proverbes/EcrivainProverbes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QString>

namespace {

std::vector<std::string> Utf8(std::vector<std::u16string> const &textes)
{
    std::vector<std::string> r;
    for (auto const &t : textes)
        r.push_back(QString::fromStdU16String(t).toStdString());
    return r;
}

TEST(EcrivainProverbesThemes, ReadsLinesCommentsAndLineEnds)
{
    std::string const source = "\xEF\xBB\xBF# comment\r\namour\t2\r\n\n  Amitie\xCC\x81 \t 1\nz\xC3\xA8le\t65535";
    auto const themes = proverbes::LisThemes(source, "themes.txt");
    ASSERT_EQ(themes.size(), 3u);
    EXPECT_EQ(themes[0].texte, u"amour");
    EXPECT_EQ(themes[0].id, 2u);
    // Decomposed accents are stored composed.
    EXPECT_EQ(themes[1].texte, u"Amitié");
    EXPECT_EQ(themes[1].id, 1u);
    EXPECT_EQ(themes[2].texte, u"zèle");
    EXPECT_EQ(themes[2].id, 65535u);
}

TEST(EcrivainProverbesThemes, RefusesFaultyLinesNamingThem)
{
    struct Cas {
        char const *nom;
        std::string source;
        char const *message;
    } const kCas[] = {
        {"sansTabulation", "amour\t1\nargent 2\n", "t.txt:2: expected \"theme<TAB>identifier\""},
        {"deuxTabulations", "amour\t1\t2\n", "t.txt:1: expected \"theme<TAB>identifier\""},
        {"themeVide", " \t4\n", "t.txt:1: empty theme"},
        {"identifiantAbsent", "amour\t\n", "t.txt:1: identifier missing"},
        {"identifiantNonNumerique", "amour\t1e3\n", "t.txt:1: identifier not a decimal number"},
        {"identifiantNegatif", "amour\t-1\n", "t.txt:1: identifier not a decimal number"},
        {"identifiantTropGrand", "a\t1\n#\nb\t65536\n", "t.txt:3: identifier above 65535"},
        {"identifiantTresGrand", "b\t99999999999999999999999\n", "t.txt:1: identifier above 65535"},
        {"themeRepete", "amour\t1\nhaine\t2\namour\t3\n", "t.txt:3: theme already given on line 1"},
        {"utf8Abime", "amour\t1\nc\xC3\x28ur\t2\n", "t.txt:2: invalid UTF-8"},
        {"utf8Tronque", "amour\t1\nc\xC5", "t.txt:2: invalid UTF-8"},
        {"nul", std::string("am\0our\t1\n", 9), "t.txt:1: NUL character"},
        {"tropLong", std::string(2049, 'a') + "\t1\n", "t.txt:1: text longer than 2048 code units"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        try {
            proverbes::LisThemes(c.source, "t.txt");
            ADD_FAILURE() << "accepted";
        } catch (proverbes::ErreurSource const &e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(EcrivainProverbesCompile, RefusesWhatTheReaderCouldNotGiveBack)
{
    EXPECT_THROW(proverbes::Compile({{u"amour", 65536}}, {}), proverbes::ErreurSource);
    EXPECT_THROW(proverbes::Compile({{u"amour", 1}, {u"amour", 2}}, {}), proverbes::ErreurSource);
    EXPECT_NO_THROW(proverbes::Compile({}, {}));
}

TEST(EcrivainProverbesSousMots, WordsOfTheProverbs)
{
    struct Cas {
        char const *nom;
        std::vector<std::u16string> proverbes;
        std::vector<std::string> attendu;
    } const kCas[] = {
        {"elisionEtPonctuation", {u"Petit à petit, l'oiseau fait son nid."}, {"fait", "nid", "oiseau", "petit", "son"}},
        {"traitDansLeMot", {u"Aide-toi, le ciel t'aidera."}, {"aide-toi", "aidera", "ciel", "le"}},
        {"traitsIsoles", {u"Qui -- vivra - verra-"}, {"qui", "verra", "vivra"}},
        {"majusculeInterieureGardeeInitialeEnMinuscule", {u"Rome wasn't built in a day.", u"All roads lead to Rome."},
         {"Rome", "all", "built", "day", "in", "lead", "roads", "to", "wasn"}},
        {"graphieLaPlusFrequente", {u"x The the the THE"}, {"the"}},
        {"chiffres", {u"Un 2 vaut 10."}, {"10", "un", "vaut"}},
        {"typographie", {u"« Fontaine, je ne boirai pas de ton eau. »"},
         {"boirai", "de", "eau", "fontaine", "je", "ne", "pas", "ton"}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Utf8(proverbes::SousMots(c.proverbes)), c.attendu);
    }
}

} // namespace
