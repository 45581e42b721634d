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
// noun ending a clause of its own, after "how well", "were" outside a
// condition, and words that are nouns as well.
TEST_F(AccordSujetVerbe, SubjectsOutsideASimpleClause)
{
    Faute const cas[] = {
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
        {"a verb of smell before of", u"The hallway reek of smoke.", u"reek", u"The hallway reeks of smoke."},
        // A plural head past its phrase, a form in -s, then a noun alone
        // that ends the sentence.
        {"a plural past a phrase, -s, a noun at the end", u"The plants on the balcony needs water.", u"needs",
         u"The plants on the balcony need water."},
        // "the people" before its relative; a name, "and", a possessive
        // and its noun.
        {"the people who", u"The people who works here are kind.", u"works", u"The people who work here are kind."},
        {"a name and a possessive's noun", u"Sam and his cousin lives in Leeds.", u"lives",
         u"Sam and his cousin live in Leeds."},
    };
    VerifieFautes(cas, regles::kCodeAccordSujetVerbe);
}

// Subjects whose verb does not follow their head: a phrase with a
// preposition or a relative between, two subjects joined by "and", the
// noun phrase after "there is" or after an inverted verb, and pronouns of
// one person.
TEST_F(AccordSujetVerbe, SubjectsPastTheirHead)
{
    Faute const cas[] = {
        {"head before of", u"The list of files are on the desk.", u"are", u"The list of files is on the desk."},
        {"plural head before a phrase", u"The books on the shelf is old.", u"is", u"The books on the shelf are old."},
        {"singular head, plural noun in the phrase", u"The man with the keys are here.", u"are",
         u"The man with the keys is here."},
        {"the verb of a relative", u"The dogs that barks all night are his.", u"barks",
         u"The dogs that bark all night are his."},
        {"two noun phrases", u"The dog and the cat plays together.", u"plays", u"The dog and the cat play together."},
        {"two pronouns", u"He and she goes to school.", u"goes", u"He and she go to school."},
        {"a noun phrase and I", u"My wife and I was happy.", u"was", u"My wife and I were happy."},
        {"there is, many", u"There is many books on the table.", u"is", u"There are many books on the table."},
        {"there are, a", u"There are a problem with the car.", u"are", u"There is a problem with the car."},
        {"there was, a number", u"There was two dogs in the yard.", u"was", u"There were two dogs in the yard."},
        {"there is, no and a plural", u"There is no cars left.", u"is", u"There are no cars left."},
        {"are there, a", u"Are there a reason for this?", u"Are", u"Is there a reason for this?"},
        {"does, a plural", u"Does the files exist?", u"Does", u"Do the files exist?"},
        {"a question word, is, a plural", u"Where is the keys?", u"is", u"Where are the keys?"},
        {"is, a plural", u"Is the children ready?", u"Is", u"Are the children ready?"},
        {"has, a plural, a participle", u"Has the children eaten?", u"Has", u"Have the children eaten?"},
        {"everyone", u"Everyone know the answer.", u"know", u"Everyone knows the answer."},
        {"nobody", u"Nobody have the key.", u"have", u"Nobody has the key."},
        {"each of", u"Each of the students have a book.", u"have", u"Each of the students has a book."},
        {"everybody and a phrase", u"Everybody in the room were quiet.", u"were", u"Everybody in the room was quiet."},
        {"a relative's verb that is also a noun", u"The boys who plays football are tired.", u"plays",
         u"The boys who play football are tired."},
        {"the main verb after a relative", u"The man who lives here are kind.", u"are",
         u"The man who lives here is kind."},
        {"the main verb after a relative with an object", u"The students who passed the exam was happy.",
         u"was", u"The students who passed the exam were happy."},
        {"the main verb after a relative with its subject", u"The car that he bought were expensive.", u"were",
         u"The car that he bought was expensive."},
        {"a second verb after and", u"She sings and dance every night.", u"dance",
         u"She sings and dances every night."},
        {"a plural head, a phrase, a form in -s", u"The children in the park plays happily.", u"plays",
         u"The children in the park play happily."},
        {"does, a possessive, a verb that is also a noun", u"Does your parents know?", u"Does",
         u"Do your parents know?"},
        {"a question word, does", u"How does the machines work?", u"does", u"How do the machines work?"},
    };
    VerifieFautes(cas, regles::kCodeAccordSujetVerbe);
}

