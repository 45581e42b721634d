// Homophones by context, through the analyser over the staged French
// lexicon: "a" for "à" in the phrases of the preposition and between a
// conjugated verb and an infinitive; and what "a" rightly is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "modules/common/regles/ErrRegle.h"
#include "modules/fr/tests/GrammaireSurPhrases.h"

namespace {


class Homophones : public essais_grammaire::GrammaireSurPhrases {};

TEST_F(Homophones, AFaultReportsTheWordAndThePreposition)
{
    essais_grammaire::Faute const cas[] = {
        {"a cause de", u"Il reste a cause de la pluie.", u"a", u"Il reste à cause de la pluie."},
        {"a partir de", u"Ouvert a partir du lundi.", u"a", u"Ouvert à partir du lundi."},
        {"a peu près", u"Il en reste a peu près dix.", u"a", u"Il en reste à peu près dix."},
        {"a travers", u"Il passe a travers champs.", u"a", u"Il passe à travers champs."},
        {"between a verb and an infinitive", u"Il commence a manger.", u"a", u"Il commence à manger."},
    };
    VerifieFautes(cas, regles::kCodeHomophone);
}

TEST_F(Homophones, TheOtherHomophonesByTheirNeighbours)
{
    essais_grammaire::Faute const cas[] = {
        {"son for sont", u"Ils son partis hier.", u"son", u"Ils sont partis hier."},
        {"on for ont", u"Elles on fini le travail.", u"on", u"Elles ont fini le travail."},
        {"on for ont after a plural noun", u"Les enfants on mangé.", u"on", u"Les enfants ont mangé."},
        {"on for ont before été", u"Les routes on été fermées.", u"on", u"Les routes ont été fermées."},
        {"et for est", u"Il et parti ce matin.", u"et", u"Il est parti ce matin."},
        {"et for est before an adjective", u"Elle et partie depuis hier.", u"et", u"Elle est partie depuis hier."},
        {"sont for son", u"Il part avec sont frère.", u"sont", u"Il part avec son frère."},
        {"d'ou", u"Je ne sais pas d\u2019ou il vient.", u"d\u2019ou", u"Je ne sais pas d\u2019o\u00F9 il vient."},
    };
    VerifieFautes(cas, regles::kCodeHomophone);
}

TEST_F(Homophones, TheRightWordsReportNothing)
{
    std::u16string const phrases[] = {
        u"Ils sont partis et elles ont fini. Il est parti, elle est contente.",
        u"Il part avec son chien et sa voiture.",
        // "et" between two subjects, and "on" after a comma.
        u"Il et elle viennent. Elle et moi partons.",
        u"Ils partent, on reste.",
        // "on" after a plural noun before a conjugated verb, or after a
        // singular one (the auxiliary would be "a").
        u"Les jours où on dit non. Les enfants on les aime. L’enfant on mangé.",
        // "sont" before a feminine noun would be "sa" or "son": nothing sure.
        u"Il part avec sont amie.",
        u"Ils sont là. D\u2019où vient-il\u202F?",
    };
    VerifieSilence(phrases);
}

TEST_F(Homophones, TheVerbAvoirReportsNothing)
{
    std::u16string const phrases[] = {
        u"Il a faim et elle a peur.",
        u"Il a mangé à midi.",
        // A noun before "a": the verb or the preposition, nothing is sure.
        u"Le chat a faim, la machine a des boutons.",
        u"Ce qu’il sait a de la valeur.",
        u"Il y a peu de monde.",
    };
    VerifieSilence(phrases);
}


// Each homophone by its neighbours, and the fixed phrases written with one:
// a table of faults per pair, then the right words around it.
TEST_F(Homophones, EachPairByItsContext)
{
    essais_grammaire::Faute const cas[] = {
        {"ce for se before a verb", u"Il ce lave les mains.", u"ce", u"Il se lave les mains."},
        {"ce for se, plural", u"Ils ce battent souvent.", u"ce", u"Ils se battent souvent."},
        {"se for ce before que", u"Se que tu dis est vrai.", u"Se", u"Ce que tu dis est vrai."},
        {"c'est for s'est", u"Il c’est trompé de route.", u"c’est", u"Il s’est trompé de route."},
        {"ou for où after a place", u"Je connais la maison ou tu habites.", u"ou", u"Je connais la maison où tu habites."},
        {"ou for où after a time", u"C’est le jour ou il est parti.", u"ou", u"C’est le jour où il est parti."},
        {"ses for s'est", u"Elle ses levée tôt.", u"ses", u"Elle s’est levée tôt."},
        {"ses for s'est before a participle that is also a verb", u"Elle ses fait mal.", u"ses",
         u"Elle s’est fait mal."},
        {"ces for s'est after ça", u"Ça ces passé hier.", u"ces", u"Ça s’est passé hier."},
        {"s'est for c'est", u"S'est un ami de Paul.", u"S'est", u"C'est un ami de Paul."},
        {"ces for c'est", u"Ces une belle journée.", u"Ces", u"C’est une belle journée."},
        {"leurs before a verb", u"Je leurs donne du pain.", u"leurs", u"Je leur donne du pain."},
        {"leurs before an infinitive", u"Il faut leurs parler.", u"leurs", u"Il faut leur parler."},
        {"là before a noun", u"Il habite là maison bleue.", u"là", u"Il habite la maison bleue."},
        {"la for là before où", u"Elle ira la où tu vas.", u"la", u"Elle ira là où tu vas."},
        {"-la after a demonstrative", u"Ce jour-la, il pleuvait.", u"jour-la", u"Ce jour-là, il pleuvait."},
        {"peu for peut", u"Il peu venir demain.", u"peu", u"Il peut venir demain."},
        {"peu for peux", u"Je ne peu pas venir.", u"peu", u"Je ne peux pas venir."},
        {"sa for ça before a verb", u"Sa va bien.", u"Sa", u"Ça va bien."},
        {"sa for ça at the end", u"Je veux sa.", u"sa", u"Je veux ça."},
        {"sa for ça before ne", u"Sa ne marche pas.", u"Sa", u"Ça ne marche pas."},
        {"ça for sa", u"Il prend ça voiture.", u"ça", u"Il prend sa voiture."},
        {"quant for quand", u"Quant il viendra, je partirai.", u"Quant", u"Quand il viendra, je partirai."},
        {"mes for mais", u"Il pleut, mes il sort.", u"mes", u"Il pleut, mais il sort."},
        {"mais for mes", u"Il part avec mais amis.", u"mais", u"Il part avec mes amis."},
        {"qu'elle for quelle", u"Dis-moi qu’elle heure il est.", u"qu’elle", u"Dis-moi quelle heure il est."},
        {"quelle for qu'elle", u"Je crois quelle viendra demain.", u"quelle", u"Je crois qu’elle viendra demain."},
        {"d'avantage", u"Il faut travailler d’avantage.", u"d’avantage", u"Il faut travailler davantage."},
        {"là ou", u"Il va là ou il veut.", u"ou", u"Il va là où il veut."},
        {"au moment ou", u"Au moment ou il part, il pleut.", u"ou", u"Au moment où il part, il pleut."},
        {"sont after se", u"Ils se son battus.", u"son", u"Ils se sont battus."},
        {"à for a after il", u"Je pense qu\u2019il à raison.", u"à", u"Je pense qu\u2019il a raison."},
        {"il y à", u"Il y à du monde ce soir.", u"à", u"Il y a du monde ce soir."},
        {"à before été", u"La réunion à été annulée.", u"à", u"La réunion a été annulée."},
        {"elle opening a clause", u"Il part et elle à peur.", u"à", u"Il part et elle a peur."},
        {"as for à after tu", u"Tu à raison.", u"à", u"Tu as raison."},
        {"on for ont opening the sentence", u"Ont va au parc cet après-midi.", u"Ont", u"On va au parc cet après-midi."},
        {"on for ont before ne", u"Il pleut et ont ne peut rien faire.", u"ont", u"Il pleut et on ne peut rien faire."},
        {"prêt for près before à and an infinitive", u"Je suis près à partir.", u"près", u"Je suis prêt à partir."},
        {"prêtes after elles", u"Elles sont près à signer.", u"près", u"Elles sont prêtes à signer."},
        {"prêts after a plural noun", u"Les enfants sont près à jouer.", u"près", u"Les enfants sont prêts à jouer."},
        {"as for à after tu and a pronoun", u"Je crois que tu l\u2019à vu.", u"l\u2019à", u"Je crois que tu l\u2019as vu."},
        {"leurs before the auxiliary", u"Ils leurs ont donné un cadeau.", u"leurs", u"Ils leur ont donné un cadeau."},
        {"sa before a verb no feminine word spells", u"Sa fait longtemps.", u"Sa", u"Ça fait longtemps."},
    };
    VerifieFautes(cas, regles::kCodeHomophone);
}

TEST_F(Homophones, FixedPhrasesWrittenWithAHomophone)
{
    essais_grammaire::Faute const cas[] = {
        {"un peut de", u"Il en reste un peut de pain.", u"peut", u"Il en reste un peu de pain."},
        {"à peut près", u"Il viendra à peut près à midi.", u"peut", u"Il viendra à peu près à midi."},
        {"peu à peut", u"Il avance peu à peut.", u"peut", u"Il avance peu à peu."},
        {"quand à moi", u"Quand à moi, je reste.", u"Quand", u"Quant à moi, je reste."},
        {"quand au reste", u"Quand au reste, on verra.", u"Quand", u"Quant au reste, on verra."},
        {"au fur et a mesure", u"On range au fur et a mesure.", u"a", u"On range au fur et à mesure."},
        {"ça y est", u"Sa y est, il est parti.", u"Sa", u"Ça y est, il est parti."},
        {"tous le monde", u"Tous le monde est là.", u"Tous", u"Tout le monde est là."},
        {"tous le temps", u"Il pleut tous le temps.", u"tous", u"Il pleut tout le temps."},
        {"quelque soit and a masculine noun", u"Quelque soit ton choix, je te soutiendrai.", u"Quelque",
         u"Quel que soit ton choix, je te soutiendrai."},
        {"quelque soit and a feminine noun", u"Il viendra, quelque soit la météo.", u"quelque",
         u"Il viendra, quelle que soit la météo."},
        {"quelques soient and a plural noun", u"Quelques soient les raisons, il part.", u"Quelques",
         u"Quelles que soient les raisons, il part."},
    };
    VerifieFautes(cas, regles::kCodeHomophone);
}

// "se" before a noun, "peut" after "être": the words their neighbours call for.
TEST_F(Homophones, SeBeforeANounAndPeutAfterEtre)
{
    essais_grammaire::Faute const cas[] = {
        {"se before a masculine noun", u"Se matin, il pleut.", u"Se", u"Ce matin, il pleut."},
        {"se before a vowel", u"Se arbre est grand.", u"Se", u"Cet arbre est grand."},
        {"peut before an adjective", u"Il est peut content.", u"peut", u"Il est peu content."},
        {"peut before a participle", u"Cette page est peut lue.", u"peut", u"Cette page est peu lue."},
    };
    VerifieFautes(cas, regles::kCodeHomophone);
    std::u16string const phrases[] = {
        u"Il se lève tôt. Ils se sont vus. Il s\u2019en va. Elle se le dit.",
        u"Il est peu content. Cela peut être utile. Il est peut-être content. L\u2019un peut venir.",
        u"Ils le disent tous, le monde entier le sait. Tous le savent.",
        u"Quel que soit ton choix, il viendra. Quelque peu surpris, il part. Soit quelque chose, soit rien.",
    };
    VerifieSilence(phrases);
}

TEST_F(Homophones, EachPairRightReportsNothing)
{
    std::u16string const phrases[] = {
        // ce / se
        u"Il se lave. Ce que tu dis est vrai. Ce sont mes amis. Pour ce faire, il part.",
        u"Ce livre se lit vite. Il faut ce qu’il faut.",
        // c'est / s'est / ces / ses
        u"C’est un ami. Il s’est trompé. Ces livres et ses cahiers sont là.",
        u"Il est tombé, s’est relevé et c’est reparti.",
        // leur / leurs
        u"Je leur donne leurs livres. Leurs devoirs sont faits. Il leur parle.",
        // la / là
        u"Il est là. La maison est là-bas. Elle la voit. Là, il pleut.",
        u"Il prévoit d’embaucher d’ici la fin de l’été.",
        // peu / peut / peux
        u"Il peut venir. Il mange peu. Il y a peu de monde. Je peux partir. Un peu de pain.",
        u"Il en faut peu. Peu à peu, il avance. Il viendra peut-être.",
        // sa / ça
        u"Ça va. Sa maison est grande. Je veux ça. Il range sa chambre. Ça marche.",
        u"Sa marche est lente. Sa porte ferme mal. Sa fille dort.",
        // a / à: "elle", "ça", "cela" as objects.
        u"Je pense à elle à Paris. Il a dit ça à Paul. Il a parlé de cela à sa mère. Elle est à la maison.",
        // "ont" with its subject, "ont" of a question.
        u"Ils ont faim. Les enfants ont mangé. Ont-ils mangé ? Elles ont va-et-vient.",
        // "près de" (about to), "près" of a place.
        u"Il est près de partir. Elle habite près à côté. Il est tout près. Le livre est près à la fenêtre.",
        // "tu", the participle of "se taire", and "tu" before its verb.
        u"Il s\u2019est tu à jamais. Elle s\u2019était tue à ce moment. Tu penses à lui. Tu tiens à venir.",
        // quand / quant
        u"Quand il viendra, quant à moi, je serai parti. Quant au reste, on verra.",
        u"Quand à midi il arrive, il mange.",
        // mes / mais
        u"Mes amis sont venus, mais il pleuvait. Mais il sort avec mes frères.",
        // quel / qu'elle
        u"Quelle heure est-il ? Je crois qu’elle viendra. Quel que soit le temps, il part.",
        u"Je sais quelle heure il est. Je ne sais quelle mouche l’a piqué.",
        // davantage / d'avantage
        u"Il faut travailler davantage. Il n’y a pas d’avantage à partir.",
        // ou / où
        u"Il va là où il veut. Tu viens ou tu restes ? Le jour ou la nuit.",
        u"Préfères-tu la ville ou la campagne ? Le matin ou le soir, je lis.",
        u"Il viendra dans la semaine ou nous irons le voir.",
    };
    VerifieSilence(phrases);
}

} // namespace

