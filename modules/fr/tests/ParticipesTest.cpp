// The infinitive against the past participle, through the analyser over the
// staged French lexicon: after "avoir", after a preposition, after "aller",
// "pouvoir", "falloir"; and sentences where the form is right or unsure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "modules/common/regles/ErrRegle.h"
#include "modules/fr/tests/GrammaireSurPhrases.h"

namespace {


class Participes : public essais_grammaire::GrammaireSurPhrases {};

TEST_F(Participes, AFaultReportsTheVerbAndItsRightForm)
{
    essais_grammaire::Faute const cas[] = {
        {"an infinitive after avoir", u"Il a manger une pomme.", u"manger", u"Il a mangé une pomme."},
        {"past an adverb", u"Nous avons bien chanter hier.", u"chanter", u"Nous avons bien chanté hier."},
        {"a participle after pour", u"Il vient pour mangé.", u"mangé", u"Il vient pour manger."},
        {"a participle after sans", u"Il part sans parlé.", u"parlé", u"Il part sans parler."},
        {"a participle after aller", u"Je vais mangé une pomme.", u"mangé", u"Je vais manger une pomme."},
        {"a participle after falloir", u"Il faut travaillé davantage.", u"travaillé", u"Il faut travailler davantage."},
        // "ont", "avons" are no preposition: a noun subject is theirs too.
        {"after ont and a noun subject", u"Les employés ont recevoir une prime.", u"recevoir",
         u"Les employés ont reçu une prime."},
        {"a participle stored invariable", u"Nous avons dormir sous la tente.", u"dormir",
         u"Nous avons dormi sous la tente."},
        {"after avons and a noun subject", u"Mes amis et moi avons construire une cabane.", u"construire",
         u"Mes amis et moi avons construit une cabane."},
        // "a" after a noun phrase opening the sentence, with no other verb.
        {"after a and a noun subject", u"Le jardinier a tailler la haie ce matin.", u"tailler",
         u"Le jardinier a taillé la haie ce matin."},
        {"être after ont", u"Les routes ont être fermées hier.", u"être", u"Les routes ont été fermées hier."},
        // After "être" and its pronoun, in the pronoun's gender and number,
        // else the form's number in the masculine.
        {"an infinitive after suis", u"Je suis aller au cinéma.", u"aller", u"Je suis allé au cinéma."},
        {"after est and elle", u"Elle est tomber dans l\u2019escalier.", u"tomber",
         u"Elle est tombée dans l\u2019escalier."},
        {"after sont and ils, past an adverb", u"Ils sont bien arriver.", u"arriver", u"Ils sont bien arrivés."},
        {"after sommes", u"Nous sommes partir tôt.", u"partir", u"Nous sommes partis tôt."},
        // A conjugated form written for the participle after "avoir".
        {"a present for the participle", u"On a finit le travail.", u"finit", u"On a fini le travail."},
        {"a simple past for the participle", u"Il a prit le train.", u"prit", u"Il a pris le train."},
        {"a missing accent", u"Elle a mange une pomme.", u"mange", u"Elle a mangé une pomme."},
        {"a plural present", u"Ils ont prient longtemps.", u"prient", u"Ils ont prié longtemps."},
        {"a participle stored invariable", u"Il a suffit de peu.", u"suffit", u"Il a suffi de peu."},
        // And after "être" and its pronoun, agreed as the infinitive's.
        {"a simple past after est", u"Il est partit sans rien dire.", u"partit", u"Il est parti sans rien dire."},
        {"a missing accent after est and elle", u"Elle est arrive hier.", u"arrive", u"Elle est arrivée hier."},
        {"a present after sont and ils", u"Ils sont sortit tard.", u"sortit", u"Ils sont sortis tard."},
        // The imperfect of "être" for its participle, whatever another verb
        // of the same spelling ("étayer").
        {"était after ai", u"J\u2019ai était malade.", u"était", u"J\u2019ai été malade."},
        {"étaient after ont", u"Ils ont étaient surpris.", u"étaient", u"Ils ont été surpris."},
    };
    VerifieFautes(cas, regles::kCodeParticipeInfinitif);
}

TEST_F(Participes, AfterEtreTheParticipleAgreesWithTheSubject)
{
    essais_grammaire::Faute const cas[] = {
        {"feminine", u"Elle est parti ce matin.", u"parti", u"Elle est partie ce matin."},
        {"masculine plural", u"Ils sont venu hier.", u"venu", u"Ils sont venus hier."},
        {"feminine plural", u"Elles sont allé au marché.", u"allé", u"Elles sont allées au marché."},
        {"past an adverb", u"Elle est bien resté longtemps.", u"resté", u"Elle est bien restée longtemps."},
        {"the passive", u"Elles sont aimé de tous.", u"aimé", u"Elles sont aimées de tous."},
        {"an adjective", u"Ils sont content de partir.", u"content", u"Ils sont contents de partir."},
        {"a feminine adjective", u"Elle est petit pour son âge.", u"petit", u"Elle est petite pour son âge."},
        {"the masculine", u"Il est partie trop tôt.", u"partie", u"Il est parti trop tôt."},
        // A noun phrase of one gender opening the sentence.
        {"a feminine noun phrase", u"La voiture est réparé depuis hier.", u"réparé", u"La voiture est réparée depuis hier."},
        {"an adjective and its noun", u"Les petites filles sont parti tôt.", u"parti", u"Les petites filles sont parties tôt."},
        // Adjectives that other readings hid: a present participle, an
        // imperative, "inv" of the number only; a noun of both genders
        // still gives its number.
        {"an adjective also a present participle", u"Ces livres sont intéressant.", u"intéressant",
         u"Ces livres sont intéressants."},
        {"an adjective also an imperative", u"Elles sont contente de partir.", u"contente",
         u"Elles sont contentes de partir."},
        {"an adjective of one spelling in both numbers", u"Elles sont heureux.", u"heureux", u"Elles sont heureuses."},
        // "nous" gives its number, not its gender; "sommes" is also of
        // "sommer".
        {"nous, a participle", u"Nous sommes allé au marché.", u"allé", u"Nous sommes allés au marché."},
        {"nous, an adjective", u"Nous sommes content de vous voir.", u"content", u"Nous sommes contents de vous voir."},
        // A spelling the corpora never met gives way ("résouts").
        {"a verb with a rare plural", u"Ces problèmes sont résolu.", u"résolu", u"Ces problèmes sont résolus."},
        {"a rare plural, the feminine", u"Elles sont résolu.", u"résolu", u"Elles sont résolues."},
        // A second verb that repeats only its auxiliary after "et".
        {"a coordinated auxiliary", u"Ils sont partis et sont revenu hier.", u"revenu",
         u"Ils sont partis et sont revenus hier."},
        {"a coordinated auxiliary after avoir", u"Elle a dîné puis est sorti.", u"sorti", u"Elle a dîné puis est sortie."},
    };
    VerifieFautes(cas, regles::kCodeAccordParticipe);
}

TEST_F(Participes, SeRendreCompteKeepsItsParticipleInvariable)
{
    essais_grammaire::Faute const cas[] = {
        {"the plural", u"Ils se sont rendus compte de l\u2019erreur.", u"rendus",
         u"Ils se sont rendu compte de l\u2019erreur."},
        {"the feminine past an adverb", u"Elle s\u2019est bien rendue compte.", u"rendue",
         u"Elle s\u2019est bien rendu compte."},
    };
    VerifieFautes(cas, regles::kCodeAccordParticipe);
    std::u16string const phrases[] = {
        u"Elles se sont rendu compte de tout. Elle s\u2019est rendue à Paris.",
        u"La monnaie est rendue compte tenu des frais.",
    };
    VerifieSilence(phrases);
}

TEST_F(Participes, AReflexiveVerbWhosePronounIsItsObjectAgreesWithTheSubject)
{
    essais_grammaire::Faute const cas[] = {
        {"the feminine", u"Elle s’est blessé.", u"blessé", u"Elle s’est blessée."},
        {"past ne and pas", u"Elle ne s’est pas blessé.", u"blessé", u"Elle ne s’est pas blessée."},
        {"a noun phrase", u"Les filles se sont blessé.", u"blessé", u"Les filles se sont blessées."},
        {"a verb only reflexive", u"Ils se sont évanoui.", u"évanoui", u"Ils se sont évanouis."},
        {"before an adverb of time", u"Ils se sont battu hier.", u"battu", u"Ils se sont battus hier."},
        {"before a preposition", u"Elle s’est assis sur le banc.", u"assis", u"Elle s’est assise sur le banc."},
        {"the masculine", u"Il s’est trompée.", u"trompée", u"Il s’est trompé."},
        // A verb without a direct object: its pronoun is indirect and the
        // participle stays invariable.
        {"se parler", u"Ils se sont parlés hier.", u"parlés", u"Ils se sont parlé hier."},
        {"se téléphoner past an adverb", u"Elles se sont souvent téléphonées.", u"téléphonées",
         u"Elles se sont souvent téléphoné."},
        {"se parler after ne", u"Ils ne se sont pas parlés depuis.", u"parlés", u"Ils ne se sont pas parlé depuis."},
    };
    VerifieFautes(cas, regles::kCodeAccordParticipe);
    std::u16string const phrases[] = {
        u"Elle s’est blessée. Ils se sont battus hier. Elles se sont assises.",
        // An object after the participle: the pronoun is no direct object.
        u"Elle s’est lavé les mains. Elle s’est coupé le doigt. Il s’est acheté ce livre.",
        // Verbs whose pronoun is an indirect object, or an infinitive after.
        u"Elles se sont parlé. Ils se sont succédé. Elles se sont souri.",
        u"Ces langues se sont parlées ici pendant des siècles.",
        u"Elle s’est permis de partir. Elle s’est demandé pourquoi. Elle s’est fait opérer.",
        u"Elle s’est rendu compte de son erreur.",
        // Subjects without a gender.
        u"Je me suis blessé. On s’est trompés.",
    };
    VerifieSilence(phrases);
}

TEST_F(Participes, AfterSemblerOrResterTheAdjectiveAgreesWithTheSubject)
{
    essais_grammaire::Faute const cas[] = {
        {"sembler", u"Elles semblent heureux.", u"heureux", u"Elles semblent heureuses."},
        {"devenir", u"Ils deviennent méchant.", u"méchant", u"Ils deviennent méchants."},
        {"rester, a participle", u"Elle reste assis.", u"assis", u"Elle reste assise."},
    };
    VerifieFautes(cas, regles::kCodeAccordParticipe);
    std::u16string const phrases[] = {
        // Their infinitive is right, a noun takes no agreement.
        u"Elles semblent partir. Elle devient médecin.",
        u"Il reste deux pommes. Il semble évident qu’elle viendra.",
        u"Ils restent assis et elles paraissent heureuses.",
    };
    VerifieSilence(phrases);
}

TEST_F(Participes, AfterEtreWhatCannotBeToldReportsNothing)
{
    std::u16string const phrases[] = {
        u"Elle est partie, ils sont venus, elles sont allées au marché.",
        // Subjects without a gender: "je", "nous", "on".
        u"Je suis parti. Nous sommes venues. On est allés au cinéma.",
        // Invariable phrases and nouns as attributes.
        u"Elles sont bon marché et elle est médecin.",
        u"Elles sont bleu clair.",
        // A reflexive verb follows its object.
        u"Elle s\u2019est lavé les mains.",
        // The verb is not the pronoun's.
        u"Avec elle sont venus ses amis.",
        // An impersonal subject.
        u"Il est arrivé une chose étrange.",
        // Epicene adjectives.
        u"Elles sont rapides et il est calme.",
        // Noun phrases whose gender is not the attribute's to take, or longer
        // than a determiner and its noun and adjectives.
        u"Les enfants sont partis. Les élèves sont venues.",
        u"Les gens sont heureux. La plupart sont venus.",
        u"La mère des enfants est venue.",
    };
    VerifieSilence(phrases);
}

TEST_F(Participes, CorrectOrUncertainSentencesReportNothing)
{
    std::u16string const phrases[] = {
        // After "avoir", words that are also participles, nouns or
        // adverbs; "a" after an object ("ce qu'il a coûte").
        u"Il a dit non. Il a fait beau. Il a peur. Il en a marre.",
        u"Ce qu\u2019il a coûte cher.",
        u"Il a mangé une pomme et il va manger une poire.",
        u"Pour manger, il faut travailler.",
        // An object before "avoir": the agreement is not this rule's.
        u"Les pommes, je les ai mangées.",
        // "de" then a participle as an adjective.
        u"Il n’y a rien de changé.",
        // "avoir beau", "avoir à".
        u"Il a beau dire, il a à faire.",
        // A passive after a modal.
        u"Il doit être mangé.",
        // A noun subject leaves "être" before an infinitive to the writer.
        u"Le mieux est attendre. Je suis venu, je suis content.",
        // Unknown word, capitals.
        u"Il a gloubiboulguer.",
        u"Il a Manger.",
        // "a" for "à" before a noun's infinitive: another verb follows.
        u"La machine a laver est en panne.",
        // Coordinated verbs that agree, and an "et" that opens another
        // subject's verb.
        u"Ils sont partis et sont revenus. Elle est sortie et est rentrée tard.",
        u"Il a fini et ils sont partis. Il est venu et sont arrivés ses amis.",
    };
    VerifieSilence(phrases);
}


// After "avoir", the participle agrees with the noun "que" stands for, only
// where that noun is sure to be its direct object.
TEST_F(Participes, AfterAvoirTheParticipleAgreesWithAnObjectBefore)
{
    essais_grammaire::Faute const cas[] = {
        {"feminine plural", u"Les pommes que j\u2019ai mangé étaient bonnes.", u"mangé",
         u"Les pommes que j\u2019ai mangées étaient bonnes."},
        {"feminine", u"La lettre qu\u2019il a écrit est longue.", u"écrit", u"La lettre qu\u2019il a écrite est longue."},
        {"masculine plural", u"Les gâteaux que nous avons mangé sont là.", u"mangé", u"Les gâteaux que nous avons mangés sont là."},
        // "passé" is also a preposition, which has no place after "avoir".
        {"a participle that is also a preposition", u"Les heures que j\u2019ai passé ici.", u"passé",
         u"Les heures que j\u2019ai passées ici."},
        // No object before: a pronoun subject, or the noun phrase opening
        // the sentence, and the participle agreed with it.
        {"agreed with nous", u"Nous avons mangés ensemble.", u"mangés", u"Nous avons mangé ensemble."},
        {"agreed with elle", u"Elle a finie son travail.", u"finie", u"Elle a fini son travail."},
        {"agreed with a noun phrase", u"Les enfants ont joués dans le jardin.", u"joués",
         u"Les enfants ont joué dans le jardin."},
        // "les" before "avoir" is its object: the participle is plural, in
        // the masculine unless the text says more.
        {"les before avoir", u"Je les ai vu hier.", u"vu", u"Je les ai vus hier."},
        {"past ne and pas", u"Nous ne les avons pas mangé.", u"mangé", u"Nous ne les avons pas mangés."},
        {"an indirect pronoun before les", u"Il ne me les a jamais rendu.", u"rendu",
         u"Il ne me les a jamais rendus."},
        {"lui after les", u"Je les lui ai donné ce matin.", u"donné", u"Je les lui ai donnés ce matin."},
        {"a question's subject before les", u"Tes livres, tu les as lu ?", u"lu", u"Tes livres, tu les as lus ?"},
    };
    VerifieFautes(cas, regles::kCodeAccordParticipe);
}

TEST_F(Participes, AfterAvoirAnObjectThatIsNotSureReportsNothing)
{
    std::u16string const phrases[] = {
        u"Les pommes que j\u2019ai mangées étaient bonnes.",
        // A verb without a direct object, an infinitive after the participle.
        u"Les années qu\u2019il a vécu furent heureuses.",
        u"Les maisons que j\u2019ai fait construire sont belles.",
        u"Les pommes que j\u2019ai voulu manger sont là.",
        // The noun is a complement of another: its object is not sure.
        u"La mère des enfants que j\u2019ai vu est là.",
        // No object before: the participle stays invariable.
        u"Elle a mangé les pommes. Ils ont lu des livres.",
        // An object pronoun or "que" before, "été" and the passive.
        u"Je les ai vues hier. Ils nous ont vus. Les pommes qu\u2019ils ont mangées étaient bonnes.",
        u"Elle a été élue. Ils ont été reçus.",
        // "les" before "avoir": a participle already plural, one that an
        // infinitive follows, a verb of measure or "faire", "les" after "que".
        u"Je les ai vus. Je les ai pris. Elle les a toutes lues. Je les ai vu partir.",
        u"Je les ai fait venir. Il les a laissé tomber. Je les ai dû.",
        u"Les pommes que je les ai vu manger étaient bonnes. Il voit les a priori.",
    };
    VerifieSilence(phrases);
}
} // namespace

