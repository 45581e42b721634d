// The verb with its subject pronoun, through the analyser over the staged
// French lexicon: the faulty verb, the sentence its conjugated proposal gives,
// and correct or uncertain sentences that report nothing.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "modules/common/regles/ErrRegle.h"
#include "modules/fr/tests/GrammaireSurPhrases.h"

namespace {


class AccordSujetVerbe : public essais_grammaire::GrammaireSurPhrases {};

TEST_F(AccordSujetVerbe, AFaultReportsTheVerbAndItsConjugatedForm)
{
    essais_grammaire::Faute const cas[] = {
        {"third person plural", u"Ils mange une pomme.", u"mange", u"Ils mangent une pomme."},
        {"the auxiliary", u"Elles a fini le travail.", u"a", u"Elles ont fini le travail."},
        {"first person plural", u"Nous avez raison.", u"avez", u"Nous avons raison."},
        {"second person singular", u"Tu mange trop vite.", u"mange", u"Tu manges trop vite."},
        {"after a negation and a clitic", u"Ils ne le mange pas.", u"mange", u"Ils ne le mangent pas."},
        {"the imperfect", u"Ils chantait fort.", u"chantait", u"Ils chantaient fort."},
        {"être", u"Je es content.", u"es", u"Je suis content."},
        // A form that is also the subjunctive: the indicative outside "que".
        {"indicative and subjunctive", u"Je prennent le bus.", u"prennent", u"Je prends le bus."},
        {"nous with a form of three tenses", u"Nous cherche une solution.", u"cherche",
         u"Nous cherchons une solution."},
        {"a subordinate clause", u"Quand nous partez, fermez la porte.", u"partez",
         u"Quand nous partons, fermez la porte."},
        {"after que, the same in both moods", u"Je crois que tu chantes faux et qu\u2019elles chante.", u"chante",
         u"Je crois que tu chantes faux et qu\u2019elles chantent."},
        // "je puis" is literary: "peux" is the one form proposed.
        {"je and pouvoir", u"Je ne peut pas venir.", u"peut", u"Je ne peux pas venir."},
        // A form that is only a subjunctive keeps its mood.
        {"after que, a subjunctive", u"Il faut que tu vienne.", u"vienne", u"Il faut que tu viennes."},
        // "la plupart" alone or before a plural complement: the plural.
        {"la plupart and its complement", u"La plupart des gens pense que oui.", u"pense",
         u"La plupart des gens pensent que oui."},
        {"la plupart alone", u"La plupart pense que oui.", u"pense", u"La plupart pensent que oui."},
        {"la plupart de and a plural determiner", u"La plupart de mes amis vient.", u"vient",
         u"La plupart de mes amis viennent."},
    };
    VerifieFautes(cas, regles::kCodeAccordSujetVerbe);
}

// "être" between an object pronoun and a participle, where "avoir" belongs:
// the fault is shown, with no proposal ("suis" would be as wrong), and so
// after an elided pronoun ("m'suis" is no French); after the subject's own
// pronoun, or before an adjective, "être" is right and proposed.
TEST_F(AccordSujetVerbe, TheAuxiliaryAfterAnObjectPronounIsAvoirUnlessThePronounIsTheSubjects)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        std::u16string mot; // what the detection covers: an elided word whole
        std::u16string corrigee; // the sentence the proposal gives; the text itself without one
    };
    Cas const cas[] = {
        {"vous before a participle", u"Je vous est parlé hier.", u"est", u"Je vous ai parlé hier."},
        {"lui before a participle", u"Je lui est répondu.", u"est", u"Je lui ai répondu."},
        {"another person's elided pronoun", u"Je t\u2019est répondu.", u"t\u2019est", u"Je t\u2019ai répondu."},
        {"an elided pronoun", u"Je m\u2019est trompé.", u"m\u2019est", u"Je m\u2019est trompé."},
        {"the subject's own pronoun", u"Nous nous est trompés.", u"est", u"Nous nous sommes trompés."},
        {"an adjective after it", u"Je vous est reconnaissant.", u"est", u"Je vous suis reconnaissant."},
        // "se est" is no French: "ils se sont" or "il s'est", the writer's
        // choice.
        {"a proposal the clitic would elide before", u"Il se sont trompés.", u"sont", u"Il se sont trompés."},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<essais_regles::Trouvee> const t = Grammaire(c.texte);
        ASSERT_EQ(t.size(), 1u) << essais_regles::Decris(t);
        EXPECT_EQ(t[0].code, regles::kCodeAccordSujetVerbe);
        EXPECT_EQ(essais_regles::Utf8(t[0].mots), essais_regles::Utf8(c.mot));
        EXPECT_EQ(essais_regles::Utf8(t[0].corrigee), essais_regles::Utf8(c.corrigee));
    }
}

