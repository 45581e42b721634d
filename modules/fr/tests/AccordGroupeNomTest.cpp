// Agreement in number inside the noun phrase, through the analyser over the
// staged French lexicon: what each faulty sentence reports and the sentence
// its proposal gives, and correct sentences that report nothing.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/settings/Reglage.h"
#include "modules/common/module/ReglagesModule.h"
#include "modules/common/regles/ErrRegle.h"
#include "modules/fr/tests/GrammaireSurPhrases.h"

namespace {

class AccordGroupeNom : public essais_grammaire::GrammaireSurPhrases {};

TEST_F(AccordGroupeNom, AFaultReportsItsWordAndTheCorrectedSentence)
{
    essais_grammaire::Faute const cas[] = {
        {"a plural determiner and a singular noun", u"Les chat dorment.", u"chat", u"Les chats dorment."},
        {"the plural in -aux", u"Il range les journal du matin.", u"journal", u"Il range les journaux du matin."},
        {"a possessive", u"Elle appelle ses ami ce soir.", u"ami", u"Elle appelle ses amis ce soir."},
        {"a singular determiner and a plural noun", u"Il mange une pommes.", u"pommes", u"Il mange une pomme."},
        {"a demonstrative", u"Cette maisons est grande.", u"maisons", u"Cette maison est grande."},
        {"an adjective after a plural noun", u"Je cueille des fleurs rouge.", u"rouge",
         u"Je cueille des fleurs rouges."},
        {"a feminine adjective after a feminine noun", u"Il voit les voitures blanche.", u"blanche",
         u"Il voit les voitures blanches."},
        {"an adjective after a singular noun", u"Il a une voiture blanches.", u"blanches", u"Il a une voiture blanche."},
        {"the noun after an adjective", u"Il a vu les petits chat.", u"chat", u"Il a vu les petits chats."},
        // "robes" is also "tu robes", which no noun phrase is the subject of.
        {"a noun also a verb of tu, after an adjective", u"Elle a acheté une belle robes.", u"robes",
         u"Elle a acheté une belle robe."},
        {"a noun of colour stays invariable", u"Il a des yeux marrons.", u"marrons", u"Il a des yeux marron."},
    };
    VerifieFautes(cas, regles::kCodeAccordNombreGN);
}

TEST_F(AccordGroupeNom, AnAdjectiveTakesTheGenderOfItsNoun)
{
    essais_grammaire::Faute const cas[] = {
        {"before a feminine noun", u"Ils habitent une grand maison.", u"grand", u"Ils habitent une grande maison."},
        {"before a masculine noun", u"C\u2019est un petite chat.", u"petite", u"C\u2019est un petit chat."},
        {"in the plural", u"Elle a vu des grands maisons.", u"grands", u"Elle a vu des grandes maisons."},
        {"after a feminine noun", u"Elle porte une robe blanc.", u"blanc", u"Elle porte une robe blanche."},
        {"after a masculine noun", u"Il a un chat noire.", u"noire", u"Il a un chat noir."},
        // The determiner of the noun's gender; before a vowel, "cet" and
        // "mon" where the noun's first sound asks for them.
        {"un before a feminine noun", u"Il habite un maison.", u"un", u"Il habite une maison."},
        {"une before a masculine noun", u"Il a une chat.", u"une", u"Il a un chat."},
        {"la before a masculine noun", u"La garçon joue.", u"La", u"Le garçon joue."},
        {"le before a feminine noun", u"Le voiture est rouge.", u"Le", u"La voiture est rouge."},
        {"cette before a masculine vowel", u"Cette arbre est grand.", u"Cette", u"Cet arbre est grand."},
        {"ce before a feminine noun", u"Ce voiture roule vite.", u"Ce", u"Cette voiture roule vite."},
        {"ma before a masculine vowel", u"Ma ami est venu.", u"Ma", u"Mon ami est venu."},
        {"son before a feminine consonant", u"Son maison est loin.", u"Son", u"Sa maison est loin."},
        {"the determiner past an agreeing adjective", u"Il lit un belle histoire.", u"un",
         u"Il lit une belle histoire."},
    };
    VerifieFautes(cas, regles::kCodeAccordGenreGN);
    // "leur" and "quel" written for their other form are filed with the
    // homophones, whose guide articles explain them.
    essais_grammaire::Faute const homophones[] = {
        {"leur before a plural noun", u"Leur parents sont gentils.", u"Leur", u"Leurs parents sont gentils."},
        // "quel" has a gender in both numbers.
        {"quel before an adjective and its noun", u"Quel belle journée !", u"Quel", u"Quelle belle journée !"},
        {"quelle before a masculine noun", u"Quelle dommage !", u"Quelle", u"Quel dommage !"},
        {"quel inside the sentence", u"Il ne sait pas quel route prendre.", u"quel",
         u"Il ne sait pas quelle route prendre."},
        {"quelles in the plural", u"Quelles beaux jardins !", u"Quelles", u"Quels beaux jardins !"},
    };
    VerifieFautes(homophones, regles::kCodeHomophone);
    std::u16string const phrases[] = {
        u"Quelle belle journée ! Quel dommage. Quels beaux jardins ! Quelles histoires.",
        // Before a verb it is an attribute; "tel quel" is no determiner.
        u"Quelle est ta couleur ? Quels sont tes amis ? Quelle que soit la raison.",
        u"Le fichier est copié tel quel. Les fichiers sont gardés tels quels dans le dossier.",
    };
    VerifieSilence(phrases);
}

TEST_F(AccordGroupeNom, GenderThatCannotBeToldReportsNothing)
{
    std::u16string const phrases[] = {
        u"Une grande maison et un petit chat.",
        u"Une robe blanche, un chat noir, des fleurs rouges.",
        // Adjectives of both genders, nouns of both genders.
        u"Une voiture rapide et un élève sage.",
        // Nouns whose adjectives take the other gender.
        u"Les vieilles gens et les grandes orgues.",
        // A noun in apposition after the noun.
        u"Une femme médecin et un homme grenouille.",
        // "mon" before a feminine vowel; an h the table decides; nouns of
        // both genders or of a floating one; "la" a pronoun; a company's SA.
        u"Mon amie et son école. Le livre et la livre. Un élève et une élève.",
        u"Cette histoire, le hibou et la hache. Une socket et un socket. Un après-midi et une après-midi.",
        u"Le paquet la déclarant est là. Falcot SA vend du matériel.",
    };
    VerifieSilence(phrases);
}

// Sentences where the determiner and the noun agree, or where the words
// cannot be told for sure, report nothing.
TEST_F(AccordGroupeNom, CorrectOrUncertainSentencesReportNothing)
{
    std::u16string const phrases[] = {
        u"Les chats dorment au soleil.",
        u"Une maison blanche se dresse sur la colline.",
        u"Des fleurs rouges ornent les fenêtres.",
        // Invariable nouns and nouns of both numbers.
        u"Les prix montent, le temps passe, les souris dansent.",
        u"Il a vingt et un ans et trente et une pages à lire.",
        // "les" and "leur" as pronouns before a verb.
        u"Je les mange et je leur parle.",
        // A name, a title in capitals, a word with digits.
        u"Les Dupont arrivent demain.",
        u"LES CHAT DORMENT",
        u"Les mp3 sont rangés.",
        // Punctuation between the words.
        u"Il prend les, enfin, chat.",
        // A word the lexicon lacks.
        u"Les gloubiboulga sont là.",
        // An adjective of those before their noun, last in the sentence.
        u"Ce sont toujours les mêmes",
        u"Ce sont les mêmes.",
        // Found on Debian's documents: an adjective of the first noun after
        // a complement, a compound, nouns in apposition, coordinated
        // adjectives before their noun.
        u"Vous pouvez effectuer les opérations d\u2019administration du système suivantes.",
        u"Il offre un environnement multi-utilisateurs.",
        u"Voici quelques raccourcis clavier et le menu fichiers.",
        u"Il offre une interface utilisateur en mode texte.",
        u"C\u2019est expliqué dans les quatrième et cinquième points du contrat.",
        // Adjectives in the singular, coordinated after a plural noun, each
        // qualify one of its things (the second found on Debian's reference).
        u"Les langues française et anglaise sont proches.",
        u"Il suit les distributions stable et testing.",
        u"Les versions stable ou instable conviennent.",
        // "son" the noun before its adjective.
        u"Les systèmes de son modernes ont de nombreuses sorties.",
        // Nouns of colour, and the colours that agree.
        u"Des rubans orange, des yeux marron, des joues roses.",
        // The adjective's noun has both numbers: nothing sure.
        u"Le pays voisin est beau.",
        // An adjective that is also a noun, and the verb of the third person
        // after it.
        u"Une belle dort. Les petits portent les sacs. Une jeune marche seule.",
        // Code quoted in prose.
        u"Tapez les chat = 1; dans le terminal.",
        // A sentence without letters, and one word.
        u"1 2 3 ?",
        u"Les",
    };
    VerifieSilence(phrases);
}

// The setting switches the family off, and the grammar as a whole.
// Opening the sentence, "les" is the determiner before a conjugated verb's
// spelling, and may be the pronoun before an infinitive.
TEST_F(AccordGroupeNom, TheDeterminerOpeningTheSentence)
{
    essais_grammaire::Faute const cas[] = {
        {"a noun that is also a verb", u"Les nuit étoilées attirent les curieux.", u"nuit",
         u"Les nuits étoilées attirent les curieux."},
        {"a noun that is also a present participle", u"Les habitant du quartier dansent.", u"habitant",
         u"Les habitants du quartier dansent."},
        {"after a verb", u"Les lettres inquiètent les habitant du village.", u"habitant",
         u"Les lettres inquiètent les habitants du village."},
    };
    VerifieFautes(cas, regles::kCodeAccordNombreGN);
    std::u16string const phrases[] = {
        u"Les voir partir lui fait de la peine.",
        u"Il connaît le quartier en les habitant depuis longtemps.",
        u"Les nuits étoilées attirent les curieux.",
    };
    VerifieSilence(phrases);
}

// Where the words before cannot tell a determiner from a pronoun ("et les
// porte", against "Paul les porte"), the reading choice settles it from
// the words around, or the family says nothing.
TEST_F(AccordGroupeNom, TheReadingChoiceSettlesADeterminerThatMayBeAPronoun)
{
    essais_grammaire::Faute const cas[] = {
        {"after a conjunction", u"Quand les porte sont fermées, il fait chaud.", u"porte",
         u"Quand les portes sont fermées, il fait chaud."},
        {"after a coordinating conjunction", u"Il ouvre la fenêtre et les porte grincent.", u"porte",
         u"Il ouvre la fenêtre et les portes grincent."},
    };
    VerifieFautes(cas, regles::kCodeAccordNombreGN);
    std::u16string const phrases[] = {
        u"Paul les porte chaque matin.",
        u"Le garçon les ferme avec soin.",
        u"Marie les montre à ses amis.",
        u"Quand il les porte, il sourit.",
        u"Les enfants les ferment avec soin.",
        u"Le vent les porte vers la mer.",
    };
    VerifieSilence(phrases);
}

TEST_F(AccordGroupeNom, TheSettingsSwitchTheFamilyOff)
{
    if (reglages->DonneReglagesMonolingues(eLangue::Francais) == nullptr)
        reglages->AjouteReglagesMonolingues(std::make_unique<modules::ReglagesModule>(eLangue::Francais), false);
    auto const cle = [](char16_t const *nom) {
        return reglages->ReglagePourNomEtLangue(UniChaine(nom), eLangue::Francais);
    };
    Reglage *famille = cle(u"reglages/fr/grammaire/accordGroupeNom");
    Reglage *grammaire = cle(u"reglages/fr/grammaire");
    ASSERT_NE(famille, nullptr);
    ASSERT_NE(grammaire, nullptr);
    EXPECT_EQ(Grammaire(u"Les chat dorment.").size(), 1u);
    famille->MetsValeur(false);
    EXPECT_EQ(Grammaire(u"Les chat dorment.").size(), 0u);
    famille->MetsValeur(true);
    grammaire->MetsValeur(false);
    EXPECT_EQ(Grammaire(u"Les chat dorment.").size(), 0u);
    grammaire->MetsValeur(true);
    EXPECT_EQ(Grammaire(u"Les chat dorment.").size(), 1u);
}

} // namespace