namespace {

class ParticipeApresNomEtA : public essais_grammaire::GrammaireSurPhrases {};

TEST_F(ParticipeApresNomEtA, WhatRemainsToBeDoneIsTheInfinitive)
{
    essais_grammaire::Faute const cas[] = {
        {"a participle that is also a noun", u"J’ai un colis à envoyé demain.", u"envoyé", u"J’ai un colis à envoyer demain."},
        {"a participle that is also an adjective", u"Il reste une pièce à rangé.", u"rangé", u"Il reste une pièce à ranger."},
    };
    VerifieFautes(cas, regles::kCodeParticipeInfinitif);
    std::u16string const phrases[] = {
        u"Son compte est à découvert.",
        u"Il a un colis à envoyer.",
        u"Il pense à l’envoyé du roi.",
        u"Il reste à côté de la porte.",
    };
    VerifieSilence(phrases);
}

} // namespace

namespace {

class AttributsCoordonnes : public essais_grammaire::GrammaireSurPhrases {};

TEST_F(AttributsCoordonnes, TheSecondAttributeAgreesAsTheFirst)
{
    essais_grammaire::Faute const cas[] = {
        {"an adjective that is also a noun", u"La mer est calme et bleu.", u"bleu", u"La mer est calme et bleue."},
        {"after an agreed participle", u"Les portes sont fermées et verrouillé.", u"verrouillé",
         u"Les portes sont fermées et verrouillées."},
    };
    VerifieFautes(cas, regles::kCodeAccordParticipe);
    std::u16string const phrases[] = {
        u"Elle est belle et intelligente.",
        u"La soupe est chaude et les pâtes froides.",
        u"Ils sont venus et partis.",
        u"Il est grand et elle est petite.",
    };
    VerifieSilence(phrases);
}

} // namespace

