// "a" or "an" on real sentences: the sound from the phonetic index, the
// guesser for words the lexicon lacks, the exceptions, numbers, letters and
// initialisms, and what must stay silent.

#include <memory>
#include <string>

#include "libcorekit/settings/Reglage.h"
#include "libcorekit/strings/UniChaine.h"
#include "modules/common/module/ReglagesModule.h"

#include "modules/common/regles/ErrRegle.h"
#include "modules/en/tests/GrammaireSurPhrasesEN.h"

namespace {

using essais_grammaire_en::Faute;

// Runs English sentences through the grammar and checks what is reported about "a" and "an". The
// fixture adds nothing to its base and only gives these tests their group name. One test pairs
// faulty sentences with their corrected form and another lists sentences that must raise nothing,
// so a change to the rule has to satisfy both. The other two switch settings off and on, and feed
// in input that is cut short, malformed or very long. The settings test changes values that do not
// belong to one test object, so it puts them back before it ends.
class ArticleIndefini : public essais_grammaire_en::GrammaireSurPhrasesEN {};

TEST_F(ArticleIndefini, TheSoundOfTheNextWordChoosesTheArticle)
{
    // Each row holds a label, the sentence, the article at fault and the sentence once corrected.
    // Only the article changes: "It took a 8 hours" keeps the rest of its wording. Numbers go by
    // how they are read aloud, so 8, 11 and 18,000 (eight, eleven, eighteen) take "an", while 100
    // (one hundred) takes "a".
    Faute const cas[] = {
        {"a before a vowel", u"She ate a apple.", u"a", u"She ate an apple."},
        {"an before a consonant", u"He bought an car.", u"an", u"He bought a car."},
        {"silent h", u"We waited a hour.", u"a", u"We waited an hour."},
        {"silent h, adjective", u"He is a honest man.", u"a", u"He is an honest man."},
        {"u said you", u"She studies at an university.", u"an", u"She studies at a university."},
        {"eu said you", u"It was an European project.", u"an", u"It was a European project."},
        {"one said won", u"It was an one-off.", u"an", u"It was a one-off."},
        {"initialism spelt out", u"He met a FBI agent.", u"a", u"He met an FBI agent."},
        {"initialism, consonant name", u"He saw an UFO.", u"an", u"He saw a UFO."},
        {"capital opening the sentence", u"A elephant never forgets.", u"A", u"An elephant never forgets."},
        {"An opening the sentence", u"An dog barked.", u"An", u"A dog barked."},
        {"adjective after the article", u"It is a old house.", u"a", u"It is an old house."},
        {"number eight", u"It took a 8 hours.", u"a", u"It took an 8 hours."},
        {"number eleven", u"She has a 11 year old son.", u"a", u"She has an 11 year old son."},
        {"number eighteen thousand", u"They owe a 18,000 pound debt.", u"a", u"They owe an 18,000 pound debt."},
        {"number one", u"It was an 100 metre race.", u"an", u"It was a 100 metre race."},
        {"a letter said by its name", u"She got a F in maths.", u"a", u"She got an F in maths."},
        {"a letter before a hyphen", u"He needs a x-ray.", u"a", u"He needs an x-ray."},
        {"u-turn", u"He made an U-turn.", u"an", u"He made a U-turn."},
        {"a word the lexicon lacks, guessed", u"It was a obvlorian idea.", u"a", u"It was an obvlorian idea."},
        {"no vowel letter: spelt out", u"Bash is a sh-compatible shell.", u"a", u"Bash is an sh-compatible shell."},
        {"no vowel letter, lower case", u"Save it as a mp3 file.", u"a", u"Save it as an mp3 file."},
        {"initialism of capitals alone", u"It sits on a RX queue.", u"a", u"It sits on an RX queue."},
        {"initialism before small letters", u"Give it a IPv6 address.", u"a", u"Give it an IPv6 address."},
        {"initialism before small letters, consonant", u"Fit an PCIe card.", u"an", u"Fit a PCIe card."},
        {"small letters before capitals", u"Path to an macOS icon file.", u"an", u"Path to a macOS icon file."},
        {"h said", u"An hotel by the harbor.", u"An", u"A hotel by the harbor."},
        {"an after a word that names a letter", u"The class takes an short test.", u"an",
         u"The class takes a short test."},
    };
    VerifieFautes(cas, regles::kCodeArticleIndefini);
}

TEST_F(ArticleIndefini, WhatMustStaySilent)
{
    // Some of these are silent because both articles can be right: "herb" with or without its h,
    // "SQL" as a word or as letters, "historic". In others the "A" is a name and no article, as in
    // "Plan A". "a 1,500" stays, since both "one thousand" and "fifteen hundred" open on a
    // consonant, unlike the 18,000 reported above.
    std::u16string const phrases[] = {
        u"She ate an apple and a pear.",
        u"We waited an hour for a university bus.",
        u"He is an honest man with a history of kindness.",
        u"It was a historic day, an historic day.",
        u"Add an herb or a herb.",
        u"Run a SQL query or an SQL query.",
        u"Plan A is better than plan B.",
        u"Take vitamin A every day.",
        u"The letter a is a vowel.",
        u"It cost a 1,500 dollars.",
        u"It is a NATO base.",
        u"Write a \u201Capple\u201D on the board.",
        u"He has a % sign.",
        u"A, B and C are letters.",
        u"Give me a... an apple.",
        u"It was a hobblegrok.",
        u"She won an Oscar and a Grammy.",
        u"He is a one-man band.",
        u"It is a unique and useful tool.",
        u"It inserts an rpath so the binaries run.",
        u"Statements containing ^A in them.",
        u"It crashed when a a dynamic array grew.",
        u"They get assigned an SELinux identity.",
        u"It runs an XFree86 server.",
        u"It adds a USBGuard rule or an USBGuard rule.",
    };
    VerifieSilence(phrases);
}

TEST_F(ArticleIndefini, TheSettingsSwitchTheFamilyOff)
{
    if (reglages->DonneReglagesMonolingues(eLangue::Anglais) == nullptr)
        reglages->AjouteReglagesMonolingues(std::make_unique<modules::ReglagesModule>(eLangue::Anglais), false);
    // The lambda captures nothing yet uses reglages, which is possible only because reglages is
    // not an instance member or a local. Values set through it are therefore shared beyond this
    // test object.
    auto const cle = [](char16_t const *nom) {
        return reglages->ReglagePourNomEtLangue(UniChaine(nom), eLangue::Anglais);
    };
    Reglage *famille = cle(u"reglages/en/grammaire/articleIndefini");
    Reglage *grammaire = cle(u"reglages/en/grammaire");
    ASSERT_NE(famille, nullptr);
    ASSERT_NE(grammaire, nullptr);
    // The count of one comes first, so that the zero after the switch can be put down to the
    // setting.
    EXPECT_EQ(Grammaire(u"She ate a apple.").size(), 1u);
    famille->MetsValeur(false);
    EXPECT_EQ(Grammaire(u"She ate a apple.").size(), 0u);
    famille->MetsValeur(true);
    // The family is already on again here, so the zero that follows comes from the parent setting
    // alone.
    grammaire->MetsValeur(false);
    EXPECT_EQ(Grammaire(u"She ate a apple.").size(), 0u);
    grammaire->MetsValeur(true);
    EXPECT_EQ(Grammaire(u"She ate a apple.").size(), 1u);
    // The grammar alone, every other family off: it still runs, and with it
    // off too nothing does.
    Reglage *autres[] = {cle(u"reglages/en/typo/espaces"), cle(u"reglages/en/typo/conventions"),
                         cle(u"reglages/en/langue/majuscules"), cle(u"reglages/en/langue/motsRepetes")};
    for (Reglage *r : autres) {
        ASSERT_NE(r, nullptr);
        r->MetsValeur(false);
    }
    EXPECT_EQ(Grammaire(u"She ate a apple.").size(), 1u);
    grammaire->MetsValeur(false);
    EXPECT_EQ(Grammaire(u"She ate a apple.").size(), 0u);
    grammaire->MetsValeur(true);
    EXPECT_EQ(Grammaire(u"She ate a apple.").size(), 1u);
    for (Reglage *r : autres)
        r->MetsValeur(true);
}

TEST_F(ArticleIndefini, BadInputRaisesNothingAndReadsNothingOutside)
{
    std::u16string longue;
    // One round adds 7 characters and the last "a" one more, hence the 8. The loop stops at 65527
    // and the final length is 65528, under 65535. The text ends on an article with no word after
    // it.
    while (longue.size() + 8 < 65535)
        longue += u"a zqxv ";
    longue += u"a";
    EXPECT_EQ(essais_regles::Decris(Grammaire(longue)), "");
    std::u16string const phrases[] = {
        u"a",
        u"an",
        u"A.",
        u"a \xD800 apple",
        u"an \xDC00",
        u"a 8",
        u"an 7",
        u"a ;",
        u"a  \u00A0",
        u"a zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz",
        u"1 2 3 4",
        u"!!! ???",
    };
    for (std::u16string const &p : phrases) {
        SCOPED_TRACE(essais_regles::Utf8(p));
        std::vector<essais_regles::Trouvee> const t = Grammaire(p);
        // Findings are allowed here, since "a 8" is a real fault. The loop asks only that whatever
        // is reported carries the article's code, and it passes when nothing is found.
        for (essais_regles::Trouvee const &x : t)
            EXPECT_EQ(x.code, regles::kCodeArticleIndefini);
    }
    // Seven opens on a consonant, so this short input must still give exactly one finding.
    EXPECT_EQ(essais_regles::Decris(Grammaire(u"an 7")), "[52 an -> a 7]");
}

} // namespace