TEST_F(AccordSujetVerbe, ANounPhraseOrTheAntecedentOfQuiIsTheSubject)
{
    essais_grammaire::Faute const cas[] = {
        {"a plural noun phrase", u"Les enfants joue dans le jardin.", u"joue", u"Les enfants jouent dans le jardin."},
        {"a singular noun phrase", u"Le chat mangent la souris.", u"mangent", u"Le chat mange la souris."},
        {"after an elided article", u"L\u2019enfant jouent dehors.", u"jouent", u"L\u2019enfant joue dehors."},
        {"after an elided article, straight apostrophe", u"Alors l'oiseau chantent.", u"chantent",
         u"Alors l'oiseau chante."},
        // Nouns that are also verb forms ("livre", "élèves"): after a
        // determiner that cannot be a pronoun there, the noun.
        {"a noun also a verb, after ce", u"Ce livre sont intéressant.", u"sont", u"Ce livre est intéressant."},
        {"a noun also a verb, at the start", u"Les élèves a fini.", u"a", u"Les élèves ont fini."},
        // "est" is also a noun: before an adjective, the verb "être".
        {"être before its attribute", u"Ces enfants est sages.", u"est", u"Ces enfants sont sages."},
        {"être before a participle that is also tu's verb", u"Mes parents est partis.", u"est",
         u"Mes parents sont partis."},
        {"with an adjective after the noun", u"Les petites filles chante bien.", u"chante",
         u"Les petites filles chantent bien."},
        {"after a conjunction", u"Il pleut et les oiseaux chante.", u"chante", u"Il pleut et les oiseaux chantent."},
        {"after a clitic", u"Les voisins le regarde souvent.", u"regarde", u"Les voisins le regardent souvent."},
        {"the auxiliary after a noun phrase", u"Les enfants a mangé.", u"a", u"Les enfants ont mangé."},
        {"the antecedent of qui", u"Je vois les enfants qui joue au ballon.", u"joue",
         u"Je vois les enfants qui jouent au ballon."},
        {"the antecedent of qui after a participle", u"Nous avons vu des oiseaux qui chantait.", u"chantait",
         u"Nous avons vu des oiseaux qui chantaient."},
        {"a stressed pronoun before qui", u"C\u2019est moi qui a raison.", u"a", u"C\u2019est moi qui ai raison."},
        {"eux qui", u"Ce sont eux qui parle le plus.", u"parle", u"Ce sont eux qui parlent le plus."},
        // The noun's complements stand between it and its verb.
        {"past a complement", u"Les chiens de mon voisin aboie la nuit.", u"aboie",
         u"Les chiens de mon voisin aboient la nuit."},
        {"past a name", u"Le frère de Marie sont là.", u"sont", u"Le frère de Marie est là."},
        {"past two complements", u"Le chat des voisins de ma tante dorment.", u"dorment",
         u"Le chat des voisins de ma tante dort."},
        {"past d'", u"Les verres d\u2019eau coûte cher.", u"coûte", u"Les verres d\u2019eau coûtent cher."},
        // "tous", "tout" before the determiner.
        {"after tous", u"Tous les élèves était présents.", u"était", u"Tous les élèves étaient présents."},
        {"after tout", u"Tout le monde sont là.", u"sont", u"Tout le monde est là."},
        // Two noun phrases joined by "et".
        {"two singular noun phrases", u"Le chat et le chien dort ensemble.", u"dort",
         u"Le chat et le chien dorment ensemble."},
        {"after an elided article", u"L\u2019oncle et la tante arrive demain.", u"arrive",
         u"L\u2019oncle et la tante arrivent demain."},
    };
    VerifieFautes(cas, regles::kCodeAccordSujetVerbe);
}