namespace {

class AdverbesEntreVerbeEtParticipe : public essais_grammaire::GrammaireSurPhrases {};

TEST_F(AdverbesEntreVerbeEtParticipe, AnAdverbOfDegreeOrTimeBetween)
{
    essais_grammaire::Faute const cas[] = {
        {"beaucoup after avoir", u"Nous avons beaucoup rire.", u"rire", u"Nous avons beaucoup ri."},
        {"longtemps after avoir", u"Elle a longtemps chercher ses clés.", u"chercher", u"Elle a longtemps cherché ses clés."},
    };
    VerifieFautes(cas, regles::kCodeParticipeInfinitif);
    essais_grammaire::Faute const attributs[] = {
        {"très after être", u"Les valises sont très lourd.", u"lourd", u"Les valises sont très lourdes."},
    };
    VerifieFautes(attributs, regles::kCodeAccordParticipe);
    std::u16string const phrases[] = {
        u"Il a beaucoup de travail.",
        u"Elle a vite compris.",
        u"Les valises sont très lourdes.",
        u"Ils ont longtemps cru à cette histoire.",
    };
    VerifieSilence(phrases);
}

} // namespace

namespace {

class ParticipesDuQuotidien : public essais_grammaire::GrammaireSurPhrases {};

// The infinitive and the participle where everyday writing mixes them up,
// and the agreements after "a été" and a reflexive verb.
TEST_F(ParticipesDuQuotidien, TheInfinitiveOrTheParticipleByTheWordsBefore)
{
    essais_grammaire::Faute const infinitifs[] = {
        {"tout between avoir and the participle", u"Ils ont tout ranger.", u"ranger", u"Ils ont tout rangé."},
        {"pourtant between", u"Elle a pourtant refuser.", u"refuser", u"Elle a pourtant refusé."},
        {"an object pronoun after the subject", u"Il m’a proposer un café.", u"proposer", u"Il m’a proposé un café."},
        {"a participle after de and a verb", u"Il a oublié de fermé la fenêtre.", u"fermé",
         u"Il a oublié de fermer la fenêtre."},
        {"after de and a negation", u"N’oublie pas d’arrosé les plantes.", u"d’arrosé", u"N’oublie pas d’arroser les plantes."},
        {"after a modal, a participle that is also a noun", u"Tu dois envoyé la lettre.", u"envoyé",
         u"Tu dois envoyer la lettre."},
        {"after préférer", u"Je préfère marché un peu.", u"marché", u"Je préfère marcher un peu."},
        {"after the participle of a modal", u"J’ai pu terminé à temps.", u"terminé", u"J’ai pu terminer à temps."},
    };
    VerifieFautes(infinitifs, regles::kCodeParticipeInfinitif);
    essais_grammaire::Faute const accords[] = {
        {"a été and a feminine noun phrase", u"La lettre a été envoyé hier.", u"envoyé", u"La lettre a été envoyée hier."},
        {"ont été and a plural noun phrase", u"Les colis ont été livré.", u"livré", u"Les colis ont été livrés."},
        {"a reflexive verb before tôt", u"Elle s’est couché tôt.", u"couché", u"Elle s’est couchée tôt."},
        {"a reflexive verb before de", u"Elles se sont moqué de lui.", u"moqué", u"Elles se sont moquées de lui."},
        {"a noun phrase of no known gender", u"Les élèves se sont bien reposé.", u"reposé",
         u"Les élèves se sont bien reposés."},
    };
    VerifieFautes(accords, regles::kCodeAccordParticipe);
    std::u16string const phrases[] = {
        u"Ils ont tout rangé. Elle a pourtant refusé. Il m’a proposé un café.",
        u"Il a oublié de fermer la fenêtre. C’est un oublié de l’histoire.",
        u"Tu dois envoyer la lettre. Je préfère marcher. J’ai pu terminer.",
        u"La lettre a été envoyée hier. Les colis ont été livrés.",
        u"Elle s’est couchée tôt. Elles se sont lavé les mains. Elle s’est acheté des livres.",
        u"Les élèves se sont bien reposés. Ils se sont parlé de loin.",
        u"Il a été élu. Il a été content de venir.",
    };
    VerifieSilence(phrases);
}

class ParticipeEtAntecedent : public essais_grammaire::GrammaireSurPhrases {};

// "les" before "avoir" stands for the noun phrase the sentence opens with
// before a comma: the participle takes its gender.
TEST_F(ParticipeEtAntecedent, TheNounBeforeTheCommaGivesTheGender)
{
    essais_grammaire::Faute const cas[] = {
        {"a feminine antecedent", u"Ces photos, je les ai pris en Bretagne.", u"pris",
         u"Ces photos, je les ai prises en Bretagne."},
        {"a masculine antecedent", u"Ces livres, je les ai lu cet été.", u"lu", u"Ces livres, je les ai lus cet été."},
        {"no antecedent", u"Je les ai vu hier.", u"vu", u"Je les ai vus hier."},
        // "lampes" is also "tu lampes".
        {"a feminine antecedent that is also a verb", u"Ces lampes, je les ai acheté hier.", u"acheté",
         u"Ces lampes, je les ai achetées hier."},
    };
    VerifieFautes(cas, regles::kCodeAccordParticipe);
    std::u16string const phrases[] = {
        u"Ces photos, je les ai prises en Bretagne.",
        u"Ces lettres, tu les as lues ?",
    };
    VerifieSilence(phrases);
}


// After "devenir" and "rester" the attribute agrees as the participle does;
// an infinitive after the participle leaves it its agreement; "neuf" after a
// feminine subject is the adjective.
TEST_F(ParticipeEtAntecedent, TheAttributeAfterDevenirAndRester)
{
    essais_grammaire::Faute const cas[] = {
        {"the attribute after devenus", u"Ses cheveux sont devenus blanc.", u"blanc", u"Ses cheveux sont devenus blancs."},
        {"past an adverb", u"Ma sœur est devenue très patient avec l\u2019âge.", u"patient",
         u"Ma sœur est devenue très patiente avec l\u2019âge."},
        {"the participle before a noun attribute", u"Ils sont devenu amis.", u"devenu", u"Ils sont devenus amis."},
        {"the participle before an infinitive", u"Les nouvelles étudiantes sont venus visiter le campus.", u"venus",
         u"Les nouvelles étudiantes sont venues visiter le campus."},
        {"neuf after a feminine subject", u"Ces chaussures sont neuf.", u"neuf", u"Ces chaussures sont neuves."},
    };
    VerifieFautes(cas, regles::kCodeAccordParticipe);
    std::u16string const phrases[] = {
        u"Ils sont neuf dans l\u2019équipe.",
        u"Elle est restée calme toute la journée.",
        u"Ils sont devenus médecins.",
        u"Elles sont bon marché.",
        u"Elle est devenue très patiente avec l\u2019âge.",
    };
    VerifieSilence(phrases);
}


// A noun the lexicon also stores as an abbreviation still opens the sentence
// as the subject of "a".
TEST_F(ParticipeEtAntecedent, ANounAlsoStoredAsAnAbbreviationIsTheSubject)
{
    essais_grammaire::Faute const cas[] = {
        {"maîtresse", u"La maîtresse a distribuer les cahiers aux élèves.", u"distribuer",
         u"La maîtresse a distribué les cahiers aux élèves."},
        {"professeur", u"Le professeur a corriger les copies pendant le week-end.", u"corriger",
         u"Le professeur a corrigé les copies pendant le week-end."},
    };
    VerifieFautes(cas, regles::kCodeParticipeInfinitif);
    std::u16string const phrases[] = {
        u"La maîtresse a des cahiers à distribuer.",
        u"Le professeur a corrigé les copies.",
    };
    VerifieSilence(phrases);
}

} // namespace

