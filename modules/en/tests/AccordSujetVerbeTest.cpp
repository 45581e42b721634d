// The verb with its subject on real sentences: pronouns and simple noun
// phrases, "doesn't"/"don't", "was"/"were", "has"/"have", and what must stay
// silent (modals, questions, subjunctives, objects, compounds, names).

#include <string>

#include "modules/common/regles/ErrRegle.h"
#include "modules/en/tests/GrammaireSurPhrasesEN.h"

namespace {

using essais_grammaire_en::Faute;

class AccordSujetVerbe : public essais_grammaire_en::GrammaireSurPhrasesEN {};

TEST_F(AccordSujetVerbe, PronounSubjects)
{
    Faute const cas[] = {
        {"he + bare form", u"He go to school.", u"go", u"He goes to school."},
        {"she + bare form after an adverb", u"She often walk home.", u"walk", u"She often walks home."},
        {"they + third singular", u"They goes home.", u"goes", u"They go home."},
        {"I + third singular", u"I likes tea.", u"likes", u"I like tea."},
        {"we + was", u"We was late.", u"was", u"We were late."},
        {"you + was", u"You was right.", u"was", u"You were right."},
        {"they + was", u"They was here.", u"was", u"They were here."},
        {"he + don't", u"He don't know.", u"don't", u"He doesn't know."},
        {"they + doesn't", u"They doesn't care.", u"doesn't", u"They don't care."},
        {"it + have, opening the sentence", u"It have four legs.", u"have", u"It has four legs."},
        {"they + has", u"They has a dog.", u"has", u"They have a dog."},
        {"I + is", u"I is happy.", u"is", u"I am happy."},
        {"he + are", u"He are tall.", u"are", u"He is tall."},
        {"after a conjunction", u"I stay and he leave.", u"leave", u"I stay and he leaves."},
        {"after a comma", u"When it rains, she stay inside.", u"stay", u"When it rains, she stays inside."},
    };
    VerifieFautes(cas, regles::kCodeAccordSujetVerbe);
}

TEST_F(AccordSujetVerbe, NounPhraseSubjects)
{
    Faute const cas[] = {
        {"plural noun + third singular", u"The dogs barks loudly.", u"barks", u"The dogs bark loudly."},
        {"irregular plural", u"The children plays outside.", u"plays", u"The children play outside."},
        {"adjective in the phrase", u"The old man walk slowly.", u"walk", u"The old man walks slowly."},
        {"was with a plural noun", u"The boxes was heavy.", u"was", u"The boxes were heavy."},
        {"has with a plural noun", u"My friends has left.", u"has", u"My friends have left."},
        {"doesn't with a plural noun", u"The keys doesn't fit.", u"doesn't", u"The keys don't fit."},
    };
    VerifieFautes(cas, regles::kCodeAccordSujetVerbe);
}

// Subjects the verb does not follow at once in a simple clause: after a
// question's "do", after a noun ending a clause of its own, after "how
// well", "were" outside a condition, and words that are nouns as well.
TEST_F(AccordSujetVerbe, SubjectsOutsideASimpleClause)
{
    Faute const cas[] = {
        {"did you + third singular", u"Did you brings the map?", u"brings", u"Did you bring the map?"},
        {"does it + third singular, then a sign", u"Does it works?", u"works", u"Does it work?"},
        {"don't they + third singular", u"Don't they knows the way?", u"knows", u"Don't they know the way?"},
        {"a pronoun after a noun that is also a verb", u"The author whose book we reads is here.", u"reads",
         u"The author whose book we read is here."},
        {"a pronoun after a verb", u"I think he go there.", u"go", u"I think he goes there."},
        {"were after he, in a clause of time", u"She smiled while he were talking.", u"were",
         u"She smiled while he was talking."},
        {"weren't after a singular noun", u"The door weren't locked.", u"weren't", u"The door wasn't locked."},
        {"you opening a clause, a noun as well", u"It creaks when you steps on it.", u"steps",
         u"It creaks when you step on it."},
        {"after how well", u"I know how well you sleeps.", u"sleeps", u"I know how well you sleep."},
        {"a possessive after the verb", u"The baker open his shop early.", u"open",
         u"The baker opens his shop early."},
    };
    VerifieFautes(cas, regles::kCodeAccordSujetVerbe);
}

TEST_F(AccordSujetVerbe, WhatMustStaySilent)
{
    std::u16string const phrases[] = {
        u"He goes to school and they go home.",
        u"He can go and she must stay.",
        u"Does he go there? Do they know?",
        u"I insist that he go now.",
        u"The form COMMIT TRANSACTION is a PostgreSQL extension.",
        u"If he were rich, he would travel.",
        u"Let it go and make it stop.",
        u"I saw you leave.",
        u"He need not worry.",
        u"The dog and the cat play together.",
        u"He and she go home.",
        u"One of the dogs barks.",
        u"The systems analysts work late.",
        u"The police are here and the people are happy.",
        u"The news is good.",
        u"Henry I was a king.",
        u"The dog barks, the dogs bark.",
        u"She was late, we were early, I was tired.",
        u"They have gone and he has come.",
        u"You were right and it was fun.",
        u"The data shows a trend.",
        u"The United States is large.",
        u"He put the book down and she read it.",
        u"It cost a lot.",
        u"The dog bark collar is red.",
        u"The dog bark at night.",
        u"The completion code now uses the same set.",
        u"File a bug report to the Debian BTS.",
        u"Save it to the backup machine.",
        u"The backup machine. This is great.",
        u"An obscure race condition in the trap code was fixed.",
        u"A construct like this is now processed.",
        u"I wish it were warmer and she acts as though she were ill.",
        u"If only he were here, and even if it were true.",
        u"He is, as it were, a ghost.",
        u"Do you guys want tea?",
        u"Did you bring it, and does she know?",
        u"Had he known, he would have come.",
        u"The time it takes is long.",
        u"Give it time, and let you go.",
        u"The socket receive buffer space is shared between the application and kernel.",
        u"The dog walk path runs along the river.",
        // A modal after an adjective that is also a noun, and adverbs that
        // are also verbs.
        u"The caller can specify filters, and the key will expire.",
        u"In fact, the first will house the system and the caller may use a mutex.",
        u"He still sporadically appears, and it even comes with rules.",
    };
    VerifieSilence(phrases);
}

TEST_F(AccordSujetVerbe, BadInputRaisesNothingAndReadsNothingOutside)
{
    std::u16string longue;
    while (longue.size() + 12 < 65535)
        longue += u"he zqxv they ";
    std::u16string melange;
    while (melange.size() + 16 < 65535)
        melange += u"these qwrtz he ";
    // Many "were" after singular subjects, behind one condition.
    std::u16string were = u"if ";
    while (were.size() + 16 < 65535)
        were += u"he were, ";
    std::u16string const phrases[] = {
        longue,
        melange,
        were,
        u"he",
        u"these",
        u"The \xD800 dogs barks",
        u"he \xDC00 go",
        u"zzq bbr these xxq he qqz",
        u"He 123 go.",
        u"-- ++ ** //",
    };
    for (std::u16string const &p : phrases) {
        SCOPED_TRACE(essais_regles::Utf8(p.substr(0, 40)));
        EXPECT_EQ(essais_regles::Decris(Grammaire(p)), "");
    }
}

} // namespace
