// A determiner and its noun in number on real sentences: what is caught with
// its proposal, and what must stay silent (nouns of uncertain number,
// compounds, "that" as a conjunction, pronouns before a verb, names).

#include <string>

#include "modules/common/regles/ErrRegle.h"
#include "modules/en/tests/GrammaireSurPhrasesEN.h"

namespace {

using essais_grammaire_en::Faute;

class NombreDeterminant : public essais_grammaire_en::GrammaireSurPhrasesEN {};

TEST_F(NombreDeterminant, TheNounTakesTheDeterminersNumber)
{
    Faute const cas[] = {
        // With a form of "be" or "have" of the noun's number after it, the
        // demonstrative is the word to change.
        {"these + singular, verb after", u"These book is mine.", u"These", u"This book is mine."},
        {"this + plural, verb after", u"This books are mine.", u"This", u"These books are mine."},
        {"those + singular, has", u"Those car has gone.", u"Those", u"That car has gone."},
        {"this + plural, a verb of the determiner's number", u"This books is mine.", u"books", u"This book is mine."},
        {"these after a verb, noun alone", u"I like these apple.", u"apple", u"I like these apples."},
        {"those after a preposition", u"He spoke of those idea.", u"idea", u"He spoke of those ideas."},
        {"this + plural", u"I read this novels yesterday.", u"novels", u"I read this novel yesterday."},
        {"this + plural that is also a verb, a past after", u"This books went fast.", u"books", u"This book went fast."},
        {"either + plural without or", u"Take either roads.", u"roads", u"Take either road."},
        {"a + plural", u"She has a cars.", u"cars", u"She has a car."},
        {"every + plural", u"Every children must come.", u"children", u"Every child must come."},
        {"each + plural", u"Each students has a desk.", u"students", u"Each student has a desk."},
        {"many + singular", u"Many student came.", u"student", u"Many students came."},
        {"several + singular through an adjective", u"Several old car broke.", u"car", u"Several old cars broke."},
        {"another + plural", u"Give me another apples.", u"apples", u"Give me another apple."},
        {"irregular plural", u"I saw several woman there.", u"woman", u"I saw several women there."},
        {"a verb reading, a preposition before", u"He lives in these house.", u"house", u"He lives in these houses."},
        {"an -ing noun, a verb after", u"Those building are old.", u"building", u"Those buildings are old."},
        {"an adjective, then a noun before a preposition", u"I saw a red cars in the street.", u"cars",
         u"I saw a red car in the street."},
    };
    VerifieFautes(cas, regles::kCodeAccordNombreGN);
}

// "much" before a counted plural, "one of" before a singular, "both"
// alone, the demonstrative that opens the sentence before a noun and its
// verb, a determiner after a verb that takes an object, a noun the reading
// choice leaves alone, an adjective that is also a verb.
TEST_F(NombreDeterminant, DeterminersOfEveryKind)
{
    Faute const cas[] = {
        {"much + plural", u"He has much toys at home.", u"much", u"He has many toys at home."},
        {"too much + plural", u"She drank too much cups of tea.", u"much", u"She drank too many cups of tea."},
        {"one of the + singular", u"He is one of the player on the list.", u"player",
         u"He is one of the players on the list."},
        {"one of the most + singular", u"It is one of the most famous bridge here.", u"bridge",
         u"It is one of the most famous bridges here."},
        {"both + singular", u"Both car were red.", u"car", u"Both cars were red."},
        {"that opening, a verb of the noun's number", u"That apples grow here.", u"That",
         u"Those apples grow here."},
        {"those, a verb in -s after", u"Those lamp belongs to her.", u"Those", u"That lamp belongs to her."},
        {"these, a phrase, then the verb", u"These vase on the top shelf is chipped.", u"These",
         u"This vase on the top shelf is chipped."},
        {"that opening, a phrase, then the verb", u"That apples in the bowl are fresh.", u"That",
         u"Those apples in the bowl are fresh."},
        {"this, a plural verb after", u"This pencils write well.", u"This", u"These pencils write well."},
        {"after a verb with an object", u"She cleaned this windows twice.", u"windows",
         u"She cleaned this window twice."},
        {"each after a verb", u"He signed each letters.", u"letters", u"He signed each letter."},
        {"a noun the choice leaves alone", u"She sent a postcards to us.", u"postcards",
         u"She sent a postcard to us."},
        {"an adjective that is also a verb", u"I want those green folder.", u"folder",
         u"I want those green folders."},
        {"neither, a form in -s after the plural", u"Neither ideas works.", u"ideas",
         u"Neither idea works."},
        // Two adjectives, the second also a verb, before the noun and "are"
        // or "is", which the lexicon also reads as nouns.
        {"that, two adjectives, are", u"That tall green bottles are empty.", u"That",
         u"Those tall green bottles are empty."},
        {"those, two adjectives, is", u"Those big red box is heavy.", u"Those", u"That big red box is heavy."},
        // A plural determiner, a noun that is also a verb, then the
        // phrase's verb before an adjective or an adverb.
        {"both, a noun that is also a verb", u"Both parent work long hours.", u"parent",
         u"Both parents work long hours."},
        {"several, a noun that is also a verb", u"Several student live nearby.", u"student",
         u"Several students live nearby."},
        // A demonstrative, its noun, then a verb of the noun's number
        // before the object's determiner or pronoun, or a plural's
        // preposition.
        {"this, a plural, a verb before a preposition", u"This pears come from Spain.", u"This",
         u"These pears come from Spain."},
        {"these, a singular, a verb before a pronoun", u"These novel bores me.", u"These",
         u"This novel bores me."},
        // A singular determiner, a plural that is also a verb in -s, then
        // a verb in -s before its object.
        {"each, a plural that is also a verb, a verb before a number", u"Each tickets costs five euros.",
         u"tickets", u"Each ticket costs five euros."},
        {"every, an adjective, a plural, a verb in -s at the end", u"Every little drops counts.", u"drops",
         u"Every little drop counts."},
        // A phrase with a preposition between the noun and "be" or "have".
        {"many, a noun that is also a verb, a phrase, are", u"Many house on our street are old.", u"house",
         u"Many houses on our street are old."},
        {"that, a plural, a phrase, are", u"That cups on the shelf are clean.", u"That",
         u"Those cups on the shelf are clean."},
        // A time the demonstrative names: the singular noun keeps its
        // number, a plural after "this" takes the singular.
        {"these before a singular time", u"We moved house these summer.", u"these", u"We moved house this summer."},
        {"those before a singular time", u"It snowed a lot those winter.", u"those", u"It snowed a lot that winter."},
        {"this before a plural time that is also a verb", u"We are going to the lake this weekends.", u"weekends",
         u"We are going to the lake this weekend."},
    };
    VerifieFautes(cas, regles::kCodeAccordNombreGN);
    std::u16string const silence[] = {
        u"He is much taller and much prefers tea.",
        u"Much larger files take longer.",
        u"Reply as one of the following.",
        u"It is one of the book covers.",
        u"Both programming and design matter.",
        u"I know that apples grow here.",
        u"I think this works well.",
        u"Make these work, and let this run.",
        u"These two calls appear to behave well.",
        u"I am amazed at what the project as a whole produces.",
        u"This sales report is long.",
        u"This book on the shelves is mine.",
        u"Neither plans to come.",
        u"Both parent children with care.",
        u"Many live here and both work hard.",
        u"The big red boxes are heavy.",
        // A compound's plural head before a sign or a preposition; the
        // pronoun and its verb; an adverb between.
        u"Use these system calls, not the others. Those port numbers in the list are free.",
        u"This helps make the code match. These copy files to the disk.",
        u"This only makes sense here. This statistics object is new.",
        u"This affects costs in many ways.",
        u"These years were hard. Those mornings were cold. This weekend is free.",
    };
    VerifieSilence(silence);
}

// The verb right after the noun shows which word is wrong: of the noun's
// number, before a word that cannot go on with the noun phrase (an
// adjective, an adverb, a determiner), the demonstrative; a number between
// the demonstrative and its noun; "one of the" with an adjective before an
// -ing noun; the object of a request after "please".
TEST_F(NombreDeterminant, TheVerbAfterTheNounChoosesTheWordToChange)
{
    Faute const cas[] = {
        {"these, adjective, singular, verb in -s, adverb", u"These new printer works well.", u"These",
         u"This new printer works well."},
        {"those, adjective, singular, verb in -s, determiner", u"Those little dog barks all night.", u"Those",
         u"That little dog barks all night."},
        {"that, plural that is also a verb, adjective after its verb", u"That shoes look expensive.", u"That",
         u"Those shoes look expensive."},
        {"that, a number, a plural", u"That three books are overdue.", u"That", u"Those three books are overdue."},
        {"this, a number, a plural", u"This two weeks have been busy.", u"This", u"These two weeks have been busy."},
        {"one of the, adjective, -ing noun", u"This is one of the oldest building in town.", u"building",
         u"This is one of the oldest buildings in town."},
        {"please and a verb that is also a noun", u"Please sign these form before Monday.", u"form",
         u"Please sign these forms before Monday."},
        {"an adjective that is also a verb, a noun before an auxiliary", u"Several long meeting were cancelled.",
         u"meeting", u"Several long meetings were cancelled."},
        {"the object of a question's verb", u"Can you print this pages for me?", u"pages",
         u"Can you print this page for me?"},
    };
    VerifieFautes(cas, regles::kCodeAccordNombreGN);
    // The pronoun and its verb before an object ("This helps people"), a
    // verb after the pronoun before an adjective or an adverb, compounds
    // with a plural first, "that" as a conjunction before a number.
    std::u16string const silence[] = {
        u"This works well for me.",
        u"This works fine.",
        u"That looks really good.",
        u"This helps people a lot.",
        u"These sales figures look good.",
        u"These book covers look nice.",
        u"This book covers all the basics.",
        u"That dog barks all night.",
        u"These three books are mine.",
        u"I know that three books are missing.",
        u"This one is better.",
        u"Please sign this form.",
        u"Please check these forms.",
        u"These cost more than those.",
        u"He is one of the leading experts.",
        u"One of the following options applies.",
        u"This plan works well.",
        u"The server can address a great many different use cases matching very different needs.",
        u"These different use cases matching the rules are fine.",
        u"These long for home.",
        // A verb that takes a clause: "this" is its subject.
        u"You bet this counts. I suspect this breaks. We expect this lasts.",
        u"Do you think this works? Could you check this works?",
        u"These building plans are old.",
    };
    VerifieSilence(silence);
}

TEST_F(NombreDeterminant, WhatMustStaySilent)
{
    std::u16string const phrases[] = {
        u"These books are mine and this book is yours.",
        u"I know that apples grow on trees.",
        u"These sheep and those fish are fine.",
        u"These people and this series are new.",
        u"These book covers are torn.",
        u"A few friends came, a great many stayed.",
        u"Every two weeks we meet.",
        u"Each of them has a car.",
        u"This is what these mean.",
        u"Many agree with several of us.",
        u"These data are old and this news is good.",
        u"These United States are large.",
        u"Those who came were happy.",
        u"I like these.",
        u"A blue and a red.",
        u"These kinds of dogs are rare.",
        u"The letter a is a vowel.",
        u"I think this works and that helps.",
        u"This helps avoid line-wrapping in some mail clients.",
        u"This makes sense and this lets go of the lock.",
        u"These Idea is a name.",
        u"The prerequisite for this is that it works.",
        u"With it growing, this has shown issues.",
        u"It handles the %a/%A conversions by rounding.",
        u"It is good for both programming and interactive use.",
        // A plural pronoun before a participle, and a noun before a
        // preposition that is also a noun.
        u"It may be useful to those building the project.",
        u"Many living here work in town.",
        u"Elements are preceded by a number in parentheses (1), (2).",
        // "either ... or", the pronoun "this" and its verb, a noun phrase
        // that ends before its verb, a preposition after "those".
        u"It is never affected by either inserts or updates. One can target either real devices or the simulator.",
        u"This preserves commits meta-information. This supports low-level control over the project.",
        u"I am amazed at what the project as a whole produces.",
        u"They conflict with those on disk.",
    };
    VerifieSilence(phrases);
}

} // namespace