namespace {

class NombresCardinaux : public essais_grammaire::GrammaireSurPhrases {};

TEST_F(NombresCardinaux, ANumberOfTwoOrMoreCountsItsNounInThePlural)
{
    essais_grammaire::Faute const cas[] = {
        {"in letters", u"Il a mangé trois pomme.", u"pomme", u"Il a mangé trois pommes."},
        {"a noun that is also a verb", u"J’ai acheté deux livre.", u"livre", u"J’ai acheté deux livres."},
        {"a compound number", u"Elle a vingt-deux élève.", u"élève", u"Elle a vingt-deux élèves."},
        {"in figures", u"Il reste 12 place dans le car.", u"place", u"Il reste 12 places dans le car."},
        {"in figures at the end", u"La salle compte 30 chaise.", u"chaise", u"La salle compte 30 chaises."},
        {"opening the sentence", u"Deux heure plus tard, il dormait.", u"heure", u"Deux heures plus tard, il dormait."},
        {"after a preposition that is also a noun", u"Il revient dans deux mois ou dans quatre année.", u"année",
         u"Il revient dans deux mois ou dans quatre années."},
        {"after a participle that is also a noun", u"Nous avons convié trente personne.", u"personne",
         u"Nous avons convié trente personnes."},
        {"a noun that is also an interjection", u"Le train part dans cinq minute.", u"minute",
         u"Le train part dans cinq minutes."},
    };
    VerifieFautes(cas, regles::kCodeAccordNombreGN);
}

TEST_F(NombresCardinaux, NumbersThatNameOrDateReportNothing)
{
    std::u16string const phrases[] = {
        u"Il viendra le 3 mai.",
        u"Rendez-vous le deux juin à midi.",
        u"Lisez la page 12 avant lundi.",
        u"Le chapitre deux traite de la guerre.",
        u"Debian 12 apporte un noyau récent.",
        u"Il faut 1,5 litre d’eau.",
        u"La ville compte 1 500 habitants.",
        u"Il a gagné deux cents euros.",
        u"Elle a payé trois mille euros.",
        u"Tous les deux marchent vite.",
        u"J’ai un chat et 1 chien.",
        u"Il a vingt et un ans.",
        u"Tous les deux dorment, les trois autres jouent.",
    };
    VerifieSilence(phrases);
}

} // namespace