namespace {

class HomophoneAApresLeVerbe : public essais_grammaire::GrammaireSurPhrases {};

// "a" closing a verb's clause, past what the verb governs, is the preposition.
TEST_F(HomophoneAApresLeVerbe, AfterTheVerbAndItsComplementsItIsThePreposition)
{
    essais_grammaire::Faute const cas[] = {
        {"after a conjugated verb", u"Il travaille a la maison.", u"a", u"Il travaille à la maison."},
        {"after the verb's object", u"Ils ont reçu une prime a la fin du mois.", u"a",
         u"Ils ont reçu une prime à la fin du mois."},
        {"after an adverb", u"Les enfants ne jouent pas a la balle.", u"a", u"Les enfants ne jouent pas à la balle."},
        {"after an attribute", u"Les jours deviennent courts a la fin de l’automne.", u"a",
         u"Les jours deviennent courts à la fin de l’automne."},
        {"after an infinitive", u"Il vient pour nous aider a déménager.", u"a", u"Il vient pour nous aider à déménager."},
        {"before a name", u"Nous partirons a Lyon demain.", u"a", u"Nous partirons à Lyon demain."},
        {"before an elided article", u"Elle travaille la nuit a l’hôpital.", u"a",
         u"Elle travaille la nuit à l’hôpital."},
        {"after a participle and its auxiliary", u"Nous sommes restés a la maison.", u"a",
         u"Nous sommes restés à la maison."},
        // Not the infinitive after "avoir": the verb's object comes first.
        {"a noun's complement", u"Il achète une machine a laver.", u"a", u"Il achète une machine à laver."},
        // Past a noun or an adverb that is also a verb's form, and after "a"
        // the auxiliary, whatever the letter "a".
        {"past the auxiliary's participle", u"Il a offert un joli cadeau a sa sœur.", u"a",
         u"Il a offert un joli cadeau à sa sœur."},
        {"past plus", u"Les nuits sont plus fraîches a la montagne.", u"a", u"Les nuits sont plus fraîches à la montagne."},
        // A "que" of a conjunction leaves the clause its one verb.
        {"in a clause of chaque fois que", u"Il sourit chaque fois que sa fille chante a la radio.", u"a",
         u"Il sourit chaque fois que sa fille chante à la radio."},
        {"in a completive clause", u"Je crois que Paul travaille a la banque.", u"a",
         u"Je crois que Paul travaille à la banque."},
    };
    VerifieFautes(cas, regles::kCodeHomophone);
}

TEST_F(HomophoneAApresLeVerbe, TheAuxiliaryWithItsOwnSubjectReportsNothing)
{
    std::u16string const phrases[] = {
        // A noun subject: no verb before "a".
        u"La porte a une serrure neuve.",
        u"Le chat de la voisine a la grippe.",
        u"Chaque élève a sa place.",
        // A relative clause before the main verb.
        u"Ce que Paul dit a du sens.",
        u"L’homme que je vois a un chapeau.",
        u"Le livre que Marie lit a une couverture rouge.",
        u"Celui qui travaille a droit à une pause.",
        u"Tout ce qui brille a de la valeur.",
        // A participle after "a": the auxiliary.
        u"Ce qu’il mange a été préparé hier.",
        // An infinitive subject.
        u"Voyager a ses charmes.",
        u"Savoir lire a son prix.",
        // A pronoun, a conjunction or a sign between.
        u"Il dit qu’elle a la clé.",
        u"Il n’y a rien.",
        u"Marie travaille et a la garde des enfants.",
        u"Quand il mange, il a faim.",
        u"Il pense que tout le monde a raison.",
        // A noun that is also a verb, and Latin.
        u"Un fichier archive Debian a un nom qui se termine par .deb.",
        u"La configuration sera a priori identique, et a fortiori la sienne.",
    };
    VerifieSilence(phrases);
}

} // namespace

