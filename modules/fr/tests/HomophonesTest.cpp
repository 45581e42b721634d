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

} // namespace