TEST_F(AccordSujetVerbe, NounPhrasesThatLeaveTheVerbFreeReportNothing)
{
    std::u16string const phrases[] = {
        u"Les enfants jouent dans le jardin et le chat dort.",
        // A quantity or a group: the verb may take the number of what it counts.
        u"La plupart partent demain. La moitié restent ici.",
        // Before a singular complement "la plupart" says nothing.
        u"La plupart du temps, il dort. La plupart de la classe est venue.",
        u"La plupart des gens qui vient ici.",
        // A complement of the noun: the verb agrees with the first noun.
        u"Le frère des enfants joue dehors.",
        u"Les chiens de mon voisin aboient. Le fait de manger vite rend malade.",
        u"Le nombre de candidats augmente. Une dizaine d’enfants jouent.",
        // After the complement, "qui" may be of either noun.
        u"Les amis de mon frère qui habite ici viennent.",
        // "l'" as an object pronoun, and the article before a correct verb.
        u"Elle l\u2019aide souvent. L\u2019enfant joue dehors. L\u2019une des filles qui jouent est là.",
        u"Je l'ai vu et il l'aime.",
        u"Il les élève seul. Je le livre demain. Ne les porte pas. Il leur livre du bois.",
        u"La porte ferme mal. Les portes ferment mal. Les vents d\u2019est soufflent.",
        // A noun phrase that holds a preposition, after a sign.
        u"La plupart des « routeurs » du marché fonctionnent ainsi.",
        u"La mère des enfants qui jouent arrive.",
        u"Un des enfants qui jouent est tombé.",
        // Coordinated subjects, and noun phrases joined elsewhere than at a
        // clause's start, or by "ou".
        u"Le chat et le chien mangent ensemble.",
        u"Il parle du chat et le chien dort. Le chat ou le chien viendra.",
        u"Le matin et le soir il pleut. Le chat et le chien de Paul jouent.",
        // A complement of time before the subject.
        u"Le matin nous partons tôt. Ce soir vous mangez ici.",
        // A noun in apposition, of the same spelling as a verb.
        u"Des questions type sont posées.",
        // An adjective of the same spelling as a verb.
        u"Les enfants content des histoires.",
        // Coordinated pronouns.
        u"Paul et elle viennent. Il et elle partent.",
        // Inversion and names.
        u"Les enfants viennent-ils ? Les Martin arrivent.",
    };
    VerifieSilence(phrases);
}

TEST_F(AccordSujetVerbe, CorrectOrUncertainSentencesReportNothing)
{
    std::u16string const phrases[] = {
        u"Ils mangent une pomme et nous partons.",
        u"Je suis content, tu es là, il est parti.",
        u"On a fini, elles ont gagné.",
        // "nous" and "vous" as objects.
        u"Il nous parle et elle vous regarde.",
        u"Il nous mange la laine sur le dos.",
        // Inversion.
        u"Que mange-t-il ? Viendra-t-elle ?",
        // A participle or an infinitive after the pronoun: not this family.
        u"Ils mangé.",
        // A form of two verbs: "suis" is "être" and "suivre".
        u"Ils suis.",
        // After "que", indicative and subjunctive differ: nothing is sure
        // unless the clause wants one of them.
        u"Il est clair que nous partez.",
        // Unknown word, capitals, code.
        u"Ils gloubiboulguent.",
        u"Ils Mange.",
        u"Tapez ils mange = 1; dans le terminal.",
    };
    VerifieSilence(phrases);
}