namespace {

class HomophonesDuQuotidien : public essais_grammaire::GrammaireSurPhrases {};

TEST_F(HomophonesDuQuotidien, EachConfusionByTheWordsAroundIt)
{
    essais_grammaire::Faute const cas[] = {
        {"ma for m'a", u"Elle ma aidé hier.", u"ma", u"Elle m’a aidé hier."},
        {"ta for t'a", u"Qui ta dit ça ?", u"ta", u"Qui t’a dit ça ?"},
        {"mes for mais before an adjective", u"Il est fort mes lent.", u"mes", u"Il est fort mais lent."},
        {"dans for d'en", u"Il vient dans parler.", u"dans", u"Il vient d’en parler."},
        {"d'en for dans", u"Il travaille d’en un bureau.", u"d’en", u"Il travaille dans un bureau."},
        {"sans for s'en", u"Il sans moque.", u"sans", u"Il s’en moque."},
        {"son for sont after a plural noun", u"Les routes son glissantes.", u"son", u"Les routes sont glissantes."},
        {"sont for son after a participle", u"Il a pris sont manteau.", u"sont", u"Il a pris son manteau."},
        {"et for est after a noun", u"Le café et froid.", u"et", u"Le café est froid."},
        {"ces for c'est", u"Ces vrai.", u"Ces", u"C’est vrai."},
        {"c'est for ces", u"Je préfère c’est gâteaux.", u"c’est", u"Je préfère ces gâteaux."},
        {"près pour", u"Tout est près pour la fête.", u"près", u"Tout est prêt pour la fête."},
        {"prêt de", u"Elle travaille prêt du port.", u"prêt", u"Elle travaille près du port."},
        {"quand à", u"Quand à lui, il part.", u"Quand", u"Quant à lui, il part."},
        {"ou after savoir", u"Je me demande ou elle travaille.", u"ou", u"Je me demande où elle travaille."},
        {"ont for on opening the sentence", u"Ont part demain.", u"Ont", u"On part demain."},
        {"ce for se", u"Il ce trompe souvent.", u"ce", u"Il se trompe souvent."},
        {"peut after très", u"Il dort très peut la nuit.", u"peut", u"Il dort très peu la nuit."},
        {"un peut de", u"Ajoute un peut de sel.", u"peut", u"Ajoute un peu de sel."},
        {"quelle after croire", u"Je crois quelle a raison.", u"quelle", u"Je crois qu’elle a raison."},
    };
    VerifieFautes(cas, regles::kCodeHomophone);
}

TEST_F(HomophonesDuQuotidien, TheRightWordsReportNothing)
{
    std::u16string const phrases[] = {
        u"Ma chérie est partie.",
        u"Ta fiancée a appelé.",
        u"Mes amis sont venus.",
        u"Mes vieux amis sont venus.",
        u"Il est parti sans dire au revoir.",
        u"Il va s’en aller demain.",
        u"Il travaille dans un bureau.",
        u"Il vient d’en parler.",
        u"Son fils est malade.",
        u"Les routes sont glissantes.",
        u"Ils sont amis depuis longtemps.",
        u"Le pain et le vin.",
        u"Le repas et le dessert sont prêts.",
        u"Le père et la mère arrivent.",
        u"Il a obtenu un prêt de la banque.",
        u"Il est prêt pour la fête.",
        u"Il habite près de la gare.",
        u"Quand au bout d’une heure il arrive, tout est fini.",
        u"Je ne sais quand partir.",
        u"Tu veux du thé ou du café ?",
        u"Je sais qu’il viendra ou qu’il appellera.",
        u"C’est vrai.",
        u"Je préfère ces gâteaux.",
        u"Je sais quelle est la réponse.",
        u"Quelle a été sa réaction ?",
        u"L’un peut venir, l’autre non.",
        u"Si peu de gens sont venus.",
    };
    VerifieSilence(phrases);
}


// The other direction of the everyday pairs, and the words around that
// leave them alone.
TEST_F(HomophonesDuQuotidien, TheOtherDirectionOfEachPair)
{
    essais_grammaire::Faute const cas[] = {
        {"ses before a noun with -ci", u"On parle de lui ses temps-ci.", u"ses", u"On parle de lui ces temps-ci."},
        {"s'est opening the sentence", u"S’est bien dommage.", u"S’est", u"C’est bien dommage."},
        {"et before an adverb and an attribute", u"Ce café et trop chaud.", u"et", u"Ce café est trop chaud."},
        {"son before a plural adjective that is also a noun", u"Mes voisins son contents.", u"son",
         u"Mes voisins sont contents."},
        {"ou after an imperative of asking", u"Dites-moi ou il habite.", u"ou", u"Dites-moi où il habite."},
        {"où between two noun phrases", u"Je prendrai le vélo où le train.", u"où",
         u"Je prendrai le vélo ou le train."},
        {"on before a negation without ne", u"On a rien compris.", u"a", u"On n’a rien compris."},
        {"m'a before a feminine noun", u"Il connaît m’a tante.", u"m’a", u"Il connaît ma tante."},
        {"ta before an invariable participle", u"Il ta souri.", u"ta", u"Il t’a souri."},
        {"mais after a participle", u"J’ai lavé mais chemises.", u"mais", u"J’ai lavé mes chemises."},
        {"quelle before être and an attribute", u"Il pense quelle est fatiguée.", u"quelle",
         u"Il pense qu’elle est fatiguée."},
        {"qu'elle before an adjective and its noun", u"Qu’elle bonne idée.", u"Qu’elle", u"Quelle bonne idée."},
        {"qu'elle before a noun and an infinitive", u"Je ne sais pas qu’elle route prendre.", u"qu’elle",
         u"Je ne sais pas quelle route prendre."},
        {"d'en after être", u"Il est d’en la cuisine.", u"d’en", u"Il est dans la cuisine."},
        {"s'en before a determiner", u"Il sort s’en ses clés.", u"s’en", u"Il sort sans ses clés."},
        {"près ending the sentence", u"Le café est près.", u"près", u"Le café est prêt."},
        {"qu'en before a subject", u"Je me demande qu’en elle rentrera.", u"qu’en",
         u"Je me demande quand elle rentrera."},
        {"à before a participle and its object", u"Le voisin à réparé ma porte.", u"à", u"Le voisin a réparé ma porte."},
        {"peu before a clitic and an infinitive", u"Je peu te prêter un stylo.", u"peu",
         u"Je peux te prêter un stylo."},
    };
    VerifieFautes(cas, regles::kCodeHomophone);
    std::u16string const phrases[] = {
        u"Ses enfants sont là. Ces jours-ci, il pleut.",
        u"Il s’est levé tôt, s’est habillé et il est parti.",
        u"Il est grand et très fort.",
        u"Son frère et sa sœur sont contents.",
        u"Dis-moi ou écris-moi demain.",
        u"La maison où le bus passe est à vendre.",
        u"On a pas mal de travail. On n’a rien vu. On a plus de temps.",
        u"Il m’a vu. Ma tante m’a appelé.",
        u"Il est riche mais malheureux. Il a lavé, mais chemises et draps restent sales.",
        u"Je sais quelle est la bonne route.",
        u"Il s’en va. Il sort sans ses clés.",
        u"Il habite tout près. Le café est prêt.",
        u"Qu’en penses-tu ? Ce n’est qu’en partant qu’il a compris.",
        u"Il y a peu de gens. Je peux te prêter un stylo.",
        u"Le colis à envoyer est prêt. La machine à laver la vaisselle est neuve.",
    };
    VerifieSilence(phrases);
}

class HomophonesEntreAttributs : public essais_grammaire::GrammaireSurPhrases {};

// Between two attributes of one "être", the conjunction; "Se" before a noun
// opening the sentence; "à" between a verbless noun phrase and a number.
TEST_F(HomophonesEntreAttributs, TheWordBetweenTwoAttributesAndOtherOpenings)
{
    essais_grammaire::Faute const cas[] = {
        {"est for et after a pronoun", u"Il est grand est fort.", u"est", u"Il est grand et fort."},
        {"est for et after a noun phrase", u"La salle est claire est calme.", u"est", u"La salle est claire et calme."},
        {"mes for mais between attributes", u"Il est gentil mes distrait.", u"mes", u"Il est gentil mais distrait."},
        {"se for ce before a noun only", u"Se matin, il pleuvait.", u"Se", u"Ce matin, il pleuvait."},
        {"se for ce before a noun and a verb", u"Se livre est passionnant.", u"Se", u"Ce livre est passionnant."},
        {"à for a before a number", u"Mon père à cinquante ans.", u"à", u"Mon père a cinquante ans."},
    };
    VerifieFautes(cas, regles::kCodeHomophone);
    std::u16string const phrases[] = {
        u"Ce qui est vrai est vrai.",
        u"Il est grand et fort.",
        u"Elle est gentille mais distraite.",
        u"Se promener est agréable.",
        u"Se lever tôt est difficile.",
        u"Mon voyage à Paris.",
        u"Mon père a cinquante ans.",
        u"Ma maison à vendre.",
        u"Il est parti à vingt ans.",
    };
    VerifieSilence(phrases);
}


// "où" after a place before its clause, "ces" and "c'est" by the noun's
// number, "et" between two objects, "est" before a noun that ends the
// sentence, "jusqu'à".
TEST_F(HomophonesEntreAttributs, PlacesObjectsAndTheNumberOfTheNoun)
{
    essais_grammaire::Faute const cas[] = {
        {"ou after a place, nous and its verb", u"Le village ou nous passons l\u2019été se trouve près d\u2019un lac.",
         u"ou", u"Le village où nous passons l\u2019été se trouve près d\u2019un lac."},
        {"ou after a place, a reflexive nous", u"La rivière ou nous nous baignions est polluée.", u"ou",
         u"La rivière où nous nous baignions est polluée."},
        {"ou after a place, a noun phrase and its verb", u"Je connais un restaurant ou les plats sont délicieux.",
         u"ou", u"Je connais un restaurant où les plats sont délicieux."},
        {"c'est before a plural noun", u"J\u2019aime beaucoup c\u2019est chaussures.", u"c\u2019est",
         u"J\u2019aime beaucoup ces chaussures."},
        {"ces before a singular noun and que", u"Ces dommage que tu partes.", u"Ces",
         u"C\u2019est dommage que tu partes."},
        {"est between two objects", u"J\u2019ai acheté du pain est du fromage.", u"est",
         u"J\u2019ai acheté du pain et du fromage."},
        {"et before a noun ending the sentence", u"Mon frère et médecin.", u"et", u"Mon frère est médecin."},
        {"et after a noun that is also a verb", u"La soupe et chaude.", u"et", u"La soupe est chaude."},
        {"jusqu'a", u"Elle reste jusqu\u2019a la fermeture.", u"jusqu\u2019a", u"Elle reste jusqu\u2019à la fermeture."},
        // "professeur" is also stored as an abbreviation.
        {"sont before a noun also an abbreviation", u"Il a appelé sont professeur.", u"sont",
         u"Il a appelé son professeur."},
    };
    VerifieFautes(cas, regles::kCodeHomophone);
    std::u16string const phrases[] = {
        u"Tu préfères le musée ou le parc ?",
        u"Nous irons au musée ou nous resterons ici.",
        u"Le village où nous passons l\u2019été se trouve près d\u2019un lac.",
        u"Celui qui a un chat est un homme heureux.",
        u"Ce qu\u2019il a acheté est du pain.",
        u"C\u2019est dommage que tu partes.",
        u"Ces enfants que tu connais sont partis.",
        u"C\u2019est vacances demain.",
        u"Mon frère et moi.",
        u"Le père et la mère.",
        u"J\u2019ai un chat et un chien.",
    };
    VerifieSilence(phrases);
}

} // namespace