namespace {

class InfinitifApresA : public essais_grammaire::GrammaireSurPhrases {};

// After a verb and "à", as after "de", the infinitive: the participle in "é"
// typed for it, whatever its adjective; after a noun, an adjective or a
// participle, "à" may open another complement.
TEST_F(InfinitifApresA, AfterAVerbAndA)
{
    essais_grammaire::Faute const cas[] = {
        {"after an infinitive and a clitic", u"Peux-tu m\u2019aider à rangé la cuisine ?", u"rangé",
         u"Peux-tu m\u2019aider à ranger la cuisine ?"},
        {"after a present", u"Il apprend à nagé.", u"nagé", u"Il apprend à nager."},
        {"after a present that is also an imperative", u"Il hésite à parlé.", u"parlé", u"Il hésite à parler."},
    };
    VerifieFautes(cas, regles::kCodeParticipeInfinitif);
    std::u16string const phrases[] = {
        u"Il est habitué à être seul.",
        u"Il reste à côté de moi.",
        u"Elle reste à Marseille avec son fiancé.",
        u"Il parle à un employé.",
        u"Il vend à prix réduit.",
        u"Il a un pull à capuche.",
    };
    VerifieSilence(phrases);
}

} // namespace

namespace {

class ParticipesDesLettres : public essais_grammaire::GrammaireSurPhrases {};

// The infinitive after "besoin de", "avant de" and after the participle of
// a verb that "à" and an infinitive follow; the agreement of a reflexive
// participle past an adverb, and of a participle after "a été" before an
// attribute of its own.
TEST_F(ParticipesDesLettres, TheInfinitiveAndTheAgreementByTheWordsAround)
{
    essais_grammaire::Faute const infinitifs[] = {
        {"besoin de", u"Nous avons besoin de parlé au directeur.", u"parlé", u"Nous avons besoin de parler au directeur."},
        {"avant de", u"Avant de signé, lisez bien le contrat.", u"signé", u"Avant de signer, lisez bien le contrat."},
        {"afin d'", u"Appelez-nous afin d’éviter les frais et afin de réglé la facture.", u"réglé",
         u"Appelez-nous afin d’éviter les frais et afin de régler la facture."},
        {"a participle before à", u"Il nous a aidé à rangé le garage.", u"rangé", u"Il nous a aidé à ranger le garage."},
        {"commencé à", u"Elle a commencé à cherché un appartement.", u"cherché",
         u"Elle a commencé à chercher un appartement."},
        {"an object pronoun after the modal", u"Je vais vous envoyé le devis.", u"envoyé",
         u"Je vais vous envoyer le devis."},
        {"an elided object pronoun", u"Tu dois l’appelé ce soir.", u"l’appelé", u"Tu dois l’appeler ce soir."},
        {"aimer", u"Il aime jardiné le dimanche.", u"jardiné", u"Il aime jardiner le dimanche."},
        {"an adjective before à", u"Ce logiciel est facile à installé.", u"installé", u"Ce logiciel est facile à installer."},
    };
    VerifieFautes(infinitifs, regles::kCodeParticipeInfinitif);
    essais_grammaire::Faute const accords[] = {
        {"a reflexive participle before très", u"Elle s’est habillé très vite.", u"habillé",
         u"Elle s’est habillée très vite."},
        {"before vite", u"Ils se sont vite installé.", u"installé", u"Ils se sont vite installés."},
        {"a été before an attribute", u"Elle a été nommé directrice.", u"nommé", u"Elle a été nommée directrice."},
    };
    essais_grammaire::Faute const composes[] = {
        // The infinitive "avoir" is the auxiliary of a compound infinitive.
        {"m'avoir and an infinitive", u"Merci de m’avoir prévenir.", u"prévenir", u"Merci de m’avoir prévenu."},
        {"après avoir", u"Après avoir ranger la cuisine, il est sorti.", u"ranger",
         u"Après avoir rangé la cuisine, il est sorti."},
    };
    VerifieFautes(composes, regles::kCodeParticipeInfinitif);
    VerifieFautes(accords, regles::kCodeAccordParticipe);
    std::u16string const phrases[] = {
        u"Il a besoin de calme et de repos.",
        u"Elle est habituée à la ville.",
        u"Il a aidé à la cuisine.",
        u"Elle s’est acheté très cher une robe.",
        u"Elles sont bon marché.",
        u"Elle a été nommée directrice.",
        u"Avant de partir, il a rangé son bureau.",
        u"Je vais vous envoyer le devis.",
        u"Il aime le thé et il aime lire.",
        u"C’est facile à dire.",
        u"Il faut avoir à manger.",
        u"Après avoir été malade, il a repris.",
    };
    VerifieSilence(phrases);
}

} // namespace