// After "si" of a condition, the imperfect; the conditional of an indirect
// question is right.
TEST_F(AccordSujetVerbe, AfterSiOfAConditionTheVerbIsInTheImperfect)
{
    essais_grammaire::Faute const cas[] = {
        // The elided pronoun and its verb are one token.
        {"si and the elided je", u"Si j\u2019aurais su, je serais venu.", u"j\u2019aurais",
         u"Si j\u2019avais su, je serais venu."},
        {"s' and il", u"S\u2019il viendrait, je serais content.", u"viendrait", u"S\u2019il venait, je serais content."},
        {"même si", u"Même si nous aurions le temps, nous resterions.", u"aurions",
         u"Même si nous avions le temps, nous resterions."},
        {"past a clitic", u"Si tu le voudrais, il viendrait.", u"voudrais", u"Si tu le voulais, il viendrait."},
    };
    VerifieFautes(cas, regles::kCodeModeVerbe);
    std::u16string const phrases[] = {
        u"Si j\u2019avais su, je serais venu. Si tu veux, nous partirons.",
        // An indirect question.
        u"Je ne sais pas si j\u2019aurais le temps. Dis-moi si tu viendrais.",
        // A form that is also another tense ("partirions" is only a
        // conditional, "voulais" an imperfect).
        u"Si nous partions demain, il faudrait prévenir.",
    };
    VerifieSilence(phrases);
}

} // namespace

namespace {

class SujetsCoordonnes : public essais_grammaire::GrammaireSurPhrases {};

TEST_F(SujetsCoordonnes, TheVerbTakesThePersonOfTheCoordinatedSubjects)
{
    essais_grammaire::Faute const cas[] = {
        {"a noun and moi", u"Ton père et moi partent demain.", u"partent", u"Ton père et moi partons demain."},
        {"moi before an object pronoun", u"Ma femme et moi vous remercient.", u"remercient",
         u"Ma femme et moi vous remercions."},
        {"toi and lui", u"Toi et lui viendront samedi.", u"viendront", u"Toi et lui viendrez samedi."},
        {"toi and moi", u"Toi et moi savent la vérité.", u"savent", u"Toi et moi savons la vérité."},
        {"two names", u"Pierre et Julie habite ici.", u"habite", u"Pierre et Julie habitent ici."},
    };
    VerifieFautes(cas, regles::kCodeAccordSujetVerbe);
}

TEST_F(SujetsCoordonnes, AnAgreedVerbOrAnotherSubjectReportsNothing)
{
    std::u16string const phrases[] = {
        u"Ton père et moi partons demain.",
        u"Paul et Marie arrivent ce soir.",
        u"Je pense à toi et moi aussi.",
        u"C’est Paul et moi qui avons gagné.",
        u"Avec Paul et moi vient un ami.",
        u"Lui et elle se disputent souvent.",
    };
    VerifieSilence(phrases);
}

TEST_F(SujetsCoordonnes, AFormThatIsAlsoAParticipleAfterTheSubjectAndItsClitics)
{
    essais_grammaire::Faute const cas[] = {
        {"je vous écrit", u"Je vous écrit pour vous remercier.", u"écrit", u"Je vous écris pour vous remercier."},
        {"tu nous dit", u"Tu nous dit toujours la vérité.", u"dit", u"Tu nous dis toujours la vérité."},
        {"nous somme", u"Nous somme prêts.", u"somme", u"Nous sommes prêts."},
        {"a singular participle after a plural noun", u"Les voisins fait du bruit.", u"fait",
         u"Les voisins font du bruit."},
    };
    VerifieFautes(cas, regles::kCodeAccordSujetVerbe);
    std::u16string const phrases[] = {
        u"Il nous dit toujours la vérité.",
        u"Je vous ai écrit hier.",
        u"Elle lui a fait un gâteau.",
        u"Nous sommes prêts.",
        u"La somme est payée.",
        u"Ce contrat résume les engagements pris.",
        u"Les gâteaux faits maison se vendent bien.",
    };
    VerifieSilence(phrases);
}

} // namespace