namespace {

class HomophonesAutourDuSujet : public essais_grammaire::GrammaireSurPhrases {};

// The confusions that a noun-phrase subject, a sentence's opening or a fixed
// phrase decides: "à" and "on" where "avoir" belongs, "son" past an adverb or
// before a participle that is also a conjugated form, "m'a" opening the
// sentence, "peu"/"peut" by the verb before, "s'en" in the preposition's
// phrases, "prêt" for "près" after "être", "quand"/"quant" and "qu'en"
// opening the sentence; then the look-alikes that stay.
TEST_F(HomophonesAutourDuSujet, TheSubjectAndTheOpeningDecide)
{
    essais_grammaire::Faute const cas[] = {
        {"à before a number after a noun that is also a verb", u"Ma cousine à trois enfants.", u"à",
         u"Ma cousine a trois enfants."},
        {"à before the noun of avoir tort", u"Mon oncle à tort.", u"à", u"Mon oncle a tort."},
        {"on past an adverb before faim", u"Les invités on toujours faim.", u"on", u"Les invités ont toujours faim."},
        {"on before raison", u"Nos voisins on raison.", u"on", u"Nos voisins ont raison."},
        {"on past an adverb before a participle", u"Les élèves on déjà fini.", u"on", u"Les élèves ont déjà fini."},
        {"son past an adverb of degree", u"Les élèves son très fatigués.", u"son", u"Les élèves sont très fatigués."},
        {"son before a participle that is also a past tense", u"Les garçons son sortis.", u"son",
         u"Les garçons sont sortis."},
        {"m'a opening the sentence", u"M\u2019a tante arrive demain.", u"M\u2019a", u"Ma tante arrive demain."},
        {"t'a opening the sentence", u"T\u2019a voiture est garée devant.", u"T\u2019a",
         u"Ta voiture est garée devant."},
        {"peu after a noun subject", u"Le voisin peu garder le chat.", u"peu", u"Le voisin peut garder le chat."},
        {"peut after a conjugated verb before de", u"Nous avons peut d\u2019argent.", u"peut",
         u"Nous avons peu d\u2019argent."},
        {"s'en cesse", u"Il travaille s\u2019en cesse.", u"s\u2019en", u"Il travaille sans cesse."},
        {"s'en jamais before an infinitive", u"Il mange s\u2019en jamais grossir.", u"s\u2019en",
         u"Il mange sans jamais grossir."},
        {"prêt de after être", u"Il est prêt de la sortie.", u"prêt", u"Il est près de la sortie."},
        {"quand au opening the sentence", u"Quand au dessert, il est offert.", u"Quand",
         u"Quant au dessert, il est offert."},
        {"quand à and a noun phrase", u"Quand à ma voiture, elle est au garage.", u"Quand",
         u"Quant à ma voiture, elle est au garage."},
        {"qu'en opening the sentence", u"Qu\u2019en il fait beau, on sort.", u"Qu\u2019en",
         u"Quand il fait beau, on sort."},
    };
    VerifieFautes(cas, regles::kCodeHomophone);
    std::u16string const phrases[] = {
        u"Mon frère à Paris, ma sœur à Lyon.",
        u"Un café à deux euros.",
        u"Une chambre à deux lits.",
        u"Mon billet à vingt euros.",
        u"Mon père a tort et ma mère a raison.",
        u"Les jours où on a faim sont longs.",
        u"Les enfants, on les aime.",
        u"Ils sont partis à raison de deux par jour.",
        u"Paul s\u2019en doute un peu.",
        u"Il ne s\u2019en est jamais remis.",
        u"Il s\u2019en va sans cesse.",
        u"Il est prêt à partir.",
        u"Il peut de nouveau marcher.",
        u"Elle a pu de justesse prendre le train.",
        u"Quand à la fin il parle, tout le monde écoute.",
        u"Qu\u2019en pensez-vous ?",
        u"Ce n\u2019est qu\u2019en travaillant qu\u2019on réussit.",
        u"Ma tante m\u2019a prêté sa voiture.",
        u"Son frère est très gentil.",
    };
    VerifieSilence(phrases);
}

} // namespace