namespace {

class ParticipesDuCourrier : public essais_grammaire::GrammaireSurPhrases {};

// Right after "avoir", a participle spelt as a conjugated form ("finis")
// is the participle, not agreed with the subject; the reflexive "nous" and
// "vous" of a verb whose object is indirect leave the participle as it is;
// after "être", the attribute agrees with the noun that opens the sentence
// past its complement ("les fenêtres du salon").
TEST_F(ParticipesDuCourrier, AfterAvoirAndTheReflexiveOfThePersons)
{
    essais_grammaire::Faute const cas[] = {
        {"finis after ai", u"J’ai finis la vaisselle.", u"finis", u"J’ai fini la vaisselle."},
        {"finis after as", u"Tu as finis ton assiette ?", u"finis", u"Tu as fini ton assiette ?"},
        {"téléphonés after nous nous", u"Nous nous sommes téléphonés hier.", u"téléphonés",
         u"Nous nous sommes téléphoné hier."},
        {"levé after nous nous", u"Nous nous sommes levé tôt.", u"levé", u"Nous nous sommes levés tôt."},
        {"an attribute past the subject's complement", u"Les fenêtres du salon sont sale.", u"sale",
         u"Les fenêtres du salon sont sales."},
        {"a participle past the subject's complement", u"La voiture de mon père est tombé en panne.", u"tombé",
         u"La voiture de mon père est tombée en panne."},
        {"a complement whose noun is also a verb", u"Les murs de la chambre sont encore humide.", u"humide",
         u"Les murs de la chambre sont encore humides."},
    };
    VerifieFautes(cas, regles::kCodeAccordParticipe);
    std::u16string const phrases[] = {
        u"Je les ai finis hier.",
        u"Tu les as mis où ?",
        u"Je finis mon travail.",
        u"Nous nous sommes parlé longtemps.",
        u"Vous vous êtes souri.",
        u"Il nous a vus au marché.",
        u"La plupart des gens sont contents.",
        u"Le chef de ces équipes est parti.",
        u"La mère de mon ami est venue.",
        u"Une partie des élèves sont partis.",
        u"Le livre de cuisine est tombé.",
    };
    VerifieSilence(phrases);
}

} // namespace

