// The verb's form after a modal or an auxiliary on real sentences: "could
// of", a past after "do", a modal or "to", and what must stay silent (the
// main verb after a clause that ends on an auxiliary, nouns that look like
// modals, "of course").

#include <memory>
#include <string>

#include "libcorekit/settings/Reglage.h"
#include "libcorekit/strings/UniChaine.h"
#include "modules/common/module/ReglagesModule.h"
#include "modules/common/regles/ErrRegle.h"
#include "modules/en/tests/GrammaireSurPhrasesEN.h"

namespace {

using essais_grammaire_en::Faute;

class FormesVerbales : public essais_grammaire_en::GrammaireSurPhrasesEN {};

TEST_F(FormesVerbales, TheFormAfterTheAuxiliaryIsReported)
{
    Faute const cas[] = {
        {"could of", u"He could of taken the train.", u"of", u"He could have taken the train."},
        {"should of", u"You should of told me.", u"of", u"You should have told me."},
        {"must of", u"She must of forgotten.", u"of", u"She must have forgotten."},
        {"would of, been", u"It would of been better.", u"of", u"It would have been better."},
        {"might of", u"They might of left already.", u"of", u"They might have left already."},
        {"negative modal", u"I couldn't of done it.", u"of", u"I couldn't have done it."},
        {"did and a past", u"I did went to the shop.", u"went", u"I did go to the shop."},
        {"didn't and a past", u"She didn't took the bus.", u"took", u"She didn't take the bus."},
        {"did not and a past", u"We did not knew the answer.", u"knew", u"We did not know the answer."},
        {"typographic apostrophe", u"He didn\u2019t wrote back.", u"wrote", u"He didn\u2019t write back."},
        {"a question", u"Did you went home?", u"went", u"Did you go home?"},
        {"a question after its question word", u"Where did they went?", u"went", u"Where did they go?"},
        {"a modal and a past", u"He can swam very fast.", u"swam", u"He can swim very fast."},
        {"a modal and a third person", u"She will goes home.", u"goes", u"She will go home."},
        {"to and a past", u"I want to went home.", u"went", u"I want to go home."},
        {"a modal and to", u"He must to go now.", u"to", u"He must go now."},
        {"a negative modal and to", u"You should not to worry.", u"to", u"You should not worry."},
        {"to and an irregular past", u"She decided to wrote a letter.", u"wrote", u"She decided to write a letter."},
        {"to and a pure past before a noun", u"It helps users to chose fonts.", u"chose", u"It helps users to choose fonts."},
        {"did and a past that is also an adjective", u"They did painted the fence.", u"painted",
         u"They did paint the fence."},
        {"have to and a past that is also a noun", u"I have to left early.", u"left", u"I have to leave early."},
        {"the capital of the sentence kept", u"Could of been worse.", u"of", u"Could have been worse."},
        // The perfect's "have" and a past that is no participle.
        {"has and a past", u"He has went home.", u"went", u"He has gone home."},
        {"had and a past", u"They had ran away before we came.", u"ran", u"They had run away before we came."},
        {"haven't and a past", u"I haven't wrote to her.", u"wrote", u"I haven't written to her."},
        {"have not and a past", u"We have not took the train.", u"took", u"We have not taken the train."},
        // A participle right after its subject, without "have": the simple
        // past, not "seed" (also a participle of "see") nor "didn't".
        {"a participle after I", u"I seen him yesterday.", u"seen", u"I saw him yesterday."},
        {"a participle that is also an adjective", u"They done it again.", u"done", u"They did it again."},
        {"after a conjunction", u"When we gone home, it rained.", u"gone", u"When we went home, it rained."},
    };
    VerifieFautes(cas, regles::kCodeFormeVerbale);
}

// Pasts that are also nouns or the base of a rarer verb, a verb with
// several participles, "has" after a modal, a modal that is also a noun
// after a plural, a noun after a negative "do".
TEST_F(FormesVerbales, PastsThatAreAlsoOtherWords)
{
    Faute const cas[] = {
        {"a past that is also a noun", u"They had spoke too soon.", u"spoke", u"They had spoken too soon."},
        {"a noun, then a noun after it", u"We have ate dinner.", u"ate", u"We have eaten dinner."},
        {"several participles in the lexicon", u"The kite has flew off.", u"flew", u"The kite has flown off."},
        {"a past that is also a rarer verb", u"Did they saw the parade?", u"saw", u"Did they see the parade?"},
        {"has after a modal", u"She might has left.", u"has", u"She might have left."},
        {"will after a plural noun", u"The children will plays outside.", u"plays",
         u"The children will play outside."},
        {"a noun after doesn't", u"She doesn't likes tea.", u"likes", u"She doesn't like tea."},
    };
    VerifieFautes(cas, regles::kCodeFormeVerbale);
    std::u16string const silence[] = {
        u"The will states his wishes.",
        u"He has droves of fans.",
        u"Did they found a company?",
        u"She has saw blades in the shed.",
        u"The tin can holds water.",
    };
    VerifieSilence(silence);
}

// An adverb between the auxiliary and its verb, the inverted "have" and
// modal of a question, "'ll" as a modal, a third person after "ought to",
// "saw" as the past of "see" after "did", "have" and "hope to"; the
// participles spelt as their past ("has sat", "has made") and those spelt
// as their lemma ("has run", "has come") stay silent.
TEST_F(FormesVerbales, AdverbsContractionsAndQuestions)
{
    Faute const cas[] = {
        {"have never and a past", u"I have never ate sushi.", u"ate", u"I have never eaten sushi."},
        {"has already and a past", u"He has already gave his answer.", u"gave", u"He has already given his answer."},
        {"have never saw", u"I have never saw that film.", u"saw", u"I have never seen that film."},
        {"can also and a third person", u"She can also drives.", u"drives", u"She can also drive."},
        {"has he and a past", u"Has he spoke to you?", u"spoke", u"Has he spoken to you?"},
        {"could you and a past", u"Could you helped me?", u"helped", u"Could you help me?"},
        {"can you and a past", u"Can you came tomorrow?", u"came", u"Can you come tomorrow?"},
        {"'ll and a third person", u"I'll calls you tomorrow.", u"calls", u"I'll call you tomorrow."},
        {"ought to and a third person", u"You ought to goes.", u"goes", u"You ought to go."},
        {"didn't saw", u"I didn't saw anything.", u"saw", u"I didn't see anything."},
        {"have and a past that is also an adjective", u"The kids have broke the window.", u"broke",
         u"The kids have broken the window."},
        {"hope to saw", u"We hope to saw you soon.", u"saw", u"We hope to see you soon."},
        // After a question's "do" and its subject, the bare form: the
        // subject is right, the verb's form is not.
        {"did you + third singular", u"Did you brings the map?", u"brings", u"Did you bring the map?"},
        {"does it + third singular, then a sign", u"Does it works?", u"works", u"Does it work?"},
        {"don't they + third singular", u"Don't they knows the way?", u"knows", u"Don't they know the way?"},
        {"does she + third singular, an object after", u"Does he wants coffee?", u"wants", u"Does he want coffee?"},
        {"does + adverb + third singular", u"Does she really knows him?", u"knows", u"Does she really know him?"},
        // A simple past that is no participle after "to", whatever other
        // readings it has, and a past before its object's determiner.
        {"to + a simple past that is also a noun", u"It is too cold to ate outside.", u"ate",
         u"It is too cold to eat outside."},
        {"not to + a past before a possessive", u"Try not to lost your ticket.", u"lost",
         u"Try not to lose your ticket."},
        // "did" after the noun phrase or the pronoun that opens the sentence.
        {"a noun phrase, did, a simple past", u"The boys did ate lunch.", u"ate", u"The boys did eat lunch."},
        {"an indefinite pronoun, did, a simple past", u"Somebody did took my pen.", u"took",
         u"Somebody did take my pen."},
    };
    VerifieFautes(cas, regles::kCodeFormeVerbale);
    std::u16string const silence[] = {
        u"She has sat there all day. The dog has dug a hole.",
        u"The sun has shone all week. They have hung the pictures.",
        u"The committee has made its decision. Julia could have won the race.",
        u"He has run twice. She has come home. It has become clear.",
        u"I have never seen that film. Has he spoken to you?",
        u"Could you help me? Can you come tomorrow? May I ask?",
        u"I'll call you. We'll see. You ought to go.",
        u"I didn't see anything. We hope to see you soon.",
        u"He has already given his answer. They have always liked it.",
        // A passive that lost its "be": the base form would not mend it.
        u"They can also made to perform custom actions.",
    };
    VerifieSilence(silence);
}

TEST_F(FormesVerbales, WhatMustStaySilent)
{
    std::u16string const phrases[] = {
        // "to" after a modal that takes it, a noun, a sign, no verb.
        u"He ought to go. The will to live is strong. We must, to be fair, wait.",
        u"It must to some extent change.",
        u"He could have taken the train.",
        u"You could of course leave now.",
        u"It is the best we could of all the options.",
        u"I did go to the shop.",
        u"What he did was wrong.",
        u"All it does is help.",
        u"The things that she did went unnoticed.",
        u"I know what you did saw the light of day.",
        u"His will was read in court.",
        u"The tin can was empty.",
        u"In May went the last train.",
        u"She did her homework.",
        u"They did well.",
        u"He did it because he could.",
        u"I want to go home.",
        u"We drove to Paris.",
        u"From here to there is far.",
        u"He used to swim.",
        u"I did put it there.",
        u"She did read the book.",
        u"She will go.",
        u"Did you go home?",
        u"Run make to build it.",
        u"There are other ways to refer to commits.",
        u"He did good work.",
        // A participle of the past's spelling, a past that is also a noun.
        u"He has left. They had found it. We have saw blades and rose bushes.",
        u"She did great.",
        u"He did shows in town.",
        u"Turn to the left.",
        // The participle with its auxiliary, after an object pronoun, in a
        // relative clause; "been" has two pasts.
        u"I have seen him. Have you seen it? I had it done. Get it done.",
        u"The film I seen was long. She been there.",
        // After the preposition "to", a participle before a noun or a name
        // is an adjective; "from ... to" names two states; "have got" is
        // British.
        u"Propagate the operation to typed tables. Similar rules apply to generated columns.",
        u"It adds a reference to generated Visual Studio projects.",
        u"It changes the table from unlogged to logged or back.",
        u"Once they have got a good understanding, they help.",
        // "did" ending a clause before the main verb; "to" as a
        // preposition before a participle that qualifies a noun.
        u"What the team did took hours. The work the team did took hours.",
        u"He referred to lost files. It belongs to lost causes.",
    };
    VerifieSilence(phrases);
}

TEST_F(FormesVerbales, TheSettingsSwitchTheFamilyOff)
{
    if (reglages->DonneReglagesMonolingues(eLangue::Anglais) == nullptr)
        reglages->AjouteReglagesMonolingues(std::make_unique<modules::ReglagesModule>(eLangue::Anglais), false);
    Reglage *famille = reglages->ReglagePourNomEtLangue(UniChaine(u"reglages/en/grammaire/formesVerbales"),
                                                        eLangue::Anglais);
    ASSERT_NE(famille, nullptr);
    EXPECT_EQ(Grammaire(u"I did went home.").size(), 1u);
    famille->MetsValeur(false);
    EXPECT_EQ(Grammaire(u"I did went home.").size(), 0u);
    famille->MetsValeur(true);
    EXPECT_EQ(Grammaire(u"I did went home.").size(), 1u);
}

TEST_F(FormesVerbales, BadInputRaisesNothingAndReadsNothingOutside)
{
    // The longest sentence: auxiliaries and unknown words over and over,
    // the sentence ending on an auxiliary.
    std::u16string longue;
    while (longue.size() + 12 < 65535)
        longue += u"did zqxv of ";
    longue += u"could of";
    EXPECT_EQ(essais_regles::Decris(Grammaire(longue)), "");
    std::u16string const phrases[] = {
        u"of", u"could of", u"did", u"to", u"did \xD800", u"could of \xDC00", u"to \xD800\xD800",
        u"could of 8", u"did 12", u"to %", u"!!! ???", u"did zqxvw", u"could of zqxvw",
    };
    for (std::u16string const &p : phrases) {
        SCOPED_TRACE(essais_regles::Utf8(p));
        EXPECT_EQ(essais_regles::Decris(Grammaire(p)), "");
    }
}

} // namespace