namespace {

class HomophonesDuQuotidienSuite : public essais_grammaire::GrammaireSurPhrases {};

// More of the everyday confusions, each by the words around it: "à" before a
// partitive after a possessive subject, "où" between two words of one kind,
// "c'est" past an adverb, "ces" opening the sentence before a plural noun and
// its verb, "et" between two subjects or two weather words, "son" before a
// preposition, "sont" before a noun that is also a verb, "ont" before a
// clitic, "m'a" before a noun that is also a verb, "peu" past an elided
// clitic and after a verb that is also a noun.
TEST_F(HomophonesDuQuotidienSuite, MoreConfusionsByTheirNeighbours)
{
    essais_grammaire::Faute const cas[] = {
        {"à before a partitive", u"Ma sœur à de la chance.", u"à", u"Ma sœur a de la chance."},
        {"où between two phrases of one preposition", u"Il paie par chèque où par carte.", u"où",
         u"Il paie par chèque ou par carte."},
        {"où between two days", u"Je passe mardi où jeudi.", u"où", u"Je passe mardi ou jeudi."},
        {"ses past an adverb before an adjective", u"Ses trop gentil de ta part.", u"Ses",
         u"C\u2019est trop gentil de ta part."},
        {"c'est opening the sentence before a plural noun", u"C\u2019est voisins sont bruyants.", u"C\u2019est",
         u"Ces voisins sont bruyants."},
        {"est between two subjects", u"Le chat est la souris jouent.", u"est", u"Le chat et la souris jouent."},
        {"et past an adverb after elle", u"Elle et vraiment heureuse.", u"et", u"Elle est vraiment heureuse."},
        {"est between two weather words", u"Il fait chaud est sec.", u"est", u"Il fait chaud et sec."},
        {"son before a preposition", u"Les élèves son en classe.", u"son", u"Les élèves sont en classe."},
        {"sont before a noun that is also a verb", u"Il a rangé sont livre.", u"sont", u"Il a rangé son livre."},
        {"ont before a reflexive", u"Ont s\u2019amuse bien ici.", u"Ont", u"On s\u2019amuse bien ici."},
        {"m'a before a noun that is also a verb", u"J\u2019ai lavé m\u2019a tasse.", u"m\u2019a",
         u"J\u2019ai lavé ma tasse."},
        {"peu past an elided clitic", u"Je peu l\u2019aider demain.", u"peu", u"Je peux l\u2019aider demain."},
        {"peut de after a verb that is also a noun", u"Il reste peut d\u2019espoir.", u"peut",
         u"Il reste peu d\u2019espoir."},
    };
    VerifieFautes(cas, regles::kCodeHomophone);
    std::u16string const phrases[] = {
        u"Mon oncle à Paris, ma tante à Nice.",
        u"Il vient mardi ou jeudi.",
        u"Le jour où il part, je pars.",
        u"Le livre est la clé du succès.",
        u"On s\u2019amuse bien ici.",
        u"Il m\u2019a parlé de ma tasse.",
        u"Elle et moi sommes contentes.",
        u"Il fait chaud et il est tard.",
        u"Ses enfants sont grands.",
        u"Les élèves sont en classe et leurs parents attendent.",
    };
    VerifieSilence(phrases);
}

} // namespace