namespace {

class SubjonctifApresQue : public essais_grammaire::GrammaireSurPhrases {};

TEST_F(SubjonctifApresQue, AClauseThatWantsTheSubjunctive)
{
    essais_grammaire::Faute const cas[] = {
        {"il faut que vous", u"Il faut que vous venez ce soir.", u"venez", u"Il faut que vous veniez ce soir."},
        {"pour que nous", u"Je parle fort pour que nous entendons.", u"entendons", u"Je parle fort pour que nous entendions."},
        {"avant qu'il", u"Pars avant qu’il fait nuit.", u"fait", u"Pars avant qu’il fasse nuit."},
        {"vouloir que", u"Je veux que tu fais tes devoirs.", u"fais", u"Je veux que tu fasses tes devoirs."},
        // The present of another person: the subjunctive of the subject's.
        {"another person's present", u"Il faut que je prend le train.", u"prend", u"Il faut que je prenne le train."},
        {"a noun of the verb's spelling", u"Il faut que je sort ce soir.", u"sort", u"Il faut que je sorte ce soir."},
        {"another person's plural", u"Il faut que nous partez.", u"partez", u"Il faut que nous partions."},
    };
    VerifieFautes(cas, regles::kCodeModeVerbe);
    std::u16string const phrases[] = {
        u"Il faut que vous veniez ce soir.",
        u"Il faut que tu manges.",
        u"Je sais que vous venez ce soir.",
        u"Il chante aussi bien que nous chantons.",
        u"Je pense que tu fais bien.",
        u"Il faut que je prenne le train et que tu partes.",
    };
    VerifieSilence(phrases);
}

} // namespace

namespace {

class SujetsDuQuotidien : public essais_grammaire::GrammaireSurPhrases {};

// A plural noun phrase before a word that is also an adjective or a noun,
// a form both present and simple past, "nous" after "où".
TEST_F(SujetsDuQuotidien, TheVerbWhateverOtherReadingsItHas)
{
    essais_grammaire::Faute const cas[] = {
        {"an adjective of the verb's spelling", u"Les chevaux court vite.", u"court", u"Les chevaux courent vite."},
        {"a participle before que", u"Mes voisins dit que tout va bien.", u"dit", u"Mes voisins disent que tout va bien."},
        {"present and simple past", u"Ils finit à midi.", u"finit", u"Ils finissent à midi."},
        {"vous opening the sentence", u"Vous dit souvent merci.", u"dit", u"Vous dites souvent merci."},
        {"a noun that is also an abbreviation", u"Les professeurs explique la leçon.", u"explique",
         u"Les professeurs expliquent la leçon."},
        {"nous after où", u"Voici la salle où nous travaille.", u"travaille", u"Voici la salle où nous travaillons."},
        {"a after a noun that is also an adjective", u"Les habitants a voté hier.", u"a", u"Les habitants ont voté hier."},
    };
    VerifieFautes(cas, regles::kCodeAccordSujetVerbe);
    std::u16string const phrases[] = {
        u"Les chevaux courent vite. Les jours courts et froids passent.",
        u"Mes voisins disent que tout va bien. Ils finissent à midi.",
        u"Vous dites souvent merci. Il vous dit merci.",
        u"Voici la salle où nous travaillons. Le jour où vous viendrez.",
        u"Les enfants courts sur pattes sont rares.",
    };
    VerifieSilence(phrases);
}

class SujetApresOu : public essais_grammaire::GrammaireSurPhrases {};

// After "où", "nous" and "vous" are the subject, unless the verb is of the
// third person and its own subject follows it.
TEST_F(SujetApresOu, NousAfterOuIsTheSubjectUnlessTheVerbHasItsOwn)
{
    essais_grammaire::Faute const cas[] = {
        {"nous after où", u"C\u2019est le restaurant où nous mange le dimanche.", u"mange",
         u"C\u2019est le restaurant où nous mangeons le dimanche."},
    };
    VerifieFautes(cas, regles::kCodeAccordSujetVerbe);
    std::u16string const phrases[] = {
        u"Nous arrivons au village où nous attend un guide.",
        u"Voici la salle où vous attendent les invités.",
    };
    VerifieSilence(phrases);
}


// "faillent" after the impersonal "il" and before an infinitive is "faut".
TEST_F(SujetApresOu, IlFaillentBeforeAnInfinitiveIsIlFaut)
{
    essais_grammaire::Faute const cas[] = {
        {"before an infinitive", u"Il faillent partir tôt.", u"faillent", u"Il faut partir tôt."},
    };
    VerifieFautes(cas, regles::kCodeAccordSujetVerbe);
    std::u16string const phrases[] = {
        u"Ils faillirent tomber.",
        u"Il faut partir tôt.",
    };
    VerifieSilence(phrases);
}

} // namespace