// A singular subject and a bare form that is also a noun or an adjective:
// the verb when nothing else in the sentence may be one; a title or a
// description without a verb, a compound, "need" as a modal stay silent.
TEST_F(AccordSujetVerbe, VerbsThatAreAlsoNouns)
{
    Faute const cas[] = {
        {"a bare form that a rare verb's regular past shares", u"The farmer feed his horses at dawn.", u"feed",
         u"The farmer feeds his horses at dawn."},
        {"the same, a seed", u"My uncle seed the field every spring.", u"seed",
         u"My uncle seeds the field every spring."},
        {"a compound's end taken for the verb before", u"The dog bark at night.", u"bark",
         u"The dog barks at night."},
        {"an adjective after", u"The engine run smooth now.", u"run", u"The engine runs smooth now."},
        {"a determiner after", u"My cousin need some advice.", u"need", u"My cousin needs some advice."},
        {"a head that is also a verb", u"The boat float on the lake.", u"float", u"The boat floats on the lake."},
        {"after a phrase with of", u"The smell of the roses fill the room.", u"fill",
         u"The smell of the roses fills the room."},
        {"after every", u"Every guest bring a dish.", u"bring", u"Every guest brings a dish."},
        {"right after who, before an adverb", u"The girl who live upstairs is kind.", u"live",
         u"The girl who lives upstairs is kind."},
        {"a name that opens the sentence", u"Julia enjoy her work.", u"enjoy", u"Julia enjoys her work."},
        {"a phrase with to before the verb", u"The road to the villages are closed.", u"are",
         u"The road to the villages is closed."},
        {"one of, a verb that is also a noun", u"One of my sisters work at the bank.", u"work",
         u"One of my sisters works at the bank."},
        // "this" or "that" opening the sentence before a noun that is no
        // verb of the pronoun ("this plans" would be).
        {"this, a noun, an adjective after", u"This cake taste sweet.", u"taste", u"This cake tastes sweet."},
        {"that, a noun, an adjective after", u"That song sound familiar.", u"sound",
         u"That song sounds familiar."},
        // A possessive's noun, its verb and a noun alone after it, in a
        // sentence that ends on its stop.
        {"a possessive, a noun after the verb", u"My uncle teach music in Ohio.", u"teach",
         u"My uncle teaches music in Ohio."},
        {"a number before a plural that is also a verb", u"Each pupil get two books.", u"get",
         u"Each pupil gets two books."},
        // A verb that may be an adverb before a preposition of place, and a
        // possessive that the lexicon also reads as a noun.
        {"one of, a verb that is also an adverb, then in", u"One of my aunts live in Leeds.", u"live",
         u"One of my aunts lives in Leeds."},
        {"a phrase with of, a verb that is also an adverb", u"The king of the elves live in a tree.", u"live",
         u"The king of the elves lives in a tree."},
        {"a possessive after the verb", u"The baker open his shop early.", u"open",
         u"The baker opens his shop early."},
        {"a verb of smell before of", u"The hallway reek of smoke.", u"reek", u"The hallway reeks of smoke."},
        // A plural head past its phrase, a form in -s, then a noun alone
        // that ends the sentence.
        {"a plural past a phrase, -s, a noun at the end", u"The plants on the balcony needs water.", u"needs",
         u"The plants on the balcony need water."},
        // "the people" before its relative; a name, "and", a possessive
        // and its noun.
        {"the people who", u"The people who works here are kind.", u"works", u"The people who work here are kind."},
        {"a name and a possessive's noun", u"Sam and his cousin lives in Leeds.", u"lives",
         u"Sam and his cousin live in Leeds."},
    };
    VerifieFautes(cas, regles::kCodeAccordSujetVerbe);
    std::u16string const silence[] = {
        u"The user name of the new owner.",
        u"The path prefix to the tools.",
        u"The name of an existing text search configuration to copy.",
        u"The dog walk path along the river.",
        u"The new owner name.",
        u"The girl who still lives upstairs is kind.",
        u"My cousin need not worry.",
        u"The bus stop near our house is new.",
        u"The museum guide spoke to the visitors.",
        u"Julia and Tom enjoy their work.",
        u"Paris Hilton sings.",
        u"The road to take is long.",
        u"The work pays well.",
        // "this" and a modal, an auxiliary or a verb of its own.
        u"This will overwrite the boot sector.",
        u"This can happen only if the owner agrees.",
        u"This might amount to a lot of wasted space.",
        u"That means a lot to me.",
        u"This needs more work.",
        // A possessive before a compound without its stop: a caption.
        u"My phone charger cable",
        // An adverb before a place, after a pronoun or before the verb.
        u"He still in bed.",
        u"The car still in the garage is mine.",
        u"The show went live on Monday.",
        u"The taste of honey. The room smells of paint.",
        u"The users of the system logs.",
        u"The plants on the balcony need water.",
        u"The changes in the build process slow things down.",
        u"John and his wife is a film I like. Sam and his cousin live in Leeds.",
        u"Each player gets two cards.",
        // The pasts of their own verbs.
        u"The tree shed its leaves early. She wed him in June. The farmer fed his horses.",
    };
    VerifieSilence(silence);
}