namespace {

class HomophonesDesMessages : public essais_grammaire::GrammaireSurPhrases {};

// "ou" before the second term of a choice that ends the sentence, "c'est"
// before "pas" and an adjective, "et" between two objects of a verb with
// its subject pronoun, "en" before an infinitive after "falloir" or
// "pouvoir", "prêt" agreed with a noun subject of the feminine.
TEST_F(HomophonesDesMessages, TheChoiceTheNegationAndTheSubject)
{
    essais_grammaire::Faute const cas[] = {
        {"où before demain", u"On se voit lundi où demain.", u"où", u"On se voit lundi ou demain."},
        {"où before pas", u"Tu viens avec nous où pas ?", u"où", u"Tu viens avec nous ou pas ?"},
        {"ces before pas", u"Ces pas vrai, il ment.", u"Ces", u"C\u2019est pas vrai, il ment."},
        {"est between two objects", u"Il a une sœur est un frère.", u"est", u"Il a une sœur et un frère."},
        {"dans after pouvoir", u"Tu peux dans parler à ta mère.", u"dans", u"Tu peux en parler à ta mère."},
        {"près after a feminine noun", u"Les tartes sont près pour le goûter.", u"près",
         u"Les tartes sont prêtes pour le goûter."},
        {"ou before an inverted pronoun", u"Ou vas-tu ce soir ?", u"Ou", u"Où vas-tu ce soir ?"},
        {"où between two adjectives", u"Il le veut grand où petit.", u"où", u"Il le veut grand ou petit."},
        {"ses before an adverb", u"Ses bien dommage pour lui.", u"Ses", u"C’est bien dommage pour lui."},
        {"ces before à", u"Ces à vous de décider.", u"Ces", u"C’est à vous de décider."},
        {"et before a preposition of place", u"La clé et sous le paillasson.", u"et", u"La clé est sous le paillasson."},
        {"prête de", u"La boulangerie est prête de la gare.", u"prête", u"La boulangerie est près de la gare."},
        {"ou opening a question before être", u"Ou sont rangées les assiettes ?", u"Ou",
         u"Où sont rangées les assiettes ?"},
        {"où between two indefinite noun phrases", u"Je prendrai une tarte où une glace.", u"où",
         u"Je prendrai une tarte ou une glace."},
        {"se sont opening the sentence", u"Se sont nos voisins du dessus.", u"Se", u"Ce sont nos voisins du dessus."},
        {"quant est-ce", u"Quant est-ce que le train part ?", u"Quant", u"Quand est-ce que le train part ?"},
        {"qu'en after a noun", u"Il a peur qu’en il fait nuit.", u"qu’en", u"Il a peur quand il fait nuit."},
        {"on after a plural noun phrase", u"Mes parents on une maison à la mer.", u"on",
         u"Mes parents ont une maison à la mer."},
    };
    VerifieFautes(cas, regles::kCodeHomophone);
    std::u16string const phrases[] = {
        u"C\u2019est maintenant ou jamais.",
        u"Le jour où demain sera hier.",
        u"Il vient d\u2019en parler.",
        u"Ces pas lourds résonnent dans le couloir.",
        u"Elle dit qu\u2019un vélo est une machine.",
        u"Les gâteaux sont prêts pour le goûter.",
        u"Le pays où vert et bleu se mêlent.",
        u"Ses à-côtés sont nombreux.",
        u"La clé et la serrure sont sous le paillasson.",
        u"Elle est prête à partir.",
        u"Ou bien tu viens, ou bien tu pars.",
        u"Ce sont nos voisins du dessus.",
        u"Les enfants, on les aime.",
        u"Qu’en pense-t-elle ?",
    };
    VerifieSilence(phrases);
}

} // namespace

