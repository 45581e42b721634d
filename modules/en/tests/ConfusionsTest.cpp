// Words confused by ear on real sentences: each pattern where the written
// word cannot stand, and the sentences where both words may, which must
// stay silent.

#include <memory>
#include <string>

#include "libcorekit/settings/Reglage.h"
#include "libcorekit/strings/UniChaine.h"
#include "modules/common/module/ReglagesModule.h"
#include "modules/common/regles/ErrRegle.h"
#include "modules/en/tests/GrammaireSurPhrasesEN.h"

namespace {

using essais_grammaire_en::Faute;

// Checks that the grammar reports a word written for another that sounds or looks like it, and
// leaves the word alone where it may be right. Tables of faulty sentences are set against lists of
// sentences that must raise nothing, often with the same word in a slightly different setting, so
// that loosening or tightening a pattern breaks one side or the other. All the pairs share one
// code, and so does the doubled comparison ("more taller"). The last tests switch the family off
// and on through the shared settings, which must end up on again, and try very long or malformed
// text.
class Confusions : public essais_grammaire_en::GrammaireSurPhrasesEN {};

TEST_F(Confusions, TheConfusedWordIsReported)
{
    // A proposal's apostrophe follows the settings, here the typographic
    // one (the end-to-end tests check the straight one of the defaults).
    Faute const cas[] = {
        {"its before an article", u"I think its a good idea.", u"its", u"I think it\u2019s a good idea."},
        {"its opening the sentence", u"Its raining again.", u"Its", u"It\u2019s raining again."},
        {"its been", u"Its been a long day.", u"Its", u"It\u2019s been a long day."},
        {"its not", u"I know its not easy.", u"its", u"I know it\u2019s not easy."},
        {"it's own", u"The town has it's own library.", u"it's", u"The town has its own library."},
        {"it's, a noun, a verb", u"The car is old and it's engine was fixed.", u"it's",
         u"The car is old and its engine was fixed."},
        {"it's after a preposition", u"The box fell on it's side.", u"it's", u"The box fell on its side."},
        {"you're, a noun, a form of be", u"You're keys are on the shelf.", u"You're",
         u"Your keys are on the shelf."},
        {"who's idea it was", u"Nobody knows who's idea it was.", u"who's", u"Nobody knows whose idea it was."},
        {"there after a preposition", u"She was proud of there effort.", u"there",
         u"She was proud of their effort."},
        {"their planning a", u"Their planning a trip.", u"Their", u"They\u2019re planning a trip."},
        {"their too", u"Their too tired to go.", u"Their", u"They\u2019re too tired to go."},
        {"to many", u"There were to many people.", u"to", u"There were too many people."},
        {"to and an adjective that is also a noun", u"The paper is to thick.", u"to",
         u"The paper is too thick."},
        {"to loose to", u"The knot was to loose to hold.", u"to", u"The knot was too loose to hold."},
        {"a real affect on", u"It had a real affect on me.", u"affect", u"It had a real effect on me."},
        {"more then these", u"We need more then these.", u"then", u"We need more than these."},
        {"your not", u"I see your not ready.", u"your", u"I see you\u2019re not ready."},
        {"your before an article", u"Your a genius.", u"Your", u"You\u2019re a genius."},
        {"your welcome alone", u"Your welcome!", u"Your", u"You\u2019re welcome!"},
        {"your welcome to", u"Your welcome to stay.", u"Your", u"You\u2019re welcome to stay."},
        {"your going to", u"I think your going to win.", u"your", u"I think you\u2019re going to win."},
        {"you're, a noun, a verb", u"I hope you're sister was there.", u"you're",
         u"I hope your sister was there."},
        {"their is", u"Their is a problem.", u"Their", u"There is a problem."},
        {"their were", u"I think their were two.", u"their", u"I think there were two."},
        {"their at the end", u"Put the box over their.", u"their", u"Put the box over there."},
        {"their going to", u"I think their going to win.", u"their", u"I think they\u2019re going to win."},
        {"they're own", u"They have they're own house.", u"they're", u"They have their own house."},
        {"there own", u"They built there own house.", u"there", u"They built their own house."},
        {"more then", u"It costs more then we thought.", u"then", u"It costs more than we thought."},
        {"a comparative then", u"She is taller then her brother.", u"then", u"She is taller than her brother."},
        {"and than", u"We ate and than we left.", u"than", u"We ate and then we left."},
        {"back than", u"Life was hard back than.", u"than", u"Life was hard back then."},
        {"to late to", u"It's to late to call.", u"to", u"It's too late to call."},
        {"to hot at the end", u"The soup is to hot.", u"to", u"The soup is too hot."},
        {"too the", u"We went too the store.", u"too", u"We went to the store."},
        {"want too go", u"I want too go home.", u"too", u"I want to go home."},
        {"will loose the", u"You will loose the key.", u"loose", u"You will lose the key."},
        {"don't loose weight", u"Don't loose weight too fast.", u"loose", u"Don't lose weight too fast."},
        {"was lose", u"The screw was lose.", u"lose", u"The screw was loose."},
        {"will effect everyone", u"The change will effect everyone.", u"effect",
         u"The change will affect everyone."},
        {"no affect on", u"It had no affect on him.", u"affect", u"It had no effect on him."},
        {"whose going", u"Whose going to drive?", u"Whose", u"Who\u2019s going to drive?"},
        {"whose the", u"Whose the woman in blue?", u"Whose", u"Who\u2019s the woman in blue?"},
        {"who's, a noun, a verb", u"The girl who's sister was ill stayed home.", u"who's",
         u"The girl whose sister was ill stayed home."},
    };
    // The code is the same for every pair, so it cannot tell "then" from "loose". What sets one
    // row apart from another is the word reported and the corrected sentence.
    VerifieFautes(cas, regles::kCodeConfusion);
}

// The possessive where the object of a verb or a noun's owner stands, an
// attribute where a possessive would have no noun, and the other pairs in
// the contexts that settle them.
TEST_F(Confusions, TheConfusedWordIsReportedByWhatSurroundsIt)
{
    // Here the neighbour alone is often not enough, and a row needs a wider view: "rather" two
    // words before "then", a noun between "more" and "then", or a verb after the noun that follows
    // "There". "There garden is big" is a fault because "is" comes after "garden", which leaves
    // "There" as the owner of the noun.
    Faute const cas[] = {
        {"it's after a verb, before a noun", u"The cat licks it's paws.", u"it's", u"The cat licks its paws."},
        {"it's, an adjective, a noun", u"The city opened it's new library.", u"it's",
         u"The city opened its new library."},
        {"you're after the first word, a verb", u"Finish you're homework first.", u"you're",
         u"Finish your homework first."},
        {"did you're", u"Did you're cousin call?", u"you're", u"Did your cousin call?"},
        {"you're, a noun, a past", u"You're sister said so.", u"You're", u"Your sister said so."},
        {"who's, a noun, a pronoun", u"The author who's book we read is here.", u"who's",
         u"The author whose book we read is here."},
        {"who's, a noun, a verb", u"I met a woman who's son plays in the band.", u"who's",
         u"I met a woman whose son plays in the band."},
        {"its too", u"Its too late now.", u"Its", u"It\u2019s too late now."},
        {"your and an attribute", u"Your lucky that it works.", u"Your", u"You\u2019re lucky that it works."},
        {"your right about", u"I think your right about that.", u"your", u"I think you\u2019re right about that."},
        {"whose and an attribute", u"I wonder whose lucky enough to win.", u"whose",
         u"I wonder who\u2019s lucky enough to win."},
        {"their before a preposition", u"We waited their for an hour.", u"their", u"We waited there for an hour."},
        {"their, an adverb, an -ing form", u"Their still painting the kitchen.", u"Their",
         u"They\u2019re still painting the kitchen."},
        {"there after a verb, before a noun", u"The children washed there hands.", u"there",
         u"The children washed their hands."},
        {"there, a noun, a verb", u"There garden is big.", u"There", u"Their garden is big."},
        {"more, a noun, then", u"They need more water then these.", u"then", u"They need more water than these."},
        {"than after a comma", u"We ate, than we left.", u"than", u"We ate, then we left."},
        {"you loose the", u"If you loose the key, call me.", u"loose", u"If you lose the key, call me."},
        {"came lose", u"The knot came lose during the storm.", u"lose", u"The knot came loose during the storm."},
        {"a lose board", u"A lose board creaks.", u"lose", u"A loose board creaks."},
        {"can effect the", u"Cold can effect the battery.", u"effect", u"Cold can affect the battery."},
        {"may effect how", u"Noise may effect how you sleep.", u"effect", u"Noise may affect how you sleep."},
        {"the affect of", u"The affect of the drug lasted.", u"affect", u"The effect of the drug lasted."},
        {"what affect will", u"What affect will this have?", u"affect", u"What effect will this have?"},
        {"rather, a verb, then", u"I would rather walk then drive.", u"then", u"I would rather walk than drive."},
        {"its going to", u"Its going to rain.", u"Its", u"It\u2019s going to rain."},
        {"there, a noun, a past at the head", u"There dog barked all night.", u"There",
         u"Their dog barked all night."},
    };
    VerifieFautes(cas, regles::kCodeConfusion);
}

TEST_F(Confusions, WhatSurroundsTheWordLeavesItAlone)
{
    // Several of these are near twins of the faults above, and show what tips the balance. "Its
    // going to rain" is reported but "Its going rate is low" is not, because a noun follows
    // "going". "Your right about that" is a fault and "Your right to vote" is not. "walk then
    // drive" after "rather" is reported, while the comma in "walk, then rest" starts a new step.
    // "Cold can effect the battery" is a fault, yet "effect the transfer" is good English for
    // bringing it about.
    std::u16string const phrases[] = {
        u"We waited there for an hour.",
        u"You will find there information on how to help.",
        u"I think it's time to go.",
        u"I hope you're ready.",
        u"Make sure it's done.",
        u"He said it's fine.",
        u"It's best to wait.",
        u"Your right to vote is safe.",
        u"Your own car is here.",
        u"Do your best.",
        u"Its final version is out.",
        u"They were there early.",
        u"We lived there years ago.",
        u"Is there anything left?",
        u"They will effect the transfer.",
        u"The change will effect a cure.",
        u"It was more fun, then we left.",
        u"He is taller, as we said, than we thought.",
        u"The man who's head of sales is here.",
        u"Who's ready?",
        u"You're right about that.",
        u"Whose car is it?",
        u"We stayed there for a week and then left.",
        u"What affects the price?",
        u"I would rather walk, then rest.",
        u"Its going rate is low.",
        u"There stood a man at the door.",
        // An -ing adjective before the noun of "its".
        u"It is not executed when its triggering event occurs. All of its existing and future parts are kept.",
        u"It keeps a capability in its bounding set.",
    };
    VerifieSilence(phrases);
}

TEST_F(Confusions, WhatMustStaySilent)
{
    // More twins of reported sentences. "The soup is to hot" is a fault since "hot" is no verb
    // here, but "The aim is to clean" stays silent because "clean" can be one. "Your welcome!" is
    // reported, while "Your welcome was warm" has "welcome" as a noun. "Whose going to drive?" is
    // reported, "Whose running shoes are these?" is not. "THEIR IS A PROBLEM." in capitals raises
    // nothing, although the settings test below counts one finding for the same words in ordinary
    // case.
    std::u16string const phrases[] = {
        u"It's a good idea.",
        u"The dog wags its tail.",
        u"It's time to go.",
        u"It's fun to swim.",
        u"It's steel made in Ohio.",
        u"It's people like you who help.",
        u"Its training lasts a week.",
        u"He stayed, for it's cold outside.",
        u"It's just like it's nonsense.",
        u"We went there days ago.",
        u"Get out of there now.",
        u"In there lies the problem.",
        u"Who's calling it?",
        u"The aim is to clean.",
        u"It will effect a change.",
        u"They want to effect their release.",
        u"The park is known for its amazing view.",
        u"You're welcome.",
        u"We loved your welcome.",
        u"Your welcome was warm.",
        u"Your coming here was kind.",
        u"You're family to me.",
        u"There is a problem.",
        u"Their car is red.",
        u"They're going to win.",
        u"Over there children play.",
        u"Is there water left?",
        u"It costs more than we thought.",
        u"Life was simpler then.",
        u"Things were better then, when we were young.",
        u"We ate and then we left.",
        u"Rather than wait, we left.",
        u"It's too late to call.",
        u"The aim is to clean the room.",
        u"He is to blame.",
        u"I want to go too.",
        u"We were going too fast.",
        u"Me too, the same for me.",
        u"You will lose the key.",
        u"They let loose the dogs.",
        u"The screw is loose.",
        u"You will lose.",
        u"Nothing will affect us.",
        u"They want to effect change.",
        u"The effect was strong.",
        u"The patient's affect was flat.",
        u"Who's going to drive?",
        u"Whose coat is this?",
        u"Whose running shoes are these?",
        u"Who's been here?",
        u"THEIR IS A PROBLEM.",
        u"Run make then check the logs.",
    };
    VerifieSilence(phrases);
}

// A comparative or a superlative after "more" or "most": the extra word goes.
TEST_F(Confusions, ADoubleComparisonLosesItsExtraWord)
{
    // The reported word is the one to remove, not to replace, so the corrected sentence is a word
    // shorter and must not keep a double space: "is more taller" becomes "is taller".
    Faute const cas[] = {
        {"more and a comparative before than", u"He is more taller than me.", u"more", u"He is taller than me."},
        {"more and a comparative at the end", u"This one is more easier.", u"more", u"This one is easier."},
        {"the most and a superlative", u"She is the most smartest girl here.", u"most",
         u"She is the smartest girl here."},
    };
    // A doubled comparison is reported under the code of the confusions. Giving it a code of its
    // own would mean changing this check too.
    VerifieFautes(cas, regles::kCodeConfusion);
    // "most" before a plain adjective such as "careful" is the normal superlative, so it is the
    // ending of the adjective after it that makes "most smartest" a fault.
    std::u16string const phrases[] = {
        // "more" counting the noun after the adjective; "most" of a number.
        u"There are more older people than before.",
        u"Most younger players stayed. She is the most careful driver.",
        u"He is taller than me and more careful.",
    };
    VerifieSilence(phrases);
}

TEST_F(Confusions, TheSettingsSwitchTheFamilyOff)
{
    // The English settings are added only when there are none yet, so this test can run alone or
    // after another that has already added them.
    if (reglages->DonneReglagesMonolingues(eLangue::Anglais) == nullptr)
        reglages->AjouteReglagesMonolingues(std::make_unique<modules::ReglagesModule>(eLangue::Anglais), false);
    Reglage *famille =
        reglages->ReglagePourNomEtLangue(UniChaine(u"reglages/en/grammaire/confusions"), eLangue::Anglais);
    // An ASSERT and not an EXPECT: the test has to stop here if the name finds nothing, because
    // the pointer is used just below.
    ASSERT_NE(famille, nullptr);
    EXPECT_EQ(Grammaire(u"Their is a problem.").size(), 1u);
    // Only this family is switched, with a finding counted before and after. The last count shows
    // that the setting works in both directions and that the family is left on for whatever runs
    // next.
    famille->MetsValeur(false);
    EXPECT_EQ(Grammaire(u"Their is a problem.").size(), 0u);
    famille->MetsValeur(true);
    EXPECT_EQ(Grammaire(u"Their is a problem.").size(), 1u);
}

TEST_F(Confusions, BadInputRaisesNothingAndReadsNothingOutside)
{
    std::u16string longue;
    // One round adds 9 characters, so the loop goes on from 65520 and stops at 65529. The 5
    // letters of "their" then bring the text to 65534, one under 65535. The margin of 10 does not
    // cover a round and the last word together (14), so the total depends on these exact lengths:
    // work it out again if either string changes.
    while (longue.size() + 10 < 65535)
        longue += u"its zqxv ";
    // The text ends on a confused word, so a pattern that looks at the next word meets the end of
    // the sentence after thousands of words.
    longue += u"their";
    // Comparing the written-out findings with an empty string, and not just their number, makes a
    // failure show what was reported.
    EXPECT_EQ(essais_regles::Decris(Grammaire(longue)), "");
    // Each confused word last, alone, or before what is no word.
    std::u16string const phrases[] = {
        u"its", u"it's", u"your", u"their", u"there", u"then", u"than", u"to", u"too", u"loose", u"lose",
        u"effect", u"affect", u"whose", u"who's", u"its \xD800", u"your \xDC00 not", u"more then \xD800",
        u"to \xD800 to", u"its 8", u"your %", u"!!! ???", u"its zqxvw", u"whose zqxvw", u"it's zqxv zqxv",
    };
    // Silence is required for each of these, which is stricter than the matching test for the
    // article. A lone confused word, or one before a number, a sign, half a surrogate pair or an
    // unknown word, gives no ground for a proposal. Even "more then" is left alone when what
    // follows is not a word, though "more then we thought" is reported.
    for (std::u16string const &p : phrases) {
        // Names the phrase in any failure message, since the check below is the same line for all
        // of them.
        SCOPED_TRACE(essais_regles::Utf8(p));
        EXPECT_EQ(essais_regles::Decris(Grammaire(p)), "");
    }
}

} // namespace
