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

} // namespace