namespace {

class AccordDesAdjectifs : public essais_grammaire::GrammaireSurPhrases {};

TEST_F(AccordDesAdjectifs, AnAdjectiveOfOneSpellingInBothNumbersOrAfterAnInvariableNoun)
{
    essais_grammaire::Faute const cas[] = {
        {"vieux before a feminine noun", u"Ils ont une vieux voiture.", u"vieux", u"Ils ont une vieille voiture."},
        {"of one spelling in both numbers", u"C’est une femme jaloux.", u"jaloux", u"C’est une femme jalouse."},
        {"after a noun of one spelling", u"Elle a une voix gentil.", u"gentil", u"Elle a une voix gentille."},
        {"an adjective that is also a noun", u"C’est une histoire vrai.", u"vrai", u"C’est une histoire vraie."},
        {"a noun seldom in apposition", u"Il attend une réponse positif.", u"positif",
         u"Il attend une réponse positive."},
        {"after a noun that is also a pronoun", u"C’est une personne curieux.", u"curieux",
         u"C’est une personne curieuse."},
        {"an adjective that is also an adverb", u"Il aime la musique doux.", u"doux", u"Il aime la musique douce."},
        {"between a feminine determiner and noun", u"C’est une fou histoire.", u"fou", u"C’est une folle histoire."},
        {"of one spelling in both numbers, before its noun", u"Il conduit une gros voiture.", u"gros",
         u"Il conduit une grosse voiture."},
        {"the adjective, not the determiner", u"Ta meilleur amie est là.", u"meilleur", u"Ta meilleure amie est là."},
        {"before a noun that is also a verb", u"Il range une gros caisse.", u"gros", u"Il range une grosse caisse."},
    };
    VerifieFautes(cas, regles::kCodeAccordGenreGN);
    // Of two plurals, the one met in the corpora ("nouvels" is in the lexicon).
    essais_grammaire::Faute const nombres[] = {
        {"the common plural", u"Les nouveau voisins sont arrivés.", u"nouveau", u"Les nouveaux voisins sont arrivés."},
    };
    VerifieFautes(nombres, regles::kCodeAccordNombreGN);
    std::u16string const phrases[] = {
        u"Ils ont une vieille voiture.",
        u"Les vieux amis se retrouvent.",
        u"Les prix bas attirent les clients.",
        u"Elle a une voix douce.",
        u"Il a un vieux chien.",
        u"Une fois encore, il pleut.",
        // Nouns in apposition, a verb's adverb, "même" after the noun.
        u"Ouvrez une session utilisateur.",
        u"La version serveur est prête.",
        u"Une petite fille parle doux à son chat.",
        u"Ils échangent des informations même s’ils sont loin.",
        u"Mon amie et ma meilleure amie sont là.",
    };
    VerifieSilence(phrases);
}

class GroupesNomsDuQuotidien : public essais_grammaire::GrammaireSurPhrases {};

// A noun and an adjective of one spelling, "de" before an adjective, a number
// that is also an adjective, an attribute of the object that is also a verb.
TEST_F(GroupesNomsDuQuotidien, TheAgreementsOfEverydayNounPhrases)
{
    essais_grammaire::Faute const cas[] = {
        {"a noun that is also an adjective of the other gender", u"Nous avons visité sept musée pendant le voyage.",
         u"musée", u"Nous avons visité sept musées pendant le voyage."},
        {"the same after a determiner", u"Il connaît tous les musée de la ville.", u"musée",
         u"Il connaît tous les musées de la ville."},
        {"de before an adjective and a plural noun", u"J\u2019ai vu de beau paysages.", u"beau",
         u"J\u2019ai vu de beaux paysages."},
        {"de before another plural noun", u"Il a obtenu de bon résultats.", u"bon",
         u"Il a obtenu de bons résultats."},
        {"the object's attribute, plural", u"Elle a les mains sale.", u"sale", u"Elle a les mains sales."},
    };
    VerifieFautes(cas, regles::kCodeAccordNombreGN);
    essais_grammaire::Faute const genres[] = {
        {"neuf after an indefinite noun phrase", u"Nous cherchons une maison neuf.", u"neuf",
         u"Nous cherchons une maison neuve."},
        {"the object's attribute, also a verb", u"Je trouve cette idée excellent.", u"excellent",
         u"Je trouve cette idée excellente."},
    };
    VerifieFautes(genres, regles::kCodeAccordGenreGN);
    std::u16string const phrases[] = {
        u"Nous avons visité sept musées pendant le voyage.",
        u"Il habite la chambre neuf au deuxième étage.",
        u"Les élèves excellent en mathématiques.",
        u"Je trouve que les enfants excellent en sport.",
        u"Il parle de beaux projets et de grand air.",
        u"Il a besoin de bon sens.",
        u"Le chien mange de bon appétit.",
        u"Les portes ferment mal.",
    };
    VerifieSilence(phrases);
}


// A noun whose invariable adjective of the same spelling hides its number, a
// plural adjective after "de", a noun that is also a verb after an adjective,
// an adjective that is also a present participle after a feminine noun.
TEST_F(GroupesNomsDuQuotidien, WhatOtherReadingsOfTheWordHid)
{
    essais_grammaire::Faute const cas[] = {
        {"a noun that is also an invariable colour", u"La serveuse apporte les café à la table.", u"café",
         u"La serveuse apporte les cafés à la table."},
        {"de, a plural adjective and a singular noun", u"Nous avons passé de belles journée à la mer.", u"journée",
         u"Nous avons passé de belles journées à la mer."},
        {"a noun that is also a verb after an adjective", u"Ces vieux livre sont à vendre.", u"livre",
         u"Ces vieux livres sont à vendre."},
        {"a noun also stored as an abbreviation", u"Les professeur corrigent les copies.", u"professeur",
         u"Les professeurs corrigent les copies."},
    };
    VerifieFautes(cas, regles::kCodeAccordNombreGN);
    essais_grammaire::Faute const genres[] = {
        {"an adjective that is also a present participle", u"C\u2019est une décision important pour l\u2019entreprise.",
         u"important", u"C\u2019est une décision importante pour l\u2019entreprise."},
    };
    VerifieFautes(genres, regles::kCodeAccordGenreGN);
    std::u16string const phrases[] = {
        u"Il a des chaussures café au lait.",
        u"Les filles obéissant à leurs parents sont rares.",
        u"Une lettre concernant la réunion est arrivée.",
        u"Les grands portent des sacs.",
        u"Il boit du café le matin.",
        u"Elle prend des photos couleur.",
        // Sentences of Debian's documents.
        u"Le choix se porte donc sur une solution combinant RAID-1 et LVM.",
        u"Un indélicat pourra démarrer sur une disquette contenant son propre système.",
        u"Que d\u2019autres créent des distributions contenant conjointement des logiciels Debian.",
    };
    VerifieSilence(phrases);
}


// Past an adverb of degree the adjective still agrees with its noun.
TEST_F(GroupesNomsDuQuotidien, AnAdverbBetweenTheNounAndItsAdjective)
{
    essais_grammaire::Faute const genres[] = {
        {"gender", u"Ma voisine est une femme très gentil.", u"gentil", u"Ma voisine est une femme très gentille."},
    };
    VerifieFautes(genres, regles::kCodeAccordGenreGN);
    essais_grammaire::Faute const nombres[] = {
        {"number", u"Il a des idées vraiment original.", u"original", u"Il a des idées vraiment originales."},
    };
    VerifieFautes(nombres, regles::kCodeAccordNombreGN);
    std::u16string const phrases[] = {
        u"Ma voisine est une femme très gentille.",
        u"Il mange une pomme très lentement.",
        u"Les enfants bien élevés disent bonjour.",
        u"Une robe plus courte lui irait mieux.",
        u"Les élèves très motivés réussissent.",
        // Sentences of Debian's documents.
        u"Corriger les bogues si nécessaire.",
        u"Ici, ACPI est une infrastructure de gestion de l\u2019alimentation électrique du système plus récente qu\u2019APM.",
    };
    VerifieSilence(phrases);
}

} // namespace

