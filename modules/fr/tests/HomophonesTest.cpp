// Homophones by context, through the analyser over the staged French
// lexicon: "a" for "à" in the phrases of the preposition and between a
// conjugated verb and an infinitive; and what "a" rightly is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "modules/common/regles/ErrRegle.h"
#include "modules/common/tests/regles/ReglesSurPhrases.h"

namespace {

using essais_regles::Trouvee;
using essais_regles::Utf8;

class Homophones : public essais_regles::ReglesSurPhrases {
protected:
    static std::vector<Trouvee> Grammaire(std::u16string const &texte)
    {
        return Trouve(eLangue::Francais, texte,
                      {regles::kCodeAccordNombreGN, regles::kCodeAccordSujetVerbe, regles::kCodeParticipeInfinitif,
                       regles::kCodeHomophone});
    }
};

TEST_F(Homophones, AFaultReportsTheWordAndThePreposition)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        std::u16string corrigee;
    };
    Cas const cas[] = {
        {"a cause de", u"Il reste a cause de la pluie.", u"Il reste à cause de la pluie."},
        {"a partir de", u"Ouvert a partir du lundi.", u"Ouvert à partir du lundi."},
        {"a peu près", u"Il en reste a peu près dix.", u"Il en reste à peu près dix."},
        {"a travers", u"Il passe a travers champs.", u"Il passe à travers champs."},
        {"between a verb and an infinitive", u"Il commence a manger.", u"Il commence à manger."},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<Trouvee> const t = Grammaire(c.texte);
        EXPECT_EQ(t.size(), 1u) << essais_regles::Decris(t);
        if (t.size() != 1)
            continue;
        EXPECT_EQ(t[0].code, regles::kCodeHomophone);
        EXPECT_EQ(Utf8(t[0].mots), "a");
        EXPECT_EQ(Utf8(t[0].corrigee), Utf8(c.corrigee));
        EXPECT_EQ(essais_regles::Decris(Grammaire(t[0].corrigee)), "") << Utf8(t[0].corrigee);
    }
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
    for (std::u16string const &p : phrases) {
        SCOPED_TRACE(Utf8(p));
        EXPECT_EQ(essais_regles::Decris(Grammaire(p)), "");
    }
}

} // namespace