namespace {

class ParticipesApresVirgule : public essais_grammaire::GrammaireSurPhrases {};

// After "être", the subject may be a noun phrase that follows an opening
// phrase closed by a comma, or one whose complement opens with "au" or
// "aux"; a participle spelt as a conjugated form with a "t" or an "s" more
// ("partit") is the participle; a noun of both genders takes its
// determiner's. A comma that closes a name called, or a subject already
// agreed, says nothing, nor "prêt" before "de" (the confusions' "près").
TEST_F(ParticipesApresVirgule, TheSubjectPastTheOpeningPhraseAndTheParticipleSpeltAsAVerb)
{
    essais_grammaire::Faute const fautes[] = {
        {"noun phrase after a comma", u"Hier, les portes étaient fermé.", u"fermé", u"Hier, les portes étaient fermées."},
        {"complement after a comma", u"Ce soir, les volets de la chambre sont ouvert.", u"ouvert",
         u"Ce soir, les volets de la chambre sont ouverts."},
        {"complement with au", u"La visite au musée est reporté.", u"reporté", u"La visite au musée est reportée."},
        {"participle spelt partit", u"Ma tante est partit hier.", u"partit", u"Ma tante est partie hier."},
        {"participle spelt finit, plural", u"Les travaux sont finit.", u"finit", u"Les travaux sont finis."},
        {"noun of both genders after a feminine determiner", u"Ma secrétaire est absent ce matin.", u"absent",
         u"Ma secrétaire est absente ce matin."},
        {"noun of both genders after a masculine determiner", u"Le pianiste est arrivée en retard.", u"arrivée",
         u"Le pianiste est arrivé en retard."},
    };
    VerifieFautes(fautes, regles::kCodeAccordParticipe);
    std::u16string const phrases[] = {
        u"Hier, les portes étaient fermées.",
        u"Paul, la voiture est prête.",
        u"Ce soir, les enfants sont contents.",
        u"La visite au musée est reportée.",
        u"Ma tante est partie hier.",
        u"Le train est parti.",
        u"Ce qui est dit est dit.",
        u"Mon amie est arrivée.",
        u"La poste est près de la mairie.",
    };
    VerifieSilence(phrases);
}

} // namespace

