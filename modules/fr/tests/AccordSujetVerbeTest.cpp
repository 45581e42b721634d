// The verb with its subject pronoun, through the analyser over the staged
// French lexicon: the faulty verb, the sentence its conjugated proposal gives,
// and correct or uncertain sentences that report nothing.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "modules/common/regles/ErrRegle.h"
#include "modules/common/tests/regles/ReglesSurPhrases.h"

namespace {

using essais_regles::Trouvee;
using essais_regles::Utf8;

class AccordSujetVerbe : public essais_regles::ReglesSurPhrases {
protected:
    static std::vector<Trouvee> Grammaire(std::u16string const &texte)
    {
        return Trouve(eLangue::Francais, texte,
                      {regles::kCodeAccordNombreGN, regles::kCodeAccordGenreGN, regles::kCodeAccordSujetVerbe});
    }
};

TEST_F(AccordSujetVerbe, AFaultReportsTheVerbAndItsConjugatedForm)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        std::u16string mot;
        std::u16string corrigee;
    };
    Cas const cas[] = {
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
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<Trouvee> const t = Grammaire(c.texte);
        EXPECT_EQ(t.size(), 1u) << essais_regles::Decris(t);
        if (t.size() != 1)
            continue;
        EXPECT_EQ(t[0].code, regles::kCodeAccordSujetVerbe);
        EXPECT_EQ(Utf8(t[0].mots), Utf8(c.mot));
        EXPECT_EQ(Utf8(t[0].corrigee), Utf8(c.corrigee));
        EXPECT_EQ(essais_regles::Decris(Grammaire(t[0].corrigee)), "") << Utf8(t[0].corrigee);
    }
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
    for (std::u16string const &p : phrases) {
        SCOPED_TRACE(Utf8(p));
        EXPECT_EQ(essais_regles::Decris(Grammaire(p)), "");
    }
}

} // namespace