namespace {

class SujetsIndefinis : public essais_grammaire::GrammaireSurPhrases {};

// "chacun" and "personne ... ne" opening a clause, a clause of "que" after a
// verb of thinking or saying (the indicative gives the one proposal), and a
// participle typed for the present that has one letter more; then the
// look-alikes that stay.
TEST_F(SujetsIndefinis, TheThirdPersonAndTheIndicativeAfterQue)
{
    essais_grammaire::Faute const cas[] = {
        {"chacun", u"Chacun prennent sa place.", u"prennent", u"Chacun prend sa place."},
        {"chacune after a comma", u"Ensuite, chacune rentrent chez elle.", u"rentrent",
         u"Ensuite, chacune rentre chez elle."},
        {"personne ne", u"Personne ne veulent partir.", u"veulent", u"Personne ne veut partir."},
        {"after penser que", u"Je pense qu’ils est là.", u"est", u"Je pense qu’ils sont là."},
        {"after dire que", u"Il dit que tu peut venir.", u"peut", u"Il dit que tu peux venir."},
        {"a participle for the present", u"Vous dite des bêtises.", u"dite", u"Vous dites des bêtises."},
        // The complement of "chacun" stands between it and its verb.
        {"chacun des", u"Chacun des invités ont apporté un plat.", u"ont", u"Chacun des invités a apporté un plat."},
        {"chacune de and a determiner", u"Chacune de mes sœurs habitent à Lyon.", u"habitent",
         u"Chacune de mes sœurs habite à Lyon."},
        // "a" and "est" after the plural of "la plupart des" are the verb,
        // whatever their readings as letters.
        {"la plupart des and est", u"La plupart des élèves est en vacances.", u"est",
         u"La plupart des élèves sont en vacances."},
        // "je" and "tu" close no list: after a noun and "et", the subject still.
        {"tu after a noun and et", u"Il travaille bien et tu parle trop.", u"parle",
         u"Il travaille bien et tu parles trop."},
    };
    VerifieFautes(cas, regles::kCodeAccordSujetVerbe);
    std::u16string const phrases[] = {
        u"Je ne crois pas qu\u2019il vienne.",
        u"Il faut que tu viennes.",
        u"J\u2019espère que tu vas mieux et que tu viens.",
        u"Chacun de nous a sa place.",
        u"Il donne à chacun un livre.",
        u"Ils ont chacun leur chambre.",
        u"La personne ne vient pas.",
        u"Une personne ne suffit pas.",
        u"Vous faites bien.",
        u"Une lettre écrite et une chanson faite.",
        u"Chacun des enfants a reçu un livre.",
        u"Chacune des filles qui chantent a un cadeau.",
        u"Les vents d’est soufflent fort.",
        u"Paul et elle viennent demain.",
    };
    VerifieSilence(phrases);
}

// The weather's verbs and "falloir" have "il" for their only subject: "ils"
// before their singular is the pronoun's fault, mended on the pronoun.
TEST_F(SujetsIndefinis, AnImpersonalVerbAfterIlsMendsThePronoun)
{
    essais_grammaire::Faute const cas[] = {
        {"faire and the weather", u"Ils fait froid ce matin.", u"Ils", u"Il fait froid ce matin."},
        {"falloir", u"Ils faut partir avant la nuit.", u"Ils", u"Il faut partir avant la nuit."},
        {"pleuvoir", u"Demain, ils pleut sur la côte.", u"ils", u"Demain, il pleut sur la côte."},
    };
    VerifieFautes(cas, regles::kCodeAccordSujetVerbe);
    std::u16string const phrases[] = {
        u"Ils font du sport le soir.",
        u"Il fait froid et il pleut.",
    };
    VerifieSilence(phrases);
}

} // namespace