// Subjects of one that open on a relative ("anyone who", "people who"),
// "every" and "each" before a verb that is also a noun and ends the
// sentence, "to" and a place after the verb, a participle after "be" that
// is no verb of the subject, "there was" before a plural quantity and a
// noun whose number the lexicon cannot tell.
TEST_F(AccordSujetVerbe, RelativesQuantitiesAndThere)
{
    Faute const cas[] = {
        {"anyone who, a bare form", u"Anyone who want to come is welcome.", u"want",
         u"Anyone who wants to come is welcome."},
        {"people who, a form in -s", u"People who lives next door are friendly.", u"lives",
         u"People who live next door are friendly."},
        {"every, a verb that is also a noun, a noun to end", u"Every child need love.", u"need",
         u"Every child needs love."},
        {"a name, to and a place", u"Sarah walk to school every day.", u"walk", u"Sarah walks to school every day."},
        {"there was many people", u"There was many people at the party.", u"was",
         u"There were many people at the party."},
        {"there has been several", u"There has been several complaints.", u"has",
         u"There have been several complaints."},
        {"need before to be and a participle", u"The report need to be finished today.", u"need",
         u"The report needs to be finished today."},
        {"two first names", u"Mike and Anna is getting married.", u"is", u"Mike and Anna are getting married."},
    };
    VerifieFautes(cas, regles::kCodeAccordSujetVerbe);
    std::u16string const silence[] = {
        u"Anyone who wants to come is welcome.",
        u"Anyone who has a car can drive us.",
        u"People who live here know it.",
        u"People that know him like him.",
        u"Someone who cares will help.",
        u"Every child needs love.",
        u"Every day brings something new.",
        u"Every word counts.",
        u"The children walk to school.",
        u"The report needs to be finished today.",
        u"The report need not be finished today.",
        u"The plan to be finished today is ready.",
        u"The procedural language code to be executed.",
        u"Mike and Anna are getting married.",
        u"Tom and Jerry is a cartoon.",
        u"Mike and Anna, who live here, are kind.",
        u"Linux and Windows differ here.",
        u"There were many people at the party.",
        u"There was a lot of people there.",
        u"There are many sheep in the field.",
        u"There is a series of talks.",
    };
    VerifieSilence(silence);
}