namespace {

class InfinitifApresPronoms : public essais_grammaire::GrammaireSurPhrases {};

// After a preposition or a modal and the pronouns that only a verb follows,
// a participle in "é" or a form in "ez" of a verb in "er" is the
// infinitive; a compound infinitive keeps its participle, and a pronoun
// that a comma closes is no object of the verb.
TEST_F(InfinitifApresPronoms, TheInfinitivePastThePronouns)
{
    essais_grammaire::Faute const cas[] = {
        {"de me and a participle", u"Pense à me téléphoné ce soir.", u"téléphoné", u"Pense à me téléphoner ce soir."},
        {"pour vous and a participle", u"Je suis là pour vous aidé.", u"aidé", u"Je suis là pour vous aider."},
        {"modal, pronoun and a form in ez", u"Tu peux nous appelez demain.", u"appelez", u"Tu peux nous appeler demain."},
        {"aller, pronoun and a participle", u"Il va lui expliqué la règle.", u"expliqué", u"Il va lui expliquer la règle."},
    };
    VerifieFautes(cas, regles::kCodeParticipeInfinitif);
    // "Le chef m'a fais confiance": after a noun subject and an elided
    // object pronoun, "a" is the auxiliary too.
    essais_grammaire::Faute const apresAvoir[] = {
        {"noun subject, m' and a", u"Le facteur m’a dis au revoir.", u"dis", u"Le facteur m’a dit au revoir."},
    };
    VerifieFautes(apresAvoir, regles::kCodeParticipeInfinitif);
    std::u16string const phrases[] = {
        u"Merci de nous avoir appelé.",
        u"Pour vous, appelez-moi.",
        u"Je suis là pour vous aider.",
        u"Le facteur l’a mis dans la boîte.",
    };
    VerifieSilence(phrases);
}

} // namespace

