// The infinitive against the past participle, through the analyser over the
// staged French lexicon: after "avoir", after a preposition, after "aller",
// "pouvoir", "falloir"; and sentences where the form is right or unsure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "modules/common/regles/ErrRegle.h"
#include "modules/common/tests/regles/ReglesSurPhrases.h"

namespace {

using essais_regles::Trouvee;
using essais_regles::Utf8;

class Participes : public essais_regles::ReglesSurPhrases {
protected:
    static std::vector<Trouvee> Grammaire(std::u16string const &texte)
    {
        return Trouve(eLangue::Francais, texte,
                      {regles::kCodeAccordNombreGN, regles::kCodeAccordSujetVerbe, regles::kCodeParticipeInfinitif});
    }
};

TEST_F(Participes, AFaultReportsTheVerbAndItsRightForm)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        std::u16string mot;
        std::u16string corrigee;
    };
    Cas const cas[] = {
        {"an infinitive after avoir", u"Il a manger une pomme.", u"manger", u"Il a mangé une pomme."},
        {"past an adverb", u"Nous avons bien chanter hier.", u"chanter", u"Nous avons bien chanté hier."},
        {"a participle after pour", u"Il vient pour mangé.", u"mangé", u"Il vient pour manger."},
        {"a participle after sans", u"Il part sans parlé.", u"parlé", u"Il part sans parler."},
        {"a participle after aller", u"Je vais mangé une pomme.", u"mangé", u"Je vais manger une pomme."},
        {"a participle after falloir", u"Il faut travaillé davantage.", u"travaillé", u"Il faut travailler davantage."},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<Trouvee> const t = Grammaire(c.texte);
        EXPECT_EQ(t.size(), 1u) << essais_regles::Decris(t);
        if (t.size() != 1)
            continue;
        EXPECT_EQ(t[0].code, regles::kCodeParticipeInfinitif);
        EXPECT_EQ(Utf8(t[0].mots), Utf8(c.mot));
        EXPECT_EQ(Utf8(t[0].corrigee), Utf8(c.corrigee));
        EXPECT_EQ(essais_regles::Decris(Grammaire(t[0].corrigee)), "") << Utf8(t[0].corrigee);
    }
}

TEST_F(Participes, CorrectOrUncertainSentencesReportNothing)
{
    std::u16string const phrases[] = {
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
        // Unknown word, capitals.
        u"Il a gloubiboulguer.",
        u"Il a Manger.",
    };
    for (std::u16string const &p : phrases) {
        SCOPED_TRACE(Utf8(p));
        EXPECT_EQ(essais_regles::Decris(Grammaire(p)), "");
    }
}

} // namespace