namespace {

class HomophonesDesLettres : public essais_grammaire::GrammaireSurPhrases {};

// "à" after "c'est" and for "avoir" after the opening noun phrase before
// "mal" or a participle; "s'est" after a noun subject; "son" opening the
// sentence; "peu" after a verb; "qu'elle" after a verb that is also a noun;
// "sans"/"s'en" both ways; "près"/"prêt"; "qu'en penser"; "est" before an
// attribute and a name.
TEST_F(HomophonesDesLettres, EachConfusionOfTheLetters)
{
    essais_grammaire::Faute const cas[] = {
        {"a after c'est", u"C’est a vous de choisir.", u"a", u"C’est à vous de choisir."},
        {"a after c'était", u"C’était a lui de répondre.", u"a", u"C’était à lui de répondre."},
        {"à before mal", u"Mon frère à mal aux dents.", u"à", u"Mon frère a mal aux dents."},
        {"à before a participle and a preposition", u"Le spectacle à commencé en retard.", u"à",
         u"Le spectacle a commencé en retard."},
        {"c'est after a noun subject", u"Le plombier c’est trompé de rue.", u"c’est",
         u"Le plombier s’est trompé de rue."},
        {"sont opening the sentence", u"Sont vélo est cassé.", u"Sont", u"Son vélo est cassé."},
        {"peut after a verb", u"Il travaille peut le dimanche.", u"peut", u"Il travaille peu le dimanche."},
        {"peut ending the sentence", u"Elle dort peut.", u"peut", u"Elle dort peu."},
        {"quelle after dit", u"Mon amie dit quelle passera demain.", u"quelle", u"Mon amie dit qu’elle passera demain."},
        {"sans after a noun subject", u"Mon frère sans occupe.", u"sans", u"Mon frère s’en occupe."},
        {"s'en before dire", u"Il est parti s’en dire au revoir.", u"s’en", u"Il est parti sans dire au revoir."},
        {"s'en before prendre without à", u"Il est sorti s’en prendre ses clés.", u"s’en",
         u"Il est sorti sans prendre ses clés."},
        {"prêt after an infinitive", u"Viens t’asseoir prêt de la fenêtre.", u"prêt",
         u"Viens t’asseoir près de la fenêtre."},
        {"prêt after a noun", u"J’ai laissé la valise prêt du lit.", u"prêt", u"J’ai laissé la valise près du lit."},
        {"près depuis", u"Le déjeuner est près depuis midi.", u"près", u"Le déjeuner est prêt depuis midi."},
        {"quand penser", u"Je ne sais pas quand penser.", u"quand", u"Je ne sais pas qu’en penser."},
        {"qu'elle before an adjective and a noun that is also a participle", u"Qu’elle belle surprise !", u"Qu’elle",
         u"Quelle belle surprise !"},
        {"près dans a number of minutes", u"Le café sera près dans cinq minutes.", u"près",
         u"Le café sera prêt dans cinq minutes."},
        {"prêt after an imperative", u"Mets-toi prêt de la porte.", u"prêt", u"Mets-toi près de la porte."},
        {"ou after a place before a compound noun and its verb", u"La maison ou mon grand-père est né a été vendue.",
         u"ou", u"La maison où mon grand-père est né a été vendue."},
        {"ou before an auxiliary and its participle", u"Le jour ou ma belle-sœur a accouché, il neigeait.", u"ou",
         u"Le jour où ma belle-sœur a accouché, il neigeait."},
        {"ces after chacun", u"Chacune a ces habitudes.", u"ces", u"Chacune a ses habitudes."},
    };
    VerifieFautes(cas, regles::kCodeHomophone);
    std::u16string const phrases[] = {
        u"C’est a priori la bonne adresse.",
        u"Le train à vapeur est arrivé.",
        u"Le verre à moitié vide est sur la table.",
        u"La machine à laver est en panne.",
        u"Le chat c’est le roi de la maison.",
        u"Il a peu de temps.",
        u"Il mange peut-être chez lui.",
        u"Il travaille, peut le faire et le fera.",
        u"Quelle peut être la raison ?",
        u"Il faut s’en aller.",
        u"Elle doit s’en occuper.",
        u"Il est parti s’en occuper.",
        u"Elle est venue s’en prendre à lui.",
        u"Ils sont venus s’en parler.",
        u"Il a obtenu un prêt de la banque.",
        u"Sans cesse, il répète la même chose.",
        u"Je ne sais pas quand partir.",
        u"Je ne sais pas quand penser à lui écrire.",
        u"Ma sœur et amie Claire est venue.",
        u"Ils sont à peu près prêts.",
        u"La gare est tout près.",
        u"Sont-ils arrivés ?",
        u"Qu’elle soit heureuse, c’est tout.",
        u"La pharmacie est près, dans la rue voisine.",
        u"Mets-toi prête à partir.",
        u"Je prendrai la salle ou le bureau.",
        u"Il faut choisir la ville ou la campagne.",
        u"Chacun a vu ces films.",
    };
    VerifieSilence(phrases);
}

} // namespace