namespace {

class GroupesNomsAmbigus : public essais_grammaire::GrammaireSurPhrases {};

// Noun phrases whose words have readings of other kinds: a noun after a
// determiner and a number that is also a singular verb, a plural noun that is
// an adjective too after "de" and a singular adjective, a noun after an
// adjective only, an adjective that is also a present participle or a verb
// of the second person after a plural noun, an adjective stored invariable
// in number; then the phrases that stay.
TEST_F(GroupesNomsAmbigus, TheOtherReadingsGiveWay)
{
    essais_grammaire::Faute const nombre[] = {
        {"a noun that is also a verb after a determiner and a number", u"Ces deux ferme sont à vendre.", u"ferme",
         u"Ces deux fermes sont à vendre."},
        {"a number after a determiner opening the sentence", u"Nos deux chat dorment.", u"chat",
         u"Nos deux chats dorment."},
        {"de nouveau before a plural noun that is also an adjective", u"Il a de nouveau collègues.", u"nouveau",
         u"Il a de nouveaux collègues."},
        {"an adjective only before a singular noun", u"Recevez mes sincères condoléance.", u"condoléance",
         u"Recevez mes sincères condoléances."},
        {"an adjective that is also a present participle", u"Ils ont eu des succès surprenant.", u"surprenant",
         u"Ils ont eu des succès surprenants."},
        {"an adjective that is also a verb of the second person", u"Nous cherchons une plage calmes.", u"calmes",
         u"Nous cherchons une plage calme."},
        {"a noun that is also an adjective after an adjective before the noun", u"Les premiers malade sont arrivés.",
         u"malade", u"Les premiers malades sont arrivés."},
        {"before et and an adjective in the plural", u"Ce sont des enfants sage et polis.", u"sage",
         u"Ce sont des enfants sages et polis."},
        {"de and an adjective before a noun of both numbers", u"Il a remporté de beau succès.", u"beau",
         u"Il a remporté de beaux succès."},
    };
    VerifieFautes(nombre, regles::kCodeAccordNombreGN);
    essais_grammaire::Faute const genre[] = {
        {"a feminine adjective whose masculine is invariable", u"Il a un voisin sérieuse.", u"sérieuse",
         u"Il a un voisin sérieux."},
        {"the same after a noun that is also a participle", u"C\u2019est un employé heureuse.", u"heureuse",
         u"C\u2019est un employé heureux."},
        {"past an adverb, an adjective that is also a present participle", u"Une histoire très amusant.",
         u"amusant", u"Une histoire très amusante."},
    };
    VerifieFautes(genre, regles::kCodeAccordGenreGN);
    std::u16string const phrases[] = {
        u"Les deux livrent le colis.",
        u"Nos deux maisons et le 3 mai.",
        u"Ces trois marchent ensemble.",
        u"Il est venu de nouveau.",
        u"Ils ont de nouveau des problèmes.",
        u"Les élèves obéissant à leurs parents sont rares.",
        u"Tu calmes les enfants.",
        u"Mes chers amis, bonjour.",
        u"Les frais sont élevés.",
        u"Les frais généraux augmentent.",
        u"Un homme sérieux et une femme heureuse.",
        u"Les premiers venus sont partis.",
        u"Les jeunes mariés partent.",
        u"Les grands blessés sont soignés.",
        u"Il a besoin de bon sens.",
        u"Les langues française et anglaise.",
    };
    VerifieSilence(phrases);
}

} // namespace