namespace {

class ArticleOuPronom : public essais_grammaire::GrammaireSurPhrases {};

// After a verb that takes a noun as its object, "le", "la", "les" and "l'"
// are the article of a participle's noun that agrees with them; after the
// verbs that take none, or before a word that is no such noun, they are
// the pronoun of an infinitive.
TEST_F(ArticleOuPronom, TheArticleOfANounOrThePronounOfAnInfinitive)
{
    essais_grammaire::Faute const cas[] = {
        {"pouvoir takes no noun", u"Tu peux le résumé.", u"résumé", u"Tu peux le résumer."},
        {"aller takes no noun", u"Je vais le résumé ce soir.", u"résumé", u"Je vais le résumer ce soir."},
        {"no noun of the spelling", u"Je veux le mangé.", u"mangé", u"Je veux le manger."},
        {"a noun of the other gender", u"Nous devons la réservé.", u"réservé", u"Nous devons la réserver."},
        {"devoir and l'", u"Tu dois l’envoyé ce soir.", u"l’envoyé", u"Tu dois l’envoyer ce soir."},
    };
    VerifieFautes(cas, regles::kCodeParticipeInfinitif);
    std::u16string const phrases[] = {
        u"Je veux le résumé.",
        u"Je veux le résumé de la réunion.",
        u"Nous voulons le résumé du livre.",
        u"Je voudrais le reçu de la commande.",
        u"Il faut le reçu.",
        u"Je préfère le résumé.",
        u"Il veut l’envoyé spécial.",
        u"J’ai lu le résumé.",
        u"Elle attend le reçu.",
        u"Tu prends le fait divers.",
        u"Je cherche le député de la ville.",
        u"Elle aime le fait accompli.",
    };
    VerifieSilence(phrases);
}

// The elided pronouns before a form in "ez" of a verb in "er", as the
// whole ones: "l'" too, which before a participle may be the article.
TEST_F(ArticleOuPronom, TheElidedPronounsBeforeAFormInEz)
{
    essais_grammaire::Faute const cas[] = {
        {"modal and m'", u"Vous pouvez m’envoyez la facture.", u"m’envoyez", u"Vous pouvez m’envoyer la facture."},
        {"preposition and m'", u"Merci de m'envoyez la facture.", u"m'envoyez", u"Merci de m'envoyer la facture."},
        {"modal and l'", u"Vous pouvez l’envoyez demain.", u"l’envoyez", u"Vous pouvez l’envoyer demain."},
        {"preposition and l'", u"Pour l’envoyez, il faut un timbre.", u"l’envoyez", u"Pour l’envoyer, il faut un timbre."},
        {"me then l'", u"Vous pouvez me l’envoyez.", u"l’envoyez", u"Vous pouvez me l’envoyer."},
        {"aller and l'", u"Je vais l’appelez.", u"l’appelez", u"Je vais l’appeler."},
        {"s' and a participle", u"Il faut s’occupé du jardin.", u"s’occupé", u"Il faut s’occuper du jardin."},
        {"t' and a participle", u"Pense à t’habillé chaudement.", u"t’habillé", u"Pense à t’habiller chaudement."},
    };
    VerifieFautes(cas, regles::kCodeParticipeInfinitif);
    std::u16string const phrases[] = {
        u"Tu peux l’envoyer.",
        u"Vous l’envoyez demain.",
        u"Il vient de l’appelé du contingent.",
        u"Pour l’assemblée, il faut venir.",
        u"Tu peux t’inscrire.",
    };
    VerifieSilence(phrases);
}

} // namespace