namespace {

class SujetsDeQuantite : public essais_grammaire::GrammaireSurPhrases {};

// An adverb of quantity opening the clause, "de" and a plural noun: the
// verb in the plural; a singular noun, an idiom or a quantity inside the
// verb phrase say nothing.
TEST_F(SujetsDeQuantite, TheVerbAgreesWithThePluralNounOfTheQuantity)
{
    essais_grammaire::Faute const cas[] = {
        {"beaucoup de", u"Beaucoup de voisins pense la même chose.", u"pense",
         u"Beaucoup de voisins pensent la même chose."},
        {"peu d'", u"Peu d’élèves connaît la réponse.", u"connaît", u"Peu d’élèves connaissent la réponse."},
        {"trop de", u"Trop de gâteaux rend malade.", u"rend", u"Trop de gâteaux rendent malade."},
    };
    VerifieFautes(cas, regles::kCodeAccordSujetVerbe);
    std::u16string const phrases[] = {
        u"Peu importe les détails.",
        u"Beaucoup de monde est venu.",
        u"Il a beaucoup de livres qui traînent.",
        u"Beaucoup d’entre eux sont partis.",
        u"Plus de la moitié est partie.",
        u"Beaucoup de voisins pensent la même chose.",
    };
    VerifieSilence(phrases);
}

} // namespace

namespace {

class VerbesMalEcrits : public essais_grammaire::GrammaireSurPhrases {};

// A misspelt verb after its subject pronoun: the ending of the subject's
// person in place of the typed one, when the spelling check finds that form
// near too, is the grammar's proposal, and the word carries that one error.
// A word with no such form, or two at the same distance, keeps its spelling
// error alone.
TEST_F(VerbesMalEcrits, TheEndingOfTheSubjectsPersonMendsTheWord)
{
    essais_grammaire::Faute const cas[] = {
        {"nous avont", u"Nous avont une maison au bord de la mer.", u"avont",
         u"Nous avons une maison au bord de la mer."},
        {"nous ne pouvont", u"Nous ne pouvont pas venir samedi.", u"pouvont", u"Nous ne pouvons pas venir samedi."},
        {"vous mangeé", u"Vous mangeé trop vite.", u"mangeé", u"Vous mangez trop vite."},
    };
    VerifieFautes(cas, regles::kCodeAccordSujetVerbe);
    std::u16string const phrases[] = {
        u"Nous avons une maison au bord de la mer.",
        u"Nous blorgont demain.",
        u"Tu chantse bien.",
        u"Ils zyxont tout.",
    };
    VerifieSilence(phrases);
}

} // namespace

namespace {

class SujetsApresVirgule : public essais_grammaire::GrammaireSurPhrases {};

// A plural noun phrase after a comma, whether it follows an opening phrase
// or ends a list, takes a plural verb; after "toi," or "moi," the person may
// change, and a singular noun phrase that ends a list says nothing.
TEST_F(SujetsApresVirgule, APluralNounPhraseAfterACommaTakesAPluralVerb)
{
    essais_grammaire::Faute const cas[] = {
        {"after an opening phrase", u"Au printemps, les hirondelles arrive.", u"arrive",
         u"Au printemps, les hirondelles arrivent."},
        {"after an opening adverb", u"Heureusement, les pompiers arrive vite.", u"arrive",
         u"Heureusement, les pompiers arrivent vite."},
    };
    VerifieFautes(cas, regles::kCodeAccordSujetVerbe);
    std::u16string const phrases[] = {
        u"Au printemps, les hirondelles arrivent.",
        u"Toi, les enfants et moi partons.",
        u"Le chien, le chat dorment.",
        u"Paul, les enfants viendront.",
    };
    VerifieSilence(phrases);
}

} // namespace