namespace {

class GroupesNomsDesLettres : public essais_grammaire::GrammaireSurPhrases {};

// A borrowed noun's French plural, an adjective whose feminine has an entry
// of its own, a noun of both genders whose determiner gives its gender, a
// participle of an adjective's spelling after the noun; then the
// look-alikes that stay: "une fois" before a participle, coordinated nouns,
// a noun of either gender, a complement whose noun is also a verb.
TEST_F(GroupesNomsDesLettres, TheAgreementsOfLettersAndMessages)
{
    essais_grammaire::Faute const nombre[] = {
        {"a borrowed noun's plural", u"Nous avons vu trois match au stade.", u"match",
         u"Nous avons vu trois matchs au stade."},
        {"its other plural met as often", u"Prépare quatre sandwich pour la route.", u"sandwich",
         u"Prépare quatre sandwichs pour la route."},
        {"a participle after a plural noun", u"Les volets fermé cachent la vue.", u"fermé",
         u"Les volets fermés cachent la vue."},
        {"a participle that is a feminine adjective", u"Il range les boîtes ouverte sur l’étagère.", u"ouverte",
         u"Il range les boîtes ouvertes sur l’étagère."},
    };
    VerifieFautes(nombre, regles::kCodeAccordNombreGN);
    essais_grammaire::Faute const genre[] = {
        {"a feminine of an entry of its own", u"Elle sert une limonade frais.", u"frais",
         u"Elle sert une limonade fraîche."},
        {"a noun of both genders after un", u"C’est un artiste très connue.", u"connue",
         u"C’est un artiste très connu."},
        {"a noun of both genders after une", u"Nous avons une stagiaire sérieux.", u"sérieux",
         u"Nous avons une stagiaire sérieuse."},
        {"a second adjective after et", u"C’est une collègue aimable et gentil.", u"gentil",
         u"C’est une collègue aimable et gentille."},
    };
    VerifieFautes(genre, regles::kCodeAccordGenreGN);
    std::u16string const phrases[] = {
        u"Une fois arrivé, il a appelé sa mère.",
        u"Une fois installés les meubles, nous avons dîné.",
        u"Il a un bureau et une chaise neufs.",
        u"Elle a posé la lampe du salon allumée sur la table.",
        u"On branche la socket nommée sur le port.",
        u"Elles ont leurs propres données chiffrées.",
        u"Nous avons vu trois matchs et deux sandwichs.",
        u"Une collègue aimable et gentille.",
        u"Une amie fidèle et un ami sincère.",
    };
    VerifieSilence(phrases);
}

} // namespace

