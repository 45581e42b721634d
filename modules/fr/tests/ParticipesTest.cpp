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
    };
    VerifieFautes(cas, regles::kCodeParticipeInfinitif);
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
    VerifieSilence(phrases);
}

} // namespace
