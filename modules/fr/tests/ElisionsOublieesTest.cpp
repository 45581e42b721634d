// The elision a word owes the word after it, when the writer left the word
// whole: the proposal is the elided word with its apostrophe, the blank after
// it taken away.
#include <gtest/gtest.h>

#include <string>

#include "modules/common/regles/ErrRegle.h"
#include "modules/fr/tests/GrammaireSurPhrases.h"

namespace {

class ElisionsOubliees : public essais_grammaire::GrammaireSurPhrases {};

TEST_F(ElisionsOubliees, AWordLeftWholeBeforeAVowelElides)
{
    essais_grammaire::Faute const cas[] = {
        {"article before a noun", u"Le arbre est grand.", u"Le", u"L\u2019arbre est grand."},
        {"feminine article", u"Il traverse la école.", u"la", u"Il traverse l\u2019école."},
        {"article before a mute h", u"Il regarde le homme.", u"le", u"Il regarde l\u2019homme."},
        {"article before an adjective", u"Il voit le immense arbre.", u"le", u"Il voit l\u2019immense arbre."},
        {"object pronoun before the verb", u"Je le ai vu hier.", u"le", u"Je l\u2019ai vu hier."},
        {"pronoun before the auxiliary a", u"Il la a vue.", u"la", u"Il l\u2019a vue."},
        {"subject pronoun", u"Je aime les pommes.", u"Je", u"J\u2019aime les pommes."},
        {"subject pronoun before a mute h", u"Je habite ici.", u"Je", u"J\u2019habite ici."},
        {"subject pronoun before y", u"Je y vais demain.", u"Je", u"J\u2019y vais demain."},
        {"ne before the verb", u"Il ne est pas venu.", u"ne", u"Il n\u2019est pas venu."},
        {"ne before en", u"Il ne en veut pas.", u"ne", u"Il n\u2019en veut pas."},
        {"reflexive pronoun", u"Il se appelle Paul.", u"se", u"Il s\u2019appelle Paul."},
        {"object pronoun me", u"Elle me aide souvent.", u"me", u"Elle m\u2019aide souvent."},
        {"preposition", u"Un verre de eau fraîche.", u"de", u"Un verre d\u2019eau fraîche."},
        {"preposition before a mute h", u"Il parle de histoire.", u"de", u"Il parle d\u2019histoire."},
        {"conjunction que", u"Je sais que il viendra.", u"que", u"Je sais qu\u2019il viendra."},
        {"si before il", u"Je viendrai si il fait beau.", u"si", u"Je viendrai s\u2019il fait beau."},
        {"ce before est", u"Ce est vrai.", u"Ce", u"C\u2019est vrai."},
        {"lorsque before a subject", u"Il part lorsque elle arrive.", u"lorsque", u"Il part lorsqu\u2019elle arrive."},
        {"jusque before à", u"Il marche jusque à la gare.", u"jusque", u"Il marche jusqu\u2019à la gare."},
    };
    VerifieFautes(cas, regles::kCodeElision);
}

TEST_F(ElisionsOubliees, WordsThatKeepTheirVowelReportNothing)
{
    std::u16string const phrases[] = {
        // Elided already, with either apostrophe.
        u"L\u2019arbre est grand et l'école est loin.",
        // An aspirated h, a word in h of either kind, and a y or w.
        u"Le hibou voit le héros et la haie. Le hasard fait le yaourt du week-end.",
        // Numbers, "oui", the newspaper's front page, an acronym, digits.
        u"Le onze de France a joué. Je crois que oui. Il lit la une du journal. La UE vote. Le A380 vole.",
        u"Le un est premier. Elle a le huit de cœur.",
        // "la" for "là" before an adverb or a conjunction; "le" and "la" as a
        // pronoun before "en" or "y" cannot be.
        u"Je suis la aussi. Reste la et attends.",
        // si before another pronoun, ce before another verb.
        u"Si elle vient, ce avion partira.",
        // A pronoun after a verb with its hyphen; "je" before a verb of
        // another person is the subject-verb family's ("Je es" is "Je suis").
        u"Donne-le à Marie. Ai-je eu raison ?",
        // Capitals that are names or a title: "Me" for Maître, "De" in a name.
        u"Me Albert plaide. Il a vu Robert De Affre. LE ARBRE est un titre.",
        // A word the lexicon lacks, a sign between the two words.
        u"Le zorglub est là. Il dit le « arbre » et je, enfin, aime.",
    };
    VerifieSilence(phrases);
}

} // namespace