namespace {

class AccordGroupeNomDesLettres : public essais_grammaire::GrammaireSurPhrases {};

// After a plural determiner and an adjective that stands before its noun, a
// noun that is also a verb of the singular ("règle", "pomme") has no
// subject to agree with: the noun, in the plural. The masculine made for a
// vowel ("bel") is proposed before a vowel only.
TEST_F(AccordGroupeNomDesLettres, TheNounThatIsAlsoAVerbAndTheMasculineBeforeAConsonant)
{
    essais_grammaire::Faute const nombre[] = {
        {"règle after nouvelles", u"Les nouvelles règle entrent en vigueur lundi.", u"règle",
         u"Les nouvelles règles entrent en vigueur lundi."},
        {"pomme after belles", u"Il a acheté des belles pomme.", u"pomme", u"Il a acheté des belles pommes."},
    };
    VerifieFautes(nombre, regles::kCodeAccordNombreGN);
    essais_grammaire::Faute const genre[] = {
        {"belle before a consonant", u"Elle a reçu un belle cadeau.", u"belle", u"Elle a reçu un beau cadeau."},
        {"nouvelle before a consonant", u"Il a un nouvelle vélo.", u"nouvelle", u"Il a un nouveau vélo."},
        {"belle before a vowel", u"Il a planté un belle arbre.", u"belle", u"Il a planté un bel arbre."},
    };
    VerifieFautes(genre, regles::kCodeAccordGenreGN);
    std::u16string const phrases[] = {
        u"Les petits mangent à midi.",
        u"Les nouvelles règles entrent en vigueur lundi.",
        u"Elle a reçu un beau cadeau.",
        u"Il a planté un bel arbre.",
    };
    VerifieSilence(phrases);
}

} // namespace

