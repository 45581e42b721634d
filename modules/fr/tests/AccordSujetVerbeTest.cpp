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
        {"a subordinate clause", u"Quand nous partez, fermez la porte.", u"partez",
         u"Quand nous partons, fermez la porte."},
        {"after que, the same in both moods", u"Je crois que tu chantes faux et que elles chante.", u"chante",
         u"Je crois que tu chantes faux et que elles chantent."},
    };
    VerifieFautes(cas, regles::kCodeAccordSujetVerbe);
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
        // After "que", indicative and subjunctive differ: nothing is sure.
        u"Il faut que nous partez.",
        // Unknown word, capitals, code.
        u"Ils gloubiboulguent.",
        u"Ils Mange.",
        u"Tapez ils mange = 1; dans le terminal.",
    };
    VerifieSilence(phrases);
}

} // namespace