namespace {

class HomophonesDuCourrier : public essais_grammaire::GrammaireSurPhrases {};

// "qu'en est-il de"; "peu" after a verb with a noun subject, before a
// preposition; "peux" before "rien" and its infinitive; "sont" past the
// complement of the opening plural noun; "est" when the verb of the other
// clause lies past a comma; "et" between two objects of the verb that opens
// the sentence; "ce" before "n'"; "c'est" for "ses" before "vraiment" and an
// adjective that no noun follows; "son" opening the sentence before a noun
// that is also an adjective and a verb.
TEST_F(HomophonesDuCourrier, EachConfusionOfTheMail)
{
    essais_grammaire::Faute const cas[] = {
        {"quand est-il de", u"Quand est-il de ton dossier d’inscription ?", u"Quand",
         u"Qu’en est-il de ton dossier d’inscription ?"},
        {"peut after a verb and a noun subject", u"Mon oncle chante peut le soir.", u"peut",
         u"Mon oncle chante peu le soir."},
        {"peut before a preposition", u"Mon fils dort peut à la crèche.", u"peut", u"Mon fils dort peu à la crèche."},
        {"peu before rien", u"Je ne peu rien promettre.", u"peu", u"Je ne peux rien promettre."},
        {"son past a complement", u"Les enfants du voisin son partis.", u"son",
         u"Les enfants du voisin sont partis."},
        {"et before a comma and a clause", u"Le bain et chaud, tu peux y aller.", u"et",
         u"Le bain est chaud, tu peux y aller."},
        {"est between two objects after an opening verb", u"Prends des poires est du raisin.", u"est",
         u"Prends des poires et du raisin."},
        {"se before n'", u"Se n’était pas prévu.", u"Se", u"Ce n’était pas prévu."},
        {"ses before vraiment and an adjective of both numbers", u"Ses vraiment sympa de ta part.", u"Ses",
         u"C’est vraiment sympa de ta part."},
        {"sont opening before a noun that is also an adjective", u"Sont voisin travaille la nuit.", u"Sont",
         u"Son voisin travaille la nuit."},
    };
    VerifieFautes(cas, regles::kCodeHomophone);
    std::u16string const phrases[] = {
        u"Quand est-il de retour ?",
        u"Quand est-elle de garde ?",
        u"Mon oncle chante peu le soir.",
        u"Mon voisin peut sortir le soir.",
        u"Je ne peux rien promettre.",
        u"Je ne sais rien, peu importe.",
        u"Les enfants du voisin sont partis.",
        u"Prends des poires et du raisin.",
        u"Le bain et la douche sont chauds, tu peux y aller.",
        u"Marie et Paul, tu les connais.",
        u"Il ne se lève pas avant midi.",
        u"Sont venus les voisins du dessus.",
        u"Ses vraiment nombreux amis sont venus.",
    };
    VerifieSilence(phrases);
}

} // namespace