namespace {

class PlurielsEnAuxInconnus : public essais_grammaire::GrammaireSurPhrases {};

// An unknown "-als" after a plural determiner and its noun: its "-aux", an
// adjective of the lexicon, is the grammar's proposal and the word's one
// error. A noun phrase in the singular, or an "-als" with no such adjective,
// leaves the spelling error alone.
TEST_F(PlurielsEnAuxInconnus, TheAdjectiveInAlTakesItsPluralInAux)
{
    essais_grammaire::Faute const cas[] = {
        {"principals", u"Voici les chapitres principals du livre.", u"principals",
         u"Voici les chapitres principaux du livre."},
        {"after a noun that is also a verb", u"Ces axes régionals sont fermés.", u"régionals",
         u"Ces axes régionaux sont fermés."},
    };
    VerifieFautes(cas, regles::kCodeAccordNombreGN);
    std::u16string const phrases[] = {
        u"Voici les chapitres principaux du livre.",
        u"Le chapitre principals du livre.",
        u"Les chapitres zorbals du livre.",
        u"Les examens finals ont lieu en juin.",
    };
    VerifieSilence(phrases);
}

} // namespace

namespace {

class AdjectifsApresDegre : public essais_grammaire::GrammaireSurPhrases {};

// Past an adverb of degree, an adjective that is also an adverb ("doux",
// "frais") still agrees with its noun in gender; an adverb after a verb
// ("parler très bas") is no adjective.
TEST_F(AdjectifsApresDegre, TheAdjectiveThatIsAlsoAnAdverbAgreesPastTheDegree)
{
    essais_grammaire::Faute const cas[] = {
        {"très doux", u"Ma tante a une voix très doux.", u"doux", u"Ma tante a une voix très douce."},
        {"trop frais", u"Cette eau est une eau trop frais pour nager.", u"frais",
         u"Cette eau est une eau trop fraîche pour nager."},
    };
    VerifieFautes(cas, regles::kCodeAccordGenreGN);
    std::u16string const phrases[] = {
        u"Ma tante a une voix très douce.",
        u"Il parle très bas.",
        u"Elle chante très doux.",
    };
    VerifieSilence(phrases);
}

} // namespace