// "either ... or" and "neither ... nor": the nearer subject gives the
// number; a question's "do" or "have" before a subject pronoun.
TEST_F(AccordSujetVerbe, ChoicesAndQuestionsWithPronouns)
{
    Faute const cas[] = {
        {"neither, a plural nearer", u"Neither the coach nor the players was ready.", u"was",
         u"Neither the coach nor the players were ready."},
        {"either, a singular nearer", u"Either the twins or their father answer the door.", u"answer",
         u"Either the twins or their father answers the door."},
        {"does and a plural pronoun", u"Does we need a ticket?", u"Does", u"Do we need a ticket?"},
        {"do and a singular pronoun", u"Do he like jazz?", u"Do", u"Does he like jazz?"},
        {"has and a plural pronoun", u"Has they finished?", u"Has", u"Have they finished?"},
        {"do, a plural, a verb that is also a preposition", u"Does the boys like chess?", u"Does",
         u"Do the boys like chess?"},
    };
    VerifieFautes(cas, regles::kCodeAccordSujetVerbe);
    std::u16string const silence[] = {
        u"Neither the coach nor the players were ready.",
        u"The coach or the players are ready.",
        u"Do it now!",
        u"Were he to come, we would leave.",
        u"Do the dishes like a pro.",
        u"Does she know?",
    };
    VerifieSilence(silence);
}

// Reduced relatives, quantities, collective nouns, titles, compounds that
// take a singular verb, and "do" or "have" as verbs of their own.
TEST_F(AccordSujetVerbe, SubjectsPastTheirHeadStaySilent)
{
    std::u16string const phrases[] = {
        u"The list of files is on the desk.",
        u"The interface number the socket is bound to is shown.",
        u"A number of people are here.",
        u"The majority of the voters are happy.",
        u"The kind of tools we need are cheap.",
        u"The rest of the apples are ripe.",
        u"The team are playing well.",
        u"The Lord of the Rings is a book.",
        u"The owner of the dog walks every day.",
        u"The results of the test show a trend.",
        u"The box of chocolates sits on the table.",
        u"The list of file names is long.",
        u"The picture of a number will contain one zero.",
        u"If there are multiple id matches, it fails.",
        u"There are some special device files.",
        u"If there are duplicate entries, it fails.",
        u"The dog and the cat play together.",
        u"He and she go to school.",
        u"Bread and butter is my breakfast.",
        u"Every boy and girl is welcome.",
        u"The man who lives here is kind.",
        u"The books that he wrote are good.",
        u"There are a lot of books.",
        u"There is a dog and two cats.",
        u"There are a dog and a cat here.",
        u"There is a number of reasons.",
        u"There is news today.",
        u"There has been a problem.",
        u"There have been many problems.",
        u"Is there any water left?",
        u"Do the dishes now.",
        u"Do the laundry before noon?",
        u"Have the car washed.",
        u"Is the news good?",
        u"Why do the dogs bark?",
        u"Each of the students has a book.",
        u"Everyone knows the answer.",
        u"Anyone can come.",
        u"Nothing that he said was true.",
        u"The men who said the dog is ill are here.",
        u"The man who is here is kind.",
        u"The reasons that they were late are clear.",
        u"They like cats and dogs.",
        u"He reads and writes every day.",
        u"Check if the type exists and determine its size.",
        u"The sizes of the disk partitions are shown.",
    };
    VerifieSilence(phrases);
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
        // A base form that ends a compound subject before its verb, and the
        // letter "A" naming someone.
        u"An index rebuild is always required, and an index rebuild can lock out writers.",
        u"The packet receive ring always stores a timestamp. The common ancestor commit is the first.",
        u"A standard index rebuild locks out writes on the table.",
        u"If both A and B have granted it, A can revoke their own grant, so A will get nothing.",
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
    // Many "were" after singular subjects, behind one condition: only the
    // first clause is the condition's, each later "he were" is a main clause's
    // and may be reported, on its "were" alone (a sentence that long is now
    // checked, in pieces below the engine's 2,048 tokens).
    std::u16string were = u"if ";
    while (were.size() + 16 < 65535)
        were += u"he were, ";
    for (essais_regles::Trouvee const &t : Grammaire(were))
        EXPECT_EQ(essais_regles::Utf8(t.mots), "were") << essais_regles::Decris({t});
    std::u16string const phrases[] = {
        longue,
        melange,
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