namespace {

class NombresEtHeures : public essais_grammaire::GrammaireSurPhrases {};

// A figure and a noun that begins with "h" were read as the time "2 h"
// stopping inside the noun, which then went unchecked: the noun after the
// figure takes the plural whatever its first letter, while a time written
// with "h" stays a time.
TEST_F(NombresEtHeures, TheNounAfterAFigureEvenWhenItBeginsWithH)
{
    essais_grammaire::Faute const cas[] = {
        {"heure after a figure", u"J’ai 2 heure de retard.", u"heure", u"J’ai 2 heures de retard."},
        {"heure and its minutes", u"Je pars à 14 heure 30.", u"heure", u"Je pars à 14 heures 30."},
        {"another noun in h", u"Il a vu 3 homme dans la rue.", u"homme", u"Il a vu 3 hommes dans la rue."},
        {"minute", u"Il reste 3 minute.", u"minute", u"Il reste 3 minutes."},
        {"euro", u"Ça coûte 10 euro.", u"euro", u"Ça coûte 10 euros."},
    };
    VerifieFautes(cas, regles::kCodeAccordNombreGN);
    std::u16string const phrases[] = {
        u"Il est 2 h.",          u"Rendez-vous à 14 h 30.",   u"Le train part à 2h30.",
        u"Il est 1 heure.",      u"J’ai attendu 2 heures.",   u"Il est 2 heures 30.",
        u"Il est 2 h 30 min.",   u"Je reviens dans 2 heures et demie.",
    };
    VerifieSilence(phrases);
}

} // namespace
